/*
 * Checks the subtitle engine in layers, from parsing text up to running ffmpeg on a real clip.
 * Table-driven tests come first: timestamps, cue files, box layout, line wrapping, the ASS
 * document, codec choice, output names and ffprobe output need no external tool. The tests built
 * on SubtitleToolsTest then burn in, embed and preview with the installed ffmpeg, and are skipped
 * where it is absent. SubtitleQueueTest sets up the models on top of that fixture and drives the
 * same work through the media queue. SubtitleTranslationTest needs no ffmpeg: the test itself
 * plays the translator, taking the pending batch and handing back answers. Input files are written
 * into temporary directories by the shared write helper.
 */
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/engine/SubtitleFiles.h"
#include "tests/media/StudioTestTools.h"
#include "tests/support/LoopbackHttpServer.h"
#include "Velmoras/media/engine/SubtitleRendering.h"
#include "Velmoras/media/engine/SubtitleVideoJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Returns the full path, ready to be read: the local QFile flushes and closes when it goes out of
// scope. Opening with WriteOnly truncates, so writing the same name again replaces the content.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// An empty seconds value means that the parser has to reject the text.
struct StampCase {
    const char* name;
    const char* text;
    std::optional<double> seconds;
};
class SrtTimestampTest : public ::testing::TestWithParam<StampCase> {};
TEST_P(SrtTimestampTest, Parses) {
    const std::optional<double> got = SubtitleFiles::parseSRTTimestamp(QString::fromUtf8(GetParam().text));
    // Has to be an ASSERT: once both sides agree on having a value, a set result guarantees that
    // the expected value can be dereferenced below.
    ASSERT_EQ(got.has_value(), GetParam().seconds.has_value());
    if (got) {
        EXPECT_DOUBLE_EQ(*got, *GetParam().seconds);
    }
}
// Three fields are required, but each may be short, and the fraction may follow a comma or a dot.
// 01:02:03.25 gives 1 × 3600 + 2 × 60 + 3.25 = 3723.25. Blanks around the stamp are dropped, while
// other text after it, such as position hints, makes the whole stamp invalid.
INSTANTIATE_TEST_SUITE_P(Cases, SrtTimestampTest,
                         ::testing::Values(StampCase{"CommaFraction", "00:00:01,500", 1.5},
                                           StampCase{"BlanksAndDot", " \t01:02:03.25 ", 3723.25},
                                           StampCase{"ShortFields", "1:2:3", 3723.0},
                                           StampCase{"TwoFields", "00:01,000", std::nullopt},
                                           StampCase{"LettersInHours", "aa:00:01,000", std::nullopt},
                                           StampCase{"PositionHints", "00:00:02,000 X1:40", std::nullopt}),
                         [](const ::testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

TEST(SrtFile, BlocksAreReadWhateverTheirLineEnds) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Five blocks of which three survive. The first loses the blanks at its line ends but keeps
    // the three inside; the second has no index and still counts. The third has no text and the
    // fourth has hints after its end time, so both are dropped without disturbing the fifth.
    const QByteArray unix = "1\n00:00:01,000 --> 00:00:02,500\n  Hello   there \nsecond line\n\n"
                            "00:00:03,000 --> 00:00:04,000\nNo index\n\n"
                            "3\n00:00:05,000 --> 00:00:06,000\n\n"
                            "4\n00:00:07,000 --> 00:00:08,000 X1:40\nBad end\n\n"
                            "5\n00:00:09,000 --> 00:00:10,000\nLast\n";
    // Derived from the same bytes, so that the expectations below hold for both kinds of line end
    // without a second table.
    QByteArray windows = unix;
    windows.replace("\n", "\r\n");
    QTemporaryDir dir;
    // The third variant puts the UTF-8 byte order mark in front, which must not cost the first
    // block its index or its timing.
    for (const Case& c : {Case{"Unix", unix}, Case{"Windows", windows}, Case{"WithMark", QByteArray("\xEF\xBB\xBF") + unix}}) {
        SCOPED_TRACE(c.name);
        const QList<SubtitleCue> cues = SubtitleFiles::parseSRTFile(write(dir, QString::fromLatin1(c.name) + u".srt"_s, c.bytes));
        ASSERT_EQ(cues.size(), 3);
        EXPECT_EQ(cues.at(0), (SubtitleCue{1.0, 2.5, u"Hello   there\nsecond line"_s}));
        EXPECT_EQ(cues.at(1).text, u"No index"_s);
        EXPECT_EQ(cues.at(2), (SubtitleCue{9.0, 10.0, u"Last"_s}));
    }
    // The byte E9 followed by a plain j is not valid UTF-8. The file then yields no cues at all
    // rather than cues with replacement characters.
    EXPECT_TRUE(SubtitleFiles::parseSRTFile(write(dir, u"latin.srt"_s, "1\n00:00:01,000 --> 00:00:02,000\nd\xE9j\xE0\n")).isEmpty())
        << "cues are read as UTF-8 only";
    // A missing file gives the same empty list as an undecodable one, so callers cannot tell the
    // two apart from the result.
    EXPECT_TRUE(SubtitleFiles::parseSRTFile(dir.filePath(u"missing.srt"_s)).isEmpty());
}

// An empty text stands for a file in which no caption is found.
struct FirstTextCase {
    const char* name;
    QByteArray bytes;
    std::optional<QString> text;
};
class FirstSubtitleTextTest : public ::testing::TestWithParam<FirstTextCase> {};
TEST_P(FirstSubtitleTextTest, Finds) {
    QTemporaryDir dir;
    // The file is named s.sub whatever it holds, so the extension cannot tell the formats apart;
    // the content has to.
    EXPECT_EQ(SubtitleFiles::firstSubtitleText(write(dir, u"s.sub"_s, GetParam().bytes)), GetParam().text);
}
// Markup is removed in each format: voice and italic tags, and ASS override blocks, whose \N
// becomes a line feed. The ASS text is the last field, so its own comma stays. In the Windows-1252
// case the literal is split after \x93 because the following D is a hex digit and would join the
// escape. The UTF-16 case passes its length of 6 since the bytes contain zeros, and shows that
// text without timing is returned as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstSubtitleTextTest,
    ::testing::Values(
        FirstTextCase{"WebVttVoiceTag", "WEBVTT\n\nNOTE a note\n\n00:00.000 --> 00:01.000\n<v Bob>Hello</v>\n", u"Hello"_s},
        FirstTextCase{"SrtItalic", "1\n00:00:01,000 --> 00:00:02,000\n<i>Bonjour</i>\n", u"Bonjour"_s},
        FirstTextCase{"AssScriptSkipped",
                      "[Script Info]\nTitle: x\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname\nStyle: Default,Arial\n\n"
                      "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                      "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\i1}Hi\\Nthere, you\n",
                      u"Hi\nthere, you"_s},
        FirstTextCase{"Windows1252", "1\r\n00:00:01,000 --> 00:00:02,000\r\n\x93" "D\xE9j\xE0\x94\r\n",
                      u"\u201CD\u00E9j\u00E0\u201D"_s},
        FirstTextCase{"Utf16WithMark", QByteArray("\xFF\xFEH\0i\0", 6), u"Hi"_s},
        FirstTextCase{"NothingShown", "WEBVTT\n\n12\n", std::nullopt}),
    [](const ::testing::TestParamInfo<FirstTextCase>& info) { return std::string(info.param.name); });

