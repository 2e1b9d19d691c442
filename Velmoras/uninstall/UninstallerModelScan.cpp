// The uninstaller's inventory refresh, residual scans, trace search and progress display.

#include "Velmoras/uninstall/UninstallerModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/uninstall/engine/AppNameKeys.h"
#include "Velmoras/uninstall/engine/ApplicationInventory.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Carries the inventory through two background jobs: the first fills list, cache and running, the
// second extends list and cache and sets the two counts. The running snapshot travels along so
// that the longer list can be marked without asking the system again.
struct InventoryPhase {
    QList<InstalledApp> list;
    BundleSizeCache cache;
    RunningAppIdentitySets running;
    int casks = 0;
    int formulae = 0;
};

// Pads one digit to two, so 7 becomes "07". Both callers of minutesSeconds clamp to zero or more
// first, so the sign is not handled here.
QString twoDigits(qint64 value) { return value < 10 ? u"0"_s + QString::number(value) : QString::number(value); }

// Minutes are not folded into hours: 125 gives "02:05" and 3725 gives "62:05".
QString minutesSeconds(qint64 seconds) { return twoDigits(seconds / 60) + u':' + twoDigits(seconds % 60); }

// An application of the system's own folder, judged on the normalised and on the canonical
// path, so that neither "..", a doubled slash nor a link hides it.
bool isProtectedSystemApp(const QString& path) {
    // The closing slash is part of the rule: without it a sibling folder whose name merely starts
    // with "Applications" would match too.
    static const QString prefix = u"/System/Applications/"_s;
    if (path.startsWith(prefix) || normalizedUserPath(path).startsWith(prefix)) return true;
    // canonicalFilePath returns an empty string for a path that does not exist, so such a path is
    // judged by the two textual tests above alone.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && canonical.startsWith(prefix);
}

// Entries of the worker's copy replace those with the same key, and keys known only to the model
// stay. Sizes stored by another refresh in the meantime are therefore not dropped.
void mergeCache(TextToInt64& into, const BundleSizeCache& from) {
    for (auto it = from.constBegin(); it != from.constEnd(); ++it) into.insert(it.key(), it.value());
}

}  // namespace

// ---- Helpers -----------------------------------------------------------------------------------

QString UninstallerModel::userHome() const {
    // Like now() and scheduler() below, this prefers the operation supplied in scanOperations_ and
    // falls back to the real system, so home, clock and timers can each be replaced separately.
    return scanOperations_.userHome ? scanOperations_.userHome() : standardizedHomeDirectory();
}

QDateTime UninstallerModel::now() const {
    return scanOperations_.now ? scanOperations_.now() : QDateTime::currentDateTimeUtc();
}

DelayScheduler& UninstallerModel::scheduler() const {
    // The static shared pointer keeps the system scheduler alive for the rest of the process,
    // which is what allows this function to hand out a plain reference.
    static const std::shared_ptr<DelayScheduler> system = DelayScheduler::system();
    return scanOperations_.scheduler ? *scanOperations_.scheduler : *system;
}

// Reports to an optional outside hook. This is separate from m_uninstallBusy, which drives the
// progress display, so a scan has to raise and lower both.
void UninstallerModel::setBusyFlag(bool running) {
    if (scanOperations_.setIsRunning) scanOperations_.setIsRunning(running);
}

// ---- Progress display --------------------------------------------------------------------------

void UninstallerModel::beginUninstallProgress(const QString& statusText) {
    // Stops whatever display is still running before the new one starts, since two tick chains
    // would advance the bar at double speed.
    if (uninstallProgressTask) uninstallProgressTask->cancel();
    if (tickTask_ != 0) scheduler().cancel(tickTask_);
    setUninstallBusy(true);
    setUninstallStatusText(statusText);
    setUninstallProgress(0.04);
    setUninstallSuccessMessage(std::nullopt);
    setUninstallElapsedSeconds(0);
    uninstallStartDate = now();
    // The token has to exist before a tick fires, because a tick without one ends its chain.
    // Raising progressTicker_ also disowns callbacks scheduled under the earlier number.
    uninstallProgressTask = CancellationToken::create();
    scheduleProgressTick(++progressTicker_);
}

