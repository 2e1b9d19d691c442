#pragma once

#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/model/smartsort/SmartSortCustomPrediction.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

namespace velmoras {

struct SmartSortOrganizeRequest {
    QList<SmartSortFileItem> files;  // the selected files, in order
    bool applyTags = true;
    QList<SmartSortCustomPrediction> customPredictions;
    QStringList sourceFolders;
    HomeFolderPaths folders = HomeFolders::current();
    bool french = false;
    std::optional<QString> storeDirectory;  // none: no session file, journal or registry
};

struct SmartSortOrganizeEvents {
    // After each moved file: its position k among n and its name.
    std::function<void(int k, int n, const QString& fileName)> moved;
    std::function<void(const QString& line, bool isError)> log;
    // Tests: every write step of the journal.
    std::function<void(JournalWriteStep)> journalStep;
};

struct SmartSortOrganizeOutcome {
    QUuid sessionId;
    QList<SmartSortMoveRecord> records;
    QStringList createdFolders;  // folders this run created, outermost first
    int moved = 0;
    int tagged = 0;
    int failed = 0;  // selected files that could not be moved (each has its log line)
};

// The free path for a file in a folder: the name itself, else "base (2).ext", "base (3).ext" ...
QString smartSortUniqueDestinationPath(const QString& fileName, const QString& folderPath);

// Adds or removes tag names on a file; false (nothing changed) when the tags cannot be read or
// written, as on a file system without extended attributes.
bool smartSortAddFinderTags(const QString& path, const QStringList& tags);
void smartSortRemoveFinderTags(const QString& path, const QStringList& tags);

// Moves the files into their folders (never over anything: on a clash the next free name; a file
// already in its folder stays), tags them, journals every batch ahead of its moves, then writes
// the session file and each filled folder's about file, index and registry entry, and closes the
// journal. Stops before the next file when `isCancelled` answers true; what was moved stays
// recorded. Blocking: run it off the main thread.
SmartSortOrganizeOutcome smartSortOrganize(const SmartSortOrganizeRequest& request, const SmartSortOrganizeEvents& events,
                                           const std::function<bool()>& isCancelled);

// The bookkeeping of a run's filled folders: about file, index and registry entry per folder.
void smartSortRecordFilledFolders(const QList<SmartSortMoveRecord>& records, const QList<SmartSortFileCategory>& categories,
                                  const QStringList& sourceFolders, bool french,
                                  const std::optional<QString>& storeDirectory);

}  // namespace velmoras
