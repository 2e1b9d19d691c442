#pragma once

#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

struct SmartSortUndoRequest {
    QList<SmartSortMoveRecord> records;  // in move order
    QStringList createdFolders;          // the folders the run created; only these may be removed
    bool french = false;
    std::optional<QString> storeDirectory;
    HomeFolderPaths folders = HomeFolders::current();
};

struct SmartSortUndoOutcome {
    int restored = 0;
    int errors = 0;
};

// Moves every recorded file back (last first, never over anything), removes the run's tags,
// rolls each destination folder's index, about file and registry entry back by the files that
// actually came back (or removes them when the folder is left with nothing of smart sort's), and
// removes the empty folders the run created. Logs as the undo does. Blocking: run it off the main
// thread.
SmartSortUndoOutcome smartSortUndo(const SmartSortUndoRequest& request,
                                   const std::function<void(const QString& line, bool isError)>& log);

// Removes an empty folder, then its parent when that is empty too, was created by the run and is
// none of the standard home folders.
void smartSortRemoveEmptyFolder(const QString& folder, const QStringList& createdFolders, const HomeFolderPaths& folders);

}  // namespace velmoras