// Schedules a single tick that books its successor, so the chain goes on until one callback
// declines. It declines when the model is gone, when a newer display or endUninstallProgress has
// raised the ticker, or when the token has been reset.
void UninstallerModel::scheduleProgressTick(quint64 ticker) {
    const QPointer<UninstallerModel> self(this);
    tickTask_ = scheduler().schedule(std::chrono::milliseconds(350), [self, ticker] {
        if (!self || ticker != self->progressTicker_ || !self->uninstallProgressTask) return;
        self->advanceUninstallProgress();
        self->scheduleProgressTick(ticker);
    });
}

// Moves the bar by a fixed step that does not measure real work. From 0.04 it takes about 89 ticks
// of 350 ms, some 31 seconds, to reach the ceiling of 0.93, where it waits until
// endUninstallProgress sets the final value.
void UninstallerModel::advanceUninstallProgress() {
    if (!m_uninstallBusy) return;
    const double p = m_uninstallProgress + 0.01;
    setUninstallProgress(p > 0.93 ? 0.93 : p);
    // Elapsed time is read from the clock and not counted in ticks, so late ticks do not make it
    // drift.
    if (uninstallStartDate) setUninstallElapsedSeconds(static_cast<int>(uninstallStartDate->secsTo(now())));
}

// Closes the display for every outcome. Success leaves the bar at 1.0 and failure or cancellation
// puts it back to 0.0. The message is shown only together with success; the scans here pass none
// and report through the log.
void UninstallerModel::endUninstallProgress(bool success, const OptionalText& message) {
    if (uninstallProgressTask) uninstallProgressTask->cancel();
    uninstallProgressTask.reset();
    // Raising the ticker comes on top of cancelling the task, so a tick that is already on its way
    // finds a different number and does nothing.
    ++progressTicker_;
    if (tickTask_ != 0) scheduler().cancel(tickTask_);
    tickTask_ = 0;
    setUninstallBusy(false);
    setUninstallStatusText({});
    setUninstallProgress(success ? 1.0 : 0.0);
    setUninstallElapsedSeconds(0);
    uninstallStartDate.reset();
    if (success && message) {
        setUninstallSuccessMessage(message);
        const QPointer<UninstallerModel> self(this);
        const QString text = *message;
        // This timer is not kept in tickTask_, so a later begin does not cancel it. It compares
        // the text before clearing, which leaves a different message that has since taken its
        // place on screen.
        scheduler().schedule(std::chrono::milliseconds(2800), [self, text] {
            if (self && self->m_uninstallSuccessMessage == text) self->setUninstallSuccessMessage(std::nullopt);
        });
    }
}

// With 65 seconds elapsed and a fallback of 90 the text is "01:05 / ~01:30". A fallback below 2,
// including zero and negative values, counts as one second.
QString UninstallerModel::uninstallElapsedText(int fallbackTotal) const {
    const qint64 elapsed = m_uninstallElapsedSeconds < 0 ? 0 : m_uninstallElapsedSeconds;
    const qint64 budget = fallbackTotal < 2 ? 1 : fallbackTotal;
    return minutesSeconds(elapsed) + u" / ~"_s + minutesSeconds(budget);
}

// Projects the total from the pace so far and subtracts the elapsed time. With 20 seconds elapsed
// at progress 0.25 the total is 80, so the text is "~01:00 remaining". Until there is enough to
// project from, the caller's fallback serves as the total.
QString UninstallerModel::uninstallRemainingText(int fallbackTotal) const {
    const qint64 raw = m_uninstallElapsedSeconds;
    const qint64 elapsed = raw < 0 ? 0 : raw;
    const double p = m_uninstallProgress;
    qint64 total = fallbackTotal < 2 ? 1 : fallbackTotal;
    auto estimate = [&](double progress) {
        const qint64 t = static_cast<qint64>(static_cast<double>(elapsed) / progress);
        // Keeps the projected total between 30 and 1800 seconds. For example, 10 seconds at
        // progress 0.5 project to 20, which is raised to 30 and leaves 20 remaining.
        total = t < 31 ? 30 : t;
        if (total >= 1800) total = 1800;
    };
    if (p > 0) {
        // Close to the end the divisor is held at 0.98. Both branches ask for at least 8 elapsed
        // seconds, and the lower one also for progress of 0.08, because a tiny divisor would give
        // wild totals.
        if (p > 0.98) {
            if (raw > 7) estimate(0.98);
        } else if (raw >= 8 && p >= 0.08) {
            estimate(p);
        }
    }
    // A run that outlasts its estimate shows "~00:00" and not a negative time: 50 seconds elapsed
    // against a total of 30 gives zero.
    qint64 remaining = total - elapsed;
    if (remaining < 1) remaining = 0;
    return u"~"_s + minutesSeconds(remaining) + localized(u" restant"_s, u" remaining"_s);
}

