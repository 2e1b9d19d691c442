/*
 * Pins the subtitle style: its defaults, the bounds applied by sanitized(), its JSON form, and its
 * equality and hash. Clamping and decoding failures are tables of closures in which a row touches
 * one field and a shared test body states the rule. Sanitizing returns a corrected copy, whereas
 * decoding is all or nothing and gives no style when one field is unusable. The two meet at
 * storage: a style with a non-finite number cannot be written, and sanitizing makes an infinite
 * radius storable.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/media/MediaSubtitleStyle.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// NaN is unequal even to itself, so checks that may meet it cannot rely on == alone.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(MediaSubtitleStyleTest, DefaultStyleHoldsTheDocumentedValues) {
    const MediaSubtitleStyle s = MediaSubtitleStyle::defaultStyle();
    EXPECT_EQ(s.fontName, u"Helvetica-Bold"_s);
    EXPECT_EQ(s.fontSizePercent, 5.5);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(s.textColor, (MediaSubtitleRGBAColor{1, 1, 1, 1}));
    EXPECT_EQ(s.textOpacity, 1.0);
    EXPECT_EQ(s.backgroundColor, (MediaSubtitleRGBAColor{0, 0, 0, 1}));
    EXPECT_EQ(s.backgroundOpacity, 0.55);
    EXPECT_EQ(s.cornerRadius, 6.0);
    EXPECT_EQ(s.strokeColor, (MediaSubtitleRGBAColor{0, 0, 0, 1}));
    EXPECT_EQ(s.strokeOpacity, 0.0);
    EXPECT_EQ(s.strokeWidth, 0.0);
    EXPECT_EQ(s.shadowColor, (MediaSubtitleRGBAColor{0, 0, 0, 1}));
    EXPECT_EQ(s.shadowOpacity, 0.9);
    EXPECT_EQ(s.shadowRadius, 2.0);
    EXPECT_EQ(s.shadowOffsetY, -1.0);
    EXPECT_EQ(s.verticalPosition, MediaSubtitleVerticalPosition::bottom);
    EXPECT_EQ(s.horizontalAlignment, MediaSubtitleHorizontalAlignment::center);
    EXPECT_EQ(s.horizontalMarginPercent, 4.0);
    EXPECT_EQ(s.verticalMarginPercent, 6.0);
    EXPECT_EQ(s.maxLines, 2);
    // The defaults must lie within the bounds, so narrowing a bound past a default value fails
    // here.
    EXPECT_EQ(s.sanitized(), s);
}

// The set and get closures let fields of different types share one table; results are compared as
// double.
struct ClampCase {
    const char* name;
    std::function<void(MediaSubtitleStyle&)> set;
    std::function<double(const MediaSubtitleStyle&)> get;
    double expected;
};

class MediaSubtitleStyleSanitize : public testing::TestWithParam<ClampCase> {};

TEST_P(MediaSubtitleStyleSanitize, BringsTheValueIntoItsBounds) {
    const ClampCase& c = GetParam();
    MediaSubtitleStyle style;
    c.set(style);
    // Copied before sanitized() runs, to have something to compare the input with afterwards.
    const MediaSubtitleStyle original = style;
    const MediaSubtitleStyle clean = style.sanitized();
    EXPECT_EQ(c.get(clean), c.expected);
    // Pure: the input keeps its value.
    const double before = c.get(original), after = c.get(style);
    // The second half is for the rows that feed in NaN, where before == after is false although
    // nothing changed.
    EXPECT_TRUE(before == after || (std::isnan(before) && std::isnan(after)));
    // A second pass must change nothing. As NaN is unequal to itself, this also fails if a NaN
    // survives the first pass.
    EXPECT_EQ(clean.sanitized(), clean);
}

// Takes a pointer to member, so a row names its field directly and the same lambdas work for each
// double field.
ClampCase clamp(const char* name, double MediaSubtitleStyle::*field, double input, double expected) {
    return ClampCase{name, [field, input](MediaSubtitleStyle& s) { s.*field = input; },
                     [field](const MediaSubtitleStyle& s) { return s.*field; }, expected};
}
// maxLines is an integer and does not fit the pointer type used by clamp. The small values used
// here convert to double exactly.
ClampCase lines(const char* name, qint64 input, qint64 expected) {
    return ClampCase{name, [input](MediaSubtitleStyle& s) { s.maxLines = input; },
                     [](const MediaSubtitleStyle& s) { return static_cast<double>(s.maxLines); },
                     static_cast<double>(expected)};
}

// NaN lands on the lower bound, which is 2 for the font size but -20 for the shadow offset, not
// zero. Comparisons with NaN are false, so a clamp that only tests "too small" and "too large"
// would let it through. Infinity is treated as an ordinary large value and becomes 12 for the font
// size. Line counts end up between 1 and 4.
INSTANTIATE_TEST_SUITE_P(
    Bounds, MediaSubtitleStyleSanitize,
    testing::Values(clamp("fontSizeBelow", &MediaSubtitleStyle::fontSizePercent, 1, 2),
                    clamp("fontSizeAbove", &MediaSubtitleStyle::fontSizePercent, 20, 12),
                    clamp("fontSizeNaN", &MediaSubtitleStyle::fontSizePercent, nan, 2),
                    clamp("fontSizeInside", &MediaSubtitleStyle::fontSizePercent, 7.25, 7.25),
                    clamp("fontSizeInfinite", &MediaSubtitleStyle::fontSizePercent,
                          std::numeric_limits<double>::infinity(), 12),
                    clamp("textOpacityAbove", &MediaSubtitleStyle::textOpacity, 1.5, 1),
                    clamp("backgroundOpacityBelow", &MediaSubtitleStyle::backgroundOpacity, -0.2, 0),
                    clamp("strokeOpacityNaN", &MediaSubtitleStyle::strokeOpacity, nan, 0),
                    clamp("shadowOpacityAbove", &MediaSubtitleStyle::shadowOpacity, 3, 1),
                    clamp("cornerRadiusAbove", &MediaSubtitleStyle::cornerRadius, 45, 30),
                    clamp("strokeWidthAbove", &MediaSubtitleStyle::strokeWidth, 13, 12),
                    clamp("shadowRadiusBelow", &MediaSubtitleStyle::shadowRadius, -1, 0),
                    clamp("shadowOffsetBelow", &MediaSubtitleStyle::shadowOffsetY, -35, -20),
                    clamp("shadowOffsetAbove", &MediaSubtitleStyle::shadowOffsetY, 21, 20),
                    clamp("shadowOffsetNaN", &MediaSubtitleStyle::shadowOffsetY, nan, -20),
                    clamp("horizontalMarginAbove", &MediaSubtitleStyle::horizontalMarginPercent, 25, 20),
                    clamp("verticalMarginAbove", &MediaSubtitleStyle::verticalMarginPercent, 31, 30),
                    clamp("verticalMarginAtUpper", &MediaSubtitleStyle::verticalMarginPercent, 30, 30),
                    lines("maxLinesZero", 0, 1), lines("maxLinesNegative", -5, 1), lines("maxLinesOne", 1, 1),
                    lines("maxLinesThree", 3, 3), lines("maxLinesNine", 9, 4)),
    [](const testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST(MediaSubtitleStyleTest, FontNameIsReplacedOnlyWhenBlank) {
    MediaSubtitleStyle s;
    s.fontName = u" \t\n \r\n"_s;
    EXPECT_EQ(s.sanitized().fontName, u"Helvetica-Bold"_s);
    s.fontName = QString();
    EXPECT_EQ(s.sanitized().fontName, u"Helvetica-Bold"_s);
    // Surrounding white space matters only for deciding whether the name is blank; a name with
    // visible text is returned untrimmed.
    s.fontName = u"  Avenir Next \n"_s;
    EXPECT_EQ(s.sanitized().fontName, u"  Avenir Next \n"_s);
}

TEST(MediaSubtitleStyleTest, ColoursAndPositionsAreCopiedUnchanged) {
    MediaSubtitleStyle s;
    // Components outside 0 to 1 are kept as they are, so code that draws with a sanitized style
    // cannot assume colours in range.
    s.textColor = {1.5, -0.5, 2, 7};
    s.verticalPosition = MediaSubtitleVerticalPosition::top;
    s.horizontalAlignment = MediaSubtitleHorizontalAlignment::trailing;
    const MediaSubtitleStyle clean = s.sanitized();
    EXPECT_EQ(clean.textColor, s.textColor);
    EXPECT_EQ(clean.textColor.red, 1.5);
    EXPECT_EQ(clean.verticalPosition, MediaSubtitleVerticalPosition::top);
    EXPECT_EQ(clean.horizontalAlignment, MediaSubtitleHorizontalAlignment::trailing);
}

TEST(MediaSubtitleStyleTest, JsonUsesTheFieldNamesAndRoundTrips) {
    MediaSubtitleStyle s;
    s.fontName = u"Arial-BoldMT"_s;
    s.fontSizePercent = 7.5;
    // These fractions are exact in binary, so the comparisons below need no tolerance.
    s.shadowColor = {0.25, 0.5, 0.75, 0.125};
    s.verticalPosition = MediaSubtitleVerticalPosition::center;
    s.horizontalAlignment = MediaSubtitleHorizontalAlignment::leading;
    s.maxLines = 3;
    const QJsonObject o = s.toJson();
    // One key per field, with a colour counting as one nested object. A new field changes this
    // number and also makes stored styles without it a matter to decide, since a missing key can
    // fail decoding.
    EXPECT_EQ(o.size(), 19);
    EXPECT_EQ(o.value(u"verticalPosition"_s), QJsonValue(u"center"_s));
    EXPECT_EQ(o.value(u"horizontalAlignment"_s), QJsonValue(u"leading"_s));
    EXPECT_EQ(o.value(u"maxLines"_s), QJsonValue(3));
    EXPECT_EQ(o.value(u"shadowColor"_s).toObject(),
              (QJsonObject{{u"red"_s, 0.25}, {u"green"_s, 0.5}, {u"blue"_s, 0.75}, {u"alpha"_s, 0.125}}));
    EXPECT_EQ(MediaSubtitleStyle::fromJson(o), s);
    const auto data = s.toJsonData();
    // Stops the test when there is no data, because the next line dereferences it.
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(MediaSubtitleStyle::fromJsonData(*data), s);
}

TEST(MediaSubtitleStyleTest, StoredFormFromAnotherWriterDecodes) {
    // Whole numbers such as 1 and 6 must be accepted for fields of type double, and the unfamiliar
    // key "futureField" must be ignored rather than rejected.
    const QByteArray stored = R"({"fontName":"Helvetica-Bold","fontSizePercent":5.5,
        "textColor":{"red":1,"green":1,"blue":1,"alpha":1},"textOpacity":1,
        "backgroundColor":{"red":0,"green":0,"blue":0,"alpha":1},"backgroundOpacity":0.55,"cornerRadius":6,
        "strokeColor":{"red":0,"green":0,"blue":0,"alpha":1},"strokeOpacity":0,"strokeWidth":0,
        "shadowColor":{"red":0,"green":0,"blue":0,"alpha":1},"shadowOpacity":0.9,"shadowRadius":2,
        "shadowOffsetY":-1,"verticalPosition":"bottom","horizontalAlignment":"center",
        "horizontalMarginPercent":4,"verticalMarginPercent":6,"maxLines":2,"futureField":true})";
    EXPECT_EQ(MediaSubtitleStyle::fromJsonData(stored), MediaSubtitleStyle::defaultStyle());
}

struct BrokenStyle {
    const char* name;
    std::function<void(QJsonObject&)> damage;
};

class MediaSubtitleStyleDecodeFailure : public testing::TestWithParam<BrokenStyle> {};

TEST_P(MediaSubtitleStyleDecodeFailure, FailsTheWholeStyle) {
    // Starts from a style that decodes, so the damage done by the row is the only possible cause
    // of the failure.
    QJsonObject o = MediaSubtitleStyle::defaultStyle().toJson();
    GetParam().damage(o);
    EXPECT_EQ(MediaSubtitleStyle::fromJson(o), std::nullopt);
    EXPECT_EQ(MediaSubtitleStyle::fromJsonData(QJsonDocument(o).toJson()), std::nullopt);
}

// Nothing is repaired or converted: 2.5 lines are not rounded, the text "1" is not read as a
// number, and null does not count as a default.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaSubtitleStyleDecodeFailure,
    testing::Values(
        BrokenStyle{"missingMaxLines", [](QJsonObject& o) { o.remove(u"maxLines"_s); }},
        BrokenStyle{"capitalisedPosition", [](QJsonObject& o) { o.insert(u"verticalPosition"_s, u"Bottom"_s); }},
        BrokenStyle{"alignmentNumber", [](QJsonObject& o) { o.insert(u"horizontalAlignment"_s, 1); }},
        BrokenStyle{"fractionalMaxLines", [](QJsonObject& o) { o.insert(u"maxLines"_s, 2.5); }},
        BrokenStyle{"nullFontSize", [](QJsonObject& o) { o.insert(u"fontSizePercent"_s, QJsonValue()); }},
        BrokenStyle{"textualOpacity", [](QJsonObject& o) { o.insert(u"textOpacity"_s, u"1"_s); }},
        BrokenStyle{"fontNameNumber", [](QJsonObject& o) { o.insert(u"fontName"_s, 12); }},
        BrokenStyle{"colourWithoutAlpha",
                    [](QJsonObject& o) {
                        // toObject() returns a copy, so the shortened colour has to be inserted
                        // again to take effect.
                        QJsonObject c = o.value(u"textColor"_s).toObject();
                        c.remove(u"alpha"_s);
                        o.insert(u"textColor"_s, c);
                    }},
        BrokenStyle{"colourAsArray", [](QJsonObject& o) { o.insert(u"strokeColor"_s, QJsonArray::fromStringList({u"black"_s})); }}),
    [](const testing::TestParamInfo<BrokenStyle>& info) { return std::string(info.param.name); });

// Three different ways to fail: no bytes at all, valid JSON whose top level is an array, and text
// that breaks off in the middle.
TEST(MediaSubtitleStyleTest, DataThatIsNoObjectDoesNotDecode) {
    EXPECT_EQ(MediaSubtitleStyle::fromJsonData(QByteArray()), std::nullopt);
    EXPECT_EQ(MediaSubtitleStyle::fromJsonData("[]"), std::nullopt);
    EXPECT_EQ(MediaSubtitleStyle::fromJsonData("{\"fontName\":"), std::nullopt);
}

// JSON has no notation for NaN or infinity, so writing gives up instead of storing something that
// would not read back.
TEST(MediaSubtitleStyleTest, NonFiniteNumbersCannotBeStored) {
    MediaSubtitleStyle s;
    s.textColor.red = nan;
    EXPECT_EQ(s.toJsonData(), std::nullopt);
    // Makes red finite again, leaving the radius as the only obstacle. Sanitizing would not have
    // cured the colour, since colours pass through it unchanged.
    s.textColor.red = 1;
    s.shadowRadius = std::numeric_limits<double>::infinity();
    EXPECT_EQ(s.toJsonData(), std::nullopt);
    EXPECT_TRUE(s.sanitized().toJsonData().has_value());
}

TEST(MediaSubtitleStyleTest, EqualityAndHashTakeEveryField) {
    MediaSubtitleStyle a, b;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 7), qHash(b, 7));
    // The two zeros differ in their sign bit but compare equal, so the hash has to treat them as
    // one value.
    b.shadowOffsetY = -0.0;
    a.shadowOffsetY = 0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 7), qHash(b, 7));
    // A change inside a nested colour must reach both the equality and the hash of the style.
    b.backgroundColor.alpha = 0.5;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a, 7), qHash(b, 7));
    MediaSubtitleStyle c;
    c.fontSizePercent = nan;
    // Comparing an object with itself shows that equality has no identity shortcut; a style
    // holding NaN cannot be found again by comparison.
    EXPECT_NE(c, c);
}

}  // namespace
