// The uninstaller's removal run: from the confirmation to the summary, the rollback of the run,
// the legacy snapshot purge and the pruning of the residual lists.

#include "Velmoras/uninstall/UninstallerModel.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/platform/RunningApplications.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/Homebrew.h"
#include "Velmoras/uninstall/engine/UninstallCommandRunner.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/uninstall/engine/RunningTargetApps.h"
#include "Velmoras/uninstall/engine/UninstallJournal.h"

#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The blocking engine call used when no `remove` operation is set. Both command runners wait for
// their result, so it must stay off the main thread; uninstallSelectedApp() calls it from inside a
// job.
DeepUninstallNative::RemovalRun systemRemoval(const DeepUninstallNative::Identity& identity, const QStringList& selected,
                                              bool dryRun, const DeepUninstallNative::LineCallback& onLine,
                                              const std::function<bool()>& isCancelled) {
    DeepUninstallNative::RemovalEnvironment env;
    env.runUser = [](const QString& command) { return ShellExecutor::shared().runCommand(command).waitForResult(); };
    env.runAdmin = [](const QString& command) { return ShellExecutor::shared().runAdminCommand(command).waitForResult(); };
    env.stopProcesses = [](const DeepUninstallNative::State& state) {
        // Without a process list for this system nothing is stopped and the removal goes on. The
        // pauses between attempts put the job's own thread to sleep.
        if (const auto applications = RunningApplications::current()) {
            DeepUninstallNative::stopApplicationProcesses(state, *applications, ownProcessLineage(),
                                                          [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
        }
    };
    env.isCancelled = isCancelled;
    env.journalFolder = UninstallJournal::defaultFolder();
    return DeepUninstallNative::remove(identity, selected, dryRun, onLine, env);
}

PackageRemovalResult systemPackageRemoval(const InstalledApp& app, bool dryRun, const QString& home) {
    PackageRemovalRunners runners;
    runners.runProgram = [](const QString& program, const QStringList& arguments) {
        const QString path = QStandardPaths::findExecutable(program);
        // 127 is the shell's usual exit code for a command that was not found, so a missing
        // package tool reads like any other failed command.
        if (path.isEmpty()) return CommandResult{127, {}, program + u": not found"_s};
        return ShellExecutor::runProcessSync(path, arguments, 600.0);
    };
    runners.runAdmin = [](const QString& command) { return ShellExecutor::shared().runAdminCommand(command).waitForResult(); };
    if (app.installSource.kind == InstalledAppInstallSource::Kind::flatpak) {
        // A Flatpak under the home folder is a per-user install, otherwise a system one. With home
        // "/home/me", "/home/me/x" is per-user, while "/home/me2/x" is not, thanks to the added
        // slash. An empty home is ruled out first, since the bare "/" would match every absolute
        // path.
        const bool userInstall = !home.isEmpty() && app.path.startsWith(home + u'/');
        return LinuxPackageRemoval::removeFlatpak(app.installSource.token, !userInstall, dryRun, runners);
    }
    return LinuxPackageRemoval::removeSystemPackage(app.installSource.token, dryRun, runners);
}

// The package manager first; on success the application counts as removed and the ticked
// traces go through the engine.
DeepUninstallNative::RemovalRun packageThenTraces(
    const InstalledApp& app, const QStringList& selected, bool dryRun, const DeepUninstallNative::LineCallback& onLine,
    const std::function<bool()>& cancelled, const std::function<PackageRemovalResult(const InstalledApp&, bool)>& removePackage,
    const UninstallerModel::RemovalOperations& operations, const DeepUninstallNative::Identity& identity) {
    // The package manager goes first so that a refusal leaves the traces untouched: an application
    // that stays installed keeps its settings and data.
    const PackageRemovalResult package = removePackage(app, dryRun);
    for (const QString& line : package.lines) onLine(line, false);
    for (const QString& line : package.errorLines) onLine(line, true);
    DeepUninstallNative::RemovalRun run;
    if (!package.removed) {
        // Exit code 1 sends handleUninstallResult() down its failure branch, with the package
        // manager's own error lines as the detail. No manifest is filled in, as nothing went to
        // the Trash.
        run.mode.result = {1, package.lines.join(u'\n'), package.errorLines.join(u'\n')};
        return run;
    }
    QStringList traces = selected;
    // The application's own path was the package manager's to remove, so the engine gets the
    // remaining traces only. The path is put back into the journal below.
    traces.removeAll(app.path);
    if (!traces.isEmpty()) {
        run = operations.remove ? operations.remove(identity, traces, dryRun, onLine, cancelled)
                                : systemRemoval(identity, traces, dryRun, onLine, cancelled);
    } else {
        // With no traces left the engine is not run, so an empty journal is built here. The
        // removed block must exist, because the application's path is inserted after its opening
        // marker.
        run.mode.result.output = QStringList({DeepUninstallJournal::removedBegin, DeepUninstallJournal::removedEnd,
                                              DeepUninstallJournal::trashedBegin, DeepUninstallJournal::trashedEnd,
                                              DeepUninstallJournal::doneLine})
                                     .join(u'\n');
    }
    // Puts the application into the removed block: "begin, end" becomes "begin, app path, end".
    // handleUninstallResult() looks for that path to decide that the application is gone and to
    // clear the selection. It is left out when the trace removal failed or the user had not ticked
    // it.
    if (run.mode.result.exitCode == 0 && selected.contains(app.path)) {
        run.mode.result.output.replace(DeepUninstallJournal::removedBegin, DeepUninstallJournal::removedBegin + u'\n' + app.path);
        run.mode.paths.prepend(app.path);
    }
    const QString packageLines = (package.lines + package.errorLines).join(u'\n');
    // Prepended last, so the marker replacement above works on the engine's journal and not on
    // text printed by the package manager.
    if (!packageLines.isEmpty()) run.mode.result.output = packageLines + u'\n' + run.mode.result.output;
    return run;
}

// What the Homebrew run did off the main thread.
struct HomebrewRun {
    CommandResult uninstall;
    bool cancelled = false;
    // Also true when brew reports that the package is not installed: the residuals are then still
    // worth removing.
    bool done = false;
    CommandResult cleanup;
    QStringList removed;                          // residuals now in the Trash
    QList<std::pair<QString, QString>> failures;  // residuals kept, with why
};

// A residual of the package is one of its own folders under a Homebrew prefix, or its bundle.
bool isHomebrewResidual(const QString& path, const QString& token, const QString& appPath, const QStringList& prefixes) {
    // The token becomes the last part of a path, so it must be a single plain folder name. With
    // ".." the path "/Cellar/.." would name the prefix itself, and a slash would reach into other
    // folders.
    if (token.isEmpty() || token.contains(u'/') || token == u"."_s || token == u".."_s) return false;
    if (!appPath.isEmpty() && path == normalizedUserPath(appPath)) return true;
    for (const QString& prefix : prefixes) {
        for (const QString& folder : {u"/Caskroom/"_s, u"/Cellar/"_s, u"/opt/"_s}) {
            // The match is exact. With the prefix "/usr/local" and the token "foo",
            // "/usr/local/Cellar/foo" is accepted, but "/usr/local/Cellar/foo/1.0" and
            // "/usr/local/Cellar/foobar" are not.
            if (path == normalizedUserPath(prefix) + folder + token) return true;
        }
    }
    return false;
}

// Drops from a list and from its selection what `gone` names. `gone` must already hold normalised
// paths; the entries are normalised for the comparison alone and kept in their own spelling. The
// selection is filtered by itself, so a selected path that is missing from the list is treated the
// same way.
template <typename List, typename Set>
void pruneByNormalisedPaths(List& list, Set& selection, const QSet<QString>& gone) {
    List kept;
    for (const auto& entry : list) {
        if (!gone.contains(normalizedUserPath(entry.path))) kept.append(entry);
    }
    list = kept;
    Set keptSelection;
    for (const QString& path : selection) {
        if (!gone.contains(normalizedUserPath(path))) keptSelection.insert(path);
    }
    selection = keptSelection;
}

}  // namespace

// Checks the selection, quits the application, then runs the removal in a job whose result ends in
// handleUninstallResult(). Everything after quitTargetApp() happens in callbacks, so the method
// usually returns before anything is removed.
void UninstallerModel::uninstallSelectedApp() {
    if (!m_selectedAppToUninstall) return;
    const InstalledApp app = *m_selectedAppToUninstall;
    if (app.path.startsWith(u"/System/Applications/"_s)) {
        appendLog(localized(u"Désinstallation bloquée: app système protégée ("_s + app.path + u")."_s,
                            u"Uninstall blocked: protected system app ("_s + app.path + u")."_s),
                  true);
        return;
    }
    // Built from the residual list, so a ticked path that is no longer listed is ignored and the
    // order is that of the list.
    QStringList selected;
    for (const UninstallCandidate& residual : m_appResiduals) {
        if (m_selectedResidualPaths.contains(residual.path)) selected.append(residual.path);
    }
    if (selected.isEmpty()) return;
    const bool viaPackage = app.installSource.kind == InstalledAppInstallSource::Kind::systemPackage ||
                            app.installSource.kind == InstalledAppInstallSource::Kind::flatpak;
    // Branches off before any busy state is set, because uninstallHomebrewApp() starts its own
    // progress, token and busy flag.
    if (app.installSource.isHomebrew()) {
        uninstallHomebrewApp(app, selected);
        return;
    }
    // A flag left over from an earlier cancel would make handleUninstallResult() report this run
    // as cancelled.
    uninstallCancelRequested = false;
    beginUninstallProgress(localized(u"Désinstallation en cours"_s, u"Uninstall in progress"_s));
    appendLog(localized(u"=== Désinstallation: "_s + app.name + u" ==="_s, u"=== Uninstall: "_s + app.name + u" ==="_s));
    if (deepUninstallTask) deepUninstallTask->cancel();
    // The token also serves as the run's identity. Every later callback compares it with
    // deepUninstallTask and gives up when they differ, so a run that was replaced or ended can no
    // longer log lines or change the lists.
    deepUninstallTask = CancellationToken::create();
    setBusyFlag(true);

    const CancellationTokenPtr token = deepUninstallTask;
    const QPointer<UninstallerModel> self(this);
    quitTargetApp(app, [self, token, app, selected, viaPackage] {
        // Quitting can take a while; by now the model may be gone or another run may have taken
        // over.
        if (!self || self->deepUninstallTask != token) return;
        // In order: no fuzzy name pattern, strict identity, application path included. A removal
        // uses the narrow form of the identity.
        DeepUninstallNative::Identity identity = self->makeDeepUninstallIdentity(app, false, true, true);
        // Finishing an interrupted run: what it chose still counts as the application's.
        if (!self->interruptedApp_.id.isEmpty() && app.id == self->interruptedApp_.id) {
            identity.approvedTargets = self->interruptedNotRemoved_;
            identity.approvedIdentities = self->interruptedIdentities_;
        }
        // The dry-run choice and the operations are read here, before the job starts, and copied
        // into it. Changing them during a run has no effect on that run.
        const bool dry = self->removalOperations_.dryRun && self->removalOperations_.dryRun();
        auto engine = self->removalOperations_.remove ? self->removalOperations_.remove : systemRemoval;
        if (viaPackage) {
            auto removePackage = self->removalOperations_.removePackage;
            if (!removePackage) {
                removePackage = [home = self->userHome()](const InstalledApp& target, bool dryRun) {
                    return systemPackageRemoval(target, dryRun, home);
                };
            }
            // Wraps the package route in the same signature as the plain engine, so the job below
            // need not know which of the two it runs.
            engine = [app, removePackage, operations = self->removalOperations_](
                         const DeepUninstallNative::Identity& id, const QStringList& paths, bool dryRun,
                         const DeepUninstallNative::LineCallback& onLine, const std::function<bool()>& cancelled) {
                return packageThenTraces(app, paths, dryRun, onLine, cancelled, removePackage, operations, id);
            };
        }
        DeepUninstallNative::LineCallback onLine = [self, token](const QString& line, bool isError) {
            // The engine reports its lines from the job's thread. The queued call moves each one
            // to the model's thread, and the token is checked there, so lines still waiting when
            // the run ends are dropped.
            QMetaObject::invokeMethod(
                self.data(),
                [self, token, line, isError] {
                    if (self && self->deepUninstallTask == token) self->forwardJournalLine(line, isError);
                },
                Qt::QueuedConnection);
        };
        self->jobSlot().restart(
            [engine, identity, selected, dry, onLine, token](JobContext& context) -> JobResult<DeepUninstallNative::RemovalRun> {
                const CancellationTokenPtr jobToken = context.token();
                // A cancel can come from two sides: the model's own token or the job slot's. The
                // engine has to ask for both.
                const std::function<bool()> cancelled = [token, jobToken] {
                    return (token && token->isCancelled()) || (jobToken && jobToken->isCancelled());
                };
                // An engine that fails still counts as a finished job; its failure is in the exit
                // code. The error branch of onFinished is for the job itself, for instance when it
                // was cancelled.
                return JobResult<DeepUninstallNative::RemovalRun>::success(engine(identity, selected, dry, onLine, cancelled));
            },
            JobCallbacks<DeepUninstallNative::RemovalRun>{
                .onFinished =
                    [self, token, app](JobResult<DeepUninstallNative::RemovalRun> result) {
                        if (!self || self->deepUninstallTask != token) return;
                        if (!result.ok()) {
                            DeepUninstallNative::RemovalRun failed;
                            // A job error is turned into an ordinary run, with 130 for a cancel
                            // and 1 otherwise, so that every outcome is ended by
                            // handleUninstallResult() and the busy state is released in one place.
                            failed.mode.result.exitCode = result.error().isCancelled() ? 130 : 1;
                            failed.mode.result.error = result.error().message;
                            self->handleUninstallResult(app, failed, result.error().isCancelled());
                            return;
                        }
                        // The token is asked again at the end: a cancel that arrived too late to
                        // stop the engine is still reported as a cancel.
                        self->handleUninstallResult(app, std::move(result).value(), token && token->isCancelled());
                    },
            });
    });
}

// Ends a run in one of three ways: cancelled, failed or done. Each way ends the progress, clears
// the busy flag and resets the token. Only a completed run publishes a rollback and prunes the
// lists; after the other two the earlier rollback and the listed residuals stay as they were.
void UninstallerModel::handleUninstallResult(const InstalledApp& app, const DeepUninstallNative::RemovalRun& run,
                                             bool cancelled) {
    const CommandResult& result = run.mode.result;
    const QString& name = app.name;
    // 130 is the shell's usual code for a command ended by an interrupt (128 + 2), so an
    // interrupted command counts as a cancel even when no flag was set.
    if (cancelled || uninstallCancelRequested || result.exitCode == 130) {
        uninstallCancelRequested = false;
        setBusyFlag(false);
        endUninstallProgress(false);
        appendLog(localized(u"Suppression annulée par l'utilisateur."_s, u"Deletion cancelled by user."_s));
        deepUninstallTask.reset();
        return;
    }
    if (result.exitCode != 0) {
        appendLog(localized(u"Échec désinstallation "_s + name + u"."_s, u"Uninstall failed for "_s + name + u"."_s), true);
        appendLog(u"↳ "_s + commandFailureDetail(result, 280), true);
        endUninstallProgress(false);
        setBusyFlag(false);
        deepUninstallTask.reset();
        return;
    }
    // Output and errors are joined so that the journal blocks are found in whichever of the two
    // they were written to.
    const QString journal = result.output + u'\n' + result.error;
    // The rollback of this run replaces the previous one.
    QList<RollbackEntry> entries;
    for (const RollbackManifestEntry& entry : run.manifest) entries.append({entry.originalPath, entry.trashedPath});
    if (removalOperations_.publishRollback) {
        // A run that put nothing in the Trash passes an empty manifest path along with its empty
        // list, which is the "no rollback" form. rollbackWithInterrupted() may still replace it
        // with what an interrupted run left in the Trash.
        const auto [published, manifest] = rollbackWithInterrupted(entries, entries.isEmpty() ? QString() : run.manifestPath);
        removalOperations_.publishRollback(published, manifest);
    }
    purgeLegacyRollbackSnapshots();

    const QStringList removedLines = journalBlockEntries(journal, DeepUninstallJournal::removedBegin, DeepUninstallJournal::removedEnd);
    const QStringList trashedLines = journalBlockEntries(journal, DeepUninstallJournal::trashedBegin, DeepUninstallJournal::trashedEnd);
    // As sets, paths reported twice count once in the summary.
    const QSet<QString> removed(removedLines.cbegin(), removedLines.cend());
    const QSet<QString> trashed(trashedLines.cbegin(), trashedLines.cend());

    UninstallCandidateList residuals;
    for (const UninstallCandidate& residual : m_appResiduals) {
        // Residuals the journal does not name as removed stay listed, so a partly finished removal
        // shows what is left. The comparison uses the paths exactly as the engine wrote them.
        if (!removed.contains(residual.path)) residuals.append(residual);
    }
    StringSet selection = m_selectedResidualPaths;
    for (const QString& path : removed) selection.remove(path);
    setAppResiduals(residuals);
    setSelectedResidualPaths(selection);
    // The candidate list and its selection mirror the residuals, so both pairs are replaced
    // together.
    setUninstallCandidates(residuals);
    setSelectedUninstallPaths(selection);

    const QString count = QString::number(removed.size());
    appendLog(localized(u"✓ "_s + name + u" désinstallé avec succès ("_s + count + u" élément(s))."_s,
                        u"✓ "_s + name + u" uninstalled successfully ("_s + count + u" item(s))."_s));
    if (!trashed.isEmpty()) {
        const QString moved = QString::number(trashed.size());
        appendLog(localized(u"Info: "_s + moved +
                                u" élément(s) ont été déplacé(s) vers la Corbeille. Vide la Corbeille pour libérer totalement l'espace."_s,
                            u"Info: "_s + moved + u" item(s) were moved to Trash. Empty Trash to fully reclaim disk space."_s));
    }
    endUninstallProgress(true, localized(u"Désinstallation terminée avec succès: "_s + name,
                                         u"Uninstall completed successfully: "_s + name));
    // With the application itself gone there is nothing left to select. If only traces were
    // removed, it stays selected with its remaining residuals.
    if (!app.path.isEmpty() && removed.contains(app.path)) {
        setSelectedAppToUninstall(std::nullopt);
        setAppResiduals({});
        setUninstallCandidates({});
        setSelectedResidualPaths({});
        setSelectedUninstallPaths({});
    }
    // The recount drops the interrupted run's targets that are now gone, and only then does an
    // empty list mean that it is finished. This must also follow the publishing above:
    // acknowledging clears the interrupted entries and the joined manifest that the rollback was
    // built from.
    recountInterruptedNotRemoved();
    // The interrupted uninstall is finished: from now on it is this run, with its joined rollback.
    if (!interruptedApp_.id.isEmpty() && app.id == interruptedApp_.id && interruptedNotRemoved_.isEmpty())
        acknowledgeInterruptedRun();
    refreshInstalledApps();
    const QPointer<UninstallerModel> self(this);
    // A second read 0.9 seconds later picks up changes that reach the disk after the first. The
    // model may be gone by then, hence the guarded pointer.
    scheduler().schedule(std::chrono::milliseconds(900), [self] {
        if (self) self->refreshInstalledApps();
    });
    setBusyFlag(false);
    deepUninstallTask.reset();
}

QString UninstallerModel::journalFolder() const {
    return removalOperations_.journalFolder.isEmpty() ? UninstallJournal::defaultFolder() : removalOperations_.journalFolder;
}

void UninstallerModel::settleUnfinishedRemovals() {
    // Taken before the job is queued, so a removal the user starts while the job waits has a later
    // time than the one passed to settleUnfinished().
    const QDateTime startedAt = QDateTime::currentDateTimeUtc();
    const QString folder = journalFolder();
    const QStringList trash =
        removalOperations_.trashFolders.isEmpty() ? UninstallJournal::homeTrashFolders() : removalOperations_.trashFolders;
    const QPointer<UninstallerModel> self(this);
    jobPool().submit(CancellationToken::create(), [self, folder, trash, startedAt] {
        // Settling comes before reading, so that the runs this start has just settled are among
        // those returned. Both work on files and so stay in the job.
        UninstallJournal::settleUnfinished(folder, trash, startedAt);
        const QList<InterruptedUninstallRun> runs = UninstallJournal::interruptedRuns(folder);
        const QList<InterruptedRestoreRun> restores = UninstallJournal::interruptedRestores(folder, trash);
        if (runs.isEmpty() && restores.isEmpty()) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, runs, restores] {
                if (!self) return;
                // One notice can be shown at a time, and an interrupted removal goes before an
                // interrupted restore. Of several restores the last one is offered.
                if (!runs.isEmpty()) self->offerInterruptedRemovals(runs);
                else self->offerInterruptedRestore(restores.last());
            },
            Qt::QueuedConnection);
    });
}

