#pragma once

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

// One item a cleaning run moved to the Trash: where it was, where it lies in the Trash.
struct CleaningTrashedItem {
    QString path;
    QString trashedPath;
    QUuid item;  // its record in the journal

    bool operator==(const CleaningTrashedItem&) const = default;
};

// One item of an interrupted run emptied from the Trash, and the space that gave back.
struct CleaningEmptiedItem {
    QUuid item;
    QString trashedPath;
    qint64 freedBytes = 0;
};

// A cleaning run that did not reach its end (a crash, a kill, a stop), as the disk shows it now.
struct InterruptedCleaningRun {
    QUuid runId;
    QDateTime startedAt;
    // What its removals and its emptying of the Trash gave back to the disk before it stopped.
    qint64 freedBytes = 0;
    // The paths it removed for good or emptied from the Trash, as its items stored them.
    QStringList cleanedPaths;
    // The items it moved to the Trash that are still there (it would have emptied them).
    QList<CleaningTrashedItem> inTrash;
    // The disk space those hold (allocated blocks, as du counts them).
    qint64 inTrashBytes = 0;
    // Trash records a move stopped half-way left behind: they name an item that is still in its
    // place and that the Trash does not hold (a Trash lister would show it).
    QStringList strayTrashRecords;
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

    // An item about to be removed for good (`path` as the removal names it), with the space it
    // holds, so that a removal stopped half-way still tells what it freed; its id, for the
    // outcome (no value: no record, the item goes all the same).
    std::optional<QUuid> recordDeleting(const QString& storedPath, const QString& path);
    // Its outcome: removed, and the space that gave back; or left where it was.
    void recordDeleted(const QUuid& item, qint64 freedBytes);
    void recordNotDeleted(const QUuid& item);
    // An item about to be moved to the Trash (`path` as it will be named in the Trash record);
    // its id, for the outcome. No value when the record could not be written: then the item
    // must not be moved.
    std::optional<QUuid> recordTrashing(const QString& storedPath, const QString& path, QString* error = nullptr);
    // Its outcome: moved (where to), or left where it was.
    void recordTrashed(const QUuid& item, const QString& trashedPath);
    void recordNotTrashed(const QUuid& item);
    // An item of the Trash emptied for good, and the space that gave back.
    void recordEmptied(const QString& trashedPath, qint64 freedBytes);
    // The run reached its end: it leaves the journal.
    bool finish();

    // What removing the item at `path` for good gives back, as du counts it (blocks; a file also
    // named outside it counts nothing).
    static qint64 freedByRemoving(const QString& path);

    // The runs in the journal that did not reach their end, settled against the Trash folders
    // (an item whose move had begun and has no outcome is looked for in them), oldest first.
    static QList<InterruptedCleaningRun> interruptedRuns(const QString& journalPath, const QStringList& trashFolders);
    // Records items of an interrupted run emptied from the Trash since.
    static bool recordEmptied(const QString& journalPath, const QList<CleaningEmptiedItem>& emptied);
    // The user finished the run or left its items in the Trash: its stray Trash records go, and
    // it is no longer offered.
    static bool close(const QString& journalPath, const InterruptedCleaningRun& run);

private:
    QString path_;
    std::unique_ptr<Journal> journal_;
    QUuid runId_;
    QHash<QString, QUuid> trashedIds_;  // Trash path -> its item's id
};

}  // namespace velmoras
