// The named presets of the advanced media settings.
#include "Velmoras/media/MediaModel.h"

#include "Velmoras/model/media/MediaAdvancedPresetStore.h"
#include "Velmoras/platform/SettingsStore.h"

namespace velmoras {

// Saves, applies and deletes named presets of the advanced settings. Saving and deleting change a
// copy of the list, pass it to the setter and then write the model's list to the settings store,
// so the setter has to run before the write.
void MediaModel::saveMediaAdvancedPreset(const QString& name) {
    MediaPresetList presets = m_mediaAdvancedPresets;
    MediaAdvancedPresetStore::save(presets, name, m_mediaAdvancedSettings, QDateTime::currentDateTime());
    setMediaAdvancedPresets(presets);
    persistMediaAdvancedPresets();
}

void MediaModel::applyMediaAdvancedPreset(const MediaAdvancedSettingsPreset& preset) {
    setMediaAdvancedSettings(preset.settings);
    // Settings taken from a preset count as custom quality; the test skips the setter when that is
    // already so.
    if (m_mediaQualityPreset != MediaQualityPreset::custom) setMediaQualityPreset(MediaQualityPreset::custom);
}

void MediaModel::deleteMediaAdvancedPreset(const QUuid& id) {
    MediaPresetList presets = m_mediaAdvancedPresets;
    MediaAdvancedPresetStore::remove(presets, id);
    setMediaAdvancedPresets(presets);
    persistMediaAdvancedPresets();
}

void MediaModel::persistMediaAdvancedPresets() {
    MediaAdvancedPresetStore::write(SettingsStore::standard(), m_mediaAdvancedPresets);
}

}  // namespace velmoras