// The font is 5.5 % of the height: 0.055 × 1080 = 59.4, expected as the whole number 59. Two lines
// at 1.28 times that size plus 12 make a box 163.04 high. For the bottom position boxY is the
// margin itself, so it counts upwards from the lower edge.
TEST(SubtitleLayout, BoxFollowsTheStyle) {
    MediaSubtitleStyle style;  // 5.5 % font, 2 lines, 4 % / 6 % margins, bottom centre
    const SubtitleOverlayLayout l = subtitleOverlayLayout(style, 1920, 1080);
    EXPECT_DOUBLE_EQ(l.fontSize, 59);
    EXPECT_DOUBLE_EQ(l.boxHeight, 2 * 1.28 * 59 + 12);
    EXPECT_DOUBLE_EQ(l.boxY, 0.06 * 1080);
    EXPECT_DOUBLE_EQ(l.boxX, 0.04 * 1920);
    EXPECT_DOUBLE_EQ(l.boxWidth, 1920 - 2 * 0.04 * 1920);
    // In a frame 50 high the font would be 2.75, so the minimum of 14 applies and the box is 2 ×
    // 1.28 × 14 + 12 = 47.84 high. With the 3-pixel margin, 50 − 3 − 47.84 is negative, hence the
    // expected 0. The width is 100 less 20 on each side.
    style.verticalPosition = MediaSubtitleVerticalPosition::top;
    style.horizontalMarginPercent = 20;
    const SubtitleOverlayLayout top = subtitleOverlayLayout(style, 100, 50);
    EXPECT_DOUBLE_EQ(top.fontSize, 14) << "never below 14";
    EXPECT_DOUBLE_EQ(top.boxY, 0) << "a box taller than the room sits at the edge";
    EXPECT_DOUBLE_EQ(top.boxWidth, 60);
}

