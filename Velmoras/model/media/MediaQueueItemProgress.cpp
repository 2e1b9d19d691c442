/*
 * Builds the starting row for a newly queued file and hashes rows over the same fields that their
 * equality compares.
 */
#include "Velmoras/model/media/MediaQueueItemProgress.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/media/MediaRecordHasher.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The last component of a path, trailing slashes aside ("/a/b/" gives "b", "/" gives "/").
QString lastPathComponent(const QString& path) {
    // Stopping at length 1 keeps a lone "/" from being trimmed to nothing; an empty path skips the
    // loop and comes back empty.
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == u'/') --end;
    const QString trimmed = path.left(end);
    if (trimmed == u"/"_s) return trimmed;
    // With no slash, lastIndexOf gives -1 and mid(0) returns the whole name; for "/a/b" it gives
    // 2, and mid(3) is "b".
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

}  // namespace

MediaQueueItemProgress MediaQueueItemProgress::queuedRow(const QString& path, MediaAssetType assetType) {
    MediaQueueItemProgress row;
    row.id = path;
    row.inputPath = path;
    row.fileName = lastPathComponent(path);
    row.assetType = assetType;
    row.state = MediaQueueItemState::queued;
    row.progress = 0;
    row.elapsedSeconds = 0;
    row.etaSeconds = std::nullopt;
    // Stored as finished text, so the row keeps the language picked at this moment.
    row.detailText = pickLocalized(u"En attente"_s, u"Queued"_s);
    return row;
}

std::size_t qHash(const MediaQueueItemProgress& v, std::size_t seed) noexcept {
    return MediaRecordHasher(seed)
        .add(v.id)
        .add(v.inputPath)
        .add(v.fileName)
        .add(v.assetType)
        .add(v.state)
        .add(v.progress)
        .add(v.elapsedSeconds)
        .add(v.etaSeconds)
        .add(v.detailText)
        .value();
}

}  // namespace velmoras
