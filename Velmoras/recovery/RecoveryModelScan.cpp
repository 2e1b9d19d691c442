/*
 * Runs a recovery scan from its first checks to its end by success, failure or cancel.
 * startRecoveryScan gathers what the work needs on the main thread, then a job empties the scans
 * folder, runs the tool on one candidate device after another until a run succeeds, and lists the
 * files. The job does not touch the model directly: log and status lines go through the relay, and
 * the outcome comes back to finishScan. The busy flag and the scan generation decide whether a
 * late message or result still counts. The progress and keep-alive timers run beside the job and
 * are stopped when the scan ends.
 */
#include "Velmoras/recovery/RecoveryModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/jobs/JobSlot.h"
#include "Velmoras/recovery/RecoveryRelay.h"
#include "Velmoras/recovery/engine/RecoveryCommandRunner.h"
#include "Velmoras/recovery/engine/RecoveryFoundFileIndex.h"
#include "Velmoras/recovery/engine/RecoveryScanFolders.h"
#include "Velmoras/recovery/engine/RecoveryToolRun.h"
#include "Velmoras/recovery/engine/RecoveryVolumeInventory.h"

#include <QFileInfo>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

using namespace recovery;

// What the worker hands back when it ran to its end. A tool that failed is also an outcome here,
// carried in a successful JobResult; a failed JobResult is left for a cancel or an error of the
// job itself.
struct RecoveryModel::ScanOutcome {
    enum class Kind { finished, failed, folderNotCreated };
    Kind kind = Kind::failed;
    QList<RecoveryFoundFile> files;
    // Empty for a finished scan. For a failed one it reaches both the status and the log; for a
    // folder that could not be made it goes to the log only.
    QString message;
};

namespace {

// Everything the worker needs from the model, copied on the main thread before the job starts, so
// the worker reads no member that the main thread may be changing.
struct ScanPlan {
    QStringList candidates;
    QString toolPath;
    QString scansFolder;
    // A folder of this run alone, directly inside scansFolder. The parent is emptied at the start
    // of a scan, so this one must be made after that.
    QString scanFolder;
    bool fullScope = false;
    bool french = false;
    CommandPolicy::System system = CommandPolicy::System::other;
};

}  // namespace

// Can be called with no timer running, and twice in a row, since the pointers are cleared.
// Stopping the keep-alive timer does not recall a job it has already started; cancelling the token
// does that.
void RecoveryModel::stopScanTimers() {
    if (recoveryProgressTimer) {
        recoveryProgressTimer->stop();
        recoveryProgressTimer->deleteLater();
    }
    recoveryProgressTimer = nullptr;
    if (keepAliveTimer_) {
        keepAliveTimer_->stop();
        keepAliveTimer_->deleteLater();
    }
    keepAliveTimer_ = nullptr;
    cancelAndClear(recoveryAdminKeepAliveTask);
}

// Differs from the busy flag after a cancel: the flag drops at once, while the job stays in its
// slot until its work has wound down.
bool RecoveryModel::scanTaskRunning() { return jobSlot().isRunning(); }

