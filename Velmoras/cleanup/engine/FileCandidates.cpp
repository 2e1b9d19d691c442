/*
 * Finds old archives, installers, disk images and updaters in the user's everyday folders, plus
 * large hidden entries directly in the home folder, and returns them as unselected scan items. The
 * file scans share one path: root folders are chosen, a bounded walk collects files by extension,
 * the scan applies its own size, age or name tests, and itemsFromCandidates sorts by size and cuts
 * the list. The walk's count limit applies before those tests, so files that a scan later rejects
 * use it up too. The hidden-entry scan instead lists the home folder and drops what other
 * categories' fixed paths cover.
 */
#include "Velmoras/cleanup/engine/FileCandidates.h"

#include "Velmoras/cleanup/engine/AppScanners.h"
#include "Velmoras/cleanup/engine/CategoryRoots.h"
#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/cleanup/engine/ScanWalk.h"
#include "Velmoras/cleanup/engine/VersionText.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace filecandidates {

QStringList cleanupCandidateRoots(const ScanContext& context, bool downloads, bool desktop, bool documents,
                                  bool movies) {
    QStringList roots;
    const auto add = [&](bool flag, const QString& path) {
        // A missing folder is dropped here, so callers can pass the result straight to the walk;
        // with no folder left the scan simply yields nothing.
        if (flag && scanprimitives::exists(path)) roots.append(path);
    };
    if (context.isMac()) {
        add(downloads, context.home + u"/Downloads"_s);
        add(desktop, context.home + u"/Desktop"_s);
        add(documents, context.home + u"/Documents"_s);
        add(movies, context.home + u"/Movies"_s);
    } else {
        add(downloads, context.xdg.download);
        add(desktop, context.xdg.desktop);
        add(documents, context.xdg.documents);
        add(movies, context.xdg.videos);
    }
    // XDG settings may point two user folders at the same directory. Walking it twice would list
    // its files twice, and scanDuplicateInstallerItems would then take one file for two copies.
    roots.removeDuplicates();
    return roots;
}

QList<CleanupFileCandidate> collectCleanupFileCandidates(const ScanContext& context, const QStringList& roots,
                                                         const QSet<QString>& extensions, int maxDepth, int maxCount) {
    QList<CleanupFileCandidate> result;
    for (const QString& root : roots) {
        // maxCount is one limit for all roots together, so a full Downloads folder can leave no
        // room for the later roots.
        if (context.isCancelled() || result.size() >= maxCount) break;
        ScanWalkOptions options;
        options.maxDepth = maxDepth;
        scanWalk(context, root, options, [&](const FileEntry& e) {
            // Tested before anything is appended, so the result never grows past maxCount.
            if (result.size() >= maxCount) return WalkStep::stop;
            if (!e.isRegular()) return WalkStep::next;
            const qsizetype dot = e.name.lastIndexOf(u'.');
            // A dot at position 0 marks a hidden name, not an extension: ".zip" gives "", while
            // "Data.TAR.GZ" gives "gz". The extension sets must therefore hold lower-case entries
            // without a dot, and only the last part of a double extension counts.
            const QString ext = dot > 0 ? e.name.mid(dot + 1).toLower() : QString();
            if (!extensions.contains(ext)) return WalkStep::next;
            // The braces fill CleanupFileCandidate by position, so this order must follow the
            // order of its fields.
            result.append({scanprimitives::standardizedPath(e.path), e.name, ext, e.size, e.modified()});
            return WalkStep::next;
        });
    }
    return result;
}

bool isAppleSoftwareName(const QString& name) {
    static const std::array words{u"apple", u"macos", u"os x", u"xcode", u"command line tools", u"safari",
                                  u"itunes", u"icloud", u"security update", u"bridgeos", u"firmware"};
    // The words are looked for anywhere in the lower-cased name, so each entry in the list must be
    // lower case to match at all.
    const QString lower = name.toLower();
    return std::any_of(words.begin(), words.end(), [&](QStringView w) { return lower.contains(w); });
}

