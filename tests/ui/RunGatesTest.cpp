/*
 * Drives ContentView through the gates between asking for an action and running it: the parameter
 * sheet, the administrator session and the confirmation its risk calls for. A recording view model
 * shows what really ran, and a manual scheduler holds the timers until a test releases them, so
 * delays are checked without waiting. Work left to the main loop has to be awaited or given a turn
 * before its result is read. Further tests cover the result toast, the open-modal state, and what
 * a tab change resets at once and one turn later.
 */
#include "tests/support/FakeFileRevealer.h"
#include "tests/support/QmlTestHelper.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ActionFixtures.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/platform/UrlOpener.h"
#include "Velmoras/ui/ContentView.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// The view is declared last and so destroyed first, while the model and the scheduler it was given
// still exist.
class RunGatesTest : public ::testing::Test {
protected:
    RecordingViewModel vm;
    ManualScheduler timers;
    ContentView view;
    void SetUp() override {
        view.setScheduler(timers.scheduler());
        view.setViewModel(vm.get());
    }
    // Runs the main loop until the administrator activation has ended.
    void finishActivation() {
        // A failed ASSERT here leaves only this helper, not the test that called it, so the
        // caller's own checks still run.
        ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning() && !vm.probePending(); }));
        // One more turn lets work queued by the end of the activation take effect before the test
        // looks.
        runOneMainTurn();
    }
};

TEST_F(RunGatesTest, SafeActionWithoutParametersRunsAtOnce) {
    // In a dry run the steps are logged but not executed, so the log can show that all three were
    // reached.
    vm->general()->setDryRun(true);
    view.requestActionRun(makeAction(u"Flush DNS"_s, ActionRisk::safe));
    // Checked before any waiting: with no gate in the way, the request reaches the model within
    // the same call.
    EXPECT_EQ(vm.runs(), QStringList{u"Flush DNS"_s});
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); }));
    EXPECT_EQ(vm.newLogLines().filter(u"[DRY-RUN]"_s), (QStringList{u"[DRY-RUN] echo 1"_s, u"[DRY-RUN] echo 2"_s, u"[DRY-RUN] echo 3"_s}));
    EXPECT_FALSE(view.isAnyModalPresented());
    EXPECT_FALSE(view.hasPendingAction());
}

TEST_F(RunGatesTest, AdministratorStepAnywhereNeedsTheSession) {
    // The 2 marks the third step, counted from 0. The first two need no rights, yet the gate must
    // close before the first one starts rather than halfway through.
    view.requestActionRun(makeAction(u"Third step admin"_s, ActionRisk::safe, 2));
    EXPECT_TRUE(view.adminAlertVisible());
    EXPECT_EQ(view.pendingActionTitle(), u"Third step admin"_s);
    EXPECT_TRUE(vm.runs().isEmpty());
    view.cancelAdminAlert();
    EXPECT_FALSE(view.hasPendingAction());
    // A later session change runs nothing.
    vm->admin()->setAdminSessionActive(true);
    // No timer means that no retry was armed, so the cancelled action cannot come back later
    // either.
    EXPECT_TRUE(timers.isEmpty());
    EXPECT_TRUE(vm.runs().isEmpty());
}

TEST_F(RunGatesTest, EnableAdminThenAggressiveSheetForTheSameAction) {
    // Needs both gates: step 0 asks for the administrator session, and the risk asks for its own
    // confirmation.
    view.requestActionRun(makeAction(u"Rebuild caches"_s, ActionRisk::aggressive, 0));
    ASSERT_TRUE(view.adminAlertVisible());
    view.enableAdminFromAlert();
    finishActivation();
    EXPECT_EQ(vm.adminActivations(), 1);
    EXPECT_TRUE(vm->admin()->adminSessionActive());
    // The action is taken up again after the retry delay, not at once.
    EXPECT_FALSE(view.showAggressiveConfirm());
    ASSERT_TRUE(timers.runNext(ContentView::adminRetryDelayMs));
    // Opening the session does not replace the risk confirmation. The resumed action goes through
    // the remaining gate and stops at the sheet, still without a run.
    EXPECT_TRUE(view.showAggressiveConfirm());
    EXPECT_EQ(view.pendingActionTitle(), u"Rebuild caches"_s);
    EXPECT_TRUE(vm.runs().isEmpty());
}

