/*
 * Gives the duplicate scan its access to real files through Linux system calls. SystemSource opens
 * a path into a SystemHandle, which owns the descriptor; the handle's stamps, reads and creation
 * time then concern that open file, whatever the path names later. Stamps taken by path and by
 * handle fill the same fields, so they can be compared. The creation time is known after a stat on
 * the handle, so stat has to come first.
 */
#include "Velmoras/duplicates/engine/DuplicateFileSource.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace velmoras {

namespace {

// Folds seconds and nanoseconds into one count: 1 s and 5 ns give 1000000005. st_blocks counts
// units of 512 bytes whatever the file system's block size, so 8 blocks are 4096 bytes.
void fromStat(const struct stat& st, DuplicateFileStamp& out) {
    out.regular = S_ISREG(st.st_mode);
    out.device = quint64(st.st_dev);
    out.inode = quint64(st.st_ino);
    out.size = qint64(st.st_size);
    out.modifiedNSecs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    out.allocatedBytes = qint64(st.st_blocks) * 512;
    out.changedNSecs = qint64(st.st_ctim.tv_sec) * 1000000000 + qint64(st.st_ctim.tv_nsec);
}

class SystemHandle final : public DuplicateFileHandle {
public:
    explicit SystemHandle(int fd) : fd_(fd) {}
    ~SystemHandle() override { ::close(fd_); }  // an error on closing changes nothing read

    bool stat(DuplicateFileStamp& out) override {
        // statx gives the creation time with the rest, in the same call.
        struct statx stx {};
        // The empty path with AT_EMPTY_PATH makes statx look at the descriptor itself. A kernel or
        // file system that doesn't deliver all the basic fields leads to the fstat fallback below.
        if (::statx(fd_, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &stx) == 0 &&
            (stx.stx_mask & STATX_BASIC_STATS) == STATX_BASIC_STATS) {
            out.regular = S_ISREG(stx.stx_mode);
            // makedev joins the two halves into the form st_dev has, so a stamp from here equals
            // one filled by fromStat for the same file.
            out.device = quint64(makedev(stx.stx_dev_major, stx.stx_dev_minor));
            out.inode = quint64(stx.stx_ino);
            out.size = qint64(stx.stx_size);
            out.modifiedNSecs = qint64(stx.stx_mtime.tv_sec) * 1000000000 + qint64(stx.stx_mtime.tv_nsec);
            out.allocatedBytes = (stx.stx_mask & STATX_BLOCKS) != 0 ? qint64(stx.stx_blocks) * 512 : -1;
            out.changedNSecs = (stx.stx_mask & STATX_CTIME) != 0
                                   ? qint64(stx.stx_ctime.tv_sec) * 1000000000 + qint64(stx.stx_ctime.tv_nsec)
                                   : 0;
            hasCreated_ = (stx.stx_mask & STATX_BTIME) != 0;
            created_ = qint64(stx.stx_btime.tv_sec) * 1000000000 + qint64(stx.stx_btime.tv_nsec);
            return true;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return false;
        fromStat(st, out);
        // fstat has no creation time; clearing the flag keeps created() from reporting the value
        // of an earlier stat.
        hasCreated_ = false;
        return true;
    }

    // Leaves nsecs untouched when it answers false.
    bool created(qint64& nsecs) const override {
        if (hasCreated_) nsecs = created_;
        return hasCreated_;
    }

    qint64 read(char* buffer, qint64 max) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size_t(max));
            if (n >= 0) return qint64(n);
            // A signal that interrupts the call before any byte arrives is no read error, so the
            // call is repeated.
            if (errno != EINTR) return -1;
        }
    }

    void adviseSequential() override { ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL); }

private:
    int fd_;
    bool hasCreated_ = false;
    qint64 created_ = 0;
};

class SystemSource final : public DuplicateFileSource {
public:
    std::unique_ptr<DuplicateFileHandle> open(const QString& path) const override {
        // Non-blocking, so a FIFO put in a file's place never stalls the scan; the caller checks
        // that a regular file opened.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        // O_NOFOLLOW makes a symbolic link as the last part of the path fail here, like a missing
        // file.
        if (fd < 0) return nullptr;
        return std::make_unique<SystemHandle>(fd);
    }

    bool stat(const QString& path, DuplicateFileStamp& out) const override {
        struct stat st {};
        // lstat describes a link itself, so its stamp has regular false, in line with open()
        // refusing links.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
        fromStat(st, out);
        return true;
    }

    std::optional<quint64> fileSystemType(const QString& path) const override {
        struct statfs fs {};
        if (::statfs(QFile::encodeName(path).constData(), &fs) != 0) return std::nullopt;
        return quint64(fs.f_type);
    }

    bool tellsBirthTime(const QString& path) const override {
        struct statx stx {};
        // statx can succeed without giving a birth time; the returned mask tells whether the field
        // was filled.
        return ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &stx) == 0 &&
               (stx.stx_mask & STATX_BTIME) != 0;
    }
};

}  // namespace

bool keepsTrueChangeTime(quint64 fileSystemType) {
    switch (fileSystemType) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC: return true;
    // A type not listed counts as having no reliable change time.
    default: return false;
    }
}

std::shared_ptr<const DuplicateFileSource> DuplicateFileSource::system() {
    // Built once, at the first call, even when threads race to it. SystemSource has no fields, so
    // its callers share no changing state.
    static const std::shared_ptr<const DuplicateFileSource> source = std::make_shared<SystemSource>();
    return source;
}

}  // namespace velmoras
