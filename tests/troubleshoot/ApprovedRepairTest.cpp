/*
 * Sends approved repairs and automatic fixes through the troubleshooting model and checks how each
 * run is judged. A test puts canned results in `runner->answers`, lets the model run the repair or
 * fix for one category, then reads back what was recorded: the repair's final state, the
 * category's events and command history, the log, and the commands that reached the runner. The
 * category matters as much as the output, since a silent exit 0 counts as success in some
 * categories and as failure in others. When the step behind the repair has a probe of its own,
 * that probe runs again afterwards and decides the answer.
 */
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenRules.h"
#include "tests/troubleshoot/TroubleshootRunFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Every test here starts from a step that asks the user. Such a step has no probe worth repeating,
// so the runner's command list holds the repair's own commands and nothing else.
struct ApprovedRepairTest : testing::Test, test::TroubleshootRunFixture {
    DiagnosticStep asked = DiagnosticStep(
        u"Q"_s, u"Q"_s, u"echo 'USER_X'"_s, false, u"x.user"_s, std::nullopt,
        UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo, UserPrompt::PromptOutcome::resolved(),
                   UserPrompt::PromptOutcome::problem()));

    // The repair lists the key of `asked`, so the two belong together. Its risk is safe, and what
    // varies between tests is the steps.
    DiagnosticRepair repairOf(QList<CommandStep> steps) {
        return DiagnosticRepair(u"Réparer"_s, u"Repair"_s, {}, {}, ActionRisk::safe, std::move(steps), {u"x.user"_s});
    }
    // Waits for the run to end and returns the model's yes or no. Tests compare it with a filled
    // optional, so an empty answer fails them too. Without `step`, the repair runs on behalf of
    // `asked`, which means no re-check follows.
    std::optional<bool> execute(const DiagnosticRepair& repair, const QString& category,
                                const std::optional<DiagnosticStep>& step = std::nullopt) {
        return finish(model->smartExecuteApprovedRepair(repair, step.value_or(asked), category));
    }
    // Results are kept under the repair's id, so pass the same repair object that was given to
    // `execute`, not a second one built alike.
    ActionRunState stateOf(const DiagnosticRepair& repair) { return model->diagnosticRepairResults().value(repair.id); }
};

struct JudgeCase {
    // Becomes the end of the test's name in GoogleTest, so it must be unique within the suite and
    // hold just letters, digits and underscores.
    const char* name;
    QString category;
    QString output;
    int exitCode;
    ActionRunState expected;  // the repair's final state
};

class RepairJudgementTest : public ApprovedRepairTest, public testing::WithParamInterface<JudgeCase> {};

// One step is enough to show the judgement. The yes or no is derived from the expected state, so a
// case can't contradict itself: `failure("Fix it", 99)` also means the answer must be false, and
// `success(0)` that it must be true.
TEST_P(RepairJudgementTest, StepJudgedByItsMarkersAndExitCode) {
    const JudgeCase& c = GetParam();
    runner->answers.insert(u"fix"_s, CommandResult{c.exitCode, c.output, {}});
    const DiagnosticRepair repair = repairOf({CommandStep(u"Fix it"_s, u"fix"_s, false)});
    const bool succeeded = c.expected.is<ActionRunState::Success>();
    EXPECT_EQ(execute(repair, c.category), std::optional(succeeded));
    EXPECT_EQ(stateOf(repair), c.expected);
}

