/*
 * Holds the diagnosis progress of one category as a variant, so exactly one case is current and
 * only that case's data exists. Values are built through the named factories, or by default as
 * idle, and a transition replaces the whole object because there are no setters. Readers test the
 * case with is, or fetch its payload through as, which gives null for any other case.
 */
#pragma once

#include <QUuid>

#include <variant>

namespace velmoras {

// Where the diagnosis of one category stands. Equal when the case and its payload are equal.
class DiagnosticCategoryState {
public:
    struct Diagnosing {
        int stepIndex = 0;
        bool operator==(const Diagnosing&) const = default;
    };
    struct Repairing {
        QUuid repairId;
        bool operator==(const Repairing&) const = default;
    };
    struct RepairComplete {
        QUuid repairId;
        bool success = false;
        bool operator==(const RepairComplete&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    // All steps done.
    struct Diagnosed {
        bool operator==(const Diagnosed&) const = default;
    };

    using Value = std::variant<Diagnosing, Repairing, RepairComplete, Idle, Diagnosed>;

    static DiagnosticCategoryState diagnosing(int stepIndex) { return DiagnosticCategoryState(Diagnosing{stepIndex}); }
    static DiagnosticCategoryState repairing(const QUuid& repairId) { return DiagnosticCategoryState(Repairing{repairId}); }
    static DiagnosticCategoryState repairComplete(const QUuid& repairId, bool success) {
        return DiagnosticCategoryState(RepairComplete{repairId, success});
    }
    static DiagnosticCategoryState idle() { return DiagnosticCategoryState(Idle{}); }
    static DiagnosticCategoryState diagnosed() { return DiagnosticCategoryState(Diagnosed{}); }

    DiagnosticCategoryState() = default;
    explicit DiagnosticCategoryState(Value value) : m_value(value) {}

    const Value& value() const { return m_value; }
    template <typename Case>
    bool is() const {
        return std::holds_alternative<Case>(m_value);
    }
    // The pointer refers into this object, so it must not outlive it or be used after another
    // state is assigned to it.
    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&m_value);
    }

    bool operator==(const DiagnosticCategoryState&) const = default;

private:
    // The explicit Idle matters: a variant default-constructs its first alternative, which here is
    // Diagnosing at step 0.
    Value m_value = Idle{};
};

}  // namespace velmoras
