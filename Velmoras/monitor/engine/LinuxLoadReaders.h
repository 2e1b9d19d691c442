#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The processor, memory and graphics-load readers of Linux, from /proc and /sys under injected
// roots ("/proc" and "/sys" on the machine, fixture folders in tests).
namespace velmoras::monitor {

// The "cpu" line of /proc/stat: user = user; nice = nice; system = system + irq + softirq +
// steal; idle = idle + iowait (guest time is already inside user and nice).
std::optional<CPUTicks> parseProcStatCPU(const QByteArray& procStat);

// The figures of /proc/meminfo: available = MemAvailable; wired ≈ Unevictable + SUnreclaim +
// KernelStack + PageTables; compressed = Zswap + `zramUsedBytes`; swap from SwapTotal/SwapFree.
std::optional<MemorySnapshot> parseMeminfo(const QByteArray& meminfo, qint64 zramUsedBytes);

class LinuxMemoryReader final {
public:
    LinuxMemoryReader(QString procRoot, QString sysRoot);
    // One reading; a failed one (no /proc/meminfo, no MemTotal) is absent.
    std::optional<MemorySnapshot> read() const;

private:
    QString procRoot_;
    QStringList zramStatPaths_;  // found once
};

// Busy percent of the first graphics card with a `gpu_busy_percent` file (amdgpu); absent when
// no card gives one (Intel and nouveau have none readable without privileges).
class LinuxGPUReader final {
public:
    explicit LinuxGPUReader(QString sysRoot);
    std::optional<double> read() const;

private:
    QStringList busyPaths_;  // found once
};

}  // namespace velmoras::monitor
