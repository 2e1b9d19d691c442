/*
 * Answers, for macOS and for freedesktop systems, which folders the uninstall engine may look in,
 * must spare or can derive from an identifier. A factory fixes the kind and the system root, and
 * the path methods then branch on that kind and build their answer from the home folder passed in.
 * Folders outside the home go through system(), while the freedesktop ones come mostly from the
 * four XDG methods, so an accepted environment variable moves every list built on them. Methods
 * with no meaning on a platform return an empty list or string. Apart from the entitlement reader
 * and the environment lookup, the code only composes text and does not check that a folder exists.
 */
#include "Velmoras/uninstall/engine/DeepUninstallPlatform.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras::DeepUninstallNative {

namespace {

const QSet<QString>& macHiddenNames() {
    static const QSet<QString> names = {
        u".ssh"_s,    u".gnupg"_s,      u".aws"_s,         u".azure"_s,   u".kube"_s,     u".docker"_s,  u".zshrc"_s,
        u".zprofile"_s, u".zlogin"_s,   u".zlogout"_s,     u".zsh_history"_s, u".bashrc"_s, u".bash_profile"_s,
        u".profile"_s, u".gitconfig"_s, u".subversion"_s,  u".netrc"_s,   u".pki"_s,      u".secrets"_s, u".keys"_s,
        u".keychain"_s};
    return names;
}

const QSet<QString>& linuxHiddenNames() {
    static const QSet<QString> names = [] {
        // This is a copy, so the three inserts leave the macOS set as it was.
        QSet<QString> all = macHiddenNames();
        all.insert(u".password-store"_s);
        all.insert(u".mozilla"_s);
        all.insert(u".thunderbird"_s);
        return all;
    }();
    return names;
}

// The XDG folder named by `variable` when it is absolute and inside the home folder, else
// home + fallback.
QString xdgFolder(bool useEnvironment, const char* variable, const QString& home, const QString& fallback) {
    // The home folder is expected without a trailing slash, since both the prefix test and the
    // fallback append one. With home /home/a, the value /home/a/cfg/ gives /home/a/cfg, while
    // /etc/xdg gives the fallback.
    if (useEnvironment) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty() && QDir::isAbsolutePath(value)) {
            // Cleaning comes before the prefix test so that /home/a/../b is seen as /home/b and
            // refused.
            const QString clean = QDir::cleanPath(value);
            // The added slash refuses /home/ab for home /home/a. It also refuses the home folder
            // itself, which would otherwise become a root with everything in it.
            if (!home.isEmpty() && clean.startsWith(home + u'/')) return clean;
        }
    }
    return home + fallback;
}

std::optional<QVariantMap> codesignEntitlements(const QString& bundlePath) {
    const CommandResult run =
        ShellExecutor::runProcessSync(u"/usr/bin/codesign"_s, {u"-d"_s, u"--entitlements"_s, u":-"_s, bundlePath}, 20.0);
    // Empty output is treated like a failed run, so a bundle without entitlements gives no value
    // instead of an empty map.
    if (run.exitCode != 0 || run.output.isEmpty()) return std::nullopt;
    const std::optional<QVariant> value = PropertyList::parse(run.output.toUtf8());
    // A property list may have an array or a plain value at its root; only a dictionary can be
    // returned as a map.
    if (!value || value->typeId() != QMetaType::QVariantMap) return std::nullopt;
    return value->toMap();
}

}  // namespace

std::shared_ptr<const Platform> Platform::macOS(QString systemRoot) {
    auto table = std::make_shared<Platform>();
    table->kind = Kind::macOS;
    table->systemRoot = std::move(systemRoot);
    // The parameter has been moved from, so the test reads the stored field. The reader starts the
    // host's own codesign, and it is attached only when no other system root is set.
    if (table->systemRoot.isEmpty()) table->entitlements = codesignEntitlements;
    return table;
}

std::shared_ptr<const Platform> Platform::freedesktop(QString systemRoot) {
    auto table = std::make_shared<Platform>();
    table->kind = Kind::freedesktop;
    table->systemRoot = std::move(systemRoot);
    return table;
}

// The table is built on the first call and then shared by all callers, which is why it is handed
// out as const. Any build that is not for macOS gets the freedesktop table.
std::shared_ptr<const Platform> Platform::current() {
#if defined(Q_OS_MACOS)
    static const auto table = macOS();
#else
    static const auto table = freedesktop();
#endif
    return table;
}

