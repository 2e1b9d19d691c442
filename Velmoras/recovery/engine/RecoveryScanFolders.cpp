/*
 * Names, creates and clears the working folders of scans. Removal goes in two rounds: the removal
 * module first takes what it can, then the disk is looked at again and what still exists goes to
 * one administrator script. Before that script gets a path, removableRecoveryTargets cuts the list
 * down to real direct children of the scans folder, because the script deletes with raised rights.
 * The removal functions return nothing, so the result shows only on disk.
 */
#include "Velmoras/recovery/engine/RecoveryScanFolders.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras::recovery {

QString recoveryScansFolderFor(const QString& destinationFolder) {
    return QDir::cleanPath(destinationFolder) + u"/.velmora-recovery"_s;
}

// Fixed-width fields make text order follow time order. Hyphens in the time suit ExFAT, which
// refuses colons in names.
QString recoveryScanFolderName(const QDateTime& localTime) {
    return localTime.toString(u"yyyy-MM-dd'T'HH-mm-ss"_s);
}

Result<QString, QString> makeRecoveryScanFolder(const QString& scanFolder) {
    const QString path = QDir::cleanPath(scanFolder);
    // Tested before mkpath, which would follow the link and create the folder wherever it leads.
    if (QFileInfo(QFileInfo(path).path()).isSymLink())
        return Result<QString, QString>::failure(u"the scans folder is a symbolic link"_s);
    // mkpath also succeeds on a folder that is already there, so an existing scan folder is no
    // failure.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) return Result<QString, QString>::failure(u"cannot create "_s + path);
    return Result<QString, QString>::success(path);
}

QStringList removableRecoveryTargets(const QStringList& targets, const QString& scansFolder) {
    const QFileInfo scans(scansFolder);
    if (scans.isSymLink()) return {};
    const QString canonicalScans = scans.canonicalFilePath();
    // An empty canonical path means that the folder does not exist. The root is refused because
    // its children would all become removable.
    if (canonicalScans.isEmpty() || canonicalScans == u"/") return {};
    QStringList out;
    for (const QString& target : targets) {
        const QFileInfo info(target);
        if (!info.exists() || info.isSymLink()) continue;
        const QString canonical = info.canonicalFilePath();
        // For the scans folder "/m/s", "/m/s/a" passes; "/m/s/a/b" and "/m/s" itself have another
        // parent and are dropped.
        if (canonical.isEmpty() || QFileInfo(canonical).path() != canonicalScans) continue;
        if (!out.contains(canonical)) out.append(canonical);
    }
    return out;
}

namespace {

QString adminRemovalScript(const QStringList& targets) {
    // The tests are repeated inside the script, since a target may have vanished or become a link
    // after the list was made.
    return u"for target in "_s + shellQuotedList(targets) + u"; do\n"_s +
           u"  [ -e \"$target\" ] && [ ! -L \"$target\" ] && /bin/rm -rf --one-file-system -- \"$target\" 2>/dev/null || true;\n"_s +
           u"done"_s;
}

// The outcome is not passed on: callers list the disk again to find what is left.
void removeWithModule(const QStringList& targets, const QString& scansFolder) {
    FileRemoverOptions options;
    options.allowedRoots = {QDir::cleanPath(scansFolder)};
    QList<RemovalItem> items;
    for (const QString& target : targets) items.append({target});
    FileRemover(options).removeAllPermanently(items);
}

}  // namespace

void removeRecoveryTargets(const QStringList& targets, const QString& scansFolder, const AdminScriptRunner& admin) {
    const QStringList allowed = removableRecoveryTargets(targets, scansFolder);
    if (allowed.isEmpty()) return;
    removeWithModule(allowed, scansFolder);
    // The same filter finds the leftovers, because it drops paths that no longer exist.
    const QStringList left = removableRecoveryTargets(allowed, scansFolder);
    if (left.isEmpty() || !admin) return;
    admin(adminRemovalScript(left));
}

void emptyRecoveryScansFolder(const QString& scansFolder, const AdminScriptRunner& admin) {
    const QFileInfo scans(scansFolder);
    if (!scans.isDir() || scans.isSymLink()) return;
    const auto entries = [&] {
        QStringList out;
        // Hidden brings in dot files and System brings in broken links, which the listing would
        // otherwise omit.
        for (const QFileInfo& entry : QDir(scansFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            out.append(entry.filePath());
        return out;
    };
    removeWithModule(entries(), scansFolder);
    // Listed afresh after the first round. Links are left to the module alone, as the filter drops
    // them before the script.
    const QStringList left = removableRecoveryTargets(entries(), scansFolder);
    if (left.isEmpty() || !admin) return;
    admin(adminRemovalScript(left));
}

}  // namespace velmoras::recovery