// ---- Engine runs -------------------------------------------------------------------------------

void UninstallerModel::forwardJournalLine(const QString& line, bool isError) {
    // Lines that journalProgressLine does not keep are dropped here and reach neither the log nor
    // the status.
    if (const std::optional<QString> kept = journalProgressLine(line)) {
        // The engine's progress lines reach the log in the interface language.
        appendLog(localizedJournalProgress(*kept), isError);
        // The phase status receives the kept line as the engine wrote it, not the translated text
        // that went to the log.
        if (m_uninstallBusy) updateUninstallPhaseStatus(*kept);
    }
}

// Runs the engine in the job slot and passes its outcome to done. The caller must have put a fresh
// token in deepUninstallTask beforehand, because that token identifies the run. Failure and
// cancellation reach done too, as a result with a nonzero exit code; a run that is no longer
// current never calls it.
void UninstallerModel::runEngineScan(DeepUninstallNative::Identity identity,
                                     std::function<void(DeepUninstallNative::ModeResult)> done) {
    const CancellationTokenPtr token = deepUninstallTask;
    const QPointer<UninstallerModel> self(this);
    auto engine = scanOperations_.scan;
    if (!engine) {
        engine = [](const DeepUninstallNative::Identity& id, const DeepUninstallNative::LineCallback& onLine) {
            return DeepUninstallNative::scan(id, onLine);
        };
    }
    // Lines reach the log in order, before the result, and only while this run is the current one.
    DeepUninstallNative::LineCallback onLine = [self, token](const QString& line, bool isError) {
        // Posted through the application object, which outlives the model; the model is
        // looked up on the main thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, token, line, isError] {
                // Comparing the token pointers tells this run from a later one. A line still
                // queued when another scan has begun, or when this one has been closed, is
                // discarded.
                if (self && self->deepUninstallTask == token) self->forwardJournalLine(line, isError);
            },
            Qt::QueuedConnection);
    };
    jobSlot().restart(
        [engine, identity = std::move(identity), onLine](JobContext&) -> JobResult<DeepUninstallNative::ModeResult> {
            return JobResult<DeepUninstallNative::ModeResult>::success(engine(identity, onLine));
        },
        JobCallbacks<DeepUninstallNative::ModeResult>{
            .onFinished =
                [self, token, done = std::move(done)](JobResult<DeepUninstallNative::ModeResult> result) {
                    // A replaced run must not touch flags or progress, since these now belong to
                    // the run that took its place. Because the model is checked here as well, the
                    // done callbacks can capture a plain this.
                    if (!self || self->deepUninstallTask != token) return;
                    if (!result.ok()) {
                        // Cancelled: the cancellation outcome; an engine failure: a failed run.
                        const bool cancelled = result.error().isCancelled();
                        // Marks the shared token even if the cancellation came from the job slot,
                        // so that the callers' isCancelled() test recognises it without
                        // uninstallCancelRequested being set.
                        if (cancelled && token) token->cancel();
                        DeepUninstallNative::ModeResult empty;
                        // Both codes are nonzero, so a caller that tests only for exit code 0 does
                        // not mistake either case for a finished scan.
                        empty.result.exitCode = cancelled ? 130 : 1;
                        empty.result.error = result.error().message;
                        done(std::move(empty));
                        return;
                    }
                    done(std::move(result).value());
                }});
}

// Consumes a pending cancellation and winds the whole scan down: flags, progress, log line and
// token. When it returns true the callback must return at once, as nothing of the run is left to
// finish. Calling it first also keeps results of a cancelled scan out of the candidate lists.
bool UninstallerModel::takeCancellation(bool taskCancelled) {
    if (!uninstallCancelRequested && !taskCancelled) return false;
    uninstallCancelRequested = false;
    finishScanFlags();
    endUninstallProgress(false);
    appendLog(localized(u"Scan annulé par l'utilisateur."_s, u"Scan cancelled by user."_s));
    deepUninstallTask.reset();
    return true;
}

