/*
 * Checks the text form of colours handed to QML, and that a system colour stays distinct from an
 * sRGB colour with equal components.
 */
#include "Velmoras/model/AccentColor.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using velmoras::AccentColor;
using velmoras::SystemColor;

TEST(AccentColorTest, HexFormForQml) {
    EXPECT_EQ(AccentColor::srgb(0.6, 0.2, 1.0).argbHex(), u"#FF9933FF"_s);
    // Alpha comes first, and components are rounded to the nearest byte: 0.5 * 255 = 127.5 becomes
    // 128, hex 80.
    EXPECT_EQ(AccentColor::srgb(0.0, 0.0, 0.0, 0.5).argbHex(), u"#80000000"_s);
    EXPECT_EQ(AccentColor::system(SystemColor::blue).argbHex(), u"#FF0A84FF"_s);
    // Out-of-range components are clamped for drawing, kept in the record.
    const AccentColor wild = AccentColor::srgb(1.5, -0.2, 0.5);
    // 1.5 draws as FF, -0.2 as 00 and 0.5 as 80, while rgba still returns the 1.5 it was given.
    EXPECT_EQ(wild.argbHex(), u"#FFFF0080"_s);
    EXPECT_EQ(wild.rgba().red, 1.5);
}

TEST(AccentColorTest, NamedColoursStayNamed) {
    const AccentColor teal = AccentColor::system(SystemColor::teal);
    EXPECT_TRUE(teal.isSystemColor());
    EXPECT_EQ(teal.systemColor(), SystemColor::teal);
    EXPECT_EQ(teal.rgba(), velmoras::systemColorComponents(SystemColor::teal));
    // Same components, different statements: not the same colour.
    const auto c = velmoras::systemColorComponents(SystemColor::teal);
    EXPECT_NE(teal, AccentColor::srgb(c.red, c.green, c.blue));
    EXPECT_FALSE(AccentColor::srgb(0.1, 0.2, 0.3).isSystemColor());
}

}  // namespace
