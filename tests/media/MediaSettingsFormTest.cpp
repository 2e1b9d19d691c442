// The media settings forms: the steppers' rules, rows that come and go with other fields, the
// sheet's tabs, Reset, the presets, and the per-file draft; each change is followed to the
// next job's request and its command line.
#include "Velmoras/media/MediaSettingsFields.h"
#include "Velmoras/media/engine/MediaCommandBuilder.h"
#include "tests/media/MediaTestTools.h"
#include "tests/media/MediaWorkspaceTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;
using Page = MediaSettingsPage;

namespace {

MediaSettingsRow rowOf(Page page, const QString& key) {
    for (const MediaSettingsRow& r : mediaSettingsRows(page, MediaOptimizationAdvancedSettings{}, false))
        if (r.key == key) return r;
    ADD_FAILURE() << "no row " << key.toStdString();
    return {};
}

struct StepCase {
    const char* name;
    Page page;
    const char* key;
    qint64 value;
    int direction;
    qint64 expected;
    const char* englishText;  // of the expected value
};
class MediaSettingStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MediaSettingStepTest, StaysInRangeAndReads) {
    const StepCase& c = GetParam();
    const MediaSettingsRow row = rowOf(c.page, QString::fromUtf8(c.key));
    EXPECT_EQ(steppedMediaSetting(row, c.value, c.direction), c.expected);
    EXPECT_EQ(mediaSettingValueText(row, c.expected, false), QString::fromUtf8(c.englishText));
}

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
        StepCase{"FpsOneToNoLimit", Page::videoConversion, "convertVideoMaxFPS", 1, -1, 0, "No limit"}),
    [](const auto& info) { return std::string(info.param.name); });

QStringList keysOf(const QList<MediaSettingsRow>& rows) {
    QStringList out;
    for (const MediaSettingsRow& r : rows) out << r.key;
    return out;
}

TEST(MediaSettingsRowsTest, RowsFollowTheFieldsTheyDependOn) {
    MediaOptimizationAdvancedSettings s;
    EXPECT_FALSE(keysOf(mediaSettingsRows(Page::audioCompression, s, false)).contains(u"audioVBRQuality"_s));
    s.audioVBRMode = MediaAudioVBRMode::vbr;
    const QList<MediaSettingsRow> vbr = mediaSettingsRows(Page::audioCompression, s, false);
    const QStringList keys = keysOf(vbr);
    ASSERT_TRUE(keys.contains(u"audioVBRQuality"_s));
    EXPECT_EQ(keys.indexOf(u"audioVBRQuality"_s), keys.indexOf(u"audioVBRMode"_s) + 1);
    EXPECT_EQ(vbr.last().kind, MediaSettingsRow::Kind::note);  // the tip stays last
    // Compress mode shows the note in place of the replace-original switch.
    EXPECT_FALSE(keysOf(mediaSettingsRows(Page::imageCompression, s, false)).contains(u"replaceOriginalFile"_s));
    EXPECT_TRUE(keysOf(mediaSettingsRows(Page::imageCompression, s, true)).contains(u"replaceOriginalFile"_s));
}

TEST(MediaSettingsRowsTest, EveryFieldKeyIsARealField) {
    const QJsonObject fields = MediaOptimizationAdvancedSettings{}.toJson();
    for (Page page : {Page::imageCompression, Page::videoCompression, Page::audioCompression, Page::pdfCompression,
                      Page::imageConversion, Page::videoConversion, Page::audioConversion}) {
        for (const MediaSettingsRow& r : mediaSettingsRows(page, MediaOptimizationAdvancedSettings{}, true)) {
            if (r.key.isEmpty()) continue;
            EXPECT_TRUE(fields.contains(r.key)) << r.key.toStdString();
            // Every offered choice decodes into the record.
            for (const MediaSettingsRow::Option& o : r.options)
                EXPECT_EQ(mediaSettingValue(withMediaSetting(MediaOptimizationAdvancedSettings{}, r.key, o.value), r.key), o.value)
                    << r.key.toStdString();
        }
    }
}

TEST(MediaSettingsRowsTest, AWrongValueLeavesTheRecordAlone) {
    const MediaOptimizationAdvancedSettings s;
    EXPECT_EQ(withMediaSetting(s, u"videoCodec"_s, QJsonValue(u"h999"_s)), s);
    EXPECT_EQ(withMediaSetting(s, u"noSuchField"_s, QJsonValue(3)), s);
    EXPECT_EQ(withMediaSetting(s, u"audioForceMono"_s, QJsonValue(3)), s);
}

