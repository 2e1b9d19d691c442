/*
 * Builds the list of installed applications from bundles on macOS, or from desktop entries,
 * Flatpaks and AppImages in the freedesktop layout. collectApplications chooses between the two by
 * the layout option, and mergeHomebrew then adds casks and formulae to the list it is given.
 * Package owners, versions and Flatpak rows come from commands run through the shared runner,
 * which the constructor fills in when the caller left it unset. Measured sizes pass through the
 * caller's cache, keyed by the lower-cased resolved path, so a later pass with the same cache does
 * not walk the same folders again.
 */
#include "Velmoras/uninstall/engine/ApplicationInventory.h"

#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/platform/PropertyList.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/DesktopEntryFile.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString standardized(const QString& path) { return path.isEmpty() ? QString() : QDir::cleanPath(path); }

// A relative XDG_DATA_HOME is ignored, as the base directory specification asks: "data" gives home
// + "/.local/share", while "/srv/data/" gives "/srv/data".
QString dataHome(const QString& home) {
    const QString value = qEnvironmentVariable("XDG_DATA_HOME");
    return (!value.isEmpty() && QDir::isAbsolutePath(value)) ? QDir::cleanPath(value) : home + u"/.local/share"_s;
}

// The user's folder must stay first, because desktopEntries lets the first folder win an id.
// removeDuplicates keeps the first occurrence, so a system list that names the user's folder again
// does not move it back.
QStringList defaultApplicationFolders(const QString& home) {
    QStringList folders{dataHome(home) + u"/applications"_s};
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = u"/usr/local/share:/usr/share"_s;
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir)) folders.append(QDir::cleanPath(dir) + u"/applications"_s);
    }
    folders.removeDuplicates();
    return folders;
}

// Launcher maps in collectDesktopApplications hold pointers to these records, so the list that
// owns them must not change while they are in use.
struct FoundEntry {
    QString id;    // desktop-file id without ".desktop"
    QString path;  // the file
    DesktopEntryFile entry;
    bool user = false;
};

// The application entries of the folders, the first folder's id winning (a hidden entry there
// removes the id).
QList<FoundEntry> desktopEntries(const QStringList& folders, const QString& userFolder) {
    // The user flag is a plain string comparison with userFolder, so both folders have to be
    // spelled alike. A folder that does not exist yields no files and is passed over.
    QList<FoundEntry> found;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        QStringList files;
        QDirIterator it(folder, {u"*.desktop"_s}, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) files.append(it.next());
        // Sorting fixes the winner when two files of one folder map to the same id: "a-b.desktop"
        // and "a/b.desktop" both give "a-b", and the first sorts ahead because "-" comes before
        // "/".
        std::sort(files.begin(), files.end());
        for (const QString& file : files) {
            // The id follows the desktop entry rule for subfolders: "kde/viewer.desktop" below the
            // folder becomes "kde-viewer.desktop", and chopping the 8 characters of ".desktop"
            // leaves "kde-viewer".
            QString id = QDir(folder).relativeFilePath(file);
            id.replace(u'/', u'-');
            id.chop(8);
            if (id.isEmpty() || seen.contains(id)) continue;
            // The id is claimed before the file is read. Were it claimed only after the checks
            // below, a user's hidden or unreadable entry would let the system entry of the same id
            // show up again.
            seen.insert(id);
            const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(file);
            if (!entry || !entry->isShownApplication()) continue;
            found.append({id, standardized(file), *entry, folder == userFolder});
        }
    }
    return found;
}

// dpkg-query -S for every path at once: the owning package of each.
QHash<QString, QString> owningPackages(UninstallCommandRunner& runner, const QStringList& paths) {
    // Asking for every path in one call avoids a process per entry. With no paths the command is
    // not started at all.
    QHash<QString, QString> owners;
    if (paths.isEmpty()) return owners;
    const CommandResult result = runner.runProgram(u"dpkg-query"_s, QStringList{u"-S"_s} + paths, 20);
    // The exit code is not consulted: dpkg-query reports failure as soon as one path has no owner,
    // yet still prints the lines for the paths it did find.
    for (const QString& line : splitJournalLines(result.output)) {
        if (line.startsWith(u"diversion "_s)) continue;
        // The separator is a colon followed by a blank, so an architecture suffix stays with the
        // package: "viewer:amd64: /usr/share/applications/viewer.desktop" splits after "amd64".
        // When several packages share a path, as in "a, b: /path", the first one is taken.
        const qsizetype separator = line.indexOf(u": "_s);
        if (separator <= 0) continue;
        const QString package = line.left(separator).split(u',').first().trimmed();
        const QString path = line.mid(separator + 2).trimmed();
        if (!package.isEmpty() && !owners.contains(path)) owners.insert(path, package);
    }
    return owners;
}

