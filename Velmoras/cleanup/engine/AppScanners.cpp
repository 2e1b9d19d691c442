/*
 * Looks for what applications leave behind or do not need: data folders without an application,
 * language folders, and launch definitions with their related files. Each scan returns ScanItem
 * entries and only reads the disk. The residue and ghost scans compare folder names or labels with
 * the identifiers from installedApplicationIndex(), while the language scan walks the bundles
 * themselves and uses readBundle() and the signature check to pass over system ones. Finished
 * lists are sorted by size, largest first.
 */
#include "Velmoras/cleanup/engine/AppScanners.h"

#include "Velmoras/cleanup/engine/CleanupPathRules.h"
#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/cleanup/engine/ScanWalk.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/platform/PropertyList.h"


#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace sp = scanprimitives;

namespace {

QStringList applicationFolders(const ScanContext& context) {
    return {context.system(u"/Applications"_s), context.home + u"/Applications"_s};
}

// Gives "com.acme.app" for "com.acme.app.helper"; an identifier of three parts or fewer comes back
// unchanged.
QString threePartPrefix(const QString& identifier) { return identifier.split(u'.').mid(0, 3).join(u'.'); }

// Compares by the first three parts in both directions, so "com.acme.app.helper" is related to an
// installed "com.acme.app.main". The prefix test does not stop at a dot, so "com.acme.app" also
// covers "com.acme.apps". A wide match here means that fewer things are reported as left over.
bool relatedToInstalled(const QString& n, const QSet<QString>& installed) {
    if (installed.contains(n)) return true;
    const QString pn = threePartPrefix(n);
    for (const QString& x : installed)
        if (x.startsWith(pn) || n.startsWith(threePartPrefix(x))) return true;
    return false;
}

}  // namespace

// Returns nothing only when the path is not a directory. A missing or unreadable Info.plist still
// gives a bundle, with an empty dictionary and identifier, so callers have to check the identifier
// themselves.
std::optional<BundleInfo> readBundle(const QString& bundlePath) {
    if (!sp::isDirectory(bundlePath)) return std::nullopt;
    BundleInfo bundle;
    if (auto info = PropertyList::readDictionaryFile(bundlePath + u"/Contents/Info.plist"_s)) bundle.info = *info;
    bundle.identifier = bundle.info.value(u"CFBundleIdentifier"_s).toString();
    return bundle;
}

// Collects the identifiers of installed applications and a lookup from lower-case names to
// identifiers. On a Mac it reads the bundles directly inside the two application folders,
// elsewhere it takes the list supplied by the context; without that list the index is empty.
// Applications without an identifier are left out.
InstalledApplicationIndex installedApplicationIndex(const ScanContext& context) {
    InstalledApplicationIndex index;
    const auto add = [&index](const QString& id, const QString& fileName, const QString& name) {
        index.bundleIdentifiers.insert(id);
        if (!fileName.isEmpty()) index.names.insert(fileName.toLower(), id);
        if (!name.isEmpty()) index.names.insert(name.toLower(), id);
        // The last part of the identifier serves as a further name: "org.mozilla.firefox" can be
        // found as "firefox".
        index.names.insert(id.split(u'.').last().toLower(), id);
    };
    if (!context.isMac()) {
        if (!context.installedApplications) return index;
        for (const InstalledApplicationEntry& app : context.installedApplications->list())
            if (!app.identifier.isEmpty()) add(app.identifier, app.fileName, app.name);
        return index;
    }
    for (const QString& folder : applicationFolders(context)) {
        const std::optional<QStringList> names = sp::listNames(folder);
        if (!names) continue;
        for (const QString& name : *names) {
            if (!name.endsWith(u".app"_s)) continue;
            const std::optional<BundleInfo> bundle = readBundle(folder + u'/' + name);
            if (!bundle || bundle->identifier.isEmpty()) continue;
            // Only a real string is taken as the name, because toString() would also turn a number
            // into text. The file name loses the 4 characters of ".app".
            const QVariant bundleName = bundle->info.value(u"CFBundleName"_s);
            add(bundle->identifier, name.left(name.size() - 4),
                bundleName.typeId() == QMetaType::QString ? bundleName.toString() : QString());
        }
    }
    return index;
}

