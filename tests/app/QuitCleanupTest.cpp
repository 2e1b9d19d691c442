// The quit clean-up of a run that never got to it (killed, crashed) is done at the next start.
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/app/QuitCleanupRecord.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/recovery/engine/RecoveryCommandRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::logLines;
using velmoras::test::waitUntil;

namespace {

// ASSERT_TRUE needs a function that returns void, and a failure leaves this helper only, not the
// test that called it.
void writeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("carved");
}

// Records what the recovery feature would run; runs nothing.
class RecordingRecoveryRunner final : public recovery::RecoveryCommandRunner {
public:
    CommandResult runAdmin(const QString& command, const LineHandler&, const CancellationTokenPtr&) override {
        // Commands may arrive on another thread than the one the tests read from, so the list is
        // touched under the mutex on both sides.
        const QMutexLocker lock(&mutex);
        commands.append(u"admin: "_s + command);
        return {0, {}, {}};
    }
    CommandResult runProgram(const QString& executable, const QStringList& arguments, double) override {
        const QMutexLocker lock(&mutex);
        commands.append(executable + u' ' + arguments.join(u' '));
        return {0, {}, {}};
    }
    // Reports that no recovery tool is installed.
    std::optional<QString> recoveryToolPath() override { return std::nullopt; }

    // Public, because the tests lock it themselves while they read commands.
    QMutex mutex;
    QStringList commands;
};

TEST(QuitCleanupRecordTest, OwedOnlyAfterARunThatNeverQuit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"support/quit-cleanup.journal"_s);
    {
        // The braces end the object's life before the next start opens the same journal. Whether
        // endRun was called first is what separates a run that quit from one that was cut short.
        QuitCleanupRecord first(path);
        EXPECT_FALSE(first.beginRun()) << "a first start owes nothing";
        first.noteRecoveryScansFolder(u"/media/usb/Rescue/.velmora-recovery"_s);
        first.endRun();
    }
    {
        QuitCleanupRecord second(path);
        EXPECT_FALSE(second.beginRun()) << "the earlier run quit";
        second.noteRecoveryScansFolder(u"/media/usb/Rescue/.velmora-recovery"_s);
        // Noted twice on purpose: the folder must show up once in what is owed.
        second.noteRecoveryScansFolder(u"/media/usb/Rescue/.velmora-recovery"_s);
        second.noteAdminSessionOpened();
        // Ends here without its quit clean-up.
    }
    {
        QuitCleanupRecord third(path);
        // Neither folder nor session of its own: it ends without quitting too.
        const auto owed = third.beginRun();
        // beginRun hands over the debts of earlier runs and, in the same call, opens a run of its
        // own. This third run therefore takes over the second's clean-up and, ending without
        // endRun, leaves its own behind.
        ASSERT_TRUE(owed);
        EXPECT_EQ(*owed, (QuitCleanupRecord::Owed{{u"/media/usb/Rescue/.velmora-recovery"_s}, true, 1}));
        third.noteRecoveryScansFolder(u"/srv/backup/.velmora-recovery"_s);
    }
    QuitCleanupRecord fourth(path);
    const auto owed = fourth.beginRun();
    ASSERT_TRUE(owed) << "what the second run owed was taken by the third, which owes its own";
    // The rescue folder and the session are absent: a debt is handed out once, to the first start
    // that finds it.
    EXPECT_EQ(*owed, (QuitCleanupRecord::Owed{{u"/srv/backup/.velmora-recovery"_s}, false, 1}));
    fourth.endRun();
    EXPECT_FALSE(QuitCleanupRecord(path).beginRun());
}

// A real kill -9 right after the note: the note was on the disk before the call returned.
TEST(QuitCleanupRecordTest, ANoteSurvivesAKillRightAfterIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"quit-cleanup.journal"_s);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves by SIGKILL, which cannot be caught, so no destructor runs and nothing
        // still buffered in the process gets written. What the parent reads back had already left
        // the child when the note returned.
        QuitCleanupRecord record(path);
        record.beginRun();
        record.noteRecoveryScansFolder(u"/media/usb/.velmora-recovery"_s);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure the child died from the signal. An exit by the fallback code would prove nothing
    // about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const auto owed = QuitCleanupRecord(path).beginRun();
    ASSERT_TRUE(owed);
    EXPECT_EQ(owed->recoveryScansFolders, QStringList{u"/media/usb/.velmora-recovery"_s});
}

