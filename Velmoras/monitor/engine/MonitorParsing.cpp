/*
 * Turns raw counters, report text and dictionary values into the figures and sentences a monitor
 * shows. Input that cannot be used gives an absent optional or an empty string, not an error, so
 * callers can move on to another source. The lookups share one regular-expression helper, which
 * reports an invalid pattern the same way as no match. Decisions with several inputs are ordered
 * chains in which the first usable answer wins, so reordering their tests changes results. Nothing
 * is kept between calls except constant compiled patterns.
 */
#include "Velmoras/monitor/engine/MonitorParsing.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

// NaN needs its own test because its comparisons are all false, so the clamp would hand it back
// unchanged and it would enter the history.
double clampPercent(double value) {
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, 100.0);
}

QString trimmedBlanksAndBreaks(const QString& text) { return text.trimmed(); }

// Narrower than trimmed(), which also removes line breaks and other white space.
QString trimSpacesAndTabs(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
    return text.mid(begin, end - begin);
}

// The pattern needs at least one capture group, or the result is absent even on a match. A group
// that took no part in the match gives a present but empty string, which callers have to allow
// for.
std::optional<QString> firstCapture(const QString& pattern, const QString& text) {
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) return std::nullopt;
    const QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch() || expression.captureCount() < 1) return std::nullopt;
    return match.captured(1);
}

bool containsAny(const QString& text, std::initializer_list<QStringView> words) {
    return std::any_of(words.begin(), words.end(), [&](QStringView w) { return text.contains(w); });
}

}  // namespace

// The new value is added before the excess is cut from the front: with a limit of 32, the 33rd
// sample pushes out the oldest. A limit of zero or less empties the history.
void appendUsageSample(QList<double>& history, double value, int limit) {
    history.append(clampPercent(value));
    const qsizetype keep = std::max(limit, 0);
    if (history.size() > keep) history.remove(0, history.size() - keep);
}

// On an empty history this starts it with one value; otherwise the length stays the same.
void replaceLatestUsageSample(QList<double>& history, double value) {
    if (history.isEmpty()) history.append(clampPercent(value));
    else history.last() = clampPercent(value);
}

std::optional<double> cpuUsageBetween(const CPUTicks& previous, const CPUTicks& current, int counterBits) {
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for full-width counters.
    const quint64 mask = counterBits >= 64 ? std::numeric_limits<quint64>::max() : ((quint64{1} << counterBits) - 1);
    // Unsigned subtraction followed by the mask gives the forward distance across a wrap. With 32
    // bits, 4294967290 before and 5 now give 11.
    const auto delta = [&](quint64 before, quint64 now) { return (now - before) & mask; };
    const quint64 user = delta(previous.user, current.user);
    const quint64 system = delta(previous.system, current.system);
    const quint64 idle = delta(previous.idle, current.idle);
    const quint64 nice = delta(previous.nice, current.nice);
    // The first operand is widened before adding, so the sum of four large differences cannot wrap
    // as a quint64 sum could.
    const long double total = static_cast<long double>(user) + system + idle + nice;
    if (total <= 0) return std::nullopt;
    const long double busy = static_cast<long double>(user) + system + nice;
    return clampPercent(static_cast<double>(busy / total * 100.0L));
}

QString memoryPressureLabel(double usagePercent) {
    if (usagePercent >= 92) return u"Critical"_s;
    if (usagePercent >= 84) return u"Heavy"_s;
    if (usagePercent >= 74) return u"Moderate"_s;
    return u"Nominal"_s;
}

