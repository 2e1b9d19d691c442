#include "Velmoras/actions/engine/runner/ActionParameterValidation.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr qsizetype maximumTextCharacters = 4096;

bool isRefusedTextCharacter(QChar c) {
    switch (c.unicode()) {
    case 0x0000:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

std::optional<QString> validatedInteger(const QString& value, const ActionParameter::ParameterType::IntStepper& stepper) {
    static const QRegularExpression pattern(u"^[+-]?[0-9]+$"_s);
    if (!pattern.match(value).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;  // outside the signed 64-bit range
    if (number < stepper.min || number > stepper.max) return std::nullopt;
    return QString::number(number);
}

std::optional<QString> validatedWeekdays(const QString& value) {
    static const QRegularExpression pattern(u"^[MTWRFSU]{1,7}$"_s);
    if (!pattern.match(value).hasMatch()) return std::nullopt;
    QString ordered;
    for (const QChar letter : u"MTWRFSU"_s)
        if (value.contains(letter)) ordered.append(letter);
    return ordered;
}

}  // namespace

qsizetype characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

QString characterPrefix(const QString& text, qsizetype count) {
    if (count <= 0) return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype end = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1) return text;
        end = next;
        ++seen;
    }
    return text.left(end);
}

std::optional<QString> sanitizedTextParameter(const QString& text) {
    for (const QChar c : text)
        if (isRefusedTextCharacter(c)) return std::nullopt;
    const QString trimmed = text.trimmed();
    const qsizetype count = characterCount(trimmed);
    if (count < 1 || count > maximumTextCharacters) return std::nullopt;
    return trimmed;
}

std::optional<QString> validatedParameterValue(const QString& value, const ActionParameter& parameter) {
    using Type = ActionParameter::ParameterType;
    const Type& type = parameter.type_;
    if (const auto* picker = type.as<Type::Picker>()) {
        for (const ActionParameter::PickerOption& option : picker->options)
            if (option.value == value) return value;
        return std::nullopt;
    }
    if (const auto* stepper = type.as<Type::IntStepper>()) return validatedInteger(value, *stepper);
    if (type.is<Type::Time>()) {
        static const QRegularExpression pattern(u"^([01][0-9]|2[0-3]):[0-5][0-9]$"_s);
        if (pattern.match(value).hasMatch()) return value;
        return std::nullopt;
    }
    if (type.is<Type::Weekdays>()) return validatedWeekdays(value);
    return sanitizedTextParameter(value);
}

ParameterValidation validateParameterValues(const OptimizerAction& action, const ActionParameterValues& entered,
                                            const QString& homePath) {
    ActionParameterValues values;
    for (const ActionParameter& parameter : action.parameters) {
        const auto found = entered.constFind(parameter.key);
        const QString raw = found != entered.cend() ? *found : parameter.defaultValue;
        std::optional<QString> value = validatedParameterValue(raw, parameter);
        if (!value) return ParameterValidation{std::nullopt, parameter.label};
        if (parameter.type_.is<ActionParameter::ParameterType::Text>() && parameter.key.endsWith(u"_PATH"_s) &&
            value->startsWith(u"~/"_s) && !homePath.isEmpty()) {
            QString home = homePath;
            while (home.size() > 1 && home.endsWith(u'/')) home.chop(1);
            *value = home + value->mid(1);
        }
        values.insert(parameter.key, *value);
    }
    return ParameterValidation{values, QString()};
}

}  // namespace velmoras
