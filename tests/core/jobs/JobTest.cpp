/*
 * Runs jobs on real worker threads and checks what comes back through a real event loop. Work
 * executes on a pool thread with a JobContext, while onFinished and onProgress are queued to the
 * thread of the context object given to start(). The tests therefore wait in two ways:
 * waitForDone() blocks until the work has returned without processing events, and pumpUntil() or
 * drainQueuedCalls() then lets the queued calls through. Most lambdas capture test locals by
 * reference, so the work has to be over before a test body returns.
 */
#include "Velmoras/core/jobs/Job.h"

#include "tests/core/jobs/JobTestSupport.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::drainQueuedCalls;
using velmoras::test::Gate;
using velmoras::test::onMainThread;
using velmoras::test::pumpUntil;

namespace {

class JobTest : public testing::Test {
protected:
    JobPool pool{4};
    // Declared after the pool, so it is destroyed first: calls still queued to it are discarded
    // before the pool's destructor runs.
    QObject context;
};

TEST_F(JobTest, RunsOffTheMainThreadAndDeliversOnIt) {
    // Starts as the opposite of what is expected, so work that never ran would fail the check too.
    // It is atomic because a worker writes it and the main thread reads it.
    std::atomic<bool> workOnMain{true};
    std::optional<JobResult<int>> outcome;
    bool deliveredOnMain = false;
    const JobHandle handle = Job<int>::start(pool, &context,
                                             [&](JobContext&) {
                                                 workOnMain = onMainThread();
                                                 return JobResult<int>::success(42);
                                             },
                                             {.onFinished = [&](JobResult<int> result) {
                                                 deliveredOnMain = onMainThread();
                                                 outcome.emplace(std::move(result));
                                             }});
    EXPECT_NE(handle.generation(), 0u);
    // An ASSERT, because the lines below dereference the optional and must not run without a
    // value.
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(workOnMain);
    EXPECT_TRUE(deliveredOnMain);
    ASSERT_TRUE(outcome->ok());
    EXPECT_EQ(outcome->value(), 42);
    EXPECT_TRUE(handle.isFinished());
}

TEST_F(JobTest, DeliversOnTheThreadOfAContextLivingElsewhere) {
    QThread receiverThread;
    receiverThread.start();
    // On the heap and without a parent, since Qt refuses to move an object that has a parent to
    // another thread.
    auto* receiver = new QObject;
    receiver->moveToThread(&receiverThread);

    std::atomic<QThread*> deliveredOn{nullptr};
    // Delivery happens on receiverThread's own event loop, so the main thread can simply block on
    // a gate and needs no pumping.
    Gate delivered;
    (void)Job<void>::start(pool, receiver, [](JobContext&) { return JobResult<void>::success(); },
                           {.onFinished = [&](JobResult<void> result) {
                               EXPECT_TRUE(result.ok());
                               deliveredOn = QThread::currentThread();
                               delivered.open();
                           }});
    // An EXPECT, so that the shutdown below still runs after a failure; returning here would
    // destroy a QThread that is still running, which aborts the process.
    EXPECT_TRUE(delivered.wait());
    EXPECT_EQ(deliveredOn.load(), &receiverThread);

    // The order matters: quit() ends the event loop, wait() joins the thread, and only then can
    // this thread delete an object that lived on the other one.
    receiverThread.quit();
    receiverThread.wait();
    delete receiver;
}

TEST_F(JobTest, GenerationsAreNewAtEveryStartAndSeenByTheWork) {
    // Sized before the jobs start, so each worker writes its own element and the vector never
    // reallocates under them. That is why no lock is needed.
    std::vector<quint64> seen(3, 0);
    std::vector<JobHandle> handles;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by copy because the loop changes it while earlier jobs may still
        // be running.
        handles.push_back(Job<int>::start(pool, &context, [&seen, i](JobContext& job) {
            seen[std::size_t(i)] = job.generation();
            return JobResult<int>::success(i);
        }));
    }
    // After this wait the workers' writes to the vector are complete and can be read here.
    ASSERT_TRUE(pool.waitForDone(test::jobTestTimeoutMs));
    EXPECT_LT(handles[0].generation(), handles[1].generation());
    EXPECT_LT(handles[1].generation(), handles[2].generation());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(seen[i], handles[i].generation());
}

