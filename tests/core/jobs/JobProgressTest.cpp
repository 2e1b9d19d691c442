/*
 * Checks how JobProgress takes in readings and when it asks for a delivery. report() brings the
 * fraction into the range 0 to 1 and refuses NaN; the first change calls the schedule callback,
 * and further changes gather until takePending() collects the latest reading. A new change after
 * that schedules again, so a producer can report very often at the price of few deliveries.
 */
#include "Velmoras/core/jobs/JobProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;
using velmoras::JobProgress;
using velmoras::JobProgressUpdate;

namespace {

struct ClampCase {
    // Used as the suffix of the test name, so it must be unique and hold no spaces or dashes.
    std::string name;
    double reported;
    double expected;
};

class JobProgressClampTest : public testing::TestWithParam<ClampCase> {};

TEST_P(JobProgressClampTest, KeepsTheFractionInsideZeroToOne) {
    JobProgress progress;
    // None of the expected values is 0.5, so a second report that was ignored would show up.
    progress.report(0.5);
    EXPECT_TRUE(progress.report(GetParam().reported));
    EXPECT_EQ(progress.latest().fraction, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Fractions, JobProgressClampTest,
                         testing::Values(ClampCase{"inside", 0.25, 0.25}, ClampCase{"zero", 0.0, 0.0},
                                         ClampCase{"one", 1.0, 1.0}, ClampCase{"negative", -0.5, 0.0},
                                         ClampCase{"aboveOne", 1.5, 1.0},
                                         ClampCase{"plusInfinity", std::numeric_limits<double>::infinity(), 1.0},
                                         ClampCase{"minusInfinity", -std::numeric_limits<double>::infinity(), 0.0}),
                         [](const testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

TEST(JobProgressTest, NaNIsRefusedAndChangesNothing) {
    int scheduled = 0;
    JobProgress progress([&] { ++scheduled; });
    progress.report(0.4, u"scanning"_s);
    // Collects the pending reading so that a change would schedule again. Without this, the count
    // would stay at 1 even if NaN were taken as a change.
    progress.takePending();
    EXPECT_FALSE(progress.report(std::nan("")));
    EXPECT_FALSE(progress.report(std::nan(""), u"other"_s));
    EXPECT_EQ(progress.latest(), (JobProgressUpdate{0.4, u"scanning"_s}));
    EXPECT_EQ(scheduled, 1);
}

TEST(JobProgressTest, AMillionReportsScheduleOneDeliveryThatSeesTheLast) {
    int scheduled = 0;
    JobProgress progress([&] { ++scheduled; });
    constexpr int reports = 1'000'000;
    // The last step divides equal numbers and gives exactly 1.0, which is why the reading can be
    // compared without a tolerance.
    for (int i = 1; i <= reports; ++i) progress.report(double(i) / reports);
    EXPECT_EQ(scheduled, 1);
    EXPECT_EQ(progress.takePending().fraction, 1.0);

    // Delivered: the next change schedules again, a repeated reading does not.
    progress.report(1.0);
    EXPECT_EQ(scheduled, 1);
    progress.report(0.5);
    EXPECT_EQ(scheduled, 2);
}

TEST(JobProgressTest, StatusAndFractionChangeIndependently) {
    JobProgress progress;
    progress.report(0.2, u"Reading caches"_s);
    // A report without a status keeps the earlier text, just as setStatus() below keeps the
    // fraction.
    progress.report(0.3);
    EXPECT_EQ(progress.latest(), (JobProgressUpdate{0.3, u"Reading caches"_s}));
    progress.setStatus(u"Reading logs"_s);
    EXPECT_EQ(progress.latest(), (JobProgressUpdate{0.3, u"Reading logs"_s}));
}

}  // namespace
