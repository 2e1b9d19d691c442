// The kept file of each group and the removal of the others to the Trash.
#include "Velmoras/duplicates/DuplicatesModel.h"

#include "Velmoras/core/files/ProtectedPaths.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <QMetaObject>
#include <QPointer>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

// Accepts a path only if it is in the named group; an unknown group or path leaves the kept files
// as they are.
void DuplicatesModel::setDuplicateKeeper(const QString& groupId, const QString& path) {
    // The running removal works from the kept files it started with.
    if (m_duplicateRemovalBusy) return;
    for (const DuplicateGroup& group : m_duplicateGroups) {
        if (group.id() != groupId) continue;
        for (const DuplicateFileItem& item : group.items) {
            if (item.path != path) continue;
            // Changed on a copy and handed to the setter, whose change signal makes
            // recomputeSelection run.
            TextMap keepers = m_duplicateKeepers;
            keepers.insert(groupId, path);
            setDuplicateKeepers(keepers);
            return;
        }
        return;  // the first group of that id decides
    }
}

// A recorded choice counts only while its file is still in the group; otherwise the newest file is
// kept. recomputeSelection and deleteSelectedDuplicates both ask here, so the files shown as going
// are the files the removal picks.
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
        // Without a file to keep, the group is skipped, so none of its files is selected.
        if (!kept) continue;
        for (const DuplicateFileItem& item : group.items)
            if (item.path != *kept) files.append(item);
        // A hard link of a file that stays frees nothing: each inode counts once.
        const DuplicateRemovalFigures figures = duplicateRemovalFigures(group, kept, stamps_);
        // If A is kept, B is a hard link of A and C is a separate 10 MB copy, two files are
        // selected, 10 MB is freed and one file counts as linked.
        total += figures.freedBytes;
        linked += figures.linkedFiles;
    }
    // All three results are stored before the signal, so a listener reads figures that belong
    // together.
    filesToDelete_ = std::move(files);
    reclaimableBytes_ = total;
    linkedFilesToDelete_ = int(linked);
    Q_EMIT duplicateSelectionChanged();
}

qint64 DuplicatesModel::duplicateGroupReclaimableBytes(const DuplicateGroup& group) const {
    // No kept file is passed, so the figure does not depend on which file the user chose to keep.
    return duplicateRemovalFigures(group, std::nullopt, stamps_).freedBytes;
}

QString DuplicatesModel::removalStatus(int done, int total) const {
    const QString count = QString::number(done) + u'/' + QString::number(total);
    return localized(u"Suppression doublons: "_s + count, u"Duplicate deletion: "_s + count);
}

