// Whole diagnoses on a scripted runner: start, step loop, branch walk, repair attempts, the
// summary, questions answered or cancelled, and the Linux and dry-run paths.
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenRules.h"
#include "tests/troubleshoot/TroubleshootRunFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using Outcome = UserPrompt::PromptOutcome;

// FINDER=ON grades this probe as healthy, FINDER=OFF as a problem, and exit code 3 with no output
// as an error. A test that reads the step's result later keeps a copy in a variable, because
// results are looked up by the id that the copy shares with the step in the category.
DiagnosticStep finderStep() {
    return DiagnosticStep(u"Finder FR"_s, u"Finder check"_s, u"probe-finder"_s, false, u"finder.running"_s);
}
// Has its own command and key, so a test can script it apart from the Finder probe. DOCK=ON is
// healthy and DOCK=OFF is a problem.
DiagnosticStep dockStep() {
    return DiagnosticStep(u"Dock FR"_s, u"Dock check"_s, u"probe-dock"_s, false, u"finder.dock_running"_s);
}
// Builds a repair of one command without administrator rights. The keys name the problems it is
// offered for. The French title is the English one plus " FR", which lets a test tell which
// language was shown.
DiagnosticRepair repairFor(const QString& titleEN, const QString& command, QStringList keys,
                           ActionRisk risk = ActionRisk::safe) {
    return DiagnosticRepair(titleEN + u" FR"_s, titleEN, {}, {}, risk, {CommandStep(titleEN, command, false)},
                            std::move(keys));
}

struct DiagnosisRunTest : testing::Test, test::TroubleshootRunFixture {
    // Makes the Finder probe healthy by default. A test that needs another answer inserts it under
    // the same key, before the run reaches the probe.
    DiagnosisRunTest() { runner->answers.insert(u"probe-finder"_s, CommandResult{0, u"FINDER=ON"_s, {}}); }

    // Replaces the whole list, so the model knows a single category at a time and any other id is
    // unknown to it.
    void useCategory(DiagnosticCategory category) { model->setDiagnosticCategories({std::move(category)}); }
    // The id has an effect on the run: repairs in "finder" are verified by running the probes
    // again, while "net" asks the user whether the issue is gone. It also forms the titles, so
    // "net" is logged as "net EN".
    DiagnosticCategory category(const QString& id, QList<DiagnosticStep> steps, QList<DiagnosticRepair> repairs = {},
                                QMap<QString, QStringList> fallbacks = {}) {
        return DiagnosticCategory(id, u"i"_s, AccentColor(), id + u" FR"_s, id + u" EN"_s, {}, {}, std::move(steps),
                                  std::move(repairs), {}, std::move(fallbacks));
    }
    // A category without an entry reads as idle here. Tests that must tell a missing entry from an
    // idle one look into the map itself.
    SmartTroubleshootState state(const QString& id) const {
        return model->smartTroubleshootStates().value(id, SmartTroubleshootState::idle());
    }
    bool waitCompleted(const QString& id) {
        return waitUntil([&] { return state(id).is<SmartTroubleshootState::Completed>(); });
    }
    // A stored continuation means that the run is suspended on an approval and can be resumed.
    // Answer with resolvePendingRepairApproval only after this returns true.
    bool waitRepair(const QString& id) {
        return waitUntil([&] { return model->smartTroubleshootContinuations.contains(id); });
    }
    // Like waitRepair, but for a question. The two kinds of pause have separate maps, so a test
    // also states which kind it expects next.
    bool waitPrompt(const QString& id) {
        return waitUntil([&] { return model->smartTroubleshootPromptContinuations.contains(id); });
    }
    // The token marks a category as owned by a run. A cancelled run goes back to idle without
    // passing through Completed, so its end is seen by the token's removal.
    bool waitReleased(const QString& id) {
        return waitUntil([&] { return !model->smartTroubleshootTaskTokens.contains(id); });
    }
    // Drops the error flag of each line; tests that care about it read log directly.
    QStringList logLines() const {
        QStringList lines;
        for (const auto& [line, error] : log) lines.append(line);
        return lines;
    }
    QList<TroubleshootEvent> events(const QString& id) const { return model->smartTroubleshootEvents().value(id); }
    bool hasEvent(const QString& id, const TroubleshootEvent& event) const { return events(id).contains(event); }
    bool allResolved(const QString& id) const {
        // The state is copied into a local variable first because the pointer taken from it on the
        // next line would dangle if it pointed into a temporary.
        const SmartTroubleshootState current = state(id);
        const auto* completed = current.as<SmartTroubleshootState::Completed>();
        // False both for a run that left problems and for one that has not completed, so wait for
        // completion before reading it as a verdict.
        return completed && completed->allResolved;
    }
};

TEST_F(DiagnosisRunTest, CategoryWithoutStepsLooksOperational) {
    useCategory(category(u"empty"_s, {}));
    model->startSmartDiagnosis(u"empty"_s);
    // Read right after the start, before any waiting. The total is 1 although there are no steps,
    // so the progress display does not get a total of zero.
    EXPECT_EQ(state(u"empty"_s), SmartTroubleshootState::running(0, 1));
    ASSERT_TRUE(waitCompleted(u"empty"_s));
    EXPECT_TRUE(allResolved(u"empty"_s));
    EXPECT_EQ(logLines(), (QStringList{u"=== Smart troubleshooting: empty EN ==="_s,
                                       u"  ✅ Everything looks operational: no anomaly detected."_s,
                                       u"=== Troubleshooting empty EN completed ==="_s}));
    EXPECT_TRUE(waitReleased(u"empty"_s));
}

// An unknown id leaves no trace in the log. A second start during a question must leave the
// waiting run alone, or its continuation would be lost.
TEST_F(DiagnosisRunTest, StartsNothingForUnknownIdsOrWhileWaiting) {
    model->startSmartDiagnosis(u"nope"_s);
    EXPECT_TRUE(log.isEmpty());
    const DiagnosticStep asking(u"Q"_s, u"Q"_s, u"echo 'ASK'"_s, false, u"x.user"_s, std::nullopt,
                                UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo, Outcome::resolved(),
                                           Outcome::problem()));
    useCategory(category(u"q"_s, {asking}));
    model->startSmartDiagnosis(u"q"_s);
    ASSERT_TRUE(waitPrompt(u"q"_s));
    // The log size and the token are noted before the second start. If both are unchanged, the
    // call neither logged a new heading nor replaced the run.
    const auto logged = log.size();
    const QUuid token = model->smartTroubleshootTaskTokens.value(u"q"_s);
    model->startSmartDiagnosis(u"q"_s);
    EXPECT_EQ(log.size(), logged);
    EXPECT_EQ(model->smartTroubleshootTaskTokens.value(u"q"_s), token);
    model->answerPendingPrompt(u"q"_s, true);
    ASSERT_TRUE(waitCompleted(u"q"_s));
    EXPECT_TRUE(allResolved(u"q"_s));
    // A completed category starts again.
    model->startSmartDiagnosis(u"q"_s);
    EXPECT_TRUE(state(u"q"_s).is<SmartTroubleshootState::Running>());
    // The restart may or may not have produced an event yet, so both are accepted. What may not
    // remain is an event of the finished run at the front of the list.
    EXPECT_TRUE(events(u"q"_s).isEmpty() || events(u"q"_s).first().is<TroubleshootEvent::StepStarted>());
}

