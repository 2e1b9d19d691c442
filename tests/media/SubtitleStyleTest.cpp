// The burn-in style as the style sheet writes it, and what each choice becomes in the caption
// script that the burn-in's ffmpeg line draws (its "ass=" filter names that script).
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/engine/SubtitleRendering.h"
#include "Velmoras/media/engine/SubtitleVideoJob.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Each test gets a fresh model from SetUp. A test writes style values through the model's setters,
// and the two helpers then build a new caption script from the current style, so a check made
// after a write sees that write. The frame is fixed at 1280 x 720, which makes every percentage in
// the cases below a plain number of pixels.
class StyleSheetWrites : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureContext context;
        context.appendLog = [](const QString&, bool) {};
        context.languageCode = [] { return u"en"_s; };
        studio = std::make_unique<MediaStudioModel>(context);
        // An hour of delay, so the style writes in these tests do not set off a preview while they
        // run.
        studio->subtitlePreviewDebounceMs = 3600000;
    }
    // The fields of the caption style line: 1 font, 2 size, 3 text colour, 5 outline colour,
    // 6 shadow colour, 16 outline, 17 shadow, 18 alignment, 19-21 margins left, right, top.
    QStringList captionStyle() const {
        const QString doc = assSubtitleDocument({{0, 1, u"Hello"_s}}, studio->mediaSubtitleStyle(), 1280, 720);
        // mid(7) drops "Style: ", so field 0 is the style's own name, "Caption", and the format's
        // numbering holds from there.
        for (const QString& line : doc.split(u'\n'))
            if (line.startsWith(u"Style: Caption,"_s)) return line.mid(7).split(u',');
        // No caption style line gives an empty list, so a caller must check the size before it
        // calls at().
        return {};
    }
    // Looks for an event drawn in the Box style with an empty field after it. A definition line,
    // "Style: Box,", has no comma ahead of the name and so does not match.
    bool drawsABox() const {
        return assSubtitleDocument({{0, 1, u"Hello"_s}}, studio->mediaSubtitleStyle(), 1280, 720).contains(u",Box,,"_s);
    }
    std::unique_ptr<MediaStudioModel> studio;
};

// One write to the model and the one field of the caption style line it should show up in. Cases
// whose choose does nothing pin the defaults.
struct ChoiceCase {
    const char* name;
    std::function<void(MediaStudioModel&)> choose;  // what the sheet writes
    // An index into the list from captionStyle(), where 0 is the style name.
    int field;
    // Compared as text, so the number format counts: sizes and outlines carry two decimals,
    // margins are whole. The default top margin is 720 - 43.2 - 111.84 + 6 = 570.96, written 571;
    // centred it is (720 - 111.84) / 2 + 6 = 310.08, written 310; a 10 percent side margin is 128
    // + 10 = 138.
    QString value;
};

// StyleSheetWrites already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class StyleChoiceTest : public StyleSheetWrites, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(StyleChoiceTest, ReachesTheCaptionScript) {
    const ChoiceCase& c = GetParam();
    c.choose(*studio);
    const QStringList fields = captionStyle();
    // Stops the test before at() can run past the end, which also covers the empty list of a
    // script without a caption style.
    ASSERT_GT(fields.size(), 21);
    // Colours are written as alpha, blue, green, red, with alpha counted backwards (00 is opaque).
    // Pure red thus reads 000000FF, and white at half opacity reads 7FFFFFFF. The whole line is
    // printed on failure, since a shifted field is easier to spot there.
    EXPECT_EQ(fields.at(c.field), c.value) << fields.join(u',').toStdString();
}

