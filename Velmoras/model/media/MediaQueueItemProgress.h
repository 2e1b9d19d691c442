#pragma once

#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaQueueItemState.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace velmoras {

// One row of the media processing queue. Identified by `id` (the engine uses the input path). Kept in memory only.
struct MediaQueueItemProgress {
    QString id;  // identity of the row
    QString inputPath;  // absolute path of the file being processed
    QString fileName;  // last path component of the input
    MediaAssetType assetType = MediaAssetType::other;
    MediaQueueItemState state = MediaQueueItemState::queued;
    double progress = 0;  // fraction done, 0 to 1
    qint64 elapsedSeconds = 0;  // since the job started
    std::optional<qint64> etaSeconds;  // seconds left; none while there is no estimate
    QString detailText;  // status text under the row

    // The row of a file just queued: id and inputPath the path, fileName its last component,
    // queued, no progress, no ETA, and "En attente" / "Queued" as its detail text.
    static MediaQueueItemProgress queuedRow(const QString& path, MediaAssetType assetType);

    // Every field; optionals compare as absent or present plus value.
    friend bool operator==(const MediaQueueItemProgress&, const MediaQueueItemProgress&) = default;
};

std::size_t qHash(const MediaQueueItemProgress& value, std::size_t seed = 0) noexcept;

}  // namespace velmoras
