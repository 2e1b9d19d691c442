#include "Velmoras/recovery/engine/RecoveryCopy.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/model/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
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

enum class CopyResult { copied, targetExists, failed };

// Copies a regular file (never through a link) to a target that must not exist yet, and flushes
// it. A failed copy is removed; `code` receives the errno of the failure.
CopyResult copyRegularFile(const QString& source, const QString& target, int& code) {
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        code = errno;
        return CopyResult::failed;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        code = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(in);
        return CopyResult::failed;
    }
    const QByteArray targetName = QFile::encodeName(target);
    const int out = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        code = errno;
        ::close(in);
        return code == EEXIST ? CopyResult::targetExists : CopyResult::failed;
    }
    code = recoveryCopyFaultSeam().check("copy", target);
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
        // Part of a file under a recovered name would pass for the file itself.
        ::unlink(targetName.constData());
        return CopyResult::failed;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, targetName.constData(), times, AT_SYMLINK_NOFOLLOW);
    return CopyResult::copied;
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
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        const QString source = files.at(i).path;
        CopyResult result = CopyResult::targetExists;
        int code = 0;
        // A name taken by another writer in the meantime is tried again under the next free one.
        for (int attempt = 0; attempt < 8 && result == CopyResult::targetExists; ++attempt)
            result = copyRegularFile(source, uniqueDestinationPath(outcome.folder + u'/' + QFileInfo(source).fileName()), code);
        const bool done = result == CopyResult::copied;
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