TEST_F(RunGatesTest, FailedActivationDropsThePendingAction) {
    vm.probe = RecordingViewModel::AdminProbe::fails;
    view.requestActionRun(makeAction(u"Needs admin"_s, ActionRisk::safe, 0));
    view.enableAdminFromAlert();
    finishActivation();
    EXPECT_FALSE(view.hasPendingAction());

    // Same when the probe finishes later.
    vm.probe = RecordingViewModel::AdminProbe::pending;
    view.requestActionRun(makeAction(u"Needs admin"_s, ActionRisk::safe, 0));
    view.enableAdminFromAlert();
    // The probe starts some time after the button is pressed, so wait for it before giving its
    // result.
    ASSERT_TRUE(waitUntil([this] { return vm.probePending(); }));
    // The action is held for as long as the outcome is open, and dropped only once the failure is
    // known.
    EXPECT_TRUE(view.hasPendingAction());
    vm.finishProbe(false);
    finishActivation();
    EXPECT_FALSE(view.hasPendingAction());
    // A session opened later from the sidebar card starts nothing.
    vm->admin()->setAdminSessionActive(true);
    EXPECT_TRUE(timers.isEmpty());
    EXPECT_TRUE(vm.runs().isEmpty());
}

TEST_F(RunGatesTest, SuccessfulDelayedProbeResumesOnce) {
    vm.probe = RecordingViewModel::AdminProbe::pending;
    view.requestActionRun(makeAction(u"Needs admin"_s, ActionRisk::safe, 1));
    view.enableAdminFromAlert();
    ASSERT_TRUE(waitUntil([this] { return vm.probePending(); }));
    vm.finishProbe(true);
    finishActivation();
    // Exactly one retry timer may be armed. The action is safe, so firing the timer runs it with
    // no further question.
    EXPECT_EQ(timers.runAll(ContentView::adminRetryDelayMs), 1);
    EXPECT_EQ(vm.runs(), QStringList{u"Needs admin"_s});
    // Closing and reopening the session must not arm another retry, since that would run the same
    // action twice.
    vm->admin()->setAdminSessionActive(false);
    vm->admin()->setAdminSessionActive(true);
    EXPECT_EQ(timers.pendingCount(ContentView::adminRetryDelayMs), 0);
    EXPECT_EQ(vm.runs().size(), 1);
}

TEST_F(RunGatesTest, AdvancedConfirmationRunsWithEmptyValues) {
    view.requestActionRun(makeAction(u"Tweak"_s, ActionRisk::advanced));
    EXPECT_TRUE(view.advancedAlertVisible());
    EXPECT_TRUE(view.isAnyModalPresented());
    view.confirmAdvanced();
    // The run is recorded within the confirming call, which also clears the pending action and
    // closes the alert.
    EXPECT_EQ(vm.runs().size(), 1);
    EXPECT_FALSE(view.hasPendingAction());
    EXPECT_FALSE(view.isAnyModalPresented());

    view.requestActionRun(makeAction(u"Tweak"_s, ActionRisk::advanced));
    view.cancelAdvancedConfirm();
    // Still the one run from the confirmed round above: cancelling adds none.
    EXPECT_EQ(vm.runs().size(), 1);
    EXPECT_FALSE(view.hasPendingAction());
}

