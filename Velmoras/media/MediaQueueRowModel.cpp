/*
 * Turns a list of queue items into rows for a Qt view and keeps that view in step with the media
 * model it follows. Signals from the source arrive at setItems or setItem, which compare old and
 * new items through changedRoles and announce only the roles that differ. data() then answers from
 * items_, with names and thumbnails looked up in the video model's jobs for the videoURL variant.
 * The counters in counts_ are rebuilt for whole lists and adjusted in steps for single rows.
 */
#include "Velmoras/media/MediaQueueRowModel.h"

#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/VideoDownloadModel.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

MediaQueueRowModel::MediaQueueRowModel(Variant variant, QObject* parent) : QAbstractListModel(parent), variant_(variant) {
    // An empty first list counts as "same rows" in setItems and triggers no recount, so the
    // counters have to be valid from here on.
    recount();
}

// The list is flat: a valid parent is a row, and rows have no children.
int MediaQueueRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QHash<int, QByteArray> MediaQueueRowModel::roleNames() const {
    return {{IdRole, "rowId"},         {NameRole, "name"},         {PathRole, "path"},       {StateRole, "stateRaw"},
            {IconRole, "symbol"},     {ProgressRole, "progress"}, {PercentRole, "percent"}, {DetailRole, "detail"},
            {TimeRole, "timeText"}, {QueuedRole, "queued"},     {ThumbnailRole, "thumbnail"},
            {ElapsedRole, "elapsedText"}, {EtaRole, "etaText"}};
}

QString MediaQueueRowModel::stateIcon(MediaQueueItemState state, Variant variant) {
    switch (state) {
        case MediaQueueItemState::queued: return u"clock.fill"_s;
        case MediaQueueItemState::running:
            return variant == Variant::videoURL ? u"arrow.down.circle.fill"_s : u"arrow.triangle.2.circlepath"_s;
        case MediaQueueItemState::paused: return u"pause.circle.fill"_s;
        case MediaQueueItemState::done: return u"checkmark.circle.fill"_s;
        case MediaQueueItemState::failed: return u"xmark.circle.fill"_s;
        case MediaQueueItemState::cancelled: return u"slash.circle.fill"_s;
    }
    // Reached only by a value outside the enumerators; the switch has no default case.
    return u"clock.fill"_s;
}

QString MediaQueueRowModel::elapsedText(const MediaQueueItemProgress& item) {
    return item.elapsedSeconds >= 1 ? u"T "_s + formatClockDuration(item.elapsedSeconds) : QString();
}

QString MediaQueueRowModel::etaText(const MediaQueueItemProgress& item) {
    // The optional is tested before it is read, so an absent estimate gives an empty text.
    return item.etaSeconds && *item.etaSeconds >= 1 ? u"ETA "_s + formatClockDuration(*item.etaSeconds) : QString();
}

QString MediaQueueRowModel::timeText(const MediaQueueItemProgress& item) {
    QStringList parts;
    // Empty parts are left out before joining, so a row with only one of the two times shows no
    // stray separator.
    if (const QString elapsed = elapsedText(item); !elapsed.isEmpty()) parts << elapsed;
    if (const QString eta = etaText(item); !eta.isEmpty()) parts << eta;
    return parts.join(u"  "_s);
}

// The result points into the video model's job map: this relies on the accessor returning a
// reference, and the pointer holds only until that map changes. Use it at once and do not store
// it.
const MediaVideoURLExtractionJob* MediaQueueRowModel::jobOf(const MediaQueueItemProgress& item) const {
    if (variant_ != Variant::videoURL || !video_) return nullptr;
    const VideoURLJobMap& jobs = video_->mediaVideoURLQueueJobsByID();
    const auto it = jobs.constFind(item.id);
    return it == jobs.cend() ? nullptr : &it.value();
}

QVariant MediaQueueRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const MediaQueueItemProgress& item = items_.at(index.row());
    switch (role) {
        case IdRole: return item.id;
        case NameRole: {
            const MediaVideoURLExtractionJob* job = jobOf(item);
            return job ? job->title : item.fileName;
        }
        case PathRole: return item.inputPath;
        case StateRole: return rawValue(item.state);
        case IconRole: return stateIcon(item.state, variant_);
        case ProgressRole: return clampedFraction(item.progress);
        // Clamped as the bar is: within 0…100 %, a value that is not a finite number as 0 %.
        case PercentRole: return percentText(item.progress);
        case DetailRole: return item.detailText;
        // The videoURL variant shows no times; changedRoles leaves out the same three roles for
        // it, and the two must stay in agreement.
        case TimeRole: return variant_ == Variant::videoURL ? QString() : timeText(item);
        case ElapsedRole: return variant_ == Variant::videoURL ? QString() : elapsedText(item);
        case EtaRole: return variant_ == Variant::videoURL ? QString() : etaText(item);
        case QueuedRole: return item.state == MediaQueueItemState::queued;
        case ThumbnailRole: {
            const MediaVideoURLExtractionJob* job = jobOf(item);
            return job ? mediaThumbnailSource(job->thumbnailLocalPath, job->thumbnailURL, thumbnailFolder_) : QString();
        }
        default: return {};
    }
}

QVariantMap MediaQueueRowModel::row(int index) const {
    QVariantMap out;
    if (index < 0 || index >= count()) return out;
    // Kept in a local because begin and end must come from the same hash; roleNames() builds a new
    // one on each call.
    const auto names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) out.insert(QString::fromUtf8(it.value()), data(this->index(index), it.key()));
    return out;
}

