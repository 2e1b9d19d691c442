/*
 * Finds the carved files of a scan and returns them as records. A scan folder is first expanded to
 * the output folders beside it; each is then walked through one filter, shared by the count and
 * the listings, and a listing is sorted once at the end. A second route serves folders the user
 * cannot read: one script prints size, time and path lines, which the parser turns into the same
 * records, and another gives the folders back to the user. The parser does not sort;
 * sortRecoveryFoundFiles does that for its results.
 */
#include "Velmoras/recovery/engine/RecoveryFoundFileIndex.h"

#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

namespace {

// Cleaning drops a trailing slash: "/m/scan/" becomes "/m/scan". With the slash kept, QFileInfo
// would give an empty file name and the sibling folders would not be looked for.
QString standardized(const QString& path) {
    QString expanded = path;
    if (expanded == u"~" || expanded.startsWith(u"~/")) expanded = QDir::homePath() + expanded.mid(1);
    return QDir::cleanPath(expanded);
}

// A suffix test, so "photorec.ses" and a name such as "x.photorec.ses" both match.
bool isSessionFile(const QString& path) { return path.endsWith(u"photorec.ses"); }

// Stands for a missing date, so that undated entries sort after dated ones. As the value is
// shared, two undated entries compare equal and the name decides.
const QDateTime& distantPast() {
    static const QDateTime past = QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 4, Qt::UTC);
    return past;
}

// Walks one output folder: hidden entries and hidden folders skipped, links never followed.
void walkOutputFolder(const QString& folder, const std::function<bool()>& isCancelled,
                      const std::function<void(const FileEntry&)>& visitFile) {
    FileWalkOptions options;
    options.isCancelled = isCancelled;
    // The depth test keeps the starting folder from being pruned when its own name begins with a
    // dot.
    options.prune = [](const FileEntry& entry) { return entry.depth > 0 && entry.name.startsWith(u'.'); };
    FileWalker(options).walk(folder, [&](const FileEntry& entry) {
        // Depth 0 is the starting folder itself. The dot test keeps hidden files from the visitor
        // whatever the prune rule does with them.
        if (entry.depth == 0 || !entry.isRegular() || entry.name.startsWith(u'.')) return;
        if (isRecoveryToolBookkeeping(folder, entry.path)) return;
        visitFile(entry);
    });
}

}  // namespace

bool isRecoveryToolBookkeeping(const QString& outputFolder, const QString& path) {
    if (isSessionFile(path)) return true;
    if (!path.endsWith(u"/report.xml"_s)) return false;
    // Only the report at the top is the tool's own: for the folder "/m/scan.1",
    // "/m/scan.1/report.xml" matches, while "/m/scan.1/sub/report.xml" counts as a recovered file.
    return path == QDir::cleanPath(outputFolder) + u"/report.xml"_s;
}

bool recoveryOutputFolderOrder(const QString& nameA, const QDateTime& dateA, const QString& nameB, const QDateTime& dateB) {
    const QDateTime a = dateA.isValid() ? dateA : distantPast();
    const QDateTime b = dateB.isValid() ? dateB : distantPast();
    // The strict comparison matters: an entry must never come before itself, or the sort functions
    // that use this order would misbehave.
    if (a == b) return nameA < nameB;
    return a > b;
}

bool recoveryFoundFileOrder(const RecoveryFoundFile& a, const RecoveryFoundFile& b) {
    return recoveryOutputFolderOrder(a.path, a.modifiedAt.value_or(QDateTime()), b.path, b.modifiedAt.value_or(QDateTime()));
}

void sortRecoveryFoundFiles(QList<RecoveryFoundFile>& files) {
    std::stable_sort(files.begin(), files.end(), recoveryFoundFileOrder);
}

