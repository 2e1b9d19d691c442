#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <variant>

namespace velmoras {

// A value asked before an action runs. The runner replaces `{{key}}` in the step commands by the
// chosen value; values travel from the parameter sheet to the runner as ActionParameterValues.
struct ActionParameter {
    // One labelled choice of a picker; `value` becomes the parameter's text.
    struct PickerOption {
        QString label;
        QString value;

        bool operator==(const PickerOption&) const = default;
    };

    // The kind of editor, with what each kind needs.
    class ParameterType {
    public:
        struct Picker {
            QList<PickerOption> options;
            bool operator==(const Picker&) const = default;
        };
        // A whole number between min and max in increments of step, `unit` shown after it.
        struct IntStepper {
            int min = 0;
            int max = 0;
            int step = 1;
            QString unit;
            bool operator==(const IntStepper&) const = default;
        };
        struct Text {
            bool operator==(const Text&) const = default;
        };
        // A time of day.
        struct Time {
            bool operator==(const Time&) const = default;
        };
        // A set of days of the week.
        struct Weekdays {
            bool operator==(const Weekdays&) const = default;
        };

        using Value = std::variant<Picker, IntStepper, Text, Time, Weekdays>;

        static ParameterType picker(QList<PickerOption> options) { return ParameterType(Picker{std::move(options)}); }
        static ParameterType intStepper(int min, int max, int step, QString unit) {
            return ParameterType(IntStepper{min, max, step, std::move(unit)});
        }
        static ParameterType text() { return ParameterType(Text{}); }
        static ParameterType time() { return ParameterType(Time{}); }
        static ParameterType weekdays() { return ParameterType(Weekdays{}); }

        // Free text by default.
        ParameterType() = default;
        explicit ParameterType(Value value) : m_value(std::move(value)) {}

        const Value& value() const { return m_value; }
        template <typename Kind>
        bool is() const {
            return std::holds_alternative<Kind>(m_value);
        }
        template <typename Kind>
        const Kind* as() const {
            return std::get_if<Kind>(&m_value);
        }

        bool operator==(const ParameterType&) const = default;

    private:
        Value m_value = Text{};
    };

    QUuid id = QUuid::createUuid();  // fresh for every parameter built
    QString key;                     // placeholder name, written {{key}} in the commands
    QString label;                   // shown beside the editor
    ParameterType type_;
    QString defaultValue;  // preset in the parameter sheet

    ActionParameter() = default;
    ActionParameter(QString key, QString label, ParameterType type, QString defaultValue)
        : key(std::move(key)), label(std::move(label)), type_(std::move(type)),
          defaultValue(std::move(defaultValue)) {}

    bool operator==(const ActionParameter&) const = default;
};

// The values chosen for an action's parameters, by parameter key.
using ActionParameterValues = QMap<QString, QString>;

}  // namespace velmoras
