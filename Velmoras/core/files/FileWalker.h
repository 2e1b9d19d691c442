#pragma once

#include "Velmoras/core/files/FileEntry.h"

#include <QString>

#include <functional>

namespace velmoras {

// An entry the walk could not read (its metadata, or a folder's listing), with the reason.
struct FileWalkError {
    QString path;
    int code = 0;     // errno
    QString message;  // French/English, in the current language
};

struct FileWalkOptions {
    // Descend into folders on other devices than the root's (mount points). Off: a mount point
    // is visited as an entry but not entered.
    bool crossDevices = false;
    // Deepest level entered: 0 visits the root only, 1 the root and its children, ...;
    // negative: no limit. Folders at the last level are visited but not entered.
    int maxDepth = -1;
    // Children of each folder in byte-wise name order (deterministic); otherwise directory order.
    bool sorted = false;
    // Asked before every entry; when it answers true the walk stops (the summary says so).
    std::function<bool()> isCancelled;
    // Asked for every folder (the root included) before it is visited: true skips it, neither
    // visited nor entered.
    std::function<bool(const FileEntry&)> prune;
    // Entries whose names start with "." are visited like any other; off, they are left out
    // before they are even looked at (neither visited nor entered). The root is always visited.
    bool visitHidden = true;
    // Called for each entry that cannot be read; the walk goes on with the next one.
    std::function<void(const FileWalkError&)> onError;
};

struct FileWalkSummary {
    qint64 visited = 0;  // entries given to the visit callback
    qint64 errors = 0;   // entries given to the error callback
    bool cancelled = false;
};

// The one tree walk of the suite (cleaning, duplicates, antimalware, smart sort, uninstall
// traces). Pre-order: a folder is visited before its contents. It never follows a symbolic link
// (links, the root included, are visited as links and never entered), stays on the root's device
// unless asked, works relative to open folders (openat) with at most the last eight folders
// entered open at a time, and keeps going after unreadable entries. Plain C++: run it on a worker thread.
class FileWalker final {
public:
    using Visit = std::function<void(const FileEntry&)>;

    explicit FileWalker(FileWalkOptions options = {});

    // Walks the tree at `root` (an absolute path; a relative one is taken from the working
    // folder). Callbacks run on the calling thread.
    FileWalkSummary walk(const QString& root, const Visit& visit) const;

private:
    FileWalkOptions options_;
};

}  // namespace velmoras
