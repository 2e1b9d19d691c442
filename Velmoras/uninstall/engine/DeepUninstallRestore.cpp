/*
 * Puts trashed items back at their original places, driven by a manifest whose lines pair an
 * original path with its backup, split by a tab. A line is acted on when its target lies below an
 * allowed root, no folder between them is a link, the caller's selection admits it, and its backup
 * sits directly in a known Trash. Whatever occupies the target is first moved to a conflicts
 * folder beside the manifest, so nothing is overwritten. Output goes through one
 * DeepUninstallJournal, and the result carries the targets that came back.
 */
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"
#include "Velmoras/platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::DeepUninstallNative {

namespace {

bool existsNoFollow(const QString& path) {
    // lstat looks at the entry itself, so a dangling link still counts as occupying its place. Any
    // lstat failure reads as absent.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isLink(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Renames without ever replacing what lies at `to`.
bool renameNoReplace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef __linux__
    // The kernel tests and renames in one step, failing if the target exists. A rename also fails
    // across file systems, and the caller then reports the item as failed.
    return ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0;
#else
    if (existsNoFollow(to)) return false;
    return ::rename(source.constData(), target.constData()) == 0;
#endif
}

// No folder between the root and the target is a link (missing ones are created later, as
// real folders).
bool hasNoLinkedParent(const QString& target, const QString& root) {
    // For target /home/a/.config/x/y and root /home/a/.config this checks x, then .config itself,
    // then stops. The target's own last component is not checked. Roots from restoreRoots are
    // never "/", so climbing ends at the latest when the folder is shorter than the root.
    QString folder = QFileInfo(target).path();
    while (folder.size() >= root.size()) {
        if (isLink(folder)) return false;
        if (folder == root) break;
        folder = QFileInfo(folder).path();
    }
    return true;
}

// The Trash folder (with files/ and info/) whose files/ folder directly holds `backup`.
QString trashOwning(const QString& backup, const QStringList& trashFolders) {
    const QFileInfo info(backup);
    // Both sides are made canonical so that a Trash reached through a link still compares equal.
    // Only the parent is resolved, not the backup, because a trashed link must be handled as the
    // link. A missing folder gives an empty path and no match.
    const QString parent = QFileInfo(info.path()).canonicalFilePath();
    if (parent.isEmpty() || info.fileName().isEmpty()) return {};
    for (const QString& trash : trashFolders) {
        const QString files = QFileInfo(trash + u"/files"_s).canonicalFilePath();
        if (!files.isEmpty() && parent == files) return trash;
    }
    return {};
}

// The first root in list order wins. The added slash keeps /opt/a from claiming /opt/ab, and means
// a root is not a target itself.
QString rootOf(const QString& target, const QStringList& roots) {
    for (const QString& root : roots) {
        if (target.startsWith(root + u'/')) return root;
    }
    return {};
}

}  // namespace

QStringList restoreRoots(const QString& home, ScanProfile profile, const Platform& platform) {
    QStringList roots;
    for (const QString& root : platform.allowedRoots(home, profile)) {
        const QString clean = standardizedPath(root);
        // An empty root would make rootOf test for the bare prefix "/", which every absolute path
        // has, so blanks are dropped along with "/" itself.
        if (!clean.isEmpty() && clean != u"/"_s) roots.append(clean);
    }
    return roots;
}

bool isAllowedRestoreTarget(const QString& target, const QStringList& roots) { return !rootOf(target, roots).isEmpty(); }