// Two steps with the same key both fail with exit code 3, yet the summary says 1: unresolved
// issues are counted by problem key, not by step.
TEST_F(DiagnosisRunTest, ErrorsOfOneKeyCountOnceAndNoApologyWhenNoRepairRan) {
    runner->answers.insert(u"probe-finder"_s, CommandResult{3, {}, {}});
    useCategory(category(u"net"_s, {finderStep(), finderStep()}));
    model->startSmartDiagnosis(u"net"_s);
    ASSERT_TRUE(waitCompleted(u"net"_s));
    EXPECT_FALSE(allResolved(u"net"_s));
    EXPECT_TRUE(hasEvent(u"net"_s, TroubleshootEvent::summaryProblemsRemain(1)));
    EXPECT_TRUE(logLines().contains(u"  ⚠ 1 unresolved issue(s)"_s));
    // The second half of a log entry is its error flag. The failed check must be logged as an
    // error, not merely mentioned.
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const auto& entry) {
        return entry.first.startsWith(u"  ✗ Finder check: "_s) && entry.second;
    }));
    EXPECT_TRUE(logLines().last().startsWith(u"=== Troubleshooting"_s));
    // The line before the closing heading explains why nothing was repaired. The apology is kept
    // for runs in which a repair was tried.
    EXPECT_EQ(logLines().at(logLines().size() - 2), u"  ℹ No repair was tried: see the checks' details."_s);
    EXPECT_FALSE(logLines().join(u'\n').contains(u"sorry"_s));
}

// An error in the first probe does not stop the run: the Dock is still checked and its repair
// offered. Once the user confirms the repair, the summary is all clear despite the earlier error.
TEST_F(DiagnosisRunTest, ErrorThenResolvedProblemEndsAllClear) {
    runner->answers.insert(u"probe-finder"_s, CommandResult{3, {}, {}});
    runner->answers.insert(u"probe-dock"_s, CommandResult{0, u"DOCK=OFF"_s, {}});
    runner->answers.insert(u"restart-dock"_s, CommandResult{0, u"REPAIR=OK"_s, {}});
    // "net" is not machine-verified: the user confirms.
    useCategory(category(u"net"_s, {finderStep(), dockStep()},
                         {repairFor(u"Restart Dock"_s, u"restart-dock"_s, {u"finder.dock_running"_s})}));
    model->startSmartDiagnosis(u"net"_s);
    ASSERT_TRUE(waitRepair(u"net"_s));
    EXPECT_TRUE(state(u"net"_s).is<SmartTroubleshootState::WaitingForUser>());
    EXPECT_EQ(model->smartTroubleshootActiveBranch().value(u"net"_s).problemKey, u"finder.dock_running"_s);
    runner->answers.insert(u"probe-dock"_s, CommandResult{0, u"DOCK=ON"_s, {}});  // the repair's own re-check
    // The Dock's answer is changed while the run is suspended, after the first probe and before
    // this approval. Changed earlier, there would be no problem to repair; changed later, the
    // re-check could still read DOCK=OFF.
    model->resolvePendingRepairApproval(u"net"_s, true);
    ASSERT_TRUE(waitPrompt(u"net"_s));
    EXPECT_EQ(model->smartTroubleshootPendingPrompt().value(u"net"_s).prompt.questionEN,
              u"After \"Restart Dock\", is the issue resolved?"_s);
    model->answerPendingPrompt(u"net"_s, true);
    ASSERT_TRUE(waitCompleted(u"net"_s));
    EXPECT_TRUE(allResolved(u"net"_s));
    EXPECT_TRUE(hasEvent(u"net"_s, TroubleshootEvent::summaryAllClear()));
    EXPECT_FALSE(std::any_of(log.cbegin(), log.cend(), [](const auto& e) { return e.first.contains(u"sorry"_s); }));
    // The number of attempts is limited to three for each problem key, and the line shows the key
    // it is counted under.
    EXPECT_TRUE(logLines().contains(u"  ↪ Attempt 1/3 (finder.dock_running)"_s));
}

// No repair is defined for the Finder problem, so it cannot be solved and the run ends there. The
// Dock step is not probed and stays pending, which differs from a step that was checked and found
// healthy.
TEST_F(DiagnosisRunTest, APersistingProblemEndsTheRunAndLeavesLaterStepsPending) {
    runner->answers.insert(u"probe-finder"_s, CommandResult{0, u"FINDER=OFF"_s, {}});
    const DiagnosticStep later = dockStep();
    useCategory(category(u"finder"_s, {finderStep(), later}));
    model->startSmartDiagnosis(u"finder"_s);
    ASSERT_TRUE(waitCompleted(u"finder"_s));
    EXPECT_FALSE(allResolved(u"finder"_s));
    EXPECT_EQ(model->diagnosticStepResults().value(later.id), DiagnosticStepResult::pending());
    EXPECT_FALSE(runner->commands.contains(u"probe-dock"_s));
    EXPECT_TRUE(hasEvent(u"finder"_s, TroubleshootEvent::summaryProblemsRemain(1)));
}

// The test answers no question: in this category the probe's FINDER=ON settles the matter after
// the repair.
TEST_F(DiagnosisRunTest, MachineVerifiedRepairIsConfirmedByTheCategoryRecheck) {
    runner->answers.insert(u"probe-finder"_s, CommandResult{0, u"FINDER=OFF"_s, {}});
    const DiagnosticStep step = finderStep();
    useCategory(category(u"finder"_s, {step}, {repairFor(u"Restart"_s, u"restart-finder"_s, {u"finder.running"_s})}));
    model->startSmartDiagnosis(u"finder"_s);
    ASSERT_TRUE(waitRepair(u"finder"_s));
    runner->answers.insert(u"restart-finder"_s, CommandResult{0, u"REPAIR=OK"_s, {}});
    // Both answers are in place before the approval, because the repair and the two re-checks
    // follow without another pause.
    runner->answers.insert(u"probe-finder"_s, CommandResult{0, u"FINDER=ON"_s, {}});
    model->resolvePendingRepairApproval(u"finder"_s, true);
    ASSERT_TRUE(waitCompleted(u"finder"_s));
    EXPECT_TRUE(allResolved(u"finder"_s));
    // The repair's own re-check, then the category's.
    EXPECT_EQ(runner->commands,
              (QStringList{u"probe-finder"_s, u"restart-finder"_s, u"probe-finder"_s, u"probe-finder"_s}));
    const QList<TroubleshootCommandExecution> history = model->smartTroubleshootCommandHistory().value(u"finder"_s);
    // The category's re-check also goes into the history, with a title that sets it apart from the
    // first probe of the same step.
    EXPECT_EQ(history.last().titleEN, u"Check: Finder check"_s);
}

// The command history reads each probe as the run graded it: a failure word printed with exit 0
// failed, the not-checked word was not checked, a healthy probe is OK; the raw state stays stored.
TEST_F(DiagnosisRunTest, TheCommandHistoryReadsEachProbeAsItsVerdict) {
    // Uses the Finder rule, but its output is the not-checked word, which has to be recognised
    // whichever rule the step names.
    const DiagnosticStep unchecked(u"Son FR"_s, u"Sound"_s, u"probe-sound"_s, false, u"finder.running"_s);
    const DiagnosticStep healthy = finderStep();
    const DiagnosticStep dns(u"DNS FR"_s, u"DNS"_s, u"probe-dns"_s, false, u"network.dns_resolves"_s);
    runner->answers.insert(u"probe-sound"_s, CommandResult{0, u"NOT_CHECKED_HERE"_s, {}});
    runner->answers.insert(u"probe-dns"_s, CommandResult{0, u"DNS_FAIL"_s, {}});
    useCategory(category(u"net"_s, {unchecked, healthy, dns}));
    model->startSmartDiagnosis(u"net"_s);
    ASSERT_TRUE(waitCompleted(u"net"_s));
    const QList<TroubleshootCommandExecution> history = model->smartTroubleshootCommandHistory().value(u"net"_s);
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history.at(0).reading, CommandReading::notChecked);
    EXPECT_EQ(history.at(1).reading, CommandReading::ok);
    EXPECT_EQ(history.at(2).reading, CommandReading::failed);
    // DNS_FAIL is not a marker the state parser knows, so exit 0 alone makes the raw state OK. The
    // step's own grading rule sees the failure, and the reading follows that rule.
    EXPECT_EQ(history.at(2).parsedState, u"OK"_s);
    // Only the DNS failure counts. The step that was not checked is not a problem.
    EXPECT_TRUE(hasEvent(u"net"_s, TroubleshootEvent::summaryProblemsRemain(1)));
}