// Logs every interrupted run but offers only the last of the list, since the members below hold a
// single run. The list must therefore end with the latest one.
void UninstallerModel::offerInterruptedRemovals(const QList<InterruptedUninstallRun>& runs) {
    if (runs.isEmpty()) return;
    for (const InterruptedUninstallRun& run : runs) {
        const QString n = QString::number(run.entries.size());
        const QString left = QString::number(run.notRemoved.size());
        // Chooses the ending of the log line: with 3 entries and 2 targets left it reads "3
        // item(s) in the Trash, 2 item(s) not removed."; with none left the second part is
        // dropped.
        const bool unfinished = !run.notRemoved.isEmpty();
        appendLog(localized(u"Désinstallation interrompue de « "_s + run.pattern + u" » (arrêt inattendu), reprise au démarrage : "_s +
                                n + u" élément(s) dans la corbeille"_s +
                                (unfinished ? u", "_s + left + u" élément(s) non supprimé(s)."_s : u"."_s),
                            u"Uninstall of \""_s + run.pattern + u"\" was interrupted (unexpected exit) and settled at start: "_s + n +
                                u" item(s) in the Trash"_s + (unfinished ? u", "_s + left + u" item(s) not removed."_s : u"."_s)),
                  true);
        for (const QString& path : run.notRemoved)
            appendLog(localized(u"↳ non supprimé: "_s, u"↳ not removed: "_s) + path, true);
        for (const QString& path : run.leftInPlace) logLeftInPlace(path);
    }
    const InterruptedUninstallRun& latest = runs.last();
    // A null restore id marks the notice as one about a removal. The members are shared with
    // offerInterruptedRestore(), so each of the two methods has to set or clear all of them, or
    // parts of an earlier offer would mix with this one.
    interruptedRestoreId_ = {};
    interruptedJournalPath_ = latest.journalPath;
    interruptedManifestPath_ = latest.manifestPath;
    interruptedNotRemoved_ = latest.notRemoved;
    interruptedIdentities_ = latest.notRemovedIdentities;
    interruptedEntries_.clear();
    for (const RollbackManifestEntry& entry : latest.entries) interruptedEntries_.append({entry.originalPath, entry.trashedPath});
    joinedManifestPath_.clear();
    interruptedApp_ = {};
    interruptedApp_.name = latest.appName.isEmpty() ? latest.pattern : latest.appName;
    interruptedApp_.path = latest.appPath;
    // value(0) gives an empty string when the run recorded no bundle identifier, where an index
    // access would be invalid.
    interruptedApp_.bundleID = latest.bundleIDs.value(0);
    // A made-up id for an application that may no longer be in the installed list.
    // uninstallSelectedApp() and handleUninstallResult() compare it to recognise that the run
    // being done is the finishing of the interrupted one.
    interruptedApp_.id = u"interrupted-removal:"_s + latest.journalPath;
    setInterruptedUninstallTrashedCount(int(latest.entries.size()));
    setInterruptedUninstallNotRemovedCount(int(latest.notRemoved.size()));
    // A non-empty name is what says that a notice exists: interruptedUninstallNotice() and
    // recountInterruptedNotRemoved() stop on an empty one. A run without a pattern therefore gets
    // a general word.
    setInterruptedUninstallName(latest.pattern.isEmpty() ? localized(u"application"_s, u"application"_s) : latest.pattern);
    // With nothing in the Trash there is nothing to publish, and an empty list would wipe a
    // rollback already on offer.
    if (!latest.entries.isEmpty() && removalOperations_.publishRollback) {
        QList<RollbackEntry> entries;
        for (const RollbackManifestEntry& entry : latest.entries) entries.append({entry.originalPath, entry.trashedPath});
        removalOperations_.publishRollback(entries, latest.manifestPath);
    }
}

