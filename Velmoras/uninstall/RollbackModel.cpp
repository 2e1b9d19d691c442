/*
 * Restores removed items from a rollback manifest in a background job and keeps the list of
 * restorable entries in step with the outcome. A removal publishes its entries and manifest, the
 * restore turns the selection into paths for the engine, and the result handler drops what came
 * back. The token in restoreTask identifies the current run: queued lines and results carrying
 * another token are ignored. The functions in operations_ are optional and are tested before use.
 */
#include "Velmoras/uninstall/RollbackModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"
#include "Velmoras/uninstall/engine/UninstallJournal.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

RollbackModel::RollbackModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

void RollbackModel::setBusy(bool running) {
    if (operations_.setIsRunning) operations_.setIsRunning(running);
}

// The old selection is emptied because it refers to the entries being replaced.
void RollbackModel::publishRemovalRollback(const QList<RollbackEntry>& entries, const QString& manifestPath) {
    setRollbackEntries(entries);
    setSelectedRollbackOriginals({});
    setLastRollbackManifestTSVPath(manifestPath);
    setLastRollbackManifestJSONPath({});
}

void RollbackModel::restoreRollbackSelection() {
    if (m_lastRollbackManifestTSVPath.isEmpty()) {
        appendLog(localized(u"Aucun manifest de rollback disponible."_s, u"No rollback manifest available."_s), true);
        return;
    }
    // Walking the entries instead of the selection keeps the list's order and drops selected paths
    // no longer listed: entries B, A with selection A, X give just A.
    QStringList originals;
    for (const RollbackEntry& entry : m_rollbackEntries) {
        if (m_selectedRollbackOriginals.contains(entry.originalPath)) originals.append(entry.originalPath);
    }
    if (originals.isEmpty()) {
        appendLog(localized(u"Sélection rollback vide."_s, u"Rollback selection is empty."_s), true);
        return;
    }
    // A new run clears the earlier cancel request, cancels the previous token and installs its
    // own. Late callbacks of the previous run then fail the token comparison and cannot end this
    // run's busy state.
    cancelRequested = false;
    if (restoreTask) restoreTask->cancel();
    restoreTask = CancellationToken::create();
    setBusy(true);

    // The job works on values captured here, so later changes to the model's selection or manifest
    // do not affect a run under way.
    const CancellationTokenPtr token = restoreTask;
    const QPointer<RollbackModel> self(this);
    const QString manifest = m_lastRollbackManifestTSVPath;
    const QString home = operations_.userHome ? operations_.userHome() : standardizedHomeDirectory();
    // Both options are false when their function is missing, so without `dryRun` the restore is a
    // real one.
    const bool extended = operations_.extendedScan && operations_.extendedScan();
    const bool dry = operations_.dryRun && operations_.dryRun();
    auto engine = operations_.restore;
    if (!engine) {
        engine = [](const QString& path, const QStringList& selected, const QString& userHome, bool wide, bool dryRun,
                    const DeepUninstallNative::LineCallback& onLine, const std::function<bool()>& isCancelled) {
            DeepUninstallNative::RestoreEnvironment env;
            env.isCancelled = isCancelled;
            env.trashFolders = UninstallJournal::homeTrashFolders();
            return DeepUninstallNative::restore(path, selected, userHome, wide, dryRun, onLine, env);
        };
    }
    // Lines are queued to the model's thread and checked on arrival, not on sending, since the
    // model may be gone or another run started by then.
    DeepUninstallNative::LineCallback onLine = [self, token](const QString& line, bool isError) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, token, line, isError] {
                if (self && self->restoreTask == token && self->operations_.forwardJournalLine) {
                    self->operations_.forwardJournalLine(line, isError);
                }
            },
            Qt::QueuedConnection);
    };
    jobSlot().restart(
        [engine, manifest, originals, home, extended, dry, onLine, token](JobContext& context) -> JobResult<CommandResult> {
            // Either token stops the engine: the model's own or the one the job slot gives this
            // job.
            const CancellationTokenPtr jobToken = context.token();
            const std::function<bool()> cancelled = [token, jobToken] {
                return (token && token->isCancelled()) || (jobToken && jobToken->isCancelled());
            };
            // While it runs the restore has its record, so that a restore a crash cuts short is
            // offered again at the next start. Without the record it still runs: putting the
            // user's items back is what it is there for.
            const std::optional<QUuid> record = dry ? std::nullopt : UninstallJournal::beginRestore(manifest, originals);
            CommandResult result = engine(manifest, originals, home, extended, dry, onLine, cancelled).result;
            // The record is closed whatever exit code the engine returned, so a failed or
            // cancelled restore is not taken for one cut short. A dry run has no record to close.
            if (record) (void)UninstallJournal::endRestore(manifest, *record);
            return JobResult<CommandResult>::success(std::move(result));
        },
        JobCallbacks<CommandResult>{
            .onFinished =
                [self, token](JobResult<CommandResult> result) {
                    if (!self || self->restoreTask != token) return;
                    if (!result.ok()) {
                        // A job error is turned into a command result, 130 for a cancellation and
                        // 1 otherwise, so that one handler settles every outcome.
                        const bool cancelled = result.error().isCancelled();
                        self->handleRollbackRestoreResult({cancelled ? 130 : 1, {}, result.error().message}, cancelled);
                        return;
                    }
                    self->handleRollbackRestoreResult(std::move(result).value(), token && token->isCancelled());
                },
        });
}