// Inactive pages count as available, so used memory is the physical size less both kinds. With 16
// GiB physical and 16384-byte pages, 65536 free and 196608 inactive pages make 4 GiB available, 12
// GiB used and 75 percent, which is labelled "Moderate". Wired and compressed sizes are reported
// separately and do not affect the percentage. The swap figures pass through unchanged.
std::optional<MemorySnapshot> memorySnapshotFromPages(quint64 freePages, quint64 inactivePages, quint64 wiredPages,
                                                      quint64 compressorPages, quint64 pageSize, quint64 physicalBytes,
                                                      qint64 swapUsed, qint64 swapTotal) {
    if (physicalBytes == 0) return std::nullopt;
    // If the available pages exceed the physical size, the negative difference becomes 0 used
    // bytes.
    const auto toBytes = [](long double value) {
        constexpr long double cap = static_cast<long double>(std::numeric_limits<qint64>::max());
        return static_cast<qint64>(std::clamp(value, 0.0L, cap));
    };
    MemorySnapshot out;
    out.availableBytes = toBytes(static_cast<long double>(freePages + inactivePages) * pageSize);
    out.usedBytes = toBytes(static_cast<long double>(physicalBytes) - out.availableBytes);
    out.usagePercent = clampPercent(static_cast<double>(out.usedBytes) / static_cast<double>(physicalBytes) * 100.0);
    out.wiredBytes = toBytes(static_cast<long double>(wiredPages) * pageSize);
    out.compressedBytes = toBytes(static_cast<long double>(compressorPages) * pageSize);
    out.swapUsedBytes = swapUsed;
    out.swapTotalBytes = swapTotal;
    out.pressureLabel = memoryPressureLabel(out.usagePercent);
    return out;
}

