#pragma once

#include <QString>
#include <QStringList>

namespace velmoras {

// Why a path may not be removed or trashed.
enum class PathProtection {
    none,           // allowed
    invalidPath,    // empty, relative or otherwise malformed
    systemFolder,   // "/", a folder directly under "/", or anything inside a system folder
    homeFolder,     // the home folder, a folder above it, or one of its standard folders itself
    outsideScope,   // outside the folders the caller allowed (see ProtectedPaths::check)
};

// The verdict on one path, with the canonical form it was judged on.
struct PathCheck {
    PathProtection protection = PathProtection::invalidPath;
    QString canonicalPath;

    bool allowed() const { return protection == PathProtection::none; }
    // Why the path is refused, French/English in the current language; empty when allowed.
    QString reason() const;
};

// The rules of what the suite may delete or move to the Trash. Every rule is judged on the
// canonical path: "~" expanded, "." and ".." and doubled separators resolved, and every symbolic
// link among the parent folders resolved, so that neither ".." nor a linked folder can lead a
// path into a protected place. The last component is kept as it is: removing or trashing a link
// acts on the link itself, never on its target.
class ProtectedPaths final {
public:
    // The canonical form described above; for a path that does not exist (entirely), its longest
    // existing ancestor is resolved and the rest appended. Empty for an empty or relative path.
    static QString canonicalItemPath(const QString& path);

    // Whether the path lies inside a system folder (macOS: /System/, /usr/, /bin/, /sbin/,
    // /Library/Apple/, /Library/Extensions/, /private/var/db/, /private/var/root/,
    // /Volumes/Preboot/, /Volumes/Update/, /Volumes/VM/; Linux: /etc/, /boot/, /dev/, /proc/,
    // /sys/, /run/, /lib/, /lib32/, /lib64/, /libx32/, /var/lib/), as written or once canonical.
    // Case-sensitive; the folder itself without its trailing separator does not match ("/System").
    static bool isProtectedSystemPath(const QString& path);

    // Whether a result item may go to the Trash: it exists (a link counts as itself), its
    // canonical path is not protected and lies at least two levels inside the (canonical) home
    // folder ("~/Downloads/file" yes, "~/Downloads" no).
    static bool isTrashableUserPath(const QString& path);

    // The check FileRemover makes before touching `path`: refused when invalid, inside a system
    // folder, "/" or a folder directly under it, the home folder, a folder above it, or one of
    // its standard folders themselves (Desktop, Documents, Downloads, ..., ~/.config, ~/.cache,
    // ~/.local/share, ...). When `allowedRoots` is not empty, the path must also be one of them
    // or lie inside one (compared canonically). When `homeItemsOnly`, the path must also lie at
    // least two levels inside the home folder (the rule of isTrashableUserPath, without the
    // existence test).
    static PathCheck check(const QString& path, const QStringList& allowedRoots = {}, bool homeItemsOnly = false);
};

}  // namespace velmoras
