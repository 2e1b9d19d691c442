/*
 * Decides which folders a cleanup category looks into on the system the scan runs on, and under
 * what name the log shows it. cleanupScanMode() picks one of two sources: macOS takes the
 * category's own scanPaths and moves the roots outside the home below the context's prefix, while
 * Linux builds its lists from the XDG folders in linuxMode(). isScannedOnPlatform() falls back on
 * that same Linux table, so a category given a case there counts as scanned at once. Nothing here
 * touches the disk or keeps state; the answers depend on the context and the category alone.
 */
#include "Velmoras/cleanup/engine/CategoryRoots.h"

#include "Velmoras/cleanup/engine/LinuxSystemItems.h"
#include "Velmoras/model/Localized.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Puts the system prefix before the paths outside the home and leaves the home and what lies below
// it alone. With prefix /mnt/t and home /Users/a, /Library/Logs becomes /mnt/t/Library/Logs and
// /Users/a/Library stays. The slash added to the home in the test keeps /Users/ab from passing for
// a folder of /Users/a.
QStringList prefixed(const ScanContext& context, QStringList paths) {
    if (context.systemPrefix.isEmpty()) return paths;
    for (QString& path : paths)
        if (path != context.home && !path.startsWith(context.home + u'/')) path = context.systemPrefix + path;
    return paths;
}

// Excludes get the same prefix as the paths; otherwise an exclude outside the home would no longer
// match anything below the moved roots.
ScanCategoryScanMode macMode(const ScanContext& context, ScanCategory category) {
    ScanCategoryScanMode mode = scanPaths(category, context.home);
    mode.paths = prefixed(context, mode.paths);
    mode.excludes = prefixed(context, mode.excludes);
    return mode;
}

std::optional<ScanCategoryScanMode> linuxMode(const ScanContext& context, ScanCategory category) {
    const QString& h = context.home;
    const QString& c = context.xdg.cacheHome;
    const QString& g = context.xdg.configHome;
    const QString& d = context.xdg.dataHome;
    switch (category) {
        case ScanCategory::userCaches:
            return ScanCategoryScanMode::shallow({c});
        case ScanCategory::userLogs:
            return ScanCategoryScanMode::shallow({d + u"/xorg"_s});
        case ScanCategory::downloads:
            return ScanCategoryScanMode::shallow({context.xdg.download});
        // The user's own folders, the Trash and the cloud clients' folders are left out of the
        // walk from the home. The cloud names are matched only as direct children of the home,
        // under these exact spellings.
        case ScanCategory::largeFiles: {
            QStringList excludes = context.xdg.userFolders();
            excludes.append(d + u"/Trash"_s);
            for (const QString& cloud : QStringList{u"/Google Drive"_s, u"/OneDrive"_s, u"/Dropbox"_s, u"/Box"_s, u"/pCloud Drive"_s,
                                         u"/MEGA"_s, u"/Nextcloud"_s, u"/ownCloud"_s, u"/SynologyDrive"_s,
                                         u"/Synology Drive"_s, u"/Resilio Sync"_s, u"/Seafile"_s})
                excludes.append(h + cloud);
            return ScanCategoryScanMode::largeFiles({h}, 104857600, 8, excludes);
        }
        case ScanCategory::appCaches:
            return ScanCategoryScanMode::knownPaths(
                {g + u"/Slack/Cache"_s, g + u"/Slack/Code Cache"_s, g + u"/Code/Cache"_s, g + u"/Code/Code Cache"_s,
                 g + u"/discord/Cache"_s, g + u"/discord/Code Cache"_s, g + u"/Code/CachedExtensionVSIXs"_s});
        case ScanCategory::fontCaches:
            return ScanCategoryScanMode::knownPaths({c + u"/fontconfig"_s});
        // Code/Cache and Code/Code Cache are also in the appCaches list, so the same folder can
        // turn up under both categories.
        case ScanCategory::devToolsCache:
            return ScanCategoryScanMode::knownPaths(
                {g + u"/Code/CachedData"_s, g + u"/Code/Cache"_s, g + u"/Code/Code Cache"_s, g + u"/Cursor/CachedData"_s,
                 g + u"/Cursor/Cache"_s, g + u"/Cursor/Code Cache"_s, c + u"/JetBrains"_s});
        // The system categories: their items' folders (the scan has a scanner of its own for the
        // first two; the temporary files are the user's own entries of the two folders).
        case ScanCategory::systemCaches: {
            QStringList roots;
            for (const QString& folder : linuxsystem::systemCacheFolders()) roots.append(context.system(folder));
            return ScanCategoryScanMode::knownPaths(roots);
        }
        case ScanCategory::systemLogs:
            return ScanCategoryScanMode::knownPaths({context.system(linuxsystem::logFolder())});
        case ScanCategory::tempFiles:
            return ScanCategoryScanMode::shallow({context.system(u"/tmp"_s), context.system(u"/var/tmp"_s)});
        case ScanCategory::npmCache:
            return ScanCategoryScanMode::knownPaths({h + u"/.npm"_s, h + u"/.npm/_cacache"_s, h + u"/.npm/_logs"_s,
                                                     h + u"/.yarn/cache"_s, c + u"/pip"_s, c + u"/pypoetry"_s,
                                                     c + u"/yarn"_s});
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ScanCategoryScanMode> cleanupScanMode(const ScanContext& context, ScanCategory category) {
    if (context.isMac()) return macMode(context, category);
    return linuxMode(context, category);
}

// The cases listed here have no entry in linuxMode(), so for them cleanupScanMode() gives no value
// on Linux although this returns true: a caller must not take a missing mode to mean that the
// category is not scanned.
bool isScannedOnPlatform(const ScanContext& context, ScanCategory category) {
    if (context.isMac()) return true;
    switch (category) {
        case ScanCategory::browserCaches:
        case ScanCategory::windowsJunk:
        case ScanCategory::appSupportResidue:
        case ScanCategory::installerResidue:
        case ScanCategory::oldArchives:
        case ScanCategory::thirdPartyUpdaters:
        case ScanCategory::orphanDiskImages:
        case ScanCategory::duplicateInstallers:
        case ScanCategory::otherLargeHiddenItems:
        case ScanCategory::ipsw:
        case ScanCategory::systemLogsExtended:  // the journal
            return true;
        default:
            return linuxMode(context, category).has_value();
    }
}

// The caller passes the platform as a flag because no ScanContext is at hand when a cleaning run
// writes its log.
QString cleanupLogTitle(ScanCategory category, bool linuxDesktop) {
    if (linuxDesktop && category == ScanCategory::systemLogsExtended)
        return pickLocalized(u"Journal système (systemd)"_s, u"System journal (systemd)"_s);
    return localizedTitle(category);
}

}  // namespace velmoras
