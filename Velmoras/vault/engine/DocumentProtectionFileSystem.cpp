/*
 * Carries out the vault's file operations directly through Linux system calls, reporting failure
 * as false with the cause in errno for most of them. The mutating operations for folders, renames,
 * removals and writes first ask step(), then act, then flush the affected folder, because a
 * changed directory entry can be lost in a crash until its folder is synced. Callers with many
 * files can postpone those flushes and settle them with one flushFileSystemsOf() call.
 */
#include "Velmoras/vault/engine/DocumentProtectionFileSystem.h"

#include "Velmoras/platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <atomic>
#include <set>
#include <thread>
#include <vector>
#include <sched.h>
#include <unistd.h>

namespace velmoras {

namespace {
QByteArray native(const QString& path) { return QFile::encodeName(path); }
QString parentOf(const QString& path) { return QFileInfo(path).absolutePath(); }
}  // namespace

bool DocumentProtectionFileSystem::step(const char*) { return true; }

DocumentProtectionFileSystem& DocumentProtectionFileSystem::standard() {
    static DocumentProtectionFileSystem system;
    return system;
}

std::optional<struct stat> DocumentProtectionFileSystem::statOf(const QString& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link still counts as existing.
    if (::lstat(native(path).constData(), &st) != 0) return std::nullopt;
    return st;
}

bool DocumentProtectionFileSystem::syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool DocumentProtectionFileSystem::makePrivateFolder(const QString& path) {
    if (!step("mkdir")) {
        errno = EIO;
        return false;
    }
    // Without a trailing slash parentOf() gives the real parent: for "/a/b/" it would otherwise
    // answer "/a/b" itself.
    const QString clean = QDir::cleanPath(path);
    if (auto st = statOf(clean)) {
        if (S_ISDIR(st->st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    const QString parent = parentOf(clean);
    // Missing parents are made first by recursion, each passing step() again; the comparison with
    // the path itself ends it at the root.
    if (parent != clean && !exists(parent) && !makePrivateFolder(parent)) return false;
    // EEXIST is tolerated because something else may have created the entry since the check above.
    if (::mkdir(native(clean).constData(), 0700) != 0 && errno != EEXIST) return false;
    syncFolder(parent);
    return true;
}

bool DocumentProtectionFileSystem::renameNoReplace(const QString& from, const QString& to, Flush flush) {
    if (!step("rename")) {
        errno = EIO;
        return false;
    }
    // The kernel checks and renames in one operation, so nothing can appear at the target between
    // a separate test and the rename.
    if (::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE) != 0)
        return false;
    if (flush == Flush::later) return true;
    // The rename has succeeded, so an errno left by the folder flushes must not reach the caller.
    // The folder that gained the name is flushed before the one that lost it.
    const int saved = errno;
    syncFolder(parentOf(to));
    if (parentOf(to) != parentOf(from)) syncFolder(parentOf(from));
    errno = saved;
    return true;
}

bool DocumentProtectionFileSystem::unlinkFile(const QString& path, Flush flush) {
    if (!step("unlink")) {
        errno = EIO;
        return false;
    }
    if (::unlink(native(path).constData()) != 0) return false;
    if (flush == Flush::now) syncFolder(parentOf(path));
    return true;
}

bool DocumentProtectionFileSystem::unlinkFiles(const QStringList& paths) {
    bool ok = true;
    QStringList passed;
    for (const QString& path : paths) {
        // Steps are asked here on the calling thread, before the first removal; a refused path is
        // left in place while the others go on.
        if (step("unlink")) passed.append(path);
        else ok = false;
    }
    const int lanes = std::clamp(usableProcessorCount(), 1, 8);
    std::atomic<int> failures{0};
    const auto work = [&](int lane) {
        // Lanes take files by stride, so no two share an index: with 4 lanes and 10 files, lane 0
        // removes 0, 4 and 8, and lane 3 removes 3 and 7. A file already gone is no failure here,
        // unlike in unlinkFile().
        for (qsizetype i = lane; i < passed.size(); i += lanes)
            if (::unlink(native(passed[i]).constData()) != 0 && errno != ENOENT) ++failures;
    };
    std::vector<std::thread> threads;
    for (int lane = 1; lane < lanes && lane < passed.size(); ++lane) threads.emplace_back(work, lane);
    // The calling thread works as lane 0, so a single file starts no thread. The joins must
    // precede the reading of the failure count, and the lambda refers to locals of this function.
    work(0);
    for (auto& thread : threads) thread.join();
    return ok && failures == 0;
}

bool DocumentProtectionFileSystem::flushFileSystemsOf(const QStringList& paths) {
    if (!step("flush")) {
        errno = EIO;
        return false;
    }
    std::set<dev_t> done;
    for (const QString& path : paths) {
        const QString folder = parentOf(path);
        const auto st = statOf(folder);
        // A folder that is gone is skipped, and so is a device already in the set: 100 files in
        // folders on one file system cost one syncfs.
        if (!st || !done.insert(st->st_dev).second) continue;
        const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = ::syncfs(fd) == 0;
        // close() may change errno, so the cause of a failed syncfs is kept across it.
        const int saved = errno;
        ::close(fd);
        if (!ok) {
            errno = saved;
            return false;
        }
    }
    return true;
}

bool DocumentProtectionFileSystem::writeDurably(const QString& path, const QByteArray& bytes) {
    if (!step("write")) {
        errno = EIO;
        return false;
    }
    if (!AtomicFile::write(path, bytes)) {
        // Callers look to errno for the cause, so a failure that left it at zero is given one.
        if (errno == 0) errno = EIO;
        return false;
    }
    ::chmod(native(path).constData(), 0600);
    return true;
}

bool DocumentProtectionFileSystem::setMode(const QString& path, mode_t mode) {
    // The mask drops the file type bits, so a whole st_mode can be passed in: 0100644 becomes
    // 0644.
    return ::chmod(native(path).constData(), mode & 07777) == 0;
}

int usableProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    // The fallback when the affinity cannot be read; hardware_concurrency() may answer 0, which
    // the maximum turns into 1.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace velmoras
