/*
 * Checks JobSlot, which runs one job at a time on a JobPool and brings its progress and result
 * back to the main thread. The tests hold a worker at a chosen point with gates and semaphores,
 * act on the slot from the main thread, then let the worker go and look at the signals, the log
 * and the callbacks. Deliveries are queued, so a test has to wait for idleness or drain the queue
 * before it can judge them. start(), restart(), cancel() and destruction are each checked against
 * work that is still running.
 */
#include "Velmoras/core/jobs/JobSlot.h"

#include "tests/core/jobs/JobTestSupport.h"

#include <QSemaphore>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::drainQueuedCalls;
using velmoras::test::Gate;
using velmoras::test::jobTestTimeoutMs;
using velmoras::test::onMainThread;

namespace {

struct LogLine {
    QString text;
    bool isError = false;
};

// Records what the slot emits and logs, in order, so that a test can compare whole sequences and
// also notice a signal too many.
class JobSlotTest : public testing::Test {
protected:
    JobSlotTest() {
        QObject::connect(&slot, &JobSlot::runningChanged, [this](bool running) { runningSignals.push_back(running); });
        QObject::connect(&slot, &JobSlot::progressChanged, [this](double fraction) { progressSignals.push_back(fraction); });
    }

    JobPool pool{4};
    std::vector<LogLine> log;
    // Its log callback writes to the log vector, so log is declared first and outlives the slot.
    JobSlot slot{u"cleanup"_s, pool, [this](const QString& text, bool isError) { log.push_back({text, isError}); }};
    std::vector<bool> runningSignals;
    std::vector<double> progressSignals;
};

TEST_F(JobSlotTest, RunsAJobAndDeliversItsResultOnTheMainThread) {
    EXPECT_EQ(slot.name(), u"cleanup"_s);
    EXPECT_EQ(slot.generation(), 0u);
    std::optional<JobResult<QString>> outcome;
    bool onMain = false;
    ASSERT_TRUE(slot.start([](JobContext&) { return JobResult<QString>::success(u"12 items"_s); },
                           {.onFinished = [&](JobResult<QString> result) {
                               onMain = onMainThread();
                               outcome.emplace(std::move(result));
                           }}));
    // Holds even if the worker has already finished, because the result is delivered on the main
    // thread, which has not yet gone back to its queued calls.
    EXPECT_TRUE(slot.isRunning());
    EXPECT_EQ(slot.property("running"), QVariant(true));  // what a screen binds to
    EXPECT_NE(slot.generation(), 0u);

    ASSERT_TRUE(slot.waitForIdle(jobTestTimeoutMs));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(onMain);
    EXPECT_EQ(outcome->value(), u"12 items"_s);
    EXPECT_EQ(runningSignals, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.empty());
}

TEST_F(JobSlotTest, ASecondStartWhileRunningIsRefusedAndLogged) {
    Gate release;
    std::optional<JobResult<int>> first;
    ASSERT_TRUE(slot.start(
        [&](JobContext&) {
            // Keeps the first job running for as long as the second start is being tried.
            release.wait();
            return JobResult<int>::success(1);
        },
        {.onFinished = [&](JobResult<int> result) { first.emplace(std::move(result)); }}));
    const quint64 generation = slot.generation();

    std::atomic<bool> secondRan{false};
    bool secondFinished = false;
    EXPECT_FALSE(slot.start(
        [&](JobContext&) {
            secondRan = true;
            return JobResult<int>::success(2);
        },
        {.onFinished = [&](JobResult<int>) { secondFinished = true; }}));
    // A refused start must not touch the generation, which still stands for the first run.
    EXPECT_EQ(slot.generation(), generation);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].isError);
    EXPECT_TRUE(log[0].text.contains(u"cleanup"_s)) << log[0].text.toStdString();

    release.open();
    ASSERT_TRUE(slot.waitForIdle(jobTestTimeoutMs));
    // The slot is idle once the first job is delivered. Waiting for the pool and draining the
    // queue as well gives a wrongly accepted second job time to show itself in the checks below.
    ASSERT_TRUE(pool.waitForDone(jobTestTimeoutMs));
    drainQueuedCalls();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->value(), 1);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(secondFinished);
    EXPECT_EQ(runningSignals, (std::vector<bool>{true, false}));
}

