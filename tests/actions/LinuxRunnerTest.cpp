// The runner and the switches with lines of both tables: which run here, the refusals, the
// actions that cannot start on this system and the switches whose state is unknown.
#include "tests/actions/CatalogRunnerTestSupport.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

// The table is the fourth argument here; steps built without it, such as the vm_stat one below,
// are the ones the policy takes as macOS lines.
CommandStep linuxStep(const QString& title, const QString& command) {
    return CommandStep(title, command, false, CommandTable::linuxDesktop);
}

// The title goes into both commands, so the log tells which switch ran and in which direction:
// "Wi-Fi" gives on-Wi-Fi as its only step and off-Wi-Fi as its switch-off line. The check is
// passed apart, because the tests key their canned outputs by it.
OptimizerAction linuxToggle(const QString& title, const QString& check) {
    return OptimizerAction(title, QString(), ActionCategory::tweaks, ActionRisk::safe, {linuxStep(u"On"_s, u"on-"_s + title)},
                           ToggleInfo(check, u"off-"_s + title, false, CommandTable::linuxDesktop));
}

class LinuxRunnerTest : public CatalogRunnerFixture {
protected:
    // The system is set after the base set-up, so System::other is what stands when a test body
    // starts. The policy is one shared object, and the first test leaves it on macOS; setting it
    // before each test keeps that from reaching the next one.
    void SetUp() override {
        CatalogRunnerFixture::SetUp();
        CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    }
};

TEST_F(LinuxRunnerTest, RunsTheLinuxLinesAndRefusesTheMacOSOnesWithOneCode) {
    const OptimizerAction action(u"Mixed"_s, QString(), ActionCategory::diagnostics, ActionRisk::safe,
                                 {linuxStep(u"Here"_s, u"free -h"_s), CommandStep(u"There"_s, u"vm_stat"_s, false)});
    runAndWait(action);
    // Only the line that passed the policy reaches the executor. The refused one leaves its trace
    // in the log and in the action's state.
    EXPECT_EQ(executed, QStringList{u"free -h"_s});
    EXPECT_TRUE(lines.contains(u"Step unavailable on this system"_s));
    // One refused step is enough to make the whole action a failure, although "Here" ran before
    // it. The state carries the title of the refused step and the fixed refusal code in place of a
    // process's exit code.
    EXPECT_EQ(model->actionStates().value(action.id), ActionRunState::failure(u"There"_s, CommandPolicy::refusedExitCode));

    // On macOS the same action runs its macOS line and refuses the Linux one.
    executed.clear();
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    // The steps change places along with the system, so in both halves the permitted step comes
    // first and the refused one last. The expected failure therefore names "Here" this time.
    const OptimizerAction reversed(u"Reversed"_s, QString(), ActionCategory::diagnostics, ActionRisk::safe,
                                   {CommandStep(u"There"_s, u"vm_stat"_s, false), linuxStep(u"Here"_s, u"free -h"_s)});
    runAndWait(reversed);
    EXPECT_EQ(executed, QStringList{u"vm_stat"_s});
    EXPECT_EQ(model->actionStates().value(reversed.id), ActionRunState::failure(u"Here"_s, CommandPolicy::refusedExitCode));
}

TEST_F(LinuxRunnerTest, DryRunLogsTheLinuxLine) {
    dryRun = true;
    const OptimizerAction action(u"Dry"_s, QString(), ActionCategory::diagnostics, ActionRisk::safe,
                                 {linuxStep(u"Memory"_s, u"free -h"_s)});
    runAndWait(action);
    // A dry run stops short of the executor but still completes the action, so it must report
    // success with nothing executed.
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_TRUE(lines.contains(u"[DRY-RUN] free -h"_s));
    EXPECT_TRUE(model->lastCompletedAction()->success);
}

TEST_F(LinuxRunnerTest, AnActionThatCannotRunHereSaysWhyAndAsksNothing) {
    OptimizerAction action(u"Disable Firewall"_s, QString(), ActionCategory::security, ActionRisk::advanced,
                           {linuxStep(u"Off"_s, u"ufw disable"_s)});
    action.availability = ActionAvailability::unavailable(u"Requires ufw"_s);
    // The runner is called directly, not through runAndWait, since no run is expected to start.
    // Processing the events once gives anything queued by the call the chance to show up before
    // the checks.
    model->runOptimizerAction(action, {});
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->securityAlertVisible());
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_FALSE(running);
    EXPECT_EQ(errors, QStringList{u"Unavailable on this system (Requires ufw): Disable Firewall"_s});
    // Unlike a step refused during a run, an action that is unavailable as a whole leaves no
    // failure behind: its id gets no state, and the reason goes to the error list only.
    EXPECT_FALSE(model->actionStates().contains(action.id));
}

