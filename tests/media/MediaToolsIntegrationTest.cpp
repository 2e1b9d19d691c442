// Every kind of line the builder makes, run once on this system's tools with generated inputs.
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/MediaCommandBuilder.h"
#include "Velmoras/media/engine/MediaFileAnalyzer.h"
#include "Velmoras/media/engine/MediaStructureChecks.h"
#include "Velmoras/media/engine/QpdfDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;
using F = MediaOptimizationTargetFormat;
using Settings = MediaOptimizationAdvancedSettings;

namespace {

// The source directory is fixed when the tests are compiled. cleanPath resolves the ".." in the
// text of the path, so the result can be compared and quoted as a plain path.
QString magickWrapper() { return QDir::cleanPath(QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../scripts/tools/magick"_s); }

// Finds a tool at its one expected place and does not search PATH. It returns nothing unless the
// path is an executable file, and has the signature of the toolbox's resolver, so tests pass it on
// directly.
std::optional<QString> systemTool(const QString& name) {
    const QString path = name == u"magick"_s ? magickWrapper() : u"/usr/bin/"_s + name;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable()) return std::nullopt;
    return path;
}

// Tells whether the whole set is there; one missing tool skips these tests. The magick wrapper is
// not in the list: the ImageMagick 6 binary and zsh are looked for by full path instead.
bool toolsInstalled() {
    for (const QString& name : {u"ffmpeg"_s, u"ffprobe"_s, u"gs"_s, u"qpdf"_s, u"img2pdf"_s})
        if (!systemTool(name)) return false;
    return QFileInfo::exists(u"/usr/bin/convert-im6.q16"_s) && QFileInfo::exists(u"/bin/zsh"_s);
}

// The temporary directory with the generated sources. The ready flag stays false when the tools
// are missing or a command failed, so tests check it before they use a path. The path function
// joins names and does not check that the file exists.
struct Inputs {
    QTemporaryDir dir;
    bool ready = false;
    QString path(const QString& name) const { return dir.filePath(u"in/"_s + name); }
};

// Makes the small source files once for the whole suite.
Inputs& inputs() {
    // The initialiser of a static local runs once, at the first call, so the files are made on
    // first use and shared by the later tests. The object is not deleted, which keeps its
    // directory in place while tests still use the paths.
    static Inputs* made = [] {
        auto* in = new Inputs;
        // Returns with ready still false; callers are expected to have skipped before asking for
        // the inputs.
        if (!toolsInstalled()) return in;
        QDir(in->dir.path()).mkpath(u"in"_s);
        ShellExecutor shell;
        // Opens a single quote that each command closes after the file name: the prefix ends in
        // /in/ and the command adds clip.mp4 and the closing quote. The tests below build their
        // paths in the same way.
        const QString q = u"'"_s + in->dir.path() + u"/in/"_s;
        const QString magick = u"'"_s + magickWrapper() + u"'"_s;
        // Other tests count on these properties: a one-second 96x64 clip at 12 frames per second
        // with H.264 and AAC, a mono tone at 44100 Hz, pictures of 64x48, and a PDF of two pages.
        // Change a value here and the limits and expected summaries further down need a look too.
        const QStringList commands{
            u"/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc2=size=96x64:rate=12 -f lavfi -i sine=frequency=440:sample_rate=44100 "
            "-t 1 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "_s + q + u"clip.mp4'"_s,
            u"/usr/bin/ffmpeg -v error -y -f lavfi -i sine=frequency=330:sample_rate=44100 -t 1 "_s + q + u"tone.wav'"_s,
            magick + u" -size 64x48 plasma:fractal "_s + q + u"photo.jpg'"_s,
            magick + u" -size 64x48 plasma:fractal "_s + q + u"shot.png'"_s,
            magick + u" -size 64x48 plasma:fractal -alpha set -channel A -evaluate set 50% "_s + q + u"alpha.png'"_s,
            magick + u" -size 64x48 plasma:fractal "_s + q + u"anim.gif'"_s,
            magick + u" -size 64x48 plasma:fractal "_s + q + u"raw.bmp'"_s,
            magick + u" -size 64x48 plasma:fractal "_s + q + u"scan.tiff'"_s,
            magick + u" -size 64x48 plasma:fractal "_s + q + u"phone.heic'"_s,
            u"/usr/bin/gs -q -sDEVICE=pdfwrite -o "_s + q +
                u"doc.pdf' -c '/Helvetica findfont 24 scalefont setfont 72 720 moveto (One) show showpage "
                "72 720 moveto (Two) show showpage'"_s,
        };
        // Assumed good until a command fails. The loop does not stop at the first failure, so one
        // run reports every source that could not be made.
        in->ready = true;
        for (const QString& command : commands) {
            const CommandResult r = shell.runCommand(command).waitForResult();
            if (r.exitCode != 0) {
                // A non-fatal failure, because an ASSERT cannot be used in a function that returns
                // a value. It is reported against whichever test asked for the inputs first.
                ADD_FAILURE() << command.toStdString() << "\n" << r.error.toStdString();
                in->ready = false;
            }
        }
        return in;
    }();
    return *made;
}

// One conversion to run: a source, what to make of it, and a change to the default settings.
struct RunCase {
    // Becomes part of the test's name, so it may hold letters and digits only and must differ from
    // the others in its suite.
    const char* name;
    QString input;
    MediaAssetType kind;
    MediaOperationMode mode;
    // keepOriginal stands for the format of the input's own suffix. The suffix must then be the
    // raw name of a target, as bmp, tiff and heic are.
    F target;
    // May be null, which leaves the default settings as they are; the test looks before it calls.
    std::function<void(Settings&)> adjust;
    const char* outputName = nullptr;  // default: out.<target>
};

// Gives each case a toolbox that resolves the installed tools and asks the real ffmpeg for its
// encoders, so the lines suit the system they run on.
class MediaToolsIntegrationTest : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the body can
        // rely on tools and inputs being there.
        if (!toolsInstalled()) GTEST_SKIP() << "ffmpeg, ImageMagick, Ghostscript, qpdf or img2pdf is not installed";
        ASSERT_TRUE(inputs().ready);
        MediaToolbox::Setup setup;
        setup.resolveTool = systemTool;
        // Gives the full encoder listing as ffmpeg prints it, or nothing when the call brings no
        // result; the limit is 30 seconds.
        setup.probeEncoders = [](const QString& ffmpeg) -> std::optional<QString> {
            const auto r = ShellExecutor::runWithTimeout(ffmpeg, {u"-hide_banner"_s, u"-encoders"_s}, 30);
            return r ? std::optional<QString>(r->output) : std::nullopt;
        };
        tools = std::make_shared<MediaToolbox>(setup);
    }
    std::shared_ptr<MediaToolbox> tools;
};