// Reports data folders whose name looks like an application identifier but belongs to no installed
// application. A folder must also be at least 30 days old by its modification date and at least 1
// MiB (1048576 bytes) in size. The cheap name tests come first, so that only the remaining
// candidates have their whole tree measured.
QList<ScanItem> scanAppSupportResidueItems(const ScanContext& context) {
    static const std::array prefixes{u"com.", u"org.", u"io.", u"net.", u"dev.", u"me."};
    const QString base =
        context.isMac() ? context.home + u"/Library/Application Support"_s : context.home + u"/.var/app"_s;
    QList<ScanItem> items;
    const std::optional<QStringList> names = sp::listNames(base);
    if (!names) return items;
    const QSet<QString> installed = installedApplicationIndex(context).bundleIdentifiers;
    const QString own = context.ownBundleIdentifier.toLower();
    const QDateTime now = context.currentTime();
    for (const QString& name : *names) {
        // Cancelling ends the loop only; the items found so far are still sorted and returned.
        if (context.isCancelled()) break;
        const QString path = base + u'/' + name;
        if (!sp::isDirectory(path) || name.startsWith(u'.')) continue;
        const QString lower = name.toLower();
        if (std::none_of(prefixes.begin(), prefixes.end(), [&](QStringView p) { return lower.startsWith(p); })) continue;
        // These vendors' folders are passed over even when no matching application is installed.
        if (lower.startsWith(u"com.apple."_s) || lower == own || lower.startsWith(u"com.google."_s) ||
            lower.startsWith(u"com.microsoft."_s) || lower.startsWith(u"org.mozilla."_s))
            continue;
        // The added dot makes whole parts count. An installed "com.acme.app" claims the folders
        // "com.acme.app.helper" and "com.acme", but not "com.acme.application".
        bool claimed = installed.contains(name);
        for (auto it = installed.cbegin(); !claimed && it != installed.cend(); ++it)
            claimed = it->startsWith(name + u'.') || name.startsWith(*it + u'.');
        if (claimed) continue;
        if (sp::ageInWholeDays(sp::modificationDate(path), now) < 30) continue;
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        if (size < 1048576) continue;
        items.append(ScanItem(path, size, ScanCategory::appSupportResidue, false));
    }
    sp::sortBySizeDescending(items);
    return items;
}

// Does not descend into a bundle once it is found, so an application nested inside another one is
// not listed separately; its files are reached through the outer bundle.
QStringList findApplicationBundles(const ScanContext& context, const QString& root) {
    QStringList found;
    scanWalk(context, root, {}, [&](const FileEntry& e) {
        if (e.name.toLower().endsWith(u".app"_s)) {
            found.append(e.path);
            return WalkStep::skipDescendants;
        }
        return WalkStep::next;
    });
    return found;
}

// Runs codesign twice: the first call has to verify the code, and only then is the second asked
// for the signing details.
bool isAppleSignedCode(const ScanContext& context, const QString& path) {
    const CommandResult verify =
        context.tool(u"/usr/bin/codesign"_s, {u"--verify"_s, u"--deep"_s, u"--quiet"_s, path}, 6);
    if (verify.exitCode != 0) return false;
    const CommandResult details = context.tool(u"/usr/bin/codesign"_s, {u"-dvv"_s, path}, 6);
    // codesign writes its details to the error stream, so both streams are joined before the
    // search. No text at all gives false.
    QStringList parts;
    if (!details.output.isEmpty()) parts.append(details.output);
    if (!details.error.isEmpty()) parts.append(details.error);
    const QString text = parts.join(u'\n');
    if (text.isEmpty()) return false;
    return text.contains(u"Authority=Apple"_s) || text.contains(u"Authority=Software Signing"_s);
}