void UninstallerModel::finishScanFlags() {
    setIsScanning(false);
    setBusyFlag(false);
}

// Builds what the engine searches for. The flags decide how tight the match is: with
// includeAppPath the bundle ID and path are given as well, without it the engine gets the name
// alone, as in the compatibility retry.
DeepUninstallNative::Identity UninstallerModel::makeDeepUninstallIdentity(const InstalledApp& app, bool allowFuzzyPattern,
                                                                          bool strictIdentity, bool includeAppPath) const {
    QString name = OutputParser::trimWhitespace(app.name);
    // An app with a blank name is searched by its bundle's file name, so "/Applications/Foo.app"
    // gives "Foo".
    if (name.isEmpty()) {
        name = OutputParser::lastPathComponent(app.path);
        name.remove(u".app"_s);
    }
    DeepUninstallNative::Identity identity;
    if (includeAppPath) {
        // An identifier without a dot is left out and the list stays empty, so the search then
        // rests on path and name.
        if (app.bundleID.contains(u'.')) identity.bundleIDs = {app.bundleID};
        identity.appPath = normalizedUserPath(app.path);
    }
    identity.pattern = name;
    identity.appName = name;
    identity.userHome = userHome();
    identity.strictIdentity = strictIdentity;
    identity.allowFuzzyPattern = allowFuzzyPattern;
    identity.scanProfile = m_uninstallExtendedScan ? DeepUninstallNative::ScanProfile::extended : DeepUninstallNative::ScanProfile::fast;
    return identity;
}

// Publishes one result to both pairs of properties, the app residuals and the uninstall
// candidates, with every path selected at the start. Going through this one place keeps the two
// views and their selections equal.
void UninstallerModel::applyResidualTargets(const QStringList& paths, const InstalledApp& app) {
    UninstallCandidateList candidates;
    StringSet selected;
    for (const QString& path : orderedResidualPaths(paths, app.path)) {
        candidates.append({path});
        selected.insert(path);
    }
    setAppResiduals(candidates);
    setSelectedResidualPaths(selected);
    setUninstallCandidates(candidates);
    setSelectedUninstallPaths(selected);
}

// ---- Residual scan -----------------------------------------------------------------------------

void UninstallerModel::scanSelectedAppResidualsById(const QString& appId) {
    // An id that is not in the current list does nothing, and the earlier selection and results
    // stay as they are.
    for (const InstalledApp& app : m_installedApps) {
        if (app.id == appId) {
            scanSelectedAppResiduals(app);
            return;
        }
    }
}

void UninstallerModel::scanSelectedAppResiduals(const InstalledApp& app) {
    // The old results are cleared before any check can return. Otherwise a blocked app would be
    // shown with the previous app's paths still selected for removal.
    setSelectedAppToUninstall(app);
    setAppResiduals({});
    setUninstallCandidates({});
    setSelectedResidualPaths({});
    setSelectedUninstallPaths({});
    // This test stands before the Homebrew branch so that it covers both kinds of scan.
    if (isProtectedSystemApp(app.path)) {
        appendLog(localized(u"Désinstallation bloquée: app système protégée ("_s + app.path + u")."_s,
                            u"Uninstall blocked: protected system app ("_s + app.path + u")."_s),
                  true);
        return;
    }
    // The Homebrew path raises its own flags and progress, so it branches off before they are set
    // here.
    if (app.installSource.isHomebrew()) {
        scanHomebrewAppResiduals(app);
        return;
    }
    setIsScanning(true);
    // A request left over from an earlier cancel would otherwise make takeCancellation end this
    // new scan as soon as its result arrives.
    uninstallCancelRequested = false;
    beginUninstallProgress(m_uninstallExtendedScan
                               ? localized(u"Scan étendu et vérification des fichiers et dossiers à supprimer"_s,
                                           u"Extended scan and verification of files/folders to remove"_s)
                               : localized(u"Scan et vérification des fichiers et dossiers à supprimer"_s,
                                           u"Scan and verification of files/folders to remove"_s));
    appendLog(localized(u"=== Scan profond "_s, u"=== Deep scan "_s) + app.name + u" ==="_s);
    runDeepScan(app);
}

