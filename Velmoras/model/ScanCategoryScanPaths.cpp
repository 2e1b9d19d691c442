#include "Velmoras/model/ScanCategory.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras {

ScanCategoryScanMode ScanCategoryScanMode::shallow(QStringList roots) {
    ScanCategoryScanMode mode;
    mode.kind = Kind::shallow;
    mode.paths = std::move(roots);
    return mode;
}

ScanCategoryScanMode ScanCategoryScanMode::knownPaths(QStringList paths) {
    ScanCategoryScanMode mode;
    mode.kind = Kind::knownPaths;
    mode.paths = std::move(paths);
    return mode;
}

ScanCategoryScanMode ScanCategoryScanMode::largeFiles(QStringList roots, qint64 minBytes, int maxDepth,
                                                      QStringList excludes) {
    ScanCategoryScanMode mode;
    mode.kind = Kind::largeFiles;
    mode.paths = std::move(roots);
    mode.minBytes = minBytes;
    mode.maxDepth = maxDepth;
    mode.excludes = std::move(excludes);
    return mode;
}

ScanCategoryScanMode ScanCategoryScanMode::ghostApps() { return {}; }

namespace {

// The user's folders, cloud-synchronised folders, Mail, Photos, device backups, the Trash and
// the music library: never offered as large files.
QStringList largeFileExcludes(const QString& home) {
    const auto h = [&home](QStringView suffix) -> QString { return home + suffix; };
    return {h(u"/Desktop"),
            h(u"/Documents"),
            h(u"/Downloads"),
            h(u"/Pictures"),
            h(u"/Movies"),
            h(u"/Music"),
            h(u"/Library/Mobile Documents"),
            h(u"/Library/CloudStorage"),
            h(u"/Library/Application Support/Google/DriveFS"),
            h(u"/Library/Application Support/Google/Drive"),
            h(u"/Google Drive"),
            h(u"/Library/Application Support/OneDrive"),
            h(u"/Library/Application Support/Dropbox"),
            h(u"/Library/Application Support/Box"),
            h(u"/Library/Application Support/pCloud"),
            h(u"/Library/Application Support/MEGA"),
            h(u"/Library/Application Support/MEGAsync"),
            h(u"/Library/Application Support/Nextcloud"),
            h(u"/Library/Application Support/ownCloud"),
            h(u"/Library/Application Support/SynologyDrive"),
            h(u"/Library/Application Support/Resilio Sync"),
            h(u"/Library/Application Support/Seafile"),
            h(u"/OneDrive"),
            h(u"/Dropbox"),
            h(u"/Box"),
            h(u"/pCloud Drive"),
            h(u"/MEGA"),
            h(u"/Nextcloud"),
            h(u"/ownCloud"),
            h(u"/SynologyDrive"),
            h(u"/Synology Drive"),
            h(u"/Resilio Sync"),
            h(u"/Seafile"),
            h(u"/Library/Mail"),
            h(u"/Library/Containers/com.apple.mail"),
            h(u"/Library/Containers/com.apple.Photos"),
            h(u"/Pictures/Photos Library.photoslibrary"),
            h(u"/Library/Application Support/MobileSync"),
            h(u"/.Trash"),
            h(u"/Music/Music/Media")};
}

}  // namespace

