/*
 * Runs real commands through ShellExecutor and checks what comes back: lines while the command
 * runs, the collected output and error text, the exit code, and how a run ends when it is
 * cancelled, times out or can't start. The asynchronous tests start a ShellRun, gather its lines
 * in a LineRecorder and block on waitForResult; the synchronous ones call static functions that
 * take a limit in seconds. Many checks rest on elapsed time, with lower bounds that prove a wait
 * took place and wide upper bounds for slow machines. A test that cancels first waits for a sign
 * that the process has got far enough.
 */
#include "Velmoras/core/shell/ChildProcess.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using velmoras::CommandResult;
using velmoras::ShellExecutor;
using velmoras::ShellRun;

namespace {

struct Line {
    QString text;
    bool fromError = false;
    // Milliseconds since the recorder was made, not since the command started.
    qint64 atMs = 0;
};

// Collects the lines of one run with the time at which each arrived.
class LineRecorder {
public:
    LineRecorder() { clock_.start(); }
    // The returned function keeps a pointer to this recorder, so the recorder must outlive the run
    // it is given to.
    velmoras::LineHandler handler() {
        return [this](const QString& text, bool fromError) {
            // Lines arrive on another thread while the test may be reading them, so writers and
            // readers take the same lock.
            std::lock_guard lock(mutex_);
            lines_.push_back({text, fromError, clock_.elapsed()});
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) calledOnMainThread_ = true;
        };
    }
    // Returns a copy made under the lock, so the caller can walk through it while more lines come
    // in.
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Takes no lock of its own: lines() locks the mutex, and locking a std::mutex twice on one
    // thread is not allowed.
    QStringList texts() const {
        QStringList out;
        for (const Line& l : lines()) out << l.text;
        return out;
    }
    bool calledOnMainThread() const {
        std::lock_guard lock(mutex_);
        return calledOnMainThread_;
    }
    qint64 elapsed() const { return clock_.elapsed(); }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    bool calledOnMainThread_ = false;
    QElapsedTimer clock_;
};

// Blocks until the command has ended, so a recorder passed in holds the full set of lines on
// return. Without a recorder the lines are dropped and the result alone counts.
CommandResult run(const QString& command, LineRecorder* recorder = nullptr) {
    ShellExecutor executor;
    return executor.runCommand(command, recorder ? recorder->handler() : velmoras::ignoreLines).waitForResult();
}

