#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <memory>
#include <optional>

namespace velmoras {

// Everything the hardware monitor measures, behind one interface so that the monitor's schedule
// and publishing rules are tested with scripted readings. The processor and memory readers run
// on the main thread inside the tick; every other reader runs on the monitor's poll thread, one
// call at a time, and the hardware summary on a thread of its own.
class MonitorReaders {
public:
    virtual ~MonitorReaders() = default;

    // ---- main thread, every tick -------------------------------------------------------------
    virtual std::optional<CPUTicks> readCPUTicks() = 0;
    // Width of the processor counters (differences are taken modulo 2^bits).
    virtual int cpuCounterBits() const = 0;
    virtual std::optional<MemorySnapshot> readMemorySnapshot() = 0;
    // An Apple-silicon host runs the fast fan poll.
    virtual bool isAppleSiliconHost() const = 0;

    // ---- poll thread ---------------------------------------------------------------------------
    virtual IOSnapshot readIOSnapshot() = 0;
    virtual TopProcesses readTopProcesses(int limit) = 0;
    virtual std::optional<double> readGPUUsage() = 0;
    virtual std::optional<FanReading> readFanSpeeds() = 0;
    virtual ThermalSnapshot thermalSnapshot() = 0;
    virtual std::optional<BatterySnapshot> readBatterySnapshot(bool french) = 0;

    // ---- summary thread ------------------------------------------------------------------------
    virtual std::optional<HardwareSummary> readHardwareSummary(bool french) = 0;

    // ---- any thread ----------------------------------------------------------------------------
    // Whether readers that ride the administrator's credentials (sudo -n) may run: only while the
    // user has opened the application's administrator session. Off until said otherwise.
    virtual void setPrivilegedReadsAllowed(bool) {}
    // Whether the hardware summary holds a figure that only a privileged read gives, so that it
    // is worth reading again once the session opens.
    virtual bool hardwareSummaryUsesPrivilegedReads() const { return false; }
};

// The readers of the running system.
std::unique_ptr<MonitorReaders> makeSystemMonitorReaders();

}  // namespace velmoras
