/*
 * Turns the mounted volumes reported by macOS into a sorted list of disk targets for diagnostics.
 * Each volume is filtered, matched with its disk utility information, reduced to one entry per
 * device and given a name and capacities. The sort is a separate function, so other target lists
 * can share the same order.
 */
#include "Velmoras/troubleshoot/engine/MacDiskTargets.h"

#include "Velmoras/platform/PropertyList.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

// Missing information, a missing key and a value that is not a string all give an empty string,
// which callers treat as "try the next source".
QString infoText(const std::optional<QVariantMap>& info, const QString& key) {
    if (!info) return {};
    const QVariant value = info->value(key);
    return value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
}

}  // namespace

void orderDiagnosticDiskTargets(DiagnosticDiskTargetList& targets) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(targets.begin(), targets.end(), [&](const DiagnosticDiskTarget& a, const DiagnosticDiskTarget& b) {
        const bool aRoot = a.mountPoint == u"/";
        const bool bRoot = b.mountPoint == u"/";
        if (aRoot != bRoot) return aRoot;
        if (a.displayName != b.displayName) return collator.compare(a.displayName, b.displayName) < 0;
        return collator.compare(a.mountPoint, b.mountPoint) < 0;
    });
}

DiagnosticDiskTargetList macDiagnosticDiskTargets(
    const std::optional<QList<MacVolumeResources>>& volumes,
    const std::function<std::optional<QVariantMap>(const QString& mountPoint)>& diskutilInfoFor) {
    DiagnosticDiskTargetList targets;
    if (!volumes) return targets;
    QSet<QString> seen;
    for (const MacVolumeResources& volume : *volumes) {
        if (!volume.readable) continue;
        // Only a known "not local" or "read-only" excludes a volume; an unknown value lets it
        // through.
        if (volume.isLocal == std::optional(false) || volume.isReadOnly == std::optional(true)) continue;
        const QString mountPoint = QDir::cleanPath(volume.path);
        const std::optional<QVariantMap> info = diskutilInfoFor ? diskutilInfoFor(mountPoint) : std::nullopt;
        QString device = infoText(info, u"DeviceIdentifier"_s);
        // Without an identifier the mount point stands in as the key, so such volumes are told
        // apart by path.
        if (device.isEmpty()) device = mountPoint;
        // Seen before the capacity test: an empty volume still hides a later one of its device.
        if (seen.contains(device)) continue;
        seen.insert(device);
        const qint64 total = volume.totalCapacity.value_or(0);
        if (total <= 0) continue;
        // The fallback applies to a missing value, not to zero. With a total of 500, a reported
        // 700 becomes 500; the test above guarantees the valid range clamp needs.
        const qint64 free = std::clamp<qint64>(
            volume.availableCapacityForImportantUsage.value_or(volume.availableCapacity.value_or(0)), 0, total);
        QString name = volume.localizedVolumeName.value_or(QString());
        if (name.isEmpty()) name = volume.volumeName.value_or(QString());
        if (name.isEmpty()) name = infoText(info, u"VolumeName"_s);
        if (name.isEmpty()) name = device;
        targets.append(DiagnosticDiskTarget{device, device, name, mountPoint, fileSystemDisplayName(info), total, free});
    }
    orderDiagnosticDiskTargets(targets);
    return targets;
}

}  // namespace velmoras::troubleshoot
