/*
 * Builds the list of mounted volumes by joining three sources: the kernel's mount table, statvfs
 * for sizes and lsblk for facts about the disk. The mount table decides which volumes exist; the
 * other two only fill in fields, so a failed size query or a missing lsblk leaves defaults behind
 * and drops no volume. The lsblk tree is first flattened into hashes keyed by device path and by
 * mount point, which each mount then looks itself up in. Nothing is cached: volumeContaining() and
 * rootVolume() each ask the system again. The state shared between threads is the process-wide
 * instance, kept behind a mutex.
 */
#include "Velmoras/platform/Volumes.h"
#include "Velmoras/platform/VolumesLsblk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>

#include <sys/statvfs.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr qint64 maxMountInfoBytes = 8 * 1024 * 1024;

// Guards the slot below. The slot is handed out by reference, so it may be read or assigned only
// while this mutex is held.
QMutex currentMutex;
std::shared_ptr<Volumes>& currentSlot() {
    static std::shared_ptr<Volumes> slot;
    return slot;
}

struct MountEntry {
    QString mountPoint;
    QString source;
    QString type;
    bool readOnly = false;
};

// mountinfo writes space, tab, newline and backslash as octal escapes ("\040").
QString unescapeOctal(const QByteArray& field) {
    // Works on bytes and decodes UTF-8 only at the end, so a multi-byte character next to an
    // escape stays whole. In "my\040disk" the digits 040 are octal for 32, a space; i moves on by
    // 3 and the loop adds 1, which passes all four characters. A value above 255, such as "\777",
    // is kept as written.
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QString::fromUtf8(out);
}

// Compares whole options, so "errors=remount-ro" does not count as "ro".
bool hasOption(const QByteArray& options, const char* option) { return options.split(',').contains(option); }

// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue": the mount
// point is the fifth field; type, source and super options follow the "-" separator.
QList<MountEntry> parseMountInfo(const QByteArray& text) {
    QList<MountEntry> entries;
    QHash<QString, qsizetype> indexByMountPoint;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields before the "-" varies, so the separator has to be searched
        // for, starting after the six fixed fields. In the sample line it is at index 7, which
        // puts the type at 8, the source at 9 and the super options at 10.
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        // Without optional fields the separator is at index 6 and the line has ten fields, the
        // fewest accepted. The empty piece after the last newline is dropped here too.
        if (fields.size() < 10 || separator < 6 || separator + 2 >= fields.size()) continue;
        MountEntry entry;
        entry.mountPoint = unescapeOctal(fields[4]);
        entry.type = unescapeOctal(fields[separator + 1]);
        entry.source = unescapeOctal(fields[separator + 2]);
        // Either side can make the mount read-only: a read-only bind mount of a writable file
        // system says "ro" only in its own options.
        entry.readOnly = hasOption(fields[5], "ro") ||
                         (separator + 3 < fields.size() && hasOption(fields[separator + 3], "ro"));
        if (!entry.mountPoint.startsWith(u'/')) continue;
        // A later mount on the same point hides the earlier one.
        if (const auto seen = indexByMountPoint.constFind(entry.mountPoint); seen != indexByMountPoint.cend()) {
            // Copied out before the removal, which invalidates the iterator. The hash holds
            // positions in entries, so those behind the removed one move down: with /, /mnt, /home
            // and a second /mnt, hidden is 1, /home goes from 2 to 1 and the new /mnt is appended
            // at 2.
            const qsizetype hidden = *seen;
            indexByMountPoint.remove(entry.mountPoint);
            entries.removeAt(hidden);
            for (qsizetype& index : indexByMountPoint) {
                if (index > hidden) --index;
            }
        }
        indexByMountPoint.insert(entry.mountPoint, entries.size());
        entries.append(std::move(entry));
    }
    return entries;
}

QList<MountEntry> storageInfoMounts() {
    QList<MountEntry> entries;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        entries.append({info.rootPath(), QString::fromUtf8(info.device()), QString::fromUtf8(info.fileSystemType()),
                        info.isReadOnly()});
    }
    return entries;
}