// A size of 0 means that dpkg gave no usable figure; the caller then measures the entry's path
// instead.
struct PackageFacts {
    QString version;
    qint64 sizeBytes = 0;
};

QHash<QString, PackageFacts> packageFacts(UninstallCommandRunner& runner, const QStringList& packages) {
    QHash<QString, PackageFacts> facts;
    if (packages.isEmpty()) return facts;
    // The doubled backslashes hand a literal \t and \n to dpkg-query, which expands them itself,
    // giving one tab-separated line per package.
    const CommandResult result = runner.runProgram(
        u"dpkg-query"_s, QStringList{u"-W"_s, u"-f=${Package}\\t${Version}\\t${Installed-Size}\\n"_s} + packages, 20);
    for (const QString& line : splitJournalLines(result.output)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 3 || fields.at(0).isEmpty()) continue;
        PackageFacts fact;
        fact.version = fields.at(1).trimmed();
        bool ok = false;
        // Installed-Size is counted in KiB, so "2048" becomes 2097152 bytes. An empty or
        // non-numeric field leaves the size at 0.
        const qint64 kib = fields.at(2).trimmed().toLongLong(&ok);
        if (ok && kib > 0) fact.sizeBytes = kib * 1024;
        QString name = fields.at(0).trimmed();
        facts.insert(name, fact);
        const qsizetype colon = name.indexOf(u':');
        if (colon > 0) facts.insert(name.left(colon), fact);
    }
    return facts;
}

struct FlatpakRow {
    QString id;
    QString name;
    QString version;
    QString installation;
};

QList<FlatpakRow> flatpakApps(UninstallCommandRunner& runner) {
    const CommandResult result = runner.runProgram(
        u"flatpak"_s, {u"list"_s, u"--app"_s, u"--columns=application,name,version,installation"_s}, 20);
    QList<FlatpakRow> rows;
    // A missing or failing flatpak simply contributes no applications; the rest of the inventory
    // goes on.
    if (result.exitCode != 0) return rows;
    for (const QString& line : splitJournalLines(result.output)) {
        const QStringList fields = line.split(u'\t');
        if (fields.isEmpty() || fields.at(0).trimmed().isEmpty()) continue;
        FlatpakRow row;
        row.id = fields.at(0).trimmed();
        // The id later becomes a folder name below the installation's folder, so a row whose id
        // holds a slash, a blank or another character outside this set is dropped.
        if (!QRegularExpression(u"^[A-Za-z0-9_.-]+$"_s).match(row.id).hasMatch()) continue;
        // value() returns an empty string for a column that is missing, so a row with nothing but
        // an id is still kept; at() would run past the end of the list.
        row.name = fields.value(1).trimmed();
        row.version = fields.value(2).trimmed();
        row.installation = fields.value(3).trimmed();
        rows.append(row);
    }
    return rows;
}

// Resolving links first lets a link and its target share one cache entry. A path that cannot be
// resolved is used as it stands, and a result of 0 is cached like any other size.
qint64 cachedSize(const QString& path, BundleSizeCache& cache) {
    QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty()) resolved = path;
    const QString key = resolved.toLower();
    if (cache.contains(key)) return cache.value(key);
    const qint64 size = ApplicationInventory::measureAppBundleSize(resolved);
    cache.insert(key, size);
    return size;
}

}  // namespace

// Only the layout depends on the build platform. Runner and home stay unset here and get their
// defaults in the ApplicationInventory constructor.
ApplicationInventoryOptions ApplicationInventoryOptions::forCurrentSystem() {
    ApplicationInventoryOptions options;
#if defined(Q_OS_MACOS)
    options.layout = Layout::macOS;
#endif
    return options;
}

// The collecting methods dereference the runner and build paths from home without further checks,
// so both must be set here.
ApplicationInventory::ApplicationInventory(ApplicationInventoryOptions options) : options_(std::move(options)) {
    if (!options_.runner) options_.runner = UninstallCommandRunner::system();
    if (options_.home.isEmpty()) options_.home = QDir::cleanPath(QDir::homePath());
}

