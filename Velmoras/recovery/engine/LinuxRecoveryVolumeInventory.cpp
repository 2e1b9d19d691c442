/*
 * Answers what can be scanned, where recovered files can go and which devices to try on Linux,
 * asking the volumes service afresh in each of these calls. Sources and scan devices come from a
 * recursive walk of the block device tree, which hands the visitor each device with its disk and
 * its direct parent. Destinations come from the mounted volumes instead. The sysfs topology
 * supplies kernel names and decides whether a path shares a physical disk with a source.
 */
#include "Velmoras/platform/DiskUtility.h"
#include "Velmoras/platform/Volumes.h"
#include "Velmoras/recovery/engine/MacRecoveryDisks.h"
#include "Velmoras/recovery/engine/RecoveryVolumeInventory.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

namespace {

// Accepts a device as a source only with an absolute mount point and a type other than loop, zram
// or rom.
bool isScannableMount(const BlockDevice& device) {
    if (device.mountPoint.isEmpty() || !device.mountPoint.startsWith(u'/')) return false;  // "[SWAP]"
    if (device.type == u"loop" || device.type == u"zram" || device.type == u"rom") return false;
    // The boot partitions are the system's own, like macOS's /System/Volumes/* volumes.
    const QString& mount = device.mountPoint;
    // The comparisons are exact, so a volume mounted at "/boot/data" still passes.
    return mount != u"/boot" && mount != u"/boot/efi" && mount != u"/efi";
}

// Walks lsblk's tree keeping each device's parent disk (for its model and its whole-disk node).
void walk(const QList<BlockDevice>& devices, const BlockDevice* disk, const BlockDevice* parent,
          const std::function<void(const BlockDevice&, const BlockDevice*, const BlockDevice*)>& visit) {
    for (const BlockDevice& device : devices) {
        // A device of type "disk" becomes the disk of itself and of all below it. For sda, sda2
        // and a mapping on sda2, the mapping is visited with sda as disk and sda2 as parent.
        const BlockDevice* ownDisk = device.type == u"disk" ? &device : disk;
        visit(device, ownDisk, parent);
        walk(device.children, ownDisk, &device, visit);
    }
}

}  // namespace

LinuxRecoveryVolumeInventory::LinuxRecoveryVolumeInventory(std::shared_ptr<Volumes> volumes, DiskTopology topology)
    : volumes_(std::move(volumes)), topology_(std::move(topology)) {}

// Without volumes of its own, the inventory looks up the current ones at each call and keeps
// nothing.
std::shared_ptr<Volumes> LinuxRecoveryVolumeInventory::volumes() const { return volumes_ ? volumes_ : Volumes::current(); }

QList<RecoverySource> LinuxRecoveryVolumeInventory::listRecoverySources() {
    // The tree must outlive the walk, since the visitor gets pointers into its lists.
    const BlockDeviceList tree = volumes()->blockDevices();
    QList<RecoverySource> sources;
    walk(tree.devices, nullptr, nullptr, [&](const BlockDevice& device, const BlockDevice* disk, const BlockDevice*) {
        if (!isScannableMount(device) || device.path.isEmpty()) return;
        RecoverySource source;
        source.id = device.name;
        source.devicePath = device.path;
        source.displayName = device.label;
        // An unlabelled partition is shown under its disk's model, and under its own name when
        // that is blank too.
        if (source.displayName.isEmpty() && disk) source.displayName = disk->model.trimmed();
        if (source.displayName.isEmpty()) source.displayName = source.id;
        source.mountPoint = device.mountPoint;
        source.filesystem = device.fileSystemType;
        source.sizeBytes = device.sizeBytes;
        // A device can hang below several parents, as a RAID device does below each member. The
        // later record replaces the earlier one in its place, so an id is listed once.
        const auto same = std::find_if(sources.begin(), sources.end(),
                                       [&](const RecoverySource& s) { return s.id == source.id; });
        if (same != sources.end()) *same = source;
        else sources.append(source);
    });
    if (sources.isEmpty()) {
        // The volume of "/" as the mount table gives it.
        RecoverySource fallback;
        const std::optional<Volume> root = volumes()->rootVolume();
        fallback.devicePath = root ? root->device : QString();
        // "/dev/sda2" gives "sda2"; with no known device the id is "root", so it is not left
        // empty.
        fallback.id = fallback.devicePath.isEmpty() ? u"root"_s : QFileInfo(fallback.devicePath).fileName();
        fallback.displayName = root && !root->label.isEmpty() ? root->label : fallback.id;
        fallback.mountPoint = u"/"_s;
        fallback.filesystem = root ? root->fileSystemType : QString();
        sources.append(fallback);
    }
    sortRecoverySources(sources);
    return sources;
}

