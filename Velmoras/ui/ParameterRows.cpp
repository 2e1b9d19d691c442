/*
 * Describes an action parameter for its row editor and converts the row's text to numbers, times
 * and weekday codes and back. describe() names the editor through editorKind(); after that each
 * edit passes in the current text and gets the complete new text back. Text that cannot be read
 * never raises an error: integers fall back to the minimum, hours to 8 and minutes to 0.
 */
#include "Velmoras/ui/ParameterRows.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

struct DayCode {
    const char16_t* label;
    const char16_t* code;
};
// The order here is both the order dayCodes() lists and the order toggleWeekday() writes. Codes
// must stay distinct single letters, because chosen days are found by searching the joined text.
constexpr DayCode days[] = {{u"Lun", u"M"}, {u"Mar", u"T"}, {u"Mer", u"W"}, {u"Jeu", u"R"},
                            {u"Ven", u"F"}, {u"Sam", u"S"}, {u"Dim", u"U"}};

// Empty parts are dropped: "" gives no piece and "8:" gives one, which is when the callers'
// defaults apply.
QStringList timePieces(const QString& text) { return text.split(u':', Qt::SkipEmptyParts); }

// Pads each number to two digits, so 7 and 5 give "07:05".
QString timeText(qint64 hour, qint64 minute) {
    return u"%1:%2"_s.arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

}  // namespace

QString ParameterRows::editorKind(const ActionParameter& parameter) {
    const auto& type = parameter.type_;
    if (const auto* picker = type.as<ActionParameter::ParameterType::Picker>()) {
        // Tested before the option count, so a DNS picker with two options is still a grid. For
        // other pickers three options stay segmented and a fourth makes a menu.
        if (parameter.key.toUpper().contains(u"DNS"_s)) return u"grid"_s;
        return picker->options.size() > 3 ? u"menu"_s : u"segmented"_s;
    }
    if (type.is<ActionParameter::ParameterType::IntStepper>()) return u"stepper"_s;
    if (type.is<ActionParameter::ParameterType::Time>()) return u"time"_s;
    if (type.is<ActionParameter::ParameterType::Weekdays>()) return u"weekdays"_s;
    return u"text"_s;
}

QVariantMap ParameterRows::describe(const ActionParameter& parameter) {
    QVariantMap out{{u"key"_s, parameter.key},
                    {u"label"_s, parameter.label},
                    {u"defaultValue"_s, parameter.defaultValue},
                    {u"editor"_s, editorKind(parameter)}};
    QVariantList options;
    if (const auto* picker = parameter.type_.as<ActionParameter::ParameterType::Picker>())
        for (const auto& option : picker->options) options.append(QVariantMap{{u"label"_s, option.label}, {u"value"_s, option.value}});
    // Present for every editor, as an empty list when the parameter is no picker; the four stepper
    // entries below exist only for steppers.
    out.insert(u"options"_s, options);
    if (const auto* stepper = parameter.type_.as<ActionParameter::ParameterType::IntStepper>()) {
        out.insert(u"min"_s, stepper->min);
        out.insert(u"max"_s, stepper->max);
        out.insert(u"step"_s, stepper->step);
        out.insert(u"unit"_s, stepper->unit);
    }
    return out;
}

std::optional<qint64> ParameterRows::readInteger(const QString& text) {
    qsizetype i = 0;
    if (text.startsWith(u'+') || text.startsWith(u'-')) i = 1;
    // Rejects empty text and a sign standing alone.
    if (i >= text.size()) return std::nullopt;
    // Checked by hand because toLongLong would also accept surrounding blanks.
    for (qsizetype j = i; j < text.size(); ++j)
        if (text.at(j) < u'0' || text.at(j) > u'9') return std::nullopt;
    // Catches what the digit check cannot: 9223372036854775808, one above the 64-bit maximum,
    // reads as nothing.
    bool ok = false;
    const qint64 value = (text.startsWith(u'+') ? text.mid(1) : text).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Only unreadable text gives min; a readable number below min comes back unchanged, and stepped()
// does its own clamping.
qint64 ParameterRows::intFromText(const QString& text, qint64 min) { return readInteger(text).value_or(min); }

int ParameterRows::timeHour(const QString& text) {
    const QStringList pieces = timePieces(text);
    const std::optional<qint64> hour = readInteger(pieces.isEmpty() ? u"08"_s : pieces.first());
    // The limits keep the cast to int from changing the value.
    if (!hour || *hour < std::numeric_limits<int>::min() || *hour > std::numeric_limits<int>::max()) return 8;
    return static_cast<int>(*hour);
}

int ParameterRows::timeMinute(const QString& text) {
    const QStringList pieces = timePieces(text);
    const std::optional<qint64> minute = readInteger(pieces.size() < 2 ? u"00"_s : pieces.at(1));
    if (!minute || *minute < std::numeric_limits<int>::min() || *minute > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(*minute);
}

// The other half is read back and rewritten, so "8:5" with hour 9 becomes "09:05".
QString ParameterRows::timeWithHour(const QString& text, int hour) { return timeText(hour, timeMinute(text)); }

QString ParameterRows::timeWithMinute(const QString& text, int minute) { return timeText(timeHour(text), minute); }

// The empty test is needed because every string contains the empty string.
bool ParameterRows::weekdayChosen(const QString& text, const QString& code) { return !code.isEmpty() && text.contains(code); }

QString ParameterRows::toggleWeekday(const QString& text, const QString& code) {
    QString out;
    // Rebuilding from the table fixes the order and drops repeats and unknown letters: "FM" with
    // "W" flipped gives "MWF".
    for (const DayCode& day : days) {
        const QString c = QString::fromUtf16(day.code);
        bool chosen = text.contains(c);
        if (c == code) chosen = !chosen;
        if (chosen) out += c;
    }
    return out;
}

QVariantList ParameterRows::dayCodes() {
    QVariantList out;
    for (const DayCode& day : days)
        out.append(QVariantMap{{u"label"_s, QString::fromUtf16(day.label)}, {u"code"_s, QString::fromUtf16(day.code)}});
    return out;
}

QString ParameterRows::stepped(const QString& text, qint64 min, qint64 max, qint64 step, bool up) {
    // std::clamp is undefined when min is above max.
    if (min > max) return text;
    const qint64 current = std::clamp(intFromText(text, min), min, max);
    // A zero or negative step counts as 1.
    const qint64 increment = step > 0 ? step : 1;
    qint64 next = current;
    // Testing the distance to the bound first makes the last step stop on it: with max 10 and step
    // 4, 8 goes up to 10; with min 0, 3 goes down to 0.
    if (up)
        next = current > max - increment ? max : current + increment;
    else
        next = current < min + increment ? min : current - increment;
    return QString::number(next);
}

QString ParameterRows::stepperLabel(const QString& text, qint64 min, const QString& unit) {
    return QString::number(intFromText(text, min)) + u' ' + unit;
}

}  // namespace velmoras