std::optional<VolumeSpace> statvfsSpace(const QString& mountPoint) {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(mountPoint).constData(), &info) != 0) return std::nullopt;
    // statvfs counts blocks in units of f_frsize; f_bsize stands in when a file system reports
    // none. The counts are widened to 64 bits before they are multiplied.
    const auto unit = static_cast<qint64>(info.f_frsize ? info.f_frsize : info.f_bsize);
    VolumeSpace space;
    space.capacityBytes = static_cast<qint64>(info.f_blocks) * unit;
    space.freeBytes = static_cast<qint64>(info.f_bfree) * unit;
    space.availableBytes = static_cast<qint64>(info.f_bavail) * unit;
    space.isReadOnly = (info.f_flag & ST_RDONLY) != 0;
    return space;
}

// A block device with what it inherits from the disk it sits on.
struct DeviceFacts {
    QString label;
    bool removable = false;
    QString model;
    QString transport;
};

// Walks the tree depth first and passes model, transport and removability down, because lsblk
// gives them for the disk and often leaves them empty on what sits on it. With a disk on "usb",
// its partition and a LUKS device inside that partition both end up with transport "usb" and
// removable set. A label is not passed on, as it belongs to one file system.
void collectFacts(const QList<BlockDevice>& devices, const DeviceFacts& parent, QHash<QString, DeviceFacts>& byPath,
                  QHash<QString, DeviceFacts>& byMountPoint) {
    for (const BlockDevice& device : devices) {
        DeviceFacts facts;
        facts.label = device.label;
        facts.model = device.model.isEmpty() ? parent.model : device.model;
        facts.transport = device.transport.isEmpty() ? parent.transport : device.transport;
        facts.removable = parent.removable || device.isRemovable || facts.transport == u"usb"_s ||
                          facts.transport == u"ieee1394"_s;
        // The first place wins when the tree lists a device more than once, as it can a RAID below
        // each of its member disks.
        if (!device.path.isEmpty() && !byPath.contains(device.path)) byPath.insert(device.path, facts);
        if (!device.mountPoint.isEmpty() && !byMountPoint.contains(device.mountPoint))
            byMountPoint.insert(device.mountPoint, facts);
        DeviceFacts inherited = facts;
        inherited.label.clear();
        collectFacts(device.children, inherited, byPath, byMountPoint);
    }
}

// The links of /dev/disk/by-label: device path -> label ("\x20" is a space).
QHash<QString, QString> labelsFromFolder(const QString& folder) {
    QHash<QString, QString> labels;
    // Links to block devices are listed as system files, so without QDir::System the folder would
    // look empty.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo link(it.next());
        // The resolved device path is the key callers look up; a dangling link resolves to an
        // empty string and is skipped.
        const QString target = link.canonicalFilePath();
        if (target.isEmpty()) continue;
        QString label = link.fileName();
        // For "My\x20Disk" the escape is found at 2, its digits 20 are hexadecimal for 32, and one
        // space replaces the four characters. The search resumes one place further on, so a
        // backslash that was itself decoded from "\x5c" does not start a second escape.
        for (qsizetype at = label.indexOf(u"\\x"_s); at >= 0 && at + 3 < label.size(); at = label.indexOf(u"\\x"_s, at + 1)) {
            bool ok = false;
            const int code = label.mid(at + 2, 2).toInt(&ok, 16);
            if (ok) label.replace(at, 4, QChar(code));
        }
        labels.insert(target, label);
    }
    return labels;
}

}  // namespace

QList<BlockDevice> BlockDeviceList::allDevices() const {
    QList<BlockDevice> all;
    // A std::function because the lambda calls itself. It appends a device before it descends,
    // which gives the parents-first order.
    std::function<void(const QList<BlockDevice>&)> add = [&](const QList<BlockDevice>& level) {
        for (const BlockDevice& device : level) {
            all.append(device);
            add(device.children);
        }
    };
    add(devices);
    return all;
}

QList<Volume> Volumes::mountedVolumes(VolumeFilter filter) {
    QList<Volume> volumes = allMountedVolumes();
    if (filter == VolumeFilter::userFacing) volumes.removeIf([](const Volume& v) { return v.isPseudo; });
    return volumes;
}

std::optional<Volume> Volumes::volumeContaining(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    // Resolves links, so a path is matched against the volume its target is on. The result is
    // empty for a path that does not exist; the cleaned absolute path is used then.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path)) : canonical;
    std::optional<Volume> best;
    for (const Volume& volume : allMountedVolumes()) {
        const QString& point = volume.mountPoint;
        // The added slash keeps /mnt/data from claiming /mnt/data2. "/" needs its own test, since
        // adding a slash to it would give "//". For /home/ann/x both "/" and "/home" hold the
        // path, and the longer "/home" wins.
        const bool holds = point == u"/"_s || target == point || target.startsWith(point + u'/');
        if (holds && (!best || point.size() > best->mountPoint.size())) best = volume;
    }
    return best;
}

