/*
 * Finds which physical disks lie under a device or a path, by walking the kernel's block device
 * entries in sysfs. A path is first reduced to an existing ancestor and then to its mount device;
 * the device becomes a kernel name, and collect() follows that name down through stacked devices
 * and partitions. The folders and the path lookup come from the options, so the walk can run on
 * another tree. An empty set means that no disk could be determined.
 */
#include "Velmoras/recovery/engine/DiskTopology.h"

#include "Velmoras/platform/Volumes.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

namespace {

QString mountDeviceOf(const QString& path) {
    const std::optional<Volume> volume = Volumes::current()->volumeContaining(path);
    // Mounts without a device node, such as tmpfs or a network share, give an empty string and so
    // no disks.
    if (!volume || !volume->device.startsWith(u"/dev/")) return {};
    return volume->device;
}

// Lets a folder that doesn't exist yet be resolved: for /mnt/usb/new/a, with only /mnt/usb
// present, it returns /mnt/usb.
QString nearestExistingAncestor(const QString& path) {
    QString current = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    while (!QFileInfo::exists(current)) {
        const QString parent = QFileInfo(current).path();
        // A path that is its own parent is the root, so the climb stops here instead of looping
        // forever.
        if (parent == current) return {};
        current = parent;
    }
    return current;
}

}  // namespace

DiskTopology::DiskTopology() : DiskTopology(Options{}) {}

DiskTopology::DiskTopology(Options options) : options_(std::move(options)) {
    if (!options_.deviceOfPath) options_.deviceOfPath = mountDeviceOf;
}

QString DiskTopology::kernelName(const QString& device) const {
    if (device.isEmpty()) return {};
    QString name = device;
    if (device.startsWith(u'/')) {
        // Links such as /dev/mapper/root or /dev/disk/by-uuid/… name the kernel's node.
        const QFileInfo info(device);
        QString target = info.canonicalFilePath();
        if (target.isEmpty()) target = device;
        name = QFileInfo(target).fileName();
    }
    if (!QFileInfo::exists(options_.sysBlockFolder + u'/' + name)) return {};
    return name;
}

void DiskTopology::collect(const QString& name, QSet<QString>& disks, int depth) const {
    // Bounds the recursion if the entries form a loop or a very deep stack; a branch cut off here
    // adds no disk.
    if (depth > 16) return;
    const QString entry = options_.sysBlockFolder + u'/' + name;
    const QStringList slaves = QDir(entry + u"/slaves"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A stacked device, such as a RAID or device-mapper volume, lists its members here. One built
    // on sda1 and sdb1 leads to both sda and sdb.
    if (!slaves.isEmpty()) {
        for (const QString& slave : slaves) collect(slave, disks, depth + 1);
        return;
    }
    if (QFileInfo::exists(entry + u"/partition"_s)) {
        // A partition's sysfs folder lies inside its disk's.
        const QString real = QFileInfo(entry).canonicalFilePath();
        // For nvme0n1p2 the resolved folder ends in nvme0n1/nvme0n1p2, so the parent's name is the
        // disk, nvme0n1. The link must be resolved first, as the plain entry's parent is just the
        // block folder.
        const QString parent = QFileInfo(real.isEmpty() ? entry : real).path();
        const QString disk = QFileInfo(parent).fileName();
        if (!disk.isEmpty() && QFileInfo::exists(options_.sysBlockFolder + u'/' + disk)) {
            collect(disk, disks, depth + 1);
            return;
        }
    }
    disks.insert(name);
}

QSet<QString> DiskTopology::physicalDisksOfDevice(const QString& device) const {
    QSet<QString> disks;
    const QString name = kernelName(device);
    if (!name.isEmpty()) collect(name, disks, 0);
    return disks;
}

QSet<QString> DiskTopology::physicalDisksOfPath(const QString& path) const {
    const QString existing = nearestExistingAncestor(path);
    if (existing.isEmpty()) return {};
    const QFileInfo info(existing);
    // A block device given as a path stands for itself.
    if (!info.isDir() && !info.isFile() && existing.startsWith(options_.devFolder + u'/'))
        return physicalDisksOfDevice(existing);
    const QString device = options_.deviceOfPath(existing);
    if (device.isEmpty()) return {};
    return physicalDisksOfDevice(device);
}

}  // namespace velmoras::recovery