// Decides by the cheapest evidence available: first the location, then the identifier, and the
// signature only when there is no identifier. An identifier settles the answer either way, so
// codesign does not run for most bundles that declare one outside the system folders.
bool isSystemApplication(const ScanContext& context, const QString& bundlePath) {
    const QString stripped = bundlePath.mid(context.systemPrefix.size());
    if (bundlePath.startsWith(context.systemPrefix) &&
        (stripped.startsWith(u"/System/Applications/"_s) || stripped.startsWith(u"/System/Library/"_s)))
        return true;
    const std::optional<BundleInfo> bundle = readBundle(bundlePath);
    if (!bundle) return isAppleSignedCode(context, bundlePath);
    if (!bundle->identifier.isEmpty()) return bundle->identifier.startsWith(u"com.apple."_s);
    const QString executable = bundle->info.value(u"CFBundleExecutable"_s).toString();
    if (!executable.isEmpty()) {
        const QString binary = bundlePath + u"/Contents/MacOS/"_s + executable;
        if (sp::exists(binary) && isAppleSignedCode(context, binary)) return true;
    }
    return isAppleSignedCode(context, bundlePath);
}

// Gives the lower-case forms under which a language may be named, so that two names can be
// compared by whether their sets meet. "pt_BR" gives "pt-br" and "pt"; "English" gives "english"
// and "en". A blank name gives an empty set.
QSet<QString> languageCodeVariants(const QString& name) {
    static const QHash<QString, QString> map{{u"english"_s, u"en"_s}, {u"french"_s, u"fr"_s},  {u"german"_s, u"de"_s},
                                             {u"spanish"_s, u"es"_s}, {u"italian"_s, u"it"_s}, {u"portuguese"_s, u"pt"_s},
                                             {u"japanese"_s, u"ja"_s}, {u"korean"_s, u"ko"_s}, {u"chinese"_s, u"zh"_s},
                                             {u"russian"_s, u"ru"_s}};
    QSet<QString> variants;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return variants;
    QString l = trimmed;
    l.replace(u'_', u'-');
    l = l.toLower();
    variants.insert(l);
    const QStringList pieces = l.split(u'-', Qt::SkipEmptyParts);
    // A name made of dashes alone leaves no pieces, so the whole text stands in for the base code.
    const QString b = pieces.isEmpty() ? l : pieces.first();
    variants.insert(b);
    if (map.contains(l)) variants.insert(map.value(l));
    if (map.contains(b)) variants.insert(map.value(b));
    return variants;
}

// Lists the .lproj folders of non-system applications whose language is neither the preferred one
// nor needed by the application. Cancelling returns the items found so far at once, without
// sorting them.
QList<ScanItem> scanUnusedLanguageItems(const ScanContext& context) {
    QList<ScanItem> items;
    QSet<QString> keep = languageCodeVariants(context.preferredLanguage);
    // Base.lproj holds interface files shared by the languages, so it must not be treated as a
    // language of its own.
    keep.insert(u"base"_s);
    QSet<QString> seen;
    for (const QString& root : applicationFolders(context)) {
        if (!sp::exists(root)) continue;
        for (const QString& app : findApplicationBundles(context, root)) {
            if (context.isCancelled()) return items;
            if (isSystemApplication(context, app)) continue;
            // The development region is what an application falls back on, so its language is kept
            // too. It goes into a copy, because it applies to this bundle alone.
            QSet<QString> appKeep = keep;
            if (const auto bundle = readBundle(app)) {
                const QVariant region = bundle->info.value(u"CFBundleDevelopmentRegion"_s);
                if (region.typeId() == QMetaType::QString) appKeep.unite(languageCodeVariants(region.toString()));
            }
            ScanWalkOptions options;
            // Language folders also sit in frameworks and other packages inside the bundle, so the
            // walk has to enter them.
            options.skipPackageContents = false;
            scanWalk(context, app, options, [&](const FileEntry& e) {
                if (!e.isDirectory() || !e.name.toLower().endsWith(u".lproj"_s)) return WalkStep::next;
                // Dropping the 6 characters of ".lproj" leaves the language name. One shared form
                // is enough to keep a folder: with "pt-BR" preferred, "pt_PT.lproj" stays, since
                // both give "pt".
                const QSet<QString> variants = languageCodeVariants(e.name.left(e.name.size() - 6));
                if (!variants.isEmpty() && variants.intersects(appKeep)) return WalkStep::next;
                // The normalized path is the key for both the ignore list and the duplicate check,
                // while the item keeps the path as it was walked.
                const QString normalized = normalizedUserPath(e.path);
                if (normalized.isEmpty() || context.ignoredLanguagePaths.contains(normalized) || seen.contains(normalized))
                    return WalkStep::next;
                seen.insert(normalized);
                const qint64 size = sp::enumeratedSizeBytes(context, e.path);
                if (size > 0) items.append(ScanItem(e.path, size, ScanCategory::unusedLanguages, false));
                return WalkStep::next;
            });
        }
    }
    sp::sortBySizeDescending(items);
    return items;
}