QStringList recoveryOutputFolders(const QString& scanFolder) {
    const QString path = standardized(scanFolder);
    const QFileInfo info(path);
    const QString parent = info.path();
    const QString name = info.fileName();
    // The root has no name and no siblings to look for, so it is returned alone.
    if (parent.isEmpty() || name.isEmpty() || path == u"/") return {path};
    QStringList out;
    // The scan folder keeps the first place whatever its date; the date order applies among its
    // siblings.
    if (QFileInfo::exists(path)) out.append(path);
    struct Sibling {
        QString name;
        QString path;
        QDateTime modified;
    };
    QList<Sibling> siblings;
    const QFileInfoList entries = QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    // The dot belongs to the prefix: for "scan", "scan.1" is taken, while "scan2" and "scan-2" are
    // not.
    for (const QFileInfo& entry : entries)
        if (entry.fileName().startsWith(name + u'.')) siblings.append({entry.fileName(), entry.filePath(), entry.lastModified()});
    std::stable_sort(siblings.begin(), siblings.end(), [](const Sibling& a, const Sibling& b) {
        return recoveryOutputFolderOrder(a.name, a.modified, b.name, b.modified);
    });
    for (const Sibling& sibling : std::as_const(siblings))
        if (!out.contains(sibling.path)) out.append(sibling.path);
    // When no folder exists yet the path itself is returned, so callers can count on at least one
    // entry.
    if (out.isEmpty()) out.append(path);
    return out;
}

// Empty files count here but are dropped from the listings, so the count can exceed the length of
// a list. A cancelled count returns what was reached so far.
qint64 countRecoveredFiles(const QString& scanFolder, const std::function<bool()>& isCancelled) {
    qint64 count = 0;
    for (const QString& folder : recoveryOutputFolders(scanFolder))
        walkOutputFolder(folder, isCancelled, [&](const FileEntry&) { ++count; });
    return count;
}

namespace {

// One carved file with its sort key: the modification time of a walked file is always known.
struct ListedFile {
    // Kept beside the record so that sorting compares plain integers instead of dates.
    qint64 modifiedMSecs;
    RecoveryFoundFile file;
};

// Adds the carved files of one output folder (empty files left out) to `out`.
void collectOutputFolder(const QString& outputFolder, std::vector<ListedFile>& out) {
    // No cancel function is passed, so a listing runs to its end. Results are appended, which lets
    // several folders share one vector.
    walkOutputFolder(outputFolder, {}, [&](const FileEntry& entry) {
        if (entry.size <= 0) return;
        out.push_back({entry.modifiedMSecs, {entry.path, entry.size, entry.modified()}});
    });
}

// The order of recoveryFoundFileOrder, on the raw times: newest first, then by path. The paths
// are distinct, so the order is total and the result does not depend on the walk's order.
QList<RecoveryFoundFile> sortedFiles(std::vector<ListedFile>& listed) {
    std::sort(listed.begin(), listed.end(), [](const ListedFile& a, const ListedFile& b) {
        if (a.modifiedMSecs != b.modifiedMSecs) return a.modifiedMSecs > b.modifiedMSecs;
        return a.file.path < b.file.path;
    });
    QList<RecoveryFoundFile> files;
    files.reserve(qsizetype(listed.size()));
    // The records are moved out, so the caller's vector must not be read again afterwards.
    for (ListedFile& item : listed) files.append(std::move(item.file));
    return files;
}

}  // namespace

QList<RecoveryFoundFile> listRecoveredFiles(const QString& outputFolder) {
    std::vector<ListedFile> listed;
    collectOutputFolder(outputFolder, listed);
    return sortedFiles(listed);
}

QList<RecoveryFoundFile> listAllRecoveredFiles(const QString& scanFolder) {
    // The output folders are distinct siblings, and the walk never follows a link out of one, so
    // no file is listed twice.
    std::vector<ListedFile> listed;
    // Every folder is collected before the single sort, so files of different folders are
    // interleaved by date.
    for (const QString& folder : recoveryOutputFolders(scanFolder)) collectOutputFolder(folder, listed);
    return sortedFiles(listed);
}

