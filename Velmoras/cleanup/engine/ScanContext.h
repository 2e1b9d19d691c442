#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/platform/InstalledApplications.h"
#include "Velmoras/platform/Volumes.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// Which system's folders and tools a scan looks at. macOS keeps the Library layout and its tools;
// Linux uses the XDG folders and has no system-level categories.
enum class CleanupPlatform { macOS, linuxDesktop };

// The XDG folders a Linux scan reads (absolute, no trailing separator).
struct XdgFolders {
    QString cacheHome;   // $XDG_CACHE_HOME, default ~/.cache
    QString configHome;  // $XDG_CONFIG_HOME, default ~/.config
    QString dataHome;    // $XDG_DATA_HOME, default ~/.local/share
    QString runtimeDir;  // $XDG_RUNTIME_DIR, may be empty
    QString desktop, documents, download, music, pictures, publicShare, videos;

    // From the environment and the user-dirs.dirs file of the configuration folder.
    static XdgFolders fromEnvironment(const QString& home);
    // The seven user folders in the order the junk-file walk visits them.
    QStringList userFolders() const;
};

// A volume's capacity figures. The Linux side (statvfs) gives the total, the available bytes and
// the free blocks (which include those kept for the superuser); only macOS reports the capacities
// for important and opportunistic usage.
struct VolumeCapacity {
    std::optional<qint64> total;
    std::optional<qint64> available;
    std::optional<qint64> availableForImportantUsage;
    std::optional<qint64> availableForOpportunisticUsage;
    std::optional<qint64> freeBlocks;
};

// Everything a cleanup scanner reads besides the files themselves. Scanners take one by const
// reference, never read the process environment, and stop early when the token is cancelled.
struct ScanContext {
    using ToolRunner = std::function<CommandResult(const QString& program, const QStringList& arguments,
                                                   double timeoutSeconds)>;

    CleanupPlatform platform = CleanupPlatform::linuxDesktop;
    QString home;          // the user's home folder, standardised
    QString userName;      // for /media/<user> cloud mounts
    quint32 userId = 0;    // owner of the entries the temporary-file scan may offer
    // Put before the absolute system roots ("/Library/...", "/private/var/..."): empty on a real
    // system, a fixture folder in tests.
    QString systemPrefix;
    XdgFolders xdg;
    // This application's identifier and its cache folder name, spared by the scans.
    QString ownBundleIdentifier = QStringLiteral("com.velmoras");
    // The user's first preferred language ("fr-CA").
    QString preferredLanguage;
    // Localisation folders a failed cleaning could not remove (normalised).
    QSet<QString> ignoredLanguagePaths;

    CancellationTokenPtr token;
    std::function<QDateTime()> now;
    // Runs a program directly (no shell) with a time limit; the macOS tools (tmutil, diskutil,
    // hdiutil, codesign, simctl) only ever run through it.
    ToolRunner runTool;
    // The installed applications; on macOS the bundles of the Applications folders are read instead.
    std::shared_ptr<InstalledApplications> installedApplications;
    // The attached disk-image files (Linux: loop devices' backing files).
    std::function<QStringList()> attachedDiskImages;
    // The figures of the volume holding a path (no value when it cannot be asked).
    std::function<std::optional<VolumeSpace>(const QString& path)> querySpace;
    // The capacity figures of the volume holding a path (default: from querySpace).
    std::function<std::optional<VolumeCapacity>(const QString& path)> volumeCapacity;
    // Where the per-user temporary folders of macOS live (its parent's "C" holds QuickLook).
    QString temporaryDirectory;

    bool isCancelled() const { return token && token->isCancelled(); }
    QDateTime currentTime() const { return now ? now() : QDateTime::currentDateTimeUtc(); }
    bool isMac() const { return platform == CleanupPlatform::macOS; }
    // An absolute system path ("/Library/Caches") below the test prefix.
    QString system(const QString& absolutePath) const { return systemPrefix + absolutePath; }
    CommandResult tool(const QString& program, const QStringList& arguments, double timeoutSeconds) const;

    // The context of this process: the build's platform, the real home and XDG folders, the
    // system's tools and platform services.
    static ScanContext forCurrentUser(CancellationTokenPtr token);
};

}  // namespace velmoras
