#include "Velmoras/duplicates/DuplicatesModel.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

DuplicatesModel::DuplicatesModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {
    m_duplicateScanMode = DuplicateScanMode::full;
    m_duplicateLocationFilter = DuplicateLocationFilter::userDocuments;
    m_duplicateMinSizeFilter = DuplicateMinSizeFilter::kb1;
    connect(this, &DuplicatesModel::duplicateGroupsChanged, this, &DuplicatesModel::duplicateSelectionChanged);
    connect(this, &DuplicatesModel::duplicateKeepersChanged, this, &DuplicatesModel::duplicateSelectionChanged);
}

void DuplicatesModel::duplicateScanModeDidSet(const DuplicateScanMode&) { persistDuplicateScanMode(); }

void DuplicatesModel::persistDuplicateScanMode() {
    SettingsStore::standard().setString(duplicateScanModeDefaultsKey, rawValue(m_duplicateScanMode));
}

void DuplicatesModel::loadDuplicateFolderBookmarks() {
    duplicateFolderBookmarks.clear();
    const std::optional<QVariantMap> stored = SettingsStore::standard().dictionaryValue(duplicateFolderBookmarksDefaultsKey);
    if (!stored) return;
    TextToData bookmarks;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        if (it.value().typeId() != QMetaType::QByteArray) return;  // one foreign value voids the map
        bookmarks.insert(it.key(), it.value().toByteArray());
    }
    duplicateFolderBookmarks = bookmarks;
}

void DuplicatesModel::refreshDuplicateAuthorizedFolders() {
    if (operations_.refreshDuplicateAuthorizedFolders) {
        operations_.refreshDuplicateAuthorizedFolders();
        return;
    }
    // A saved folder grant here is the folder itself: it resolves while the folder exists.
    TextToData kept;
    QStringList names;
    for (auto it = duplicateFolderBookmarks.cbegin(); it != duplicateFolderBookmarks.cend(); ++it) {
        const QFileInfo folder(it.key());
        if (!folder.isDir()) {
            appendLog(localized(u"Bookmark invalide ignoré ("_s, u"Ignored invalid bookmark ("_s) + it.key() + u')');
            continue;
        }
        kept.insert(it.key(), it.value());
        names.append(folder.fileName());
    }
    duplicateFolderBookmarks = kept;
    QVariantMap stored;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) stored.insert(it.key(), it.value());
    SettingsStore::standard().setDictionary(duplicateFolderBookmarksDefaultsKey, stored);
    setDuplicateAuthorizedUserFolders(names);
}

void DuplicatesModel::resetDuplicatesOnTabLeave() {
    if (m_duplicateScanBusy) return;
    setDuplicateGroups({});
    setDuplicateKeepers({});
    setDuplicateScanProgress(0);
    setDuplicateStatusText({});
    setDuplicateLastScanDate(std::nullopt);
}

namespace {

// Modified, else created; none stands for the distant past (earlier than any date).
std::optional<QDateTime> recencyDate(const DuplicateFileItem& item) {
    if (item.modifiedAt) return item.modifiedAt;
    return item.createdAt;
}

bool isEarlier(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    if (!b) return false;
    return !a || *a < *b;
}

bool containsPath(const QList<DuplicateFileItem>& items, const QString& path) {
    return std::any_of(items.cbegin(), items.cend(), [&path](const DuplicateFileItem& item) { return item.path == path; });
}

}  // namespace

std::optional<QString> DuplicatesModel::newestDuplicatePath(const QList<DuplicateFileItem>& items) {
    if (items.isEmpty()) return std::nullopt;
    const DuplicateFileItem* best = &items.constFirst();
    for (qsizetype i = 1; i < items.size(); ++i) {
        const DuplicateFileItem& item = items.at(i);
        const std::optional<QDateTime> date = recencyDate(item);
        const std::optional<QDateTime> bestDate = recencyDate(*best);
        if (date == bestDate) {
            if (item.path < best->path) best = &item;
        } else if (isEarlier(bestDate, date)) {
            best = &item;
        }
    }
    return best->path;
}