// The default style on a 1280 x 720 frame: a 39-pixel font, a box 1177.6 wide from x = 51.2,
// 111.84 high, 43.2 above the bottom; the text 10 in from the box's sides and 6 below its top.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleChoiceTest,
    ::testing::Values(
        ChoiceCase{"DefaultFont", [](MediaStudioModel&) {}, 1, u"Helvetica-Bold"_s},
        ChoiceCase{"Font", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"fontName"_s, u"DejaVu Sans"_s); }, 1, u"DejaVu Sans"_s},
        ChoiceCase{"Size", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"fontSizePercent"_s, 10); }, 2, u"72.00"_s},
        ChoiceCase{"SizeBounded", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"fontSizePercent"_s, 40); }, 2, u"86.00"_s},
        ChoiceCase{"TextColour", [](MediaStudioModel& m) { m.setSubtitleStyleColor(u"textColor"_s, QColor(255, 0, 0)); }, 3,
                   u"&H000000FF"_s},
        ChoiceCase{"TextOpacity", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"textOpacity"_s, 0.5); }, 3, u"&H7FFFFFFF"_s},
        ChoiceCase{"OutlineOffWithoutWidth", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"strokeOpacity"_s, 1); }, 16,
                   u"0.00"_s},
        ChoiceCase{"OutlineWidth",
                   [](MediaStudioModel& m) {
                       // Opacity alone leaves the outline at 0.00, as OutlineOffWithoutWidth
                       // shows, so this case sets the width as well.
                       m.setSubtitleStyleValue(u"strokeOpacity"_s, 1);
                       // The width is relative to the font, not in pixels: 0.78 is half of 4
                       // percent of the 39-pixel font.
                       m.setSubtitleStyleValue(u"strokeWidth"_s, 4);
                   },
                   16, u"0.78"_s},
        ChoiceCase{"OutlineColour",
                   [](MediaStudioModel& m) {
                       m.setSubtitleStyleValue(u"strokeOpacity"_s, 1);
                       m.setSubtitleStyleValue(u"strokeWidth"_s, 2);
                       // Blue is the byte after alpha in the script, so 0, 0, 255 comes out as
                       // 00FF0000.
                       m.setSubtitleStyleColor(u"strokeColor"_s, QColor(0, 0, 255));
                   },
                   5, u"&H00FF0000"_s},
        ChoiceCase{"ShadowOff", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"shadowOpacity"_s, 0); }, 17, u"0.00"_s},
        ChoiceCase{"ShadowOffset", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"shadowOffsetY"_s, -6); }, 17, u"6.00"_s},
        ChoiceCase{"Bottom", [](MediaStudioModel&) {}, 21, u"571"_s},
        ChoiceCase{"Top", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"verticalPosition"_s, u"top"_s); }, 21, u"49"_s},
        ChoiceCase{"Center", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"verticalPosition"_s, u"center"_s); }, 21,
                   u"310"_s},
        ChoiceCase{"Centred", [](MediaStudioModel&) {}, 18, u"8"_s},
        ChoiceCase{"Left", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"horizontalAlignment"_s, u"leading"_s); }, 18,
                   u"7"_s},
        ChoiceCase{"Right", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"horizontalAlignment"_s, u"trailing"_s); }, 18,
                   u"9"_s},
        ChoiceCase{"SideMargin", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"horizontalMarginPercent"_s, 10); }, 19,
                   u"138"_s},
        ChoiceCase{"EdgeMargin", [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"verticalMarginPercent"_s, 0); }, 21,
                   u"614"_s},
        ChoiceCase{"BadPositionChangesNothing",
                   [](MediaStudioModel& m) { m.setSubtitleStyleValue(u"verticalPosition"_s, u"sideways"_s); }, 21, u"571"_s}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The noBackground flag follows the opacity, whichever setter changed it. The two small values fix
// the limit between 0.0005, which counts as none, and 0.0011, which counts as a box.
TEST_F(StyleSheetWrites, NoBackgroundIsAnOpacityOfNothing) {
    EXPECT_TRUE(drawsABox());
    EXPECT_FALSE(studio->subtitleStyleMap().value(u"noBackground"_s).toBool());
    studio->setSubtitleStyleValue(u"backgroundOpacity"_s, 0.0005);
    EXPECT_TRUE(studio->subtitleStyleMap().value(u"noBackground"_s).toBool()) << "0.0005 counts as none";
    EXPECT_FALSE(drawsABox());
    studio->setSubtitleStyleValue(u"backgroundOpacity"_s, 0.0011);
    EXPECT_FALSE(studio->subtitleStyleMap().value(u"noBackground"_s).toBool());
    studio->setSubtitleStyleValue(u"backgroundOpacity"_s, 0.8);
    // Switching the box off overwrites the opacity with an exact 0, so the 0.8 set just before is
    // lost.
    studio->setSubtitleNoBackground(true);
    EXPECT_EQ(studio->mediaSubtitleStyle().backgroundOpacity, 0);
    // With no opacity left to return to, switching the box on again falls back to 0.55.
    studio->setSubtitleNoBackground(false);
    EXPECT_EQ(studio->mediaSubtitleStyle().backgroundOpacity, 0.55) << "the earlier 0.8 is not remembered";
    studio->setSubtitleStyleValue(u"backgroundOpacity"_s, 0.3);
    // The same call on a style that already has a box must not reset it to 0.55.
    studio->setSubtitleNoBackground(false);
    EXPECT_EQ(studio->mediaSubtitleStyle().backgroundOpacity, 0.3) << "a box that has one keeps it";
}