// Read the cases in pairs. The same silent exit 0 fails in "finder" and succeeds in "audio". A
// good marker doesn't rescue a bad exit code: REPAIR=OK with exit 1 stays a failure with code 1. A
// bad marker overrules a good exit code: WRITE_FAIL with exit 0 is a failure, recorded as 99
// because the step's own 0 would read as success.
INSTANTIATE_TEST_SUITE_P(
    Markers, RepairJudgementTest,
    testing::Values(JudgeCase{"silentMachineVerifiedFails", u"finder"_s, {}, 0, ActionRunState::failure(u"Fix it"_s, 99)},
                    JudgeCase{"silentAudioSucceeds", u"audio"_s, {}, 0, ActionRunState::success(0)},
                    JudgeCase{"repairOkButExitOne", u"audio"_s, u"REPAIR=OK"_s, 1, ActionRunState::failure(u"Fix it"_s, 1)},
                    JudgeCase{"writeFailExitZero", u"audio"_s, u"WRITE_FAIL"_s, 0, ActionRunState::failure(u"Fix it"_s, 99)},
                    JudgeCase{"repairOkMachineVerified", u"finder"_s, u"REPAIR=OK"_s, 0, ActionRunState::success(0)},
                    // The line found the service it drives absent: nothing was repaired, even
                    // where a silent exit 0 would count.
                    JudgeCase{"serviceAbsentIsNoSuccess", u"network"_s, u"NOT_CHECKED_HERE"_s, 0,
                              ActionRunState::failure(u"Fix it"_s, 99)}),
    [](const testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

// A restart is advised after a network reset that ran, whatever its end; one whose line found
// NetworkManager absent did nothing: it is no applied repair (no restart, nothing fixed), its
// result says why, and the run keeps it as a repair that could not run here.
struct ResetCase {
    const char* name;
    // The order counts: the same "not running" result gives a different outcome as the first step
    // than as the second.
    QList<CommandResult> steps;  // what each step of the reset prints
    bool applied;
};

class NetworkResetTest : public ApprovedRepairTest, public testing::WithParamInterface<ResetCase> {};

// The repair covers "network.ping_ok" and is run for the "network" category, where the events are
// then looked up.
TEST_P(NetworkResetTest, IsAppliedOnlyWhenSomethingOfItRan) {
    const ResetCase& c = GetParam();
    QList<CommandStep> steps;
    for (qsizetype i = 0; i < c.steps.size(); ++i) {
        // Each step gets a command of its own, "reset-step-0", "reset-step-1" and so on, so that
        // each can be given a different answer.
        const QString command = u"reset-step-"_s + QString::number(i);
        runner->answers.insert(command, c.steps.at(i));
        steps.append(CommandStep(u"Reset network config"_s, command, false));
    }
    const DiagnosticRepair reset(u"Réinitialiser la configuration réseau"_s, u"Reset network configuration"_s, {}, {},
                                 ActionRisk::aggressive, steps, {u"network.ping_ok"_s});
    // The yes or no is left unread on purpose: a reset that ran and failed, like the one ending
    // with exit 62, answers differently from one that worked, yet both count as applied.
    execute(reset, u"network"_s);
    const QList<TroubleshootEvent> events = model->smartTroubleshootEvents().value(u"network"_s);
    EXPECT_EQ(diagnostics::networkResetApplied(events), c.applied);
    EXPECT_EQ(diagnostics::somethingFixed(events), c.applied);
    // What follows describes a reset that did nothing, so the applied cases end here.
    if (c.applied) return;
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last(), TroubleshootEvent::repairResult(reset.id, false,
                                                             u"Not checked on this system (requires NetworkManager)"_s));
    // The event stores the English sentence, and the row built from it for the screen offers both
    // languages. The French one can therefore appear even though the stored text is English.
    const std::optional<diagnostics::EventRow> row = diagnostics::troubleshootEventRow(events.last());
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->text.pick(true), u"Non vérifié sur ce système (nécessite NetworkManager)"_s) << "our own words follow the language";
    // Also covers the case with two steps: its second step would exit 0, but it must not be sent
    // once the first has found the service absent.
    EXPECT_EQ(runner->commands.size(), 1) << "nothing after the step that could not run";
}

// The exit code is 0, so the marker alone tells this from a success. The name after the colon is
// what the recorded reason shows as "requires NetworkManager".
const CommandResult notRunning{0, u"NOT_CHECKED_HERE:NetworkManager"_s, {}};

