#pragma once

#include <QByteArray>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace velmoras {

// An owned file descriptor, closed with the object. The building block of the folder walks and
// removals below, which work relative to open folders (openat, fstatat, unlinkat) so that a path
// swapped for a symbolic link half-way never redirects them.
class UniqueFd final {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    bool isValid() const { return fd_ >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

namespace posixfs {

// Flags for looking at an entry itself: no link following, no automounting.
int statFlags();

// What the walks need to know of an entry, looked at without following links.
struct EntryStat {
    mode_t mode = 0;
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    uid_t owner = 0;
    off_t size = 0;
    blkcnt_t blocks = 0;  // 512-byte units
    struct timespec modified {};
    struct timespec changed {};
    // When the item was made, where the file system keeps it (statx's birth time).
    bool hasBorn = false;
    struct timespec born {};
    bool mountRoot = false;  // the root of a mount, bind mounts on the same device included

    bool isDirectory() const { return S_ISDIR(mode); }
};

// The entry `name` of the folder `dirFd` (AT_FDCWD and an absolute path work too); false with
// errno set when it cannot be looked at.
bool statEntry(int dirFd, const char* name, EntryStat& out);
// The open file itself.
bool statOpen(int fd, EntryStat& out);

// The entry names of an open folder ("." and ".." left out), byte-wise sorted when asked.
// Returns false (errno set) when the folder cannot be listed.
bool readNames(int dirFd, bool sorted, std::vector<std::string>& names);

// Opens a folder given by an absolute path one component at a time, refusing to follow a
// symbolic link anywhere on the way (a link gives ELOOP or ENOTDIR). `pathOnly` opens for use as
// a base of *at calls only (O_PATH), which needs no read permission on the folder. Where the
// kernel can refuse links on the whole path itself, that is one call.
UniqueFd openDirectoryNoFollow(const QByteArray& absolutePath, bool pathOnly);

// Whether the entry at `absolutePath` exists and is reached without any symbolic link, itself
// included. False as well when that cannot be told in one call (the caller resolves the path).
bool hasNoLinks(const QByteArray& absolutePath);

// Makes the two calls above walk the path themselves, as where the kernel does not offer the
// refusal (tests); false gives the kernel's refusal back.
void walkComponentsOnly(bool walk);

// Opens a sub-folder for listing without following a link.
UniqueFd openChildDirectory(int dirFd, const char* name);

bool sameFile(const EntryStat& a, const EntryStat& b);

}  // namespace posixfs

}  // namespace velmoras
