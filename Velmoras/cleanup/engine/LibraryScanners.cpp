#include "Velmoras/cleanup/engine/Scanners.h"

#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/cleanup/engine/ScanWalk.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/platform/PropertyList.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace sp = scanprimitives;

namespace {

// The ordered, duplicate-free set of candidate folders of a scanner.
struct PathSet {
    // The list gives the order and the set the quick lookup; both must hold the same paths, so
    // entries go in through add only.
    QStringList order;
    QSet<QString> seen;
    void add(const QString& path) {
        if (seen.contains(path)) return;
        seen.insert(path);
        order.append(path);
    }
    qsizetype size() const { return order.size(); }
};

// Measures each path and keeps those with content. After a cancellation the items measured so far
// are still sorted and returned.
QList<ScanItem> measured(const ScanContext& context, const QStringList& paths, ScanCategory category, bool selected) {
    QList<ScanItem> items;
    for (const QString& path : paths) {
        if (context.isCancelled()) break;
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        if (size > 0) items.append(ScanItem(path, size, category, selected));
    }
    sp::sortBySizeDescending(items);
    return items;
}

// The file manager's order: runs of digits compare by value ("9.3" before "10.0"), the rest
// without regard to case.
int finderLikeCompare(const QString& a, const QString& b) {
    // Both strings are walked in step, each with its own index, because equal numbers can be
    // written with different lengths, as in "07" and "7".
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit()) ++ei;
            while (ej < b.size() && b[ej].isDigit()) ++ej;
            // Leading zeros are cut but one digit is left, so "000" still compares as "0".
            QStringView da = QStringView(a).mid(i, ei - i), db = QStringView(b).mid(j, ej - j);
            while (da.size() > 1 && da.front() == u'0') da = da.mid(1);
            while (db.size() > 1 && db.front() == u'0') db = db.mid(1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit. No conversion to an integer is needed, so long runs cannot
            // overflow. For "16.4" and "16.10" the 16s are equal, then one digit against two puts
            // "16.4" first.
            if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
            if (const int c = da.compare(db); c != 0) return c;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // One string is the beginning of the other here, and the shorter one comes first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    // Reached when the names differ at most in case or leading zeros, like "a01" and "a1". The
    // plain comparison gives them a definite order, so that sorting does not depend on how the
    // folder was listed.
    return a.compare(b);
}

bool passesAge(const QString& path, const QDateTime& now) {
    const QDateTime date = sp::modificationDate(path);
    if (!date.isValid()) return true;
    // Rejects only dates at least a whole day in the future. The division rounds toward zero, so a
    // date 86399 seconds ahead gives 0 and passes, while 86400 seconds ahead gives -1 and fails.
    return date.secsTo(now) / 86400 >= 0;
}

}  // namespace

