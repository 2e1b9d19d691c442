/*
 * Turns cumulative disk and network counters into rates by dividing their growth since the last
 * reading by the elapsed clock time. A read passes each file's text to a summing template with a
 * predicate that checks sysfs, then compares the totals with the stored baseline and replaces it.
 * The predicates remember their answer per device name, so sysfs is not asked again on later
 * reads.
 */
#include "Velmoras/monitor/engine/LinuxThroughputReader.h"

#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

LinuxThroughputReader::LinuxThroughputReader(QString procRoot, QString sysRoot, MonitorClock clock)
    : procRoot_(std::move(procRoot)), sysRoot_(std::move(sysRoot)), clock_(std::move(clock)) {}

bool LinuxThroughputReader::isWholeDisk(const QString& name) {
    const auto found = diskKinds_.constFind(name);
    if (found != diskKinds_.cend()) return *found;
    QString sysName = name;
    // A sysfs directory name cannot hold a slash, so the kernel writes an exclamation mark
    // instead: cciss/c0d0 becomes cciss!c0d0.
    sysName.replace(u'/', u'!');
    const bool whole = sysfs::exists(sysRoot_ + u"/block/"_s + sysName + u"/device"_s);
    diskKinds_.insert(name, whole);
    return whole;
}

bool LinuxThroughputReader::isPhysicalInterface(const QString& name) {
    const auto found = interfaceKinds_.constFind(name);
    if (found != interfaceKinds_.cend()) return *found;
    const bool physical = name != u"lo"_s && sysfs::exists(sysRoot_ + u"/class/net/"_s + name + u"/device"_s);
    interfaceKinds_.insert(name, physical);
    return physical;
}

IOSnapshot LinuxThroughputReader::read() {
    IOSnapshot out;
    const double now = clock_();
    // Each file keeps its own baseline and the moment it was read: a failed read leaves both as
    // they were, so the next rate spreads the bytes over the whole time since the last good read.
    const auto elapsedSince = [now](const std::optional<Baseline>& b) { return std::max(0.1, now - b->time); };

    if (const auto stats = sysfs::readFile(procRoot_ + u"/diskstats"_s)) {
        const Totals disk = sumDiskstats(*stats, [this](const QString& n) { return isWholeDisk(n); });
        // The subtraction below is unsigned and would wrap if a counter fell, so one falling
        // counter leaves both rates at their defaults.
        if (previousDisk_ && disk.first >= previousDisk_->totals.first && disk.second >= previousDisk_->totals.second) {
            constexpr double sectorBytes = 512.0;
            // Never below 0.1, which rules out a division by zero when two reads fall at the same
            // moment.
            const double elapsed = elapsedSince(previousDisk_);
            // 4096 sectors over 2 seconds are 2 MiB, giving 1.0.
            out.diskReadMBs = static_cast<double>(disk.first - previousDisk_->totals.first) * sectorBytes / 1048576.0 / elapsed;
            out.diskWriteMBs = static_cast<double>(disk.second - previousDisk_->totals.second) * sectorBytes / 1048576.0 / elapsed;
        }
        // Stored even when the comparison fails, so the next reading measures from the new totals.
        previousDisk_ = Baseline{disk, now};
    }
    if (const auto dev = sysfs::readFile(procRoot_ + u"/net/dev"_s)) {
        const Totals net = sumNetDev(*dev, [this](const QString& n) { return isPhysicalInterface(n); });
        if (previousNet_ && net.first >= previousNet_->totals.first && net.second >= previousNet_->totals.second) {
            const double elapsed = elapsedSince(previousNet_);
            out.netDownKBs = static_cast<double>(net.first - previousNet_->totals.first) / elapsed / 1024.0;
            out.netUpKBs = static_cast<double>(net.second - previousNet_->totals.second) / elapsed / 1024.0;
        }
        previousNet_ = Baseline{net, now};
    }
    return out;
}

}  // namespace velmoras::monitor