std::optional<Volume> Volumes::rootVolume() {
    for (const Volume& volume : allMountedVolumes()) {
        if (volume.isRoot) return volume;
    }
    return std::nullopt;
}

bool Volumes::isPseudoFileSystem(const QString& fileSystemType, const QString& mountPoint) {
    if (mountPoint == u"/"_s) return false;
    static const QSet<QString> pseudoTypes{
        u"proc"_s,       u"sysfs"_s,        u"devtmpfs"_s,   u"devpts"_s,         u"tmpfs"_s,
        u"ramfs"_s,      u"securityfs"_s,   u"cgroup"_s,     u"cgroup2"_s,        u"pstore"_s,
        u"bpf"_s,        u"debugfs"_s,      u"tracefs"_s,    u"configfs"_s,       u"fusectl"_s,
        u"hugetlbfs"_s,  u"mqueue"_s,       u"autofs"_s,     u"binfmt_misc"_s,    u"efivarfs"_s,
        u"rpc_pipefs"_s, u"nsfs"_s,         u"overlay"_s,    u"aufs"_s,           u"selinuxfs"_s,
        u"rootfs"_s,     u"nfsd"_s,         u"devfs"_s,      u"fuse.gvfsd-fuse"_s, u"fuse.portal"_s,
        u"fuse.lxcfs"_s, u"fuse.snapfuse"_s, u"none"_s,
    };
    if (pseudoTypes.contains(fileSystemType)) return true;
    // Squashfs counts as pseudo only in the snap folders; an image mounted elsewhere, say on /mnt,
    // remains a volume.
    if (fileSystemType == u"squashfs"_s &&
        (mountPoint.startsWith(u"/snap/"_s) || mountPoint.startsWith(u"/var/lib/snapd/"_s)))
        return true;
    for (const QString& prefix : {u"/proc"_s, u"/sys"_s, u"/dev"_s}) {
        if (mountPoint == prefix || mountPoint.startsWith(prefix + u'/')) return true;
    }
    return false;
}

// Creates the default under the lock, so threads that call first at the same time share one
// instance. The returned pointer keeps that instance alive for its caller even if setCurrent()
// replaces it meanwhile.
std::shared_ptr<Volumes> Volumes::current() {
    QMutexLocker lock(&currentMutex);
    auto& slot = currentSlot();
    if (!slot) slot = std::make_shared<LinuxVolumes>();
    return slot;
}

// After a null pointer the next current() creates a new LinuxVolumes. The replaced instance can be
// destroyed here with the lock still held, so its destructor must not call current() or
// setCurrent().
void Volumes::setCurrent(std::shared_ptr<Volumes> volumes) {
    QMutexLocker lock(&currentMutex);
    currentSlot() = std::move(volumes);
}

LinuxVolumes::LinuxVolumes() : LinuxVolumes(LinuxVolumesOptions{}) {}

LinuxVolumes::LinuxVolumes(CommandRunner runCommand)
    : LinuxVolumes([&] {
          LinuxVolumesOptions options;
          options.runCommand = std::move(runCommand);
          return options;
      }()) {}

LinuxVolumes::LinuxVolumes(LinuxVolumesOptions options) : options_(std::move(options)) {
    // A lambda rather than the function itself, because the default time-out would be lost when
    // runCommand is stored as a function pointer.
    if (!options_.runCommand) options_.runCommand = [](const QStringList& argv) { return runCommand(argv); };
    if (!options_.querySpace) options_.querySpace = statvfsSpace;
}

BlockDeviceList LinuxVolumes::blockDevices() { return VolumesLsblk::parse(options_.runCommand(VolumesLsblk::command())); }

