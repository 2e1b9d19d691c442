#pragma once

#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaOperationMode.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"
#include "Velmoras/model/media/MediaQualityPreset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstddef>
#include <optional>

namespace velmoras {

// The result of one file's compression or conversion job. Identified by `id`. Kept in memory only.
struct MediaOptimizationJobResult {
    QUuid id;
    QString inputPath;  // the processed file
    QString outputPath;  // the file written
    MediaAssetType assetType = MediaAssetType::other;  // kind of the input
    qint64 originalBytes = 0;
    qint64 optimizedBytes = 0;
    MediaOperationMode operationMode = MediaOperationMode::compress;
    MediaQualityPreset preset = MediaQualityPreset::balanced;
    MediaOptimizationTargetFormat targetFormat = MediaOptimizationTargetFormat::keepOriginal;  // output format asked for
    QDateTime startedAt;
    QDateTime finishedAt;
    bool success = false;
    std::optional<QString> errorMessage;  // shown when the job failed
    QStringList debugLogLines;  // log lines of the tools run for the job

    // Every field; optionals compare as absent or present plus value.
    friend bool operator==(const MediaOptimizationJobResult&, const MediaOptimizationJobResult&) = default;
};

std::size_t qHash(const MediaOptimizationJobResult& value, std::size_t seed = 0) noexcept;

}  // namespace velmoras
