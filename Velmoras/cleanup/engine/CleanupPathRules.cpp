/*
 * Answers questions about a path from its text: whether it belongs to a cloud client, is a browser
 * cache, or holds browser profile data. The constructor turns the user's home, XDG folders and
 * name into lower-cased prefixes, and the queries compare the lower-cased path with those and with
 * the fixed tables below. The tables are therefore written in lower case, since an entry with a
 * capital could not match. How a table is tested (as a whole folder, a plain prefix, a fragment or
 * an ending) decides whether its entries carry a closing slash, so an entry can't be moved between
 * tables unchanged.
 */
#include "Velmoras/cleanup/engine/CleanupPathRules.h"

#include "Velmoras/core/files/PathNormalization.h"

#include <array>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Joined to the home folder by the constructor and tested with equalsOrBelow, so an entry starts
// with a slash and has none at its end. Short names such as "/box" are acceptable here because
// they count directly below the home folder, not deeper down.
constexpr std::array homeCloudPrefixes{
    u"/library/cloudstorage",
    u"/library/application support/google/drivefs",
    u"/library/application support/google/drive",
    u"/library/application support/onedrive",
    u"/library/application support/dropbox",
    u"/library/application support/box",
    u"/library/application support/pcloud",
    u"/library/application support/mega",
    u"/library/application support/megasync",
    u"/library/application support/nextcloud",
    u"/library/application support/owncloud",
    u"/library/application support/synologydrive",
    u"/library/application support/resilio sync",
    u"/library/application support/seafile",
    u"/library/caches/com.google.drivefs",
    u"/library/caches/com.google.googledrive",
    u"/library/caches/com.google.drive",
    u"/library/caches/com.microsoft.onedrive",
    u"/library/caches/com.getdropbox.dropbox",
    u"/library/caches/com.dropbox",
    u"/library/caches/com.box",
    u"/library/caches/com.pcloud",
    u"/library/caches/mega",
    u"/library/caches/com.nextcloud",
    u"/library/caches/com.owncloud",
    u"/library/caches/com.synology",
    u"/library/caches/com.resilio",
    u"/library/caches/com.seafile",
    u"/library/containers/com.google.drivefs",
    u"/library/containers/com.microsoft.onedrive",
    u"/library/containers/com.getdropbox.dropbox",
    u"/library/containers/com.box",
    u"/library/group containers/com.google.drivefs",
    u"/library/group containers/ubf8t346g9.onedrive",
    u"/library/group containers/com.microsoft.onedrive",
    u"/google drive",
    u"/onedrive",
    u"/dropbox",
    u"/box",
    u"/pcloud drive",
    u"/mega",
    u"/nextcloud",
    u"/owncloud",
    u"/synologydrive",
    u"/synology drive",
    u"/resilio sync",
    u"/seafile",
};

// Full paths, compared from the root and independent of the home folder.
constexpr std::array absoluteCloudPrefixes{
    u"/volumes/googledrive",  u"/volumes/google drive", u"/volumes/onedrive",      u"/volumes/dropbox",
    u"/volumes/box",          u"/volumes/pcloud drive", u"/volumes/mega",          u"/volumes/nextcloud",
    u"/volumes/owncloud",     u"/volumes/synologydrive", u"/volumes/synology drive", u"/volumes/resilio sync",
    u"/volumes/seafile",
};

// The names cloud clients mount under /media/<user> on Linux.
constexpr std::array mediaCloudNames{
    u"googledrive", u"google drive", u"onedrive", u"dropbox",  u"box",           u"pcloud drive",  u"mega",
    u"nextcloud",   u"owncloud",     u"synologydrive", u"synology drive", u"resilio sync", u"seafile",
};

// Searched for anywhere in the path. A closing slash demands the whole folder name, while a
// closing dot accepts names that go on: "/com.box." takes in "/com.box.desktop". Plain "/box/" and
// "/mega/" are left out, so folders with those names count just in the places the prefix tables
// give.
constexpr std::array cloudFragments{
    u"/library/fileprovider/", u"/com.google.drivefs/", u"/com.microsoft.onedrive/", u"/com.getdropbox.dropbox/",
    u"/com.dropbox.",          u"/com.box.",            u"/com.pcloud.",             u"/mega.",
    u"/megasync/",             u"/com.nextcloud.",      u"/com.owncloud.",           u"/com.synology.",
    u"/com.resilio.",          u"/com.seafile.",        u"/google drive/",           u"/googledrive/",
    u"/onedrive/",             u"/dropbox/",            u"/pcloud drive/",           u"/nextcloud/",
    u"/owncloud/",             u"/synology drive/",     u"/synologydrive/",          u"/resilio sync/",
    u"/seafile/",
};

