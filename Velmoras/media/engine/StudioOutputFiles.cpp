/*
 * Gives a tool's output a hidden partial name, creates it, moves it to its final name and finds
 * the reason when a step fails. The expected order is a partial path, its creation, the tool's own
 * writing, then place. Creation and placing return 0 or an errno, and ask the shared fault seam
 * first, so a test can make either fail without touching the disk. The two fault finders return
 * the same kind of code, which cannotWriteText turns into a message.
 */
#include "Velmoras/media/engine/StudioOutputFiles.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/model/Localized.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

FileFaultSeam& StudioOutputFiles::faultSeam() {
    static FileFaultSeam seam;
    return seam;
}

QString StudioOutputFiles::partialPathOf(const QString& finalPath) {
    // The extension stays last: a tool that picks its format by the name still sees the right one.
    const QFileInfo out(finalPath);
    const QString suffix = out.suffix();
    // "/a/notes" gives "/a/.notes.partial", and "/a/x.y.gif" gives "/a/.x.y.partial.gif", since
    // only the last extension moves behind the marker.
    if (suffix.isEmpty()) return out.absolutePath() + u"/."_s + out.fileName() + u".partial"_s;
    return out.absolutePath() + u"/."_s + out.completeBaseName() + u".partial."_s + suffix;
}

QString StudioOutputFiles::partialFolderPathOf(const QString& finalPath) {
    const QFileInfo out(finalPath);
    return out.absolutePath() + u"/."_s + out.fileName() + u".partial"_s;
}

int StudioOutputFiles::createPartialFile(const QString& path) {
    if (const int code = faultSeam().check("create", path)) return code;
    // A partial left by an earlier run fails here with EEXIST. The descriptor is closed at once
    // because the tool opens the file by its name.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

int StudioOutputFiles::createPartialFolder(const QString& path) {
    if (const int code = faultSeam().check("create", path)) return code;
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? 0 : errno;
}

int StudioOutputFiles::place(const QString& partial, const QString& finalPath, bool replace) {
    if (const int code = faultSeam().check("place", finalPath)) return code;
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(finalPath);
    // The rename is one atomic step within a file system and fails with EXDEV across two, which is
    // why the partial sits beside its target. With flags 0 an existing file is replaced, but a
    // folder only when it is empty.
    const int done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), replace ? 0 : RENAME_NOREPLACE);
    return done == 0 ? 0 : errno;
}

std::optional<int> StudioOutputFiles::writeFaultInToolOutput(const QString& output) {
    // The tools (ffmpeg, ImageMagick, zip) print the C library's text of the code they met, in
    // their language or in the C library's own.
    struct Known {
        int code;
        const char* english;
    };
    static constexpr Known known[] = {{ENOSPC, "No space left on device"}, {EDQUOT, "Disk quota exceeded"},
                                      {EROFS, "Read-only file system"},    {EACCES, "Permission denied"},
                                      {EPERM, "Operation not permitted"},  {EIO, "Input/output error"}};
    // Table order decides when the output holds several of these texts. Both wordings are tried
    // because strerror follows this process's locale, which may differ from the tool's.
    for (const Known& k : known) {
        if (output.contains(QLatin1StringView(k.english), Qt::CaseInsensitive) ||
            output.contains(QString::fromLocal8Bit(std::strerror(k.code)), Qt::CaseInsensitive))
            return k.code;
    }
    return std::nullopt;
}

std::optional<int> StudioOutputFiles::volumeFaultAt(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    struct statvfs volume {};
    // Climbs until a folder answers: for "/a/b/c.gif" with "/a" missing it asks "/a/b", "/a", then
    // "/". The root is its own parent, which ends the loop.
    while (::statvfs(QFile::encodeName(folder).constData(), &volume) != 0) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) return std::nullopt;
        folder = parent;
    }
    if ((volume.f_flag & ST_RDONLY) != 0) return EROFS;
    // f_bavail counts the blocks open to ordinary users, so a volume with only reserved blocks
    // left counts as full.
    if (volume.f_bavail == 0) return ENOSPC;
    return std::nullopt;
}

QString StudioOutputFiles::cannotWriteText(const QString& path, int code) {
    const QString name = QFileInfo(path).fileName();
    return pickLocalized(u"Impossible d'écrire « "_s + name + u" » : "_s + fileErrorText(code),
                         u"Could not write \""_s + name + u"\": "_s + fileErrorText(code));
}

}  // namespace velmoras
