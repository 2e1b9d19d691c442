/*
 * Runs the routines that stop to ask the user something, a sound check and the offer to try
 * another action, up to their question and then on from the answer. A routine is started detached
 * on the scripted runner and parks a continuation in the model under its category; the test then
 * answers, cancels or resumes that continuation itself and turns the event loop until a value
 * arrives. The checks cover the value as well as the traces left behind: state, events, timeline
 * and log. The state a routine found when it began has to be back after an answer.
 */
#include "tests/troubleshoot/TroubleshootRunFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Adds to the run fixture the step the questions refer to and a default answer for the test sound.
// The fixture is inherited, so its members are reached directly by the tests.
struct QuestionsTest : testing::Test, test::TroubleshootRunFixture {
    DiagnosticStep step = DiagnosticStep(u"S"_s, u"S"_s, u"true"_s, false, u"audio.sound_test"_s);
    // The test sound plays unless a test says otherwise.
    QuestionsTest() { runner->answers.insert(u"PLAYED"_s, CommandResult{0, u"PLAYED\n"_s, {}}); }

    template <typename T>
    std::shared_ptr<std::optional<T>> start(troubleshoot::Task<T> task) {
        // Shared with the detached coroutine, so the result stays valid whichever of the two ends
        // first. It is still empty on return, because the routine is waiting at its question.
        auto result = std::make_shared<std::optional<T>>();
        troubleshoot::startDetached(collect(std::move(task), result));
        // The continuation appears once the command has completed through the event loop. A test
        // that answered before this point would have nothing to resume.
        waitUntil([&] { return model->smartTroubleshootPromptContinuations.contains(u"audio"_s); });
        return result;
    }
};

TEST_F(QuestionsTest, SoundThatPlayedIsAskedAboutAndNoMeansFalse) {
    // Replaces the macOS setting of the fixture, so the command expected below is the one for the
    // other system.
    policy.setSystem(CommandPolicy::System::other);
    // A recognisable running state, step 1 of 4, so that the last check can tell a restored state
    // from a freshly made one.
    model->setSmartTroubleshootStates({{u"audio"_s, SmartTroubleshootState::running(1, 4)}});
    auto heard = start(model->smartRunAudioEntrySoundCheck(u"audio"_s, step));
    EXPECT_EQ(runner->commands, QStringList{TroubleshootModel::entrySoundCommand(CommandPolicy::System::other)});
    EXPECT_EQ(model->smartTroubleshootShellTimeline().value(u"audio"_s).first().status, SmartShellStepStatus::success);
    // While the question is open the state names the step it is about, and the pending prompt
    // holds the text to show.
    EXPECT_EQ(model->smartTroubleshootStates().value(u"audio"_s), SmartTroubleshootState::waitingForPrompt(step.id));
    EXPECT_EQ(model->smartTroubleshootPendingPrompt().value(u"audio"_s).prompt.questionEN, u"Did you hear the sound?"_s);
    // Answering doesn't finish the routine by itself; the event loop has to turn before the value
    // is there.
    model->answerPendingPrompt(u"audio"_s, false);
    waitUntil([&] { return heard->has_value(); });
    EXPECT_EQ(*heard, std::optional(false));
    // The answer is recorded as an event even when it is "no", unlike a cancelled question, which
    // leaves none.
    EXPECT_EQ(model->smartTroubleshootEvents().value(u"audio"_s).last(), TroubleshootEvent::userPromptAnswer(step.id, false));
    EXPECT_EQ(model->smartTroubleshootStates().value(u"audio"_s), SmartTroubleshootState::running(1, 4));
}

// A sound that did not play cannot have been heard: the check answers "not heard" and asks
// nothing, whether the player failed, printed no PLAYED line or the run was a dry run.
TEST_F(QuestionsTest, SoundThatDidNotPlayIsNotAskedAbout) {
    policy.setSystem(CommandPolicy::System::other);
    // Three ways of not playing: a failing exit code, a clean exit without the marker, and a dry
    // run. The second shows that exit code 0 alone isn't taken as proof that the sound played.
    const struct {
        const char* name;
        CommandResult result;
        bool dryRun;
        QString logged;
    } cases[] = {
        {"playerFailed", CommandResult{1, {}, u"Connection failure: Connection refused"_s}, false,
         u"  ⚠ Audio: The test sound could not be played"_s},
        {"noPlayedLine", CommandResult{0, u"something else\n"_s, {}}, false, u"  ⚠ Audio: The test sound could not be played"_s},
        {"dryRun", CommandResult{0, {}, {}}, true, u"  ⚠ Audio: Dry run: no sound is played"_s},
    };
    // The runner takes the first matching key in sorted order, and "PLAYED" sorts before
    // "bell.oga". Left in place, the default answer would win and all three cases would look like
    // a sound that played.
    runner->answers.remove(u"PLAYED"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Same key in each round, so the insert replaces the result of the case before.
        runner->answers.insert(u"bell.oga"_s, c.result);
        dryRun = c.dryRun;
        // Log and events are emptied between cases, the timeline is not; that is why the timeline
        // is read with last() below.
        log.clear();
        model->setSmartTroubleshootEvents({});
        // The routine can be run straight to its end here because no question is expected; with
        // one, it would wait until the turn limit and give no value.
        const std::optional<bool> heard = finish(model->smartRunAudioEntrySoundCheck(u"audio"_s, step));
        EXPECT_EQ(heard, std::optional(false));
        EXPECT_FALSE(model->smartTroubleshootPendingPrompt().contains(u"audio"_s));
        EXPECT_TRUE(model->smartTroubleshootEvents().value(u"audio"_s).isEmpty()) << "no question asked, no answer";
        EXPECT_EQ(model->smartTroubleshootShellTimeline().value(u"audio"_s).last().status, SmartShellStepStatus::failure);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.last().first, c.logged);
    }
}

