#pragma once

#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/stores/Journal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

namespace velmoras {

// What became of one removal target.
enum class UninstallTargetOutcome {
    pending,  // the intent is on the disk, the outcome is not
    trashed,  // now in the Trash (see trashedPath)
    deleted,  // gone for good
    kept,     // still in its place (refused, failed, or found there when settled)
};

QString rawValue(UninstallTargetOutcome outcome);

struct UninstallJournalTarget {
    QUuid id;
    QString path;
    bool toTrash = true;  // the intended method: the Trash, or a permanent delete
    UninstallTargetOutcome outcome = UninstallTargetOutcome::pending;
    QString trashedPath;
    std::optional<FileIdentity> identity;  // what it was when its intent was written
};

// One line of a rollback manifest: where an item was, and where it lies in the Trash now.
struct RollbackManifestEntry {
    QString originalPath;
    QString trashedPath;

    bool operator==(const RollbackManifestEntry&) const = default;
};

// What a run sets out to do, written with its first record: the application it removes and every
// target it will handle, so that a run cut short still tells what it did not reach.
struct UninstallRunPlan {
    QString pattern;  // the application's name or the searched name
    QString appName;
    QString appPath;
    QStringList bundleIDs;
    QStringList targets;  // in removal order
    // What each target was when the run chose it (`FileIdentity::forSettlement`); a target
    // missing here has no identity on record (nor has any target of a journal written before
    // identities were kept), so a later finish does not take it. A journal written before birth
    // and change times were kept holds device, inode and kind alone: it cannot tell an item made
    // again at the path, and a later finish does not take its targets either.
    QHash<QString, FileIdentity> identities;
};

// A run that a crash or a kill interrupted, settled at a later start, whose rollback the user
// has not dealt with yet.
struct InterruptedUninstallRun {
    QString journalPath;
    QString pattern;  // what the run removed: the application's name or the searched name
    QString appName;
    QString appPath;
    QStringList bundleIDs;
    QString manifestPath;
    QList<RollbackManifestEntry> entries;  // the items it left in the Trash
    // Its targets still in their place (not reached, kept or failed), in removal order: the
    // removal is unfinished while one is there. Only a path that still names the very item the
    // run recorded, told apart from one made again there (`FileIdentity::isStillAt`), counts; its
    // identity is in `notRemovedIdentities`.
    QStringList notRemoved;
    QHash<QString, FileIdentity> notRemovedIdentities;
    // Its targets whose path now names another item (made again since), or an item the record
    // cannot tell from one made again (an older journal's): not the run's to take, they stay
    // where they are.
    QStringList leftInPlace;
};

// A rollback restore a crash or a kill interrupted: the items it was asked to put back that are
// still in the Trash.
struct InterruptedRestoreRun {
    QUuid id;              // its entry in the folder's restore journal
    QString pattern;       // the name of the removal it undoes (empty when unknown)
    QString manifestPath;
    QList<RollbackManifestEntry> waiting;
};

// The write-ahead record of one removal run: one journal file per run in the uninstaller's
// folder. Before a target is touched its intent reaches the disk (file and folder flushed); its
// outcome follows before the next target. A run that never finished (a crash, a kill) is settled
// at the next start from what the disk shows, so the journal always lists exactly what went.
// When the run ends, the rollback manifest (original path, tab, Trash location; trashed items
// only) is written beside it, atomically. Blocking file work: call it off the main thread.
class UninstallJournal final {
public:
    static inline const QString runKind = QStringLiteral("uninstall.run");
    static inline const QString targetKind = QStringLiteral("uninstall.target");
    // Written when a start settles an interrupted run; completed once the user dealt with it.
    static inline const QString settledKind = QStringLiteral("uninstall.settled");

    // bundleSupportDirectory()/Uninstall.
    static QString defaultFolder();
    // The user's home Trash folders (each holding files/ and info/).
    static QStringList homeTrashFolders();

