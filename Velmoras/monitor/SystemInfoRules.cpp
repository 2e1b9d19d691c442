/*
 * Turns raw readings into the texts, badges and colour names shown for the system's hardware,
 * battery, sensors and processes. The functions keep no state between calls: the language is
 * passed in as a flag, and an absent reading arrives as an empty optional and mostly becomes
 * "N/A", a placeholder or a muted badge. The small helpers for decimals and units serve the rate,
 * memory, power and load texts, so French commas and units are decided in one place.
 * processRowValues combines several of the rules into one row, and the optional readers at the end
 * turn loose QVariant values into optionals.
 */
#include "Velmoras/monitor/SystemInfoRules.h"

#include "Velmoras/monitor/SensorModulesModel.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras::systeminfo {

namespace {

QString pick(bool french, const QString& fr, const QString& en) { return french ? fr : en; }

const QString notAvailable = u"N/A"_s;

bool containsAny(const QString& text, std::initializer_list<QStringView> words) {
    return std::any_of(words.begin(), words.end(), [&](QStringView w) { return text.contains(w); });
}

}  // namespace

QString trimmedSummaryText(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? notAvailable : trimmed;
}

QString valueOrNotAvailable(const QString& text) { return text.isEmpty() ? notAvailable : text; }

// A count below 1 is treated as unknown. With 8 and 16 the text is "8 (16 logical)"; with just one
// usable count it is that number alone.
QString coreCountText(std::optional<qint64> physical, std::optional<qint64> logical, bool french) {
    const bool p = physical && *physical >= 1;
    const bool l = logical && *logical >= 1;
    if (p && l)
        return QString::number(*physical) + u" ("_s + QString::number(*logical) + u' ' +
               pick(french, u"logiques"_s, u"logical"_s) + u')';
    if (p) return QString::number(*physical);
    if (l) return QString::number(*logical);
    return notAvailable;
}

QString processorCountText(std::optional<qint64> count) {
    return count && *count >= 1 ? QString::number(*count) : notAvailable;
}

Badge storageLifeBadge(std::optional<qint64> percent, bool estimated) {
    if (!percent) return {notAvailable, u"muted"_s};
    // Out-of-range readings are clamped before both the colour and the text: 104 shows as 100%.
    // The limits are inclusive, so 80 is green, 79 orange and 59 red.
    const qint64 clamped = std::clamp<qint64>(*percent, 0, 100);
    const QString color = clamped >= 80 ? u"green"_s : clamped >= 60 ? u"orange"_s : u"red"_s;
    return {(estimated ? u"~"_s : QString()) + QString::number(clamped) + u'%', color};
}

Badge fileVaultBadge(std::optional<bool> enabled, bool french) {
    if (!enabled) return {notAvailable, u"muted"_s};
    return *enabled ? Badge{pick(french, u"Activé"_s, u"Enabled"_s), u"green"_s}
                    : Badge{pick(french, u"Désactivé"_s, u"Disabled"_s), u"red"_s};
}

bool isOnBatteryPower(const BatteryState& b) {
    if (!b.hasBattery) return false;
    // The evidence is taken in order of strength: an explicit power-source flag decides alone,
    // then the charging flag, and the status text last.
    if (b.onACPower) return !*b.onACPower;
    if (b.isCharging == true) return false;
    const QString s = b.status.trimmed().toLower();
    // "discharging" contains "charging", so it has to be tested before the word list below or it
    // would count as mains power.
    if (s.contains(u"discharging")) return true;
    if (containsAny(s, {u"sur secteur", u"on ac power", u"charging", u"charged", u"en charge", u"chargée"})) return false;
    // A battery with an unrecognised status is taken to be in use.
    return true;
}

QString batteryChargeColor(const BatteryState& b) {
    if (b.isCharging == true) return u"green"_s;
    if (b.onACPower == true) return u"mint"_s;
    return u"cyan"_s;
}

