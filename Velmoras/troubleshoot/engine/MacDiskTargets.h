#pragma once

#include "Velmoras/platform/DiskUtility.h"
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

// The disk utility's readers are shared with file recovery (platform/DiskUtility).
using ::velmoras::diskutilInfo;
using ::velmoras::diskutilInfoFromOutput;
using ::velmoras::fileSystemDisplayName;

// The targets of the listed volumes (none listed: no targets), local and writable only, one per
// device identifier, ordered like every target list.
DiagnosticDiskTargetList macDiagnosticDiskTargets(
    const std::optional<QList<MacVolumeResources>>& volumes,
    const std::function<std::optional<QVariantMap>(const QString& mountPoint)>& diskutilInfoFor);

// The order of a target list: the start-up volume first, then by display name (localized,
// case-insensitive), then by mount point.
void orderDiagnosticDiskTargets(DiagnosticDiskTargetList& targets);

}  // namespace velmoras::troubleshoot