TEST_F(RunGatesTest, ParameterSheetPresetsDefaultsThenRunsWithShownValues) {
    vm->general()->setDryRun(true);
    // The -1 stands for no administrator step, so the parameter sheet is the first thing to open.
    view.requestActionRun(makeAction(u"Schedule"_s, ActionRisk::safe, -1,
                                     {makeParameter(u"hour"_s, u"3"_s), makeParameter(u"label"_s, QString())}));
    ASSERT_TRUE(view.showParamConfig());
    const QVariantMap shown = view.paramConfigValues();
    EXPECT_EQ(shown.value(u"hour"_s).toString(), u"3"_s);
    // A parameter with an empty default still gets an entry, so the sheet knows of it before
    // anything is typed.
    EXPECT_TRUE(shown.contains(u"label"_s));
    view.setParameterValue(u"label"_s, u"night's"_s);
    // A key that none of the action's parameters has; setting it must not disturb the run.
    view.setParameterValue(u"unknown"_s, u"x"_s);
    view.confirmParameters();
    EXPECT_EQ(vm.runs(), QStringList{u"Schedule"_s});
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); }));
    // The chosen values reach the command lines, each one quoted as one shell word.
    const QStringList lines = vm.newLogLines();
    const QStringList dryLines = lines.filter(u"[DRY-RUN] echo 1 "_s);
    // Guards the index accesses below and prints the whole log on failure, since a wrong count
    // alone would not explain itself.
    ASSERT_EQ(dryLines.size(), 1) << lines.join(u'\n').toStdString();
    // A single-quoted shell word cannot contain a single quote, so the word has to be closed after
    // night and the quote written separately. The check stops at that point and does not fix which
    // way of escaping follows.
    EXPECT_TRUE(dryLines[0].startsWith(u"[DRY-RUN] echo 1 '3' 'night'"_s)) << dryLines[0].toStdString();
    // No placeholder braces may be left once the values are filled in.
    EXPECT_FALSE(dryLines[0].contains(u"{{"_s));
    EXPECT_FALSE(view.hasPendingAction());
}

TEST_F(RunGatesTest, ParameterSheetStillPassesTheRiskGate) {
    vm->general()->setDryRun(true);
    view.requestActionRun(makeAction(u"Advanced with parameter"_s, ActionRisk::advanced, -1, {makeParameter(u"n"_s, u"5"_s)}));
    view.confirmParameters();
    // Confirming the parameters is not a confirmation of the risk: nothing has run yet, and the
    // chosen values wait together with the action.
    EXPECT_TRUE(vm.runs().isEmpty());
    ASSERT_TRUE(view.advancedAlertVisible());
    view.confirmAdvanced();
    EXPECT_EQ(vm.runs().size(), 1);
    // A request made during a run is refused, so the first action has to end before the second is
    // asked for.
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); }));
    // Shows that the value 5 survived the alert between the sheet and the run.
    EXPECT_TRUE(vm.newLogLines().contains(u"[DRY-RUN] echo 1 '5'"_s));

    view.requestActionRun(makeAction(u"Aggressive with parameter"_s, ActionRisk::aggressive, -1, {makeParameter(u"n"_s, u"7"_s)}));
    view.confirmParameters();
    ASSERT_TRUE(view.showAggressiveConfirm());
    // Both acknowledgements and the typed word are needed before the run is accepted; the word may
    // be in lower case.
    view.setAggressiveAckRisk(true);
    view.setAggressiveAckBackup(true);
    view.setAggressiveToken(u"executer"_s);
    view.runAggressive();
    EXPECT_EQ(vm.runs().size(), 2);
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); }));
    EXPECT_TRUE(vm.newLogLines().contains(u"[DRY-RUN] echo 1 '7'"_s));
}

TEST_F(RunGatesTest, ParameterCancelDropsTheAction) {
    // The advanced risk is chosen on purpose: if cancelling went on to the next gate, its alert
    // would show up in the checks below.
    view.requestActionRun(makeAction(u"P"_s, ActionRisk::advanced, -1, {makeParameter(u"n"_s, u"1"_s)}));
    view.cancelParameters();
    EXPECT_FALSE(view.showParamConfig());
    EXPECT_FALSE(view.hasPendingAction());
    EXPECT_FALSE(view.advancedAlertVisible());
    EXPECT_TRUE(vm.runs().isEmpty());
}

TEST_F(RunGatesTest, LiveRunStopsAtTheFirstUnavailableStepAndTheResultShowsInTheToast) {
    view.requestActionRun(makeAction(u"Flush DNS"_s, ActionRisk::safe));
    // This is no dry run, so the steps are really attempted. The stored result marks the end and
    // is what the toast is built from.
    ASSERT_TRUE(waitUntil([this] { return vm->catalog()->lastCompletedAction().has_value(); }));
    // The first step fails as unavailable; the others are not tried.
    EXPECT_EQ(vm.newLogLines().mid(1), (QStringList{u"$ Step 1"_s, u"echo 1"_s, u"Step unavailable on this system"_s,
                                                    u"Failure (code 126) on action: Step 1"_s}));
    EXPECT_FALSE(vm->catalog()->lastCompletedAction()->success);
    EXPECT_TRUE(view.showResultToast());
    EXPECT_EQ(view.toastTitle(), u"Flush DNS"_s);
    EXPECT_FALSE(view.toastSuccess());
    // A run while another one is in progress is refused.
    vm->general()->setIsRunning(true);
    // The running flag was raised by hand, so this request meets a busy model without needing a
    // long action.
    view.requestActionRun(makeAction(u"Second"_s, ActionRisk::safe));
    // The refused action leaves no recorded run, only the log line checked next.
    EXPECT_EQ(vm.runs(), QStringList{u"Flush DNS"_s});
    EXPECT_EQ(vm.newLogLines().constLast(), u"An execution is already running."_s);
}

