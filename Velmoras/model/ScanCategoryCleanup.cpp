#include "Velmoras/model/ScanCategoryCleanup.h"

#include "Velmoras/model/ScanItem.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras {

QString shellQuoted(QStringView text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (const QChar c : text) {
        if (c == u'\'')
            out += u"'\"'\"'";
        else
            out += c;
    }
    out += u'\'';
    return out;
}

QString shellQuotedList(const QStringList& paths) {
    QStringList quoted;
    quoted.reserve(paths.size());
    for (const QString& p : paths) quoted.append(shellQuoted(p));
    return quoted.join(u' ');
}

QString appleScriptStringEscaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"') out += u'\\';
        out += c;
    }
    return out;
}

QString finderDeleteCommand(const QString& path) {
    // The AppleScript text travels inside a single-quoted shell word: a single quote of the path
    // closes the word, adds an escaped quote and reopens it.
    QString script = appleScriptStringEscaped(path);
    script.replace(u"'"_s, u"'\\''"_s);
    return u"osascript -e 'tell application \"Finder\" to delete POSIX file \""_s + script +
           u"\"' 2>/dev/null || rm -rf "_s + shellQuoted(path);
}

QString deleteAllLocalSnapshotsCommand() {
    return uR"sh(tmutil listlocalsnapshotdates / 2>/dev/null | grep -E '^[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}$' | )sh"
           uR"sh(while IFS= read -r snap; do tmutil deletelocalsnapshots "$snap" 2>/dev/null || true; done; )sh"
           uR"sh(tmutil listlocalsnapshots / 2>/dev/null | sed -e 's/^com\.apple\.TimeMachine\.//' -e 's/\.local$//' | )sh"
           uR"sh(grep -E '^[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}$' | )sh"
           uR"sh(while IFS= read -r snap; do tmutil deletelocalsnapshots "$snap" 2>/dev/null || true; done; true)sh"_s;
}

QString reclaimPurgeableSpaceCommand() {
    return uR"sh(free_before=$(df -Pk /System/Volumes/Data 2>/dev/null | awk 'NR==2 {printf "%.0f", $4 * 1024}'); )sh"
           uR"sh([ -z "$free_before" ] && free_before=$(df -Pk / 2>/dev/null | awk 'NR==2 {printf "%.0f", $4 * 1024}'); )sh"
           uR"sh(for vol in / /System/Volumes/Data; do [ -d "$vol" ] && { tmutil thinlocalsnapshots "$vol" 10000000000000000 4 >/dev/null 2>&1 || true; }; done; )sh"
           uR"sh(base=/private/var/tmp; [ -d "$base" ] || base=/tmp; )sh"
           uR"sh(available_kb=$(df -Pk "$base" 2>/dev/null | awk 'NR==2 {print $4}'); )sh"
           uR"sh(leave_kb=$((4 * 1024 * 1024)); max_kb=$((16 * 1024 * 1024)); min_kb=$((512 * 1024)); )sh"
           uR"sh(target_kb=$(( ${available_kb:-0} - leave_kb )); )sh"
           uR"sh(if [ "$target_kb" -gt "$min_kb" ]; then )sh"
           uR"sh([ "$target_kb" -gt "$max_kb" ] && target_kb=$max_kb; target_mb=$(( target_kb / 1024 )); )sh"
           uR"sh(tmp_file=$(mktemp "$base/velmora-purgeable.XXXXXX" 2>/dev/null || mktemp /tmp/velmora-purgeable.XXXXXX 2>/dev/null); )sh"
           uR"sh(if [ -n "$tmp_file" ]; then )sh"
           uR"sh(mkfile "${target_mb}m" "$tmp_file" >/dev/null 2>&1 || dd if=/dev/zero of="$tmp_file" bs=1m count="$target_mb" >/dev/null 2>&1; )sh"
           uR"sh(rm -f "$tmp_file" >/dev/null 2>&1; fi; fi; )sh"
           uR"sh(sync; )sh"
           uR"sh(free_after=$(df -Pk /System/Volumes/Data 2>/dev/null | awk 'NR==2 {printf "%.0f", $4 * 1024}'); )sh"
           uR"sh([ -z "$free_after" ] && free_after=$(df -Pk / 2>/dev/null | awk 'NR==2 {printf "%.0f", $4 * 1024}'); )sh"
           uR"sh(echo "PURGEABLE_FREE_BEFORE=${free_before:-0}"; echo "PURGEABLE_FREE_AFTER=${free_after:-0}"; )sh"
           uR"sh(if [ "${free_after:-0}" -gt "${free_before:-0}" ]; then )sh"
           uR"sh(echo "PURGEABLE_RECLAIMED_BYTES=$(( ${free_after:-0} - ${free_before:-0} ))"; fi; true)sh"_s;
}

