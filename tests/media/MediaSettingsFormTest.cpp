// The media settings forms: the steppers' rules, rows that come and go with other fields, the
// sheet's tabs, Reset, the presets, and the per-file draft; each change is followed to the
// next job's request and its command line.
#include "Velmoras/media/MediaSettingsFields.h"
#include "Velmoras/media/engine/MediaCommandBuilder.h"
#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/media/MediaTestTools.h"
#include "tests/media/MediaWorkspaceTestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;
using Page = MediaSettingsPage;

namespace {

// Finds the row of a field on a page as compress mode builds it and returns a copy, so the step,
// value and option tests work on real row definitions and not on hand-made ranges.
MediaSettingsRow rowOf(Page page, const QString& key) {
    // Variable bitrate, so that the pages also offer their VBR quality rows.
    MediaOptimizationAdvancedSettings vbr;
    vbr.audioVBRMode = MediaAudioVBRMode::vbr;
    vbr.convertAudioVBRMode = MediaAudioVBRMode::vbr;
    for (const MediaSettingsRow& r : mediaSettingsRows(page, vbr, false))
        if (r.key == key) return r;
    // A non-fatal failure, because the fatal assertions return without a value and cannot be used
    // in a function that returns one. The caller goes on with an empty row and usually fails
    // again, after this message.
    ADD_FAILURE() << "no row " << key.toStdString();
    return {};
}

// One press of a stepper button: the field's row, the value before the press, and what must come
// out.
struct StepCase {
    const char* name;
    Page page;
    const char* key;
    qint64 value;
    // 1 for the plus button, -1 for the minus button.
    int direction;
    qint64 expected;
    const char* englishText;  // of the expected value
};
class MediaSettingStepTest : public ::testing::TestWithParam<StepCase> {};

// The text is read for the expected value and not for the computed one, so a wrong step and a
// wrong text show up as separate failures.
TEST_P(MediaSettingStepTest, StaysInRangeAndReads) {
    const StepCase& c = GetParam();
    const MediaSettingsRow row = rowOf(c.page, QString::fromUtf8(c.key));
    EXPECT_EQ(steppedMediaSetting(row, c.value, c.direction), c.expected);
    EXPECT_EQ(mediaSettingValueText(row, c.expected, false), QString::fromUtf8(c.englishText));
}

// A press adds or subtracts the row's step and is then limited only on the side it moves towards.
// With a conversion CRF range of 14 to 45, 10 plus 1 gives 11, still below the range, while 10
// minus 1 gives 9 and is raised to 14; 50 plus 1 is cut to 45, while 50 minus 1 gives 49. Values
// are not snapped to a grid: a bitrate of 100 minus 16 gives 84. Near a bound the last step is
// shorter, as when 8160 + 120 = 8280 becomes 8192, and the way back down then starts from there:
// 8072.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaSettingStepTest,
    ::testing::Values(
        StepCase{"ForcedQualityLeavesAuto", Page::imageCompression, "imageQualityOverridePercent", 0, 1, 5, "5 %"},
        StepCase{"ForcedQualityTopStays", Page::imageCompression, "imageQualityOverridePercent", 100, 1, 100, "100 %"},
        StepCase{"ForcedQualityBackToAuto", Page::imageCompression, "imageQualityOverridePercent", 5, -1, 0, "Auto"},
        StepCase{"MaxDimensionBottomStays", Page::imageCompression, "imageMaxLongEdge", 0, -1, 0, "No limit"},
        StepCase{"MaxDimensionTopStays", Page::imageCompression, "imageMaxLongEdge", 8000, 1, 8000, "8000 px"},
        StepCase{"VideoResolutionStopsAtTheTop", Page::videoCompression, "videoMaxLongEdge", 8160, 1, 8192, "8192 px"},
        StepCase{"VideoResolutionStepsDownFromTheTop", Page::videoCompression, "videoMaxLongEdge", 8192, -1, 8072, "8072 px"},
        StepCase{"VideoResolutionBelowAStepGoesToZero", Page::videoCompression, "videoMaxLongEdge", 100, -1, 0, "No limit"},
        StepCase{"ForcedCRFLeavesAuto", Page::videoCompression, "videoCRFOverride", 0, 1, 1, "1"},
        StepCase{"ConversionCRFBelowRangeRisesByOne", Page::videoConversion, "convertVideoCRF", 10, 1, 11, "11"},
        StepCase{"ConversionCRFBelowRangeDropsToTheFloor", Page::videoConversion, "convertVideoCRF", 10, -1, 14, "14"},
        StepCase{"ConversionCRFAboveRangeCapsOnPlus", Page::videoConversion, "convertVideoCRF", 50, 1, 45, "45"},
        StepCase{"ConversionCRFAboveRangeDropsByOne", Page::videoConversion, "convertVideoCRF", 50, -1, 49, "49"},
        StepCase{"BitrateFloor", Page::audioCompression, "audioBitrateKbps", 72, -1, 64, "64 kbps"},
        StepCase{"BitrateCeiling", Page::audioCompression, "audioBitrateKbps", 312, 1, 320, "320 kbps"},
        StepCase{"DpiFirstStepDown", Page::pdfCompression, "pdfImageExportDPI", 170, -1, 162, "162 DPI"},
        StepCase{"DpiFloor", Page::pdfCompression, "pdfImageExportDPI", 74, -1, 72, "72 DPI"},
        StepCase{"OutputQualityOffGrid", Page::imageConversion, "convertImageQualityPercent", 83, -1, 78, "78 %"},
        StepCase{"OutputQualityFloor", Page::imageConversion, "convertImageQualityPercent", 23, -1, 20, "20 %"},
        StepCase{"FpsOneToNoLimit", Page::videoConversion, "convertVideoMaxFPS", 1, -1, 0, "No limit"},
        StepCase{"MaxDimensionFromOneStepToNoLimit", Page::imageCompression, "imageMaxLongEdge", 100, -1, 0, "No limit"},
        StepCase{"WebPLevelTopStays", Page::imageCompression, "imageWebPCompressionLevel", 6, 1, 6, "6"},
        StepCase{"WebPLevelZeroIsANumber", Page::imageCompression, "imageWebPCompressionLevel", 1, -1, 0, "0"},
        StepCase{"ForcedCRFBottomStays", Page::videoCompression, "videoCRFOverride", 0, -1, 0, "Auto"},
        StepCase{"ForcedCRFTopStays", Page::videoCompression, "videoCRFOverride", 45, 1, 45, "45"},
        StepCase{"ForcedCRFBelowTheEnginesRange", Page::videoCompression, "videoCRFOverride", 2, -1, 1, "1"},
        StepCase{"VideoResolutionFromZero", Page::videoCompression, "videoMaxLongEdge", 0, 1, 120, "120 px"},
        StepCase{"VideoResolutionTopStays", Page::videoCompression, "videoMaxLongEdge", 8192, 1, 8192, "8192 px"},
        StepCase{"VideoFpsBottomStays", Page::videoCompression, "videoMaxFPS", 0, -1, 0, "No limit"},
        StepCase{"VideoFpsBelowItsHint", Page::videoCompression, "videoMaxFPS", 0, 1, 1, "1 fps"},
        StepCase{"VideoFpsTopStays", Page::videoCompression, "videoMaxFPS", 120, 1, 120, "120 fps"},
        StepCase{"BitrateBottomStays", Page::audioCompression, "audioBitrateKbps", 64, -1, 64, "64 kbps"},
        StepCase{"BitrateTopStays", Page::audioCompression, "audioBitrateKbps", 320, 1, 320, "320 kbps"},
        StepCase{"BitrateDefaultStepsDown", Page::audioCompression, "audioBitrateKbps", 128, -1, 112, "112 kbps"},
        StepCase{"BitrateKeepsItsOffset", Page::audioCompression, "audioBitrateKbps", 100, -1, 84, "84 kbps"},
        StepCase{"BitrateOffsetEndsOnTheFloor", Page::audioCompression, "audioBitrateKbps", 68, -1, 64, "64 kbps"},
        StepCase{"VBRQualityBottomStays", Page::audioCompression, "audioVBRQuality", 0, -1, 0, "0"},
        StepCase{"VBRQualityTopStays", Page::audioCompression, "audioVBRQuality", 10, 1, 10, "10"},
        StepCase{"FlacLevelBottomStays", Page::audioCompression, "audioFlacCompressionLevel", 0, -1, 0, "0"},
        StepCase{"FlacLevelTopStays", Page::audioCompression, "audioFlacCompressionLevel", 12, 1, 12, "12"},
        StepCase{"DpiFirstStepUp", Page::pdfCompression, "pdfImageExportDPI", 170, 1, 178, "178 DPI"},
        StepCase{"DpiLastStepUp", Page::pdfCompression, "pdfImageExportDPI", 594, 1, 600, "600 DPI"},
        StepCase{"DpiCeilingStays", Page::pdfCompression, "pdfImageExportDPI", 600, 1, 600, "600 DPI"},
        StepCase{"DpiFloorStays", Page::pdfCompression, "pdfImageExportDPI", 72, -1, 72, "72 DPI"},
        StepCase{"OutputQualityUp", Page::imageConversion, "convertImageQualityPercent", 85, 1, 90, "90 %"},
        StepCase{"OutputQualityCeilingStays", Page::imageConversion, "convertImageQualityPercent", 100, 1, 100, "100 %"},
        StepCase{"OutputQualityOffGridCapsAtTheTop", Page::imageConversion, "convertImageQualityPercent", 98, 1, 100, "100 %"},
        StepCase{"ResizeLeavesNoLimit", Page::imageConversion, "convertImageMaxLongEdge", 0, 1, 100, "100 px"},
        StepCase{"ResizeBelowAStepGoesToNoLimit", Page::imageConversion, "convertImageMaxLongEdge", 50, -1, 0, "No limit"},
        StepCase{"ResizeCapsAtTheTop", Page::imageConversion, "convertImageMaxLongEdge", 7950, 1, 8000, "8000 px"},
        StepCase{"WebPLevelCeilingStays", Page::imageConversion, "convertImageWebPCompressionLevel", 6, 1, 6, "6"},
        StepCase{"WebPLevelFloorStays", Page::imageConversion, "convertImageWebPCompressionLevel", 0, -1, 0, "0"},
        StepCase{"ConversionCRFCeilingStays", Page::videoConversion, "convertVideoCRF", 45, 1, 45, "45"},
        StepCase{"ConversionCRFFloorStays", Page::videoConversion, "convertVideoCRF", 14, -1, 14, "14"},
        StepCase{"ConversionResolutionLeavesNoLimit", Page::videoConversion, "convertVideoMaxLongEdge", 0, 1, 120, "120 px"},
        StepCase{"ConversionResolutionCapsAtTheTop", Page::videoConversion, "convertVideoMaxLongEdge", 8160, 1, 8192, "8192 px"},
        StepCase{"ConversionResolutionStepsDownFromTheTop", Page::videoConversion, "convertVideoMaxLongEdge", 8192, -1, 8072, "8072 px"},
        StepCase{"ConversionFpsLeavesNoLimit", Page::videoConversion, "convertVideoMaxFPS", 0, 1, 1, "1 fps"},
        StepCase{"ConversionFpsCeilingStays", Page::videoConversion, "convertVideoMaxFPS", 120, 1, 120, "120 fps"},
        StepCase{"TrackBitrateFloorStays", Page::videoConversion, "convertVideoAudioBitrateKbps", 64, -1, 64, "64 kbps"},
        StepCase{"TrackBitrateOffGridToTheFloor", Page::videoConversion, "convertVideoAudioBitrateKbps", 70, -1, 64, "64 kbps"},
        StepCase{"TrackBitrateOffGridToTheCeiling", Page::videoConversion, "convertVideoAudioBitrateKbps", 310, 1, 320, "320 kbps"},
        StepCase{"AudioBitrateBelowRangeUpIsTheFloor", Page::audioConversion, "convertAudioBitrateKbps", 48, 1, 64, "64 kbps"},
        StepCase{"AudioBitrateBelowRangeDownIsTheFloor", Page::audioConversion, "convertAudioBitrateKbps", 48, -1, 64, "64 kbps"},
        StepCase{"AudioBitrateAboveRangeUpIsTheCeiling", Page::audioConversion, "convertAudioBitrateKbps", 400, 1, 320, "320 kbps"},
        StepCase{"AudioBitrateAboveRangeDownIsOneStep", Page::audioConversion, "convertAudioBitrateKbps", 400, -1, 384, "384 kbps"},
        StepCase{"AudioBitrateFromTheDefaultDown", Page::audioConversion, "convertAudioBitrateKbps", 160, -1, 144, "144 kbps"},
        StepCase{"AudioFlacCeilingStays", Page::audioConversion, "convertAudioFlacCompressionLevel", 12, 1, 12, "12"},
        StepCase{"AudioFlacFloorReadsZero", Page::audioConversion, "convertAudioFlacCompressionLevel", 0, -1, 0, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The value a stepper shows, in each language, and whether it is drawn as the default.
struct ValueCase {
    const char* name;
    Page page;
    const char* key;
    qint64 value;
    const char* french;
    const char* english;
    // True only where the value is 0 and the row has a word for 0, such as "Auto" or "No limit".
    bool isDefault;
};
class MediaSettingValueTest : public ::testing::TestWithParam<ValueCase> {};

// Reads the same row in French, then in English, since the language is an argument of the text
// function and not part of the row.
TEST_P(MediaSettingValueTest, ReadsInBothLanguages) {
    const ValueCase& c = GetParam();
    const MediaSettingsRow row = rowOf(c.page, QString::fromUtf8(c.key));
    EXPECT_EQ(mediaSettingValueText(row, c.value, true), QString::fromUtf8(c.french));
    EXPECT_EQ(mediaSettingValueText(row, c.value, false), QString::fromUtf8(c.english));
    EXPECT_EQ(mediaSettingShowsDefault(row, c.value), c.isDefault);
}

// Zero is special only on rows that give it a word: the forced quality reads "Auto" at 0, while a
// WebP level, VBR quality or bitrate of 0 is an ordinary number and not the default. The test is
// for exactly 0, so a CRF of -3 reads "-3". Thousands are not grouped, hence "1600 px".
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaSettingValueTest,
    ::testing::Values(
        ValueCase{"ForcedQualityAuto", Page::imageCompression, "imageQualityOverridePercent", 0, "Auto", "Auto", true},
        ValueCase{"ForcedQualityPercent", Page::imageCompression, "imageQualityOverridePercent", 85, "85 %", "85 %", false},
        ValueCase{"MaxDimensionNoLimit", Page::imageCompression, "imageMaxLongEdge", 0, "Aucune limite", "No limit", true},
        ValueCase{"MaxDimensionUngrouped", Page::imageCompression, "imageMaxLongEdge", 1600, "1600 px", "1600 px", false},
        ValueCase{"WebPLevelZeroIsNoDefault", Page::imageCompression, "imageWebPCompressionLevel", 0, "0", "0", false},
        ValueCase{"ForcedCRFAuto", Page::videoCompression, "videoCRFOverride", 0, "Auto", "Auto", true},
        ValueCase{"ForcedCRFNegativeIsANumber", Page::videoCompression, "videoCRFOverride", -3, "-3", "-3", false},
        ValueCase{"VideoResolutionNoLimit", Page::videoCompression, "videoMaxLongEdge", 0, "Aucune limite", "No limit", true},
        ValueCase{"VideoResolutionUngrouped", Page::videoCompression, "videoMaxLongEdge", 8192, "8192 px", "8192 px", false},
        ValueCase{"VideoFpsNoLimit", Page::videoCompression, "videoMaxFPS", 0, "Aucune limite", "No limit", true},
        ValueCase{"VideoFps", Page::videoCompression, "videoMaxFPS", 30, "30 fps", "30 fps", false},
        ValueCase{"BitrateNeverDefault", Page::audioCompression, "audioBitrateKbps", 128, "128 kbps", "128 kbps", false},
        ValueCase{"BitrateZeroIsANumber", Page::audioCompression, "audioBitrateKbps", 0, "0 kbps", "0 kbps", false},
        ValueCase{"VBRQualityZero", Page::audioCompression, "audioVBRQuality", 0, "0", "0", false},
        ValueCase{"FlacLevel", Page::audioCompression, "audioFlacCompressionLevel", 5, "5", "5", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row of a compression page in order: its kind, field, and texts in French and English
// (title, then subtitle).
struct RowText {
    // What the row is drawn as: a heading, the quality profile, a picker, a stepper, a switch or a
    // note.
    MediaSettingsRow::Kind kind;
    // The settings field the row edits. It is empty for headings, notes and the quality profile,
    // which is not a field of the settings record.
    const char* key;
    const char* french;
    const char* english;
    // The subtitles default to empty text, so a row without one leaves both out and the comparison
    // then requires that the real row has none either.
    const char* frenchDetail = "";
    const char* englishDetail = "";
};
// A page, the two inputs that change its rows, and the complete list expected.
struct PageTextCase {
    const char* name;
    Page page;
    // Decides how the image page ends: a note in compress mode, the replace-original switch in
    // convert mode.
    bool convertMode;
    // Adds the VBR quality row on the audio page.
    bool vbr;
    QList<RowText> rows;
};
class MediaSettingsPageTextTest : public ::testing::TestWithParam<PageTextCase> {};

// Compares the whole page row by row, so a row that is added, dropped, moved or reworded fails
// here. A deliberate change of a page needs the matching change in the lists below.
TEST_P(MediaSettingsPageTextTest, RowsInOrderWithTheirTexts) {
    const PageTextCase& c = GetParam();
    MediaOptimizationAdvancedSettings settings;
    // Otherwise the record keeps its default, the constant bitrate mode.
    if (c.vbr) settings.audioVBRMode = MediaAudioVBRMode::vbr;
    const QList<MediaSettingsRow> rows = mediaSettingsRows(c.page, settings, c.convertMode);
    // Fatal, because the loop indexes the expected list by the real list's positions and would run
    // past its end if the page had more rows.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RowText& want = c.rows[i];
        const MediaSettingsRow& got = rows[i];
        EXPECT_EQ(got.kind, want.kind) << "row " << i;
        EXPECT_EQ(got.key, QString::fromUtf8(want.key)) << "row " << i;
        EXPECT_EQ(got.french, QString::fromUtf8(want.french)) << "row " << i;
        EXPECT_EQ(got.english, QString::fromUtf8(want.english)) << "row " << i;
        EXPECT_EQ(got.frenchDetail, QString::fromUtf8(want.frenchDetail)) << "row " << i;
        EXPECT_EQ(got.englishDetail, QString::fromUtf8(want.englishDetail)) << "row " << i;
    }
}

using K = MediaSettingsRow::Kind;
// The same field and wording close the switches of all three compression pages, so the row is
// written once. It has to stay above the lists that copy it.
const RowText kKeepDates{K::toggle, "preserveFileDates", "Conserver la date de modification source", "Preserve source modification date"};
// The image page down to the point where the mode decides the next row; the rest is added in the
// instantiation. Headings have no key, and the quality profile has none either, although it is a
// control.
const QList<RowText> kImageRows{
    {K::section, "", "Profil & niveau", "Profile & level"},
    {K::quality, "", "Profil de qualité", "Quality profile", "Définit la qualité de base pour toutes les images",
     "Sets the baseline quality for all images"},
    {K::choice, "compressionBoost", "Intensité compression", "Compression intensity", "Applique une pénalité de qualité supplémentaire",
     "Applies an additional quality penalty"},
    {K::section, "", "Qualité & taille", "Quality & size"},
    {K::stepper, "imageQualityOverridePercent", "Qualité forcée", "Forced quality", "0 = automatique selon profil (20–100 %)",
     "0 = auto from profile (20–100 %)"},
    {K::stepper, "imageMaxLongEdge", "Dimension max (côté long)", "Max dimension (long edge)", "0 = pas de redimensionnement, max 8000 px",
     "0 = no resize, max 8000 px"},
    {K::section, "", "Couleur & encodage", "Color & encoding"},
    {K::toggle, "imageConvertToGrayscale", "Convertir en niveaux de gris", "Convert to grayscale"},
    {K::toggle, "imageColorDepth8bit", "Forcer 8 bits par canal", "Force 8 bits per channel"},
    {K::toggle, "imageProgressiveJPEG", "JPEG progressif (affichage progressif)", "Progressive JPEG (progressive display)"},
    {K::choice, "imageChromaSubsampling", "Sous-échantillonnage chrominance", "Chroma subsampling",
     "4:2:0 = plus compact, 4:4:4 = fidèle couleurs", "4:2:0 = smaller, 4:4:4 = faithful colors"},
    {K::section, "", "Options WebP", "WebP options"},
    {K::toggle, "imageWebPLossless", "WebP sans perte (lossless)", "WebP lossless"},
    {K::stepper, "imageWebPCompressionLevel", "Niveau compression WebP", "WebP compression level", "0–6 (6 = plus petit, plus lent)",
     "0–6 (6 = smallest, slowest)"},
    {K::section, "", "Métadonnées & fichier", "Metadata & file"},
    {K::toggle, "stripMetadata", "Retirer les métadonnées EXIF/IPTC/XMP", "Remove EXIF/IPTC/XMP metadata"},
    kKeepDates,
};
// Kept out of the image list because it comes after the row that depends on the mode.
const RowText kImageTip{K::note, "",
                        "💡 Qualité forcée + intensité Fort/Maximum = gain maximum. En mode Personnalisé, ces valeurs sont prioritaires sur le profil.",
                        "💡 Forced quality + Strong/Maximum intensity = maximum gain. In Custom mode, these values override the profile."};
// The complete video page, which is the same list whatever the audio bitrate mode. Its metadata
// switch edits the same "stripMetadata" field as the image and audio pages under a shorter title,
// so changing it on one page changes it for the others.
const QList<RowText> kVideoRows{
    {K::section, "", "Encodeur", "Encoder"},
    {K::choice, "videoEncodingPreset", "Préréglage encodeur (vitesse/qualité)", "Encoder preset (speed/quality)",
     "Rapide = moins bon, Qualité = meilleur mais plus lent", "Fast = lower quality, Quality = better but slower"},
    {K::quality, "", "Profil de qualité", "Quality profile", "Définit le CRF de base pour toutes les vidéos", "Sets the base CRF for all videos"},
    {K::section, "", "Qualité & résolution", "Quality & resolution"},
    {K::stepper, "videoCRFOverride", "CRF forcé (Constant Rate Factor)", "Forced CRF (Constant Rate Factor)",
     "0 = auto, 14–45 (plus haut = plus compressé)", "0 = auto, 14–45 (higher = more compressed)"},
    {K::stepper, "videoMaxLongEdge", "Résolution max (côté long)", "Max resolution (long edge)", "0 = pas de redimensionnement, max 8192 px",
     "0 = no resize, max 8192 px"},
    {K::stepper, "videoMaxFPS", "FPS max", "Max FPS", "0 = pas de limite, 12–120 fps", "0 = no limit, 12–120 fps"},
    {K::section, "", "Codec & encodeur", "Codec & encoder"},
    {K::choice, "videoCodec", "Codec vidéo", "Video codec", "H.264 = compatible, H.265/AV1 = meilleure compression",
     "H.264 = compatible, H.265/AV1 = better compression"},
    {K::toggle, "videoUseHardwareEncoder", "Encodeur matériel (VideoToolbox)", "Hardware encoder (VideoToolbox)",
     "VideoToolbox n'existe pas sous Linux : la vidéo est encodée par le logiciel.",
     "VideoToolbox does not exist on Linux: the video is encoded in software."},
    {K::choice, "videoTuning", "Tuning encodeur", "Encoder tuning", "Optimise pour un type de contenu spécifique",
     "Optimizes for a specific content type"},
    {K::toggle, "videoForceYUV420", "Forcer pixel format YUV 4:2:0 (compatibilité)", "Force YUV 4:2:0 pixel format (compatibility)"},
    {K::section, "", "Audio & métadonnées", "Audio & metadata"},
    {K::choice, "videoAudioCodec", "Codec audio", "Audio codec", "Codec utilisé pour la piste audio de la vidéo", "Codec used for video audio track"},
    {K::toggle, "removeAudioTrackForVideo", "Supprimer la piste audio (vidéo muette)", "Remove audio track (mute video)"},
    {K::toggle, "stripMetadata", "Retirer les métadonnées", "Remove metadata"},
    kKeepDates,
};
// The audio page up to and including the bitrate mode picker. It stops there because the VBR
// quality row, when present, comes right after the picker that controls it.
const QList<RowText> kAudioHead{
    {K::section, "", "Profil de qualité", "Quality profile"},
    {K::quality, "", "Profil de qualité", "Quality profile", "Détermine le bitrate de base pour l'audio", "Determines the base bitrate for audio"},
    {K::section, "", "Bitrate & qualité", "Bitrate & quality"},
    {K::stepper, "audioBitrateKbps", "Bitrate cible", "Target bitrate", "64–320 kbps. Valeur de référence (profil peut moduler)",
     "64–320 kbps. Reference value (profile may adjust)"},
    {K::choice, "audioSampleRateHz", "Fréquence d'échantillonnage", "Sample rate", "Auto = conserve la fréquence d'origine",
     "Auto = keeps original sample rate"},
    {K::section, "", "Mode VBR", "VBR mode"},
    {K::choice, "audioVBRMode", "Mode bitrate", "Bitrate mode", "CBR = constant, VBR = variable (meilleure qualité/taille)",
     "CBR = constant, VBR = variable (better quality/size)"},
};
// Placed between the two halves of the audio page in the variable bitrate case only.
const RowText kVBRQuality{K::stepper, "audioVBRQuality", "Qualité VBR", "VBR quality", "0–9 MP3 (0=meilleur), 0–10 Vorbis",
                          "0–9 MP3 (0=best), 0–10 Vorbis"};
// The rest of the audio page, identical in both bitrate modes. Its closing note is part of the
// list, so the tip has to stay last whether or not the VBR row is there.
const QList<RowText> kAudioTail{
    {K::stepper, "audioFlacCompressionLevel", "Niveau compression FLAC", "FLAC compression level", "0–12 (0 = rapide, 12 = maximum compression)",
     "0–12 (0 = fast, 12 = max compression)"},
    {K::section, "", "Canaux & métadonnées", "Channels & metadata"},
    {K::toggle, "audioForceMono", "Forcer audio mono (stéréo → mono, -50% taille)", "Force mono (stereo → mono, -50% size)"},
    {K::toggle, "audioNormalizeLoudness", "Normaliser le volume (EBU R128)", "Normalize loudness (EBU R128)"},
    {K::toggle, "audioHEAAC", "HE-AAC (efficace à bas bitrate ≤ 64 kbps)", "HE-AAC (efficient at low bitrate ≤ 64 kbps)",
     "Nécessite l'encodeur libfdk_aac de ffmpeg, absent du ffmpeg de Debian : sans lui, l'AAC standard est utilisé.",
     "Needs ffmpeg's libfdk_aac encoder, which Debian's ffmpeg lacks: without it, plain AAC is used."},
    {K::toggle, "stripMetadata", "Retirer les métadonnées audio (tags ID3, etc.)", "Remove audio metadata (ID3 tags, etc.)"},
    kKeepDates,
    {K::note, "", "💡 Mono + 96 kbps = très bon rapport taille/qualité pour podcasts et voix. Pour la musique, gardez stéréo ≥ 128 kbps.",
     "💡 Mono + 96 kbps = great size/quality ratio for podcasts and voice. For music, keep stereo ≥ 128 kbps."},
};

// The expected pages are put together by joining lists. The image page takes its mode-dependent
// row between the common rows and the tip; the audio page is head plus tail, with the quality row
// in between when the mode is variable.
INSTANTIATE_TEST_SUITE_P(
    Pages, MediaSettingsPageTextTest,
    ::testing::Values(
        PageTextCase{"ImageInCompressModeEndsWithTheNote", Page::imageCompression, false, false,
                     kImageRows + QList<RowText>{{K::note, "",
                                                  "ℹ️ En mode compression, le fichier original est toujours remplacé par la version optimisée.",
                                                  "ℹ️ In compress mode, the original file is always replaced by the optimized version."},
                                                 kImageTip}},
        PageTextCase{"ImageInConvertModeOffersReplaceOriginal", Page::imageCompression, true, false,
                     kImageRows + QList<RowText>{{K::toggle, "replaceOriginalFile", "Remplacer l'original (écraser le fichier source)",
                                                  "Replace original (overwrite source file)"},
                                                 kImageTip}},
        PageTextCase{"Video", Page::videoCompression, false, false, kVideoRows},
        PageTextCase{"AudioConstantBitrate", Page::audioCompression, false, false, kAudioHead + kAudioTail},
        PageTextCase{"AudioVariableBitrate", Page::audioCompression, false, true, kAudioHead + QList<RowText>{kVBRQuality} + kAudioTail}),
    [](const auto& info) { return std::string(info.param.name); });

// The options of a compression page's pickers, in order, and how they read in each language.
struct OptionsCase {
    const char* name;
    Page page;
    const char* key;
    // The stored values as text, position by position with the two label lists. The form passes a
    // choice as an index, so this order decides which value a press stores.
    QStringList raws;
    QStringList french;
    QStringList english;
    // Whether the picker is expected as a segmented control; the rows with two or three short
    // labels are, the longer lists are not.
    bool segmented;
    int width;
};
class MediaSettingOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

// Splits the row's options into three parallel lists and compares each as a whole, which checks
// number and order together.
TEST_P(MediaSettingOptionsTest, OfferedInOrder) {
    const OptionsCase& c = GetParam();
    const MediaSettingsRow row = rowOf(c.page, QString::fromUtf8(c.key));
    QStringList raws, french, english;
    for (const MediaSettingsRow::Option& o : row.options) {
        // Option values are JSON values: most are enumeration names, but the sample rates are
        // numbers and are turned into decimal text to fit the same list.
        raws << (o.value.isString() ? o.value.toString() : QString::number(o.value.toInteger()));
        french << o.french;
        english << o.english;
    }
    EXPECT_EQ(raws, c.raws);
    EXPECT_EQ(french, c.french);
    EXPECT_EQ(english, c.english);
    EXPECT_EQ(row.segmented, c.segmented);
    EXPECT_EQ(row.width, c.width);
}

// These four lists serve as both the French and the English labels of their pickers, which
// therefore read the same in either language.
const QStringList kCodecs{u"H.264 (libx264)"_s, u"H.265 / HEVC (libx265)"_s, u"AV1 (libaom)"_s, u"VP9 (libvpx)"_s};
const QStringList kAudioCodecs{u"AAC (universel)"_s, u"Opus (efficace, web)"_s, u"AC3 / Dolby (TV/cinéma)"_s, u"MP3 (compatibilité max)"_s};
const QStringList kChroma{u"4:2:0 (défaut, petite taille)"_s, u"4:2:2 (pro, +qualité couleur)"_s, u"4:4:4 (max qualité, +taille)"_s};
// The digits are grouped with a comma in both languages, and the first entry, stored as 0, reads
// "Auto".
const QStringList kRates{u"Auto"_s, u"22,050 Hz"_s, u"32,000 Hz"_s, u"44,100 Hz"_s, u"48,000 Hz"_s, u"96,000 Hz"_s};

// Labels are compared letter by letter, including the French encoder presets, which are written
// "Equilibre" and "Qualite" without accents.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaSettingOptionsTest,
    ::testing::Values(
        OptionsCase{"Boost", Page::imageCompression, "compressionBoost", {u"standard"_s, u"strong"_s, u"maximum"_s},
                    {u"Standard"_s, u"Fort"_s, u"Maximum"_s}, {u"Standard"_s, u"Strong"_s, u"Maximum"_s}, true, 220},
        OptionsCase{"Chroma", Page::imageCompression, "imageChromaSubsampling", {u"yuv420"_s, u"yuv422"_s, u"yuv444"_s}, kChroma, kChroma, false, 130},
        OptionsCase{"EncoderPreset", Page::videoCompression, "videoEncodingPreset", {u"fast"_s, u"balanced"_s, u"quality"_s},
                    {u"Rapide"_s, u"Equilibre"_s, u"Qualite"_s}, {u"Fast"_s, u"Balanced"_s, u"Quality"_s}, true, 220},
        OptionsCase{"Codec", Page::videoCompression, "videoCodec", {u"h264"_s, u"h265"_s, u"av1"_s, u"vp9"_s}, kCodecs, kCodecs, false, 160},
        OptionsCase{"AudioCodec", Page::videoCompression, "videoAudioCodec", {u"aac"_s, u"opus"_s, u"ac3"_s, u"mp3"_s}, kAudioCodecs, kAudioCodecs,
                    false, 160},
        OptionsCase{"SampleRate", Page::audioCompression, "audioSampleRateHz",
                    {u"0"_s, u"22050"_s, u"32000"_s, u"44100"_s, u"48000"_s, u"96000"_s}, kRates, kRates, false, 160},
        OptionsCase{"BitrateMode", Page::audioCompression, "audioVBRMode", {u"cbr"_s, u"vbr"_s},
                    {u"CBR (débit constant)"_s, u"VBR (débit variable)"_s}, {u"CBR (constant bitrate)"_s, u"VBR (variable bitrate)"_s}, true, 160}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test beside the parameterized ones: those are registered under the "Cases/" prefix, so
// the shared suite name does not clash. It pins the stored values of the tunings and leaves their
// labels aside.
TEST(MediaSettingOptionsTest, TuningsInTheirEnumerationOrder) {
    QStringList raws;
    for (const MediaSettingsRow::Option& o : rowOf(Page::videoCompression, u"videoTuning"_s).options) raws << o.value.toString();
    EXPECT_EQ(raws, (QStringList{u"none"_s, u"film"_s, u"animation"_s, u"grain"_s, u"stillimage"_s, u"fastdecode"_s, u"zerolatency"_s}));
}

// Keeps the empty keys of headings and notes, so that a position in the result is also the row's
// position on the page. The adjacency check below relies on that.
QStringList keysOf(const QList<MediaSettingsRow>& rows) {
    QStringList out;
    for (const MediaSettingsRow& r : rows) out << r.key;
    return out;
}

TEST(MediaSettingsRowsTest, RowsFollowTheFieldsTheyDependOn) {
    MediaOptimizationAdvancedSettings s;
    // A fresh record uses the constant bitrate mode, so the row is absent until the next line
    // changes the mode.
    EXPECT_FALSE(keysOf(mediaSettingsRows(Page::audioCompression, s, false)).contains(u"audioVBRQuality"_s));
    s.audioVBRMode = MediaAudioVBRMode::vbr;
    const QList<MediaSettingsRow> vbr = mediaSettingsRows(Page::audioCompression, s, false);
    const QStringList keys = keysOf(vbr);
    ASSERT_TRUE(keys.contains(u"audioVBRQuality"_s));
    // The row must come directly after the picker that makes it appear, not merely somewhere on
    // the page.
    EXPECT_EQ(keys.indexOf(u"audioVBRQuality"_s), keys.indexOf(u"audioVBRMode"_s) + 1);
    EXPECT_EQ(vbr.last().kind, MediaSettingsRow::Kind::note);  // the tip stays last
    // Compress mode shows the note in place of the replace-original switch.
    EXPECT_FALSE(keysOf(mediaSettingsRows(Page::imageCompression, s, false)).contains(u"replaceOriginalFile"_s));
    // The last argument is the mode: true stands for convert, where the original may be kept or
    // replaced.
    EXPECT_TRUE(keysOf(mediaSettingsRows(Page::imageCompression, s, true)).contains(u"replaceOriginalFile"_s));
}

// A stepper's button rests only when the value sits on its bound; a stored value outside the
// range keeps both buttons, so that either brings it back.
struct ButtonsCase {
    const char* name;
    const char* key;
    qint64 value;
    bool minusEnabled;
    bool plusEnabled;
};
class MediaSettingButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

// Unlike the step tests, this one goes through the workspace state and the live form, and reads
// the flags that are given to the buttons.
TEST_P(MediaSettingButtonsTest, RestOnlyOnTheirBound) {
    const ButtonsCase& c = GetParam();
    MediaWorkspaceHarness h;
    h.state.setMediaSettingsTab(u"conversion"_s);
    h.state.setMediaShowAdvancedSettings(true);
    const QString key = QString::fromUtf8(c.key);
    // The form holds the rows of the page shown, so the sub-tab is worked out from the key's
    // prefix: "convertVideoCRF" needs the video page, "convertAudioBitrateKbps" the audio page,
    // and the image keys take the remaining branch.
    h.state.setMediaSettingsSubTab(key.startsWith(u"convertVideo"_s) ? u"video"_s : key.startsWith(u"convertAudio"_s) ? u"audio"_s : u"image"_s);
    // Writes the value straight into the record and not through the stepper, which would not move
    // up past the upper bound to reach the 50 that one of the rows needs.
    h.media->setMediaAdvancedSettings(withMediaSetting(MediaOptimizationAdvancedSettings{}, key, QJsonValue(c.value)));
    // Makes sure the model kept the value as it is. Had it been limited on the way in, the rows
    // outside the range would be testing a value on the bound.
    ASSERT_EQ(mediaSettingValue(h.media->mediaAdvancedSettings(), key).toInteger(), c.value);
    QVariantMap row;
    for (const QVariantMap& r : h.state.settingsForm()->rows()->rows())
        if (r.value(u"key"_s) == key) row = r;
    // An empty map means no row matched. Without this stop both flags would read false and a
    // missing row would look like two enabled buttons.
    ASSERT_FALSE(row.isEmpty());
    // The row tells when the value is on its bound, which is the opposite of the button being
    // enabled.
    EXPECT_EQ(!row.value(u"atMinimum"_s).toBool(), c.minusEnabled);
    EXPECT_EQ(!row.value(u"atMaximum"_s).toBool(), c.plusEnabled);
}

// The flags compare for equality with the bound. At 14 the minus button rests; at 10, which is
// lower still, both stay enabled, because plus leads to 11 and minus to 14. A resize value of 0 is
// an ordinary lower bound and rests its minus button as well.
INSTANTIATE_TEST_SUITE_P(Cases, MediaSettingButtonsTest,
                         ::testing::Values(ButtonsCase{"CrfOnTheFloor", "convertVideoCRF", 14, false, true},
                                           ButtonsCase{"CrfBelowTheFloor", "convertVideoCRF", 10, true, true},
                                           ButtonsCase{"CrfOnTheCeiling", "convertVideoCRF", 45, true, false},
                                           ButtonsCase{"CrfAboveTheCeiling", "convertVideoCRF", 50, true, true},
                                           ButtonsCase{"BitrateBelowTheFloor", "convertAudioBitrateKbps", 48, true, true},
                                           ButtonsCase{"BitrateInside", "convertAudioBitrateKbps", 192, true, true},
                                           ButtonsCase{"QualityOnTheCeiling", "convertImageQualityPercent", 100, true, false},
                                           ButtonsCase{"ResizeAtNoLimit", "convertImageMaxLongEdge", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ties the row definitions to the settings record: a misspelled key, or an option the record
// cannot decode, would otherwise give a control that changes nothing.
TEST(MediaSettingsRowsTest, EveryFieldKeyIsARealField) {
    // The JSON form of a default record serves as the list of field names that exist.
    const QJsonObject fields = MediaOptimizationAdvancedSettings{}.toJson();
    for (Page page : {Page::imageCompression, Page::videoCompression, Page::audioCompression, Page::pdfCompression,
                      Page::imageConversion, Page::videoConversion, Page::audioConversion}) {
        // Built in convert mode, so that the replace-original switch is among the rows checked.
        for (const MediaSettingsRow& r : mediaSettingsRows(page, MediaOptimizationAdvancedSettings{}, true)) {
            // Headings, notes and the quality profile have no field to look up.
            if (r.key.isEmpty()) continue;
            EXPECT_TRUE(fields.contains(r.key)) << r.key.toStdString();
            // Every offered choice decodes into the record.
            for (const MediaSettingsRow::Option& o : r.options)
                EXPECT_EQ(mediaSettingValue(withMediaSetting(MediaOptimizationAdvancedSettings{}, r.key, o.value), r.key), o.value)
                    << r.key.toStdString();
        }
    }
}

// Three ways for a value to be wrong: a name outside the enumeration, a key that does not exist,
// and a number given to a switch. In each case the function returns a record equal to the one it
// was given, so a bad value neither resets the field nor touches the others.
TEST(MediaSettingsRowsTest, AWrongValueLeavesTheRecordAlone) {
    const MediaOptimizationAdvancedSettings s;
    EXPECT_EQ(withMediaSetting(s, u"videoCodec"_s, QJsonValue(u"h999"_s)), s);
    EXPECT_EQ(withMediaSetting(s, u"noSuchField"_s, QJsonValue(3)), s);
    // A number is not read as true or false: 3 does not turn the switch on.
    EXPECT_EQ(withMediaSetting(s, u"audioForceMono"_s, QJsonValue(3)), s);
}

// Apple's hardware encoder is never in a Linux ffmpeg: both switches that ask for it say so
// under their title, in each language.
TEST(MediaSettingsRowsTest, TheHardwareEncoderSwitchesSayWhatLinuxDoes) {
    // The compression and the conversion page have separate fields for this switch, so both rows
    // are looked up and must carry the same sentence.
    for (const auto& [page, key] : {std::pair{Page::videoCompression, u"videoUseHardwareEncoder"_s},
                                    std::pair{Page::videoConversion, u"convertVideoUseHardwareEncoder"_s}}) {
        const MediaSettingsRow row = rowOf(page, key);
        EXPECT_EQ(row.kind, MediaSettingsRow::Kind::toggle) << key.toStdString();
        EXPECT_EQ(row.frenchDetail, u"VideoToolbox n'existe pas sous Linux : la vidéo est encodée par le logiciel."_s);
        EXPECT_EQ(row.englishDetail, u"VideoToolbox does not exist on Linux: the video is encoded in software."_s);
    }
}

// HE-AAC needs an encoder the distributions' ffmpeg leaves out: both switches say so.
TEST(MediaSettingsRowsTest, TheHEAACSwitchesSayWhatTheyNeed) {
    // The same sentence is expected on both pages, so a rewording has to reach both rows.
    for (const auto& [page, key] : {std::pair{Page::audioCompression, u"audioHEAAC"_s}, std::pair{Page::audioConversion, u"convertAudioHEAAC"_s}}) {
        const MediaSettingsRow row = rowOf(page, key);
        EXPECT_EQ(row.kind, MediaSettingsRow::Kind::toggle) << key.toStdString();
        EXPECT_EQ(row.frenchDetail, u"Nécessite l'encodeur libfdk_aac de ffmpeg, absent du ffmpeg de Debian : sans lui, l'AAC standard est utilisé."_s);
        EXPECT_EQ(row.englishDetail, u"Needs ffmpeg's libfdk_aac encoder, which Debian's ffmpeg lacks: without it, plain AAC is used."_s);
    }
}

// The tip that closes a page stands a little apart; the compress-mode note above it does not.
TEST(MediaSettingsRowsTest, ClosingTipsStandApart) {
    // These three pages end with a tip in compress mode. The image page is the telling one, since
    // its last two rows are both notes and only the second may have the extra space.
    for (Page page : {Page::imageCompression, Page::audioCompression, Page::pdfCompression}) {
        const QList<MediaSettingsRow> rows = mediaSettingsRows(page, MediaOptimizationAdvancedSettings{}, false);
        // Fatal, because taking the last row of an empty list is not allowed.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.last().kind, MediaSettingsRow::Kind::note);
        EXPECT_EQ(rows.last().topPadding, 4) << rows.last().english.toStdString();
        // Stops one short of the end, which leaves the tip out. Writing the bound as i + 1 < size
        // also avoids subtracting from the size.
        for (qsizetype i = 0; i + 1 < rows.size(); ++i) EXPECT_EQ(rows[i].topPadding, 0) << rows[i].english.toStdString();
    }
}

// The command line the job of this request would run (the target resolved as the job does).
QString commandFor(const MediaJobRequest& request, MediaAssetType kind, const QString& target = {}) {
    // The toolbox is built from fixed lists of tools and encoders, so the expected fragments are
    // tied to these names. A test for another codec may need its encoder added here.
    const auto tools = fakeMediaToolbox(allMediaTools(), QSet<QString>{u"libx264"_s, u"libx265"_s, u"libmp3lame"_s, u"aac"_s,
                                                                       u"libwebp"_s, u"libvorbis"_s});
    // Lower case, as the resolving of the target and the fallback for the output name both use it.
    const QString extension = QFileInfo(request.inputPath).suffix().toLower();
    MediaCommandRequest r;
    r.inputPath = request.inputPath;
    r.kind = kind;
    r.mode = request.mode;
    r.preset = request.preset;
    // A request can ask to keep the original format, so the builder is given the resolved format
    // and not the requested one.
    r.target = MediaJobRunner::resolvedMediaTargetFormat(kind, request.requestedTarget, extension);
    // An extension passed by the caller wins; then comes the one of the resolved format; a format
    // without an extension of its own falls back to the input's. The path is only text for the
    // command line, which is built here and not run.
    r.outputPath = u"/tmp/out."_s + (target.isEmpty() ? outputExtension(r.target).value_or(extension) : target);
    r.settings = request.settings;
    // If the builder gives no command the result is empty. An empty line contains no fragment, so
    // a test that expects a fragment to be absent has to check for that first.
    return MediaCommandBuilder(*tools).mediaConversionCommand(r).value_or(QString());
}

// Looks a field up among the rows of the page currently shown and returns a copy. A copy does not
// follow later changes, which is why the tests call this again after each edit.
QVariantMap formRow(MediaSettingsForm* form, const QString& key) {
    for (const QVariantMap& r : form->rows()->rows())
        if (r.value(u"key"_s) == key) return r;
    // An empty map stands for "no such row". Its values read as empty text or false, so the tests
    // on presence ask isEmpty.
    return {};
}

// Each test gets its own fixture and with it a new harness, so choices made in one test's sheet do
// not carry over in these objects.
class MediaSettingsFormTest : public ::testing::Test {
protected:
    // Has to be declared before the two references, which are bound to parts of it and are
    // initialized in the order of declaration.
    MediaWorkspaceHarness h;
    MediaWorkspaceState& s = h.state;
    MediaModel& m = *h.media;
};

// Follows one edit all the way: the button changes the record, the row shows the new value, the
// started job's request carries the settings, and the command line built from that request
// contains the number.
TEST_F(MediaSettingsFormTest, AStepInTheSheetChangesTheNextCompressionLine) {
    s.setMediaShowAdvancedSettings(true);
    MediaSettingsForm* form = s.settingsForm();
    EXPECT_EQ(formRow(form, u"imageMaxLongEdge"_s).value(u"valueText"_s), u"No limit"_s);
    EXPECT_TRUE(formRow(form, u"imageMaxLongEdge"_s).value(u"isDefault"_s).toBool());
    // Two presses of 100 each, from 0 to 200.
    form->step(u"imageMaxLongEdge"_s, 1);
    form->step(u"imageMaxLongEdge"_s, 1);
    EXPECT_EQ(m.mediaAdvancedSettings().imageMaxLongEdge, 200);
    EXPECT_EQ(formRow(form, u"imageMaxLongEdge"_s).value(u"valueText"_s), u"200 px"_s);
    EXPECT_FALSE(formRow(form, u"imageMaxLongEdge"_s).value(u"isDefault"_s).toBool());

    const QString photo = h.file(u"photo.jpg"_s);
    m.addMediaInputFiles({photo});
    s.startFilePaneJobs();
    // Collects the job requests made by the start, so that their contents can be checked.
    const QList<MediaJobRequest> requests = h.takeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].settings.imageMaxLongEdge, 200);
    // In ImageMagick's geometry the ">" shrinks larger images only, so the setting acts as a
    // maximum and small pictures are not enlarged. The quotes keep a shell from taking that sign
    // as a redirection.
    EXPECT_TRUE(commandFor(requests[0], MediaAssetType::image, u"jpg"_s).contains(u"-resize '200x200>'"_s));
}

// Does the same for the conversion fields, with the three kinds of control a form has: a picker, a
// stepper and a switch.
TEST_F(MediaSettingsFormTest, ChoicesAndSwitchesReachTheConversionLine) {
    s.selectManualMode(u"convert"_s);
    s.setMediaSettingsTab(u"conversion"_s);
    s.setMediaSettingsSubTab(u"video"_s);
    s.setMediaShowAdvancedSettings(true);
    MediaSettingsForm* form = s.settingsForm();
    const QVariantMap codec = formRow(form, u"convertVideoCodec"_s);
    // The picker is driven by index, so the label at index 1 is checked first; if the order
    // changed, the test would stop here and not go on with another codec.
    ASSERT_EQ(codec.value(u"choices"_s).toStringList().value(1), u"H.265 / HEVC (libx265)"_s);
    form->choose(u"convertVideoCodec"_s, 1);
    // One step from the default of 23 to 24.
    form->step(u"convertVideoCRF"_s, 1);
    form->setToggle(u"convertVideoRemoveAudio"_s, true);
    EXPECT_EQ(m.mediaAdvancedSettings().convertVideoCodec, MediaVideoCodec::h265);
    EXPECT_EQ(formRow(form, u"convertVideoCRF"_s).value(u"valueText"_s), u"24"_s);

    const QString clip = h.file(u"clip.mov"_s);
    m.addMediaInputFiles({clip});
    // The conversion target is set for this one file, separately from the settings in the sheet.
    m.setManualTargetFormat(MediaOptimizationTargetFormat::mp4, clip);
    s.startFilePaneJobs();
    const QList<MediaJobRequest> requests = h.takeRequests();
    ASSERT_EQ(requests.size(), 1);
    const QString line = commandFor(requests[0], MediaAssetType::video, u"mp4"_s);
    EXPECT_TRUE(line.contains(u"libx265"_s)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"-crf 24"_s)) << line.toStdString();
    // The ffmpeg option that leaves the sound out of the output.
    EXPECT_TRUE(line.contains(u"-an"_s)) << line.toStdString();
}

// The conversion tab has no PDF page. Arriving there with that sub-tab selected moves to the image
// page, and asking for it there is ignored.
TEST_F(MediaSettingsFormTest, TabsOfferTheirPagesAndResetRestoresDefaults) {
    s.setMediaShowAdvancedSettings(true);
    s.setMediaSettingsSubTab(u"pdf"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"pdf"_s);
    EXPECT_FALSE(formRow(s.settingsForm(), u"pdfImageExportDPI"_s).isEmpty());
    s.setMediaSettingsTab(u"conversion"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"image"_s);
    EXPECT_FALSE(s.settingsSubTabs().contains(u"pdf"_s));
    s.setMediaSettingsSubTab(u"pdf"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"image"_s);
    EXPECT_EQ(s.settingsFooterText(), u"Conversion • Image"_s);
    // Only the harness's language is switched here. The sub-tab change on the next line builds the
    // rows again, and they come out in French.
    h.french = true;
    s.setMediaSettingsSubTab(u"video"_s);
    EXPECT_EQ(s.settingsFooterText(), u"Conversion • Vidéo"_s);
    EXPECT_EQ(formRow(s.settingsForm(), u"convertVideoCRF"_s).value(u"title"_s), u"CRF vidéo de conversion"_s);
    s.setMediaSettingsTab(u"presets"_s);
    // The presets tab has no sub-pages, so its footer stays empty.
    EXPECT_EQ(s.settingsFooterText(), QString());

    s.settingsForm()->step(u"convertVideoCRF"_s, 1);
    // The quality profile is kept apart from the settings record, so Reset has to restore both,
    // and both are checked.
    m.setMediaQualityPreset(MediaQualityPreset::aggressive);
    s.resetMediaSettings();
    EXPECT_EQ(m.mediaAdvancedSettings(), MediaOptimizationAdvancedSettings{});
    EXPECT_EQ(m.mediaQualityPreset(), MediaQualityPreset::balanced);
}

// A press at a bound and a quality profile choice leave the settings record alone: nothing to
// persist, nothing to re-estimate.
TEST_F(MediaSettingsFormTest, AStepAtABoundOrAProfileChoiceLeavesTheRecord) {
    s.setMediaShowAdvancedSettings(true);
    // Counts the model's change signal, which shows whether a press really led to a new record.
    int changes = 0;
    QObject::connect(&m, &MediaModel::mediaAdvancedSettingsChanged, [&] { ++changes; });
    MediaSettingsForm* form = s.settingsForm();
    // Both fields start at 0, their lower bound, so neither press may raise the signal. The count
    // of 12 further down includes these two presses and would be higher if one did.
    form->step(u"imageQualityOverridePercent"_s, -1);
    form->step(u"imageMaxLongEdge"_s, -1);
    s.setMediaSettingsSubTab(u"audio"_s);
    for (int i = 0; i < 20; ++i) form->step(u"audioBitrateKbps"_s, 1);
    EXPECT_EQ(changes, 12);  // 128 to 320 in steps of 16; the last presses change nothing
    EXPECT_EQ(m.mediaAdvancedSettings().audioBitrateKbps, 320);
    s.setMediaSettingsSubTab(u"video"_s);
    form->step(u"videoCRFOverride"_s, 1);
    // Taken after the CRF step, so the comparison below also shows that this override survives the
    // choice of a profile.
    const MediaOptimizationAdvancedSettings before = m.mediaAdvancedSettings();
    // Index 2 is the aggressive profile. Choosing it changes the profile alone.
    form->chooseQuality(2);
    EXPECT_EQ(m.mediaQualityPreset(), MediaQualityPreset::aggressive);
    EXPECT_EQ(m.mediaAdvancedSettings(), before);
    // A forced CRF keeps its own value and is still not drawn as the default, although the profile
    // beneath it has changed.
    EXPECT_EQ(formRow(form, u"videoCRFOverride"_s).value(u"valueText"_s), u"1"_s);
    EXPECT_EQ(formRow(form, u"videoCRFOverride"_s).value(u"isDefault"_s), false);
}

// The VBR quality row comes with the variable mode and goes with the constant one; its value
// waits meanwhile. Muting a video's sound hides nothing.
TEST_F(MediaSettingsFormTest, RowsComeAndGoWithTheValuesTheyHangOn) {
    s.setMediaSettingsSubTab(u"audio"_s);
    s.setMediaShowAdvancedSettings(true);
    MediaSettingsForm* form = s.settingsForm();
    EXPECT_EQ(formRow(form, u"audioBitrateKbps"_s).value(u"valueText"_s), u"128 kbps"_s);
    // Index 0 is "Auto" for the sample rate and the constant mode for the bitrate on the next
    // line.
    EXPECT_EQ(formRow(form, u"audioSampleRateHz"_s).value(u"choiceIndex"_s), 0);
    EXPECT_EQ(formRow(form, u"audioVBRMode"_s).value(u"choiceIndex"_s), 0);
    EXPECT_EQ(formRow(form, u"audioFlacCompressionLevel"_s).value(u"valueText"_s), u"5"_s);
    EXPECT_TRUE(formRow(form, u"audioVBRQuality"_s).isEmpty());
    form->choose(u"audioVBRMode"_s, 1);
    ASSERT_FALSE(formRow(form, u"audioVBRQuality"_s).isEmpty());
    // Moves the hidden-to-be value away from its starting point, so that keeping it can be told
    // apart from resetting it.
    form->step(u"audioVBRQuality"_s, 1);
    // Remembered and not written as a number, so the check below does not depend on the field's
    // default.
    const int quality = m.mediaAdvancedSettings().audioVBRQuality;
    form->choose(u"audioVBRMode"_s, 0);
    EXPECT_TRUE(formRow(form, u"audioVBRQuality"_s).isEmpty());
    // Hiding the row does not clear its field: the value comes back when the variable mode is
    // chosen again.
    EXPECT_EQ(m.mediaAdvancedSettings().audioVBRQuality, quality);
    EXPECT_EQ(form->rows()->row(form->rows()->count() - 1).value(u"rowKind"_s), u"note"_s);

    s.setMediaSettingsSubTab(u"video"_s);
    // The number of rows before the switch is turned; the page must have as many afterwards.
    const int rows = form->rows()->count();
    form->setToggle(u"removeAudioTrackForVideo"_s, true);
    EXPECT_EQ(form->rows()->count(), rows);
    // The audio codec can still be chosen while the sound is muted. Index 1 is Opus.
    form->choose(u"videoAudioCodec"_s, 1);
    EXPECT_EQ(m.mediaAdvancedSettings().videoAudioCodec, MediaAudioCodecForVideo::opus);
}

// Reset puts every field and the profile back and leaves the sheet open where it was.
TEST_F(MediaSettingsFormTest, ResetKeepsTheSheetWhereItIs) {
    s.setMediaSettingsSubTab(u"audio"_s);
    s.setMediaShowAdvancedSettings(true);
    // Turns on the mode that brings an extra row, so Reset has to rebuild the page as well as the
    // values.
    s.settingsForm()->choose(u"audioVBRMode"_s, 1);
    m.setMediaQualityPreset(MediaQualityPreset::custom);
    s.resetMediaSettings();
    // Reset is about values. The sheet stays open and both tab selections remain, so the user sees
    // the defaults on the same page.
    EXPECT_TRUE(s.mediaShowAdvancedSettings());
    EXPECT_EQ(s.mediaSettingsTab(), u"compression"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"audio"_s);
    EXPECT_EQ(m.mediaQualityPreset(), MediaQualityPreset::balanced);
    EXPECT_EQ(formRow(s.settingsForm(), u"audioVBRMode"_s).value(u"choiceIndex"_s), 0);
    EXPECT_TRUE(formRow(s.settingsForm(), u"audioVBRQuality"_s).isEmpty());
    // The quality profile row has no key, so it is found by its kind and not with the lookup
    // helper.
    for (const QVariantMap& row : s.settingsForm()->rows()->rows())
        if (row.value(u"rowKind"_s) == u"quality"_s) {
            EXPECT_EQ(row.value(u"choiceIndex"_s), 1) << "the profile reads Balanced";
        }
}

// The settings are written a moment after the last change; closing the sheet writes what is
// still waiting at once, and a write that has nothing waiting writes nothing.
TEST_F(MediaSettingsFormTest, ClosingTheSheetWritesTheLastEditAtOnce) {
    SettingsStore& store = SettingsStore::standard();
    // One hour in milliseconds, so the delayed write cannot happen by itself during the test and
    // only the closing can cause it.
    m.advancedPersistDebounceMs = 3600000;
    s.setMediaSettingsSubTab(u"audio"_s);
    s.setMediaShowAdvancedSettings(true);
    // A marker outside the field's range of 64 to 320. The steppers cannot produce it, so reading
    // it back proves that nothing was written in between.
    store.setInteger(mediaAdvancedAudioBitrateDefaultsKey, 999);
    s.settingsForm()->step(u"audioBitrateKbps"_s, 1);
    s.settingsForm()->step(u"audioBitrateKbps"_s, 1);
    EXPECT_EQ(store.integerValue(mediaAdvancedAudioBitrateDefaultsKey), 999) << "still waiting for its delay";
    // Closing must write the last value and not the first: 128 + 16 + 16 = 160.
    s.setMediaShowAdvancedSettings(false);
    EXPECT_EQ(store.integerValue(mediaAdvancedAudioBitrateDefaultsKey), 160);
    // Puts the marker back to catch a second write. The closing has used up the pending one, so a
    // flush now must leave the store as it is.
    store.setInteger(mediaAdvancedAudioBitrateDefaultsKey, 999);
    m.flushMediaAdvancedSettings();
    EXPECT_EQ(store.integerValue(mediaAdvancedAudioBitrateDefaultsKey), 999) << "written once";
}

// A change of language while the sheet is open redraws every pair at once; the one-language
// labels ("Auto", the codecs) stay as they are, and so do the values.
TEST_F(MediaSettingsFormTest, TheOpenSheetFollowsALanguageChange) {
    s.setMediaSettingsSubTab(u"video"_s);
    s.setMediaShowAdvancedSettings(true);
    MediaSettingsForm* form = s.settingsForm();
    // Reads nine texts again from the form on each call, so the two languages can be compared as
    // whole lists. It covers a heading, a title, a subtitle, values, picker labels and the footer.
    const auto read = [&] {
        const QVariantMap crf = formRow(form, u"videoCRFOverride"_s);
        return QStringList{form->rows()->row(0).value(u"title"_s).toString(), crf.value(u"title"_s).toString(),
                           crf.value(u"detail"_s).toString(), crf.value(u"valueText"_s).toString(),
                           formRow(form, u"videoMaxFPS"_s).value(u"valueText"_s).toString(),
                           formRow(form, u"videoCodec"_s).value(u"choices"_s).toStringList().value(0),
                           formRow(form, u"videoEncodingPreset"_s).value(u"choices"_s).toStringList().value(2),
                           formRow(form, u"removeAudioTrackForVideo"_s).value(u"title"_s).toString(), s.settingsFooterText()};
    };
    EXPECT_EQ(read(), (QStringList{u"Encoder"_s, u"Forced CRF (Constant Rate Factor)"_s, u"0 = auto, 14–45 (higher = more compressed)"_s,
                                   u"Auto"_s, u"No limit"_s, u"H.264 (libx264)"_s, u"Quality"_s, u"Remove audio track (mute video)"_s,
                                   u"Compression • Video"_s}));
    h.french = true;
    // Changing the harness's flag alone does not redraw the sheet here; this call stands for the
    // notice that the language has changed.
    s.languageDidChange();
    // The values that read "Auto" and the codec name are equal in both lists, while "No limit" has
    // a French form and does change.
    EXPECT_EQ(read(), (QStringList{u"Encodeur"_s, u"CRF forcé (Constant Rate Factor)"_s, u"0 = auto, 14–45 (plus haut = plus compressé)"_s,
                                   u"Auto"_s, u"Aucune limite"_s, u"H.264 (libx264)"_s, u"Qualite"_s,
                                   u"Supprimer la piste audio (vidéo muette)"_s, u"Compression • Vidéo"_s}));
    EXPECT_EQ(s.mediaSettingsSubTab(), u"video"_s);
    // Redrawing goes through the rows only; the record is still the default one.
    EXPECT_EQ(m.mediaAdvancedSettings(), MediaOptimizationAdvancedSettings{});
}

TEST_F(MediaSettingsFormTest, PresetsSaveApplyAndDelete) {
    s.setMediaShowAdvancedSettings(true);
    // One step from "Auto", 0 to 5, which gives the preset a value that can be recognized after
    // the reset.
    s.settingsForm()->step(u"imageQualityOverridePercent"_s, 1);
    s.setMediaPresetDraftName(u"Web"_s);
    s.savePreset();
    // Saving empties the name field, ready for the next preset.
    EXPECT_EQ(s.mediaPresetDraftName(), QString());
    ASSERT_EQ(s.presetRows()->count(), 1);
    EXPECT_EQ(s.presetRows()->row(0).value(u"name"_s), u"Web"_s);

    // Puts the live settings back to their defaults. The preset is stored apart from them and has
    // to survive this.
    s.resetMediaSettings();
    s.setMediaSettingsTab(u"presets"_s);
    // Presets are addressed by the id in their row, not by name or position.
    s.applyPreset(s.presetRows()->row(0).value(u"rowId"_s).toString());
    EXPECT_EQ(m.mediaAdvancedSettings().imageQualityOverridePercent, 5);
    // Applying a preset selects the custom profile, although the reset above had just left the
    // balanced one.
    EXPECT_EQ(m.mediaQualityPreset(), MediaQualityPreset::custom);
    // Applying also leaves the presets tab and shows the compression settings.
    EXPECT_EQ(s.mediaSettingsTab(), u"compression"_s);

    s.deletePreset(s.presetRows()->row(0).value(u"rowId"_s).toString());
    EXPECT_EQ(s.presetRows()->count(), 0);
}

// The sheet for one file edits a draft. Close drops it, Apply stores it for that file, and Reset
// removes what was stored; the two command lines at the end show the result of all three.
TEST_F(MediaSettingsFormTest, PerFileDraftAppliesToItsFileOnly) {
    s.selectManualMode(u"convert"_s);
    const QString one = h.file(u"one.mp4"_s), two = h.file(u"two.mp4"_s);
    m.addMediaInputFiles({one, two});
    m.setManualTargetFormat(MediaOptimizationTargetFormat::mp4, one);
    m.setManualTargetFormat(MediaOptimizationTargetFormat::mp4, two);

    s.openMediaPerFileSettings(one);
    EXPECT_EQ(s.perFileName(), u"one.mp4"_s);
    EXPECT_FALSE(s.perFileHasOwnSettings());
    MediaSettingsForm* form = s.perFileForm();
    // At 0 a stepper in this sheet reads "Auto", where the global page says "No limit" for the
    // same field.
    EXPECT_EQ(formRow(form, u"convertVideoMaxLongEdge"_s).value(u"valueText"_s), u"Auto"_s);
    // Two steps down that are meant to be thrown away: 23 to 21 in the draft only.
    form->step(u"convertVideoCRF"_s, -1);
    form->step(u"convertVideoCRF"_s, -1);
    // Nothing is stored before Apply.
    EXPECT_FALSE(m.hasMediaPerFileSettings(one));
    EXPECT_EQ(m.mediaAdvancedSettings().convertVideoCRF, 23);
    s.closeMediaPerFileSettings();
    EXPECT_FALSE(m.hasMediaPerFileSettings(one));

    // Opening again starts from the effective settings and not from the dropped draft. The single
    // step below therefore leads from 23 to 22, and not from 21 to 20.
    s.openMediaPerFileSettings(one);
    s.perFileForm()->step(u"convertVideoCRF"_s, -1);
    s.applyMediaPerFileSettings();
    // Applying also closes the sheet, which shows as an empty path.
    EXPECT_EQ(s.mediaPerFileSettingsPath(), QString());
    EXPECT_TRUE(m.hasMediaPerFileSettings(one));
    s.openMediaPerFileSettings(one);
    // The flag is read on opening, so the sheet is opened once more to see the stored override.
    EXPECT_TRUE(s.perFileHasOwnSettings());
    s.closeMediaPerFileSettings();
    // Reset drops a file's own settings.
    s.openMediaPerFileSettings(two);
    // Stores 24 for the second file, so the reset has something to remove; its line must end up
    // with the global 23.
    s.perFileForm()->step(u"convertVideoCRF"_s, 1);
    s.applyMediaPerFileSettings();
    s.openMediaPerFileSettings(two);
    s.resetMediaPerFileSettings();
    EXPECT_FALSE(m.hasMediaPerFileSettings(two));

    s.startFilePaneJobs();
    QList<MediaJobRequest> requests = h.takeRequests();
    ASSERT_EQ(requests.size(), 2);
    // Sorted by path, so that the checks do not depend on the order in which the jobs were
    // started. Both files differ only in name, and "one" comes before "two".
    std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a.inputPath < b.inputPath; });
    EXPECT_TRUE(commandFor(requests[0], MediaAssetType::video, u"mp4"_s).contains(u"-crf 22"_s));
    EXPECT_TRUE(commandFor(requests[1], MediaAssetType::video, u"mp4"_s).contains(u"-crf 23"_s));
}


// A sub-tab chosen earlier stays selected while the sheet is closed. Here it is the PDF one, which
// the conversion tab does not offer, and the sheet is then opened directly on that tab.
TEST_F(MediaSettingsFormTest, OpeningOnConversionKeepsALeftOverPdfSubTab) {
    s.setMediaShowAdvancedSettings(true);
    s.setMediaSettingsSubTab(u"pdf"_s);
    s.setMediaShowAdvancedSettings(false);
    s.selectManualMode(u"convert"_s);
    s.openMediaSettingsForOperationMode();
    // The opening itself runs no tab rule: the image conversion page, no chip lit.
    EXPECT_EQ(s.mediaSettingsTab(), u"conversion"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"pdf"_s);
    // With no PDF page to show, the form falls back to the image conversion rows, while the stored
    // sub-tab and the footer still say PDF.
    EXPECT_FALSE(formRow(s.settingsForm(), u"convertImageQualityPercent"_s).isEmpty());
    EXPECT_EQ(s.settingsFooterText(), u"Conversion • PDF"_s);
    // A change made in the open sheet does run it.
    s.setMediaSettingsTab(u"compression"_s);
    // The tab has to leave conversion and come back for this to count as a change.
    s.setMediaSettingsTab(u"conversion"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"image"_s);
}

// --- The per-file sheet ----------------------------------------------------------------------

struct PerFileRowsCase {
    const char* name;
    MediaAssetType type;
    // Without a dot; together with the type it decides about the rows for single formats, such as
    // progressive JPEG or the FLAC level.
    const char* extension;
    bool convert;
    QStringList keys;  // the fields of the rows, in order
};
class MediaPerFileRowsTest : public ::testing::TestWithParam<PerFileRowsCase> {};

// Checks the parts that the per-file sheets share, the opening note, the way steppers read and the
// "General" heading, and then the exact order of the fields for this kind of file.
TEST_P(MediaPerFileRowsTest, OffersTheRowsOfItsKindExtensionAndMode) {
    const PerFileRowsCase& c = GetParam();
    const QList<MediaSettingsRow> rows = mediaPerFileSettingsRows(c.type, QString::fromUtf8(c.extension), c.convert);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().kind, MediaSettingsRow::Kind::note);
    EXPECT_EQ(rows.first().english, u"These settings apply only to this file. Leave unchanged to use global settings."_s);
    QStringList keys;
    for (const MediaSettingsRow& r : rows) {
        // Only rows that edit a field are collected, so the expected lists need not repeat
        // headings and notes.
        if (!r.key.isEmpty()) keys << r.key;
        // Every per-file stepper reads "Auto" at 0 and its bare number otherwise.
        if (r.kind == MediaSettingsRow::Kind::stepper) {
            EXPECT_EQ(mediaSettingValueText(r, 0, true), u"Auto"_s) << r.key.toStdString();
            // No unit is added here, unlike on the global pages, where the same number would read
            // "120 px" or "120 kbps".
            EXPECT_EQ(mediaSettingValueText(r, 120, false), u"120"_s) << r.key.toStdString();
        }
    }
    EXPECT_EQ(keys, c.keys);
    const auto general = std::find_if(rows.cbegin(), rows.cend(), [](const MediaSettingsRow& r) { return r.english == u"General"_s; });
    // Fatal, because the next line reads through the iterator and the end of the list holds no
    // row.
    ASSERT_NE(general, rows.cend());
    EXPECT_EQ(general->french, u"Général"_s);
}

// In convert mode the sheet switches to the "convert" fields and adds the replace-original switch
// at the end; keeping the file dates is one shared field in both modes. The extension adds single
// rows: "jpeg" brings the progressive switch, "webp" the lossless one and "flac" the compression
// level. A file of another type is left with the date switch alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaPerFileRowsTest,
    ::testing::Values(
        PerFileRowsCase{"OtherFileOnlyGeneral", MediaAssetType::other, "txt", false, {u"preserveFileDates"_s}},
        PerFileRowsCase{"PngCompress", MediaAssetType::image, "png", false,
                        {u"imageQualityOverridePercent"_s, u"imageMaxLongEdge"_s, u"imageConvertToGrayscale"_s, u"stripMetadata"_s,
                         u"preserveFileDates"_s}},
        PerFileRowsCase{"PngConvertDropsGrayscaleAddsReplace", MediaAssetType::image, "png", true,
                        {u"convertImageQualityPercent"_s, u"convertImageMaxLongEdge"_s, u"convertImageStripMetadata"_s,
                         u"preserveFileDates"_s, u"replaceOriginalFile"_s}},
        PerFileRowsCase{"JpegGetsProgressive", MediaAssetType::image, "jpeg", false,
                        {u"imageQualityOverridePercent"_s, u"imageMaxLongEdge"_s, u"imageConvertToGrayscale"_s, u"imageProgressiveJPEG"_s,
                         u"stripMetadata"_s, u"preserveFileDates"_s}},
        PerFileRowsCase{"WebpGetsLosslessNotProgressive", MediaAssetType::image, "webp", false,
                        {u"imageQualityOverridePercent"_s, u"imageMaxLongEdge"_s, u"imageConvertToGrayscale"_s, u"imageWebPLossless"_s,
                         u"stripMetadata"_s, u"preserveFileDates"_s}},
        PerFileRowsCase{"VideoCompress", MediaAssetType::video, "mp4", false,
                        {u"videoCRFOverride"_s, u"videoMaxLongEdge"_s, u"videoMaxFPS"_s, u"removeAudioTrackForVideo"_s, u"preserveFileDates"_s}},
        PerFileRowsCase{"VideoConvert", MediaAssetType::video, "mov", true,
                        {u"convertVideoCRF"_s, u"convertVideoMaxLongEdge"_s, u"convertVideoMaxFPS"_s, u"convertVideoRemoveAudio"_s,
                         u"preserveFileDates"_s, u"replaceOriginalFile"_s}},
        PerFileRowsCase{"Mp3HasNoFlacLevel", MediaAssetType::audio, "mp3", false,
                        {u"audioBitrateKbps"_s, u"audioForceMono"_s, u"audioNormalizeLoudness"_s, u"preserveFileDates"_s}},
        PerFileRowsCase{"FlacGetsItsLevel", MediaAssetType::audio, "flac", true,
                        {u"convertAudioBitrateKbps"_s, u"convertAudioForceMono"_s, u"convertAudioNormalizeLoudness"_s,
                         u"convertAudioFlacCompressionLevel"_s, u"preserveFileDates"_s, u"replaceOriginalFile"_s}},
        PerFileRowsCase{"Pdf", MediaAssetType::pdf, "pdf", false,
                        {u"pdfImageExportDPI"_s, u"pdfSubsetFonts"_s, u"pdfLinearize"_s, u"preserveFileDates"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// As the step cases above, but the row is looked up by file type and extension, since this sheet
// has its own ranges and steps.
struct PerFileStepCase {
    const char* name;
    MediaAssetType type;
    const char* extension;
    const char* key;
    qint64 value;
    int direction;
    qint64 expected;
    const char* text;  // of the expected value
};
class MediaPerFileStepTest : public ::testing::TestWithParam<PerFileStepCase> {};

// The rows are built in compress mode. Besides the step and the text, it checks that a value is
// drawn as the default exactly when it is 0, which holds for every stepper in this table.
TEST_P(MediaPerFileStepTest, ClampsOnItsOwnSideOnly) {
    const PerFileStepCase& c = GetParam();
    const QString key = QString::fromUtf8(c.key);
    const QList<MediaSettingsRow> rows = mediaPerFileSettingsRows(c.type, QString::fromUtf8(c.extension), false);
    const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const MediaSettingsRow& r) { return r.key == key; });
    // Fatal, because the row is used through this iterator right below.
    ASSERT_NE(row, rows.cend());
    EXPECT_EQ(steppedMediaSetting(*row, c.value, c.direction), c.expected);
    EXPECT_EQ(mediaSettingValueText(*row, c.expected, false), QString::fromUtf8(c.text));
    EXPECT_EQ(mediaSettingShowsDefault(*row, c.expected), c.expected == 0);
}

// The limit again applies only in the direction of the press. A bitrate of 0 minus 16 is raised to
// the floor of 64, but 0 plus 16 stays at 16, below that floor. The DPI moves by 12 here and not
// by 8 as on the global page, so 170 goes to 182 and not to 178. A FLAC level of 0 reads "Auto" in
// this sheet, where the global page shows "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaPerFileStepTest,
    ::testing::Values(
        PerFileStepCase{"QualityTopStays", MediaAssetType::image, "jpg", "imageQualityOverridePercent", 100, 1, 100, "100"},
        PerFileStepCase{"QualityZeroStays", MediaAssetType::image, "jpg", "imageQualityOverridePercent", 0, -1, 0, "Auto"},
        PerFileStepCase{"QualityOffGridIsNotRounded", MediaAssetType::image, "jpg", "imageQualityOverridePercent", 82, 1, 87, "87"},
        PerFileStepCase{"VideoResolutionCapsAtTheTop", MediaAssetType::video, "mp4", "videoMaxLongEdge", 8100, 1, 8192, "8192"},
        PerFileStepCase{"FpsTopStays", MediaAssetType::video, "mp4", "videoMaxFPS", 120, 1, 120, "120"},
        PerFileStepCase{"BitrateFromZeroDownIsTheFloor", MediaAssetType::audio, "mp3", "audioBitrateKbps", 0, -1, 64, "64"},
        PerFileStepCase{"BitrateFromZeroUpIsOneStep", MediaAssetType::audio, "mp3", "audioBitrateKbps", 0, 1, 16, "16"},
        PerFileStepCase{"DpiFloorStays", MediaAssetType::pdf, "pdf", "pdfImageExportDPI", 72, -1, 72, "72"},
        PerFileStepCase{"DpiCeilingStays", MediaAssetType::pdf, "pdf", "pdfImageExportDPI", 600, 1, 600, "600"},
        PerFileStepCase{"DpiStepsByTwelve", MediaAssetType::pdf, "pdf", "pdfImageExportDPI", 170, 1, 182, "182"},
        PerFileStepCase{"FlacLevelZeroReadsAuto", MediaAssetType::audio, "flac", "audioFlacCompressionLevel", 1, -1, 0, "Auto"}),
    [](const auto& info) { return std::string(info.param.name); });

// One field set in one file's sheet reaches that file's command line and no other file's.
struct PerFileLineCase {
    const char* name;
    const char* file;
    // A second file of the same kind that keeps the global settings. It is there for comparison
    // and must not be affected by the edit.
    const char* other;
    bool convert;
    MediaOptimizationTargetFormat target;  // of both files, in convert mode
    // The change to make in the open sheet, given as a function so that one table can mix steps
    // and switches.
    std::function<void(MediaSettingsForm&)> edit;
    // Part of the command line that the edit must add, or remove when the next field is false.
    const char* fragment;
    bool present = true;  // in the file's line (the other file's line has the opposite)
};

// Makes an edit that presses one button several times. It captures by copy because it runs long
// after this function has returned; the copied key is still only a pointer, which is fine for the
// string literals passed in.
std::function<void(MediaSettingsForm&)> steps(const char* key, int count, int direction = 1) {
    return [=](MediaSettingsForm& f) {
        for (int i = 0; i < count; ++i) f.step(QString::fromUtf8(key), direction);
    };
}
// Makes an edit that sets a switch to a given state. It sets and does not flip, so the result does
// not depend on the field's default.
std::function<void(MediaSettingsForm&)> turn(const char* key, bool on) {
    return [=](MediaSettingsForm& f) { f.setToggle(QString::fromUtf8(key), on); };
}

class MediaPerFileLineTest : public ::testing::TestWithParam<PerFileLineCase> {
protected:
    // A new harness for each row of the table, so an override stored by one case cannot reach the
    // next.
    MediaWorkspaceHarness h;
};

TEST_P(MediaPerFileLineTest, ReachesOnlyItsFilesLine) {
    const PerFileLineCase& c = GetParam();
    MediaWorkspaceState& s = h.state;
    // The mode is chosen before the sheet is opened, because it decides whether the compression or
    // the conversion rows are offered.
    if (c.convert) s.selectManualMode(u"convert"_s);
    const QString file = h.file(QString::fromUtf8(c.file)), other = h.file(QString::fromUtf8(c.other));
    h.media->addMediaInputFiles({file, other});
    if (c.convert) {
        h.media->setManualTargetFormat(c.target, file);
        h.media->setManualTargetFormat(c.target, other);
    }
    // Only the first file's sheet is opened and applied; the second file goes into its job with
    // the global settings.
    s.openMediaPerFileSettings(file);
    c.edit(*s.perFileForm());
    s.applyMediaPerFileSettings();
    s.startFilePaneJobs();
    const QList<MediaJobRequest> requests = h.takeRequests();
    ASSERT_EQ(requests.size(), 2);
    const MediaAssetType kind = mediaAssetTypeOfPath(file);
    QString own, others;
    // The conditional picks which of the two strings receives the line, so the order of the
    // requests does not matter. Both lines are built with the first file's kind, which is why a
    // case has to pair files of the same kind.
    for (const MediaJobRequest& r : requests) (r.inputPath == file ? own : others) = commandFor(r, kind);
    // An empty line contains no fragment and would satisfy the check for absence without proving
    // anything.
    ASSERT_FALSE(own.isEmpty());
    ASSERT_FALSE(others.isEmpty());
    const QString fragment = QString::fromUtf8(c.fragment);
    EXPECT_EQ(own.contains(fragment), c.present) << own.toStdString();
    // The opposite is required of the other file. This shows that the edit stayed with its file,
    // and also that the fragment is not in the line by default.
    EXPECT_EQ(others.contains(fragment), !c.present) << others.toStdString();
}

using F = MediaOptimizationTargetFormat;
// The number of presses leads from the default to the expected fragment: ten steps of 5 from 0
// give quality 50, four steps of 16 from 128 give 192k, three levels from 5 give FLAC level 8, and
// one step of 12 from 170 gives 182 DPI. Where the last argument is false, the default line has
// the option and the edit removes it, as with " -strip". The spaces in some fragments keep them
// from matching inside a longer word: " -an " is found only as a separate option.
INSTANTIATE_TEST_SUITE_P(
    Fields, MediaPerFileLineTest,
    ::testing::Values(
        PerFileLineCase{"ForcedQuality", "photo.jpg", "other.jpg", false, F::keepOriginal, steps("imageQualityOverridePercent", 10), "-quality 50"},
        PerFileLineCase{"MaxDimension", "photo.jpg", "other.jpg", false, F::keepOriginal, steps("imageMaxLongEdge", 2), "-resize '200x200>'"},
        PerFileLineCase{"MaxDimensionOfAWebP", "photo.webp", "other.webp", false, F::keepOriginal, steps("imageMaxLongEdge", 3), "min(iw,300)"},
        PerFileLineCase{"Grayscale", "photo.png", "other.png", false, F::keepOriginal, turn("imageConvertToGrayscale", true), " -colorspace Gray"},
        PerFileLineCase{"WebPLossless", "photo.webp", "other.webp", false, F::keepOriginal, turn("imageWebPLossless", true), " -lossless 1"},
        PerFileLineCase{"ProgressiveJpeg", "photo.jpg", "other.jpg", false, F::keepOriginal, turn("imageProgressiveJPEG", true), " -interlace Plane"},
        PerFileLineCase{"KeepsExif", "photo.jpg", "other.jpg", false, F::keepOriginal, turn("stripMetadata", false), " -strip", false},
        PerFileLineCase{"ForcedCRF", "clip.mp4", "other.mp4", false, F::keepOriginal, steps("videoCRFOverride", 30), "-crf 30 "},
        PerFileLineCase{"VideoResolution", "clip.mp4", "other.mp4", false, F::keepOriginal, steps("videoMaxLongEdge", 1), "min(iw,120)"},
        PerFileLineCase{"VideoFps", "clip.mp4", "other.mp4", false, F::keepOriginal, steps("videoMaxFPS", 30), "fps=30"},
        PerFileLineCase{"VideoMute", "clip.mp4", "other.mp4", false, F::keepOriginal, turn("removeAudioTrackForVideo", true), " -an "},
        PerFileLineCase{"AudioBitrate", "song.mp3", "other.mp3", false, F::keepOriginal, steps("audioBitrateKbps", 4), "-b:a 192k"},
        PerFileLineCase{"AudioMono", "song.mp3", "other.mp3", false, F::keepOriginal, turn("audioForceMono", true), " -ac 1"},
        PerFileLineCase{"AudioLoudness", "song.mp3", "other.mp3", false, F::keepOriginal, turn("audioNormalizeLoudness", true), "loudnorm"},
        PerFileLineCase{"FlacLevel", "song.flac", "other.flac", false, F::keepOriginal, steps("audioFlacCompressionLevel", 3), "-compression_level 8"},
        PerFileLineCase{"PdfImageDpi", "doc.pdf", "other.pdf", false, F::keepOriginal, steps("pdfImageExportDPI", 1), "-dColorImageResolution=182"},
        PerFileLineCase{"PdfFonts", "doc.pdf", "other.pdf", false, F::keepOriginal, turn("pdfSubsetFonts", false), "-dSubsetFonts=false"},
        PerFileLineCase{"PdfLinearize", "doc.pdf", "other.pdf", false, F::keepOriginal, turn("pdfLinearize", true), "--linearize"},
        PerFileLineCase{"NoDateCopy", "photo.jpg", "other.jpg", false, F::keepOriginal, turn("preserveFileDates", false), "/usr/bin/touch -r", false},
        PerFileLineCase{"ConvertQuality", "photo.png", "other.png", true, F::jpg, steps("convertImageQualityPercent", 1), "-quality 90"},
        PerFileLineCase{"ConvertMaxDimension", "photo.png", "other.png", true, F::jpg, steps("convertImageMaxLongEdge", 1), "-resize '100x100>'"},
        PerFileLineCase{"ConvertWebPLossless", "photo.webp", "other.webp", true, F::webp, turn("convertImageWebPLossless", true), " -lossless 1"},
        PerFileLineCase{"ConvertProgressive", "photo.jpg", "other.jpg", true, F::jpg, turn("convertImageProgressiveJPEG", true), " -interlace Plane"},
        PerFileLineCase{"ConvertKeepsExif", "photo.png", "other.png", true, F::jpg, turn("convertImageStripMetadata", false), " -strip", false},
        PerFileLineCase{"ConvertCRF", "clip.mov", "other.mov", true, F::mp4, steps("convertVideoCRF", 1, -1), "-crf 22 "},
        PerFileLineCase{"ConvertResolution", "clip.mov", "other.mov", true, F::mp4, steps("convertVideoMaxLongEdge", 1), "min(iw,120)"},
        PerFileLineCase{"ConvertFps", "clip.mov", "other.mov", true, F::mp4, steps("convertVideoMaxFPS", 24), "fps=24"},
        PerFileLineCase{"ConvertMute", "clip.mov", "other.mov", true, F::mp4, turn("convertVideoRemoveAudio", true), " -an "},
        PerFileLineCase{"ConvertBitrate", "song.wav", "other.wav", true, F::mp3, steps("convertAudioBitrateKbps", 1), "-b:a 208k"},
        PerFileLineCase{"ConvertMono", "song.wav", "other.wav", true, F::mp3, turn("convertAudioForceMono", true), " -ac 1"},
        PerFileLineCase{"ConvertLoudness", "song.wav", "other.wav", true, F::mp3, turn("convertAudioNormalizeLoudness", true), "loudnorm"},
        PerFileLineCase{"ConvertFlacLevel", "song.flac", "other.flac", true, F::flac, steps("convertAudioFlacCompressionLevel", 2), "-compression_level 7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Read from the request and not from a command line, since the switch is a field of the settings
// that each job carries.
TEST_F(MediaSettingsFormTest, ReplaceOriginalReachesOnlyItsFilesJob) {
    s.selectManualMode(u"convert"_s);
    const QString one = h.file(u"one.png"_s), two = h.file(u"two.png"_s);
    m.addMediaInputFiles({one, two});
    s.openMediaPerFileSettings(one);
    // Off by default, so the switch below is a real change.
    EXPECT_FALSE(formRow(s.perFileForm(), u"replaceOriginalFile"_s).value(u"checked"_s).toBool());
    s.perFileForm()->setToggle(u"replaceOriginalFile"_s, true);
    s.applyMediaPerFileSettings();
    s.startFilePaneJobs();
    const QList<MediaJobRequest> requests = h.takeRequests();
    ASSERT_EQ(requests.size(), 2);
    // The comparison on the right is true for the first file only, so one line checks both that it
    // got the setting and that the other did not.
    for (const MediaJobRequest& r : requests) EXPECT_EQ(r.settings.replaceOriginalFile, r.inputPath == one) << r.inputPath.toStdString();
}

// The extension is in capitals, yet the sheet offers the JPEG row and leaves the WebP one out.
TEST_F(MediaSettingsFormTest, PerFileRowsFollowTheExtensionWhateverItsCase) {
    const QString photo = h.file(u"photo.JPEG"_s);
    m.addMediaInputFiles({photo});
    s.openMediaPerFileSettings(photo);
    EXPECT_FALSE(formRow(s.perFileForm(), u"imageProgressiveJPEG"_s).isEmpty());
    EXPECT_TRUE(formRow(s.perFileForm(), u"imageWebPLossless"_s).isEmpty());
    const QVariantMap quality = formRow(s.perFileForm(), u"imageQualityOverridePercent"_s);
    EXPECT_EQ(quality.value(u"valueText"_s), u"Auto"_s);
    EXPECT_TRUE(quality.value(u"isDefault"_s).toBool());
    s.perFileForm()->step(u"imageQualityOverridePercent"_s, 1);
    // The draft's value is shown at once, and without the percent sign that the global page adds.
    EXPECT_EQ(formRow(s.perFileForm(), u"imageQualityOverridePercent"_s).value(u"valueText"_s), u"5"_s);
    // The global settings never see the draft.
    EXPECT_EQ(m.mediaAdvancedSettings().imageQualityOverridePercent, 0);
}

// An override applied unchanged is a copy of the settings shown; from then on the global settings
// no longer reach the file, edits closed without Apply are dropped, and after Reset the sheet
// opens on the global settings again.
TEST_F(MediaSettingsFormTest, PerFileOverrideHoldsUntilReset) {
    const QString clip = h.file(u"clip.mp4"_s);
    m.addMediaInputFiles({clip});
    // Reads the row again on each call, because the form's contents change every time the sheet is
    // opened or edited.
    const auto fps = [&] { return formRow(s.perFileForm(), u"videoMaxFPS"_s).value(u"valueText"_s).toString(); };
    s.openMediaPerFileSettings(clip);
    // Applying without an edit still stores an override, a full copy of the settings shown at that
    // moment, and not "no difference".
    s.applyMediaPerFileSettings();
    ASSERT_TRUE(m.hasMediaPerFileSettings(clip));
    EXPECT_EQ(m.effectiveMediaSettings(clip), m.mediaAdvancedSettings());

    MediaOptimizationAdvancedSettings global = m.mediaAdvancedSettings();
    global.videoMaxFPS = 30;
    // Changed after the copy was made: the global limit is now 30 while the file's copy still
    // holds 0.
    m.setMediaAdvancedSettings(global);
    EXPECT_EQ(m.effectiveMediaSettings(clip).videoMaxFPS, 0);
    s.openMediaPerFileSettings(clip);
    EXPECT_EQ(fps(), u"Auto"_s);
    // This step is only in the draft. Closing without Apply drops it, and the next opening reads
    // "Auto" again.
    s.perFileForm()->step(u"videoMaxFPS"_s, 1);
    EXPECT_EQ(fps(), u"1"_s);
    s.closeMediaPerFileSettings();
    EXPECT_EQ(m.effectiveMediaSettings(clip).videoMaxFPS, 0);
    s.openMediaPerFileSettings(clip);
    EXPECT_EQ(fps(), u"Auto"_s);

    // Removes the stored copy and closes the sheet, so the file follows the global settings from
    // here on.
    s.resetMediaPerFileSettings();
    EXPECT_FALSE(m.hasMediaPerFileSettings(clip));
    EXPECT_EQ(s.mediaPerFileSettingsPath(), QString());
    s.openMediaPerFileSettings(clip);
    EXPECT_FALSE(s.perFileHasOwnSettings());
    // The global 30 reaches the sheet now that the override is gone, shown without its unit.
    EXPECT_EQ(fps(), u"30"_s);
}

}  // namespace