class MediaSettingsFormTest : public ::testing::Test {
protected:
    MediaWorkspaceHarness h;
    MediaWorkspaceState& s = h.state;
    MediaModel& m = *h.media;

    QVariantMap formRow(MediaSettingsForm* form, const QString& key) {
        for (const QVariantMap& r : form->rows()->rows())
            if (r.value(u"key"_s) == key) return r;
        return {};
    }
    // The command line the next job of `path` would run.
    QString commandFor(const MediaJobRequest& request, MediaAssetType kind, const QString& target) {
        const auto tools = fakeMediaToolbox(allMediaTools(), QSet<QString>{u"libx264"_s, u"libx265"_s, u"libmp3lame"_s, u"aac"_s});
        MediaCommandRequest r;
        r.inputPath = request.inputPath;
        r.outputPath = u"/tmp/out."_s + target;
        r.kind = kind;
        r.mode = request.mode;
        r.preset = request.preset;
        r.target = request.requestedTarget;
        r.settings = request.settings;
        return MediaCommandBuilder(*tools).mediaConversionCommand(r).value_or(QString());
    }
};

TEST_F(MediaSettingsFormTest, AStepInTheSheetChangesTheNextCompressionLine) {
    s.setMediaShowAdvancedSettings(true);
    MediaSettingsForm* form = s.settingsForm();
    EXPECT_EQ(formRow(form, u"imageMaxLongEdge"_s).value(u"valueText"_s), u"No limit"_s);
    EXPECT_TRUE(formRow(form, u"imageMaxLongEdge"_s).value(u"isDefault"_s).toBool());
    form->step(u"imageMaxLongEdge"_s, 1);
    form->step(u"imageMaxLongEdge"_s, 1);
    EXPECT_EQ(m.mediaAdvancedSettings().imageMaxLongEdge, 200);
    EXPECT_EQ(formRow(form, u"imageMaxLongEdge"_s).value(u"valueText"_s), u"200 px"_s);
    EXPECT_FALSE(formRow(form, u"imageMaxLongEdge"_s).value(u"isDefault"_s).toBool());

    const QString photo = h.file(u"photo.jpg"_s);
    m.addMediaInputFiles({photo});
    s.startFilePaneJobs();
    const QList<MediaJobRequest> requests = h.takeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].settings.imageMaxLongEdge, 200);
    EXPECT_TRUE(commandFor(requests[0], MediaAssetType::image, u"jpg"_s).contains(u"-resize '200x200>'"_s));
}

TEST_F(MediaSettingsFormTest, ChoicesAndSwitchesReachTheConversionLine) {
    s.selectManualMode(u"convert"_s);
    s.setMediaSettingsTab(u"conversion"_s);
    s.setMediaSettingsSubTab(u"video"_s);
    s.setMediaShowAdvancedSettings(true);
    MediaSettingsForm* form = s.settingsForm();
    const QVariantMap codec = formRow(form, u"convertVideoCodec"_s);
    ASSERT_EQ(codec.value(u"choices"_s).toStringList().value(1), u"H.265 (HEVC)"_s);
    form->choose(u"convertVideoCodec"_s, 1);
    form->step(u"convertVideoCRF"_s, 1);
    form->setToggle(u"convertVideoRemoveAudio"_s, true);
    EXPECT_EQ(m.mediaAdvancedSettings().convertVideoCodec, MediaVideoCodec::h265);
    EXPECT_EQ(formRow(form, u"convertVideoCRF"_s).value(u"valueText"_s), u"24"_s);

    const QString clip = h.file(u"clip.mov"_s);
    m.addMediaInputFiles({clip});
    m.setManualTargetFormat(MediaOptimizationTargetFormat::mp4, clip);
    s.startFilePaneJobs();
    const QList<MediaJobRequest> requests = h.takeRequests();
    ASSERT_EQ(requests.size(), 1);
    const QString line = commandFor(requests[0], MediaAssetType::video, u"mp4"_s);
    EXPECT_TRUE(line.contains(u"libx265"_s)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"-crf 24"_s)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"-an"_s)) << line.toStdString();
}

