#include "Velmoras/core/files/FileMover.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileRemover.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__linux__)
#include <sys/xattr.h>
#endif

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

int renameNoReplace(int fromDir, const char* from, int toDir, const char* to) {
#if defined(__APPLE__)
    return ::renameatx_np(fromDir, from, toDir, to, RENAME_EXCL);
#else
    const int rc = ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE);
    if (rc != 0 && errno == EINVAL) {
        // A file system without the flag: refuse an existing destination, then rename.
        struct stat st {};
        if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
        return ::renameat(fromDir, from, toDir, to);
    }
    return rc;
#endif
}

FileMoveResult failure(int code) {
    FileMoveResult result;
    result.code = code;
    result.error = fileErrorText(code);
    return result;
}

// Passes the seam before a step: false with errno set when the step is to fail.
bool pass(FileMoveStep step, const QString& path) {
    return FileMover::faultSeam().check(FileMover::stepName(step), path) == 0;
}

bool copyContent(int in, int out, const QString& path) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!pass(FileMoveStep::writeCopy, path)) return false;
        ssize_t done = 0;
        while (done < n) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
}

// Reads `n` bytes at `offset` (fewer at the end of the file); -1 with errno on an error.
ssize_t readAt(int fd, char* data, size_t n, off_t offset) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, data + got, n - got, offset + off_t(got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        got += size_t(r);
    }
    return ssize_t(got);
}

// The flushed copy read back from the disk (its cached pages dropped first) and compared with the
// source, byte for byte: false with EIO when they differ.
bool sameContent(int in, int out) {
    (void)::posix_fadvise(out, 0, 0, POSIX_FADV_DONTNEED);
    std::vector<char> a(1 << 20), b(1 << 20);
    for (off_t offset = 0;;) {
        const ssize_t n = readAt(in, a.data(), a.size(), offset);
        const ssize_t m = readAt(out, b.data(), b.size(), offset);
        if (n < 0 || m < 0) return false;
        if (n != m || std::memcmp(a.data(), b.data(), size_t(n)) != 0) {
            errno = EIO;
            return false;
        }
        if (n == 0) return true;
        offset += n;
    }
}

// Gives the copy the extended attributes of its source (a file's tags, where it came from, its
// labels), as a rename on one device keeps them. An attribute the destination's file system or
// the user may not set is left out, as mv leaves it out: the content is what the move keeps.
void copyExtendedAttributes(int in, int out) {
#if defined(__linux__)
    const ssize_t listed = ::flistxattr(in, nullptr, 0);
    if (listed <= 0) return;
    std::vector<char> names(static_cast<size_t>(listed));
    const ssize_t size = ::flistxattr(in, names.data(), names.size());
    if (size <= 0) return;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        const ssize_t length = ::fgetxattr(in, name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<size_t>(length) + 1);
        const ssize_t read = ::fgetxattr(in, name, value.data(), value.size());
        if (read < 0) continue;
        (void)::fsetxattr(out, name, value.data(), static_cast<size_t>(read), 0);
    }
#else
    (void)in;
    (void)out;
#endif
}

