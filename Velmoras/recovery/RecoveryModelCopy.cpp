#include "Velmoras/recovery/RecoveryModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/recovery/engine/RecoveryCopy.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

using namespace recovery;

void RecoveryModel::toggleRecoveryFileSelection(const QString& path) {
    StringSet paths = m_selectedRecoveryPaths;
    if (!paths.remove(path)) paths.insert(path);
    setSelectedRecoveryPaths(paths);
}

void RecoveryModel::selectAllRecoveryFiles() {
    StringSet paths;
    for (const RecoveryFoundFile& file : std::as_const(m_recoveryFoundFiles)) paths.insert(file.path);
    setSelectedRecoveryPaths(paths);
}

void RecoveryModel::clearRecoverySelection() { setSelectedRecoveryPaths({}); }

void RecoveryModel::recoverSelectedFiles() {
    if (m_recoveryRecoverBusy) return;
    QList<RecoveryFoundFile> files;
    for (const RecoveryFoundFile& file : std::as_const(m_recoveryFoundFiles))
        if (m_selectedRecoveryPaths.contains(file.path)) files.append(file);
    if (files.isEmpty()) {
        appendLog(localized(u"Aucun fichier sélectionné pour récupération."_s, u"No file selected for recovery."_s), true);
        return;
    }
    if (m_recoveryDestinationPath.isEmpty()) {
        const QString text = localized(u"Récupération annulée: destination externe non définie."_s,
                                       u"Recovery cancelled: external destination not set."_s);
        setRecoveryStatusText(text);
        appendLog(text, true);
        return;
    }
    validateRecoveryDestination();
    if (!m_recoveryDestinationValidationError.isEmpty()) {
        appendLog(m_recoveryDestinationValidationError, true);
        setRecoveryStatusText(m_recoveryDestinationValidationError);
        return;
    }
    setRecoveryRecoverBusy(true);
    setRecoveryRecoverProgress(0);
    setRecoveryStatusText(localized(u"Copie des fichiers récupérés…"_s, u"Copying recovered files…"_s));
    const QString destination = m_recoveryDestinationPath;
    const QDateTime startedAt = now();
    Job<RecoveryCopyOutcome>::start(
        jobPool(), this,
        [files, destination, startedAt](JobContext& context) {
            // Progress is coalesced: one main-thread update per turn, not one per file.
            return JobResult<RecoveryCopyOutcome>::success(copyRecoveredFiles(
                files, destination, startedAt, [&](int done, int total) { context.reportProgress(double(done) / total); }));
        },
        {.onFinished =
             [this](JobResult<RecoveryCopyOutcome> result) {
                 if (!result.ok() || !result.value().folderCreated) {
                     setRecoveryRecoverBusy(false);
                     setRecoveryRecoverProgress(0);
                     const QString text = localized(u"Échec création dossier destination."_s, u"Failed creating destination folder."_s);
                     setRecoveryStatusText(text);
                     appendLog(text + u' ' + (result.ok() ? result.value().folderError : result.error().message), true);
                     return;
                 }
                 const RecoveryCopyOutcome& outcome = result.value();
                 finishRecoveryCopy(outcome.copied, outcome.failed, outcome.folder);
                 reportRecoveryCopyFailures(outcome.failures);
             },
         .onProgress = [this](const JobProgressUpdate& update) { setRecoveryRecoverProgress(update.fraction); }});
}

void RecoveryModel::reportRecoveryCopyFailures(const QList<RecoveryCopyFailure>& failures) {
    if (failures.isEmpty()) return;
    // Which files did not reach the destination, and why (a full disk, a refused folder); the
    // selection keeps just them, so a second copy once space is freed finishes the job without
    // copying the others twice.
    constexpr qsizetype named = 10;
    QStringList parts;
    StringSet left;
    for (const RecoveryCopyFailure& failure : failures) {
        left.insert(failure.source);
        if (parts.size() < named) parts.append(QFileInfo(failure.source).fileName() + u" ("_s + fileErrorText(failure.code) + u')');
    }
    const QString more = QString::number(failures.size() - named);
    const bool cut = failures.size() > named;
    appendLog(localized(u"Non copiés : "_s + parts.join(u", "_s) + (cut ? u", et "_s + more + u" autre(s)."_s : u"."_s),
                        u"Not copied: "_s + parts.join(u", "_s) + (cut ? u", and "_s + more + u" more."_s : u"."_s)),
              true);
    setSelectedRecoveryPaths(left);
}

void RecoveryModel::finishRecoveryCopy(int copied, int failed, const QString& folder) {
    setRecoveryRecoverBusy(false);
    setRecoveryRecoverProgress(copied > 0 ? 1.0 : 0.0);
    const QString text = localized(u"Récupération terminée: "_s + QString::number(copied) + u" copié(s), "_s +
                                       QString::number(failed) + u" échec(s)."_s,
                                   u"Recovery completed: "_s + QString::number(copied) + u" copied, "_s +
                                       QString::number(failed) + u" failed."_s);
    setRecoveryStatusText(text);
    appendLog(text, failed > 0);
    if (failed == 0) {
        // Everything asked for is safe on the destination: the working files go, and the list
        // with them (its entries would name files that no longer exist).
        removeRecoveryTemporaryTargets();
        setRecoveryFoundFiles({});
        setSelectedRecoveryPaths({});
    }
    // With failures the working files stay, so the copy can be tried again (for instance after
    // freeing space); they go at reset, at the next scan or at quit.
    if (services_.revealInFinder) services_.revealInFinder(folder);
}

}  // namespace velmoras
