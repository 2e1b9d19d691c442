#pragma once

#include <QSet>
#include <QString>

#include <functional>

namespace velmoras::recovery {

// The physical disks behind block devices and paths, read from sysfs: a partition lies on its
// parent disk, a device-mapper or RAID device (LUKS, LVM, md) on the disks below its `slaves`.
// A file's disks are those of the block device of the file system holding it.
class DiskTopology final {
public:
    struct Options {
        QString sysBlockFolder = QStringLiteral("/sys/class/block");
        QString devFolder = QStringLiteral("/dev");
        // The block device ("/dev/sda2") of the file system holding an existing path; empty when
        // it is not on a block device (tmpfs, network, overlay). Default: the mount table.
        std::function<QString(const QString& existingPath)> deviceOfPath;
    };

    DiskTopology();
    explicit DiskTopology(Options options);

    // The kernel names of the physical disks behind a device ("/dev/mapper/x", "/dev/sda2",
    // "sda2"); empty when sysfs does not know it.
    QSet<QString> physicalDisksOfDevice(const QString& device) const;
    // The physical disks holding a path (its nearest existing ancestor when it does not exist
    // yet); empty when they cannot be told.
    QSet<QString> physicalDisksOfPath(const QString& path) const;
    // The kernel name of a device path ("/dev/mapper/root" gives "dm-0"); empty when unknown.
    QString kernelName(const QString& device) const;

private:
    void collect(const QString& name, QSet<QString>& disks, int depth) const;

    Options options_;
};

}  // namespace velmoras::recovery