bool looksLikeInstallerName(const QString& name) {
    static const std::array words{u"install", u"installer", u"setup", u"package", u"pkg", u"suite"};
    const QString lower = name.toLower();
    return std::any_of(words.begin(), words.end(), [&](QStringView w) { return lower.contains(w); });
}

// Reduces a file name to the words that name the product, so that different versions and builds of
// one installer get the same key. For "foo_setup-2.1.0-arm64" the version becomes a space, the
// separators become spaces, "setup" and "arm64" are stop words, and "foo" remains. The result can
// be empty when a name holds nothing but versions and stop words.
QString installerProductKey(const QString& fileName) {
    // At least two groups of digits are needed for a version, so "2.1" is removed but a lone "12"
    // stays, and "foo 12" and "foo 13" remain different products.
    static const QRegularExpression version(u"\\d+(?:[._-]\\d+){1,4}"_s);
    static const QRegularExpression separators(u"[\\(\\)\\[\\]_\\-\\.]+"_s);
    static const QSet<QString> stopWords{u"mac"_s,   u"macos"_s,     u"installer"_s, u"install"_s, u"setup"_s,
                                         u"updater"_s, u"update"_s,  u"download"_s,  u"universal"_s, u"intel"_s,
                                         u"arm64"_s, u"x64"_s,       u"x86"_s,       u"release"_s, u"final"_s,
                                         u"beta"_s,  u"rc"_s};
    QString text = versiontext::deletingPathExtension(fileName).toLower();
    // Versions must go before the separators. The other way round "2.10.3" would fall apart into
    // "2 10 3", and the "10" would survive the length test below and become part of the key.
    text.replace(version, u" "_s);
    text.replace(separators, u" "_s);
    QStringList kept;
    for (const QString& piece : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString t = piece.trimmed();
        // Single characters are mostly remains of the replacements, such as the "x" left of
        // "x86_64" once "86_64" has been taken as a version.
        if (t.size() < 2 || stopWords.contains(t)) continue;
        kept.append(piece);
    }
    return kept.join(u' ').trimmed();
}

QHash<QString, QList<CleanupFileCandidate>> groupCandidatesByProductKey(const QList<CleanupFileCandidate>& candidates,
                                                                       QStringList* keys) {
    QHash<QString, QList<CleanupFileCandidate>> groups;
    for (const CleanupFileCandidate& c : candidates) {
        const QString key = installerProductKey(c.fileName);
        // The test must come before groups[key], which creates the entry. The separate key list is
        // needed because a QHash has no dependable order to iterate in.
        if (keys && !groups.contains(key)) keys->append(key);
        groups[key].append(c);
    }
    return groups;
}

qint64 candidateAgeInDays(const CleanupFileCandidate& candidate, const QDateTime& now) {
    // The largest value lets a file without a date pass every minimum-age test, as if it were very
    // old.
    if (!candidate.modifiedAt.isValid()) return std::numeric_limits<qint64>::max();
    return std::max<qint64>(0, candidate.modifiedAt.secsTo(now) / 86400);
}

QList<ScanItem> itemsFromCandidates(QList<CleanupFileCandidate> candidates, int cap, ScanCategory category) {
    // The list is a by-value parameter, so sorting leaves the caller's list alone. Sorting before
    // the cut means that the cap drops the smallest files.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CleanupFileCandidate& a, const CleanupFileCandidate& b) { return a.size > b.size; });
    QList<ScanItem> items;
    for (const CleanupFileCandidate& c : candidates) {
        if (items.size() >= cap) break;
        items.append(ScanItem(c.path, c.size, category, false));
    }
    return items;
}

}  // namespace filecandidates

using namespace filecandidates;

