#include "Velmoras/recovery/engine/RecoveryCopy.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/model/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

namespace {

bool existsAt(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Renames without ever replacing what holds the destination name; 0 or the errno.
int renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
    // A file system without the flag: refuse an existing destination, then rename.
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0) return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Copies a regular file (never through a link) to `temporary`, a new name of the job's own, with
// the source's times, and flushes it. A failed copy is removed; `code` receives the errno of the
// failure. `seamPath` is the name the copy is for.
bool copyRegularFile(const QString& source, const QString& temporary, const QString& seamPath, int& code) {
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        code = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        code = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(in);
        return false;
    }
    const QByteArray targetName = QFile::encodeName(temporary);
    const int out = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        code = errno;
        ::close(in);
        return false;
    }
    code = recoveryCopyFaultSeam().check("copy", seamPath);
    char buffer[1 << 16];
    while (code == 0) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            code = errno;
            break;
        }
        ssize_t written = 0;
        while (written < n) {
            const ssize_t w = ::write(out, buffer + written, size_t(n - written));
            if (w < 0) {
                if (errno == EINTR) continue;
                code = errno;
                break;
            }
            written += w;
        }
    }
    if (code == 0 && ::fsync(out) != 0) code = errno;
    if (::close(out) != 0 && code == 0) code = errno;
    ::close(in);
    if (code != 0) {
        ::unlink(targetName.constData());
        return false;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, targetName.constData(), times, AT_SYMLINK_NOFOLLOW);
    return true;
}

constexpr QStringView workingPrefix = u".velmoras-copy-";

// Takes away what an earlier run cut short left in the dated folders of the destination: files
// under a working name of this copy (the prefix and a UUID), which never became recovered files.
void removeInterruptedCopies(const QString& destinationFolder) {
    const QStringList dated = QDir(destinationFolder).entryList({u"Velmora-Recovery-*"_s}, QDir::Dirs | QDir::NoSymLinks);
    for (const QString& name : dated) {
        const QString folder = destinationFolder + u'/' + name;
        for (const QString& entry : QDir(folder).entryList({workingPrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
            if (QUuid::fromString(QStringView(entry).mid(workingPrefix.size())).isNull()) continue;
            const QByteArray path = QFile::encodeName(folder + u'/' + entry);
            struct stat st {};
            if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.constData());
        }
    }
}

}  // namespace

FileFaultSeam& recoveryCopyFaultSeam() {
    static FileFaultSeam seam;
    return seam;
}

QString recoveryCopyFolderName(const QDateTime& localTime) {
    return u"Velmora-Recovery-"_s + localTime.toString(u"yyyyMMdd-HHmmss"_s);
}

QString uniqueDestinationPath(const QString& target) {
    if (!existsAt(target)) return target;
    const QFileInfo info(target);
    const QString folder = info.path();
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(u'.');
    const bool hasExtension = dot > 0 && dot < name.size() - 1;
    const QString base = hasExtension ? name.left(dot) : name;
    const QString extension = hasExtension ? name.mid(dot + 1) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = folder + u'/' + base + u'-' + QString::number(n) +
                                  (extension.isEmpty() ? QString() : u'.' + extension);
        if (!existsAt(candidate)) return candidate;
    }
}

RecoveryCopyOutcome copyRecoveredFiles(const QList<RecoveryFoundFile>& files, const QString& destinationFolder,
                                       const QDateTime& localTime, const std::function<void(int, int)>& progress) {
    RecoveryCopyOutcome outcome;
    outcome.folder = QDir::cleanPath(destinationFolder) + u'/' + recoveryCopyFolderName(localTime);
    errno = 0;
    if (!QDir().mkpath(outcome.folder) || !QFileInfo(outcome.folder).isDir()) {
        const QString reason = fileErrorText(errno ? errno : EIO);
        outcome.folderError = pickLocalized(u"impossible de créer "_s + outcome.folder + u" : "_s + reason,
                                            u"cannot create "_s + outcome.folder + u": "_s + reason);
        return outcome;
    }
    outcome.folderCreated = true;
    removeInterruptedCopies(QDir::cleanPath(destinationFolder));
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        const QString source = files.at(i).path;
        const QString wanted = outcome.folder + u'/' + QFileInfo(source).fileName();
        // The copy is made whole under a hidden name of its own and only then takes the recovered
        // name: a copy cut short (a crash, a pulled drive) never passes for the recovered file.
        const QString temporary = outcome.folder + u'/' + workingPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
        int code = 0;
        bool done = copyRegularFile(source, temporary, wanted, code);
        if (done) {
            // A name taken by another writer in the meantime: the next free one.
            code = EEXIST;
            for (int attempt = 0; attempt < 8 && code == EEXIST; ++attempt)
                code = renameNoReplace(QFile::encodeName(temporary), QFile::encodeName(uniqueDestinationPath(wanted)));
            done = code == 0;
            if (!done) ::unlink(QFile::encodeName(temporary).constData());
        }
        if (done) {
            ++outcome.copied;
            outcome.copiedSources.append(source);
        } else {
            ++outcome.failed;
            outcome.failures.append({source, code});
        }
        if (progress) progress(i + 1, total);
    }
    return outcome;
}

}  // namespace velmoras::recovery