// Both actions hold the same command with the same flag and differ only in the table of their
// step, so the table alone decides whether the phrase is asked.
TEST_F(LinuxRunnerTest, TheSensitivePhraseIsAskedOnlyForAStepThatWillRun) {
    // A sensitive macOS line is refused here: no phrase, an honest failure.
    const OptimizerAction macOS(u"Gatekeeper"_s, QString(), ActionCategory::security, ActionRisk::aggressive,
                                {CommandStep(u"Off"_s, u"spctl --master-disable"_s, true)});
    runAndWait(macOS);
    EXPECT_FALSE(model->securityAlertVisible());
    EXPECT_TRUE(executed.isEmpty());

    // The Linux line that will run asks for it.
    const OptimizerAction linux(u"Firewall"_s, QString(), ActionCategory::security, ActionRisk::aggressive,
                                {CommandStep(u"Off"_s, u"spctl --master-disable"_s, true, CommandTable::linuxDesktop)});
    model->runOptimizerAction(linux, {});
    EXPECT_TRUE(model->securityAlertVisible());
    // The open request is answered with no, so that it does not stay pending when the test ends.
    model->answerSecurityConfirmation(false, QString());
}

TEST_F(LinuxRunnerTest, SwitchesAreOnOffOrUnknown) {
    const OptimizerAction on = linuxToggle(u"On"_s, u"check-on"_s);
    const OptimizerAction off = linuxToggle(u"Off"_s, u"check-off"_s);
    // No output is stored for check-silent below: this is the switch whose check runs and tells
    // nothing.
    const OptimizerAction silent = linuxToggle(u"Silent"_s, u"check-silent"_s);
    const OptimizerAction noisy = linuxToggle(u"Noisy"_s, u"check-noisy"_s);
    OptimizerAction unavailable = linuxToggle(u"Unavailable"_s, u"check-unavailable"_s);
    unavailable.availability = ActionAvailability::unavailable(u"GNOME only"_s);
    const OptimizerAction macOS(u"MacOS"_s, QString(), ActionCategory::tweaks, ActionRisk::safe,
                                {CommandStep(u"On"_s, u"defaults write x"_s, false)}, ToggleInfo(u"defaults read x"_s, u"off"_s, false));
    actions = {on, off, silent, noisy, unavailable, macOS};
    checkOutputs.insert(u"check-on"_s, "1\n");
    checkOutputs.insert(u"check-off"_s, "0");
    // A message that is neither an on nor an off value must not be read as off, so this switch has
    // to end up unknown.
    checkOutputs.insert(u"check-noisy"_s, "No such schema “org.gnome.x”\n");
    model->refreshToggleStates();
    // The checks finish later than the call, so the test waits for the four ids that can have no
    // state: silent, noisy, unavailable and macOS. ASSERT stops here on a timeout, before
    // half-filled maps are compared.
    ASSERT_TRUE(waitFor([this] { return model->unknownToggleIds().size() == 4; }));
    EXPECT_EQ(model->toggleStates(), (ToggleStateMap{{on.id, true}, {off.id, false}}));
    // Compared as sets, because the order in which the ids are added is no part of the rule.
    EXPECT_EQ(QSet<QUuid>(model->unknownToggleIds().cbegin(), model->unknownToggleIds().cend()),
              (QSet<QUuid>{silent.id, noisy.id, unavailable.id, macOS.id}));
    // The unavailable switch and the macOS one were never checked.
    EXPECT_EQ(checksRun.load(), 4);
}

TEST_F(LinuxRunnerTest, ASwitchThatCannotRunHereKeepsItsStateAndNeverFails) {
    const OptimizerAction macOS(u"Dock"_s, QString(), ActionCategory::tweaks, ActionRisk::safe,
                                {CommandStep(u"On"_s, u"defaults write com.apple.dock x"_s, false)},
                                ToggleInfo(u"check"_s, u"off"_s, false));
    // Nothing is waited for after applyToggle: both refusals must be visible as soon as the calls
    // return.
    model->applyToggle(macOS, true);
    OptimizerAction gnome = linuxToggle(u"Dark Mode"_s, u"check"_s);
    gnome.availability = ActionAvailability::unavailable(u"GNOME only"_s);
    model->applyToggle(gnome, true);
    EXPECT_TRUE(loggedCommands.isEmpty());
    EXPECT_TRUE(model->toggleStates().isEmpty());
    EXPECT_FALSE(lines.contains(u"Toggle failed: Dock"_s));
    // The two messages differ by their cause. The macOS switch is stopped by its table and has no
    // reason to show; the GNOME one carries the reason of its availability in parentheses.
    EXPECT_EQ(errors, (QStringList{u"Unavailable on this system: Dock"_s, u"Unavailable on this system (GNOME only): Dark Mode"_s}));

    // A Linux switch that may run flips, runs its line and leaves the unknown list.
    const OptimizerAction wifi = linuxToggle(u"Wi-Fi"_s, u"check-wifi"_s);
    // The id is put on the unknown list first; otherwise the last check would pass on a list that
    // was empty from the start.
    model->setUnknownToggleIds({wifi.id});
    model->applyToggle(wifi, false);
    EXPECT_EQ(loggedCommands, QStringList{u"off-Wi-Fi"_s});
    // The default is true, so a missing entry fails the check just as a wrong state would: only a
    // stored false passes.
    EXPECT_EQ(model->toggleStates().value(wifi.id, true), false);
    EXPECT_TRUE(model->unknownToggleIds().isEmpty());
}

}  // namespace
}  // namespace velmoras::test
