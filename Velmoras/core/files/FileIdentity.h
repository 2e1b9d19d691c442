#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmoras {

// Which file a path named when it was looked at: its device and inode, and optionally its size
// and last modification. A scan keeps it with each item so that the removal can check the path
// still names that very file (and, when size and modification are given, with that content).
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    // When set, the file must still have this size in bytes.
    std::optional<qint64> size = std::nullopt;
    // When set, the file's last modification must still be this one (nanoseconds since
    // 1970-01-01 UTC).
    std::optional<qint64> modifiedNSecs = std::nullopt;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;

    // Whether `actual` (a full identity of what the path names now) is the file this identity
    // expects: same device and inode, and the same size and modification where this one gives
    // them.
    bool matches(const FileIdentity& actual) const;

    // The identity of the item at `path` itself (a symbolic link is not followed: the link's own
    // identity). None when the path cannot be looked at.
    static std::optional<FileIdentity> of(const QString& path);
    // The same with its size and modification filled in.
    static std::optional<FileIdentity> withContentOf(const QString& path);
};

}  // namespace velmoras
