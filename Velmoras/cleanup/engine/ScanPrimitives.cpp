/*
 * Supplies the measuring, listing and matching steps that the cleanup scans share. Checks of
 * existence, type, size and date go through lstat, so a link is judged as a link and not as its
 * target. Failures come back as zero, an empty result or no value instead of an error. Nothing is
 * remembered between calls: cancellation, clock and tools come from the ScanContext. Folder sizes
 * are summed by sumTree, while the junk-file search uses scanWalk with its own limits.
 */
#include "Velmoras/cleanup/engine/ScanPrimitives.h"

#include "Velmoras/cleanup/engine/ScanWalk.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/files/TreeTotals.h"
#include "Velmoras/platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras::scanprimitives {

namespace {

bool lstatPath(const QString& path, struct stat& st) {
    if (path.isEmpty()) return false;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

qint64 measuredSize(const ScanContext& context, const QString& path, bool includeHidden) {
    struct stat st {};
    if (!lstatPath(path, st)) return 0;
    if (S_ISREG(st.st_mode)) return qint64(st.st_size);
    if (!S_ISDIR(st.st_mode)) return 0;
    // The same entries as scanWalk with its default options, walked over subtrees in parallel.
    TreeTotalsOptions options;
    options.skipHidden = !includeHidden;
    // sumTree passes names as raw bytes, so they are decoded before isPackageName can judge them.
    options.keepOutOf = [](std::string_view name) {
        return isPackageName(QFile::decodeName(QByteArray(name.data(), qsizetype(name.size()))));
    };
    options.isCancelled = [&context] { return context.isCancelled(); };
    const std::optional<TreeTotals> totals = sumTree(path, options);
    // Missing totals become 0, which ScanOverlaps::split treats as nothing to list.
    return totals ? totals->regularBytes : 0;
}

QStringList standardizedPathArray(const QSet<QString>& paths) {
    QStringList result;
    result.reserve(paths.size());
    for (const QString& path : paths) result.append(normalizedUserPath(path));
    return result;
}

QString standardizedPath(const QString& path) {
    if (path.isEmpty()) return path;
    // cleanPath works on the text alone: it does not touch the disk or resolve links.
    QString clean = QDir::cleanPath(path);
    return clean;
}

QSet<QString> wallpaperPathSet(const QStringList& picturePaths) {
    QSet<QString> set;
    for (const QString& picture : picturePaths) {
        const QString path = normalizedUserPath(picture);
        if (path.isEmpty()) continue;
        set.insert(path);
        // Both spellings are stored so that a picture is recognised through its link or its real
        // location. canonicalFilePath is empty for a missing file, which the check below keeps out
        // of the set.
        const QString resolved = normalizedUserPath(QFileInfo(path).canonicalFilePath());
        if (!resolved.isEmpty()) set.insert(resolved);
    }
    return set;
}

QSet<QString> mountedDiskImagePaths(const ScanContext& context) {
    QSet<QString> result;
    QStringList paths;
    if (context.isMac()) {
        const CommandResult r = context.tool(u"/usr/bin/hdiutil"_s, {u"info"_s, u"-plist"_s}, 8);
        // A context without a tool runner also ends here, since tool then reports exit code 1. The
        // caller cannot tell a failed listing from no attached images.
        if (r.exitCode != 0) return result;
        const std::optional<QVariant> plist = PropertyList::parse(r.output.toUtf8());
        if (!plist) return result;
        PropertyList::collectStringValues(u"image-path"_s, *plist, paths);
    } else if (context.attachedDiskImages) {
        paths = context.attachedDiskImages();
    }
    for (const QString& path : paths)
        if (!path.isEmpty()) result.insert(standardizedPath(path));
    return result;
}

std::optional<QString> snapshotDateToken(const QString& name) {
    QString text = name.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // "com.apple.TimeMachine.2024-01-31-123456.local" is cut down to "2024-01-31-123456". The
    // ".local" ending is removed only together with the prefix; on a bare date it makes the last
    // part too long and the name is refused.
    if (text.startsWith(u"com.apple.TimeMachine."_s)) {
        text.remove(u"com.apple.TimeMachine."_s);
        text.remove(u".local"_s);
    }
    // Empty parts are kept so that a doubled dash counts: "2024--01-31-123456" gives five parts
    // and is refused.
    const QStringList parts = text.split(u'-', Qt::KeepEmptyParts);
    if (parts.size() != 4) return std::nullopt;
    const int lengths[4] = {4, 2, 2, 6};
    for (int i = 0; i < 4; ++i) {
        if (parts[i].size() != lengths[i]) return std::nullopt;
        for (const QChar c : parts[i])
            if (!c.isDigit()) return std::nullopt;
    }
    return text;
}

qint64 ageInWholeDays(const QDateTime& date, const QDateTime& now) {
    if (!date.isValid()) return std::numeric_limits<qint64>::max();
    const qint64 seconds = date.secsTo(now);
    // 86,399 seconds give 0 days and 172,800 give 2. A date less than a day ahead of now also
    // gives 0, and one further ahead a negative age.
    return seconds / 86400;
}

bool exists(const QString& path) {
    struct stat st {};
    return lstatPath(path, st);
}

bool isDirectory(const QString& path) {
    struct stat st {};
    return lstatPath(path, st) && S_ISDIR(st.st_mode);
}

std::optional<QStringList> listNames(const QString& folder) {
    if (!isDirectory(folder)) return std::nullopt;
    QDir dir(folder);
    if (!dir.isReadable()) return std::nullopt;
    // Hidden and System bring in dot files, sockets and broken links. ScanOverlaps::split needs
    // them, because a name missing here would get no part of its own. An empty folder gives an
    // empty list, not a missing one.
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QDateTime modificationDate(const QString& path) {
    struct stat st {};
    if (!lstatPath(path, st)) return {};
    // Seconds and nanoseconds are joined as milliseconds: 10 s and 250,000,000 ns give 10,250.
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

std::optional<qint64> regularFileSize(const QString& path) {
    struct stat st {};
    if (!lstatPath(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
    return qint64(st.st_size);
}

void collectWindowsJunkFiles(const ScanContext& context, const QString& root, QList<ScanItem>& items, int maxCount,
                             const QDateTime& deadline, const QSet<QString>& names) {
    if (!exists(root)) return;
    // Taken once per root from the context's clock; whichever of this and the caller's deadline
    // comes first ends the walk.
    const QDateTime rootDeadline = context.currentTime().addSecs(8);
    int budget = 64999;
    ScanWalkOptions options;
    options.maxDepth = 8;
    scanWalk(context, root, options, [&](const FileEntry& e) {
        // The list may already hold items from earlier roots, and those count towards maxCount as
        // well.
        if (items.size() >= maxCount) return WalkStep::stop;
        const QDateTime now = context.currentTime();
        if (now > deadline || now > rootDeadline || budget <= 0) return WalkStep::stop;
        // Every entry visited is charged, folders and non-matching files included, so a large tree
        // without junk files also comes to an end.
        --budget;
        if (!e.isRegular()) return WalkStep::next;
        // Only the file's name is lower-cased, so the set must hold lower-case names: "Thumbs.DB"
        // matches "thumbs.db", but an entry with capitals would never match.
        if (!names.contains(e.name.toLower())) return WalkStep::next;
        if (e.path.startsWith(u"/System"_s) || e.path.startsWith(u"/usr"_s) || e.path.startsWith(u"/bin"_s))
            return WalkStep::next;
        items.append(ScanItem(e.path, e.size, ScanCategory::windowsJunk, true));
        return WalkStep::next;
    });
}

void sortBySizeDescending(QList<ScanItem>& items) {
    // The comparison must stay strict: with ">=" two equal sizes would each sort before the other,
    // which the standard sort does not allow.
    std::stable_sort(items.begin(), items.end(),
                     [](const ScanItem& a, const ScanItem& b) { return a.sizeBytes > b.sizeBytes; });
}

}  // namespace velmoras::scanprimitives
