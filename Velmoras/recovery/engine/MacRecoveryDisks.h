#pragma once

#include "Velmoras/model/RecoveryDestinationVolume.h"
#include "Velmoras/model/RecoverySource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

// The recovery sources, destinations and device candidates as macOS describes them: the disk
// utility's "list -plist" and "info -plist" dictionaries and the file manager's volume resource
// values. Plain functions over those answers, so every rule is tested from macOS fixtures.
namespace velmoras::recovery {

// "info -plist <name or path>" of the disk utility; no value when the query failed.
using DiskInfoQuery = std::function<std::optional<QVariantMap>(const QString& nameOrPath)>;

// The identifier a source shows for a device: for the volume mounted at "/", a snapshot's
// identifier (disk3s1s1) is cut back to its volume's (disk3s1); otherwise unchanged.
QString recoverySourceIdentifier(const QString& deviceIdentifier, const QString& mountPoint);

// Appends the sources of one "AllDisksAndPartitions" entry and of its partitions and APFS volumes.
void collectRecoverySources(const QVariantMap& entry, QList<RecoverySource>& sources);

// The source order: the Data volume, then "/", then by display name (localized, case-insensitive),
// then by identifier.
bool recoverySourceOrder(const RecoverySource& a, const RecoverySource& b);
void sortRecoverySources(QList<RecoverySource>& sources);

// The source of "/" from its information, or the fixed "disk0" record when there is none.
RecoverySource fallbackRecoverySource(const std::optional<QVariantMap>& rootInfo);

// The sources of a "list -plist" answer (no value: the query failed); never empty.
QList<RecoverySource> macRecoverySources(const std::optional<QVariantMap>& listing,
                                         const std::optional<QVariantMap>& rootInfo);

// The resource values of one mounted volume, as the file manager reports them.
struct MacVolumeValues {
    QString path;
    bool readable = true;
    std::optional<QString> volumeName;
    std::optional<QString> localizedVolumeName;
    std::optional<qint64> availableCapacityForImportantUsage;
    std::optional<qint64> totalCapacity;
    std::optional<bool> isReadOnly;
    std::optional<bool> isInternal;
    std::optional<bool> isRemovable;
    std::optional<bool> isEjectable;
};

// The writable external volumes (internal known false, removable or ejectable), each completed by
// its disk information, sorted by display name then mount point.
QList<RecoveryDestinationVolume> macDestinationVolumes(const QList<MacVolumeValues>& volumes,
                                                      const DiskInfoQuery& info);
void sortRecoveryDestinationVolumes(QList<RecoveryDestinationVolume>& volumes);

// "/dev/r" + the Data volume's identifier, or nothing.
std::optional<QString> dataVolumeRawDevice(const DiskInfoQuery& info);
// The raw whole disk of the APFS physical store behind a device, or nothing.
std::optional<QString> apfsPhysicalStoreRawDevice(const QString& device, const DiskInfoQuery& info);

// The raw devices to scan for a source, in order, without duplicates.
QStringList macRecoveryDeviceCandidates(const QString& devicePath, const QString& mountPoint, const DiskInfoQuery& info);

}  // namespace velmoras::recovery