// Collects the cache folders of the known browsers in three ways: whole cache folders, the cache
// subfolders of each Chromium or Firefox profile, and those directly inside the Opera folders.
// Only cache folders go into the set, never a profile itself, because profiles also hold
// bookmarks, passwords and history. The items come preselected.
QList<ScanItem> scanBrowserCacheItems(const ScanContext& context) {
    const QString& h = context.home;
    QStringList fixed, chromium, opera;
    QString firefoxProfiles;
    if (context.isMac()) {
        for (const QString& s : QStringList{u"com.apple.Safari"_s, u"com.apple.Safari.SafeBrowsing"_s, u"com.apple.WebKit.Networking"_s,
                                 u"com.apple.Safari.CacheDeleteExtension"_s, u"com.google.Chrome"_s, u"Firefox"_s,
                                 u"com.brave.Browser"_s, u"com.microsoft.edgemac"_s, u"com.operasoftware.Opera"_s,
                                 u"company.thebrowser.Browser"_s, u"com.vivaldi.Vivaldi"_s})
            fixed.append(h + u"/Library/Caches/"_s + s);
        for (const QString& s : QStringList{u"Google/Chrome"_s, u"BraveSoftware/Brave-Browser"_s, u"Microsoft Edge"_s, u"Vivaldi"_s,
                                 u"Arc/User Data"_s, u"Chromium"_s})
            chromium.append(h + u"/Library/Application Support/"_s + s);
        opera = {h + u"/Library/Application Support/com.operasoftware.Opera"_s,
                 h + u"/Library/Application Support/com.operasoftware.OperaGX"_s};
        firefoxProfiles = h + u"/Library/Application Support/Firefox/Profiles"_s;
    } else {
        const QString& c = context.xdg.cacheHome;
        const QString& g = context.xdg.configHome;
        for (const QString& s : QStringList{u"google-chrome"_s, u"chromium"_s, u"BraveSoftware/Brave-Browser"_s, u"microsoft-edge"_s,
                                 u"vivaldi"_s, u"opera"_s})
            fixed.append(c + u'/' + s);
        for (const QString& s : QStringList{u"google-chrome"_s, u"chromium"_s, u"BraveSoftware/Brave-Browser"_s, u"microsoft-edge"_s,
                                 u"vivaldi"_s})
            chromium.append(g + u'/' + s);
        opera = {g + u"/opera"_s};
        // On Linux the Firefox profile caches lie below the cache home, so this does not point at
        // the profiles under the user's settings.
        firefoxProfiles = c + u"/mozilla/firefox"_s;
    }
    PathSet set;
    for (const QString& path : fixed)
        if (sp::isDirectory(path)) set.add(path);
    const QStringList chromiumCaches{u"Cache"_s, u"Code Cache"_s, u"GPUCache"_s};
    for (const QString& folder : chromium) {
        const std::optional<QStringList> names = sp::listNames(folder);
        if (!names) continue;
        for (const QString& name : *names) {
            const QString profile = folder + u'/' + name;
            if (!sp::isDirectory(profile)) continue;
            const QString lower = name.toLower();
            // The folder also contains entries that are not profiles. Only "Default", "Guest
            // Profile", "System Profile" and names such as "Profile 1" are searched, in any case.
            if (lower != u"default"_s && lower != u"guest profile"_s && lower != u"system profile"_s &&
                !lower.startsWith(u"profile "_s))
                continue;
            for (const QString& cache : chromiumCaches)
                if (sp::isDirectory(profile + u'/' + cache)) set.add(profile + u'/' + cache);
        }
    }
    // These folders are searched without a profile level in between.
    for (const QString& folder : opera)
        for (const QString& cache : chromiumCaches)
            if (sp::isDirectory(folder + u'/' + cache)) set.add(folder + u'/' + cache);
    if (const std::optional<QStringList> names = sp::listNames(firefoxProfiles)) {
        for (const QString& name : *names) {
            const QString profile = firefoxProfiles + u'/' + name;
            if (!sp::isDirectory(profile)) continue;
            for (const QString& cache : QStringList{u"cache2"_s, u"startupCache"_s, u"thumbnails"_s})
                if (sp::isDirectory(profile + u'/' + cache)) set.add(profile + u'/' + cache);
        }
    }
    return measured(context, set.order, ScanCategory::browserCaches, true);
}

// Lists all but the `keep` highest-sorting entries of a folder whose names carry versions. With
// keep 2 and the names 15.0, 16.4, 17.0 and 17.2, the first two become candidates. They are added
// to the caller's items only if they are folders, pass the date test and reach minBytes.
void appendOldVersionFolderItems(const ScanContext& context, const QString& folder, int keep, qint64 minBytes,
                                 bool selected, const QDateTime& now, QList<ScanItem>& items) {
    const std::optional<QStringList> listed = sp::listNames(folder);
    if (!listed) return;
    QStringList names;
    // Hidden names must go before the count, or a file such as ".DS_Store" would take part in it.
    for (const QString& name : *listed)
        if (!name.startsWith(u'.')) names.append(name);
    // The comparison by number is essential: in plain text order "9.3" would come after "10.0" and
    // be kept as the newest.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return finderLikeCompare(a, b) < 0; });
    if (names.size() <= keep) return;
    for (const QString& name : names.mid(0, names.size() - keep)) {
        if (context.isCancelled()) return;
        const QString path = folder + u'/' + name;
        if (!sp::isDirectory(path) || !passesAge(path, now)) continue;
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        if (size >= minBytes) items.append(ScanItem(path, size, ScanCategory::developer, selected));
    }
}

