// The kept file of each group and the removal of the others to the Trash.
#include "Velmoras/duplicates/DuplicatesModel.h"

#include "Velmoras/core/files/ProtectedPaths.h"
#include "Velmoras/duplicates/engine/DuplicateHashPool.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras {

void DuplicatesModel::setDuplicateKeeper(const QString& groupId, const QString& path) {
    for (const DuplicateGroup& group : m_duplicateGroups) {
        if (group.id() != groupId) continue;
        for (const DuplicateFileItem& item : group.items) {
            if (item.path != path) continue;
            TextMap keepers = m_duplicateKeepers;
            keepers.insert(groupId, path);
            setDuplicateKeepers(keepers);
            return;
        }
        return;  // the first group of that id decides
    }
}

std::optional<QString> DuplicatesModel::duplicateKeeperPath(const DuplicateGroup& group) const {
    const auto recorded = m_duplicateKeepers.constFind(group.id());
    if (recorded != m_duplicateKeepers.cend())
        for (const DuplicateFileItem& item : group.items)
            if (item.path == recorded.value()) return item.path;
    return newestDuplicatePath(group.items);
}

void DuplicatesModel::recomputeSelection() {
    QList<DuplicateFileItem> files;
    qint64 total = 0;
    qsizetype linked = 0;
    for (const DuplicateGroup& group : m_duplicateGroups) {
        const std::optional<QString> kept = duplicateKeeperPath(group);
        if (!kept) continue;
        for (const DuplicateFileItem& item : group.items)
            if (item.path != *kept) files.append(item);
        // A hard link of a file that stays frees nothing: each inode counts once.
        const DuplicateRemovalFigures figures = duplicateRemovalFigures(group, kept, stamps_);
        total += figures.freedBytes;
        linked += figures.linkedFiles;
    }
    filesToDelete_ = std::move(files);
    reclaimableBytes_ = total;
    linkedFilesToDelete_ = int(linked);
    Q_EMIT duplicateSelectionChanged();
}

qint64 DuplicatesModel::duplicateGroupReclaimableBytes(const DuplicateGroup& group) const {
    return duplicateRemovalFigures(group, std::nullopt, stamps_).freedBytes;
}

bool DuplicatesModel::stillAsScanned(const QString& path) const {
    const auto scanned = stamps_.constFind(path);
    if (scanned == stamps_.cend()) return false;
    DuplicateFileStamp now;
    return files_->stat(path, now) && now.regular && now == scanned.value();
}

bool DuplicatesModel::contentAsScanned(const QString& path, const QString& hash) const {
    const auto scanned = stamps_.constFind(path);
    if (scanned == stamps_.cend()) return false;
    // No write since the scan (any write moves the change time, which nothing sets back): the
    // bytes are the scanned ones without reading them again.
    DuplicateFileStamp now;
    if (!files_->stat(path, now) || !now.regular || !(now == scanned.value())) return false;
    if (scanned->changedNSecs != 0 && now.changedNSecs == scanned->changedNSecs) return true;
    DuplicateReadTask task;
    task.kind = DuplicateReadKind::sha256;
    task.path = path;
    task.device = scanned->device;
    task.inode = scanned->inode;
    task.size = scanned->size;
    task.indexedMSecs = duplicateMSecsOf(scanned->modifiedNSecs);
    task.hasExpected = true;
    task.expected = scanned.value();
    std::vector<char> buffer;
    const DuplicateReadOutcome read = runDuplicateRead(task, *files_, {}, buffer);
    if (!read.ok) return false;
    const QByteArray digest(reinterpret_cast<const char*>(read.digest.data()), qsizetype(read.digest.size()));
    return QString::fromLatin1(digest.toHex()) == hash;
}

