#pragma once

#include "Velmoras/platform/DiskUtility.h"

#include "Velmoras/platform/Volumes.h"
#include "Velmoras/troubleshoot/DiagnosticDiskTarget.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The disks offered to the disk diagnosis and the placeholder values of its commands.
namespace velmoras::troubleshoot {

// The local, writable volumes with a capacity, once per device, the system volume first, then by
// display name (case-insensitive, localized) and mount point.
DiagnosticDiskTargetList diagnosticDiskTargetsFromVolumes(const QList<Volume>& volumes);

// The mounted volumes as this system lists them; on Linux without asking lsblk (the targets need
// no removable-media facts), so a refresh never waits on another program.
QList<Volume> diagnosticVolumes();

// The selection after a refresh: the current id while a target has it, else the system
// volume's target, else the first target, else empty.
QString settledDiagnosticSelection(const DiagnosticDiskTargetList& targets, const QString& currentId);

// A folder on the volume mounted at `mountPoint` where a write test may write: the home folder
// for the system volume ("/" and "/System/Volumes/…"), else the standardized mount point.
QString diagnosticWriteDirectory(const QString& mountPoint);

using ::velmoras::wholeDiskIdentifier;

// The DISK_TARGET_* values for a target; "/" and "disk0" without one.
QMap<QString, QString> diskTargetParameters(const std::optional<DiagnosticDiskTarget>& target);

// The label of a Linux file-system type ("ext4", "vfat" -> "FAT32"); "Inconnu" when empty.
QString linuxFileSystemDisplayName(const QString& fileSystemType);

}  // namespace velmoras::troubleshoot