QString timeMachineItemCommand(const QString& path) {
    if (path == deleteSnapshotsMaintenancePath) return deleteAllLocalSnapshotsCommand();
    if (isReclaimPurgeableMaintenancePath(path)) return reclaimPurgeableSpaceCommand();
    return u"snap="_s + shellQuoted(path) +
           uR"sh(; snap=${snap#snapshot://}; snap=${snap##*/}; snap=${snap#com.apple.TimeMachine.}; snap=${snap%.local}; )sh"
           uR"sh([ -n "$snap" ] && tmutil deletelocalsnapshots "$snap" 2>/dev/null || true)sh"_s;
}

bool isRemovableXPCCachePath(const QString& path, const QString& home) {
    if (path.startsWith(home + u"/Library/Caches/com.apple.xpc.activity2"_s)) return true;
    if (path.startsWith(home + u"/Library/Caches/CloudKit"_s)) return true;
    if (path.startsWith(home + u"/Library/Caches/"_s) && path.endsWith(u"/XPCService"_s)) return true;
    if (path.startsWith(home + u"/Library/Preferences/com.apple.xpc.activity2.plist"_s)) return true;
    if (path.startsWith(u"/private/var/folders/"_s) && path.contains(u"/C/com.apple.xpc.activity2"_s)) return true;
    return false;
}

const QSet<QString>& protectedCacheFolderNames() {
    static const QSet<QString> names{
        u"com.apple.AddressBook"_s,
        u"com.apple.contactsd"_s,
        u"com.apple.CalendarAgent"_s,
        u"com.apple.calaccessd"_s,
        u"com.apple.CloudKit"_s,
        u"com.apple.cloudd"_s,
        u"com.apple.bird"_s,
        u"com.apple.cloudphotod"_s,
        u"com.apple.iCloudHelper"_s,
        u"com.apple.clouddocs"_s,
        u"com.apple.MobileSMS"_s,
        u"com.apple.imagent"_s,
        u"com.apple.imservice.ids.FaceTime"_s,
        u"com.apple.Messages"_s,
        u"com.apple.mail"_s,
        u"com.apple.MailServiceAgent"_s,
        u"com.apple.notificationcenterui"_s,
        u"com.apple.usernoted"_s,
        u"com.apple.securityd"_s,
        u"com.apple.keychainaccess"_s,
        u"com.apple.Safari"_s,
        u"com.apple.SafariServices"_s,
        u"com.google.drivefs"_s,
        u"com.google.GoogleDrive"_s,
        u"com.google.drive"_s,
        u"com.microsoft.OneDrive"_s,
        u"com.microsoft.OneDrive-mac"_s,
        u"com.microsoft.OneDriveLauncher"_s,
        u"com.getdropbox.dropbox"_s,
        u"com.dropbox.DropboxMacUpdate"_s,
        u"com.box.desktop"_s,
        u"com.box.Box"_s,
        u"com.pcloud.pCloud"_s,
        u"mega.mac"_s,
        u"nz.mega.MEGAsync"_s,
        u"com.nextcloud.desktopclient"_s,
        u"com.owncloud.desktopclient"_s,
        u"com.synology.SynologyDrive"_s,
        u"com.resilio.Sync"_s,
        u"com.seafile.seafile-client"_s,
        u"com.apple.photoanalysisd"_s,
        u"com.apple.Photos"_s,
        u"com.apple.accountsd"_s,
        u"com.apple.AuthenticationServices"_s,
        u"com.apple.Spotlight"_s,
        u"com.apple.Siri"_s,
        u"com.apple.assistant"_s,
        u"com.apple.Notes"_s,
        u"com.apple.remindd"_s,
        u"com.apple.systempreferences"_s,
        u"com.apple.security.cloudkeychainproxy3"_s,
        u"com.apple.healthd"_s,
        u"com.velmoras"_s,
        u"com.ervik.velmora"_s,
    };
    return names;
}

