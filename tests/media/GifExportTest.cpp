/*
 * Checks the path from a GIF draft to a finished file, first in pieces and then as a whole. Tables
 * cover how draft values are limited and written into the ffmpeg line, how output names are
 * cleaned, and how times are read from the tools' output. The exporter takes its runner as a
 * function, so its tests pass a lambda that reads the output path back from the command line,
 * writes that file itself and returns an exit code. The last test uses the standard runner with a
 * real ffmpeg and is skipped where there is none.
 */
#include "Velmoras/media/engine/GifExport.h"
#include "Velmoras/media/engine/MediaOutputReservations.h"
#include "Velmoras/media/engine/MediaToolOutputParsing.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "tests/media/StudioTestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// A row changes a default draft through edit and names the parts of the line that can vary: both
// times as printed, the filter graph and the loop value.
struct DraftCase {
    const char* name;
    // Gets a fresh default draft, so a row states only what differs from it.
    std::function<void(MediaGIFDraft&)> edit;
    // Text, not a number, because the three decimals in the command line are part of what is
    // checked.
    const char* start;
    const char* end;
    const char* graph;
    // ffmpeg's -loop for GIF: 0 repeats without end, -1 plays once.
    int loop;
};

class GifDraftTest : public ::testing::TestWithParam<DraftCase> {};

// Compares the whole line, so the order of the options counts too. -ss and -to stand before -i,
// which makes them input options: they cut the source in its own time, before the graph changes
// the speed.
TEST_P(GifDraftTest, DraftBecomesTheExportLine) {
    const DraftCase& c = GetParam();
    MediaGIFDraft draft;
    c.edit(draft);
    const std::optional<GifExportSettings> settings = GifExportSettings::fromDraft(draft);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(settings);
    EXPECT_EQ(gifFilterGraph(*settings), QString::fromUtf8(c.graph));
    const QString line = gifExportCommandLine(u"/t/ffmpeg"_s, u"/v/clip.mov"_s, *settings, u"/o/clip-gif.gif"_s);
    const QString expected = u"'/t/ffmpeg' -y -progress pipe:1 -ss "_s + QString::fromUtf8(c.start) + u" -to "_s + QString::fromUtf8(c.end) +
                             u" -i '/v/clip.mov' -vf '"_s + QString::fromUtf8(c.graph) + u"' -loop "_s + QString::number(c.loop) +
                             u" '/o/clip-gif.gif'"_s;
    EXPECT_EQ(line, expected);
}

// What the untouched draft gives. The height of -1 keeps the picture's proportions, and setpts
// divides the timestamps by the speed. The frames are then split: branch a yields a palette of at
// most 144 colours, and branch b is drawn with it.
constexpr const char* defaultGraph =
    "fps=15,scale=720:-1:flags=lanczos,setpts=PTS/1.000,split[a][b];[a]palettegen=max_colors=144:stats_mode=diff[p];"
    "[b][p]paletteuse=dither=sierra2_4a";