TEST_P(MediaToolsIntegrationTest, LineRunsAndWritesAReadableFile) {
    const RunCase& c = GetParam();
    QTemporaryDir out;
    // The output needs a real suffix, so keepOriginal is replaced by the input's: raw.bmp is
    // written to out.bmp. The same suffix picks the way the result is read back below.
    const QString extension = c.target == F::keepOriginal ? QFileInfo(c.input).suffix() : rawValue(c.target);
    const QString output = out.filePath(c.outputName ? QString::fromUtf8(c.outputName) : u"out."_s + extension);
    MediaCommandRequest r;
    r.inputPath = inputs().path(c.input);
    r.outputPath = output;
    r.kind = c.kind;
    r.mode = c.mode;
    r.preset = MediaQualityPreset::balanced;
    // The request gets a definite format, not keepOriginal. The lookup is dereferenced unchecked,
    // so a new keepOriginal case needs an input whose suffix is a known target.
    r.target = c.target == F::keepOriginal ? *fromRaw<F>(extension) : c.target;
    // The rate at which the clip and the tone were generated; the picture and PDF cases carry it
    // too.
    r.sourceSampleRateHz = 44100;
    // Applied after the preset and target are set, and before the builder sees the request.
    if (c.adjust) c.adjust(r.settings);
    const std::optional<QString> line = MediaCommandBuilder(*tools).mediaConversionCommand(r);
    ASSERT_TRUE(line) << "no line";
    ShellExecutor shell;
    const CommandResult result = shell.runCommand(*line).waitForResult();
    ASSERT_EQ(result.exitCode, 0) << line->toStdString() << "\n" << result.error.toStdString();
    const QFileInfo written(output);
    ASSERT_TRUE(written.isFile()) << line->toStdString();
    EXPECT_GT(written.size(), 0);
    // Hidden files count as well, so an intermediate file that a line of several steps forgot to
    // remove fails the case.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "nothing but the result is left";
    if (c.target == F::pdf) {
        // A file that qpdf cannot read has no page count. It becomes 0 here and fails, instead of
        // an empty optional being read.
        EXPECT_GE(QpdfDocuments::pageCount(output).value_or(0), 1);
    } else if (extension == u"heic"_s) {
        // ffmpeg cannot read HEIC: ImageMagick tells whether it is a picture.
        const CommandResult identify =
            shell.runCommand(u"'"_s + magickWrapper() + u"' identify '"_s + output + u"'"_s).waitForResult();
        EXPECT_EQ(identify.exitCode, 0) << identify.error.toStdString();
    } else {
        // Given the tool resolver and nothing else, so the result is read by the installed
        // ffprobe.
        const MediaFileAnalyzer analyzer({systemTool, {}, {}});
        const auto info = analyzer.probe(output);
        ASSERT_TRUE(info);
        // Either kind of stream will do: ffprobe lists a still picture as a video stream, and a
        // sound file has an audio stream alone.
        EXPECT_TRUE(info->videoCodec || info->audioCodec) << "ffprobe reads no stream in " << line->toStdString();
    }
    // No case changes this setting, so its default decides whether the dates are compared.
    if (r.settings.preserveFileDates) {
        EXPECT_EQ(written.lastModified(), QFileInfo(r.inputPath).lastModified()) << "the source's dates";
    }
}