ModeResult restore(const QString& manifestPath, const QStringList& selectedOriginals, const QString& home, bool extended,
                   bool dryRun, const LineCallback& onLine, const RestoreEnvironment& environment,
                   std::shared_ptr<const Platform> platform) {
    DeepUninstallJournal lines(onLine);
    const std::shared_ptr<const Platform> table = platform ? std::move(platform) : Platform::current();
    QFile manifest(manifestPath);
    if (manifestPath.isEmpty() || !manifest.exists() || !manifest.open(QIODevice::ReadOnly)) {
        lines.error(u"--manifest-tsv invalide"_s);
        return {lines.result(1), {}};
    }
    const QString text = QString::fromUtf8(manifest.readAll());
    manifest.close();

    // A leading tilde takes the home passed in. It has to be replaced before standardizedPath
    // runs, since that would use the home of the current process.
    const auto expand = [&](const QString& path) {
        return standardizedPath(path.startsWith(u'~') ? home + path.mid(1) : path);
    };
    QSet<QString> selected;
    for (const QString& original : selectedOriginals) selected.insert(expand(original));
    const QStringList roots = restoreRoots(home, extended ? ScanProfile::extended : ScanProfile::fast, *table);
    const QString conflicts = QFileInfo(manifestPath).absolutePath() + u"/conflicts"_s;
    const QString cleanHome = standardizedPath(home);

    QStringList restored;
    for (const QString& line : splitJournalLines(text)) {
        // Cancellation is looked at between items, so a started item is finished. The targets
        // restored so far are still returned, with code 130.
        if (environment.isCancelled && environment.isCancelled()) {
            lines.error(u"Rollback interrompu."_s);
            return {lines.result(130), restored};
        }
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) continue;
        const QString target = expand(line.left(tab));
        const QString backup = expand(line.mid(tab + 1));
        if (target.isEmpty() || backup.isEmpty()) continue;
        const QString root = rootOf(target, roots);
        if (root.isEmpty() || !hasNoLinkedParent(target, root)) continue;
        // An empty selection means every manifest line qualifies.
        if (!selected.isEmpty() && !selected.contains(target)) continue;
        if (!existsNoFollow(backup)) continue;
        // The home Trash, or the user's Trash on the backup's own volume (where an item on
        // another volume than the home Trash went).
        const QString trash =
            trashOwning(backup, environment.trashFolders + FreedesktopTrash::volumeTrashFolders(QFileInfo(backup).path()));
        if (trash.isEmpty()) continue;

        lines.out(u"restore target: "_s + target);
        // A dry run passes the same checks and lists the target as restored, but touches nothing
        // on disk.
        if (dryRun) {
            restored.append(target);
            continue;
        }
        // The target starts with a slash, so the folder tree is kept: /m/conflicts plus /home/a/x
        // gives /m/conflicts/home/a/x, and equal file names from different folders do not collide.
        const QString conflict = conflicts + target;
        bool ok = false;
        const bool userSpace = !cleanHome.isEmpty() && target.startsWith(cleanHome + u'/');
        // Without a runAdmin callback, targets outside the home also take this direct route.
        if (userSpace || !environment.runAdmin) {
            QDir().mkpath(QFileInfo(target).path());
            bool placeFree = !existsNoFollow(target);
            if (!placeFree) {
                QDir().mkpath(QFileInfo(conflict).path());
                placeFree = renameNoReplace(target, conflict);
            }
            ok = placeFree && renameNoReplace(backup, target);
        } else {
            const auto admin = environment.runAdmin;
            admin(u"mkdir -p "_s + shellQuoted(QFileInfo(target).path()));
            bool placeFree = !existsNoFollow(target);
            if (!placeFree) {
                admin(u"mkdir -p "_s + shellQuoted(QFileInfo(conflict).path()));
                admin(u"mv -n "_s + shellQuoted(target) + u' ' + shellQuoted(conflict));
                // The disk is asked again rather than the command's exit code: the place counts as
                // free only once the old item is really gone.
                placeFree = !existsNoFollow(target);
            }
            // mv -n may skip a move and still exit with 0, so success also needs the backup gone
            // and the target present.
            ok = placeFree && admin(u"mv -n "_s + shellQuoted(backup) + u' ' + shellQuoted(target)).exitCode == 0 &&
                 !existsNoFollow(backup) && existsNoFollow(target);
        }
        if (!ok) {
            lines.error(u"Echec restore target: "_s + target);
            continue;
        }
        restored.append(target);
        // The Trash keeps a record per item, named after it: files/x.conf has
        // info/x.conf.trashinfo. It is removed only after a successful move, as it would otherwise
        // describe an item no longer there.
        QFile::remove(trash + u"/info/"_s + QFileInfo(backup).fileName() + u".trashinfo"_s);
    }
    // Reached with code 0 even if single items failed, so callers must read the restored list to
    // learn which ones came back.
    lines.block(DeepUninstallJournal::restoredBegin, DeepUninstallJournal::restoredEnd, restored);
    lines.out(DeepUninstallJournal::doneLine);
    lines.out(u"Restore completed"_s);
    return {lines.result(0), restored};
}

}  // namespace velmoras::DeepUninstallNative