// Covers two ends of a multiple choice question: an id that matches no choice falls back to
// continuing, and a choice with the cancelled outcome stops the run without a diagnosis.
TEST_F(DiagnosisRunTest, AnUnknownChoiceContinuesAndACancelledChoiceEndsIdle) {
    const DiagnosticStep asking(
        u"Choix"_s, u"Choice"_s, u"echo 'USER_X'"_s, false, u"x.issue_type_user"_s, std::nullopt,
        UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::multipleChoice, Outcome::continueFlow(),
                   Outcome::continueFlow(), {UserPrompt::PromptChoice(u"stop"_s, u"Stop"_s, u"Stop"_s, Outcome::cancelled())}));
    DiagnosticStep second = asking;
    // A copied step keeps its id. Without a new one both questions would write to the same result,
    // and the check of the first answer could not be trusted after the second question.
    second.id = QUuid::createUuid();
    useCategory(category(u"net"_s, {asking, second}));
    model->startSmartDiagnosis(u"net"_s);
    ASSERT_TRUE(waitPrompt(u"net"_s));
    model->choosePendingPromptOption(u"net"_s, u"nothing-like-it"_s);
    ASSERT_TRUE(waitUntil([&] { return model->diagnosticStepResults().value(asking.id).is<DiagnosticStepResult::Ok>(); }));
    EXPECT_EQ(model->diagnosticStepResults().value(asking.id), DiagnosticStepResult::ok(u"User response"_s));
    ASSERT_TRUE(waitPrompt(u"net"_s));
    // This id is in the list, and its outcome is cancelled. The run has to give up its token and
    // return to idle, not to Completed.
    model->choosePendingPromptOption(u"net"_s, u"stop"_s);
    ASSERT_TRUE(waitReleased(u"net"_s));
    EXPECT_EQ(state(u"net"_s), SmartTroubleshootState::idle());
    EXPECT_EQ(logLines().last(), u"  ℹ Diagnostics cancelled by user."_s);
    // A cancelled run must not mark the category as diagnosed, since its checks were not finished.
    EXPECT_FALSE(model->diagnosticCategoryStates().value(u"net"_s).is<DiagnosticCategoryState::Diagnosed>());
    EXPECT_FALSE(std::any_of(events(u"net"_s).cbegin(), events(u"net"_s).cend(),
                             [](const TroubleshootEvent& e) { return e.is<TroubleshootEvent::Escalation>(); }));
}

// The cancellation arrives while the run is several calls deep, waiting in a repair attempt of the
// branch walk. It has to travel up through each level as a cancellation, not as a failed repair.
TEST_F(DiagnosisRunTest, ACancelledApprovalDeepInTheWalkEndsTheRunIdleWithoutTheApology) {
    runner->answers.insert(u"probe-finder"_s, CommandResult{0, u"FINDER=OFF"_s, {}});
    useCategory(category(u"finder"_s, {finderStep()}, {repairFor(u"Restart"_s, u"restart-finder"_s, {u"finder.running"_s})}));
    model->startSmartDiagnosis(u"finder"_s);
    ASSERT_TRUE(waitRepair(u"finder"_s));
    // An older waiting approval is resumed cancelled when another is stored (never a stuck run).
    auto resume = model->smartTroubleshootContinuations.take(u"finder"_s);
    resume(SmartApprovalDecision::cancelled);
    ASSERT_TRUE(waitReleased(u"finder"_s));
    EXPECT_EQ(state(u"finder"_s), SmartTroubleshootState::idle());
    EXPECT_FALSE(logLines().join(u'\n').contains(u"sorry"_s));
    // A cancelled approval is not an answer from the user, so the step must not be recorded as a
    // problem the user confirmed.
    EXPECT_FALSE(model->diagnosticStepResults().value(model->diagnosticCategories().first().diagnoseSteps.first().id) ==
                 DiagnosticStepResult::problem(u"Issue still persists according to user"_s));
}

// The run is suspended on an approval when it is cancelled. Nothing that it still does while
// unwinding may reach the events, the history, the log or the runner.
TEST_F(DiagnosisRunTest, CancelWhileWaitingResetsAndTheOldRunWritesNothingMore) {
    runner->answers.insert(u"probe-finder"_s, CommandResult{0, u"FINDER=OFF"_s, {}});
    useCategory(category(u"finder"_s, {finderStep()}, {repairFor(u"Restart"_s, u"restart-finder"_s, {u"finder.running"_s})}));
    model->startSmartDiagnosis(u"finder"_s);
    ASSERT_TRUE(waitRepair(u"finder"_s));
    model->cancelSmartDiagnosis(u"finder"_s, false);
    // There is no state to wait for when nothing should happen, so the event loop gets a fixed
    // number of rounds in which a stray write could show up.
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(state(u"finder"_s), SmartTroubleshootState::idle());
    EXPECT_TRUE(events(u"finder"_s).isEmpty());
    EXPECT_TRUE(model->smartTroubleshootCommandHistory().value(u"finder"_s).isEmpty());
    // The reset line is the last one logged, so the old run added nothing after it.
    EXPECT_EQ(logLines().last(), u"Diagnostics cancelled: state reset for finder."_s);
    EXPECT_FALSE(runner->commands.contains(u"restart-finder"_s));
}

// Changing the problem cancels the waiting question and starts the same category again. The new
// token is what separates the new run from what remains of the old one.
TEST_F(DiagnosisRunTest, ChangingTheProblemRestartsTheCategoryWithAFreshToken) {
    const DiagnosticStep asking(u"Q"_s, u"Q"_s, u"echo 'ASK'"_s, false, u"x.user"_s, std::nullopt,
                                UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo, Outcome::resolved(),
                                           Outcome::problem()));
    useCategory(category(u"q"_s, {asking}));
    model->startSmartDiagnosis(u"q"_s);
    ASSERT_TRUE(waitPrompt(u"q"_s));
    const QUuid first = model->smartTroubleshootTaskTokens.value(u"q"_s);
    model->changeSmartProblem(u"q"_s);
    ASSERT_TRUE(waitPrompt(u"q"_s));
    EXPECT_NE(model->smartTroubleshootTaskTokens.value(u"q"_s), first);
    EXPECT_TRUE(state(u"q"_s).is<SmartTroubleshootState::WaitingForPrompt>());
    // The restart is silent: the cancellation line belongs to a cancel asked for by the user.
    EXPECT_FALSE(logLines().contains(u"Diagnostics cancelled: state reset for q."_s));
}

// On a system other than macOS the run still completes, but it neither sends a command to the
// runner nor asks the question, since the answer could not be followed by a check.
TEST_F(DiagnosisRunTest, HereAMacOnlyCategoryIsNotCheckedAndOffersNoDiagnosis) {
    policy.setSystem(CommandPolicy::System::other);
    const DiagnosticStep asking(u"Q"_s, u"Question"_s, u"echo 'USER_X'"_s, false, u"x.user"_s, std::nullopt,
                                UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo, Outcome::continueFlow(),
                                           Outcome::continueFlow()));
    useCategory(category(u"net"_s, {finderStep(), asking}));
    EXPECT_FALSE(model->categoryCheckableHere(u"net"_s));
    model->startSmartDiagnosis(u"net"_s);
    ASSERT_TRUE(waitCompleted(u"net"_s));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_FALSE(model->smartTroubleshootPromptContinuations.contains(u"net"_s));
    const DiagnosticStepResult probeResult =
        model->diagnosticStepResults().value(model->diagnosticCategories().first().diagnoseSteps.first().id);
    EXPECT_TRUE(probeResult.is<DiagnosticStepResult::NotChecked>());
    // The category has two steps but the count is 1: only the probe is reported as not checked,
    // and the question adds nothing.
    EXPECT_TRUE(hasEvent(u"net"_s, TroubleshootEvent::summaryNotChecked(1)));
    // A run that checked nothing must not claim that problems remain or advise the user to look
    // for help.
    for (const TroubleshootEvent& event : events(u"net"_s)) {
        EXPECT_FALSE(event.is<TroubleshootEvent::Escalation>());
        EXPECT_FALSE(event.is<TroubleshootEvent::SummaryProblemsRemain>());
    }
    EXPECT_TRUE(logLines().filter(u"Not checked on this system"_s).size() == 1);
}