QList<RecoveryDestinationVolume> LinuxRecoveryVolumeInventory::listRecoveryDestinationVolumes() {
    QList<RecoveryDestinationVolume> out;
    for (const Volume& mounted : volumes()->mountedVolumes()) {
        // Requiring a "/dev/" device leaves out tmpfs and network mounts. A volume whose removable
        // state is unknown is left out below as well.
        if (mounted.isReadOnly || !mounted.device.startsWith(u"/dev/")) continue;
        // Removable media, or a disk on USB or FireWire: the external drives.
        if (!mounted.isRemovable.value_or(false)) continue;
        RecoveryDestinationVolume volume;
        volume.mountPoint = QDir::cleanPath(mounted.mountPoint);
        // The kernel name comes first, "dm-0" for "/dev/mapper/x", then the last part of the
        // device path, then the mount point.
        volume.id = topology_.kernelName(mounted.device);
        if (volume.id.isEmpty()) volume.id = QFileInfo(mounted.device).fileName();
        if (volume.id.isEmpty()) volume.id = volume.mountPoint;
        volume.deviceIdentifier = volume.id;
        volume.displayName = mounted.label.isEmpty() ? QDir(volume.mountPoint).dirName() : mounted.label;
        if (volume.displayName.isEmpty()) volume.displayName = volume.mountPoint;
        volume.filesystem = linuxFileSystemDisplayName(mounted.fileSystemType);
        volume.freeBytes = mounted.availableBytes;
        volume.totalBytes = mounted.capacityBytes;
        volume.isRemovable = true;
        out.append(volume);
    }
    sortRecoveryDestinationVolumes(out);
    return out;
}

// The order is the order of trial: "/dev/sda2" on "/dev/sda" gives "/dev/sda2", then "/dev/sda". A
// blank device path gives an empty list.
QStringList LinuxRecoveryVolumeInventory::recoveryDeviceCandidates(const RecoverySource& source) {
    QStringList out;
    const QString path = source.devicePath.trimmed();
    if (path.isEmpty()) return out;
    out.append(path);
    // The block device is the raw device here. A partition is tried, then its whole disk (a
    // volume whose table is damaged is found there); an encrypted volume only as itself, the
    // layer below holds ciphertext.
    const BlockDeviceList tree = volumes()->blockDevices();
    walk(tree.devices, nullptr, nullptr, [&](const BlockDevice& device, const BlockDevice*, const BlockDevice* parent) {
        if (device.path != path || device.type != u"part" || !parent || parent->path.isEmpty()) return;
        if (!out.contains(parent->path)) out.append(parent->path);
    });
    return out;
}

// No value means that the disks of one side could not be told, which callers must keep apart from
// false.
std::optional<bool> LinuxRecoveryVolumeInventory::isPathOnSourceDisk(const RecoverySource& source, const QString& path) {
    QSet<QString> sourceDisks = topology_.physicalDisksOfDevice(source.devicePath);
    if (sourceDisks.isEmpty()) sourceDisks = topology_.physicalDisksOfPath(source.devicePath);  // an image file
    const QSet<QString> pathDisks = topology_.physicalDisksOfPath(path);
    if (sourceDisks.isEmpty() || pathDisks.isEmpty()) return std::nullopt;
    // One shared disk is enough: a source on a RAID of sda and sdb and a path on sdb give true.
    return sourceDisks.intersects(pathDisks);
}

}  // namespace velmoras::recovery