struct TokenCase {
    const char* name;
    const char16_t* token;
    bool ackRisk;
    bool ackBackup;
    bool enabled;
};

class AggressiveTokenTest : public ::testing::TestWithParam<TokenCase> {};

// Each row builds its own model and view, so nothing ticked or typed for one row can reach the
// next.
TEST_P(AggressiveTokenTest, RunButtonFollowsAcknowledgementsAndWord) {
    RecordingViewModel vm;
    ContentView view;
    view.setViewModel(vm.get());
    view.requestActionRun(makeAction(u"Wipe"_s, ActionRisk::aggressive));
    ASSERT_TRUE(view.showAggressiveConfirm());
    view.setAggressiveAckRisk(GetParam().ackRisk);
    view.setAggressiveAckBackup(GetParam().ackBackup);
    view.setAggressiveToken(QString::fromUtf16(GetParam().token));
    EXPECT_EQ(view.aggressiveRunEnabled(), GetParam().enabled);
    // Called even when the button would be disabled: the method has to check the conditions
    // itself, and a row that is not enabled must end with no run.
    view.runAggressive();
    EXPECT_EQ(vm.runs().size(), GetParam().enabled ? 1 : 0);
    // An accepted run has already closed the sheet, so only the refused rows need dismissing. Both
    // ways must meet the same clean-up checks below.
    if (!GetParam().enabled) view.dismissAggressive();
    // Any way out leaves nothing behind.
    EXPECT_FALSE(view.aggressiveAckRisk());
    EXPECT_FALSE(view.aggressiveAckBackup());
    EXPECT_TRUE(view.aggressiveToken().isEmpty());
    EXPECT_FALSE(view.hasPendingAction());
}

