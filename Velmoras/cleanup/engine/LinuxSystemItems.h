#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/model/ScanItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The Linux sides of the system categories: what apt, logrotate, systemd-coredump and the
// journal leave behind. Every path lies below the context's system prefix.
namespace linuxsystem {

// Rotated logs and the journal are offered once they are this many whole days old.
inline constexpr int logAgeDays = 30;

// The folders whose direct entries the system caches offer: apt's downloaded packages and its
// unfinished downloads, and the crash dumps (absolute, without the prefix).
QStringList systemCacheFolders();
// The folder of the rotated logs.
inline QString logFolder() { return QStringLiteral("/var/log"); }

// "Caches système": each downloaded package (*.deb) and unfinished download of apt, and each
// crash dump, with its size.
QList<ScanItem> scanSystemCacheItems(const ScanContext& context);
// "Logs système": each rotated log under /var/log (*.gz, *.[0-9], *.old) untouched for
// logAgeDays whole days; the journal's own folders are left to the journal.
QList<ScanItem> scanSystemLogItems(const ScanContext& context);
// "Logs système unifiés": one item standing for the journal, sized with `journalctl
// --disk-usage`; none when the journal is empty or cannot be asked.
QList<ScanItem> scanJournalItems(const ScanContext& context);

// The journal's size from `journalctl --disk-usage` ("Archived and active journals take up
// 1.5G in the file system."); none when the line is not there.
std::optional<qint64> parseJournalDiskUsage(const QString& output);

// Whether a file name is a rotated log's.
bool isRotatedLogName(const QString& name);

// The pseudo-path of the journal item.
inline QString journalItemPath() { return QStringLiteral("maintenance://systemLogsExtended"); }

}  // namespace linuxsystem
}  // namespace velmoras
