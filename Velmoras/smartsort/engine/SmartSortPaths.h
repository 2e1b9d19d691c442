#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>

namespace velmoras {

// Path text helpers of the engine (the text only, never the disk, unless said).

// The last component ("/a/b/" gives "b").
inline QString smartSortLastComponent(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The text before the last "/" (empty when there is none).
inline QString smartSortWithoutLastComponent(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

// The folder that holds `path` ("/" for an entry of the root).
inline QString smartSortParentFolder(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Whether anything is at `path`, a dangling link included.
// One look at the entry itself, links not followed.
inline bool smartSortPathExists(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && ::fstatat(AT_FDCWD, QFile::encodeName(path).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace velmoras
