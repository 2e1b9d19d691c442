/*
 * Hashes a job result by chaining its fields, from the id to the tool log, through one hasher.
 */
#include "Velmoras/model/media/MediaOptimizationJobResult.h"

#include "Velmoras/model/media/MediaRecordHasher.h"

namespace velmoras {

// All fourteen fields that operator== compares are included, so the cost grows with the number of
// log lines.
std::size_t qHash(const MediaOptimizationJobResult& v, std::size_t seed) noexcept {
    return MediaRecordHasher(seed)
        .add(v.id)
        .add(v.inputPath)
        .add(v.outputPath)
        .add(v.assetType)
        .add(v.originalBytes)
        .add(v.optimizedBytes)
        .add(v.operationMode)
        .add(v.preset)
        .add(v.targetFormat)
        .add(v.startedAt)
        .add(v.finishedAt)
        .add(v.success)
        .add(v.errorMessage)
        .add(v.debugLogLines)
        .value();
}

}  // namespace velmoras
