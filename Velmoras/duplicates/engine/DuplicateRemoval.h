#pragma once

#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/duplicates/engine/DuplicateFileSource.h"
#include "Velmoras/model/DuplicateGroup.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace velmoras {

// One file the removal is to move to the Trash, with the copy of its group that stays.
struct DuplicateRemovalTarget {
    DuplicateFileItem item;
    QString keeper;
    QString hash;  // the group's digest
};

// What a move to the Trash of one file gave, and the line that tells it.
struct DuplicateTrashReport {
    bool moved = false;
    QString line;
    bool lineIsError = false;
};

// What became of one file, in the order the removal met them.
struct DuplicateRemovalEvent {
    QString path;
    bool moved = false;
    QString line;  // the log line of this file (empty: none)
    bool lineIsError = false;
};

struct DuplicateRemovalEnvironment {
    std::shared_ptr<const DuplicateFileSource> files;
    // What each path was when the scan read it.
    QHash<QString, DuplicateFileStamp> stamps;
    bool french = false;
    // Moves one file to the Trash if it is still `expected`. Called on the removal's thread.
    std::function<DuplicateTrashReport(const QString& path, const FileIdentity& expected)> trash;
    // Asked before each file; true stops the removal there (the files after it are not touched).
    std::function<bool()> isCancelled;
    // After each file, on the removal's thread.
    std::function<void(const DuplicateRemovalEvent&)> onFile;
    // After each file: how many of the targets have been dealt with.
    std::function<void(int done, int total)> onProgress;
};

struct DuplicateRemovalOutcome {
    int processed = 0;       // targets dealt with (moved, kept or failed), from the first
    bool cancelled = false;  // stopped before the last target
};

// Moves the targets to the Trash one by one, in order. A file goes only while its group's kept
// copy is still there with the group's content and while it is itself still the scanned file
// with that content (a file written since the scan is read again; one nothing wrote is trusted
// without reading where its file system keeps a true change time to the nanosecond). Blocking
// file work: run it off the main thread.
DuplicateRemovalOutcome removeDuplicateFiles(const QList<DuplicateRemovalTarget>& targets,
                                             const DuplicateRemovalEnvironment& environment);

// Whether the regular file at `path` is still the one the scan saw (device, inode, size,
// modification).
bool duplicateStillAsScanned(const QString& path, const QHash<QString, DuplicateFileStamp>& stamps,
                             const DuplicateFileSource& files);
// The same, and its bytes still have the digest `hash` (an edit that put back the old size and
// time is a change all the same).
bool duplicateContentAsScanned(const QString& path, const QString& hash, const QHash<QString, DuplicateFileStamp>& stamps,
                               const DuplicateFileSource& files);

}  // namespace velmoras
