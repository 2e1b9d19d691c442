/*
 * Helps tests make a file or folder that gets the inode number of a removed one, and mounts an
 * ext4 volume meant to keep no birth times. remakeWithSameInode() makes the item again until the
 * number fits, while makeTakingFreedInode() first fills up other free numbers. Both read the
 * number back, since the file system decides. The volume class records why it cannot be used.
 */
#include "tests/support/ReusedInodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <ctime>

#include <cstdio>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {

namespace {

bool statxOf(const QString& path, unsigned mask, struct statx& out) {
    // Does not follow a symbolic link: the values are those of the link itself.
    return ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, mask, &out) == 0;
}

// Runs a program to its end; its output when it fails.
bool runProgram(const QString& program, const QStringList& arguments, QString* failure) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        if (failure) *failure = program + u" could not start"_s;
        return false;
    }
    process.waitForFinished(60000);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return true;
    if (failure) *failure = program + u": "_s + QString::fromLocal8Bit(process.readAll()).trimmed();
    return false;
}

}  // namespace

quint64 inodeOf(const QString& path) {
    struct statx st {};
    return statxOf(path, STATX_INO, st) ? quint64(st.stx_ino) : 0;
}

bool keepsBirthTime(const QString& path) {
    struct statx st {};
    // The call can succeed without the birth time; the bit in stx_mask tells whether the file
    // system gave one.
    return statxOf(path, STATX_BTIME, st) && (st.stx_mask & STATX_BTIME) != 0;
}

void markTopOfFolderHierarchy(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    // The flags are read first so that the others stay as they are.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_TOPDIR_FL;
        (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

void waitPastChangeSecond(const QString& path) {
    struct statx st {};
    // For a change at 100.9 s the wait below ends when the clock's whole seconds reach 101.
    if (!statxOf(path, STATX_CTIME, st)) return;
    while (std::time(nullptr) <= st.stx_ctime.tv_sec) QThread::msleep(20);
}

bool remakeWithSameInode(const QString& path, quint64 recordedInode, const std::function<void()>& remove,
                         const std::function<void()>& make, bool aSecondLater, int tries) {
    // ext4 gives the lowest free number of the folder's group: where other items freed lower
    // ones (earlier tests), the new item takes one of those. A new item with another number is
    // kept aside, holding it, so that the next one gets the next free number; they go at the end.
    QStringList heldAside;
    bool reused = false;
    // Comes before remove(), since the change time is read from the item itself.
    if (aSecondLater) waitPastChangeSecond(path);
    remove();
    for (int attempt = 0; attempt < tries && !reused; ++attempt) {
        make();
        reused = inodeOf(path) == recordedInode;
        if (reused) break;
        const QString aside = path + u".held-"_s + QString::number(attempt);
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
            // The item could not be moved aside, so it goes, to leave the path free for the next
            // make().
            remove();
            continue;
        }
        heldAside.append(aside);
    }
    for (const QString& aside : std::as_const(heldAside)) {
        // isDir() follows links, so without the second check a link to a folder would have the
        // folder behind it emptied.
        if (QFileInfo(aside).isDir() && !QFileInfo(aside).isSymLink())
            QDir(aside).removeRecursively();
        else
            QFile::remove(aside);
    }
    return reused;
}

bool makeTakingFreedInode(const QString& path, quint64 recordedInode, bool folder, const std::function<void()>& make,
                          int most) {
    const QString parent = QFileInfo(path).path();
    QStringList meanwhile;
    // Say 20 was freed, 15 is free too and the file system gives the lowest free number. The first
    // item made here takes 15 and stays. The second gets 20 and is removed at once, so 20 is the
    // next number when make() runs. The items are of the wanted kind, because ext4 places folders
    // and files differently.
    for (int i = 0; i < most; ++i) {
        const QString other = parent + u"/.meanwhile-"_s + QString::number(i);
        const QByteArray native = QFile::encodeName(other);
        bool made = false;
        if (folder) {
            made = ::mkdir(native.constData(), 0755) == 0;
        } else if (const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); fd >= 0) {
            ::close(fd);
            made = true;
        }
        if (!made) break;
        if (inodeOf(other) == recordedInode) {
            (void)(folder ? ::rmdir(native.constData()) : ::unlink(native.constData()));
            break;
        }
        meanwhile << other;
    }
    make();
    for (const QString& other : std::as_const(meanwhile)) {
        const QByteArray native = QFile::encodeName(other);
        (void)(folder ? ::rmdir(native.constData()) : ::unlink(native.constData()));
    }
    return inodeOf(path) == recordedInode;
}

QString reusedInodeSkipReason() {
    return u"this file system never gave the freed inode number to the item made next"_s;
}

NoBirthTimeVolume::NoBirthTimeVolume(const QString& folder, qint64 bytes) : folder_(QDir::cleanPath(folder)) {
    if (::geteuid() != 0) {
        skipReason_ = u"loop-mounting a volume needs root"_s;
        return;
    }
    const QString mkfs = QStandardPaths::findExecutable(u"mkfs.ext4"_s, {u"/usr/sbin"_s, u"/sbin"_s});
    if (mkfs.isEmpty()) {
        skipReason_ = u"mkfs.ext4 is not installed"_s;
        return;
    }
    QDir().mkpath(folder_);
    image_ = folder_ + u".img"_s;
    QFile image(image_);
    if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate) || !image.resize(bytes)) {
        skipReason_ = u"cannot make the volume's image: "_s + image.errorString();
        return;
    }
    image.close();
    QString failure;
    // In ext4 an inode of 128 bytes has no room for the birth time. -F lets mkfs work on a plain
    // file.
    if (!runProgram(mkfs, {u"-q"_s, u"-F"_s, u"-I"_s, u"128"_s, image_}, &failure) ||
        !runProgram(u"mount"_s, {u"-o"_s, u"loop"_s, image_, folder_}, &failure)) {
        skipReason_ = u"cannot loop-mount an ext4 volume with 128-byte inodes here: "_s + failure;
        return;
    }
    // Set before the last check, so the destructor unmounts even when the volume turns out
    // unusable.
    mounted_ = true;
    if (keepsBirthTime(folder_)) skipReason_ = u"this kernel tells a birth time even on 128-byte inodes"_s;
}

NoBirthTimeVolume::~NoBirthTimeVolume() {
    if (mounted_) {
        // A lazy detach frees the loop device once the last user lets go of the volume.
        runProgram(u"umount"_s, {u"-l"_s, u"-d"_s, folder_}, nullptr);
    }
    if (!image_.isEmpty()) QFile::remove(image_);
}

}  // namespace velmoras::test
