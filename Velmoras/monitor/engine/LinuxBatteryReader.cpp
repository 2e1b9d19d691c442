/*
 * Turns the kernel's power-supply folders into one battery snapshot. The constructor sorts the
 * supplies into batteries and mains; a reading repeats that only when the folder names differ,
 * then picks one battery and reads its values afresh. Capacities are brought to mAh first because
 * the percentage can fall back on them, and the status text comes last because it needs the
 * charging and mains answers. A reading may change the cached lists, and no lock guards them.
 */
#include "Velmoras/monitor/engine/LinuxBatteryReader.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string_view>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

LinuxBatteryReader::LinuxBatteryReader(QString sysRoot) : root_(sysRoot + u"/class/power_supply"_s) {
    classify(sysfs::entries(root_));
}

// Rebuilds both lists from scratch, so a removed supply leaves no stale path behind. The type is
// read only here: a folder that keeps its name but changes its type stays where it was sorted.
void LinuxBatteryReader::classify(const QStringList& names) {
    names_ = names;
    batteries_.clear();
    mains_.clear();
    for (const QString& entry : names) {
        const QString folder = root_ + u'/' + entry;
        const QString type = sysfs::readLine(folder + u"/type"_s).value_or(QString());
        if (type == u"Battery"_s) {
            if (sysfs::readLine(folder + u"/scope"_s).value_or(QString()).compare(u"Device"_s, Qt::CaseInsensitive) == 0)
                continue;
            batteries_.append(folder);
        } else if (type == u"Mains"_s || type == u"USB"_s || type == u"USB_C"_s) {
            mains_.append(folder);
        }
    }
}

