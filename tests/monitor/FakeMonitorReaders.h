/*
 * Stands in for the machine's real sensors so that a test decides what DashboardMonitor reads. The
 * test changes the script through set() while the monitor's polls call the overrides, and both
 * sides meet under one mutex. Most overrides go through take(), which counts the call and copies
 * one script field; the process and summary readers add a wait and the privileged figures. The two
 * plain bool flags are not locked, so set them before polls start.
 */
#pragma once

#include "Velmoras/monitor/engine/MonitorReaders.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace velmoras::test {

// Scripted readings for the monitor: each reader returns what the test last set and counts its
// calls. The process reader can be held until released, to keep a poll in flight.
class FakeMonitorReaders final : public MonitorReaders {
public:
    // An empty optional plays a reading that failed. The fields without optional return their
    // default values until set.
    struct Script {
        std::optional<CPUTicks> ticks;
        std::optional<MemorySnapshot> memory;
        IOSnapshot io;
        TopProcesses processes;
        std::optional<double> gpu;
        std::optional<FanReading> fans;
        ThermalSnapshot thermal;
        std::optional<BatterySnapshot> battery;
        std::optional<HardwareSummary> summary;
    };
    bool appleSilicon = false;
    // The summary holds a figure that only a privileged read gives (Linux's storage health).
    bool summaryUsesPrivilegedReads = false;
    // Atomic because readHardwareSummary() looks at it after the mutex has been let go.
    std::atomic<bool> privilegedAllowed{false};

    // `change` runs with the mutex held, so it must not call back into this object, which would
    // lock the same mutex twice.
    void set(const std::function<void(Script&)>& change) {
        std::lock_guard lock(mutex_);
        change(script_);
    }
    // Gives 0 for a reader not called yet, and likewise for a misspelt name.
    int calls(const QString& reader) const {
        std::lock_guard lock(mutex_);
        return calls_.value(reader);
    }
    void holdProcesses(bool hold) {
        std::lock_guard lock(mutex_);
        holdProcesses_ = hold;
        released_.notify_all();
    }

    std::optional<CPUTicks> readCPUTicks() override { return take(QStringLiteral("cpu"), &Script::ticks); }
    int cpuCounterBits() const override { return 32; }
    std::optional<MemorySnapshot> readMemorySnapshot() override { return take(QStringLiteral("memory"), &Script::memory); }
    bool isAppleSiliconHost() const override { return appleSilicon; }
    IOSnapshot readIOSnapshot() override { return take(QStringLiteral("io"), &Script::io); }
    // The call is counted before the wait, so a held poll already shows in calls(). Waiting lets
    // go of the mutex, so set() still works meanwhile, and the result is the script as it stands
    // on release.
    TopProcesses readTopProcesses(int) override {
        std::unique_lock lock(mutex_);
        ++calls_[QStringLiteral("processes")];
        released_.wait(lock, [this] { return !holdProcesses_; });
        return script_.processes;
    }
    std::optional<double> readGPUUsage() override { return take(QStringLiteral("gpu"), &Script::gpu); }
    std::optional<FanReading> readFanSpeeds() override { return take(QStringLiteral("fans"), &Script::fans); }
    ThermalSnapshot thermalSnapshot() override { return take(QStringLiteral("thermal"), &Script::thermal); }
    std::optional<BatterySnapshot> readBatterySnapshot(bool) override { return take(QStringLiteral("battery"), &Script::battery); }
    std::optional<HardwareSummary> readHardwareSummary(bool) override {
        auto summary = take(QStringLiteral("summary"), &Script::summary);
        // Changes the returned copy and not the script, so the scripted figures come back once
        // permission is withdrawn.
        if (summary && privilegedAllowed) {
            summary->storageSmartStatus = QStringLiteral("Verified");
            summary->storageHealth = QStringLiteral("SMART verified");
        }
        return summary;
    }
    void setPrivilegedReadsAllowed(bool allowed) override { privilegedAllowed = allowed; }
    bool hardwareSummaryUsesPrivilegedReads() const override { return summaryUsesPrivilegedReads; }

private:
    template <class T>
    T take(const QString& name, T Script::*member) {
        std::lock_guard lock(mutex_);
        ++calls_[name];
        return script_.*member;
    }
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holdProcesses_ = false;
    Script script_;
    QHash<QString, int> calls_;
};

}  // namespace velmoras::test
