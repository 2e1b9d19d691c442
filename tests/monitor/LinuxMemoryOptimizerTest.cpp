// The native memory optimiser on a fixture /proc with a scripted process list, and once on this
// machine's /proc against children the test starts itself.
#include "Velmoras/monitor/engine/LinuxMemoryOptimizer.h"
#include "Velmoras/monitor/engine/RAMOptimizationProtocol.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FixtureTree.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the memory optimiser against a fixture /proc and a fake process list, with sleeping and
// flushing replaced by recorders, so that the order of steps can be checked without touching the
// system. A preview comes first and fixes which pids may be stopped; a run then takes chosen pids,
// measures memory, signals those the preview proposed and measures again. The helper that adds a
// process writes the /proc files and the fake list together, because the optimiser is given both
// sources. The last test does the same with real signals on children it forks itself.
class LinuxMemoryOptimizerTest : public ::testing::Test {
protected:
    FixtureTree tree;
    // Shared with the optimiser, so a test can script signal results beforehand and read the
    // recorded calls afterwards.
    std::shared_ptr<FakeRunningApplications> apps = std::make_shared<FakeRunningApplications>();
    // The length in milliseconds of each requested pause, in order; nothing really waits.
    QList<int> pauses;
    int flushes = 0;
    QList<std::pair<QString, bool>> lines;

    void SetUp() override {
        // This application is 100, started by a shell (90) of the session led by 80.
        process(100, u"velmoras"_s, 90, 80, 500000);
        process(90, u"bash"_s, 80, 80, 400000);
        process(80, u"login-shell"_s, 1, 80, 400000);
        // 300000 KB is above the 256 MiB threshold; the next two entries sit exactly on it and one
        // kilobyte below.
        process(200, u"firefox"_s, 1, 200, 300000);
        process(201, u"node"_s, 1, 201, 262144);
        process(202, u"small"_s, 1, 202, 262143);
        // The largest of all, so only the exclusion of the desktop session keeps it off the list.
        process(203, u"gnome-shell"_s, 1, 203, 900000);
        meminfo(1000000, 2048, 4096);
    }
    // Adds one process to both sources. Each call appends, so using a pid twice would leave two
    // entries in the list while the files hold only the later one.
    void process(qint64 pid, const QString& name, qint64 parent, qint64 session, qint64 rssKB) {
        const QString dir = u"proc/"_s + QString::number(pid);
        // The first argument fills both places marked %1, so each process leads its own group;
        // parent and session are what the optimiser needs to recognise its own ancestors.
        tree.writeFile(dir + u"/stat"_s, u"%1 (%2) S %3 %1 %4 0 -1"_s.arg(pid).arg(name).arg(parent).arg(session).toUtf8());
        tree.writeFile(dir + u"/status"_s, u"Name:\t%1\nVmRSS:\t  %2 kB\n"_s.arg(name).arg(rssKB).toUtf8());
        RunningApplication app;
        app.pid = pid;
        app.startTime = 1000 + static_cast<quint64>(pid);
        app.name = name;
        // The kernel keeps at most 15 characters of a command name.
        app.commandName = name.left(15);
        app.executablePath = u"/usr/bin/"_s + name;
        // The bar inside the argument is deliberate: the preview is expected to give it back as a
        // blank, "--flag x".
        app.commandLine = {app.executablePath, u"--flag|x"_s};
        QList<RunningApplication> list = apps->list();
        list.append(app);
        apps->setApplications(list);
    }
    void meminfo(qint64 availableKB, qint64 swapTotalKB, qint64 swapFreeKB) {
        // The total is raised to the free figure when it is smaller, so used swap cannot become
        // negative: 2048 total with 4096 free is written as 4096 and 4096, which is zero used.
        tree.writeFile(u"proc/meminfo"_s, u"MemTotal: 8000000 kB\nMemAvailable: %1 kB\nSwapTotal: %2 kB\nSwapFree: %3 kB\n"_s
                                              .arg(availableKB).arg(std::max(swapTotalKB, swapFreeKB)).arg(swapFreeKB).toUtf8());
    }
    // The recorders capture the fixture, so the optimiser must not outlive the test. Thresholds
    // keep their defaults here.
    LinuxMemoryOptimizer optimizer() {
        LinuxMemoryOptimizerOptions o;
        o.procRoot = tree.path(u"proc"_s);
        o.selfPid = 100;
        o.sleep = [this](int ms) { pauses.append(ms); };
        o.flush = [this] { ++flushes; };
        return LinuxMemoryOptimizer(apps, o);
    }
    OptimizerLineHandler recorder() {
        return [this](const QString& line, bool isError) { lines.append({line, isError}); };
    }
    QStringList markers() const {
        QStringList out;
        // The prefix "RAMOPT_MARKER|" has 14 characters; the rest is the name and value that the
        // expectations list.
        for (const auto& [line, error] : lines)
            if (line.startsWith(u"RAMOPT_MARKER|"_s)) out.append(line.mid(14));
        return out;
    }
};