// The checks run from cheap to costly and change no scan state, so a refused start leaves the
// earlier file list and selection as they were. Only after the last check are the old results
// cleared.
void RecoveryModel::startRecoveryScan() {
    if (m_recoveryScanBusy || m_recoveryRecoverBusy) return;
    if (isRunning()) {
        appendLog(localized(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    // Puts the reason in both the status and the log. The check above only logs, which leaves the
    // status text of the other execution in place.
    const auto refuse = [this](const QString& text) {
        setRecoveryStatusText(text);
        appendLog(text, true);
    };
    // The busy flag is already down here after a cancel, yet the old job may still be ending.
    // Starting now would empty the scans folder while that run still uses it.
    if (jobSlot().isRunning()) {
        refuse(localized(u"L'analyse précédente s'arrête encore. Réessaie dans un instant."_s,
                         u"The previous analysis is still stopping. Try again in a moment."_s));
        return;
    }
    const std::optional<QString> tool = services_.runner->recoveryToolPath();
    if (!tool) {
        refuse(recoveryToolMissingText(french(), services_.system));
        return;
    }
    const auto source = std::find_if(m_recoverySources.begin(), m_recoverySources.end(),
                                     [&](const RecoverySource& s) { return s.id == m_selectedRecoverySourceID; });
    // An empty id is refused even if a source would match it. Past this point source is an
    // iterator into m_recoverySources, so that list must not change before its last use in the log
    // line below.
    if (m_selectedRecoverySourceID.isEmpty() || source == m_recoverySources.end()) {
        refuse(localized(u"Sélectionne un volume source."_s, u"Select a source volume."_s));
        return;
    }
    validateRecoveryDestination();
    if (!m_recoveryDestinationValidationError.isEmpty()) {
        refuse(m_recoveryDestinationValidationError);
        return;
    }
    // Only paths that name a device (or an image, where allowed) reach the tool's command line.
    QStringList candidates;
    // Keeps the order of the inventory, which is the order of the attempts, and drops repeats
    // after the check: candidates A, B, A give A, B, so a device that failed is not tried again.
    for (const QString& device : services_.inventory->recoveryDeviceCandidates(*source))
        if (const std::optional<QString> checked = checkedRecoveryDevice(device, services_.allowImageSources))
            if (!candidates.contains(*checked)) candidates.append(*checked);
    if (candidates.isEmpty()) {
        refuse(localized(u"Aucun device valide trouvé pour la récupération."_s, u"No valid device found for recovery."_s));
        return;
    }

    ScanPlan plan;
    plan.candidates = candidates;
    plan.toolPath = *tool;
    plan.scansFolder = recoveryScansFolder();
    plan.scanFolder = plan.scansFolder + u'/' + recoveryScanFolderName(now());
    plan.fullScope = m_recoveryScanScope == RecoveryScanScope::full;
    plan.french = french();
    plan.system = services_.system;
    lastScansFolder_ = plan.scansFolder;
    // Recorded before the tool writes there: a run that never reaches its quit clean-up leaves
    // this folder for the next start to empty.
    Q_EMIT recoveryScansFolderInUse(plan.scansFolder);

    // Must come before the progress timer starts, as that timer remembers the current generation
    // and its ticks are ignored once the number moves on.
    const quint64 generation = ++scanGeneration_;
    recoveryScanOutputDir = plan.scanFolder;
    setRecoveryFoundFiles({});
    setSelectedRecoveryPaths({});
    setRecoveryScanBusy(true);
    setRecoveryScanProgress(0.01);
    setRecoveryStatusText(localized(u"Analyse PhotoRec en cours…"_s, u"PhotoRec analysis in progress…"_s));
    startRecoveryProgressTimer(plan.scanFolder);
    appendLog(u"Recovery source volume: "_s + source->displayName + u" ["_s + source->id + u"]"_s, false);
    appendLog(u"Recovery device candidates: "_s + candidates.join(u", "_s), false);
    setIsRunning(true);
    startRecoveryAdminKeepAlive();

    const std::shared_ptr<RecoveryCommandRunner> runner = services_.runner;
    const std::shared_ptr<MainThreadRelay> relay = relay_;
    const std::function<double()> clock = services_.monotonicSeconds;
    const QPointer<RecoveryModel> self(this);
    // Wraps each message from the worker with three tests made on the main thread at delivery: the
    // model still exists, no newer scan has begun, and this one is still busy. Lines still queued
    // when the user cancels are dropped this way.
    const auto post = [relay, self, generation](std::function<void(RecoveryModel&)> call) {
        relay->post([self, generation, call = std::move(call)] {
            if (self && self->scanGeneration_ == generation && self->m_recoveryScanBusy) call(*self);
        });
    };

    const bool started = jobSlot().start(
        [plan, runner, clock, post](JobContext& context) -> JobResult<ScanOutcome> {
            const CancellationTokenPtr token = context.token();
            const auto cancelled = [&] { return JobResult<ScanOutcome>::failure(JobFailure::cancelled()); };
            // Takes no cancellation token, unlike the tool runs below, so a cancel does not cut
            // the clean-up short through it.
            const auto admin = [&](const QString& script) { runner->runAdmin(script, ignoreLines, {}); };
            // A fresh start: the scans folder emptied, then this run's folder made.
            emptyRecoveryScansFolder(plan.scansFolder, admin);
            const Result<QString, QString> made = makeRecoveryScanFolder(plan.scanFolder);
            // Ends the job before any tool run: without its folder the tool would have nowhere to
            // write.
            if (!made.ok()) return JobResult<ScanOutcome>::success({ScanOutcome::Kind::folderNotCreated, {}, made.error()});
            // One run of the tool on one device. The token goes with it, so cancelling the job's
            // slot reaches the running command and not just the loop around it.
            const auto runTool = [&](const QString& device, bool wholeSpace) {
                // Shared by pointer because the line handler keeps it beyond this statement, and
                // made anew for each run so that one attempt's output does not hold back the next
                // one's.
                auto throttle = std::make_shared<RecoveryOutputThrottle>(clock());
                const LineHandler onLine = [throttle, clock, post](const QString& line, bool fromStandardError) {
                    if (!throttle->admit(fromStandardError, clock())) return;
                    const QStringList lines = sanitizedRecoveryToolLines(line);
                    if (lines.isEmpty()) return;
                    // A curses redraw holds many states; the last one is the current one.
                    const QStringList shown = fromStandardError ? lines : QStringList{lines.last()};
                    // Throttling and cleaning are done on the worker before this point, so a
                    // refused line costs the main thread nothing. Three pieces from standard
                    // output arrive here as the last one alone, three from standard error as all
                    // three.
                    post([shown, fromStandardError](RecoveryModel& model) {
                        for (const QString& piece : shown) model.showRecoveryToolLine(piece, fromStandardError, model.scanGeneration_);
                    });
                };
                return runner->runAdmin(recoveryToolCommandLine(plan.toolPath, device, plan.scanFolder, wholeSpace), onLine, token);
            };
            std::optional<CommandResult> lastFailed;
            bool succeeded = false;
            // Each device gets up to two runs, the chosen scope first and then the whole space, so
            // two devices mean at most four runs. The first run that does not fail ends the loop,
            // and later devices are not tried.
            for (const QString& device : plan.candidates) {
                if (context.isCancelled()) return cancelled();
                post([device](RecoveryModel& model) {
                    model.setRecoveryStatusText(model.localized(u"Analyse PhotoRec en cours…"_s, u"PhotoRec analysis in progress…"_s));
                    model.appendLog(u"PhotoRec attempt on "_s + device, false);
                });
                const CommandResult primary = runTool(device, plan.fullScope);
                if (!recoveryAttemptFailed(primary)) {
                    succeeded = true;
                    break;
                }
                // A cancelled run may look like a failed one, so this test comes before the
                // fallback; without it a cancel could start the tool again.
                if (context.isCancelled()) return cancelled();
                post([device](RecoveryModel& model) {
                    model.appendLog(u"PhotoRec primary failed on "_s + device + u", trying fallback…"_s, true);
                });
                const CommandResult fallback = runTool(device, true);
                if (!recoveryAttemptFailed(fallback)) {
                    succeeded = true;
                    break;
                }
                const QString message = recoveryFailureMessage(fallback, plan.french, plan.system);
                post([device, message](RecoveryModel& model) {
                    model.appendLog(u"PhotoRec failed on "_s + device + u": "_s + message, true);
                });
                // Overwritten for each device, so the final message tells of the last fallback
                // tried. Earlier failures are found in the log.
                lastFailed = fallback;
            }
            // Also catches a cancel that came during a successful run: its files are then given up
            // rather than listed.
            if (context.isCancelled()) return cancelled();
            if (!succeeded)
                return JobResult<ScanOutcome>::success(
                    {ScanOutcome::Kind::failed, {}, recoveryFailureMessage(lastFailed, plan.french, plan.system)});

            // The tool ran as the administrator: its output goes back to the user first (nothing to
            // do when the application runs as the administrator itself).
            const QStringList folders = recoveryOutputFolders(plan.scanFolder);
            if (::getuid() != 0)
                runner->runAdmin(recoveryOwnershipFixScript(folders, ::getuid(), ::getgid(), plan.system), ignoreLines, {});
            // Three steps, each used only if the one before leaves a gap: list the files as the
            // user, count them if the list is empty, and list them as the administrator if the
            // count shows that something is there.
            QList<RecoveryFoundFile> files = listAllRecoveredFiles(plan.scanFolder);
            if (files.isEmpty()) {
                const qint64 count = countRecoveredFiles(plan.scanFolder);
                if (count >= 1) {
                    post([count](RecoveryModel& model) {
                        model.appendLog(model.localized(u"Index local vide malgré "_s + QString::number(count) +
                                                            u" fichier(s) détecté(s); tentative index admin…"_s,
                                                        u"Local index empty despite "_s + QString::number(count) +
                                                            u" detected file(s); trying admin index…"_s),
                                        false);
                    });
                    QSet<QString> seen;
                    for (const QString& folder : folders) {
                        const CommandResult listing = runner->runAdmin(recoveryAdminIndexScript(folder, plan.system), ignoreLines, {});
                        // The newline keeps the last line of one stream from running into the
                        // first line of the other.
                        files.append(parseRecoveryAdminIndex(listing.output + u'\n' + listing.error, seen, folders));
                    }
                    // The entries were added folder by folder, so the joined list needs one sort
                    // over all of them.
                    sortRecoveryFoundFiles(files);
                    if (!files.isEmpty()) {
                        const qsizetype found = files.size();
                        post([found](RecoveryModel& model) {
                            model.appendLog(model.localized(u"Index admin réussi: "_s + QString::number(found) + u" fichier(s)."_s,
                                                            u"Admin index succeeded: "_s + QString::number(found) + u" file(s)."_s),
                                            false);
                        });
                    }
                }
            }
            return JobResult<ScanOutcome>::success({ScanOutcome::Kind::finished, files, {}});
        },
        {.onFinished = [this, generation, scanFolder = plan.scanFolder](JobResult<ScanOutcome> result) {
            if (!result.ok()) {
                // Cancelled, or stopped by an error of the work itself: the tool has exited by
                // now, so its folders can go.
                removeTargetsOf(scanFolder, false);
                // The folder is removed before this test on purpose: it belongs to the job that
                // ended, whichever scan is current. The model's own state is touched only if no
                // newer scan has taken over.
                if (generation != scanGeneration_) return;
                // Forgets the folder only if it is still the one recorded, so that another scan's
                // folder is not lost from view.
                if (recoveryScanOutputDir == scanFolder) recoveryScanOutputDir.reset();
                if (!m_recoveryScanBusy) return;  // the user's cancel already ended it
                stopScanTimers();
                if (result.error().isCancelled()) {
                    finishCancelledRecoveryScan();
                    return;
                }
                // Not a cancel: the scan failed, and the failed end logs why.
                failRecoveryScan(result.error().message);
                return;
            }
            finishScan(generation, result.value(), scanFolder);
        }});
    // The slot did not take the job, so onFinished cannot be relied on to undo the state set
    // above; timers, busy flag, progress and running flag are put back here.
    if (!started) {
        stopScanTimers();
        setRecoveryScanBusy(false);
        setRecoveryScanProgress(0);
        setIsRunning(false);
    }
}

// Ends a scan whose job returned an outcome. The job may pass its last cancel test just before the
// user cancels; the busy flag is then down already, and the result is dropped along with its
// folder.
void RecoveryModel::finishScan(quint64 generation, const ScanOutcome& outcome, const QString& scanFolder) {
    if (generation != scanGeneration_ || !m_recoveryScanBusy) {
        removeTargetsOf(scanFolder, false);
        return;
    }
    stopScanTimers();
    switch (outcome.kind) {
        case ScanOutcome::Kind::finished:
            finishRecoveryScan(outcome.files);
            return;
        case ScanOutcome::Kind::failed:
            failRecoveryScan(outcome.message);
            return;
        case ScanOutcome::Kind::folderNotCreated: {
            recoveryScanOutputDir.reset();
            setRecoveryScanBusy(false);
            setRecoveryScanProgress(0);
            const QString text = localized(u"Impossible de créer le dossier temporaire de récupération."_s,
                                           u"Unable to create temporary recovery folder."_s);
            setRecoveryStatusText(text);
            appendLog(text + u' ' + outcome.message, true);
            setIsRunning(false);
            return;
        }
    }
}

// The log gets the full line, the status at most 180 characters of it: a line of 200 loses its
// last 20 there. A blank line is logged but leaves the status as it is.
void RecoveryModel::showRecoveryToolLine(const QString& line, bool isError, quint64) {
    appendLog(line, isError);
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) setRecoveryStatusText(trimmed.left(180));
}

// Replaces a timer left from before, so two never tick at once. The folder and generation are
// fixed at this moment, which ties the ticks to this scan.
void RecoveryModel::startRecoveryProgressTimer(const QString& scanFolder) {
    if (recoveryProgressTimer) {
        recoveryProgressTimer->stop();
        recoveryProgressTimer->deleteLater();
    }
    auto* timer = new QTimer(this);
    timer->setInterval(services_.progressIntervalMs);
    const quint64 generation = scanGeneration_;
    connect(timer, &QTimer::timeout, this, [this, scanFolder, generation] { updateRecoveryScanProgress(scanFolder, generation); });
    timer->start();
    recoveryProgressTimer = timer;
}

// Called at each tick. While a count is under way, further ticks are skipped and not queued, so a
// slow walk over many files cannot pile up jobs.
void RecoveryModel::updateRecoveryScanProgress(const QString& scanFolder, quint64 generation) {
    if (!m_recoveryScanBusy || generation != scanGeneration_ || countInFlight_) return;
    // The count walks every output folder: off the main thread, one at a time.
    countInFlight_ = true;
    Job<qint64>::start(jobPool(), this,
                       [scanFolder](JobContext& context) {
                           const CancellationTokenPtr token = context.token();
                           return JobResult<qint64>::success(
                               countRecoveredFiles(scanFolder, [token] { return token->isCancelled(); }));
                       },
                       {.onFinished = [this, generation](JobResult<qint64> result) {
                           // Cleared before the tests below: if a stale result returned first, the
                           // flag would stay up and no later scan would count its files.
                           countInFlight_ = false;
                           if (!result.ok() || !m_recoveryScanBusy || generation != scanGeneration_) return;
                           const qint64 count = result.value();
                           // Passed on even when the count is zero. The status text waits for the
                           // first file, so the tool's own lines stay visible until then.
                           setRecoveryScanProgress(recoveryProgressAfterTick(m_recoveryScanProgress, count));
                           if (count >= 1)
                               setRecoveryStatusText(localized(u"Fichiers récupérés : "_s, u"Files recovered: "_s) +
                                                     QString::number(count));
                       }});
}

// Renews the administrator's authorization at an interval, so that a long scan can still run its
// later commands. Any earlier timer and token are ended first.
void RecoveryModel::startRecoveryAdminKeepAlive() {
    cancelAndClear(recoveryAdminKeepAliveTask);
    if (keepAliveTimer_) {
        keepAliveTimer_->stop();
        keepAliveTimer_->deleteLater();
    }
    recoveryAdminKeepAliveTask = CancellationToken::create();
    auto* timer = new QTimer(this);
    timer->setInterval(services_.keepAliveIntervalMs);
    const std::shared_ptr<RecoveryCommandRunner> runner = services_.runner;
    // The timer holds its own copy of the token, so a tick from an old start sees its own
    // cancelled token and not the new one.
    const CancellationTokenPtr token = recoveryAdminKeepAliveTask;
    connect(timer, &QTimer::timeout, this, [this, runner, token] {
        if (token->isCancelled()) return;
        Job<bool>::start(jobPool(), this, [runner, token](JobContext&) {
            // Tested again here because the job may have waited in the pool while the scan ended.
            // With -n sudo fails instead of asking for a password, and -v only refreshes the
            // stored credentials.
            if (!token->isCancelled()) runner->runProgram(u"/usr/bin/sudo"_s, {u"-n"_s, u"-v"_s}, 12);
            return JobResult<bool>::success(true);
        });
    });
    timer->start();
    keepAliveTimer_ = timer;
}

// Selects every file found, so a copy can follow at once. The working folder is kept, since the
// listed paths point into it. Three files give progress 1, none gives 0, and both set the scan
// date.
void RecoveryModel::finishRecoveryScan(const QList<RecoveryFoundFile>& files) {
    setRecoveryFoundFiles(files);
    StringSet paths;
    for (const RecoveryFoundFile& file : files) paths.insert(file.path);
    setSelectedRecoveryPaths(paths);
    setRecoveryScanBusy(false);
    setRecoveryScanProgress(files.isEmpty() ? 0.0 : 1.0);
    setRecoveryLastScanDate(now());
    const QString count = QString::number(files.size());
    const QString text = files.isEmpty()
                             ? localized(u"Analyse terminée, aucun fichier récupérable détecté."_s,
                                         u"Analysis complete, no recoverable files found."_s)
                             : localized(u"Analyse terminée: "_s + count + u" fichier(s) trouvé(s)."_s,
                                         u"Analysis complete: "_s + count + u" file(s) found."_s);
    setRecoveryStatusText(text);
    appendLog(text, false);
    recoveryScanTask.reset();
    setIsRunning(false);
}

// Removes the working files, unlike a finished scan, because no list will refer to them. The file
// list was already cleared when the scan started.
void RecoveryModel::failRecoveryScan(const QString& message) {
    removeRecoveryTemporaryTargets();
    setRecoveryScanBusy(false);
    setRecoveryScanProgress(0);
    const QString text = localized(u"Échec de l'analyse PhotoRec: "_s, u"PhotoRec analysis failed: "_s) + message;
    setRecoveryStatusText(text);
    appendLog(text, true);
    recoveryScanTask.reset();
    setIsRunning(false);
}

// For a job that ended as cancelled while the busy flag was still up. A cancel by the user does
// not come here, as cancelRecoveryScan has already reset the same state.
void RecoveryModel::finishCancelledRecoveryScan() {
    setRecoveryScanBusy(false);
    setRecoveryScanProgress(0);
    setRecoveryStatusText(localized(u"Analyse de récupération annulée."_s, u"Recovery analysis cancelled."_s));
    recoveryScanTask.reset();
    setIsRunning(false);
}

// Gives the interface back at once, without waiting for the tool. The generation stays the same,
// so onFinished can still forget the output folder, then sees the lowered busy flag and does no
// more.
void RecoveryModel::cancelRecoveryScan() {
    if (!m_recoveryScanBusy) return;
    stopScanTimers();
    cancelAndClear(recoveryScanTask);
    // Stops the tool's run (its own process group); the working folders go once it has exited.
    jobSlot().cancel();
    setRecoveryScanBusy(false);
    setRecoveryScanProgress(0);
    const QString text = localized(u"Analyse de récupération annulée."_s, u"Recovery analysis cancelled."_s);
    setRecoveryStatusText(text);
    appendLog(text, false);
    setIsRunning(false);
}

// One leftover is enough. A scan that found nothing has no files and no selection, but its date
// still allows a reset.
bool RecoveryModel::canResetRecovery() const {
    if (m_recoveryScanBusy || m_recoveryRecoverBusy) return false;
    return !m_recoveryFoundFiles.isEmpty() || !m_selectedRecoveryPaths.isEmpty() || recoveryScanOutputDir.has_value() ||
           m_recoveryLastScanDate.has_value();
}

// Refuses during a scan or a copy, since both use the files it deletes. The list and selection are
// emptied before the files go, so they do not name deleted paths.
void RecoveryModel::resetRecovery() {
    if (m_recoveryScanBusy || m_recoveryRecoverBusy) return;
    stopScanTimers();
    cancelAndClear(recoveryScanTask);
    setRecoveryFoundFiles({});
    setSelectedRecoveryPaths({});
    setRecoveryScanProgress(0);
    setRecoveryRecoverProgress(0);
    setRecoveryLastScanDate(std::nullopt);
    const QString text = localized(u"Récupération annulée. Fichiers temporaires supprimés."_s,
                                   u"Recovery cancelled. Temporary files removed."_s);
    setRecoveryStatusText(text);
    removeRecoveryTemporaryTargets();
    removeRecoveryScanFolders();
    appendLog(text, false);
}

}  // namespace velmoras