ScanCategoryScanMode scanPaths(ScanCategory category, const QString& home) {
    const auto h = [&home](QStringView suffix) -> QString { return home + suffix; };
    switch (category) {
        case ScanCategory::largeFiles:
            return ScanCategoryScanMode::largeFiles({home}, 104857600, 8, largeFileExcludes(home));
        case ScanCategory::userCaches:
            return ScanCategoryScanMode::shallow({h(u"/Library/Caches")});
        case ScanCategory::systemCaches:
            return ScanCategoryScanMode::shallow({u"/Library/Caches"_s});
        case ScanCategory::userLogs:
            return ScanCategoryScanMode::shallow({h(u"/Library/Logs")});
        case ScanCategory::systemLogs:
            return ScanCategoryScanMode::shallow({u"/var/log"_s, u"/Library/Logs"_s});
        case ScanCategory::developer:
            return ScanCategoryScanMode::knownPaths(
                {h(u"/Library/Developer/Xcode/DerivedData"), h(u"/Library/Developer/Xcode/Archives"),
                 h(u"/Library/Developer/CoreSimulator"), h(u"/Library/Caches/com.apple.dt.Xcode")});
        case ScanCategory::browserCaches:
            return ScanCategoryScanMode::knownPaths(
                {h(u"/Library/Application Support/Google/Chrome/Default/Cache"),
                 h(u"/Library/Application Support/Google/Chrome/Default/Code Cache"),
                 h(u"/Library/Application Support/Google/Chrome/Default/GPUCache"),
                 h(u"/Library/Caches/com.google.Chrome"),
                 h(u"/Library/Caches/Firefox"),
                 h(u"/Library/Application Support/BraveSoftware/Brave-Browser/Default/Cache"),
                 h(u"/Library/Application Support/BraveSoftware/Brave-Browser/Default/Code Cache"),
                 h(u"/Library/Caches/com.brave.Browser"),
                 h(u"/Library/Application Support/Microsoft Edge/Default/Cache"),
                 h(u"/Library/Application Support/Microsoft Edge/Default/Code Cache"),
                 h(u"/Library/Caches/com.microsoft.edgemac"),
                 h(u"/Library/Application Support/com.operasoftware.Opera/Cache"),
                 h(u"/Library/Caches/com.operasoftware.Opera"),
                 h(u"/Library/Application Support/Arc/User Data/Default/Cache"),
                 h(u"/Library/Application Support/Arc/User Data/Default/Code Cache"),
                 h(u"/Library/Caches/company.thebrowser.Browser"),
                 h(u"/Library/Application Support/Vivaldi/Default/Cache"),
                 h(u"/Library/Application Support/Vivaldi/Default/Code Cache"),
                 h(u"/Library/Caches/com.vivaldi.Vivaldi"),
                 h(u"/Library/Application Support/com.operasoftware.OperaGX/Cache"),
                 h(u"/Library/Application Support/Chromium/Default/Cache")});
        case ScanCategory::tempFiles:
            return ScanCategoryScanMode::shallow({u"/tmp"_s, u"/private/tmp"_s});
        case ScanCategory::downloads:
            return ScanCategoryScanMode::shallow({h(u"/Downloads")});
        case ScanCategory::mailAttachments:
            return ScanCategoryScanMode::shallow(
                {h(u"/Library/Containers/com.apple.mail/Data/Library/Mail Downloads")});
        case ScanCategory::appCaches:
            return ScanCategoryScanMode::knownPaths(
                {h(u"/Library/Application Support/Slack/Cache"),
                 h(u"/Library/Application Support/Slack/Code Cache"),
                 h(u"/Library/Application Support/Code/Cache"),
                 h(u"/Library/Application Support/Code/Code Cache"),
                 h(u"/Library/Application Support/Code/CachedExtensionVSIXs"),
                 h(u"/Library/Application Support/Code/WebStorage"),
                 h(u"/Library/Application Support/discord/Cache"),
                 h(u"/Library/Application Support/discord/Code Cache"),
                 h(u"/Library/Application Support/Figma/Cache"),
                 h(u"/Library/Application Support/Notion/Cache"),
                 h(u"/Library/Application Support/Spotify/PersistentCache"),
                 h(u"/Library/Application Support/BraveSoftware/Brave-Browser/Default/Cache"),
                 h(u"/Library/Application Support/BraveSoftware/Brave-Browser/Default/Code Cache"),
                 h(u"/Library/Application Support/Microsoft Edge/Default/Cache"),
                 h(u"/Library/Application Support/com.operasoftware.Opera/Cache"),
                 h(u"/Library/Caches/com.tinyspeck.slackmacgap"),
                 h(u"/Library/Caches/com.figma.Desktop"),
                 h(u"/Library/Caches/com.spotify.client"),
                 h(u"/Library/Caches/us.zoom.xos"),
                 h(u"/Library/Caches/JetBrains"),
                 h(u"/Library/Application Support/Google/GoogleUpdater/crx_cache"),
                 h(u"/Library/Application Support/com.apple.wallpaper/aerials/videos")});
        case ScanCategory::savedStates:
            return ScanCategoryScanMode::shallow({h(u"/Library/Saved Application State")});
        case ScanCategory::fontCaches:
            return ScanCategoryScanMode::knownPaths({h(u"/Library/Caches/com.apple.FontRegistry.user"),
                                                     h(u"/Library/Caches/com.apple.fontd"),
                                                     h(u"/Library/Caches/com.apple.ATS")});
        case ScanCategory::coreDuet:
            return ScanCategoryScanMode::knownPaths(
                {u"/private/var/db/CoreDuet"_s, u"/private/var/db/SiriScreenMemory"_s, h(u"/Library/CoreDuet")});
        case ScanCategory::xpcCache:
            return ScanCategoryScanMode::knownPaths(
                {h(u"/Library/Caches/com.apple.xpc.activity2"), h(u"/Library/Caches/CloudKit")});
        case ScanCategory::mailEnvelope:
            return ScanCategoryScanMode::knownPaths({h(u"/Library/Mail")});
        case ScanCategory::launchServicesRebuild:
            return ScanCategoryScanMode::knownPaths(
                {h(u"/Library/Caches/com.apple.LaunchServices.databasePath"), u"/private/var/db/lsd"_s});
        case ScanCategory::bonjourRebuild:
            return ScanCategoryScanMode::knownPaths({h(u"/Library/Caches/com.apple.mDNSResponder"),
                                                     u"/Library/Caches/com.apple.mDNSResponder"_s,
                                                     h(u"/Library/Caches/com.apple.Bonjour")});
        case ScanCategory::devToolsCache:
            return ScanCategoryScanMode::knownPaths({h(u"/.vscode"),
                                                     h(u"/.codex"),
                                                     h(u"/.codex/sessions"),
                                                     h(u"/.codex/state_5.sqlite"),
                                                     h(u"/.lmstudio"),
                                                     h(u"/.lmstudio/extensions/backends"),
                                                     h(u"/.claude"),
                                                     h(u"/.assistant"),
                                                     h(u"/Library/Application Support/Code/CachedData"),
                                                     h(u"/Library/Application Support/Code/Cache"),
                                                     h(u"/Library/Application Support/Code/Code Cache"),
                                                     h(u"/.vscode/CachedData"),
                                                     h(u"/.vscode/logs"),
                                                     h(u"/Library/Application Support/Cursor/CachedData"),
                                                     h(u"/Library/Application Support/Cursor/Cache"),
                                                     h(u"/Library/Application Support/Cursor/Code Cache"),
                                                     h(u"/Library/Application Support/JetBrains"),
                                                     h(u"/Library/Caches/JetBrains"),
                                                     h(u"/.codex/cache"),
                                                     h(u"/.codex/logs"),
                                                     h(u"/.codex/tmp"),
                                                     h(u"/.lmstudio/cache"),
                                                     h(u"/.lmstudio/logs")});
        case ScanCategory::npmCache:
            return ScanCategoryScanMode::knownPaths(
                {h(u"/.npm"), h(u"/.npm/_cacache"), h(u"/.npm/_logs"), h(u"/.yarn/cache"), h(u"/Library/Caches/pip"),
                 h(u"/.cache/pip"), h(u"/Library/Caches/pypoetry"), h(u"/Library/Caches/com.apple.python3")});
        case ScanCategory::spotlightIndex:
            return ScanCategoryScanMode::knownPaths({h(u"/Library/Metadata/CoreSpotlight")});
        case ScanCategory::crashReports:
            return ScanCategoryScanMode::knownPaths(
                {h(u"/Library/Logs/DiagnosticReports"), h(u"/Library/CrashReporter")});
        case ScanCategory::translationCache:
            return ScanCategoryScanMode::knownPaths({h(u"/Library/Caches/com.apple.translation.framework"),
                                                     h(u"/Library/Caches/com.apple.Translator"),
                                                     h(u"/Library/Caches/com.apple.translation")});
        case ScanCategory::messagesAttachments:
            return ScanCategoryScanMode::knownPaths(
                {h(u"/Library/Messages/Attachments"), h(u"/Library/Messages/Caches/Previews")});

        case ScanCategory::ghostApps:
        case ScanCategory::unusedLanguages:
        case ScanCategory::windowsJunk:
        case ScanCategory::appSupportResidue:
        case ScanCategory::installerResidue:
        case ScanCategory::oldArchives:
        case ScanCategory::thirdPartyUpdaters:
        case ScanCategory::orphanDiskImages:
        case ScanCategory::duplicateInstallers:
        case ScanCategory::otherLargeHiddenItems:
        case ScanCategory::systemLogsExtended:
        case ScanCategory::quickLookCache:
        case ScanCategory::iosBackups:
        case ScanCategory::timeMachineSnapshots:
        case ScanCategory::timeMachinePurgeable:
        case ScanCategory::ipsw:
        case ScanCategory::simulatorRuntimes:
            return ScanCategoryScanMode::ghostApps();
    }
    return ScanCategoryScanMode::ghostApps();
}

ScanCategoryScanMode scanPaths(ScanCategory category) {
    static const QString home = [] {
        QString path = QDir::homePath();
        while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
        return path;
    }();
    return scanPaths(category, home);
}

}  // namespace velmoras
