/*
 * Replaces whole files through QSaveFile, syncing the data before the rename and the folder after
 * it. write() consults a shared fault seam ahead of its main steps, and a non-zero code from the
 * seam takes the same failure path as a real error. keepAside() renames a file to a free name and
 * shares syncDirectory() with write().
 */
#include "Velmoras/platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::AtomicFile {

bool syncDirectory(const QString& directory) {
    const QByteArray native = QFile::encodeName(directory);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

FileFaultSeam& faultSeam() {
    static FileFaultSeam seam;
    return seam;
}

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    // The code of the call that failed, taken before anything else can change errno.
    const auto failed = [error](int code, const QString& reason) {
        // Qt can fail without setting errno; EIO stands in so that a failure is not reported with
        // code 0.
        if (code == 0) code = EIO;
        if (error) *error = reason.isEmpty() ? QString::fromLocal8Bit(std::strerror(code)) : reason;
        // Set last, because strerror and the string conversion above may change errno.
        errno = code;
        return false;
    };
    const QFileInfo info(path);
    const FileFaultSeam& seam = faultSeam();
    if (const int code = seam.check("folder", info.absolutePath())) return failed(code, {});
    // Cleared so that a value left by an earlier call is not taken for the cause of this failure.
    errno = 0;
    if (!QDir().mkpath(info.absolutePath())) {
        const int code = errno;
        return failed(code, u"cannot create folder "_s + info.absolutePath() + u": "_s +
                                QString::fromLocal8Bit(std::strerror(code ? code : EIO)));
    }
    QSaveFile file(path);
    if (const int code = seam.check("open", path)) return failed(code, {});
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return failed(errno, {});
    // From here on a failure cancels the temporary file (QSaveFile removes it).
    const auto cancel = [&](int code) {
        file.cancelWriting();
        return failed(code, {});
    };
    if (const int code = seam.check("write", path)) return cancel(code);
    errno = 0;
    // flush() hands Qt's buffer to the kernel; the fsync below covers only what the kernel has
    // already received.
    if (file.write(bytes) != bytes.size() || !file.flush()) return cancel(errno);
    if (const int code = seam.check("sync", path)) return cancel(code);
    if (::fsync(file.handle()) != 0) return cancel(errno);
    if (const int code = seam.check("commit", path)) return cancel(code);
    errno = 0;
    // commit() discards the temporary file itself when it fails, so cancel() is not needed here.
    if (!file.commit()) return failed(errno, {});
    // The result is ignored: the new content is already in place, so a failed folder sync does not
    // make the write count as failed.
    syncDirectory(info.absolutePath());
    return true;
}

std::optional<QByteArray> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

QString keepAside(const QString& path) {
    if (!QFileInfo::exists(path)) return {};
    QString target = path + u".corrupt"_s;
    // exists() follows links and is false for a dangling one, so isSymLink() is asked too. With
    // x.corrupt and x.corrupt-2 taken, the target becomes x.corrupt-3.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = path + u".corrupt-"_s + QString::number(n);
    if (!QFile::rename(path, target)) return {};
    syncDirectory(QFileInfo(path).absolutePath());
    return target;
}

}  // namespace velmoras::AtomicFile