// The worker reports many times, then waits: the slot publishes one progress change with the
// last reading (the main thread was not looking meanwhile).
TEST_F(JobSlotTest, ProgressIsCoalescedIntoThePropertiesAndSignals) {
    QSemaphore reported;
    Gate release;
    std::vector<JobProgressUpdate> forwarded;
    ASSERT_TRUE(slot.start(
        [&](JobContext& job) {
            // The last reading is 100,000 / 200,000 = 0.5, the one value expected below.
            for (int i = 1; i <= 100'000; ++i) job.reportProgress(i / 200'000.0, u"Scanning caches"_s);
            reported.release();
            // Holds the work back, so the checks see progress that arrived while the job was
            // running and not along with its result.
            release.wait();
            return JobResult<void>::success();
        },
        {.onProgress = [&](const JobProgressUpdate& update) { forwarded.push_back(update); }}));
    // Blocks the main thread without handling queued calls, so the readings gather into one
    // delivery that drainQueuedCalls then runs.
    ASSERT_TRUE(reported.tryAcquire(1, jobTestTimeoutMs));
    drainQueuedCalls();
    EXPECT_EQ(progressSignals, (std::vector<double>{0.5}));
    EXPECT_EQ(slot.progress(), 0.5);
    EXPECT_EQ(slot.status(), u"Scanning caches"_s);
    EXPECT_EQ(forwarded, (std::vector<JobProgressUpdate>{{0.5, u"Scanning caches"_s}}));

    release.open();
    ASSERT_TRUE(slot.waitForIdle(jobTestTimeoutMs));
}

// After cancel() the slot stays busy until the work has returned; what the work reports and
// returns after the cancel is dropped and its onFinished gets a cancellation.
TEST_F(JobSlotTest, CancelKeepsTheSlotBusyUntilTheWorkWindsDown) {
    Gate started;
    Gate windDown;
    QSemaphore cancelled;
    std::optional<JobResult<int>> outcome;
    ASSERT_TRUE(slot.start(
        [&](JobContext& job) {
            // Registers the action before the started gate opens, so the cancel below finds it in
            // place and wakes the work.
            const ScopedCancelAction onCancel(*job.token(), [&cancelled] { cancelled.release(); });
            job.reportProgress(0.3);
            started.open();
            // The time limit keeps a lost cancel from blocking the worker for good.
            cancelled.tryAcquire(1, jobTestTimeoutMs);
            job.reportProgress(0.9);  // after the cancel: never shown
            windDown.wait();
            return JobResult<int>::success(7);
        },
        {.onFinished = [&](JobResult<int> result) { outcome.emplace(std::move(result)); }}));
    ASSERT_TRUE(started.wait());
    // Delivers the 0.3 before the cancel, so that the later checks can tell a kept reading from a
    // dropped 0.9.
    drainQueuedCalls();
    EXPECT_EQ(slot.progress(), 0.3);

    slot.cancel();
    EXPECT_TRUE(slot.isCancelling());
    EXPECT_TRUE(slot.isRunning());
    // A slot that is winding down refuses a start like a busy one, and the refusal adds the one
    // line to the log.
    EXPECT_FALSE(slot.start([](JobContext&) { return JobResult<int>::success(0); }));
    EXPECT_EQ(log.size(), 1u);

    windDown.open();
    ASSERT_TRUE(slot.waitForIdle(jobTestTimeoutMs));
    ASSERT_TRUE(outcome.has_value());
    // The work returned success with 7, yet the cancel came first and decides the outcome.
    ASSERT_FALSE(outcome->ok());
    EXPECT_TRUE(outcome->error().isCancelled());
    EXPECT_FALSE(slot.isCancelling());
    // The last reading shown before the cancel stays; winding down does not reset it.
    EXPECT_EQ(slot.progress(), 0.3);
    EXPECT_EQ(progressSignals, (std::vector<double>{0.3}));
    EXPECT_EQ(runningSignals, (std::vector<bool>{true, false}));
}

