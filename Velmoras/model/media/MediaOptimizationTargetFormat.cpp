/*
 * Derives an output file's extension from its target format.
 */
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"

namespace velmoras {

std::optional<QString> outputExtension(MediaOptimizationTargetFormat format) {
    // Must come first, since the raw value "keepOriginal" is no extension.
    if (format == MediaOptimizationTargetFormat::keepOriginal) return std::nullopt;
    return rawValue(format);
}

}  // namespace velmoras