void DuplicatesModel::setDuplicateKeeper(const QString& groupId, const QString& path) {
    const auto group = std::find_if(m_duplicateGroups.cbegin(), m_duplicateGroups.cend(),
                                    [&groupId](const DuplicateGroup& g) { return g.id() == groupId; });
    if (group == m_duplicateGroups.cend() || !containsPath(group->items, path)) return;
    TextMap keepers = m_duplicateKeepers;
    keepers.insert(groupId, path);
    setDuplicateKeepers(keepers);
}

std::optional<QString> DuplicatesModel::duplicateKeeperPath(const DuplicateGroup& group) const {
    const auto recorded = m_duplicateKeepers.constFind(group.id());
    if (recorded != m_duplicateKeepers.cend() && containsPath(group.items, *recorded)) return *recorded;
    return newestDuplicatePath(group.items);
}

QList<DuplicateFileItem> DuplicatesModel::duplicateFilesToDelete() const {
    QList<DuplicateFileItem> out;
    for (const DuplicateGroup& group : m_duplicateGroups) {
        const std::optional<QString> kept = duplicateKeeperPath(group);
        if (!kept) continue;
        for (const DuplicateFileItem& item : group.items)
            if (item.path != *kept) out.append(item);
    }
    return out;
}

qint64 DuplicatesModel::duplicateReclaimableBytes() const {
    qint64 total = 0;
    for (const DuplicateFileItem& item : duplicateFilesToDelete()) total += item.sizeBytes;
    return total;
}

void DuplicatesModel::deleteSelectedDuplicates() {
    if (m_duplicateScanBusy) return;
    const QList<DuplicateFileItem> toDelete = duplicateFilesToDelete();
    if (toDelete.isEmpty()) {
        appendLog(localized(u"Suppression doublons: aucun fichier sélectionné."_s, u"Duplicate deletion: no file selected."_s), true);
        return;
    }
    QList<DuplicateFileItem> allowed;
    for (const DuplicateFileItem& item : toDelete)
        if (operations_.isTrashableUserPath && operations_.isTrashableUserPath(item.path)) allowed.append(item);
    const qsizetype protectedCount = toDelete.size() - allowed.size();

    QSet<QString> deleted;
    int failures = 0;
    qint64 reclaimed = 0;
    for (const DuplicateFileItem& item : allowed) {
        if (operations_.trashResultFile && operations_.trashResultFile(item.path)) {
            deleted.insert(item.path);
            reclaimed += item.sizeBytes;
        } else {
            ++failures;
        }
    }

    if (!deleted.isEmpty()) {
        DuplicateGroupList groups;
        for (const DuplicateGroup& group : m_duplicateGroups) {
            DuplicateGroup rest{group.hash, group.sizeBytes, {}};
            for (const DuplicateFileItem& item : group.items)
                if (!deleted.contains(item.path)) rest.items.append(item);
            if (rest.items.size() >= 2) groups.append(rest);
        }
        TextMap keepers;
        for (const DuplicateGroup& group : groups) {
            const auto old = m_duplicateKeepers.constFind(group.id());
            if (old != m_duplicateKeepers.cend() && containsPath(group.items, *old)) keepers.insert(group.id(), *old);
            else if (const std::optional<QString> newest = newestDuplicatePath(group.items)) keepers.insert(group.id(), *newest);
        }
        setDuplicateGroups(groups);
        setDuplicateKeepers(keepers);
        if (operations_.refreshDiskUsage) operations_.refreshDiskUsage();
    }

    const QString count = QString::number(deleted.size());
    const QString failed = QString::number(failures);
    const QString kept = QString::number(protectedCount);
    appendLog(localized(u"Suppression doublons: "_s + count + u" supprimé(s), "_s + failed + u" échec(s), "_s + kept + u" protégé(s)."_s,
                        u"Duplicate deletion: "_s + count + u" deleted, "_s + failed + u" failed, "_s + kept + u" protected."_s),
              failures > 0);
    if (!deleted.isEmpty()) {
        const QString size = ByteCountFormatter::fileSize(reclaimed, currentLanguageCode() == u"fr"_s);
        appendLog(localized(u"Espace récupéré estimé: "_s + size + u"."_s, u"Estimated reclaimed space: "_s + size + u"."_s));
    }
}

}  // namespace velmoras
