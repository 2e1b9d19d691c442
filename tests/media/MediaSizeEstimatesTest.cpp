/*
 * Pins the exact byte counts of the compression and conversion size estimates with two tables of
 * cases, then checks how paths map to media kinds and target formats. Each row starts from default
 * settings, applies its optional tweak, and compares the returned integer for equality, so
 * changing a factor or a rounding step in the estimator shows up as a failed row. The rows share
 * no state and can run in any order.
 */
#include "Velmoras/media/MediaTypes.h"
#include "Velmoras/media/engine/MediaSizeEstimates.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;
using F = MediaOptimizationTargetFormat;
using Settings = MediaOptimizationAdvancedSettings;
using P = MediaQualityPreset;

namespace {

// Passing nullopt as the factor still yields an analysis object, which lets a row tell "analysed,
// nothing measured" from "never analysed". The convert map is keyed by target extension, such as
// "jpg" or "mp3".
MediaFileAnalysis measured(std::optional<double> factor, QMap<QString, double> convert = {}) {
    MediaFileAnalysis a;
    a.compressFactor = factor;
    a.convertFactors = std::move(convert);
    return a;
}

// Rows are filled by position, so a new field in the middle shifts the initialisers of every row
// below.
struct CompressCase {
    const char* name;
    qint64 bytes;
    MediaAssetType type;
    P preset;
    QString extension;
    std::optional<MediaFileAnalysis> analysis;
    // Null means the defaults stay as they are; calling an empty std::function would throw, hence
    // the check before use.
    std::function<void(Settings&)> adjust;
    qint64 expected;
};

class CompressEstimateTest : public ::testing::TestWithParam<CompressCase> {};

TEST_P(CompressEstimateTest, Bytes) {
    const CompressCase& c = GetParam();
    Settings s;
    if (c.adjust) c.adjust(s);
    EXPECT_EQ(estimatedCompressedBytes(c.bytes, c.type, c.preset, s, c.extension, c.analysis), c.expected);
}

// Measured factors are not taken at face value: 0.95 under high becomes 970'000 and 0.4 under
// aggressive stops at 500'000. An analysis without a factor gives the same 820'000 as a
// lossless-like file with no analysis. Results may exceed the input, as 320 kbps turns 1'000'000
// bytes into 1'240'000, and a one-byte file may come out as 0, so a zero estimate does not prove
// an empty input.
INSTANTIATE_TEST_SUITE_P(
    Compress, CompressEstimateTest,
    ::testing::Values(
        CompressCase{"LosslessLikeIsCaseInsensitive", 1'000'000, MediaAssetType::image, P::balanced, u"PNG"_s, std::nullopt,
                     nullptr, 820'000},
        CompressCase{"PhotoWithoutMeasure", 1'000'000, MediaAssetType::image, P::aggressive, u"jpg"_s, std::nullopt, nullptr,
                     560'000},
        CompressCase{"HighCapsTheMeasure", 1'000'000, MediaAssetType::image, P::high, u"jpg"_s, measured(0.95), nullptr,
                     970'000},
        CompressCase{"AggressiveFloorsTheMeasure", 1'000'000, MediaAssetType::image, P::aggressive, u"jpg"_s,
                     measured(0.4), nullptr, 500'000},
        CompressCase{"AnalysisWithoutFactorIsNoMeasure", 1'000'000, MediaAssetType::image, P::balanced, u"gif"_s,
                     measured(std::nullopt), nullptr, 820'000},
        CompressCase{"ImageCustomMixesTheMeasure", 1'000'000, MediaAssetType::image, P::custom, u"jpg"_s, measured(0.5),
                     [](Settings& s) { s.imageQualityOverridePercent = 50; },
                     // c = 0.24 + 0.39 = 0.63; 0.6 × 0.5 + 0.4 × 0.63 = 0.552
                     552'000},
        CompressCase{"ImageCustomLosslessFloor", 1'000'000, MediaAssetType::image, P::custom, u"bmp"_s, std::nullopt,
                     [](Settings& s) { s.imageQualityOverridePercent = 5; }, 720'000},
        CompressCase{"VideoWithoutAudioTrackHigh", 1'000'000, MediaAssetType::video, P::high, u"mp4"_s, std::nullopt,
                     [](Settings& s) { s.removeAudioTrackForVideo = true; }, 555'000},
        CompressCase{"VideoCustomCrf", 1'000'000, MediaAssetType::video, P::custom, u"mp4"_s, std::nullopt,
                     [](Settings& s) { s.videoCRFOverride = 55; }, 300'000},
        CompressCase{"AudioMonoAggressiveMeasure", 1'000'000, MediaAssetType::audio, P::aggressive, u"mp3"_s,
                     measured(0.1), [](Settings& s) { s.audioForceMono = true; }, 174'000},
        CompressCase{"AudioCustomBitrate", 1'000'000, MediaAssetType::audio, P::custom, u"mp3"_s, std::nullopt,
                     [](Settings& s) { s.audioBitrateKbps = 320; }, 1'240'000},
        CompressCase{"PdfCustomByBoost", 1'000'000, MediaAssetType::pdf, P::custom, u"pdf"_s, std::nullopt,
                     [](Settings& s) { s.compressionBoost = MediaCompressionBoostLevel::strong; }, 640'000},
        CompressCase{"OtherIsUnchanged", 1'000, MediaAssetType::other, P::aggressive, u"txt"_s, std::nullopt, nullptr, 1'000},
        CompressCase{"ZeroStaysZero", 0, MediaAssetType::image, P::balanced, u"jpg"_s, std::nullopt, nullptr, 0},
        CompressCase{"OneByteRoundsToZero", 1, MediaAssetType::image, P::balanced, u"jpg"_s, std::nullopt, nullptr, 0}),
    [](const ::testing::TestParamInfo<CompressCase>& info) { return std::string(info.param.name); });

// Unlike the compression rows there is no source extension: only the kind, the target and the
// settings decide.
struct ConvertCase {
    const char* name;
    qint64 bytes;
    MediaAssetType type;
    F target;
    P preset;
    std::optional<MediaFileAnalysis> analysis;
    std::function<void(Settings&)> adjust;
    qint64 expected;
};

class ConvertEstimateTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertEstimateTest, Bytes) {
    const ConvertCase& c = GetParam();
    Settings s;
    if (c.adjust) c.adjust(s);
    EXPECT_EQ(estimatedConvertedBytes(c.bytes, c.type, c.target, c.preset, s, c.analysis), c.expected);
}

// Fractions are cut, not rounded: 1'000'000 × 0.55 × 78/82 is 523'170.7 and gives 523'170. A
// measure counts only under the target's own key, so an "mp3" entry leaves an ogg estimate at
// 544'000, and PDF to docx stays at 230'000 despite a matching "docx" entry.
INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertEstimateTest,
    ::testing::Values(
        ConvertCase{"PdfToDocxIgnoresTheAnalysis", 1'000'000, MediaAssetType::pdf, F::docx, P::balanced,
                    measured(0.5, {{u"docx"_s, 0.9}}), nullptr, 230'000},
        ConvertCase{"OtherUnchanged", 1'234, MediaAssetType::other, F::mp4, P::balanced, std::nullopt, nullptr, 1'234},
        ConvertCase{"ImageBalancedWebp", 1'000'000, MediaAssetType::image, F::webp, P::balanced, std::nullopt, nullptr,
                    // 0.55, then 78/82
                    523'170},
        ConvertCase{"ImageMixesTheMeasureAndResizes", 1'000'010, MediaAssetType::image, F::jpg, P::high,
                    measured(0.9, {{u"jpg"_s, 1.0}}),
                    [](Settings& s) {
                        // Far above any preset, yet it contributes only 1.12. The odd input size
                        // exposes truncation at each step: 886'008, then 992'328, then 774'015,
                        // whereas multiplying all factors first would end at 774'017.
                        s.imageQualityOverridePercent = 200;
                        s.imageMaxLongEdge = 100;
                    },
                    // 0.3 × 0.62 + 0.7 = 0.886; × 1.12; × 0.78, each step truncated
                    774'015},
        ConvertCase{"VideoToAudioReadsTheConvertBitrate", 10'000'000, MediaAssetType::video, F::mp3, P::balanced,
                    std::nullopt,
                    [](Settings& s) {
                        // Counts as 64, the numerator in the sum below: 700'000 becomes 233'333,
                        // and mono brings it to 202'999.
                        s.convertAudioBitrateKbps = 32;
                        s.convertAudioForceMono = true;
                        // A decoy: audio taken from a video must follow the convert bitrate above,
                        // while the audio-to-wav row further down does read this field.
                        s.audioBitrateKbps = 320;
                    },
                    // 0.07; 64/192 = 0.333; mono 0.87
                    202'999},
        ConvertCase{"VideoScaledByCrfAndLimits", 1'000'000, MediaAssetType::video, F::mkv, P::aggressive, std::nullopt,
                    [](Settings& s) {
                        // These three settings supply 0.76, 0.90 and 0.74, applied after the
                        // preset's CRF ratio. Cut at each step, the estimate runs 950'000,
                        // 506'666, 385'066, 346'559, 256'453.
                        s.videoMaxLongEdge = 720;
                        s.videoMaxFPS = 30;
                        s.removeAudioTrackForVideo = true;
                    },
                    // 0.95; (36-28)/15 = 0.5333; 0.76; 0.90; 0.74
                    256'453},
        ConvertCase{"AudioToWavByBitrate", 1'000'000, MediaAssetType::audio, F::wav, P::balanced, std::nullopt,
                    [](Settings& s) { s.audioBitrateKbps = 320; },
                    // 1.82; 320/160 = 2 capped at 1.30
                    2'366'000},
        ConvertCase{"MeasureUnderAnotherKeyIsIgnored", 1'000'000, MediaAssetType::audio, F::ogg, P::balanced,
                    measured(0.5, {{u"mp3"_s, 0.1}}), nullptr, 544'000},
        ConvertCase{"ZeroStaysZero", 0, MediaAssetType::video, F::mp4, P::balanced, std::nullopt, nullptr, 0}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// The kind comes from the extension alone, whatever its case; none of these paths needs to exist.
TEST(MediaKindTest, ExtensionsTargetsAndDefaults) {
    EXPECT_EQ(mediaAssetTypeOfPath(u"/a/photo.JPG"_s), MediaAssetType::image);
    EXPECT_EQ(mediaAssetTypeOfPath(u"/a/clip.m2ts"_s), MediaAssetType::video);
    EXPECT_EQ(mediaAssetTypeOfPath(u"/a/song.CAF"_s), MediaAssetType::audio);
    EXPECT_EQ(mediaAssetTypeOfPath(u"/a/report.Pdf"_s), MediaAssetType::pdf);
    // No extension and an unlisted one such as wmv both fall back to other, which rules out even
    // pdf as a target below.
    EXPECT_EQ(mediaAssetTypeOfPath(u"/a/README"_s), MediaAssetType::other);
    EXPECT_EQ(mediaAssetTypeOfPath(u"/a/movie.wmv"_s), MediaAssetType::other);
    // Extraction works one way: a video can become audio, but audio cannot become a video.
    EXPECT_TRUE(isTargetFormatAllowed(F::mp3, MediaAssetType::video));
    EXPECT_FALSE(isTargetFormatAllowed(F::mp4, MediaAssetType::audio));
    // Keeping the original is a choice for compression, so it does not count as a conversion
    // target.
    EXPECT_FALSE(isTargetFormatAllowed(F::keepOriginal, MediaAssetType::image));
    EXPECT_FALSE(isTargetFormatAllowed(F::pdf, MediaAssetType::other));
    // The default has to differ from the source format, which is why png leads to jpg while JPEG
    // leads to png.
    EXPECT_EQ(defaultMediaTargetFormatOfPath(u"/a/x.png"_s), F::jpg);
    EXPECT_EQ(defaultMediaTargetFormatOfPath(u"/a/x.JPEG"_s), F::png);
    EXPECT_EQ(defaultMediaTargetFormatOfPath(u"/a/x.mp4"_s), F::webm);
    EXPECT_EQ(defaultMediaTargetFormatOfPath(u"/a/x.mp3"_s), F::m4a);
    EXPECT_EQ(defaultMediaTargetFormatOfPath(u"/a/x.flac"_s), F::mp3);
}

}  // namespace
