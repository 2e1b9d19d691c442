/*
 * Compares the shell lines built for image jobs with the expected text, character by character,
 * without running them. Each case names the tools that a fake toolbox offers, and its fields are
 * copied into a request whose settings the case may then adjust. The tools on offer, the mode and
 * the two formats decide between ffmpeg, ImageMagick, img2pdf and the system converter, and an
 * empty result means that no command can be built. A second, smaller suite checks the colour count
 * used for palette reduction.
 */
#include "Velmoras/media/engine/MediaCommandBuilder.h"
#include "tests/media/MediaTestTools.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;
using F = MediaOptimizationTargetFormat;
using Settings = MediaOptimizationAdvancedSettings;

namespace {

// Input, output and target are set separately, so a case can pair a path with any format. In the
// rows below tools appear in the lines as '/t/' plus their name.
struct ImageCase {
    const char* name;
    QStringList tools;
    MediaOperationMode mode;
    MediaQualityPreset preset;
    QString input;
    QString output;
    F target;
    // May be null, which leaves the default settings in place, including the one that keeps file
    // dates.
    std::function<void(Settings&)> adjust;
    // Empty when the builder must refuse the request or has no tool for it.
    std::optional<QString> expected;
    bool systemImageConverter = false;
};

// Without this the line ends with a touch command that copies the dates of the input to the
// output. Cases pass it as their whole adjustment or call it first in their own.
void quiet(Settings& s) { s.preserveFileDates = false; }

// Differs from imageTools only by ffmpeg, so a case can show WebP moving to ImageMagick when that
// one tool is absent.
const QStringList noFFmpeg{u"magick"_s, u"img2pdf"_s};
const QStringList imageTools{u"ffmpeg"_s, u"magick"_s, u"img2pdf"_s};

class ImageCommandTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageCommandTest, BuildsTheExactLine) {
    const ImageCase& c = GetParam();
    // The builder is given the object behind this pointer, so the toolbox is held in a local that
    // outlives the call.
    auto tools = test::fakeMediaToolbox(c.tools, std::nullopt, c.systemImageConverter);
    MediaCommandRequest r;
    r.inputPath = c.input;
    r.outputPath = c.output;
    r.kind = MediaAssetType::image;
    r.mode = c.mode;
    r.preset = c.preset;
    r.target = c.target;
    // Calling an empty std::function throws, so cases with a null adjustment are passed over.
    if (c.adjust) c.adjust(r.settings);
    // Optionals are compared whole: an expected nullopt matches only a missing command, not an
    // empty line. The refused cases include an input named -rf.png, which a tool could read as an
    // option, and an output that starts with a protocol.
    EXPECT_EQ(MediaCommandBuilder(*tools).mediaConversionCommand(r), c.expected);
}

// The mode also selects the group of settings: in the rows below compress cases set the image
// fields and convert cases the convertImage fields.
const MediaOperationMode compress = MediaOperationMode::compress;
const MediaOperationMode convert = MediaOperationMode::convert;
const MediaQualityPreset balanced = MediaQualityPreset::balanced;