// Waits (bounded) until the run has its process started.
void waitUntilLaunched(const ShellRun& run) {
    // Gives up after 500 sleeps of 5 ms, about 2.5 seconds, and stops early for a run that has
    // already finished, since such a run may never show a process id.
    for (int i = 0; i < 500 && run.processId() <= 0 && !run.isFinished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

TEST(ShellExecutorStreaming, SplitsLinesOnLineFeedAndKeepsEveryByteInOutput) {
    LineRecorder recorder;
    // The pause of 0.4 seconds parts the first two lines from the last; the check below asks for a
    // gap of more than 250 ms, which leaves room for scheduling delays.
    const CommandResult result = run(u"printf 'a\\r\\nb\\n\\n'; sleep 0.4; printf c"_s, &recorder);
    const auto lines = recorder.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, u"a"_s);
    EXPECT_EQ(lines[1].text, u"b"_s);
    EXPECT_EQ(lines[2].text, u"c"_s);
    // a and b arrive while the command still runs, c only at its end.
    EXPECT_LT(lines[1].atMs + 250, lines[2].atMs);
    // The collected output keeps the carriage return and the empty line that were left out of the
    // delivered lines.
    EXPECT_EQ(result.output, u"a\r\nb\n\nc"_s);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(recorder.calledOnMainThread());
}

struct LineCase {
    const char* name;
    QString command;
    QStringList expectedLines;
};

// googletest finds this through argument-dependent lookup, so it must stay in the namespace of
// LineCase; without it a failing case would be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ShellExecutorLines : public testing::TestWithParam<LineCase> {};

TEST_P(ShellExecutorLines, DeliversExactly) {
    LineRecorder recorder;
    run(GetParam().command, &recorder);
    EXPECT_EQ(recorder.texts(), GetParam().expectedLines);
}

// A line loses one carriage return, and just when a line feed follows it: p\r\r\n gives p\r, while
// the unfinished y\r keeps its own. The emptiness test comes after that removal, so a line holding
// a lone carriage return is skipped like an empty one. The octal byte 377 is not valid UTF-8 and
// comes out as U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellExecutorLines,
    testing::Values(LineCase{"TrailingCarriageReturnOfLastLineStays", u"printf 'x\\ny\\r'"_s, {u"x"_s, u"y\r"_s}},
                    LineCase{"CarriageReturnOnlyAndEmptyLinesSkipped", u"printf '\\r\\n\\n\\r\\nz\\n'"_s, {u"z"_s}},
                    LineCase{"OnlyOneCarriageReturnDropped", u"printf 'p\\r\\r\\n'"_s, {u"p\r"_s}},
                    LineCase{"CarriageReturnInsideLineStays", u"printf 'a\\rb\\n'"_s, {u"a\rb"_s}},
                    LineCase{"InvalidUtf8Replaced", u"printf 'a\\377b\\n'"_s, {u"a\uFFFDb"_s}},
                    LineCase{"Utf8Kept", u"print -r -- 'Éléphant ✓'"_s, {u"Éléphant ✓"_s}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The order of o1 and e1 is left open, as the streams are separate pipes. The unfinished o2 and e2
// can't be told from partial lines until the run ends, so they come last, output before error.
TEST(ShellExecutorStreaming, TailsComeAfterAllCompleteLinesOfBothStreams) {
    LineRecorder recorder;
    const CommandResult result = run(u"printf 'o1\\no2'; printf 'e1\\ne2' >&2"_s, &recorder);
    const auto lines = recorder.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, u"o2"_s);
    EXPECT_FALSE(lines[2].fromError);
    EXPECT_EQ(lines[3].text, u"e2"_s);
    EXPECT_TRUE(lines[3].fromError);
    EXPECT_EQ(result.error, u"e1\ne2"_s);
}

TEST(ShellExecutorStreaming, ExitCodeAndNoMatchGlob) {
    EXPECT_EQ(run(u"exit 3"_s).exitCode, 3);
    // By default zsh stops with an error when a pattern matches nothing; here the pattern has to
    // reach echo unchanged, as it would in sh.
    const CommandResult glob = run(u"echo /nonexistent-velmoras/*.zzz"_s);
    EXPECT_EQ(glob.exitCode, 0);
    EXPECT_EQ(glob.output, u"/nonexistent-velmoras/*.zzz\n"_s);
}

// The last argument, false, keeps the handler from being called, while both streams still end up
// in the result.
TEST(ShellExecutorStreaming, OutputSwitchOffCollectsSilently) {
    ShellExecutor executor;
    LineRecorder recorder;
    const CommandResult result = executor
                                     .runProcess(u"/bin/zsh"_s, {u"-c"_s, u"echo out; echo err >&2"_s}, std::nullopt,
                                                 recorder.handler(), u"Prefix"_s, false)
                                     .waitForResult();
    EXPECT_TRUE(recorder.lines().empty());
    EXPECT_EQ(result.output, u"out\n"_s);
    EXPECT_EQ(result.error, u"err\n"_s);
}

TEST(ShellExecutorStreaming, LaunchFailureIsOneErrorLineAndExitCodeOne) {
    // The failure is reported in both modes: switching off the output does not silence the one
    // line that says the program could not start.
    for (bool emit : {true, false}) {
        ShellExecutor executor;
        LineRecorder recorder;
        const CommandResult result = executor
                                         .runProcess(u"/nonexistent/velmoras-tool"_s, {}, std::nullopt, recorder.handler(),
                                                     u"Impossible d'executer la commande"_s, emit)
                                         .waitForResult();
        const auto lines = recorder.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].fromError);
        EXPECT_TRUE(lines[0].text.startsWith(u"Impossible d'executer la commande: "_s)) << lines[0].text.toStdString();
        // The prefix with its colon and space is 35 characters long, so a size above 40 proves
        // that at least 6 characters of reason follow.
        EXPECT_GT(lines[0].text.size(), 40);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.output.isEmpty());
        EXPECT_EQ(result.error, lines[0].text);
    }
}

struct LaunchFailureCase {
    const char* name;
    const char* language;
    QString expected;
};

class ShellExecutorLaunchFailureTest : public testing::TestWithParam<LaunchFailureCase> {};

