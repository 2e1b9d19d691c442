/*
 * Turns the disk utility's dictionaries and the volumes' resource values into sources,
 * destinations and an ordered list of raw devices to scan. For sources, the listing is walked
 * recursively, repeated identifiers are merged, a record for "/" fills an empty result, and the
 * list is sorted. Destinations are filtered first, and only those kept are looked up through the
 * query the caller passes in. Scan devices start from the APFS physical store and then climb from
 * the device to its whole disk. A missing or failed query gives no value, and the lists are built
 * from what remains.
 */
#include "Velmoras/recovery/engine/MacRecoveryDisks.h"

#include "Velmoras/platform/DiskUtility.h"

#include <QCollator>
#include <QDir>
#include <QRegularExpression>
#include <QVariantList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

namespace {

// A missing key and a value of another type both give an empty string, so callers need only test
// for emptiness.
QString text(const QVariantMap& map, const QString& key) {
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Items that are not dictionaries are skipped, and a value that is not a list gives an empty list.
QList<QVariantMap> dictionaries(const QVariantMap& map, const QString& key) {
    QList<QVariantMap> out;
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QVariantList) return out;
    for (const QVariant& item : value.toList())
        if (item.typeId() == QMetaType::QVariantMap) out.append(item.toMap());
    return out;
}

// Matches the last slice part only: "s1" at the end of "disk3s1s1", nothing in "disk3", where the
// "s" is not followed by a digit.
const QRegularExpression& sliceSuffix() {
    static const QRegularExpression re(u"s[0-9]+$"_s);
    return re;
}

// Each thread has its own collator, so sorts on different threads share no state. Names differing
// only in case can compare as 0, so callers need a further rule for ties.
int compareNames(const QString& a, const QString& b) {
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

// The first occurrence keeps its place, which preserves the order of trial; no value and an empty
// string are ignored.
void appendUnique(QStringList& list, const std::optional<QString>& value) {
    if (value && !value->isEmpty() && !list.contains(*value)) list.append(*value);
}

}  // namespace

QString recoverySourceIdentifier(const QString& deviceIdentifier, const QString& mountPoint) {
    if (mountPoint != u"/") return deviceIdentifier;
    const QRegularExpressionMatch match = sliceSuffix().match(deviceIdentifier);
    if (!match.hasMatch()) return deviceIdentifier;
    const QString cut = deviceIdentifier.left(match.capturedStart());
    // The cut name must still be a volume. "disk3s1s1" becomes "disk3s1", but "disk0s2" would
    // become the whole disk "disk0" and so stays as it is.
    static const QRegularExpression volume(u"^disk[0-9]+s[0-9]+$"_s);
    return volume.match(cut).hasMatch() ? cut : deviceIdentifier;
}

void collectRecoverySources(const QVariantMap& entry, QList<RecoverySource>& sources) {
    const QString device = text(entry, u"DeviceIdentifier"_s);
    const QString mountPoint = text(entry, u"MountPoint"_s);
    // Of the volumes below /System/Volumes, only Data counts as a source.
    const bool systemVolume = mountPoint.startsWith(u"/System/Volumes/") && mountPoint != u"/System/Volumes/Data";
    if (entry.value(u"DeviceIdentifier"_s).typeId() == QMetaType::QString && !mountPoint.isEmpty() && !systemVolume) {
        RecoverySource source;
        source.id = recoverySourceIdentifier(device, mountPoint);
        source.displayName = text(entry, u"VolumeName"_s);
        if (source.displayName.isEmpty()) source.displayName = text(entry, u"MediaName"_s);
        if (source.displayName.isEmpty()) source.displayName = source.id;
        source.filesystem = text(entry, u"FilesystemType"_s);
        if (source.filesystem.isEmpty()) source.filesystem = text(entry, u"Content"_s);
        // Built from the source's identifier, not the entry's: the snapshot "disk3s1s1" at "/"
        // gives "/dev/rdisk3s1".
        source.devicePath = u"/dev/r"_s + source.id;
        source.mountPoint = mountPoint;
        sources.append(source);
    }
    // Children are visited even when the entry itself gave no source, as a whole disk without a
    // mount point does not.
    for (const QVariantMap& child : dictionaries(entry, u"Partitions"_s)) collectRecoverySources(child, sources);
    for (const QVariantMap& child : dictionaries(entry, u"APFSVolumes"_s)) collectRecoverySources(child, sources);
}

bool recoverySourceOrder(const RecoverySource& a, const RecoverySource& b) {
    const QString data = u"/System/Volumes/Data"_s;
    if (a.mountPoint == data) return true;
    if (b.mountPoint == data) return false;
    if (a.mountPoint == u"/") return true;
    if (b.mountPoint == u"/") return false;
    if (a.displayName != b.displayName) return compareNames(a.displayName, b.displayName) < 0;
    return a.id < b.id;
}

void sortRecoverySources(QList<RecoverySource>& sources) {
    // A strict weak order for the sort: two sources with the same mount rule fall to the names.
    std::stable_sort(sources.begin(), sources.end(), [](const RecoverySource& a, const RecoverySource& b) {
        // The mount rule as a number makes two sources of the same kind equal here. Where no Data
        // volume exists, as on Linux, "/" comes first.
        const auto rank = [](const RecoverySource& s) {
            return s.mountPoint == u"/System/Volumes/Data" ? 0 : (s.mountPoint == u"/" ? 1 : 2);
        };
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        const int names = compareNames(a.displayName, b.displayName);
        if (a.displayName != b.displayName && names != 0) return names < 0;
        // Different names that collate as equal are put in neither order; the identifier decides
        // only between identical names.
        if (a.displayName != b.displayName) return false;
        return a.id < b.id;
    });
}

RecoverySource fallbackRecoverySource(const std::optional<QVariantMap>& rootInfo) {
    if (rootInfo && !text(*rootInfo, u"DeviceIdentifier"_s).isEmpty()) {
        const QString device = text(*rootInfo, u"DeviceIdentifier"_s);
        RecoverySource source;
        source.id = recoverySourceIdentifier(device, u"/"_s);
        source.devicePath = u"/dev/r"_s + source.id;
        source.displayName = text(*rootInfo, u"VolumeName"_s);
        if (source.displayName.isEmpty()) source.displayName = text(*rootInfo, u"MediaName"_s);
        // The last resort for the name is the identifier as reported, which for a snapshot is
        // longer than the source's id.
        if (source.displayName.isEmpty()) source.displayName = device;
        source.mountPoint = u"/"_s;
        source.filesystem = text(*rootInfo, u"FilesystemType"_s);
        if (source.filesystem.isEmpty()) source.filesystem = text(*rootInfo, u"Content"_s);
        if (source.filesystem.isEmpty()) source.filesystem = u"APFS"_s;
        return source;
    }
    // The values are positional: identifier, device path, display name, mount point, file system.
    // They must follow the member order of RecoverySource.
    return {u"disk0"_s, u"/dev/rdisk0"_s, u"disk0"_s, u"/"_s, u"APFS"_s};
}

QList<RecoverySource> macRecoverySources(const std::optional<QVariantMap>& listing,
                                         const std::optional<QVariantMap>& rootInfo) {
    if (!listing || listing->value(u"AllDisksAndPartitions"_s).typeId() != QMetaType::QVariantList)
        return {fallbackRecoverySource(rootInfo)};
    QList<RecoverySource> collected;
    for (const QVariantMap& entry : dictionaries(*listing, u"AllDisksAndPartitions"_s))
        collectRecoverySources(entry, collected);
    // The later record of an identifier replaces the earlier one, in the earlier one's place.
    QList<RecoverySource> sources;
    for (const RecoverySource& source : std::as_const(collected)) {
        // Cutting a snapshot's identifier can make it equal to its volume's, so "disk3s1s1" at "/"
        // and a mounted "disk3s1" end as one source.
        const auto same = std::find_if(sources.begin(), sources.end(),
                                       [&](const RecoverySource& s) { return s.id == source.id; });
        if (same != sources.end()) *same = source;
        else sources.append(source);
    }
    // A listing that was read but holds no acceptable mounted volume also gets the record of "/".
    if (sources.isEmpty()) sources.append(fallbackRecoverySource(rootInfo));
    sortRecoverySources(sources);
    return sources;
}

void sortRecoveryDestinationVolumes(QList<RecoveryDestinationVolume>& volumes) {
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const RecoveryDestinationVolume& a, const RecoveryDestinationVolume& b) {
                         // Names that collate as equal fall through to the mount point.
                         if (a.displayName != b.displayName) {
                             const int names = compareNames(a.displayName, b.displayName);
                             if (names != 0) return names < 0;
                         }
                         return a.mountPoint < b.mountPoint;
                     });
}

