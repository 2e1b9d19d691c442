/*
 * Turns the mounted volumes into the list of disks a diagnosis can run on, and a chosen disk into
 * the placeholder values of its commands. Volumes come from diagnosticVolumes, are filtered,
 * reduced to one per device and ordered, and a selection is then settled by id against that list.
 * The device identifier doubles as the target id, so it links the list, the selection and the
 * command parameters.
 */
#include "Velmoras/troubleshoot/engine/DiskTargets.h"

#include "Velmoras/troubleshoot/engine/MacDiskTargets.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

// Type names are compared exactly and in lower case; the prefix test also catches longer names
// that begin with "fuse.sshfs".
bool isNetworkFileSystem(const QString& type) {
    static const QSet<QString> network{u"nfs"_s,  u"nfs4"_s,       u"cifs"_s,     u"smb3"_s, u"smbfs"_s,
                                       u"9p"_s,   u"fuse.sshfs"_s, u"sshfs"_s,    u"afpfs"_s, u"ceph"_s,
                                       u"glusterfs"_s, u"fuse.rclone"_s, u"davfs"_s, u"fuse.gvfsd-fuse"_s};
    return network.contains(type) || type.startsWith(u"fuse.sshfs");
}

// "/dev/disk3s1" gives "disk3s1" and "/dev/mapper/data" gives "data". A source that is no device
// node has no such name, so the cleaned mount point identifies it instead.
QString deviceIdentifierOf(const Volume& volume, const QString& mountPoint) {
    if (volume.device.startsWith(u"/dev/")) return QFileInfo(volume.device).fileName();
    return mountPoint;
}

}  // namespace

DiagnosticDiskTargetList diagnosticDiskTargetsFromVolumes(const QList<Volume>& volumes) {
    DiagnosticDiskTargetList targets;
    QSet<QString> seen;
    for (const Volume& volume : volumes) {
        if (volume.isPseudo || volume.isBootPartition) continue;  // hidden volumes
        if (isNetworkFileSystem(volume.fileSystemType) || volume.isReadOnly) continue;
        const QString mountPoint = QDir::cleanPath(volume.mountPoint);
        const QString device = deviceIdentifierOf(volume, mountPoint);
        // The first volume listed for a device represents it, so a device mounted at several
        // places appears once, under its earliest mount point.
        if (seen.contains(device)) continue;
        seen.insert(device);
        const qint64 total = volume.capacityBytes;
        if (total <= 0) continue;
        // std::clamp requires the lower bound not to exceed the upper, which the check for a
        // positive total guarantees. With a total of 100, a reported 120 becomes 100 and -1
        // becomes 0.
        const qint64 free = std::clamp<qint64>(volume.availableBytes, 0, total);
        DiagnosticDiskTarget target;
        target.id = device;
        target.deviceIdentifier = device;
        target.displayName = !volume.name.isEmpty() ? volume.name : device;
        target.mountPoint = mountPoint;
        target.filesystem = linuxFileSystemDisplayName(volume.fileSystemType);
        target.totalBytes = total;
        target.freeBytes = free;
        targets.append(target);
    }
    orderDiagnosticDiskTargets(targets);
    return targets;
}

QList<Volume> diagnosticVolumes() {
    const std::shared_ptr<Volumes> current = Volumes::current();
    if (dynamic_cast<LinuxVolumes*>(current.get())) {
        LinuxVolumesOptions options;
        options.runCommand = [](const QStringList&) { return QByteArray(); };
        LinuxVolumes withoutLsblk(std::move(options));
        return withoutLsblk.mountedVolumes();
    }
    return current->mountedVolumes();
}

// The whole list is searched for the current id before "/" is considered; merging the loops could
// move the user's selection to the system disk on a refresh. If "sdb1" has disappeared, the choice
// falls to the target at "/".
QString settledDiagnosticSelection(const DiagnosticDiskTargetList& targets, const QString& currentId) {
    for (const DiagnosticDiskTarget& target : targets) {
        if (target.id == currentId) return currentId;
    }
    for (const DiagnosticDiskTarget& target : targets) {
        if (target.mountPoint == u"/") return target.id;
    }
    return targets.isEmpty() ? QString() : targets.first().id;
}

QString diagnosticWriteDirectory(const QString& mountPoint) {
    QString path = mountPoint;
    // mid(1) drops only the tilde, so "~/x" becomes the home path plus "/x". A form like "~name"
    // is left alone.
    if (path == u"~" || path.startsWith(u"~/")) path = QDir::homePath() + path.mid(1);
    // Cleaning comes before the comparison so that variants such as "/./" are recognised as "/".
    path = QDir::cleanPath(path);
    if (path == u"/" || path.startsWith(u"/System/Volumes/")) return QDir::homePath();
    return path;
}

QMap<QString, QString> diskTargetParameters(const std::optional<DiagnosticDiskTarget>& target) {
    const QString mount = target ? target->mountPoint : u"/"_s;
    const QString device = target ? target->deviceIdentifier : u"disk0"_s;
    // If no whole disk can be derived, the device itself is used. For "disk3s1" resolved to
    // "disk3", the raw device becomes "/dev/rdisk3".
    const QString root = wholeDiskIdentifier(device).value_or(device);
    return {
        {u"DISK_TARGET_MOUNT"_s, mount},
        {u"DISK_TARGET_WRITE_DIR"_s, diagnosticWriteDirectory(mount)},
        {u"DISK_TARGET_DEVICE"_s, device},
        {u"DISK_TARGET_ROOT_DEVICE"_s, root},
        {u"DISK_TARGET_RAW_DEVICE"_s, u"/dev/r"_s + root},
    };
}

QString linuxFileSystemDisplayName(const QString& fileSystemType) {
    static const QMap<QString, QString> names{
        {u"vfat"_s, u"FAT32"_s}, {u"msdos"_s, u"FAT"_s},  {u"exfat"_s, u"ExFAT"_s}, {u"ntfs"_s, u"NTFS"_s},
        {u"ntfs3"_s, u"NTFS"_s}, {u"btrfs"_s, u"Btrfs"_s}, {u"xfs"_s, u"XFS"_s},     {u"hfsplus"_s, u"HFS+"_s},
        {u"apfs"_s, u"APFS"_s},  {u"zfs"_s, u"ZFS"_s},     {u"f2fs"_s, u"F2FS"_s},
    };
    if (fileSystemType.isEmpty()) return u"Inconnu"_s;
    // A type without an entry, such as "ext4", is returned unchanged as its own label.
    return names.value(fileSystemType, fileSystemType);
}

}  // namespace velmoras::troubleshoot
