/*
 * Checks how answers, a change of problem and a cancellation reach a diagnosis run that is waiting
 * for the user. The tests build the waiting state by hand, from a pending prompt plus a stored
 * continuation, and then call the model as the interface would. The continuation keeps the
 * response in a field of the fixture, which shows whether the run was released and with what. No
 * events need processing, because the model calls the continuation within the same call. A prompt
 * without a continuation doesn't count as waiting, and answers to it are ignored.
 */
#include "tests/troubleshoot/TroubleshootRunFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using Outcome = UserPrompt::PromptOutcome;

namespace {

struct AnswersTest : testing::Test, test::TroubleshootRunFixture {
    // Empty until the continuation is called, so it also tells whether a response came at all.
    std::optional<SmartPromptResponse> answer;

    // Sets both halves of a waiting question. The continuation has to be stored too, otherwise the
    // model would ignore the answer.
    void waitOnQuestion(const UserPrompt& prompt, const QString& category = u"audio"_s) {
        model->setSmartTroubleshootPendingPrompt({{category, SmartPendingPrompt{QUuid::createUuid(), prompt}}});
        model->storeSmartPromptContinuation([this](SmartPromptResponse r) { answer = r; }, category);
    }
};

// Both choices share the id no_sound but lead to different outcomes, so a test can tell which of
// them was taken.
UserPrompt choices() {
    return UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::multipleChoice, Outcome::continueFlow(),
                      Outcome::continueFlow(),
                      {UserPrompt::PromptChoice(u"no_sound"_s, u"Pas de son"_s, u"No sound"_s, Outcome::problemKey(u"audio.a"_s)),
                       UserPrompt::PromptChoice(u"no_sound"_s, u"Double"_s, u"Twin"_s, Outcome::resolved())});
}

TEST_F(AnswersTest, YesDeliversTheYesOutcomeWithTheAnswer) {
    waitOnQuestion(UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo, Outcome::problemKey(u"audio.k"_s),
                              Outcome::resolved()));
    model->answerPendingPrompt(u"audio"_s, true);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::problemKey(u"audio.k"_s));
    EXPECT_EQ(answer->answeredYes, std::optional(true));
    // A yes or no answer carries no choice text, just as a chosen option carries no yes or no.
    EXPECT_FALSE(answer->selectedChoiceEN);
    EXPECT_FALSE(model->smartTroubleshootPendingPrompt().contains(u"audio"_s));
}

TEST_F(AnswersTest, FirstChoiceOfTheIdWinsAndAnUnknownIdContinues) {
    waitOnQuestion(choices());
    model->choosePendingPromptOption(u"audio"_s, u"no_sound"_s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::problemKey(u"audio.a"_s));
    EXPECT_EQ(answer->selectedChoiceEN, std::optional(u"No sound"_s));
    EXPECT_FALSE(answer->answeredYes);

    // Needed because the first response would otherwise satisfy the next assertion by itself.
    answer.reset();
    waitOnQuestion(choices());
    model->choosePendingPromptOption(u"audio"_s, u"elsewhere"_s);
    ASSERT_TRUE(answer);
    // An id that matches no choice doesn't leave the run stuck: it goes on with the neutral
    // outcome and the prompt is closed.
    EXPECT_EQ(answer->outcome, Outcome::continueFlow());
    EXPECT_FALSE(answer->selectedChoiceFR);
    EXPECT_FALSE(model->smartTroubleshootPendingPrompt().contains(u"audio"_s));
}

TEST_F(AnswersTest, AnswersWithoutAWaitingRunChangeNothing) {
    const SmartPendingPrompt shown{QUuid::createUuid(), choices()};
    // The prompt is shown but no continuation is stored, so there is no run to receive an answer.
    model->setSmartTroubleshootPendingPrompt({{u"audio"_s, shown}});
    model->answerPendingPrompt(u"audio"_s, false);
    model->choosePendingPromptOption(u"audio"_s, u"no_sound"_s);
    // Compares the whole prompt, its id included, so replacing it with an equal question would be
    // noticed.
    EXPECT_EQ(model->smartTroubleshootPendingPrompt().value(u"audio"_s), shown);
    DiagnosticRepair repair;
    model->setSmartTroubleshootPendingRepair({{u"audio"_s, repair}});
    model->resolvePendingRepairApproval(u"audio"_s, true);
    EXPECT_TRUE(model->smartTroubleshootPendingRepair().contains(u"audio"_s));
}

