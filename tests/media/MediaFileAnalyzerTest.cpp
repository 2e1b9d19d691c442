/*
 * Checks how a media file is turned into a compress factor, a table of convert factors and a
 * one-line summary. Small files are written to a temporary folder and analysed there, with the
 * tool lookup, the ffprobe run and the page count replaced by functions of the fixture, so no
 * external program is started. Table-driven suites cover the JPEG and ffprobe rules, plain tests
 * cover PNG, PDF and the formats judged by extension or size, and the last test hands JSON
 * straight to the parser. Input that cannot be judged must give either a fixed fallback or the
 * empty analysis, depending on the format.
 */
#include "Velmoras/media/engine/MediaFileAnalyzer.h"

#include "tests/support/ByteFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using velmoras::test::bytes;

// A JPEG start, one APP0 segment, then a quantisation table whose first entry is `first`.
QByteArray jpegWithTable(int precisionByte, QByteArray firstValue) {
    // Segment lengths count their own two bytes: 0x43 is 67, which leaves one precision byte and
    // 64 one-byte entries. With precision byte 0x10 the entries are two bytes wide, so 0x00 0x40
    // reads as 64. The length stays the same in both forms, as only the first entry matters to
    // these tests.
    return bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, precisionByte}) + firstValue +
           QByteArray(64, '\x01');
}

// Gives 33 bytes: 8 of signature, 8 of chunk length and type, 13 of header data and 4 of CRC.
// Tests that cut or patch the result count on these offsets.
QByteArray pngHeader(quint32 width, quint32 height, int depth, int colorType) {
    QByteArray h("\x89PNG\r\n\x1a\n", 8);
    h += bytes({0, 0, 0, 13}) + "IHDR";
    // PNG stores numbers with the highest byte first. The mask keeps each value within 0 to 255
    // even when the cast makes it negative, as for 0xFFFFFFFF.
    for (quint32 v : {width, height}) h += bytes({int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF});
    h += bytes({depth, colorType, 0, 0, 0});
    h += bytes({0, 0, 0, 0});  // CRC, not checked
    return h;
}

// The analyzers made here refer back to the fixture: they record the probe call in probedWith and
// read pages at the time of the call, so a test can change pages between two analyses.
class MediaFileAnalyzerTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // A fatal assertion cannot be used in a function that returns a value, so a failed open is
        // only reported and the path is still returned.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is flushed and closed when f goes out of scope at the return, before a caller
        // can analyse it.
        f.write(content);
        return path;
    }
    // Two failures are kept apart: hasFFprobe false means that the tool is not found, while an
    // empty ffprobeOutput means that it was found but its run gave nothing.
    MediaFileAnalyzer analyzerWith(std::optional<QByteArray> ffprobeOutput, bool hasFFprobe = true) {
        MediaFileAnalyzer::Setup setup;
        // Answers to the name ffprobe alone. The path need not exist, because runFFprobe below
        // starts no process.
        setup.resolveTool = [hasFFprobe](const QString& name) -> std::optional<QString> {
            if (!hasFFprobe) return std::nullopt;
            return name == u"ffprobe"_s ? std::optional<QString>(u"/nowhere/ffprobe"_s) : std::nullopt;
        };
        setup.runFFprobe = [ffprobeOutput, this](const QString& ffprobe, const QString& path) {
            probedWith = ffprobe + u' ' + path;
            return ffprobeOutput;
        };
        setup.countPages = [this](const QString&) { return pages; };
        return MediaFileAnalyzer(setup);
    }

    QTemporaryDir dir;
    QString probedWith;
    std::optional<qint64> pages;
};

// An empty factor stands for a file that is not accepted as a JPEG at all; an accepted one of
// unknown quality still has the factor 0.8.
struct JpegCase {
    const char* name;
    QByteArray content;
    std::optional<double> factor;
    QString summary;
};

// The base is already a test fixture, so the parameter comes in through WithParamInterface instead
// of TestWithParam.
class JpegRuleTest : public MediaFileAnalyzerTest, public ::testing::WithParamInterface<JpegCase> {};