// lstat does not follow a link, so a path that is itself a link is measured as the link; the
// callers in this class pass the resolved path where there is one.
qint64 ApplicationInventory::measureAppBundleSize(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    if (!S_ISDIR(info.st_mode)) {
        // st_blocks counts units of 512 bytes: a 100-byte file that occupies 8 blocks counts as
        // 4096. When no blocks are reported, the length from st_size is used.
        const qint64 allocated = static_cast<qint64>(info.st_blocks) * 512;
        const qint64 chosen = allocated > 0 ? allocated : static_cast<qint64>(info.st_size);
        if (chosen > 0) return chosen;
    }
    qint64 total = 0;
    FileWalker walker;
    walker.walk(path, [&total](const FileEntry& entry) {
        // Folders and links add nothing; only regular files count, each by allocated size or, when
        // that is 0, by length.
        if (!entry.isRegular()) return;
        total += entry.allocatedSize > 0 ? entry.allocatedSize : entry.size;
    });
    return total > 0 ? total : 0;
}

// The stable sort keeps applications whose names compare equal in the order in which they were
// collected.
void ApplicationInventory::sortByName(QList<InstalledApp>& list) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(),
                     [&](const InstalledApp& a, const InstalledApp& b) { return collator.compare(a.name, b.name) < 0; });
}

// The flag is assigned for every application, not just set, so a list marked earlier loses flags
// that are out of date.
void ApplicationInventory::markRunning(QList<InstalledApp>& list, const RunningAppIdentitySets& sets) {
    for (InstalledApp& app : list) app.isRunning = isInstalledAppRunning(app, sets);
}

QList<InstalledApp> ApplicationInventory::collectApplications(BundleSizeCache& cache) const {
    return options_.layout == ApplicationInventoryOptions::Layout::macOS ? collectBundles(cache)
                                                                         : collectDesktopApplications(cache);
}

QList<InstalledApp> ApplicationInventory::collectBundles(BundleSizeCache& cache) const {
    // Order matters here: a bundle reachable from two roots is listed under the path of the first.
    const QStringList roots = options_.bundleRoots.value_or(
        QStringList{u"/Applications"_s, options_.home + u"/Applications"_s, u"/System/Applications"_s});
    QList<InstalledApp> list;
    QSet<QString> seen;
    for (const QString& root : roots) {
        if (!QFileInfo(root).isDir()) continue;
        // Depth is counted in path components relative to the root: with "/Applications" (1
        // component), "/Applications/Tools/Viewer.app" has 3 and so lies at depth 2.
        const int rootDepth = static_cast<int>(QDir::cleanPath(root).split(u'/', Qt::SkipEmptyParts).size());
        QStringList bundles;
        FileWalkOptions walkOptions;
        walkOptions.sorted = true;
        // Bundles are found, not entered; hidden folders are skipped; nothing below depth 6.
        walkOptions.prune = [&](const FileEntry& entry) {
            if (entry.depth == 0) return false;
            if (entry.name.startsWith(u'.')) return true;
            const int depth = static_cast<int>(entry.path.split(u'/', Qt::SkipEmptyParts).size()) - rootDepth;
            if (depth >= 7) return true;
            // The callback collects as well as prunes. Returning true for a bundle keeps the walk
            // out of it, so applications nested inside another bundle are not listed on their own.
            if (entry.name.toLower().endsWith(u".app"_s)) {
                bundles.append(entry.path);
                return true;
            }
            return false;
        };
        FileWalker(walkOptions).walk(root, [&](const FileEntry& entry) {
            // This visitor picks up .app entries that the walker does not report as directories.
            // Should a path arrive through both callbacks, the seen set below reduces it to one.
            if (entry.depth == 0 || entry.isDirectory() || entry.name.startsWith(u'.')) return;
            if (!entry.name.toLower().endsWith(u".app"_s)) return;
            const int depth = static_cast<int>(entry.path.split(u'/', Qt::SkipEmptyParts).size()) - rootDepth;
            if (depth < 7) bundles.append(entry.path);
        });
        for (const QString& bundlePath : bundles) {
            const QString path = standardized(bundlePath);
            const QString resolved = QFileInfo(path).canonicalFilePath();
            // The key is lower-cased and resolved in the same way as in cachedSize, and serves
            // both to drop repeats and to look up the size.
            const QString key = (resolved.isEmpty() ? path : resolved).toLower();
            if (seen.contains(key)) continue;
            seen.insert(key);
            InstalledApp app;
            app.path = path;
            app.name = OutputParser::lastPathComponent(path);
            app.name.remove(u".app"_s);
            const std::optional<QVariantMap> plist = PropertyList::readDictionaryFile(path + u"/Contents/Info.plist"_s);
            if (plist) {
                // The type is checked because a property list may hold a number or an array under
                // these keys; such a value is passed over. The display name goes before the bundle
                // name, and without either the folder's name stays.
                if (plist->value(u"CFBundleDisplayName"_s).typeId() == QMetaType::QString) {
                    app.name = plist->value(u"CFBundleDisplayName"_s).toString();
                } else if (plist->value(u"CFBundleName"_s).typeId() == QMetaType::QString) {
                    app.name = plist->value(u"CFBundleName"_s).toString();
                }
            }
            if (app.name.compare(u"Creative Cloud"_s, Qt::CaseInsensitive) == 0 && path.contains(u"adobe"_s, Qt::CaseInsensitive)) {
                app.name = u"Adobe Creative Cloud"_s;
            }
            const QVariant identifier = plist ? plist->value(u"CFBundleIdentifier"_s) : QVariant();
            // Without a usable identifier the path stands in, so bundleID is never empty.
            app.bundleID = identifier.typeId() == QMetaType::QString && !identifier.toString().isEmpty() ? identifier.toString() : path;
            const QVariant version = plist ? plist->value(u"CFBundleShortVersionString"_s) : QVariant();
            app.version = version.typeId() == QMetaType::QString ? version.toString() : QString();
            app.icon = path;
            if (cache.contains(key)) {
                app.sizeBytes = cache.value(key);
            } else {
                app.sizeBytes = measureAppBundleSize(resolved.isEmpty() ? path : resolved);
                cache.insert(key, app.sizeBytes);
            }
            // Joining identifier and path keeps two copies of one application in different folders
            // apart.
            app.id = app.bundleID + app.path;
            list.append(app);
        }
    }
    return list;
}