TEST_F(AnswersTest, ChangeProblemOnlyWhileWaiting) {
    QStringList starts;
    TroubleshootModel::Sources sources;
    sources.startSmartDiagnosis = [&](const QString& id) { starts.append(id); };
    model->setSources(sources);
    // None of these states is waiting for the user, so the request must not start a new diagnosis.
    // The same goes for network, which has no state set at all.
    for (const auto& state : {SmartTroubleshootState::running(0, 1), SmartTroubleshootState::completed(true),
                              SmartTroubleshootState::idle()}) {
        model->setSmartTroubleshootStates({{u"audio"_s, state}});
        model->changeSmartProblem(u"audio"_s);
    }
    model->changeSmartProblem(u"network"_s);
    EXPECT_TRUE(starts.isEmpty());

    waitOnQuestion(choices());
    model->setSmartTroubleshootStates({{u"audio"_s, SmartTroubleshootState::waitingForPrompt(QUuid::createUuid())}});
    log.clear();
    model->changeSmartProblem(u"audio"_s);
    EXPECT_EQ(starts, QStringList{u"audio"_s});
    ASSERT_TRUE(answer);
    // The old run is released as cancelled, so it doesn't stay suspended while the new diagnosis
    // starts.
    EXPECT_EQ(answer->outcome, Outcome::cancelled());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AnswersTest, CancelResetsTheCategoryAndReleasesWhatWaits) {
    const DiagnosticCategory& applications = model->diagnosticCategories().last();
    const QString id = applications.id;
    const auto token = std::make_shared<CancellationToken>();
    model->smartTroubleshootTasks.insert(id, token);
    model->smartTroubleshootTaskTokens.insert(id, QUuid::createUuid());
    std::optional<SmartApprovalDecision> decision;
    model->smartTroubleshootContinuations.insert(id, [&](SmartApprovalDecision d) {
        decision = d;
        // The token must already be cancelled when the continuation is called, so that a run
        // resuming here can see that it has to stop.
        EXPECT_TRUE(token->isCancelled());
    });
    waitOnQuestion(choices(), id);
    // This and the next three calls give each field a value other than its reset value; the checks
    // below would prove nothing without them.
    model->appendSmartTroubleshootEvent(id, TroubleshootEvent::summaryAllClear());
    model->incrementSmartAttemptCount(id, u"k"_s);
    model->setDiagnosticStepResults({{applications.diagnoseSteps.first().id, DiagnosticStepResult::ok(u"x"_s)}});
    model->setSmartTroubleshootStates({{id, SmartTroubleshootState::waitingForUser(QUuid::createUuid())}});

    model->cancelSmartDiagnosis(id, false);

    EXPECT_EQ(decision, std::optional(SmartApprovalDecision::cancelled));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::cancelled());
    EXPECT_TRUE(model->smartTroubleshootTasks.isEmpty());
    EXPECT_TRUE(model->smartTroubleshootTaskTokens.isEmpty());
    // The key stays, with an empty list: a reset clears the events but keeps the category's entry.
    EXPECT_TRUE(model->smartTroubleshootEvents().contains(id));
    EXPECT_TRUE(model->smartTroubleshootEvents().value(id).isEmpty());
    EXPECT_TRUE(model->smartTroubleshootAttemptsByProblemKeyByCategory().value(id).isEmpty());
    EXPECT_EQ(model->smartTroubleshootStates().value(id), SmartTroubleshootState::idle());
    EXPECT_EQ(model->diagnosticCategoryStates().value(id), DiagnosticCategoryState::idle());
    EXPECT_EQ(model->diagnosticStepResults().value(applications.diagnoseSteps.first().id), DiagnosticStepResult::pending());
    EXPECT_EQ(model->diagnosticRepairResults().value(applications.repairs.first().id), ActionRunState::idle());
    ASSERT_FALSE(log.isEmpty());
    // The false says that a cancellation is logged as ordinary information, not as an error.
    EXPECT_EQ(log.last(), std::make_pair(u"Diagnostics cancelled: state reset for applications."_s, false));
}

TEST_F(AnswersTest, CancelOfAnUnknownCategoryResetsItsFieldsOnly) {
    // A result for a step that belongs to no category. It must survive, because an unknown
    // category has no steps to reset.
    model->setDiagnosticStepResults({{QUuid::createUuid(), DiagnosticStepResult::ok(u"x"_s)}});
    const auto before = model->diagnosticStepResults();
    model->cancelSmartDiagnosis(u"nowhere"_s, false);
    EXPECT_EQ(model->diagnosticStepResults(), before);
    // The idle state is written under the given id even though no such category exists.
    EXPECT_EQ(model->smartTroubleshootStates().value(u"nowhere"_s), SmartTroubleshootState::idle());
}

}  // namespace