QList<Volume> LinuxVolumes::allMountedVolumes() {
    QList<MountEntry> mounts;
    QFile file(options_.mountInfoPath);
    if (file.open(QIODevice::ReadOnly)) mounts = parseMountInfo(file.readAll().left(maxMountInfoBytes));
    // Covers a file that cannot be opened as well as one in which no line could be parsed.
    if (mounts.isEmpty()) mounts = storageInfoMounts();

    QHash<QString, DeviceFacts> byPath;
    QHash<QString, DeviceFacts> byMountPoint;
    // When lsblk fails the list is empty and both hashes stay empty, so isRemovable keeps no value
    // instead of claiming false.
    collectFacts(blockDevices().devices, DeviceFacts{}, byPath, byMountPoint);
    // Filled at the first mount that needs it, so the label folder is read at most once per call,
    // and not at all when lsblk has the labels.
    std::optional<QHash<QString, QString>> folderLabels;

    QList<Volume> volumes;
    for (const MountEntry& mount : mounts) {
        Volume volume;
        volume.mountPoint = mount.mountPoint;
        volume.device = mount.source;
        volume.fileSystemType = mount.type;
        volume.isPseudo = isPseudoFileSystem(mount.type, mount.mountPoint);
        volume.isRoot = mount.mountPoint == u"/"_s;
        volume.isBootPartition = mount.mountPoint == u"/boot"_s || mount.mountPoint == u"/boot/efi"_s ||
                                 mount.mountPoint == u"/efi"_s;
        volume.isReadOnly = mount.readOnly;
        // Asking an automount point for its size would mount it.
        if (mount.type != u"autofs"_s) {
            if (const std::optional<VolumeSpace> space = options_.querySpace(mount.mountPoint)) {
                volume.capacityBytes = space->capacityBytes;
                volume.freeBytes = space->freeBytes;
                volume.availableBytes = space->availableBytes;
                volume.isReadOnly = volume.isReadOnly || space->isReadOnly;
            }
        }

        // Block devices are named by path ("/dev/sda1"); "server:/x", "tmpfs" or "overlay" are not.
        const bool onDevice = mount.source.startsWith(u'/');
        // The mount table may name a device through a link while lsblk lists the real path. The
        // source is tried as written first, then resolved.
        const QString canonicalSource = onDevice ? QFileInfo(mount.source).canonicalFilePath() : QString();
        const DeviceFacts* facts = nullptr;
        if (onDevice) {
            if (auto it = byPath.constFind(mount.source); it != byPath.cend()) facts = &*it;
            else if (auto c = byPath.constFind(canonicalSource); !canonicalSource.isEmpty() && c != byPath.cend())
                facts = &*c;
        }
        // Last resort for a source that is no path or that lsblk lists under another name: match
        // by where lsblk says the device is mounted.
        if (!facts) {
            if (auto it = byMountPoint.constFind(mount.mountPoint); it != byMountPoint.cend()) facts = &*it;
        }
        if (facts) {
            volume.label = facts->label;
            volume.isRemovable = facts->removable;
            volume.model = facts->model;
            volume.transport = facts->transport;
        }
        if (volume.label.isEmpty() && onDevice && !volume.isPseudo) {
            if (!folderLabels) folderLabels = labelsFromFolder(options_.labelFolder);
            volume.label = folderLabels->value(canonicalSource.isEmpty() ? mount.source : canonicalSource);
        }

        // An unlabelled "/" on /dev/nvme0n1p2 is named "nvme0n1p2"; on an overlay, whose source is
        // no path, it is named "/".
        if (!volume.label.isEmpty()) volume.name = volume.label;
        else if (volume.isRoot) volume.name = onDevice ? QFileInfo(mount.source).fileName() : u"/"_s;
        else volume.name = QFileInfo(mount.mountPoint).fileName();
        volumes.append(std::move(volume));
    }
    return volumes;
}

QByteArray LinuxVolumes::runCommand(const QStringList& argv, int timeoutMs) {
    if (argv.isEmpty() || argv.first().isEmpty()) return {};
    // A bare name is searched for in PATH; a name with a slash is used as given.
    const QString program =
        argv.first().contains(u'/') ? argv.first() : QStandardPaths::findExecutable(argv.first());
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) return {};
    QProcess process;
    process.setProgram(program);
    process.setArguments(argv.mid(1));
    // With the null device as input, a program that tries to read gets end of file at once instead
    // of waiting for the time-out.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs)) return {};
    // The output is collected while waiting, so a long answer cannot block the program on a full
    // pipe. The time-out applies to this wait and to the start separately.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits without a limit for the killed process to end, so the QProcess is not destroyed
        // while it still runs.
        process.waitForFinished(-1);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit) return {};
    return process.readAllStandardOutput();
}

}  // namespace velmoras
