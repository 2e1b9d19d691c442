#include "Velmoras/kit/GradientRectPainter.h"
#include "Velmoras/kit/RingPainter.h"
#include "Velmoras/kit/SmallViews.h"
#include "Velmoras/kit/SparklinePainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmoras;

namespace {

TEST(SparklinePointsTest, ClampedValuesAcrossTheArea) {
    EXPECT_EQ(SmallViews::sparklinePoints({50, 150}, 100, 40), (QList<QPointF>{{0, 20}, {100, 0}}));
    EXPECT_EQ(SmallViews::sparklinePoints({-5}, 100, 40), QList<QPointF>{QPointF(0, 40)});
    EXPECT_TRUE(SmallViews::sparklinePoints({}, 100, 40).isEmpty());
    const QList<QPointF> three = SmallViews::sparklinePoints({10, 20, 30}, 90, 10);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[1].x(), 45);
    EXPECT_EQ(three[2].x(), 90);
    EXPECT_EQ(SmallViews::sparklinePoints({std::numeric_limits<double>::quiet_NaN()}, 10, 40).first().y(), 40);
}

TEST(UsageBarTest, FillIsNeverNarrowerThanFour) {
    EXPECT_EQ(SmallViews::usageFillWidth(200, 0), 4);
    EXPECT_EQ(SmallViews::usageFillWidth(200, -1), 4);
    EXPECT_EQ(SmallViews::usageFillWidth(200, 1.7), 200);
    EXPECT_EQ(SmallViews::usageFillWidth(200, 0.5), 100);
    EXPECT_EQ(SmallViews::usageFillWidth(200, std::numeric_limits<double>::quiet_NaN()), 4);
}

// What a painted item draws, at its own size on a transparent image.
template <class Item>
QImage painted(Item& item, int width, int height) {
    item.setSize(QSizeF(width, height));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    return image;
}

bool isColour(const QImage& image, int x, int y, const QColor& colour) {
    const QColor c = image.pixelColor(x, y);
    return c.alpha() > 200 && std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
           std::abs(c.blue() - colour.blue()) < 40;
}

TEST(SparklinePainterTest, LineOverAFadingAreaAcrossTheItem) {
    SparklinePainter chart;
    chart.setColor(QColor(255, 0, 0));
    chart.setLineWidth(4);
    chart.setValues({0, 100});
    const QImage image = painted(chart, 100, 40);
    EXPECT_TRUE(isColour(image, 1, 39, Qt::red));   // 0 % on the left edge, at the bottom
    EXPECT_TRUE(isColour(image, 50, 20, Qt::red));  // half way
    EXPECT_TRUE(isColour(image, 97, 1, Qt::red));   // 100 % on the right edge, at the top
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);    // above the line: nothing
    // Under the line the area fades from a quarter of the colour at the top to nothing.
    const QColor high = image.pixelColor(95, 8);
    const QColor low = image.pixelColor(95, 38);
    EXPECT_GT(high.alpha(), low.alpha());
    EXPECT_LE(high.alpha(), 70);

    SparklinePainter single;
    single.setValues({50});  // one point draws nothing
    const QImage empty = painted(single, 100, 40);
    EXPECT_EQ(empty.pixelColor(50, 20).alpha(), 0);
}

TEST(RingPainterTest, ArcFromTheTopClockwiseOverTheTrack) {
    RingPainter ring;
    ring.setLineWidth(8);
    ring.setColor(QColor(255, 160, 0));
    ring.setTrackColor(QColor(80, 80, 80));
    ring.setFraction(0.25);
    const QImage quarter = painted(ring, 60, 60);
    // The ring's middle runs 26 from the centre (30, 30).
    EXPECT_TRUE(isColour(quarter, 48, 12, QColor(255, 160, 0)));  // between twelve and three o'clock
    EXPECT_TRUE(isColour(quarter, 12, 48, QColor(80, 80, 80)));   // the rest is the track
    EXPECT_TRUE(isColour(quarter, 4, 30, QColor(80, 80, 80)));
    EXPECT_EQ(quarter.pixelColor(30, 30).alpha(), 0);              // hollow

    for (const double unusable : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        ring.setFraction(unusable);
        EXPECT_EQ(ring.fraction(), 0.0);
        EXPECT_TRUE(isColour(painted(ring, 60, 60), 48, 12, QColor(80, 80, 80)));
    }
    ring.setFraction(7);
    EXPECT_EQ(ring.fraction(), 1.0);
    EXPECT_TRUE(isColour(painted(ring, 60, 60), 12, 48, QColor(255, 160, 0)));
}

TEST(GradientRectPainterTest, RoundedFillBetweenItsTwoPoints) {
    GradientRectPainter rect;
    rect.setStops({{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}});
    rect.setRadius(10);
    const QImage image = painted(rect, 80, 40);
    // Top-leading to bottom-trailing by default: red in the first corner, blue in the last.
    EXPECT_TRUE(isColour(image, 10, 3, QColor(255, 0, 0)));
    EXPECT_TRUE(isColour(image, 70, 37, QColor(0, 0, 255)));
    // Half-way between the two points, half of each.
    EXPECT_TRUE(isColour(image, 40, 20, QColor(128, 0, 128)));
    for (const QPoint corner : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 39), QPoint(79, 39)})
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();

    // Left to right: the same colour down each column.
    rect.setEndY(0);
    const QImage across = painted(rect, 80, 40);
    EXPECT_TRUE(isColour(across, 40, 2, across.pixelColor(40, 37)));
    EXPECT_TRUE(isColour(across, 76, 20, QColor(0, 0, 255)));

    // A radius past half the shorter side gives a capsule; none, or an unusable one, square corners.
    rect.setRadius(500);
    EXPECT_EQ(painted(rect, 80, 40).pixelColor(3, 3).alpha(), 0);
    EXPECT_GT(painted(rect, 80, 40).pixelColor(40, 20).alpha(), 250);
    for (const double square : {0.0, -4.0, std::numeric_limits<double>::quiet_NaN()}) {
        rect.setRadius(square);
        EXPECT_EQ(rect.radius(), 0.0);
        EXPECT_GT(painted(rect, 80, 40).pixelColor(0, 0).alpha(), 250);
    }

    GradientRectPainter empty;  // no stops: nothing
    empty.setRadius(4);
    EXPECT_EQ(painted(empty, 40, 40).pixelColor(20, 20).alpha(), 0);
}

}  // namespace
