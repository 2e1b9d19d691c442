#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Small reads of /proc and /sys files: one open, one read, no Qt file object, so that the monitor's
// tick costs microseconds. Paths are full paths (the readers prefix their injected roots).
namespace velmoras::monitor::sysfs {

// The whole file (at most `limit` bytes); absent when it cannot be opened or read.
std::optional<QByteArray> readFile(const QString& path, qsizetype limit = 1 << 20);
// The first line without its line break, trimmed; absent as above.
std::optional<QString> readLine(const QString& path);
// The file read as one decimal integer (blanks around allowed).
std::optional<qint64> readInteger(const QString& path);
// Names of the entries of a folder (no "." and ".."), sorted; empty when it cannot be read.
QStringList entries(const QString& folder);
bool exists(const QString& path);
// The target of a symbolic link; absent when it is not one or cannot be read.
std::optional<QString> linkTarget(const QString& path);

}  // namespace velmoras::monitor::sysfs