// A dry run goes through the same loop and reaches Completed, but each command is logged instead
// of being handed to the runner.
TEST_F(DiagnosisRunTest, DryRunLogsEachProbeAndGradesItsLine) {
    dryRun = true;
    useCategory(category(u"net"_s, {finderStep()}));
    model->startSmartDiagnosis(u"net"_s);
    ASSERT_TRUE(waitCompleted(u"net"_s));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_TRUE(logLines().contains(u"[DRY-RUN] probe-finder"_s));
}

// A question step that plays the test sound asks "Did you hear the sound?" only after the sound
// played: a player that failed confirms the problem without a question, a dry run leaves the
// step not checked.
TEST_F(DiagnosisRunTest, SoundQuestionIsAskedOnlyAfterTheSoundPlayed) {
    // PLAYED is printed only when the player succeeds, because of the && in the command. The
    // question depends on this step's output, unlike the questions whose command is a plain echo.
    const DiagnosticStep sound(u"Test sonore"_s, u"Sound test"_s, u"play-bell && echo 'PLAYED'"_s, false, u"audio.sound_test"_s,
                               std::nullopt,
                               UserPrompt(u"Avez-vous entendu le son ?"_s, u"Did you hear the sound?"_s,
                                          UserPrompt::UserPromptType::yesNo, Outcome::resolved(), Outcome::problem()));
    // Starts the next variant on the same category. The log is cleared, and the caller has to wait
    // until the previous run has released its token before calling it again.
    const auto run = [&](const CommandResult& played) {
        log.clear();
        runner->answers.insert(u"play-bell"_s, played);
        useCategory(category(u"audio"_s, {sound}));
        model->startSmartDiagnosis(u"audio"_s);
    };

    run(CommandResult{0, u"PLAYED\n"_s, {}});
    ASSERT_TRUE(waitPrompt(u"audio"_s));
    EXPECT_EQ(model->smartTroubleshootPendingPrompt().value(u"audio"_s).prompt.questionEN, u"Did you hear the sound?"_s);
    model->answerPendingPrompt(u"audio"_s, true);
    ASSERT_TRUE(waitCompleted(u"audio"_s));
    EXPECT_TRUE(allResolved(u"audio"_s));
    ASSERT_TRUE(waitReleased(u"audio"_s));

    // The player fails, so the step is a problem with its own message. Asking whether the sound
    // was heard would make no sense, and the event list must show that it was not asked.
    run(CommandResult{1, {}, u"Connection failure"_s});
    ASSERT_TRUE(waitCompleted(u"audio"_s));
    EXPECT_FALSE(model->smartTroubleshootPromptContinuations.contains(u"audio"_s));
    EXPECT_FALSE(hasEvent(u"audio"_s, TroubleshootEvent::userPromptAsked(sound.id, sound.userPrompt->questionFR,
                                                                        sound.userPrompt->questionEN)));
    EXPECT_TRUE(model->diagnosticStepResults().value(sound.id).is<DiagnosticStepResult::Problem>());
    EXPECT_TRUE(hasEvent(u"audio"_s, TroubleshootEvent::stepProblem(sound.id, u"The test sound could not be played"_s)));
    EXPECT_FALSE(allResolved(u"audio"_s));
    ASSERT_TRUE(waitReleased(u"audio"_s));

    // Set before the run starts. The exit code 0 given here is no proof that a sound was played,
    // so the step ends as not checked.
    dryRun = true;
    run(CommandResult{0, {}, {}});
    ASSERT_TRUE(waitCompleted(u"audio"_s));
    EXPECT_FALSE(hasEvent(u"audio"_s, TroubleshootEvent::userPromptAsked(sound.id, sound.userPrompt->questionFR,
                                                                        sound.userPrompt->questionEN)));
    EXPECT_TRUE(model->diagnosticStepResults().value(sound.id).is<DiagnosticStepResult::NotChecked>());
}

// This category takes a path of its own: start refreshes the list and completes before it returns.
// That is why nothing is waited for, no token is left and the step's command is not run.
TEST_F(DiagnosisRunTest, ApplicationsRefreshTheListAndCompleteAtOnce) {
    useCategory(category(u"applications"_s, {DiagnosticStep(u"A"_s, u"A"_s, u"apps"_s, false, u"applications.list_available"_s)}));
    model->startSmartDiagnosis(u"applications"_s);
    EXPECT_TRUE(allResolved(u"applications"_s));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_EQ(logLines(), (QStringList{u"  ✅ Open apps list updated."_s, u"=== Troubleshooting applications EN completed ==="_s}));
    EXPECT_FALSE(model->smartTroubleshootTaskTokens.contains(u"applications"_s));
}

TEST_F(DiagnosisRunTest, DiskWithoutATargetLogsTheErrorAndStartsNothing) {
    TroubleshootModel::Operations operations;
    // The refresh does nothing, so no disk target turns up when the diagnosis asks for one.
    operations.refreshDiagnosticDiskTargets = [] {};
    model->setOperations(operations);
    useCategory(category(u"disk"_s, {finderStep()}));
    model->startSmartDiagnosis(u"disk"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first(), std::make_pair(u"No disk selected for Disk diagnostics."_s, true));
    // Looks into the map because the state helper would return idle for a missing entry as well.
    // The refusal must come before any state is written.
    EXPECT_FALSE(model->smartTroubleshootStates().contains(u"disk"_s));
}

// Answers each command only when the test releases it.
class HeldRunner final : public troubleshoot::ShellCommandRunner {
public:
    // Keeps the completion instead of calling it, which leaves the run waiting on its probe for as
    // long as the test needs. The command text is noted for later checks.
    void run(const QString& command, bool, troubleshoot::OutputLineHandler, troubleshoot::CommandCompletion done) override {
        commands.append(command);
        pending.append(std::move(done));
    }
    // Answers in the order in which the commands came, and needs at least one pending. The entry
    // leaves the list before it is called, so a completion that runs another command appends to a
    // list that is already up to date.
    void release(const CommandResult& result) { pending.takeFirst()(result); }
    QStringList commands;
    QList<troubleshoot::CommandCompletion> pending;
};

TEST_F(DiagnosisRunTest, TheLateProbeResultOfACancelledRunChangesNothing) {
    auto held = std::make_shared<HeldRunner>();
    TroubleshootModel::Sources sources;
    sources.commandRunner = held;
    // Calls back at once instead of after the delay, so the test does not depend on timers.
    sources.schedule = [](std::chrono::milliseconds, std::function<void()> resume) { resume(); };
    // Only the address is handed over; the policy stays in the fixture.
    sources.policy = &policy;
    model->setSources(std::move(sources));
    const DiagnosticStep step = finderStep();
    useCategory(category(u"finder"_s, {step}));
    model->startSmartDiagnosis(u"finder"_s);
    ASSERT_TRUE(waitUntil([&] { return held->pending.size() == 1; }));
    // The probe is still outstanding at this point. Cancelling cannot call it back, so its result
    // will arrive for a run that no longer exists.
    model->cancelSmartDiagnosis(u"finder"_s, false);
    // FINDER=OFF would be recorded as a problem if the result were accepted, so an ignored result
    // can be told from an accepted one.
    held->release(CommandResult{0, u"FINDER=OFF"_s, {}});
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(model->diagnosticStepResults().value(step.id), DiagnosticStepResult::pending());
    EXPECT_TRUE(events(u"finder"_s).isEmpty());
    EXPECT_TRUE(model->smartTroubleshootCommandHistory().value(u"finder"_s).isEmpty());
    EXPECT_EQ(state(u"finder"_s), SmartTroubleshootState::idle());
    // The late result must not set off another command either.
    EXPECT_EQ(held->commands.size(), 1);
}

