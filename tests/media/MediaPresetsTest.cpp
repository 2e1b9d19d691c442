/*
 * Exercises the saved presets of a MediaModel: saving, updating by name, applying, deleting, and
 * recovering from stored bytes that do not parse. The fixture clears the stored presets and builds
 * new models for each test. The tests then change presets through the model and read them back
 * with MediaAdvancedPresetStore, so both the list in memory and the written one are checked.
 */
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/media/MediaAdvancedPresetStore.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

class MediaPresetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings outlive a single test, so both keys are cleared before the models are
        // built; a leftover preset would shift the indexes and counts the tests rely on.
        SettingsStore::standard().remove(mediaAdvancedPresetsDefaultsKey);
        SettingsStore::standard().remove(mediaAdvancedPresetsDefaultsKey + u".corrupt"_s);
        studio = std::make_unique<MediaStudioModel>(FeatureContext{});
        video = std::make_unique<VideoDownloadModel>(FeatureContext{});
        media = std::make_unique<MediaModel>(FeatureContext{}, *studio, *video);
    }
    QStringList names() const {
        QStringList out;
        for (const MediaAdvancedSettingsPreset& p : media->mediaAdvancedPresets()) out << p.name;
        return out;
    }
    // Declared in this order so that `media`, which is given references to the other two, is
    // destroyed first.
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
};

TEST_F(MediaPresetsTest, SaveUpdatesByNameInAnyCaseAndNewOnesGoFirst) {
    MediaOptimizationAdvancedSettings settings;
    settings.videoCRFOverride = 30;
    media->setMediaAdvancedSettings(settings);
    media->saveMediaAdvancedPreset(u"  Web \n"_s);
    media->saveMediaAdvancedPreset(u"Archive"_s);
    // Archive was saved last and went to the front, so Web, trimmed of its blanks, is at index 1.
    const QUuid webId = media->mediaAdvancedPresets().at(1).id;
    settings.videoCRFOverride = 40;
    media->setMediaAdvancedSettings(settings);
    media->saveMediaAdvancedPreset(u"WEB"_s);
    EXPECT_EQ(names(), (QStringList{u"Archive"_s, u"Web"_s})) << "an update keeps its place and first name";
    EXPECT_EQ(media->mediaAdvancedPresets().at(1).id, webId);
    EXPECT_EQ(media->mediaAdvancedPresets().at(1).settings.videoCRFOverride, 40);
    EXPECT_EQ(MediaAdvancedPresetStore::load(SettingsStore::standard()), media->mediaAdvancedPresets()) << "written at once";

    // A blank and a null name both get a generated one, and the second save updates the first: 2
    // presets become 3, not 4.
    media->saveMediaAdvancedPreset(u"   "_s);
    media->saveMediaAdvancedPreset(QString());
    ASSERT_EQ(media->mediaAdvancedPresets().size(), 3) << "a blank name twice in a minute is one preset";
    EXPECT_TRUE(names().first().startsWith(u"Preset "_s));
}

TEST_F(MediaPresetsTest, ApplySwitchesToCustomAndDeleteWritesTheList) {
    MediaOptimizationAdvancedSettings settings;
    settings.imageMaxLongEdge = 1200;
    media->setMediaAdvancedSettings(settings);
    media->saveMediaAdvancedPreset(u"Small"_s);
    // Resetting both values first means the 1200 and `custom` checked below can only come from
    // applying the preset.
    media->setMediaAdvancedSettings({});
    media->setMediaQualityPreset(MediaQualityPreset::balanced);
    media->applyMediaAdvancedPreset(media->mediaAdvancedPresets().first());
    EXPECT_EQ(media->mediaAdvancedSettings().imageMaxLongEdge, 1200);
    EXPECT_EQ(media->mediaQualityPreset(), MediaQualityPreset::custom);
    // An id that no preset has removes nothing.
    media->deleteMediaAdvancedPreset(QUuid::createUuid());
    EXPECT_EQ(media->mediaAdvancedPresets().size(), 1);
    media->deleteMediaAdvancedPreset(media->mediaAdvancedPresets().first().id);
    EXPECT_TRUE(media->mediaAdvancedPresets().isEmpty());
    EXPECT_TRUE(MediaAdvancedPresetStore::load(SettingsStore::standard()).isEmpty());
}

TEST_F(MediaPresetsTest, AnUnreadableStoreIsKeptAsideBeforeTheFirstSave) {
    const QByteArray damaged = "[{\"id\":\"nope\"}, not json";
    // Written after SetUp built the model, so keeping the bytes aside cannot depend on what the
    // model read at construction.
    SettingsStore::standard().setData(mediaAdvancedPresetsDefaultsKey, damaged);
    EXPECT_TRUE(MediaAdvancedPresetStore::load(SettingsStore::standard()).isEmpty());
    media->saveMediaAdvancedPreset(u"Fresh"_s);
    EXPECT_EQ(SettingsStore::standard().dataValue(mediaAdvancedPresetsDefaultsKey + u".corrupt"_s), damaged);
    EXPECT_EQ(MediaAdvancedPresetStore::load(SettingsStore::standard()).size(), 1);
}

}  // namespace