QList<InstalledApp> ApplicationInventory::collectDesktopApplications(BundleSizeCache& cache) const {
    const QString& home = options_.home;
    const QStringList folders = options_.applicationFolders.value_or(defaultApplicationFolders(home));
    const QString userFolder = options_.userApplicationFolder.value_or(dataHome(home) + u"/applications"_s);
    const QString userFlatpak = options_.userFlatpakFolder.value_or(dataHome(home) + u"/flatpak/app"_s);
    const QString systemFlatpak = options_.systemFlatpakFolder.value_or(u"/var/lib/flatpak/app"_s);
    QList<InstalledApp> list;

    const QList<FoundEntry> entries = desktopEntries(folders, userFolder);
    // An entry that launches an AppImage of the AppImage folder is that AppImage's launcher: the
    // application is listed once, as the AppImage, under the entry's name and icon.
    const QString appImages = QDir::cleanPath(options_.appImageFolder.value_or(home + u"/Applications"_s));
    // The pointers refer to elements of entries, which is const and outlives this map, so they
    // stay valid to the end of the method.
    QHash<QString, const FoundEntry*> appImageLaunchers;
    for (const FoundEntry& found : entries) {
        QString program = found.entry.program();
        // mid(1) drops only the tilde and keeps the slash: with home "/home/u",
        // "~/Applications/V.AppImage" becomes "/home/u/Applications/V.AppImage".
        if (program.startsWith(u"~/"_s)) program = home + program.mid(1);
        if (!program.startsWith(u'/')) continue;
        program = QDir::cleanPath(program);
        // The slash added to the folder keeps out neighbours such as "/home/u/ApplicationsOld".
        // The cleaned path is the key, and it has to equal the path built in the AppImage loop
        // below for the lookup there to succeed.
        if (!program.endsWith(u".AppImage"_s, Qt::CaseInsensitive) || !program.startsWith(appImages + u'/')) continue;
        // When several entries start the same AppImage, the first found supplies the name and
        // icon.
        if (!QFileInfo(program).isFile() || appImageLaunchers.contains(program)) continue;
        appImageLaunchers.insert(program, &found);
    }
    QSet<const FoundEntry*> launchers;
    for (const FoundEntry* launcher : std::as_const(appImageLaunchers)) launchers.insert(launcher);
    QStringList systemPaths;
    for (const FoundEntry& found : entries) {
        // Flatpak's exported entries are listed from flatpak itself.
        if (!found.user && found.entry.flatpakAppId.isEmpty() && !found.path.contains(u"/flatpak/exports/"_s)) {
            systemPaths.append(found.path);
        }
    }
    // Owners are looked up by found.path later on, so the paths are passed to dpkg-query exactly
    // as they are stored in the entries.
    const QHash<QString, QString> owners = owningPackages(*options_.runner, systemPaths);
    QStringList packages;
    for (const QString& package : owners) {
        if (!packages.contains(package)) packages.append(package);
    }
    const QHash<QString, PackageFacts> facts = packageFacts(*options_.runner, packages);

    for (const FoundEntry& found : entries) {
        if (!found.entry.flatpakAppId.isEmpty() || found.path.contains(u"/flatpak/exports/"_s)) continue;
        if (launchers.contains(&found)) continue;
        InstalledApp app;
        app.name = found.entry.name.isEmpty() ? found.id : found.entry.name;
        app.path = found.path;
        app.bundleID = found.id;
        if (!found.entry.icon.isEmpty()) app.icon = found.entry.icon;
        if (found.user) {
            // For a user's own entry the size is that of the .desktop file itself, not of the
            // program it starts.
            app.sizeBytes = cachedSize(found.path, cache);
        } else {
            const QString package = owners.value(found.path);
            if (package.isEmpty()) continue;  // an entry no package owns is not ours to remove
            const PackageFacts fact = facts.value(package);
            app.version = fact.version;
            app.sizeBytes = fact.sizeBytes > 0 ? fact.sizeBytes : cachedSize(found.path, cache);
            app.installSource = InstalledAppInstallSource::systemPackage(package);
        }
        app.id = app.bundleID + app.path;
        list.append(app);
    }

    for (const FlatpakRow& row : flatpakApps(*options_.runner)) {
        InstalledApp app;
        // Only the installation named "user" maps to the user's folder; any other name, or an
        // empty one, maps to the system folder.
        const QString deploy = (row.installation == u"user"_s ? userFlatpak : systemFlatpak) + u'/' + row.id;
        app.name = row.name.isEmpty() ? row.id : row.name;
        app.path = deploy;
        app.bundleID = row.id;
        app.version = row.version;
        app.icon = row.id;
        // A deploy folder that is absent counts as 0 and stays out of the cache, so it can still
        // be measured once it exists.
        app.sizeBytes = QFileInfo::exists(deploy) ? cachedSize(deploy, cache) : 0;
        app.installSource = InstalledAppInstallSource::flatpak(row.id);
        app.id = app.bundleID + app.path;
        list.append(app);
    }

    QDir dir(appImages);
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!name.endsWith(u".AppImage"_s, Qt::CaseInsensitive)) continue;
        InstalledApp app;
        app.path = standardized(dir.filePath(name));
        // The 9 characters are those of ".AppImage", whatever their case: "Viewer-2.1.AppImage"
        // gives "Viewer-2.1" unless a launcher supplies a better name.
        app.name = name.left(name.size() - 9);
        if (const FoundEntry* launcher = appImageLaunchers.value(app.path)) {
            if (!launcher->entry.name.isEmpty()) app.name = launcher->entry.name;
            if (!launcher->entry.icon.isEmpty()) app.icon = launcher->entry.icon;
        }
        // An AppImage has no identifier of its own here, so its path fills that role.
        app.bundleID = app.path;
        app.sizeBytes = cachedSize(app.path, cache);
        app.id = app.bundleID + app.path;
        list.append(app);
    }
    return list;
}

