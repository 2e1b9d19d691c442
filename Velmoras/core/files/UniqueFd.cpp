#include "Velmoras/core/files/UniqueFd.h"

#include <QList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace velmoras {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::reset(int fd) {
    if (fd_ >= 0) {
        const int saved = errno;
        ::close(fd_);
        errno = saved;
    }
    fd_ = fd;
}

namespace posixfs {

int statFlags() { return AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT; }

namespace {

void fromStat(const struct stat& st, EntryStat& out) {
    out.mode = st.st_mode;
    out.device = st.st_dev;
    out.inode = st.st_ino;
    out.links = st.st_nlink;
    out.owner = st.st_uid;
    out.size = st.st_size;
    out.blocks = st.st_blocks;
    out.modified = st.st_mtim;
    out.changed = st.st_ctim;
    out.hasBorn = false;
    out.born = {};
    out.mountRoot = false;
}

bool statAt(int dirFd, const char* name, int flags, EntryStat& out) {
    struct statx stx {};
    if (::statx(dirFd, name, flags, STATX_BASIC_STATS | STATX_BTIME, &stx) == 0) {
        out.mode = stx.stx_mode;
        out.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
        out.inode = stx.stx_ino;
        out.links = stx.stx_nlink;
        out.owner = stx.stx_uid;
        out.size = off_t(stx.stx_size);
        out.blocks = blkcnt_t(stx.stx_blocks);
        out.modified = {time_t(stx.stx_mtime.tv_sec), long(stx.stx_mtime.tv_nsec)};
        out.changed = {time_t(stx.stx_ctime.tv_sec), long(stx.stx_ctime.tv_nsec)};
        out.hasBorn = (stx.stx_mask & STATX_BTIME) != 0;
        out.born = out.hasBorn ? timespec{time_t(stx.stx_btime.tv_sec), long(stx.stx_btime.tv_nsec)} : timespec{};
        out.mountRoot = (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
        return true;
    }
    if (errno != ENOSYS && errno != EPERM) return false;
    // No statx here (old kernel, filtered system call): plain stat, without the mount flag.
    struct stat st {};
    if (::fstatat(dirFd, name, &st, flags) != 0) return false;
    fromStat(st, out);
    return true;
}

}  // namespace

bool statEntry(int dirFd, const char* name, EntryStat& out) { return statAt(dirFd, name, statFlags(), out); }

bool statOpen(int fd, EntryStat& out) { return statAt(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, out); }

bool readNames(int dirFd, bool sorted, std::vector<std::string>& names) {
    names.clear();
    // Straight from the folder's descriptor, from its start: no second descriptor, no stream.
    if (::lseek(dirFd, 0, SEEK_SET) != 0) return false;
    alignas(8) char buffer[32768];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, dirFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        for (long at = 0; at < n;) {
            // The records of getdents64 have the layout of dirent64.
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            names.emplace_back(name);
        }
    }
    if (sorted) std::sort(names.begin(), names.end());
    return true;
}

namespace {

// Set once the kernel is known not to offer openat2 (or by tests, to walk instead).
std::atomic<bool> kernelRefusalMissing{false};

// openat2 with RESOLVE_NO_SYMLINKS: the kernel refuses a link anywhere on the path (ELOOP) in one
// call. Empty when the kernel or a system-call filter does not offer it (errno ENOSYS or EPERM),
// or when the path is longer than one call takes: the caller then walks the path itself.
std::optional<UniqueFd> openWithoutLinks(const char* absolutePath, int flags) {
    if (kernelRefusalMissing.load(std::memory_order_relaxed)) return std::nullopt;
    struct open_how how {};
    // O_NOFOLLOW would make a last component that is a link open as the link itself.
    how.flags = std::uint64_t(flags & ~O_NOFOLLOW);
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, absolutePath, &how, sizeof how);
    if (fd >= 0) return UniqueFd(int(fd));
    if (errno == ENOSYS) kernelRefusalMissing.store(true, std::memory_order_relaxed);
    // A path longer than the kernel takes in one piece is walked: each component alone fits.
    if (errno == ENOSYS || errno == EPERM || errno == ENAMETOOLONG) return std::nullopt;
    return UniqueFd();
}

}  // namespace

UniqueFd openDirectoryNoFollow(const QByteArray& absolutePath, bool pathOnly) {
    if (!absolutePath.startsWith('/')) {
        errno = EINVAL;
        return {};
    }
    QList<QByteArray> components;
    for (const QByteArray& component : absolutePath.split('/')) {
        if (component.isEmpty() || component == ".") continue;
        if (component == "..") {  // callers pass canonical paths; refuse rather than guess
            errno = EINVAL;
            return {};
        }
        components.append(component);
    }
    const int finalMode = (pathOnly ? O_PATH : O_RDONLY) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    if (std::optional<UniqueFd> whole = openWithoutLinks(absolutePath.constData(), finalMode)) return std::move(*whole);
    const int walkMode = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    UniqueFd current(::open("/", components.isEmpty() ? finalMode : walkMode));
    for (qsizetype i = 0; current.isValid() && i < components.size(); ++i) {
        const int mode = i + 1 == components.size() ? finalMode : walkMode;
        current = UniqueFd(::openat(current.get(), components.at(i).constData(), mode));
    }
    return current;
}

void walkComponentsOnly(bool walk) { kernelRefusalMissing.store(walk, std::memory_order_relaxed); }

bool hasNoLinks(const QByteArray& absolutePath) {
    if (!absolutePath.startsWith('/')) return false;
    const std::optional<UniqueFd> opened = openWithoutLinks(absolutePath.constData(), O_PATH | O_CLOEXEC);
    return opened && opened->isValid();
}

UniqueFd openChildDirectory(int dirFd, const char* name) {
    return UniqueFd(::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool sameFile(const EntryStat& a, const EntryStat& b) { return a.device == b.device && a.inode == b.inode; }

}  // namespace posixfs

}  // namespace velmoras