// An apostrophe in a path closes the quoted text, adds the apostrophe in double quotes and opens
// it again, so the shell sees a single argument. PDF output goes through a pipe: ImageMagick
// removes the alpha channel, which img2pdf does not accept, and writes the picture to standard
// output as PNG or, for a JPEG input, as JPEG with a quality. If img2pdf is absent, no line is
// built, even though ImageMagick is there.
INSTANTIATE_TEST_SUITE_P(
    Lines, ImageCommandTest,
    ::testing::Values(
        ImageCase{"PngRecompressionWithDatesAndQuotes", imageTools, compress, balanced, u"/p/it's a.png"_s,
                  u"/o/it's a.png"_s, F::png, nullptr,
                  u"'/t/magick' '/p/it'\"'\"'s a.png' -strip -depth 8 -colors 200 -dither Riemersma "
                  "-define png:compression-level=9 '/o/it'\"'\"'s a.png' && /usr/bin/touch -r "
                  "'/p/it'\"'\"'s a.png' '/o/it'\"'\"'s a.png'"_s},
        ImageCase{"JpegToPngConvertHasNoDepth", imageTools, convert, balanced, u"/p/a.jpg"_s, u"/o/a.png"_s, F::png, quiet,
                  u"'/t/magick' '/p/a.jpg' -strip -colors 200 -dither Riemersma -define png:compression-level=9 '/o/a.png'"_s},
        ImageCase{"JpegCompressHighMaximumBoost", imageTools, compress, MediaQualityPreset::high, u"/p/a.jpg"_s,
                  u"/o/a.jpg"_s, F::jpg,
                  [](Settings& s) {
                      // Maximum boost pulls even the high preset down to 66, below the 78 that
                      // balanced compression has without it in the HEIC case.
                      quiet(s);
                      s.compressionBoost = MediaCompressionBoostLevel::maximum;
                  },
                  u"'/t/magick' '/p/a.jpg' -strip -depth 8 -define jpeg:optimize-coding=true -quality 66 '/o/a.jpg'"_s},
        ImageCase{"JpegAggressiveMaximumWithOptions", imageTools, compress, MediaQualityPreset::aggressive, u"/p/a.jpg"_s,
                  u"/o/a.jpg"_s, F::jpg,
                  [](Settings& s) {
                      // Shows that the options come out in the builder's own order, not in the
                      // order they are set. The > after the size makes ImageMagick shrink larger
                      // pictures only, and the quotes stop the shell from taking it as a
                      // redirection. Keeping metadata drops -strip, and yuv444 becomes the
                      // sampling factor 1x1.
                      quiet(s);
                      s.compressionBoost = MediaCompressionBoostLevel::maximum;
                      s.stripMetadata = false;
                      s.imageMaxLongEdge = 1600;
                      s.imageConvertToGrayscale = true;
                      s.imageChromaSubsampling = MediaImageChromaSubsampling::yuv444;
                      s.imageProgressiveJPEG = true;
                  },
                  u"'/t/magick' '/p/a.jpg' -resize '1600x1600>' -colorspace Gray -depth 8 -sampling-factor 1x1 "
                  "-interlace Plane -define jpeg:optimize-coding=true -quality 44 '/o/a.jpg'"_s},
        ImageCase{"QualityOverrideFloorsAtTwentyFive", imageTools, compress, balanced, u"/p/a.jpg"_s, u"/o/a.jpg"_s, F::jpg,
                  [](Settings& s) {
                      // The override of 20 ends as 25 even with the strongest boost, so 25 is the
                      // floor. The subsampling yuv422 is written as 2x1.
                      quiet(s);
                      s.imageQualityOverridePercent = 20;
                      s.compressionBoost = MediaCompressionBoostLevel::maximum;
                      s.imageChromaSubsampling = MediaImageChromaSubsampling::yuv422;
                  },
                  u"'/t/magick' '/p/a.jpg' -strip -depth 8 -sampling-factor 2x1 -define jpeg:optimize-coding=true "
                  "-quality 25 '/o/a.jpg'"_s},
        ImageCase{"GifCustomColourCount", imageTools, convert, MediaQualityPreset::custom, u"/p/a.png"_s, u"/o/a.gif"_s,
                  F::gif,
                  [](Settings& s) {
                      // With the custom preset the quality sets the palette: 50 percent of 256 is
                      // 128 colours. GIF uses FloydSteinberg dithering where PNG uses Riemersma.
                      quiet(s);
                      s.convertImageQualityPercent = 50;
                      s.convertImageStripMetadata = false;
                  },
                  u"'/t/magick' '/p/a.png' -colors 128 -dither FloydSteinberg '/o/a.gif'"_s},
        ImageCase{"TiffCompressIsZipAndNeverEightBit", imageTools, compress, balanced, u"/p/a.tiff"_s, u"/o/a.tiff"_s,
                  F::tiff, quiet, u"'/t/magick' '/p/a.tiff' -strip -compress zip '/o/a.tiff'"_s},
        ImageCase{"BmpKeepsThePngDefine", imageTools, compress, balanced, u"/p/a.bmp"_s, u"/o/a.bmp"_s, F::bmp, quiet,
                  u"'/t/magick' '/p/a.bmp' -strip -define png:compression-level=9 '/o/a.bmp'"_s},
        ImageCase{"HeicCompressCarriesQuality", imageTools, compress, balanced, u"/p/a.heic"_s, u"/o/a.heic"_s, F::heic,
                  quiet, u"'/t/magick' '/p/a.heic' -strip -depth 8 -quality 78 '/o/a.heic'"_s},
        ImageCase{"HeicToWebpGoesToImageMagick", imageTools, convert, balanced, u"/p/a.HEIC"_s, u"/o/a.webp"_s, F::webp,
                  quiet, u"'/t/magick' '/p/a.HEIC' -strip -depth 8 -quality 85 '/o/a.webp'"_s},
        ImageCase{"WebpThroughFFmpeg", imageTools, convert, balanced, u"/p/a.png"_s, u"/o/a.webp"_s, F::webp,
                  [](Settings& s) {
                      // The level is capped at 6, the highest that libwebp takes, so 9 is written
                      // as 6. Cases that leave it alone get 4.
                      quiet(s);
                      s.convertImageWebPCompressionLevel = 9;
                  },
                  u"'/t/ffmpeg' -y -i '/p/a.png' -map_metadata -1 -c:v libwebp -quality 85 -compression_level 6 '/o/a.webp'"_s},
        ImageCase{"WebpLosslessGray", imageTools, convert, balanced, u"/p/a.png"_s, u"/o/a.webp"_s, F::webp,
                  [](Settings& s) {
                      // Lossless takes the place of -quality. For ffmpeg, -map_metadata 0 copies
                      // the metadata of the first input and -1 drops it, so a line carries the
                      // option either way.
                      quiet(s);
                      s.convertImageWebPLossless = true;
                      s.convertImageGrayscale = true;
                      s.convertImageStripMetadata = false;
                  },
                  u"'/t/ffmpeg' -y -i '/p/a.png' -map_metadata 0 -vf format=gray -c:v libwebp -lossless 1 "
                  "-compression_level 4 '/o/a.webp'"_s},
        ImageCase{"WebpShrinksToTheLongEdgeThenGray", imageTools, compress, balanced, u"/p/a.webp"_s, u"/o/a.webp"_s, F::webp,
                  [](Settings& s) {
                      // The longer side is limited and -1 lets ffmpeg work out the other from the
                      // aspect ratio: 3200x2000 becomes 1600x1000, and 2000x3200 becomes
                      // 1000x1600. The min() keeps smaller pictures from growing. The single
                      // quotes protect the commas inside each expression from the filter parser,
                      // while the double quotes are for the shell. Grey conversion is joined as a
                      // second filter after the scaling.
                      quiet(s);
                      s.imageMaxLongEdge = 1600;
                      s.imageConvertToGrayscale = true;
                  },
                  u"'/t/ffmpeg' -y -i '/p/a.webp' -map_metadata -1 -vf \"scale='if(gt(iw,ih),min(iw,1600),-1)':"
                  "'if(gt(iw,ih),-1,min(ih,1600))',format=gray\" -c:v libwebp -quality 78 -compression_level 4 '/o/a.webp'"_s},
        ImageCase{"AvifConvertShrinksToTheLongEdge", imageTools, convert, balanced, u"/p/a.png"_s, u"/o/a.avif"_s, F::avif,
                  [](Settings& s) {
                      // The same scaling filter as for WebP, here with the convert setting and
                      // without a second filter.
                      quiet(s);
                      s.convertImageMaxLongEdge = 800;
                  },
                  u"'/t/ffmpeg' -y -i '/p/a.png' -map_metadata -1 -vf \"scale='if(gt(iw,ih),min(iw,800),-1)':"
                  "'if(gt(iw,ih),-1,min(ih,800))'\" -c:v libaom-av1 -still-picture 1 -crf 0 -b:v 0 '/o/a.avif'"_s},
        ImageCase{"AvifConvertQualityForty", imageTools, convert, balanced, u"/p/a.jpg"_s, u"/o/a.avif"_s, F::avif,
                  [](Settings& s) {
                      // The AVIF convert cases agree with a crf of 63 minus the quality, not below
                      // 0: 63 - 40 = 23.
                      quiet(s);
                      s.convertImageQualityPercent = 40;
                  },
                  u"'/t/ffmpeg' -y -i '/p/a.jpg' -map_metadata -1 -c:v libaom-av1 -still-picture 1 -crf 23 -b:v 0 '/o/a.avif'"_s},
        ImageCase{"AvifConvertHighQualityIsZero", imageTools, convert, balanced, u"/p/a.jpg"_s, u"/o/a.avif"_s, F::avif,
                  [](Settings& s) {
                      // 63 - 90 would be negative, so the crf stays at 0. The default quality of
                      // 85, seen in the WebP cases, ends at 0 in the same way.
                      quiet(s);
                      s.convertImageQualityPercent = 90;
                  },
                  u"'/t/ffmpeg' -y -i '/p/a.jpg' -map_metadata -1 -c:v libaom-av1 -still-picture 1 -crf 0 -b:v 0 '/o/a.avif'"_s},
        ImageCase{"AvifCompressBalancedMaximum", imageTools, compress, balanced, u"/p/a.avif"_s, u"/o/a.avif"_s, F::avif,
                  [](Settings& s) {
                      // In compress mode the crf depends on the preset and the boost. A higher crf
                      // means a smaller file of lower quality.
                      quiet(s);
                      s.compressionBoost = MediaCompressionBoostLevel::maximum;
                  },
                  u"'/t/ffmpeg' -y -i '/p/a.avif' -map_metadata -1 -c:v libaom-av1 -still-picture 1 -crf 39 -b:v 0 '/o/a.avif'"_s},
        ImageCase{"AvifCompressAggressiveMaximumIsCapped", imageTools, compress, MediaQualityPreset::aggressive,
                  u"/p/a.avif"_s, u"/o/a.avif"_s, F::avif,
                  [](Settings& s) {
                      // The same boost as in the case before, so the preset alone moves the crf
                      // from 39 to 44.
                      quiet(s);
                      s.compressionBoost = MediaCompressionBoostLevel::maximum;
                  },
                  u"'/t/ffmpeg' -y -i '/p/a.avif' -map_metadata -1 -c:v libaom-av1 -still-picture 1 -crf 44 -b:v 0 '/o/a.avif'"_s},
        ImageCase{"WebpWithoutFFmpegIsImageMagick", noFFmpeg, convert, balanced, u"/p/a.png"_s, u"/o/a.webp"_s, F::webp,
                  quiet, u"'/t/magick' '/p/a.png' -strip -depth 8 -quality 85 '/o/a.webp'"_s},
        ImageCase{"PdfThroughImg2pdfFromPng", imageTools, convert, balanced, u"/p/a.png"_s, u"/o/a.pdf"_s, F::pdf, nullptr,
                  u"'/t/magick' '/p/a.png' -strip -background white -alpha remove -alpha off png:- | '/t/img2pdf' -o "
                  "'/o/a.pdf' && /usr/bin/touch -r '/p/a.png' '/o/a.pdf'"_s},
        ImageCase{"PdfThroughImg2pdfFromJpeg", imageTools, convert, balanced, u"/p/a.jpg"_s, u"/o/a.pdf"_s, F::pdf, quiet,
                  u"'/t/magick' '/p/a.jpg' -strip -background white -alpha remove -alpha off -quality 85 jpg:- | "
                  "'/t/img2pdf' -o '/o/a.pdf'"_s},
        ImageCase{"PdfWithoutImg2pdfIsNothing", QStringList{u"magick"_s}, convert, balanced, u"/p/a.jpg"_s, u"/o/a.pdf"_s,
                  F::pdf, quiet, std::nullopt},
        ImageCase{"NoToolIsNothing", QStringList{}, convert, balanced, u"/p/a.png"_s, u"/o/a.webp"_s, F::webp, quiet,
                  std::nullopt},
        ImageCase{"SystemConverterJpeg", QStringList{}, convert, balanced, u"/p/a.png"_s, u"/o/a.jpg"_s, F::jpg,
                  [](Settings& s) {
                      // With no tools and the system converter allowed, the line uses sips.
                      // formatOptions is written twice, first for progressive and then for the
                      // quality, and the test fixes that order. The PDF case below has no quality
                      // option, and WebP gives no command because this converter is not used for
                      // it.
                      quiet(s);
                      s.convertImageProgressiveJPEG = true;
                      s.convertImageMaxLongEdge = 800;
                  },
                  u"/usr/bin/sips --setProperty format jpeg --resampleHeightWidthMax 800 --setProperty formatOptions "
                  "progressive --setProperty formatOptions 85 '/p/a.png' --out '/o/a.jpg'"_s,
                  true},
        ImageCase{"SystemConverterPdf", QStringList{}, convert, balanced, u"/p/a.png"_s, u"/o/a.pdf"_s, F::pdf, quiet,
                  u"/usr/bin/sips --setProperty format pdf '/p/a.png' --out '/o/a.pdf'"_s, true},
        ImageCase{"SystemConverterHasNoWebp", QStringList{}, convert, balanced, u"/p/a.png"_s, u"/o/a.webp"_s, F::webp,
                  quiet, std::nullopt, true},
        ImageCase{"RelativeInputIsRefused", imageTools, compress, balanced, u"-rf.png"_s, u"/o/a.png"_s, F::png, quiet,
                  std::nullopt},
        ImageCase{"ProtocolOutputIsRefused", imageTools, convert, balanced, u"/p/a.png"_s, u"http://x/a.webp"_s, F::webp,
                  quiet, std::nullopt}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

// The quality counts only for the custom preset; the other rows give one that must have no effect.
struct ColourCase {
    const char* name;
    MediaQualityPreset preset;
    int quality;
    int expected;
};

class ColourCountTest : public ::testing::TestWithParam<ColourCase> {};

// The function is static, so no toolbox or request is needed.
TEST_P(ColourCountTest, FollowsThePresetOrTheQuality) {
    EXPECT_EQ(MediaCommandBuilder::quantizationColorCount(GetParam().preset, GetParam().quality), GetParam().expected);
}

// High keeps 256 colours at quality 10 and aggressive keeps 128 at quality 100. Custom takes that
// percentage of 256 within 64 to 256: 10 percent would be about 25 and is raised to 64, and 50
// percent gives 128. The huge quality times 256 does not fit in a 32-bit integer, so the count has
// to be limited without overflowing on the way.
INSTANTIATE_TEST_SUITE_P(Counts, ColourCountTest,
                         ::testing::Values(ColourCase{"High", MediaQualityPreset::high, 10, 256},
                                           ColourCase{"Aggressive", MediaQualityPreset::aggressive, 100, 128},
                                           ColourCase{"CustomLowFloors", MediaQualityPreset::custom, 10, 64},
                                           ColourCase{"CustomHalf", MediaQualityPreset::custom, 50, 128},
                                           ColourCase{"CustomFull", MediaQualityPreset::custom, 100, 256},
                                           ColourCase{"CustomHugeStaysInRange", MediaQualityPreset::custom, 2000000000, 256}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

}  // namespace