// The first match wins, so poor health outranks the cycle count, and many cycles can lower a good
// health figure: 95 with 1000 cycles is orange, 95 with 850 is yellow, and 95 with 200 is green.
QString batteryHealthColor(qint64 health, std::optional<qint64> cycles) {
    if (health <= 74) return u"red"_s;
    if (health <= 82) return u"orange"_s;
    if (cycles && *cycles >= 1000) return u"orange"_s;
    if (cycles && *cycles >= 800) return u"yellow"_s;
    if (health <= 89) return u"yellow"_s;
    return u"green"_s;
}

Badge batteryWearStatus(const BatteryState& b, bool french) {
    const Badge service{pick(french, u"Service recommandé"_s, u"Service recommended"_s), u"red"_s};
    const Badge good{pick(french, u"Bon"_s, u"Good"_s), u"green"_s};
    const Badge normal{pick(french, u"Usure normale"_s, u"Normal wear"_s), u"yellow"_s};
    const Badge monitor{pick(french, u"À surveiller"_s, u"Monitor"_s), u"orange"_s};
    const Badge replace{pick(french, u"Remplacement conseillé"_s, u"Replacement advised"_s), u"red"_s};
    const QString condition = b.condition.toLower();
    // A warning in the system's own condition text overrides all health and cycle figures.
    if (containsAny(condition, {u"service", u"replace", u"vérifier", u"check battery"})) return service;
    const auto& h = b.healthPercent;
    const auto& c = b.cycleCount;
    // Without a health figure the cycles decide alone: 299 is still good, 699 normal wear, 999
    // worth monitoring, and 1000 or more calls for replacement.
    if (!h) {
        if (!c) return {notAvailable, u"muted"_s};
        if (*c <= 299) return good;
        if (*c <= 699) return normal;
        if (*c <= 999) return monitor;
        return replace;
    }
    // In the top band cycles lower the verdict step by step: under 300 or unknown is excellent,
    // 300 to 699 good, 700 and above normal wear.
    if (*h >= 95) {
        if (!c || *c < 300) return {u"Excellent"_s, u"green"_s};
        if (*c <= 699) return good;
        return normal;
    }
    // The condition before the question mark is the whole "unknown or under 700" test. Below 90
    // the cycle count no longer plays a part.
    if (*h >= 90) return !c || *c < 700 ? good : normal;
    if (*h >= 85) return normal;
    if (*h >= 80) return monitor;
    return replace;
}

QString batteryStatusLine(const QString& status) {
    const QString trimmed = status.trimmed();
    if (trimmed.isEmpty()) return {};
    const QString lower = trimmed.toLower();
    // Texts that merely name the power source or a missing battery give an empty line. The
    // comparison uses lower case, but other texts are returned in their original case.
    if (containsAny(lower, {u"sur secteur", u"on ac power", u"sur batterie", u"on battery", u"aucune batterie détectée",
                            u"no battery detected"}))
        return {};
    return trimmed;
}

