#pragma once

#include "Velmoras/model/media/MediaOperationMode.h"
#include "Velmoras/model/media/MediaQualityPreset.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstddef>

namespace velmoras {

// One finished batch of the media history. Identified by `id`. Kept in memory only.
struct MediaOptimizationHistoryEntry {
    QUuid id;
    QDateTime createdAt;
    QString outputRoot;  // folder that received the batch's outputs
    MediaOperationMode operationMode = MediaOperationMode::compress;
    MediaQualityPreset preset = MediaQualityPreset::balanced;
    qint64 successCount = 0;
    qint64 failureCount = 0;
    qint64 totalOriginalBytes = 0;
    qint64 totalOptimizedBytes = 0;

    // Every field; optionals compare as absent or present plus value.
    friend bool operator==(const MediaOptimizationHistoryEntry&, const MediaOptimizationHistoryEntry&) = default;
};

std::size_t qHash(const MediaOptimizationHistoryEntry& value, std::size_t seed = 0) noexcept;

}  // namespace velmoras
