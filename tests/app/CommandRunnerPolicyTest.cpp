/*
 * Drives the view model's command runner with a fake in place of the process launcher, so a test
 * sees which commands got through and chooses the output and exit code they give back. Commands
 * enter through run() or through the catalogue. The tests then compare the outcome, the commands
 * recorded in executed and the log lines added since startupLines. The command policy is one
 * shared object, so tests that depend on it set its system before they send a command, and
 * TearDown sets it back to the current one.
 */
#include "tests/app/ViewModelTestSupport.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/model/DefaultsKeys.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

// The view model's titled runner consults the command policy: a catalogue line written for
// macOS never reaches the command runner on another system, while the application's own
// commands and dry runs behave as before.
class CommandRunnerPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppViewModel::Services services;
        // The fake answers synchronously: it records the command, replays outputLines, then
        // completes with exitCode, all before it returns. An empty executed list therefore proves
        // that a command was stopped before the launcher.
        services.runCommand = [this](const QString& command, bool, std::function<void(const QString&, bool)> onLine,
                                     std::function<void(const CommandOutcome&)> done) {
            executed.append(command);
            for (const QString& line : outputLines) onLine(line, false);
            done(CommandOutcome{exitCode, outputLines.join(u'\n'), {}});
        };
        vm = std::make_unique<AppViewModel>(services);
        // Start-up must have finished before its log lines are counted, or late ones would show up
        // in newLines() as if the test had caused them.
        settle(*vm);
        startupLines = vm->general()->logs().size();
    }
    void TearDown() override { CommandPolicy::shared().setSystem(CommandPolicy::currentSystem()); }

    // Sends one step and waits until its completion has filled outcome. If the wait fails the
    // result is empty, so callers assert it before they dereference it.
    std::optional<CommandOutcome> run(const QString& command, AppViewModel::CommandSource source) {
        std::optional<CommandOutcome> outcome;
        // Marked as running by hand, so that a later check of isRunning() shows that the step
        // itself cleared the flag.
        vm->general()->setIsRunning(true);
        vm->runCommandStep(u"Diagnostic"_s, command, false, false, [&outcome](const CommandOutcome& o) { outcome = o; }, source);
        EXPECT_TRUE(waitUntil([&outcome] { return outcome.has_value(); }));
        return outcome;
    }
    // Appended lines are published on a later turn of the main loop, so one turn has to run before
    // the log is read.
    QStringList newLines() {
        runOneMainTurn();
        return logLines(*vm).mid(startupLines);
    }

    std::unique_ptr<AppViewModel> vm;
    QStringList executed;
    QStringList outputLines;
    int exitCode = 0;
    qsizetype startupLines = 0;
};

TEST_F(CommandRunnerPolicyTest, CatalogueLineIsRefusedOnThisSystemAndReportedAsAFailure) {
    // Forcing the system makes the refusal independent of the machine the test runs on.
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    // The messages compared below are localized, so the language is fixed to English in both the
    // store and the view model.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    vm->language()->setAppLanguage(AppLanguage::english);
    const auto outcome = run(u"sw_vers; pmset -g batt"_s, AppViewModel::CommandSource::catalog);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitCode, AppViewModel::unavailableExitCode);
    EXPECT_EQ(outcome->error, u"Unavailable on this system"_s);
    // The refusal comes before the launcher, yet the completion is still called and the running
    // flag is cleared.
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_FALSE(vm->general()->isRunning());
    const QStringList lines = newLines();
    EXPECT_TRUE(lines.contains(u"Unavailable on this system: Diagnostic"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"Failure Diagnostic (code 126)"_s)) << lines.join(u'\n').toStdString();
}

TEST_F(CommandRunnerPolicyTest, CatalogueLineRunsOnMacOSButNeverWithAnUnfilledPlaceholder) {
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    auto outcome = run(u"sw_vers"_s, AppViewModel::CommandSource::catalog);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitCode, 0);
    EXPECT_EQ(executed, QStringList{u"sw_vers"_s});

    // The placeholder was never filled in, so the line is refused even though the policy says
    // macOS. The size of executed stays at 1, from the sw_vers run above.
    outcome = run(u"defaults write com.apple.dock tilesize {{size}}"_s, AppViewModel::CommandSource::catalog);
    ASSERT_TRUE(outcome);
    EXPECT_NE(outcome->exitCode, 0);
    EXPECT_EQ(executed.size(), 1);
}

TEST_F(CommandRunnerPolicyTest, DryRunLogsTheLineAndApplicationCommandsStillRun) {
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    vm->general()->setDryRun(true);
    // Dry run takes precedence over the policy: the same kind of catalogue line that is refused on
    // this system ends with code 0 and is only logged.
    auto outcome = run(u"sw_vers"_s, AppViewModel::CommandSource::catalog);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitCode, 0);
    EXPECT_TRUE(newLines().contains(u"[DRY-RUN] sw_vers"_s));
    EXPECT_TRUE(executed.isEmpty());

    vm->general()->setDryRun(false);
    // The policy still says other, but a command from the application itself is not held to it.
    // Comparing the whole list also shows that the dry run left nothing in it.
    outcome = run(u"id -u"_s, AppViewModel::CommandSource::application);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(executed, QStringList{u"id -u"_s});
}