// Gathers build products, package caches, test results, compiler caches and old device support
// files of the Apple developer tools, each with its own lower limit and preselection.
QList<ScanItem> scanDeveloperItems(const ScanContext& context) {
    QList<ScanItem> items;
    const QDateTime now = context.currentTime();
    const QString& h = context.home;
    const QString derived = h + u"/Library/Developer/Xcode/DerivedData"_s;
    // Shared entry test for this scan: the path must be a folder, pass the date test and have at
    // least `minimum` bytes, since "more than minimum - 1" means just that. A minimum of 1 drops
    // only empty folders.
    const auto add = [&](const QString& path, qint64 minimum, bool selected) {
        if (!sp::isDirectory(path) || !passesAge(path, now)) return;
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        if (size > minimum - 1) items.append(ScanItem(sp::standardizedPath(path), size, ScanCategory::developer, selected));
    };
    if (const auto names = sp::listNames(derived)) {
        for (const QString& name : *names) {
            // The listing of build folders ends once 220 items are there; the later steps are not
            // bound by this limit.
            if (context.isCancelled() || items.size() > 219) break;
            if (!name.startsWith(u'.')) add(derived + u'/' + name, 1, true);
        }
    }
    // Each row holds a path below the home folder, the smallest size to report (8 or 16 MiB) and
    // the preselection. The package checkouts and the assistant folders are offered but left for
    // the user to select.
    const QList<std::tuple<QString, qint64, bool>> whole{
        {u"/Library/Caches/com.apple.dt.Xcode"_s, 8388608, true},
        {u"/Library/Caches/org.swift.swiftpm"_s, 8388608, true},
        {u"/Library/Developer/CoreSimulator/Caches"_s, 8388608, true},
        {u"/Library/Developer/Xcode/SourcePackages/artifacts"_s, 8388608, true},
        {u"/Library/Developer/Xcode/SourcePackages/repositories"_s, 8388608, true},
        {u"/Library/Developer/Xcode/SourcePackages/checkouts"_s, 8388608, false},
        {u"/Library/Developer/Xcode/UserData/CodingAssistant"_s, 16777216, false},
        {u"/Library/Developer/Xcode/CodingAssistant"_s, 16777216, false}};
    for (const auto& [suffix, minimum, selected] : whole) add(h + suffix, minimum, selected);
    if (const auto names = sp::listNames(derived)) {
        for (const QString& name : *names) {
            if (name.startsWith(u'.')) continue;
            if (context.isCancelled()) break;
            const auto inner = sp::listNames(derived + u'/' + name);
            if (!inner) continue;
            for (const QString& bundle : *inner) {
                // Result bundles are looked for directly inside each build folder, not deeper, and
                // count from 1 MiB.
                if (!bundle.endsWith(u".xcresult"_s)) continue;
                if (context.isCancelled()) break;
                add(derived + u'/' + name + u'/' + bundle, 1048576, true);
            }
        }
    }
    if (const auto names = sp::listNames(h + u"/Library/Caches"_s)) {
        for (const QString& name : *names) {
            // The match is by prefix, so names with anything after "org.llvm.clang" are found too;
            // the limit is 4 MiB.
            if (!name.startsWith(u"org.llvm.clang"_s)) continue;
            if (context.isCancelled()) break;
            add(h + u"/Library/Caches/"_s + name, 4194304, true);
        }
    }
    // For each platform the two highest versions stay unlisted, as devices in use are likely to
    // need them; older ones count from 64 MiB.
    for (const QString& os : QStringList{u"iOS"_s, u"watchOS"_s, u"tvOS"_s, u"visionOS"_s})
        appendOldVersionFolderItems(context, h + u"/Library/Developer/Xcode/"_s + os + u" DeviceSupport"_s, 2, 67108864,
                                    true, now, items);
    sp::sortBySizeDescending(items);
    return items;
}

