#include "Velmoras/media/MediaQueueRowModel.h"

#include "Velmoras/media/MediaScreenText.h"

using namespace Qt::StringLiterals;

namespace velmoras {

MediaQueueRowModel::MediaQueueRowModel(QObject* parent) : QAbstractListModel(parent) {}

int MediaQueueRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QHash<int, QByteArray> MediaQueueRowModel::roleNames() const {
    return {{IdRole, "rowId"},         {NameRole, "name"},         {PathRole, "path"},     {StateRole, "stateRaw"},
            {IconRole, "symbol"},     {ProgressRole, "progress"}, {PercentRole, "percent"}, {DetailRole, "detail"},
            {TimeRole, "timeText"}, {QueuedRole, "queued"}};
}

QString MediaQueueRowModel::stateIcon(MediaQueueItemState state) {
    switch (state) {
        case MediaQueueItemState::queued: return u"clock.fill"_s;
        case MediaQueueItemState::running: return u"arrow.triangle.2.circlepath"_s;
        case MediaQueueItemState::paused: return u"pause.circle.fill"_s;
        case MediaQueueItemState::done: return u"checkmark.circle.fill"_s;
        case MediaQueueItemState::failed: return u"xmark.circle.fill"_s;
        case MediaQueueItemState::cancelled: return u"slash.circle.fill"_s;
    }
    return u"clock.fill"_s;
}

QString MediaQueueRowModel::timeText(const MediaQueueItemProgress& item) {
    QStringList parts;
    if (item.elapsedSeconds >= 1) parts << u"T "_s + formatClockDuration(item.elapsedSeconds);
    if (item.etaSeconds && *item.etaSeconds >= 1) parts << u"ETA "_s + formatClockDuration(*item.etaSeconds);
    return parts.join(u"  "_s);
}

QVariant MediaQueueRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const MediaQueueItemProgress& item = items_.at(index.row());
    switch (role) {
        case IdRole: return item.id;
        case NameRole: return item.fileName;
        case PathRole: return item.inputPath;
        case StateRole: return rawValue(item.state);
        case IconRole: return stateIcon(item.state);
        case ProgressRole: return clampedFraction(item.progress);
        case PercentRole: return percentText(item.progress);
        case DetailRole: return item.detailText;
        case TimeRole: return timeText(item);
        case QueuedRole: return item.state == MediaQueueItemState::queued;
        default: return {};
    }
}

QVariantMap MediaQueueRowModel::row(int index) const {
    QVariantMap out;
    if (index < 0 || index >= count()) return out;
    const auto names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) out.insert(QString::fromUtf8(it.value()), data(this->index(index), it.key()));
    return out;
}

namespace {

// Rows copied from the previous list share their texts: the same data means the same text, so
// most rows are told apart from a changed one without reading their characters.
bool sameText(const QString& a, const QString& b) { return a.constData() == b.constData() || a == b; }

bool sameItem(const MediaQueueItemProgress& a, const MediaQueueItemProgress& b) {
    return a.state == b.state && a.progress == b.progress && a.elapsedSeconds == b.elapsedSeconds && a.etaSeconds == b.etaSeconds &&
           a.assetType == b.assetType && sameText(a.detailText, b.detailText) && sameText(a.id, b.id) &&
           sameText(a.inputPath, b.inputPath) && sameText(a.fileName, b.fileName);
}

}  // namespace

void MediaQueueRowModel::setItems(const MediaQueueItemList& items) {
    bool sameRows = items.size() == items_.size();
    for (qsizetype i = 0; sameRows && i < items.size(); ++i) sameRows = sameText(items.at(i).id, items_.at(i).id);
    if (!sameRows) {
        const bool countChanges = items.size() != items_.size();
        beginResetModel();
        items_ = items;
        endResetModel();
        if (countChanges) Q_EMIT countChanged();
        return;
    }
    // Take the new list whole (it shares its storage), then tell the views which rows changed.
    QList<int> changed;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!sameItem(items.at(i), items_.at(i))) changed << static_cast<int>(i);
    items_ = items;
    for (int row : changed) {
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at);
    }
}

void MediaQueueRowModel::setFrench(bool french) { french_ = french; }

}  // namespace velmoras