BatterySnapshot LinuxBatteryReader::read(bool french) {
    if (QStringList names = sysfs::entries(root_); names != names_) classify(names);
    QString folder;
    // Presence is asked at each reading rather than cached, since it can change while the folder
    // names stay the same. A supply without the file counts as present.
    for (const QString& candidate : batteries_)
        if (sysfs::readInteger(candidate + u"/present"_s).value_or(1) == 1) {
            folder = candidate;
            break;
        }
    if (folder.isEmpty()) return noBatterySnapshot(french);

    const auto value = [&](const char* name) { return sysfs::readInteger(folder + u'/' + QLatin1StringView(name)); };
    BatterySnapshot out;
    out.hasBattery = true;
    const QString status = sysfs::readLine(folder + u"/status"_s).value_or(QString());
    const QString statusLower = status.toLower();

    // Capacities in mAh: charge_* in µAh, or energy_* in µWh over the design voltage in µV.
    const auto voltage = value("voltage_min_design");
    // Prefers the charge figure and uses energy only when charge is missing or not positive. µWh
    // over µV gives Ah, hence the factor 1000: 45,600,000 µWh at 11,400,000 µV is 4 Ah, so 4000
    // mAh.
    const auto milliampHours = [&](const char* charge, const char* energy) -> std::optional<qint64> {
        if (const auto c = value(charge); c && *c > 0) return *c / 1000;
        if (const auto e = value(energy); e && *e > 0 && voltage && *voltage > 0)
            return static_cast<qint64>(std::llround(static_cast<double>(*e) / static_cast<double>(*voltage) * 1000.0));
        return std::nullopt;
    };
    const auto now = milliampHours("charge_now", "energy_now");
    const auto full = milliampHours("charge_full", "energy_full");
    const auto design = milliampHours("charge_full_design", "energy_full_design");
    out.maxCapacitymAh = pickMaxCapacity(full, std::nullopt, std::nullopt);
    out.currentCapacitymAh = pickCurrentCapacity(out.maxCapacitymAh, now, std::nullopt);
    out.designCapacitymAh = design && *design > 0 ? design : std::nullopt;

    // Without the driver's own percentage it is worked out from the mAh pair: 3000 of 4000 gives
    // 75. The clamp holds a reading above full at 100.
    if (const auto capacity = value("capacity")) out.percent = std::clamp<qint64>(*capacity, 0, 100);
    else if (now && full && *full > 0)
        out.percent = std::clamp<qint64>(std::llround(static_cast<double>(*now) / static_cast<double>(*full) * 100.0), 0, 100);

    if (const auto cycles = value("cycle_count"); cycles && *cycles > 0) out.cycleCount = cycles;
    // Health is a ratio of two figures of one family: no design voltage is needed for it.
    const auto ratio = [&](const char* fullName, const char* designName) -> std::optional<qint64> {
        const auto f = value(fullName);
        const auto d = value(designName);
        if (!f || !d || *f <= 0 || *d <= 0) return std::nullopt;
        return std::clamp<qint64>(std::llround(static_cast<double>(*f) / static_cast<double>(*d) * 100.0), 0, 100);
    };
    // The energy pair is tried only if the charge pair gives nothing. 3,600,000 over 4,000,000 is
    // 90 percent, and a battery above its design figure is held at 100.
    out.healthPercent = ratio("charge_full", "charge_full_design");
    if (!out.healthPercent) out.healthPercent = ratio("energy_full", "energy_full_design");
    out.condition = batteryConditionText(sysfs::readLine(folder + u"/health"_s).value_or(QString()), french);

    // An absent status leaves the flag as it was; other words, such as "Full" or "Not charging",
    // count as not charging.
    if (statusLower == u"charging"_s) out.isCharging = true;
    else if (!statusLower.isEmpty()) out.isCharging = false;

    std::optional<bool> mainsOnline;
    // One online supply is enough for true; false needs at least one readable supply and none
    // online. Unreadable ones are skipped, so if none answers the battery's status decides below.
    for (const QString& supply : mains_)
        if (const auto online = sysfs::readInteger(supply + u"/online"_s)) mainsOnline = mainsOnline.value_or(false) || *online == 1;
    // With no mains supply listed, the battery's own state says where the power comes from.
    out.onACPower = mainsOnline ? mainsOnline
                    : statusLower == u"discharging"_s ? std::optional<bool>(false)
                    : (statusLower == u"charging"_s || statusLower == u"full"_s || statusLower == u"not charging"_s)
                        ? std::optional<bool>(true)
                        : std::nullopt;

    // Time remaining: the driver's own estimate, else charge over current (energy over power).
    // The direction is the status's: current ACPI drivers report a discharge as a negative
    // current (or power), older ones as a positive one, so only the magnitude counts.
    std::optional<qint64> minutes;
    const bool discharging = statusLower == u"discharging"_s;
    const bool charging = statusLower == u"charging"_s;
    if (discharging) {
        if (const auto s = value("time_to_empty_now"); s && *s > 0) minutes = *s / 60;
    } else if (charging) {
        if (const auto s = value("time_to_full_now"); s && *s > 0) minutes = *s / 60;
    }
    if (!minutes && (discharging || charging)) {
        const auto rate = [&](const char* amount, const char* flow) -> std::optional<qint64> {
            const auto a = value(amount);
            const auto signedFlow = value(flow);
            const auto f = signedFlow ? std::optional<qint64>(std::llabs(*signedFlow)) : std::nullopt;
            // The string_view makes this compare text, not pointers, so the full value stays in
            // the same unit as the amount.
            const auto top = charging ? value(amount == std::string_view("charge_now") ? "charge_full" : "energy_full")
                                      : std::optional<qint64>(0);
            if (!a || !f || *f <= 0 || !top) return std::nullopt;
            // With 3,000,000 µAh left and 1,500,000 µA drawn this is 2 hours, 120 minutes;
            // charging from there towards 4,000,000 at 2,000,000 µA it is 0.5 hours, 30 minutes. A
            // charge already above full gives 0 rather than a negative time.
            const double hours = charging ? static_cast<double>(std::max<qint64>(*top - *a, 0)) / static_cast<double>(*f)
                                          : static_cast<double>(*a) / static_cast<double>(*f);
            return static_cast<qint64>(std::llround(hours * 60.0));
        };
        minutes = rate("charge_now", "current_now");
        if (!minutes) minutes = rate("energy_now", "power_now");
    }
    if (minutes) out.timeRemaining = formatMinutes(*minutes);

    out.status = batteryStatusText(true, out.isCharging, out.onACPower, statusLower, french);
    return out;
}

}  // namespace velmoras::monitor
