#pragma once

#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/monitor/engine/MonitorReaders.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace velmoras {

// The live hardware monitor behind the System information and Memory screens: one per main
// window, started when one of them is shown and stopped when it is hidden. While it runs, a
// 1.2 s timer drives one tick: the tick reads processor and memory figures itself and starts the
// slower polls (disk/network, processes, graphics, thermal and battery) on a poll thread of its
// own, staggered over the ticks. Every published value lives on the main thread; a poll's result
// is applied there, and values read by polls are assigned only when they change.
//
// Optional readings are published as QVariant: invalid (undefined in QML) when absent.
class DashboardMonitor final : public QObject {
    Q_OBJECT
    // Load (percent 0-100); the three histories hold at most 32 values, oldest first.
    VELMORAS_UNCOMPARED_PROPERTY(double, cpuUsage, setCpuUsage)
    VELMORAS_UNCOMPARED_PROPERTY(double, ramUsage, setRamUsage)
    VELMORAS_PROPERTY(QVariant, gpuUsage, setGpuUsage)
    VELMORAS_UNCOMPARED_PROPERTY(QList<double>, cpuHistory, setCpuHistory)
    VELMORAS_UNCOMPARED_PROPERTY(QList<double>, ramHistory, setRamHistory)
    VELMORAS_UNCOMPARED_PROPERTY(QList<double>, gpuHistory, setGpuHistory)
    // The one-time hardware summary.
    VELMORAS_PROPERTY(QString, modelName, setModelName)
    VELMORAS_PROPERTY(QString, modelIdentifier, setModelIdentifier)
    VELMORAS_PROPERTY(QString, chipName, setChipName)
    VELMORAS_PROPERTY(QString, graphicsModelText, setGraphicsModelText)
    VELMORAS_PROPERTY(QString, architectureText, setArchitectureText)
    VELMORAS_PROPERTY(QVariant, processorCount, setProcessorCount)
    VELMORAS_PROPERTY(QVariant, physicalCoreCount, setPhysicalCoreCount)
    VELMORAS_PROPERTY(QVariant, logicalCoreCount, setLogicalCoreCount)
    VELMORAS_PROPERTY(QString, firmwareVersionText, setFirmwareVersionText)
    VELMORAS_PROPERTY(QVariant, fileVaultEnabled, setFileVaultEnabled)
    VELMORAS_PROPERTY(QString, storageHealthText, setStorageHealthText)
    VELMORAS_PROPERTY(QVariant, storageLifeRemainingPercent, setStorageLifeRemainingPercent)
    VELMORAS_PROPERTY(bool, storageLifeIsEstimated, setStorageLifeIsEstimated)
    VELMORAS_PROPERTY(QString, totalMemoryText, setTotalMemoryText)
    VELMORAS_PROPERTY(QString, serialNumber, setSerialNumber)
    VELMORAS_PROPERTY(QString, osVersionText, setOsVersionText)
    // Thermal and power.
    VELMORAS_PROPERTY(QVariant, cpuTemperatureC, setCpuTemperatureC)
    VELMORAS_PROPERTY(QVariant, gpuTemperatureC, setGpuTemperatureC)
    VELMORAS_PROPERTY(QVariant, fanSpeedRPM, setFanSpeedRPM)
    VELMORAS_PROPERTY(QString, thermalSource, setThermalSource)
    Q_PROPERTY(QVariantList cpuClusterTemps READ cpuClusterTempsList NOTIFY cpuClusterTempsChanged)
    Q_PROPERTY(QVariantList allFans READ allFansList NOTIFY allFansChanged)
    VELMORAS_PROPERTY(QVariant, cpuPowerW, setCpuPowerW)
    VELMORAS_PROPERTY(QVariant, gpuPowerW, setGpuPowerW)
    VELMORAS_PROPERTY(QVariant, anePowerW, setAnePowerW)
    VELMORAS_PROPERTY(QVariant, packagePowerW, setPackagePowerW)
    VELMORAS_PROPERTY(QVariant, thermalPressure, setThermalPressure)
    // Battery.
    VELMORAS_PROPERTY(QVariant, batteryPercent, setBatteryPercent)
    VELMORAS_PROPERTY(QString, batteryStatus, setBatteryStatus)
    VELMORAS_PROPERTY(bool, batteryHasBattery, setBatteryHasBattery)
    VELMORAS_PROPERTY(QVariant, batteryHealthPercent, setBatteryHealthPercent)
    VELMORAS_PROPERTY(QVariant, batteryCycleCount, setBatteryCycleCount)
    VELMORAS_PROPERTY(QString, batteryCondition, setBatteryCondition)
    VELMORAS_PROPERTY(QString, batteryTimeRemaining, setBatteryTimeRemaining)
    VELMORAS_PROPERTY(QVariant, batteryCurrentCapacitymAh, setBatteryCurrentCapacitymAh)
    VELMORAS_PROPERTY(QVariant, batteryMaxCapacitymAh, setBatteryMaxCapacitymAh)
    VELMORAS_PROPERTY(QVariant, batteryDesignCapacitymAh, setBatteryDesignCapacitymAh)
    VELMORAS_PROPERTY(QVariant, batteryIsCharging, setBatteryIsCharging)
    VELMORAS_PROPERTY(QVariant, batteryOnACPower, setBatteryOnACPower)
    // Throughput (MB/s for the disk, KB/s of 1024 bytes for the network).
    VELMORAS_PROPERTY(double, diskReadMBs, setDiskReadMBs)
    VELMORAS_PROPERTY(double, diskWriteMBs, setDiskWriteMBs)
    VELMORAS_PROPERTY(double, netUpKBs, setNetUpKBs)
    VELMORAS_PROPERTY(double, netDownKBs, setNetDownKBs)
    // Processes: maps of pid, name, cpuPercent, memMB.
    Q_PROPERTY(QVariantList topProcesses READ topProcessesList NOTIFY topProcessesChanged)
    Q_PROPERTY(QVariantList topMemoryProcesses READ topMemoryProcessesList NOTIFY topMemoryProcessesChanged)
    VELMORAS_PROPERTY(bool, processesLoaded, setProcessesLoaded)
    // Memory (bytes).
    VELMORAS_PROPERTY(qint64, ramFreeBytes, setRamFreeBytes)
    VELMORAS_PROPERTY(qint64, ramActiveBytes, setRamActiveBytes)
    VELMORAS_PROPERTY(qint64, ramWiredBytes, setRamWiredBytes)
    VELMORAS_PROPERTY(qint64, ramCompressedBytes, setRamCompressedBytes)
    VELMORAS_PROPERTY(qint64, swapUsedBytes, setSwapUsedBytes)
    VELMORAS_PROPERTY(qint64, swapTotalBytes, setSwapTotalBytes)
    VELMORAS_PROPERTY(QString, ramPressureLabel, setRamPressureLabel)

    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    static constexpr int historyLimit = 32;
    static constexpr int pollIntervalMs = 1200;
    static constexpr int thermalPollEverySamples = 3;
    static constexpr int fastFanPollEverySamples = 1;