// The model is destroyed while a command is running. The runner lives on through the local pointer
// and still holds the completion, which must notice that its owner is gone before touching it.
TEST_F(DiagnosisRunTest, AnAnswerArrivingAfterTheModelIsGoneIsDropped) {
    auto held = std::make_shared<HeldRunner>();
    TroubleshootModel::Sources sources;
    sources.commandRunner = held;
    sources.policy = &policy;
    model->setSources(std::move(sources));
    useCategory(category(u"finder"_s, {finderStep()}));
    model->startSmartDiagnosis(u"finder"_s);
    ASSERT_TRUE(waitUntil([&] { return held->pending.size() == 1; }));
    model.reset();
    held->release(CommandResult{0, u"FINDER=OFF"_s, {}});
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    // The log outlives the model, so a line written by the late completion would show up here.
    EXPECT_FALSE(std::any_of(log.cbegin(), log.cend(), [](const auto& e) { return e.first.contains(u"Finder check"_s); }));
}

// The folder replaces a placeholder inside a recursive chown with administrator rights. Running it
// on the root or on a system folder would change the owner of the system's files, so the repair
// has to refuse before any command is sent.
TEST_F(DiagnosisRunTest, AFolderRepairRefusesTheRootAndSystemFolders) {
    DiagnosticRepair repair(u"Droits"_s, u"Rights"_s, {}, {}, ActionRisk::safe,
                            {CommandStep(u"Fix"_s, u"chown -R me '{{TARGET_FOLDER_PATH}}'"_s, true)}, {u"k"_s});
    repair.requiresFolderSelection = true;
    const DiagnosticStep step = finderStep();
    // The last folder ends in a slash, so a comparison with the bare path alone would not be
    // enough.
    for (const QString& folder : {u"/"_s, u"/etc"_s, u"/usr/bin/"_s}) {
        model->setSmartTroubleshootSelectedFolderPaths({{u"disk"_s, folder}});
        // The repair has to finish and return false. An empty optional, which means that no result
        // came, is not equal to it and fails as well.
        EXPECT_EQ(finish(model->smartExecuteApprovedRepair(repair, step, u"disk"_s)), std::optional(false)) << folder.toStdString();
    }
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_TRUE(log.last().second);
}

// The branch walk.

struct BranchWalkTest : DiagnosisRunTest {
    // Runs a walk to its end and returns its result. It suits walks that need no answer from the
    // user; the others are started detached. The labels stay empty unless the caller has its own
    // for the branch.
    std::optional<bool> walk(const DiagnosticCategory& c, const DiagnosticStep& step, const QString& key,
                             std::optional<QString> fr = std::nullopt, std::optional<QString> en = std::nullopt) {
        useCategory(c);
        return finish(model->smartFollowBranches(c, step, c.id, key, fr, en));
    }
    // Lists the activated keys in order and keeps duplicates, so a key that was visited twice
    // would show.
    QStringList activated(const QString& id) const {
        QStringList keys;
        for (const TroubleshootEvent& e : events(id)) {
            if (const auto* b = e.as<TroubleshootEvent::BranchActivated>()) keys.append(b->problemKey);
        }
        return keys;
    }
};

// The walk starts at the Dock key, finds its probe healthy and queues its fallback, the LSDB key.
// That one is healthy too and names the Dock again, which was already visited, so the walk ends
// after two branches instead of going round forever. The result is false because nothing was
// repaired.
TEST_F(BranchWalkTest, EveryReachableFallbackIsActivatedOnceWhenNoneIsTheProblem) {
    runner->answers.insert(u"probe-dock"_s, CommandResult{0, u"DOCK=ON"_s, {}});
    // finder.lsdb_ok <-> finder.dock_running name each other; the current step is another one.
    const DiagnosticStep current(u"Cur"_s, u"Current"_s, u"probe-cur"_s, false, u"x.current"_s);
    const DiagnosticStep lsdb(u"L"_s, u"LSDB"_s, u"probe-lsdb"_s, false, u"finder.lsdb_ok"_s);
    runner->answers.insert(u"probe-lsdb"_s, CommandResult{0, u"LSDB=OK"_s, {}});
    const DiagnosticCategory c = category(u"net"_s, {current, dockStep(), lsdb}, {},
                                          {{u"finder.dock_running"_s, {u"finder.lsdb_ok"_s}},
                                           {u"finder.lsdb_ok"_s, {u"finder.dock_running"_s}}});
    EXPECT_EQ(walk(c, current, u"finder.dock_running"_s), std::optional(false));
    EXPECT_EQ(activated(u"net"_s), (QStringList{u"finder.dock_running"_s, u"finder.lsdb_ok"_s}));
    EXPECT_TRUE(logLines().contains(u"  ✓ Branch finder.dock_running: check OK, moving on"_s));
    EXPECT_TRUE(logLines().contains(u"  ↪ Active branch: Dock check (finder.dock_running)"_s));
}

// A branch shown to the user needs a title, and several sources can supply one. Each call of walk
// removes the stronger source and checks which one comes next.
TEST_F(BranchWalkTest, LabelsComeFromTheCallerThenAChoiceThenAStepThenTheCurrentStep) {
    const DiagnosticStep asking(u"Q"_s, u"Q"_s, u"echo 'ASK'"_s, false, u"x.user"_s, std::nullopt,
                                UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::multipleChoice, Outcome::continueFlow(),
                                           Outcome::continueFlow(),
                                           {UserPrompt::PromptChoice(u"a"_s, u"Choix Dock"_s, u"Dock choice"_s,
                                                                     Outcome::problemKey(u"finder.dock_running"_s))}));
    const DiagnosticStep current = finderStep();
    const DiagnosticCategory c = category(u"net"_s, {current, asking, dockStep()});
    // Key of the current step: no precheck; no repair: the walk ends false.
    walk(c, current, u"finder.running"_s, u"Mine"_s, u"Mine EN"_s);
    EXPECT_EQ(model->smartTroubleshootActiveBranch().value(u"net"_s), DiagnosticActiveBranch(u"finder.running"_s, u"Mine"_s, u"Mine EN"_s));
    // The Dock probe reports a problem here, so the branch is followed. Both the choice and the
    // Dock step point at this key, and the label of the choice wins.
    runner->answers.insert(u"probe-dock"_s, CommandResult{0, u"DOCK=OFF"_s, {}});
    walk(c, current, u"finder.dock_running"_s);
    EXPECT_TRUE(hasEvent(u"net"_s, TroubleshootEvent::branchActivated(u"finder.dock_running"_s, u"Choix Dock"_s, u"Dock choice"_s)));
    // No choice and no step has this key, so only the title of the current step is left.
    walk(c, current, u"x.nowhere"_s);
    EXPECT_TRUE(hasEvent(u"net"_s, TroubleshootEvent::branchActivated(u"x.nowhere"_s, u"Finder FR"_s, u"Finder check"_s)));
}

// The walk visits finder.running, then its fallback finder.dock_running, whose question sends it
// back to finder.running. A jump to a visited key has to be dropped, or the two would alternate
// without end.
TEST_F(BranchWalkTest, ARedirectJumpsTheQueueButNeverRevisits) {
    // The precheck of finder.dock_running asks; its yes points back at the current key.
    const DiagnosticStep current = finderStep();
    const DiagnosticStep asking(u"Q"_s, u"Q"_s, u"echo 'ASK'"_s, false, u"finder.dock_running"_s, std::nullopt,
                                UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo,
                                           Outcome::problemKey(u"finder.running"_s), Outcome::problem()));
    const DiagnosticCategory c = category(u"net"_s, {current, asking}, {},
                                          {{u"finder.running"_s, {u"finder.dock_running"_s}}});
    useCategory(c);
    auto result = std::make_shared<std::optional<bool>>();
    // Started detached because the walk pauses on a question that the test has to answer. The
    // shared result stays empty until the walk has finished.
    troubleshoot::startDetached(collect(model->smartFollowBranches(c, current, u"net"_s, u"finder.running"_s,
                                                                   std::nullopt, std::nullopt),
                                        result));
    ASSERT_TRUE(waitPrompt(u"net"_s));
    model->answerPendingPrompt(u"net"_s, true);
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional(false));
    EXPECT_EQ(activated(u"net"_s), (QStringList{u"finder.running"_s, u"finder.dock_running"_s}));
}