// These have no closing slash, so they match the beginning of a name anywhere in the path:
// "/history" also takes in "/history-journal", and "/cookies" takes in "/cookies.sqlite".
// Shortening an entry widens what is held back from cleaning.
constexpr std::array browserDataFragments{
    u"/library/safari",  u"/bookmarks.plist",  u"/history.db",       u"/favorites.plist",
    u"/topsites",        u"/bookmarks",        u"/bookmarks.bak",    u"/history",
    u"/history-journal", u"/top sites",        u"/favicons",         u"/favicons.sqlite",
    u"/login data",      u"/cookies",          u"/cookies.sqlite",   u"/web data",
    u"/preferences",     u"/secure preferences", u"/visited links",  u"/shortcuts",
    u"/network persistent state", u"/session storage", u"/local storage", u"/indexeddb",
    u"/transportsecurity", u"/current session", u"/last session",    u"/sessionstore",
    u"/places.sqlite",   u"/places.sqlite-wal", u"/places.sqlite-shm", u"/logins.json",
    u"/key4.db",         u"/key3.db",          u"/formhistory.sqlite", u"/quota manager",
};

// Looked for inside the path rather than at its start, so they hold for whichever home folder it
// lies in. The name may go on: "com.google.chrome" also covers "com.google.chrome.canary".
constexpr std::array macCacheRoots{
    u"/library/caches/firefox",           u"/library/caches/com.google.chrome",
    u"/library/caches/com.brave.browser", u"/library/caches/com.microsoft.edgemac",
    u"/library/caches/com.operasoftware.opera", u"/library/caches/company.thebrowser.browser",
    u"/library/caches/com.vivaldi.vivaldi", u"/library/caches/com.apple.safari",
    u"/library/caches/com.apple.webkit",
};

// The closing slash limits an entry to what lies below that folder. The entries without one match
// as the beginning of a name, so "com.operasoftware.opera" already covers
// "com.operasoftware.operagx".
constexpr std::array macProfileRoots{
    u"/library/application support/google/chrome/",
    u"/library/application support/bravesoftware/brave-browser/",
    u"/library/application support/microsoft edge/",
    u"/library/application support/vivaldi/",
    u"/library/application support/arc/user data/",
    u"/library/application support/chromium/",
    u"/library/application support/com.operasoftware.opera",
    u"/library/application support/com.operasoftware.operagx",
    u"/library/application support/firefox/profiles/",
};

// Compared with the end of the path. The leading slash makes the last name match in full:
// "/default/cache" passes, "/default/mycache" does not.
constexpr std::array cacheEndings{u"/cache", u"/code cache", u"/gpucache", u"/cache2", u"/startupcache", u"/thumbnails"};

// Matches whole folder names: with the prefix "/home/u/box", both "/home/u/box" and
// "/home/u/box/a" match, but "/home/u/boxes" does not. The prefix must not end in a slash, because
// the character right after it has to be one.
bool equalsOrBelow(const QString& path, const QString& prefix) {
    // The size test comes before at(), which must not be asked for a position past the end. An
    // empty prefix would match every absolute path, so callers must not pass one.
    return path == prefix || (path.startsWith(prefix) && path.size() > prefix.size() && path.at(prefix.size()) == u'/');
}

}  // namespace

// Builds the derived lists once; the queries just read them afterwards, and nothing here follows a
// later change of the user's folders.
CleanupPathRules::CleanupPathRules(QString home, XdgFolders xdg, QString userName)
    : home_(std::move(home)), xdg_(std::move(xdg)), userName_(std::move(userName)) {
    // Reads the member, because the parameter has been moved from by now. Queries on cloud paths
    // go through the same normalisation and lower-casing, which is what makes the two sides
    // comparable.
    lowerHome_ = normalizedUserPath(home_).toLower();
    for (const QStringView entry : homeCloudPrefixes) homeCloudPrefixes_.append(lowerHome_ + entry);
    const QString c = normalizedUserPath(xdg_.cacheHome).toLower();
    const QString g = normalizedUserPath(xdg_.configHome).toLower();
    // Without this test an unset cache folder would give roots such as "/google-chrome" at the top
    // of the file system.
    if (!c.isEmpty()) {
        // With the cache folder "/home/u/.cache" this yields "/home/u/.cache/google-chrome" and so
        // on. The names have no closing slash because equalsOrBelow tests them.
        for (const QString& name : QStringList{u"google-chrome"_s, u"chromium"_s, u"bravesoftware/brave-browser"_s,
                                    u"microsoft-edge"_s, u"vivaldi"_s, u"opera"_s, u"mozilla/firefox"_s})
            linuxCacheRoots_.append(c + u'/' + name);
    }
    if (!g.isEmpty()) {
        // These names do end in a slash, because they are tested with a plain startsWith: the
        // slash keeps "chromium/" from matching "chromium-old", and leaves out the profile root
        // itself.
        for (const QString& name : QStringList{u"google-chrome/"_s, u"chromium/"_s, u"bravesoftware/brave-browser/"_s,
                                    u"microsoft-edge/"_s, u"vivaldi/"_s, u"opera/"_s})
            linuxProfileRoots_.append(g + u'/' + name);
    }
}

