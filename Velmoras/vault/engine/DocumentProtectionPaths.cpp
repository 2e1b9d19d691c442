/*
 * Decides where the vault's folders are, which paths belong to them, and which files a folder
 * operation may touch. Paths are normalised before being compared, and links are resolved where
 * the disk allows, so different spellings of one place are treated alike. The folder listing
 * combines these rules: it walks the tree, stays out of the vault's own folders by device and
 * inode, and returns a sorted list that the encrypted-file listing then filters. The disk is only
 * read here, never changed.
 */
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"

#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/core/files/PathNormalization.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

QString normalizeDocumentProtectionPath(const QString& path) { return normalizedUserPath(path); }

bool hasDocumentProtectionEncryptedSuffix(const QString& path) {
    // Case is ignored, so "a.VLMRCRYPT" counts as encrypted too.
    return path.endsWith(documentProtectionEncryptedSuffix, Qt::CaseInsensitive);
}

namespace {
QString dataFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Used when Qt can name no data location, so that the support folder never ends up directly
    // under "/".
    if (base.isEmpty()) base = QDir::homePath() + u"/.local/share"_s;
    return base;
}
}  // namespace

QString documentProtectionSupportDirectory() {
    const QString overridden = qEnvironmentVariable("VLMR_DP_SUPPORT_DIR").trimmed();
    // A value of only white space counts as unset.
    if (!overridden.isEmpty()) return normalizeDocumentProtectionPath(overridden);
    return defaultDocumentProtectionSupportDirectory();
}

QString defaultDocumentProtectionSupportDirectory() { return dataFolder() + u"/Velmoras/DocumentProtection"_s; }

QString legacyDocumentProtectionSupportDirectory() { return dataFolder() + u"/com.velmoras.app/DocumentProtection"_s; }

namespace {
QString resolvedPath(const QString& p) {
    const QString normalized = normalizeDocumentProtectionPath(p);
    // Qt returns an empty canonical path for something that does not exist; the normalised
    // spelling then stands in, with its links unresolved.
    const QString canonical = QFileInfo(normalized).canonicalFilePath();
    return canonical.isEmpty() ? normalized : canonical;
}
}  // namespace

bool isInsideAnyDocumentProtectionFolder(const QString& path, const QStringList& folders) {
    const QString candidate = resolvedPath(path);
    if (candidate.isEmpty()) return false;
    for (const QString& folder : folders) {
        const QString resolved = resolvedPath(folder);
        // An empty folder would turn the prefix below into "/" and match every absolute path. The
        // root is left out as well, so it never claims a path.
        if (resolved.isEmpty() || resolved == u"/"_s) continue;
        // The added slash keeps neighbours apart: "/a/vault/x" is inside "/a/vault", while
        // "/a/vault2" is not.
        if (candidate == resolved || candidate.startsWith(resolved + u'/')) return true;
    }
    return false;
}

bool isInsideDocumentProtectionSupportDirectory(const QString& path) {
    return isInsideAnyDocumentProtectionFolder(path, {documentProtectionSupportDirectory()});
}

QStringList documentProtectionOwnFolders(const QString& supportDirectory) {
    QStringList folders;
    // The three often coincide, for instance when the given folder is the current one, so repeats
    // are dropped. The comparison is on the exact text.
    for (const QString& folder : {supportDirectory, documentProtectionSupportDirectory(), legacyDocumentProtectionSupportDirectory()})
        if (!folder.isEmpty() && !folders.contains(folder)) folders.append(folder);
    return folders;
}

QString documentProtectionPathKey(const QString& path) {
    QString expanded = path;
    // Only the user's own "~" is expanded: "~/x" becomes the home folder plus "/x", while "~bob/x"
    // is left as a relative name.
    if (expanded == u"~"_s || expanded.startsWith(u"~/"_s)) expanded = QDir::homePath() + expanded.mid(1);
    // Without this, QDir would take the empty text as the current directory and give it a real
    // key.
    if (expanded.isEmpty()) return {};
    const QString standardized = QDir::cleanPath(QDir(expanded).absolutePath());
    // Links resolved where the path exists; the folder part at least where only it does.
    const QFileInfo info(standardized);
    QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty()) {
        // Gives a file that is not there yet the key it will have once created. If /home/u/link
        // leads to /data, a missing /home/u/link/New.txt becomes /data/New.txt, then lower-cased.
        const QString folder = info.absoluteDir().canonicalPath();
        resolved = folder.isEmpty() ? standardized : folder + u'/' + info.fileName();
    }
    // Lower-casing comes last, since the lookups above need the real spelling. The result is for
    // comparing, not for opening files.
    return resolved.toLower();
}

