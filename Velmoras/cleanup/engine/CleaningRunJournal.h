#pragma once

#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/platform/Trash.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

namespace velmoras {

// One of a cleaning run's own Trash entries as the run read it right after its move: its
// information file (TrashEntryIdentity) and its item's own identity (the birth time, or where the
// file system keeps none the change time, modification and size), which tells an item made again
// at that place with the freed inode number from the one moved there. Emptied only while it is
// still both.
struct CleaningTrashEntry {
    TrashEntryIdentity record;
    FileIdentity item;

    bool operator==(const CleaningTrashEntry&) const = default;
};

// One item a cleaning run moved to the Trash: where it was, where it lies in the Trash, the size
// the scan recorded for it and what its Trash entry is.
struct CleaningTrashedItem {
    QString path;
    QString trashedPath;
    QUuid item;  // its record in the journal
    qint64 sizeBytes = 0;
    CleaningTrashEntry entry;

    bool operator==(const CleaningTrashedItem&) const = default;
};

// One item of an interrupted run emptied from the Trash.
struct CleaningEmptiedItem {
    QUuid item;
    QString trashedPath;
};

// A cleaning run that did not reach its end (a crash, a kill, a stop), as the disk shows it now.
struct InterruptedCleaningRun {
    QUuid runId;
    QDateTime startedAt;
    // What it freed before it stopped: the sizes the scan recorded for the items it removed for
    // good and for those of its Trash entries that it (or an earlier finish) recorded as emptied.
    // An item that left the Trash in any other way (put back, then moved or renamed; emptied by
    // the user) freed nothing of the run's.
    qint64 freedBytes = 0;
    // The paths it removed for good or emptied from the Trash, as its items stored them.
    QStringList cleanedPaths;
    // The items it moved to the Trash that are still there as it left them (it would have
    // emptied them).
    QList<CleaningTrashedItem> inTrash;
    // The sizes the scan recorded for those.
    qint64 inTrashBytes = 0;
    // Places in the Trash its items had that now hold another item (the user put the item back
    // and trashed another of the same name, or an item was made again there): never emptied for
    // this run.
    QStringList replacedInTrash;
    // Places in the Trash its items have whose entry it cannot tell from another (no identity of
    // the item was read after the move, or an older journal kept too little): left there.
    QStringList untoldInTrash;
    // Original paths whose move stopped half-way before the item went: a Trash record of the move
    // may have stayed behind (a Trash lister would show it). Such records go when the run
    // is closed, each looked at again right before (the Trash may have given its name to a new
    // item meanwhile).
    QStringList strayRecordPaths;
    // The Trash folders those records are looked for in.
    QStringList trashFolders;
};

// The write-ahead record of the cleaning run: one journal file in the cleanup folder. A run
// begins with a record that reaches the disk (file and folder flushed) before anything is
// touched; each item's outcome follows once it is known, and before an item is moved to the
// Trash its intent is written, so a run stopped at any point (a crash, a kill, the user's stop)
// leaves exactly what it did on record: what it removed and freed, and what it left in the
// Trash. The next start (or the end of a stopped run) offers to finish it: to empty those items
// from the Trash as the run would have. Records written during the walk are left to the
// system's writeback (a killed process loses nothing written; the start record alone is
// flushed). Blocking file work: use it off the main thread, one object per thread.
class CleaningRunJournal final {
public:
    static inline const QString runKind = QStringLiteral("cleanup.run");
    static inline const QString itemKind = QStringLiteral("cleanup.item");

    // bundleSupportDirectory()/Cleanup/cleaning.journal
    static QString defaultPath();

    explicit CleaningRunJournal(QString path);

    // Records the start of a run; the run acts only when this returns no error.
    std::optional<QString> begin();
    bool isOpen() const { return !runId_.isNull(); }
    const QUuid& runId() const { return runId_; }

    // An item about to be removed for good (`path` as the removal names it), with the size the
    // scan recorded for it; its id, for the outcome (no value: no record, the item goes all the
    // same).
    std::optional<QUuid> recordDeleting(const QString& storedPath, const QString& path, qint64 sizeBytes);
    // Its outcome: removed, or left where it was.
    void recordDeleted(const QUuid& item);
    void recordNotDeleted(const QUuid& item);
    // An item about to be moved to the Trash (`path` as it will be named in the Trash record),
    // with the size the scan recorded and its identity (FileIdentity::forSettlement: the move
    // keeps all of it but the change time); its id, for the outcome. No value when the record
    // could not be written: then the item must not be moved.
    std::optional<QUuid> recordTrashing(const QString& storedPath, const QString& path, qint64 sizeBytes,
                                        const std::optional<FileIdentity>& identity, QString* error = nullptr);
    // Its outcome: moved (where to, and what its Trash entry is; none when it could not be read
    // right after the move, and the entry is then never emptied for this run), or left where it
    // was.
    void recordTrashed(const QUuid& item, const QString& trashedPath, const std::optional<CleaningTrashEntry>& entry);
    void recordNotTrashed(const QUuid& item);
    // An item of the Trash emptied for good.
    void recordEmptied(const QString& trashedPath);
    // The run reached its end: it leaves the journal.
    bool finish();

    // How emptying one of a run's own Trash entries went.
    enum class Emptying {
        emptied,   // deleted for good, with its record (unless that record is another entry's now)
        gone,      // nothing there any more (emptied or put back since): nothing done
        replaced,  // another item has its place now: left in the Trash
        untold,    // the entry cannot be told from another: left in the Trash
        failed,    // could not be deleted (see error)
    };
    struct EmptyingResult {
        Emptying outcome = Emptying::failed;
        QString error;
    };
    // Deletes the entry at `trashedPath` for good, only while it is still `expected` (its
    // information file and recorded path, and its item by an identity that tells an item made
    // again), re-checked right before and by the removal itself; its information file goes only
    // while it is still the one checked. An identity that cannot tell is never taken on its word.
    static EmptyingResult emptyTrashEntry(const QString& trashedPath, const CleaningTrashEntry& expected);
    // The log lines for an entry left in the Trash because it holds another item now, and for one
    // that cannot be told from another.
    static QString replacedInTrashLine(const QString& trashedPath);
    static QString replacedInTrashLine(const QString& trashedPath, bool french);
    static QString untoldInTrashLine(const QString& trashedPath);
    static QString untoldInTrashLine(const QString& trashedPath, bool french);

    // The runs in the journal that did not reach their end, settled against the Trash folders
    // (an item whose move had begun and has no outcome is looked for in them, by its device and
    // inode, with a record written while that move could be under way, holding the very item the
    // move recorded), oldest first. An item counts as in the Trash only while its entry is still
    // the one the run made, its item included.
    static QList<InterruptedCleaningRun> interruptedRuns(const QString& journalPath, const QStringList& trashFolders);
    // Records items of an interrupted run emptied from the Trash since (each as soon as it went,
    // so that a stop in between loses none).
    static bool recordEmptied(const QString& journalPath, const QList<CleaningEmptiedItem>& emptied);
    // The user finished the run or left its items in the Trash: its stray Trash records go (each
    // checked again right before), and it is no longer offered.
    static bool close(const QString& journalPath, const InterruptedCleaningRun& run);

private:
    QString path_;
    std::unique_ptr<Journal> journal_;
    QUuid runId_;
    QHash<QString, QUuid> trashedIds_;  // Trash path -> its item's id
};

}  // namespace velmoras