CleanupPathRules::CleanupPathRules(const ScanContext& context)
    : CleanupPathRules(context.home, context.xdg, context.userName) {}

// One matching rule is enough for a yes, so the order of the tests does not affect the answer. A
// path that normalises to nothing is reported as not cloud storage.
bool CleanupPathRules::isCloudStoragePath(const QString& path) const {
    const QString p = normalizedUserPath(path).toLower();
    if (p.isEmpty()) return false;
    for (const QString& prefix : homeCloudPrefixes_)
        if (equalsOrBelow(p, prefix)) return true;
    // OneDrive's group containers carry suffixes after the team identifier
    // ("UBF8T346G9.OneDriveStandaloneSuite"): that entry matches as a plain prefix.
    if (p.startsWith(lowerHome_ + u"/library/group containers/ubf8t346g9.onedrive"_s)) return true;
    for (const QStringView entry : absoluteCloudPrefixes)
        if (equalsOrBelow(p, entry.toString())) return true;
    // The mounts are looked for under this user's own media folder, for example
    // "/media/u/dropbox"; without a user name there is no such folder to build.
    if (!userName_.isEmpty()) {
        const QString media = u"/media/"_s + userName_.toLower() + u'/';
        for (const QStringView name : mediaCloudNames)
            if (equalsOrBelow(p, media + name)) return true;
    }
    // With the runtime folder "/run/user/1000", "/run/user/1000/gvfs" and what lies below it
    // count, whichever service is mounted there.
    if (!xdg_.runtimeDir.isEmpty() && equalsOrBelow(p, normalizedUserPath(xdg_.runtimeDir).toLower() + u"/gvfs"_s))
        return true;
    // The fragments name folders: a folder called like one ("…/com.getdropbox.dropbox") is one.
    const QString folder = p + u'/';
    // "/data/dropbox" has become "/data/dropbox/" and so holds "/dropbox/", while
    // "/data/dropbox-old" still matches nothing.
    for (const QStringView fragment : cloudFragments)
        if (folder.contains(fragment)) return true;
    return false;
}

// The path is lower-cased but not normalised here, so it should arrive in plain form: a trailing
// slash, as in "…/cache/", would defeat the test of the ending.
bool CleanupPathRules::isBrowserCachePath(const QString& path) const {
    const QString p = path.toLower();
    bool cacheRoot = false;
    bool profileRoot = false;
    for (const QStringView root : macCacheRoots) cacheRoot = cacheRoot || p.contains(root);
    for (const QString& root : linuxCacheRoots_) cacheRoot = cacheRoot || equalsOrBelow(p, root);
    // Below a cache root the item's own name no longer matters; the endings are for profile
    // folders, where caches lie beside the user's data.
    if (cacheRoot) return true;
    for (const QStringView root : macProfileRoots) profileRoot = profileRoot || p.contains(root);
    for (const QString& root : linuxProfileRoots_) profileRoot = profileRoot || p.startsWith(root);
    // A folder named "cache" outside the known browser profiles is no proof of a browser cache.
    if (!profileRoot) return false;
    // In a Chrome profile "…/default/code cache" passes, but "…/default/history" and a file inside
    // the cache, "…/default/cache/data_0", do not, since the last name decides.
    for (const QStringView ending : cacheEndings)
        if (p.endsWith(ending)) return true;
    return false;
}

// Independent of isBrowserCachePath, and both can be true:
// "/library/caches/com.google.chrome/default/history" lies below a cache root and also holds
// "/history". A caller has to ask both, and let this answer win.
bool CleanupPathRules::isBrowserUserDataPath(const QString& path) {
    const QString p = path.toLower();
    for (const QStringView fragment : browserDataFragments)
        if (p.contains(fragment)) return true;
    return false;
}

}  // namespace velmoras