// The two "Extended" rows show the shortest clip, 0.15 s: in and out both at 3 give 3.000 to
// 3.150, and an out point of 1 before an in point of 4 gives 4.000 to 4.150. A negative or NaN in
// point becomes 0. A width of 721 drops to 720, which is why that row can reuse the default graph.
INSTANTIATE_TEST_SUITE_P(
    Cases, GifDraftTest,
    ::testing::Values(
        DraftCase{"InitialDraft", [](MediaGIFDraft&) {}, "0.000", "6.000", defaultGraph, 0},
        DraftCase{"LightPreset", [](MediaGIFDraft& d) { d.qualityPreset = MediaGIFQualityPreset::light; }, "0.000", "6.000",
                  "fps=15,scale=720:-1:flags=lanczos,setpts=PTS/1.000,split[a][b];[a]palettegen=max_colors=96:stats_mode=diff[p];"
                  "[b][p]paletteuse=dither=bayer:bayer_scale=5",
                  0},
        DraftCase{"QualityPreset", [](MediaGIFDraft& d) { d.qualityPreset = MediaGIFQualityPreset::quality; }, "0.000", "6.000",
                  "fps=15,scale=720:-1:flags=lanczos,setpts=PTS/1.000,split[a][b];[a]palettegen=max_colors=256:stats_mode=diff[p];"
                  "[b][p]paletteuse=dither=floyd_steinberg",
                  0},
        DraftCase{"InEqualsOutIsExtended", [](MediaGIFDraft& d) { d.inPointSeconds = d.outPointSeconds = 3; }, "3.000", "3.150",
                  defaultGraph, 0},
        DraftCase{"OutBeforeInIsExtended", [](MediaGIFDraft& d) { d.inPointSeconds = 4; d.outPointSeconds = 1; }, "4.000",
                  "4.150", defaultGraph, 0},
        DraftCase{"NegativeInStartsAtZero", [](MediaGIFDraft& d) { d.inPointSeconds = -2; }, "0.000", "6.000", defaultGraph, 0},
        DraftCase{"NaNInStartsAtZero", [](MediaGIFDraft& d) { d.inPointSeconds = std::nan(""); }, "0.000", "6.000", defaultGraph, 0},
        DraftCase{"HighLimits",
                  [](MediaGIFDraft& d) {
                      // All three lie above their upper limits: 60 fps is held to 30, a width of
                      // 4000 to 1920 and a speed of 10 to 4.000.
                      d.fps = 60;
                      d.targetWidth = 4000;
                      d.speed = 10;
                  },
                  "0.000", "6.000",
                  "fps=30,scale=1920:-1:flags=lanczos,setpts=PTS/4.000,split[a][b];[a]palettegen=max_colors=144:stats_mode=diff[p];"
                  "[b][p]paletteuse=dither=sierra2_4a",
                  0},
        DraftCase{"LowLimits",
                  [](MediaGIFDraft& d) {
                      // The same from below: 1 fps is raised to 5, a width of 100 to 160, and a
                      // speed of 0 to 0.250, so setpts never divides by zero.
                      d.fps = 1;
                      d.targetWidth = 100;
                      d.speed = 0;
                  },
                  "0.000", "6.000",
                  "fps=5,scale=160:-1:flags=lanczos,setpts=PTS/0.250,split[a][b];[a]palettegen=max_colors=144:stats_mode=diff[p];"
                  "[b][p]paletteuse=dither=sierra2_4a",
                  0},
        DraftCase{"OddWidthMadeEven", [](MediaGIFDraft& d) { d.targetWidth = 721; }, "0.000", "6.000", defaultGraph, 0},
        DraftCase{"LoopOffPlaysOnce", [](MediaGIFDraft& d) { d.loop = false; }, "0.000", "6.000", defaultGraph, -1}),
    [](const ::testing::TestParamInfo<DraftCase>& info) { return std::string(info.param.name); });

// Unlike NaN, which falls back to 0 in the table above, an infinite in point gives no settings at
// all, and a caller must be ready for the empty optional.
TEST(GifDraft, AnInfiniteInLeavesNoClip) {
    MediaGIFDraft draft;
    draft.inPointSeconds = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(GifExportSettings::fromDraft(draft));
}

// The position is measured against the length of the output, which is the clip's length divided by
// the speed.
TEST(GifDraft, ProgressCountsTheSpedUpClip) {
    MediaGIFDraft draft;  // 6 s clip
    draft.speed = 2;      // 3 s of output
    const GifExportSettings s = *GifExportSettings::fromDraft(draft);
    EXPECT_DOUBLE_EQ(s.progressFraction(1.5), 0.5);
    EXPECT_DOUBLE_EQ(s.progressFraction(2.97), 0.96) << "capped before the end";
    EXPECT_DOUBLE_EQ(s.progressFraction(0), 0.04);
    draft.speed = 0.5;  // 12 s of output: half-way at 6 s, not at the cap
    EXPECT_DOUBLE_EQ(GifExportSettings::fromDraft(draft)->progressFraction(6), 0.5);
}