void UninstallerModel::offerInterruptedRestore(const InterruptedRestoreRun& run) {
    const QString n = QString::number(run.waiting.size());
    const QString name = run.pattern.isEmpty() ? localized(u"application"_s, u"application"_s) : run.pattern;
    appendLog(localized(u"Restauration interrompue de « "_s + name + u" » (arrêt inattendu) : "_s + n +
                            u" élément(s) encore dans la corbeille."_s,
                        u"Restore of \""_s + name + u"\" was interrupted (unexpected exit): "_s + n +
                            u" item(s) still in the Trash."_s),
              true);
    // The empty journal path sets a restore apart: rollbackWithInterrupted() then joins nothing to
    // a later removal, and acknowledgeInterruptedRun() skips the removal journal. The cleared
    // application has an empty id, so no uninstall is taken for its continuation.
    interruptedJournalPath_.clear();
    // Kept so that noteRollbackRestored() can recognise the restore of this manifest, and because
    // the folder needed to acknowledge the restore is derived from it.
    interruptedManifestPath_ = run.manifestPath;
    interruptedRestoreId_ = run.id;
    interruptedNotRemoved_.clear();
    interruptedIdentities_.clear();
    interruptedApp_ = {};
    interruptedEntries_.clear();
    joinedManifestPath_.clear();
    setInterruptedUninstallTrashedCount(int(run.waiting.size()));
    setInterruptedUninstallNotRemovedCount(0);
    setInterruptedUninstallName(name);
    if (removalOperations_.publishRollback) {
        QList<RollbackEntry> entries;
        for (const RollbackManifestEntry& entry : run.waiting) entries.append({entry.originalPath, entry.trashedPath});
        removalOperations_.publishRollback(entries, run.manifestPath);
    }
}

