/*
 * Loads, edits and writes back the user's list of media presets, stored as one JSON array under
 * one key. save() and remove() change only the list passed in; nothing lasts until write() stores
 * that list whole. Presets that load() skipped are therefore missing from the next write, which
 * first copies the old data aside.
 */
#include "Velmoras/model/media/MediaAdvancedPresetStore.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace velmoras {

QList<MediaAdvancedSettingsPreset> MediaAdvancedPresetStore::load(const SettingsStore& store) {
    const std::optional<QByteArray> data = store.dataValue(mediaAdvancedPresetsDefaultsKey);
    if (!data) return {};
    // Record by record: one damaged preset (or one written by a later version) costs only itself.
    const QJsonDocument document = QJsonDocument::fromJson(*data);
    QList<MediaAdvancedSettingsPreset> presets;
    // Data that is not JSON gives a null document, whose array() is empty, so the loop does not
    // run and the result is an empty list.
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject()) continue;
        if (std::optional<MediaAdvancedSettingsPreset> preset = MediaAdvancedSettingsPreset::fromJson(value.toObject()))
            presets.append(*preset);
    }
    return presets;
}

bool MediaAdvancedPresetStore::write(SettingsStore& store, const QList<MediaAdvancedSettingsPreset>& presets) {
    // Encoding comes before any change to the store, so a failure leaves the stored presets as
    // they were.
    const std::optional<QByteArray> data = MediaAdvancedSettingsPreset::encodeList(presets);
    if (!data) return false;
    // A stored value that does not read back whole is kept aside before it is replaced.
    if (const std::optional<QByteArray> previous = store.dataValue(mediaAdvancedPresetsDefaultsKey);
        previous && !MediaAdvancedSettingsPreset::decodeList(*previous))
        store.setData(mediaAdvancedPresetsDefaultsKey + u".corrupt"_s, *previous);
    // Must follow the copy above, which would otherwise be made from the new data.
    store.setData(mediaAdvancedPresetsDefaultsKey, *data);
    return true;
}

QString MediaAdvancedPresetStore::presetName(const QString& typedName, const QDateTime& now) {
    const QString trimmed = typedName.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
    return u"Preset "_s + now.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s);
}

QUuid MediaAdvancedPresetStore::save(QList<MediaAdvancedSettingsPreset>& presets, const QString& typedName,
                                     const MediaOptimizationAdvancedSettings& settings, const QDateTime& now) {
    // Resolved before the search, so a blank name is matched too: two blank saves within the same
    // minute get the same name, and the second overwrites the first.
    const QString name = presetName(typedName, now);
    for (MediaAdvancedSettingsPreset& preset : presets) {
        // Saving "WEB" over an existing "Web" lands here and leaves the name as "Web".
        if (preset.name.compare(name, Qt::CaseInsensitive) == 0) {
            preset.settings = settings;
            preset.createdAt = now;
            return preset.id;
        }
    }
    MediaAdvancedSettingsPreset preset{QUuid::createUuid(), name, settings, now};
    presets.prepend(preset);
    return preset.id;
}

qsizetype MediaAdvancedPresetStore::remove(QList<MediaAdvancedSettingsPreset>& presets, const QUuid& id) {
    return presets.removeIf([&id](const MediaAdvancedSettingsPreset& p) { return p.id == id; });
}

}  // namespace velmoras