// The worker reports a million times before the main thread looks: the main thread gets one
// progress call with the last reading, then the result.
TEST_F(JobTest, ProgressReachesTheMainThreadCoalesced) {
    std::vector<JobProgressUpdate> updates;
    std::vector<std::string> order;
    const JobHandle handle = Job<int>::start(pool, &context,
                                             [](JobContext& job) {
                                                 constexpr int reports = 1'000'000;
                                                 // The last step divides 1,000,000 by 1,000,000,
                                                 // which is exactly 1.0, so the comparison of doubles
                                                 // further down needs no tolerance.
                                                 for (int i = 1; i <= reports; ++i) job.reportProgress(double(i) / reports);
                                                 // Set after the last report, yet expected in the
                                                 // same single update: the call carries the latest
                                                 // value and status together, not a snapshot from
                                                 // when it was queued.
                                                 job.progress().setStatus(u"done"_s);
                                                 return JobResult<int>::success(1);
                                             },
                                             {.onFinished = [&](JobResult<int>) { order.push_back("finished"); },
                                              .onProgress = [&](const JobProgressUpdate& update) {
                                                  EXPECT_TRUE(onMainThread());
                                                  updates.push_back(update);
                                                  order.push_back("progress");
                                              }});
    ASSERT_TRUE(pool.waitForDone(test::jobTestTimeoutMs));  // no event processed meanwhile
    drainQueuedCalls();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates.front(), (JobProgressUpdate{1.0, u"done"_s}));
    // Progress has to come before the result even though both were waiting in the queue, so a
    // caller never gets progress for a job it has seen finish.
    EXPECT_EQ(order, (std::vector<std::string>{"progress", "finished"}));
}

// The work waits until it is cancelled (its cancel action wakes it) and then returns a value
// anyway: that late value is dropped and the outcome is a cancellation.
TEST_F(JobTest, CancelMidRunIsObservedAndReportedAsACancellation) {
    Gate started;
    QSemaphore wake;
    std::atomic<bool> workSawCancel{false};
    // A plain bool is enough: the action is expected to run on the main thread, inside
    // handle.cancel().
    bool actionOnMain = false;
    std::optional<JobResult<int>> outcome;
    bool progressAfterCancel = false;
    const JobHandle handle = Job<int>::start(pool, &context,
                                             [&](JobContext& job) {
                                                 // Installed before the gate opens, so the cancel()
                                                 // on the main thread is sure to find it.
                                                 job.token()->setCancelAction([&] {
                                                     actionOnMain = onMainThread();
                                                     wake.release();
                                                 });
                                                 started.open();
                                                 // Woken by the cancel action. The time limit only
                                                 // keeps a broken cancel from blocking the worker
                                                 // forever.
                                                 wake.tryAcquire(1, test::jobTestTimeoutMs);
                                                 workSawCancel = job.isCancelled();
                                                 // Reported after the cancel, so this reading must
                                                 // not reach onProgress.
                                                 job.reportProgress(0.9);
                                                 return JobResult<int>::success(99);
                                             },
                                             {.onFinished = [&](JobResult<int> result) { outcome.emplace(std::move(result)); },
                                              .onProgress = [&](const JobProgressUpdate&) { progressAfterCancel = true; }});
    ASSERT_TRUE(started.wait());
    handle.cancel();
    // Checked with no event processing in between, which proves that cancel() runs the action
    // before it returns.
    EXPECT_TRUE(actionOnMain);
    EXPECT_TRUE(handle.isCancelled());
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(workSawCancel);
    ASSERT_FALSE(outcome->ok());
    EXPECT_TRUE(outcome->error().isCancelled());
    EXPECT_FALSE(progressAfterCancel);
}

// A cancel that comes after the work returned but before the main thread took the result
// still wins: the caller never sees a result once it has cancelled.
TEST_F(JobTest, ACancelBeforeDeliveryDropsAFinishedResult) {
    std::optional<JobResult<int>> outcome;
    const JobHandle handle = Job<int>::start(pool, &context, [](JobContext&) { return JobResult<int>::success(5); },
                                             {.onFinished = [&](JobResult<int> result) { outcome.emplace(std::move(result)); }});
    // Blocks without processing events, so the successful result is still waiting for delivery
    // when cancel() is called below.
    ASSERT_TRUE(pool.waitForDone(test::jobTestTimeoutMs));
    // isFinished() is already true here: it tells that the work is over, not that onFinished has
    // been called.
    ASSERT_TRUE(handle.isFinished());
    handle.cancel();
    drainQueuedCalls();
    ASSERT_TRUE(outcome.has_value());
    ASSERT_FALSE(outcome->ok());
    EXPECT_TRUE(outcome->error().isCancelled());
}

