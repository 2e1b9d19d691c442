#pragma once

#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"

#include <QList>
#include <QString>

namespace velmoras {

// The kind of a file by its lower-cased extension.
MediaAssetType mediaAssetTypeOfPath(const QString& path);
// The conversion target proposed for a file.
MediaOptimizationTargetFormat defaultMediaTargetFormatOfPath(const QString& path);
// The conversion targets of a kind, in picker order.
QList<MediaOptimizationTargetFormat> conversionTargets(MediaAssetType type);
// Whether `format` suits files of `type` (keepOriginal suits none).
bool isTargetFormatAllowed(MediaOptimizationTargetFormat format, MediaAssetType type);

}  // namespace velmoras