// Of the three fallbacks k1 is already visited and k3 already queued, so only k2 is added and the
// queue grows from 1 to 2. It goes to the back, behind the branch that was waiting.
TEST(FallbackQueueTest, OnlyUnvisitedUnqueuedKeysAreAppendedWithoutLabels) {
    DiagnosticCategory c;
    c.fallbackProblemKeys.insert(u"k"_s, {u"k1"_s, u"k2"_s, u"k3"_s});
    QList<TroubleshootModel::SmartBranchEntry> queue{{u"k3"_s, u"L"_s, u"L"_s}};
    TroubleshootModel::enqueueSmartFallbackProblemKeys(u"k"_s, c, {u"k1"_s}, queue);
    ASSERT_EQ(queue.size(), 2);
    EXPECT_EQ(queue.last().problemKey, u"k2"_s);
    // A fallback is queued without a label, so its title is looked up when the branch is
    // activated.
    EXPECT_FALSE(queue.last().labelFR.has_value());
    // A key without a fallback list leaves the queue as it is.
    TroubleshootModel::enqueueSmartFallbackProblemKeys(u"other"_s, c, {}, queue);
    EXPECT_EQ(queue.size(), 2);
}

// Repair attempts.

struct AttemptsTest : DiagnosisRunTest {
    // A member, so that a test can add an automatic fix to it before calling attempt.
    DiagnosticStep step = finderStep();
    // Stays empty while the repair loop is waiting for the user; having a value is the sign that
    // the loop has ended.
    std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
    // Returns as soon as the loop is suspended or done. The test then plays the user, answering
    // each approval and question in turn. The key can differ from the step's own.
    void attempt(const DiagnosticCategory& c, const QString& key) {
        useCategory(c);
        troubleshoot::startDetached(collect(model->smartAttemptRepairs(c, step, c.id, key), result));
    }
};

TEST_F(AttemptsTest, AKeyAtTheLimitOffersNothing) {
    const DiagnosticCategory c = category(u"net"_s, {step}, {repairFor(u"R"_s, u"r"_s, {u"finder.running"_s})});
    // Raises the counter to the limit of 3 directly, so the loop meets it on entry without any
    // repair having run.
    for (int i = 0; i < 3; ++i) model->incrementSmartAttemptCount(u"net"_s, u"finder.running"_s);
    attempt(c, u"finder.running"_s);
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional(false));
    EXPECT_EQ(logLines(), QStringList{u"  ⚠ Limit reached: 3 attempts for finder.running."_s});
    EXPECT_TRUE(model->smartTroubleshootPendingRepair().isEmpty());
}

TEST_F(AttemptsTest, TheThirdFailedActionEndsWithoutAskingAgain) {
    // The key "fail" answers each of the commands fail-a to fail-d, so one entry scripts them all.
    runner->answers.insert(u"fail"_s, CommandResult{1, u"REPAIR=KO"_s, {}});
    const DiagnosticCategory c =
        category(u"net"_s, {step},
                 {repairFor(u"A"_s, u"fail-a"_s, {u"finder.running"_s}), repairFor(u"B"_s, u"fail-b"_s, {u"finder.running"_s}),
                  repairFor(u"C"_s, u"fail-c"_s, {u"finder.running"_s}), repairFor(u"D"_s, u"fail-d"_s, {u"finder.running"_s})});
    attempt(c, u"finder.running"_s);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(waitRepair(u"net"_s)) << i;
        model->resolvePendingRepairApproval(u"net"_s, true);
        // After the first and the second failure the user is asked whether to go on. The third one
        // uses up the attempts, so asking again would offer something the loop cannot do, and
        // repair D is left out.
        if (i < 2) {
            ASSERT_TRUE(waitPrompt(u"net"_s)) << i;
            model->answerPendingPrompt(u"net"_s, true);
        }
    }
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional(false));
    EXPECT_TRUE(model->smartTroubleshootPendingPrompt().isEmpty());
    EXPECT_EQ(model->smartTroubleshootAttemptsByProblemKeyByCategory().value(u"net"_s).value(u"finder.running"_s), 3);
    EXPECT_FALSE(runner->commands.contains(u"fail-d"_s));
}

// The safe repair is offered before the advanced one. Declining counts as no attempt, since
// nothing was run, but the repair is remembered and not offered again.
TEST_F(AttemptsTest, DeclinedRepairsAreTriedOnceAndCostNoAttempt) {
    const DiagnosticCategory c = category(u"net"_s, {step},
                                          {repairFor(u"A"_s, u"a"_s, {u"finder.running"_s}),
                                           repairFor(u"B"_s, u"b"_s, {u"finder.running"_s}, ActionRisk::advanced)});
    attempt(c, u"finder.running"_s);
    ASSERT_TRUE(waitRepair(u"net"_s));
    EXPECT_EQ(model->smartTroubleshootPendingRepair().value(u"net"_s).titleEN, u"A"_s);
    model->resolvePendingRepairApproval(u"net"_s, false);
    ASSERT_TRUE(waitRepair(u"net"_s));
    EXPECT_EQ(model->smartTroubleshootPendingRepair().value(u"net"_s).titleEN, u"B"_s);
    model->resolvePendingRepairApproval(u"net"_s, false);
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional(false));
    EXPECT_EQ(model->smartTroubleshootAttemptsByProblemKeyByCategory().value(u"net"_s).value(u"finder.running"_s), 0);
    // Both repairs have been declined, so the list of candidates is empty although the attempt
    // counter still stands at 0.
    EXPECT_TRUE(model->smartCandidateRepairs(c, u"net"_s, u"finder.running"_s).isEmpty());
}

TEST_F(AttemptsTest, AutoFixOfTheStepsOwnKeyIsJudgedByItsRecheck) {
    step.autoFix = AutoFix(u"fix-it"_s, false, u"Réparer"_s, u"Fix it"_s);
    // Exit 0 without any output: the fix itself counts as done, and whether it helped is left to
    // the probe below, which still says FINDER=OFF.
    runner->answers.insert(u"fix-it"_s, CommandResult{0, {}, {}});
    runner->answers.insert(u"probe-finder"_s, CommandResult{0, u"FINDER=OFF"_s, {}});
    const DiagnosticCategory c = category(u"net"_s, {step});
    attempt(c, u"finder.running"_s);
    ASSERT_TRUE(waitRepair(u"net"_s));
    EXPECT_EQ(model->smartTroubleshootPendingRepair().value(u"net"_s).titleEN, u"Fix it"_s);
    model->resolvePendingRepairApproval(u"net"_s, true);
    // The fix ran (a silent success outside the machine-verified categories) but the probe still
    // fails: the user is asked whether to try another action.
    ASSERT_TRUE(waitPrompt(u"net"_s));
    EXPECT_EQ(model->smartTroubleshootPendingPrompt().value(u"net"_s).prompt.questionEN,
              u"The attempted action does not seem to have worked. Try another action?"_s);
    model->answerPendingPrompt(u"net"_s, false);
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional(false));
    // The two events do not agree, and that is intended: the fix reports success because its
    // command ran, while the re-check reports that the problem is still there.
    EXPECT_TRUE(hasEvent(u"net"_s, TroubleshootEvent::autoFixResult(step.id, true, u"Fix it"_s)));
    EXPECT_TRUE(std::any_of(events(u"net"_s).cbegin(), events(u"net"_s).cend(), [](const TroubleshootEvent& e) {
        const auto* r = e.as<TroubleshootEvent::RecheckResult>();
        return r && !r->ok;
    }));
}

// An automatic fix belongs to the problem its step checks. For another key it is no candidate, and
// with no other repair the loop ends without a single event.
TEST_F(AttemptsTest, AnotherKeyNeverOffersTheStepsAutoFix) {
    step.autoFix = AutoFix(u"fix-it"_s, false, u"Réparer"_s, u"Fix it"_s);
    attempt(category(u"net"_s, {step}), u"finder.other"_s);
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional(false));
    EXPECT_TRUE(events(u"net"_s).isEmpty());
}

// Forced resolution.