QString Platform::configHome(const QString& home) const {
    return xdgFolder(useXdgEnvironment, "XDG_CONFIG_HOME", home, u"/.config"_s);
}
QString Platform::dataHome(const QString& home) const {
    return xdgFolder(useXdgEnvironment, "XDG_DATA_HOME", home, u"/.local/share"_s);
}
QString Platform::cacheHome(const QString& home) const {
    return xdgFolder(useXdgEnvironment, "XDG_CACHE_HOME", home, u"/.cache"_s);
}
QString Platform::stateHome(const QString& home) const {
    return xdgFolder(useXdgEnvironment, "XDG_STATE_HOME", home, u"/.local/state"_s);
}

// The profile matters only on macOS, where the extended one adds the temporary folders and three
// dot folders of the home. The freedesktop list is the same for both profiles.
QStringList Platform::allowedRoots(const QString& home, ScanProfile profile) const {
    QStringList roots;
    if (kind == Kind::macOS) {
        roots = {system(u"/Applications"_s), system(u"/Library"_s), system(u"/private/var/db/receipts"_s),
                 home + u"/Applications"_s, home + u"/Library"_s};
        if (profile == ScanProfile::extended) {
            roots << system(u"/private/var/folders"_s) << home + u"/.config"_s << home + u"/.cache"_s
                  << home + u"/.local"_s;
        }
        return roots;
    }
    roots = {configHome(home), dataHome(home), cacheHome(home), stateHome(home), home + u"/.var/app"_s,
             home + u"/Applications"_s};
    // User program folders count as allowed, but directCandidates and directNameRoots take them
    // out again.
    roots << programRoots(home);
    // Two XDG variables may name the same folder, which would otherwise be listed twice.
    roots.removeDuplicates();
    return roots;
}

QStringList Platform::protectedPrefixes(const QString& home) const {
    if (kind == Kind::macOS) return {home + u"/Pictures/Photos Library.photoslibrary"_s};
    // These three lie inside the data folder, which is itself an allowed root, so they have to be
    // excluded by name. They follow XDG_DATA_HOME when it moves that folder.
    const QString data = dataHome(home);
    return {data + u"/flatpak"_s, data + u"/Trash"_s, data + u"/keyrings"_s};
}

QStringList Platform::photosContainers(const QString& home) const {
    if (kind != Kind::macOS) return {};
    return {home + u"/Library/Containers/com.apple.Photos"_s, home + u"/Library/Group Containers/group.com.apple.Photos"_s,
            home + u"/Library/Application Scripts/com.apple.Photos"_s};
}

const QSet<QString>& Platform::protectedHiddenNames() const {
    return kind == Kind::macOS ? macHiddenNames() : linuxHiddenNames();
}

QStringList Platform::standardRoots(const QString& home) const {
    if (kind == Kind::macOS) {
        QStringList roots;
        for (const QString& literal :
             {u"/Library/Application Support"_s, u"/Library/Preferences"_s, u"/Library/Caches"_s, u"/Library/Logs"_s,
              u"/Library/Containers"_s, u"/Library/Group Containers"_s, u"/Library/Saved Application State"_s,
              u"/Library/Application Scripts"_s, u"/Library/LaunchAgents"_s}) {
            roots << home + literal;
        }
        for (const QString& literal :
             {u"/Library/Application Support"_s, u"/Library/Preferences"_s, u"/Library/Caches"_s, u"/Library/Logs"_s,
              u"/Library/LaunchAgents"_s, u"/Library/LaunchDaemons"_s, u"/Library/PrivilegedHelperTools"_s,
              u"/Library/LoginItems"_s, u"/Library/SystemExtensions"_s, u"/private/var/db/receipts"_s}) {
            roots << system(literal);
        }
        return roots;
    }
    // The applications and autostart folders are listed in their own right although they lie
    // inside the data and config folders.
    QStringList roots = {configHome(home), dataHome(home), cacheHome(home), stateHome(home), home + u"/.var/app"_s,
                         dataHome(home) + u"/applications"_s, configHome(home) + u"/autostart"_s};
    roots.removeDuplicates();
    return roots;
}

// The comparison is by exact text, so the root must be spelled as standardRoots and patternRoots
// return it, without a trailing slash.
bool Platform::isTwoLevelRoot(const QString& root, const QString& home) const {
    if (kind == Kind::macOS) {
        return root == home + u"/Library/Application Support"_s || root == system(u"/Library/Application Support"_s);
    }
    return root == configHome(home) || root == dataHome(home);
}

