#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <string_view>

namespace velmoras {

// The entries below a folder and the bytes of its regular files.
struct TreeTotals {
    qint64 entries = 0;       // everything counted below the root (folders, files, links, ...)
    qint64 regularBytes = 0;  // st_size of every regular file met (each hard link counts)
    bool cancelled = false;
};

struct TreeTotalsOptions {
    bool skipHidden = true;  // entries named ".…" are left out with their contents
    // A folder this answers true for is counted but not entered (packages).
    std::function<bool(std::string_view name)> keepOutOf;
    std::function<bool()> isCancelled;  // asked between folders, from every thread
    int threads = 0;                    // 0: the machine's cores, at most 8
};

// Totals the tree at `root` as the FileWalker sees it (no link followed, the root's device only,
// a mount point counted but never entered, a folder swapped half-way never entered, unreadable
// entries left out), walking its subtrees on several threads at once. None when the root cannot
// be looked at or is not a folder. Blocking: run it off the main thread.
std::optional<TreeTotals> sumTree(const QString& root, const TreeTotalsOptions& options);

}  // namespace velmoras