// Changing the owner of another account's files needs administrator rights, so the script has to
// run with them. Links and vanished folders are skipped, and each command ends in "|| true", so
// one failure does not fail the script. The capital X in the modes lets folders be entered without
// making plain files executable.
QString recoveryOwnershipFixScript(const QStringList& outputFolders, uid_t uid, gid_t gid, CommandPolicy::System system) {
    // Numeric ids need no account lookup: uid 501 and gid 20 give "501:20".
    const QString owner = QString::number(uid) + u':' + QString::number(gid);
    QStringList lines;
    lines << u"for out in "_s + shellQuotedList(outputFolders) + u"; do"_s << u"  if [ -d \"$out\" ] && [ ! -L \"$out\" ]; then"_s;
    if (system == CommandPolicy::System::macOS) {
        lines << u"    /usr/sbin/chown -R "_s + owner + u" \"$out\" 2>/dev/null || true;"_s
              << u"    /bin/chmod -R u+rwX \"$out\" 2>/dev/null || true;"_s
              << u"    /bin/chmod -R go-rwx \"$out\" 2>/dev/null || true;"_s;
    } else {
        // GNU forms; the carved data stays the user's alone (it may hold other users' files).
        lines << u"    /usr/bin/chown -R -P -- "_s + owner + u" \"$out\" 2>/dev/null || true;"_s
              << u"    /usr/bin/chmod -R u+rwX,go-rwx -- \"$out\" 2>/dev/null || true;"_s;
    }
    lines << u"  fi"_s << u"done"_s;
    return lines.join(u'\n');
}

QString recoveryAdminIndexScript(const QString& outputFolder, CommandPolicy::System system) {
    // The BSD and GNU forms print the same three fields. The C++ escape puts a real tab into the
    // script, so stat has no escape sequence to interpret.
    const QString stat = system == CommandPolicy::System::macOS ? u"/usr/bin/stat -f '%z\t%m\t%N'"_s
                                                                 : u"/usr/bin/stat -c '%s\t%Y\t%n'"_s;
    // find hands many paths to each stat call, and error messages are discarded so that they
    // cannot mix with the lines. Empty files and the report still appear; the parser drops them.
    return u"out="_s + shellQuoted(outputFolder) + u";\n"_s + u"if [ -d \"$out\" ]; then\n"_s +
           u"  /usr/bin/find \"$out\" -type f ! -name \"photorec.ses\" ! -name \"*.photorec.ses\" -exec "_s + stat +
           u" {} + 2>/dev/null || true;\n"_s + u"fi"_s;
}

// A line that does not fit is skipped and the rest is still read. The fields 2048, 1700000000 and
// "/m/scan.1/a.jpg" give a file of 2048 bytes dated 1700000000000 ms.
QList<RecoveryFoundFile> parseRecoveryAdminIndex(const QString& output, QSet<QString>& seen, const QStringList& outputFolders) {
    static const QRegularExpression integer(u"^[+-]?[0-9]+$"_s);
    QList<RecoveryFoundFile> files;
    for (const QString& piece : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QString line = piece.trimmed();
        if (line.isEmpty()) continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 3 || fields.at(0).isEmpty()) continue;
        if (!integer.match(fields.at(0)).hasMatch()) continue;
        bool ok = false;
        const qint64 size = fields.at(0).toLongLong(&ok);
        // `ok` is false for a number too large for 64 bits. A size below 1 is dropped, as in the
        // user's own listing.
        if (!ok || size < 1) continue;
        bool timeOk = false;
        double seconds = fields.at(1).toDouble(&timeOk);
        // An unreadable time costs only the date: 0 leaves `modified` empty below, and the file is
        // still listed.
        if (!timeOk) seconds = 0;
        const QString path = fields.at(2);
        if (seen.contains(path)) continue;
        // The set outlives the call, so a path already met in another folder's listing is not
        // added again.
        seen.insert(path);
        if (isSessionFile(path)) continue;
        const bool report = std::any_of(outputFolders.begin(), outputFolders.end(),
                                        [&](const QString& folder) { return isRecoveryToolBookkeeping(folder, path); });
        if (report) continue;
        std::optional<QDateTime> modified;
        if (seconds > 0) modified = QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), Qt::UTC);
        files.append({path, size, modified});
    }
    return files;
}

}  // namespace velmoras::recovery