// Reads a duration as minutes in three forms: "2:45" gives 165, "3 h 20 min" gives 200 and "45
// min" gives 45. The patterns are anchored at both ends, so text with anything extra gives no
// value.
std::optional<qint64> parseDurationText(const QString& text) {
    const QString s = text.trimmed().toLower();
    if (s.isEmpty()) return std::nullopt;
    const auto capture = [&](const QString& pattern) -> std::optional<QString> {
        const QRegularExpression expression(pattern);
        if (!expression.isValid()) return std::nullopt;
        const auto match = expression.match(s);
        if (!match.hasMatch()) return std::nullopt;
        return match.captured(1);
    };
    const auto number = [](const std::optional<QString>& digits) -> std::optional<qint64> {
        if (!digits) return std::nullopt;
        bool ok = false;
        const qint64 v = digits->toLongLong(&ok);
        return ok ? std::optional<qint64>(v) : std::nullopt;
    };
    const auto colonHours = number(capture(u"^\\s*([0-9]{1,2}):[0-9]{2}\\s*$"_s));
    const auto colonMinutes = number(capture(u"^\\s*[0-9]{1,2}:([0-9]{2})\\s*$"_s));
    // Minutes of 60 or more are refused: "1:75" falls through, matches neither of the later
    // patterns and ends without a value.
    if (colonHours && colonMinutes && *colonMinutes < 60) return *colonHours * 60 + *colonMinutes;
    if (const auto hours = number(capture(u"^\\s*([0-9]{1,3})\\s*h(?:\\s*([0-9]{1,2})\\s*min)?\\s*$"_s))) {
        // The hour pattern captures just the hours, so a second pattern fetches the minutes. For
        // "3h" it finds none and 0 is used, giving 180.
        const qint64 minutes = number(capture(u"^\\s*[0-9]{1,3}\\s*h\\s*([0-9]{1,2})\\s*min\\s*$"_s)).value_or(0);
        if (minutes > 59) return std::nullopt;
        return *hours * 60 + minutes;
    }
    return number(capture(u"^\\s*([0-9]{1,4})\\s*min\\s*$"_s));
}

QString formatMinutesCompact(qint64 minutes) {
    // Zero and negative values both show as "0min". Otherwise 45 gives "45min", 120 gives "2h" and
    // 200 gives "3h20min".
    const qint64 x = minutes < 1 ? 0 : minutes;
    if (x < 60) return QString::number(x) + u"min"_s;
    if (x % 60 == 0) return QString::number(x / 60) + u'h';
    return QString::number(x / 60) + u'h' + QString::number(x % 60) + u"min"_s;
}

std::optional<QString> batteryRangeAtFullCharge(const BatteryState& b) {
    if (!b.hasBattery) return std::nullopt;
    // An estimate makes sense only while discharging, so a known charging state or mains power
    // ends it here.
    if (b.isCharging == true || b.onACPower == true) return std::nullopt;
    // The lower limit of 1 also prevents a division by zero further down.
    if (!b.percent || *b.percent < 1 || *b.percent > 100) return std::nullopt;
    const auto m = parseDurationText(b.timeRemaining);
    if (!m || *m < 1) return std::nullopt;
    // Scales the remaining time up to a full charge: 120 minutes at 60% gives 120 / 0.6 = 200,
    // shown as "3h20min".
    const qint64 full = std::llround(static_cast<double>(*m) / (static_cast<double>(*b.percent) / 100.0));
    // Estimates beyond 1440 minutes, one day, are dropped: 600 minutes left at 20% would give
    // 3000.
    if (full < *m || full > 1440) return std::nullopt;
    return formatMinutesCompact(full);
}

QString cpuCardCaption(std::optional<double> cpuTemperature, std::optional<qint64> fanSpeed, bool french) {
    const QString temperature = cpuTemperature ? QString::asprintf("%.0f°C", *cpuTemperature) : u"Temp --"_s;
    const QString fan = fanSpeed ? QString::number(*fanSpeed) + u" rpm"_s : pick(french, u"Ventilo --"_s, u"Fan --"_s);
    return temperature + u" • "_s + fan;
}

QString gpuCardCaption(std::optional<double> gpuUsage, std::optional<double> gpuTemperature, bool french) {
    const QString state = gpuUsage ? pick(french, u"Utilisation accélérateur"_s, u"Accelerator usage"_s)
                                   : pick(french, u"GPU non disponible"_s, u"GPU unavailable"_s);
    const QString temperature = gpuTemperature ? QString::asprintf("%.0f°C", *gpuTemperature) : u"Temp --"_s;
    return state + u" • "_s + temperature;
}

QString percentText(double percent) {
    // NaN is caught first because converting it to an integer is undefined behaviour. Other values
    // are cut, not rounded, so 99.9 shows as 99%.
    if (std::isnan(percent)) return u"0%"_s;
    return QString::number(static_cast<qint64>(std::trunc(percent))) + u'%';
}