// The expected numbers agree with a quality of 800 divided by the first entry, cut to a whole
// number and capped at 100, and a factor of 0.98 - 0.0038 * quality, not below 0.62. An entry of
// 64 gives quality 12 and 0.9344; an entry of 4 gives 100, where 0.60 is raised to 0.62.
TEST_P(JpegRuleTest, EstimatesQualityFromTheFirstTable) {
    const JpegCase& c = GetParam();
    const MediaFileAnalysis a = analyzerWith(std::nullopt).analyze(write(u"photo.JPG"_s, c.content));
    // Must hold before the dereferences below: from here on both values are present or both are
    // absent.
    ASSERT_EQ(a.compressFactor.has_value(), c.factor.has_value());
    if (c.factor) {
        EXPECT_NEAR(*a.compressFactor, *c.factor, 1e-9);
        EXPECT_EQ(a.convertFactors.value(u"avif"_s), 0.42);
    }
    // The summary shows two decimals, so 0.9344 appears as 0.93.
    EXPECT_EQ(a.summary, c.summary);
}

// The damaged files differ in how far they get. A scan before any table, a table that ends inside
// its first entry and a segment length past the end are still JPEGs, with quality unknown. Three
// bytes, or content of another type under the .JPG name, give the empty analysis.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegRuleTest,
    ::testing::Values(
        JpegCase{"FourIsBest", jpegWithTable(0x00, bytes({4})), 0.62, u"JPEG q\u2248100 \u2192 compress factor 0.62"_s},
        JpegCase{"SixteenIsHalf", jpegWithTable(0x00, bytes({16})), 0.79, u"JPEG q\u224850 \u2192 compress factor 0.79"_s},
        JpegCase{"ZeroCountsAsOne", jpegWithTable(0x00, bytes({0})), 0.62, u"JPEG q\u2248100 \u2192 compress factor 0.62"_s},
        JpegCase{"SixteenBitPrecision", jpegWithTable(0x10, bytes({0x00, 0x40})), 0.9344,
                 u"JPEG q\u224812 \u2192 compress factor 0.93"_s},
        JpegCase{"ScanBeforeAnyTable", bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 2, 3, 4, 5, 6}), 0.8,
                 u"JPEG quality unknown \u2192 compress factor 0.80"_s},
        JpegCase{"TableCutShort", bytes({0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x10, 0x00}), 0.8,
                 u"JPEG quality unknown \u2192 compress factor 0.80"_s},
        JpegCase{"SegmentLengthPastTheEnd", bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 0, 0}), 0.8,
                 u"JPEG quality unknown \u2192 compress factor 0.80"_s},
        JpegCase{"ThreeBytesIsEmpty", bytes({0xFF, 0xD8, 0xFF}), std::nullopt, QString()},
        JpegCase{"NotAJpegIsEmpty", QByteArray("GIF89a-not-a-jpeg"), std::nullopt, QString()}),
    [](const ::testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

TEST_F(MediaFileAnalyzerTest, PngRatioAlphaAndBounds) {
    QByteArray rgba = pngHeader(1000, 1000, 8, 6);
    // Only the header has meaning; the padding sets the file size. Raw pixels take 1000 * 1000 * 4
    // = 4,000,000 bytes, so a file of 1,000,000 has a ratio of 0.25.
    rgba.resize(1'000'000, '\0');
    const MediaFileAnalysis a = analyzerWith(std::nullopt).analyze(write(u"a.png"_s, rgba));
    ASSERT_TRUE(a.compressFactor);
    EXPECT_NEAR(*a.compressFactor, 0.76, 1e-9);
    EXPECT_EQ(a.summary, u"PNG 1000\u00D71000 8bit colorType=6 \u2192 compress factor 0.76"_s);
    EXPECT_EQ(a.convertFactors.value(u"gif"_s), 1.3) << "the table of pictures with alpha";

    // Colour type 0 has a single channel, so 10 * 10 pixels at 8 bits are 100 raw bytes.
    QByteArray grey = pngHeader(10, 10, 8, 0);
    grey.resize(100, '\0');  // the whole raw size: ratio 1
    const MediaFileAnalysis b = analyzerWith(std::nullopt).analyze(write(u"b.png"_s, grey));
    EXPECT_NEAR(*b.compressFactor, 0.97, 1e-9);
    EXPECT_EQ(b.convertFactors.value(u"tiff"_s), 1.42);

    // The two sides alone multiply to nearly 2^64, and four channels of two bytes push the product
    // past it. The expected 0.87 is the fallback 0.85 plus 0.02 for alpha.
    const QByteArray huge = pngHeader(0xFFFFFFFF, 0xFFFFFFFF, 16, 6);
    const MediaFileAnalysis c = analyzerWith(std::nullopt).analyze(write(u"c.png"_s, huge));
    EXPECT_NEAR(*c.compressFactor, 0.87, 1e-9) << "a product past 64 bits falls back to 0.85 (+ alpha)";

    // One byte short of the 33 that the signature and the whole header chunk take.
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(write(u"short.png"_s, pngHeader(1, 1, 8, 2).left(32))),
              MediaFileAnalyzer::emptyAnalysis());
    QByteArray wrongChunk = pngHeader(1, 1, 8, 2);
    // Offset 12 is the chunk type, after 8 bytes of signature and 4 of length. A file whose first
    // chunk is not IHDR is refused.
    wrongChunk.replace(12, 4, "IDAT");
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(write(u"chunk.png"_s, wrongChunk)), MediaFileAnalyzer::emptyAnalysis());
}

