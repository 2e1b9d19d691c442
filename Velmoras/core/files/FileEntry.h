#pragma once

#include "Velmoras/core/files/FileIdentity.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmoras {

// What kind of item a directory entry is. Links are never followed, so a link to a folder is a
// `symlink`, not a `directory`.
enum class FileType {
    regular,
    directory,
    symlink,
    other,  // fifo, socket, device node
};

// One item met by the FileWalker, described from lstat: the item itself, never a link's target.
struct FileEntry {
    QString path;  // absolute
    QString name;  // last component (the root's own name for the root)
    int depth = 0;  // the root is 0, its children 1, ...
    FileType type = FileType::other;
    qint64 size = 0;           // st_size: bytes of content (a link: the length of its target text)
    qint64 allocatedSize = 0;  // bytes of disk space (st_blocks * 512)
    qint64 modifiedMSecs = 0;  // last modification, milliseconds since 1970-01-01 UTC
    quint64 device = 0;
    quint64 inode = 0;
    // When the item was made (nanoseconds since 1970-01-01 UTC), where its file system keeps it.
    std::optional<qint64> bornNSecs;
    quint64 linkCount = 0;  // hard links to the same inode
    quint32 permissions = 0;  // st_mode & 07777
    quint32 ownerId = 0;

    bool isDirectory() const { return type == FileType::directory; }
    bool isSymlink() const { return type == FileType::symlink; }
    bool isRegular() const { return type == FileType::regular; }
    FileIdentity identity() const {
        FileIdentity id{device, inode};
        id.kind = type == FileType::regular     ? FileKind::regular
                  : type == FileType::directory ? FileKind::directory
                  : type == FileType::symlink   ? FileKind::symlink
                                                : FileKind::other;
        id.bornNSecs = bornNSecs;
        return id;
    }
    QDateTime modified() const { return QDateTime::fromMSecsSinceEpoch(modifiedMSecs, Qt::UTC); }
};

}  // namespace velmoras