// restoreTask stays set here because the finish callback must still match its token to settle the
// run and end the busy state.
void RollbackModel::cancelRollbackRestore() {
    if (!restoreTask) return;
    cancelRequested = true;
    restoreTask->cancel();
    jobSlot().cancel();
}

// Cancellation is tested first and wins even over exit code 0; entries and selection then stay as
// they were.
void RollbackModel::handleRollbackRestoreResult(const CommandResult& result, bool taskCancelled) {
    if (cancelRequested || taskCancelled || result.exitCode == 130) {
        cancelRequested = false;
        setBusy(false);
        appendLog(localized(u"Rollback annulé par l'utilisateur."_s, u"Rollback cancelled by user."_s));
    } else if (result.exitCode != 0) {
        appendLog(localized(u"Rollback échoué: "_s, u"Rollback failed: "_s) + commandFailureDetail(result, 280), true);
        setBusy(false);
    } else {
        // The newline between the two streams keeps a marker that opens the error text from
        // joining the last output line.
        const QStringList lines = journalBlockEntries(result.output + u'\n' + result.error, DeepUninstallJournal::restoredBegin,
                                                      DeepUninstallJournal::restoredEnd);
        const QSet<QString> restored(lines.cbegin(), lines.cend());
        // Only paths the engine reports leave the list. With entries A, B, C, selection A, B and
        // only A reported, B and C are kept and B stays selected for another try.
        RollbackEntryList kept;
        for (const RollbackEntry& entry : m_rollbackEntries) {
            if (!restored.contains(entry.originalPath)) kept.append(entry);
        }
        setRollbackEntries(kept);
        StringSet selection = m_selectedRollbackOriginals;
        for (const QString& path : restored) selection.remove(path);
        setSelectedRollbackOriginals(selection);
        // Counted from the set, so a path reported twice counts once.
        const QString count = QString::number(restored.size());
        appendLog(localized(u"Rollback restauré: "_s + count + u" élément(s)."_s, u"Rollback restored: "_s + count + u" item(s)."_s));
        setBusy(false);
        // What came back may be an application of the list: it is shown again at once.
        if (!restored.isEmpty() && operations_.refreshApplications) operations_.refreshApplications();
        // Called even when nothing came back, unlike the refresh above, with the number of entries
        // left: 2 in the A, B, C example.
        if (operations_.restored) operations_.restored(m_lastRollbackManifestTSVPath, int(kept.size()));
    }
    // With the token gone, a later cancel does nothing and lines still queued for this run are
    // dropped.
    restoreTask.reset();
}

}  // namespace velmoras