// One byte of content is enough for most of these formats, which shows that the extension alone
// picks the rule.
TEST_F(MediaFileAnalyzerTest, FixedRulesAndSizes) {
    const MediaFileAnalysis heif = analyzerWith(std::nullopt).analyze(write(u"a.heif"_s, "x"));
    EXPECT_EQ(heif.compressFactor, 0.96);
    EXPECT_EQ(heif.summary, u"HEIC (already efficient)"_s);
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(write(u"a.avif"_s, "x")).summary, u"AVIF (already efficient)"_s);
    EXPECT_TRUE(analyzerWith(std::nullopt).analyze(write(u"a.webp"_s, "x")).convertFactors.isEmpty());
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(write(u"a.gif"_s, "x")).compressFactor, 0.88);
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(write(u"a.bmp"_s, "x")).convertFactors.value(u"jpg"_s), 0.2);

    // Exactly 5,000,000 bytes still counts as small, and one byte more, below, drops the factor to
    // 0.78. The summary uses decimal megabytes.
    const MediaFileAnalysis small = analyzerWith(std::nullopt).analyze(write(u"a.tif"_s, QByteArray(5'000'000, 'x')));
    EXPECT_EQ(small.compressFactor, 0.85);
    EXPECT_EQ(small.summary, u"TIFF 5 MB \u2192 compress factor 0.85"_s);
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(write(u"b.tiff"_s, QByteArray(5'000'001, 'x'))).compressFactor, 0.78);

    EXPECT_EQ(analyzerWith(std::nullopt).analyze(write(u"notes.txt"_s, "x")), MediaFileAnalyzer::emptyAnalysis());
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(dir.filePath(u"gone.jpg"_s)), MediaFileAnalyzer::emptyAnalysis());
}

// The factor follows the size per page: 1,200,000 bytes over 2 pages are 600 KB each and give
// 0.58, while over 12 pages they are 100 KB each and give 0.82. An unknown page count gives the
// empty analysis. The content is filler, since the count comes from the fixture.
TEST_F(MediaFileAnalyzerTest, PdfPerPageFactor) {
    const QString path = write(u"doc.pdf"_s, QByteArray(1'200'000, 'x'));
    pages = 2;
    const MediaFileAnalysis two = analyzerWith(std::nullopt).analyze(path);
    EXPECT_EQ(two.compressFactor, 0.58);
    EXPECT_EQ(two.summary, u"PDF 2p 1.2 MB \u2248600 KB/page \u2192 compress factor 0.58"_s);
    pages = 0;
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(path).compressFactor, 0.58) << "no pages: the whole size per page";
    pages = 12;
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(path).compressFactor, 0.82);
    pages = std::nullopt;
    EXPECT_EQ(analyzerWith(std::nullopt).analyze(path), MediaFileAnalyzer::emptyAnalysis());
}