QList<RecoveryDestinationVolume> macDestinationVolumes(const QList<MacVolumeValues>& volumes,
                                                      const DiskInfoQuery& info) {
    QList<RecoveryDestinationVolume> out;
    for (const MacVolumeValues& values : volumes) {
        if (!values.readable) continue;
        // An unknown read-only state counts as writable, whereas a volume is external only when
        // internal is known to be false.
        if (values.isReadOnly.value_or(false)) continue;
        const bool removable = values.isRemovable.value_or(false);
        const bool ejectable = values.isEjectable.value_or(false);
        const bool external = values.isInternal.has_value() && !*values.isInternal;
        if (!external && !removable && !ejectable) continue;
        RecoveryDestinationVolume volume;
        volume.mountPoint = QDir::cleanPath(values.path);
        // The query is made with the cleaned mount point; without details the mount point also
        // serves as the identifier.
        const std::optional<QVariantMap> details = info ? info(volume.mountPoint) : std::nullopt;
        volume.id = details ? text(*details, u"DeviceIdentifier"_s) : QString();
        if (volume.id.isEmpty()) volume.id = volume.mountPoint;
        volume.deviceIdentifier = volume.id;
        volume.filesystem = fileSystemDisplayName(details);
        volume.displayName = values.localizedVolumeName.value_or(QString());
        if (volume.displayName.isEmpty()) volume.displayName = values.volumeName.value_or(QString());
        if (volume.displayName.isEmpty() && details) volume.displayName = text(*details, u"VolumeName"_s);
        if (volume.displayName.isEmpty()) volume.displayName = QDir(volume.mountPoint).dirName();
        volume.freeBytes = values.availableCapacityForImportantUsage.value_or(0);
        volume.totalBytes = values.totalCapacity.value_or(0);
        // A fixed external disk qualifies as a destination but is not marked removable.
        volume.isRemovable = removable || ejectable;
        out.append(volume);
    }
    sortRecoveryDestinationVolumes(out);
    return out;
}

