// Running one catalogue action: the log, the published states and the command policy.
#include "tests/actions/CatalogRunnerTestSupport.h"

#include "Velmoras/core/parser/OutputParser.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

OptimizerAction makeAction(QList<CommandStep> steps, QList<ActionParameter> parameters = {},
                           ActionRisk risk = ActionRisk::safe) {
    return OptimizerAction(u"Tidy"_s, QString(), ActionCategory::maintenance, risk, std::move(steps), std::nullopt,
                           std::nullopt, std::move(parameters));
}

// The tests steer a run through the fixture's members, such as dryRun, running and answers, and
// read its effects from executed, lines, errors and the model. Runs go on after runOptimizerAction
// returns, so a test must wait for running to turn false before it checks the end of a run.
class ActionRunnerTest : public CatalogRunnerFixture {
protected:
    void SetUp() override {
        CatalogRunnerFixture::SetUp();
        // The policy is one shared object, and some tests below switch it to System::other without
        // switching back. Setting it before each test keeps them independent of their order.
        CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    }
};

TEST_F(ActionRunnerTest, DryRunLogsEveryStepAndSucceedsWithoutRunningAnything) {
    dryRun = true;
    const OptimizerAction action = makeAction({CommandStep(u"One"_s, u"echo 1"_s, false), CommandStep(u"Two"_s, u"sudo echo 2"_s, true)},
                                              {}, ActionRisk::advanced);
    runAndWait(action);
    EXPECT_TRUE(executed.isEmpty());
    // The log is compared whole, so order and count matter: one header, three lines for each of
    // the two steps, one closing line, eight in all. The admin step is logged in the same form as
    // the ordinary one.
    EXPECT_EQ(lines, (QStringList{u"=== Action: Tidy [Advanced] ==="_s, u"$ One"_s, u"echo 1"_s, u"[DRY-RUN] echo 1"_s,
                                  u"$ Two"_s, u"sudo echo 2"_s, u"[DRY-RUN] sudo echo 2"_s,
                                  u"✓ Action completed: Tidy (0.0s)"_s}));
    EXPECT_EQ(model->actionStates().value(action.id), ActionRunState::success(0));
    // The progress exists only during a run; afterwards the outcome is read from the action's
    // state and from lastCompletedAction.
    EXPECT_FALSE(model->executionProgress());
    EXPECT_EQ(model->lastCompletedAction(), (CompletedAction{u"Tidy"_s, true, 0}));
}

TEST_F(ActionRunnerTest, DryRunHereToo) {
    // With this system a real run stops at its first step with code 126, as a later test shows. A
    // dry run must still succeed and report no error.
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    dryRun = true;
    runAndWait(makeAction({CommandStep(u"One"_s, u"purge"_s, true)}));
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_TRUE(model->lastCompletedAction()->success);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ActionRunnerTest, DryRunSwitchedDuringARunCountsForTheFollowingStepsOnly) {
    const OptimizerAction action = makeAction({CommandStep(u"One"_s, u"echo 1"_s, false), CommandStep(u"Two"_s, u"echo 2"_s, false)});
    // The call returns before the first step starts, which leaves room to change dryRun and have
    // it count for both steps.
    model->runOptimizerAction(action, {});
    dryRun = true;  // before the first step has started
    ASSERT_TRUE(waitFor([this] { return !running; }));
    EXPECT_TRUE(executed.isEmpty());

    dryRun = false;
    // The first run has already logged "[DRY-RUN] echo 2". Without this clearing, the last check
    // would pass whatever the second run did.
    lines.clear();
    // The hook fires while "echo 1" is being executed, so that step is already real and the flag
    // can only affect "echo 2". This shows that dryRun is read again for each step, not once per
    // run.
    onExecute = [this](const QString&) { dryRun = true; };  // switched while the first step runs
    model->runOptimizerAction(action, {});
    ASSERT_TRUE(waitFor([this] { return !running; }));
    EXPECT_EQ(executed, QStringList{u"echo 1"_s});
    EXPECT_TRUE(lines.contains(u"[DRY-RUN] echo 2"_s));
}