// Copies the entry `name` of `fromDir` to `toName` in `toDir` (whose path is `toPath`, for the
// seam) without following any link; files and folders are flushed, files compared with their
// source. False with errno set at the first failure (the partial copy stays for the caller to
// remove).
bool copyEntry(int fromDir, const char* name, int toDir, const char* toName, dev_t device, const QString& toPath) {
    struct stat st {};
    if (::fstatat(fromDir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (st.st_dev != device) {
        errno = EXDEV;
        return false;
    }
    if (!pass(FileMoveStep::createCopy, toPath)) return false;
    if (S_ISLNK(st.st_mode)) {
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlinkat(fromDir, name, target.data(), target.size());
        if (n < 0) return false;
        target.resize(static_cast<size_t>(n));
        return ::symlinkat(target.c_str(), toDir, toName) == 0;
    }
    if (S_ISREG(st.st_mode)) {
        const UniqueFd in(::openat(fromDir, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!in.isValid()) return false;
        const UniqueFd out(::openat(toDir, toName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out.isValid()) return false;
        if (!copyContent(in.get(), out.get(), toPath)) return false;
        copyExtendedAttributes(in.get(), out.get());
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        (void)::futimens(out.get(), times);
        if (::fchmod(out.get(), st.st_mode & 07777) != 0) return false;
        if (!pass(FileMoveStep::syncCopy, toPath) || ::fsync(out.get()) != 0) return false;
        return pass(FileMoveStep::compareCopy, toPath) && sameContent(in.get(), out.get());
    }
    if (S_ISDIR(st.st_mode)) {
        const UniqueFd in = posixfs::openChildDirectory(fromDir, name);
        if (!in.isValid()) return false;
        if (::mkdirat(toDir, toName, 0700) != 0) return false;
        const UniqueFd out = posixfs::openChildDirectory(toDir, toName);
        if (!out.isValid()) return false;
        std::vector<std::string> names;
        if (!posixfs::readNames(in.get(), true, names)) return false;
        for (const std::string& child : names)
            if (!copyEntry(in.get(), child.c_str(), out.get(), child.c_str(), device,
                           toPath + u'/' + QFile::decodeName(QByteArray::fromStdString(child))))
                return false;
        copyExtendedAttributes(in.get(), out.get());
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        (void)::futimens(out.get(), times);
        if (::fchmod(out.get(), st.st_mode & 07777) != 0) return false;
        return pass(FileMoveStep::syncCopy, toPath) && ::fsync(out.get()) == 0;
    }
    errno = EOPNOTSUPP;  // device node, fifo, socket
    return false;
}

// Takes back a copy this move made itself (under a name it chose, in a folder it holds open): no
// link is followed, nothing outside the copy is reached.
void removeOwnCopy(int dirFd, const char* name) {
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        const UniqueFd folder = posixfs::openChildDirectory(dirFd, name);
        std::vector<std::string> names;
        if (folder.isValid() && posixfs::readNames(folder.get(), false, names))
            for (const std::string& child : names) removeOwnCopy(folder.get(), child.c_str());
        (void)::unlinkat(dirFd, name, AT_REMOVEDIR);
        return;
    }
    (void)::unlinkat(dirFd, name, 0);
}


}  // namespace

int FolderHandles::open(const QString& folder) {
    const auto it = open_.constFind(folder);
    if (it != open_.cend()) return *it;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) open_.insert(folder, fd);
    return fd;
}

void FolderHandles::forget(const QString& folder) {
    const auto it = open_.find(folder);
    if (it == open_.end()) return;
    ::close(*it);
    open_.erase(it);
}

void FolderHandles::clear() {
    for (const int fd : std::as_const(open_)) ::close(fd);
    open_.clear();
}

FileMoveResult FileMover::move(const QString& source, const QString& destination, const FileMoveOptions& options,
                               FolderHandles& folders) {
    if (options.destinationFolderWithoutLinks || !source.startsWith(u'/') || !destination.startsWith(u'/'))
        return move(source, destination, options);
    const qsizetype sourceSlash = source.lastIndexOf(u'/');
    const qsizetype destinationSlash = destination.lastIndexOf(u'/');
    const QString sourceFolder = sourceSlash == 0 ? u"/"_s : source.left(sourceSlash);
    const QString destinationFolder = destinationSlash == 0 ? u"/"_s : destination.left(destinationSlash);
    const QByteArray sourceName = QFile::encodeName(source.mid(sourceSlash + 1));
    const QByteArray destinationName = QFile::encodeName(destination.mid(destinationSlash + 1));
    const bool plainNames = !sourceName.isEmpty() && !destinationName.isEmpty() && sourceName != "." &&
                            sourceName != ".." && destinationName != "." && destinationName != "..";
    const int from = plainNames ? folders.open(sourceFolder) : -1;
    const int to = from >= 0 ? folders.open(destinationFolder) : -1;
    if (from >= 0 && to >= 0) {
        if (!pass(FileMoveStep::rename, source)) return failure(errno);
        if (renameNoReplace(from, sourceName.constData(), to, destinationName.constData()) == 0) {
            if (options.syncFolders) {
                (void)::fsync(to);
                (void)::fsync(from);
            }
            FileMoveResult result;
            result.ok = true;
            return result;
        }
        if (errno == EEXIST) return failure(EEXIST);
    }
    folders.forget(sourceFolder);
    folders.forget(destinationFolder);
    return move(source, destination, options);
}

FileFaultSeam& FileMover::faultSeam() {
    static FileFaultSeam seam;
    return seam;
}

std::string_view FileMover::stepName(FileMoveStep step) {
    switch (step) {
    case FileMoveStep::rename:
        return "rename";
    case FileMoveStep::createCopy:
        return "create";
    case FileMoveStep::writeCopy:
        return "copy";
    case FileMoveStep::syncCopy:
        return "sync";
    case FileMoveStep::compareCopy:
        return "compare";
    case FileMoveStep::placeCopy:
        return "place";
    case FileMoveStep::removeSource:
        return "removeSource";
    }
    return "unknown";
}

UniqueFd FileMover::makeFoldersWithoutLinks(const QString& folder, mode_t mode, int* code) {
    const auto fail = [code](int error) {
        if (code) *code = error;
        return UniqueFd();
    };
    if (!folder.startsWith(u'/')) return fail(EINVAL);
    // The folders on the way are only passed through (search permission is enough, as for a
    // path); the last one is opened for reading.
    QStringList components;
    for (const QString& component : folder.split(u'/', Qt::SkipEmptyParts)) {
        if (component == u".."_s) return fail(EINVAL);
        if (component != u"."_s) components.append(component);
    }
    const int walkMode = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const int finalMode = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    UniqueFd current(::open("/", components.isEmpty() ? finalMode : walkMode));
    if (!current.isValid()) return fail(errno);
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QByteArray name = QFile::encodeName(components.at(i));
        const int openMode = i + 1 == components.size() ? finalMode : walkMode;
        UniqueFd next(::openat(current.get(), name.constData(), openMode));
        if (!next.isValid() && errno == ENOENT) {
            if (::mkdirat(current.get(), name.constData(), mode) != 0 && errno != EEXIST) return fail(errno);
            next = UniqueFd(::openat(current.get(), name.constData(), openMode));
        }
        if (!next.isValid()) return fail(errno == ENOTDIR ? ELOOP : errno);
        current = std::move(next);
    }
    return current;
}

