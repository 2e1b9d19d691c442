#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace velmoras {

// The evaluation of one diagnostic step's output. Equal when the case and detail are equal.
class DiagnosticStepResult {
public:
    struct Ok {
        QString detail;
        bool operator==(const Ok&) const = default;
    };
    struct Problem {
        QString detail;
        bool operator==(const Problem&) const = default;
    };
    // The probe could not be evaluated.
    struct Error {
        QString detail;
        bool operator==(const Error&) const = default;
    };
    // The probe cannot run on this system (no line for it, or its program or service is absent):
    // nothing was learnt, which is neither a pass nor a problem.
    struct NotChecked {
        QString detail;
        bool operator==(const NotChecked&) const = default;
    };
    // Not run yet.
    struct Pending {
        bool operator==(const Pending&) const = default;
    };
    struct Running {
        bool operator==(const Running&) const = default;
    };

    using Value = std::variant<Ok, Problem, Error, NotChecked, Pending, Running>;

    static DiagnosticStepResult ok(QString detail) { return DiagnosticStepResult(Ok{std::move(detail)}); }
    static DiagnosticStepResult problem(QString detail) { return DiagnosticStepResult(Problem{std::move(detail)}); }
    static DiagnosticStepResult error(QString detail) { return DiagnosticStepResult(Error{std::move(detail)}); }
    static DiagnosticStepResult notChecked(QString detail) { return DiagnosticStepResult(NotChecked{std::move(detail)}); }
    static DiagnosticStepResult pending() { return DiagnosticStepResult(Pending{}); }
    static DiagnosticStepResult running() { return DiagnosticStepResult(Running{}); }

    // Not run yet.
    DiagnosticStepResult() = default;
    explicit DiagnosticStepResult(Value value) : m_value(std::move(value)) {}

    const Value& value() const { return m_value; }
    template <typename Case>
    bool is() const {
        return std::holds_alternative<Case>(m_value);
    }
    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&m_value);
    }

    // The detail of an ok, problem, error or not-checked result; empty for the others.
    QString detail() const {
        if (const Ok* c = as<Ok>()) return c->detail;
        if (const Problem* c = as<Problem>()) return c->detail;
        if (const Error* c = as<Error>()) return c->detail;
        if (const NotChecked* c = as<NotChecked>()) return c->detail;
        return {};
    }

    bool operator==(const DiagnosticStepResult&) const = default;

private:
    Value m_value = Pending{};
};

}  // namespace velmoras