QList<ScanItem> scanWindowsJunkItems(const ScanContext& context) {
    QStringList roots;
    if (context.isMac()) {
        for (const QString& name : QStringList{u"Desktop"_s, u"Documents"_s, u"Downloads"_s, u"Movies"_s, u"Music"_s, u"Pictures"_s,
                                    u"Public"_s})
            roots.append(context.home + u'/' + name);
    } else {
        roots = context.xdg.userFolders();
        // Two XDG folders can be the same directory, whose files would otherwise be listed twice.
        roots.removeDuplicates();
    }
    const QSet<QString> names{u"thumbs.db"_s, u"desktop.ini"_s, u"ehthumbs.db"_s, u"desktop.db"_s, u"resource.frk"_s};
    // One deadline of 24 seconds holds for all roots together. It is passed into the walk as well,
    // so that a single large folder cannot overrun it.
    const QDateTime deadline = context.currentTime().addSecs(24);
    QList<ScanItem> items;
    for (const QString& root : roots) {
        // The same limit of 300 items is tested here and handed to the walk, which appends to the
        // shared list.
        if (context.isCancelled() || items.size() > 299 || context.currentTime() > deadline) break;
        sp::collectWindowsJunkFiles(context, root, items, 300, deadline, names);
    }
    sp::sortBySizeDescending(items);
    return items;
}

QList<ScanItem> scanMailEnvelopeItems(const ScanContext& context) {
    QList<ScanItem> items;
    const QString mail = context.home + u"/Library/Mail"_s;
    const auto versions = sp::listNames(mail);
    if (!versions) return items;
    for (const QString& version : *versions) {
        if (!version.startsWith(u'V')) continue;
        const QString data = mail + u'/' + version + u"/MailData"_s;
        const auto files = sp::listNames(data);
        if (!files) continue;
        for (const QString& file : *files) {
            // The prefix test also takes the files stored beside the index under a longer name,
            // such as "Envelope Index-wal".
            if (!file.toLower().startsWith(u"envelope index"_s)) continue;
            const QString path = data + u'/' + file;
            // A file whose size cannot be read counts as 0 and is dropped.
            const qint64 size = sp::regularFileSize(path).value_or(0);
            if (size > 0) items.append(ScanItem(path, size, ScanCategory::mailEnvelope, false));
        }
    }
    // Sorted by path rather than size, which keeps the files of one mail version next to each
    // other.
    std::stable_sort(items.begin(), items.end(), [](const ScanItem& a, const ScanItem& b) { return a.path < b.path; });
    return items;
}

// Builds one set of paths from fixed locations, matching preference files and two bounded walks,
// then measures it. The set is needed because the sources overlap: a walk can meet a folder that
// was already added by name.
QList<ScanItem> scanXpcCacheItems(const ScanContext& context) {
    PathSet set;
    const QString& h = context.home;
    for (const QString& s : QStringList{u"/Library/Caches/com.apple.xpc.activity2"_s, u"/Library/Caches/CloudKit"_s})
        if (sp::exists(h + s)) set.add(sp::standardizedPath(h + s));
    if (const auto names = sp::listNames(h + u"/Library/Preferences"_s))
        for (const QString& name : *names)
            if (name.startsWith(u"com.apple.xpc.activity2.plist"_s)) set.add(sp::standardizedPath(h + u"/Library/Preferences/"_s + name));
    const QString caches = h + u"/Library/Caches"_s;
    if (sp::exists(caches)) {
        ScanWalkOptions options;
        options.maxDepth = 6;
        scanWalk(context, caches, options, [&](const FileEntry& e) {
            // Both walk limits, 250 here and 100 below, count the whole set, including the paths
            // that earlier steps have added.
            if (set.size() >= 250) return WalkStep::stop;
            if (e.name == u"XPCServices"_s) set.add(sp::standardizedPath(e.path));
            return WalkStep::next;
        });
    }
    const QString folders = context.system(u"/private/var/folders"_s);
    if (sp::exists(folders)) {
        ScanWalkOptions options;
        options.maxDepth = 7;
        // Folders that count as packages are entered in this walk, unlike in the one before.
        options.skipPackageContents = false;
        scanWalk(context, folders, options, [&](const FileEntry& e) {
            if (set.size() >= 100) return WalkStep::stop;
            const QString path = sp::standardizedPath(e.path);
            // The name must match exactly and the folder must lie directly below a "C" folder, so
            // entries of the same name elsewhere are passed over.
            if (e.name == u"com.apple.xpc.activity2"_s && path.contains(u"/C/com.apple.xpc.activity2"_s)) set.add(path);
            return WalkStep::next;
        });
    }
    QList<ScanItem> items;
    for (const QString& path : set.order) {
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        // Preference files are small by nature, so any size above 0 will do for them; everything
        // else needs at least 64 KiB.
        if (path.endsWith(u".plist"_s) ? size > 0 : size > 65535) items.append(ScanItem(path, size, ScanCategory::xpcCache, false));
    }
    sp::sortBySizeDescending(items);
    return items;
}

