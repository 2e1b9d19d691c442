#include "Velmoras/model/smartsort/SubfolderAuditResult.h"

namespace velmoras {

namespace {
__extension__ using Wide = __int128;
}  // namespace

void SubfolderAuditResult::computeGrowth(const std::optional<SmartSortFolderIndex>& index) {
    growthBytes.reset();
    growthRatio.reset();
    if (!index) return;
    const qint64 moved = index->totalFilesMoved;
    const qint64 files = fileCount;
    if (moved < 1 || files <= moved) return;
    const qint64 extra = files - moved;
    // The product may exceed 64 bits; the quotient never exceeds the folder's size.
    growthBytes = static_cast<qint64>(static_cast<Wide>(currentSizeBytes) * extra / files);
    growthRatio = static_cast<double>(extra) / static_cast<double>(moved);
}

}  // namespace velmoras
