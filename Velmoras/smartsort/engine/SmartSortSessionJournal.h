#pragma once

#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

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

struct SmartSortJournalMove {
    SmartSortMoveRecord record;  // destinationPath: the target (the final name once done)
    SmartSortFileCategory category = SmartSortFileCategory::other;
};

// A run that did not reach its end, as far as the disk tells.
struct SmartSortRecoveredSession {
    QUuid sessionId;
    QStringList sourceFolders;
    QList<SmartSortJournalMove> moves;  // moved files only, in move order
    QStringList createdFolders;
    bool settled = false;  // its folders' bookkeeping was already written after the crash
};

class SmartSortSessionJournal final {
public:
    explicit SmartSortSessionJournal(QString path);

    Journal& journal() { return journal_; }

    // Each returns false when the record may not be on the disk (the caller must not act).
    bool beginSession(const QUuid& sessionId, const QStringList& sourceFolders);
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
    // (targets); anything else is dropped.
    std::optional<SmartSortRecoveredSession> recoverUnfinishedSession();

private:
    Journal journal_;
};

}  // namespace velmoras