QString documentProtectionDecryptedTargetPath(const QString& encryptedPath, const QString& storedName) {
    const int slash = encryptedPath.lastIndexOf(u'/');
    const QString folder = slash >= 0 ? encryptedPath.left(slash) : QString();
    const QString fileName = slash >= 0 ? encryptedPath.mid(slash + 1) : encryptedPath;
    // The stored name must be a single path component; a "/" or ".." in it could place the output
    // outside the encrypted file's folder.
    const bool plainName = !storedName.isEmpty() && storedName != u"."_s && storedName != u".."_s &&
                           !storedName.contains(u'/') && !storedName.contains(QChar(0));
    // An empty folder has two meanings, told apart by slash: for "x.vlmrcrypt" the result stays
    // the relative "x", for "/x.vlmrcrypt" it is "/x".
    const auto join = [&](const QString& name) { return folder.isEmpty() && slash < 0 ? name : folder + u'/' + name; };
    if (hasDocumentProtectionEncryptedSuffix(fileName)) {
        // The suffix is cut by length, whatever its case: "report.pdf.vlmrcrypt" has 20
        // characters, the suffix 10, which leaves "report.pdf".
        const QString base = fileName.left(fileName.size() - documentProtectionEncryptedSuffix.size());
        return join(plainName ? storedName : base);
    }
    // With neither the suffix nor a plain stored name there is nothing to derive a new name from,
    // so the result equals the input path. Callers must expect target and source to be the same.
    return plainName ? join(storedName) : encryptedPath;
}

QStringList listDocumentProtectionFolderFiles(const QString& folder, const QStringList& excludedFolders, bool* rootMissing) {
    const QString root = normalizeDocumentProtectionPath(folder);
    // The vault's own folders are known by what they are on disk (device and inode), so that no
    // spelling of the path, link or bind mount leads the walk into them.
    QList<QPair<quint64, quint64>> own;
    for (const QString& excluded : documentProtectionOwnFolders() + excludedFolders) {
        // stat follows links, so a link to a vault folder records the real folder. Folders that do
        // not exist are left out.
        struct stat st {};
        if (::stat(QFile::encodeName(normalizeDocumentProtectionPath(excluded)).constData(), &st) == 0 && S_ISDIR(st.st_mode))
            own.append({quint64(st.st_dev), quint64(st.st_ino)});
    }
    QStringList files;
    bool rootSeen = false;
    FileWalkOptions options;
    options.prune = [&own](const FileEntry& entry) {
        // The depth test lets the user choose a hidden folder as the root; only hidden entries
        // below it are skipped.
        if (entry.depth > 0 && entry.name.startsWith(u'.')) return true;
        return entry.isDirectory() && own.contains(QPair<quint64, quint64>{entry.device, entry.inode});
    };
    FileWalker(options).walk(root, [&](const FileEntry& entry) {
        if (entry.depth == 0) {
            // The root itself is reported at depth 0. It is only noted as seen and never listed,
            // even when it is a file.
            rootSeen = entry.isDirectory();
            return;
        }
        if (!entry.isRegular() || entry.name.startsWith(u'.')) return;
        files.append(normalizeDocumentProtectionPath(entry.path));
    });
    if (rootMissing) {
        // A pruned root (the vault's own folder) is there, only not walked.
        struct stat st {};
        *rootMissing = !rootSeen && !(::lstat(QFile::encodeName(root).constData(), &st) == 0 && S_ISDIR(st.st_mode));
    }
    sortDocumentProtectionPaths(files);
    return files;
}

bool documentProtectionPathPrecedes(const QString& a, const QString& b) {
    // One collator per thread: the library is sorted on the vault worker, listings anywhere.
    thread_local const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b) < 0;
}

void sortDocumentProtectionPaths(QStringList& paths) {
    // Paths that compare equal, such as two differing only in case, keep the order they came in.
    std::stable_sort(paths.begin(), paths.end(), documentProtectionPathPrecedes);
}

QStringList listDocumentProtectionEncryptedFiles(const QString& folder, const QStringList& excludedFolders) {
    QStringList out;
    for (const QString& path : listDocumentProtectionFolderFiles(folder, excludedFolders))
        if (hasDocumentProtectionEncryptedSuffix(path)) out.append(path);
    return out;
}

QString documentProtectionRelativePath(const QString& file, const QString& folder) {
    const QString f = normalizeDocumentProtectionPath(file);
    const QString d = normalizeDocumentProtectionPath(folder);
    // The slash after the folder is required and then dropped: "/a/b/c.txt" below "/a" gives
    // "b/c.txt".
    if (!d.isEmpty() && f.startsWith(d + u'/')) return f.mid(d.size() + 1);
    return QFileInfo(f).fileName();
}

}  // namespace velmoras