TEST_F(ActionRunnerTest, StartPublishesTheFirstStepAndTheProgress) {
    const OptimizerAction action = makeAction({CommandStep(u"One"_s, u"echo 1"_s, false), CommandStep(u"Two"_s, u"echo 2"_s, false)});
    model->runOptimizerAction(action, {});
    // Started, the steps not yet run.
    EXPECT_TRUE(running);
    // The step index counts from 0 and the state carries the step's title, so both are known
    // before any command has run.
    EXPECT_EQ(model->actionStates().value(action.id), ActionRunState::running(0, u"One"_s));
    ASSERT_TRUE(model->executionProgress());
    EXPECT_EQ(model->executionProgress()->totalSteps, 2);
    EXPECT_EQ(model->executionProgress()->actionTitle, u"Tidy"_s);
    ASSERT_TRUE(waitFor([this] { return !running; }));
    EXPECT_EQ(executed, (QStringList{u"echo 1"_s, u"echo 2"_s}));
}

TEST_F(ActionRunnerTest, ActionWithoutStepsSucceedsAtOnce) {
    const OptimizerAction action = makeAction({});
    model->runOptimizerAction(action, {});
    // Even an empty action passes through the running state, with an empty title as there is no
    // step to name. Success arrives only after the wait.
    EXPECT_EQ(model->actionStates().value(action.id), ActionRunState::running(0, QString()));
    EXPECT_EQ(model->executionProgress()->totalSteps, 0);
    ASSERT_TRUE(waitFor([this] { return !running; }));
    EXPECT_EQ(model->actionStates().value(action.id), ActionRunState::success(0));
    EXPECT_TRUE(lines.contains(u"✓ Action completed: Tidy (0.0s)"_s));
}

TEST_F(ActionRunnerTest, FailingStepStopsTheRunWithItsCode) {
    // Answers are looked up by the exact command text. The negative code must reach the error line
    // and the published state unchanged.
    answers.insert(u"echo 2"_s, CommandResult{-3, QString(), u"boom"_s});
    const OptimizerAction action = makeAction({CommandStep(u"One"_s, u"echo 1"_s, false), CommandStep(u"Two"_s, u"echo 2"_s, true),
                                               CommandStep(u"Three"_s, u"echo 3"_s, false)});
    // Rows from an earlier run are planted first, so that the check below proves a failed run
    // removes them instead of leaving old results on show.
    model->setActionResults({{action.id, {ResultRow{}}}});
    runAndWait(action);
    EXPECT_EQ(executed, (QStringList{u"echo 1"_s, u"echo 2"_s}));
    // Only the second step has the admin flag set, so "echo 1" must be missing from this list even
    // though it was executed.
    EXPECT_EQ(adminCommands, QStringList{u"echo 2"_s});
    EXPECT_TRUE(errors.contains(u"Failure (code -3) on action: Two"_s));
    EXPECT_EQ(model->actionStates().value(action.id), ActionRunState::failure(u"Two"_s, -3));
    EXPECT_FALSE(model->executionProgress());
    EXPECT_FALSE(model->actionResults().contains(action.id));
    EXPECT_FALSE(model->lastCompletedAction()->success);
}

TEST_F(ActionRunnerTest, RealRunHereStopsAtTheFirstStepAsUnavailable) {
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    const OptimizerAction action = makeAction({CommandStep(u"One"_s, u"sw_vers"_s, false), CommandStep(u"Two"_s, u"echo 2"_s, false)});
    runAndWait(action);
    EXPECT_TRUE(executed.isEmpty());
    // Two errors are expected in this order: the reason first, then the general failure line with
    // the code and the step's title.
    EXPECT_EQ(errors, (QStringList{u"Step unavailable on this system"_s, u"Failure (code 126) on action: One"_s}));
    EXPECT_EQ(model->actionStates().value(action.id), ActionRunState::failure(u"One"_s, 126));
    // The second step must not even be logged, since the run ends with the first failure.
    EXPECT_FALSE(lines.contains(u"$ Two"_s));
}

TEST_F(ActionRunnerTest, LeftoverPlaceholderFailsBeforeTheStepIsLogged) {
    const QList<ActionParameter> parameters{ActionParameter(u"NAME"_s, u"Name"_s, ActionParameter::ParameterType::text(), u"x"_s)};
    struct Case {
        QString command;
        ActionParameterValues values;
        QString missing;
    };
    // A key that is not a parameter, and a value that itself looks like a placeholder.
    const QList<Case> cases{{u"echo {{OTHER}} {{NAME}}"_s, {}, u"OTHER"_s}, {u"echo {{NAME}}"_s, {{u"NAME"_s, u"{{EVIL}}"_s}}, u"EVIL"_s}};
    for (const Case& c : cases) {
        lines.clear();
        errors.clear();
        // A new action is built for each case, so the state checked below cannot come from the
        // case before.
        const OptimizerAction action = makeAction({CommandStep(u"Say"_s, c.command, false)}, parameters);
        runAndWait(action, c.values);
        EXPECT_TRUE(executed.isEmpty());
        // In the first case {{NAME}} is filled from its default "x" and only OTHER is reported. In
        // the second the pasted value brings in {{EVIL}}, which is found because the check looks
        // at the command after the values are filled in.
        EXPECT_EQ(errors, QStringList{u"Missing parameters: "_s + c.missing + u". Execution cancelled."_s});
        EXPECT_FALSE(lines.contains(u"$ Say"_s));
        // Unlike a refused value, a leftover placeholder is found once the run has begun, so it
        // ends as a failure of that step with code 2.
        EXPECT_EQ(model->actionStates().value(action.id), ActionRunState::failure(u"Say"_s, 2));
        EXPECT_FALSE(running);
    }
}

