#pragma once

// Small POSIX file operations for the journal: whole reads and writes at an offset, flushes,
// truncation and locks, each retried when a signal interrupts it. On failure errno holds the reason.

#include <QByteArray>
#include <QString>

namespace velmoras::durableio {

bool writeAll(int fd, const char* data, qint64 size, qint64 offset);
// Reads up to `size` bytes at `offset` (fewer when the file is shorter).
bool readAll(int fd, qint64 offset, qint64 size, QByteArray& out);
bool syncFile(int fd);
bool truncateFile(int fd, qint64 size);
// Exclusive advisory lock (flock), waiting for it.
bool lockFile(int fd);

// Creates the folder (and the ones above it) and flushes the entry of each new folder.
bool ensureFolder(const QString& folder);

// A second name for the file, `path.corrupt` (or `-2`, `-3`, ...: never over an existing name), so
// its bytes outlive a rename over `path`. Empty (errno set) when no name could be made.
QString linkAside(const QString& path);

}  // namespace velmoras::durableio