FileMoveResult FileMover::move(const QString& source, const QString& destination, const FileMoveOptions& options) {
    if (!source.startsWith(u'/') || !destination.startsWith(u'/')) return failure(EINVAL);
    const QFileInfo sourceInfo(source);
    const QFileInfo destinationInfo(destination);
    const QString sourceFolder = sourceInfo.path();
    const QString destinationFolder = destinationInfo.path();
    const QByteArray sourceName = QFile::encodeName(sourceInfo.fileName());
    const QByteArray destinationName = QFile::encodeName(destinationInfo.fileName());
    if (sourceName.isEmpty() || destinationName.isEmpty() || sourceName == ".." || destinationName == "..")
        return failure(EINVAL);

    const UniqueFd from(::open(QFile::encodeName(sourceFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!from.isValid()) return failure(errno);
    // A missing source is reported as such before anything about the destination.
    const auto sourceState = [&](struct stat& seen) {
        return ::fstatat(from.get(), sourceName.constData(), &seen, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    };
    UniqueFd to = options.destinationFolderWithoutLinks
                      ? posixfs::openDirectoryNoFollow(QFile::encodeName(destinationFolder), false)
                      : UniqueFd(::open(QFile::encodeName(destinationFolder).constData(),
                                        O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!to.isValid()) {
        const int code = options.destinationFolderWithoutLinks && errno == ENOTDIR ? ELOOP : errno;
        struct stat seen {};
        if (const int missing = sourceState(seen)) return failure(missing);
        return failure(code);
    }

    // The rename itself tells whether the source is there; it is looked at only when the move
    // has to copy.
    if (!pass(FileMoveStep::rename, source)) return failure(errno);
    if (renameNoReplace(from.get(), sourceName.constData(), to.get(), destinationName.constData()) == 0) {
        if (options.syncFolders) {
            (void)::fsync(to.get());
            (void)::fsync(from.get());
        }
        FileMoveResult result;
        result.ok = true;
        return result;
    }
    if (errno != EXDEV) return failure(errno);
    struct stat seen {};
    if (const int missing = sourceState(seen)) return failure(missing);

    // Across devices: assemble the copy under a temporary name, then give it its own.
    const QString given = options.temporaryName ? options.temporaryName() : QString();
    const QString temporary =
        given.isEmpty() ? QString(u".velmoras-move-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
                        : given;
    const QByteArray temporaryName = QFile::encodeName(temporary);
    if (!copyEntry(from.get(), sourceName.constData(), to.get(), temporaryName.constData(), seen.st_dev,
                   destinationFolder + u'/' + temporary)) {
        const int code = errno;
        // A given name that is taken is another copy's (a run's leftover): it stays.
        if (code != EEXIST || given.isEmpty()) removeOwnCopy(to.get(), temporaryName.constData());
        return failure(code);
    }
    if (!pass(FileMoveStep::placeCopy, destination) ||
        renameNoReplace(to.get(), temporaryName.constData(), to.get(), destinationName.constData()) != 0) {
        const int code = errno;
        removeOwnCopy(to.get(), temporaryName.constData());
        return failure(code);
    }
    (void)::fsync(to.get());

    FileRemover remover;
    FileIdentity expected{static_cast<quint64>(seen.st_dev), static_cast<quint64>(seen.st_ino)};
    expected.kind = FileIdentity::kindOfMode(quint32(seen.st_mode));
    if (expected.kind != FileKind::directory) {  // what was copied is what goes
        expected.size = qint64(seen.st_size);
        expected.modifiedNSecs = qint64(seen.st_mtim.tv_sec) * 1000000000 + qint64(seen.st_mtim.tv_nsec);
    }
    RemovalResult removal;
    int removalCode = EACCES;
    if (!pass(FileMoveStep::removeSource, source)) {
        removalCode = errno;
        removal.outcome = RemovalOutcome::failed;
        removal.error = fileErrorText(removalCode);
    } else {
        removal = remover.removePermanently({source, expected});
    }
    FileMoveResult result;
    result.copied = true;
    if (removal.done()) {
        if (options.syncFolders) (void)::fsync(from.get());
        result.ok = true;
        return result;
    }
    if (removal.entriesRemoved > 0) {
        // Part of the source went: the copy is the one whole item left, so it stays.
        result.ok = true;
        result.sourceLeftovers = true;
        result.leftoverError = removal.error;
        return result;
    }
    removeOwnCopy(to.get(), destinationName.constData());
    result.code = removal.outcome == RemovalOutcome::changedSinceScan ? ESTALE : removalCode;
    result.error = removal.error.isEmpty() ? fileErrorText(result.code) : removal.error;
    return result;
}

}  // namespace velmoras
