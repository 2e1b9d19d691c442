#pragma once

#include "Velmoras/duplicates/engine/DuplicateFileSource.h"
#include "Velmoras/duplicates/engine/DuplicateLocations.h"
#include "Velmoras/model/DuplicateGroup.h"
#include "Velmoras/model/DuplicateScanOptions.h"

#include <QHash>
#include <QList>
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
bool duplicateGroupPrecedes(const DuplicateGroup& a, const DuplicateGroup& b);

// The default kept file of a group: the newest item, ties to the smaller path; none when empty.
std::optional<QString> newestDuplicatePath(const QList<DuplicateFileItem>& items);

}  // namespace velmoras
