#include "Velmoras/core/files/ProtectedPaths.h"

#include "Velmoras/core/files/UniqueFd.h"
#include "Velmoras/core/files/UserDirs.h"
#include "Velmoras/core/stores/DurableIo.h"
#include "Velmoras/model/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr std::array<const char16_t*, 22> protectedPrefixes{
    // macOS
    u"/System/", u"/usr/", u"/bin/", u"/sbin/", u"/Library/Apple/", u"/Library/Extensions/", u"/private/var/db/",
    u"/private/var/root/", u"/Volumes/Preboot/", u"/Volumes/Update/", u"/Volumes/VM/",
    // Linux
    u"/etc/", u"/boot/", u"/dev/", u"/proc/", u"/sys/", u"/run/", u"/lib/", u"/lib32/", u"/lib64/", u"/libx32/",
    u"/var/lib/",
};

// More than any user-dirs.dirs holds; the rest of a larger file is not read.
constexpr qint64 maxUserDirsBytes = 1 << 20;

// Folders of the home folder that are never removed themselves (their contents may be).
constexpr std::array<const char16_t*, 19> standardHomeFolders{
    u"Desktop",  u"Documents", u"Downloads", u"Music",        u"Pictures",     u"Videos", u"Movies",
    u"Public",   u"Templates", u"Library",   u"Applications", u".config",      u".local", u".local/share",
    u".local/state", u".local/bin", u".cache", u".ssh", u".gnupg",
};

bool hasProtectedPrefix(const QString& path) {
    for (const char16_t* prefix : protectedPrefixes)
        if (path.startsWith(QStringView(prefix))) return true;
    return false;
}

bool existsItself(const QString& path) {
    struct stat st {};
    return ::fstatat(AT_FDCWD, QFile::encodeName(path).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

QString expandHome(const QString& path) {
    if (path == u"~"_s) return QDir::homePath();
    if (path.startsWith(u"~/"_s)) return QDir::homePath() + path.mid(1);
    return path;
}

qsizetype componentCount(const QString& path) { return path.split(u'/', Qt::SkipEmptyParts).size(); }

// An absolute path without "." or ".." that exists and has no link on it, itself included, is
// its own canonical path. One open tells that, where resolving reads every component in turn.
bool isCanonicalAlready(const QString& absolute) {
    if (!absolute.startsWith(u'/') || absolute.contains(u"//"_s) || (absolute.size() > 1 && absolute.endsWith(u'/')))
        return false;
    for (const QStringView part : QStringView(absolute).mid(1).split(u'/'))
        if (part == u"."_s || part == u".."_s) return false;
    return posixfs::hasNoLinks(QFile::encodeName(absolute));
}

// An absolute path with every link resolved as far as it exists; the missing rest is appended
// and cleaned as text.
QString resolveExisting(const QString& absolute) {
    if (isCanonicalAlready(absolute)) return absolute;
    const QString whole = QFileInfo(absolute).canonicalFilePath();
    if (!whole.isEmpty()) return whole;
    QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QStringList rest;
    while (!parts.isEmpty()) {
        rest.prepend(parts.takeLast());
        const QString ancestor = QFileInfo(u'/' + parts.join(u'/')).canonicalFilePath();
        if (!ancestor.isEmpty()) return QDir::cleanPath(ancestor + u'/' + rest.join(u'/'));
    }
    return QDir::cleanPath(absolute);
}

QString canonicalHome() {
    const QString home = QDir::homePath();
    if (isCanonicalAlready(home)) return home;
    const QString canonical = QFileInfo(home).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(home) : canonical;
}

bool isInsideHomeDeepEnough(const QString& path, const QString& home) {
    if (!path.startsWith(home + u'/')) return false;
    return componentCount(path) >= componentCount(home) + 2;
}

// Whether `folder` (any spelling) names the canonical path `canonical`. Resolving costs a few
// system calls, so it only happens when the last names agree.
bool namesSameFolder(const QString& folder, const QString& canonical) {
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return false;
    const QString cleaned = QDir::cleanPath(folder);
    if (cleaned == canonical) return true;
    if (QFileInfo(cleaned).fileName() != QFileInfo(canonical).fileName()) return false;
    return resolveExisting(cleaned) == canonical;
}

// The first `size` bytes of user-dirs.dirs (at most maxUserDirsBytes), read without Qt's file
// classes: the first QObject of a process costs more than the read. None when it cannot be read.
std::optional<QByteArray> readUserDirs(const QString& path, qint64 size) {
    const UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    QByteArray contents;
    if (!fd.isValid() || !durableio::readAll(fd.get(), 0, std::min(size, maxUserDirsBytes), contents)) return std::nullopt;
    return contents;
}

// The user's standard folders (desktop, documents, downloads, music, pictures, videos) as the
// platform names them, from user-dirs.dirs. They are kept while the home, the configuration
// folder and that file stay the same (one stat a check instead).
QStringList userStandardLocations() {
    struct Key {
        QString home, configHome;
        int statError = 0;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const Key& other) const {
            return home == other.home && configHome == other.configHome && statError == other.statError &&
                   device == other.device && inode == other.inode && size == other.size &&
                   modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
        }
    };
    Key key;
    key.home = QDir::homePath();
    key.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString configFolder =
        key.configHome.startsWith(u'/') ? key.configHome : key.home + u"/.config"_s;
    struct stat st {};
    if (::stat(QFile::encodeName(configFolder + u"/user-dirs.dirs"_s).constData(), &st) == 0) {
        key.device = st.st_dev;
        key.inode = st.st_ino;
        key.size = st.st_size;
        key.modified = st.st_mtim;
    } else {
        key.statError = errno;
    }
    static std::mutex lock;
    static std::optional<Key> cachedKey;
    static QStringList cached;
    const std::lock_guard guard(lock);
    if (cachedKey && *cachedKey == key) return cached;
    cached.clear();
    if (QStandardPaths::isTestModeEnabled()) {
        // Test mode leaves user-dirs.dirs out; Qt's own answers then.
        for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                    QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
                                    QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation})
            cached.append(QStandardPaths::writableLocation(location));
    } else {
        // One read for all six: each QStandardPaths lookup opens and parses the file again,
        // which costs a short-lived process more than its removal itself.
        const auto contents = key.statError == 0 ? readUserDirs(configFolder + u"/user-dirs.dirs"_s, key.size) : std::nullopt;
        cached = contents ? userdirs::standardFolders(*contents, key.home) : userdirs::defaultStandardFolders(key.home);
    }
    cachedKey = key;
    return cached;
}