// Letter case and surrounding white space do not matter, so "  ExEcUtEr\n" passes, but É is not E
// and a missing letter is not forgiven. The last two rows have the right word and lack one
// acknowledgement each, which shows that neither can be left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, AggressiveTokenTest,
    ::testing::Values(TokenCase{"exact", u"EXECUTER", true, true, true}, TokenCase{"lowerCase", u"executer", true, true, true},
                      TokenCase{"mixedWithSpaces", u"  ExEcUtEr\n", true, true, true},
                      TokenCase{"accented", u"EXÉCUTER", true, true, false}, TokenCase{"letterMissing", u"EXECUTR", true, true, false},
                      TokenCase{"riskNotAcknowledged", u"EXECUTER", false, true, false},
                      TokenCase{"backupNotAcknowledged", u"EXECUTER", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunGatesTest, ToastHideTimerRestartsWithEachResult) {
    // The result is set directly on the catalog, so the toast is tested without running an action.
    vm->catalog()->setLastCompletedAction(CompletedAction{u"First"_s, true, 2.04});
    EXPECT_TRUE(view.showResultToast());
    EXPECT_EQ(view.toastTitle(), u"First"_s);
    EXPECT_DOUBLE_EQ(view.toastDuration(), 2.04);
    EXPECT_EQ(timers.pendingCount(ContentView::toastHideDelayMs), 1);
    vm->catalog()->setLastCompletedAction(CompletedAction{u"Second"_s, false, 1.0});
    EXPECT_EQ(view.toastTitle(), u"Second"_s);
    EXPECT_FALSE(view.toastSuccess());
    // The first result's hide time passes: the second stays for its own full delay.
    ASSERT_TRUE(timers.runNext(ContentView::toastHideDelayMs));
    EXPECT_TRUE(view.showResultToast());
    // This is the timer armed by the second result, the only one that may hide its toast.
    ASSERT_TRUE(timers.runNext(ContentView::toastHideDelayMs));
    EXPECT_FALSE(view.showResultToast());
}

TEST_F(RunGatesTest, ToastFollowsTheTitleOfTheLastResult) {
    vm->catalog()->setLastCompletedAction(CompletedAction{u"Same"_s, true, 1.0});
    ASSERT_TRUE(timers.runNext(ContentView::toastHideDelayMs));
    EXPECT_FALSE(view.showResultToast());
    // Another result of the same action shows nothing new; no result at all neither.
    vm->catalog()->setLastCompletedAction(CompletedAction{u"Same"_s, false, 3.0});
    EXPECT_FALSE(view.showResultToast());
    // Clearing the result also clears the title the toast compares with, which is why the same
    // title counts as new two lines further down.
    vm->catalog()->setLastCompletedAction(std::nullopt);
    EXPECT_FALSE(view.showResultToast());
    vm->catalog()->setLastCompletedAction(CompletedAction{u"Same"_s, true, 1.0});
    EXPECT_TRUE(view.showResultToast());
}

TEST_F(RunGatesTest, AnyModalFollowsWhatIsActuallyOpen) {
    int announcements = 0;
    // Counts the signal so the test can check that a sheet's change is announced, and announced
    // once.
    QObject::connect(&view, &ContentView::modalStateChanged, [&announcements] { ++announcements; });
    EXPECT_FALSE(view.isAnyModalPresented());
    // A flag without its action shows no alert.
    view.setShowAdvancedConfirm(true);
    EXPECT_FALSE(view.isAnyModalPresented());
    view.setShowAdvancedConfirm(false);
    // The features' own sheets count, and their changes are announced.
    announcements = 0;
    vm->cleanup()->setShowRestartAfterCleanupSheet(true);
    EXPECT_TRUE(view.isAnyModalPresented());
    // Exactly one: no announcement would leave listeners with an old state, and two would mean
    // that one change is reported twice.
    EXPECT_EQ(announcements, 1);
    // Each sheet is closed before the next one opens. Otherwise a sheet left open would keep the
    // answer true and hide a missing check for the next.
    vm->cleanup()->setShowRestartAfterCleanupSheet(false);
    vm->antimalware()->setAntimalwareShowSandboxSheet(true);
    EXPECT_TRUE(view.isAnyModalPresented());
    vm->antimalware()->setAntimalwareShowSandboxSheet(false);
    // The duplicates tab's removal confirmation and the folder-grant sheet.
    announcements = 0;
    view.duplicatesTab()->setShowDuplicateDeleteConfirm(true);
    EXPECT_TRUE(view.isAnyModalPresented());
    EXPECT_EQ(announcements, 1);
    view.duplicatesTab()->setShowDuplicateDeleteConfirm(false);
    // Asking for access to the user folders is what opens the folder-grant sheet; there is no flag
    // to set directly.
    vm->duplicates()->authorizeDuplicateUserFolders();
    EXPECT_TRUE(view.isAnyModalPresented());
    vm->duplicates()->cancelDuplicateUserFolderGrant();
    // The detail sheet counts as open while this id is not empty, so setting an empty one closes
    // it.
    vm->catalog()->setSelectedActionResultDetail(u"result-1"_s);
    EXPECT_TRUE(view.isAnyModalPresented());
    vm->catalog()->setSelectedActionResultDetail({});
    vm->admin()->setShowStartupPrivilegesPrompt(true);
    EXPECT_TRUE(view.isAnyModalPresented());
    vm->admin()->setShowStartupPrivilegesPrompt(false);
    // With everything closed again the answer has to return to false, which shows that none of the
    // sheets above stayed behind.
    EXPECT_FALSE(view.isAnyModalPresented());
    view.requestActionRun(makeAction(u"A"_s, ActionRisk::safe, 0));
    EXPECT_TRUE(view.isAnyModalPresented());
    view.cancelAdminAlert();
    EXPECT_FALSE(view.isAnyModalPresented());
}

TEST_F(RunGatesTest, TabChangeActsAtOnceAndOneTurnLater) {
    // One group of two files with the same hash and size, enough for the tests to see whether the
    // results are kept or cleared.
    const DuplicateGroup group{u"abc"_s, 10, {DuplicateFileItem{u"/home/u/a"_s, 10, {}, {}}, DuplicateFileItem{u"/home/u/b"_s, 10, {}, {}}}};
    // The sensor programs are the macOS side's.
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    view.setActiveTabRaw(u"scan"_s);
    // The scan tab leaves the sensors alone, so the change seen further down comes from the memory
    // tab.
    EXPECT_FALSE(vm->sensors()->autoIStatsAttemptedThisLaunch);
    vm->cleanup()->setShowCleanConfirm(true);
    vm->duplicates()->setDuplicateGroups({group});
    // At once: the memory tab prepares the sensor modules.
    view.selectSidebarTab(u"ramManager"_s);
    EXPECT_TRUE(vm->sensors()->autoIStatsAttemptedThisLaunch);
    // The clean-up confirmation and the duplicate groups are still there straight after the
    // switch, because the reset is left to the next turn.
    EXPECT_TRUE(vm->cleanup()->showCleanConfirm());
    EXPECT_EQ(vm->duplicates()->duplicateGroups().size(), 1);
    // One turn later: the tools no longer shown forget their results.
    runOneMainTurn();
    EXPECT_FALSE(vm->cleanup()->showCleanConfirm());
    EXPECT_TRUE(vm->duplicates()->duplicateGroups().isEmpty());

    // The duplicates tab keeps its own results; choosing the active tab again does nothing.
    view.selectSidebarTab(u"duplicates"_s);
    // Set after the switch but before the turn, so the reset still to come finds results in place
    // and must spare them, as their own tab is now the active one.
    vm->duplicates()->setDuplicateGroups({group});
    runOneMainTurn();
    view.selectSidebarTab(u"duplicates"_s);
    runOneMainTurn();
    EXPECT_EQ(vm->duplicates()->duplicateGroups().size(), 1);

    // The active Diagnostics tab chosen again returns to its problem chooser.
    vm->troubleshoot()->setSelectedDiagnosticCategoryId(u"audio"_s);
    // Arriving from another tab keeps the chosen category. Only the second selection below, made
    // while the tab is already active, clears it.
    view.selectSidebarTab(u"diagnostics"_s);
    EXPECT_EQ(vm->troubleshoot()->selectedDiagnosticCategoryId(), u"audio"_s);
    vm->troubleshoot()->setDiagnosticDetailsExpanded(true);
    view.selectSidebarTab(u"diagnostics"_s);
    EXPECT_EQ(view.activeTabRaw(), u"diagnostics"_s);
    EXPECT_TRUE(vm->troubleshoot()->selectedDiagnosticCategoryId().isEmpty());
    EXPECT_FALSE(vm->troubleshoot()->diagnosticDetailsExpanded());
}

// The smart-sort summary that sends the user to the log ("see the log": files it could not move
// or put back) keeps its undo while the Logs tab is read; leaving for any other tab, or for the
// Logs tab from a summary that points nowhere, ends the offer as before.
TEST_F(RunGatesTest, TheSmartSortUndoOutlivesAVisitToTheLogItPointsTo) {
    SmartSortModel& sort = *vm->smartSort();
    // Puts the model in the state of a finished sort with one move that can be undone. The failed
    // count is the only thing that varies, and it decides whether the summary points to the log.
    const auto summaryWithUndo = [&sort](int failed) {
        // A single empty record is enough: the test checks only that the list is kept.
        sort.setSmartSortMoveRecords({SmartSortMoveRecord{}});
        sort.setSmartSortUndoAvailable(true);
        sort.setSmartSortScanState(SmartSortScanState::OrganizeCompleted{1, 0});
        sort.setSmartSortWizardStep(SmartSortWizardStep::summary);
        sort.setSmartSortOrganizeFailedCount(failed);
    };
    view.selectSidebarTab(u"smartSort"_s);
    runOneMainTurn();
    summaryWithUndo(2);
    view.selectSidebarTab(u"logs"_s);
    runOneMainTurn();
    // With two failures the summary points to the log, so the undo, its records and the wizard
    // step must all survive the deferred reset.
    EXPECT_TRUE(sort.smartSortUndoAvailable());
    EXPECT_EQ(sort.smartSortMoveRecords().size(), 1);
    EXPECT_EQ(sort.smartSortWizardStep(), SmartSortWizardStep::summary);
    // Back on smart sort, the undo is still there.
    view.selectSidebarTab(u"smartSort"_s);
    runOneMainTurn();
    EXPECT_TRUE(sort.smartSortUndoAvailable());
    // From the log to another tool: the wizard starts over.
    view.selectSidebarTab(u"logs"_s);
    // The turn is needed so that the reset for this visit has run before the next tab is chosen.
    runOneMainTurn();
    view.selectSidebarTab(u"duplicates"_s);
    runOneMainTurn();
    EXPECT_FALSE(sort.smartSortUndoAvailable());
    EXPECT_EQ(sort.smartSortWizardStep(), SmartSortWizardStep::chooseFolders);

    // A summary that sends nobody to the log is reset on the way to it.
    view.selectSidebarTab(u"smartSort"_s);
    runOneMainTurn();
    // The undo is offered as before but nothing failed, so the visit to the log gets no exception
    // this time.
    summaryWithUndo(0);
    view.selectSidebarTab(u"logs"_s);
    runOneMainTurn();
    EXPECT_FALSE(sort.smartSortUndoAvailable());
}

}  // namespace

