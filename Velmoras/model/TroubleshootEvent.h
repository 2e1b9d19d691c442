/*
 * Holds one journal event as a variant with one small payload struct per kind of event. Callers
 * build events through the named factories, then read them back with is(), as() or value(), which
 * give const access only. Steps, repairs and prompts are tied together across events by the UUID
 * they carry, so a result can be matched to the event that preceded it. Each payload needs its own
 * equality, because comparing two events compares their variants.
 */
#pragma once

#include "Velmoras/model/ActionRisk.h"

#include <QString>
#include <QUuid>

#include <utility>
#include <variant>

namespace velmoras {

// One event of a category's troubleshooting journal. Events are equal when the case and every
// payload value are equal; id() tells the journal's rows apart and depends only on the case and
// the step, repair, problem key, message or count it is about.
class TroubleshootEvent {
public:
    // The titles travel with the event, so it can be shown without looking the step up again. They
    // count for equality but not for id().
    struct StepStarted {
        QUuid stepId;
        QString titleFR;
        QString titleEN;
        bool operator==(const StepStarted&) const = default;
    };
    // Has the same fields as StepProblem, StepError and StepNotChecked; the type alone tells the
    // outcome. With equal stepId and detail, a StepOK and a StepProblem are still unequal, since
    // the variant compares its active case first.
    struct StepOK {
        QUuid stepId;
        QString detail;
        bool operator==(const StepOK&) const = default;
    };
    struct StepProblem {
        QUuid stepId;
        QString detail;
        bool operator==(const StepProblem&) const = default;
    };
    struct StepError {
        QUuid stepId;
        QString detail;
        bool operator==(const StepError&) const = default;
    };
    // A probe that cannot run on this system.
    struct StepNotChecked {
        QUuid stepId;
        QString detail;
        bool operator==(const StepNotChecked&) const = default;
    };
    // Identified by a text key instead of a UUID. Activating the same key twice gives two events
    // with one id, whatever their labels.
    struct BranchActivated {
        QString problemKey;
        QString labelFR;
        QString labelEN;
        bool operator==(const BranchActivated&) const = default;
    };
    // Announces the fix; the outcome comes separately in AutoFixResult with the same stepId. The
    // prefixes "afix-" and "afixr-" keep the two rows apart.
    struct AutoFixApplied {
        QUuid stepId;
        QString descriptionFR;
        QString descriptionEN;
        bool operator==(const AutoFixApplied&) const = default;
    };
    struct AutoFixResult {
        QUuid stepId;
        // Starts as false, so a result built without a value reads as a failure.
        bool success = false;
        QString detail;
        bool operator==(const AutoFixResult&) const = default;
    };
    // Carries the same fields as StepStarted but is a case of its own, so a second look at a step
    // does not take the id of the first start: "rchk-" against "start-".
    struct Recheck {
        QUuid stepId;
        QString titleFR;
        QString titleEN;
        bool operator==(const Recheck&) const = default;
    };
    struct RecheckResult {
        QUuid stepId;
        bool ok = false;
        QString detail;
        bool operator==(const RecheckResult&) const = default;
    };
    // Suggestion, application and result of a repair share one repairId and differ in their
    // prefixes "sug-", "rep-" and "repr-".
    struct RepairSuggested {
        QUuid repairId;
        QString titleFR;
        QString titleEN;
        // Applies only when the struct is built directly; repairSuggested() makes the caller state
        // the risk.
        ActionRisk risk = ActionRisk::safe;
        bool operator==(const RepairSuggested&) const = default;
    };
    struct RepairApplied {
        QUuid repairId;
        QString titleFR;
        QString titleEN;
        bool operator==(const RepairApplied&) const = default;
    };
    struct RepairResult {
        QUuid repairId;
        bool success = false;
        QString detail;
        bool operator==(const RepairResult&) const = default;
    };
    // Has no UUID or key, so id() falls back on messageFR. Two escalations that differ only in
    // messageEN are unequal yet share an id.
    struct Escalation {
        QString messageFR;
        QString messageEN;
        bool operator==(const Escalation&) const = default;
    };
    // The question is answered by a UserPromptAnswer for yes or no, or by a UserPromptChoice, each
    // carrying the stepId of the question.
    struct UserPromptAsked {
        QUuid stepId;
        QString questionFR;
        QString questionEN;
        bool operator==(const UserPromptAsked&) const = default;
    };
    struct UserPromptAnswer {
        QUuid stepId;
        bool answeredYes = false;
        bool operator==(const UserPromptAnswer&) const = default;
    };
    // Keeps the texts of the chosen answer, not the id that a PromptChoice has.
    struct UserPromptChoice {
        QUuid stepId;
        QString choiceFR;
        QString choiceEN;
        bool operator==(const UserPromptChoice&) const = default;
    };
    // The count is part of the identity: a summary of 2 and a summary of 3 are different rows.
    struct SummaryProblemsRemain {
        int count = 0;
        bool operator==(const SummaryProblemsRemain&) const = default;
    };
    // With no fields, any two are equal; the comparison must still be declared, or the variant
    // could not be compared.
    struct SummaryNoProblem {
        bool operator==(const SummaryNoProblem&) const = default;
    };
    // The number of probes of the run that could not run on this system.
    struct SummaryNotChecked {
        int count = 0;
        bool operator==(const SummaryNotChecked&) const = default;
    };
    struct SummaryAllClear {
        bool operator==(const SummaryAllClear&) const = default;
    };

    using Value = std::variant<StepStarted, StepOK, StepProblem, StepError, BranchActivated, AutoFixApplied,
                               AutoFixResult, Recheck, RecheckResult, RepairSuggested, RepairApplied, RepairResult,
                               Escalation, UserPromptAsked, UserPromptAnswer, UserPromptChoice,
                               SummaryProblemsRemain, SummaryNoProblem, SummaryAllClear, StepNotChecked,
                               SummaryNotChecked>;

