/*
 * Drives the admin session of a real view model whose services only record what they are asked to
 * do. Activation sends a probe through the recorded runCommand; once it succeeds, a timer keeps
 * starting a small script in place of sudo, and the script's exit status decides whether the
 * session lives on. Tests change that status, switch the session off or quit, then check the log,
 * the recorded commands and the script's run count. The loop needs the event loop to turn, so its
 * effects are awaited with waitUntil.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::logLines;
using velmoras::test::runOneMainTurn;
using velmoras::test::waitUntil;

namespace {

// Whether the keep-alive loop has nothing scheduled or running: no revalidation can follow.
bool keepAliveIdle(const AdminSessionState& admin) {
    // Timers and processes are found as QObject children of the session state. Both have to be
    // looked at: between two checks only a timer is active, and during a check a process may be
    // running with no timer set.
    for (const QTimer* timer : admin.findChildren<QTimer*>())
        if (timer->isActive()) return false;
    for (const QProcess* process : admin.findChildren<QProcess*>())
        if (process->state() != QProcess::NotRunning) return false;
    return true;
}

// How many revalidations are waiting for their turn.
int scheduledChecks(const AdminSessionState& admin) {
    int n = 0;
    for (const QTimer* timer : admin.findChildren<QTimer*>()) n += timer->isActive() ? 1 : 0;
    return n;
}

// A stand-in for sudo: appends one line per run to a counter file and exits with the status
// written in a status file.
class FakeSudo {
public:
    FakeSudo() {
        program = dir.path() + u"/sudo"_s;
        QFile script(program);
        script.open(QIODevice::WriteOnly);
        // The status file is read again on every run, so setStatus takes effect at the next check
        // without rewriting the script.
        script.write(("#!/bin/sh\necho run >> '" + dir.path().toUtf8() + "/runs'\nexit $(cat '" + dir.path().toUtf8() + "/status')\n"));
        script.close();
        // Without the execute permission the script could not be started as a program.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The script reads this file on its first run, so it has to exist by then; 0 means
        // success.
        setStatus(0);
    }
    void setStatus(int status) {
        QFile file(dir.path() + u"/status"_s);
        // WriteOnly empties the file first, so a new status replaces the old one instead of
        // following it.
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::number(status));
    }
    int runs() const {
        QFile file(dir.path() + u"/runs"_s);
        // The first run creates the file, so one that cannot be opened counts as no runs.
        if (!file.open(QIODevice::ReadOnly)) return 0;
        return file.readAll().count('\n');
    }
    QTemporaryDir dir;
    QString program;
};

class AdminSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppViewModel::Services services;
        // Calls done before returning, so a command has ended by the time runCommand comes back.
        // Admin commands print one line and end with probeExitCode; user commands end with 0.
        services.runCommand = [this](const QString& command, bool admin, std::function<void(const QString&, bool)> onLine,
                                     std::function<void(const CommandOutcome&)> done) {
            commands.append((admin ? u"admin: "_s : u"user: "_s) + command);
            if (admin) onLine(u"Velmoras admin session active"_s, false);
            done(CommandOutcome{admin ? probeExitCode : 0, {}, {}});
        };
        // The "wait: " prefix sets blocking calls apart from those sent through runCommand, which
        // start with "admin: " or "user: ".
        services.runCommandAndWait = [this](const QString& command, int) { commands.append(u"wait: "_s + command); };
        services.isApplicationActive = [this] { return applicationActive; };
        services.postNotification = [this](const QString& id, const QString& title, const QString&) {
            notifications.append(id + u" / "_s + title);
        };
        services.cancelRunningProcess = [this] { commands.append(u"cancel running process"_s); };
        vm = std::make_unique<AppViewModel>(services);
        test::settle(*vm);
        admin = vm->admin();
        // Set before any activation, so the loop starts the script and not the system's sudo. An
        // interval of 60 ms lets a test see several checks quickly.
        admin->sudoProgram = sudo.program;
        admin->keepAliveIntervalMs = 60;
        // Lines logged while the view model started are counted here so that newLines can leave
        // them out.
        startupLines = vm->general()->logs().size();
    }
    QStringList newLines() {
        runOneMainTurn();
        return logLines(*vm).mid(startupLines);
    }
    // The wait also ends when the execution stops without a session, so a failing probe does not
    // run into the time limit. If a session is already active it returns at once, even with a new
    // probe still under way.
    void activate() {
        admin->activateAdminSession();
        ASSERT_TRUE(waitUntil([this] { return admin->adminSessionActive() || !vm->general()->isRunning(); }));
    }

    // Declared before vm and so destroyed after it: the script's folder outlasts the view model
    // that starts it.
    FakeSudo sudo;
    std::unique_ptr<AppViewModel> vm;
    AdminSessionState* admin = nullptr;
    QStringList commands;
    QStringList notifications;
    int probeExitCode = 0;
    bool applicationActive = true;
    qsizetype startupLines = 0;
};

TEST_F(AdminSessionTest, ActivationIsRefusedWhileAnExecutionRuns) {
    vm->general()->setIsRunning(true);
    admin->activateAdminSession();
    runOneMainTurn();
    EXPECT_FALSE(admin->adminSessionActive());
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(newLines(), QStringList{u"An execution is already running."_s});
    EXPECT_TRUE(vm->general()->logs().last().isError);
}

TEST_F(AdminSessionTest, TheProbeRunsEvenInDryRunModeAndStartsTheKeepAlive) {
    vm->general()->setDryRun(true);
    activate();
    EXPECT_TRUE(admin->adminSessionActive());
    EXPECT_FALSE(vm->general()->isRunning());
    // The probe is really sent although dry run is on; the session could not be confirmed
    // otherwise.
    EXPECT_EQ(commands, QStringList{u"admin: "_s + AdminSessionState::probeCommand});
    EXPECT_EQ(newLines(), (QStringList{u"=== Admin session activation ==="_s, AdminSessionState::probeCommand,
                                       u"Velmoras admin session active"_s, u"Completed: Admin session activation"_s,
                                       u"Admin session enabled. Auto keep-alive active."_s}));
    const QDateTime first = *admin->adminSessionLastRefresh();
    // Two runs are needed to show that a successful check schedules the next one.
    ASSERT_TRUE(waitUntil([this] { return sudo.runs() >= 2; }));
    EXPECT_TRUE(admin->adminSessionActive());
    EXPECT_GE(*admin->adminSessionLastRefresh(), first);
}

TEST_F(AdminSessionTest, AFailedProbeLeavesTheSessionInactive) {
    probeExitCode = 1;
    activate();
    EXPECT_FALSE(admin->adminSessionActive());
    const QStringList lines = newLines();
    EXPECT_TRUE(lines.contains(u"Failure Admin session activation (code 1)"_s));
    EXPECT_EQ(lines.last(), u"Failed to enable admin session."_s);
}

TEST_F(AdminSessionTest, ExpiryInTheForegroundLogsWithoutANotification) {
    activate();
    // The session began with status 0, so it is the next check, not the activation, that fails.
    sudo.setStatus(1);
    ASSERT_TRUE(waitUntil([this] { return !admin->adminSessionActive(); }));
    EXPECT_FALSE(admin->adminSessionLastRefresh().has_value());
    EXPECT_TRUE(newLines().contains(u"Admin session expired. Please click 'Enable admin' to restart."_s));
    EXPECT_TRUE(notifications.isEmpty());
    ASSERT_TRUE(waitUntil([this] { return keepAliveIdle(*admin); })) << "the loop ends with the session";
    // Counted once the loop is idle, so a check still under way cannot add a line between the two
    // readings.
    const int runs = sudo.runs();
    runOneMainTurn();
    EXPECT_EQ(sudo.runs(), runs);
}

TEST_F(AdminSessionTest, ExpiryInTheBackgroundPostsTheNotification) {
    applicationActive = false;
    activate();
    sudo.setStatus(1);
    ASSERT_TRUE(waitUntil([this] { return !admin->adminSessionActive(); }));
    EXPECT_EQ(notifications, QStringList{u"admin.expired / Admin session expired"_s});
}

TEST_F(AdminSessionTest, ActivatingTwiceKeepsOneLoopAndSwitchingOffStopsIt) {
    activate();
    activate();
    // The second activate returns early because the session is already active, so the end of its
    // probe is awaited here.
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); })) << "the second probe has ended";
    EXPECT_EQ(scheduledChecks(*admin), 1) << "one revalidation per interval, not two";
    ASSERT_TRUE(waitUntil([this] { return sudo.runs() >= 2; }));
    // None may be scheduled at this moment, since a check can be running; two would mean a second
    // loop.
    EXPECT_LE(scheduledChecks(*admin), 1);
    admin->deactivateAdminSession();
    runOneMainTurn();
    ASSERT_TRUE(waitUntil([this] { return keepAliveIdle(*admin); }));
    const int afterOff = sudo.runs();
    runOneMainTurn();
    EXPECT_EQ(sudo.runs(), afterOff);
    EXPECT_FALSE(admin->adminSessionActive());
    EXPECT_EQ(commands.last(), u"user: "_s + AdminSessionState::endOfSessionCommand);
}

TEST_F(AdminSessionTest, QuitStopsTheWorkInOrderAndWaitsForTheSessionToClose) {
    activate();
    bool scanCancelled = false;
    bool keepAliveCancelled = false;
    vm->recovery()->recoveryScanTask = CancellationToken::create([&scanCancelled] { scanCancelled = true; });
    vm->recovery()->recoveryAdminKeepAliveTask = CancellationToken::create([&keepAliveCancelled] { keepAliveCancelled = true; });
    // Drops the activation probe, so the list compared below holds only what quitting does, in
    // order.
    commands.clear();
    vm->prepareForTermination();
    EXPECT_TRUE(scanCancelled);
    EXPECT_TRUE(keepAliveCancelled);
    EXPECT_FALSE(vm->recovery()->recoveryScanTask);
    // The running process is cancelled before the session is closed, and closing uses the blocking
    // call so that it is done before the program ends.
    EXPECT_EQ(commands, (QStringList{u"cancel running process"_s, u"wait: "_s + AdminSessionState::endOfSessionCommand}))
        << "the session-closing command has run when the quit clean-up returns";
    EXPECT_FALSE(admin->adminSessionActive());
    ASSERT_TRUE(waitUntil([this] { return keepAliveIdle(*admin); }));
    const int runs = sudo.runs();
    runOneMainTurn();
    EXPECT_EQ(sudo.runs(), runs);
}

}  // namespace