// The first cue mixes three kinds of markup: tags and the override block vanish, while braces
// around ordinary text are escaped so that they are drawn instead of starting an override. The
// second cue holds only blanks.
TEST(SubtitleDocument, CueTextStaysTextAndBoxesAreDrawn) {
    MediaSubtitleStyle style;
    const QList<SubtitleCue> cues{{1.005, 2.5, u"<b>Bold</b> {\\i1}and {X} braces\nline two"_s}, {3, 4, u"  "_s}};
    const QString doc = assSubtitleDocument(cues, style, 1280, 720);
    EXPECT_TRUE(doc.contains(u"PlayResX: 1280\nPlayResY: 720"_s));
    // The order matters to the indexes below: the box, drawn with the \p1 vector mode, precedes
    // its text.
    const QStringList dialogues = doc.split(u'\n').filter(u"Dialogue:"_s);
    ASSERT_EQ(dialogues.size(), 2) << "one box and one text; an empty cue draws nothing";
    EXPECT_TRUE(dialogues.at(0).contains(u"\\p1"_s));
    EXPECT_TRUE(dialogues.at(1).endsWith(u"Bold and \\{X\\} braces\\Nline two"_s)) << dialogues.at(1).toStdString();
    // 1.005 has no exact binary form and lies just below the half centisecond, so either neighbour
    // is accepted as the start time.
    EXPECT_TRUE(dialogues.at(1).contains(u"0:00:01.01,0:00:02.50"_s) || dialogues.at(1).contains(u"0:00:01.00,0:00:02.50"_s));
    // The background's opacity becomes the box colour's alpha: 0.55 opaque is 0x73 transparent.
    EXPECT_TRUE(doc.contains(u"Style: Box,Arial,10,&H73000000"_s)) << doc.toStdString();
    // A fully transparent background leaves out the box line, so only the text of the first cue
    // remains.
    style.backgroundOpacity = 0;
    EXPECT_EQ(assSubtitleDocument(cues, style, 1280, 720).split(u'\n').filter(u"Dialogue:"_s).size(), 1);
}

