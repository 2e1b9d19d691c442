#pragma once

#include "Velmoras/monitor/engine/LinuxBatteryReader.h"
#include "Velmoras/monitor/engine/LinuxHardwareSummaryReader.h"
#include "Velmoras/monitor/engine/LinuxLoadReaders.h"
#include "Velmoras/monitor/engine/LinuxProcessReader.h"
#include "Velmoras/monitor/engine/LinuxSensorReader.h"
#include "Velmoras/monitor/engine/LinuxThroughputReader.h"
#include "Velmoras/monitor/engine/MonitorReaders.h"

namespace velmoras {

// The Linux monitor: in-process reads of /proc and /sys under the given roots; no child process
// per tick (the one-time summary may run `sudo -n smartctl` once, only while the administrator
// session is open).
class LinuxMonitorReaders final : public MonitorReaders {
public:
    struct Roots {
        QString proc = QStringLiteral("/proc");
        QString sys = QStringLiteral("/sys");
    };
    LinuxMonitorReaders();
    LinuxMonitorReaders(Roots roots, monitor::SummaryRoots summaryRoots, monitor::MonitorClock clock,
                        monitor::LinuxHardwareSummaryReader::ProcessRunner runner);

    std::optional<CPUTicks> readCPUTicks() override;
    int cpuCounterBits() const override { return 64; }
    std::optional<MemorySnapshot> readMemorySnapshot() override { return memory_.read(); }
    bool isAppleSiliconHost() const override { return false; }

    IOSnapshot readIOSnapshot() override { return throughput_.read(); }
    TopProcesses readTopProcesses(int limit) override { return processes_.read(limit); }
    std::optional<double> readGPUUsage() override { return gpu_.read(); }
    // Fans come with the thermal snapshot here (hwmon): there is no separate fast fan poll.
    std::optional<FanReading> readFanSpeeds() override { return std::nullopt; }
    ThermalSnapshot thermalSnapshot() override { return sensors_.read(); }
    std::optional<BatterySnapshot> readBatterySnapshot(bool french) override { return battery_.read(french); }

    std::optional<HardwareSummary> readHardwareSummary(bool french) override { return summary_.read(french); }
    void setPrivilegedReadsAllowed(bool allowed) override { summary_.setPrivilegedReadsAllowed(allowed); }
    bool hardwareSummaryUsesPrivilegedReads() const override { return true; }

private:
    Roots roots_;
    monitor::LinuxMemoryReader memory_;
    monitor::LinuxThroughputReader throughput_;
    monitor::LinuxProcessReader processes_;
    monitor::LinuxGPUReader gpu_;
    monitor::LinuxSensorReader sensors_;
    monitor::LinuxBatteryReader battery_;
    monitor::LinuxHardwareSummaryReader summary_;
};

}  // namespace velmoras
