// Reading and switching the catalogue's on/off settings.
#include "tests/actions/CatalogRunnerTestSupport.h"

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

// Builds a switch with one step: the on command is that step, while the check and off commands
// travel in ToggleInfo. Parameters default to none, so a {{NAME}} in a command then has nothing to
// fill it.
OptimizerAction makeToggle(QString title, QString onCommand, QString check, QString off, QList<ActionParameter> parameters = {}) {
    return OptimizerAction(std::move(title), QString(), ActionCategory::tweaks, ActionRisk::safe,
                           {CommandStep(u"On"_s, std::move(onCommand), false)}, ToggleInfo(std::move(check), std::move(off), true),
                           std::nullopt, std::move(parameters));
}

// The switches of the macOS table, driven on the macOS path.
class ToggleActionsTest : public CatalogRunnerFixture {
protected:
    // The policy is shared between tests and one of them leaves it on System::other, so macOS is
    // selected again before each test.
    void SetUp() override {
        CatalogRunnerFixture::SetUp();
        CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    }
};

// The plain action has no ToggleInfo, so three actions must give two states and two checks.
TEST_F(ToggleActionsTest, ChecksRunOnMacOSAndAreUnknownHere) {
    const OptimizerAction a = makeToggle(u"A"_s, u"on-a"_s, u"check-a"_s, u"off-a"_s);
    const OptimizerAction b = makeToggle(u"B"_s, u"on-b"_s, u"check-b"_s, u"off-b"_s);
    const OptimizerAction plain(u"C"_s, QString(), ActionCategory::tweaks, ActionRisk::safe, {CommandStep(u"S"_s, u"x"_s, false)});
    actions = {a, plain, b};
    // Spaces, a line end and upper case around a yes still read as on. The other check answers
    // "enabled", which reads as off: output alone does not make a switch on.
    checkOutputs.insert(u"check-a"_s, " YES\n");
    checkOutputs.insert(u"check-b"_s, "enabled");

    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    model->refreshToggleStates();
    ASSERT_TRUE(waitFor([this] { return model->toggleStates().size() == 2; }));
    EXPECT_EQ(model->toggleStates(), (ToggleStateMap{{a.id, true}, {b.id, false}}));
    EXPECT_EQ(checksRun.load(), 2);

    // Here no macOS check starts and every switch is unknown, not off.
    checksRun = 0;
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    model->refreshToggleStates();
    ASSERT_TRUE(waitFor([this] { return model->unknownToggleIds().size() == 2; }));
    // The two states read on macOS must be gone as well, or an old true would pass for a current
    // reading.
    EXPECT_TRUE(model->toggleStates().isEmpty());
    EXPECT_EQ(checksRun.load(), 0);
}

TEST_F(ToggleActionsTest, NoTogglesStartsNoRead) {
    actions = {};
    model->refreshToggleStates();
    // There is no result to wait for, so one pass over pending events gives a wrongly started read
    // the chance to show up.
    QCoreApplication::processEvents();
    EXPECT_TRUE(model->toggleStates().isEmpty());
    EXPECT_EQ(checksRun.load(), 0);
}

// A dry run stores the requested state as if the command had succeeded, so the switch stays where
// the user put it.
TEST_F(ToggleActionsTest, DryRunKeepsTheWantedState) {
    dryRun = true;
    const OptimizerAction a = makeToggle(u"Dock"_s, u"on-cmd"_s, u"check"_s, u"off-cmd"_s);
    model->applyToggle(a, true);
    EXPECT_EQ(lines, (QStringList{u"=== Enable: Dock ==="_s, u"on-cmd"_s, u"[DRY-RUN] on-cmd"_s, u"Completed: Enable: Dock"_s}));
    EXPECT_TRUE(model->toggleStates().value(a.id));
    EXPECT_FALSE(running);

    lines.clear();
    model->applyToggle(a, false);
    EXPECT_EQ(lines.first(), u"=== Disable: Dock ==="_s);
    EXPECT_EQ(loggedCommands.last(), u"off-cmd"_s);
    // The first half stored true, so false here proves that the entry changed.
    EXPECT_FALSE(model->toggleStates().value(a.id));
}

