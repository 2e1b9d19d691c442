/*
 * Turns loosely formatted tool output and decoded values into fan speeds, labels and numbers,
 * giving nothing when a value cannot be read. Fan text is split into lines, and each line goes
 * through the speed parser and then the label parser before duplicates are dropped. Decoded values
 * are sorted by their QVariant type first, so booleans never pass as 0 or 1. The two comparisons
 * at the end tell whether a new list differs from an earlier one.
 */
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

std::optional<qint64> toInteger(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // The bound is 2^63. The largest qint64 has no exact double, so the upper test must refuse
    // equality, while -2^63 itself fits. Casting a value outside this range would be undefined
    // behaviour.
    if (value >= 9.2233720368547758e18 || value < -9.2233720368547758e18) return std::nullopt;
    return static_cast<qint64>(value);
}

bool isBoolean(const QVariant& value) { return value.typeId() == QMetaType::Bool; }

bool isWholeNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFractionNumber(const QVariant& value) {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

}  // namespace

QStringList nonEmptyTrimmedLines(const QString& text) {
    static const QRegularExpression breaks(u"[\\n\\r\\x0B\\x0C\\x{85}\\x{2028}\\x{2029}]"_s);
    QStringList out;
    for (const QString& line : text.split(breaks, Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) out.append(trimmed);
    }
    return out;
}

std::optional<QString> firstMatchCapture(const QString& pattern, const QString& text) {
    const QRegularExpression expression(pattern);
    // A pattern without a group is refused, since there would be nothing to capture.
    if (!expression.isValid() || expression.captureCount() < 1) return std::nullopt;
    const QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

std::optional<qint64> parseDigitsInteger(const QString& text) { return parseInteger(text); }

std::optional<qint64> parseRPM(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // The number must stand directly before the unit: in "Fan 1: 1,200 RPM" the colon rules out
    // the 1, and "1,200" reads as 1200.
    if (const auto digits = firstMatchCapture(u"([0-9][0-9\\s,\\.]*)\\s*(?:RPM|rpm)"_s, trimmed)) {
        if (const auto value = parseDigitsInteger(*digits); value && *value >= 0) return value;
    }
    // Without a unit the whole text must be a number, so "Fan 2: 1200" gives nothing rather than a
    // guess between 2 and 1200.
    static const QRegularExpression bare(u"^[0-9][0-9\\s,\\.]*$"_s);
    if (bare.match(trimmed).hasMatch()) {
        if (const auto value = parseDigitsInteger(trimmed); value && *value >= 0) return value;
    }
    return std::nullopt;
}

std::optional<QString> normalizeFanLabel(const QString& line) {
    // Tried in order, and the first that matches wins. The second captures only the digits, which
    // is why a label made of digits gets "Fan " put before it: "F0Ac" becomes "Fan 0".
    static const QStringList patterns = {
        u"(?i)\\b(left fan|right fan|main fan|exhaust fan|intake fan|fan\\s*[0-9]+)\\b"_s,
        u"(?i)\\bF([0-9]+)Ac\\b"_s,
    };
    for (const QString& pattern : patterns) {
        const auto capture = firstMatchCapture(pattern, line);
        if (!capture) continue;
        const QString label = capture->trimmed();
        if (label.isEmpty()) continue;
        static const QRegularExpression digitsOnly(u"^[0-9]+$"_s);
        if (digitsOnly.match(label).hasMatch()) return u"Fan "_s + label;
        // Lower-casing first makes the result independent of the tool's spelling: "LEFT FAN" and
        // "left fan" both become "Left Fan".
        QString out = label.toLower();
        bool wordStart = true;
        for (QChar& c : out) {
            if (c.isSpace()) {
                wordStart = true;
            } else if (wordStart) {
                c = c.toUpper();
                wordStart = false;
            }
        }
        return out;
    }
    return std::nullopt;
}

FanList parseFanLines(const QString& text) {
    FanList fans;
    for (const QString& line : nonEmptyTrimmedLines(text)) {
        if (!line.contains(u"fan"_s, Qt::CaseInsensitive) && !line.contains(u"rpm"_s, Qt::CaseInsensitive)) continue;
        const auto rpm = parseRPM(line);
        if (!rpm) continue;
        // An unnamed fan is numbered by how many fans are already kept, so the first line gives
        // "Fan 0". Two unnamed fans at the same speed thus get different names, and both stay.
        const QString name = normalizeFanLabel(line).value_or(u"Fan "_s + QString::number(fans.size()));
        bool seen = false;
        // Name and speed must both match: one name with two speeds is kept twice.
        for (const FanSpeed& fan : fans)
            seen = seen || (fan.rpm == *rpm && fan.name.compare(name, Qt::CaseInsensitive) == 0);
        if (!seen) fans.append({name, *rpm});
    }
    return fans;
}

bool containsAnyFragment(const QString& text, const QStringList& fragments) {
    for (const QString& fragment : fragments)
        if (text.contains(fragment)) return true;
    return false;
}

std::optional<double> numericValue(const QVariant& value) {
    if (!value.isValid() || value.isNull() || isBoolean(value)) return std::nullopt;
    if (isWholeNumber(value) || isFractionNumber(value)) return value.toDouble();
    if (value.typeId() == QMetaType::QString) return parseNumber(value.toString());
    return std::nullopt;
}

std::optional<qint64> integerValue(const QVariant& value) {
    if (!value.isValid() || value.isNull() || isBoolean(value)) return std::nullopt;
    // Checked apart from the other whole types because values above the signed maximum would turn
    // negative.
    if (value.typeId() == QMetaType::ULongLong) {
        const quint64 v = value.toULongLong();
        if (v > static_cast<quint64>(std::numeric_limits<qint64>::max())) return std::nullopt;
        return static_cast<qint64>(v);
    }
    if (isWholeNumber(value)) return value.toLongLong();
    // Cuts toward zero, 2.9 to 2 and -2.9 to -2; infinities and NaN give nothing.
    if (isFractionNumber(value)) return toInteger(std::trunc(value.toDouble()));
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // Once the text reads as a number, an out-of-range value gives nothing; the digits are
        // tried only when parseNumber fails. A text of "2.5" becomes 3.
        if (const auto number = parseNumber(text)) return toInteger(std::round(*number));
        return parseDigitsInteger(text);
    }
    return std::nullopt;
}

std::optional<double> firstNumericValue(const std::optional<QVariantMap>& map, const QStringList& keys) {
    if (!map) return std::nullopt;
    // The order of keys is their priority. A key that is present but unreadable does not end the
    // search.
    for (const QString& key : keys) {
        const auto it = map->constFind(key);
        if (it == map->constEnd()) continue;
        if (const auto number = numericValue(*it)) return number;
    }
    return std::nullopt;
}

bool fanListsEqual(const FanList& a, const FanList& b) { return a == b; }

bool clusterTemperaturesEqual(const ClusterTemperatureList& a, const ClusterTemperatureList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // The tiny extra term absorbs binary rounding, so a difference of exactly 0.05 still
        // counts as equal. Closeness does not chain: 50.00 matches 50.04 and 50.04 matches 50.08,
        // but 50.00 does not match 50.08.
        if (a[i].label != b[i].label || std::abs(a[i].temp - b[i].temp) > 0.05 + 1e-9) return false;
    }
    return true;
}

}  // namespace velmoras::monitor
