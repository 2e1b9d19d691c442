/*
 * Checks the exact shell lines that MediaCommandBuilder gives for PDF jobs, as strings, without
 * running any tool. Each row of the first table names the available tools, a preset and an
 * optional settings change; the test body turns it into a request and compares the whole line, so
 * flag order and quoting count too. The second table calls the profile choice directly, with no
 * request or toolbox.
 */
#include "Velmoras/media/engine/MediaCommandBuilder.h"
#include "tests/media/MediaTestTools.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;
using Settings = MediaOptimizationAdvancedSettings;

namespace {

// Rows fill this by position, so a new field belongs at the end with a default, as `output` has;
// otherwise the existing rows shift or stop compiling.
struct PdfCase {
    const char* name;
    QStringList tools;
    MediaQualityPreset preset;
    // nullptr keeps the settings as the test body prepares them.
    std::function<void(Settings&)> adjust;
    // nullopt means that no command can be built, as when neither gs nor qpdf is in the toolbox;
    // it is not the same as an empty line.
    std::optional<QString> expected;
    // The default matches the path inside `gsTail`, so a row with another output has to spell out
    // its own ending. Ghostscript reads % in an output name as a page number pattern, which is why
    // 100%done.pdf is expected as 100%%done.pdf.
    QString output = u"/o/out.pdf"_s;
};

class PdfCommandTest : public ::testing::TestWithParam<PdfCase> {};

TEST_P(PdfCommandTest, BuildsTheExactLine) {
    const PdfCase& c = GetParam();
    // A tool named here shows up in the expected lines under /t, for example gs as '/t/gs'.
    auto tools = test::fakeMediaToolbox(c.tools);
    MediaCommandRequest r;
    r.inputPath = u"/p/in.pdf"_s;
    r.outputPath = c.output;
    r.kind = MediaAssetType::pdf;
    r.preset = c.preset;
    r.target = MediaOptimizationTargetFormat::pdf;
    // Turned off before `adjust` runs, so that only a row that turns it back on expects the
    // closing touch step.
    r.settings.preserveFileDates = false;
    // Calling an empty std::function throws, hence the check for rows that pass nullptr.
    if (c.adjust) c.adjust(r.settings);
    EXPECT_EQ(MediaCommandBuilder(*tools).mediaConversionCommand(r), c.expected);
}

const QStringList both{u"gs"_s, u"qpdf"_s};
// The images brought down to the chosen resolution, 170 DPI unless a case says otherwise.
const QString dpi170 = u" -dDownsampleColorImages=true -dColorImageResolution=170 -dDownsampleGrayImages=true -dGrayImageResolution=170"_s;
// Built from `dpi170`, which must stay defined above it because globals in one file are
// initialised in order. It fixes the resolution, font subsetting and both paths, so rows that
// change one of these write their line out in full.
const QString gsTail = dpi170 + u" -dNOPAUSE -dQUIET -dBATCH -dSubsetFonts=true -sOutputFile='/o/out.pdf' '/p/in.pdf'"_s;

// With gs present it does the main pass and qpdf is only an optional second one; with qpdf alone,
// a single qpdf pass reads the input directly. Out-of-range values are brought to the limit: a
// resolution of 1200 comes out as 600. The last lambda makes the row name part of the test name,
// so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, PdfCommandTest,
    ::testing::Values(
        PdfCase{"HighStandardIsPrepressAndNoSecondPass", both, MediaQualityPreset::high, nullptr,
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.6 -dPDFSETTINGS=/prepress"_s + gsTail},
        PdfCase{"CustomStandardIsEbook", both, MediaQualityPreset::custom, nullptr,
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.6 -dPDFSETTINGS=/ebook"_s + gsTail},
        PdfCase{"MaximumIsScreenWithGreyFontsAndDuplicates", both, MediaQualityPreset::high,
                [](Settings& s) {
                    // The boost outweighs the preset: high alone gives /prepress, but with maximum
                    // it becomes /screen.
                    s.compressionBoost = MediaCompressionBoostLevel::maximum;
                    s.pdfColorStrategy = MediaPDFColorStrategy::grayscale;
                    s.pdfSubsetFonts = false;
                    s.pdfDeduplicateImages = true;
                    // A plain level such as 1.4 reaches the command, whereas the next row's 1.4
                    // with text after it falls back to 1.6.
                    s.pdfCompatibilityLevel = u"1.4"_s;
                },
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/screen"_s + dpi170 + u" -dNOPAUSE -dQUIET -dBATCH "
                "-sColorConversionStrategy=Gray -sProcessColorModel=DeviceGray -dSubsetFonts=false "
                "-dDetectDuplicateImages=true -sOutputFile='/o/out.pdf' '/p/in.pdf'"_s},
        PdfCase{"StoredLevelIsNeverPastedRaw", both, MediaQualityPreset::balanced,
                [](Settings& s) { s.pdfCompatibilityLevel = u"1.4;touch /tmp/x"_s; },
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.6 -dPDFSETTINGS=/ebook"_s + gsTail},
        PdfCase{"LinearizeOnlySecondPassWithDates", both, MediaQualityPreset::balanced,
                [](Settings& s) {
                    // qpdf writes to a temporary name beside the output and mv then replaces the
                    // gs result. The steps are joined with &&, so a failed one stops the rest.
                    s.pdfLinearize = true;
                    // The touch has to come after mv, because the moved file brings its own date
                    // with it.
                    s.preserveFileDates = true;
                },
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.6 -dPDFSETTINGS=/ebook"_s + gsTail +
                    u" && '/t/qpdf' --warning-exit-0 --linearize '/o/out.pdf' '/o/_tmp_out.pdf' && mv '/o/_tmp_out.pdf' "
                    "'/o/out.pdf' && /usr/bin/touch -r '/p/in.pdf' '/o/out.pdf'"_s},
        PdfCase{"BothPassesImagesFirst", both, MediaQualityPreset::balanced,
                [](Settings& s) {
                    s.pdfLinearize = true;
                    // Both options share one qpdf run, so there is still a single temporary file
                    // and a single mv.
                    s.pdfQPDFOptimize = true;
                },
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.6 -dPDFSETTINGS=/ebook"_s + gsTail +
                    u" && '/t/qpdf' --warning-exit-0 --optimize-images --recompress-flate --compression-level=9 "
                    "--linearize '/o/out.pdf' '/o/_tmp_out.pdf' && mv '/o/_tmp_out.pdf' '/o/out.pdf'"_s},
        PdfCase{"ImageResolutionFollowsTheSettingWithinItsRange", QStringList{u"gs"_s}, MediaQualityPreset::high,
                [](Settings& s) { s.pdfImageExportDPI = 1200; },
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.6 -dPDFSETTINGS=/prepress -dDownsampleColorImages=true "
                "-dColorImageResolution=600 -dDownsampleGrayImages=true -dGrayImageResolution=600 -dNOPAUSE -dQUIET -dBATCH "
                "-dSubsetFonts=true -sOutputFile='/o/out.pdf' '/p/in.pdf'"_s},
        PdfCase{"SecondPassWithoutQpdfIsSkipped", QStringList{u"gs"_s}, MediaQualityPreset::balanced,
                [](Settings& s) { s.pdfLinearize = true; },
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.6 -dPDFSETTINGS=/ebook"_s + gsTail},
        PdfCase{"PercentInTheOutputStaysOneFile", QStringList{u"gs"_s}, MediaQualityPreset::balanced, nullptr,
                u"'/t/gs' -sDEVICE=pdfwrite -dCompatibilityLevel=1.6 -dPDFSETTINGS=/ebook"_s + dpi170 + u" -dNOPAUSE -dQUIET -dBATCH "
                "-dSubsetFonts=true -sOutputFile='/o/100%%done.pdf' '/p/in.pdf'"_s,
                u"/o/100%done.pdf"_s},
        PdfCase{"QpdfOnlyCompressesStreams", QStringList{u"qpdf"_s}, MediaQualityPreset::balanced, nullptr,
                u"'/t/qpdf' --warning-exit-0 --compress-streams=y --optimize-images --recompress-flate "
                "--compression-level=9 '/p/in.pdf' '/o/out.pdf'"_s},
        PdfCase{"QpdfOnlyLinearizes", QStringList{u"qpdf"_s}, MediaQualityPreset::balanced,
                [](Settings& s) { s.pdfLinearize = true; },
                u"'/t/qpdf' --warning-exit-0 --linearize --optimize-images --recompress-flate --compression-level=9 "
                "'/p/in.pdf' '/o/out.pdf'"_s},
        PdfCase{"NoToolNoLine", QStringList{u"magick"_s}, MediaQualityPreset::balanced, nullptr, std::nullopt}),
    [](const ::testing::TestParamInfo<PdfCase>& info) { return std::string(info.param.name); });

struct ProfileCase {
    const char* name;
    MediaQualityPreset preset;
    MediaCompressionBoostLevel boost;
    // Includes the leading slash, since the word is placed directly after -dPDFSETTINGS= in the
    // command.
    QString word;
};

class PdfProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(PdfProfileTest, FollowsPresetAndBoost) {
    EXPECT_EQ(MediaCommandBuilder::pdfProfileWord(GetParam().preset, GetParam().boost), GetParam().word);
}

// The high preset appears with two boosts to show the step down from /prepress to /ebook, and
// /screen is reached both by the aggressive preset alone and by balanced with the maximum boost.
INSTANTIATE_TEST_SUITE_P(
    Profiles, PdfProfileTest,
    ::testing::Values(ProfileCase{"HighStandard", MediaQualityPreset::high, MediaCompressionBoostLevel::standard, u"/prepress"_s},
                      ProfileCase{"AggressiveStandard", MediaQualityPreset::aggressive, MediaCompressionBoostLevel::standard,
                                  u"/screen"_s},
                      ProfileCase{"HighStrong", MediaQualityPreset::high, MediaCompressionBoostLevel::strong, u"/ebook"_s},
                      ProfileCase{"BalancedMaximum", MediaQualityPreset::balanced, MediaCompressionBoostLevel::maximum,
                                  u"/screen"_s}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

}  // namespace