TEST_F(StyleSheetWrites, ColoursAreBoundedAndTakenInRgb) {
    // A colour picker may hand over HSV. The stored parts must be red, green and blue, and this
    // grey is 0.5 in all three; the tolerance leaves room for QColor's integer storage.
    studio->setSubtitleStyleColor(u"backgroundColor"_s, QColor::fromHsvF(0, 0, 0.5));
    const MediaSubtitleRGBAColor grey = studio->mediaSubtitleStyle().backgroundColor;
    EXPECT_NEAR(grey.red, 0.5, 0.01);
    EXPECT_NEAR(grey.green, 0.5, 0.01);
    EXPECT_NEAR(grey.blue, 0.5, 0.01);
    MediaSubtitleStyle style = studio->mediaSubtitleStyle();
    // One value too high, one negative, one not a number and an alpha too high; they must read
    // back as 1, 0, 0 and 1. NaN needs its own care, because its comparisons with a bound are
    // false.
    style.shadowColor = {1.7, -0.2, std::nan(""), 2};
    studio->setMediaSubtitleStyle(style);
    const QColor shown = studio->subtitleStyleColor(u"shadowColor"_s);
    EXPECT_DOUBLE_EQ(shown.redF(), 1);
    EXPECT_DOUBLE_EQ(shown.greenF(), 0);
    EXPECT_DOUBLE_EQ(shown.blueF(), 0);
    EXPECT_DOUBLE_EQ(shown.alphaF(), 1);
    // A key that names no colour gives an invalid QColor rather than black.
    EXPECT_FALSE(studio->subtitleStyleColor(u"fontName"_s).isValid());
    const MediaSubtitleStyle before = studio->mediaSubtitleStyle();
    studio->setSubtitleStyleValue(u"textColor"_s, u"red"_s);  // colours go through their own write
    studio->setSubtitleStyleValue(u"noSuchField"_s, 3);
    EXPECT_EQ(studio->mediaSubtitleStyle().textColor, before.textColor);
}

// The faces a system reports and the list the style sheet should offer for them, in exact order.
struct FontListCase {
    const char* name;
    QStringList installed;
    // Preferred faces keep their own order: NimbusSans-Bold leads although DejaVuSans-Bold was
    // installed ahead of it. The rest sort without regard to case, so arial-x precedes C059-Bold.
    // Names are trimmed before duplicates go, so " beta " joins "beta", and empty names are
    // dropped.
    QStringList offered;
};
class SubtitleFontListTest : public ::testing::TestWithParam<FontListCase> {};
TEST_P(SubtitleFontListTest, OffersTheBoldSansFacesFirst) {
    FeatureContext context;
    context.appendLog = [](const QString&, bool) {};
    MediaStudioModel studio(context);
    const QStringList installed = GetParam().installed;
    // The lambda holds its own copy of the list, so the test does not depend on the fonts of the
    // machine. The second operation is left empty.
    studio.setOperations({[installed] { return installed; }, {}});
    EXPECT_EQ(studio.availableSubtitleFontNames(), GetParam().offered);
}
// This system's side: the Linux faces standing in for Helvetica, Arial and the system font.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubtitleFontListTest,
    ::testing::Values(FontListCase{"PreferredFirstInTheirOrder",
                                   {u"C059-Bold"_s, u"DejaVuSans-Bold"_s, u"NimbusSans-Bold"_s, u"arial-x"_s},
                                   {u"NimbusSans-Bold"_s, u"DejaVuSans-Bold"_s, u"arial-x"_s, u"C059-Bold"_s}},
                      FontListCase{"SortedIgnoringCaseAndOnce",
                                   {u"beta"_s, u"Alpha"_s, u" beta "_s, u""_s, u"Gamma"_s},
                                   {u"Alpha"_s, u"beta"_s, u"Gamma"_s}},
                      FontListCase{"NoFontsGiveTheFallback", {}, {u"Helvetica-Bold"_s}}),
    [](const ::testing::TestParamInfo<FontListCase>& info) { return std::string(info.param.name); });

TEST(SubtitleBurnInLine, DrawsTheCaptionScriptItIsGiven) {
    // The partial file's ending does not name a format, so the container is passed as an argument
    // of its own.
    const QStringList args = SubtitleVideoJob::burnInArguments(u"/v/in.mp4"_s, u"/t/captions.ass"_s, u"/v/.out.mp4.partial"_s,
                                                               subtitleOutputContainer(u"mp4"_s));
    const qsizetype filter = args.indexOf(u"-vf"_s);
    // indexOf gives -1 when the option is absent, and filter + 1 would then read the first
    // argument instead of a filter.
    ASSERT_GE(filter, 0);
    EXPECT_EQ(args.value(filter + 1), u"ass=/t/captions.ass"_s);
}

}  // namespace
