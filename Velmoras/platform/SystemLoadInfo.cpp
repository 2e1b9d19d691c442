/*
 * Answers load questions from small text files below a root folder, from a power profile source
 * and from sysconf. Nothing is cached: each call reads its sources again, so the shared instance
 * keeps only the root path and a profile pointer it does not own. A file that cannot be opened
 * reads as an empty string, which the callers take as no information.
 */
#include "Velmoras/platform/SystemLoadInfo.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Trimming removes the newline that ends a sysfs value; with it the comparisons with fixed words
// would fail.
QString firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

}  // namespace

const SystemLoadInfo& SystemLoadInfo::current() {
    static const SysfsSystemLoadInfo info;
    return info;
}

SysfsSystemLoadInfo::SysfsSystemLoadInfo(QString sysRoot, const PowerProfiles* profiles)
    : sysRoot_(std::move(sysRoot)), profiles_(profiles ? profiles : &PowerProfiles::current()) {}

bool SysfsSystemLoadInfo::isLowPowerModeEnabled() const {
    // The daemon holds the user's choice when it runs; the firmware's profile otherwise.
    if (const std::optional<QString> profile = profiles_->activeProfile()) return *profile == u"power-saver"_s;
    return firstLine(sysRoot_ + u"/firmware/acpi/platform_profile"_s) == u"low-power"_s;
}

SystemLoadInfo::ThermalState SysfsSystemLoadInfo::thermalState() const {
    ThermalState worst = ThermalState::nominal;
    const QDir thermal(sysRoot_ + u"/class/thermal"_s);
    for (const QString& zone : thermal.entryList({u"thermal_zone*"_s}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString base = thermal.filePath(zone);
        bool ok = false;
        const qint64 temperature = firstLine(base + u"/temp"_s).toLongLong(&ok);
        if (!ok) continue;
        // Trip points are read from 0 up, and the first one without a type ends the zone. With
        // passive at 95000 and critical at 105000, a reading of 96000 gives serious and 105000
        // gives critical.
        for (int trip = 0; trip < 32; ++trip) {
            const QString type = firstLine(base + u"/trip_point_"_s + QString::number(trip) + u"_type"_s);
            if (type.isEmpty()) break;
            bool tripOk = false;
            const qint64 limit = firstLine(base + u"/trip_point_"_s + QString::number(trip) + u"_temp"_s).toLongLong(&tripOk);
            // A limit of zero or below is skipped, or any ordinary reading would count as having
            // reached it.
            if (!tripOk || limit <= 0 || temperature < limit) continue;
            if (type == u"critical"_s || type == u"hot"_s) worst = ThermalState::critical;
            else if (type == u"passive"_s && worst < ThermalState::serious) worst = ThermalState::serious;
        }
    }
    return worst;
}

int SysfsSystemLoadInfo::activeProcessorCount() const {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure; callers still get at least one processor.
    return count > 0 ? int(count) : 1;
}

}  // namespace velmoras