// Cue lines cut to a width of ten units, one unit per character.
struct WrapCase {
    const char* name;
    QString text;
    int maxLines;
    QStringList lines;
};
class SubtitleWrapTest : public ::testing::TestWithParam<WrapCase> {};
TEST_P(SubtitleWrapTest, CutsToTheBox) {
    const WrapCase& c = GetParam();
    // Counts UTF-16 units and ignores font and size, which makes the family and the size of 20
    // passed below irrelevant to the result.
    const SubtitleTextWidth units = [](const QString&, const QString& line, double) { return double(line.size()); };
    EXPECT_EQ(wrappedSubtitleLines(c.text, 10, c.maxLines, units, u"Any"_s, 20), c.lines);
}
// The limit is inclusive: "abcde fghi" has ten units and stays, one more breaks it. Each emoji
// takes two units, so five fill a line and the sixth moves on whole. Text beyond maxLines is
// marked by an ellipsis that must itself fit: "abcdefghij" is already ten wide, so j gives way,
// while "cccc dddd" is nine wide and simply gains it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubtitleWrapTest,
    ::testing::Values(WrapCase{"FitsOnOneLine", u"short"_s, 2, {u"short"_s}},
                      WrapCase{"ExactlyAtTheLimit", u"abcde fghi"_s, 2, {u"abcde fghi"_s}},
                      WrapCase{"OneOverBreaksAtTheBlank", u"abcde fghij"_s, 2, {u"abcde"_s, u"fghij"_s}},
                      WrapCase{"BlanksInsideALineStay", u"a  b"_s, 2, {u"a  b"_s}},
                      WrapCase{"BlanksAtABreakGo", u"abcdefgh    ij"_s, 2, {u"abcdefgh"_s, u"ij"_s}},
                      WrapCase{"LongWordSplitBetweenCharacters", u"abcdefghijklmn"_s, 2, {u"abcdefghij"_s, u"klmn"_s}},
                      WrapCase{"LongWordAfterAShortOne", u"ab cdefghijklmn"_s, 3, {u"ab"_s, u"cdefghijkl"_s, u"mn"_s}},
                      WrapCase{"SurrogatePairsStayWhole", u"😀😀😀😀😀😀"_s, 2, {u"😀😀😀😀😀"_s, u"😀"_s}},
                      WrapCase{"OwnLineFeedsKept", u"one\ntwo"_s, 2, {u"one"_s, u"two"_s}},
                      WrapCase{"PastMaxLinesEndsWithAnEllipsis", u"one\ntwo\nthree"_s, 2, {u"one"_s, u"two…"_s}},
                      WrapCase{"AFullLastLineMakesRoomForTheEllipsis", u"abcdefghij klm"_s, 1, {u"abcdefghi…"_s}},
                      WrapCase{"NoBlankBeforeTheEllipsis", u"abcdefghi jk"_s, 1, {u"abcdefghi…"_s}},
                      WrapCase{"WrappedLinesCountTowardsTheMaximum", u"aaaa bbbb cccc dddd eeee"_s, 2,
                               {u"aaaa bbbb"_s, u"cccc dddd…"_s}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Ties the wrapping to the document. "alpha beta" would be 10 × 20 = 200 pixels, over the 180
// available, so each word gets its own line. The second of two allowed lines is "beta", and the
// dropped rest turns it into "beta…".
TEST(SubtitleDocument, EachCueIsDrawnAsTheCutLines) {
    MediaSubtitleStyle style;
    style.maxLines = 2;
    style.horizontalMarginPercent = 0;
    style.shadowOpacity = 0;
    // A 200-pixel frame: a 180-pixel line, 9 characters of 20 pixels (the 14-pixel minimum size).
    const SubtitleTextWidth wide = [](const QString& font, const QString& line, double size) {
        // These checks run inside the callback, so they hold for each measurement made. They must
        // stay EXPECTs, because an ASSERT returns without a value and would not compile in a
        // function returning double.
        EXPECT_EQ(font, u"Helvetica-Bold"_s);
        EXPECT_DOUBLE_EQ(size, 14);
        return 20.0 * double(line.size());
    };
    const QString doc = assSubtitleDocument({{0, 1, u"alpha beta gamma delta"_s}}, style, 200, 100, wide);
    // The number after "Dialogue:" is the layer; filtering on layer 1 picks the text line.
    const QStringList dialogues = doc.split(u'\n').filter(u"Dialogue: 1,"_s);
    ASSERT_EQ(dialogues.size(), 1);
    // \q2 turns off the renderer's own wrapping, leaving \N as the only line break. Without it the
    // renderer could wrap again and exceed the counted lines.
    EXPECT_TRUE(dialogues.first().endsWith(u"{\\q2}alpha\\Nbeta…"_s)) << dialogues.first().toStdString();
}

// The video and subs fields are file extensions in either case; the other three are the expected
// choices.
struct ContainerCase {
    const char* name;
    const char* video;
    const char* subs;
    const char* muxer;
    const char* videoCodec;
    const char* soft;
};
class SubtitleContainerTest : public ::testing::TestWithParam<ContainerCase> {};
TEST_P(SubtitleContainerTest, PicksCodecs) {
    const ContainerCase& c = GetParam();
    const SubtitleOutputContainer out = subtitleOutputContainer(QString::fromLatin1(c.video), QString::fromLatin1(c.subs));
    EXPECT_EQ(out.muxer, QString::fromLatin1(c.muxer));
    // The codec name is the second argument, after its option. value() yields an empty string for
    // a shorter list, so a missing codec fails the comparison instead of asserting inside Qt.
    EXPECT_EQ(out.videoCodecArguments.value(1), QString::fromLatin1(c.videoCodec));
    EXPECT_EQ(out.softSubtitleCodec, QString::fromLatin1(c.soft));
}
// The subtitle codec follows the container first: MP4 and MOV take mov_text and WebM takes webvtt,
// whatever the source format. Matroska keeps ASS styling for an SSA file but stores WebVTT as srt.
// An unlisted extension such as avi falls back to MP4.
INSTANTIATE_TEST_SUITE_P(Cases, SubtitleContainerTest,
                         ::testing::Values(ContainerCase{"Mov", "MOV", "srt", "mov", "libx264", "mov_text"},
                                           ContainerCase{"Mp4", "mp4", "vtt", "mp4", "libx264", "mov_text"},
                                           ContainerCase{"MkvIsNoMpeg4", "mkv", "vtt", "matroska", "libx264", "srt"},
                                           ContainerCase{"MkvKeepsAss", "mkv", "SSA", "matroska", "libx264", "ass"},
                                           ContainerCase{"Webm", "webm", "srt", "webm", "libvpx-vp9", "webvtt"},
                                           ContainerCase{"OtherIsMp4", "avi", "srt", "mp4", "libx264", "mov_text"}),
                         [](const ::testing::TestParamInfo<ContainerCase>& info) { return std::string(info.param.name); });

// A blank name falls back to the video's name plus _subtitled, and only the last extension is
// removed, so trip.final.MOV keeps "trip.final". The extension comes back in lower case, or as mp4
// if there was none. A typed name keeps its blanks. Names with path parts or a leading dash give
// no path.
TEST(SubtitleOutput, NamesStayBesideTheVideo) {
    EXPECT_EQ(subtitleOutputPath(u"/m/trip.final.MOV"_s, u"  "_s), u"/m/trip.final_subtitled.mov"_s);
    EXPECT_EQ(subtitleOutputPath(u"/m/recording"_s, QString()), u"/m/recording_subtitled.mp4"_s);
    EXPECT_EQ(subtitleOutputPath(u"/m/a.mkv"_s, u" typed "_s), u"/m/ typed .mkv"_s);
    EXPECT_FALSE(subtitleOutputPath(u"/m/a.mkv"_s, u"../../etc/x"_s));
    EXPECT_FALSE(subtitleOutputPath(u"/m/a.mkv"_s, u"-f"_s));
    // ffmpeg unescapes the value twice, once for the filter graph and once for the filter's
    // options. The quote is special in both, so it becomes \' and then \\\'. The colon matters to
    // the options only: \: and then \\:. The comma matters to the graph only and gets a single
    // backslash.
    EXPECT_EQ(ffmpegFilterArgument(u"/t/a'b:c,d.ass"_s), u"/t/a\\\\\\'b\\\\:c\\,d.ass"_s);
}

// The 2 is the number of subtitle streams already in the input. Since -map 0 places those first as
// s:0 and s:1, the added one is s:2, and codec and language must name that index to leave the
// others copied untouched. The muxer is spelled out because the .partial ending gives ffmpeg no
// format to guess. The quote needs no escaping in an argument list.
TEST(SubtitleSoftTrack, TheNewTrackIsAddressedByItsOwnIndex) {
    const QStringList args = SubtitleVideoJob::softArguments(u"/v/in.mkv"_s, u"/v/it's.vtt"_s, u"/v/.out.mkv.partial"_s,
                                                             subtitleOutputContainer(u"mkv"_s, u"vtt"_s), 2, u"fre"_s);
    const QString line = args.join(u' ');
    EXPECT_TRUE(line.contains(u"-f webvtt -i file:/v/it's.vtt"_s));
    EXPECT_TRUE(line.contains(u"-map 0 -map 1:0 -c copy -c:s:2 srt -metadata:s:s:2 language=fre -f matroska"_s)) << line.toStdString();
}

// The sides are reported as displayed, so 1920 × 1080 with a rotation of −90 becomes 1080 × 1920.
// The duration arrives as a JSON string and has to be converted.
TEST(SubtitleProbe, AQuarterTurnSwapsTheSides) {
    const QByteArray json = R"({"streams":[{"codec_type":"video","width":1920,"height":1080,
        "side_data_list":[{"rotation":-90}]},{"codec_type":"subtitle"},{"codec_type":"subtitle"}],
        "format":{"duration":"8.5"}})";
    const std::optional<SubtitleVideoFacts> facts = SubtitleVideoJob::parseProbe(json);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->width, 1080);
    EXPECT_EQ(facts->height, 1920);
    EXPECT_EQ(facts->subtitleStreams, 2);
    EXPECT_DOUBLE_EQ(facts->duration, 8.5);
}

