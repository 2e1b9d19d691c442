/*
 * Checks what follows when a value is set on the view model's parts: keys written to the settings
 * store, the action catalogue rebuilt, formats corrected, estimates refreshed and calls forwarded
 * to services. The reactions come at three speeds, and the tests tell them apart: some happen
 * inside the setter, some on the next main-loop turn, and some after a quiet time, as work items
 * that can be waited for. The fixture counts catalogue builds and estimates, and zeroes the counts
 * once the start-up has settled.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::runOneMainTurn;
using velmoras::test::waitUntil;

namespace {

SettingsStore& store() { return SettingsStore::standard(); }

// A null handle, a finished item and a cancelled one all count as not pending, so work that was
// never scheduled does not hold up a wait.
bool pending(const WorkItemRef& work) { return work && !work->hasRun() && !work->isCancelled(); }

// Whether the media model's debounced work has all run (or was replaced).
bool mediaWorkSettled(const MediaModel& media) {
    // Work that is debounced in the media model under another handle must be added here, or SetUp
    // can finish while it is still due and the counters pick it up.
    return !pending(media.mediaAdvancedSettingsPersistWork) && !pending(media.mediaAdvancedSettingsRecalcWork) &&
           !pending(media.mediaQualityPresetRecalcWork) && !pending(media.mediaEstimatesDebounceWork) &&
           !pending(media.mediaAnalysisDebounceWork);
}

class ObserversTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppViewModel::Services services;
        services.buildActionCatalog = [this] {
            ++catalogueBuilds;
            OptimizerAction action;
            // The title is picked while the catalogue is being built, so it changes language only
            // if the catalogue is built again. The language test relies on this.
            action.title = pickLocalized(u"Vider le cache DNS"_s, u"Flush DNS cache"_s);
            return QList<OptimizerAction>{action};
        };
        services.prepareFeatures = [this](AppViewModel& vm) {
            MediaModel::Operations ops;
            ops.estimatedCompressedBytes = [this](qint64 bytes, MediaAssetType, MediaQualityPreset preset,
                                                  const MediaOptimizationAdvancedSettings&, const QString&,
                                                  const std::optional<MediaFileAnalysis>&) {
                ++estimates;
                // The preset shows in the result: 1000 bytes give 250 for aggressive and 500 for
                // the others.
                return preset == MediaQualityPreset::aggressive ? bytes / 4 : bytes / 2;
            };
            ops.estimatedConvertedBytes = [](qint64 bytes, MediaAssetType, MediaOptimizationTargetFormat target, MediaQualityPreset,
                                             const MediaOptimizationAdvancedSettings&, const std::optional<MediaFileAnalysis>&) {
                return target == MediaOptimizationTargetFormat::webp ? bytes / 10 : bytes / 3;
            };
            vm.media()->setOperations(ops);
        };
        vm = std::make_unique<AppViewModel>(services);
        // Let the start-up's deferred work settle.
        runOneMainTurn();
        // Debounced work needs more than a turn. Were it still due when the counters are zeroed,
        // it could raise them in the middle of a test.
        ASSERT_TRUE(waitUntil([this] { return mediaWorkSettled(*vm->media()); }));
        catalogueBuilds = 0;
        estimates = 0;
    }

    std::unique_ptr<AppViewModel> vm;
    int catalogueBuilds = 0;
    int estimates = 0;
};

TEST_F(ObserversTest, PersistingObserversWriteEvenWhenTheValueIsUnchanged) {
    // Removing the key first makes the write visible: the setter gets the value the model already
    // holds, and the key must come back.
    store().remove(menuBarEnabledDefaultsKey);
    vm->menuBar()->setMenuBarEnabled(vm->menuBar()->menuBarEnabled());
    EXPECT_EQ(store().object(menuBarEnabledDefaultsKey), QVariant(true));
    store().remove(mediaScanFoldersDefaultsKey);
    // Given as music then images but expected back as images then music, so the stored list does
    // not depend on the order the set was written in.
    vm->media()->setMediaSelectedScanFolders({MediaScanFolderPreset::music, MediaScanFolderPreset::images});
    EXPECT_EQ(store().stringListValue(mediaScanFoldersDefaultsKey), (QStringList{u"images"_s, u"music"_s}));
    vm->media()->setMediaSelectedScanFolders({});
    EXPECT_EQ(store().stringListValue(mediaScanFoldersDefaultsKey), QStringList{}) << "an empty set is stored as an empty list";
}

TEST_F(ObserversTest, LanguageChangeStoresAndRebuildsTheCatalogue) {
    vm->language()->setAppLanguage(AppLanguage::french);
    EXPECT_EQ(vm->general()->actions().first().title, u"Vider le cache DNS"_s);
    vm->language()->setAppLanguage(AppLanguage::english);
    EXPECT_EQ(store().stringValue(appLanguageDefaultsKey), u"english"_s);
    EXPECT_EQ(vm->general()->actions().first().title, u"Flush DNS cache"_s);
    // SetUp zeroed the count, so two means one build for each of the two language changes.
    EXPECT_EQ(catalogueBuilds, 2);
}

TEST_F(ObserversTest, AutomaticUpdatesBeforeTheUpdateSystemOnlyWriteTheKey) {
    int forwarded = 0;
    // The hook is put in after construction and is still reached later, so the model looks the
    // service up at the time of the call.
    vm->services().setAutomaticUpdateChecks = [&forwarded](bool) { ++forwarded; };
    const QString status = vm->general()->updateStatusText();
    vm->general()->setAutoUpdateEnabled(false);
    EXPECT_EQ(store().object(autoUpdateChecksDefaultsKey), QVariant(false));
    EXPECT_EQ(vm->general()->updateStatusText(), status);
    EXPECT_EQ(forwarded, 0);

    // Raising the flag by hand stands in for starting the update system. From here on the same
    // setter also forwards the choice and changes the status text.
    vm->general()->updateSystemStarted = true;
    vm->general()->setAutoUpdateEnabled(true);
    EXPECT_EQ(forwarded, 1);
    EXPECT_EQ(vm->general()->updateStatusText(), u"Automatic update checks enabled"_s);
}

// One correction: the format before is set while converting, then the mode is applied, and the
// format after is what the next turn must leave.
struct TargetCase {
    const char* name;
    MediaOperationMode mode;
    MediaAssetType type;
    MediaOptimizationTargetFormat before;
    MediaOptimizationTargetFormat after;
};

class TargetFormatCorrectionTest : public ObserversTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetFormatCorrectionTest, OnTheNextMainLoopTurn) {
    const TargetCase& c = GetParam();
    vm->media()->setMediaOperationMode(MediaOperationMode::convert);
    vm->media()->setMediaConversionAssetType(c.type);
    // Changing the mode and the type may queue a correction of its own. Running it now keeps it
    // from being mistaken for the one under test.
    runOneMainTurn();
    vm->media()->setMediaTargetFormat(c.before);
    vm->media()->setMediaOperationMode(c.mode);
    EXPECT_EQ(vm->media()->mediaTargetFormat(), c.before) << "the correction waits for the next turn";
    runOneMainTurn();
    EXPECT_EQ(vm->media()->mediaTargetFormat(), c.after);
}

using F = MediaOptimizationTargetFormat;
// Going back to compress resets even flac, which suits audio. When converting, mp4 suits neither
// pdf nor other, so it becomes pdf in the one case and keepOriginal in the other, while flac suits
// audio and is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetFormatCorrectionTest,
    ::testing::Values(TargetCase{"compress_resets", MediaOperationMode::compress, MediaAssetType::audio, F::flac, F::keepOriginal},
                      TargetCase{"pdf_takes_pdf", MediaOperationMode::convert, MediaAssetType::pdf, F::mp4, F::pdf},
                      TargetCase{"other_keeps_original", MediaOperationMode::convert, MediaAssetType::other, F::mp4, F::keepOriginal},
                      TargetCase{"audio_flac_stays", MediaOperationMode::convert, MediaAssetType::audio, F::flac, F::flac}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST_F(ObserversTest, VideoDownloadFormatFollowsTheOutputKind) {
    vm->videoDownload()->setMediaVideoURLOutputKind(MediaVideoURLOutputKind::audio);
    runOneMainTurn();
    // No format was chosen here: the switch to audio alone brings in mp3, and the corrected value
    // is stored as well.
    EXPECT_EQ(vm->videoDownload()->mediaVideoURLTargetFormat(), F::mp3);
    EXPECT_EQ(store().stringValue(mediaVideoURLTargetFormatDefaultsKey), u"mp3"_s);
    vm->videoDownload()->setMediaVideoURLOutputKind(MediaVideoURLOutputKind::video);
    // mkv is chosen before the turn that the switch to video may have queued. It is a video
    // format, so the correction has to leave it.
    vm->videoDownload()->setMediaVideoURLTargetFormat(F::mkv);
    runOneMainTurn();
    EXPECT_EQ(vm->videoDownload()->mediaVideoURLTargetFormat(), F::mkv);
}

TEST_F(ObserversTest, SubtitleStyleIsStoredOnlyOnceSanitised) {
    store().remove(mediaSubtitleStyleDefaultsKey);
    MediaSubtitleStyle style = vm->mediaStudio()->mediaSubtitleStyle();
    // Both values are unusable: 40 is above the largest size allowed and must come back as 12, and
    // a name of blanks must become the default font.
    style.fontSizePercent = 40;
    style.fontName = u"   "_s;
    vm->mediaStudio()->setMediaSubtitleStyle(style);
    EXPECT_FALSE(store().contains(mediaSubtitleStyleDefaultsKey)) << "the unsanitised value is not written";
    // The sanitised style is put in place on this turn, and that is the value that gets stored.
    runOneMainTurn();
    const auto stored = MediaSubtitleStyle::fromJsonData(*store().dataValue(mediaSubtitleStyleDefaultsKey));
    ASSERT_TRUE(stored.has_value());
    EXPECT_DOUBLE_EQ(stored->fontSizePercent, 12);
    EXPECT_EQ(stored->fontName, u"Helvetica-Bold"_s);
}

TEST_F(ObserversTest, AdvancedSettingsBurstsAreWrittenOnceWithTheLastValues) {
    MediaOptimizationAdvancedSettings settings = vm->media()->mediaAdvancedSettings();
    // Three changes within one turn. The key must be absent right after them and hold 256 in the
    // end.
    for (qint64 bitrate : {160, 192, 256}) {
        settings.audioBitrateKbps = bitrate;
        vm->media()->setMediaAdvancedSettings(settings);
    }
    EXPECT_FALSE(store().contains(mediaAdvancedAudioBitrateDefaultsKey));
    runOneMainTurn();
    EXPECT_FALSE(store().contains(mediaAdvancedAudioBitrateDefaultsKey)) << "written after a quiet time, not on the next turn";
    // Kept for two uses: to wait for this very item, and to see later that the model still holds
    // the same one and so scheduled nothing new.
    const WorkItemRef write = vm->media()->mediaAdvancedSettingsPersistWork;
    ASSERT_TRUE(write);
    ASSERT_TRUE(waitUntil([&write] { return write->hasRun(); }));
    EXPECT_EQ(store().integerValue(mediaAdvancedAudioBitrateDefaultsKey), 256);
    // The burst changed the bitrate alone, yet the boost is stored too: a write covers more than
    // the field that changed.
    EXPECT_EQ(store().stringValue(mediaAdvancedCompressionBoostDefaultsKey), u"standard"_s);

    // With the key gone, even a write of the same value would show.
    store().remove(mediaAdvancedAudioBitrateDefaultsKey);
    vm->media()->setMediaAdvancedSettings(settings);  // every field equal
    EXPECT_EQ(vm->media()->mediaAdvancedSettingsPersistWork, write) << "no new write is scheduled";
    runOneMainTurn();
    EXPECT_FALSE(store().contains(mediaAdvancedAudioBitrateDefaultsKey));
}

TEST_F(ObserversTest, QualityPresetRefreshesEstimatesOnlyOnAChange) {
    vm->media()->setMediaScanSuggestions({MediaOptimizationSuggestion{u"/a.jpg"_s, MediaAssetType::image, 1000, 1000, F::webp}});
    // A new refresh is known by its handle: the same handle means nothing was scheduled, a
    // different one means the change was noticed.
    const WorkItemRef before = vm->media()->mediaQualityPresetRecalcWork;
    vm->media()->setMediaQualityPreset(vm->media()->mediaQualityPreset());
    EXPECT_EQ(vm->media()->mediaQualityPresetRecalcWork, before) << "an unchanged preset schedules nothing";
    runOneMainTurn();
    EXPECT_EQ(estimates, 0);
    vm->media()->setMediaQualityPreset(MediaQualityPreset::aggressive);
    const WorkItemRef refresh = vm->media()->mediaQualityPresetRecalcWork;
    ASSERT_TRUE(refresh && refresh != before);
    runOneMainTurn();
    EXPECT_EQ(estimates, 0) << "a quiet time first";
    ASSERT_TRUE(waitUntil([&refresh] { return refresh->hasRun(); }));
    // There is one suggestion, so one estimate is due. A higher count would mean that the refresh
    // ran more than once.
    EXPECT_EQ(estimates, 1);
    EXPECT_EQ(vm->media()->mediaScanSuggestions().first().estimatedBytes, 250);
    EXPECT_EQ(vm->media()->mediaScanStatusText(), u"1 suggestion(s) updated for selected quality."_s);
}

TEST_F(ObserversTest, AntimalwareOfTheAdministratorBiometricsIsForwarded) {
    QList<bool> forwarded;
    vm->services().setAdminBiometricEnabled = [&forwarded](bool on) { forwarded.append(on); };
    vm->menuBar()->setAdminBiometricEnabled(false);
    // The second call repeats the value and must be forwarded all the same, which is why the list
    // holds false twice.
    vm->menuBar()->setAdminBiometricEnabled(false);
    EXPECT_EQ(forwarded, (QList<bool>{false, false}));
}

}  // namespace
