// The installed faces by PostScript name, and line widths in them, on this machine's fontconfig.
#include "Velmoras/platform/InstalledFonts.h"
#include "Velmoras/platform/TextWidths.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

TEST(InstalledFonts, AFaceIsFoundByItsPostScriptName) {
    const QStringList names = installedFontPostScriptNames();
    // The test reads the fonts really installed, so a machine without DejaVu skips it instead of
    // failing.
    if (!names.contains(u"DejaVuSans-Bold"_s)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    EXPECT_EQ(names.count(u"DejaVuSans-Bold"_s), 1) << "each name once";
    const std::optional<InstalledFontFace> bold = installedFontFace(u"DejaVuSans-Bold"_s);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->family, u"DejaVu Sans"_s);
    EXPECT_TRUE(bold->bold);
    EXPECT_FALSE(bold->italic);
    const std::optional<InstalledFontFace> regular = installedFontFace(u"DejaVuSans"_s);
    ASSERT_TRUE(regular);
    EXPECT_FALSE(regular->bold);
    // Fontconfig itself answers an unknown name with its nearest match, so this makes sure no
    // substitute face is passed off as the one asked for.
    EXPECT_FALSE(installedFontFace(u"NoSuchFace-Bold"_s));
}

TEST(TextWidths, GrowWithTheTextAndScaleWithTheSize) {
    const std::optional<double> short20 = textLineWidth(u"DejaVuSans-Bold"_s, u"Hello"_s, 20);
    ASSERT_TRUE(short20);
    const std::optional<double> long20 = textLineWidth(u"DejaVuSans-Bold"_s, u"Hello, world"_s, 20);
    const std::optional<double> short40 = textLineWidth(u"DejaVuSans-Bold"_s, u"Hello"_s, 40);
    ASSERT_TRUE(long20 && short40);
    EXPECT_GT(*short20, 20) << "five letters are wider than one size";
    EXPECT_GT(*long20, *short20);
    // Width has to grow in proportion to size: going from 20 to 40 doubles it, and the 0.5 leaves
    // room for rounding.
    EXPECT_NEAR(*short40, 2 * *short20, 0.5);
    // A bold face is wider than its regular one.
    const std::optional<double> regular = textLineWidth(u"DejaVuSans"_s, u"Hello, world"_s, 20);
    ASSERT_TRUE(regular);
    EXPECT_GT(*long20, *regular);
    // A size of zero gives no width at all, not a width of 0, so callers must look before they
    // dereference.
    EXPECT_FALSE(textLineWidth(u"DejaVuSans-Bold"_s, u"Hello"_s, 0));
}

}  // namespace
