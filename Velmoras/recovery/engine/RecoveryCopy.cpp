#include "Velmoras/recovery/engine/RecoveryCopy.h"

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

// Copies a regular file (never through a link) to a target that must not exist yet.
CopyResult copyRegularFile(const QString& source, const QString& target) {
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return CopyResult::failed;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return CopyResult::failed;
    }
    const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        const bool exists = errno == EEXIST;
        ::close(in);
        return exists ? CopyResult::targetExists : CopyResult::failed;
    }
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        ssize_t written = 0;
        while (written < n) {
            const ssize_t w = ::write(out, buffer + written, size_t(n - written));
            if (w < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            written += w;
        }
        if (!ok) break;
    }
    if (::close(out) != 0) ok = false;
    ::close(in);
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, AT_SYMLINK_NOFOLLOW);
    }
    return ok ? CopyResult::copied : CopyResult::failed;
}

}  // namespace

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
    if (!QDir().mkpath(outcome.folder) || !QFileInfo(outcome.folder).isDir()) {
        outcome.folderError = u"cannot create "_s + outcome.folder;
        return outcome;
    }
    outcome.folderCreated = true;
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        const QString source = files.at(i).path;
        CopyResult result = CopyResult::targetExists;
        // A name taken by another writer in the meantime is tried again under the next free one.
        for (int attempt = 0; attempt < 8 && result == CopyResult::targetExists; ++attempt)
            result = copyRegularFile(source, uniqueDestinationPath(outcome.folder + u'/' + QFileInfo(source).fileName()));
        const bool done = result == CopyResult::copied;
        if (done) {
            ++outcome.copied;
            outcome.copiedSources.append(source);
        } else {
            ++outcome.failed;
        }
        if (progress) progress(i + 1, total);
    }
    return outcome;
}

}  // namespace velmoras::recovery