// The last two fields sample one entry of the convert table, enough to tell which table was
// chosen.
struct ProbeCase {
    const char* name;
    QString file;
    std::optional<QByteArray> output;
    double factor;
    QString summary;
    QString convertKey;
    double convertFactor;
};

class ProbeRuleTest : public MediaFileAnalyzerTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeRuleTest, ReadsCodecAndBitRate) {
    const ProbeCase& c = GetParam();
    const QString path = write(c.file, "x");
    const MediaFileAnalysis a = analyzerWith(c.output).analyze(path);
    ASSERT_TRUE(a.compressFactor);
    EXPECT_NEAR(*a.compressFactor, c.factor, 1e-9);
    EXPECT_EQ(a.summary, c.summary);
    // value() gives 0 for a missing key, and no case expects 0, so an absent entry fails as well.
    EXPECT_EQ(a.convertFactors.value(c.convertKey), c.convertFactor);
    // Holds for the failing cases too: the probe was tried with the resolved program and this file
    // before the fallback was taken.
    EXPECT_EQ(probedWith, u"/nowhere/ffprobe "_s + path);
}

// The wanted stream sits between a data stream and a second one of its own type, so the parser has
// to skip the first and ignore the last. The bit rate is a JSON string, which lets a case pass
// text that is no usable number.
QByteArray probeJson(const char* bitrate, const char* type, const char* codec) {
    return QByteArray(R"({"streams":[{"codec_type":"data","codec_name":"bin"},{"codec_type":")") + type +
           R"(","codec_name":")" + codec + R"(","width":640,"height":360},{"codec_type":")" + type +
           R"(","codec_name":"second"}],"format":{"bit_rate":")" + bitrate + R"(","duration":"12.5"}})";
}

