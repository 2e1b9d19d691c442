#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmoras {

// Durable file writes and careful reads for the application's own stores.
namespace AtomicFile {

// Writes the whole file through a temporary file and a rename, then flushes the file and its
// folder to the disk, so a crash leaves either the old or the new content. Creates the folder.
// Returns false (and leaves the old file) on any failure; `error` receives the reason.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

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