// Tries a strict scan and, if that exits with an error, a looser second one. Both passes share one
// token and one progress display, so cancelling works across the pair and the user sees a single
// operation.
void UninstallerModel::runDeepScan(const InstalledApp& app) {
    if (deepUninstallTask) deepUninstallTask->cancel();
    // The token must be replaced before runEngineScan is called, since that function copies it to
    // recognise its own run.
    deepUninstallTask = CancellationToken::create();
    setBusyFlag(true);
    const QString name = app.name;
    runEngineScan(makeDeepUninstallIdentity(app, false, true, true), [this, app, name](DeepUninstallNative::ModeResult first) {
        if (takeCancellation(deepUninstallTask && deepUninstallTask->isCancelled())) return;
        // Targets are read before the exit code is looked at, because a failed strict pass may
        // still have listed some and the retry adds to them.
        const QStringList targets1 = parseTargetsBlock(first.result.output, first.result.error, app.path);
        // Captures by value because the second pass keeps a copy after this callback has returned.
        auto detectedLine = [this, name](qsizetype count) {
            appendLog(localized(u"Scan profond "_s + name + u": "_s + QString::number(count) + u" élément(s) détecté(s)."_s,
                                u"Deep scan "_s + name + u": "_s + QString::number(count) + u" item(s) detected."_s));
        };
        // Exit code 0 settles the matter even with no targets: an empty result is a valid answer
        // and does not trigger the retry.
        if (first.result.exitCode == 0) {
            applyResidualTargets(targets1, app);
            detectedLine(targets1.size());
            finishScanFlags();
            endUninstallProgress(true);
            deepUninstallTask.reset();
            return;
        }
        appendLog(localized(u"Scan strict "_s, u"Strict scan "_s) + name + u": "_s + commandFailureDetail(first.result, 280), true);
        appendLog(localized(u"Relance du scan en mode compatibilité pour "_s + name + u"…"_s,
                            u"Retrying scan in compatibility mode for "_s + name + u"…"_s));
        setUninstallStatusText(localized(u"Relance du scan (mode compatibilité)…"_s, u"Retrying scan (compatibility mode)…"_s));
        // The retry allows fuzzy matching, drops strict identity and leaves out path and bundle
        // ID. The token is left in place, since resetting it here would make the second result
        // count as outdated.
        DeepUninstallNative::Identity retry = makeDeepUninstallIdentity(app, true, false, false);
        runEngineScan(retry, [this, app, name, targets1, detectedLine](DeepUninstallNative::ModeResult second) {
            if (takeCancellation(deepUninstallTask && deepUninstallTask->isCancelled())) return;
            QStringList merged = targets1;
            for (const QString& path : parseTargetsBlock(second.result.output, second.result.error, app.path)) {
                // Strict finds keep their place at the front and duplicates are skipped: A, B
                // followed by B, C gives A, B, C.
                if (!merged.contains(path)) merged.append(path);
            }
            const QString summary2 = commandFailureDetail(second.result, 280);
            // Any path found by either pass makes the scan a success, and an error of the second
            // pass is then logged only as a warning. The scan fails only when the second pass
            // exits with an error and both lists are empty.
            if (second.result.exitCode == 0 || !merged.isEmpty()) {
                applyResidualTargets(merged, app);
                detectedLine(merged.size());
                if (second.result.exitCode != 0) {
                    appendLog(localized(u"Avertissement scan compatibilité "_s + name + u": "_s + summary2,
                                        u"Compatibility scan warning "_s + name + u": "_s + summary2),
                              true);
                }
                finishScanFlags();
                endUninstallProgress(true);
            } else {
                appendLog(localized(u"Scan compatibilité "_s + name + u": "_s + summary2,
                                    u"Compatibility scan "_s + name + u": "_s + summary2),
                          true);
                appendLog(localized(u"Échec du scan profond "_s + name + u"."_s, u"Deep scan failed for "_s + name + u"."_s), true);
                finishScanFlags();
                endUninstallProgress(false);
            }
            // Reset on both outcomes, since cancelDeepUninstall takes a token that is still set as
            // a sign of running work.
            deepUninstallTask.reset();
        });
    });
}