// A process of this test program that waits until it is killed.
class LiveChild final {
public:
    // The child loops inside the constructor and does not return from it, so it cannot run on into
    // the test's own code. If the fork fails, pid_ is negative and end() has nothing to do.
    LiveChild() {
        pid_ = ::fork();
        if (pid_ == 0) {
            for (;;) ::pause();
        }
    }
    ~LiveChild() { end(); }
    pid_t pid() const { return pid_; }
    // Waiting after the kill matters: until it is reaped, a killed child keeps its pid and its
    // /proc entry. Setting pid_ to -1 lets the destructor follow an explicit call without
    // signalling a pid that may belong to another process by then.
    void end() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Field 22 of /proc/<pid>/stat: when the process started, in clock ticks after boot.
std::optional<qint64> startTimeOf(qint64 pid) {
    QFile stat(u"/proc/"_s + QString::number(pid) + u"/stat"_s);
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray text = stat.readAll();
    // The second field is the program name in parentheses, and it may hold spaces or parentheses
    // itself, so the split starts after the last closing one. Skipping that and the space makes
    // field 3 the first item, which puts field 22 at index 19.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20) return std::nullopt;
    return fields.at(19).toLongLong();
}

// /proc/self/exe links to the running program, so a forked child gives the same path as its
// parent.
QString ownExecutable() { return QFile::symLinkTarget(u"/proc/self/exe"_s); }

// A run of another instance records itself and waits; it is killed on demand.
TEST(QuitCleanupRecordTest, TheRecordOfAnInstanceThatStillRunsIsNotOwed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"quit-cleanup.journal"_s);
    // The pipe is the start signal: one byte tells the parent that the child's run, folder and
    // session are recorded, with no guessing at delays.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::close(ready[0]);
        // The record stays alive while the child pauses, so the run counts as going on until the
        // kill.
        QuitCleanupRecord record(path);
        record.beginRun();
        record.noteRecoveryScansFolder(u"/media/usb/Rescue/.velmora-recovery"_s);
        record.noteAdminSessionOpened();
        [[maybe_unused]] const auto written = ::write(ready[1], "r", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the byte arrives. The parent has closed its own write end, so a child that dies
    // early gives a read of 0 and a failed check, not a hang.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other instance recorded its run";
    ::close(ready[0]);

    {
        // The other instance may be scanning: its folders and its session are its own.
        QuitCleanupRecord second(path);
        EXPECT_FALSE(second.beginRun()) << "nothing is owed while that instance runs";
        // A third start while both run: still nothing, and the other's record is kept.
        QuitCleanupRecord third(path);
        // The second start must not have settled the other run by looking at it: the third finds
        // it still running, and the start after the kill still finds it owed.
        EXPECT_FALSE(third.beginRun());
        third.endRun();
        second.endRun();
    }

    ::kill(running, SIGKILL);
    int status = 0;
    // Reaping the child makes sure that the process is really gone before the next start looks for
    // it.
    ASSERT_EQ(::waitpid(running, &status, 0), running);
    QuitCleanupRecord afterTheKill(path);
    const auto owed = afterTheKill.beginRun();
    ASSERT_TRUE(owed) << "once it is killed its clean-up is owed";
    EXPECT_EQ(*owed, (QuitCleanupRecord::Owed{{u"/media/usb/Rescue/.velmora-recovery"_s}, true, 1}));
    afterTheKill.endRun();
    // Hidden names are listed too, so a lock file left under a dotted name would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList({u"*.lock"_s}, QDir::Files | QDir::Hidden), QStringList{})
        << "the locks of the runs that are settled go with them";
    EXPECT_FALSE(QuitCleanupRecord(path).beginRun());
}

// A record whose lock file is gone (or that names none) is told by its process: alive with this
// program only when the pid still runs this program's executable, started at the recorded time.
enum class RecordedProcess { thisProgram, thisProgramWithoutStartTime, anotherProgram, anotherStartOfThisProgram, ended, freeLock };

// owed is what the first start must find; the start after all processes have ended must find the
// opposite.
struct RecordedProcessCase {
    const char* name;
    RecordedProcess process;
    bool owed;
};

// GoogleTest finds this by the type's namespace and prints the case by name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const RecordedProcessCase& c, std::ostream* os) { *os << c.name; }

class QuitCleanupRecordProcessTest : public ::testing::TestWithParam<RecordedProcessCase> {};

// Writes a run into the journal by hand, as a process in the given state would have left it, and
// starts twice: once with that process as it is, once after it has ended.
TEST_P(QuitCleanupRecordProcessTest, ARecordIsOwedUnlessItsProcessRunsThisProgram) {
    const RecordedProcessCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"quit-cleanup.journal"_s);
    // A fork of this test runs the same executable, so it passes for a live instance of the
    // program.
    LiveChild child;
    QProcess other;
    qint64 pid = child.pid();
    ASSERT_GT(pid, 0);
    const std::optional<qint64> childStarted = startTimeOf(pid);
    ASSERT_TRUE(childStarted);
    qint64 started = *childStarted;  // -1: the record names no start time
    // The session flag is false and there is one folder, so the folder alone shows whether the
    // debt was handed over.
    QJsonObject payload{{u"executable"_s, ownExecutable()},
                        {u"recoveryScansFolders"_s, QJsonArray{u"/media/usb/.velmora-recovery"_s}},
                        {u"adminSessionOpened"_s, false}};
    switch (c.process) {
        case RecordedProcess::thisProgram:
            break;
        case RecordedProcess::thisProgramWithoutStartTime:
            // The start time is left out of the record, and the executable has to be enough to
            // recognise the process.
            started = -1;
            break;
        case RecordedProcess::anotherProgram:
            other.start(u"sleep"_s, {u"600"_s});
            ASSERT_TRUE(other.waitForStarted());
            pid = other.processId();
            // The start time recorded is the true one for this pid, so the executable is what
            // gives the other program away.
            started = startTimeOf(pid).value_or(-1);
            break;
        case RecordedProcess::anotherStartOfThisProgram:
            // One tick off the child's real start: pid and executable both match, and the start
            // time alone shows that the pid has been reused.
            started = *childStarted + 1;
            break;
        case RecordedProcess::ended:
            // pid and started were copied beforehand, so the record still names the process that
            // is now gone.
            child.end();
            break;
        // The named lock file exists but nobody holds it. The child still runs this program under
        // the recorded pid and start time, so owed here means that a free lock outweighs the
        // process check.
        case RecordedProcess::freeLock: {
            QFile lock(dir.filePath(u"quit-cleanup-run.lock"_s));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            payload.insert(u"lock"_s, u"quit-cleanup-run.lock"_s);
            break;
        }
    }
    payload.insert(u"pid"_s, pid);
    if (started >= 0) payload.insert(u"started"_s, started);
    {
        // The braces close the journal before the record under test opens the same file.
        Journal journal(path);
        JournalEntry run;
        run.kind = u"app.run"_s;
        run.phase = u"running"_s;
        run.payload = payload;
        ASSERT_TRUE(journal.append(run).ok());
    }
    QuitCleanupRecord next(path);
    const auto owed = next.beginRun();
    EXPECT_EQ(owed.has_value(), c.owed);
    if (owed) {
        EXPECT_EQ(owed->recoveryScansFolders, QStringList{u"/media/usb/.velmora-recovery"_s});
    }
    // Closes this start's own run, so that the final check can find nothing but the handwritten
    // one.
    next.endRun();
    // What was not owed stays recorded: it is owed once its process has ended.
    child.end();
    // The sleep process has to end as well, and be waited for, before the last start looks at the
    // pid.
    if (other.state() != QProcess::NotRunning) {
        other.kill();
        other.waitForFinished();
    }
    // A debt handed over by the first start is gone by now, and one held back is due now that its
    // process has ended. The answer must therefore be the reverse of the first.
    EXPECT_EQ(QuitCleanupRecord(path).beginRun().has_value(), !c.owed);
}

