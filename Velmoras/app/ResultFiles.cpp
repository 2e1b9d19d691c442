// The file actions of the result lists and the rule of what may go to the Trash.
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/files/PreviewPolicy.h"
#include "Velmoras/core/files/ProtectedPaths.h"
#include "Velmoras/platform/FileRevealer.h"
#include "Velmoras/platform/Workspace.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// exists() follows symbolic links and is false for one whose target is gone; the second test makes
// such a link count as present.
bool pathExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

// This rule and the next are decided in ProtectedPaths; trashResultFileReport asks the second
// before it touches a file.
bool AppViewModel::isProtectedSystemPath(const QString& path) { return ProtectedPaths::isProtectedSystemPath(path); }

bool AppViewModel::isTrashableUserPath(const QString& path) { return ProtectedPaths::isTrashableUserPath(path); }

// Looks for the normalized path first: a missing one is only logged as an error, and the file
// manager is not asked.
void AppViewModel::revealInFinder(const QString& path) {
    const QString normalized = normalizedUserPath(path);
    if (pathExists(normalized)) {
        revealInFileManager(normalized);
        return;
    }
    appendLog(u"Chemin introuvable: "_s + normalized, true);
}

void AppViewModel::revealInFileManager(const QString& path) {
    // The callback holds a guarded pointer, which turns null if the view model is destroyed before
    // the outcome arrives.
    const QPointer<AppViewModel> self(this);
    FileRevealer::shared().reveal(path, [self, path](FileRevealer::Outcome outcome) {
        // Only a failure is reported, as an error line and as revealFailed; the other outcomes
        // stay silent.
        if (!self || outcome != FileRevealer::Outcome::failed) return;
        self->appendLog(self->localized(u"Aucun gestionnaire de fichiers n'a pu montrer: "_s, u"No file manager could show: "_s) + path,
                        true);
        Q_EMIT self->revealFailed(path);
    });
}

// False means only that the path does not exist. The preview policy is asked before openFile, so a
// refused file is never handed to it. A refusal and a failed opening both fall back to
// revealInFinder, and the result is still true.
bool AppViewModel::openResultFile(const QString& path) {
    const QString normalized = normalizedUserPath(path);
    if (!pathExists(normalized)) {
        appendLog(localized(u"Chemin introuvable pour aperçu: "_s, u"Path not found for preview: "_s) + normalized, true);
        return false;
    }
    // A preview never runs anything: programs, scripts and launchers are shown instead.
    if (!PreviewPolicy::mayOpenForPreview(normalized) || !Workspace::shared().openFile(normalized)) {
        revealInFinder(normalized);
        appendLog(localized(platformText(u"Aperçu direct indisponible, fichier révélé dans Finder: "_s,
                                         u"Aperçu direct indisponible, fichier montré dans le gestionnaire de fichiers: "_s),
                            platformText(u"Direct preview unavailable, file revealed in Finder: "_s,
                                         u"Direct preview unavailable, file shown in the file manager: "_s)) +
                  normalized);
    }
    return true;
}

// Without an expected identity, the item is chosen by its path alone.
bool AppViewModel::trashResultFile(const QString& path) { return trashResultFile(path, std::nullopt); }

// Adds the log line to the work of trashResultFileReport and reduces its report to whether the
// item was moved.
bool AppViewModel::trashResultFile(const QString& path, const std::optional<FileIdentity>& expected) {
    const ResultFileTrashReport report = trashResultFileReport(path, expected, currentLanguageCode() == u"fr"_s);
    appendLog(report.line, report.lineIsError);
    return report.moved;
}

// Returns the outcome and its log line instead of logging, and takes the language as a parameter,
// so the caller decides where the line goes.
AppViewModel::ResultFileTrashReport AppViewModel::trashResultFileReport(const QString& path,
                                                                        const std::optional<FileIdentity>& expected,
                                                                        bool french) {
    const auto text = [french](const QString& fr, const QString& en) { return french ? fr : en; };
    const QString normalized = normalizedUserPath(path);
    // The rule is applied to the same normalized path that is later given to FileRemover, so the
    // path checked is the path moved.
    if (!isTrashableUserPath(normalized))
        return {false,
                text(u"Suppression bloquée (chemin protégé/non sûr): "_s, u"Deletion blocked (protected/unsafe path): "_s) +
                    normalized,
                true};
    FileRemoverOptions options;
    options.homeItemsOnly = true;
    const RemovalResult result = FileRemover(options).trash({normalized, expected});
    // Only `trashed` counts as moved; every other outcome ends in the failure line below.
    if (result.outcome == RemovalOutcome::trashed)
        return {true, text(u"Élément déplacé vers la corbeille: "_s, u"Item moved to Trash: "_s) + normalized, false};
    // A refused Trash stays a failure: the item is never deleted instead.
    QString reason = result.error;
    // The remover may give no text; the stand-by wording keeps the line from ending after the
    // colon.
    if (reason.isEmpty()) reason = text(u"la corbeille a refusé l'élément"_s, u"the Trash refused the item"_s);
    return {false, text(u"Échec suppression "_s, u"Deletion failed "_s) + normalized + u": "_s + reason, true};
}

// Each path is handled on its own, so a failure does not stop the rest. Every item logs its own
// line, then one summary follows, marked as an error as soon as one item failed: three paths with
// one protected and two moved give "2 deleted, 1 failed". An empty list still logs a summary, with
// two zeros and no error mark.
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