namespace {

// Age in whole days, or none when the date is unknown (the age tests are then skipped).
std::optional<qint64> knownAge(const CleanupFileCandidate& c, const QDateTime& now) {
    if (!c.modifiedAt.isValid()) return std::nullopt;
    // Unlike candidateAgeInDays this does not clamp: a date days in the future gives a negative
    // age, which the callers' "less than" tests treat as too young.
    return c.modifiedAt.secsTo(now) / 86400;
}

// The installed applications' names longer than 3 characters.
QSet<QString> installedNames(const ScanContext& context) {
    QSet<QString> names;
    const InstalledApplicationIndex index = installedApplicationIndex(context);
    // Short names are left out because the names are searched for as parts of file names, where a
    // few letters would match far too much.
    for (auto it = index.names.cbegin(); it != index.names.cend(); ++it)
        if (it.key().size() > 3) names.insert(it.key());
    return names;
}

}  // namespace

QList<ScanItem> scanOldArchiveItems(const ScanContext& context) {
    const QSet<QString> extensions{u"zip"_s, u"zipx"_s, u"rar"_s, u"7z"_s, u"tar"_s, u"gz"_s,
                                   u"tgz"_s, u"bz2"_s,  u"tbz2"_s, u"xz"_s, u"txz"_s};
    const QDateTime now = context.currentTime();
    QList<CleanupFileCandidate> kept;
    // Archives are searched five levels deep; the 500 counts archives of any size and age, since
    // the tests below run afterwards.
    for (const CleanupFileCandidate& c : collectCleanupFileCandidates(context, cleanupCandidateRoots(context), extensions, 5, 500)) {
        // Keeps files from 52428800 bytes, which is 50 MiB.
        if (c.size <= 52428799) continue;
        // An archive younger than 21 days is skipped; one without a known date stays in.
        if (c.modifiedAt.isValid() && scanprimitives::ageInWholeDays(c.modifiedAt, now) < 21) continue;
        kept.append(c);
    }
    return itemsFromCandidates(kept, 250, ScanCategory::oldArchives);
}

bool isNewerInstaller(const CleanupFileCandidate& a, const CleanupFileCandidate& b) {
    const QList<qint64> va = versiontext::versionNumberComponents(versiontext::versionStringInFileName(a.fileName));
    const QList<qint64> vb = versiontext::versionNumberComponents(versiontext::versionStringInFileName(b.fileName));
    // Asking in both directions separates "older" from "equal or not comparable"; only the latter
    // falls through to the dates.
    if (versiontext::isVersionNewer(va, vb)) return true;
    if (versiontext::isVersionNewer(vb, va)) return false;
    // Two invalid dates compare equal in Qt, so they are settled here by size. The strict
    // comparison returns false for equal files, as std::stable_sort requires of its ordering.
    if (a.modifiedAt == b.modifiedAt) return a.size > b.size;
    // An unknown date is the distant past.
    if (!a.modifiedAt.isValid()) return false;
    if (!b.modifiedAt.isValid()) return true;
    return a.modifiedAt > b.modifiedAt;
}

