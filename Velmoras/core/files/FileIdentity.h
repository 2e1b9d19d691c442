#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmoras {

// Which file a path named when it was looked at: its device and inode. A scan keeps it with each
// item so that the removal can check the path still names that very file.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;

    // The identity of the item at `path` itself (a symbolic link is not followed: the link's own
    // identity). None when the path cannot be looked at.
    static std::optional<FileIdentity> of(const QString& path);
};

}  // namespace velmoras