// Turns the selection into targets, sets aside the protected ones and hands the rest to a job.
// Results come back one file at a time through recordRemovedFile, and finishRemoval then updates
// the groups.
void DuplicatesModel::deleteSelectedDuplicates() {
    if (m_duplicateScanBusy || m_duplicateRemovalBusy) return;
    // Built from the groups again instead of from filesToDelete_, because each target also carries
    // its group's kept path and hash.
    QList<DuplicateRemovalTarget> toDelete;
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
    // Paths that ProtectedPaths refuses never reach the job but are counted for the summary: of 12
    // targets with 2 refused, 10 are allowed and the status starts at 0/10.
    QList<DuplicateRemovalTarget> allowed;
    for (const DuplicateRemovalTarget& target : toDelete)
        if (ProtectedPaths::isTrashableUserPath(target.item.path)) allowed.append(target);

    removal_ = Removal{};
    // The new number lets the callbacks of an earlier run be recognised and ignored.
    removal_.run = ++removalCount_;
    removal_.allowed = int(allowed.size());
    removal_.protectedCount = int(toDelete.size() - allowed.size());
    if (allowed.isEmpty()) {
        // Nothing to run: this just logs the summary with its count of protected files.
        finishRemoval(removal_.run, false);
        return;
    }
    setDuplicateRemovalBusy(true);
    setDuplicateRemovalProgress(0);
    setDuplicateRemovalStatusText(removalStatus(0, removal_.allowed));

    const quint64 run = removal_.run;
    const bool french = currentLanguageCode() == u"fr"_s;
    // The queued calls may run after the model is destroyed; the guarded pointer is then null and
    // the event is dropped.
    const QPointer<DuplicatesModel> self(this);
    DuplicateRemovalEnvironment env;
    env.files = files_;
    // A copy, so the worker compares files with the stamps of this moment and never reads the
    // model's own table.
    env.stamps = stamps_;
    env.french = french;
    if (const auto trash = operations_.trashResultFile)
        env.trash = [trash, french](const QString& path, const FileIdentity& expected) { return trash(path, expected, french); };
    // Each file's outcome reaches the model as soon as it is known: whatever ends the run (its
    // end, a cancel, a failure), the files already moved are on record.
    env.onFile = [self, run](const DuplicateRemovalEvent& event) {
        // Queued so that recordRemovedFile runs on the model's thread; the worker itself never
        // touches removal_.
        QMetaObject::invokeMethod(self.data(), [self, run, event] {
            if (self) self->recordRemovedFile(run, event);
        }, Qt::QueuedConnection);
    };
    auto work = [allowed, env](JobContext& context) mutable -> JobResult<DuplicateRemovalOutcome> {
        const CancellationTokenPtr token = context.token();
        // Set inside the job because the token is available only from its context, hence the
        // mutable lambda.
        env.isCancelled = [token] { return token->isCancelled(); };
        const bool fr = env.french;
        // The text is built here from copied values because removalStatus belongs to the model. 3
        // of 12 reports 0.25, and the lower bound of 1 avoids dividing by zero.
        env.onProgress = [&context, fr](int done, int total) {
            const QString count = QString::number(done) + u'/' + QString::number(total);
            context.reportProgress(double(done) / double(std::max(total, 1)),
                                   (fr ? u"Suppression doublons: "_s : u"Duplicate deletion: "_s) + count);
        };
        return JobResult<DuplicateRemovalOutcome>::success(removeDuplicateFiles(allowed, env));
    };
    JobCallbacks<DuplicateRemovalOutcome> callbacks;
    callbacks.onProgress = [this, run](const JobProgressUpdate& update) {
        if (run != removal_.run || !m_duplicateRemovalBusy) return;
        setDuplicateRemovalProgress(update.fraction);
        setDuplicateRemovalStatusText(update.status);
    };
    callbacks.onFinished = [this, run](JobResult<DuplicateRemovalOutcome> result) {
        // A failed job is treated like a cancelled one: the moves already recorded still count,
        // and the files not reached are reported.
        finishRemoval(run, !result.ok() || result.value().cancelled);
    };
    // Unlike a scan, which replaces what is on the slot, a removal can be refused; the busy state
    // set above then has to be undone.
    if (!jobSlot().start(std::move(work), std::move(callbacks))) {
        // Refused (and logged by the slot): nothing was touched.
        removal_ = Removal{};
        setDuplicateRemovalBusy(false);
        setDuplicateRemovalProgress(0);
        setDuplicateRemovalStatusText({});
    }
}

// Moved and failed files both count as processed, so what is missing from the allowed number was
// never reached.
void DuplicatesModel::recordRemovedFile(quint64 run, const DuplicateRemovalEvent& event) {
    if (run != removal_.run || !m_duplicateRemovalBusy) return;
    ++removal_.processed;
    if (event.moved) {
        removal_.deleted.insert(event.path);
    } else {
        ++removal_.failures;
    }
    if (!event.line.isEmpty()) appendLog(event.line, event.lineIsError);
}

void DuplicatesModel::cancelDuplicateRemoval() {
    if (!m_duplicateRemovalBusy) return;
    // Only asks the job to stop. The model stays busy until finishRemoval has updated the groups.
    jobSlot().cancel();
}

