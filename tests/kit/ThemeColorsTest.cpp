/*
 * Pins the theme's colour values and the arithmetic that derives colours from an accent: fixed
 * fills, named system colours, scaling of saturation and brightness, gradients and the palette for
 * widgets. Values converted between colour models are compared with a tolerance, fixed bytes
 * exactly. The gradient tests build on the scaling rule, as they expect each colour to be the
 * accent's saturation and brightness times a pair of factors, limited to 1.
 */
#include "Velmoras/kit/theme/ThemeColors.h"

#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

using namespace velmoras;

namespace {

// Compares channel by channel, because QColor's own == also asks for the same colour model and
// exact stored values. The default tolerance is about two and a half steps of 255; the 0.003 used
// for the shared fills is less than one.
void expectNear(const QColor& actual, const QColor& expected, double tolerance = 0.01) {
    EXPECT_NEAR(actual.redF(), expected.redF(), tolerance);
    EXPECT_NEAR(actual.greenF(), expected.greenF(), tolerance);
    EXPECT_NEAR(actual.blueF(), expected.blueF(), tolerance);
    EXPECT_NEAR(actual.alphaF(), expected.alphaF(), tolerance);
}

}  // namespace

TEST(ThemeColorsTest, SharedFills) {
    expectNear(ThemeColors::rowFillEven(), QColor::fromRgbF(0.12f, 0.16f, 0.24f, 0.30f), 0.003);
    expectNear(ThemeColors::rowFillOdd(), QColor::fromRgbF(0.10f, 0.14f, 0.22f, 0.24f), 0.003);
    expectNear(ThemeColors::iconTileFill(), QColor::fromRgbF(0.05f, 0.06f, 0.08f, 0.96f), 0.003);
}

// The theme draws the named colours exactly as the records that name them resolve them.
TEST(ThemeColorsTest, SystemColoursAreThoseOfTheRecords) {
    for (SystemColor named : {SystemColor::accent, SystemColor::blue, SystemColor::brown, SystemColor::cyan,
                              SystemColor::gray, SystemColor::green, SystemColor::indigo, SystemColor::mint,
                              SystemColor::orange, SystemColor::pink, SystemColor::purple, SystemColor::red,
                              SystemColor::teal, SystemColor::yellow}) {
        const QColor drawn = ThemeColors::systemColor(named);
        // QColor writes its hex digits in lower case, so they are raised before the comparison.
        // The alpha byte is part of the text and is compared too.
        EXPECT_EQ(drawn.name(QColor::HexArgb).toUpper(), AccentColor::system(named).argbHex()) << static_cast<int>(named);
    }
    // Dark-appearance values: the accent is the system blue.
    EXPECT_EQ(ThemeColors::accent(), QColor(0x0A, 0x84, 0xFF));
    EXPECT_EQ(ThemeColors::green(), QColor(0x30, 0xD1, 0x58));
    EXPECT_EQ(ThemeColors::red(), QColor(0xFF, 0x45, 0x3A));
}

TEST(ThemeColorsTest, ScalingClampsSaturationAndBrightness) {
    const QColor pure = QColor::fromHsvF(0.75f, 1.0f, 1.0f);  // fully saturated and bright
    // Saturation becomes 1 x 0.48 = 0.48, while brightness would be 1 x 1.42 and stops at 1. The
    // hue must not move.
    const auto lighter = ThemeColors::scaledSaturationBrightness(pure, 0.48, 1.42);
    ASSERT_TRUE(lighter);
    EXPECT_NEAR(lighter->hsvHueF(), 0.75, 0.01);
    EXPECT_NEAR(lighter->hsvSaturationF(), 0.48, 0.01);
    EXPECT_NEAR(lighter->valueF(), 1.0, 0.001) << "brightness clamped at 1";

    // The other way round: saturation 0.5 x 4 = 2 stops at 1, and brightness 0.5 x 0.5 = 0.25 is
    // within range.
    const auto dark = ThemeColors::scaledSaturationBrightness(QColor::fromHsvF(0.1f, 0.5f, 0.5f, 0.4f), 4.0, 0.5);
    ASSERT_TRUE(dark);
    EXPECT_NEAR(dark->hsvSaturationF(), 1.0, 0.001);
    EXPECT_NEAR(dark->valueF(), 0.25, 0.01);
    EXPECT_NEAR(dark->alphaF(), 0.4, 0.01) << "alpha kept";

    // A negative factor gives brightness 0 and not a negative value. The NaN factor must still
    // lead to a colour, but what saturation it gives is left open.
    const auto zero = ThemeColors::scaledSaturationBrightness(pure, std::nan(""), -1.0);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->valueF(), 0.0f);
    // An invalid colour gives an empty result, so callers have to test the optional before they
    // use it.
    EXPECT_FALSE(ThemeColors::scaledSaturationBrightness(QColor(), 1, 1));
}