TEST_F(JobTest, TheWorksCancelActionNeverRunsOnceTheWorkReturned) {
    std::atomic<int> actionRuns{0};
    const JobHandle handle = Job<int>::start(pool, &context, [&](JobContext& job) {
        // The work leaves its action installed on purpose. It may capture things that die with the
        // work, so the job itself has to make sure that a later cancel does not run it.
        job.token()->setCancelAction([&] { ++actionRuns; });
        return JobResult<int>::success(1);
    });
    ASSERT_TRUE(pool.waitForDone(test::jobTestTimeoutMs));
    handle.cancel();
    EXPECT_EQ(actionRuns.load(), 0);
    drainQueuedCalls();
}

TEST_F(JobTest, AJobCancelledWhileQueuedNeverRunsItsWork) {
    // With a single thread, the first job keeps the second in the queue for as long as the release
    // gate stays closed.
    pool.setMaxThreadCount(1);
    Gate release;
    Gate firstStarted;
    (void)Job<int>::start(pool, &context, [&](JobContext&) {
        firstStarted.open();
        release.wait();
        return JobResult<int>::success(1);
    });
    // Makes sure the first job holds the only thread before the second is started; otherwise the
    // second might not be queued at all.
    ASSERT_TRUE(firstStarted.wait());

    std::atomic<bool> queuedWorkRan{false};
    std::optional<JobResult<int>> outcome;
    const JobHandle queued = Job<int>::start(pool, &context,
                                             [&](JobContext&) {
                                                 queuedWorkRan = true;
                                                 return JobResult<int>::success(2);
                                             },
                                             {.onFinished = [&](JobResult<int> result) { outcome.emplace(std::move(result)); }});
    // Cancelled before the gate opens, so the job has no chance to start. Its onFinished still
    // arrives, with a cancellation, so a caller waiting for an outcome is not left hanging.
    queued.cancel();
    release.open();
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(queuedWorkRan);
    EXPECT_TRUE(outcome->error().isCancelled());
}

TEST_F(JobTest, ADestroyedContextReceivesNothingAndReleasesTheCallbacks) {
    auto receiver = std::make_unique<QObject>();
    Gate reported;
    Gate release;
    // Its use count shows how many callbacks are still alive.
    auto captured = std::make_shared<int>(0);
    bool called = false;
    const JobHandle handle = Job<int>::start(pool, receiver.get(),
                                             [&](JobContext& job) {
                                                 job.reportProgress(0.5);
                                                 reported.open();
                                                 release.wait();
                                                 // By now the receiver is gone, so neither this
                                                 // report nor the result below may reach a callback.
                                                 job.reportProgress(0.7);
                                                 return JobResult<int>::success(1);
                                             },
                                             {.onFinished = [&called, captured](JobResult<int>) { called = true; },
                                              .onProgress = [&called, captured](const JobProgressUpdate&) { called = true; }});
    ASSERT_TRUE(reported.wait());  // a progress call is queued to the receiver now
    // Three owners: this variable and the copy inside each of the two callbacks.
    EXPECT_EQ(captured.use_count(), 3);
    // The work is still parked at the release gate, so the drop to one owner cannot come from the
    // job ending; destroying the context must itself free the callbacks.
    receiver.reset();
    EXPECT_EQ(captured.use_count(), 1);  // released on this thread, at the destruction
    release.open();
    ASSERT_TRUE(pool.waitForDone(test::jobTestTimeoutMs));
    drainQueuedCalls();
    EXPECT_FALSE(called);
    EXPECT_TRUE(handle.isFinished());
}

// Contexts die while their workers post progress as fast as they can: nothing is posted to a
// dead object (this test is for repeated and sanitizer runs).
TEST_F(JobTest, ContextsDestroyedWhileWorkersPostDoNotCrash) {
    constexpr int jobs = 8;
    // All eight jobs must run at once. With the fixture's four threads the other four would stay
    // queued, because a running job loops until it is cancelled, and the wait for eight starts
    // would time out.
    pool.setMaxThreadCount(jobs);
    std::vector<std::unique_ptr<QObject>> receivers;
    std::vector<JobHandle> handles;
    QSemaphore running;
    std::atomic<int> delivered{0};
    for (int i = 0; i < jobs; ++i) {
        receivers.push_back(std::make_unique<QObject>());
        handles.push_back(Job<int>::start(pool, receivers.back().get(),
                                          [&running](JobContext& job) {
                                              running.release();
                                              // Progress cycles through 0 to 0.999: step 1234
                                              // reports 0.234. Only a cancel ends the loop.
                                              for (int step = 0; !job.isCancelled(); ++step) job.reportProgress((step % 1000) / 1000.0);
                                              return JobResult<int>::success(0);
                                          },
                                          {.onFinished = [&delivered](JobResult<int>) { ++delivered; },
                                           .onProgress = [](const JobProgressUpdate&) {}}));
    }
    ASSERT_TRUE(running.tryAcquire(jobs, test::jobTestTimeoutMs));
    for (int i = 0; i < jobs; ++i) {
        // Handles pending calls between destructions, so contexts die while others are still
        // receiving progress.
        QCoreApplication::processEvents();
        receivers[std::size_t(i)].reset();
    }
    // Has to come before waitForDone(), as the workers loop until they see a cancel.
    for (const JobHandle& handle : handles) handle.cancel();
    ASSERT_TRUE(pool.waitForDone(test::jobTestTimeoutMs));
    drainQueuedCalls();
    // Each context died before its job could return, so no result has anywhere to go.
    EXPECT_EQ(delivered.load(), 0);
}