QList<ScanItem> scanInstallerResidueItems(const ScanContext& context) {
    const QSet<QString> attached = scanprimitives::mountedDiskImagePaths(context);
    const QSet<QString> names = installedNames(context);
    const QDateTime now = context.currentTime();
    const QString downloadsFolder = context.isMac() ? context.home + u"/Downloads"_s : context.xdg.download;
    static const QRegularExpression nonAlnum(u"[^a-z0-9]+"_s);
    QList<CleanupFileCandidate> kept;
    const auto candidates = collectCleanupFileCandidates(
        context, cleanupCandidateRoots(context), {u"pkg"_s, u"mpkg"_s, u"xip"_s, u"dmg"_s, u"iso"_s}, 4, 500);
    for (const CleanupFileCandidate& c : candidates) {
        // The lower limit is 512 KiB.
        if (c.size < 524288) continue;
        if (const auto age = knownAge(c, now); age && *age < 3) continue;
        if (isAppleSoftwareName(c.fileName)) continue;
        // Packages and xip files are accepted wherever they lie. A dmg or iso may hold the user's
        // own data, so it has to pass the further tests below.
        if (c.ext != u"dmg"_s && c.ext != u"iso"_s) {
            kept.append(c);
            continue;
        }
        // An image that is mounted right now is in use and must not be offered.
        if (attached.contains(scanprimitives::standardizedPath(c.path))) continue;
        // Being in the downloads folder is enough for an image; elsewhere its name must look like
        // an installer or contain the name of an installed application.
        if (c.path.contains(u"/Downloads/"_s) || c.path.startsWith(downloadsFolder + u'/')) {
            kept.append(c);
            continue;
        }
        QString cleaned = versiontext::deletingPathExtension(c.fileName).toLower();
        // Each run of other characters becomes one space, so "my-app_2.0" reads "my app 2 0" and
        // an installed name "my app" is found in it.
        cleaned.replace(nonAlnum, u" "_s);
        bool matches = looksLikeInstallerName(c.fileName);
        for (auto it = names.cbegin(); !matches && it != names.cend(); ++it) matches = cleaned.contains(*it);
        if (matches) kept.append(c);
    }
    return itemsFromCandidates(kept, 250, ScanCategory::installerResidue);
}

// Offers images that are not mounted, are at least 10 MiB and 14 days old or undated, and do not
// look like installers. The filter overlaps with scanInstallerResidueItems: a plainly named 20 MiB
// dmg that has lain in Downloads for 20 days passes both.
QList<ScanItem> scanOrphanDiskImageItems(const ScanContext& context) {
    const QSet<QString> attached = scanprimitives::mountedDiskImagePaths(context);
    const QDateTime now = context.currentTime();
    QList<CleanupFileCandidate> kept;
    const auto candidates = collectCleanupFileCandidates(context, cleanupCandidateRoots(context),
                                                         {u"dmg"_s, u"iso"_s, u"img"_s, u"cdr"_s}, 4, 500);
    for (const CleanupFileCandidate& c : candidates) {
        if (attached.contains(scanprimitives::standardizedPath(c.path))) continue;
        if (c.size < 10485760) continue;
        if (const auto age = knownAge(c, now); age && *age < 14) continue;
        if (isAppleSoftwareName(c.fileName) || looksLikeInstallerName(c.fileName)) continue;
        kept.append(c);
    }
    return itemsFromCandidates(kept, 250, ScanCategory::orphanDiskImages);
}

QList<ScanItem> scanDuplicateInstallerItems(const ScanContext& context) {
    QList<CleanupFileCandidate> eligible;
    const auto candidates = collectCleanupFileCandidates(context, cleanupCandidateRoots(context),
                                                         {u"pkg"_s, u"mpkg"_s, u"xip"_s, u"dmg"_s}, 4, 700);
    // Only size (from 2 MiB) and name are tested here; age plays no part, as a copy matters for
    // being superseded, not for being old.
    for (const CleanupFileCandidate& c : candidates)
        if (c.size >= 2097152 && !isAppleSoftwareName(c.fileName)) eligible.append(c);
    QStringList keys;
    const auto groups = groupCandidatesByProductKey(eligible, &keys);
    QList<CleanupFileCandidate> older;
    for (const QString& key : keys) {
        QList<CleanupFileCandidate> group = groups.value(key);
        // Names made up of stop words alone share the empty key without being the same product, so
        // such a group is not compared.
        if (key.size() < 2 || group.size() < 2) continue;
        std::stable_sort(group.begin(), group.end(), isNewerInstaller);
        // The sort puts the newest installer first and mid(1) leaves it out. Of "foo-2.1.dmg" and
        // "foo-2.0.pkg", both with key "foo", only the 2.0 file is listed.
        older.append(group.mid(1));
    }
    return itemsFromCandidates(older, 300, ScanCategory::duplicateInstallers);
}