namespace {

QString joinedFinderDeletes(const QStringList& paths) {
    QStringList commands;
    commands.reserve(paths.size());
    for (const QString& p : paths) commands.append(finderDeleteCommand(p));
    return commands.join(u" && "_s);
}

QString currentHome() {
    QString home = QDir::homePath();
    while (home.size() > 1 && home.endsWith(u'/')) home.chop(1);
    return home;
}

QString xpcCacheCommand(const QStringList& paths) {
    const QString home = currentHome();
    QStringList kept;
    for (const QString& p : paths) {
        const QString standard = QDir::cleanPath(p);
        if (isRemovableXPCCachePath(standard, home)) kept.append(standard);
    }
    if (kept.isEmpty()) return u"true"_s;
    return u"rm -rf "_s + shellQuotedList(kept) + u" 2>/dev/null; true"_s;
}

QString systemLogsExtendedCommand(const QStringList& paths) {
    QString command =
        uR"sh(erase_status=0; if /usr/bin/log erase --help 2>&1 | /usr/bin/grep -q -- '--force'; then   /usr/bin/log erase --all --force || erase_status=$?; else   /usr/bin/log erase --all || erase_status=$?; fi)sh"_s;
    QStringList files;
    for (const QString& p : paths)
        if (!p.startsWith(maintenancePathPrefix)) files.append(p);
    if (!files.isEmpty()) {
        command +=
            u"; for p in "_s + shellQuotedList(files) +
            uR"sh(; do if [ -d "$p" ]; then /usr/bin/find "$p" -mindepth 1 -maxdepth 1 -exec /bin/rm -rf {} + 2>/dev/null || true; elif [ -e "$p" ]; then /bin/rm -rf "$p" 2>/dev/null || true; fi; done)sh"_s;
    }
    return command + u"; exit $erase_status"_s;
}

QString simulatorRuntimeScript(const QStringList& paths) {
    QStringList lines;
    lines.append(uR"sh(simctl="";)sh"_s);
    lines.append(
        uR"sh(for candidate in '/Applications/Xcode.app/Contents/Developer/usr/bin/simctl' '/Applications/Xcode-beta.app/Contents/Developer/usr/bin/simctl' '/Library/Developer/CommandLineTools/usr/bin/simctl'; do if [ -x "$candidate" ]; then simctl="$candidate"; break; fi; done)sh"_s);
    for (const QString& p : paths) {
        lines.append(
            u"p="_s + shellQuoted(p) +
            uR"sh(; case "$p" in runtime://*) id="${p#runtime://}"; if [ -n "$simctl" ] && [ -n "$id" ]; then "$simctl" runtime delete "$id" >/dev/null 2>&1 || true; fi ;; *) id="${p##*/}"; case "$id" in com.apple.CoreSimulator.SimRuntime.*) if [ -n "$simctl" ]; then "$simctl" runtime delete "$id" >/dev/null 2>&1 || true; fi ;; esac; rm -rf "$p" >/dev/null 2>&1 || true ;; esac)sh"_s);
    }
    lines.append(u"true"_s);
    return lines.join(u'\n');
}

}  // namespace

QString cleanupCommand(const QStringList& paths, ScanCategory category) {
    switch (category) {
        case ScanCategory::userCaches:
        case ScanCategory::browserCaches:
        case ScanCategory::appCaches:
        case ScanCategory::savedStates:
        case ScanCategory::fontCaches:
        case ScanCategory::messagesAttachments:
            return joinedFinderDeletes(paths);
        case ScanCategory::unusedLanguages:
            return u"for p in "_s + shellQuotedList(paths) +
                   uR"sh(; do [ -e "$p" ] || continue; chflags -R nouchg "$p" 2>/dev/null || true; chmod -R u+rwX "$p" 2>/dev/null || true; rm -rf "$p" 2>/dev/null || true; done; true)sh"_s;
        case ScanCategory::coreDuet:
            return u"rm -rf /private/var/db/CoreDuet/* /private/var/db/SiriScreenMemory 2>/dev/null; rm -rf "_s +
                   shellQuotedList(paths) + u" 2>/dev/null; true"_s;
        case ScanCategory::xpcCache:
            return xpcCacheCommand(paths);
        case ScanCategory::mailEnvelope:
            // Quit Mail, then remove its envelope index files, as one shell command line like every
            // other category's.
            return uR"sh(osascript -e 'quit application "Mail"' 2>/dev/null; rm -rf ~/Library/Mail/V*/MailData/Envelope\ Index* 2>/dev/null; true)sh"_s;
        case ScanCategory::windowsJunk:
            return uR"sh(find ~ -maxdepth 8 -type f \( -name 'Thumbs.db' -o -name 'desktop.ini' -o -name 'ehthumbs.db' \) -print0 2>/dev/null | xargs -0 rm -f 2>/dev/null; )sh"
                   uR"sh(find / -maxdepth 6 -type d -name '.*' -prune -o -type f -name '.DS_Store' -print0 2>/dev/null | xargs -0 rm -f 2>/dev/null; true)sh"_s;
        case ScanCategory::launchServicesRebuild:
            return u"/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/LaunchServices.framework/Versions/A/Support/lsregister -kill -r -domain local -domain system -domain user 2>/dev/null; rm -rf "_s +
                   shellQuotedList(paths) + u" 2>/dev/null; true"_s;
        case ScanCategory::bonjourRebuild:
            return u"rm -rf "_s + shellQuotedList(paths) +
                   u" 2>/dev/null; killall -HUP mDNSResponder 2>/dev/null; true"_s;
        case ScanCategory::translationCache:
            return u"rm -rf "_s + shellQuotedList(paths) + u" 2>/dev/null; true"_s;
        case ScanCategory::systemLogsExtended:
            return systemLogsExtendedCommand(paths);
        case ScanCategory::quickLookCache:
            return u"qlmanage -r cache 2>/dev/null; true"_s;
        case ScanCategory::timeMachineSnapshots: {
            if (paths.isEmpty()) return u"true"_s;
            QStringList commands;
            for (const QString& p : paths) commands.append(timeMachineItemCommand(p));
            return commands.join(u"; "_s);
        }
        case ScanCategory::timeMachinePurgeable:
            return reclaimPurgeableSpaceCommand();
        case ScanCategory::simulatorRuntimes:
            return simulatorRuntimeScript(paths);
        case ScanCategory::systemCaches:
        case ScanCategory::userLogs:
        case ScanCategory::systemLogs:
        case ScanCategory::largeFiles:
        case ScanCategory::developer:
        case ScanCategory::tempFiles:
        case ScanCategory::downloads:
        case ScanCategory::mailAttachments:
        case ScanCategory::ghostApps:
        case ScanCategory::appSupportResidue:
        case ScanCategory::installerResidue:
        case ScanCategory::oldArchives:
        case ScanCategory::thirdPartyUpdaters:
        case ScanCategory::orphanDiskImages:
        case ScanCategory::duplicateInstallers:
        case ScanCategory::otherLargeHiddenItems:
        case ScanCategory::devToolsCache:
        case ScanCategory::npmCache:
        case ScanCategory::spotlightIndex:
        case ScanCategory::iosBackups:
        case ScanCategory::ipsw:
        case ScanCategory::crashReports:
            break;
    }
    // No redirection: a failure shows as a non-zero exit code and error text.
    return u"rm -rf "_s + shellQuotedList(paths);
}

}  // namespace velmoras