// The language is a parameter, so the text follows the caller's choice. A removal's notice has up
// to two parts: 3 items in the Trash and 2 not removed give the restore sentence followed by the
// one about finishing.
QString UninstallerModel::interruptedUninstallNotice(bool french) const {
    if (m_interruptedUninstallName.isEmpty()) return {};
    const QString n = QString::number(m_interruptedUninstallTrashedCount);
    const QString& name = m_interruptedUninstallName;
    // A restore has its own wording and returns here; the counts of a removal do not apply to it.
    if (!interruptedRestoreId_.isNull())
        return french ? u"La restauration de « "_s + name + u" » a été interrompue par un arrêt inattendu. "_s + n +
                            u" élément(s) sont encore dans la corbeille : vous pouvez les restaurer."_s
                      : u"The restore of \""_s + name + u"\" was interrupted by an unexpected exit. "_s + n +
                            u" item(s) are still in the Trash: you can restore them."_s;
    QString text;
    if (m_interruptedUninstallTrashedCount == 0)
        text = french ? u"La désinstallation de « "_s + name + u" » a été interrompue par un arrêt inattendu. Aucun élément n'a été placé dans la corbeille."_s
                      : u"The uninstall of \""_s + name + u"\" was interrupted by an unexpected exit. No item was moved to the Trash."_s;
    else
        text = french ? u"La désinstallation de « "_s + name + u" » a été interrompue par un arrêt inattendu. "_s + n +
                            u" élément(s) sont dans la corbeille : vous pouvez les restaurer."_s
                      : u"The uninstall of \""_s + name + u"\" was interrupted by an unexpected exit. "_s + n +
                            u" item(s) are in the Trash: you can restore them."_s;
    if (m_interruptedUninstallNotRemovedCount > 0) {
        const QString left = QString::number(m_interruptedUninstallNotRemovedCount);
        text += french ? u" "_s + left + u" élément(s) n'ont pas été supprimés : Terminer les liste pour achever la désinstallation."_s
                       : u" "_s + left + u" item(s) were not removed: Finish lists them to complete the uninstall."_s;
    }
    return text;
}

