#include "tests/support/QmlTestHelper.h"
#include "tests/ui/ActionFixtures.h"
#include "tests/ui/RecordingMainWindowModel.h"

#include "Velmoras/ui/ContentView.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

class RunGatesTest : public ::testing::Test {
protected:
    RecordingMainWindowModel model;
    ContentView view;
    void SetUp() override { view.setModel(&model); }
};

TEST_F(RunGatesTest, SafeActionWithoutParametersRunsAtOnce) {
    view.requestActionRun(makeAction(u"Flush DNS"_s, ActionRisk::safe));
    ASSERT_EQ(model.runs.size(), 1);
    EXPECT_EQ(model.runs[0].title, u"Flush DNS"_s);
    EXPECT_TRUE(model.runs[0].values.isEmpty());
    EXPECT_FALSE(view.isAnyModalPresented());
    EXPECT_FALSE(view.hasPendingAction());
}

TEST_F(RunGatesTest, AdministratorStepAnywhereNeedsTheSession) {
    view.requestActionRun(makeAction(u"Third step admin"_s, ActionRisk::safe, 2));
    EXPECT_TRUE(view.adminAlertVisible());
    EXPECT_EQ(view.pendingActionTitle(), u"Third step admin"_s);
    EXPECT_TRUE(model.runs.isEmpty());
    view.cancelAdminAlert();
    EXPECT_FALSE(view.hasPendingAction());
    // A later session change runs nothing.
    model.setAdminSessionActive(true);
    QmlTestHelper::processEvents(250);
    EXPECT_TRUE(model.runs.isEmpty());
}

TEST_F(RunGatesTest, EnableAdminThenAggressiveSheetForTheSameAction) {
    view.requestActionRun(makeAction(u"Rebuild caches"_s, ActionRisk::aggressive, 0));
    ASSERT_TRUE(view.adminAlertVisible());
    view.enableAdminFromAlert();
    EXPECT_EQ(model.adminActivations, 1);
    EXPECT_FALSE(view.showAggressiveConfirm());
    QmlTestHelper::processEvents(250);
    EXPECT_TRUE(view.showAggressiveConfirm());
    EXPECT_EQ(view.pendingActionTitle(), u"Rebuild caches"_s);
    EXPECT_TRUE(model.runs.isEmpty());
}

TEST_F(RunGatesTest, FailedActivationDropsThePendingAction) {
    model.probe = RecordingMainWindowModel::AdminProbe::fails;
    view.requestActionRun(makeAction(u"Needs admin"_s, ActionRisk::safe, 0));
    view.enableAdminFromAlert();
    EXPECT_FALSE(view.hasPendingAction());

    // Same when the probe finishes later.
    model.probe = RecordingMainWindowModel::AdminProbe::pending;
    view.requestActionRun(makeAction(u"Needs admin"_s, ActionRisk::safe, 0));
    view.enableAdminFromAlert();
    EXPECT_TRUE(view.hasPendingAction());
    model.finishProbe(false);
    EXPECT_FALSE(view.hasPendingAction());
    // A session opened later from the sidebar card starts nothing.
    model.setAdminSessionActive(true);
    QmlTestHelper::processEvents(250);
    EXPECT_TRUE(model.runs.isEmpty());
}

TEST_F(RunGatesTest, SuccessfulDelayedProbeResumesOnce) {
    model.probe = RecordingMainWindowModel::AdminProbe::pending;
    view.requestActionRun(makeAction(u"Needs admin"_s, ActionRisk::safe, 1));
    view.enableAdminFromAlert();
    model.finishProbe(true);
    QmlTestHelper::processEvents(250);
    ASSERT_EQ(model.runs.size(), 1);
    EXPECT_EQ(model.runs[0].title, u"Needs admin"_s);
    model.setAdminSessionActive(false);
    model.setAdminSessionActive(true);
    QmlTestHelper::processEvents(250);
    EXPECT_EQ(model.runs.size(), 1);
}