QList<ScanItem> scanThirdPartyUpdaterItems(const ScanContext& context) {
    static const std::array words{u"update", u"updater", u"upgrade", u"patch", u"hotfix", u"autoupdate", u"delta"};
    const QString downloads = context.isMac() ? context.home + u"/Downloads"_s : context.xdg.download;
    QStringList roots;
    if (scanprimitives::exists(downloads)) roots.append(downloads);
    const QDateTime now = context.currentTime();
    QList<CleanupFileCandidate> kept;
    const auto candidates = collectCleanupFileCandidates(
        context, roots, {u"pkg"_s, u"mpkg"_s, u"xip"_s, u"dmg"_s, u"zip"_s, u"rar"_s, u"7z"_s}, 4, 500);
    for (const CleanupFileCandidate& c : candidates) {
        const QString lower = c.fileName.toLower();
        if (!std::any_of(words.begin(), words.end(), [&](QStringView w) { return lower.contains(w); })) continue;
        if (isAppleSoftwareName(c.fileName)) continue;
        // An unknown date counts as the largest age and passes; a future date counts as 0 and is
        // skipped.
        if (candidateAgeInDays(c, now) < 5) continue;
        if (c.size < 262144) continue;
        kept.append(c);
    }
    return itemsFromCandidates(kept, 200, ScanCategory::thirdPartyUpdaters);
}

QList<ScanItem> scanOtherLargeHiddenItems(const ScanContext& context) {
    QSet<QString> known;
    for (const ScanCategory category : allCases<ScanCategory>()) {
        // This category must not count as cover for its own finds.
        if (category == ScanCategory::otherLargeHiddenItems) continue;
        const std::optional<ScanCategoryScanMode> mode = cleanupScanMode(context, category);
        // Only categories with fixed paths can be compared by path; those found by a scan add
        // nothing to the set.
        if (!mode || mode->kind != ScanCategoryScanMode::Kind::knownPaths) continue;
        for (const QString& path : mode->paths) known.insert(scanprimitives::standardizedPath(path));
    }
    // Linux keeps its own data, settings, caches and sandboxes in these hidden folders.
    static const QSet<QString> linuxNever{u".local"_s, u".config"_s, u".cache"_s, u".var"_s, u".mozilla"_s};
    static const QSet<QString> leftOut{u"."_s, u".."_s, u".ds_store"_s, u".localized"_s, u".trash"_s};
    QList<ScanItem> items;
    const std::optional<QStringList> names = scanprimitives::listNames(context.home);
    if (!names) return items;
    QSet<QString> seen;
    for (const QString& name : *names) {
        if (context.isCancelled()) break;
        if (!name.startsWith(u'.') || leftOut.contains(name.toLower())) continue;
        if (!context.isMac() && linuxNever.contains(name)) continue;
        const QString path = scanprimitives::standardizedPath(context.home + u'/' + name);
        if (seen.contains(path) || !scanprimitives::exists(path)) continue;
        seen.insert(path);
        bool covered = false;
        // An entry is covered when it equals a known path, lies inside one or contains one. With
        // "/home/u/.tool/cache" known, "/home/u/.tool" is left out, since offering it would
        // include the other category's data. The added slash keeps ".tool" from covering
        // ".toolbox".
        for (auto it = known.cbegin(); !covered && it != known.cend(); ++it)
            covered = path == *it || path.startsWith(*it + u'/') || it->startsWith(path + u'/');
        if (covered) continue;
        const qint64 size = scanprimitives::itemSizeBytesIncludingHidden(context, path);
        // The measuring comes last because it is the costly step; entries from 150 MiB are listed.
        if (size >= 157286400) items.append(ScanItem(path, size, ScanCategory::otherLargeHiddenItems, false));
    }
    scanprimitives::sortBySizeDescending(items);
    return items.mid(0, 120);
}

}  // namespace velmoras