// A raw name and its cleaned form; both go through fromUtf8 because some rows hold accents and
// Japanese.
struct NameCase {
    const char* name;
    const char* input;
    const char* expected;
};
class GifOutputNameTest : public ::testing::TestWithParam<NameCase> {};
TEST_P(GifOutputNameTest, Cleans) {
    EXPECT_EQ(sanitizedMediaOutputBaseName(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}
// Separators at the ends are dropped, and letters and digits of any script shown here stay. Two
// rows are easy to break: three dashes become two, not one, and a name of spaces alone comes back
// empty, while one of punctuation alone becomes "media".
INSTANTIATE_TEST_SUITE_P(Cases, GifOutputNameTest,
                         ::testing::Values(NameCase{"SpacesAndParentheses", "My clip (final)", "My-clip-final"},
                                           NameCase{"OnlyPunctuation", "!!!...", "media"},
                                           NameCase{"OnlySpaces", "   ", ""},
                                           NameCase{"AccentsStay", "  Été à Noël ", "Été-à-Noël"},
                                           NameCase{"SlashesAndDots", "../../etc/passwd", "etc-passwd"},
                                           NameCase{"TripleDashFoldsOnce", "a---b", "a--b"},
                                           NameCase{"UnderscoresTrimmed", "_x_", "x"},
                                           NameCase{"DigitsOtherScripts", "日本 42", "日本-42"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// Each line is given to both parsers, so a row also states that the other tool's parser finds
// nothing in it. An empty optional means exactly that: no time found.
struct TimeCase {
    const char* name;
    const char* line;
    std::optional<double> ffmpeg;
    std::optional<double> whisper;
};
class ToolOutputLineTest : public ::testing::TestWithParam<TimeCase> {};
TEST_P(ToolOutputLineTest, Parses) {
    const TimeCase& c = GetParam();
    const QString line = QString::fromUtf8(c.line);
    // When no time is wanted, any value found is a failure. Otherwise a value must be there and
    // lie within 1e-9, as the sums of hours, minutes and fractions need not be exact.
    const auto near = [](std::optional<double> got, std::optional<double> want) {
        if (!want) return !got.has_value();
        return got && std::abs(*got - *want) < 1e-9;
    };
    EXPECT_TRUE(near(ffmpegProgressSeconds(line), c.ffmpeg));
    EXPECT_TRUE(near(whisperSegmentEndSeconds(line), c.whisper));
}
// Worked through: 00:01:02.50 is 60 + 2.5 = 62.5 s, and 01:00:03 is 3600 + 3 = 3603 s. For whisper
// the end of the segment counts, so 02:00:00.250 gives 7200.25. ffmpeg's time may lack a fraction,
// but a whisper segment without milliseconds is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolOutputLineTest,
    ::testing::Values(
        TimeCase{"FfmpegStats", "frame=   45 fps= 30 q=-0.0 size=  256kB time=00:01:02.50 bitrate=", 62.5, std::nullopt},
        TimeCase{"FfmpegWholeSeconds", "time=01:00:03 speed=1x", 3603.0, std::nullopt},
        TimeCase{"FfmpegNoPosition", "time=N/A bitrate=N/A", std::nullopt, std::nullopt},
        TimeCase{"WhisperSegment", "[00:00:01.000 --> 00:01:02.500]   bonjour", std::nullopt, 62.5},
        TimeCase{"WhisperHours", "[01:59:59.000 --> 02:00:00.250]  x", std::nullopt, 7200.25},
        TimeCase{"WhisperMalformed", "[00:00:01 --> 00:00:02]  x", std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

// The bracketed tool tags go wherever they stand, along with the spaces at the ends. Of 120
// characters 92 are kept, and the one-character ellipsis makes 93.
TEST(GifProgressDetail, DropsToolTagsAndShortens) {
    EXPECT_EQ(gifProgressDetail(u"  [ffmpeg] frame=1 [download] "_s), u"frame=1"_s);
    const QString longer(120, u'x');
    const QString detail = gifProgressDetail(longer);
    EXPECT_EQ(detail.size(), 93);
    EXPECT_TRUE(detail.endsWith(u"\u2026"_s));
}

// The exporter with a runner that plays ffmpeg's part.
class GifExporterTest : public ::testing::Test {
protected:
    // The source is no real video, just five bytes whose count comes back as originalBytes. Its
    // name holds a space and a quote, to try both the cleaning of the output name and the quoting
    // in the command line.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath(u"clip it's.mov"_s);
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("video");
        out = dir.filePath(u"out"_s);
        QDir().mkpath(out);
    }
    // Uses the default draft, a 6 s clip, which the progress numbers rely on. The ffmpeg path need
    // not exist, as the runners in these tests never start it.
    GifExporter::Request request() const { return {MediaGIFDraft{}, source, out, u"/t/ffmpeg"_s}; }
    QTemporaryDir dir;
    QString source;
    QString out;
    // Handed to the exporters by pointer; as a member of the fixture it outlives the ones made
    // inside the test bodies.
    MediaOutputReservations reservations;
};

// The plain name is already taken, so the result must move on to "_2" and leave the old file as it
// was. The runner's lines check what reaches the progress handler.
TEST_F(GifExporterTest, NamesNeverOverwriteAndProgressFollowsTheLines) {
    // "clip it's" cleaned gives "clip-it-s", to which the exporter adds "-gif".
    QFile existing(QDir(out).filePath(u"clip-it-s-gif.gif"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    QStringList lines;
    const GifExporter exporter(
        [&](const QString& line, const GifExporter::LineHandler& onLine, const CancellationTokenPtr&) {
            lines << line;
            // 3 s of the 6 s draft at normal speed, hence the 0.5 expected below.
            onLine(u"frame=10 time=00:00:03.00 bitrate=1"_s);
            onLine(u"   "_s);
            onLine(u"bitrate=12.5kbits/s"_s);  // a key of the progress report other than the position
            // ffmpeg writes where the line says: a hidden partial beside the reserved name.
            QFile gif(test::studioLineOutput(line));
            gif.open(QIODevice::WriteOnly);
            gif.write("GIF89a...");
            // The QFile closes as the lambda returns, so all nine bytes are on disk before the
            // exporter looks at the result.
            return CommandResult{0, {}, {}};
        },
        &reservations);
    QList<std::pair<QString, std::optional<double>>> progress;
    const MediaOptimizationJobResult result =
        exporter.run(request(), {}, [&](const QString& d, std::optional<double> f) { progress.append({d, f}); });
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.outputPath, QDir(out).filePath(u"clip-it-s-gif_2.gif"_s));
    EXPECT_EQ(result.optimizedBytes, 9);
    EXPECT_EQ(result.originalBytes, 5);
    EXPECT_EQ(result.targetFormat, MediaOptimizationTargetFormat::gif);
    // Of the three lines fed in, just the one with a position is passed on; the blank one and the
    // bitrate are dropped.
    ASSERT_EQ(progress.size(), 1) << "blank lines carry nothing";
    EXPECT_DOUBLE_EQ(*progress.first().second, 0.5);
    ASSERT_EQ(lines.size(), 1);
    // Inside single quotes a shell can't escape a quote, so each one is written as '"'"': close, a
    // quoted quote, open again. replace() changes source itself, so after this line it no longer
    // holds the clip's path.
    EXPECT_TRUE(lines.first().contains(u"'"_s + source.replace(u"'"_s, u"'\"'\"'"_s) + u"'"_s));
    // The tool writes to a hidden name built from the reserved one, and the finished file appears
    // under its real name afterwards.
    EXPECT_EQ(test::studioLineOutput(lines.first()), QDir(out).filePath(u".clip-it-s-gif_2.partial.gif"_s));
    // Hidden files are listed too, so a partial left behind would show up here.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), (QStringList{u"clip-it-s-gif.gif"_s, u"clip-it-s-gif_2.gif"_s}));
    QFile old(existing.fileName());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

// Success takes both an exit code of 0 and a file with something in it; each case lacks one of the
// two.
TEST_F(GifExporterTest, AnEmptyOrMissingFileIsAFailure) {
    struct Case {
        const char* name;
        int exitCode;
        // Null and empty differ here: QByteArray("") creates a file of no bytes, QByteArray()
        // creates none.
        QByteArray written;  // null: nothing written
        QString error;
    };
    for (const Case& c : {Case{"ExitZeroEmptyFile", 0, QByteArray(""), QString()},
                          Case{"ExitZeroNoFile", 0, QByteArray(), QString()},
                          Case{"NonZeroWithFile", 1, QByteArray("GIF89a"), u"Conversion failed!"_s}}) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder, so nothing left by the one before can count for
        // or against it.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const GifExporter exporter(
            [&](const QString& line, const GifExporter::LineHandler&, const CancellationTokenPtr&) {
                if (!c.written.isNull()) {
                    QFile gif(test::studioLineOutput(line));
                    gif.open(QIODevice::WriteOnly);
                    gif.write(c.written);
                }
                // Different texts for standard output and standard error, so the check below shows
                // that the message comes from the latter.
                return CommandResult{c.exitCode, u"out text"_s, c.error};
            },
            &reservations);
        const MediaOptimizationJobResult result = exporter.run(request(), {}, {});
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.optimizedBytes, 0);
        // A message is required in every case, but its wording is checked only where the tool gave
        // one on standard error.
        ASSERT_TRUE(result.errorMessage);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(*result.errorMessage, c.error);
        }
        // Nothing under the name, nor beside it.
        EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty()) << QDir(out).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    }
}

// The line reaches a real shell and a real ffmpeg: a quote in the path, and a GIF comes out.
TEST(GifExportTools, RealFfmpegMakesALoopingGif) {
    const QString ffmpeg = u"/usr/bin/ffmpeg"_s;
    if (!QFileInfo(ffmpeg).isExecutable()) GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    // The quote sits in the folder's name, so both the input and the output path carry it through
    // the shell.
    const QString folder = dir.filePath(u"it's here"_s);
    QDir().mkpath(folder);
    const QString clip = folder + u"/clip.mp4"_s;
    QProcess make;
    // ffmpeg draws the clip itself from its test pattern: one second, ten frames, 64x36.
    make.start(ffmpeg, {u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=size=64x36:rate=10:duration=1"_s,
                        u"-pix_fmt"_s, u"yuv420p"_s, clip});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0);
    MediaGIFDraft draft;
    // The smallest width the settings allow, which keeps the encoding short.
    draft.targetWidth = 160;
    // Matches the clip's one second; with the default of 6 the progress would be measured against
    // six times that length.
    draft.outPointSeconds = 1;
    MediaOutputReservations reservations;
    const GifExporter exporter(GifExporter::standardRunner(), &reservations);
    int progressLines = 0;
    // Counts just the calls that carry a fraction, so text without a position can't satisfy the
    // last check.
    const MediaOptimizationJobResult result =
        exporter.run({draft, clip, folder, ffmpeg}, {}, [&](const QString&, std::optional<double> f) { progressLines += f ? 1 : 0; });
    ASSERT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
    QFile gif(result.outputPath);
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    const QByteArray bytes = gif.readAll();
    // The signature every GIF of this version begins with, so the file is a real GIF and not
    // merely a non-empty one.
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    // The application block that tells players to repeat. It is written because the draft's loop
    // is on by default.
    EXPECT_TRUE(bytes.contains("NETSCAPE2.0")) << "loop on repeats without end";
    EXPECT_GE(progressLines, 1) << "the progress report reaches the handler";
}

}  // namespace
