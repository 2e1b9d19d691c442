#pragma once

#include "Velmoras/monitor/engine/CommandRunner.h"
#include "Velmoras/monitor/engine/MacPowermetricsReader.h"
#include "Velmoras/monitor/engine/MacProcessReader.h"
#include "Velmoras/monitor/engine/MacSensorToolReaders.h"
#include "Velmoras/monitor/engine/MonitorClock.h"
#include "Velmoras/monitor/engine/MonitorReaders.h"
#include "Velmoras/platform/MachHost.h"

#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>

namespace velmoras {

// The macOS monitor: kernel statistics and the process table through the Mach host, the
// throughput, graphics, sensor and storage figures from the system's tools' outputs, the thermal
// snapshot merged from every source that suits the host.
class MacMonitorReaders final : public MonitorReaders {
public:
    struct Setup {
        std::shared_ptr<MachHost> host;
        monitor::CommandRunner run;
        monitor::MonitorClock clock;
        monitor::mac::ToolResolver resolveSensorTool;  // istats
        monitor::mac::ToolResolver resolveSampler;     // the metrics sampler
    };
    explicit MacMonitorReaders(Setup setup);

    std::optional<CPUTicks> readCPUTicks() override;
    int cpuCounterBits() const override { return 32; }
    std::optional<MemorySnapshot> readMemorySnapshot() override;
    bool isAppleSiliconHost() const override { return appleSilicon_; }

    IOSnapshot readIOSnapshot() override;
    TopProcesses readTopProcesses(int limit) override { return processes_.read(limit); }
    std::optional<double> readGPUUsage() override;
    std::optional<FanReading> readFanSpeeds() override;
    ThermalSnapshot thermalSnapshot() override;
    std::optional<BatterySnapshot> readBatterySnapshot(bool french) override;

    std::optional<HardwareSummary> readHardwareSummary(bool french) override;

    // powermetrics runs through `sudo -n` only while this is on.
    void setPrivilegedReadsAllowed(bool allowed) override { privilegedAllowed_ = allowed; }

    // (used, total) from "vm.swapusage"; (0, 0) when it cannot be read.
    std::pair<qint64, qint64> readSwapUsage();

private:
    Setup setup_;
    bool appleSilicon_ = false;
    monitor::mac::MacProcessReader processes_;
    monitor::mac::PowermetricsReader powermetrics_;
    std::atomic<bool> privilegedAllowed_{false};
    QMutex networkLock_;
    quint64 savedReceived_ = 0;
    quint64 savedSent_ = 0;
    double savedTime_ = 0;
};

}  // namespace velmoras
