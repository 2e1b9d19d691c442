/*
 * Pins down the contract of CancellationToken: the first cancel() wins and runs the action on its
 * own thread, later calls return false, and an action set afterwards runs at once. One group of
 * tests works on a single thread with replaced, cleared and re-entrant actions. The other uses
 * real threads, lined up by a latch or by gates, to check racing cancels and a clear that meets a
 * running action.
 */
#include "Velmoras/core/jobs/CancellationToken.h"

#include "tests/core/jobs/JobTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using velmoras::CancellationToken;
using velmoras::CancellationTokenPtr;

namespace {

TEST(JobCancellationTokenTest, CancelRunsTheActionOnceOnTheCancellingThread) {
    int runs = 0;
    std::thread::id ranOn;
    const CancellationTokenPtr token = CancellationToken::create([&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(token->isCancelled());

    std::thread::id canceller;
    bool firstCall = false;
    std::thread thread([&] {
        canceller = std::this_thread::get_id();
        firstCall = token->cancel();
    });
    // The join orders the other thread's writes before the reads below, so the plain variables
    // need no lock.
    thread.join();

    EXPECT_TRUE(firstCall);
    EXPECT_TRUE(token->isCancelled());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, canceller);
    EXPECT_FALSE(token->cancel());
    EXPECT_EQ(runs, 1);
}

TEST(JobCancellationTokenTest, AnActionSetAfterTheCancelRunsAtOnce) {
    CancellationToken token;
    token.cancel();
    int runs = 0;
    token.setCancelAction([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // The late action counts as used up once it has run; another cancel() does not repeat it.
    token.cancel();
    EXPECT_EQ(runs, 1);
}

TEST(JobCancellationTokenTest, ReplacedOrClearedActionsNeverRun) {
    int first = 0;
    int second = 0;
    CancellationToken replaced([&] { ++first; });
    replaced.setCancelAction([&] { ++second; });
    replaced.cancel();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    int cleared = 0;
    CancellationToken token([&] { ++cleared; });
    token.clearCancelAction();
    // Without an action cancel() still returns true, as the result tells who cancelled and not
    // whether something ran.
    EXPECT_TRUE(token.cancel());
    EXPECT_EQ(cleared, 0);
}

// The action runs outside the token's lock: calling back into the token must not deadlock.
TEST(JobCancellationTokenTest, TheActionMayUseTheToken) {
    CancellationToken token;
    int nested = 0;
    bool sawCancelled = false;
    token.setCancelAction([&] {
        sawCancelled = token.isCancelled();
        token.setCancelAction([&] { ++nested; });  // already cancelled: runs at once
        // The outer cancel() has already claimed the cancellation, so this inner call returns
        // false without running anything again.
        EXPECT_FALSE(token.cancel());
    });
    EXPECT_TRUE(token.cancel());
    EXPECT_TRUE(sawCancelled);
    EXPECT_EQ(nested, 1);
}

TEST(JobCancellationTokenTest, RacingCancelsRunTheActionExactlyOnce) {
    constexpr int threads = 8;
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> runs{0};
        std::atomic<int> winners{0};
        CancellationToken token([&] { runs.fetch_add(1); });
        // Holds the threads until the eighth has arrived, so that their cancel() calls overlap
        // instead of following one another as the threads start up.
        std::latch ready(threads);
        std::vector<std::thread> cancellers;
        for (int i = 0; i < threads; ++i) {
            cancellers.emplace_back([&] {
                ready.arrive_and_wait();
                if (token.cancel()) winners.fetch_add(1);
            });
        }
        // Token, latch and counters belong to this round and are used by reference, so the threads
        // must end before the round does.
        for (std::thread& thread : cancellers) thread.join();
        // Both counts are needed: one run shows that the action was not repeated, one winner that
        // just a single caller was told it had cancelled.
        ASSERT_EQ(runs.load(), 1) << "round " << round;
        ASSERT_EQ(winners.load(), 1) << "round " << round;
    }
}

// Like std::stop_callback: once clearCancelAction() returns, the action is not running, so the
// work may destroy what the action uses.
TEST(JobCancellationTokenTest, ClearingWaitsForAnActionRunningElsewhere) {
    CancellationToken token;
    velmoras::test::Gate actionStarted;
    velmoras::test::Gate finishAction;
    velmoras::test::Gate clearerStarted;
    std::atomic<int> sequence{0};
    int actionEnded = -1;
    int clearEnded = -1;
    token.setCancelAction([&] {
        actionStarted.open();
        finishAction.wait();
        // Each side draws its number as it ends, so a correct run gives the action 0 and the clear
        // 1. A clear that returned early could draw 0 while the action was still waiting.
        actionEnded = sequence.fetch_add(1);
    });
    std::thread canceller([&] { token.cancel(); });
    // From here the action is known to be running and held at finishAction, so the clear cannot
    // come before it and remove it.
    ASSERT_TRUE(actionStarted.wait());
    std::thread clearer([&] {
        clearerStarted.open();
        token.clearCancelAction();
        clearEnded = sequence.fetch_add(1);
    });
    // The gate opens just before the clear is called, so the clear may begin while the action runs
    // or just after it ended. The expected order holds either way.
    ASSERT_TRUE(clearerStarted.wait());
    finishAction.open();
    canceller.join();
    clearer.join();
    EXPECT_LT(actionEnded, clearEnded);
}

TEST(JobCancellationTokenTest, CancelAndClearEmptiesTheField) {
    CancellationTokenPtr token = CancellationToken::create();
    // A second owner keeps the token alive after the field is emptied, so its state can still be
    // read.
    const CancellationTokenPtr kept = token;
    velmoras::cancelAndClear(token);
    EXPECT_EQ(token, nullptr);
    EXPECT_TRUE(kept->isCancelled());
    velmoras::cancelAndClear(token);  // an empty field is fine
}

}  // namespace