TEST_F(LinuxMemoryOptimizerTest, PreviewProposesHeavyProcessesButNeverTheSessionOrThisApplication) {
    LinuxMemoryOptimizer o = optimizer();
    const CommandResult result = o.preview();
    EXPECT_EQ(result.exitCode, 0);
    // Sizes are whole MiB rounded down: 300000 / 1024 is 292.97 and becomes 292.
    const RAMOptimizationCandidateList candidates = parseRAMOptimizationPreview(result.output);
    // 262144 KB is exactly 256 MiB: proposed; one kilobyte less is not. The shell, compositor,
    // this application, its parent and its session leader never are, however large.
    EXPECT_EQ(candidates, (RAMOptimizationCandidateList{{200, u"firefox"_s, u"/usr/bin/firefox --flag x"_s, 292},
                                                        {201, u"node"_s, u"/usr/bin/node --flag x"_s, 256}}));
}

TEST_F(LinuxMemoryOptimizerTest, OnlyTheLargestExaminedProcessesCanBeProposed) {
    LinuxMemoryOptimizerOptions o;
    o.procRoot = tree.path(u"proc"_s);
    o.selfPid = 100;
    // gnome-shell and this application are larger than firefox, yet one proposal is still
    // expected, so excluded processes must not use up the single place.
    o.examinedLimit = 1;
    LinuxMemoryOptimizer limited(apps, o);
    EXPECT_EQ(parseRAMOptimizationPreview(limited.preview().output).size(), 1);
}

TEST_F(LinuxMemoryOptimizerTest, RunStopsOnlyProposedProcessesAndReportsTheSteps) {
    meminfo(1000000, 2048, 2048);
    // Scripts the case where pid 201 belongs to another process by the time it is signalled.
    apps->setSignalResult(201, RunningApplicationSignalResult::replaced);
    // The second measurement reads the figures written during the last pause.
    LinuxMemoryOptimizerOptions opts;
    opts.procRoot = tree.path(u"proc"_s);
    opts.selfPid = 100;
    opts.sleep = [this](int ms) {
        pauses.append(ms);
        // The 1000 ms pause comes just before the second measurement, so changing the file here
        // makes BEFORE and AFTER differ: 1000000 kB and 1500000 kB.
        if (ms == 1000) meminfo(1500000, 2048, 3072);
    };
    opts.flush = [this] { ++flushes; };
    LinuxMemoryOptimizer run(apps, opts);
    // Needed before the run: pids the preview has not proposed are refused.
    run.preview();
    // Mixes pids that must be ignored (0, 1), refused (90, 4242), signalled (200), found replaced
    // (201) and given twice (200).
    const CommandResult result = run.run({0, 1, 90, 200, 201, 4242, 200}, false, recorder());

    EXPECT_EQ(result.exitCode, 0);
    // Only the proposed firefox got SIGTERM; the parent shell (90) and an unlisted pid never.
    ASSERT_EQ(apps->signalCalls().size(), 2);
    // One call for 200 although it was passed twice, and the order of the chosen pids is kept.
    EXPECT_EQ(apps->signalCalls()[0].pid, 200);
    EXPECT_EQ(apps->signalCalls()[1].pid, 201);
    EXPECT_FALSE(apps->signalCalls()[0].forced);
    EXPECT_EQ(markers(), (QStringList{u"PROGRESS|0.12"_s, u"STATUS|MEASURE_BEFORE"_s, u"BEFORE|1024000000"_s, u"SWAP_BEFORE|0"_s,
                                      u"PROGRESS|0.20"_s, u"STATUS|CLOSE_HIDDEN_INACTIVE_APPS"_s, u"PROGRESS|0.36"_s,
                                      u"STATUS|CLOSE_IDLE_OPEN_APPS"_s, u"PROGRESS|0.52"_s, u"STATUS|STOP_HEAVY_USER_PROCESSES"_s,
                                      u"PROGRESS|0.86"_s, u"STATUS|MEASURE_AFTER"_s, u"AFTER|1536000000"_s, u"SWAP_AFTER|0"_s,
                                      u"PROGRESS|1.0"_s, u"STATUS|OPTIMIZATION_COMPLETE"_s}))
        << "no purge status: there is no purge here";
    // The same markers must be in the collected output as in the lines passed to the handler,
    // since callers parse the result from there.
    EXPECT_EQ(parseRAMOptimizationResult(result.output, u"AFTER"_s), 1536000000);
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(pauses, (QList<int>{80, 80, 1000}));
    QStringList errors;
    for (const auto& [line, error] : lines)
        if (error) errors.append(line);
    // 90 is not in the proposed list, nor 4242; 201's pid changed hands.
    EXPECT_EQ(errors.size(), 3) << errors.join(u'\n').toStdString();
}

