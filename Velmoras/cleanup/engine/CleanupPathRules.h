#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"

#include <QString>

namespace velmoras {

// The path rules of cleaning: cloud-synchronised folders are never touched; a browser item is
// removed only when it is a cache folder and never when it holds profile data. Pure functions of
// the path and of the user's folders; any thread.
class CleanupPathRules final {
public:
    CleanupPathRules(QString home, XdgFolders xdg, QString userName);
    explicit CleanupPathRules(const ScanContext& context);

    // The folders of cloud-storage clients (by prefix below the home folder, on /Volumes, under
    // /media/<user>, the GVfs mounts of the session) or any path holding one of their names.
    bool isCloudStoragePath(const QString& path) const;
    // A browser's cache folder: below a cache root, or a cache-named folder of a profile.
    bool isBrowserCachePath(const QString& path) const;
    // A browser's own profile data (bookmarks, history, cookies, logins, sessions, storage).
    static bool isBrowserUserDataPath(const QString& path);

private:
    QString home_;
    XdgFolders xdg_;
    QString userName_;
    QString lowerHome_;
    QStringList homeCloudPrefixes_;  // lower-cased, below the home folder
    QStringList linuxCacheRoots_;    // lower-cased
    QStringList linuxProfileRoots_;  // lower-cased
};

}  // namespace velmoras
