#pragma once

#include <QString>

#include <cstdint>
#include <variant>

namespace velmoras {

// The state of one action (or one troubleshooting repair) for this run. Two states are equal when
// they are the same case with equal payloads; durations compare as numbers.
class ActionRunState {
public:
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Running {
        int stepIndex = 0;
        QString stepTitle;
        bool operator==(const Running&) const = default;
    };
    struct Success {
        double duration = 0;  // seconds
        bool operator==(const Success&) const = default;
    };
    struct Failure {
        QString stepTitle;
        std::int32_t exitCode = 0;
        bool operator==(const Failure&) const = default;
    };

    using Value = std::variant<Idle, Running, Success, Failure>;

    static ActionRunState idle() { return ActionRunState(Idle{}); }
    static ActionRunState running(int stepIndex, QString stepTitle) {
        return ActionRunState(Running{stepIndex, std::move(stepTitle)});
    }
    static ActionRunState success(double duration) { return ActionRunState(Success{duration}); }
    static ActionRunState failure(QString stepTitle, std::int32_t exitCode) {
        return ActionRunState(Failure{std::move(stepTitle), exitCode});
    }

    // Not run since the application started, or reset.
    ActionRunState() = default;
    explicit ActionRunState(Value value) : m_value(std::move(value)) {}

    const Value& value() const { return m_value; }
    template <typename Case>
    bool is() const {
        return std::holds_alternative<Case>(m_value);
    }
    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&m_value);
    }

    bool isIdle() const { return is<Idle>(); }
    bool isRunning() const { return is<Running>(); }
    // Finished, successfully or not.
    bool isFinished() const { return is<Success>() || is<Failure>(); }

    bool operator==(const ActionRunState&) const = default;

private:
    Value m_value = Idle{};
};

}  // namespace velmoras
