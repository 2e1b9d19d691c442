/*
 * Hashes a merge result by mixing the fields its equality compares, in declaration order, into one
 * running value, so equal results hash alike under the same seed.
 */
#include "Velmoras/model/media/MediaPDFMergeResultSummary.h"

#include "Velmoras/model/media/MediaRecordHasher.h"

namespace velmoras {

std::size_t qHash(const MediaPDFMergeResultSummary& v, std::size_t seed) noexcept {
    return MediaRecordHasher(seed)
        .add(v.id)
        .add(v.sourcePaths)
        .add(v.outputPath)
        .add(v.originalBytes)
        .add(v.mergedBytes)
        .add(v.startedAt)
        .add(v.finishedAt)
        .add(v.success)
        .add(v.errorMessage)
        .value();
}

}  // namespace velmoras