TEST_F(QuestionsTest, OnMacOSTheSystemSoundPlays) {
    // The marker is printed only if the player succeeds, because of the "&&"; its error output is
    // discarded.
    EXPECT_EQ(TroubleshootModel::entrySoundCommand(CommandPolicy::System::macOS),
              u"afplay /System/Library/Sounds/Ping.aiff 2>/dev/null && echo 'PLAYED'"_s);
}

TEST_F(QuestionsTest, CancelWhileAskedAnswersFalseWithoutAnAnswerEvent) {
    // Registered by hand in the slot of the category, where a real run keeps its token, so that
    // the cancel below finds something to cancel.
    auto token = std::make_shared<CancellationToken>();
    model->smartTroubleshootTasks.insert(u"audio"_s, token);
    auto heard = start(model->smartRunAudioEntrySoundCheck(u"audio"_s, step));
    // Cancelling has to release the waiting question as well; otherwise the routine would stay
    // suspended and the wait below would run out.
    model->cancelSmartDiagnosis(u"audio"_s, false);
    waitUntil([&] { return heard->has_value(); });
    EXPECT_EQ(*heard, std::optional(false));
    // False is the value of both "no" and "cancelled", so the missing answer event is what tells
    // them apart.
    EXPECT_TRUE(model->smartTroubleshootEvents().value(u"audio"_s).isEmpty());
    // Cancelling puts the category back to idle, and the routine that wakes up afterwards must not
    // write an older state over it.
    EXPECT_EQ(model->smartTroubleshootStates().value(u"audio"_s), SmartTroubleshootState::idle());
}

TEST_F(QuestionsTest, TryAnotherActionYesAndNo) {
    // The language is read when the line is logged, so the same model gives a French line here and
    // an English one after the switch below.
    language = u"fr"_s;
    auto another = start(model->askTryNextAction(u"audio"_s, step));
    model->answerPendingPrompt(u"audio"_s, true);
    waitUntil([&] { return another->has_value(); });
    EXPECT_EQ(*another, std::optional(true));
    EXPECT_EQ(log.last(), std::make_pair(u"  ℹ Nouvelle action demandée par l'utilisateur."_s, false));

    language = u"en"_s;
    // A second question in the same category can be parked because answering the first removed its
    // continuation.
    auto stop = start(model->askTryNextAction(u"audio"_s, step));
    model->answerPendingPrompt(u"audio"_s, false);
    waitUntil([&] { return stop->has_value(); });
    EXPECT_EQ(*stop, std::optional(false));
    EXPECT_EQ(log.last(), std::make_pair(u"  ℹ User chose to stop further attempts."_s, false));
}

TEST_F(QuestionsTest, TryAnotherActionCancelledOutcomeRestoresTheStateSilently) {
    model->setSmartTroubleshootStates({{u"audio"_s, SmartTroubleshootState::running(0, 2)}});
    auto another = start(model->askTryNextAction(u"audio"_s, step));
    // Taken after the question was asked, so anything the question itself recorded is already
    // counted and later differences come from the cancellation.
    const auto eventsBefore = model->smartTroubleshootEvents().value(u"audio"_s);
    const auto logBefore = log.size();
    // take() removes the continuation from the map before it is called, leaving the model free to
    // store another. Calling it directly delivers a cancelled outcome without cancelling the run.
    auto resume = model->smartTroubleshootPromptContinuations.take(u"audio"_s);
    SmartPromptResponse cancelled;
    cancelled.outcome = UserPrompt::PromptOutcome::cancelled();
    resume(cancelled);
    waitUntil([&] { return another->has_value(); });
    EXPECT_EQ(*another, std::optional(false));
    EXPECT_EQ(model->smartTroubleshootEvents().value(u"audio"_s), eventsBefore);
    EXPECT_EQ(log.size(), logBefore);
    // Back to step 0 of 2, the state from before the question, since the run itself goes on.
    EXPECT_EQ(model->smartTroubleshootStates().value(u"audio"_s), SmartTroubleshootState::running(0, 2));
}

}  // namespace