// The real ffmpeg: cues drawn into a tiny clip, then a soft track added beside an existing one.
class SubtitleToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, so tests may rely on both programs being
        // present.
        if (!QFileInfo(u"/usr/bin/ffmpeg"_s).isExecutable() || !QFileInfo(u"/usr/bin/ffprobe"_s).isExecutable())
            GTEST_SKIP() << "ffmpeg is not installed";
        // The blank and the apostrophe are deliberate input: this path goes to the real tools,
        // where wrong quoting would show.
        clip = dir.filePath(u"clip it's.mp4"_s);
        ASSERT_TRUE(test::makeTestClip(clip, 1));
    }
    // Builds a new job for each call, with the same tool paths that SetUp has checked.
    SubtitleVideoJob job() const {
        return SubtitleVideoJob({SubtitleVideoJob::standardRunner(), u"/usr/bin/ffmpeg"_s, u"/usr/bin/ffprobe"_s, false, {}});
    }
    // Returns one line per stream, in the order codec name, type, language, such as
    // "subrip,subtitle,ger". The p=0 option leaves out the section name, which the comparisons
    // depend on.
    QString streams(const QString& path) const {
        QProcess probe;
        probe.start(u"/usr/bin/ffprobe"_s, {u"-v"_s, u"error"_s, u"-show_entries"_s, u"stream=codec_type,codec_name:stream_tags=language"_s,
                                            u"-of"_s, u"csv=p=0"_s, path});
        probe.waitForFinished(30000);
        return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    }
    QTemporaryDir dir;
    QString clip;
};