// Recognises launch labels of cloud storage clients, ignoring case. An entry matches as the whole
// label, as its start before a dot or dash, or between dots: "com.box.sync" and "com.box-helper"
// match "com.box", but "com.boxer" does not.
bool isProtectedLaunchLabel(const QString& label) {
    static const std::array clients{u"com.google.drive", u"com.google.drivefs", u"com.google.googledrive",
                                    u"com.microsoft.onedrive", u"com.getdropbox.dropbox", u"com.dropbox",
                                    u"com.box", u"com.pcloud", u"mega", u"nz.mega", u"com.nextcloud",
                                    u"com.owncloud", u"com.synology", u"com.resilio", u"com.seafile"};
    const QString l = label.toLower();
    if (l.isEmpty()) return false;
    for (const QStringView e : clients) {
        const QString s = e.toString();
        if (l == s || l.startsWith(s + u'.') || l.startsWith(s + u'-') || l.contains(u'.' + s + u'.')) return true;
    }
    return false;
}

// User locations are tested first, so a home folder that lies below a system prefix still counts
// as the user's. An empty home has to be skipped, because every path starts with an empty string
// and nothing would then count as a system path.
bool isSystemExecutablePath(const QString& path, const QString& home) {
    for (const QString& user : QStringList{u"/opt/homebrew/"_s, u"/usr/local/"_s, u"/Applications/"_s, home})
        if (!user.isEmpty() && path.startsWith(user)) return false;
    for (const QString& system : QStringList{u"/System/"_s, u"/usr/sbin/"_s, u"/usr/libexec/"_s, u"/usr/bin/"_s, u"/sbin/"_s,
                                  u"/bin/"_s, u"/usr/share/"_s, u"/usr/lib/"_s})
        if (path.startsWith(system)) return true;
    return false;
}