TEST_F(ToggleActionsTest, FailingSwitchShowsTheOppositeState) {
    answers.insert(u"on-cmd"_s, CommandResult{127, QString(), QString()});
    const OptimizerAction a = makeToggle(u"Dock"_s, u"on-cmd"_s, u"check"_s, u"off-cmd"_s);
    model->applyToggle(a, true);
    // The fallback is true, so a missing entry fails the test: false has to be stored.
    EXPECT_FALSE(model->toggleStates().value(a.id, true));
    EXPECT_EQ(lines.last(), u"Toggle failed: Dock"_s);
    EXPECT_FALSE(running);
}

// A refused request must neither log a command nor touch the state set beforehand.
TEST_F(ToggleActionsTest, BusySwitchKeepsItsState) {
    const OptimizerAction a = makeToggle(u"Dock"_s, u"on-cmd"_s, u"check"_s, u"off-cmd"_s);
    model->setToggleStates({{a.id, false}});
    running = true;
    model->applyToggle(a, true);
    EXPECT_EQ(errors, QStringList{u"An execution is already running."_s});
    EXPECT_FALSE(model->toggleStates().value(a.id));
    EXPECT_TRUE(loggedCommands.isEmpty());
}

TEST_F(ToggleActionsTest, SensitiveOffCommandAsksFirst) {
    const OptimizerAction a = makeToggle(u"SIP"_s, u"csrutil enable"_s, u"check"_s, u"csrutil disable"_s);
    model->applyToggle(a, false);
    // Until the question is answered, nothing is logged and no state is recorded for the switch.
    EXPECT_TRUE(model->securityAlertVisible());
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(model->toggleStates().contains(a.id));
    model->answerSecurityConfirmation(false, QString());
    EXPECT_EQ(errors, QStringList{u"Change canceled: security confirmation not validated."_s});
    EXPECT_TRUE(loggedCommands.isEmpty());

    // The refusal ended the first request, so the switch is asked for again. The single logged
    // command then comes from the confirmed request alone.
    model->applyToggle(a, false);
    model->answerSecurityConfirmation(true, u"I confirm"_s);
    EXPECT_EQ(loggedCommands, QStringList{u"csrutil disable"_s});
}

// Values are put in one by one, each in its own quotes. The template's :00 stays outside them, and
// the shell joins '22:00':00 into 22:00:00.
TEST_F(ToggleActionsTest, ScheduleSwitchTakesValidatedValues) {
    const QList<ActionParameter> parameters{
        ActionParameter(u"DAYS"_s, u"Days"_s, ActionParameter::ParameterType::weekdays(), u"MTWRF"_s),
        ActionParameter(u"SHUTDOWN_TIME"_s, u"Time"_s, ActionParameter::ParameterType::time(), u"22:00"_s)};
    const OptimizerAction a =
        makeToggle(u"Shutdown"_s, u"pmset repeat shutdown {{DAYS}} {{SHUTDOWN_TIME}}:00"_s, u"check"_s, u"pmset repeat cancel"_s, parameters);
    model->applyToggle(a, true);  // the defaults
    EXPECT_EQ(loggedCommands, QStringList{u"pmset repeat shutdown 'MTWRF' '22:00':00"_s});
    // Only DAYS is given, so SHUTDOWN_TIME falls back to its default of 22:00.
    model->applyToggle(a, true, {{u"DAYS"_s, u"SU"_s}});
    EXPECT_EQ(loggedCommands.last(), u"pmset repeat shutdown 'SU' '22:00':00"_s);

    // A refused value: one line, no state, nothing run.
    lines.clear();
    // Emptied first, so that an empty map afterwards shows the refused value stored nothing.
    model->setToggleStates({});
    model->applyToggle(a, true, {{u"DAYS"_s, u"mon"_s}});
    EXPECT_EQ(lines, QStringList{u"Invalid parameter: Days. Execution blocked for security."_s});
    EXPECT_TRUE(model->toggleStates().isEmpty());

    // A placeholder no parameter fills.
    lines.clear();
    const OptimizerAction stray = makeToggle(u"Stray"_s, u"run {{WHEN}}"_s, u"check"_s, u"off"_s);
    model->applyToggle(stray, true);
    EXPECT_EQ(lines, QStringList{u"Missing parameters: WHEN. Execution cancelled."_s});
    // Still the two accepted runs from above: neither refusal added a command.
    EXPECT_EQ(loggedCommands.size(), 2);
}

}  // namespace
}  // namespace velmoras::test
