#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmoras {

// What kind of item a path names (links never followed).
enum class FileKind : quint8 {
    unknown,  // not recorded: any kind matches
    regular,
    directory,
    symlink,
    other,  // fifo, socket, device node
};

// Which file a path named when it was looked at: its device and inode, its kind, and optionally
// its size and last modification. A scan keeps it with each item so that the removal can check
// the path still names that very item (and, when size and modification are given, with that
// content). A changed kind is a changed item whatever the inode number: a file system may give a
// freed inode number to whatever is created next, a link in place of a removed folder included.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    // When set, the file must still have this size in bytes.
    std::optional<qint64> size = std::nullopt;
    // When set, the file's last modification must still be this one (nanoseconds since
    // 1970-01-01 UTC).
    std::optional<qint64> modifiedNSecs = std::nullopt;
    FileKind kind = FileKind::unknown;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;

    // Whether `actual` (a full identity of what the path names now) is the file this identity
    // expects: same device and inode, the same kind where this one records it, and the same size
    // and modification where this one gives them.
    bool matches(const FileIdentity& actual) const;

    // The identity every removal re-checks: device, inode and kind, and for anything but a folder
    // its size and modification as well (a folder's own change time moves with its contents).
    // A symbolic link is not followed. None when the path cannot be looked at.
    static std::optional<FileIdentity> forRemoval(const QString& path);
    // Device, inode and kind of the item at `path` itself (a link's own identity).
    static std::optional<FileIdentity> of(const QString& path);
    // The same with its size and modification filled in, whatever its kind.
    static std::optional<FileIdentity> withContentOf(const QString& path);

    // The kind of an lstat mode.
    static FileKind kindOfMode(quint32 mode);
};

}  // namespace velmoras