QString diskCardColor(double usedFraction) {
    // The limits are exclusive: exactly 0.85 is still yellow and exactly 0.7 still amber.
    if (usedFraction > 0.85) return u"orange"_s;
    if (usedFraction > 0.7) return u"yellow"_s;
    return u"amber"_s;
}

QString thermalPressureColor(const QString& level) {
    const QString lower = level.toLower();
    // Two vocabularies share one scale, with "heavy" beside "serious" and "moderate" beside
    // "fair". An unknown level falls through to green, while thermalPressureLabel shows such a
    // level unchanged.
    if (lower == u"critical") return u"red"_s;
    if (lower == u"heavy" || lower == u"serious") return u"orange"_s;
    if (lower == u"moderate" || lower == u"fair") return u"yellow"_s;
    return u"green"_s;
}

QString thermalPressureLabel(const QString& level, bool french) {
    const QString lower = level.toLower();
    if (lower == u"nominal") return pick(french, u"Nominale"_s, u"Nominal"_s);
    if (lower == u"fair" || lower == u"moderate") return pick(french, u"Modérée"_s, u"Fair"_s);
    if (lower == u"serious" || lower == u"heavy") return pick(french, u"Élevée"_s, u"Serious"_s);
    if (lower == u"critical") return pick(french, u"Critique"_s, u"Critical"_s);
    return level;
}

namespace {
// A figure with a fixed number of decimals; the French window writes them with a comma.
QString decimalText(double value, int decimals, bool french) {
    // QString::number writes a point whatever the system locale, so replacing that one character
    // is enough for French.
    QString number = QString::number(value, 'f', decimals);
    if (french) number.replace(u'.', u',');
    return number;
}
}  // namespace

QString temperatureText(std::optional<double> celsius, bool french) {
    return celsius ? decimalText(*celsius, 1, french) + u"°C"_s : notAvailable;
}

QString fanTileText(std::optional<qint64> rpm) { return rpm ? QString::number(*rpm) + u" RPM"_s : notAvailable; }

QString clusterTemperatureColor(double celsius) {
    if (celsius > 85) return u"red"_s;
    if (celsius > 70) return u"orange"_s;
    return u"fadedOrange"_s;
}

QString powerText(double watts, bool french) { return decimalText(watts, 1, french) + u" W"_s; }

QString sensorsFootnote(bool anyTemperatureOrFan, bool anyPower, const QString& chipName, bool french, bool linux) {
    // The order matters: a temperature or fan reading makes the note unnecessary, the Apple chip
    // case needs a power reading to prove that sensors work in part, and the general Linux and
    // administrator hints come last.
    if (anyTemperatureOrFan) return {};
    if (anyPower && chipName.toLower().contains(u"apple")) {
        const QString tools = u" (iStats/"_s + SensorModulesModel::metricsSamplerToolName + u") "_s;
        return pick(french,
                    u"Puissance détectée, mais capteurs CPU/GPU/ventilateur indisponibles sur cette puce Apple Silicon. "
                    u"Mettez à jour les modules capteurs"_s + tools + u"pour ce SoC."_s,
                    u"Power is available, but CPU/GPU/fan sensors are unavailable on this Apple Silicon chip. "
                    u"Update sensor modules"_s + tools + u"for this SoC."_s);
    }
    if (linux)
        return pick(french, u"Aucun capteur matériel n'est exposé par ce système."_s,
                    u"No hardware sensors are exposed by this system."_s);
    return pick(french, u"Activez les privilèges administrateur dans le panneau latéral pour accéder aux informations système."_s,
                u"Enable administrator privileges in the sidebar panel to access system information."_s);
}

namespace {
// One figure and its unit, in French with the decimal comma and the French unit (Ko, Mo, Go).
QString unitText(double value, int decimals, const char* unitEN, const char* unitFR, bool french) {
    return decimalText(value, decimals, french) + u' ' + QString::fromUtf8(french ? unitFR : unitEN);
}
}  // namespace