std::optional<QString> dataVolumeRawDevice(const DiskInfoQuery& info) {
    const std::optional<QVariantMap> details = info ? info(u"/System/Volumes/Data"_s) : std::nullopt;
    if (!details) return std::nullopt;
    const QString device = text(*details, u"DeviceIdentifier"_s);
    if (device.isEmpty()) return std::nullopt;
    return u"/dev/r"_s + device;
}

std::optional<QString> apfsPhysicalStoreRawDevice(const QString& device, const DiskInfoQuery& info) {
    QString name = device;
    // Either form of device path is reduced to the bare name for the query: "/dev/rdisk3s1" and
    // "/dev/disk3s1" both become "disk3s1".
    name.replace(u"/dev/rdisk"_s, u"disk"_s);
    name.replace(u"/dev/disk"_s, u"disk"_s);
    const std::optional<QVariantMap> details = info ? info(name) : std::nullopt;
    if (!details) return std::nullopt;
    const QList<QVariantMap> stores = dictionaries(*details, u"APFSPhysicalStores"_s);
    if (stores.isEmpty()) return std::nullopt;
    // Only the first physical store is used. Its slice is cut off, so "disk0s2" gives
    // "/dev/rdisk0".
    QString store = text(stores.first(), u"APFSPhysicalStore"_s);
    if (store.isEmpty()) return std::nullopt;
    const QRegularExpressionMatch match = sliceSuffix().match(store);
    if (match.hasMatch()) store = store.left(match.capturedStart());
    return u"/dev/r"_s + store;
}

// For "/dev/disk3s5" mounted elsewhere than "/", with its store on "disk0s2", the result is
// "/dev/rdisk0", "/dev/rdisk3s5", "/dev/rdisk3". A store found again for the parent is dropped as
// a duplicate.
QStringList macRecoveryDeviceCandidates(const QString& devicePath, const QString& mountPoint, const DiskInfoQuery& info) {
    QStringList out;
    const QString trimmed = devicePath.trimmed();
    if (trimmed.isEmpty()) return out;
    QString raw = trimmed;
    if (!raw.startsWith(u"/dev/rdisk")) raw.replace(u"/dev/disk"_s, u"/dev/rdisk"_s);
    QString base = raw;
    const bool root = mountPoint == u"/";
    if (root) {
        // For "/", the store is looked up from the Data volume when it is known; the source's own
        // device is still tried after it.
        if (const std::optional<QString> data = dataVolumeRawDevice(info)) base = *data;
    }
    appendUnique(out, apfsPhysicalStoreRawDevice(base, info));
    if (root) appendUnique(out, dataVolumeRawDevice(info));
    appendUnique(out, raw);
    QRegularExpressionMatch match = sliceSuffix().match(raw);
    if (match.hasMatch()) {
        const QString parent = raw.left(match.capturedStart());
        appendUnique(out, apfsPhysicalStoreRawDevice(parent, info));
        appendUnique(out, parent);
        // A second cut serves snapshots: "/dev/rdisk3s1s1" leads to "/dev/rdisk3s1", then
        // "/dev/rdisk3".
        match = sliceSuffix().match(parent);
        if (match.hasMatch()) {
            const QString grandparent = parent.left(match.capturedStart());
            appendUnique(out, apfsPhysicalStoreRawDevice(grandparent, info));
            appendUnique(out, grandparent);
        }
    }
    return out;
}

}  // namespace velmoras::recovery