// ---- Homebrew residual scan ----------------------------------------------------------------------

void UninstallerModel::scanHomebrewAppResiduals(const InstalledApp& app) {
    const QString token = app.installSource.token;
    // Checked before any flag is raised, so this return has nothing to undo.
    if (!app.installSource.isHomebrew() || token.isEmpty()) {
        appendLog(localized(u"Scan Homebrew impossible: token introuvable pour "_s, u"Homebrew scan impossible: no token found for "_s) +
                      app.name + u"."_s,
                  true);
        return;
    }
    setIsScanning(true);
    uninstallCancelRequested = false;
    beginUninstallProgress(localized(u"Scan Homebrew et vérification des fichiers à supprimer"_s,
                                     u"Homebrew scan and verification of files to remove"_s));
    appendLog(u"=== Scan Homebrew "_s + app.name + u" ("_s + token + u") ==="_s);
    if (deepUninstallTask) deepUninstallTask->cancel();
    deepUninstallTask = CancellationToken::create();
    setBusyFlag(true);
    // The copy identifies this run in the finish callback, just as in runEngineScan. The similarly
    // named token is the Homebrew package token.
    const CancellationTokenPtr token_ = deepUninstallTask;
    const QPointer<UninstallerModel> self(this);
    auto tracePaths = scanOperations_.homebrewTracePaths;
    // Read before the job starts and captured by value, so the worker does not have to reach into
    // the model.
    const QString home = userHome();
    if (!tracePaths) {
        tracePaths = [home](InstalledAppInstallSource::Kind kind, const QString& t, const QString& path, const QString& name) {
            return Homebrew::homebrewTracePaths(kind, t, path, name, *UninstallCommandRunner::system(), home);
        };
    }
    const InstalledAppInstallSource::Kind kind = app.installSource.kind;
    jobSlot().restart(
        [tracePaths, kind, token, path = app.path, name = app.name](JobContext&) -> JobResult<QStringList> {
            return JobResult<QStringList>::success(tracePaths(kind, token, path, name));
        },
        JobCallbacks<QStringList>{.onFinished = [self, token_, app](JobResult<QStringList> result) {
            if (!self || self->deepUninstallTask != token_) return;
            const bool cancelled = !result.ok() || token_->isCancelled();
            self->finishHomebrewResidualScan(result.ok() ? result.value() : QStringList(), app, cancelled);
        }});
}

// Ends the Homebrew scan, with a job that gave no result treated like a cancelled one. In that
// case the paths are ignored and the lists stay empty, as they were cleared when the scan was
// requested.
void UninstallerModel::finishHomebrewResidualScan(const QStringList& paths, const InstalledApp& app, bool cancelled) {
    if (uninstallCancelRequested || cancelled) {
        uninstallCancelRequested = false;
        finishScanFlags();
        endUninstallProgress(false);
        appendLog(localized(u"Scan annulé par l'utilisateur."_s, u"Scan cancelled by user."_s));
    } else {
        applyResidualTargets(paths, app);
        const QString n = QString::number(paths.size());
        appendLog(localized(u"Scan Homebrew "_s + app.name + u": "_s + n + u" élément(s) détecté(s)."_s,
                            u"Homebrew scan "_s + app.name + u": "_s + n + u" item(s) detected."_s));
        finishScanFlags();
        endUninstallProgress(true);
    }
    deepUninstallTask.reset();
}

// ---- Trace search ------------------------------------------------------------------------------