INSTANTIATE_TEST_SUITE_P(
    Processes, QuitCleanupRecordProcessTest,
    ::testing::Values(RecordedProcessCase{"ThisProgram", RecordedProcess::thisProgram, false},
                      RecordedProcessCase{"ThisProgramWithoutStartTime", RecordedProcess::thisProgramWithoutStartTime, false},
                      RecordedProcessCase{"APidNowRunningAnotherProgram", RecordedProcess::anotherProgram, true},
                      RecordedProcessCase{"APidReusedByAnotherStartOfThisProgram", RecordedProcess::anotherStartOfThisProgram, true},
                      RecordedProcessCase{"AProcessThatEnded", RecordedProcess::ended, true},
                      RecordedProcessCase{"AFreeLockWhateverThePid", RecordedProcess::freeLock, true}),
    [](const ::testing::TestParamInfo<RecordedProcessCase>& info) { return std::string(info.param.name); });

class QuitCleanupViewModelTest : public ::testing::Test {
protected:
    // Builds a view model on the shared journal, as a program start would. Services that would run
    // commands are replaced by recorders first and the record is attached last, so clean-up owed
    // by an earlier run reaches the recorders and not the system. The turn at the end lets queued
    // work begin.
    std::unique_ptr<AppViewModel> start() {
        AppViewModel::Services services;
        services.runCommand = [this](const QString& command, bool admin, std::function<void(const QString&, bool)>,
                                     std::function<void(const CommandOutcome&)> done) {
            // The prefix keeps the two kinds of command apart, so a test can demand that a command
            // ran as the user.
            commands.append((admin ? u"admin: "_s : u"user: "_s) + command);
            // Reports success at once, inside the call, so code waiting for the command goes on
            // without a main-loop turn.
            done(CommandOutcome{0, {}, {}});
        };
        services.runCommandAndWait = [this](const QString& command, int) { commands.append(u"wait: "_s + command); };
        services.cancelRunningProcess = [] {};
        auto vm = std::make_unique<AppViewModel>(services);
        test::settle(*vm);
        RecoveryModel::Services recovery;
        recovery.runner = runner;
        vm->recovery()->setServices(recovery);
        vm->attachQuitCleanupRecord(std::make_unique<QuitCleanupRecord>(dir.filePath(u"quit-cleanup.journal"_s)));
        test::runOneMainTurn();
        return vm;
    }

