#pragma once

#include "Velmoras/duplicates/engine/DuplicateFileSource.h"
#include "Velmoras/duplicates/engine/DuplicateLocations.h"
#include "Velmoras/model/DuplicateGroup.h"
#include "Velmoras/model/DuplicateScanOptions.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// A progress report of the scan: a status text and a fraction from 0 to 1 that never decreases.
using DuplicateScanProgress = std::function<void(const QString& status, double fraction)>;

// What one scan is run with beyond its four arguments.
struct DuplicateScanEnvironment {
    // Asked before every walked entry and every read; true stops the scan with no result.
    std::function<bool()> isCancelled;
    // The folder tables of the path filter (default: this system's).
    std::optional<DuplicateLocations> locations;
    // How files are read (default: the file system).
    std::shared_ptr<const DuplicateFileSource> files;
    // Threads that read and hash candidate files; 0: one per processor core.
    int hashThreads = 0;
    // Threads that walk the folders right below each root; 0: one per core, at most 8.
    int walkThreads = 0;
};

// The groups of a scan and the side table of what each grouped path was when it was read.
struct DuplicateScanResult {
    QList<DuplicateGroup> groups;
    QHash<QString, DuplicateFileStamp> stamps;
};

// Finds the files with identical content under `roots`: files indexed by exact size, then the
// files of a shared size compared in stages (a digest of their first 4 KiB, then of their whole
// content; each inode read once), each group named by the SHA-256 digest of one member's
// content. Never fails; an empty list when cancelled or when nothing is shared. Reports come from
// the calling thread, in order, and the callback is waited for.
DuplicateScanResult scanDuplicates(const QStringList& roots, DuplicateScanMode mode, DuplicateLocationFilter location,
                                   qint64 minimumSize, const DuplicateScanProgress& progress,
                                   const DuplicateScanEnvironment& environment = {});

// The groups alone.
QList<DuplicateGroup> findDuplicateGroups(const QStringList& roots, DuplicateScanMode mode,
                                          DuplicateLocationFilter location, qint64 minimumSize,
                                          const DuplicateScanProgress& progress,
                                          const DuplicateScanEnvironment& environment = {});

// Whether the walk leaves `path` out (for a folder: with everything below it).
bool isExcludedFromDuplicateScan(const QString& path, DuplicateScanMode mode, DuplicateLocationFilter location,
                                 const DuplicateLocations& locations);
bool isExcludedFromDuplicateScan(const QString& path, DuplicateScanMode mode, DuplicateLocationFilter location);

// The date by which items are ordered: the modification, else the creation, else the earliest.
QDateTime duplicateRecencyDate(const DuplicateFileItem& item);
// The order of the items of a group: newest first, then by path (compared canonically composed,
// code point by code point).
bool duplicateItemPrecedes(const DuplicateFileItem& a, const DuplicateFileItem& b);
// The order of groups: most reclaimable bytes first, then most items, then digest ascending.
// With `stamps`, a group's reclaimable bytes count each inode once (duplicateRemovalFigures).
bool duplicateGroupPrecedes(const DuplicateGroup& a, const DuplicateGroup& b);
bool duplicateGroupPrecedes(const DuplicateGroup& a, const DuplicateGroup& b,
                            const QHash<QString, DuplicateFileStamp>& stamps);

// What removing every file of a group but its kept one does to the disk.
struct DuplicateRemovalFigures {
    qsizetype removedFiles = 0;  // the files other than the kept one
    qint64 freedBytes = 0;       // the size (at most the bytes it holds on the disk) once per inode that
                                 // none of the kept file's links holds
    qsizetype linkedFiles = 0;   // removed files whose removal frees nothing: another link stays
    friend bool operator==(const DuplicateRemovalFigures&, const DuplicateRemovalFigures&) = default;
};
// The figures of removing the files of `group` other than `keptPath` (one copy of each content
// stays when `keptPath` is none). Hard links are one file on the disk: a path that shares its
// inode with the kept file, or with another removed path, frees no space of its own. `stamps`
// gives each path's device and inode; a path it lacks counts as a file of its own.
DuplicateRemovalFigures duplicateRemovalFigures(const DuplicateGroup& group, const std::optional<QString>& keptPath,
                                                const QHash<QString, DuplicateFileStamp>& stamps);
// The same for removing exactly `removedPaths` of the group (the rest stays).
DuplicateRemovalFigures duplicateRemovalFigures(const DuplicateGroup& group, const QSet<QString>& removedPaths,
                                                const QHash<QString, DuplicateFileStamp>& stamps);

// The default kept file of a group: the newest item, ties to the smaller path; none when empty.
std::optional<QString> newestDuplicatePath(const QList<DuplicateFileItem>& items);

}  // namespace velmoras
