/*
 * Merges several overlapping battery reports into one snapshot. The reading function runs three
 * commands and bundles their text with the power-source list; the building function then works on
 * that bundle alone, without running anything. Each figure is taken from the first source that
 * supplies it, and the later ones only fill gaps. Whether a battery exists is decided near the
 * end, since the capacities and cycle count serve as evidence, and a negative answer discards the
 * figures collected before it.
 */
#include "Velmoras/monitor/engine/MacBatteryReader.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QVariantMap>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

// Optional fields keep a missing key apart from a real zero or false, which the fallbacks in the
// snapshot depend on.
struct PowerSource {
    bool found = false;
    QString state;
    std::optional<bool> charging;
    std::optional<qint64> current, max, timeToEmpty, timeToFull;
    QString health;
};

// Takes the first entry whose type is InternalBattery and ignores the rest; entries that are not
// maps are skipped. With no list or no match, found stays false and the other fields stay empty.
PowerSource internalBattery(const std::optional<QVariantList>& sources) {
    PowerSource out;
    if (!sources) return out;
    for (const QVariant& entry : *sources) {
        if (entry.typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap d = entry.toMap();
        if (dictionaryString(u"Type"_s, d).compare(u"InternalBattery"_s, Qt::CaseInsensitive) != 0) continue;
        out.found = true;
        out.state = dictionaryString(u"Power Source State"_s, d);
        out.charging = dictionaryBool(u"Is Charging"_s, d);
        out.current = dictionaryInt(u"Current Capacity"_s, d);
        out.max = dictionaryInt(u"Max Capacity"_s, d);
        out.timeToEmpty = dictionaryInt(u"Time to Empty"_s, d);
        out.timeToFull = dictionaryInt(u"Time to Full Charge"_s, d);
        out.health = dictionaryString(u"BatteryHealth"_s, d);
        break;
    }
    return out;
}

// The caller must make sure that whole is above zero. For example, 4321 of 5000 is 86.42, which
// rounds to 86.
qint64 roundedPercent(double part, double whole) { return static_cast<qint64>(std::round(part / whole * 100.0)); }

// An absent value counts as not above the limit, so a true result also means the optional can be
// dereferenced.
bool above(std::optional<qint64> v, qint64 limit) { return v && *v > limit; }

}  // namespace

