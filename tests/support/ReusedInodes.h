#pragma once

// The condition a journal's settlement must survive: the item it recorded is deleted and another
// one is made at the same path, and the file system hands the new one the freed inode number
// (ext4 does so at once). One helper makes that happen for a test; another gives a volume whose
// file system keeps no birth time (ext4 with 128-byte inodes, times to the second), where only
// the change time, size and modification can tell the two apart.

#include <QString>

#include <functional>

namespace velmoras::test {

// The inode number of the item at `path` itself (a link not followed); 0 when there is none.
quint64 inodeOf(const QString& path);
// Whether the file system holding `path` tells the birth time of its items.
bool keepsBirthTime(const QString& path);

// Removes the item at `path` with `remove`, then makes a new one with `make`, until the new item
// has `recordedInode` as its inode number (a few tries: a new item with another number is kept
// aside meanwhile, so that the next one takes the next free number, and removed at the end).
// True once it has; false when the file system never handed that number out again, and the test
// should then skip with `reusedInodeSkipReason()`. With `aSecondLater`, the new item is made in
// a later second of the clock than the removed one was last changed, as a user would (a volume
// without birth time keeps its times to the second).
bool remakeWithSameInode(const QString& path, quint64 recordedInode, const std::function<void()>& remove,
                         const std::function<void()>& make, bool aSecondLater = false, int tries = 8);
QString reusedInodeSkipReason();

// Makes the item at `path` with `make` (a folder when `folder`, else a file) as the item the file
// system gives `recordedInode` to: ext4 hands out the lowest free number of the group, so the
// numbers other programs freed below it meanwhile are taken first by items of the same kind
// made beside it and kept until `make` has run (then removed). True when the new item got it.
bool makeTakingFreedInode(const QString& path, quint64 recordedInode, bool folder, const std::function<void()>& make,
                          int most = 256);

// Marks `folder` as the top of a folder hierarchy (`chattr +T`), as a user's home folder is
// placed: ext4 then gives the folders made in it block groups with room to spare, where a folder
// made again gets the freed number back. Unmarked, they share the groups that the machine's other
// programs fill, and ext4 places a new folder of a nearly full group in another one. Call it
// before anything is made in the folder.
void markTopOfFolderHierarchy(const QString& folder);

// Waits until the wall clock has passed the second in which the item at `path` last changed.
void waitPastChangeSecond(const QString& path);

// An ext4 volume made with 128-byte inodes (no birth time kept), loop-mounted on `folder`
// (created when missing) for the object's life and detached when it goes. Needs root, mkfs.ext4
// and loop devices; where any is missing the fixture says why and the test skips with it.
class NoBirthTimeVolume final {
public:
    explicit NoBirthTimeVolume(const QString& folder, qint64 bytes = 32 * 1024 * 1024);
    ~NoBirthTimeVolume();
    NoBirthTimeVolume(const NoBirthTimeVolume&) = delete;
    NoBirthTimeVolume& operator=(const NoBirthTimeVolume&) = delete;

    // Mounted, and its items tell no birth time: what the test needs.
    bool ready() const { return mounted_ && skipReason_.isEmpty(); }
    // Why it is not ready (empty once it is).
    const QString& skipReason() const { return skipReason_; }
    const QString& path() const { return folder_; }

private:
    QString folder_;
    QString image_;
    bool mounted_ = false;
    QString skipReason_;
};

}  // namespace velmoras::test
