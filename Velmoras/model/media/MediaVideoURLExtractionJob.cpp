/*
 * Hashes a download job over the fields its equality compares, in declaration order.
 */
#include "Velmoras/model/media/MediaVideoURLExtractionJob.h"

#include "Velmoras/model/media/MediaRecordHasher.h"

namespace velmoras {

std::size_t qHash(const MediaVideoURLExtractionJob& v, std::size_t seed) noexcept {
    // An absent duration mixes in only false, while a duration of 0 mixes in true and then 0.
    return MediaRecordHasher(seed)
        .add(v.id)
        .add(v.sourceURL)
        .add(v.title)
        .add(v.thumbnailURL)
        .add(v.thumbnailLocalPath)
        .add(v.durationSeconds)
        .add(v.estimatedBytes)
        .add(v.outputBaseName)
        .add(v.usesAutoOutputName)
        .add(v.createdAt)
        .value();
}

}  // namespace velmoras