// A command whose shell cannot start fails in the user's language, on the line and in the result.
TEST_P(ShellExecutorLaunchFailureTest, MissingShellIsReportedInTheLanguage) {
    const LaunchFailureCase& c = GetParam();
    velmoras::SettingsStore::standard().setString(velmoras::appLanguageDefaultsKey, QString::fromLatin1(c.language));
    ShellExecutor executor;
    // Has to be set before runCommand. The message names just the last part of this path,
    // velmoras-zsh.
    executor.setShellPath(u"/nonexistent/velmoras-zsh"_s);
    LineRecorder recorder;
    const CommandResult result = executor.runCommand(u"echo never"_s, recorder.handler()).waitForResult();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.output.isEmpty());
    EXPECT_EQ(result.error, c.expected);
    EXPECT_EQ(recorder.texts(), QStringList{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ShellExecutorLaunchFailureTest,
    testing::Values(LaunchFailureCase{"English", "english",
                                      u"Could not start the command: The file “velmoras-zsh” doesn’t exist."_s},
                    LaunchFailureCase{"French", "french",
                                      u"Impossible de lancer la commande : Le fichier « velmoras-zsh » n’existe pas."_s}),
    [](const testing::TestParamInfo<LaunchFailureCase>& info) { return std::string(info.param.name); });

TEST(ShellExecutorLaunchFailure, ProgramThatIsNoExecutableSaysSo) {
    velmoras::test::FixtureTree tree;
    tree.writeFile(u"notes.txt"_s, "plain text\n");
    // The file exists but has no execute bit, which sets this case apart from a missing program.
    tree.setPermissions(u"notes.txt"_s, 0644);
    const CommandResult result = ShellExecutor::runProcessSync(tree.path(u"notes.txt"_s), {}, 5);
    EXPECT_EQ(result.exitCode, 1);
    // The whole text is compared, so the synchronous runner must add no prefix to the reason,
    // unlike runCommand.
    EXPECT_EQ(result.error, u"You don’t have permission to run the file “notes.txt”."_s);
}

// Descriptor and memory exhaustion make posix_spawn or the pipes fail: each has its own pair.
TEST(ShellExecutorLaunchFailure, ResourceErrorsHaveBothLanguages) {
    auto& settings = velmoras::SettingsStore::standard();
    const struct {
        int error;
        QString french;
        QString english;
    } cases[] = {
        {EMFILE, u"Trop de fichiers ouverts pour lancer « zsh »."_s, u"Too many open files to start “zsh”."_s},
        {ENFILE, u"Trop de fichiers ouverts pour lancer « zsh »."_s, u"Too many open files to start “zsh”."_s},
        {ENOMEM, u"Ressources système insuffisantes pour lancer « zsh »."_s, u"Not enough system resources to start “zsh”."_s},
        {EAGAIN, u"Ressources système insuffisantes pour lancer « zsh »."_s, u"Not enough system resources to start “zsh”."_s},
    };
    // The error number is passed in directly, so no real shortage is needed. Switching the
    // language between the two calls also shows that the text is made anew at each call.
    for (const auto& c : cases) {
        settings.setString(velmoras::appLanguageDefaultsKey, u"french"_s);
        EXPECT_EQ(velmoras::ChildProcess::describeLaunchError(u"/bin/zsh"_s, c.error), c.french) << c.error;
        settings.setString(velmoras::appLanguageDefaultsKey, u"english"_s);
        EXPECT_EQ(velmoras::ChildProcess::describeLaunchError(u"/bin/zsh"_s, c.error), c.english) << c.error;
    }
}

TEST(ShellExecutorStreaming, EnvironmentEntriesAreAddedToTheInheritedOnes) {
    ShellExecutor executor;
    // HOME is left out on purpose: it can be printed just when the inherited environment is kept.
    // LC_ALL shows that an entry given here wins over an inherited one.
    const QMap<QString, QString> overlay{{u"VELMORAS_TEST_VALUE"_s, u"bar"_s}, {u"LC_ALL"_s, u"C"_s}};
    const CommandResult result =
        executor
            .runProcess(u"/bin/zsh"_s, {u"-c"_s, u"print -r -- $VELMORAS_TEST_VALUE $LC_ALL $HOME"_s}, overlay,
                        velmoras::ignoreLines, u"P"_s, true)
            .waitForResult();
    EXPECT_EQ(result.output, u"bar C "_s + qEnvironmentVariable("HOME") + u"\n"_s);
}

// What a background child prints just after the shell has ended is still read (the pipes are
// drained for a short while before they are closed).
TEST(ShellExecutorStreaming, BackgroundChildOutputJustAfterTheShellEndsIsKept) {
    LineRecorder recorder;
    // The shell ends right after early, and late follows about 0.1 seconds later from a child that
    // still holds the pipe.
    const CommandResult result = run(u"(sleep 0.1; echo late) & echo early"_s, &recorder);
    EXPECT_EQ(recorder.texts(), (QStringList{u"early"_s, u"late"_s}));
    EXPECT_EQ(result.output, u"early\nlate\n"_s);
}

// The executor remembers one run for cancelRunningProcess, and a newer run takes the place of the
// older. The older one can then be stopped only through its own ShellRun.
TEST(ShellExecutorCancel, ReachesOnlyTheLatestRun) {
    ShellExecutor executor;
    const ShellRun first = executor.runCommand(u"sleep 20"_s);
    const ShellRun second = executor.runCommand(u"sleep 20"_s);
    waitUntilLaunched(first);
    waitUntilLaunched(second);
    QElapsedTimer clock;
    clock.start();
    executor.cancelRunningProcess();
    const CommandResult cancelled = second.waitForResult();
    EXPECT_LT(clock.elapsed(), 5000);
    // A run ended by a signal reports the bare signal number, not 128 plus that number as a shell
    // would.
    EXPECT_EQ(cancelled.exitCode, SIGINT);
    // The slot is empty now: a second cancel leaves the first run alone.
    executor.cancelRunningProcess();
    // Leaves time for a wrongly sent interrupt to end the first run; checking at once could pass
    // by luck.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(first.isFinished());
    first.cancel();
    EXPECT_EQ(first.waitForResult().exitCode, SIGINT);
}

// A cancel that comes too early or too late must change nothing: the finished run keeps its exit
// code 0, and its result can be read a second time.
TEST(ShellExecutorCancel, NothingHappensWithoutARunOrAfterItEnded) {
    ShellExecutor executor;
    executor.cancelRunningProcess();
    const ShellRun done = executor.runCommand(u"echo fine"_s);
    EXPECT_EQ(done.waitForResult().output, u"fine\n"_s);
    executor.cancelRunningProcess();
    done.cancel();
    EXPECT_EQ(done.waitForResult().exitCode, 0);
    EXPECT_FALSE(executor.runningProcess().isValid());
}

TEST(ShellExecutorCancel, ProcessIgnoringInterruptIsTerminatedAfterTheDelay) {
    ShellExecutor executor;
    LineRecorder recorder;
    // An ignored signal stays ignored in the children a shell starts, so the sleep does not react
    // to the interrupt either.
    const ShellRun run = executor.runCommand(u"trap '' INT; echo ready; sleep 20; echo after"_s, recorder.handler());
    // The line ready is printed after the trap is set, so waiting for it makes sure the interrupt
    // meets a process that ignores it.
    for (int i = 0; i < 400 && recorder.lines().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QElapsedTimer clock;
    clock.start();
    executor.cancelRunningProcess();
    const CommandResult result = run.waitForResult();
    // The lower bound proves that the process was given time to react to the interrupt before the
    // stronger SIGTERM was sent.
    EXPECT_GE(clock.elapsed(), 700);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(result.exitCode, SIGTERM);
    EXPECT_EQ(recorder.texts(), QStringList{u"ready"_s});
}

TEST(ShellExecutorCancel, StopsTheChildrenOfACompoundCommand) {
    ShellExecutor executor;
    // The wait keeps the shell alive as long as its two children, so the run could last 30 seconds
    // if the cancel had no effect.
    const ShellRun run = executor.runCommand(u"sleep 30 & sleep 30 & wait"_s);
    waitUntilLaunched(run);
    // waitUntilLaunched knows about the shell alone; this pause gives it time to start both
    // sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QElapsedTimer clock;
    clock.start();
    run.cancel();
    run.waitForResult();
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(ShellExecutorCancel, CancelledRunStillDeliversEarlierLines) {
    ShellExecutor executor;
    LineRecorder recorder;
    velmoras::test::FixtureTree tree;
    const QString written = tree.path(u"written"_s);
    // The marker is made once printf has returned, so the unfinished line is in the pipe by then.
    const ShellRun run =
        executor.runCommand(u"echo one; printf two; : > '"_s + written + u"'; sleep 20"_s, recorder.handler());
    // Waits up to about 5 seconds for the marker; cancelling sooner could stop the shell before it
    // has printed two.
    for (int i = 0; i < 1000 && !QFileInfo::exists(written); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(QFileInfo::exists(written));
    executor.cancelRunningProcess();
    const CommandResult result = run.waitForResult();
    // The text two has no line feed, so it can come just from the tail that is delivered when the
    // cancelled run ends.
    EXPECT_EQ(recorder.texts(), (QStringList{u"one"_s, u"two"_s}));
    EXPECT_EQ(result.output, u"one\ntwo"_s);
}

TEST(ShellExecutorStreaming, ConcurrentRunsKeepTheirOwnOutput) {
    ShellExecutor executor;
    std::vector<ShellRun> runs;
    // arg fills %1 with the number of the run, while $i is left for the shell. Lines mixed up
    // between runs would break the count of 200 or the last line checked below.
    for (int i = 0; i < 12; ++i) runs.push_back(executor.runCommand(u"for i in {1..200}; do echo run%1-$i; done"_s.arg(i)));
    for (int i = 0; i < 12; ++i) {
        const CommandResult result = runs[i].waitForResult();
        const QStringList lines = result.output.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 200);
        EXPECT_EQ(lines.last(), u"run%1-200"_s.arg(i));
    }
}

TEST(ShellExecutorStreaming, FutureContinuationRunsOnTheContextThread) {
    ShellExecutor executor;
    QObject context;
    bool called = false;
    // The continuation is handed to the thread of context, which is this one, so the loop below
    // has to process events; blocking on the result here would keep it from running. On a wrong
    // thread or a wrong output called stays false and the test fails after 10 seconds.
    executor.runCommand(u"echo hi"_s).onFinished(&context, [&](const CommandResult& result) {
        called = result.output == u"hi\n"_s && QThread::currentThread() == context.thread();
    });
    QElapsedTimer clock;
    clock.start();
    while (!called && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(called);
}

TEST(ShellExecutorDrain, DrainCompleteLinesKeepsTheTail) {
    QByteArray buffer("one\r\ntwo\n\nthr");
    QStringList got;
    // Takes the complete lines out of the buffer in place and leaves thr, so that the next bytes
    // read can be added to finish that line.
    ShellExecutor::drainCompleteLines(buffer, false, [&](const QString& line, bool) { got << line; });
    EXPECT_EQ(got, (QStringList{u"one"_s, u"two"_s}));
    EXPECT_EQ(buffer, QByteArray("thr"));
}

// ---- synchronous runners ------------------------------------------------------------------

TEST(ShellExecutorSync, TimeLimitIsAtLeastHalfASecondAndGives124) {
    QElapsedTimer clock;
    clock.start();
    // The limit of 0.1 is raised to 0.5 seconds; the check for 480 ms allows a small error in
    // timing. Exit code 124 stands for the timeout, whatever signal ended the process.
    const CommandResult result = ShellExecutor::runProcessSync(u"/bin/sleep"_s, {u"5"_s}, 0.1);
    EXPECT_GE(clock.elapsed(), 480);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(result.exitCode, 124);
}

TEST(ShellExecutorSync, ProcessIgnoringTerminateIsKilledAfterGrace) {
    QElapsedTimer clock;
    clock.start();
    const CommandResult result =
        ShellExecutor::runProcessSync(u"/bin/zsh"_s, {u"-c"_s, u"trap '' TERM; echo started; sleep 20"_s}, 0.5);
    // The limit takes 0.5 seconds, so at least another 550 ms must pass between the ignored
    // SIGTERM and the kill. What was printed before that is kept.
    EXPECT_GE(clock.elapsed(), 1050);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_EQ(result.output, u"started\n"_s);
}

TEST(ShellExecutorSync, LargeOutputIsNotATimeout) {
    const CommandResult result =
        ShellExecutor::runProcessSync(u"/bin/zsh"_s, {u"-c"_s, u"head -c 3000000 /dev/zero | tr '\\0' a"_s}, 10);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.size(), 3000000);
}

TEST(ShellExecutorSync, StrictDecodingAndLaunchFailure) {
    // Unlike the streaming runner, which puts U+FFFD in place of a bad byte, this one gives an
    // empty string for the whole stream. The streams are decoded apart, so the error text
    // survives.
    const CommandResult invalid = ShellExecutor::runProcessSync(u"/bin/zsh"_s, {u"-c"_s, u"printf 'a\\377'; printf ok >&2"_s}, 5);
    EXPECT_EQ(invalid.exitCode, 0);
    EXPECT_TRUE(invalid.output.isEmpty());
    EXPECT_EQ(invalid.error, u"ok"_s);

    const CommandResult missing = ShellExecutor::runProcessSync(u"/nonexistent/velmoras"_s, {}, 5);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.output.isEmpty());
    EXPECT_FALSE(missing.error.isEmpty());
    EXPECT_FALSE(missing.error.startsWith(u"Impossible"_s));
}

TEST(ShellExecutorSync, BackgroundStragglerDoesNotOutliveTheLimit) {
    QElapsedTimer clock;
    clock.start();
    // The sleep inherits the output pipe and holds it open for 30 seconds. The shell itself ends
    // in time, so the result is its exit code 0 and not 124.
    const CommandResult result = ShellExecutor::runProcessSync(u"/bin/zsh"_s, {u"-c"_s, u"sleep 30 & echo hi"_s}, 1);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, u"hi\n"_s);
}

TEST(ShellExecutorSync, RunWithTimeout) {
    // No value means that the program could not be started; a run that fails or times out still
    // returns one.
    EXPECT_FALSE(ShellExecutor::runWithTimeout(u"/nonexistent/velmoras"_s, {}, 5).has_value());
    const auto ok = ShellExecutor::runWithTimeout(u"/bin/zsh"_s, {u"-c"_s, u"echo out; echo err >&2; exit 4"_s}, 5);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->status, 4);
    EXPECT_EQ(ok->output, u"out\n"_s);
    EXPECT_EQ(ok->error, u"err\n"_s);

    QElapsedTimer clock;
    clock.start();
    const auto slow = ShellExecutor::runWithTimeout(u"/bin/sleep"_s, {u"20"_s}, 0.5);
    ASSERT_TRUE(slow.has_value());
    // Here a timeout shows as the number of the signal that ended the process, where
    // runProcessSync gives 124.
    EXPECT_EQ(slow->status, SIGTERM);
    EXPECT_LT(clock.elapsed(), 4000);
}

