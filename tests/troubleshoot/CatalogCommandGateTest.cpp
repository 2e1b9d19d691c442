/*
 * Checks what stands between a catalogue line and the shell: when the line runs as written, when
 * it is refused with a reason, and when a dry run answers in its place. Each test sets the system
 * on the policy and the dry-run flag, sends a line through the gate, turns the event loop until
 * the answer arrives, and then looks at what the scripted runner recorded. An empty command list
 * is the proof that a refused line never reached the shell.
 */
#include "Velmoras/troubleshoot/engine/TroubleshootCommandRunner.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::troubleshoot;

namespace {

// Answers every command with a fixed result on a later main-loop turn and records it.
class ScriptedRunner final : public ShellCommandRunner {
public:
    // The administrator flag is written into the recorded text, so one comparison covers the
    // command and its rights. The answer is copied when the command is sent, so changing `answer`
    // later affects the next command and not one already queued.
    void run(const QString& command, bool admin, OutputLineHandler onLine, CommandCompletion done) override {
        commands.append((admin ? u"admin: "_s : QString()) + command);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [onLine, done, answer = answer] {
                if (onLine) onLine(answer.output, false);
                done(answer);
            },
            Qt::QueuedConnection);
    }
    QStringList commands;
    CommandResult answer{0, u"REPAIR=OK"_s, {}};
};

template <typename Done>
void waitUntil(const Done& done) {
    // Counts turns of the event loop, so an answer that never comes ends the wait instead of
    // hanging the run. It returns silently in both cases, and the caller must check what it waited
    // for.
    for (int turn = 0; turn < 10000 && !done(); ++turn) QCoreApplication::processEvents();
}

struct GateFixture : testing::Test {
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
    CommandPolicy policy;
    bool dryRun = false;
    QStringList log;
    // Declared after the members it uses, because members are built in order and the gate is given
    // the runner and the policy's address. It asks for the dry-run flag through a function and
    // sees the policy through a pointer, so tests can change both after construction.
    CatalogCommandGate gate{runner, [this] { return dryRun; },
                            [this](const QString& line, bool) { log.append(line); }, &policy};

    CatalogCommandResult runAndWait(const QString& command, bool admin = false) {
        std::optional<CatalogCommandResult> result;
        gate.run(command, admin, {}, [&](const CatalogCommandResult& r) { result = r; });
        // The answer must come on a later turn, for a refusal and a dry run as well, so that
        // callers can rely on one order of events.
        EXPECT_FALSE(result) << "answered from inside the call";
        waitUntil([&] { return result.has_value(); });
        return result.value_or(CatalogCommandResult{});
    }
};

TEST_F(GateFixture, OnMacOSTheLineRunsAsWrittenWithItsRights) {
    policy.setSystem(CommandPolicy::System::macOS);
    const CatalogCommandResult result = runAndWait(u"killall Dock"_s, true);
    EXPECT_EQ(runner->commands, QStringList{u"admin: killall Dock"_s});
    EXPECT_EQ(result.result.output, u"REPAIR=OK"_s);
    EXPECT_FALSE(result.unavailableReason);
}

TEST_F(GateFixture, ElsewhereTheLineIsRefusedWithThePolicysReason) {
    policy.setSystem(CommandPolicy::System::other);
    const CatalogCommandResult result = runAndWait(u"killall Dock"_s);
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_EQ(result.unavailableReason, CommandPolicy::unavailableText());
    // The exit code must not be 0 either, or code that reads just the result would take the
    // refusal for a success.
    EXPECT_NE(result.result.exitCode, 0);
}

// The dry run is settled before the policy's refusal: on `other` this line would be refused, yet
// it answers exit 0. One line is logged per system, hence the two equal entries.
TEST_F(GateFixture, DryRunLogsTheLineAndAnswersSuccessOnEverySystem) {
    dryRun = true;
    for (const auto system : {CommandPolicy::System::macOS, CommandPolicy::System::other}) {
        policy.setSystem(system);
        const CatalogCommandResult result = runAndWait(u"sudo killall coreaudiod"_s, true);
        EXPECT_EQ(result.result.exitCode, 0);
        EXPECT_EQ(result.result.output, u"[DRY-RUN] sudo killall coreaudiod"_s);
    }
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_EQ(log, (QStringList{u"[DRY-RUN] sudo killall coreaudiod"_s, u"[DRY-RUN] sudo killall coreaudiod"_s}));
}

// macOS is the system where lines run as written, so the refusal here can come from nothing but
// the unfilled placeholder.
TEST_F(GateFixture, UnfilledPlaceholderNeverRunsEvenOnMacOS) {
    policy.setSystem(CommandPolicy::System::macOS);
    const CatalogCommandResult result = runAndWait(u"ls {{TARGET_FOLDER_PATH}}"_s);
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_TRUE(result.unavailableReason);
}

// A script passed to `runOwnScript` is not held to the policy that refuses a plain catalogue
// command on this same system.
TEST_F(GateFixture, OwnScriptsRunHereToo) {
    policy.setSystem(CommandPolicy::System::other);
    std::optional<CommandResult> result;
    gate.runOwnScript(u"echo WRITE_OK"_s, {}, [&](const CommandResult& r) { result = r; });
    waitUntil([&] { return result.has_value(); });
    EXPECT_EQ(runner->commands, QStringList{u"echo WRITE_OK"_s});
}

TEST_F(GateFixture, LinuxLinesRunOnlyWhereTheirProgramsAndServiceAre) {
    const auto runLine = [&](const CatalogLine& line) {
        std::optional<CatalogCommandResult> result;
        gate.run(line, {}, [&](const CatalogCommandResult& r) { result = r; });
        waitUntil([&] { return result.has_value(); });
        return result.value_or(CatalogCommandResult{});
    };
    policy.setSystem(CommandPolicy::System::other);
    // The last field names the programs the line needs. "sh" is found, so the line runs.
    const CatalogLine runs{u"echo QUEUE=EMPTY"_s, false, CommandTable::linuxDesktop, {u"sh"_s}};
    EXPECT_FALSE(runLine(runs).unavailableReason);
    EXPECT_EQ(runner->commands, QStringList{u"echo QUEUE=EMPTY"_s});

    // A program that is not installed: nothing runs, dry run included, and the reason names it.
    dryRun = true;
    const CatalogCommandResult missing =
        runLine(CatalogLine{u"lpstat -o"_s, false, CommandTable::linuxDesktop, {u"velmoras-no-such-program"_s}});
    EXPECT_TRUE(missing.unavailableReason && missing.unavailableReason->contains(u"velmoras-no-such-program"_s));
    EXPECT_TRUE(runLine(CatalogLine{QString(), false, CommandTable::linuxDesktop, {}}).unavailableReason) << "no Linux line";
    dryRun = false;

    // The service the line reads is absent: it ran, and says it could not check.
    runner->answer = CommandResult{0, u"NOT_CHECKED_HERE"_s, {}};
    // Exit 0 alone would look like success. The marker turns it into a reason, although the
    // command did run.
    EXPECT_EQ(runLine(runs).unavailableReason, notCheckedText());

    // A Linux line never runs on macOS.
    policy.setSystem(CommandPolicy::System::macOS);
    // The two earlier runs are still recorded, so the list is emptied before checking that nothing
    // is added.
    runner->commands.clear();
    EXPECT_TRUE(runLine(runs).unavailableReason);
    EXPECT_TRUE(runner->commands.isEmpty());
}

}  // namespace
