#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// A mounted file system.
struct Volume {
    QString mountPoint;
    QString device;          // the mount's source: "/dev/nvme0n1p2", "server:/export", "tmpfs"
    QString fileSystemType;  // "ext4", "vfat", "btrfs", "nfs4", "fuse.sshfs"
    QString label;           // the file system's label, empty when it has none or it is unknown
    // What a list shows: the label, else the mount point's last name, else (for "/") the device's.
    QString name;
    qint64 capacityBytes = 0;
    qint64 freeBytes = 0;       // free blocks, the ones kept for the administrator included
    qint64 availableBytes = 0;  // what the user may still write
    bool isReadOnly = false;
    // From the disk that holds it: removable media or a disk on USB/FireWire. No value when the
    // mount is not on a block device lsblk knows (network, virtual, lsblk missing).
    std::optional<bool> isRemovable;
    QString model;      // the disk's model, when known
    QString transport;  // the disk's transport ("nvme", "sata", "usb"), when known
    bool isRoot = false;           // the system's volume: mounted at "/"
    bool isBootPartition = false;  // mounted at /boot, /boot/efi or /efi
    bool isPseudo = false;         // a kernel, memory or container file system (see isPseudoFileSystem)

    std::optional<bool> isInternal() const {
        if (!isRemovable) return std::nullopt;
        return !*isRemovable;
    }
    bool operator==(const Volume&) const = default;
};

// A block device of lsblk's tree: a disk, its partitions, what is stacked on them (LUKS, LVM).
struct BlockDevice {
    QString name;  // "nvme0n1p2"
    QString path;  // "/dev/nvme0n1p2"
    qint64 sizeBytes = 0;
    QString type;        // "disk", "part", "loop", "crypt", "lvm", "rom", "raid1"...
    QString mountPoint;  // empty when not mounted
    QString fileSystemType;
    QString label;
    bool isRemovable = false;  // lsblk's RM
    bool isReadOnly = false;   // lsblk's RO
    QString model;
    QString transport;  // lsblk's TRAN ("nvme", "sata", "usb"); empty on partitions
    QList<BlockDevice> children;

    bool operator==(const BlockDevice&) const = default;
};

// lsblk's answer: the top-level devices, or an error text (English, for the log) and no device.
struct BlockDeviceList {
    QList<BlockDevice> devices;
    QString error;

    bool ok() const { return error.isEmpty(); }
    // Every device, parents before their children.
    QList<BlockDevice> allDevices() const;
};

// Which mounts mountedVolumes() gives.
enum class VolumeFilter { userFacing, includingPseudo };

// The mounted volumes and the block devices. Implementations are thread-safe; the calls block
// while the system is asked (lsblk runs with a time-out).
class Volumes {
public:
    // Runs a program (argv[0]) with its arguments and returns its standard output; empty when it
    // could not run, failed or took too long.
    using CommandRunner = std::function<QByteArray(const QStringList& argv)>;

    virtual ~Volumes() = default;

    // Every mount, each once (a later mount on the same point hides the earlier), pseudo file
    // systems marked.
    virtual QList<Volume> allMountedVolumes() = 0;
    virtual BlockDeviceList blockDevices() = 0;

    // The mounts a user would call volumes; pseudo file systems left out unless asked for.
    QList<Volume> mountedVolumes(VolumeFilter filter = VolumeFilter::userFacing);
    // The volume that holds a path: the longest mount point above it (pseudo file systems
    // included: /tmp may be a tmpfs).
    std::optional<Volume> volumeContaining(const QString& path);
    std::optional<Volume> rootVolume();

    // Whether a mount is a kernel, memory or container file system rather than storage: proc,
    // sysfs, tmpfs, cgroup, overlay, snaps' squashfs images, the desktop's FUSE helpers, and
    // anything mounted below /proc, /sys or /dev. "/" is never pseudo (a container's root is an
    // overlay).
    static bool isPseudoFileSystem(const QString& fileSystemType, const QString& mountPoint);

    // The process-wide instance (LinuxVolumes unless replaced); an empty pointer restores it.
    static std::shared_ptr<Volumes> current();
    static void setCurrent(std::shared_ptr<Volumes> volumes);
};

// Sizes of a mounted file system (statvfs).
struct VolumeSpace {
    qint64 capacityBytes = 0;
    qint64 freeBytes = 0;
    qint64 availableBytes = 0;
    bool isReadOnly = false;
};

// Where LinuxVolumes reads. The defaults are the system's.
struct LinuxVolumesOptions {
    QString mountInfoPath = QStringLiteral("/proc/self/mountinfo");
    // Default: LinuxVolumes::runCommand with a 10-second time-out.
    Volumes::CommandRunner runCommand;
    // Default: statvfs. No value when the mount point cannot be asked.
    std::function<std::optional<VolumeSpace>(const QString& mountPoint)> querySpace;
    // Labels when lsblk gives none: the links of this folder name the labelled devices.
    QString labelFolder = QStringLiteral("/dev/disk/by-label");
};

// The Linux side: /proc/self/mountinfo, statvfs, lsblk.
class LinuxVolumes final : public Volumes {
public:
    LinuxVolumes();
    explicit LinuxVolumes(CommandRunner runCommand);
    explicit LinuxVolumes(LinuxVolumesOptions options);

    QList<Volume> allMountedVolumes() override;
    BlockDeviceList blockDevices() override;

    // Runs argv through QProcess (no shell) and returns its standard output; empty when the
    // program is missing, cannot start, crashes or runs past the time-out (it is killed then).
    // A failing exit keeps what the program printed: the reader of the output decides.
    static QByteArray runCommand(const QStringList& argv, int timeoutMs = 10000);

private:
    LinuxVolumesOptions options_;
};

}  // namespace velmoras
