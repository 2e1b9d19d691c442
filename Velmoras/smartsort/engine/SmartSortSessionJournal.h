#pragma once

#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

namespace velmoras {

// The write-ahead record of an organisation, so that a crash or a quit in the middle of a run
// never loses the undo of the files already moved.
//
// One entry per run ("smartsort.session": its source folders) and one per batch of moves
// ("smartsort.moves"): the batch's intent (every file's source, target, tags and category, and
// the folders the batch will create) reaches the disk before any of its files moves, and its
// outcome (the moves made, with their final names) after them. A finished run completes all its
// entries. After a crash the entries of an unfinished run are read back: a move whose outcome is
// missing is settled from what is on disk.
inline constexpr QStringView smartSortJournalFileName = u"organize.journal";

// The name under which a move across devices assembles its copy in the target's folder: known
// from the run (or undo) and the target alone, so that the next start finds and removes the copy
// a crash left halfway.
QString smartSortMoveTemporaryName(const QUuid& runId, const QString& target);
// Removes that copy when one is there (never through a link).
void smartSortRemoveMoveLeftover(const QUuid& runId, const QString& target);

struct SmartSortJournalMove {
    SmartSortMoveRecord record;  // destinationPath: the target (the final name once done)
    SmartSortFileCategory category = SmartSortFileCategory::other;
    // "device:inode" of the file at its source when the move was planned (a move in one volume
    // keeps it); empty when not known. It tells a moved file from a new one at its old place.
    QString sourceIdentity = {};
};

// "device:inode" of what `path` names (a link is not followed); empty when it cannot be looked at.
QString smartSortFileIdentityText(const QString& path);

// A run that did not reach its end, as far as the disk tells.
struct SmartSortRecoveredSession {
    QUuid sessionId;
    QStringList sourceFolders;
    QList<SmartSortJournalMove> moves;  // moved files only, in move order
    QStringList createdFolders;
    bool settled = false;  // its folders' bookkeeping was already written after the crash
    int plannedCount = -1;  // how many files it meant to move (-1: not recorded)
};

// The index state of one folder of an undo, as it was before the undo's bookkeeping touched it.
struct SmartSortUndoFolderState {
    qint64 historyCount = -1;  // -1: no readable index
    qint64 totalFilesMoved = -1;
    friend bool operator==(const SmartSortUndoFolderState&, const SmartSortUndoFolderState&) = default;
};

// An undo that did not reach its end, as far as the disk tells.
struct SmartSortRecoveredUndo {
    QUuid undoId;
    std::optional<QUuid> sessionId;     // the journalled organise run it undoes, if any
    QStringList sourceFolders;
    QList<SmartSortMoveRecord> records; // the run's moves, in move order
    QStringList createdFolders;
    // Recorded once the files were all handled, before the first folder's bookkeeping: none
    // while the undo was still moving files back.
    std::optional<QHash<QString, SmartSortUndoFolderState>> folderStates;
    int stillAway = 0;  // records whose file is at its destination (its old place free or not)
    int back = 0;       // records whose file is at its source and no longer at its destination
};

class SmartSortSessionJournal final {
public:
    explicit SmartSortSessionJournal(QString path);

    Journal& journal() { return journal_; }

    // Each returns false when the record may not be on the disk (the caller must not act).
    // `plannedCount`: how many files the run means to move (told again by a recovered run).
    bool beginSession(const QUuid& sessionId, const QStringList& sourceFolders, int plannedCount = -1);
    std::optional<QUuid> recordIntent(const QUuid& sessionId, const QList<SmartSortJournalMove>& moves,
                                      const QStringList& foldersToCreate);
    bool updateIntent(const QUuid& batchId, const QUuid& sessionId, const QList<SmartSortJournalMove>& moves,
                      const QStringList& foldersToCreate);
    bool recordOutcome(const QUuid& batchId, const QUuid& sessionId, const QList<SmartSortJournalMove>& moved,
                       const QStringList& createdFolders);
    // Completes every entry of the session and drops the completed entries from the file.
    void finishSession(const QUuid& sessionId);
    // Notes that the bookkeeping of a recovered run has been written (the run stays offered).
    bool markSettled(const QUuid& sessionId);

    // The latest unfinished run; older unfinished runs are closed. Every path read back must lie
    // under the run's source folders (sources) or be one of its recorded destination folders
    // (targets); anything else is dropped. Undo entries are left to recoverUnfinishedUndo.
    std::optional<SmartSortRecoveredSession> recoverUnfinishedSession();

    // The undo of a run: every move to take back reaches the disk before the first file moves
    // back, then, once the files are handled, the state of each folder's index before its
    // bookkeeping. `sessionId`: the journalled run it undoes (closed with it).
    bool beginUndo(const QUuid& undoId, const std::optional<QUuid>& sessionId, const QStringList& sourceFolders,
                   const QList<SmartSortMoveRecord>& records, const QStringList& createdFolders);
    bool recordUndoFolderStates(const QUuid& undoId, const QHash<QString, SmartSortUndoFolderState>& states);
    // Completes the undo's entries and those of the run it undoes.
    void finishUndo(const QUuid& undoId, const std::optional<QUuid>& sessionId);
    // The latest unfinished undo (older ones are closed), its paths checked as a run's are; where
    // each of its files is now is read from the disk.
    std::optional<SmartSortRecoveredUndo> recoverUnfinishedUndo();

private:
    // Completes the pending entries `ours` picks; drops the journal file when nothing else is
    // pending, else compacts it.
    // `run`: the organise run whose batches written by this object are picked without a look.
    void finishEntries(const std::function<bool(const JournalEntry&)>& ours, const std::optional<QUuid>& run);

    Journal journal_;
    QHash<QUuid, QUuid> runOf_;  // the batch records this object wrote, with their run
};

}  // namespace velmoras