// Short names for the case lists below. PDF has none and is written out in full there.
const MediaOperationMode compress = MediaOperationMode::compress;
const MediaOperationMode convert = MediaOperationMode::convert;
const MediaAssetType image = MediaAssetType::image;
const MediaAssetType video = MediaAssetType::video;
const MediaAssetType audio = MediaAssetType::audio;

// The compress cases set the image... options and the convert cases the convertImage... ones.
// Setting the wrong family would leave the case running with defaults and still passing, so match
// the prefix to the mode when adding one.
INSTANTIATE_TEST_SUITE_P(
    Images, MediaToolsIntegrationTest,
    ::testing::Values(
        RunCase{"PngRecompressionResized", u"shot.png"_s, image, compress, F::png, [](Settings& s) { s.imageMaxLongEdge = 32; }},
        RunCase{"JpegAllOptions", u"photo.jpg"_s, image, compress, F::jpg,
                [](Settings& s) {
                    // The source is 64 pixels wide, so a limit of 40 makes the resize do real
                    // work. It is combined with grey, progressive and 4:4:4 to show that one line
                    // can carry them all.
                    s.imageMaxLongEdge = 40;
                    s.imageConvertToGrayscale = true;
                    s.imageProgressiveJPEG = true;
                    s.imageChromaSubsampling = MediaImageChromaSubsampling::yuv444;
                }},
        RunCase{"PngFromJpeg", u"photo.jpg"_s, image, convert, F::png, nullptr},
        RunCase{"GifFromPng", u"alpha.png"_s, image, convert, F::gif, nullptr},
        RunCase{"TiffCompress", u"scan.tiff"_s, image, compress, F::keepOriginal, nullptr},
        RunCase{"BmpCompress", u"raw.bmp"_s, image, compress, F::keepOriginal, nullptr},
        RunCase{"HeicCompress", u"phone.heic"_s, image, compress, F::keepOriginal, nullptr},
        RunCase{"HeicToWebp", u"phone.heic"_s, image, convert, F::webp, nullptr},
        RunCase{"HeicToAvif", u"phone.heic"_s, image, convert, F::avif, nullptr},
        RunCase{"WebpThroughFFmpeg", u"shot.png"_s, image, convert, F::webp,
                [](Settings& s) { s.convertImageWebPCompressionLevel = 20; }},
        RunCase{"WebpLosslessGray", u"shot.png"_s, image, convert, F::webp,
                [](Settings& s) {
                    // Lossless and grey without a resize; the later WebpResizedGray case has grey
                    // with a resize and without lossless.
                    s.convertImageWebPLossless = true;
                    s.convertImageGrayscale = true;
                }},
        RunCase{"AvifThroughFFmpeg", u"photo.jpg"_s, image, convert, F::avif, nullptr},
        RunCase{"WebpResizedGray", u"shot.png"_s, image, convert, F::webp,
                [](Settings& s) {
                    // Below the source's 64 pixels, so the picture does have to shrink.
                    s.convertImageMaxLongEdge = 20;
                    s.convertImageGrayscale = true;
                }},
        RunCase{"AvifResized", u"photo.jpg"_s, image, convert, F::avif, [](Settings& s) { s.convertImageMaxLongEdge = 30; }},
        RunCase{"HeicFromJpeg", u"photo.jpg"_s, image, convert, F::heic, nullptr},
        RunCase{"TiffFromPng", u"shot.png"_s, image, convert, F::tiff, nullptr},
        RunCase{"PdfFromAlphaPng", u"alpha.png"_s, image, convert, F::pdf, nullptr},
        RunCase{"PdfFromJpegResized", u"photo.jpg"_s, image, convert, F::pdf, [](Settings& s) { s.convertImageMaxLongEdge = 30; }}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// The clip runs through several containers and codecs, then gives up its sound alone as MP3, M4A
// and FLAC. Passing means that the line ran and a stream can be read. Which codec or filter was
// used is not checked, so these cases catch options a tool rejects, not options that were dropped.
INSTANTIATE_TEST_SUITE_P(
    Video, MediaToolsIntegrationTest,
    ::testing::Values(
        RunCase{"H264WithFiltersAndTune", u"clip.mp4"_s, video, compress, F::mp4,
                [](Settings& s) {
                    // Both limits lie below the clip's 96 pixels and 12 frames per second, so
                    // scaling and frame rate have to change together. The sound goes to half its
                    // rate at the same time.
                    s.videoMaxLongEdge = 64;
                    s.videoMaxFPS = 10;
                    s.videoTuning = MediaVideoTuning::film;
                    s.videoEncodingPreset = MediaVideoEncodingPreset::fast;
                    s.audioSampleRateHz = 22050;
                    s.audioForceMono = true;
                }},
        RunCase{"H265WithFilmTuneAndHardwareSwitch", u"clip.mp4"_s, video, convert, F::mkv,
                [](Settings& s) {
                    s.convertVideoCodec = MediaVideoCodec::h265;
                    // Film is a tune of x264 that x265 does not know. Handed to x265 as it stands,
                    // it would end the run with an error.
                    s.convertVideoTuning = MediaVideoTuning::film;
                    // Asks for hardware encoding on a system that may have none; the line has to
                    // run all the same.
                    s.convertVideoUseHardwareEncoder = true;
                    s.convertVideoEncodingPreset = MediaVideoEncodingPreset::fast;
                }},
        RunCase{"Av1WithTune", u"clip.mp4"_s, video, convert, F::mkv,
                [](Settings& s) {
                    s.convertVideoCodec = MediaVideoCodec::av1;
                    s.convertVideoTuning = MediaVideoTuning::grain;
                    // Far above 63, the highest value that libaom and SVT-AV1 take, so a line that
                    // passed it on to them unchanged would be refused.
                    s.convertVideoCRF = 99;
                }},
        RunCase{"Vp9InMp4", u"clip.mp4"_s, video, convert, F::mp4,
                [](Settings& s) {
                    s.convertVideoCodec = MediaVideoCodec::vp9;
                    // Zerolatency is a tune of x264 and x265, asked for here with VP9. The MP3
                    // sound beside it has to fit into the MP4 container as well.
                    s.convertVideoTuning = MediaVideoTuning::zerolatency;
                    s.convertVideoAudioCodec = MediaAudioCodecForVideo::mp3;
                }},
        RunCase{"MovWithOpusSound", u"clip.mp4"_s, video, convert, F::mov,
                [](Settings& s) { s.convertVideoAudioCodec = MediaAudioCodecForVideo::opus; }},
        RunCase{"Ac3Sound", u"clip.mp4"_s, video, compress, F::mp4,
                [](Settings& s) { s.videoAudioCodec = MediaAudioCodecForVideo::ac3; }},
        RunCase{"WebmWithOddRate", u"clip.mp4"_s, video, convert, F::webm, [](Settings& s) { s.audioSampleRateHz = 44100; }},
        RunCase{"AviNoSound", u"clip.mp4"_s, video, convert, F::avi, [](Settings& s) { s.convertVideoRemoveAudio = true; }},
        RunCase{"AviWithSound", u"clip.mp4"_s, video, compress, F::avi, nullptr},
        RunCase{"SoundToMp3", u"clip.mp4"_s, video, convert, F::mp3, nullptr},
        RunCase{"SoundToM4aHeAac", u"clip.mp4"_s, video, convert, F::m4a,
                [](Settings& s) {
                    // ffmpeg's own AAC encoder has no HE profile, so this must give a working line
                    // whether or not another AAC encoder is installed.
                    s.convertAudioHEAAC = true;
                    s.convertAudioVBRMode = MediaAudioVBRMode::vbr;
                }},
        RunCase{"SoundToFlac", u"clip.mp4"_s, video, convert, F::flac, nullptr}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Most of these cases ask for values outside what the encoder takes, and the line must still run.
// FLAC level 13 is one past ffmpeg's highest of 12. The compress case uses the audio... options
// and the others the convertAudio... ones.
INSTANTIATE_TEST_SUITE_P(
    Audio, MediaToolsIntegrationTest,
    ::testing::Values(
        RunCase{"Mp3Vbr", u"tone.wav"_s, audio, convert, F::mp3,
                [](Settings& s) {
                    s.convertAudioVBRMode = MediaAudioVBRMode::vbr;
                    s.convertAudioVBRQuality = 40;
                    // MP3 ends at 48000 Hz, so 96000 cannot reach the encoder as asked. The
                    // quality of 40 is likewise beyond the 0 to 9 of LAME's VBR scale.
                    s.convertAudioSampleRateHz = 96000;
                }},
        RunCase{"AacCbrLoudness", u"tone.wav"_s, audio, convert, F::aac,
                [](Settings& s) {
                    s.convertAudioNormalizeLoudness = true;
                    // Far more than one channel of AAC normally uses, in the same line as loudness
                    // normalisation.
                    s.convertAudioBitrateKbps = 600;
                }},
        RunCase{"WavLoudnessMono", u"tone.wav"_s, audio, compress, F::wav,
                [](Settings& s) {
                    s.audioNormalizeLoudness = true;
                    s.audioForceMono = true;
                }},
        RunCase{"FlacOutOfRangeLevel", u"tone.wav"_s, audio, convert, F::flac,
                [](Settings& s) { s.convertAudioFlacCompressionLevel = 13; }},
        RunCase{"OggVbrOutOfRange", u"tone.wav"_s, audio, convert, F::ogg,
                [](Settings& s) {
                    s.convertAudioVBRMode = MediaAudioVBRMode::vbr;
                    // The Vorbis quality scale of ffmpeg ends at 10, so 15 is out of range.
                    s.convertAudioVBRQuality = 15;
                }}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// All cases compress the two-page document. The last one is about the output name: Ghostscript
// reads a percent sign there as a page number pattern, so the "%d" in "100%done.pdf" would turn
// page 1 into "1001one.pdf". The test looks for the exact name and would not find it.
INSTANTIATE_TEST_SUITE_P(
    Pdf, MediaToolsIntegrationTest,
    ::testing::Values(
        RunCase{"GhostscriptGrey", u"doc.pdf"_s, MediaAssetType::pdf, compress, F::pdf,
                [](Settings& s) {
                    s.pdfColorStrategy = MediaPDFColorStrategy::grayscale;
                    s.pdfDeduplicateImages = true;
                    // Switched off while the other two are switched on, so the line carries
                    // options in both directions.
                    s.pdfSubsetFonts = false;
                }},
        RunCase{"GhostscriptThenQpdf", u"doc.pdf"_s, MediaAssetType::pdf, compress, F::pdf,
                [](Settings& s) {
                    // Adds a qpdf pass to the Ghostscript one. The check for a single remaining
                    // file also covers whatever passes between the two steps.
                    s.pdfQPDFOptimize = true;
                    s.pdfLinearize = true;
                    s.pdfCompatibilityLevel = u"1.7"_s;
                }},
        RunCase{"GhostscriptLowImageResolution", u"doc.pdf"_s, MediaAssetType::pdf, compress, F::pdf,
                [](Settings& s) { s.pdfImageExportDPI = 72; }},
        RunCase{"PercentInTheName", u"doc.pdf"_s, MediaAssetType::pdf, compress, F::pdf, nullptr, "100%done.pdf"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(MediaToolsIntegration, QpdfAloneRewritesTheDocument) {
    if (!toolsInstalled()) GTEST_SKIP() << "tools missing";
    ASSERT_TRUE(inputs().ready);
    // Hides Ghostscript from the builder, while every other name resolves as usual. The inputs
    // were made with Ghostscript directly, so the document is still there.
    MediaToolbox tools({[](const QString& name) { return name == u"gs"_s ? std::nullopt : systemTool(name); }, {}, {}, {}});
    QTemporaryDir out;
    MediaCommandRequest r{inputs().path(u"doc.pdf"_s), out.filePath(u"out.pdf"_s), MediaAssetType::pdf,
                          MediaOperationMode::compress, MediaQualityPreset::balanced, F::pdf, {}, {}};
    const auto line = MediaCommandBuilder(tools).mediaConversionCommand(r);
    // Shows that qpdf is the first program of the line. The exit code alone would not tell which
    // tool did the work.
    ASSERT_TRUE(line && line->startsWith(u"'/usr/bin/qpdf'"_s));
    ShellExecutor shell;
    const CommandResult result = shell.runCommand(*line).waitForResult();
    ASSERT_EQ(result.exitCode, 0) << result.error.toStdString();
    // Both pages must survive the rewrite, which a check for at least one page would not show.
    EXPECT_EQ(QpdfDocuments::pageCount(r.outputPath), 2);
}

TEST(MediaToolsIntegration, AnalyzerReadsRealFiles) {
    if (!toolsInstalled()) GTEST_SKIP() << "tools missing";
    ASSERT_TRUE(inputs().ready);
    const MediaFileAnalyzer analyzer({systemTool, {}, {}});
    // The summaries are compared by their beginnings, because bit rates and sizes depend on the
    // encoder versions installed.
    EXPECT_TRUE(analyzer.analyze(inputs().path(u"clip.mp4"_s)).summary.startsWith(u"Video codec=h264 bitrate="_s));
    EXPECT_TRUE(analyzer.analyze(inputs().path(u"tone.wav"_s)).summary.startsWith(u"Audio codec=pcm_s16le "_s));
    // The raw number is checked too, as it is a field of the probe result and not just text in the
    // summary.
    EXPECT_EQ(analyzer.probe(inputs().path(u"tone.wav"_s))->audioSampleRate, 44100);
    EXPECT_TRUE(analyzer.analyze(inputs().path(u"doc.pdf"_s)).summary.startsWith(u"PDF 2p "_s));
    EXPECT_TRUE(analyzer.analyze(inputs().path(u"photo.jpg"_s)).summary.startsWith(u"JPEG q\u2248"_s));
    EXPECT_TRUE(analyzer.analyze(inputs().path(u"shot.png"_s)).summary.startsWith(u"PNG 64\u00D748 "_s));
    // A file that is no PDF gives no page count at all, as opposed to a count of 0.
    EXPECT_EQ(QpdfDocuments::pageCount(inputs().path(u"photo.jpg"_s)), std::nullopt);
}

// What the tools write passes the in-process checks whole, and fails them cut short (the job then
// asks the tool, which is what decides a cut file).
TEST(MediaToolsIntegration, StructureChecksPassWhatTheToolsWriteWholeOnly) {
    if (!toolsInstalled()) GTEST_SKIP() << "tools missing";
    ASSERT_TRUE(inputs().ready);
    QTemporaryDir dir;
    // Opens the quote as in inputs(), but for this test's own directory, so the shared sources are
    // not overwritten.
    const QString q = u"'"_s + dir.path() + u'/';
    const QString magick = u"'"_s + magickWrapper() + u"' '"_s + inputs().path(u"photo.jpg"_s) + u"' "_s;
    const QString tone = u"/usr/bin/ffmpeg -v error -y -i '"_s + inputs().path(u"tone.wav"_s) + u"' "_s;
    const QString clip = u"/usr/bin/ffmpeg -v error -y -i '"_s + inputs().path(u"clip.mp4"_s) + u"' "_s;
    ShellExecutor shell;
    // One file for each layout a check has to follow: baseline and progressive JPEG, constant and
    // variable bit rate MP3, MP3 at 22050 Hz, which is MPEG-2 audio, float samples in WAV, and MP4
    // with its index at the end or in front.
    for (const QString& command : QStringList{magick + u"-strip -quality 78 "_s + q + u"baseline.jpg'"_s, magick + u"-interlace Plane "_s + q + u"progressive.jpg'"_s,
          tone + u"-c:a aac "_s + q + u"tone.m4a'"_s, tone + u"-c:a libmp3lame -b:a 128k "_s + q + u"cbr.mp3'"_s,
          tone + u"-c:a libmp3lame -q:a 4 "_s + q + u"vbr.mp3'"_s, clip + u"-vn -ac 1 -ar 22050 "_s + q + u"mono.mp3'"_s,
          tone + u"-c:a pcm_f32le -ac 2 "_s + q + u"float.wav'"_s, clip + u"-c copy "_s + q + u"clip.mov'"_s,
          clip + u"-c copy -movflags +faststart "_s + q + u"faststart.mp4'"_s}) {
        const CommandResult r = shell.runCommand(command).waitForResult();
        ASSERT_EQ(r.exitCode, 0) << command.toStdString() << "\n" << r.error.toStdString();
    }
    // Writes the first three quarters of a file to a copy named cut-..., so 1000 bytes become 750,
    // and leaves the original alone. The copy is closed when the lambda returns, so its bytes are
    // on disk before a check reads it.
    const auto cut = [&](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        const QString shorter = dir.path() + u"/cut-"_s + QFileInfo(path).fileName();
        QFile out(shorter);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content.left(content.size() * 3 / 4));
        return shorter;
    };
    // Each group is tested three ways: whole, cut short, and against a check for another format,
    // which must refuse even a whole file.
    for (const QString& jpeg : QStringList{inputs().path(u"photo.jpg"_s), dir.path() + u"/baseline.jpg"_s, dir.path() + u"/progressive.jpg"_s}) {
        EXPECT_TRUE(jpegStructureIsWhole(jpeg)) << jpeg.toStdString();
        EXPECT_FALSE(jpegStructureIsWhole(cut(jpeg))) << jpeg.toStdString();
        EXPECT_FALSE(isoMediaStructureIsWhole(jpeg));
    }
    // The faststart file is the hard one. Its index comes first and survives the cut, so the check
    // has to notice missing media data; in the usual layout the cut takes the index itself.
    for (const QString& iso : QStringList{inputs().path(u"clip.mp4"_s), dir.path() + u"/tone.m4a"_s, dir.path() + u"/clip.mov"_s,
                               dir.path() + u"/faststart.mp4"_s}) {
        EXPECT_TRUE(isoMediaStructureIsWhole(iso)) << iso.toStdString();
        EXPECT_FALSE(isoMediaStructureIsWhole(cut(iso))) << iso.toStdString();
        EXPECT_FALSE(jpegStructureIsWhole(iso));
    }
    // The cut can fall within a frame, and an MP3 has no closing mark. A check that looked at the
    // first frames alone would pass the cut copies.
    for (const QString& mp3 : QStringList{dir.path() + u"/cbr.mp3"_s, dir.path() + u"/vbr.mp3"_s, dir.path() + u"/mono.mp3"_s}) {
        EXPECT_TRUE(mpegAudioStructureIsWhole(mp3)) << mp3.toStdString();
        EXPECT_FALSE(mpegAudioStructureIsWhole(cut(mp3))) << mp3.toStdString();
        EXPECT_FALSE(waveStructureIsWhole(mp3));
        EXPECT_FALSE(isoMediaStructureIsWhole(mp3));
    }
    // A WAV header states the length of its data, and the cut copy keeps the header with the old
    // length.
    for (const QString& wave : QStringList{inputs().path(u"tone.wav"_s), dir.path() + u"/float.wav"_s}) {
        EXPECT_TRUE(waveStructureIsWhole(wave)) << wave.toStdString();
        EXPECT_FALSE(waveStructureIsWhole(cut(wave))) << wave.toStdString();
        EXPECT_FALSE(mpegAudioStructureIsWhole(wave));
        EXPECT_FALSE(isoMediaStructureIsWhole(wave));
    }
    // AAC in an MP4 container is sound too, but not an MPEG audio stream, so the MP3 check must
    // turn it down.
    EXPECT_FALSE(mpegAudioStructureIsWhole(dir.path() + u"/tone.m4a"_s));
    EXPECT_FALSE(waveStructureIsWhole(inputs().path(u"photo.jpg"_s)));
}

}  // namespace
