#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/core/files/FileEntry.h"

#include <functional>

namespace velmoras {

// What a scan's visit callback wants next.
enum class WalkStep { next, skipDescendants, stop };

struct ScanWalkOptions {
    bool skipHidden = true;           // entries whose name begins with "." (the root excepted)
    bool skipPackageContents = true;  // a package folder is visited but never entered
    int maxDepth = -1;                // deepest depth visited (children of the root are 1); < 0: any
};

// The cleanup scans' walk over the one FileWalker: never follows links, skips other volumes
// (an entry on another device than the root's is neither visited nor entered), visits every
// entry below the root in pre-order and stops when the context's token is cancelled. False when
// the root cannot be looked at.
bool scanWalk(const ScanContext& context, const QString& root, const ScanWalkOptions& options,
              const std::function<WalkStep(const FileEntry&)>& visit);

// Whether a folder name is a package (an application bundle, a framework, ...): one list for
// every scan. Compared case-insensitively on the suffix.
bool isPackageName(const QString& name);

}  // namespace velmoras