TEST_F(ActionRunnerTest, ValuesAreValidatedThenPastedQuoted) {
    const QList<ActionParameter> parameters{
        ActionParameter(u"DAYS"_s, u"Days"_s, ActionParameter::ParameterType::weekdays(), u"MTWRF"_s),
        ActionParameter(u"SHUTDOWN_TIME"_s, u"Time"_s, ActionParameter::ParameterType::time(), u"22:00"_s)};
    const OptimizerAction action = makeAction({CommandStep(u"Plan"_s, u"pmset repeat shutdown {{DAYS}} {{SHUTDOWN_TIME}}:00"_s, true)}, parameters);
    runAndWait(action, {{u"DAYS"_s, u"FWM"_s}, {u"SHUTDOWN_TIME"_s, u"22:30"_s}});
    // "FWM" is put in week order before quoting. The ":00" stays outside the quotes, and a shell
    // joins the two parts into the single word 22:30:00.
    EXPECT_EQ(executed, QStringList{u"pmset repeat shutdown 'MWF' '22:30':00"_s});

    // A refused value blocks the run before anything is published.
    executed.clear();
    lines.clear();
    // The same steps are put in a new action because the first one already has a published state;
    // the check on second.id needs an action that has never run.
    const OptimizerAction second = makeAction(action.steps, parameters);
    model->runOptimizerAction(second, {{u"SHUTDOWN_TIME"_s, u"7:05"_s}});
    // The message names the label "Time", not the key. It is also the only line, so validation
    // comes before the action's header is logged.
    EXPECT_EQ(lines, QStringList{u"Invalid parameter: Time. Execution blocked for security."_s});
    EXPECT_FALSE(running);
    EXPECT_FALSE(model->actionStates().contains(second.id));
}

TEST_F(ActionRunnerTest, BusyRefusesASecondStart) {
    // The flag is raised by hand with no real run behind it, which shows that the refusal depends
    // on this flag alone.
    running = true;
    const OptimizerAction action = makeAction({CommandStep(u"One"_s, u"echo 1"_s, false)});
    model->runOptimizerAction(action, {});
    EXPECT_EQ(errors, QStringList{u"An execution is already running."_s});
    EXPECT_FALSE(model->actionStates().contains(action.id));
    EXPECT_TRUE(executed.isEmpty());
}

TEST_F(ActionRunnerTest, CollectedOutputSkipsBlankOutputAndFeedsTheResultRows) {
    // The output of the first step holds only blanks and must add nothing, not even an empty line,
    // to the text handed to the parser.
    answers.insert(u"one"_s, CommandResult{0, u"  \n "_s, QString()});
    answers.insert(u"two"_s, CommandResult{0, u"a"_s, u"not collected"_s});
    const OptimizerAction action = makeAction({CommandStep(u"One"_s, u"one"_s, false), CommandStep(u"Two"_s, u"two"_s, false)});
    runAndWait(action);
    // The expected rows come from the parser itself, so the test checks the text it receives: "a"
    // with a line feed added, and nothing from the error output. Changes in parsing rules do not
    // break it.
    const QList<ResultRow> expected = OutputParser::parseInFrench(action.title, u"a\n"_s);
    const QList<ResultRow> rows = model->actionResults().value(action.id);
    // The sizes must match before the loop, which uses the same index in both lists.
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, expected[i].label);
        EXPECT_EQ(rows[i].value, expected[i].value);
    }
}

