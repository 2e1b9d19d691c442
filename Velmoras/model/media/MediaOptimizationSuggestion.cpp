/*
 * Hashes a scan suggestion through one hasher.
 */
#include "Velmoras/model/media/MediaOptimizationSuggestion.h"

#include "Velmoras/model/media/MediaRecordHasher.h"

namespace velmoras {

// Path alone identifies a suggestion, yet equality compares all five fields, so all five are
// hashed.
std::size_t qHash(const MediaOptimizationSuggestion& v, std::size_t seed) noexcept {
    return MediaRecordHasher(seed)
        .add(v.path)
        .add(v.assetType)
        .add(v.originalBytes)
        .add(v.estimatedBytes)
        .add(v.recommendedFormat)
        .value();
}

}  // namespace velmoras