TEST_F(DiagnosisRunTest, ForcedResolutionDecliningEverythingEndsOperational) {
    // The repairs have the key "k", which no step uses. A forced resolution offers the repairs of
    // the category without first looking for a matching problem.
    useCategory(category(u"net"_s, {finderStep()},
                         {repairFor(u"Zulu"_s, u"z"_s, {u"k"_s}), repairFor(u"Alpha"_s, u"a"_s, {u"k"_s}),
                          repairFor(u"Aggro"_s, u"g"_s, {u"k"_s}, ActionRisk::aggressive)}));
    model->forceSmartResolution(u"net"_s);
    EXPECT_EQ(model->smartTroubleshootModeByCategory().value(u"net"_s), SmartTroubleshootMode::forceResolve);
    QStringList offered;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(waitRepair(u"net"_s));
        offered.append(model->smartTroubleshootPendingRepair().value(u"net"_s).titleEN);
        // Declines each offer. The loop counts on exactly three, one for each repair.
        model->resolvePendingRepairApproval(u"net"_s, false);
    }
    ASSERT_TRUE(waitCompleted(u"net"_s));
    EXPECT_TRUE(allResolved(u"net"_s));
    // The two safe repairs come first, sorted by title. "Aggro" would sort before "Alpha", but its
    // higher risk puts it last.
    EXPECT_EQ(offered, (QStringList{u"Alpha"_s, u"Zulu"_s, u"Aggro"_s}));
    EXPECT_TRUE(logLines().contains(u"  ✅ Force-resolution complete: everything looks operational."_s));
    EXPECT_EQ(logLines().first(), u"=== Force resolution: net EN ==="_s);
}

// The category has repairs but no steps, which a forced resolution must cope with. Stopping after
// the failed repair ends in an unresolved run with one remaining problem, and repair B is not
// tried.
TEST_F(DiagnosisRunTest, ForcedResolutionGivesUpWhenTheUserStopsAfterAFailure) {
    runner->answers.insert(u"fail"_s, CommandResult{2, {}, {}});
    useCategory(category(u"net"_s, {}, {repairFor(u"A"_s, u"fail-a"_s, {u"k"_s}), repairFor(u"B"_s, u"b"_s, {u"k"_s})}));
    model->forceSmartResolution(u"net"_s);
    ASSERT_TRUE(waitRepair(u"net"_s));
    model->resolvePendingRepairApproval(u"net"_s, true);
    ASSERT_TRUE(waitPrompt(u"net"_s));
    // The built-in step stands in for a category without steps.
    EXPECT_EQ(model->smartTroubleshootPendingPrompt().value(u"net"_s).prompt.questionEN,
              u"The attempted action does not seem to have worked. Try another action?"_s);
    model->answerPendingPrompt(u"net"_s, false);
    ASSERT_TRUE(waitCompleted(u"net"_s));
    EXPECT_FALSE(allResolved(u"net"_s));
    EXPECT_TRUE(hasEvent(u"net"_s, TroubleshootEvent::summaryProblemsRemain(1)));
    EXPECT_FALSE(runner->commands.contains(u"b"_s));
    // The repair ran and failed: the apology closes the run.
    EXPECT_TRUE(diagnostics::outcomeSummary(false, events(u"net"_s)).sentence.pick(false).startsWith(u"We're sorry"_s));
}

// A forced resolution whose approved repair found the service it drives absent: the question
// says it could not run (nothing was done) and the verdict that no repair could be tried, without
// the apology for repairs that failed.
TEST_F(DiagnosisRunTest, ForcedResolutionWhoseRepairCouldNotRunSaysSo) {
    // The command exits with 0, but its output says that it was not carried out. The part after
    // the colon names what was absent and appears in the question as the requirement.
    runner->answers.insert(u"nm-a"_s, CommandResult{0, u"NOT_CHECKED_HERE:NetworkManager"_s, {}});
    useCategory(category(u"net"_s, {}, {repairFor(u"A"_s, u"nm-a"_s, {u"k"_s}), repairFor(u"B"_s, u"b"_s, {u"k"_s})}));
    // The language changes the log lines. The question and the summary carry both languages, so
    // each round checks both.
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "fr" : "en");
        language = french ? u"fr"_s : u"en"_s;
        log.clear();
        model->forceSmartResolution(u"net"_s);
        ASSERT_TRUE(waitRepair(u"net"_s));
        model->resolvePendingRepairApproval(u"net"_s, true);
        ASSERT_TRUE(waitPrompt(u"net"_s));
        const UserPrompt question = model->smartTroubleshootPendingPrompt().value(u"net"_s).prompt;
        EXPECT_EQ(question.questionEN,
                  u"This action could not run on this system (nothing was done, requires NetworkManager). Try another action?"_s);
        EXPECT_EQ(question.questionFR,
                  u"Action impossible sur ce système (rien n'a été fait, nécessite NetworkManager). Tenter une autre action ?"_s);
        model->answerPendingPrompt(u"net"_s, false);
        ASSERT_TRUE(waitCompleted(u"net"_s));
        EXPECT_FALSE(allResolved(u"net"_s));
        // Exit code 0 alone must not count as a repair that fixed something.
        EXPECT_FALSE(diagnostics::somethingFixed(events(u"net"_s)));
        const diagnostics::OutcomeSummary outcome = diagnostics::outcomeSummary(false, events(u"net"_s));
        EXPECT_EQ(outcome.sentence.pick(false),
                  u"The problem remains: no repair could be tried on this system (requires NetworkManager). Repair(s) that could not run on this system (nothing was done): \"A\"."_s);
        EXPECT_EQ(outcome.sentence.pick(true),
                  u"Le problème persiste: aucune réparation n'a pu être tentée sur ce système (nécessite NetworkManager). Réparation(s) qui n'ont pas pu s'exécuter sur ce système (rien n'a été fait): \"A FR\"."_s);
        // The log has only the first sentence of the summary. Cutting at the first full stop
        // followed by a space removes that stop, so it is added again: the English line ends with
        // "(requires NetworkManager).".
        EXPECT_TRUE(logLines().contains(u"  ℹ "_s + outcome.sentence.pick(french).section(u". "_s, 0, 0) + u'.'))
            << logLines().join(u'\n').toStdString();
        EXPECT_FALSE(runner->commands.contains(u"b"_s));
    }
}

// The user's answer outweighs the re-check: the Finder probe is healthy after repair A, but the
// user says that the issue remains, so B is offered. The "yes" after B ends the run and C is not
// offered.
TEST_F(DiagnosisRunTest, ForcedResolutionEndsAtTheFirstConfirmedAction) {
    // A key that matches part of the command scripts the three repairs at once.
    runner->answers.insert(u"fix-"_s, CommandResult{0, u"REPAIR=OK"_s, {}});
    useCategory(category(u"net"_s, {finderStep()},
                         {repairFor(u"A"_s, u"fix-a"_s, {u"k"_s}), repairFor(u"B"_s, u"fix-b"_s, {u"k"_s}),
                          repairFor(u"C"_s, u"fix-c"_s, {u"k"_s})}));
    model->forceSmartResolution(u"net"_s);
    ASSERT_TRUE(waitRepair(u"net"_s));
    model->resolvePendingRepairApproval(u"net"_s, true);
    ASSERT_TRUE(waitPrompt(u"net"_s));
    EXPECT_EQ(model->smartTroubleshootPendingPrompt().value(u"net"_s).prompt.questionEN, u"After \"A\", is the issue resolved?"_s);
    model->answerPendingPrompt(u"net"_s, false);
    ASSERT_TRUE(waitPrompt(u"net"_s));  // try another action?
    model->answerPendingPrompt(u"net"_s, true);
    ASSERT_TRUE(waitRepair(u"net"_s));
    EXPECT_EQ(model->smartTroubleshootPendingRepair().value(u"net"_s).titleEN, u"B"_s);
    // The category's re-check passed: no persisting-anomaly line.
    EXPECT_FALSE(logLines().join(u'\n').contains(u"Post-action check"_s));
    model->resolvePendingRepairApproval(u"net"_s, true);
    ASSERT_TRUE(waitPrompt(u"net"_s));
    model->answerPendingPrompt(u"net"_s, true);
    ASSERT_TRUE(waitCompleted(u"net"_s));
    EXPECT_TRUE(allResolved(u"net"_s));
    EXPECT_TRUE(logLines().contains(u"  ✅ Issue resolved after user confirmation."_s));
    EXPECT_FALSE(runner->commands.contains(u"fix-c"_s));
}