BatterySnapshot batterySnapshotFrom(const BatteryReports& r, bool french) {
    QString pmsetLine = r.pmset;
    pmsetLine.replace(u'\n', u' ');
    const QString pmsetLower = pmsetLine.toLower();
    const PowerSource source = internalBattery(r.powerSources);

    const QString flag = u"\\s*=\\s*(Yes|No|1|0|true|false)"_s;
    // The key is matched with its quotes, so a search for MaxCapacity does not hit
    // AppleRawMaxCapacity.
    const auto integer = [&](const char* key) {
        return regexInteger(u'"' + QLatin1StringView(key) + u"\"\\s*=\\s*([0-9]+)"_s, r.registry);
    };
    const auto boolean = [&](const char* key) { return regexBool(u'"' + QLatin1StringView(key) + u'"' + flag, r.registry); };

    BatterySnapshot out;
    out.percent = regexInteger(u"([0-9]{1,3})%"_s, pmsetLine);
    QString time = firstMatchCapture(u"([0-9]{1,2}:[0-9]{2})\\s+remaining"_s, pmsetLine).value_or(QString());
    const auto rawCurrent = integer("AppleRawCurrentCapacity");
    const auto rawMax = integer("AppleRawMaxCapacity");
    const auto nominal = integer("NominalChargeCapacity");
    const auto current = integer("CurrentCapacity");
    const auto max = integer("MaxCapacity");
    const auto design = integer("DesignCapacity");
    const auto cycles = integer("CycleCount");
    const auto registryCharging = boolean("IsCharging");
    const auto external = boolean("ExternalConnected");
    const auto installed = boolean("BatteryInstalled");
    const auto present = boolean("IsPresent");

    out.maxCapacitymAh = pickMaxCapacity(rawMax, nominal, max);
    // Depends on the maximum chosen just above, so the two calls must stay in this order.
    out.currentCapacitymAh = pickCurrentCapacity(out.maxCapacitymAh, rawCurrent, current);
    // Used only when pmset printed no percentage. The power-source pair comes first, then the
    // registry capacities, and each branch checks its divisor before dividing.
    if (!out.percent) {
        if (above(source.max, 0) && source.current) out.percent = roundedPercent(*source.current, *source.max);
        else if (out.maxCapacitymAh && *out.maxCapacitymAh >= 1 && out.currentCapacitymAh)
            out.percent = roundedPercent(*out.currentCapacitymAh, *out.maxCapacitymAh);
    }
    out.healthPercent = batteryHealthPercent(r.profiler, max, out.maxCapacitymAh, design);
    // The wording is looked up as the registry's Condition, then its BatteryHealth, then the
    // health from the power source.
    QString condition = firstMatchCapture(u"\"Condition\"\\s*=\\s*\"([^\"]+)\""_s, r.registry).value_or(QString());
    if (condition.isEmpty())
        condition = firstMatchCapture(u"\"BatteryHealth\"\\s*=\\s*\"([^\"]+)\""_s, r.registry).value_or(QString());
    if (condition.isEmpty()) condition = source.health;
    out.condition = batteryConditionText(condition, french);

    // A value from the power source wins even when it is false; the registry flag counts only when
    // that value is absent.
    const std::optional<bool> charging = source.charging ? source.charging : registryCharging;
    // Rewrites pmset's clock form through the formatter used for the other sources: 4:05 becomes 4
    // * 60 + 5 = 245 minutes. Text with minutes above 59 is kept as it was.
    if (!time.isEmpty()) {
        const auto hours = firstMatchCapture(u"^\\s*([0-9]{1,2}):[0-9]{2}\\s*$"_s, time);
        const auto minutes = firstMatchCapture(u"^\\s*[0-9]{1,2}:([0-9]{2})\\s*$"_s, time);
        if (hours && minutes && minutes->toInt() <= 59) time = formatMinutes(hours->toLongLong() * 60 + minutes->toLongLong());
    }
    // Time to empty applies only while running on battery power, and time to full only while
    // charging. Zero and negative figures are passed over, and an unknown charging state does not
    // equal true.
    if (time.isEmpty()) {
        if (above(source.timeToEmpty, 0) && source.state.compare(u"Battery Power"_s, Qt::CaseInsensitive) == 0)
            time = formatMinutes(*source.timeToEmpty);
        else if (above(source.timeToFull, 0) && charging == true)
            time = formatMinutes(*source.timeToFull);
    }
    if (time.isEmpty() && pmsetLower.contains(u"no estimate"_s))
        time = french ? u"Estimation indisponible"_s : u"No estimate"_s;
    out.timeRemaining = time;
    out.cycleCount = cycles;
    out.designCapacitymAh = design;

    // Signs of a battery for when no source states it outright: a design capacity, a pair of
    // maximum and current capacities, or a cycle count, each above zero.
    const bool evidence = above(design, 0) || (above(out.maxCapacitymAh, 0) && above(out.currentCapacitymAh, 0)) ||
                          above(cycles, 0);
    // The order sets the priority: a listed internal battery outranks pmset's "no batteries",
    // which outranks the installed flag. An installed flag of false does not settle the matter;
    // the weaker signs are still consulted.
    if (source.found) out.hasBattery = true;
    else if (pmsetLower.contains(u"no batteries"_s)) out.hasBattery = false;
    else if (installed == true) out.hasBattery = true;
    else
        out.hasBattery = present == true || pmsetLower.contains(u"internalbattery"_s) ||
                         pmsetLower.contains(u"internal battery"_s) || evidence;

    out.onACPower = isOnACPower(source.state, pmsetLower, external);
    out.isCharging = charging;
    out.status = batteryStatusText(out.hasBattery, out.isCharging, out.onACPower, pmsetLower, french);
    // Only the status text survives here, so capacities or times gathered earlier cannot appear
    // beside a missing battery.
    if (!out.hasBattery) {
        BatterySnapshot none = noBatterySnapshot(french);
        none.status = out.status;
        return none;
    }
    return out;
}

// The commands run one after another. One that returns nothing leaves an empty string, so the
// remaining reports are still collected.
BatteryReports readBatteryReports(const CommandRunner& run, std::optional<QVariantList> powerSources) {
    BatteryReports r;
    r.pmset = run(u"/usr/bin/pmset"_s, {u"-g"_s, u"batt"_s}, false, 4.0).value_or(QString());
    r.registry = run(u"/usr/sbin/ioreg"_s, {u"-r"_s, u"-n"_s, u"AppleSmartBattery"_s, u"-l"_s}, false, 4.0).value_or(QString());
    r.profiler = run(u"/usr/sbin/system_profiler"_s, {u"SPPowerDataType"_s}, false, 4.0).value_or(QString());
    r.powerSources = std::move(powerSources);
    return r;
}

}  // namespace velmoras::monitor::mac