TEST_F(LinuxMemoryOptimizerTest, DryRunSignalsNothing) {
    LinuxMemoryOptimizer o = optimizer();
    o.preview();
    const CommandResult result = o.run({200, 201}, true, recorder());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(apps->signalCalls().isEmpty());
    // The process is named as it would be in a real run, so the user sees the effect beforehand.
    EXPECT_TRUE(result.output.contains(u"[DRY-RUN] SIGTERM firefox (PID 200)"_s));
    // A dry run does not flush either; it leaves the system as it was.
    EXPECT_EQ(flushes, 0);
}

TEST_F(LinuxMemoryOptimizerTest, UnreadableMemoryFiguresFailTheRun) {
    LinuxMemoryOptimizer o = optimizer();
    // The run measures memory before it stops anything, so a missing meminfo ends it while all
    // processes are still untouched.
    QFile::remove(tree.path(u"proc/meminfo"_s));
    const CommandResult result = o.run({200}, false, recorder());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(apps->signalCalls().isEmpty());
}

TEST(MemoryFiguresTest, AvailableBytesAndRoundedSwap) {
    const auto f = parseMemoryFigures("MemTotal: 100 kB\nMemAvailable:   2000 kB\nSwapTotal: 4096 kB\nSwapFree: 2559 kB\n");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->availableBytes, 2048000);
    // 4096 - 2559 = 1537 kB.
    EXPECT_EQ(f->swapUsedMB, 2);  // 1537 kB is 1.5 MB, rounded up
    // Without MemAvailable there is no figure to compare before and after, so the whole result is
    // empty.
    EXPECT_FALSE(parseMemoryFigures("MemTotal: 100 kB\n"));
}

// The real /proc and real signals, on children of this test only.
pid_t startChild() {
    // The child moves to its own process group and becomes sleep. If that fails it leaves with
    // _exit, so it can never go on running the test program's code as a second copy. The parent
    // gets the pid, or -1 when fork fails, which the callers check.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::execl("/bin/sleep", "sleep", "300", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Polls for up to 10 s so that a child that ignores the signal fails the test instead of hanging
// it. Success also reaps the child, so its status can be collected only once.
bool waitForStatus(pid_t pid, int& status) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        QThread::msleep(10);
    }
    return false;
}

TEST(LinuxMemoryOptimizerRealTest, StopsTheChosenChildAndLeavesAnUnproposedOne) {
    const pid_t chosen = startChild();
    ASSERT_GT(chosen, 0);
    // Wait for the child to become sleep (its executable), so the preview sees it.
    QElapsedTimer timer;
    timer.start();
    // Between fork and exec the link still names the test binary. Both paths are accepted because
    // /bin is a link to /usr/bin on some systems. After 5 s the loop gives up and the candidate
    // check below reports the failure.
    while (timer.elapsed() < 5000 && QFile::symLinkTarget(u"/proc/%1/exe"_s.arg(chosen)) != u"/usr/bin/sleep"_s &&
           QFile::symLinkTarget(u"/proc/%1/exe"_s.arg(chosen)) != u"/bin/sleep"_s)
        QThread::msleep(5);

    LinuxMemoryOptimizerOptions o;
    // Nothing but the threshold is lowered; the rules that protect the session and this process
    // still apply.
    o.minimumResidentKB = 0;     // the child is small
    o.examinedLimit = 1 << 20;   // every process of the user
    o.flush = [] {};
    o.sleep = [](int) {};
    LinuxMemoryOptimizer optimizer(std::make_shared<ProcRunningApplications>(), o);
    const RAMOptimizationCandidateList candidates = parseRAMOptimizationPreview(optimizer.preview().output);
    EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) { return c.pid == chosen; }));
    // Even with no minimum size the test's own process must not be proposed.
    EXPECT_FALSE(std::any_of(candidates.begin(), candidates.end(), [](const auto& c) { return c.pid == ::getpid(); }));

    const pid_t unproposed = startChild();  // started after the preview: never listed
    ASSERT_GT(unproposed, 0);
    // An empty line handler is allowed. The refused pid does not make the run fail: the exit code
    // stays 0.
    const CommandResult result = optimizer.run({chosen, unproposed}, false, {});
    EXPECT_EQ(result.exitCode, 0) << result.error.toStdString();

    int status = 0;
    ASSERT_TRUE(waitForStatus(chosen, status));
    // Ended by a signal and not by a normal exit; the number then shows it was SIGTERM, the one
    // that lets a process clean up.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    // With WNOHANG a result of 0 means the child exists and has not changed state.
    EXPECT_EQ(::waitpid(unproposed, &status, WNOHANG), 0) << "the unproposed child still runs";
    ::kill(unproposed, SIGKILL);
    ::waitpid(unproposed, &status, 0);
}

}  // namespace