void DuplicatesModel::deleteSelectedDuplicates() {
    if (m_duplicateScanBusy) return;
    struct Removal {
        DuplicateFileItem item;
        QString keeper;
        QString hash;
    };
    QList<Removal> toDelete;
    for (const DuplicateGroup& group : m_duplicateGroups) {
        const std::optional<QString> kept = duplicateKeeperPath(group);
        if (!kept) continue;
        for (const DuplicateFileItem& item : group.items)
            if (item.path != *kept) toDelete.append({item, *kept, group.hash});
    }
    if (toDelete.isEmpty()) {
        appendLog(localized(u"Suppression doublons: aucun fichier sélectionné."_s, u"Duplicate deletion: no file selected."_s), true);
        return;
    }
    QList<Removal> allowed;
    for (const Removal& removal : toDelete)
        if (ProtectedPaths::isTrashableUserPath(removal.item.path)) allowed.append(removal);
    const qsizetype protectedCount = toDelete.size() - allowed.size();

    QSet<QString> deleted;
    QHash<QString, bool> keeperContent;  // each kept copy is read once
    int failures = 0;
    for (const Removal& removal : allowed) {
        const QString& path = removal.item.path;
        // The copy that stays must still be there, unchanged: otherwise this one may be the last.
        auto keeperOk = keeperContent.constFind(removal.keeper);
        if (keeperOk == keeperContent.cend())
            keeperOk = keeperContent.insert(removal.keeper, contentAsScanned(removal.keeper, removal.hash));
        if (!keeperOk.value() || !stillAsScanned(removal.keeper)) {
            appendLog(localized(u"Copie conservée absente ou modifiée, fichier gardé: "_s,
                                u"Kept copy missing or changed, file kept: "_s) +
                          path,
                      true);
            ++failures;
            continue;
        }
        if (!contentAsScanned(path, removal.hash)) {
            appendLog(localized(u"Fichier modifié depuis l'analyse, conservé: "_s, u"File changed since the scan, kept: "_s) + path,
                      true);
            ++failures;
            continue;
        }
        const DuplicateFileStamp& stamp = stamps_[path];
        FileIdentity expected{stamp.device, stamp.inode, stamp.size, stamp.modifiedNSecs};
        expected.kind = FileKind::regular;  // only regular files are hashed
        if (operations_.trashResultFile && operations_.trashResultFile(path, expected)) {
            deleted.insert(path);
        } else {
            ++failures;
        }
    }

    // What the moves freed: each inode once, and nothing for a link of a file that stays.
    qint64 reclaimed = 0;
    for (const DuplicateGroup& group : m_duplicateGroups)
        reclaimed += duplicateRemovalFigures(group, deleted, stamps_).freedBytes;

    if (!deleted.isEmpty()) {
        DuplicateGroupList groups;
        for (const DuplicateGroup& group : m_duplicateGroups) {
            DuplicateGroup rebuilt{group.hash, group.sizeBytes, {}};
            for (const DuplicateFileItem& item : group.items)
                if (!deleted.contains(item.path)) rebuilt.items.append(item);
            if (rebuilt.items.size() >= 2) groups.append(rebuilt);
        }
        TextMap keepers;
        for (const DuplicateGroup& group : groups) {
            const auto recorded = m_duplicateKeepers.constFind(group.id());
            bool kept = false;
            if (recorded != m_duplicateKeepers.cend())
                for (const DuplicateFileItem& item : group.items)
                    if (item.path == recorded.value()) kept = true;
            if (kept) {
                keepers.insert(group.id(), recorded.value());
            } else if (const std::optional<QString> newest = newestDuplicatePath(group.items)) {
                keepers.insert(group.id(), *newest);
            }
        }
        for (const QString& path : deleted) stamps_.remove(path);
        setDuplicateGroups(groups);
        setDuplicateKeepers(keepers);
        // The status line the screen shows must tell what is left, not what the scan found.
        const QString n = QString::number(groups.size());
        setDuplicateStatusText(groups.isEmpty()
                                   ? localized(u"Doublons placés dans la corbeille : aucun groupe restant."_s,
                                               u"Duplicates moved to the Trash: no group left."_s)
                                   : localized(n + u" groupe(s) de doublons restant(s)"_s, n + u" duplicate group(s) left"_s));
        if (operations_.refreshDiskUsage) operations_.refreshDiskUsage();
        Q_EMIT duplicateFilesMoved();
    }

    const QString d = QString::number(deleted.size());
    const QString f = QString::number(failures);
    const QString p = QString::number(protectedCount);
    appendLog(localized(u"Suppression doublons: "_s + d + u" placé(s) dans la corbeille, "_s + f + u" échec(s), "_s + p +
                            u" protégé(s)."_s,
                        u"Duplicate deletion: "_s + d + u" moved to the Trash, "_s + f + u" failed, "_s + p + u" protected."_s),
              failures > 0);
    if (!deleted.isEmpty()) {
        const QString size = ByteCountFormatter::fileSize(reclaimed, currentLanguageCode() == u"fr"_s);
        appendLog(localized(u"Espace récupéré estimé: "_s + size + u"."_s, u"Estimated reclaimed space: "_s + size + u"."_s));
    }
}

}  // namespace velmoras
