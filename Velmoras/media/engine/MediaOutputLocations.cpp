/*
 * Creates, finishes and purges the per-run working folders below the output root, and answers
 * whether a path belongs to one of the roots. makeMediaRunFolder first purges what earlier runs
 * left, then makes a folder and enters it in activeRuns_; finishMediaRun takes it out again and
 * deletes it. activeRuns_ is what keeps a purge off folders in use; lock_ guards it but is not
 * held during deletions. The path tests compare forms with links resolved, so a link cannot make a
 * path look as if it lay in a root.
 */
#include "Velmoras/media/engine/MediaOutputLocations.h"

#include "Velmoras/core/files/PathNormalization.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The canonical form of a path whose last components may not exist yet.
QString canonicalForm(const QString& path) {
    // Strips missing components from the end until something exists, resolves that part and puts
    // the rest back. With /a/link pointing to /b and no x in it, /a/link/x/y strips to /a/link
    // with rest /x/y and gives /b/x/y.
    QString existing = QDir::cleanPath(path);
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf(u'/');
        if (slash <= 0) return QDir::cleanPath(path);
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : QDir::cleanPath(canonical + rest);
}

bool isSameOrInside(const QString& path, const QString& root) {
    return path.compare(root, Qt::CaseInsensitive) == 0 ||
           path.startsWith(root + u'/', Qt::CaseInsensitive);
}

}  // namespace

MediaOutputLocations::MediaOutputLocations(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

QStringList MediaOutputLocations::mediaOutputRootCandidates() const {
    QStringList roots;
    for (const QString& name : {u"Velmoras/MediaOptimized"_s, u"Velmora/MediaOptimized"_s}) {
        const QString root = normalizedUserPath(dataFolder_ + u'/' + name);
        if (!roots.contains(root)) roots << root;
    }
    return roots;
}

QString MediaOutputLocations::outputRoot() const { return mediaOutputRootCandidates().first(); }

bool MediaOutputLocations::isInsideMediaOutputRoot(const QString& path) const {
    const QString normalized = normalizedUserPath(path);
    if (normalized.isEmpty() || !normalized.startsWith(u'/')) return false;
    const QString candidate = canonicalForm(normalized);
    for (const QString& root : mediaOutputRootCandidates())
        if (isSameOrInside(candidate, canonicalForm(root))) return true;
    return false;
}

bool MediaOutputLocations::isStrictlyInside(const QString& path, const QString& root) {
    const QString cleanRoot = QDir::cleanPath(root);
    if (!path.startsWith(u'/') || QDir::cleanPath(path) != path || !cleanRoot.startsWith(u'/') || cleanRoot == u"/"_s)
        return false;
    // The added slash keeps a sibling such as /data/runs2 from passing as inside /data/runs.
    if (!path.startsWith(cleanRoot + u'/')) return false;
    const QString canonicalRoot = canonicalForm(cleanRoot);
    // A link below the root can pass the test as written and still lead elsewhere, so both sides
    // are resolved and compared again.
    return canonicalForm(path).startsWith(canonicalRoot + u'/');
}

QString MediaOutputLocations::runFolderName(const QDateTime& when) {
    return u"Velmoras-Optimized-"_s + when.toLocalTime().toString(u"yyyyMMdd-HHmmss"_s);
}

QString MediaOutputLocations::makeMediaRunFolder(const QDateTime& now) {
    // Must come before the lock: purgeLeftovers takes the same non-recursive mutex, and calling it
    // with the lock held would deadlock.
    purgeLeftovers();
    const QString base = outputRoot() + u'/' + runFolderName(now);
    std::lock_guard lock(lock_);
    QString folder = base;
    for (int n = 2; QFileInfo::exists(folder) || activeRuns_.contains(folder); ++n) folder = base + u'-' + QString::number(n);
    QDir().mkpath(folder);
    activeRuns_.insert(folder);
    return folder;
}

void MediaOutputLocations::finishMediaRun(const QString& runFolder) {
    {
        std::lock_guard lock(lock_);
        activeRuns_.remove(runFolder);
    }
    if (runFolder.isEmpty() || !isInsideMediaOutputRoot(runFolder)) return;
    // Only a folder strictly inside a root, never a root itself.
    const QString canonical = canonicalForm(runFolder);
    for (const QString& root : mediaOutputRootCandidates())
        if (canonical.compare(canonicalForm(root), Qt::CaseInsensitive) == 0) return;
    // exists() follows links, so a dangling link is found only by isSymLink().
    if (QFileInfo(runFolder).exists() || QFileInfo(runFolder).isSymLink()) remover_.removePermanently({runFolder});
}

void MediaOutputLocations::purgeLeftovers() {
    QSet<QString> active;
    {
        std::lock_guard lock(lock_);
        active = activeRuns_;
    }
    for (const QString& root : mediaOutputRootCandidates()) {
        const QDir folder(root);
        // A root that is itself a link is skipped, so the purge does not empty the folder it
        // points to.
        if (!QFileInfo(root).isDir() || QFileInfo(root).isSymLink()) continue;
        for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const QString entry = root + u'/' + name;
            if (active.contains(entry)) continue;
            remover_.removePermanently({entry});
        }
    }
}

}  // namespace velmoras