bool isStandardHomeFolder(const QString& canonical, const QString& home) {
    if (canonical.startsWith(home + u'/'))
        for (const char16_t* name : standardHomeFolders)
            if (namesSameFolder(home + u'/' + QStringView(name).toString(), canonical)) return true;
    for (const QString& location : userStandardLocations())
        if (namesSameFolder(location, canonical)) return true;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        if (namesSameFolder(qEnvironmentVariable(variable), canonical)) return true;
    return false;
}

bool isInsideAllowedRoot(const QString& canonical, const QStringList& roots) {
    for (const QString& root : roots) {
        const QString expanded = expandHome(root);
        if (!QDir::isAbsolutePath(expanded)) continue;
        const QString resolved = resolveExisting(QDir::cleanPath(expanded));
        if (canonical == resolved) return true;
        if (canonical.startsWith(resolved == u'/' ? resolved : QString(resolved + u'/'))) return true;
    }
    return false;
}

}  // namespace

QString PathCheck::reason() const {
    switch (protection) {
    case PathProtection::none:
        return {};
    case PathProtection::invalidPath:
        return pickLocalized(u"chemin invalide"_s, u"invalid path"_s);
    case PathProtection::systemFolder:
        return pickLocalized(u"dossier système protégé"_s, u"protected system folder"_s);
    case PathProtection::homeFolder:
        return pickLocalized(u"dossier personnel protégé"_s, u"protected home folder"_s);
    case PathProtection::outsideScope:
        return pickLocalized(u"en dehors des dossiers autorisés"_s, u"outside the allowed folders"_s);
    }
    return {};
}

QString ProtectedPaths::canonicalItemPath(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(u'\0'))) return {};
    const QString absolute = expandHome(path);
    if (!absolute.startsWith(u'/')) return {};
    QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return u"/"_s;
    const QString last = parts.takeLast();
    // "dir/." and "dir/.." name a folder reached through the last components: resolve them all.
    if (last == u"."_s || last == u".."_s) return resolveExisting(absolute);
    const QString parent = resolveExisting(u'/' + parts.join(u'/'));
    return parent == u'/' ? QString(parent + last) : QString(parent + u'/' + last);
}

bool ProtectedPaths::isProtectedSystemPath(const QString& path) {
    if (hasProtectedPrefix(path)) return true;
    const QString canonical = canonicalItemPath(path);
    return !canonical.isEmpty() && hasProtectedPrefix(canonical);
}

bool ProtectedPaths::isTrashableUserPath(const QString& path) {
    const QString canonical = canonicalItemPath(path);
    if (canonical.isEmpty() || !existsItself(canonical)) return false;
    if (hasProtectedPrefix(path) || hasProtectedPrefix(canonical)) return false;
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (home.isEmpty()) return false;
    return isInsideHomeDeepEnough(canonical, home);
}

PathCheck ProtectedPaths::check(const QString& path, const QStringList& allowedRoots, bool homeItemsOnly) {
    PathCheck result;
    result.canonicalPath = canonicalItemPath(path);
    const QString& canonical = result.canonicalPath;
    if (canonical.isEmpty()) {
        result.protection = PathProtection::invalidPath;
        return result;
    }
    if (hasProtectedPrefix(path) || hasProtectedPrefix(canonical) || componentCount(canonical) <= 1) {
        result.protection = PathProtection::systemFolder;
        return result;
    }
    const QString home = canonicalHome();
    if (canonical == home || home.startsWith(canonical + u'/') || isStandardHomeFolder(canonical, home)) {
        result.protection = PathProtection::homeFolder;
        return result;
    }
    if ((homeItemsOnly && !isInsideHomeDeepEnough(canonical, home)) ||
        (!allowedRoots.isEmpty() && !isInsideAllowedRoot(canonical, allowedRoots))) {
        result.protection = PathProtection::outsideScope;
        return result;
    }
    result.protection = PathProtection::none;
    return result;
}

}  // namespace velmoras
