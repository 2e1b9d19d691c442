/*
 * Wraps POSIX file calls so that short transfers and interrupting signals do not reach the caller,
 * and creates folders and second file names for files that must survive a crash. Reads and writes
 * take explicit offsets and leave the descriptor's file position alone. No state is kept, and
 * descriptors stay the caller's to close.
 */
#include "Velmoras/core/stores/DurableIo.h"

#include "Velmoras/platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <utility>

#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::durableio {

bool writeAll(int fd, const char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, static_cast<size_t>(size), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write of nothing sets no errno, so one is supplied; going on could loop forever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool readAll(int fd, qint64 offset, qint64 size, QByteArray& out) {
    out.resize(static_cast<qsizetype>(size));
    qint64 done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, out.data() + done, static_cast<size_t>(size - done), static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // End of file is no error: the buffer is cut to what was read, and the caller can compare
        // sizes.
        if (n == 0) break;
        done += n;
    }
    out.truncate(static_cast<qsizetype>(done));
    return true;
}

bool syncFile(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool truncateFile(int fd, qint64 size) {
    while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool lockFile(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool ensureFolder(const QString& folder) {
    QStringList created;
    QString dir = QDir::cleanPath(folder);
    while (!QFileInfo::exists(dir)) {
        // Topmost folder first. If only /a exists, asking for /a/b/c collects /a/b and /a/b/c, and
        // then /a and /a/b are flushed, since they hold the new entries.
        created.prepend(dir);
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir) break;
        dir = parent;
    }
    if (created.isEmpty()) return true;
    if (!QDir().mkpath(folder)) return false;
    for (const QString& c : std::as_const(created)) AtomicFile::syncDirectory(QFileInfo(c).absolutePath());
    return true;
}

QString linkAside(const QString& path) {
    const QByteArray source = QFile::encodeName(path);
    QString target = path + u".corrupt"_s;
    for (int n = 2; n < 10000; ++n) {
        // link refuses an existing name in one step, so no separate check is needed. The first
        // pass tries ".corrupt", the second ".corrupt-2".
        if (::link(source.constData(), QFile::encodeName(target).constData()) == 0) return target;
        if (errno != EEXIST) return {};
        target = path + u".corrupt-"_s + QString::number(n);
    }
    errno = EEXIST;
    return {};
}

}  // namespace velmoras::durableio