// Bit rates are cut to whole kilobits: 192999 shows as 192kbps and 1 as 0kbps. The value 1e400 is
// too large for a double and counts as 0. An empty object is a successful probe with nothing known
// and gives 0.65, whereas no output, or an array in place of an object, is a failure and gives
// 0.62. HEVC is matched in any case but printed as it came.
INSTANTIATE_TEST_SUITE_P(
    Probe, ProbeRuleTest,
    ::testing::Values(
        ProbeCase{"EmptyObjectIsTheDefaultRow", u"clip.M4V"_s, QByteArray("{}"), 0.65,
                  u"Video codec=? bitrate=0kbps \u2192 compress factor 0.65"_s, u"mp4"_s, 0.85},
        ProbeCase{"H264AtTwentyMegabits", u"a.mp4"_s, probeJson("20000000", "video", "h264"), 0.62,
                  u"Video codec=h264 bitrate=20000kbps \u2192 compress factor 0.62"_s, u"webm"_s, 0.72},
        ProbeCase{"H264AtEightMegabits", u"a.mkv"_s, probeJson("8000000", "video", "h264"), 0.72,
                  u"Video codec=h264 bitrate=8000kbps \u2192 compress factor 0.72"_s, u"avi"_s, 1.25},
        ProbeCase{"HevcIsModern", u"a.mov"_s, probeJson("1", "video", "HEVC"), 0.82,
                  u"Video codec=HEVC bitrate=0kbps \u2192 compress factor 0.82"_s, u"mp4"_s, 0.96},
        ProbeCase{"ProresIsIntermediate", u"a.mov"_s, probeJson("100000000", "video", "prores"), 0.25,
                  u"Video codec=prores bitrate=100000kbps \u2192 compress factor 0.25"_s, u"mkv"_s, 0.18},
        ProbeCase{"BadBitRateIsZero", u"a.wmv"_s, probeJson("1e400", "video", "wmv3"), 0.65,
                  u"Video codec=wmv3 bitrate=0kbps \u2192 compress factor 0.65"_s, u"mov"_s, 1.02},
        ProbeCase{"NoOutputIsAFailure", u"a.mp4"_s, std::nullopt, 0.62, u"video (ffprobe failed)"_s, u"mp4"_s, 0.85},
        ProbeCase{"NotJsonIsAFailure", u"a.mp4"_s, QByteArray("[1,2]"), 0.62, u"video (ffprobe failed)"_s, u"mp4"_s, 0.85},
        ProbeCase{"FlacIsLossless", u"a.flac"_s, probeJson("900000", "audio", "flac"), 0.35,
                  u"Audio codec=flac 900kbps \u2192 compress factor 0.35"_s, u"wav"_s, 0.95},
        ProbeCase{"Mp3Rich", u"a.mp3"_s, probeJson("320000", "audio", "mp3"), 0.65,
                  u"Audio codec=mp3 320kbps \u2192 compress factor 0.65"_s, u"mp3"_s, 1.0},
        ProbeCase{"Mp3Middle", u"a.mp3"_s, probeJson("129000", "audio", "mp3"), 0.78,
                  u"Audio codec=mp3 129kbps \u2192 compress factor 0.78"_s, u"ogg"_s, 0.8},
        ProbeCase{"AacPlain", u"a.m4a"_s, probeJson("192999", "audio", "aac"), 0.92,
                  u"Audio codec=aac 192kbps \u2192 compress factor 0.92"_s, u"opus"_s, 0.62},
        ProbeCase{"BigEndianPcmUsesTheDefaultTable", u"a.aiff"_s, probeJson("1411000", "audio", "pcm_s16be"), 0.28,
                  u"Audio codec=pcm_s16be 1411kbps \u2192 compress factor 0.28"_s, u"flac"_s, 1.18}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

TEST_F(MediaFileAnalyzerTest, WithoutFFprobeTheFixedFallbacks) {
    const MediaFileAnalysis v = analyzerWith(std::nullopt, false).analyze(write(u"a.webm"_s, "x"));
    EXPECT_EQ(v.compressFactor, 0.62);
    EXPECT_EQ(v.summary, u"video (ffprobe unavailable)"_s);
    const MediaFileAnalysis a = analyzerWith(std::nullopt, false).analyze(write(u"a.opus"_s, "x"));
    EXPECT_EQ(a.compressFactor, 0.66);
    EXPECT_EQ(a.summary, u"audio (ffprobe unavailable)"_s);
    // Shows that the run function was not called at all once the lookup had failed.
    EXPECT_TRUE(probedWith.isEmpty());
}

// Calls the parser directly, with format placed before streams, so the order of the keys must not
// matter. The later aac stream must not replace opus.
TEST(FFprobeParseTest, FirstStreamOfEachTypeCounts) {
    const auto info = MediaFileAnalyzer::parseFFprobeOutput(
        R"({"format":{"bit_rate":"128000.9","duration":"3.5"},"streams":[{"codec_type":"audio","codec_name":"opus","sample_rate":"48000"},)"
        R"({"codec_type":"video","width":320,"height":240},{"codec_type":"audio","codec_name":"aac"}]})");
    ASSERT_TRUE(info);
    // The fraction is cut off, not rounded: 128000.9 becomes 128000.
    EXPECT_EQ(info->bitrate, 128000);
    EXPECT_EQ(info->duration, 3.5);
    EXPECT_EQ(info->audioCodec, u"opus"_s);
    EXPECT_EQ(info->audioSampleRate, 48000);
    EXPECT_EQ(info->videoCodec, QString()) << "a video stream without a codec name";
    EXPECT_EQ(info->width, 320);
    EXPECT_EQ(info->height, 240);
    // Text that is no JSON gives no result, but an object whose streams field has the wrong type
    // still gives one.
    EXPECT_FALSE(MediaFileAnalyzer::parseFFprobeOutput("not json"));
    EXPECT_TRUE(MediaFileAnalyzer::parseFFprobeOutput(R"({"streams":"wrong"})"));
}

}  // namespace
