#pragma once

#include "Velmoras/core/Result.h"

#include <QByteArray>
#include <QString>

namespace velmoras {

// A saved folder grant of the duplicate finder. This system has no security-scoped bookmarks:
// a grant is the folder's path and identity (device, inode) as JSON, re-openable by its path and
// stale once another folder stands at that path.
class DuplicateFolderBookmark final {
public:
    DuplicateFolderBookmark() = delete;

    // What a saved grant resolves to.
    struct Resolved {
        QString path;        // the folder's path as saved (may be empty)
        bool stale = false;  // something else than the granted folder stands at the path now
    };

    // The grant of the folder at `path`; the reason (French/English) when it cannot be made.
    static Result<QByteArray, QString> create(const QString& path);
    // The saved grant read back; the reason when the bytes are no grant.
    static Result<Resolved, QString> resolve(const QByteArray& bytes);
};

}  // namespace velmoras