// restart() replaces a running job at once: the replaced run's late progress and result never
// reach the newer run's callbacks, the slot's state or its signals.
TEST_F(JobSlotTest, ALateResultOfAReplacedRunIsDroppedWhileTheNewerRunCompletes) {
    Gate oldStarted;
    Gate oldRelease;
    std::atomic<bool> oldSawCancel{false};
    bool oldDelivered = false;
    // The slot is idle here, so restart() simply starts the job.
    slot.restart(
        [&](JobContext& job) {
            oldStarted.open();
            oldRelease.wait();
            // Read after the gate, when the second restart() has already happened, so it shows
            // whether replacing a run also cancels its token.
            oldSawCancel = job.isCancelled();
            job.reportProgress(0.8, u"old"_s);
            return JobResult<int>::success(1);
        },
        {.onFinished = [&](JobResult<int>) { oldDelivered = true; },
         .onProgress = [&](const JobProgressUpdate&) { oldDelivered = true; }});
    const quint64 oldGeneration = slot.generation();
    // Makes sure the old work is running on a worker and not still waiting in the pool when it is
    // replaced.
    ASSERT_TRUE(oldStarted.wait());

    std::vector<int> newResults;
    // The old work still holds its worker, so this run can finish only if the pool runs the two
    // side by side.
    slot.restart(
        [](JobContext& job) {
            job.reportProgress(0.5, u"new"_s);
            return JobResult<int>::success(2);
        },
        {.onFinished = [&](JobResult<int> result) { newResults.push_back(result.valueOr(-1)); }});
    EXPECT_GT(slot.generation(), oldGeneration);
    // Idle here refers to the newer run: the old work is still blocked. This differs from
    // cancel(), where the slot stays busy until the work returns.
    ASSERT_TRUE(slot.waitForIdle(jobTestTimeoutMs));
    EXPECT_EQ(newResults, (std::vector<int>{2}));

    oldRelease.open();
    ASSERT_TRUE(pool.waitForDone(jobTestTimeoutMs));
    // Runs whatever the old work queued after its release, so a late delivery would be caught by
    // the checks below.
    drainQueuedCalls();
    EXPECT_TRUE(oldSawCancel);
    EXPECT_FALSE(oldDelivered);
    EXPECT_EQ(newResults, (std::vector<int>{2}));
    EXPECT_EQ(slot.progress(), 0.5);
    EXPECT_EQ(slot.status(), u"new"_s);
    // Replacing a run does not pass through false: observers see one unbroken busy period over
    // both runs.
    EXPECT_EQ(runningSignals, (std::vector<bool>{true, false}));
}

TEST_F(JobSlotTest, OnFinishedMayStartTheNextJob) {
    std::vector<int> results;
    bool chained = false;
    ASSERT_TRUE(slot.start([](JobContext&) { return JobResult<int>::success(1); },
                           {.onFinished = [&](JobResult<int> result) {
                               results.push_back(result.value());
                               // Accepted only because the slot already counts as free when it
                               // calls onFinished. Were it still marked busy, this start would be
                               // refused and logged.
                               chained = slot.start([](JobContext&) { return JobResult<int>::success(2); },
                                                    {.onFinished = [&](JobResult<int> next) { results.push_back(next.value()); }});
                           }}));
    // Waits for both results and not for idleness, since the second job begins in the middle of
    // delivering the first.
    ASSERT_TRUE(test::pumpUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(chained);
    EXPECT_EQ(results, (std::vector<int>{1, 2}));
    EXPECT_TRUE(slot.waitForIdle(jobTestTimeoutMs));
    EXPECT_TRUE(log.empty());
}

// The slot is its jobs' context: when its feature model goes, the work is cancelled and
// nothing is delivered.
TEST(JobSlotLifetimeTest, DestroyingTheSlotCancelsItsJobAndDeliversNothing) {
    // Declared before the slot and used after its end: the pool must live on to finish the work
    // that the slot leaves behind.
    JobPool pool(2);
    auto slot = std::make_unique<JobSlot>(u"duplicates"_s, pool);
    Gate started;
    std::atomic<bool> sawCancel{false};
    bool delivered = false;
    ASSERT_TRUE(slot->start(
        [&](JobContext& job) {
            // Declared before onCancel, so it is destroyed after it and the action never meets a
            // semaphore that is gone.
            QSemaphore wake;
            const ScopedCancelAction onCancel(*job.token(), [&wake] { wake.release(); });
            // Reported before the slot is destroyed, so this reading too must be dropped and not
            // reach onProgress.
            job.reportProgress(0.1);
            started.open();
            wake.tryAcquire(1, jobTestTimeoutMs);
            sawCancel = job.isCancelled();
            return JobResult<int>::success(1);
        },
        {.onFinished = [&](JobResult<int>) { delivered = true; },
         .onProgress = [&](const JobProgressUpdate&) { delivered = true; }}));
    ASSERT_TRUE(started.wait());
    slot.reset();
    // reset() does not prove that the work has ended. The pool must be done before sawCancel is
    // read, and before the locals that the work uses go out of scope.
    ASSERT_TRUE(pool.waitForDone(jobTestTimeoutMs));
    drainQueuedCalls();
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(delivered);
}

}  // namespace