QList<ScanItem> scanQuickLookCacheItems(const ScanContext& context) {
    QStringList candidates;
    if (!context.temporaryDirectory.isEmpty()) {
        // The cache folder "C" lies beside the temporary folder: from "/var/folders/ab/cd/T" the
        // parent is "/var/folders/ab/cd", and the candidate starts with "/var/folders/ab/cd/C".
        const QString parent = QFileInfo(sp::standardizedPath(context.temporaryDirectory)).path();
        candidates.append(parent + u"/C/com.apple.QuickLook.thumbnailcache"_s);
    }
    const QString base = context.system(u"/private/var/folders"_s);
    if (const auto xs = sp::listNames(base)) {
        // The two limits bound the search to 50 times 20, that is 1000 folders at most.
        for (const QString& x : xs->mid(0, 50)) {
            const auto ys = sp::listNames(base + u'/' + x);
            if (!ys) continue;
            for (const QString& y : ys->mid(0, 20)) {
                const QString candidate = base + u'/' + x + u'/' + y + u"/C/com.apple.QuickLook.thumbnailcache"_s;
                if (!candidates.contains(candidate)) candidates.append(candidate);
            }
        }
    }
    QList<ScanItem> items;
    QSet<QString> handled;
    for (const QString& candidate : candidates) {
        const QString path = sp::standardizedPath(candidate);
        // Compared again after standardising, because the candidate from the temporary directory
        // and one from the listing can be two spellings of the same folder.
        if (handled.contains(path) || !sp::exists(path)) continue;
        handled.insert(path);
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        if (size > 0) items.append(ScanItem(path, size, ScanCategory::quickLookCache, true));
    }
    // With nothing measurable, a marker item of size 0 stands in, so the category can still be
    // shown and chosen. It is not a file path.
    if (items.isEmpty()) items.append(ScanItem(u"maintenance://QuickLookCache"_s, 0, ScanCategory::quickLookCache, true));
    sp::sortBySizeDescending(items);
    return items;
}

QList<ScanItem> scanSystemLogsExtendedItems(const ScanContext& context) {
    QList<ScanItem> items;
    for (const QString& store : QStringList{u"/private/var/db/diagnostics/Persist"_s, u"/private/var/db/uuidtext"_s}) {
        const QString path = context.system(store);
        if (!sp::exists(path)) continue;
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        // A store is listed only above 10 MiB; a smaller one counts as nothing found and leads to
        // the marker item below.
        if (size > 10485760) items.append(ScanItem(path, size, ScanCategory::systemLogsExtended, false));
    }
    if (items.isEmpty())
        items.append(ScanItem(u"maintenance://systemLogsExtended"_s, 0, ScanCategory::systemLogsExtended, false));
    return items;
}

QList<ScanItem> scanIosBackupItems(const ScanContext& context) {
    QList<ScanItem> items;
    const QString root = context.home + u"/Library/Application Support/MobileSync/Backup"_s;
    const auto names = sp::listNames(root);
    if (!names) return items;
    for (const QString& name : *names) {
        // After a cancellation the remaining names are passed over without being measured, and
        // what was found so far is returned.
        if (context.isCancelled()) continue;
        const QString path = root + u'/' + name;
        // Backup folders are named after long device identifiers, so names under 20 characters are
        // taken for something else.
        if (!sp::isDirectory(path) || name.size() < 20) continue;
        const qint64 size = sp::enumeratedSizeBytes(context, path);
        if (size > 0) items.append(ScanItem(path, size, ScanCategory::iosBackups, false));
    }
    sp::sortBySizeDescending(items);
    return items;
}