TEST(ThemeColorsTest, AccentGradientStops) {
    const QColor purple = QColor::fromHsvF(0.75f, 0.8f, 0.7f);
    const QGradientStops stops = ThemeColors::accentGradientStops(purple);
    ASSERT_EQ(stops.size(), 5);
    const double locations[] = {0.0, 0.18, 0.46, 0.74, 1.0};
    // Saturation factor first, then brightness. The first stop expects 0.8 x 0.48 = 0.384 and 0.7
    // x 1.42 = 0.994, the last one 0.8 x 1.02 = 0.816 and 0.7 x 0.78 = 0.546.
    const double factors[][2] = {{0.48, 1.42}, {0.56, 1.34}, {0.70, 1.18}, {0.86, 0.98}, {1.02, 0.78}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(stops[i].first, locations[i]);
        EXPECT_NEAR(stops[i].second.hsvSaturationF(), std::min(1.0, 0.8 * factors[i][0]), 0.01);
        EXPECT_NEAR(stops[i].second.valueF(), std::min(1.0, 0.7 * factors[i][1]), 0.01);
    }
    EXPECT_GT(stops.first().second.valueF(), stops.last().second.valueF()) << "light to dark";

    // A colour that cannot be converted gives the opacity ramp.
    const QGradientStops fallback = ThemeColors::accentGradientStops(QColor());
    ASSERT_EQ(fallback.size(), 5);
    EXPECT_DOUBLE_EQ(fallback[2].first, 0.46);
}

TEST(ThemeColorsTest, RingGradient) {
    const QColor blue = QColor::fromHsvF(0.6f, 0.9f, 0.9f);
    const QList<QColor> colors = ThemeColors::accentRingColors(blue);
    ASSERT_EQ(colors.size(), 4);
    EXPECT_NEAR(colors[0].hsvSaturationF(), 0.9 * 0.52, 0.01);
    EXPECT_NEAR(colors[3].valueF(), 0.9 * 0.80, 0.01);
    // Qt counts a conical gradient's angle and positions counter-clockwise, with angle 0 at three
    // o'clock. The colours therefore have to be stored in reverse to run clockwise from the top.
    const QConicalGradient ring = ThemeColors::accentRingGradient(blue, QPointF(50, 50));
    EXPECT_DOUBLE_EQ(ring.angle(), 90.0) << "starts at the top";
    ASSERT_EQ(ring.stops().size(), 4);
    // Clockwise on screen: the first colour sits at the start (position 1 counter-clockwise).
    EXPECT_DOUBLE_EQ(ring.stops().last().first, 1.0);
    EXPECT_EQ(ring.stops().last().second, colors[0]);
}

// The tray icon's menu is a widget: drawn on the dark palette, never as a default white box.
TEST(ThemeColorsTest, WidgetPaletteIsDark) {
    const QPalette palette = ThemeColors::widgetPalette();
    QMenu menu;
    menu.setPalette(palette);
    menu.addAction(QStringLiteral("Open Velmoras"));
    // The colours are read back from the menu and not from the palette, so the check covers what
    // the widget really uses.
    for (QPalette::ColorRole background : {QPalette::Window, QPalette::Base, QPalette::Button})
        EXPECT_LT(menu.palette().color(QPalette::Active, background).lightnessF(), 0.3) << background;
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        EXPECT_GT(menu.palette().color(QPalette::Active, text).lightnessF(), 0.85) << text;
    EXPECT_EQ(palette.color(QPalette::Highlight), ThemeColors::accent());
    const QImage drawn = menu.grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    // A pixel near the right edge, half-way down, is meant to hit the background and not the
    // entry's text.
    EXPECT_LT(QColor(drawn.pixel(drawn.width() - 3, drawn.height() / 2)).lightnessF(), 0.3);
}
