/*
 * Holds the stage of a diagnosis as a variant, so the payload of one case cannot be read while
 * another is in force. The static factories wrap a case struct; readers test it with is, fetch it
 * with as, or take the whole variant from value. With no setters, a change of stage means
 * assigning a new state.
 */
#pragma once

#include <QUuid>

#include <variant>

namespace velmoras {

// Where the guided diagnosis of one category stands. Equal when the case and its payload are
// equal.
class SmartTroubleshootState {
public:
    struct Running {
        int stepIndex = 0;
        int totalSteps = 0;
        bool operator==(const Running&) const = default;
    };
    // A repair awaits the user's approval.
    struct WaitingForUser {
        QUuid repairId;
        bool operator==(const WaitingForUser&) const = default;
    };
    // A question awaits the user's answer.
    struct WaitingForPrompt {
        QUuid stepId;
        bool operator==(const WaitingForPrompt&) const = default;
    };
    struct Completed {
        bool allResolved = false;
        bool operator==(const Completed&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };

    using Value = std::variant<Running, WaitingForUser, WaitingForPrompt, Completed, Idle>;

    static SmartTroubleshootState running(int stepIndex, int totalSteps) {
        return SmartTroubleshootState(Running{stepIndex, totalSteps});
    }
    // Carries a QUuid just as waitingForPrompt does, but in a distinct type, so the two states
    // differ even for the same id.
    static SmartTroubleshootState waitingForUser(const QUuid& repairId) {
        return SmartTroubleshootState(WaitingForUser{repairId});
    }
    static SmartTroubleshootState waitingForPrompt(const QUuid& stepId) {
        return SmartTroubleshootState(WaitingForPrompt{stepId});
    }
    static SmartTroubleshootState completed(bool allResolved) { return SmartTroubleshootState(Completed{allResolved}); }
    static SmartTroubleshootState idle() { return SmartTroubleshootState(Idle{}); }

    SmartTroubleshootState() = default;
    explicit SmartTroubleshootState(Value value) : m_value(value) {}

    const Value& value() const { return m_value; }
    template <typename Case>
    bool is() const {
        return std::holds_alternative<Case>(m_value);
    }
    // Null when another case is held. The pointer leads into this object, so drop it once the
    // state is reassigned or destroyed.
    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&m_value);
    }

    bool operator==(const SmartTroubleshootState&) const = default;

private:
    // Without this initializer the variant would start as its first alternative, Running.
    Value m_value = Idle{};
};

}  // namespace velmoras
