#pragma once

#include "Velmoras/media/engine/MediaFileAnalysis.h"
#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaOptimizationAdvancedSettings.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"
#include "Velmoras/model/media/MediaQualityPreset.h"

#include <QString>

#include <optional>

namespace velmoras {

// The expected size of a file after compression: the kind's factor for the preset, mixed with
// the file's measured factor when there is one, scaled by the settings. Never below 0.
qint64 estimatedCompressedBytes(qint64 bytes, MediaAssetType type, MediaQualityPreset preset,
                                const MediaOptimizationAdvancedSettings& settings, const QString& extension,
                                const std::optional<MediaFileAnalysis>& analysis);

// The expected size of a file after conversion into `target`. Never below 0.
qint64 estimatedConvertedBytes(qint64 bytes, MediaAssetType type, MediaOptimizationTargetFormat target,
                               MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& settings,
                               const std::optional<MediaFileAnalysis>& analysis);

}  // namespace velmoras
