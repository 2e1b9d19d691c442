// ProcRunningApplications over the real /proc, with child processes of the test.
#include "Velmoras/platform/RunningApplications.h"

#include "tests/platform/ProcFixture.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;
using velmoras::ProcRunningApplications;
using velmoras::RunningApplication;
using velmoras::RunningApplicationSignalResult;

namespace {

// Waits for the child to end, however long the machine takes (the test's own time-out bounds it).
void waitUntilEnded(QProcess& child) {
    while (child.state() != QProcess::NotRunning) child.waitForFinished(1000);
}

// Owns one sleeping child. The destructor kills and reaps it, so a failed assertion that leaves
// the test early leaves no process behind.
class ChildProcess {
public:
    explicit ChildProcess(bool ignoresTerminate = false) {
        if (ignoresTerminate) {
            // An ignored signal stays ignored across exec.
            process.setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
        }
        process.start(u"sleep"_s, {u"30"_s});
        // Returns once the child has executed sleep, so /proc no longer shows a copy of the test
        // program. The result is not checked here; the tests assert the Running state instead.
        process.waitForStarted();
    }
    ~ChildProcess() {
        if (process.state() != QProcess::NotRunning) {
            // SIGKILL, because a child made with ignoresTerminate would survive SIGTERM.
            process.kill();
            waitUntilEnded(process);
        }
    }
    // QProcess gives 0 here once the child has ended, so later checks use the pid kept in the
    // record.
    qint64 pid() const { return process.processId(); }

    QProcess process;
};

// Goes through list() instead of read(), so the scan of the whole /proc folder is tested as well.
std::optional<RunningApplication> listed(ProcRunningApplications& apps, qint64 pid) {
    for (const RunningApplication& app : apps.list()) {
        if (app.pid == pid) return app;
    }
    return std::nullopt;
}

}  // namespace

TEST(ProcRunningApplicationsSystemTest, FindsAndTerminatesAChild) {
    ChildProcess child;
    ASSERT_EQ(child.process.state(), QProcess::Running);
    ProcRunningApplications apps;
    const std::optional<RunningApplication> app = listed(apps, child.pid());
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->uid, static_cast<quint32>(::getuid()));
    // Linux counts the start time in clock ticks since boot, so a child started now has a value
    // above 0.
    EXPECT_GT(app->startTime, 0u);
    EXPECT_EQ(app->commandName, u"sleep"_s);
    EXPECT_EQ(app->commandLine.value(1), u"30"_s);
    EXPECT_EQ(QFileInfo(app->executablePath).fileName(), u"sleep"_s);
    EXPECT_EQ(app->name, u"sleep"_s);
    // Other sleep processes may be running on the machine, so the exact number of matches is not
    // checked.
    EXPECT_FALSE(apps.findByExecutable(app->executablePath).isEmpty());
    EXPECT_TRUE(apps.isRunning(*app));

    // The same pid with another start time is another process: refused, nothing sent.
    RunningApplication recycled = *app;
    recycled.startTime += 1;
    EXPECT_EQ(apps.terminate(recycled), RunningApplicationSignalResult::replaced);
    EXPECT_EQ(apps.forceTerminate(recycled), RunningApplicationSignalResult::replaced);
    EXPECT_FALSE(apps.isRunning(recycled));
    EXPECT_TRUE(apps.isRunning(*app));
    EXPECT_EQ(child.process.state(), QProcess::Running);

    EXPECT_EQ(apps.terminate(*app), RunningApplicationSignalResult::delivered);
    // Waiting also reaps the child. Until then it would stay in /proc as a zombie, and the checks
    // below expect its pid to be gone.
    waitUntilEnded(child.process);
    // QProcess reports an end by signal as CrashExit; a sleep that simply ran out would be a
    // NormalExit.
    EXPECT_EQ(child.process.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(apps.isRunning(*app));
    EXPECT_EQ(apps.terminate(*app), RunningApplicationSignalResult::gone);
    EXPECT_FALSE(listed(apps, app->pid).has_value());
}

TEST(ProcRunningApplicationsSystemTest, ForceTerminateEndsAProcessThatIgnoresTerminate) {
    ChildProcess child(true);
    ASSERT_EQ(child.process.state(), QProcess::Running);
    ProcRunningApplications apps;
    const std::optional<RunningApplication> app = apps.read(child.pid());
    ASSERT_TRUE(app.has_value());
    // Delivered means that the signal was sent, not that the process ended.
    EXPECT_EQ(apps.terminate(*app), RunningApplicationSignalResult::delivered);
    EXPECT_TRUE(apps.isRunning(*app));  // the signal is ignored, not pending
    EXPECT_EQ(apps.forceTerminate(*app), RunningApplicationSignalResult::delivered);
    waitUntilEnded(child.process);
    EXPECT_EQ(child.process.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(apps.isRunning(*app));
}

TEST(ProcRunningApplicationsSystemTest, FixtureTreesNeverSignalRealProcesses) {
    ChildProcess child;
    ASSERT_EQ(child.process.state(), QProcess::Running);
    ProcRunningApplications real;
    const std::optional<RunningApplication> app = real.read(child.pid());
    ASSERT_TRUE(app.has_value());

    // A fixture tree that describes the child exactly, without a signal sender of its own.
    velmoras::test::ProcFixture fixture;
    velmoras::test::FixtureProcess copy;
    // Pid, owner and start time are the real ones, so the identity checks pass and a signal sent
    // by mistake would hit the child.
    copy.pid = app->pid;
    copy.uid = app->uid;
    copy.startTime = app->startTime;
    copy.commandName = app->commandName;
    copy.commandLine = app->commandLine;
    copy.executable = app->executablePath;
    fixture.add(copy);
    // Given just the root folder, the object has to refuse by itself to signal pids that come from
    // another tree.
    ProcRunningApplications overFixture(fixture.procRoot());
    const std::optional<RunningApplication> fromFixture = overFixture.read(app->pid);
    ASSERT_TRUE(fromFixture.has_value());
    EXPECT_EQ(overFixture.forceTerminate(*fromFixture), RunningApplicationSignalResult::failed);
    // Checked through the real /proc, since the fixture files would stay the same even if the
    // child had been killed.
    EXPECT_TRUE(real.isRunning(*app));
    EXPECT_EQ(child.process.state(), QProcess::Running);
}