std::optional<double> parseNumber(const QString& text) {
    QString s = text.trimmed();
    s.remove(QChar(0x00A0));
    s.remove(u' ');
    // With both marks present the comma is a thousands separator: "1,234.5" gives 1234.5. Alone it
    // is the decimal mark, so "12,5" gives 12.5 and "1,234" gives 1.234.
    if (s.contains(u',') && s.contains(u'.')) s.remove(u',');
    else s.replace(u',', u'.');
    QString kept;
    // Units and other characters are dropped, so "45.2 °C" becomes "45.2". Digits of other scripts
    // are dropped too. Whatever is left must still be a number: "1.2.3" keeps both points and
    // fails the conversion.
    for (const QChar c : s) {
        if (c.isDigit() && c.unicode() < 128) kept.append(c);
        else if (c == u'.' || c == u'-') kept.append(c);
    }
    if (kept.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = kept.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Digits are joined across the whole text and signs are ignored: "12 of 34" gives 1234 and "-5"
// gives 5. Use firstInteger when only the first run of digits is wanted. No digits, or a number
// too large for qint64, gives an absent result.
std::optional<qint64> parseInteger(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') digits.append(c);
    if (digits.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool isPlausibleTemperature(double celsius) { return !std::isnan(celsius) && celsius > 1.0 && celsius < 130.0; }

QList<double> filterPlausibleTemperatures(const QList<double>& values) {
    QList<double> out;
    for (const double v : values)
        if (isPlausibleTemperature(v)) out.append(v);
    return out;
}

// Lines are trimmed before the test, so indentation in the report does not matter, but the key is
// case-sensitive. The colon in the marker keeps "Chip" from matching "Chip Type: x". The first
// matching line ends the search even when its value is empty, so an empty result does not tell a
// blank value from a missing key.
QString profilerValue(const QString& key, const QString& report) {
    const QString marker = key + u':';
    for (const QString& raw : report.split(QRegularExpression(u"[\\r\\n\\x{2028}\\x{2029}]"_s), Qt::SkipEmptyParts)) {
        const QString line = trimSpacesAndTabs(raw);
        if (!line.startsWith(marker)) continue;
        QString value = line;
        value.remove(marker);
        return trimSpacesAndTabs(value);
    }
    return {};
}

// Takes the first unbroken run of digits: "12 of 34" gives 12. A run too large for qint64 gives an
// absent result, and later runs are not tried.
std::optional<qint64> firstInteger(const QString& text) {
    const auto digits = firstCapture(u"([0-9]+)"_s, text);
    if (!digits) return std::nullopt;
    bool ok = false;
    const qint64 value = digits->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// The speed is used only together with the name; a chip text or the brand is returned as it
// stands.
QString chipDescription(const QString& chip, const QString& name, const QString& speed, const QString& brand) {
    if (!chip.isEmpty()) return chip;
    if (!name.isEmpty()) return speed.isEmpty() ? name : name + u' ' + speed;
    return brand;
}

std::optional<qint64> regexInteger(const QString& pattern, const QString& text) {
    const auto group = firstCapture(pattern, text);
    if (!group || group->isEmpty()) return std::nullopt;
    // The whole capture must be an integer with an optional sign. A capture such as "12 mAh" is
    // refused, not cut down to 12.
    static const QRegularExpression integer(u"^[+-]?[0-9]+$"_s);
    if (!integer.match(*group).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = group->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// A capture outside the six accepted words, compared without regard to case, is absent and not
// false, so callers can tell "no" from "not understood".
std::optional<bool> regexBool(const QString& pattern, const QString& text) {
    const auto group = firstCapture(pattern, text);
    if (!group) return std::nullopt;
    const QString lower = group->toLower();
    if (lower == u"yes" || lower == u"1" || lower == u"true") return true;
    if (lower == u"no" || lower == u"0" || lower == u"false") return false;
    return std::nullopt;
}

// The stored type decides, not what could be converted: the string "42" and a boolean both give an
// absent result, as does a missing key. Floating-point values lose their fraction, so 99.9 gives
// 99.
std::optional<qint64> dictionaryInt(const QString& key, const QVariantMap& dictionary) {
    const QVariant value = dictionary.value(key);
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::Double: case QMetaType::Float:
        return static_cast<qint64>(value.toDouble());
    default:
        return std::nullopt;
    }
}

// Numbers count as true when they are not zero. Text is not interpreted, so the string "true"
// gives an absent result.
std::optional<bool> dictionaryBool(const QString& key, const QVariantMap& dictionary) {
    const QVariant value = dictionary.value(key);
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return value.toDouble() != 0;
    default:
        return std::nullopt;
    }
}

// A number is not turned into text; an entry of another type looks the same as a missing one.
QString dictionaryString(const QString& key, const QVariantMap& dictionary) {
    const QVariant value = dictionary.value(key);
    if (value.typeId() != QMetaType::QString) return {};
    return trimmedBlanksAndBreaks(value.toString());
}

// A field filled to its last byte has no terminator and is then taken whole.
QString textFromCStringField(const QByteArray& field) {
    const qsizetype zero = field.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? field : field.left(zero));
}

QString formatMinutes(qint64 minutes) {
    if (minutes < 1) return {};
    if (minutes < 60) return QString::number(minutes) + u"min"_s;
    const qint64 hours = minutes / 60;
    // The remainder is not padded: 125 minutes give 2 and 5, written "2h5min".
    const qint64 rest = minutes % 60;
    if (rest == 0) return QString::number(hours) + u'h';
    return QString::number(hours) + u'h' + QString::number(rest) + u"min"_s;
}

// Matching ignores case and surrounding blanks. A condition not listed here is returned trimmed,
// in its original case and language.
QString batteryConditionText(const QString& raw, bool french) {
    const QString trimmed = trimmedBlanksAndBreaks(raw);
    const QString lower = trimmed.toLower();
    if (lower == u"normal") return u"Normal"_s;
    if (lower == u"service recommended" || lower == u"replace soon" || lower == u"replace now")
        return french ? u"Service recommandé"_s : u"Service recommended"_s;
    if (lower == u"check battery") return french ? u"Vérifier la batterie"_s : u"Check battery"_s;
    if (lower == u"good") return french ? u"Bon état"_s : u"Good"_s;
    return trimmed;
}

// Argument order is priority. The bound is strict, so 500 itself is passed over.
std::optional<qint64> pickMaxCapacity(std::optional<qint64> a, std::optional<qint64> b, std::optional<qint64> c) {
    for (const auto& v : {a, b, c})
        if (v && *v > 500) return v;
    return std::nullopt;
}

std::optional<qint64> pickCurrentCapacity(std::optional<qint64> full, std::optional<qint64> b, std::optional<qint64> c) {
    const auto valid = [](std::optional<qint64> v) { return v && *v > 500; };
    // A known full capacity adds a sanity limit of twice its value. With full at 4000, a `b` of
    // 9000 exceeds 8000 and a `c` of 3000 is chosen instead.
    if (full) {
        if (valid(b) && *b <= 2 * *full) return b;
        if (valid(c) && *c <= 2 * *full) return c;
    }
    // Reached without a full capacity, or when neither candidate passed the limit. The limit is
    // therefore a preference: in the example above, 9000 is still returned if `c` is absent.
    if (valid(b)) return b;
    if (valid(c)) return c;
    return std::nullopt;
}

// A percentage in the report wins, then `registryMax` when it lies within 1-100, and the ratio of
// the two capacities comes last. A reported value outside 1-100 is ignored and the next source is
// tried. For the ratio, 4100 of 5000 gives 82, and 5100 of 5000 rounds to 102 and is held at 100.
std::optional<qint64> batteryHealthPercent(const QString& powerReport, std::optional<qint64> registryMax,
                                           std::optional<qint64> full, std::optional<qint64> design) {
    if (const auto reported = regexInteger(u"Maximum Capacity:\\s*(\\d+)%"_s, powerReport);
        reported && *reported >= 1 && *reported <= 100)
        return reported;
    if (registryMax && *registryMax >= 1 && *registryMax <= 100) return registryMax;
    if (!full || !design || *full <= 500 || *design <= 500) return std::nullopt;
    const double ratio = std::round(static_cast<double>(*full) / static_cast<double>(*design) * 100.0);
    return static_cast<qint64>(std::clamp(ratio, 0.0, 100.0));
}

// The explicit state is compared as a whole and without regard to case. The report is searched for
// lower-case phrases, so it must be lower-cased by the caller. `external` is consulted only when
// neither text decides, and may itself be absent.
std::optional<bool> isOnACPower(const QString& state, const QString& pmsetLower, std::optional<bool> external) {
    if (state.compare(u"AC Power"_s, Qt::CaseInsensitive) == 0) return true;
    if (state.compare(u"Battery Power"_s, Qt::CaseInsensitive) == 0) return false;
    if (pmsetLower.contains(u"ac power")) return true;
    if (pmsetLower.contains(u"battery power")) return false;
    if (pmsetLower.contains(u"discharging")) return false;
    if (pmsetLower.contains(u"sur secteur")) return true;
    if (pmsetLower.contains(u"sur batterie")) return false;
    return external;
}

QString batteryStatusText(bool hasBattery, std::optional<bool> isCharging, std::optional<bool> onACPower,
                          const QString& pmsetLower, bool french) {
    const auto pick = [french](const QString& fr, const QString& en) { return french ? fr : en; };
    const QString charging = pick(u"En charge"_s, u"Charging"_s);
    const QString onBattery = pick(u"Sur batterie"_s, u"On battery"_s);
    const QString onAC = pick(u"Sur secteur"_s, u"On AC power"_s);
    if (!hasBattery) return pick(u"Aucune batterie détectée"_s, u"No battery detected"_s);
    // Comparing an optional with true is false when it is absent, so an unknown flag falls
    // through. A charging flag of false also falls through, because it does not say which supply
    // is in use.
    if (isCharging == true) return charging;
    if (onACPower == true) return onAC;
    if (onACPower == false) return onBattery;
    // This test must precede the next one, since "discharging" contains "charging".
    if (pmsetLower.contains(u"discharging")) return onBattery;
    if (pmsetLower.contains(u"charging")) return charging;
    if (pmsetLower.contains(u"battery power")) return onBattery;
    if (pmsetLower.contains(u"charged")) return pick(u"Chargée"_s, u"Charged"_s);
    if (pmsetLower.contains(u"ac power")) return onAC;
    return pick(u"État inconnu"_s, u"Unknown state"_s);
}

BatterySnapshot noBatterySnapshot(bool french) {
    BatterySnapshot out;
    out.status = batteryStatusText(false, std::nullopt, std::nullopt, {}, french);
    out.onACPower = true;
    return out;
}

QString storageHealthText(const QString& smartStatus, std::optional<qint64> lifePercent, bool french) {
    const auto pick = [french](const QString& fr, const QString& en) { return french ? fr : en; };
    const QString status = smartStatus.trimmed();
    const QString lower = status.toLower();
    // The life figure matters only here, where there is no status. Its presence selects the text,
    // not its value, so 100 percent and 5 percent read the same.
    if (status.isEmpty())
        return lifePercent ? pick(u"Usure NVMe détectée"_s, u"NVMe wear detected"_s)
                           : pick(u"Non disponible"_s, u"Unavailable"_s);
    // Failure is decided first: "ok" and "pass" are also found inside unrelated words.
    if (containsAny(lower, {u"failing", u"fail", u"défaillance"})) return pick(u"SMART en alerte"_s, u"SMART warning"_s);
    if (containsAny(lower, {u"not supported", u"non pris en charge"}))
        return pick(u"SMART non pris en charge"_s, u"SMART not supported"_s);
    // The word boundaries keep "unverified" and "bypass" from counting as success; such a status
    // is returned as written.
    static const QRegularExpression okWord(u"\\b(verified|ok|pass|passed)\\b"_s);
    if (okWord.match(lower).hasMatch()) return pick(u"SMART vérifié"_s, u"SMART verified"_s);
    return status;
}

}  // namespace velmoras::monitor