// Casks are merged before formulae are appended, both into the same list and cache. With homebrew
// switched off, no command runs and the list stays untouched.
std::pair<int, int> ApplicationInventory::mergeHomebrew(QList<InstalledApp>& list, BundleSizeCache& cache) const {
    if (!options_.homebrew) return {0, 0};
    HomebrewInventoryEnvironment environment;
    environment.measure = &ApplicationInventory::measureAppBundleSize;
    environment.formulaIcon = options_.layout == ApplicationInventoryOptions::Layout::macOS
                                  ? (QFileInfo::exists(u"/System/Applications/Utilities/Terminal.app"_s)
                                         ? std::optional<QString>(u"/System/Applications/Utilities/Terminal.app"_s)
                                         : std::nullopt)
                                  : std::optional<QString>(u"utilities-terminal"_s);
    const int casks = Homebrew::mergeHomebrewCasks(Homebrew::listHomebrewCasks(*options_.runner), list, cache, environment);
    const QList<HomebrewFormulaEntry> formulae = Homebrew::listHomebrewFormulae(*options_.runner);
    // The prefixes are asked for only when there are formulae, which saves a command otherwise.
    const int formulas =
        formulae.isEmpty() ? 0 : Homebrew::appendHomebrewFormulaApps(formulae, Homebrew::homebrewPrefixes(*options_.runner), list, cache, environment);
    return {casks, formulas};
}

}  // namespace velmoras
