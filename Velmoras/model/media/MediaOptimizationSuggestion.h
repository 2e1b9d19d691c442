#pragma once

#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"

#include <QString>

#include <cstddef>

namespace velmoras {

// One candidate found by the media smart scan. Identified by `path`. Kept in memory only.
struct MediaOptimizationSuggestion {
    QString path;  // absolute path of the file
    MediaAssetType assetType = MediaAssetType::other;
    qint64 originalBytes = 0;  // current size
    qint64 estimatedBytes = 0;  // estimated size after optimisation
    MediaOptimizationTargetFormat recommendedFormat = MediaOptimizationTargetFormat::keepOriginal;

    // Every field; optionals compare as absent or present plus value.
    friend bool operator==(const MediaOptimizationSuggestion&, const MediaOptimizationSuggestion&) = default;
};

std::size_t qHash(const MediaOptimizationSuggestion& value, std::size_t seed = 0) noexcept;

}  // namespace velmoras
