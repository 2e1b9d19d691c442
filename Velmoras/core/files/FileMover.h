#pragma once

#include "Velmoras/core/files/UniqueFd.h"
#include "Velmoras/platform/FileFaultSeam.h"

#include <QHash>
#include <QString>

#include <functional>
#include <string_view>
#include <sys/types.h>

namespace velmoras {

// The file-system steps of one move, in the order they are taken. A copy across devices takes
// every step from createCopy on, once per file or folder it copies (writeCopy once per block).
// Each is asked of FileMover::faultSeam() under its name (FileMover::stepName) before it runs.
enum class FileMoveStep {
    rename,        // "rename": the one no-replace rename on one device, by the source's path
    createCopy,    // "create": the copy's file, folder or link under the temporary name
    writeCopy,     // "copy": a block of the copy's content, by the copy's path
    syncCopy,      // "sync": fsync of a copied file or folder
    compareCopy,   // "compare": the copied file read back and compared with the source
    placeCopy,     // "place": the copy takes its final name (no-replace rename), by the destination
    removeSource,  // "removeSource": the source removed once its copy is in place, by its path
};

struct FileMoveOptions {
    // The destination's folder must be reached from "/" without any symbolic link on the way
    // (a link there fails the move with ELOOP). Off: the folders above are resolved as usual.
    bool destinationFolderWithoutLinks = false;
    // Flush both folders once the move is made, so that it outlives a crash.
    bool syncFolders = true;
    // Across devices: the name under which the copy is assembled inside the destination folder
    // before it takes its own name (so a crash never leaves a half copy under the final name).
    // Asked only when the move has to copy; unset or empty: ".velmoras-move-" + a new UUID.
    std::function<QString()> temporaryName;
};

struct FileMoveResult {
    bool ok = false;
    int code = 0;          // errno when not ok: EEXIST when the destination is taken
    QString error;         // French/English when not ok
    bool copied = false;   // made across devices: copied, then the source removed
    // Copied and in place, but part of the source tree could not be removed (see leftoverError).
    bool sourceLeftovers = false;
    QString leftoverError;
};

// Folders kept open across a series of moves, by path, so that each move is one rename relative
// to them (as `mv -t` holds its target folder). A folder is opened when first asked for and is
// taken as what its path names until `clear`: callers clear it between batches, so that a folder
// renamed or replaced meanwhile is looked up again. Not thread-safe; one per series.
class FolderHandles final {
public:
    FolderHandles() = default;
    FolderHandles(const FolderHandles&) = delete;
    FolderHandles& operator=(const FolderHandles&) = delete;
    ~FolderHandles() { clear(); }

    // The open folder at `folder` (an absolute path), or -1 with errno set.
    int open(const QString& folder);
    void forget(const QString& folder);
    void clear();

private:
    QHash<QString, int> open_;
};

// Moves one file, link or folder tree to a new path and never replaces anything there.
//  - On one device: one rename that refuses an existing destination (renameat2 RENAME_NOREPLACE),
//    relative to the open folders.
//  - Across devices: a copy that follows no link (links are copied as links; a mount point inside
//    a folder, a device node, fifo or socket fails the move) keeping modes, times and the extended
//    attributes the destination accepts, each file and folder flushed, each
//    file read back and compared with its source, taken under the final name with the same
//    no-replace rename, then the source removed by FileRemover
//    with the identity (device, inode) the move saw first. A source that cannot be removed at all
//    (changed meanwhile, refused) takes the copy back: the move fails and the source stays.
// Blocking file-system work.
class FileMover final {
public:
    // Any failure leaves the source as it was and removes what the move copied (a disk that fills
    // up halfway leaves no partial copy behind).
    static FileMoveResult move(const QString& source, const QString& destination, const FileMoveOptions& options = {});
    // The same, the two folders taken from `folders`. When the rename fails for any reason but a
    // taken destination, both folders are forgotten and the move is made afresh from the paths, so
    // the answer (and any copy across devices) is the one above.
    static FileMoveResult move(const QString& source, const QString& destination, const FileMoveOptions& options,
                               FolderHandles& folders);

    // Opens the absolute folder, creating its missing folders one at a time from "/" with `mode`,
    // never through a symbolic link (a link on the way fails with ELOOP). Invalid (errno in
    // `code`) on failure.
    static UniqueFd makeFoldersWithoutLinks(const QString& folder, mode_t mode, int* code);

    // The one seam where tests make a step fail, asked before each step (FileMoveStep) under its
    // name with the path it works on: an answer other than 0 fails the step with that errno (EIO,
    // ENOSPC, EROFS, EACCES, ...), exactly as the file system would have.
    static FileFaultSeam& faultSeam();
    static std::string_view stepName(FileMoveStep step);
};

}  // namespace velmoras