// The third and fifth cases mirror each other. A profile deleted by step one followed by "not
// running" in step two counts as applied, because something was changed. "Not running" in step one
// means nothing was, whatever a later step would have answered.
INSTANTIATE_TEST_SUITE_P(
    Reset, NetworkResetTest,
    testing::Values(ResetCase{"ran", {CommandResult{0, u"PROFILE_DELETED=Wired\nIFACE=eth0"_s, {}}}, true},
                    ResetCase{"ranAndFailed", {CommandResult{62, u"PROFILE_DELETED=Wired\nNO_ROUTE"_s, {}}}, true},
                    ResetCase{"ranThenFoundTheServiceGone", {CommandResult{0, u"PROFILE_DELETED=Wired"_s, {}}, notRunning}, true},
                    ResetCase{"networkManagerNotRunning", {notRunning}, false},
                    ResetCase{"networkManagerNotRunningBeforeASecondStep", {notRunning, CommandResult{0, {}, {}}}, false}),
    [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// The same for an automatic fix: one whose line found NetworkManager absent fixed nothing.
TEST_F(ApprovedRepairTest, AFixThatCouldNotRunIsNotApplied) {
    for (const bool runs : {true, false}) {
        SCOPED_TRACE(runs ? "runs" : "service absent");
        // Both passes share one model and one runner. Without clearing the answers and the events,
        // the fix that worked in the first pass would still be listed in the second, and
        // `somethingFixed` would stay true.
        runner->answers.clear();
        runner->answers.insert(u"renew"_s, runs ? CommandResult{0, u"IP=192.168.1.20"_s, {}} : notRunning);
        model->setSmartTroubleshootEvents({});
        const AutoFix fix{u"renew"_s, false, u"Renouveler le bail DHCP"_s, u"Renew DHCP lease"_s};
        EXPECT_EQ(finish(model->smartApplyAutoFix(fix, asked, u"network"_s)), std::optional(runs));
        const QList<TroubleshootEvent> events = model->smartTroubleshootEvents().value(u"network"_s);
        EXPECT_EQ(diagnostics::somethingFixed(events), runs);
        ASSERT_FALSE(events.isEmpty());
        if (!runs) {
            EXPECT_EQ(events.last(), TroubleshootEvent::autoFixResult(asked.id, false,
                                                                      u"Not checked on this system (requires NetworkManager)"_s));
        }
    }
}

// A folder entry with an empty path counts as no folder chosen. The run ends with exit 1 under a
// label that stands for the missing choice, not for the step "Chmod", which was never reached.
// French is set to show that this label and the event's text follow the language.
TEST_F(ApprovedRepairTest, FolderRepairWithoutAFolderStopsBeforeAnyCommand) {
    language = u"fr"_s;
    DiagnosticRepair repair = repairOf({CommandStep(u"Chmod"_s, u"chmod u+rw '{{TARGET_FOLDER_PATH}}'"_s, true)});
    repair.requiresFolderSelection = true;
    model->setSmartTroubleshootSelectedFolderPaths({{u"disk"_s, QString()}});
    EXPECT_EQ(execute(repair, u"disk"_s), std::optional(false));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_EQ(stateOf(repair), ActionRunState::failure(u"Sélection dossier"_s, 1));
    EXPECT_EQ(model->smartTroubleshootEvents().value(u"disk"_s).last(),
              TroubleshootEvent::repairResult(repair.id, false, u"Sélectionnez d'abord un dossier"_s));
}

// The template already has quotes around the folder placeholder, and they must not be doubled. For
// the path /Users/me/Bob's the apostrophe closes the quoted part, is added inside double quotes,
// and the quoting opens again, so the shell sees one word. The mount placeholder has no quotes in
// the template and still comes out quoted, as '/'. The step's administrator flag must reach the
// runner with the command.
TEST_F(ApprovedRepairTest, ChosenFolderIsQuotedIntoTheCommandAndWinsOverDiskValues) {
    DiagnosticRepair repair = repairOf({CommandStep(u"Chmod"_s, u"chmod -R u+rw '{{TARGET_FOLDER_PATH}}' {{DISK_TARGET_MOUNT}}"_s, true)});
    repair.requiresFolderSelection = true;
    model->setSmartTroubleshootSelectedFolderPaths({{u"disk"_s, u"/Users/me/Bob's"_s}});
    EXPECT_EQ(execute(repair, u"disk"_s), std::optional(true));
    EXPECT_EQ(runner->commands, QStringList{u"chmod -R u+rw '/Users/me/Bob'\"'\"'s' '/'"_s});
    EXPECT_TRUE(runner->adminFlags.first());
}

// The folder is filled in but `OTHER` has no value, so the whole line is held back instead of
// being run with a placeholder in it. The log names just the missing one, and the state carries
// the step's title with exit 2, unlike the exit 1 of a missing folder.
TEST_F(ApprovedRepairTest, MissingParametersStopWithExitTwoAndNoTimelineEntry) {
    DiagnosticRepair repair = repairOf({CommandStep(u"Move"_s, u"mv {{TARGET_FOLDER_PATH}} {{OTHER}}"_s, false)});
    repair.requiresFolderSelection = true;
    model->setSmartTroubleshootSelectedFolderPaths({{u"disk"_s, u"/tmp/x"_s}});
    EXPECT_EQ(execute(repair, u"disk"_s), std::optional(false));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_EQ(stateOf(repair), ActionRunState::failure(u"Move"_s, 2));
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const auto& l) {
        return l == std::make_pair(u"Missing parameters: OTHER."_s, true);
    }));
    EXPECT_TRUE(model->smartTroubleshootShellTimeline().value(u"disk"_s).isEmpty());
}

