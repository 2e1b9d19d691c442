#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/model/ScanCategory.h"

#include <optional>

namespace velmoras {

// The data volume's figures for the disk bar, as df gives them: used is the total less the free
// blocks, free what the user can still write (the superuser's reserve is in neither).
struct DiskUsage {
    qint64 total = 0;
    qint64 free = 0;
    qint64 used = 0;
    bool operator==(const DiskUsage&) const = default;
};

namespace volumemeasures {

// (total, free, used) from a total and a free figure: free never above total, used never below 0;
// all 0 when the figures are unusable. With the file system's free blocks, used is the total less
// those (as df); without, the total less the free figure.
std::optional<DiskUsage> usageFrom(qint64 total, qint64 freeFigure, std::optional<qint64> freeBlocks = std::nullopt);
// The data volume ("/System/Volumes/Data" when it exists, else the home folder): its capacity
// figures, then on macOS the APFS container of diskutil, then the file-system statistics.
DiskUsage measureDataVolumeUsage(const ScanContext& context);
// The free bytes the file system reports for a path; none when it cannot be asked.
std::optional<qint64> fileSystemFreeBytes(const ScanContext& context, const QString& path);
// The space above the plain available capacity that important or opportunistic usage could
// claim, 0 below 256 MiB. Always 0 on Linux, whose volumes report no such figure.
qint64 purgeableBytes(const VolumeCapacity& capacity, std::optional<qint64> fileSystemFree);
qint64 purgeableBytesOfVolume(const ScanContext& context, const QString& path);
// The data volume's free bytes, for the two snapshot categories only.
std::optional<qint64> dataVolumeFreeBytesForCategory(const ScanContext& context, ScanCategory category);

}  // namespace volumemeasures
}  // namespace velmoras
