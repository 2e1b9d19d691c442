/*
 * Wraps flock on a file opened for the purpose, either to keep the lock (tryAcquire, release) or
 * to learn whether someone has it (probe). Both retry calls interrupted by a signal.
 */
#include "Velmoras/app/HeldFileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velmoras {

namespace {

int openLockFile(const QString& path, int flags) {
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        // O_NOFOLLOW refuses a symbolic link at the path. The mode 0600 matters only when O_CREAT
        // makes the file.
        fd = ::open(name.constData(), flags | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// 0, or the errno of the refusal (EWOULDBLOCK: another holder has it).
int lockWithoutWaiting(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace

HeldFileLock::HeldFileLock(QString path) : path_(std::move(path)) {}

HeldFileLock::~HeldFileLock() { release(); }

bool HeldFileLock::tryAcquire() {
    if (fd_ >= 0) return true;
    const int fd = openLockFile(path_, O_CREAT);
    if (fd < 0) return false;
    if (lockWithoutWaiting(fd) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void HeldFileLock::release(bool removeFile) {
    if (fd_ < 0) return;
    if (removeFile) ::unlink(QFile::encodeName(path_).constData());
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

HeldFileLock::Probe HeldFileLock::probe(const QString& path) {
    const int fd = openLockFile(path, 0);
    if (fd < 0) return errno == ENOENT ? Probe::missing : Probe::unknown;
    // Probing takes the lock for a moment when it is free. The separate open makes a lock held by
    // this same process show as held too.
    const int refusal = lockWithoutWaiting(fd);
    if (refusal == 0) ::flock(fd, LOCK_UN);
    ::close(fd);
    if (refusal == 0) return Probe::free;
    return refusal == EWOULDBLOCK ? Probe::held : Probe::unknown;
}

}  // namespace velmoras