    // The directory, the runner and the command list outlive the view models a test starts, so a
    // later start finds the journal of the earlier one. Tests clear commands between starts to see
    // what one start did.
    QTemporaryDir dir;
    std::shared_ptr<RecordingRecoveryRunner> runner = std::make_shared<RecordingRecoveryRunner>();
    QStringList commands;
};

TEST_F(QuitCleanupViewModelTest, ARunKilledDuringAScanIsCleanedUpAtTheNextStart) {
    const QString scans = dir.filePath(u"Rescue/.velmora-recovery"_s);
    const QString kept = dir.filePath(u"Rescue/recovered/photo.jpg"_s);
    // Sits beside the scans folder, not in it, to show how far the clean-up reaches.
    writeFile(kept);
    {
        // Leaving these braces destroys the view model without prepareForTermination, which stands
        // for the process being killed.
        auto vm = start();
        EXPECT_FALSE(logLines(*vm).join(u'\n').contains(u"quit clean-up"_s));
        // A scan starts: its folder and the tool's output folder beside it fill up; the
        // administrator session is open. Then the process dies: no quit clean-up.
        Q_EMIT vm->recovery()->recoveryScansFolderInUse(scans);
        writeFile(scans + u"/2026-03-07T14-05-09/report.xml"_s);
        writeFile(scans + u"/2026-03-07T14-05-09.1/f0012345.jpg"_s);
        // The open session is part of what the run owes, and it is why the next start must run the
        // sudo -K command checked below.
        vm->admin()->setAdminSessionActive(true);
    }
    commands.clear();

    auto vm = start();
    EXPECT_TRUE(logLines(*vm).contains(u"Velmoras last ended without its quit clean-up: it is done now."_s));
    // The removal may go on after start() has returned, so the test waits for it. Hidden entries
    // count, or a leftover dotted file would pass for empty.
    ASSERT_TRUE(waitUntil([&] { return QDir(scans).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }))
        << "the scans folder is emptied";
    EXPECT_TRUE(QFileInfo::exists(scans)) << "the folder itself stays";
    EXPECT_TRUE(QFileInfo::exists(kept)) << "recovered copies outside the scans folder are never touched";
    ASSERT_TRUE(waitUntil([&] { return commands.contains(u"user: sudo -K 2>/dev/null || true"_s); }))
        << "the credential the killed run left cached is dropped: " << commands.join(u" | "_s).toStdString();
    {
        // The braces release the lock before the test goes on to the normal quit, which may use
        // the runner again.
        const QMutexLocker lock(&runner->mutex);
        EXPECT_TRUE(runner->commands.isEmpty()) << "no administrator pass was needed: " << runner->commands.join(u" | "_s).toStdString();
    }

    // This run quits the normal way: the next start owes nothing and leaves the folder alone.
    vm->prepareForTermination();
    // The old view model has to be gone before the next start opens the same journal.
    vm.reset();
    // Written after the quit, so a clean-up done by mistake at the next start would show as a
    // missing file.
    writeFile(scans + u"/2026-03-08T09-00-00/report.xml"_s);
    commands.clear();
    auto next = start();
    // Nothing is expected to happen, so there is no condition to wait for. The short spin gives an
    // unwanted clean-up time to show itself.
    test::spinFor(100);
    EXPECT_FALSE(logLines(*next).join(u'\n').contains(u"quit clean-up"_s));
    EXPECT_TRUE(QFileInfo::exists(scans + u"/2026-03-08T09-00-00/report.xml"_s));
    EXPECT_FALSE(commands.contains(u"user: sudo -K 2>/dev/null || true"_s));
}

