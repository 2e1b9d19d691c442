#pragma once

#include "Velmoras/media/MediaTypes.h"

#include <QAbstractListModel>

#include <functional>

namespace velmoras {

// The rows of the media queue pane, one per queue item, with the texts and colours a row draws.
// An update that keeps the rows' identities redraws only the rows whose item changed; a
// different list (count or identities) resets the view.
class MediaQueueRowModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, PathRole, StateRole, IconRole, ProgressRole, PercentRole, DetailRole, TimeRole, QueuedRole };

    explicit MediaQueueRowModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(items_.size()); }
    void setItems(const MediaQueueItemList& items);
    void setFrench(bool french);
    Q_INVOKABLE QVariantMap row(int index) const;

    // The time line of a row: "T mm:ss" from one second on, then "ETA mm:ss" when at least one.
    static QString timeText(const MediaQueueItemProgress& item);
    static QString stateIcon(MediaQueueItemState state);

Q_SIGNALS:
    void countChanged();

private:
    MediaQueueItemList items_;
    bool french_ = false;
};

}  // namespace velmoras
