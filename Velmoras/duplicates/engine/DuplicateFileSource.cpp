#include "Velmoras/duplicates/engine/DuplicateFileSource.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoras {

namespace {

void fromStat(const struct stat& st, DuplicateFileStamp& out) {
    out.regular = S_ISREG(st.st_mode);
    out.device = quint64(st.st_dev);
    out.inode = quint64(st.st_ino);
    out.size = qint64(st.st_size);
    out.modifiedNSecs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
}

class SystemHandle final : public DuplicateFileHandle {
public:
    explicit SystemHandle(int fd) : fd_(fd) {}
    ~SystemHandle() override { ::close(fd_); }  // an error on closing changes nothing read

    bool stat(DuplicateFileStamp& out) override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return false;
        fromStat(st, out);
        return true;
    }

    qint64 read(char* buffer, qint64 max) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size_t(max));
            if (n >= 0) return qint64(n);
            if (errno != EINTR) return -1;
        }
    }

    void adviseSequential() override { ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL); }

private:
    int fd_;
};

class SystemSource final : public DuplicateFileSource {
public:
    std::unique_ptr<DuplicateFileHandle> open(const QString& path) const override {
        // Non-blocking, so a FIFO put in a file's place never stalls the scan; the caller checks
        // that a regular file opened.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return nullptr;
        return std::make_unique<SystemHandle>(fd);
    }

    bool stat(const QString& path, DuplicateFileStamp& out) const override {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
        fromStat(st, out);
        return true;
    }
};

}  // namespace

std::shared_ptr<const DuplicateFileSource> DuplicateFileSource::system() {
    static const std::shared_ptr<const DuplicateFileSource> source = std::make_shared<SystemSource>();
    return source;
}

}  // namespace velmoras