// The identifier is pasted in unchanged and must not be empty: an empty one would turn several
// candidates into the shared folders themselves, such as ~/Library/Caches/. The results are only
// possible paths, and the caller has to test whether they exist.
QStringList Platform::directCandidates(const QString& home, const QString& id) const {
    if (kind == Kind::macOS) {
        return {home + u"/Library/Preferences/"_s + id + u".plist"_s,
                home + u"/Library/Caches/"_s + id,
                home + u"/Library/Application Support/"_s + id,
                home + u"/Library/Containers/"_s + id,
                home + u"/Library/Group Containers/"_s + id,
                home + u"/Library/Application Scripts/"_s + id,
                home + u"/Library/Saved Application State/"_s + id + u".savedState"_s,
                home + u"/Library/LaunchAgents/"_s + id + u".plist"_s,
                home + u"/Library/WebKit/"_s + id,
                home + u"/Library/HTTPStorages/"_s + id,
                home + u"/Library/Cookies/"_s + id,
                home + u"/Library/Mobile Documents/"_s + id,
                system(u"/Library/Preferences/"_s) + id + u".plist"_s,
                system(u"/Library/Application Support/"_s) + id,
                system(u"/Library/LaunchAgents/"_s) + id + u".plist"_s,
                system(u"/Library/LaunchDaemons/"_s) + id + u".plist"_s,
                system(u"/Library/PrivilegedHelperTools/"_s) + id,
                system(u"/Library/SystemExtensions/"_s) + id};
    }
    QStringList candidates;
    const QStringList programs = programRoots(home);
    for (const QString& root : allowedRoots(home, ScanProfile::fast)) {
        // Skips the folders that hold programs. For org.example.App the remaining roots give paths
        // such as ~/.config/org.example.App and ~/.var/app/org.example.App.
        if (root == home + u"/Applications"_s || programs.contains(root)) continue;
        candidates << root + u'/' + id;
    }
    // Desktop entries carry a suffix and sit one level deeper, so the loop over the roots does not
    // produce them.
    candidates << dataHome(home) + u"/applications/"_s + id + u".desktop"_s
               << configHome(home) + u"/autostart/"_s + id + u".desktop"_s;
    return candidates;
}

QStringList Platform::helperFolders(const QString& home) const {
    if (kind != Kind::macOS) return {};
    return {system(u"/Library/PrivilegedHelperTools"_s), system(u"/Library/LaunchDaemons"_s),
            system(u"/Library/LaunchAgents"_s), home + u"/Library/LaunchAgents"_s};
}

QStringList Platform::extendedRoots(const QString& home) const {
    if (kind != Kind::macOS) return {};
    QStringList roots;
    for (const QString& literal :
         {u"/Library/Preferences/ByHost"_s, u"/Library/WebKit"_s, u"/Library/HTTPStorages"_s, u"/Library/Cookies"_s,
          u"/Library/Autosave Information"_s, u"/Library/Logs/DiagnosticReports"_s, u"/Library/CloudStorage"_s,
          u"/Library/Mobile Documents"_s, u"/Library/Application Support/Google/Chrome"_s,
          u"/Library/Application Support/BraveSoftware/Brave-Browser"_s, u"/Library/Application Support/Firefox/Profiles"_s}) {
        roots << home + literal;
    }
    for (const QString& literal : {u"/Library/Frameworks"_s, u"/Library/Internet Plug-Ins"_s, u"/Library/Audio/Plug-Ins"_s,
                                   u"/Library/QuickLook"_s, u"/Library/PreferencePanes"_s, u"/Library/ScriptingAdditions"_s,
                                   u"/Library/StartupItems"_s}) {
        roots << system(literal);
    }
    // Taken from boundedWalkRoot so that this entry and that method's answer stay the same text,
    // and a caller can recognise it in the list.
    roots << boundedWalkRoot();
    return roots;
}

// Empty outside macOS, so a caller must test for that before walking the result.
QString Platform::boundedWalkRoot() const {
    return kind == Kind::macOS ? system(u"/private/var/folders"_s) : QString();
}

