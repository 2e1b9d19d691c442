#include "Velmoras/platform/Trash.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

std::atomic<Trash*> currentTrash{nullptr};

Trash& freedesktopTrash() {
    static FreedesktopTrash trash;
    return trash;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

// Moves `path` into the home Trash at `trashRoot` the way the freedesktop.org rules describe:
// the info file is created first, exclusively (it reserves the name), then the item is renamed
// into files/ without replacing anything. Answers false with `crossDevice` set when the item lies
// on another volume (the caller then takes the volume's own Trash).
bool moveIntoHomeTrash(const QString& path, const QString& trashRoot, QString& trashedPath, QString& error,
                       bool& crossDevice) {
    crossDevice = false;
    const QString filesDir = trashRoot + u"/files"_s;
    const QString infoDir = trashRoot + u"/info"_s;
    if (!QDir().mkpath(filesDir) || !QDir().mkpath(infoDir)) {
        error = u"cannot create the Trash folders"_s;
        return false;
    }
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) name = u"item"_s;
    const QByteArray info = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(path, "/") + "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s).toUtf8() + "\n";
    const QByteArray source = QFile::encodeName(path);
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? name : name + u'.' + QString::number(n);
        const QByteArray infoPath = QFile::encodeName(infoDir + u'/' + candidate + u".trashinfo"_s);
        const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        const bool written = writeAll(fd, info);
        ::close(fd);
        if (!written) {
            ::unlink(infoPath.constData());
            error = u"cannot write the Trash information file"_s;
            return false;
        }
        const QString target = filesDir + u'/' + candidate;
        const QByteArray targetBytes = QFile::encodeName(target);
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, targetBytes.constData(), RENAME_NOREPLACE) == 0) {
            trashedPath = target;
            return true;
        }
        const int failure = errno;
        ::unlink(infoPath.constData());
        if (failure == EEXIST) continue;  // a stray item without its information file
        if (failure == EXDEV) {
            crossDevice = true;
            return false;
        }
        error = QString::fromLocal8Bit(std::strerror(failure));
        return false;
    }
    error = u"no free name in the Trash"_s;
    return false;
}

}  // namespace

Trash& Trash::current() {
    Trash* trash = currentTrash.load(std::memory_order_acquire);
    return trash ? *trash : freedesktopTrash();
}

void Trash::setCurrent(Trash* trash) { currentTrash.store(trash, std::memory_order_release); }

Trash::Result FreedesktopTrash::moveToTrash(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return Result::failure(u"not an absolute path"_s);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return Result::failure(u"no such file or directory"_s);

    // QFile::moveToTrash falls back to the home Trash in the generic data folder but only creates
    // its "Trash" folder, not the data folder itself; when that folder is missing it ends up
    // treating the current working directory as the Trash and writes "files/" and "info/"
    // there. The freedesktop rules allow creating the data folder, so make sure it is there.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return Result::failure(u"no writable data folder for the Trash"_s);

    // The home Trash, when the item lies on the home Trash's volume; anything else (another
    // volume and its own top-level Trash) goes through Qt's implementation.
    QString trashedPath;
    QString error;
    bool crossDevice = false;
    if (moveIntoHomeTrash(path, dataHome + u"/Trash"_s, trashedPath, error, crossDevice))
        return Result::success(trashedPath);
    if (!crossDevice) return Result::failure(error);

    QFile file(path);
    if (!file.moveToTrash()) return Result::failure(file.errorString());
    return Result::success(QFileInfo(file.fileName()).absoluteFilePath());
}

}  // namespace velmoras