    // The factories fill the payloads by position, so their argument order must follow the field
    // order of the struct. Swapping two QString fields there would still compile and would mix up
    // the languages. Strings are taken by value and moved on, which spares a copy for temporaries.
    static TroubleshootEvent stepStarted(const QUuid& stepId, QString titleFR, QString titleEN) {
        return TroubleshootEvent(StepStarted{stepId, std::move(titleFR), std::move(titleEN)});
    }
    static TroubleshootEvent stepOK(const QUuid& stepId, QString detail) {
        return TroubleshootEvent(StepOK{stepId, std::move(detail)});
    }
    static TroubleshootEvent stepProblem(const QUuid& stepId, QString detail) {
        return TroubleshootEvent(StepProblem{stepId, std::move(detail)});
    }
    static TroubleshootEvent stepError(const QUuid& stepId, QString detail) {
        return TroubleshootEvent(StepError{stepId, std::move(detail)});
    }
    static TroubleshootEvent stepNotChecked(const QUuid& stepId, QString detail) {
        return TroubleshootEvent(StepNotChecked{stepId, std::move(detail)});
    }
    static TroubleshootEvent branchActivated(QString problemKey, QString labelFR, QString labelEN) {
        return TroubleshootEvent(BranchActivated{std::move(problemKey), std::move(labelFR), std::move(labelEN)});
    }
    static TroubleshootEvent autoFixApplied(const QUuid& stepId, QString descriptionFR, QString descriptionEN) {
        return TroubleshootEvent(AutoFixApplied{stepId, std::move(descriptionFR), std::move(descriptionEN)});
    }
    static TroubleshootEvent autoFixResult(const QUuid& stepId, bool success, QString detail) {
        return TroubleshootEvent(AutoFixResult{stepId, success, std::move(detail)});
    }
    static TroubleshootEvent recheck(const QUuid& stepId, QString titleFR, QString titleEN) {
        return TroubleshootEvent(Recheck{stepId, std::move(titleFR), std::move(titleEN)});
    }
    static TroubleshootEvent recheckResult(const QUuid& stepId, bool ok, QString detail) {
        return TroubleshootEvent(RecheckResult{stepId, ok, std::move(detail)});
    }
    // Takes the risk last, matching its place in RepairSuggested.
    static TroubleshootEvent repairSuggested(const QUuid& repairId, QString titleFR, QString titleEN, ActionRisk risk) {
        return TroubleshootEvent(RepairSuggested{repairId, std::move(titleFR), std::move(titleEN), risk});
    }
    static TroubleshootEvent repairApplied(const QUuid& repairId, QString titleFR, QString titleEN) {
        return TroubleshootEvent(RepairApplied{repairId, std::move(titleFR), std::move(titleEN)});
    }
    static TroubleshootEvent repairResult(const QUuid& repairId, bool success, QString detail) {
        return TroubleshootEvent(RepairResult{repairId, success, std::move(detail)});
    }
    static TroubleshootEvent escalation(QString messageFR, QString messageEN) {
        return TroubleshootEvent(Escalation{std::move(messageFR), std::move(messageEN)});
    }
    static TroubleshootEvent userPromptAsked(const QUuid& stepId, QString questionFR, QString questionEN) {
        return TroubleshootEvent(UserPromptAsked{stepId, std::move(questionFR), std::move(questionEN)});
    }
    static TroubleshootEvent userPromptAnswer(const QUuid& stepId, bool answeredYes) {
        return TroubleshootEvent(UserPromptAnswer{stepId, answeredYes});
    }
    static TroubleshootEvent userPromptChoice(const QUuid& stepId, QString choiceFR, QString choiceEN) {
        return TroubleshootEvent(UserPromptChoice{stepId, std::move(choiceFR), std::move(choiceEN)});
    }
    // The count is stored as given: 0 is not turned into SummaryNoProblem, so choosing the right
    // summary is up to the caller.
    static TroubleshootEvent summaryProblemsRemain(int count) {
        return TroubleshootEvent(SummaryProblemsRemain{count});
    }
    static TroubleshootEvent summaryNoProblem() { return TroubleshootEvent(SummaryNoProblem{}); }
    static TroubleshootEvent summaryAllClear() { return TroubleshootEvent(SummaryAllClear{}); }
    static TroubleshootEvent summaryNotChecked(int count) { return TroubleshootEvent(SummaryNotChecked{count}); }

    // Explicit, so a bare payload does not become an event unnoticed. As it is the only
    // constructor besides copy and move, an event cannot be created without a case.
    explicit TroubleshootEvent(Value value) : m_value(std::move(value)) {}

    // The reference points into this event and is good only while the event lives and is not
    // assigned to.
    const Value& value() const { return m_value; }
    // Case must be one of the types listed in Value; another type does not compile.
    template <typename Case>
    bool is() const {
        return std::holds_alternative<Case>(m_value);
    }
    // Null when the event holds another case, so one call both tests and reads. The pointer goes
    // into this event; do not keep one taken from a temporary.
    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&m_value);
    }

    // "start-" + the step's UUID, "sug-" + the repair's UUID, "branch-" + the problem key,
    // "summary-3", … (UUIDs upper-case, 36 characters). An escalation's identity comes from a hash
    // of its French message that holds for the run only.
    QString id() const;

    // Compares the active case, then the payload's fields. It is stricter than comparing id(),
    // which leaves out texts and flags.
    bool operator==(const TroubleshootEvent&) const = default;

private:
    Value m_value;
};

}  // namespace velmoras