TEST_F(SubtitleToolsTest, BurnInWritesTheContainersCodecAndNeverTheSource) {
    // The cue is made of characters that mean something to ASS or to the filter graph; an
    // unescaped one could break the ffmpeg run.
    const QList<SubtitleCue> cues{{0, 1, u"{evil},[x];'q' \\N: text"_s}};
    double last = 0;
    const QString out = dir.filePath(u"out.mkv"_s);
    const std::optional<QString> error = job().burnIn(clip, cues, out, MediaSubtitleStyle{}, [&](double p) { last = p; });
    // An empty result means success; otherwise it carries the message.
    ASSERT_FALSE(error) << error->toStdString();
    EXPECT_DOUBLE_EQ(last, 1.0);
    EXPECT_TRUE(streams(out).startsWith(u"h264"_s)) << streams(out).toStdString();
    // Output is built under a hidden .partial name beside the target, and that file must be gone
    // once the job has succeeded.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u".out.mkv.partial"_s)));
    // Both refusals come back as text. The first protects the source, since the output path equals
    // the clip.
    EXPECT_EQ(job().burnIn(clip, cues, clip, MediaSubtitleStyle{}, {}), u"The output cannot replace the source video."_s);
    EXPECT_EQ(job().burnIn(clip, {}, out, MediaSubtitleStyle{}, {}), u"No subtitles to burn in."_s);
}

TEST_F(SubtitleToolsTest, SoftTrackJoinsAnExistingOne) {
    const QString first = write(dir, u"a.srt"_s, "1\n00:00:00,000 --> 00:00:01,000\nEins\n");
    const QString second = write(dir, u"b.srt"_s, "1\n00:00:00,000 --> 00:00:01,000\nUn\n");
    const QString withOne = dir.filePath(u"one.mkv"_s);
    ASSERT_FALSE(job().embedSoft(clip, first, withOne, u"ger"_s));
    const QString withTwo = dir.filePath(u"two.mkv"_s);
    // The input already carries the German track. If the new one were addressed as subtitle 0, its
    // language would land on the old track and one of the two lines below would be missing. The
    // single aac line shows that the audio was carried over once.
    ASSERT_FALSE(job().embedSoft(withOne, second, withTwo, u"fre"_s));
    const QStringList lines = streams(withTwo).split(u'\n');
    EXPECT_EQ(lines.filter(u"subrip"_s).size(), 2) << streams(withTwo).toStdString();
    EXPECT_TRUE(lines.contains(u"subrip,subtitle,ger"_s));
    EXPECT_TRUE(lines.contains(u"subrip,subtitle,fre"_s));
    EXPECT_EQ(lines.filter(u"aac"_s).size(), 1);
}

}  // namespace