// The return value says whether the process had to be stopped: false when it ended by itself
// within the limit, true when the time ran out. In the second case it has already exited on
// return.
TEST(ShellExecutorSync, WaitForProcessExitReportsTheStop) {
    velmoras::SyncProcess quick;
    ASSERT_TRUE(quick.start(u"/bin/zsh"_s, {u"-c"_s, u"exit 7"_s}));
    EXPECT_FALSE(ShellExecutor::waitForProcessExit(quick, 5));
    EXPECT_EQ(quick.exitCode(), 7);

    velmoras::SyncProcess slow;
    ASSERT_TRUE(slow.start(u"/bin/sleep"_s, {u"20"_s}));
    EXPECT_TRUE(ShellExecutor::waitForProcessExit(slow, 0.2));
    EXPECT_TRUE(slow.hasExited());
}

// A program the command leaves running in the background keeps the pipes open: the run still
// ends with the shell, with what the shell printed.
TEST(ShellExecutorBackgroundTest, RunEndsWhenTheShellExitsEvenIfABackgroundProgramHoldsThePipes) {
    ShellExecutor executor;
    // echo $! prints the process id of the sleep as the first line, so the test can end that
    // process itself.
    const ShellRun run = executor.runCommand(u"sleep 60 & echo $!; echo done"_s);
    QElapsedTimer clock;
    // Polls with its own limit instead of calling waitForResult, so a run that waits for the sleep
    // fails the test rather than blocking it.
    clock.start();
    while (!run.isFinished() && clock.elapsed() < 30000) QThread::msleep(10);
    ASSERT_TRUE(run.isFinished());
    const CommandResult result = run.waitForResult();
    EXPECT_EQ(result.exitCode, 0);
    const QStringList lines = result.output.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(1), u"done"_s);
    const qint64 background = lines.at(0).toLongLong();
    // Guards the kill below: toLongLong gives 0 for text that is no number, and kill with 0 would
    // signal the test's own process group.
    ASSERT_GT(background, 1);
    ::kill(static_cast<pid_t>(background), SIGKILL);
}
