/*
 * Checks the two schedulers behind the same calls: the system one against real time on the Qt
 * event loop, and the manual one against a clock that moves only when the test advances it. The
 * last test pins down how seconds become whole milliseconds.
 */
#include "Velmoras/core/timing/DelayScheduler.h"

#include "tests/support/ManualDelayScheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <limits>

#include <gtest/gtest.h>

namespace velmoras {
namespace {

using namespace std::chrono_literals;

// Runs the event loop until done() holds, but for about 10 s at most, so that work which never
// arrives fails the next expectation instead of hanging the test.
void spinUntil(const std::function<bool()>& done) {
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(DelaySchedulerTest, SystemSchedulerRunsOnceAndCancelsOnTheEventLoop) {
    const auto scheduler = DelayScheduler::system();
    QStringList ran;
    const auto cancelled = scheduler->schedule(0ms, [&] { ran << QStringLiteral("cancelled"); });
    const auto first = scheduler->schedule(5ms, [&] { ran << QStringLiteral("later"); });
    scheduler->schedule(0ms, [&] { ran << QStringLiteral("sooner"); });
    EXPECT_NE(first, 0u);
    scheduler->cancel(cancelled);
    scheduler->cancel(987654u); // unknown ids are ignored
    EXPECT_TRUE(ran.isEmpty()) << "work never runs inside schedule()";
    spinUntil([&] { return ran.size() == 2; });
    EXPECT_EQ(ran, (QStringList{QStringLiteral("sooner"), QStringLiteral("later")}));
    scheduler->cancel(first); // finished: no effect
}

TEST(DelaySchedulerTest, ManualSchedulerRunsDueWorkInTimeOrderIncludingWorkItSchedules) {
    test::ManualDelayScheduler scheduler;
    QStringList ran;
    scheduler.schedule(delayFromSeconds(0.14), [&] { ran << QStringLiteral("b"); });
    scheduler.schedule(delayFromSeconds(0.08), [&] {
        ran << QStringLiteral("a");
        scheduler.schedule(30ms, [&] { ran << QStringLiteral("a+30"); });
    });
    const auto dropped = scheduler.schedule(100ms, [&] { ran << QStringLiteral("dropped"); });
    scheduler.cancel(dropped);

    // The first item runs at 80 ms, and its follow-up counts from there, not from the end of the
    // step: 80 + 30 = 110.
    scheduler.advance(100ms);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a")})) << "0.08 s ran; the follow-up is due at 0.11 s";
    scheduler.advance(40ms);
    // The step ends at 140 ms, and work due exactly then still runs, after the follow-up of 110
    // ms.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("a+30"), QStringLiteral("b")}));
    EXPECT_EQ(scheduler.nowMs(), 140);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST(DelaySchedulerTest, SecondsConvertToMillisecondsRounded) {
    EXPECT_EQ(delayFromSeconds(0.35), 350ms);
    // Half a millisecond rounds up; negative and NaN delays become zero.
    EXPECT_EQ(delayFromSeconds(0.0005), 1ms);
    EXPECT_EQ(delayFromSeconds(-1.0), 0ms);
    EXPECT_EQ(delayFromSeconds(std::numeric_limits<double>::quiet_NaN()), 0ms);
}

} // namespace
} // namespace velmoras
