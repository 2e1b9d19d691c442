/*
 * Hashes a history entry by feeding its fields to one hasher, in declaration order.
 */
#include "Velmoras/model/media/MediaOptimizationHistoryEntry.h"

#include "Velmoras/model/media/MediaRecordHasher.h"

namespace velmoras {

// Takes in all nine fields that operator== compares, not just id, so the hash changes basis if a
// count or total is edited.
std::size_t qHash(const MediaOptimizationHistoryEntry& v, std::size_t seed) noexcept {
    return MediaRecordHasher(seed)
        .add(v.id)
        .add(v.createdAt)
        .add(v.outputRoot)
        .add(v.operationMode)
        .add(v.preset)
        .add(v.successCount)
        .add(v.failureCount)
        .add(v.totalOriginalBytes)
        .add(v.totalOptimizedBytes)
        .value();
}

}  // namespace velmoras
