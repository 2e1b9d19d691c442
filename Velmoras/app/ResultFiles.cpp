// The file actions of the result lists and the rule of what may go to the Trash.
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/platform/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr std::array<const char16_t*, 11> protectedPrefixes{
    u"/System/", u"/usr/", u"/bin/", u"/sbin/", u"/Library/Apple/", u"/Library/Extensions/",
    u"/private/var/db/", u"/private/var/root/", u"/Volumes/Preboot/", u"/Volumes/Update/", u"/Volumes/VM/",
};

bool hasProtectedPrefix(const QString& path) {
    for (const char16_t* prefix : protectedPrefixes)
        if (path.startsWith(QStringView(prefix))) return true;
    return false;
}

// The path with every symbolic link among its parent folders resolved; the last component is
// kept as it is (a link itself is what a move to the Trash moves). Empty when the parent
// cannot be resolved.
QString resolvedParentsPath(const QString& path) {
    const QFileInfo info(path);
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (parent.isEmpty()) return {};
    if (parent == u"/"_s) return u"/"_s + info.fileName();
    return parent + u'/' + info.fileName();
}

qsizetype componentCount(const QString& path) { return path.split(u'/', Qt::SkipEmptyParts).size(); }

bool isInsideHomeDeepEnough(const QString& path, const QString& home) {
    if (!path.startsWith(home + u'/')) return false;
    return componentCount(path) >= componentCount(home) + 2;
}

bool pathExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

bool AppViewModel::isProtectedSystemPath(const QString& path) {
    if (hasProtectedPrefix(path)) return true;
    // A path that reaches a protected folder through a symbolic link is protected as well.
    if (path.startsWith(u'/') && pathExists(path)) {
        const QString resolved = resolvedParentsPath(path);
        if (!resolved.isEmpty() && hasProtectedPrefix(resolved)) return true;
    }
    return false;
}

bool AppViewModel::isTrashableUserPath(const QString& path) {
    const QString normalized = normalizedUserPath(path);
    if (normalized.isEmpty()) return false;
    if (!pathExists(normalized)) return false;
    if (isProtectedSystemPath(normalized)) return false;
    if (!isInsideHomeDeepEnough(normalized, standardizedHomeDirectory())) return false;
    // Judge where the item really is: a linked folder inside the home folder must not let
    // outside data reach the Trash.
    const QString resolved = resolvedParentsPath(normalized);
    if (resolved.isEmpty() || hasProtectedPrefix(resolved)) return false;
    const QString canonicalHome = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (canonicalHome.isEmpty()) return false;
    return isInsideHomeDeepEnough(resolved, canonicalHome);
}

void AppViewModel::revealInFinder(const QString& path) {
    const QString normalized = normalizedUserPath(path);
    if (pathExists(normalized)) {
        Workspace::shared().revealInFileManager(normalized);
        return;
    }
    appendLog(u"Chemin introuvable: "_s + normalized, true);
}

bool AppViewModel::openResultFile(const QString& path) {
    const QString normalized = normalizedUserPath(path);
    if (!pathExists(normalized)) {
        appendLog(localized(u"Chemin introuvable pour aperçu: "_s, u"Path not found for preview: "_s) + normalized, true);
        return false;
    }
    if (!Workspace::shared().openFile(normalized)) {
        revealInFinder(normalized);
        appendLog(localized(u"Aperçu direct indisponible, fichier révélé dans Finder: "_s,
                            u"Direct preview unavailable, file revealed in Finder: "_s) +
                  normalized);
    }
    return true;
}

bool AppViewModel::trashResultFile(const QString& path) {
    const QString normalized = normalizedUserPath(path);
    if (!isTrashableUserPath(normalized)) {
        appendLog(localized(u"Suppression bloquée (chemin protégé/non sûr): "_s, u"Deletion blocked (protected/unsafe path): "_s) +
                      normalized,
                  true);
        return false;
    }
    QFile file(normalized);
    if (file.moveToTrash()) {
        appendLog(localized(u"Élément déplacé vers la corbeille: "_s, u"Item moved to Trash: "_s) + normalized);
        return true;
    }
    QString reason = file.errorString();
    if (reason.isEmpty()) reason = localized(u"la corbeille a refusé l'élément"_s, u"the Trash refused the item"_s);
    appendLog(localized(u"Échec suppression "_s, u"Deletion failed "_s) + normalized + u": "_s + reason, true);
    return false;
}

void AppViewModel::deleteSelectedResultFiles(const QStringList& paths) {
    int deleted = 0;
    int failed = 0;
    for (const QString& path : paths) {
        if (trashResultFile(path))
            ++deleted;
        else
            ++failed;
    }
    const QString n = QString::number(deleted);
    const QString m = QString::number(failed);
    appendLog(localized(u"Résultat suppression sélection: "_s + n + u" supprimé(s), "_s + m + u" échec(s)."_s,
                        u"Selected deletion result: "_s + n + u" deleted, "_s + m + u" failed."_s),
              failed > 0);
}

}  // namespace velmoras