void UninstallerModel::logLeftInPlace(const QString& path) {
    appendLog(localized(u"↳ laissé en place (ce n'est plus l'élément de la désinstallation interrompue): "_s,
                        u"↳ left in place (no longer the item of the interrupted uninstall): "_s) +
                  path,
              true);
}

// Goes through the interrupted run's targets again and keeps those still in place and still the
// same item. Of three paths, one gone, one made anew and one untouched, the count becomes 1. It
// does nothing while no notice is up.
void UninstallerModel::recountInterruptedNotRemoved() {
    if (m_interruptedUninstallName.isEmpty()) return;
    QStringList left;
    for (const QString& path : std::as_const(interruptedNotRemoved_)) {
        const QFileInfo item(path);
        // exists() follows symbolic links, so a link whose target is gone looks missing. The
        // second test keeps such a link among the items still to remove.
        if (!item.exists() && !item.isSymLink()) continue;
        // Made again at that path since the run recorded it (whatever its inode number): not the
        // run's to take.
        const auto recorded = interruptedIdentities_.constFind(path);
        // A path without a recorded identity is treated like one that has changed: without proof
        // that it is the same item it is left alone.
        if (recorded == interruptedIdentities_.cend() || !recorded->isStillAt(path)) {
            logLeftInPlace(path);
            // The path leaves both the identities and the list, so it is logged once and not again
            // at the next recount.
            interruptedIdentities_.remove(path);
            continue;
        }
        left.append(path);
    }
    interruptedNotRemoved_ = left;
    setInterruptedUninstallNotRemovedCount(int(left.size()));
}

void UninstallerModel::finishInterruptedUninstall() {
    // Counting again first keeps paths that have vanished or changed since start-up out of the
    // list offered for removal.
    recountInterruptedNotRemoved();
    if (interruptedNotRemoved_.isEmpty()) return;
    // Selecting the application and its traces would overwrite the lists that a running scan or
    // uninstall works on, so the request is dropped without a message.
    if (m_uninstallBusy || m_isScanning || jobSlot().isRunning()) return;
    appendLog(localized(u"=== Reprise de la désinstallation interrompue: "_s, u"=== Resuming the interrupted uninstall: "_s) +
              m_interruptedUninstallName + u" ==="_s);
    // Nothing is removed here. The made-up application is selected and its remaining targets are
    // listed, and the removal starts when the user confirms through uninstallSelectedApp().
    setSelectedAppToUninstall(interruptedApp_);
    applyResidualTargets(interruptedNotRemoved_, interruptedApp_);
}