void UninstallerModel::startTraceSearch(const QString& rawQuery) {
    const QString query = OutputParser::trimWhitespace(rawQuery);
    if (query.isEmpty()) return;
    if (traceSearchKey(query).isEmpty()) {
        appendLog(localized(u"Recherche de traces ignorée: saisis au moins 3 caractères ciblés."_s,
                            u"Trace search skipped: enter at least 3 targeted characters."_s),
                  true);
        return;
    }
    const DeepUninstallNative::Identity identity = makeTraceSearchIdentity(query, userHome());
    InstalledApp target;
    target.id = u"manual-trace-"_s + identity.pattern;
    target.name = query;
    // The variant list can be empty: "C++" has no key of three letters or digits, so the ID is
    // built from the pattern instead.
    target.bundleID = identity.bundleIDs.isEmpty() ? u"com."_s + identity.pattern : identity.bundleIDs.first();
    setSelectedAppToUninstall(target);
    setAppResiduals({});
    setUninstallCandidates({});
    setSelectedResidualPaths({});
    setSelectedUninstallPaths({});
    setIsScanning(true);
    uninstallCancelRequested = false;
    beginUninstallProgress(localized(u"Recherche des traces en cours"_s, u"Trace search in progress"_s));
    appendLog(localized(u"=== Recherche de traces: "_s, u"=== Trace search: "_s) + query + u" ==="_s);
    appendLog(localized(u"Mode ciblé activé: nom exact + variantes bundle (com.<nom>)."_s,
                        u"Targeted mode enabled: exact name + bundle variants (com.<name>)."_s));
    if (deepUninstallTask) deepUninstallTask->cancel();
    deepUninstallTask = CancellationToken::create();
    setBusyFlag(true);
    runEngineScan(identity, [this, target, query](DeepUninstallNative::ModeResult result) {
        if (takeCancellation(deepUninstallTask && deepUninstallTask->isCancelled())) return;
        const QStringList targets = parseTargetsBlock(result.result.output, result.result.error, target.path);
        applyResidualTargets(targets, target);
        // Targets found despite an error code still count as a result. Exit code 0 without targets
        // is a success too, with an extra line saying that nothing was found. There is no looser
        // second pass here.
        if (result.result.exitCode != 0 && targets.isEmpty()) {
            const QString summary = commandFailureDetail(result.result, 280);
            appendLog(localized(u"Échec recherche de traces "_s + query + u": "_s + summary,
                                u"Trace search failed "_s + query + u": "_s + summary),
                      true);
            finishScanFlags();
            endUninstallProgress(false);
        } else {
            const QString count = QString::number(targets.size());
            appendLog(localized(u"Recherche de traces "_s + query + u": "_s + count + u" élément(s) détecté(s)."_s,
                                u"Trace search "_s + query + u": "_s + count + u" item(s) detected."_s));
            if (targets.isEmpty()) {
                appendLog(localized(u"Aucune trace détectée pour "_s + query + u"."_s, u"No trace detected for "_s + query + u"."_s));
            }
            finishScanFlags();
            endUninstallProgress(true);
        }
        deepUninstallTask.reset();
    });
}

// ---- Cancel ------------------------------------------------------------------------------------

void UninstallerModel::cancelDeepUninstall() {
    // With nothing under way the request is ignored, so neither the flag nor the status text is
    // left behind.
    if (!m_uninstallBusy && !m_isScanning && !jobSlot().isRunning() && !deepUninstallTask) return;
    // Only asks for the stop. Flags and progress are wound down later by the finish callback of
    // the run, through takeCancellation or finishHomebrewResidualScan.
    uninstallCancelRequested = true;
    setUninstallStatusText(u"Annulation en cours…"_s);
    if (deepUninstallTask) deepUninstallTask->cancel();
    jobSlot().cancel();
    // The engine stops through its token between two steps; the shared command executor is not
    // interrupted, since its running process may belong to another tool.
    if (scanOperations_.interruptRunningProcess) scanOperations_.interruptRunningProcess();
}

// ---- Inventory ---------------------------------------------------------------------------------