TEST_F(MediaSettingsFormTest, TabsOfferTheirPagesAndResetRestoresDefaults) {
    s.setMediaSettingsSubTab(u"pdf"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"pdf"_s);
    EXPECT_FALSE(formRow(s.settingsForm(), u"pdfImageExportDPI"_s).isEmpty());
    s.setMediaSettingsTab(u"conversion"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"image"_s);
    EXPECT_FALSE(s.settingsSubTabs().contains(u"pdf"_s));
    s.setMediaSettingsSubTab(u"pdf"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"image"_s);
    EXPECT_EQ(s.settingsFooterText(), u"Conversion • Image"_s);
    h.french = true;
    s.setMediaSettingsSubTab(u"video"_s);
    EXPECT_EQ(s.settingsFooterText(), u"Conversion • Vidéo"_s);
    EXPECT_EQ(formRow(s.settingsForm(), u"convertVideoCRF"_s).value(u"title"_s), u"CRF vidéo de conversion"_s);

    s.settingsForm()->step(u"convertVideoCRF"_s, 1);
    m.setMediaQualityPreset(MediaQualityPreset::aggressive);
    s.resetMediaSettings();
    EXPECT_EQ(m.mediaAdvancedSettings(), MediaOptimizationAdvancedSettings{});
    EXPECT_EQ(m.mediaQualityPreset(), MediaQualityPreset::balanced);
}

TEST_F(MediaSettingsFormTest, PresetsSaveApplyAndDelete) {
    s.setMediaShowAdvancedSettings(true);
    s.settingsForm()->step(u"imageQualityOverridePercent"_s, 1);
    s.setMediaPresetDraftName(u"Web"_s);
    s.savePreset();
    EXPECT_EQ(s.mediaPresetDraftName(), QString());
    ASSERT_EQ(s.presetRows()->count(), 1);
    EXPECT_EQ(s.presetRows()->row(0).value(u"name"_s), u"Web"_s);

    s.resetMediaSettings();
    s.setMediaSettingsTab(u"presets"_s);
    s.applyPreset(s.presetRows()->row(0).value(u"rowId"_s).toString());
    EXPECT_EQ(m.mediaAdvancedSettings().imageQualityOverridePercent, 5);
    EXPECT_EQ(m.mediaQualityPreset(), MediaQualityPreset::custom);
    EXPECT_EQ(s.mediaSettingsTab(), u"compression"_s);

    s.deletePreset(s.presetRows()->row(0).value(u"rowId"_s).toString());
    EXPECT_EQ(s.presetRows()->count(), 0);
}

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
    EXPECT_EQ(formRow(form, u"convertVideoMaxLongEdge"_s).value(u"valueText"_s), u"Auto"_s);
    form->step(u"convertVideoCRF"_s, -1);
    form->step(u"convertVideoCRF"_s, -1);
    // Nothing is stored before Apply.
    EXPECT_FALSE(m.hasMediaPerFileSettings(one));
    EXPECT_EQ(m.mediaAdvancedSettings().convertVideoCRF, 23);
    s.closeMediaPerFileSettings();
    EXPECT_FALSE(m.hasMediaPerFileSettings(one));

    s.openMediaPerFileSettings(one);
    s.perFileForm()->step(u"convertVideoCRF"_s, -1);
    s.applyMediaPerFileSettings();
    EXPECT_EQ(s.mediaPerFileSettingsPath(), QString());
    EXPECT_TRUE(m.hasMediaPerFileSettings(one));
    s.openMediaPerFileSettings(one);
    EXPECT_TRUE(s.perFileHasOwnSettings());
    s.closeMediaPerFileSettings();
    // Reset drops a file's own settings.
    s.openMediaPerFileSettings(two);
    s.perFileForm()->step(u"convertVideoCRF"_s, 1);
    s.applyMediaPerFileSettings();
    s.openMediaPerFileSettings(two);
    s.resetMediaPerFileSettings();
    EXPECT_FALSE(m.hasMediaPerFileSettings(two));

    s.startFilePaneJobs();
    QList<MediaJobRequest> requests = h.takeRequests();
    ASSERT_EQ(requests.size(), 2);
    std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a.inputPath < b.inputPath; });
    EXPECT_TRUE(commandFor(requests[0], MediaAssetType::video, u"mp4"_s).contains(u"-crf 22"_s));
    EXPECT_TRUE(commandFor(requests[1], MediaAssetType::video, u"mp4"_s).contains(u"-crf 23"_s));
}

}  // namespace