TEST_F(ActionRunnerTest, SensitiveStepWaitsForTheTypedPhrase) {
    const OptimizerAction action = makeAction({CommandStep(u"NVRAM"_s, u"sudo nvram boot-args=-v"_s, true)});
    model->runOptimizerAction(action, {});
    ASSERT_TRUE(model->securityAlertVisible());
    EXPECT_TRUE(model->securityAlertInformativeText().contains(u"Command: sudo nvram boot-args=-v"_s));
    EXPECT_EQ(model->securityAlertPhrase(), u"I CONFIRM"_s);
    // The alert holds the run back before it starts: running stays false until the phrase has been
    // accepted.
    EXPECT_FALSE(running);

    // Meanwhile another start is refused as busy.
    model->runOptimizerAction(makeAction({CommandStep(u"One"_s, u"echo 1"_s, false)}), {});
    EXPECT_EQ(errors, QStringList{u"An execution is already running."_s});

    // Continue with the wrong phrase: cancelled, nothing changes.
    model->answerSecurityConfirmation(true, u"confirm"_s);
    EXPECT_FALSE(model->securityAlertVisible());
    EXPECT_TRUE(errors.contains(u"Action canceled: security confirmation not validated."_s));
    EXPECT_FALSE(model->actionStates().contains(action.id));

    // Cancel with the right phrase: still cancelled.
    model->runOptimizerAction(action, {});
    model->answerSecurityConfirmation(false, u"I CONFIRM"_s);
    EXPECT_TRUE(executed.isEmpty());

    // Continue with the phrase, trimmed and in any case: the run goes on.
    model->runOptimizerAction(action, {});
    model->answerSecurityConfirmation(true, u"  i confirm \n"_s);
    // Waiting for !running alone could end too early, since the flag is also false before the
    // confirmed run begins. A completed action exists only once a run has finished, as both
    // earlier attempts were cancelled.
    ASSERT_TRUE(waitFor([this] { return model->lastCompletedAction().has_value() && !running; }));
    EXPECT_EQ(executed, QStringList{u"sudo nvram boot-args=-v"_s});
}

TEST_F(ActionRunnerTest, SensitiveTextBroughtInByAValueAsksNothing) {
    const OptimizerAction action = makeAction({CommandStep(u"Say"_s, u"echo {{WORDS}}"_s, false)},
                                              {ActionParameter(u"WORDS"_s, u"Words"_s, ActionParameter::ParameterType::text(), u"x"_s)});
    // The words come from the entered value and not from the step's own command. They reach echo
    // as one quoted argument, and the run starts without a confirmation.
    model->runOptimizerAction(action, {{u"WORDS"_s, u"csrutil disable"_s}});
    EXPECT_FALSE(model->securityAlertVisible());
    ASSERT_TRUE(waitFor([this] { return !running; }));
    EXPECT_EQ(executed, QStringList{u"echo 'csrutil disable'"_s});
}

TEST_F(ActionRunnerTest, RemovingResultRowsMatchesNormalisedPaths) {
    const QUuid id = QUuid::createUuid();
    const QString home = QDir::homePath();
    // Every row gets its own id, so that the list comparison below can tell the rows apart. A row
    // may have no path at all.
    auto row = [](std::optional<QString> path) {
        ResultRow r;
        r.id = QUuid::createUuid();
        r.filePath = std::move(path);
        return r;
    };
    const QList<ResultRow> rows{row(home + u"/a.txt"_s), row(std::nullopt), row(u"/tmp/b/../c.txt"_s), row(home + u"/keep.txt"_s)};
    model->setActionResults({{id, rows}});
    // Both sides are normalised before comparing. "~/a.txt" becomes the path under the home
    // folder; " /tmp//c.txt\n" loses its blanks and its double slash and equals "/tmp/b/../c.txt"
    // once ".." is resolved.
    model->removeResultRows(id, {u"~/a.txt"_s, u" /tmp//c.txt\n"_s});
    // The row without a path is never matched, and the remaining rows keep their order.
    EXPECT_EQ(model->actionResults().value(id), (QList<ResultRow>{rows[1], rows[3]}));

    model->removeResultRows(id, {u"~/keep.txt"_s});
    model->actionResults().value(id);
    ASSERT_EQ(model->actionResults().value(id).size(), 1);
    model->setActionResults({{id, {row(home + u"/z"_s)}}});
    // A trailing slash makes no difference to the match either.
    model->removeResultRows(id, {home + u"/z/"_s});
    // Removing the last row leaves an empty list under the id, not a missing entry. This must be
    // checked first, because value() also returns an empty list for a missing key.
    ASSERT_TRUE(model->actionResults().contains(id));
    EXPECT_TRUE(model->actionResults().value(id).isEmpty());

    // Resetting, in contrast, drops the entry itself and brings the state back to idle.
    model->resetActionState(id);
    EXPECT_FALSE(model->actionResults().contains(id));
    EXPECT_EQ(model->actionStates().value(id), ActionRunState::idle());
}

}  // namespace
}  // namespace velmoras::test