// Ends the offer for either kind of interruption: clears the notice and all state behind it, then
// marks the removal run or the restore as dealt with on disk. A failure there is logged; the
// notice is gone from the screen either way.
void UninstallerModel::acknowledgeInterruptedRun() {
    // These three are copied first because the members are cleared before the disk is touched.
    const QString journal = interruptedJournalPath_;
    const QUuid restore = interruptedRestoreId_;
    const QString restoreFolder = QFileInfo(interruptedManifestPath_).absolutePath();
    interruptedRestoreId_ = {};
    interruptedJournalPath_.clear();
    interruptedManifestPath_.clear();
    setInterruptedUninstallName({});
    setInterruptedUninstallTrashedCount(0);
    setInterruptedUninstallNotRemovedCount(0);
    interruptedNotRemoved_.clear();
    interruptedIdentities_.clear();
    interruptedEntries_.clear();
    joinedManifestPath_.clear();
    interruptedApp_ = {};
    QString error;
    // A null id means that the notice was not about a restore, and then the folder computed above
    // is not used.
    if (!restore.isNull() && !UninstallJournal::acknowledgeInterruptedRestore(restoreFolder, restore, &error))
        appendLog(localized(u"Journal de désinstallation: "_s, u"Uninstall journal: "_s) + error, true);
    if (journal.isEmpty()) return;
    if (!UninstallJournal::acknowledgeInterruptedRun(journal, &error))
        appendLog(localized(u"Journal de désinstallation: "_s, u"Uninstall journal: "_s) + error, true);
}

void UninstallerModel::dismissInterruptedUninstallNotice() { acknowledgeInterruptedRun(); }

void UninstallerModel::noteRollbackRestored(const QString& manifestPath, int remaining) {
    // Without an interrupted run on offer, a restore of some other manifest needs no follow-up.
    if (interruptedManifestPath_.isEmpty()) return;
    // The run's own manifest lists nothing but its own items, so a remaining count of zero settles
    // the question.
    if (remaining == 0 && manifestPath == interruptedManifestPath_) {
        acknowledgeInterruptedRun();
        return;
    }
    if (joinedManifestPath_.isEmpty() || manifestPath != joinedManifestPath_) return;
    // In a joined manifest the remaining count also covers the later run, so it cannot answer
    // here. With 2 interrupted items and 5 newer ones, `remaining` may be 5 although both
    // interrupted items are back. Each backup is looked up instead, and the first one still in the
    // Trash keeps the notice open.
    for (const RollbackEntry& entry : std::as_const(interruptedEntries_)) {
        const QFileInfo backup(entry.backupPath);
        if (backup.exists() || backup.isSymLink()) return;
    }
    acknowledgeInterruptedRun();
}

// Returns the list and manifest to publish, which must describe the same items. Without an
// interrupted removal, or with none of its items left in the Trash, the new run's own pair goes
// through unchanged.
std::pair<QList<RollbackEntry>, QString> UninstallerModel::rollbackWithInterrupted(const QList<RollbackEntry>& entries,
                                                                                   const QString& manifestPath) {
    if (interruptedJournalPath_.isEmpty()) return {entries, manifestPath};
    QList<RollbackEntry> waiting;
    for (const RollbackEntry& entry : std::as_const(interruptedEntries_)) {
        const QFileInfo backup(entry.backupPath);
        // Items restored or emptied from the Trash meanwhile are left out. A symbolic link counts
        // as present even when its target is gone.
        if (backup.exists() || backup.isSymLink()) waiting.append(entry);
    }
    if (waiting.isEmpty()) return {entries, manifestPath};
    // The new run trashed nothing, so the interrupted run's items stay on offer under its existing
    // manifest and no joined file is needed.
    if (entries.isEmpty()) return {waiting, interruptedManifestPath_};
    // The joined file's name is derived from the new manifest, so without one the new entries are
    // published alone.
    if (manifestPath.isEmpty()) return {entries, manifestPath};
    QString joined = manifestPath;
    // "run.manifest.tsv" becomes "run.with-interrupted.manifest.tsv": the joined file lies beside
    // the new manifest and replaces neither of the originals.
    if (joined.endsWith(u".manifest.tsv"_s)) joined.chop(QStringLiteral(".manifest.tsv").size());
    joined += u".with-interrupted.manifest.tsv"_s;
    QList<RollbackManifestEntry> lines;
    for (const RollbackEntry& entry : waiting + entries) lines.append({entry.originalPath, entry.backupPath});
    QString error;
    // If the joined manifest cannot be written, the new run's rollback is published alone. A list
    // with entries missing from its manifest would not match what a restore reads.
    if (!AtomicFile::write(joined, UninstallJournal::manifestText(lines), &error)) {
        appendLog(localized(u"Journal de désinstallation: "_s, u"Uninstall journal: "_s) + error, true);
        return {entries, manifestPath};
    }
    // Remembered once the file exists, so that noteRollbackRestored() recognises a restore of the
    // joined manifest.
    joinedManifestPath_ = joined;
    return {waiting + entries, joined};
}

