#pragma once

#include "Velmoras/troubleshoot/DiagnosticDiskTarget.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The disk targets as macOS describes them: the file manager's mounted volumes with their
// resource values, each completed by the disk utility's information.
namespace velmoras::troubleshoot {

// The resource values of one mounted volume URL.
struct MacVolumeResources {
    QString path;         // the URL's path
    bool readable = true;  // false: the resource values could not be read
    std::optional<QString> volumeName;
    std::optional<QString> localizedVolumeName;
    std::optional<qint64> availableCapacityForImportantUsage;
    std::optional<qint64> availableCapacity;
    std::optional<qint64> totalCapacity;
    std::optional<bool> isReadOnly;
    std::optional<bool> isLocal;
};

// The disk utility's answer for a path: its property list when the tool exited with 0 and the
// output is a dictionary.
std::optional<QVariantMap> diskutilInfoFromOutput(int exitCode, const QByteArray& output);

// Runs "/usr/sbin/diskutil info -plist <path>" (tilde expanded) with a 12-second limit. Blocks:
// call it off the main thread.
std::optional<QVariantMap> diskutilInfo(const QString& path);

// The file-system label of the disk utility's information: the first non-empty of
// FilesystemType, FilesystemName, VolumeKind and Content, normalised ("APFS", "ExFAT", "HFS+",
// "FAT32"); "Inconnu" without one.
QString fileSystemDisplayName(const std::optional<QVariantMap>& info);

// The targets of the listed volumes (none listed: no targets), local and writable only, one per
// device identifier, ordered like every target list.
DiagnosticDiskTargetList macDiagnosticDiskTargets(
    const std::optional<QList<MacVolumeResources>>& volumes,
    const std::function<std::optional<QVariantMap>(const QString& mountPoint)>& diskutilInfoFor);

// The order of a target list: the start-up volume first, then by display name (localized,
// case-insensitive), then by mount point.
void orderDiagnosticDiskTargets(DiagnosticDiskTargetList& targets);

}  // namespace velmoras::troubleshoot
