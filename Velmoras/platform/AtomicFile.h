#pragma once

#include "Velmoras/platform/FileFaultSeam.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmoras {

// Durable file writes and careful reads for the application's own stores.
namespace AtomicFile {

// Writes the whole file through a temporary file and a rename, then flushes the file and its
// folder to the disk, so a crash leaves either the old or the new content. Creates the folder.
// Returns false on any failure (a full disk, a read-only folder, a refused permission, a disk
// error): the old file stays as it was and no temporary file is left; `error` receives the
// system's reason and errno its code.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The steps of write() a test can fail: "folder" (creating the folder), "open" (the temporary
// file), "write", "sync" and "commit" (the rename over the old file).
FileFaultSeam& faultSeam();

// Reads the whole file; no value when it is missing or cannot be read.
std::optional<QByteArray> read(const QString& path);

// Moves an unreadable store aside before anything may overwrite it: `path` becomes
// `path.corrupt` (or `path.corrupt-2`, `-3`, ... when that already exists). Returns the new
// path, or an empty text when nothing was there or the move failed.
QString keepAside(const QString& path);

// Flushes a folder's entries (after a rename or an unlink inside it).
bool syncDirectory(const QString& directory);

}  // namespace AtomicFile

}  // namespace velmoras