// Tries the name prefixes first, then signatures, then the bundle identifier, and last the list of
// exact names. The name tests are case-sensitive.
bool isAppleComponent(const ScanContext& context, const QString& name, const QString& folder) {
    static const QSet<QString> appleNames{
        u"AddressBook"_s, u"Animoji"_s, u"FaceTime"_s, u"CallHistoryDB"_s, u"CallHistoryTransactions"_s,
        u"CloudDocs"_s, u"FileProvider"_s, u"Mail"_s, u"Safari"_s, u"NotificationCenter"_s, u"StickyNotes"_s,
        u"Reminders"_s, u"CrashReporter"_s, u"Knowledge"_s, u"Dock"_s, u"Quick Look"_s, u"QuickLook"_s,
        u"Accounts"_s, u"Assistants"_s, u"Automator"_s, u"icdd"_s, u"AppleMediaServices"_s, u"Dictation"_s,
        u"Speech"_s, u"TextInput"_s, u"UserMigration"_s, u"AV Foundation"_s, u"CoreMedia"_s, u"MediaRemote"_s,
        u"SpeechRecognitionCore"_s, u"CallHistory"_s, u"Sharing"_s, u"Metadata"_s, u"Developer"_s,
        u"SyncServices"_s, u"WebKit"_s, u"CoreData"_s, u"Containers"_s, u"Group Containers"_s, u"MobileSync"_s,
        u"GameKit"_s, u"GameCenter"_s, u"StatusKit"_s, u"AirDrop"_s, u"networkserviceproxy"_s, u"Notifications"_s,
        u"ColorSync"_s, u"Image Capture"_s, u"Preview"_s, u"TextEdit"_s, u"Font Book"_s, u"Activity Monitor"_s,
        u"System Preferences"_s, u"System Information"_s, u"Disk Utility"_s, u"Terminal"_s, u"Console"_s,
        u"Keychain Access"_s, u"Migration Assistant"_s, u"Boot Camp Assistant"_s, u"Bluetooth File Exchange"_s,
        u"Directory Utility"_s, u"System Profiler"_s, u"MIDI"_s, u"Audio"_s, u"DVD Player"_s, u"Photo Booth"_s,
        u"Stickies"_s, u"Script Editor"_s, u"Grapher"_s, u"Chess"_s, u"Accessibility"_s};
    for (const QString& prefix : QStringList{u"com.apple"_s, u"Apple"_s, u"iCloud"_s, u"iLife"_s})
        if (name.startsWith(prefix)) return true;
    for (const QString& folderToList : QStringList{folder + u"/Contents/MacOS"_s, folder + u"/Contents"_s, folder}) {
        const std::optional<QStringList> names = sp::listNames(folderToList);
        if (!names) continue;
        // Each signature check can start codesign twice, so only the first five entries of a
        // folder are tried: at most 15 checks for the three folders.
        for (const QString& entry : names->mid(0, 5))
            if (isAppleSignedCode(context, folderToList + u'/' + entry)) return true;
    }
    if (auto info = PropertyList::readDictionaryFile(folder + u"/Contents/Info.plist"_s))
        if (info->value(u"CFBundleIdentifier"_s).toString().startsWith(u"com.apple."_s)) return true;
    return appleNames.contains(name);
}

