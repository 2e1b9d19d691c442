#pragma once

#include "Velmoras/model/media/MediaOptimizationAdvancedSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <optional>

namespace velmoras {

// A named, stored copy of the advanced media settings. Identified by `id`; deletion goes by it.
struct MediaAdvancedSettingsPreset {
    QUuid id;
    QString name;  // unique without regard to case within the stored list
    MediaOptimizationAdvancedSettings settings;
    QDateTime createdAt;  // when saved or last overwritten

    friend bool operator==(const MediaAdvancedSettingsPreset&, const MediaAdvancedSettingsPreset&) = default;

    // {"id": upper-case UUID text, "name", "settings": the 74-key object, "createdAt": seconds
    // since 2001-01-01 00:00:00 UTC}, all required. Any UUID text in 8-4-4-4-12 form reads.
    QJsonObject toJson() const;
    static std::optional<MediaAdvancedSettingsPreset> fromJson(const QJsonObject& object);

    // The stored form of a list: a bare JSON array in list order. No value when a preset cannot
    // be encoded (an invalid date).
    static std::optional<QByteArray> encodeList(const QList<MediaAdvancedSettingsPreset>& presets);
    // No value when the data is no JSON array or any element fails to decode.
    static std::optional<QList<MediaAdvancedSettingsPreset>> decodeList(const QByteArray& data);
};

std::size_t qHash(const MediaAdvancedSettingsPreset& preset, std::size_t seed = 0) noexcept;

}  // namespace velmoras
