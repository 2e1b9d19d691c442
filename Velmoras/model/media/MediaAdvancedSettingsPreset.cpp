/*
 * Converts a preset, and a list of them, to and from JSON, and hashes it. decodeList() is all or
 * nothing, whereas the preset store calls fromJson() element by element to keep what it can. The
 * store uses the strict form to tell whether the old data must be set aside before a write.
 */
#include "Velmoras/model/media/MediaAdvancedSettingsPreset.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaRecordHasher.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace velmoras {

// The keys must stay the same as those read in fromJson(), or presets already stored stop loading.
QJsonObject MediaAdvancedSettingsPreset::toJson() const {
    return QJsonObject{
        {u"id"_s, json::uuidText(id)},
        {u"name"_s, name},
        {u"settings"_s, settings.toJson()},
        {u"createdAt"_s, json::secondsSinceReferenceDate(createdAt)},
    };
}

std::optional<MediaAdvancedSettingsPreset> MediaAdvancedSettingsPreset::fromJson(const QJsonObject& object) {
    const auto id = json::readUuid(object, u"id");
    const auto name = json::readString(object, u"name");
    const auto settingsObject = json::readObject(object, u"settings");
    const auto createdAt = json::readReferenceDate(object, u"createdAt");
    // Checked before settingsObject is dereferenced below. Keys other than these four are ignored.
    if (!id || !name || !settingsObject || !createdAt) return std::nullopt;
    const auto settings = MediaOptimizationAdvancedSettings::fromJson(*settingsObject);
    if (!settings) return std::nullopt;
    return MediaAdvancedSettingsPreset{*id, *name, *settings, *createdAt};
}

std::optional<QByteArray> MediaAdvancedSettingsPreset::encodeList(const QList<MediaAdvancedSettingsPreset>& presets) {
    QJsonArray array;
    for (const MediaAdvancedSettingsPreset& preset : presets) array.append(preset.toJson());
    return json::encodeCompact(array);
}

std::optional<QList<MediaAdvancedSettingsPreset>> MediaAdvancedSettingsPreset::decodeList(const QByteArray& data) {
    const auto array = json::parseArray(data);
    if (!array) return std::nullopt;
    QList<MediaAdvancedSettingsPreset> presets;
    presets.reserve(array->size());
    for (const QJsonValue& element : *array) {
        // One bad element rejects the list; skipping it would make damaged data look whole to the
        // store's write().
        if (!element.isObject()) return std::nullopt;
        auto preset = fromJson(element.toObject());
        if (!preset) return std::nullopt;
        presets.append(std::move(*preset));
    }
    return presets;
}

std::size_t qHash(const MediaAdvancedSettingsPreset& p, std::size_t seed) noexcept {
    // Covers the same four fields as the equality, so equal presets hash alike. The settings are
    // hashed on their own with the same seed, then mixed in.
    return MediaRecordHasher(seed).add(p.id).add(p.name).addHash(qHash(p.settings, seed)).add(p.createdAt).value();
}

}  // namespace velmoras