namespace {

// Rows copied from the previous list share their texts: the same data means the same text, so
// most rows are told apart from a changed one without reading their characters.
bool sameText(const QString& a, const QString& b) { return a.constData() == b.constData() || a == b; }

}  // namespace

QList<int> MediaQueueRowModel::changedRoles(const MediaQueueItemProgress& a, const MediaQueueItemProgress& b) const {
    QList<int> roles;
    // The id is also the key of the job lookup, so a new id can change the name and the thumbnail
    // as well.
    if (!sameText(a.id, b.id)) roles << IdRole << NameRole << ThumbnailRole;
    if (!sameText(a.fileName, b.fileName) && !roles.contains(NameRole)) roles << NameRole;
    if (!sameText(a.inputPath, b.inputPath)) roles << PathRole;
    if (a.state != b.state) roles << StateRole << IconRole << QueuedRole;
    // NaN differs from itself, so without the second test a row whose progress stays NaN would be
    // redrawn on every update.
    if (a.progress != b.progress && !(std::isnan(a.progress) && std::isnan(b.progress))) roles << ProgressRole << PercentRole;
    if (variant_ == Variant::media && (a.elapsedSeconds != b.elapsedSeconds || a.etaSeconds != b.etaSeconds))
        roles << TimeRole << ElapsedRole << EtaRole;
    if (!sameText(a.detailText, b.detailText)) roles << DetailRole;
    return roles;
}

void MediaQueueRowModel::recount() {
    counts_ = mediaQueueCounts(items_, 0);
}

void MediaQueueRowModel::setItems(const MediaQueueItemList& items) {
    bool sameRows = items.size() == items_.size();
    // Stops at the first differing id. The order matters too: the same items in another order lead
    // to a reset.
    for (qsizetype i = 0; sameRows && i < items.size(); ++i) sameRows = sameText(items.at(i).id, items_.at(i).id);
    if (!sameRows) {
        // Must be worked out before items_ is replaced, as the old size is gone afterwards.
        const bool countChanges = items.size() != items_.size();
        beginResetModel();
        items_ = items;
        recount();
        endResetModel();
        if (countChanges) Q_EMIT countChanged();
        Q_EMIT countsChanged();
        return;
    }
    // Take the new list whole (it shares its storage), then tell the views which rows changed.
    QList<std::pair<int, QList<int>>> changed;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (QList<int> roles = changedRoles(items_.at(i), items.at(i)); !roles.isEmpty()) changed.append({int(i), roles});
    const MediaQueueCounts before = counts_;
    // Replaced before any dataChanged goes out, because views read the new values back through
    // data() while handling it.
    items_ = items;
    if (!changed.isEmpty()) recount();
    for (const auto& [row, roles] : changed) {
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, roles);
    }
    if (counts_ != before) Q_EMIT countsChanged();
}

void MediaQueueRowModel::setItem(int row, const MediaQueueItemProgress& item) {
    if (row < 0 || row >= count()) return;
    const QList<int> roles = changedRoles(items_.at(row), item);
    if (roles.isEmpty()) return;
    // Copied now, since the assignment below overwrites the old state that the counters still
    // need.
    const MediaQueueItemState before = items_.at(row).state;
    // After setItems this list may share its storage with the source's list; the non-const access
    // detaches it first, so the source is not altered.
    items_[row] = item;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, roles);
    if (before != item.state) {
        // One item moves from one state to another, for example from queued to running, so two
        // small steps replace a walk over the whole list.
        countMediaQueueState(counts_, before, -1);
        countMediaQueueState(counts_, item.state, +1);
        Q_EMIT countsChanged();
    }
}

void MediaQueueRowModel::setSource(MediaModel* media) {
    // Without this, a previous source would go on triggering updates in this model.
    for (const auto& c : sourceConnections_) disconnect(c);
    sourceConnections_.clear();
    media_ = media;
    if (media) {
        sourceConnections_ << connect(media, &MediaModel::mediaQueueItemsChanged, this,
                                      [this] { setItems(media_->mediaQueueItems()); });
        sourceConnections_ << connect(media, &MediaModel::mediaQueueItemChanged, this, [this](int row) {
            // The signal carries just a row number, so it is checked against the source's current
            // list before use; setItem checks it again against the rows held here.
            if (row >= 0 && row < media_->mediaQueueItems().size()) setItem(row, media_->mediaQueueItems().at(row));
        });
    }
    // Loads the current queue at once instead of waiting for the first signal; a null source
    // empties the rows.
    setItems(media ? media->mediaQueueItems() : MediaQueueItemList{});
}

void MediaQueueRowModel::setVideoURLJobs(VideoDownloadModel* video) {
    disconnect(jobsConnection_);
    video_ = video;
    // The jobs behind the rows name them and give their thumbnails.
    const auto redrawJobs = [this] {
        // Redraws the whole range, as the signal does not tell which jobs changed. With no rows,
        // index(0) would be invalid.
        if (count() > 0) Q_EMIT dataChanged(index(0), index(count() - 1), {NameRole, ThumbnailRole});
    };
    if (video) jobsConnection_ = connect(video, &VideoDownloadModel::mediaVideoURLQueueJobsByIDChanged, this, redrawJobs);
    // Also runs for a null video model, so the rows fall back to their file names.
    redrawJobs();
}

void MediaQueueRowModel::setThumbnailFolder(const QString& folder) {
    if (folder == thumbnailFolder_) return;
    thumbnailFolder_ = folder;
    if (count() > 0) Q_EMIT dataChanged(index(0), index(count() - 1), {ThumbnailRole});
}

}  // namespace velmoras