namespace {
// A desktop with no browser: every address is refused.
class RefusingUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override {
        // Keeps the address before refusing it, so the test can check what was asked for.
        asked.append(url);
        return false;
    }
    QList<QUrl> asked;
};
}  // namespace

TEST_F(RunGatesTest, BugReportWithoutABrowserSaysSoInTheToast) {
    RefusingUrlOpener noBrowser;
    view.setUrlOpener(&noBrowser);
    view.openBugReportPage();
    // Guards first() below and shows that the refusal is not followed by another try.
    ASSERT_EQ(noBrowser.asked.size(), 1);
    EXPECT_TRUE(noBrowser.asked.first().toString().endsWith(u"/en/bugs.html#bug-report"_s));
    EXPECT_TRUE(view.showResultToast());
    EXPECT_FALSE(view.toastSuccess());
    EXPECT_EQ(view.toastTitle(), u"No browser could be opened"_s);
    // This toast goes through the same hide timer as an action's result.
    EXPECT_EQ(timers.pendingCount(ContentView::toastHideDelayMs), 1);

    // With a browser the page opens and no toast shows.
    ASSERT_TRUE(timers.runNext(ContentView::toastHideDelayMs));
    RecordingUrlOpener browser;
    view.setUrlOpener(&browser);
    vm->language()->setAppLanguage(AppLanguage::french);
    view.openBugReportPage();
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_TRUE(browser.opened.first().toString().endsWith(u"/bugs.html#bug-report"_s));
    // Needed beside the ending check, because an address ending in "/en/bugs.html#bug-report"
    // would satisfy that one too.
    EXPECT_FALSE(browser.opened.first().toString().contains(u"/en/"_s));
    // The refusal's toast was hidden by its timer above, so a toast seen here could only come from
    // this second call.
    EXPECT_FALSE(view.showResultToast());
}

