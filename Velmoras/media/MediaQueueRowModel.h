#pragma once

#include "Velmoras/media/MediaScreenText.h"
#include "Velmoras/media/MediaTypes.h"

#include <QAbstractListModel>
#include <QPointer>

namespace velmoras {

class MediaModel;
class VideoDownloadModel;

// The rows of a queue pane, one per queue item, with the texts and symbols a row draws, and the
// pane's counters. It follows the queue of a media model: a new list with other rows resets the
// view; a row the engine changes in place redraws that row, and only the roles whose values
// changed (a progress tick: the bar, the percentage, the times and the detail).
//
// The video-link variant names a row by the title of the job behind it (else the item's file
// name), gives its thumbnail, and shows a running download with its own symbol.
class MediaQueueRowModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class Variant { media, videoURL };
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        PathRole,
        StateRole,
        IconRole,
        ProgressRole,
        PercentRole,
        DetailRole,
        TimeRole,
        QueuedRole,
        ThumbnailRole,
        ElapsedRole,
        EtaRole,
    };

    explicit MediaQueueRowModel(Variant variant = Variant::media, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Variant variant() const { return variant_; }
    int count() const { return static_cast<int>(items_.size()); }
    // Follows the queue of `media` (none: no rows).
    void setSource(MediaModel* media);
    // The video-link variant: the jobs behind the rows, and the folder of the app's own
    // thumbnails (a local thumbnail elsewhere is not shown).
    void setVideoURLJobs(VideoDownloadModel* video);
    void setThumbnailFolder(const QString& folder);

    // A whole list: same rows (count and identities) redraw the rows that changed, else a reset.
    void setItems(const MediaQueueItemList& items);
    // One row changed in place.
    void setItem(int row, const MediaQueueItemProgress& item);
    // Finished, running and waiting items of the current rows (total never 0).
    const MediaQueueCounts& counts() const { return counts_; }
    Q_INVOKABLE QVariantMap row(int index) const;

    // The time line of a row: "T mm:ss" from one second on, then "ETA mm:ss" when at least one.
    static QString timeText(const MediaQueueItemProgress& item);
    // Its two parts: "T mm:ss" (empty below one second) and "ETA mm:ss" (empty when absent or 0).
    static QString elapsedText(const MediaQueueItemProgress& item);
    static QString etaText(const MediaQueueItemProgress& item);
    static QString stateIcon(MediaQueueItemState state, Variant variant = Variant::media);
    // The roles of a row that differ between two states of its item.
    QList<int> changedRoles(const MediaQueueItemProgress& before, const MediaQueueItemProgress& after) const;

Q_SIGNALS:
    void countChanged();
    // The counters or the row count changed.
    void countsChanged();

private:
    void recount();
    const MediaVideoURLExtractionJob* jobOf(const MediaQueueItemProgress& item) const;

    Variant variant_;
    MediaQueueItemList items_;
    MediaQueueCounts counts_;
    QPointer<MediaModel> media_;
    QPointer<VideoDownloadModel> video_;
    QList<QMetaObject::Connection> sourceConnections_;
    QMetaObject::Connection jobsConnection_;
    QString thumbnailFolder_;
};

}  // namespace velmoras