    // A new journal for one run in `folder` (created with mode 0700). Null when the folder or the
    // first record could not be written; `error` tells why.
    static std::unique_ptr<UninstallJournal> create(const QString& folder, const QString& pattern, QString* error = nullptr);
    static std::unique_ptr<UninstallJournal> create(const QString& folder, const UninstallRunPlan& plan, QString* error = nullptr);
    // An existing journal file, read back (null when it cannot be used).
    static std::unique_ptr<UninstallJournal> open(const QString& journalPath, QString* error = nullptr);

    // Records that `path` is about to go, with what it is (`identity`, else its
    // `FileIdentity::forSettlement` read now); the caller acts only when this returns an id.
    std::optional<QUuid> recordIntent(const QString& path, bool toTrash, QString* error = nullptr,
                                      const std::optional<FileIdentity>& identity = std::nullopt);
    bool recordOutcome(const QUuid& id, UninstallTargetOutcome outcome, const QString& trashedPath = {}, QString* error = nullptr);
    // Marks the run finished and writes its manifest (atomically). False when either failed.
    bool finish(QString* error = nullptr);

    const QString& path() const { return path_; }
    // <journal without ".journal">.manifest.tsv
    QString manifestPath() const;
    bool isFinished() const;
    // The name the run was created for.
    QString pattern() const;
    // The plan of its first record (only the pattern for a run created without one).
    UninstallRunPlan plan() const;
    QList<UninstallJournalTarget> targets() const;
    // The trashed targets, in journal order.
    QList<RollbackManifestEntry> manifestEntries() const;

    // Settles every unfinished run in `folder`: a pending target that is gone (or whose path names
    // another item than the one recorded) and whose Trash entry (info/<name>.trashinfo naming its
    // path, with files/<name> holding the item recorded) is found in one of `trashFolders` is
    // trashed there; gone after an intended permanent delete is deleted; anything else is kept. Then the run is finished and its manifest written. Returns the
    // journal paths it settled. With `writtenBefore` set, a journal written since then (a run of
    // this session) is left alone.
    static QStringList settleUnfinished(const QString& folder, const QStringList& trashFolders,
                                        const QDateTime& writtenBefore = {});
    // The settled runs of `folder` still waiting for the user (oldest first), across restarts.
    static QList<InterruptedUninstallRun> interruptedRuns(const QString& folder);
    // The user restored or dismissed the interrupted run: it is no longer offered.
    static bool acknowledgeInterruptedRun(const QString& journalPath, QString* error = nullptr);

    // Rollback restores: one pending entry in <manifest folder>/restores.journal while a restore
    // of `manifestPath` runs (a newer one of the same manifest supersedes it). Dry runs are not
    // recorded. No value when the record could not be written.
    static std::optional<QUuid> beginRestore(const QString& manifestPath, const QStringList& originals, QString* error = nullptr);
    static bool endRestore(const QString& manifestPath, const QUuid& id);
    // The restores of `folder` that never ended, with what they left in the Trash (oldest first).
    // The Trash records of items they had put back already go; a restore that left nothing is
    // ended here.
    static QList<InterruptedRestoreRun> interruptedRestores(const QString& folder, const QStringList& trashFolders);
    static bool acknowledgeInterruptedRestore(const QString& folder, const QUuid& id, QString* error = nullptr);

    // Manifest lines "original<TAB>trashed\n".
    static QByteArray manifestText(const QList<RollbackManifestEntry>& entries);
    // The lines of a manifest (split at the first tab); no value when it cannot be read.
    static std::optional<QList<RollbackManifestEntry>> readManifest(const QString& manifestPath);
    // The place in the Trash where the item `recorded` at `originalPath` went: the entry whose
    // record names that path and whose item has the recorded device and inode and still matches
    // the rest of the record (`matchesMoved`); empty when there is none. An older deletion of the
    // same path is another item, and is never taken for it.
    static QString findTrashedLocation(const QString& originalPath, const QStringList& trashFolders,
                                       const FileIdentity& recorded);

private:
    UninstallJournal(QString path, std::unique_ptr<Journal> journal) : path_(std::move(path)), journal_(std::move(journal)) {}

    QString path_;
    std::unique_ptr<Journal> journal_;
    QUuid runId_;
};

}  // namespace velmoras