QStringList Platform::patternRoots(const QString& home) const {
    // On freedesktop the pattern pass covers the same folders as standardRoots. The macOS list
    // below holds the folders of standardRoots plus /Library/Extensions, with the system folders
    // first.
    if (kind != Kind::macOS) return standardRoots(home);
    QStringList roots;
    for (const QString& literal :
         {u"/Library/Application Support"_s, u"/Library/LaunchAgents"_s, u"/Library/LaunchDaemons"_s,
          u"/Library/PrivilegedHelperTools"_s, u"/Library/Preferences"_s, u"/Library/Caches"_s, u"/Library/Logs"_s,
          u"/Library/Extensions"_s, u"/Library/SystemExtensions"_s, u"/Library/LoginItems"_s,
          u"/private/var/db/receipts"_s}) {
        roots << system(literal);
    }
    for (const QString& literal :
         {u"/Library/Application Support"_s, u"/Library/LaunchAgents"_s, u"/Library/Preferences"_s, u"/Library/Caches"_s,
          u"/Library/Logs"_s, u"/Library/Containers"_s, u"/Library/Group Containers"_s,
          u"/Library/Saved Application State"_s, u"/Library/Application Scripts"_s}) {
        roots << home + literal;
    }
    return roots;
}

// The files to look for in these folders end in launchItemSuffix(), so a change of platform branch
// in one method needs the same change in the other.
QStringList Platform::launchFolders(const QString& home) const {
    if (kind != Kind::macOS) return {configHome(home) + u"/autostart"_s};
    return {system(u"/Library/LaunchDaemons"_s), system(u"/Library/LaunchAgents"_s), home + u"/Library/LaunchAgents"_s};
}

QString Platform::launchItemSuffix() const { return kind == Kind::macOS ? u".plist"_s : u".desktop"_s; }

QStringList Platform::applicationSearchFolders(const QString& home) const {
    if (kind == Kind::macOS) return {system(u"/Applications"_s), home + u"/Applications"_s};
    return {home + u"/Applications"_s};
}

// The same folders as applicationSearchFolders, but with a trailing slash for prefix tests:
// /Applications/ matches what is inside the folder, and neither the folder itself nor a sibling
// such as /Applications2.
QStringList Platform::applicationPrefixes(const QString& home) const {
    if (kind == Kind::macOS) return {system(u"/Applications/"_s), home + u"/Applications/"_s};
    return {home + u"/Applications/"_s};
}

// Every text starts with an empty prefix, so callers must check for the empty result outside macOS
// before using it in a prefix test.
QString Platform::privilegedHelperPrefix() const {
    return kind == Kind::macOS ? system(u"/Library/PrivilegedHelperTools/"_s) : QString();
}

// The folder of boundedWalkRoot with a trailing slash; the two must name the same place.
QString Platform::temporaryFoldersPrefix() const {
    return kind == Kind::macOS ? system(u"/private/var/folders/"_s) : QString();
}

QStringList Platform::systemApplicationPrefixes() const {
    if (kind == Kind::macOS) return {system(u"/System/Applications/"_s), system(u"/System/Library/"_s)};
    return {};
}

// A folder added here joins allowedRoots and at the same time drops out of directCandidates and
// directNameRoots, which filter by this list.
QStringList Platform::programRoots(const QString& home) const {
    if (kind == Kind::macOS) return {};
    return {home + u"/.local/bin"_s, home + u"/bin"_s};
}

QStringList Platform::applicationEntryFolders(const QString& home) const {
    if (kind == Kind::macOS) return {};
    // applicationEntries reads these folders, and readDesktopEntryOwnedFiles uses the result to
    // see whether another application needs the same program or icon. Without one of them, a file
    // shared only with an entry there would look unshared and could become a target. The Flatpak
    // exports in the home lie below a protected prefix but are still read for this reason.
    QStringList folders{dataHome(home) + u"/applications"_s, system(u"/usr/local/share/applications"_s),
                        system(u"/usr/share/applications"_s), dataHome(home) + u"/flatpak/exports/share/applications"_s,
                        system(u"/var/lib/flatpak/exports/share/applications"_s)};
    folders.removeDuplicates();
    return folders;
}

// With the empty result on macOS, iconFiles finds nothing.
QString Platform::userIconFolder(const QString& home) const {
    return kind == Kind::macOS ? QString() : dataHome(home) + u"/icons"_s;
}

QStringList Platform::directNameRoots(const QString& home) const {
    if (kind == Kind::macOS) return {};
    QStringList roots = allowedRoots(home, ScanProfile::fast);
    // What is left are the four XDG folders and ~/.var/app, to which the entry and autostart
    // folders are added below.
    roots.removeAll(home + u"/Applications"_s);
    for (const QString& programs : programRoots(home)) roots.removeAll(programs);
    roots << dataHome(home) + u"/applications"_s << configHome(home) + u"/autostart"_s;
    return roots;
}

}  // namespace velmoras::DeepUninstallNative
