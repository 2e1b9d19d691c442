/*
 * Checks the geometry helpers of SmallViews with small numbers: values become points in an area,
 * and a fraction becomes a bar width.
 */
#include "Velmoras/ui/SmallViews.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velmoras;

namespace {

TEST(SparklinePointsTest, ClampedValuesAcrossTheArea) {
    // Values run from 0 to 100 and y grows downwards, so 50 lands at 20 of 40, and 150 is clamped
    // to 100, giving y 0.
    EXPECT_EQ(SmallViews::sparklinePoints({50, 150}, 100, 40), (QList<QPointF>{{0, 20}, {100, 0}}));
    EXPECT_EQ(SmallViews::sparklinePoints({-5}, 100, 40), QList<QPointF>{QPointF(0, 40)});
    EXPECT_TRUE(SmallViews::sparklinePoints({}, 100, 40).isEmpty());
    const QList<QPointF> three = SmallViews::sparklinePoints({10, 20, 30}, 90, 10);
    ASSERT_EQ(three.size(), 3);
    // Three values leave two gaps, so the step is 90 / 2 = 45.
    EXPECT_EQ(three[1].x(), 45);
    EXPECT_EQ(three[2].x(), 90);
    // NaN is placed like 0, on the bottom edge.
    EXPECT_EQ(SmallViews::sparklinePoints({std::numeric_limits<double>::quiet_NaN()}, 10, 40).first().y(), 40);
}

TEST(UsageBarTest, FillIsNeverNarrowerThanFour) {
    EXPECT_EQ(SmallViews::usageFillWidth(200, 0), 4);
    EXPECT_EQ(SmallViews::usageFillWidth(200, -1), 4);
    EXPECT_EQ(SmallViews::usageFillWidth(200, 1.7), 200);
    EXPECT_EQ(SmallViews::usageFillWidth(200, 0.5), 100);
    EXPECT_EQ(SmallViews::usageFillWidth(200, std::numeric_limits<double>::quiet_NaN()), 4);
}

}  // namespace