// "audio" is chosen because the unanswered first step must pass in silence. The second exits 3, so
// "third" is never sent and the state names step "Two".
TEST_F(ApprovedRepairTest, FirstFailingStepEndsTheRepair) {
    runner->answers.insert(u"second"_s, CommandResult{3, {}, u"boom"_s});
    const DiagnosticRepair repair = repairOf({CommandStep(u"One"_s, u"first"_s, false), CommandStep(u"Two"_s, u"second"_s, false),
                                             CommandStep(u"Three"_s, u"third"_s, false)});
    EXPECT_EQ(execute(repair, u"audio"_s), std::optional(false));
    EXPECT_EQ(runner->commands, (QStringList{u"first"_s, u"second"_s}));
    EXPECT_EQ(stateOf(repair), ActionRunState::failure(u"Two"_s, 3));
    const auto history = model->smartTroubleshootCommandHistory().value(u"audio"_s);
    ASSERT_EQ(history.size(), 2);
    // The result's output is empty and "boom" stands in its last field, so the snippet must take
    // its text from there.
    EXPECT_EQ(history.last().outputSnippet, u"boom"_s);
}

// With no steps the repair's own state is success(0), but the answer is false: the probe runs
// again, prints NOT_RUNNING, and the step becomes a problem. State and answer are separate things,
// one for the repair's commands and one for whether the problem is gone.
TEST_F(ApprovedRepairTest, SuccessOfAProbedStepIsReCheckedAndAnEmptyRepairSucceedsAtOnce) {
    runner->answers.insert(u"pgrep"_s, CommandResult{0, u"NOT_RUNNING"_s, {}});
    const DiagnosticStep probed(u"P"_s, u"P"_s, u"pgrep coreaudiod"_s, false, u"audio.daemon_running"_s);
    const DiagnosticRepair empty = repairOf({});
    EXPECT_EQ(execute(empty, u"audio"_s, probed), std::optional(false));
    EXPECT_EQ(stateOf(empty), ActionRunState::success(0));
    EXPECT_EQ(runner->commands, QStringList{u"pgrep coreaudiod"_s});
    EXPECT_EQ(model->diagnosticStepResults().value(probed.id), DiagnosticStepResult::problem(u"coreaudiod inactive"_s));
}

// The refusal comes before the runner, so no command is recorded. The state carries the policy's
// own exit code, which sets it apart from a command that ran and failed, and the log joins the
// reason with the step's title.
TEST_F(ApprovedRepairTest, HereTheRepairIsRefusedWithThePolicysReason) {
    policy.setSystem(CommandPolicy::System::other);
    const DiagnosticRepair repair = repairOf({CommandStep(u"Restart audio"_s, u"sudo killall coreaudiod"_s, true)});
    EXPECT_EQ(execute(repair, u"audio"_s), std::optional(false));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_EQ(stateOf(repair), ActionRunState::failure(u"Restart audio"_s, troubleshoot::unavailableExitCode));
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const auto& l) {
        return l == std::make_pair(QString(CommandPolicy::unavailableText() + u": Restart audio"_s), true);
    }));
}