QList<ScanItem> scanIpswItems(const ScanContext& context) {
    QStringList roots;
    if (context.isMac()) {
        roots = {context.home + u"/Library/iTunes/iPhone Software Updates"_s,
                 context.home + u"/Library/Application Support/MobileSync"_s, context.home + u"/Downloads"_s};
    } else {
        roots = {context.xdg.download};
    }
    QList<ScanItem> items;
    for (const QString& root : roots) {
        // The limit of 50 items spans all roots, so it is tested here as well as inside the walk.
        if (!sp::exists(root) || items.size() >= 50 || context.isCancelled()) continue;
        scanWalk(context, root, {}, [&](const FileEntry& e) {
            if (items.size() >= 50) return WalkStep::stop;
            // Only regular files from 100 MiB count, which leaves out small files that merely
            // carry the extension.
            if (e.isRegular() && e.name.toLower().endsWith(u".ipsw"_s) && e.size >= 104857600)
                items.append(ScanItem(e.path, e.size, ScanCategory::ipsw, false));
            return WalkStep::next;
        });
    }
    sp::sortBySizeDescending(items);
    return items;
}

// Works in two passes. The first asks simctl for its runtimes and lists those reported as
// unavailable; the second looks through the simulator folders for large runtime files, whatever
// their state. The second pass skips paths that the first has listed, and it runs even when no
// tool was found or the tool failed.
QList<ScanItem> scanSimulatorRuntimeItems(const ScanContext& context) {
    QList<ScanItem> items;
    const QStringList simulatorFolders{context.home + u"/Library/Developer/CoreSimulator/Cryptex/OS"_s,
                                       context.home + u"/Library/Developer/CoreSimulator/Profiles/Runtimes"_s};
    // The tool's paths are taken only inside the simulator folders (its own and the system's).
    const QStringList allowedRoots{context.home + u"/Library/Developer/CoreSimulator"_s,
                                   context.system(u"/Library/Developer/CoreSimulator"_s)};
    static const QRegularExpression safeIdentifier(u"^[A-Za-z0-9][A-Za-z0-9._-]*$"_s);
    QString tool;
    for (const QString& candidate : QStringList{u"/Applications/Xcode.app/Contents/Developer/usr/bin/simctl"_s,
                                     u"/Applications/Xcode-beta.app/Contents/Developer/usr/bin/simctl"_s,
                                     u"/Library/Developer/CommandLineTools/usr/bin/simctl"_s}) {
        // The first executable file in this order is used.
        const QFileInfo info(context.system(candidate));
        if (info.isFile() && info.isExecutable()) {
            tool = context.system(candidate);
            break;
        }
    }
    if (!tool.isEmpty()) {
        const CommandResult r = context.tool(tool, {u"runtime"_s, u"list"_s, u"--json"_s}, 12);
        // A failed run or unreadable output gives an empty document, hence an empty list of
        // runtimes, and the loop does nothing.
        const QJsonDocument doc = r.exitCode == 0 ? QJsonDocument::fromJson(r.output.toUtf8()) : QJsonDocument();
        const QJsonArray runtimes = doc.object().value(u"runtimes"_s).toArray();
        for (const QJsonValue& value : runtimes) {
            if (context.isCancelled()) break;
            const QJsonObject runtime = value.toObject();
            const QString identifier = runtime.value(u"identifier"_s).toString();
            if (identifier.isEmpty() || !safeIdentifier.match(identifier).hasMatch()) continue;
            const QJsonValue isAvailable = runtime.value(u"isAvailable"_s);
            // Any one of three signs is enough. isAvailable counts only when it is really a
            // boolean false; a missing field does not make a runtime unavailable.
            const bool unavailable = (isAvailable.isBool() && !isAvailable.toBool()) ||
                                     runtime.value(u"availability"_s).toString().toLower().contains(u"unavailable"_s) ||
                                     runtime.value(u"state"_s).toString().toLower() == u"unavailable"_s;
            if (!unavailable) continue;
            QString path;
            for (const QString& key : QStringList{u"runtimeRoot"_s, u"bundlePath"_s, u"path"_s}) {
                // The first key that holds a text decides, even if the text is empty; later keys
                // are then not read.
                if (runtime.value(key).isString()) {
                    path = runtime.value(key).toString();
                    break;
                }
            }
            const QString normalized = normalizedUserPath(path);
            // The slash after the root demands a path strictly inside it, so neither the root
            // itself nor a neighbour such as "CoreSimulatorOld" passes.
            const bool inside = std::any_of(allowedRoots.begin(), allowedRoots.end(), [&](const QString& root) {
                return normalized.startsWith(root + u'/');
            });
            // A path outside the allowed roots is not used at all. The runtime is then listed by
            // its identifier with size 0, to be handled by name instead of as a file.
            if (!normalized.isEmpty() && inside)
                items.append(ScanItem(normalized, sp::enumeratedSizeBytes(context, normalized),
                                      ScanCategory::simulatorRuntimes, false));
            else
                items.append(ScanItem(u"runtime://"_s + identifier, 0, ScanCategory::simulatorRuntimes, false));
        }
    }
    QSet<QString> known;
    for (const ScanItem& item : items) known.insert(item.path);
    for (const QString& folder : simulatorFolders) {
        const auto names = sp::listNames(folder);
        if (!names) continue;
        for (const QString& name : *names) {
            if (context.isCancelled()) break;
            if (!name.endsWith(u".simruntime"_s) && !name.endsWith(u".dmg"_s)) continue;
            const QString path = folder + u'/' + name;
            if (known.contains(path)) continue;
            const qint64 size = sp::enumeratedSizeBytes(context, path);
            // Without a word from the tool about its state, a runtime is listed only above 500
            // MiB.
            if (size > 524288000) {
                items.append(ScanItem(path, size, ScanCategory::simulatorRuntimes, false));
                known.insert(path);
            }
        }
    }
    sp::sortBySizeDescending(items);
    return items;
}