namespace {

// The subtitle job on the media queue, with the real ffmpeg.
class SubtitleQueueTest : public SubtitleToolsTest {
protected:
    void SetUp() override {
        SubtitleToolsTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // models would still be built.
        if (IsSkipped()) return;
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        context.languageCode = [] { return u"fr"_s; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        MediaStudioModel::StudioServices services;
        // Points the queue's jobs at the same /usr/bin programs that the base fixture looked for.
        services.resolveTool = [](const QString& name) -> std::optional<QString> { return u"/usr/bin/"_s + name; };
        studio->setStudioServices(services);
    }
    struct Line {
        QString text;
        bool error;
    };
    // Declared before the models because the log callback writes here; members are destroyed in
    // reverse order, so the list outlives them.
    QList<Line> log;
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    // Holds references to the two models above, hence its place after them.
    std::unique_ptr<MediaModel> media;
};

// Runs three jobs in a row on the same models, waiting for the queue to go idle between them. The
// status texts are French because the context reports fr.
TEST_F(SubtitleQueueTest, BurnInAndSoftTrackEndOnTheQueue) {
    const QString vtt = write(dir, u"subs.VTT"_s, "WEBVTT\n\n00:00.000 --> 00:01.000\n<v Ann>Salut {tout} le monde</v>\n");
    studio->chooseSubtitleVideo(clip);
    EXPECT_EQ(studio->mediaSubtitleOutputName(), u"clip it's_subtitled"_s);
    studio->chooseSubtitleFile(vtt);
    studio->setMediaSubtitleEmbedMode(MediaSubtitleEmbedMode::burnIn);
    studio->embedSubtitles();
    // The queue must report busy as soon as embedSubtitles returns; otherwise the wait below could
    // succeed before the job began.
    ASSERT_TRUE(media->mediaQueueBusy());
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueBusy(); }, 60000));
    EXPECT_EQ(media->mediaQueueStatusText(), u"Sous-titres incrustés — fichier sauvegardé."_s) << log.last().text.toStdString();
    const QString burned = dir.filePath(u"clip it's_subtitled.mp4"_s);
    EXPECT_TRUE(QFileInfo(burned).size() > 0);
    EXPECT_EQ(media->mediaQueueItems().first().state, MediaQueueItemState::done);

    // The chosen video and subtitle file carry over from the first job; only mode and name change.
    studio->setMediaSubtitleEmbedMode(MediaSubtitleEmbedMode::soft);
    studio->setMediaSubtitleOutputName(u"soft"_s);
    studio->embedSubtitles();
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueBusy(); }, 60000));
    EXPECT_EQ(media->mediaQueueStatusText(), u"Sous-titres intégrés — fichier sauvegardé."_s);
    // The clip is an MP4, so the track is mov_text. The code "und" is the standard mark for an
    // undetermined language.
    EXPECT_TRUE(streams(dir.filePath(u"soft.mp4"_s)).contains(u"mov_text,subtitle,und"_s)) << streams(dir.filePath(u"soft.mp4"_s)).toStdString();

    // A name that would be the source itself is refused before anything is written.
    studio->setMediaSubtitleOutputName(u"clip it's"_s);
    studio->embedSubtitles();
    ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueBusy(); }, 60000));
    EXPECT_EQ(media->mediaQueueStatusText(), u"Échec de l'intégration des sous-titres."_s);
    EXPECT_TRUE(QFileInfo(clip).size() > 0);
}

}  // namespace

namespace {

TEST_F(SubtitleToolsTest, ThePreviewIsOneFrameWithTheCaption) {
    // The frame lies a fifth into these clips: 10 s gives 2 and 1.2 s gives 0.24. At 0.8 s the
    // first frame is used instead of 0.16.
    EXPECT_DOUBLE_EQ(SubtitleVideoJob::previewFrameTime(10), 2);
    EXPECT_DOUBLE_EQ(SubtitleVideoJob::previewFrameTime(1.2), 0.24);
    EXPECT_DOUBLE_EQ(SubtitleVideoJob::previewFrameTime(0.8), 0);
    const QString png = dir.filePath(u"p.png"_s);
    ASSERT_TRUE(job().renderPreview(clip, MediaSubtitleStyle{}, u"Bonjour {x}"_s, png));
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(8).startsWith("\x89PNG"));
    // The image from the successful call is still at this path, so the returned value, not the
    // file, has to signal the failure.
    EXPECT_FALSE(job().renderPreview(dir.filePath(u"none.mp4"_s), MediaSubtitleStyle{}, u"x"_s, png));
}

TEST_F(SubtitleQueueTest, ThePreviewFollowsTheChosenVideo) {
    // Removes the wait before rendering, so the checks below need not allow for it.
    studio->subtitlePreviewDebounceMs = 0;
    studio->refreshSubtitlePreview();
    EXPECT_EQ(studio->mediaSubtitlePreviewStatusText(), u"Choisissez une vidéo pour générer l'aperçu des sous-titres."_s);
    // Sets a path without a file behind it; the refresh has to notice and report this without
    // starting a render.
    studio->setMediaSubtitleVideoPath(dir.filePath(u"gone.mp4"_s));
    studio->refreshSubtitlePreview();
    EXPECT_EQ(studio->mediaSubtitlePreviewStatusText(), u"Vidéo introuvable pour l'aperçu."_s);
    studio->setMediaSubtitleVideoPath(clip);
    studio->refreshSubtitlePreview();
    EXPECT_TRUE(studio->mediaSubtitlePreviewBusy());
    ASSERT_TRUE(test::waitUntil([this] { return !studio->mediaSubtitlePreviewBusy(); }, 30000));
    EXPECT_EQ(studio->mediaSubtitlePreviewStatusText(), u"Aperçu à jour."_s);
    // The model exposes the image as a file URL, so it is turned back into a local path to check
    // its size.
    EXPECT_TRUE(QFileInfo(studio->mediaSubtitlePreviewImage().toUrl().toLocalFile()).size() > 0);
}

}  // namespace