// Nothing runs, yet the answer is true. The log shows the full command behind a prefix, so the
// user can read what would have been executed.
TEST_F(ApprovedRepairTest, DryRunLogsTheStepsAndCountsThemDone) {
    dryRun = true;
    const DiagnosticRepair repair = repairOf({CommandStep(u"Restart audio"_s, u"sudo killall coreaudiod"_s, true)});
    EXPECT_EQ(execute(repair, u"audio"_s), std::optional(true));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(),
                            [](const auto& l) { return l.first == u"[DRY-RUN] sudo killall coreaudiod"_s; }));
}

}  // namespace

namespace {

struct AutoFixTest : testing::Test, velmoras::test::TroubleshootRunFixture {
    // Both descriptions are visible in the results: the "applied" event keeps the two languages,
    // and the result of a fix that worked keeps the English one.
    velmoras::AutoFix fix{u"fix-it"_s, false, u"Réparer"_s, u"Fix"_s};
};

// The same silent fix is sent twice, and the category alone changes the verdict. In the third call
// a REPAIR=KO marker fails it in "network" as well, despite exit 0. Three calls must leave exactly
// three commands.
TEST_F(AutoFixTest, SilentFixSucceedsOnlyOutsideMachineVerifiedCategories) {
    const DiagnosticStep asked(u"Q"_s, u"Q"_s, u"echo Q"_s, false, u"x.q"_s, std::nullopt,
                               UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo,
                                          UserPrompt::PromptOutcome::resolved(), UserPrompt::PromptOutcome::problem()));
    EXPECT_EQ(finish(model->smartApplyAutoFix(fix, asked, u"network"_s)), std::optional(true));
    EXPECT_EQ(finish(model->smartApplyAutoFix(fix, asked, u"finder"_s)), std::optional(false));
    EXPECT_EQ(model->smartTroubleshootEvents().value(u"finder"_s).last(),
              TroubleshootEvent::autoFixResult(asked.id, false, u"Auto-fix failed"_s));
    runner->answers.insert(u"fix-it"_s, CommandResult{0, u"REPAIR=KO"_s, {}});
    EXPECT_EQ(finish(model->smartApplyAutoFix(fix, asked, u"network"_s)), std::optional(false));
    EXPECT_EQ(runner->commands.size(), 3);  // no re-check for a step that asks the user
}

// The fix reports REPAIR=OK, so its events say it was applied and worked. The probe then prints
// FINDER=OFF, and that makes the answer false without taking the earlier events back. The order of
// the commands matters too: a probe sent before the fix would judge the old situation.
TEST_F(AutoFixTest, WorkedFixOfAProbedStepIsReCheckedAndItsVerdictWins) {
    runner->answers.insert(u"fix-it"_s, CommandResult{0, u"REPAIR=OK"_s, {}});
    runner->answers.insert(u"pgrep"_s, CommandResult{0, u"FINDER=OFF"_s, {}});
    const DiagnosticStep probed(u"P"_s, u"P"_s, u"pgrep -x Finder"_s, false, u"finder.running"_s, fix);
    EXPECT_EQ(finish(model->smartApplyAutoFix(fix, probed, u"finder"_s)), std::optional(false));
    const auto events = model->smartTroubleshootEvents().value(u"finder"_s);
    // Just the first two events are compared, so the re-check is free to add its own after them.
    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events[0], TroubleshootEvent::autoFixApplied(probed.id, u"Réparer"_s, u"Fix"_s));
    EXPECT_EQ(events[1], TroubleshootEvent::autoFixResult(probed.id, true, u"Fix"_s));
    EXPECT_EQ(runner->commands, (QStringList{u"fix-it"_s, u"pgrep -x Finder"_s}));
    const auto history = model->smartTroubleshootCommandHistory().value(u"finder"_s);
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.first().parsedState, u"OK"_s);
}

}  // namespace
