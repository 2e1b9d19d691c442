/*
 * Finds what the Linux system categories can offer and turns it into scan items. Two scans look at
 * files, one in a fixed set of folders and one by walking the log folder; both keep regular files
 * that are not empty and sort them by size. The journal is not listed file by file: its tool is
 * asked for a total, which becomes a single item under a pseudo-path. The parser of that total
 * also serves the cleaning run, which compares the journal's size before and after a purge.
 */
#include "Velmoras/cleanup/engine/LinuxSystemItems.h"

#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/cleanup/engine/ScanWalk.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::linuxsystem {

namespace sp = scanprimitives;

// The package folder must stay first: scanSystemCacheItems applies its .deb rule to the first
// entry only.
QStringList systemCacheFolders() {
    return {u"/var/cache/apt/archives"_s, u"/var/cache/apt/archives/partial"_s, u"/var/lib/systemd/coredump"_s,
            u"/var/crash"_s};
}

// The match is tied to the end of the name: "syslog.1" and "dpkg.log.2.gz" pass, "syslog" and
// "app.1.log" do not. Only a single digit after the dot counts, so "syslog.10" passes only once it
// is compressed.
bool isRotatedLogName(const QString& name) {
    static const QRegularExpression rotated(u"(\\.gz|\\.[0-9]|\\.old)$"_s);
    return rotated.match(name).hasMatch();
}

QList<ScanItem> scanSystemCacheItems(const ScanContext& context) {
    QList<ScanItem> items;
    const QStringList folders = systemCacheFolders();
    for (const QString& folder : folders) {
        const QString root = context.system(folder);
        const std::optional<QStringList> names = sp::listNames(root);
        // A folder that is absent or cannot be listed is skipped, and the others are still
        // scanned.
        if (!names) continue;
        // In the other folders any file name is accepted, as unfinished downloads and crash dumps
        // have no common ending.
        const bool packages = folder == folders.first();
        for (const QString& name : *names) {
            // Hands back what was found so far, not yet sorted.
            if (context.isCancelled()) return items;
            if (name == u"lock"_s) continue;  // apt's own lock file
            const QString path = root + u'/' + name;
            // Regular files only: the partial folder is listed on its own, links are left alone.
            const std::optional<qint64> size = sp::regularFileSize(path);
            if (!size || *size < 1) continue;
            if (packages && !name.endsWith(u".deb"_s)) continue;
            items.append(ScanItem(path, *size, ScanCategory::systemCaches, true));
        }
    }
    sp::sortBySizeDescending(items);
    return items;
}

QList<ScanItem> scanSystemLogItems(const ScanContext& context) {
    QList<ScanItem> items;
    const QString root = context.system(logFolder());
    const QDateTime now = context.currentTime();
    const QString journal = root + u"/journal"_s;
    ScanWalkOptions options;
    options.skipHidden = false;
    options.maxDepth = 4;
    scanWalk(context, root, options, [&](const FileEntry& e) {
        // Compared by full path, so only the journal folder directly under the log folder is
        // skipped; a folder of that name deeper down is still walked.
        if (e.isDirectory()) return e.path == journal ? WalkStep::skipDescendants : WalkStep::next;
        if (!e.isRegular() || !isRotatedLogName(e.name) || e.size < 1) return WalkStep::next;
        // Whole days are compared: a log aged 29 days and 23 hours counts as 29 and is left out,
        // one aged 30 is offered.
        if (sp::ageInWholeDays(e.modified(), now) < logAgeDays) return WalkStep::next;
        items.append(ScanItem(e.path, e.size, ScanCategory::systemLogs, true));
        return WalkStep::next;
    });
    sp::sortBySizeDescending(items);
    return items;
}

std::optional<qint64> parseJournalDiskUsage(const QString& output) {
    // "Archived and active journals take up 1.5G in the file system." (journalctl prints its
    // sizes in 1024 steps with one letter: B, K, M, G, T, P, E.)
    static const QRegularExpression line(u"take up ([0-9]+(?:\\.[0-9]+)?)([BKMGTPE]?)"_s);
    const QRegularExpressionMatch m = line.match(output);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = m.captured(1).toDouble(&ok);
    if (!ok) return std::nullopt;
    const QString unit = m.captured(2);
    int power = 0;
    // The position of the letter is the power of 1024: for "1.5G", G is at 3 and the result is 1.5
    // * 1024 * 1024 * 1024 = 1610612736. A B or no letter keeps the power at 0.
    if (!unit.isEmpty() && unit != u"B"_s) power = int(QStringView(u"BKMGTPE").indexOf(unit.at(0)));
    double bytes = value;
    for (int i = 0; i < power; ++i) bytes *= 1024.0;
    return qint64(bytes);
}

QList<ScanItem> scanJournalItems(const ScanContext& context) {
    const CommandResult result = context.tool(u"journalctl"_s, {u"--disk-usage"_s}, 20.0);
    if (result.exitCode != 0) return {};
    const std::optional<qint64> bytes = parseJournalDiskUsage(result.output);
    if (!bytes || *bytes < 1) return {};
    // Not chosen by default, as the other systems' log store: the journal is what one reads when
    // something went wrong.
    return {ScanItem(journalItemPath(), *bytes, ScanCategory::systemLogsExtended, false)};
}

}  // namespace velmoras::linuxsystem