void UninstallerModel::refreshInstalledApps() {
    setIsScanning(true);
    // Each refresh takes a new number, and both finish callbacks drop their result if a later
    // refresh has begun. They then leave isScanning alone, because the newer refresh still needs
    // it.
    const quint64 generation = ++inventoryGeneration_;
    // The job works on its own copy of the size cache, and the model's cache is only changed in
    // the finish callbacks.
    BundleSizeCache cache = installedAppSizeCache;
    auto collect = scanOperations_.collectApplications;
    auto merge = scanOperations_.mergeHomebrew;
    if (!collect || !merge) {
        // Shared ownership keeps the inventory alive for as long as either closure needs it,
        // including the second job that starts after this function has returned.
        auto inventory = std::make_shared<ApplicationInventory>(ApplicationInventoryOptions::forCurrentSystem());
        if (!collect) collect = [inventory](BundleSizeCache& c) { return inventory->collectApplications(c); };
        if (!merge) merge = [inventory](QList<InstalledApp>& list, BundleSizeCache& c) { return inventory->mergeHomebrew(list, c); };
    }
    const auto applications = quitOperations_.applications ? quitOperations_.applications : RunningApplications::current();
    const QPointer<UninstallerModel> self(this);
    Job<InventoryPhase>::start(
        jobPool(), this,
        [collect, cache, applications](JobContext&) mutable -> JobResult<InventoryPhase> {
            InventoryPhase phase;
            phase.running = velmoras::runningAppIdentitySets(applications->list());
            phase.cache = cache;
            phase.list = collect(phase.cache);
            return JobResult<InventoryPhase>::success(std::move(phase));
        },
        {.onFinished = [self, generation, merge](JobResult<InventoryPhase> result) {
            if (!self || generation != self->inventoryGeneration_) return;
            if (!result.ok()) {
                self->setIsScanning(false);
                return;
            }
            InventoryPhase phase = std::move(result).value();
            // A copy is sorted and marked for display, while phase.list goes on to the merge in
            // the order in which it was collected.
            QList<InstalledApp> sorted = phase.list;
            ApplicationInventory::sortByName(sorted);
            ApplicationInventory::markRunning(sorted, phase.running);
            // Publishes the first stage without lowering isScanning, which stays set until the
            // second job has finished.
            self->setInstalledApps(sorted);
            mergeCache(self->installedAppSizeCache, phase.cache);
            const QString count = QString::number(sorted.size());
            // Homebrew is looked for here too, only where it is installed: the line names it on macOS.
            const bool inFrench = self->currentLanguageCode() == u"fr"_s;
            self->appendLog(platformText(inFrench ? u"✓ "_s + count + u" applications chargées. Analyse Homebrew…"_s
                                                  : u"✓ "_s + count + u" apps loaded. Homebrew scan…"_s,
                                         inFrench ? u"✓ "_s + count + u" applications chargées. Recherche des autres paquets…"_s
                                                  : u"✓ "_s + count + u" apps loaded. Looking for other packages…"_s));
            Job<InventoryPhase>::start(
                self->jobPool(), self.data(),
                [merge, phase = std::move(phase)](JobContext&) mutable -> JobResult<InventoryPhase> {
                    // merge changes list and cache in place and returns only the two counts.
                    const auto [casks, formulae] = merge(phase.list, phase.cache);
                    phase.casks = casks;
                    phase.formulae = formulae;
                    return JobResult<InventoryPhase>::success(std::move(phase));
                },
                {.onFinished = [self, generation](JobResult<InventoryPhase> merged) {
                    if (!self || generation != self->inventoryGeneration_) return;
                    // If the second stage fails, the applications published by the first remain in
                    // the list.
                    if (!merged.ok()) {
                        self->setIsScanning(false);
                        return;
                    }
                    InventoryPhase done = std::move(merged).value();
                    ApplicationInventory::sortByName(done.list);
                    // The merged list is sorted and marked again as a whole, against the snapshot
                    // of running apps taken in the first job.
                    ApplicationInventory::markRunning(done.list, done.running);
                    self->setInstalledApps(done.list);
                    mergeCache(self->installedAppSizeCache, done.cache);
                    self->setIsScanning(false);
                    const bool french = self->currentLanguageCode() == u"fr"_s;
                    const QString count = QString::number(done.list.size());
                    // With 120 entries, 3 casks and 2 formulae the line reads "✓ 120 apps found (5
                    // Homebrew: 3 cask(s), 2 formula(s)).".
                    const int homebrew = done.casks + done.formulae;
                    QString line = u"✓ "_s + count;
                    if (homebrew == 0) {
                        line += french ? u" applications trouvées."_s : u" apps found."_s;
                    } else {
                        line += (french ? u" applications trouvées ("_s : u" apps found ("_s) + QString::number(homebrew) +
                                u" Homebrew: "_s + QString::number(done.casks) + u" cask(s), "_s +
                                QString::number(done.formulae) + u" formula(s))."_s;
                    }
                    self->appendLog(line);
                }});
        }});
}

}  // namespace velmoras
