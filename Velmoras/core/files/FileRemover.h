#pragma once

#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/files/ProtectedPaths.h"
#include "Velmoras/platform/FileFaultSeam.h"
#include "Velmoras/platform/Trash.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// One item to remove: its path, and what it was when it was scanned.
struct RemovalItem {
    QString path;
    // What the scan saw (FileIdentity::forRemoval: device, inode, kind, and for anything but a
    // folder its size and modification). When set, the item is only touched if the path still
    // names that item, of the same kind, unchanged where size and modification are given; a
    // changed kind is refused whatever the inode number. Unset: whatever is there now.
    std::optional<FileIdentity> expected = std::nullopt;
};

enum class RemovalOutcome {
    removed,           // deleted for good
    trashed,           // moved to the Trash (see trashedPath)
    skippedProtected,  // refused by the path rules; nothing touched
    changedSinceScan,  // the path names another file than the one scanned (replaced, swapped for a
                       // link, ...), or the tree changed under the removal; nothing more touched
    failed,            // could not be done (entirely): see error and problems
};

// An entry inside a folder being removed that had to be left, and why.
struct RemovalProblem {
    QString path;
    int code = 0;     // errno; EXDEV for an entry on another device (a mount point)
    QString message;  // French/English, in the current language
};

struct RemovalResult {
    QString path;           // as given
    QString canonicalPath;  // as judged and acted on (empty when the path was invalid)
    RemovalOutcome outcome = RemovalOutcome::failed;
    QString trashedPath;  // trashed: where the item now lies
    QString error;        // not done: why, French/English in the current language
    qint64 bytesFreed = 0;       // disk space given back (allocated size of the inodes whose last
                                 // name went; a hard link to a kept file frees nothing); 0 for the Trash
    qint64 entriesRemoved = 0;   // files, links and folders deleted, the item included
    QList<RemovalProblem> problems;  // entries a folder removal had to leave

    bool done() const { return outcome == RemovalOutcome::removed || outcome == RemovalOutcome::trashed; }
};

struct RemovalBatchResult {
    QList<RemovalResult> items;  // one per item attempted, in the given order
    int removed = 0;
    int trashed = 0;
    int skippedProtected = 0;
    int changedSinceScan = 0;
    int failed = 0;
    qint64 bytesFreed = 0;
    bool cancelled = false;  // stopped before the end: the items after the last result were not touched

    int doneCount() const { return removed + trashed; }
    int notDoneCount() const { return skippedProtected + changedSinceScan + failed; }
};

enum class RemovalMethod { trash, permanent };

struct FileRemoverOptions {
    // When not empty, items must be one of these folders or lie inside one (ProtectedPaths::check).
    QStringList allowedRoots;
    // Items must lie at least two levels inside the home folder (the result lists' rule).
    bool homeItemsOnly = false;
    // Asked between the items of a batch; true stops the batch.
    std::function<bool()> isCancelled;
};

// The one deletion module of the suite: every feature trashes and removes files through it.
//  - Paths are judged by ProtectedPaths::check on their canonical form before anything happens.
//  - The item is re-checked at removal time: when `expected` is given and the path names another
//    file now, nothing is touched (changedSinceScan).
//  - trash() goes through Trash::current(); a failed move is reported and never turned into a
//    permanent deletion.
//  - removePermanently() never follows a symbolic link (a link is removed as a link, its target
//    untouched) and never crosses into another device (an entry on another device than the
//    item's is left and reported). It works relative to open folders (openat/unlinkat with
//    O_NOFOLLOW), so a folder swapped for a link half-way is not followed either. Folders of the
//    user's own that are read-only are made writable so their contents can go.
// Blocking file-system work: run batches off the main thread (a Job).
class FileRemover final {
public:
    explicit FileRemover(FileRemoverOptions options = {});

    RemovalResult trash(const RemovalItem& item) const;
    RemovalResult removePermanently(const RemovalItem& item) const;
    // Removes everything inside the folder and keeps the folder itself (removed = all went).
    RemovalResult emptyFolder(const RemovalItem& item) const;
    RemovalResult remove(const RemovalItem& item, RemovalMethod method) const;

    // The cleaning run's names for the two removals: a whole tree removed without following any
    // link and without crossing a mount point (removePermanently), and a move to the Trash whose
    // result names the item's place inside the Trash (trash).
    RemovalResult removeTreeNoFollow(const RemovalItem& item) const { return removePermanently(item); }
    RemovalResult trashItem(const RemovalItem& item) const { return trash(item); }

    // Deletes one entry of the current user's Trash for good, with its info/<name>.trashinfo
    // record. Only an entry directly inside one of the user's Trash `files` folders (the home
    // Trash, or a volume's ".Trash-<uid>" / ".Trash/<uid>"), judged on the canonical parent, is
    // taken; anything else is refused (skippedProtected) and left untouched. The record is
    // removed only once the entry has gone. With `expected`, the entry is only touched while it is
    // still that item (changedSinceScan otherwise). With `record`, the information file goes only
    // while it is still the one checked (its inode and last change, looked at right before its
    // unlink): once the item has gone, another program may give the freed name to an item of its
    // own, whose new record then stays.
    static RemovalResult purgeTrashEntry(const QString& trashedPath,
                                         const std::optional<FileIdentity>& expected = std::nullopt,
                                         const std::optional<TrashEntryIdentity>& record = std::nullopt);
    // The `files` folder that holds `path` when it is directly inside one of the user's Trash
    // folders (canonical), else empty.
    static QString userTrashFilesFolderOf(const QString& path);

    RemovalBatchResult trashAll(const QList<RemovalItem>& items) const;
    RemovalBatchResult removeAllPermanently(const QList<RemovalItem>& items) const;
    RemovalBatchResult removeAll(const QList<RemovalItem>& items, RemovalMethod method) const;

    // The path rules this remover applies, without touching anything.
    PathCheck check(const QString& path) const;

    // The steps a test can fail: "unlink" (each file or link removed, by its path) and "record"
    // (the look at a purged Trash entry's information file before it goes, by its path).
    static FileFaultSeam& faultSeam();

private:
    RemovalResult removeFromDisk(const RemovalItem& item, bool keepFolder) const;

    FileRemoverOptions options_;
};

}  // namespace velmoras