TEST_F(RunGatesTest, AdvancedConfirmationRunsWithEmptyValues) {
    view.requestActionRun(makeAction(u"Tweak"_s, ActionRisk::advanced));
    EXPECT_TRUE(view.advancedAlertVisible());
    EXPECT_TRUE(view.isAnyModalPresented());
    view.confirmAdvanced();
    ASSERT_EQ(model.runs.size(), 1);
    EXPECT_FALSE(view.hasPendingAction());
    EXPECT_FALSE(view.isAnyModalPresented());

    view.requestActionRun(makeAction(u"Tweak"_s, ActionRisk::advanced));
    view.cancelAdvancedConfirm();
    EXPECT_EQ(model.runs.size(), 1);
    EXPECT_FALSE(view.hasPendingAction());
}

TEST_F(RunGatesTest, ParameterSheetPresetsDefaultsThenRunsWithShownValues) {
    view.requestActionRun(makeAction(u"Schedule"_s, ActionRisk::safe, -1,
                                     {makeParameter(u"hour"_s, u"3"_s), makeParameter(u"label"_s, QString())}));
    ASSERT_TRUE(view.showParamConfig());
    const QVariantMap shown = view.paramConfigValues();
    EXPECT_EQ(shown.value(u"hour"_s).toString(), u"3"_s);
    EXPECT_TRUE(shown.contains(u"label"_s));
    view.setParameterValue(u"label"_s, u"night"_s);
    view.setParameterValue(u"unknown"_s, u"x"_s);
    view.confirmParameters();
    ASSERT_EQ(model.runs.size(), 1);
    EXPECT_EQ(model.runs[0].values, (ActionParameterValues{{u"hour"_s, u"3"_s}, {u"label"_s, u"night"_s}}));
    EXPECT_FALSE(view.hasPendingAction());
}

TEST_F(RunGatesTest, ParameterSheetStillPassesTheRiskGate) {
    view.requestActionRun(makeAction(u"Advanced with parameter"_s, ActionRisk::advanced, -1, {makeParameter(u"n"_s, u"5"_s)}));
    view.confirmParameters();
    EXPECT_TRUE(model.runs.isEmpty());
    ASSERT_TRUE(view.advancedAlertVisible());
    view.confirmAdvanced();
    ASSERT_EQ(model.runs.size(), 1);
    EXPECT_EQ(model.runs[0].values.value(u"n"_s), u"5"_s);

    view.requestActionRun(makeAction(u"Aggressive with parameter"_s, ActionRisk::aggressive, -1, {makeParameter(u"n"_s, u"7"_s)}));
    view.confirmParameters();
    ASSERT_TRUE(view.showAggressiveConfirm());
    view.setAggressiveAckRisk(true);
    view.setAggressiveAckBackup(true);
    view.setAggressiveToken(u"executer"_s);
    view.runAggressive();
    ASSERT_EQ(model.runs.size(), 2);
    EXPECT_EQ(model.runs[1].values.value(u"n"_s), u"7"_s);
}

TEST_F(RunGatesTest, ParameterCancelDropsTheAction) {
    view.requestActionRun(makeAction(u"P"_s, ActionRisk::advanced, -1, {makeParameter(u"n"_s, u"1"_s)}));
    view.cancelParameters();
    EXPECT_FALSE(view.showParamConfig());
    EXPECT_FALSE(view.hasPendingAction());
    EXPECT_FALSE(view.advancedAlertVisible());
    EXPECT_TRUE(model.runs.isEmpty());
}

struct TokenCase {
    const char* name;
    const char16_t* token;
    bool ackRisk;
    bool ackBackup;
    bool enabled;
};

class AggressiveTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(AggressiveTokenTest, RunButtonFollowsAcknowledgementsAndWord) {
    RecordingMainWindowModel model;
    ContentView view;
    view.setModel(&model);
    view.requestActionRun(makeAction(u"Wipe"_s, ActionRisk::aggressive));
    ASSERT_TRUE(view.showAggressiveConfirm());
    view.setAggressiveAckRisk(GetParam().ackRisk);
    view.setAggressiveAckBackup(GetParam().ackBackup);
    view.setAggressiveToken(QString::fromUtf16(GetParam().token));
    EXPECT_EQ(view.aggressiveRunEnabled(), GetParam().enabled);
    view.runAggressive();
    EXPECT_EQ(model.runs.size(), GetParam().enabled ? 1 : 0);
    if (!GetParam().enabled) view.dismissAggressive();
    // Any way out leaves nothing behind.
    EXPECT_FALSE(view.aggressiveAckRisk());
    EXPECT_FALSE(view.aggressiveAckBackup());
    EXPECT_TRUE(view.aggressiveToken().isEmpty());
    EXPECT_FALSE(view.hasPendingAction());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AggressiveTokenTest,
    ::testing::Values(TokenCase{"exact", u"EXECUTER", true, true, true}, TokenCase{"lowerCase", u"executer", true, true, true},
                      TokenCase{"mixedWithSpaces", u"  ExEcUtEr\n", true, true, true},
                      TokenCase{"accented", u"EXÉCUTER", true, true, false}, TokenCase{"letterMissing", u"EXECUTR", true, true, false},
                      TokenCase{"riskNotAcknowledged", u"EXECUTER", false, true, false},
                      TokenCase{"backupNotAcknowledged", u"EXECUTER", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunGatesTest, ToastHideTimerRestartsWithEachResult) {
    model.setLastCompletedAction(CompletedActionResult{u"First"_s, true, 2.04});
    EXPECT_TRUE(view.showResultToast());
    EXPECT_EQ(view.toastTitle(), u"First"_s);
    QmlTestHelper::processEvents(2000);
    model.setLastCompletedAction(CompletedActionResult{u"Second"_s, false, 1.0});
    EXPECT_EQ(view.toastTitle(), u"Second"_s);
    EXPECT_FALSE(view.toastSuccess());
    // The first result's hide time passes: the second stays for its own full delay.
    QmlTestHelper::processEvents(2000);
    EXPECT_TRUE(view.showResultToast());
    QmlTestHelper::processEvents(1700);
    EXPECT_FALSE(view.showResultToast());
}

TEST_F(RunGatesTest, AnyModalFollowsWhatIsActuallyOpen) {
    EXPECT_FALSE(view.isAnyModalPresented());
    // A flag without its action shows no alert.
    view.setShowAdvancedConfirm(true);
    EXPECT_FALSE(view.isAnyModalPresented());
    view.setShowAdvancedConfirm(false);
    view.setShowRestartAfterCleanupSheet(true);
    EXPECT_TRUE(view.isAnyModalPresented());
    view.setShowRestartAfterCleanupSheet(false);
    view.setAntimalwareShowSandboxSheet(true);
    EXPECT_TRUE(view.isAnyModalPresented());
    view.setAntimalwareShowSandboxSheet(false);
    model.setShowStartupPrivilegesPrompt(true);
    EXPECT_TRUE(view.isAnyModalPresented());
    model.setShowStartupPrivilegesPrompt(false);
    view.requestActionRun(makeAction(u"A"_s, ActionRisk::safe, 0));
    EXPECT_TRUE(view.isAnyModalPresented());
    view.cancelAdminAlert();
    EXPECT_FALSE(view.isAnyModalPresented());
}

TEST_F(RunGatesTest, TabChangeActsAtOnceAndOneTurnLater) {
    view.setActiveTabRaw(u"scan"_s);
    EXPECT_TRUE(model.immediateTabs.isEmpty());
    view.setShowCleanConfirm(true);
    view.selectSidebarTab(u"logs"_s);
    EXPECT_EQ(model.immediateTabs, QList<AppTab>{AppTab::logs});
    EXPECT_TRUE(model.deferredTabs.isEmpty());
    QmlTestHelper::processEvents();
    EXPECT_EQ(model.deferredTabs, QList<AppTab>{AppTab::logs});
    EXPECT_FALSE(view.showCleanConfirm());
    view.setSelectedDiagnosticCategoryId(u"audio"_s);
    view.selectSidebarTab(u"diagnostics"_s);
    view.setSelectedDiagnosticCategoryId(u"audio"_s);
    view.setDiagnosticDetailsExpanded(true);
    view.selectSidebarTab(u"diagnostics"_s);
    EXPECT_EQ(view.activeTabRaw(), u"diagnostics"_s);
    EXPECT_TRUE(view.selectedDiagnosticCategoryId().isEmpty());
    EXPECT_FALSE(view.diagnosticDetailsExpanded());
    EXPECT_EQ(model.immediateTabs.size(), 2);
}

}  // namespace