QString diskRateText(double megabytesPerSecond, bool french) {
    // Rates under 1 MB/s switch to kilobytes without decimals: 0.5 becomes "512 KB/s".
    if (megabytesPerSecond < 1) return unitText(megabytesPerSecond * 1024, 0, "KB/s", "Ko/s", french);
    return unitText(megabytesPerSecond, 1, "MB/s", "Mo/s", french);
}

QString networkRateText(double kilobytesPerSecond, bool french) {
    // The input here is in kilobytes, unlike diskRateText, which takes megabytes: 1536 becomes
    // "1.5 MB/s".
    if (kilobytesPerSecond >= 1024) return unitText(kilobytesPerSecond / 1024, 1, "MB/s", "Mo/s", french);
    return unitText(kilobytesPerSecond, 0, "KB/s", "Ko/s", french);
}

QString localizedMemoryText(const QString& text, bool french) {
    if (!french) return text;
    static const QRegularExpression decimal(uR"((\d)\.(\d))"_s);
    static const QRegularExpression unit(uR"((\d) ([KMGTP])B\b)"_s);
    QString out = text;
    // Only a point between two digits is changed, so other punctuation stays. "3.5 GB" becomes
    // "3,5 GB" here, and the unit step below then makes it "3,5 Go".
    out.replace(decimal, uR"(\1,\2)"_s);
    out.replace(unit, uR"(\1 \2o)"_s);
    return out;
}

bool isSystemProcess(int pid, const QString& name) {
    return pid < 500 || name.startsWith(u"com.apple"_s) || name.startsWith(u"kernel"_s);
}

QString processLoadColor(double percent) {
    // NaN must be caught here, since each comparison with it is false and it would otherwise end
    // as orange. Negative values share the red of loads of 50 and above.
    if (std::isnan(percent) || percent < 0 || percent >= 50) return u"red"_s;
    if (percent < 0.5) return u"faint"_s;
    if (percent < 5) return u"blue"_s;
    if (percent < 20) return u"green"_s;
    return u"orange"_s;
}

QString decimalPercentText(double value, bool french) {
    return decimalText(value, 1, french) + (french ? u"\u00A0%"_s : u"%"_s);
}

QString processLoadText(double percent, bool french) {
    // Loads below 0.05 would round to 0.0, so a dash stands in for them.
    if (percent < 0.05) return u"—"_s;
    return decimalPercentText(percent, french);
}

QString processMemoryText(double megabytes, bool french) {
    // The switch comes at 1024: 1023 shows as "1023 MB" and 1536 as "1.5 GB".
    if (megabytes >= 1024) return unitText(megabytes / 1024, 1, "GB", "Go", french);
    return unitText(megabytes, 0, "MB", "Mo", french);
}

std::optional<double> optionalDouble(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<qint64> optionalInteger(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 v = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<bool> optionalBool(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    // toBool has no success flag, so any valid, non-null value yields a result here.
    return value.toBool();
}

QVariantMap processRowValues(const ProcessInfo& p, bool french) {
    // The load fraction is clamped to 0 to 1 for drawing, while the text keeps the real figure: a
    // process at 250% gives the fraction 1.0 and the text "250.0%".
    return {{u"pid"_s, p.pid},
            {u"name"_s, p.name},
            {u"pidText"_s, QString(u"PID "_s + QString::number(p.pid))},
            {u"system"_s, isSystemProcess(p.pid, p.name)},
            {u"loadColor"_s, processLoadColor(p.cpuPercent)},
            {u"loadText"_s, processLoadText(p.cpuPercent, french)},
            {u"loadFraction"_s, std::clamp(p.cpuPercent / 100.0, 0.0, 1.0)},
            {u"memoryText"_s, processMemoryText(p.memMB, french)}};
}

}  // namespace velmoras::systeminfo
