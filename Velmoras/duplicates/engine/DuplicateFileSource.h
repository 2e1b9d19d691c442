#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace velmoras {

// What a file was when the duplicate scan read it: the side table kept for every grouped path,
// which the removal checks again just before it moves anything.
struct DuplicateFileStamp {
    bool regular = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNSecs = 0;  // nanoseconds since 1970-01-01 UTC
    // The bytes the file holds on the disk (a sparse file holds fewer than its size); -1: not
    // known. Not part of the identity: the file system may change it without a write.
    qint64 allocatedBytes = -1;
    // The last change of the file's content or attributes (nanoseconds since 1970-01-01 UTC; no
    // call sets it back); 0: not known. Not part of the identity either.
    qint64 changedNSecs = 0;

    friend bool operator==(const DuplicateFileStamp& a, const DuplicateFileStamp& b) {
        return a.regular == b.regular && a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modifiedNSecs == b.modifiedNSecs;
    }
};

// Whether a file system of this type (`statfs` f_type) keeps a true change time, moved by every
// write and never set back: ext4 (ext2/ext3 share its number), Btrfs, XFS and tmpfs. FAT, exFAT
// and network file systems do not (FAT makes it up from the modification time, which a program
// may set back; a server's clock or cache decides elsewhere). Such a change time is kept to the
// nanosecond only where the volume also keeps a birth time: ext2/3 and ext4 with 128-byte inodes
// keep neither, and their times to the second only (see DuplicateFileSource::tellsBirthTime).
bool keepsTrueChangeTime(quint64 fileSystemType);

// Nanoseconds since 1970 as whole milliseconds, rounded down (also before 1970).
inline qint64 duplicateMSecsOf(qint64 nsecs) {
    return nsecs >= 0 ? nsecs / 1000000 : -((-nsecs + 999999) / 1000000);
}

// One file opened for reading by the scan.
class DuplicateFileHandle {
public:
    virtual ~DuplicateFileHandle() = default;
    // The open file's own stamp; false when it cannot be looked at.
    virtual bool stat(DuplicateFileStamp& out) = 0;
    // Reads up to `max` bytes; 0 at the end of the file, -1 on an error.
    virtual qint64 read(char* buffer, qint64 max) = 0;
    // The whole file is about to be read in order.
    virtual void adviseSequential() {}
    // The open file's creation time, in nanoseconds since 1970-01-01 UTC, when the file system
    // keeps one and the last `stat` saw it; false otherwise.
    virtual bool created(qint64& nsecs) const {
        (void)nsecs;
        return false;
    }
};

// How the scan opens and looks at files: the system's files, or a test's stand-in that fails
// or changes chosen files. Called from several threads at once.
class DuplicateFileSource {
public:
    virtual ~DuplicateFileSource() = default;
    // The file at `path`, opened without following a final symbolic link; null when it cannot
    // be opened.
    virtual std::unique_ptr<DuplicateFileHandle> open(const QString& path) const = 0;
    // The stamp of what `path` names now (a link is not followed); false when it cannot be
    // looked at.
    virtual bool stat(const QString& path, DuplicateFileStamp& out) const = 0;
    // The type of the file system `path` lies on (`statfs` f_type); none when it cannot be told.
    virtual std::optional<quint64> fileSystemType(const QString& path) const {
        (void)path;
        return std::nullopt;
    }
    // Whether the file system gives the item at `path` (a link not followed) a birth time: where
    // it does, its times are kept to the nanosecond, so that a write in the second of a scan
    // still moves the change time. False when it cannot be told.
    virtual bool tellsBirthTime(const QString& path) const {
        (void)path;
        return false;
    }

    // The real file system.
    static std::shared_ptr<const DuplicateFileSource> system();
};

}  // namespace velmoras