// Files the administrator account owns are left to a cached credential only: the start-up never
// asks for a password.
TEST_F(QuitCleanupViewModelTest, WhatTheUserCannotRemoveGoesThroughANonInteractiveSudoOnly) {
    const QString scans = dir.filePath(u"Rescue/.velmora-recovery"_s);
    {
        // No administrator session is opened in this run, so the folder is all that it leaves
        // behind.
        auto vm = start();
        Q_EMIT vm->recovery()->recoveryScansFolderInUse(scans);
        writeFile(scans + u"/2026-03-07T14-05-09.1/f0012345.jpg"_s);
    }
    // The tool's output, owned by the administrator account: the user's removal fails on it.
    const auto previous = FileRemover::faultSeam().setHook([](std::string_view step, const QString& path) {
        // A non-zero return makes the step fail with that error and 0 lets it go ahead, so the one
        // file cannot be removed while other paths behave as usual.
        return step == "unlink" && path.contains(u"f0012345"_s) ? EACCES : 0;
    });
    auto vm = start();
    // The lock is taken anew on each poll and let go in between, so the runner can add its
    // command.
    ASSERT_TRUE(waitUntil([&] {
        const QMutexLocker lock(&runner->mutex);
        return !runner->commands.isEmpty();
    }));
    // Puts the earlier hook back, so the made-up error does not reach removals in later tests.
    FileRemover::faultSeam().setHook(previous);
    const QMutexLocker lock(&runner->mutex);
    ASSERT_EQ(runner->commands.size(), 1) << runner->commands.join(u" | "_s).toStdString();
    // With -n, sudo fails instead of asking for a password. The text has no admin prefix, so it
    // came through runProgram and not runAdmin. The folder appears under its canonical path, as
    // the temporary directory may be reached through a symbolic link, and the rest of the script
    // is left open.
    EXPECT_TRUE(runner->commands.first().startsWith(u"/usr/bin/sudo -n /bin/sh -c for target in '"_s + QFileInfo(scans).canonicalFilePath()))
        << runner->commands.first().toStdString();
}

// Two instances that missed each other: the second start leaves the first one's scan and
// session alone while it runs, and does their clean-up once it is gone.
TEST_F(QuitCleanupViewModelTest, ASecondInstanceLeavesTheRunningOnesScanAlone) {
    const QString scans = dir.filePath(u"Rescue/.velmora-recovery"_s);
    const QString carving = scans + u"/2026-03-07T14-05-09.1/f0012345.jpg"_s;
    // Kept alive through the second start. Both instances live in this one process, so they share
    // pid, executable and start time, and those cannot tell the two runs apart.
    auto first = start();
    Q_EMIT first->recovery()->recoveryScansFolderInUse(scans);
    writeFile(carving);
    first->admin()->setAdminSessionActive(true);
    // Drops what the first instance ran, so that a sudo -K found below could come only from the
    // second start or later.
    commands.clear();

    auto second = start();
    test::spinFor(100);
    EXPECT_FALSE(logLines(*second).join(u'\n').contains(u"quit clean-up"_s));
    EXPECT_TRUE(QFileInfo::exists(carving)) << "the running scan's output is never removed";
    EXPECT_FALSE(commands.contains(u"user: sudo -K 2>/dev/null || true"_s)) << "the running instance keeps its session";
    // The second instance quits properly and leaves no debt, so what the last start finds can only
    // be the first one's.
    second->prepareForTermination();
    second.reset();
    commands.clear();

    // The first instance is killed: the next start owes its clean-up.
    first.reset();
    // The test process is still running under the pid of the first instance, and yet the clean-up
    // is owed: destroying the view model was enough to end its claim.
    auto next = start();
    EXPECT_TRUE(logLines(*next).contains(u"Velmoras last ended without its quit clean-up: it is done now."_s));
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(carving); }));
    // Folder and credential are waited for separately, as nothing here fixes which of them is
    // dealt with first.
    ASSERT_TRUE(waitUntil([&] { return commands.contains(u"user: sudo -K 2>/dev/null || true"_s); }));
}

}  // namespace