// Without repairs there is nothing to force. The call logs one line and returns before it creates
// a state, so the category does not appear to be running.
TEST_F(DiagnosisRunTest, ForcedResolutionWithoutActionsOnlyLogs) {
    useCategory(category(u"net"_s, {finderStep()}));
    model->forceSmartResolution(u"net"_s);
    EXPECT_EQ(logLines(), QStringList{u"No proactive action defined for this category."_s});
    EXPECT_FALSE(model->smartTroubleshootStates().contains(u"net"_s));
}

// The built-in category of that id, as the macOS table writes it.
DiagnosticCategory builtIn(const QString& id) {
    // Returns a copy, which the test can hand to the model and still compare with. An unknown id
    // gives an empty category, so callers first check that there are steps.
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::macOS))
        if (category.id == id) return category;
    return {};
}

// Audio, "I have no sound": the fallback branch checks the mute state (step 3 of 12) and offers
// the basic reset; the question after the reset, and the reset offered again for the next
// problem, never take the step counter back to an earlier step.
TEST_F(DiagnosisRunTest, TheAudioStepCounterNeverGoesBack) {
    const DiagnosticCategory audio = builtIn(u"audio"_s);
    // The counts in this test refer to 12 steps. If the catalogue changes, this fails first and
    // points at the reason.
    ASSERT_EQ(audio.diagnoseSteps.size(), 12);
    useCategory(audio);
    // The keys are fragments of the built-in commands. The answers make the sound play but report
    // the Mac as muted and its volume as 0, so more than one problem calls for the basic reset.
    runner->answers.insert(u"afplay"_s, CommandResult{0, u"PLAYED"_s, {}});
    runner->answers.insert(u"return \"MUTED="_s, CommandResult{0, u"MUTED=true"_s, {}});
    runner->answers.insert(u"return \"VOLUME="_s, CommandResult{0, u"VOLUME=0"_s, {}});
    runner->answers.insert(u"Réglages audio de base appliqués"_s, CommandResult{0, u"Réglages audio de base appliqués"_s, {}});
    // Reads the step the way the screen does, from the state and the events together. The index
    // starts at 0, so 1 is added to get the number shown.
    const auto counter = [&] {
        return diagnostics::diagnosticStepIndex(state(u"audio"_s), audio, events(u"audio"_s)) + 1;
    };
    model->startSmartDiagnosis(u"audio"_s);
    int furthest = 0;
    int resets = 0;
    QStringList seen;
    // Plays the user until the run completes. The limit of 40 rounds ends the test if the run
    // keeps asking.
    for (int round = 0; round < 40 && !state(u"audio"_s).is<SmartTroubleshootState::Completed>(); ++round) {
        ASSERT_TRUE(waitUntil([&] {
            return state(u"audio"_s).is<SmartTroubleshootState::Completed>() ||
                   model->smartTroubleshootContinuations.contains(u"audio"_s) ||
                   model->smartTroubleshootPromptContinuations.contains(u"audio"_s);
        }));
        // The wait above also ends on completion, when there is nothing left to answer.
        if (state(u"audio"_s).is<SmartTroubleshootState::Completed>()) break;
        const int shown = counter();
        // Equal is allowed, since an offer and the question after it belong to the same step. The
        // message lists what was shown so far, which locates the first step back.
        EXPECT_GE(shown, furthest) << "after " << seen.join(u" | "_s).toStdString();
        furthest = std::max(furthest, shown);
        if (model->smartTroubleshootContinuations.contains(u"audio"_s)) {
            const QString title = model->smartTroubleshootPendingRepair().value(u"audio"_s).titleEN;
            seen.append(QString::number(shown) + u"/12 offer "_s + title);
            const bool basicReset = title == u"Basic audio reset"_s;
            resets += basicReset ? 1 : 0;
            // The basic reset, once; every other offer declined.
            model->resolvePendingRepairApproval(u"audio"_s, basicReset && resets == 1);
            continue;
        }
        const SmartPendingPrompt pending = model->smartTroubleshootPendingPrompt().value(u"audio"_s);
        seen.append(QString::number(shown) + u"/12 ask "_s + pending.prompt.questionEN);
        if (pending.prompt.type == UserPrompt::UserPromptType::multipleChoice) {
            model->choosePendingPromptOption(u"audio"_s, u"no_sound"_s);
        } else {
            // Nothing helps; another action each time one is offered.
            model->answerPendingPrompt(u"audio"_s, pending.prompt.questionEN.contains(u"Try another action"_s));
        }
    }
    EXPECT_GE(resets, 2) << "the basic reset is offered again for the next problem: " << seen.join(u" | "_s).toStdString();
    // Makes sure that the run got past the opening question; a counter that stayed at 1 would also
    // have passed the comparison in the loop.
    EXPECT_GE(furthest, 3) << seen.join(u" | "_s).toStdString();
}

// A question answered "No" that confirms a problem reads as failed on the run's line and in
// the technical details, not as the OK its marker line printed; "Yes" reads OK.
TEST_F(DiagnosisRunTest, AQuestionsBadgeFollowsItsAnswer) {
    const DiagnosticCategory usb = builtIn(u"usb"_s);
    ASSERT_FALSE(usb.diagnoseSteps.isEmpty());
    // The test answers the first step, so that step must be a question.
    ASSERT_TRUE(usb.diagnoseSteps.first().userPrompt.has_value());
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        useCategory(usb);
        model->startSmartDiagnosis(u"usb"_s);
        ASSERT_TRUE(waitPrompt(u"usb"_s));
        model->answerPendingPrompt(u"usb"_s, yes);
        // The run goes on: to the repair of the confirmed problem, or to the next step.
        ASSERT_TRUE(waitUntil([&] {
            // The answer is handled after the call returns, so the test waits for the question to
            // be gone and for a sign that the run moved on. Reading the badge earlier could show
            // the state before the verdict.
            return !model->smartTroubleshootPromptContinuations.contains(u"usb"_s) &&
                   (model->smartTroubleshootContinuations.contains(u"usb"_s) ||
                    model->smartTroubleshootCommandHistory().value(u"usb"_s).size() > 1 ||
                    state(u"usb"_s).is<SmartTroubleshootState::Completed>());
        }));
        const QList<SmartShellTimelineStep> timeline = model->smartTroubleshootShellTimeline().value(u"usb"_s);
        ASSERT_FALSE(timeline.isEmpty());
        EXPECT_EQ(timeline.first().status, yes ? SmartShellStepStatus::success : SmartShellStepStatus::failure);
        const QList<TroubleshootCommandExecution> history = model->smartTroubleshootCommandHistory().value(u"usb"_s);
        ASSERT_FALSE(history.isEmpty());
        // The history entry and the timeline must agree, although the command behind the question
        // is the same for both answers.
        EXPECT_EQ(history.first().reading, yes ? CommandReading::ok : CommandReading::failed);
        if (!yes) {
            // The line over the step card while the repair waits: the question, failed.
            ASSERT_TRUE(waitRepair(u"usb"_s));
            // Uses the function that picks the line for the screen, because while an approval
            // waits the line shown is the one of the step that led to it.
            const auto line = diagnostics::currentShellStepLine(model->smartTroubleshootShellTimeline().value(u"usb"_s),
                                                                state(u"usb"_s));
            ASSERT_TRUE(line.has_value());
            EXPECT_EQ(diagnostics::shellTimelineStepRow(line->status).statusText.pick(false), u"KO"_s);
            EXPECT_EQ(diagnostics::lastStepProblemDetail(events(u"usb"_s)), u"Issue confirmed by user"_s);
        }
        // Ends the run at whatever point it has reached, so the second pass starts with an empty
        // timeline and history.
        model->cancelSmartDiagnosis(u"usb"_s, false);
        ASSERT_TRUE(waitReleased(u"usb"_s));
    }
}

}  // namespace