// Asks tmutil for the local snapshots, adds sizes from diskutil where it can, and returns one item
// for each snapshot followed by the deletion entry. Sizes are optional: a failed diskutil call
// leaves them at 0 but loses no snapshot.
QList<ScanItem> scanTimeMachineSnapshotItems(const ScanContext& context) {
    const auto namesOf = [](const QString& output) {
        QStringList names;
        for (const QString& line : output.split(u'\n'))
            if (const auto token = sp::snapshotDateToken(line)) names.append(*token);
        return names;
    };
    // The exit code is not looked at here; finding no date in the output is what leads to the
    // second command.
    QStringList names = namesOf(context.tool(u"/usr/bin/tmutil"_s, {u"listlocalsnapshotdates"_s, u"/"_s}, 8).output);
    const ScanItem deletion(QString(deleteSnapshotsMaintenancePath.toString()), 0, ScanCategory::timeMachineSnapshots, false);
    if (names.isEmpty()) {
        const CommandResult second = context.tool(u"/usr/bin/tmutil"_s, {u"listlocalsnapshots"_s, u"/"_s}, 8);
        // The two empty results differ. If the second command fails, no items are returned; if it
        // succeeds but names no snapshot, the deletion entry is offered alone.
        if (second.exitCode != 0) return {};
        names = namesOf(second.output);
        if (names.isEmpty()) return {deletion};
    }
    // Several lines may carry the same date, which would give items with identical paths.
    names.removeDuplicates();
    QHash<QString, qint64> sizes;
    const CommandResult listing = context.tool(
        u"/usr/sbin/diskutil"_s, {u"apfs"_s, u"listSnapshots"_s, u"-plist"_s, u"/System/Volumes/Data"_s}, 10);
    if (listing.exitCode == 0) {
        if (const auto plist = PropertyList::parse(listing.output.toUtf8())) {
            for (const QVariant& entry : plist->toMap().value(u"Snapshots"_s).toList()) {
                const QVariantMap snapshot = entry.toMap();
                const QVariant nameValue = snapshot.value(u"SnapshotName"_s);
                const QVariant sizeValue = snapshot.value(u"SnapshotSize"_s);
                if (nameValue.typeId() != QMetaType::QString) continue;
                const auto token = sp::snapshotDateToken(nameValue.toString());
                // Entries without a date or a whole-number size are skipped, and their snapshots
                // show size 0 below.
                if (!token || sizeValue.typeId() != QMetaType::LongLong) continue;
                // Keyed by the date token, the same form as the names taken from tmutil, so that
                // the two listings can be joined.
                sizes.insert(*token, sizeValue.toLongLong());
            }
        }
    }
    QList<ScanItem> items;
    for (const QString& name : names)
        items.append(ScanItem(snapshotPathPrefix.toString() + name, sizes.value(name, 0), ScanCategory::timeMachineSnapshots, false));
    // The deletion entry stays last because this list is not sorted by size.
    items.append(deletion);
    return items;
}

}  // namespace velmoras
