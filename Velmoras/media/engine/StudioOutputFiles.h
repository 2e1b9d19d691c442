#pragma once

#include "Velmoras/platform/FileFaultSeam.h"

#include <QString>

#include <optional>

namespace velmoras {

// How the studio tools (GIF, icon packs, subtitled videos) put what they make under its final
// name: the tool writes a hidden partial file (or folder) beside it, made here first so a refusal
// is known by its system code, and the partial takes the final name only once it is whole. A
// failure leaves nothing under the final name, and its text names the file and the reason.
class StudioOutputFiles final {
public:
    // The steps a test can fail: "create" (the partial file or folder, by its path) and "place"
    // (the partial taking its final name, by the final path).
    static FileFaultSeam& faultSeam();

    // The hidden partial beside `finalPath` in the same folder: ".<stem>.partial.<ext>", or
    // ".<name>.partial" for a name without an extension.
    static QString partialPathOf(const QString& finalPath);
    // The hidden partial folder beside the folder `finalPath`: ".<name>.partial" (the name
    // whole, whatever dots it holds).
    static QString partialFolderPathOf(const QString& finalPath);

    // Makes the empty partial file (never over an existing name, never through a link). 0, or
    // the errno of the failure.
    static int createPartialFile(const QString& path);
    // Makes the partial folder (private to its owner's umask as mkdir does). 0, or the errno.
    static int createPartialFolder(const QString& path);
    // Gives the partial its final name: never over an existing name unless `replace`. 0, or the
    // errno of the failure; the partial stays where it is then.
    static int place(const QString& partial, const QString& finalPath, bool replace);

    // The write fault a tool reported in its own words (the system's text of a full disk, a
    // read-only volume, a refused permission, a disk error), if any.
    static std::optional<int> writeFaultInToolOutput(const QString& output);
    // The write fault of the volume that holds `path` (or its nearest existing folder) as it
    // stands: read-only (EROFS), or no space left (ENOSPC); none when it takes writes. What a
    // failed step is blamed on when its tool's output names no fault.
    static std::optional<int> volumeFaultAt(const QString& path);

    // "Could not write "name": reason" in the window's language.
    static QString cannotWriteText(const QString& path, int code);
};

}  // namespace velmoras