// One way for work to fail, with the message and code the caller should then see. An empty
// expectedCode means that the error must carry no code.
struct FailureCase {
    std::string name;
    std::function<JobResult<int>(JobContext&)> work;
    QString expectedMessage;
    std::optional<int> expectedCode;
};

class JobFailureTest : public testing::TestWithParam<FailureCase> {
protected:
    JobPool pool{1};
    QObject context;
};

TEST_P(JobFailureTest, ReachesOnFinishedAsAnError) {
    std::optional<JobResult<int>> outcome;
    (void)Job<int>::start(pool, &context, GetParam().work,
                          {.onFinished = [&](JobResult<int> result) { outcome.emplace(std::move(result)); }});
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    ASSERT_FALSE(outcome->ok());
    // A failure must stay distinct from a cancellation, since both arrive as errors.
    EXPECT_FALSE(outcome->error().isCancelled());
    EXPECT_EQ(outcome->error().message, GetParam().expectedMessage);
    EXPECT_EQ(outcome->error().code, GetParam().expectedCode);
}

// A returned failure keeps its message and its code 28. An escaping std::exception becomes
// "Unexpected error: " plus its what() text, and any other thrown value gives the bare message;
// the thrown 42 does not turn into a code. The throwing lambdas spell out their return type
// because it would otherwise be deduced as void and not fit the work's signature.
INSTANTIATE_TEST_SUITE_P(
    Job, JobFailureTest,
    testing::Values(
        FailureCase{"returnedFailure",
                    [](JobContext&) { return JobResult<int>::failure(JobFailure::failed(u"No space left"_s, 28)); },
                    u"No space left"_s, 28},
        FailureCase{"stdException", [](JobContext&) -> JobResult<int> { throw std::runtime_error("disk vanished"); },
                    u"Unexpected error: disk vanished"_s, std::nullopt},
        FailureCase{"otherException", [](JobContext&) -> JobResult<int> { throw 42; }, u"Unexpected error"_s,
                    std::nullopt}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Destroying the pool cancels what still runs and waits for it: the work sees the cancel and
// the destruction returns.
TEST(JobPoolTest, DestructionCancelsRunningWorkAndWaitsForIt) {
    QObject context;
    Gate started;
    std::atomic<bool> sawCancel{false};
    {
        // The inner scope exists so that its closing brace destroys the pool while the job is
        // still waiting.
        JobPool pool(2);
        (void)Job<int>::start(pool, &context, [&](JobContext& job) {
            QSemaphore wake;
            // Declared after the semaphore, so it is destroyed first and the action's scope ends
            // while the semaphore it releases still exists.
            const ScopedCancelAction onCancel(*job.token(), [&wake] { wake.release(); });
            started.open();
            wake.tryAcquire(1, test::jobTestTimeoutMs);
            sawCancel = job.isCancelled();
            return JobResult<int>::success(0);
        });
        // The work must be running before the pool goes, because a job cancelled while still
        // queued never runs its work and sawCancel would stay false.
        ASSERT_TRUE(started.wait());
    }
    // Readable here because the destructor waited for the work. Had it waited without cancelling,
    // the work would have timed out and stored false.
    EXPECT_TRUE(sawCancel);
    drainQueuedCalls();
}

// A request for 0 is raised to 1, since a pool without threads would never run a queued job.
TEST(JobPoolTest, MaxThreadCountIsAtLeastOne) {
    JobPool pool(0);
    EXPECT_EQ(pool.maxThreadCount(), 1);
    pool.setMaxThreadCount(3);
    EXPECT_EQ(pool.maxThreadCount(), 3);
}

}  // namespace
