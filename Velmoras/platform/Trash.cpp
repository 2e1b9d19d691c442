#include "Velmoras/platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

std::atomic<Trash*> currentTrash{nullptr};

Trash& freedesktopTrash() {
    static FreedesktopTrash trash;
    return trash;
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

    QFile file(path);
    if (!file.moveToTrash()) return Result::failure(file.errorString());
    return Result::success(QFileInfo(file.fileName()).absoluteFilePath());
}

}  // namespace velmoras