void DuplicatesModel::finishRemoval(quint64 run, bool cancelled) {
    if (run != removal_.run) return;
    const Removal done = std::move(removal_);
    // Moving leaves the plain numbers in place, so the reset is what sets the run back to 0 and
    // makes late events of this run fail their check.
    removal_ = Removal{};
    const QSet<QString>& deleted = done.deleted;

    // What the moves freed: each inode once, and nothing for a link of a file that stays.
    qint64 reclaimed = 0;
    // Worked out before the groups are replaced and the stamps of the moved files are dropped,
    // since it needs both.
    for (const DuplicateGroup& group : m_duplicateGroups)
        reclaimed += duplicateRemovalFigures(group, deleted, stamps_).freedBytes;

    if (!deleted.isEmpty()) {
        DuplicateGroupList groups;
        for (const DuplicateGroup& group : m_duplicateGroups) {
            DuplicateGroup rebuilt{group.hash, group.sizeBytes, {}};
            for (const DuplicateFileItem& item : group.items)
                if (!deleted.contains(item.path)) rebuilt.items.append(item);
            // One file left is no longer a duplicate: a group of three that loses two disappears,
            // one that loses a single file stays with two.
            if (rebuilt.items.size() >= 2) groups.append(rebuilt);
        }
        TextMap keepers;
        for (const DuplicateGroup& group : groups) {
            const auto recorded = m_duplicateKeepers.constFind(group.id());
            bool kept = false;
            if (recorded != m_duplicateKeepers.cend())
                for (const DuplicateFileItem& item : group.items)
                    if (item.path == recorded.value()) kept = true;
            // The user's choice survives if its file is still there; otherwise the newest
            // remaining file takes over.
            if (kept) {
                keepers.insert(group.id(), recorded.value());
            } else if (const std::optional<QString> newest = newestDuplicatePath(group.items)) {
                keepers.insert(group.id(), *newest);
            }
        }
        // Dropped before the setters, whose signals recompute the selection from the stamps.
        for (const QString& path : deleted) stamps_.remove(path);
        setDuplicateGroups(groups);
        setDuplicateKeepers(keepers);
        // The status line the screen shows must tell what is left, not what the scan found.
        const QString n = QString::number(groups.size());
        setDuplicateStatusText(groups.isEmpty() ? localized(u"Doublons placés dans la corbeille : aucun groupe restant."_s,
                                                            u"Duplicates moved to the Trash: no group left."_s)
                                                : localized(n + u" groupe(s) de doublons restant(s)"_s,
                                                            n + u" duplicate group(s) left"_s));
        if (operations_.refreshDiskUsage) operations_.refreshDiskUsage();
        Q_EMIT duplicateFilesMoved();
    }
    setDuplicateRemovalBusy(false);
    setDuplicateRemovalProgress(0);
    setDuplicateRemovalStatusText({});

    // The summary is logged even when nothing moved, and any failure marks it as an error.
    const QString d = QString::number(deleted.size());
    const QString f = QString::number(done.failures);
    const QString p = QString::number(done.protectedCount);
    appendLog(localized(u"Suppression doublons: "_s + d + u" placé(s) dans la corbeille, "_s + f + u" échec(s), "_s + p +
                            u" protégé(s)."_s,
                        u"Duplicate deletion: "_s + d + u" moved to the Trash, "_s + f + u" failed, "_s + p + u" protected."_s),
              done.failures > 0);
    if (!deleted.isEmpty()) {
        const QString size = ByteCountFormatter::fileSize(reclaimed, currentLanguageCode() == u"fr"_s);
        appendLog(localized(u"Espace récupéré estimé: "_s + size + u"."_s, u"Estimated reclaimed space: "_s + size + u"."_s));
    }
    // A stopped removal says what it left: those files were not touched and are still listed.
    const int untouched = done.allowed - done.processed;
    if (cancelled && untouched > 0) {
        const QString u = QString::number(untouched);
        appendLog(localized(u"Suppression doublons annulée: "_s + u + u" fichier(s) non traité(s), toujours listé(s)."_s,
                            u"Duplicate deletion cancelled: "_s + u + u" file(s) not processed, still listed."_s));
    }
}

}  // namespace velmoras