    explicit DashboardMonitor(std::unique_ptr<MonitorReaders> readers, QObject* parent = nullptr);
    ~DashboardMonitor() override;

    // The language of the texts the readers build (battery status, storage health).
    void setLanguageSource(std::function<bool()> french) { french_ = std::move(french); }
    // The window's language changed: the storage health, read once, is written again in it
    // (the battery's texts follow at the next poll).
    void languageDidChange();
    // Whether the readers may use the administrator session's credentials (the window follows
    // the session's state). When the session opens after the hardware summary was read without
    // it, and the summary has privileged figures, it is read again: at once while running, else
    // at the next start.
    void setPrivilegedReadsAllowed(bool allowed);

    // Stopped → running: the one-time hardware load (first start only), one tick at once, then
    // the timer. Does nothing while running.
    Q_INVOKABLE void start();
    // Running → stopped: the timer goes; polls under way finish and publish nothing more
    // (except the process lists).
    Q_INVOKABLE void stop();
    // One tick; also called by the Memory screen to refresh at once.
    Q_INVOKABLE void sample();
    bool isRunning() const { return timer_ != nullptr; }
    // The timer's period (1.2 s); tests that drive the ticks themselves set a long one.
    void setPollIntervalMs(int ms) { intervalMs_ = ms; }
    // Every how many ticks the process table is read (5; the benchmark's equal-work run reads it
    // on every tick, as top does on every refresh).
    void setProcessPollPeriod(int ticks) { processPollPeriod_ = ticks < 1 ? 1 : ticks; }
    int sampleCount() const { return sampleCount_; }

    const FanList& fans() const { return allFans_; }
    const ClusterTemperatureList& clusterTemperatures() const { return cpuClusterTemps_; }
    const ProcessInfoList& busiestProcesses() const { return topProcesses_; }
    const ProcessInfoList& largestProcesses() const { return topMemoryProcesses_; }

    // Waits (running the event loop) until no poll is queued or running; for tests and benches.
    bool waitForPolls(int msecs);

    QVariantList cpuClusterTempsList() const;
    QVariantList allFansList() const;
    QVariantList topProcessesList() const;
    QVariantList topMemoryProcessesList() const;

Q_SIGNALS:
    void cpuClusterTempsChanged();
    void allFansChanged();
    void topProcessesChanged();
    void topMemoryProcessesChanged();
    void runningChanged();
    // After each tick's own figures are published.
    void sampled();

private:
    double readCPUUsage();
    void loadHardwareInfo();
    void applyHardwareSummary(const HardwareSummary& summary);
    void pollDiskAndNetwork();
    void pollTopProcesses();
    void pollGPU();
    void pollFans();
    void pollThermalAndBattery();
    void applyFanReading(const FanReading& reading);
    void applyThermal(const ThermalSnapshot& snapshot);
    void applyBattery(const BatterySnapshot& snapshot);
    void singleFanFallback(qint64 speed);
    void setAllFans(const FanList& fans);
    // Runs `read` on the poll thread, then `apply` with its result on the main thread while this
    // monitor exists.
    template <class Read, class Apply>
    void poll(Read read, Apply apply);
    bool french() const { return french_ ? french_() : false; }

    std::unique_ptr<MonitorReaders> readers_;
    int processPollPeriod_ = 5;
    std::function<bool()> french_;
    // The storage health as read, kept to write its text in the language of the moment.
    std::optional<QString> storageSmartStatus_;
    QTimer* timer_ = nullptr;
    int intervalMs_ = pollIntervalMs;
    int sampleCount_ = 0;
    bool thermalPollInFlight_ = false;
    bool fastFanPollInFlight_ = false;
    bool topProcessPollInFlight_ = false;
    std::optional<CPUTicks> previousCPUTicks_;
    bool didLoadHardwareInfo_ = false;
    bool privilegedReadsAllowed_ = false;
    // The summary was read without the privileged figures it can hold.
    bool summaryLacksPrivilegedReads_ = false;
    bool isAppleSiliconHostCached_ = false;
    ClusterTemperatureList cpuClusterTemps_;
    FanList allFans_;
    ProcessInfoList topProcesses_;
    ProcessInfoList topMemoryProcesses_;
    // Declared last: destroyed first, so no reader runs once the rest of the monitor is gone.
    JobPool summaryPool_{1};
    JobPool pollPool_{1};
};

}  // namespace velmoras