namespace {

class SubtitleTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        context.languageCode = [] { return u"en"_s; };
        studio = std::make_unique<MediaStudioModel>(context);
        studio->translationStageDelayMs = 0;
        // Short enough for the unanswered test to finish quickly, yet the other test has to
        // deliver its answer within it.
        studio->translationTimeoutMs = 300;
        // Three blocks with Windows line ends, the second without text; the output is expected to
        // leave it out.
        srt = write(dir, u"clip.srt"_s,
                    "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n\r\n\r\n"
                    "3\r\n00:00:05,000 --> 00:00:06,000\r\nTwo\r\nlines\r\n");
    }
    struct Line {
        QString text;
        bool error;
    };
    QTemporaryDir dir;
    QString srt;
    QList<Line> log;
    std::unique_ptr<MediaStudioModel> studio;
};

TEST_F(SubtitleTranslationTest, AnswersArePairedByPosition) {
    // The outer optional tells whether the callback ran, the inner one whether it delivered a
    // path.
    std::optional<std::optional<QString>> result;
    studio->translateSRTFile(srt, u"fr"_s, [&](const std::optional<QString>& path) { result = path; });
    ASSERT_TRUE(test::waitUntil([&] { return studio->mediaTranslationTrigger(); }));
    EXPECT_EQ(studio->mediaTranslationTargetLang, u"fr"_s);
    // The trigger only announces work; the texts are fetched separately here. The textless second
    // block is not among them, so answer positions count the remaining cues, not the file's
    // blocks.
    const std::optional<QStringList> batch = studio->takePendingTranslationRequests();
    ASSERT_TRUE(batch);
    EXPECT_EQ(*batch, (QStringList{u"Hello"_s, u"Two\nlines"_s}));
    studio->completeTranslation({u"Bonjour"_s});  // one text short: the second cue stays as it was
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(**result, dir.filePath(u"clip_fr.srt"_s));
    QFile f(**result);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file's own numbers are kept, so 3 follows 1, and the line ends become plain line feeds.
    EXPECT_EQ(f.readAll(), QByteArray("1\n00:00:01,000 --> 00:00:02,000\nBonjour\n\n3\n00:00:05,000 --> 00:00:06,000\nTwo\nlines\n"));
    EXPECT_FALSE(studio->mediaTranslationTrigger());
}

TEST_F(SubtitleTranslationTest, NoAnswerEndsInNothingAndALateAnswerIsDropped) {
    int calls = 0;
    // Starts with a value so that the later check proves the callback replaced it with nothing.
    std::optional<QString> got = u"x"_s;
    studio->translateSRTFile(srt, u"de"_s, [&](const std::optional<QString>& path) {
        ++calls;
        got = path;
    });
    ASSERT_TRUE(test::waitUntil([&] { return calls == 1; }, 5000));
    EXPECT_FALSE(got);
    EXPECT_FALSE(studio->mediaTranslationTrigger());
    ASSERT_FALSE(log.isEmpty());
    // The timeout is logged as ordinary information, not as an error.
    EXPECT_EQ(log.last().text, u"Subtitle translation failed: translation timed out"_s);
    EXPECT_FALSE(log.last().error);
    // Arrives after the timeout has closed the request: the callback must not run a second time
    // and no file may appear.
    studio->completeTranslation({u"Hallo"_s});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"clip_de.srt"_s)));
    // A target outside the offered languages never becomes a file name.
    std::optional<std::optional<QString>> refused;
    studio->translateSRTFile(srt, u"../x"_s, [&](const std::optional<QString>& path) { refused = path; });
    // The refusal is reported before translateSRTFile returns, so no waiting is needed.
    ASSERT_TRUE(refused);
    EXPECT_FALSE(*refused);
}

}  // namespace