// The Homebrew counterpart of uninstallSelectedApp(): brew removes the package, brew cleans up,
// then the ticked residuals go to the Trash. It uses the same token, busy flag and job slot, and
// ends in finishHomebrewUninstall().
void UninstallerModel::uninstallHomebrewApp(const InstalledApp& app, const QStringList& selected) {
    const QString token = app.installSource.token;
    const QString& name = app.name;
    uninstallCancelRequested = false;
    beginUninstallProgress(u"Suppression Homebrew en cours"_s);
    appendLog(localized(u"=== Désinstallation Homebrew: "_s + name + u" ("_s + token + u") ==="_s,
                        u"=== Homebrew uninstall: "_s + name + u" ("_s + token + u") ==="_s));
    if (deepUninstallTask) deepUninstallTask->cancel();
    deepUninstallTask = CancellationToken::create();
    setBusyFlag(true);
    const bool cask = app.installSource.kind == InstalledAppInstallSource::Kind::homebrewCask;
    // The token ends up in a shell command line, so it is quoted before it is built into either
    // command.
    const QString quoted = DeepUninstallNative::shellQuoted(token);
    // Without brew on the path the first half fails, the exit code is not zero and the run is
    // reported as failed.
    const QString uninstallCommand = u"command -v brew >/dev/null 2>&1 && brew uninstall "_s +
                                     (cask ? u"--cask"_s : u"--formula"_s) + u" --force "_s + quoted;
    // The closing `|| true` makes the line succeed even when brew complains: a clean-up that finds
    // nothing to do must not spoil a finished uninstall.
    const QString cleanupCommand =
        u"command -v brew >/dev/null 2>&1 && brew cleanup --prune=all "_s + quoted + u" 2>/dev/null || true"_s;

    const CancellationTokenPtr task = deepUninstallTask;
    const QPointer<UninstallerModel> self(this);
    quitTargetApp(app, [self, task, app, token, selected, uninstallCommand, cleanupCommand] {
        if (!self || self->deepUninstallTask != task) return;
        self->appendLog(self->localized(u"▶︎ [ÉTAPE] Désinstallation Homebrew "_s + token, u"▶︎ [STEP] Homebrew uninstall "_s + token));
        const bool dry = self->removalOperations_.dryRun && self->removalOperations_.dryRun();
        auto run = self->removalOperations_.runHomebrewCommand;
        if (!run) {
            // A cancel reaches this run only, never another feature's process.
            run = [task](const QString& command) {
                const ShellRun shell = ShellExecutor::shared().runCommand(command);
                // The cancel action is tied to this command and taken away once it has ended, so
                // that a later cancel does not act on a finished process. Each command sets its
                // own.
                if (task) task->setCancelAction([shell] { shell.cancel(); });
                CommandResult result = shell.waitForResult();
                if (task) task->clearCancelAction();
                return result;
            };
        }
        auto prefixes = self->removalOperations_.homebrewPrefixes;
        if (!prefixes) prefixes = [] { return Homebrew::homebrewPrefixes(*UninstallCommandRunner::system()); };
        // The job works on copies of what it needs. The prefixes are looked up inside it, after a
        // successful uninstall, because that lookup may run commands.
        self->jobSlot().restart(
            [=](JobContext& context) -> JobResult<HomebrewRun> {
                HomebrewRun out;
                const auto execute = [&](const QString& command) {
                    // In dry run each command yields a success that only names it, so the
                    // following steps run as they would for real.
                    return dry ? CommandResult{0, u"[DRY-RUN] "_s + command, {}} : run(command);
                };
                out.uninstall = execute(uninstallCommand);
                // A cancel is honoured after brew has returned, even if brew succeeded: the
                // clean-up and the residuals are then left alone.
                if ((task && task->isCancelled()) || context.isCancelled() || out.uninstall.exitCode == 130) {
                    out.cancelled = true;
                    return JobResult<HomebrewRun>::success(out);
                }
                const QString text = (out.uninstall.output + u'\n' + out.uninstall.error).toLower();
                // Brew fails when the package is already gone, but the goal is reached. Exit code
                // 1 with "Error: No such keg" therefore counts as done; the text is lower-cased
                // first so that capitals do not matter.
                out.done = out.uninstall.exitCode == 0 || text.contains(u"not installed"_s) || text.contains(u"no such keg"_s);
                if (!out.done) return JobResult<HomebrewRun>::success(out);
                out.cleanup = execute(cleanupCommand);
                // Dry run stops before the residuals, because the Trash move below has no
                // simulated form.
                if (dry) return JobResult<HomebrewRun>::success(out);
                const QStringList roots = prefixes();
                const FileRemover remover;
                for (const QString& raw : selected) {
                    const QString path = normalizedUserPath(raw);
                    // Brew has often removed these folders itself. A path that is gone counts as
                    // neither removed nor failed, so it is not logged and does not stay listed.
                    // Links without a target are still handled.
                    if (path.isEmpty() || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())) continue;
                    // A residual outside the package's own folders is not moved; it is returned as
                    // a failure with its reason, so the user sees why it stayed.
                    if (!isHomebrewResidual(path, token, app.path, roots)) {
                        out.failures.append({path, pickLocalized(u"hors des dossiers Homebrew du paquet"_s,
                                                                 u"outside the package's Homebrew folders"_s)});
                        continue;
                    }
                    // One path at a time, so each residual has its own outcome and one failure
                    // does not stop the rest.
                    const RemovalResult moved = remover.trash({path});
                    if (moved.done()) {
                        out.removed.append(path);
                    } else {
                        out.failures.append({path, moved.error});
                    }
                }
                return JobResult<HomebrewRun>::success(out);
            },
            JobCallbacks<HomebrewRun>{
                .onFinished =
                    [self, task, app, token, dry](JobResult<HomebrewRun> result) {
                        if (!self || self->deepUninstallTask != task) return;
                        HomebrewRun run;
                        if (result.ok()) {
                            run = std::move(result).value();
                        } else {
                            // A job that did not finish is given the shape of a normal run, with
                            // 130 for a cancel and 1 otherwise; `done` stays false, so it ends as
                            // cancelled or failed.
                            run.cancelled = result.error().isCancelled();
                            run.uninstall = {run.cancelled ? 130 : 1, {}, result.error().message};
                        }
                        self->finishHomebrewUninstall(app, token, run.uninstall, run.cancelled, run.done, run.cleanup, dry,
                                                      run.removed, run.failures);
                    },
            });
    });
}

