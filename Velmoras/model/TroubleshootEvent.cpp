/*
 * Turns a journal event into the text that identifies its row. id() visits the stored variant, and
 * the handler for the active case joins a prefix of its own with the value the event is about: a
 * step or repair UUID, a problem key, a message hash or a count. Details, titles and success flags
 * stay out of the text, so two results of the same case for the same step share an id even when
 * their payloads differ.
 */
#include "Velmoras/model/TroubleshootEvent.h"

#include "Velmoras/model/JsonCoding.h"

#include <QHashFunctions>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Inherits from the lambdas passed in and merges their call operators into one overload set, so
// std::visit picks the handler by payload type.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Deduces the handler types from the braces; a lambda's type has no name that could be written
// out.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

QString tagged(QStringView prefix, const QUuid& id) {
    // The % expression is a string builder; returning it as QString makes the joined copy here.
    return prefix % json::uuidText(id);
}

}  // namespace

QString TroubleshootEvent::id() const {
    using E = TroubleshootEvent;
    // There is no catch-all handler, so a case added to Value does not compile until it gets a
    // line here. The handlers must also share one return type, which is why builder expressions
    // are wrapped in QString(...).
    return std::visit(
        Overloaded{
            [](const E::StepStarted& e) { return tagged(u"start-", e.stepId); },
            [](const E::StepOK& e) { return tagged(u"ok-", e.stepId); },
            [](const E::StepProblem& e) { return tagged(u"prob-", e.stepId); },
            [](const E::StepError& e) { return tagged(u"err-", e.stepId); },
            [](const E::BranchActivated& e) { return QString(u"branch-" % e.problemKey); },
            [](const E::AutoFixApplied& e) { return tagged(u"afix-", e.stepId); },
            [](const E::AutoFixResult& e) { return tagged(u"afixr-", e.stepId); },
            [](const E::Recheck& e) { return tagged(u"rchk-", e.stepId); },
            [](const E::RecheckResult& e) { return tagged(u"rchkr-", e.stepId); },
            [](const E::RepairSuggested& e) { return tagged(u"sug-", e.repairId); },
            [](const E::RepairApplied& e) { return tagged(u"rep-", e.repairId); },
            [](const E::RepairResult& e) { return tagged(u"repr-", e.repairId); },
            // Hashed with a fixed seed: the same French message gives the same identity every time.
            [](const E::Escalation& e) { return QString(u"esc-" % QString::number(qHash(e.messageFR))); },
            [](const E::UserPromptAsked& e) { return tagged(u"prompt-", e.stepId); },
            [](const E::UserPromptAnswer& e) { return tagged(u"prompta-", e.stepId); },
            [](const E::UserPromptChoice& e) { return tagged(u"promptc-", e.stepId); },
            [](const E::SummaryProblemsRemain& e) { return QString(u"summary-" % QString::number(e.count)); },
            [](const E::SummaryNoProblem&) { return u"summary-noprob"_s; },
            [](const E::SummaryAllClear&) { return u"summary-ok"_s; },
            [](const E::StepNotChecked& e) { return tagged(u"unchk-", e.stepId); },
            [](const E::SummaryNotChecked& e) { return QString(u"summary-unchk-" % QString::number(e.count)); },
        },
        m_value);
}

}  // namespace velmoras