TEST_F(CommandRunnerPolicyTest, CatalogueActionRunsOnMacOSWithQuotedValuesAndStopsAtItsFirstStepHere) {
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    vm->language()->setAppLanguage(AppLanguage::english);
    const QList<CommandStep> steps{CommandStep(u"Flush"_s, u"dscacheutil -flushcache"_s, false),
                                   CommandStep(u"Resize"_s, u"defaults write com.apple.dock tilesize {{size}}"_s, false),
                                   CommandStep(u"Restart"_s, u"killall Dock"_s, true)};
    // The parameter's name matches the {{size}} placeholder in the second step. The value passed
    // at run time is the one pasted in, not the 48 given here.
    const OptimizerAction action(u"Dock"_s, QString(), ActionCategory::maintenance, ActionRisk::safe, steps, std::nullopt,
                                 std::nullopt, {ActionParameter(u"size"_s, u"size"_s, ActionParameter::ParameterType::text(), u"48"_s)});
    // Waits for both a completed action and an idle view model. A result left from an earlier run
    // would meet the first condition at once, which is why lastCompletedAction is emptied before
    // the second run.
    const auto runAndWait = [this, &action] {
        vm->catalog()->runOptimizerAction(action, {{u"size"_s, u"64; rm -rf ~"_s}});
        ASSERT_TRUE(waitUntil([this] { return vm->catalog()->lastCompletedAction().has_value() && !vm->general()->isRunning(); }));
    };

    // On macOS every step runs in order, the user's text pasted as one quoted word.
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    runAndWait();
    EXPECT_EQ(executed, (QStringList{u"dscacheutil -flushcache"_s, u"defaults write com.apple.dock tilesize '64; rm -rf ~'"_s,
                                     u"killall Dock"_s}));
    EXPECT_TRUE(vm->catalog()->lastCompletedAction()->success);

    // Here nothing runs: the first step fails as unavailable and the run stops there.
    executed.clear();
    vm->catalog()->setLastCompletedAction(std::nullopt);
    // Lets the lines of the macOS run be published before they are counted, so that newLines()
    // afterwards holds only those of the refused run.
    runOneMainTurn();
    startupLines = vm->general()->logs().size();
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    runAndWait();
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_FALSE(vm->catalog()->lastCompletedAction()->success);
    // The recorded state names the step that failed, Flush, and carries the code of an unavailable
    // command, 126.
    EXPECT_EQ(vm->catalog()->actionStates().value(action.id), ActionRunState::failure(u"Flush"_s, 126));
    const QStringList lines = newLines();
    EXPECT_TRUE(lines.contains(u"Step unavailable on this system"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"Failure (code 126) on action: Flush"_s)) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(lines.contains(u"$ Restart"_s));
}

TEST_F(CommandRunnerPolicyTest, RealSwitchHereIsRefusedBeforeItFlipsWhileDryRunKeepsTheWantedState) {
    const OptimizerAction toggle(u"Dock"_s, QString(), ActionCategory::tweaks, ActionRisk::safe,
                                 {CommandStep(u"On"_s, u"defaults write com.apple.dock autohide -bool true"_s, false)},
                                 ToggleInfo(u"defaults read com.apple.dock autohide"_s, u"defaults delete com.apple.dock autohide"_s, false));
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    vm->catalog()->applyToggle(toggle, true);
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); }));
    EXPECT_TRUE(executed.isEmpty());
    // A refused switch leaves no entry at all, which is different from an entry that says off.
    EXPECT_FALSE(vm->catalog()->toggleStates().contains(toggle.id));
    EXPECT_FALSE(newLines().contains(u"Toggle failed: Dock"_s));

    vm->general()->setDryRun(true);
    vm->catalog()->applyToggle(toggle, true);
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); }));
    EXPECT_TRUE(executed.isEmpty());
    // Nothing was executed, but the dry run still records the requested state, true.
    EXPECT_TRUE(vm->catalog()->toggleStates().value(toggle.id));
}

TEST_F(CommandRunnerPolicyTest, AStepLogsItsOutcomeAfterItsOutputAndAlwaysReportsIt) {
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    vm->language()->setAppLanguage(AppLanguage::english);
    // The fake replays these two lines and then reports code 2, so the step has both output and a
    // failure to log.
    outputLines = {u"first"_s, u"second"_s};
    exitCode = 2;
    const auto outcome = run(u"printf x"_s, AppViewModel::CommandSource::application);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitCode, 2);  // the completion receives the failure too
    EXPECT_FALSE(vm->general()->isRunning());
    // The whole list is compared, so the failure line must come after the output and no other line
    // may appear.
    EXPECT_EQ(newLines(), QStringList({u"first"_s, u"second"_s, u"Failure Diagnostic (code 2)"_s}));
}

}  // namespace
}  // namespace velmoras::test
