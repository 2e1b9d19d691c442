/*
 * Reads processor, memory and graphics load from procfs and sysfs. The two parse functions work on
 * bytes alone and hold no state; the memory and graphics readers find out once, in their
 * constructors, which device files exist, and later readings open those paths without searching
 * again. A device that appears afterwards is therefore not seen until a new reader is made.
 * Without its main source a reading gives nothing, while a missing side figure such as zram counts
 * as zero.
 */
#include "Velmoras/monitor/engine/LinuxLoadReaders.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

std::optional<CPUTicks> parseProcStatCPU(const QByteArray& procStat) {
    const qsizetype end = procStat.indexOf('\n');
    const QByteArray line = end < 0 ? procStat : procStat.left(end);
    const QList<QByteArray> fields = line.simplified().split(' ');
    // simplified() is needed because two spaces follow the "cpu" label. The label must match
    // exactly, so a per-CPU line such as "cpu0" is refused, and at least four counters must
    // follow.
    if (fields.size() < 5 || fields[0] != "cpu") return std::nullopt;
    quint64 values[8] = {};
    for (int i = 0; i < 8 && i + 1 < fields.size(); ++i) {
        bool ok = false;
        values[i] = fields[i + 1].toULongLong(&ok);
        if (!ok) return std::nullopt;
    }
    // user nice system idle iowait irq softirq steal
    CPUTicks ticks;
    ticks.user = values[0];
    ticks.nice = values[1];
    // Interrupt and steal time count as system, waiting for I/O as idle: "cpu 100 5 50 800 20 1 2
    // 3" gives system 56 and idle 820. The guest counters further on are not added, as the kernel
    // already includes them in user and nice.
    ticks.system = values[2] + values[5] + values[6] + values[7];
    ticks.idle = values[3] + values[4];
    return ticks;
}

std::optional<MemorySnapshot> parseMeminfo(const QByteArray& meminfo, qint64 zramUsedBytes) {
    std::optional<qint64> total, available, memFree, buffers, cached;
    qint64 unevictable = 0, sunreclaim = 0, kernelStack = 0, pageTables = 0, zswap = 0;
    std::optional<qint64> swapTotal, swapFree;
    for (const QByteArray& line : meminfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray key = line.left(colon);
        QByteArray rest = line.mid(colon + 1).trimmed();
        const qsizetype space = rest.indexOf(' ');
        const bool kilobytes = space >= 0 && rest.mid(space + 1).trimmed() == "kB";
        if (space >= 0) rest = rest.left(space);
        bool ok = false;
        const qint64 number = rest.toLongLong(&ok);
        if (!ok) continue;
        const qint64 bytes = kilobytes ? number * 1024 : number;
        if (key == "MemTotal") total = bytes;
        else if (key == "MemAvailable") available = bytes;
        else if (key == "MemFree") memFree = bytes;
        else if (key == "Buffers") buffers = bytes;
        else if (key == "Cached") cached = bytes;
        else if (key == "Unevictable") unevictable = bytes;
        else if (key == "SUnreclaim") sunreclaim = bytes;
        else if (key == "KernelStack") kernelStack = bytes;
        else if (key == "PageTables") pageTables = bytes;
        else if (key == "Zswap") zswap = bytes;
        else if (key == "SwapTotal") swapTotal = bytes;
        else if (key == "SwapFree") swapFree = bytes;
    }
    if (!total || *total <= 0) return std::nullopt;
    // Kernels before 3.14 have no MemAvailable: free + buffers + page cache is the closest figure.
    const qint64 avail = available ? *available : memFree.value_or(0) + buffers.value_or(0) + cached.value_or(0);
    MemorySnapshot out;
    // The clamp keeps used between 0 and the total even if the kernel's figures disagree. A total
    // of 16,000 with 4,000 available gives 12,000 used, 75 percent.
    out.availableBytes = std::clamp<qint64>(avail, 0, *total);
    out.usedBytes = *total - out.availableBytes;
    out.usagePercent = std::clamp(static_cast<double>(out.usedBytes) / static_cast<double>(*total) * 100.0, 0.0, 100.0);
    out.wiredBytes = unevictable + sunreclaim + kernelStack + pageTables;
    out.compressedBytes = zswap + std::max<qint64>(zramUsedBytes, 0);
    out.swapTotalBytes = swapTotal.value_or(0);
    // A missing SwapFree counts as all free, so used becomes 0 rather than the whole swap.
    out.swapUsedBytes = std::max<qint64>(swapTotal.value_or(0) - swapFree.value_or(swapTotal.value_or(0)), 0);
    out.pressureLabel = memoryPressureLabel(out.usagePercent);
    return out;
}

LinuxMemoryReader::LinuxMemoryReader(QString procRoot, QString sysRoot) : procRoot_(std::move(procRoot)) {
    const QString block = sysRoot + u"/block"_s;
    for (const QString& name : sysfs::entries(block))
        if (name.startsWith(u"zram"_s) && sysfs::exists(block + u'/' + name + u"/mm_stat"_s))
            zramStatPaths_.append(block + u'/' + name + u"/mm_stat"_s);
}

std::optional<MemorySnapshot> LinuxMemoryReader::read() const {
    const auto meminfo = sysfs::readFile(procRoot_ + u"/meminfo"_s);
    if (!meminfo) return std::nullopt;
    qint64 zram = 0;
    for (const QString& path : zramStatPaths_) {
        // Third field: memory the compressed pages take, with allocator overhead.
        const auto stat = sysfs::readLine(path);
        // A zram device may have gone since the constructor ran; it is left out and the others
        // still count.
        if (!stat) continue;
        const QStringList fields = stat->simplified().split(u' ');
        if (fields.size() >= 3) zram += fields[2].toLongLong();
    }
    return parseMeminfo(*meminfo, zram);
}

LinuxGPUReader::LinuxGPUReader(QString sysRoot) {
    const QString drm = sysRoot + u"/class/drm"_s;
    for (const QString& name : sysfs::entries(drm)) {
        if (!name.startsWith(u"card"_s) || name.contains(u'-')) continue;
        const QString path = drm + u'/' + name + u"/device/gpu_busy_percent"_s;
        // With no card publishing this file the list stays empty, and read() then gives nothing.
        if (sysfs::exists(path)) busyPaths_.append(path);
    }
}

// The first path that answers is the result: loads of several cards are neither added nor
// averaged.
std::optional<double> LinuxGPUReader::read() const {
    // The file holds a plain integer percent, never a fraction.
    for (const QString& path : busyPaths_)
        if (const auto value = sysfs::readInteger(path)) return std::clamp(static_cast<double>(*value), 0.0, 100.0);
    return std::nullopt;
}

}  // namespace velmoras::monitor
