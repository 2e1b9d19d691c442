#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/model/ScanItem.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmoras {

// The shared measures and small routines of the cleanup scans.
namespace scanprimitives {

// Sizes count regular files only: a plain file is its own size; a folder the sum of the regular
// files beneath it (hidden entries left out unless asked, package contents and other volumes
// never entered); a link, a socket, a missing path 0. Stops at the context's cancellation.
qint64 measuredSize(const ScanContext& context, const QString& path, bool includeHidden);
inline qint64 itemSizeBytes(const ScanContext& c, const QString& path) { return measuredSize(c, path, false); }
inline qint64 enumeratedSizeBytes(const ScanContext& c, const QString& path) { return measuredSize(c, path, false); }
inline qint64 itemSizeBytesIncludingHidden(const ScanContext& c, const QString& path) {
    return measuredSize(c, path, true);
}

// Each path normalised (normalizedUserPath), in iteration order; duplicates kept.
QStringList standardizedPathArray(const QSet<QString>& paths);
// The platform's path standardisation alone: "." and ".." resolved, separators collapsed.
QString standardizedPath(const QString& path);

// The desktop pictures as a protected set: each path normalised, and again with its links
// resolved; empty paths dropped.
QSet<QString> wallpaperPathSet(const QStringList& picturePaths);

// The attached disk images: on macOS hdiutil's "image-path" values, on Linux the loop devices'
// backing files; each standardised. Empty when the listing fails.
QSet<QString> mountedDiskImagePaths(const ScanContext& context);

// "2024-01-31-123456" from a snapshot name or a listing line; none for anything else.
std::optional<QString> snapshotDateToken(const QString& name);

// Whole days from `date` to now, truncated toward zero; an invalid date counts as the distant
// past (a very large age).
qint64 ageInWholeDays(const QDateTime& date, const QDateTime& now);

// True when something exists at the path (a link counts, not followed).
bool exists(const QString& path);
bool isDirectory(const QString& path);  // a real folder, not a link to one
// The names of a folder (hidden ones included), or none when it cannot be listed.
std::optional<QStringList> listNames(const QString& folder);
// lstat's modification time; invalid when unreadable.
QDateTime modificationDate(const QString& path);
// lstat's size of a regular file; none otherwise.
std::optional<qint64> regularFileSize(const QString& path);

// The junk-name walk: appends one selected item (category windowsJunk) per regular file of the
// root whose lower-cased name is in `names`, down to 8 levels, within 8 s and 64,999 entries
// per root and the caller's deadline and count.
void collectWindowsJunkFiles(const ScanContext& context, const QString& root, QList<ScanItem>& items, int maxCount,
                             const QDateTime& deadline, const QSet<QString>& names);

// Stable sort, largest first.
void sortBySizeDescending(QList<ScanItem>& items);

}  // namespace scanprimitives
}  // namespace velmoras