namespace {

// A reveal button whose item nothing could show says so in the toast, in the window's language.
TEST_F(RunGatesTest, RevealThatNothingOpensSaysSoInTheToast) {
    const QString file = QDir::homePath() + u"/report.txt"_s;
    QFile out(file);
    // Creates an empty file, so the path to reveal really exists and the failure comes from the
    // revealer alone.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    // Scripts the fake revealer's answer; it has to be set before the reveal is asked for.
    fakeFileRevealer().outcome = FileRevealer::Outcome::failed;
    vm->language()->setAppLanguage(AppLanguage::french);
    vm->revealInFinder(file);
    EXPECT_TRUE(view.showResultToast());
    EXPECT_FALSE(view.toastSuccess());
    EXPECT_EQ(view.toastTitle(), u"Aucun gestionnaire de fichiers n'a pu être ouvert"_s);

    // Hides the first toast, so that the check after the second reveal cannot be misled by it.
    ASSERT_TRUE(timers.runNext(ContentView::toastHideDelayMs));
    fakeFileRevealer().outcome = FileRevealer::Outcome::selected;
    vm->revealInFinder(file);
    EXPECT_FALSE(view.showResultToast());
    // Both requests reached the revealer with the same path: the missing toast comes from the
    // successful outcome, not from a skipped reveal.
    EXPECT_EQ(fakeFileRevealer().revealedPaths, (QStringList{file, file}));
}

}  // namespace