// Works in three passes over one result list. Launch definitions without their application come
// first and yield orphan labels, those labels then lead to files in the user's Library, and
// finally Application Support is searched for folders that no installed application accounts for.
// The later passes rely on what the earlier ones collected.
QList<ScanItem> scanGhostAppItems(const ScanContext& context) {
    QList<ScanItem> items;
    const CleanupPathRules rules(context);
    const QSet<QString> installed = installedApplicationIndex(context).bundleIdentifiers;
    QStringList orphanLabels;
    // The fallback is used when the file's size cannot be read, and an empty file counts as 1
    // byte, so a listed file never shows a size of zero.
    const auto sizeOr = [](const QString& path, qint64 fallback) {
        return std::max<qint64>(1, sp::regularFileSize(path).value_or(fallback));
    };
    // Programs are looked up below the test prefix when they are absolute system paths.
    const auto programExists = [&](const QString& program) {
        if (program.startsWith(context.home)) return sp::exists(program);
        return sp::exists(context.system(program));
    };
    for (const QString& folder : QStringList{context.home + u"/Library/LaunchAgents"_s, context.system(u"/Library/LaunchAgents"_s),
                                  context.system(u"/Library/LaunchDaemons"_s)}) {
        const std::optional<QStringList> names = sp::listNames(folder);
        if (!names) continue;
        for (const QString& name : *names) {
            if (!name.endsWith(u".plist"_s)) continue;
            const QString file = folder + u'/' + name;
            const std::optional<QVariantMap> definition = PropertyList::readDictionaryFile(file);
            if (!definition) continue;
            const QVariant labelValue = definition->value(u"Label"_s);
            const QString label = labelValue.typeId() == QMetaType::QString ? labelValue.toString() : QString();
            const std::optional<QString> program = launchdProgramPath(*definition);
            // The exemptions come before the orphan tests: a cloud client, an Apple label or a
            // system program is passed over even if its program is missing.
            if (isProtectedLaunchLabel(label)) continue;
            if (program && rules.isCloudStoragePath(*program)) continue;
            if (label.startsWith(u"com.apple."_s)) continue;
            if (program && isSystemExecutablePath(*program, context.home)) continue;
            // A label with a dot can be compared with bundle identifiers. It counts as orphaned
            // when no installed application is related and its program is missing or not named at
            // all.
            if (label.contains(u'.')) {
                if (relatedToInstalled(label, installed)) continue;
                if (program && programExists(*program)) continue;
                // The same label can occur in several launch folders. Each definition is listed,
                // but the label is kept once so that its files are not added twice below.
                if (!orphanLabels.contains(label)) orphanLabels.append(label);
            } else {
                // A label without a dot, or an empty one, says nothing about a bundle, so the
                // missing program is the only evidence. A definition that names no program is left
                // alone.
                if (!program || programExists(*program)) continue;
            }
            items.append(ScanItem(file, sizeOr(file, 1024), ScanCategory::ghostApps, false));
        }
    }
    // The flag marks the folder where a file named after the label is looked up as well:
    // "com.acme.app" also leads to Preferences/com.acme.app.plist.
    const QList<std::pair<QString, bool>> locations{{context.home + u"/Library/Application Support"_s, false},
                                                    {context.home + u"/Library/Application Scripts"_s, false},
                                                    {context.home + u"/Library/Preferences"_s, true},
                                                    {context.home + u"/Library/Caches"_s, false}};
    for (const QString& label : orphanLabels) {
        if (label.startsWith(u"com.apple."_s)) continue;
        for (const auto& [location, preferences] : locations) {
            const QString path = location + u'/' + label;
            if (rules.isCloudStoragePath(path)) continue;
            if (sp::exists(path) && !isAppleComponent(context, label, path))
                items.append(ScanItem(path, std::max<qint64>(1, sp::enumeratedSizeBytes(context, path)),
                                      ScanCategory::ghostApps, false));
            if (preferences) {
                const QString plist = location + u'/' + label + u".plist"_s;
                if (sp::exists(plist)) items.append(ScanItem(plist, sizeOr(plist, 512), ScanCategory::ghostApps, false));
            }
        }
    }
    static const std::array prefixes{u"com.", u"org.", u"io.", u"net.", u"me.", u"dev."};
    const QString support = context.home + u"/Library/Application Support"_s;
    if (const std::optional<QStringList> names = sp::listNames(support)) {
        for (const QString& name : *names) {
            // Stopping here keeps the results of the first two passes, which are still sorted and
            // returned.
            if (context.isCancelled()) break;
            const QString path = support + u'/' + name;
            const QString lower = name.toLower();
            if (rules.isCloudStoragePath(path)) continue;
            if (lower == u"velmora"_s || lower == u"velmoras"_s || name == context.ownBundleIdentifier) continue;
            if (isAppleComponent(context, name, path)) continue;
            // The label pass may have added this folder already, and listing it again would count
            // its size twice.
            if (std::any_of(items.cbegin(), items.cend(), [&](const ScanItem& i) { return i.path == path; })) continue;
            if (!sp::isDirectory(path)) continue;
            if (!lower.contains(u'.') ||
                std::none_of(prefixes.begin(), prefixes.end(), [&](QStringView p) { return lower.startsWith(p); }))
                continue;
            // Uses the wide three-part comparison, unlike the residue scan, which compares whole
            // identifiers. There is no age limit here, and 1 byte of content is enough.
            if (lower.startsWith(u"com.apple."_s) || relatedToInstalled(name, installed)) continue;
            const qint64 size = sp::enumeratedSizeBytes(context, path);
            if (size >= 1) items.append(ScanItem(path, size, ScanCategory::ghostApps, false));
        }
    }
    sp::sortBySizeDescending(items);
    return items;
}

}  // namespace velmoras