// Back on the model's side, logs what the job did and brings the lists up to date. Failed
// residuals do not turn the uninstall into a failure: it is reported as successful and they stay
// listed.
void UninstallerModel::finishHomebrewUninstall(const InstalledApp& app, const QString& token, const CommandResult& uninstall,
                                               bool cancelled, bool done, const CommandResult& cleanup, bool dry,
                                               const QStringList& removed, const QList<std::pair<QString, QString>>& failures) {
    const QString& name = app.name;
    if (cancelled || uninstallCancelRequested) {
        uninstallCancelRequested = false;
        setBusyFlag(false);
        endUninstallProgress(false);
        appendLog(localized(u"Suppression annulée par l'utilisateur."_s, u"Deletion cancelled by user."_s));
        deepUninstallTask.reset();
        return;
    }
    if (!done) {
        const QString code = QString::number(uninstall.exitCode);
        appendLog(localized(u"Échec désinstallation Homebrew "_s + name + u" (code "_s + code + u")."_s,
                            u"Homebrew uninstall failed "_s + name + u" (code "_s + code + u")."_s),
                  true);
        appendLog(u"↳ "_s + commandFailureDetail(uninstall, 280), true);
        endUninstallProgress(false);
        setBusyFlag(false);
        deepUninstallTask.reset();
        return;
    }
    appendLog(localized(u"✅ [OK] Désinstallation Homebrew "_s + token, u"✅ [OK] Homebrew uninstall "_s + token));
    appendLog(localized(u"▶︎ [ÉTAPE] Cleanup Homebrew "_s + token, u"▶︎ [STEP] Homebrew cleanup "_s + token));
    // A failed clean-up is logged with its detail and nothing more; the package itself is already
    // removed.
    if (cleanup.exitCode != 0) {
        // The clean-up's outcome is written in one language whatever the interface's.
        appendLog(u"❌ [ERREUR] Cleanup Homebrew "_s + token + u" (code "_s + QString::number(cleanup.exitCode) + u")."_s, true);
        appendLog(u"↳ "_s + commandFailureDetail(cleanup, 280), true);
    } else {
        appendLog(u"✅ [OK] Cleanup Homebrew "_s + token);
    }
    if (dry) {
        appendLog(localized(u"Mode Dry Run actif: suppression locale des résidus Homebrew simulée."_s,
                            u"Dry Run mode active: local Homebrew residual deletion simulated."_s));
    }
    for (const QString& path : removed) appendLog(localized(u"✓ Résidu supprimé: "_s + path, u"✓ Residual removed: "_s + path));
    QSet<QString> kept;
    for (const auto& [path, why] : failures) {
        // The job reports normalised paths, so the listed residuals must be normalised before they
        // are looked up in this set.
        kept.insert(path);
        appendLog(localized(u"Échec suppression résidu "_s + path + u": "_s + why, u"Residual deletion failed "_s + path + u": "_s + why),
                  true);
    }
    appendLog(localized(u"✓ "_s + name + u" désinstallé avec succès via Homebrew."_s, u"✓ "_s + name + u" uninstalled successfully via Homebrew."_s));
    endUninstallProgress(true, localized(u"Suppression terminée avec succès: "_s + name, u"Removal completed successfully: "_s + name));
    // Nothing was left behind, so the application and all four lists and selections are cleared.
    if (kept.isEmpty()) {
        setSelectedAppToUninstall(std::nullopt);
        setAppResiduals({});
        setUninstallCandidates({});
        setSelectedResidualPaths({});
        setSelectedUninstallPaths({});
    } else {
        // What could not go stays listed (and ticked) so it can be dealt with.
        UninstallCandidateList left;
        for (const UninstallCandidate& residual : m_appResiduals) {
            if (kept.contains(normalizedUserPath(residual.path))) left.append(residual);
        }
        StringSet ticked;
        // Ticked again from the remaining list, so the selection cannot name a path that is no
        // longer shown.
        for (const UninstallCandidate& residual : left) ticked.insert(residual.path);
        setAppResiduals(left);
        setUninstallCandidates(left);
        setSelectedResidualPaths(ticked);
        setSelectedUninstallPaths(ticked);
    }
    refreshInstalledApps();
    const QPointer<UninstallerModel> self(this);
    scheduler().schedule(std::chrono::milliseconds(900), [self] {
        if (self) self->refreshInstalledApps();
    });
    setBusyFlag(false);
    deepUninstallTask.reset();
}

// Runs after each completed engine removal. Usually the folder does not exist and the method
// returns without a message.
void UninstallerModel::purgeLegacyRollbackSnapshots() {
    const QString folder = removalOperations_.legacyRollbackFolder.isEmpty()
                               ? AppPaths::legacySupportDirectory() + u"/Rollback"_s
                               : removalOperations_.legacyRollbackFolder;
    const QFileInfo info(folder);
    // A link without a target fails exists(), so it is tested separately and removed as well.
    if (!info.exists() && !info.isSymLink()) return;
    // Deleted for good, not moved to the Trash: nothing in the current rollback refers to this
    // folder.
    const RemovalResult removed = FileRemover().removePermanently({folder});
    if (removed.done()) {
        appendLog(localized(u"Snapshots rollback hérités supprimés: "_s + folder, u"Legacy rollback snapshots removed: "_s + folder));
    } else {
        appendLog(localized(u"Impossible de supprimer les snapshots rollback hérités: "_s + removed.error,
                            u"Unable to remove legacy rollback snapshots: "_s + removed.error),
                  true);
    }
}

void UninstallerModel::removeUninstallResidualPaths(const QStringList& paths) {
    QSet<QString> gone;
    for (const QString& path : paths) {
        const QString normalised = normalizedUserPath(path);
        // Empty results are skipped, since an empty entry in the set would match every listed path
        // that normalises to nothing.
        if (!normalised.isEmpty()) gone.insert(normalised);
    }
    if (gone.isEmpty()) return;
    // Copies are pruned and then set, so the properties change once each, with the finished list.
    UninstallCandidateList residuals = m_appResiduals;
    StringSet residualSelection = m_selectedResidualPaths;
    pruneByNormalisedPaths(residuals, residualSelection, gone);
    setAppResiduals(residuals);
    setSelectedResidualPaths(residualSelection);
    // The candidates are pruned on their own, with the same set, because the two lists need not
    // hold the same entries.
    UninstallCandidateList candidates = m_uninstallCandidates;
    StringSet candidateSelection = m_selectedUninstallPaths;
    pruneByNormalisedPaths(candidates, candidateSelection, gone);
    setUninstallCandidates(candidates);
    setSelectedUninstallPaths(candidateSelection);
}

}  // namespace velmoras
