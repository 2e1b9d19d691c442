#pragma once

#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"
#include "Velmoras/platform/HomeFolders.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

namespace velmoras {

struct SmartSortUndoRequest {
    QList<SmartSortMoveRecord> records;  // in move order
    QStringList createdFolders;          // the folders the run created; only these may be removed
    bool french = false;
    std::optional<QString> storeDirectory;  // none: no journal and no registry
    HomeFolderPaths folders = HomeFolders::current();
    // For the journal: the run's source folders (a recovered undo's sources are checked against
    // them), the journalled run this undoes (closed with the undo), and, to finish an undo that
    // was interrupted, what its journal tells.
    QStringList sourceFolders;
    std::optional<QUuid> sessionId;
    std::optional<SmartSortRecoveredUndo> resume;
};

struct SmartSortUndoHooks {
    // After each record is dealt with, moved back or not: k records of n so far.
    std::function<void(int k, int n)> handled;
    // Tests: every write step of the journal.
    std::function<void(JournalWriteStep)> journalStep;
};

struct SmartSortUndoOutcome {
    int restored = 0;      // the files back at their former places (those an interrupted undo put back included)
    int errors = 0;
    bool started = true;   // false: the undo could not be journalled and nothing was touched
    // The records whose file could not be moved back and is still at its destination (a full
    // disk, a read-only or refused folder): they stay to undo. With a store folder they are
    // journalled again as an undo of their own (`remainingUndoId`), offered at the next start and
    // finished by a later undo given them with `resume`.
    QList<SmartSortMoveRecord> remaining;
    std::optional<QUuid> remainingUndoId;
};

// Moves every recorded file back (last first, never over anything), removes the run's tags,
// rolls each destination folder's index, about file and registry entry back by the files that
// actually came back (or removes them when the folder is left with nothing of smart sort's), and
// removes the folders the run created that are left empty. With a store folder, the moves to take
// back reach the journal before the first file moves, and the folders' index states before their
// bookkeeping, so that an undo interrupted anywhere is finished from the journal: a file already
// back is left alone, a folder already rolled back is not rolled back twice. Logs as the undo
// does. Blocking: run it off the main thread.
SmartSortUndoOutcome smartSortUndo(const SmartSortUndoRequest& request,
                                   const std::function<void(const QString& line, bool isError)>& log,
                                   const SmartSortUndoHooks& hooks = {});

// Removes an empty folder, then its parent when that is empty too, was created by the run and is
// none of the standard home folders.
void smartSortRemoveEmptyFolder(const QString& folder, const QStringList& createdFolders, const HomeFolderPaths& folders);

// Removes, deepest first, every folder of `createdFolders` that is empty and none of the standard
// home folders.
void smartSortRemoveEmptyCreatedFolders(const QStringList& createdFolders, const HomeFolderPaths& folders);

}  // namespace velmoras
