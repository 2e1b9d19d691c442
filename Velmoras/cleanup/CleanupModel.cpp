/*
 * Runs the scan and the cleaning run in the background and keeps the results, state and figures
 * that the screen reads. Both go through one job slot and one cancellation handle, scanTask, so a
 * second start is refused while either is busy. Workers hand scan progress and results back as
 * queued calls carrying the generation they started with, and stale ones are dropped. A finished
 * scan leaves results whose ticks the selection methods edit; a cleaning run then works on a copy
 * of what is ticked. Disk figures and the application inventory are read by separate pool jobs
 * outside that slot.
 */
#include "Velmoras/cleanup/CleanupModel.h"

#include "Velmoras/cleanup/CleaningScreenTexts.h"
#include "Velmoras/cleanup/engine/CategoryRoots.h"
#include "Velmoras/cleanup/engine/CleanupPathRules.h"
#include "Velmoras/cleanup/engine/CleanupScanner.h"
#include "Velmoras/cleanup/engine/IgnoredLanguagePaths.h"
#include "Velmoras/cleanup/engine/ScanOverlaps.h"
#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/StorageFigures.h"
#include "Velmoras/platform/DesktopPictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSet>
#include <QThread>

#include <algorithm>

#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Waits up to `seconds`, waking at once when the token is cancelled.
void cancellableSleep(double seconds, const CancellationTokenPtr& token) {
    // The cancel action below refers to these three locals, so it is declared after them and
    // destroyed before them.
    std::mutex mutex;
    std::condition_variable woken;
    bool cancelled = false;
    ScopedCancelAction onCancel(*token, [&] {
        // The flag is set under the mutex, so a cancellation that lands between the waiter's check
        // and its sleep cannot be missed.
        std::lock_guard lock(mutex);
        cancelled = true;
        woken.notify_all();
    });
    std::unique_lock lock(mutex);
    // The predicate ignores spurious wake-ups, and a cancellation that came before this line ends
    // the wait without sleeping.
    woken.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return cancelled; });
}

// Fills in only the operations the caller left empty, so a test can replace one and keep the rest.
// Operations with no default here, such as installedApplicationPaths, stay as given.
CleanupOperations withDefaults(CleanupOperations operations) {
    if (!operations.makeScanContext)
        operations.makeScanContext = [](CancellationTokenPtr token) {
            ScanContext context = ScanContext::forCurrentUser(std::move(token));
            // Read each time a context is made, so a scan sees the paths that an earlier cleaning
            // run added to the ignored list.
            context.ignoredLanguagePaths =
                ignoredlanguages::loadUnusedLanguagesIgnoredPaths(SettingsStore::standard());
            return context;
        };
    if (!operations.currentWallpaperPaths)
        operations.currentWallpaperPaths = [] { return DesktopPictures::current()->currentPicturePaths(); };
    if (!operations.notifyScanCompleted)
        operations.notifyScanCompleted = [](qint64 bytes, double seconds) {
            NotificationManager::shared().notifyScanCompleted(bytes, seconds);
        };
    if (!operations.sleep) operations.sleep = cancellableSleep;
    if (!operations.runCleanupCommand)
        operations.runCleanupCommand = [](const QString& command, bool administrator) {
            ShellExecutor& shell = ShellExecutor::shared();
            // Blocks the calling thread until the command has ended, so this belongs on a worker
            // and not on the main thread.
            return (administrator ? shell.runAdminCommand(command) : shell.runCommand(command)).waitForResult();
        };
    if (!operations.notifyCleanupCompleted)
        operations.notifyCleanupCompleted = [](qint64 bytes) { NotificationManager::shared().notifyCleanupCompleted(bytes); };
    if (!operations.dryRun) operations.dryRun = [] { return false; };
    if (!operations.nowMSecs) {
        // The timer is shared because the operations are copied into each job: all copies then
        // count from the same starting point. The figure is elapsed time, not a date, so only
        // differences between two readings mean something.
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        operations.nowMSecs = [clock] { return clock->elapsed(); };
    }
    if (!operations.cleaningJournalPath) operations.cleaningJournalPath = [] { return CleaningRunJournal::defaultPath(); };
    if (!operations.trashFolders)
        operations.trashFolders = [] {
            const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            // Without a data folder the list stays empty; appending to an empty string would name
            // a /Trash at the root of the file system.
            return data.isEmpty() ? QStringList() : QStringList{data + u"/Trash"_s};
        };
    if (!operations.addUnusedLanguagesIgnoredPaths)
        operations.addUnusedLanguagesIgnoredPaths = [](const QStringList& paths) {
            ignoredlanguages::addUnusedLanguagesIgnoredPaths(SettingsStore::standard(), paths);
        };
    return operations;
}

}  // namespace

CleanupModel::CleanupModel(FeatureContext context, QObject* parent)
    : CleanupModel(std::move(context), CleanupOperations{}, parent) {}

CleanupModel::CleanupModel(FeatureContext context, CleanupOperations operations, QObject* parent)
    : FeatureModel(std::move(context), parent), operations_(withDefaults(std::move(operations))) {
    // The sidebar figure is derived from both the state and the results, so a change in either one
    // has to announce it.
    connect(this, &CleanupModel::scanStateChanged, this, &CleanupModel::sidebarMarkBytesChanged);
    connect(this, &CleanupModel::scanResultsChanged, this, &CleanupModel::sidebarMarkBytesChanged);
}

// Tells whether a callback still belongs to the job under way. The generation rules out earlier
// jobs, and the handle rules out the same job once it was cancelled or has finished, since both
// clear scanTask without raising the generation.
bool CleanupModel::isCurrent(quint64 generation) const {
    return generation == scanGeneration_ && scanTask && !scanTask->isCancelled();
}

// Clears the previous results, prepares the context on the calling thread and starts the worker.
// The categories then come back one by one through publishCategoryStart and
// publishCategoryResults, and finishScan closes the scan. When a job is still busy it only logs an
// error and leaves the shown results alone.
void CleanupModel::startCleanupScan() {
    // The handle is shared with the cleaning run; a cancelled scan still winding down keeps the
    // slot until its work has returned, so that two scans never overlap.
    if (scanTask || jobSlot().isRunning()) {
        appendLog(localized(u"Un scan est déjà en cours."_s, u"A scan is already in progress."_s), true);
        return;
    }
    setScanResults({});
    setScanState(ScanState::scanning(0, QString()));
    setScanCleaningCategoryProgress(0);
    // Identities are looked up by item id, so they are dropped together with the items they
    // describe.
    scanItemIdentities.clear();
    const QDateTime startDate = QDateTime::currentDateTimeUtc();
    scanStartDate = startDate;
    refreshDiskUsage();
    refreshInstalledApplications();
    const CancellationTokenPtr token = CancellationToken::create();
    const ScanContext scanContext = operations_.makeScanContext(token);
    if (scanContext.isMac()) {
        appendLog(localized(u"=== Scan système démarré (FileManager natif) ==="_s, u"=== System scan started (native FileManager) ==="_s));
        appendLog(localized(
            u"Note: dossiers sensibles (Downloads/Mail/Photos/Documents/Desktop) exclus du scan auto pour éviter les popups d'autorisations."_s,
            u"Note: sensitive folders (Downloads/Mail/Photos/Documents/Desktop) are excluded from automatic scan to avoid permission prompts."_s));
    } else {
        // What this system's scan does: a walk of the folders with the user's own rights, the
        // user folders the installer and archive scans read included; nothing asks permission.
        QStringList folders;
        // Only the last path component goes to the log, so a folder ending in /Downloads is named
        // as Downloads. Folders that are not set are skipped, and with none left the shorter note
        // is used.
        for (const QString& folder : {scanContext.xdg.download, scanContext.xdg.desktop, scanContext.xdg.documents,
                                      scanContext.xdg.videos})
            if (!folder.isEmpty()) folders.append(QFileInfo(folder).fileName());
        const QString names = folders.join(u", "_s);
        appendLog(localized(u"=== Scan système démarré (parcours des dossiers) ==="_s, u"=== System scan started (folder walk) ==="_s));
        if (names.isEmpty())
            appendLog(localized(u"Note : le scan lit les dossiers avec vos propres droits, sans demande d'autorisation."_s,
                                u"Note: the scan reads the folders with your own rights, without permission prompts."_s));
        else
            appendLog(localized(u"Note : le scan lit les dossiers avec vos propres droits, sans demande d'autorisation ; "_s
                                    u"les installateurs, images disque et archives sont cherchés aussi dans "_s + names + u'.',
                                u"Note: the scan reads the folders with your own rights, without permission prompts; "_s
                                    u"installers, disk images and archives are also looked for in "_s + names + u'.'));
    }

    // The handle and the new generation are in place before the job starts, because isCurrent
    // would otherwise reject its first queued calls.
    scanTask = token;
    const quint64 generation = ++scanGeneration_;
    // The worker gets its own copy of the operations and a guarded pointer, since the model can be
    // destroyed while the job is still running.
    const CleanupOperations operations = operations_;
    const QPointer<CleanupModel> self(this);

    const bool started = jobSlot().start(
        [self, token, generation, scanContext, operations](JobContext& job) -> JobResult<ScanOutcome> {
            // The slot's own cancellation (the model going away) reaches the scanners too.
            ScopedCancelAction forward(*job.token(), [token] { token->cancel(); });
            // The desktop pictures, once per scan (asking the desktop may take a moment).
            const QSet<QString> wallpapers = scanprimitives::wallpaperPathSet(operations.currentWallpaperPaths());
            QElapsedTimer elapsed;
            elapsed.start();
            const QDateTime begun = scanContext.currentTime();
            // Either token ends the scan. It is asked before and after each category, so a
            // category that was being read when the cancellation came is not published.
            const auto cancelled = [&] { return token->isCancelled() || job.isCancelled(); };
            ScanOutcome outcome;
            // Each path in one category only, each byte counted once, as the categories come in.
            ScanOverlaps overlaps(scanContext, [&scanContext](ScanCategory c) { return isBroadCategory(scanContext, c); });
            const std::vector<ScanCategory> categories = allCases<ScanCategory>();
            for (std::size_t k = 0; k < categories.size(); ++k) {
                if (cancelled()) return JobResult<ScanOutcome>::failure(JobFailure::cancelled());
                const ScanCategory category = categories[k];
                // Only the categories this system scans get their line in the log.
                const bool logged = isScannedOnPlatform(scanContext, category);
                const QString title = cleanupLogTitle(category, !scanContext.isMac());
                // The worker must not change the model from its own thread, so the call is queued
                // to the model's thread. The pointer is tested again there because the model may
                // have gone in the meantime.
                QMetaObject::invokeMethod(self, [self, generation, k, category, logged, title] {
                    if (self) self->publishCategoryStart(generation, int(k), category, logged ? title : QString());
                }, Qt::QueuedConnection);
                CategoryScanOutput found = scanCategory(scanContext, category, wallpapers);
                if (cancelled()) return JobResult<ScanOutcome>::failure(JobFailure::cancelled());
                // A category in which nothing was found gets no entry in the results, and so no
                // card.
                if (found.items.isEmpty()) continue;
                ScanCategoryResult result;
                result.category = category;
                result.items = std::move(found.items);
                overlaps.add(std::move(result), found.identities);
                // Carries the whole list built so far, not just the new category, so the model
                // replaces its results and has nothing to merge. The copy also lets the worker go
                // on changing its own list.
                QMetaObject::invokeMethod(self, [self, generation, results = overlaps.results(), ids = overlaps.identities()] {
                    if (self) self->publishCategoryResults(generation, results, ids);
                }, Qt::QueuedConnection);
            }
            if (cancelled()) return JobResult<ScanOutcome>::failure(JobFailure::cancelled());
            outcome.results = overlaps.results();
            outcome.identities = overlaps.identities();
            // Counts what is ticked, not everything found: a category that comes out of the scan
            // unticked adds nothing to the reclaimable total.
            outcome.total = selectedBytesOf(outcome.results);
            // With an injected clock the duration follows that clock, so 2500 ms between its two
            // readings gives 2.5. Otherwise the elapsed timer is used, which a change of the
            // system time does not disturb.
            outcome.duration = scanContext.now ? double(begun.msecsTo(scanContext.currentTime())) / 1000.0
                                               : double(elapsed.nsecsElapsed()) / 1e9;
            // The category starts alone do not bring the bar to its end, as they report the share
            // done before each category, so the full value is sent separately.
            QMetaObject::invokeMethod(self, [self, generation] {
                if (self && self->isCurrent(generation))
                    self->setScanState(ScanState::scanning(1.0, rawValue(ScanCategory::messagesAttachments)));
            }, Qt::QueuedConnection);
            // Leaves the full bar in place for a moment before the completed state replaces it. A
            // cancellation cuts the pause short, and the check after it keeps the scan from being
            // reported as completed.
            operations.sleep(0.16, token);
            if (cancelled()) return JobResult<ScanOutcome>::failure(JobFailure::cancelled());
            return JobResult<ScanOutcome>::success(std::move(outcome));
        },
        {.onFinished = [self, generation](JobResult<ScanOutcome> result) {
            // A cancelled scan brings no value and changes nothing here: whoever cancelled it has
            // already set the state.
            if (self && result.ok()) self->finishScan(generation, result.value());
        }});
    if (!started) scanTask.reset();
}

// Moves the progress on for each category, including those this system does not scan; these come
// with an empty title and leave no line in the log.
void CleanupModel::publishCategoryStart(quint64 generation, int index, ScanCategory category, const QString& loggedTitle) {
    if (!isCurrent(generation)) return;
    // Index 0 gives 0, index 10 about 0.24 and index 40 about 0.98. The divisor is fixed and not
    // taken from the category list, so an index of 41 or more would reach or pass 1.
    setScanState(ScanState::scanning(double(index) / 41.0, rawValue(category)));
    if (!loggedTitle.isEmpty()) appendLog(localized(u"Analyse : "_s, u"Scanning: "_s) + loggedTitle + u"…"_s);
}

void CleanupModel::publishCategoryResults(quint64 generation, const ScanCategoryResultList& results,
                                          const QHash<QUuid, FileIdentity>& identities) {
    if (!isCurrent(generation)) return;
    // Set before the results, because replaceScanResults notifies at once and its listeners should
    // find identities that match the new items.
    scanItemIdentities = identities;
    replaceScanResults(results);
}

void CleanupModel::finishScan(quint64 generation, const ScanOutcome& outcome) {
    if (!isCurrent(generation)) return;
    scanItemIdentities = outcome.identities;
    replaceScanResults(outcome.results);
    setScanState(ScanState::completed(outcome.total, outcome.duration));
    // From here isCurrent is false for this generation, and the free handle lets a cleaning run or
    // another scan start.
    scanTask.reset();
    const bool french = currentLanguageCode() == u"fr"_s;
    const QString size = ByteCountFormatter::fileSize(outcome.total, french);
    const QString seconds = QString::asprintf("%.1f", outcome.duration);
    appendLog(french ? u"=== Scan terminé : "_s + size + u" récupérable en "_s + seconds + u"s ==="_s
                     : u"=== Scan completed: "_s + size + u" reclaimable in "_s + seconds + u"s ==="_s);
    operations_.notifyScanCompleted(outcome.total, outcome.duration);
}

void CleanupModel::cleanSelectedItems() { cleanSelectedItems({}); }

// Collects the ticked items into a list of its own, then runs the cleaning on that list, so ticks
// changed later do not affect a run under way. Categories in leftOut are named in the log and keep
// their ticks and their results.
void CleanupModel::cleanSelectedItems(const QSet<ScanCategory>& leftOut) {
    if (scanTask || jobSlot().isRunning()) {
        appendLog(localized(u"Un scan est déjà en cours."_s, u"A scan is already in progress."_s), true);
        return;
    }
    QList<CleaningSelectionEntry> selection;
    qint64 total = 0;
    QStringList leftOutTitles;
    for (const ScanCategoryResult& result : std::as_const(m_scanResults)) {
        // An unticked category is skipped whole, even if some of its items still carry a tick.
        if (!result.isSelected) continue;
        if (leftOut.contains(result.category)) {
            leftOutTitles.append(CleaningScreenTexts::categoryTitle(result.category, currentLanguageCode() == u"fr"_s));
            continue;
        }
        for (const ScanItem& item : result.items) {
            if (!item.isSelected) continue;
            CleaningSelectionEntry entry{item.path, item.sizeBytes, result.category};
            // An item without a recorded identity is still passed on, with the entry's identity
            // left at its default.
            if (const auto identity = scanItemIdentities.constFind(item.id); identity != scanItemIdentities.cend())
                entry.identity = *identity;
            selection.append(entry);
            total += item.sizeBytes;
        }
    }
    if (!leftOutTitles.isEmpty())
        appendLog(CleaningScreenTexts::leftOutForAdministratorSessionLine(leftOutTitles, currentLanguageCode() == u"fr"_s));
    // Nothing to clean leaves the scan state as it was. If only left-out categories were ticked,
    // the line logged above is the only trace.
    if (selection.isEmpty()) return;
    setCleaningItemsNotCleaned(0);
    setScanState(ScanState::cleaning(0, QString()));
    setScanCleaningCategoryProgress(0);
    const bool french = currentLanguageCode() == u"fr"_s;
    const QString count = QString::number(selection.size());
    const QString size = ByteCountFormatter::fileSize(total, french);
    appendLog(french ? u"=== Nettoyage: "_s + count + u" élément(s), "_s + size + u" ==="_s
                     : u"=== Cleanup: "_s + count + u" item(s), "_s + size + u" ==="_s);

    const CancellationTokenPtr token = CancellationToken::create();
    scanTask = token;
    const quint64 generation = ++scanGeneration_;
    // Read once at the start, so switching the setting during the run does not change what the run
    // does.
    const bool dryRun = operations_.dryRun();
    const ScanContext scanContext = operations_.makeScanContext(token);
    const CleanupOperations operations = operations_;
    const QPointer<CleanupModel> self(this);

    CleaningRunEnvironment env;
    env.home = scanContext.home;
    // The lines of a stopped run's last item still come: they tell what it did to the disk.
    env.log = [self, generation](const QString& line, bool isError) {
        QMetaObject::invokeMethod(self, [self, generation, line, isError] {
            // Only the generation is compared: isCurrent would already be false after a stop, and
            // the last lines would be lost.
            if (self && generation == self->scanGeneration_) self->appendLog(line, isError);
        }, Qt::QueuedConnection);
    };
    env.publish = [self, generation](double progress, const QString& category, double categoryProgress) {
        QMetaObject::invokeMethod(self, [self, generation, progress, category, categoryProgress] {
            // The stricter check matters here. A late progress call after a cancellation would
            // otherwise turn the idle state back into cleaning.
            if (!self || !self->isCurrent(generation)) return;
            self->setScanState(ScanState::cleaning(progress, category));
            self->setScanCleaningCategoryProgress(categoryProgress);
        }, Qt::QueuedConnection);
    };
    env.isCancelled = [token] { return token->isCancelled(); };
    // Binds the run's token to the pause, so a stop wakes the run instead of waiting the pause
    // out.
    env.sleep = [sleep = operations.sleep, token](double seconds) { sleep(seconds, token); };
    env.nowMSecs = operations.nowMSecs;
    env.runCommand = operations.runCleanupCommand;
    env.policy = operations.policy;
    env.categoryRoots = [scanContext](ScanCategory category) {
        const auto mode = cleanupScanMode(scanContext, category);
        return mode ? mode->paths : QStringList();
    };
    // Shared, because the environment is copied into the job and two of its callbacks use the same
    // rules object.
    const auto rules = std::make_shared<CleanupPathRules>(scanContext);
    env.isCloudStoragePath = [rules](const QString& path) { return rules->isCloudStoragePath(path); };
    env.isBrowserCachePath = [rules](const QString& path) { return rules->isBrowserCachePath(path); };
    env.isBrowserUserDataPath = [](const QString& path) { return CleanupPathRules::isBrowserUserDataPath(path); };
    env.dataVolumeFreeBytesForCategory = [scanContext](ScanCategory category) {
        return volumemeasures::dataVolumeFreeBytesForCategory(scanContext, category);
    };
    env.fileSystemFreeBytes = [scanContext](const QString& path) {
        return volumemeasures::fileSystemFreeBytes(scanContext, path);
    };
    env.enumeratedSizeBytes = [scanContext](const QString& path) {
        return scanprimitives::enumeratedSizeBytes(scanContext, path);
    };
    env.addUnusedLanguagesIgnoredPaths = [self, add = operations.addUnusedLanguagesIgnoredPaths](const QStringList& paths) {
        // Runs on the model's thread and without a generation check, so paths reported by a run
        // that was stopped are still recorded.
        QMetaObject::invokeMethod(self, [add, paths] { add(paths); }, Qt::QueuedConnection);
    };
    env.applications = operations.applications;
    env.ownPid = QCoreApplication::applicationPid();
    env.ownBundleIdentifier = scanContext.ownBundleIdentifier;
    env.linuxSystemSides = !scanContext.isMac();
    env.runTool = [scanContext](const QString& program, const QStringList& arguments) {
        return scanContext.tool(program, arguments, 20.0);
    };
    // A real run keeps its record, so that a stop or a crash leaves it finishable.
    if (!dryRun) env.journalPath = operations.cleaningJournalPath();

    const bool started = jobSlot().start(
        [token, selection, dryRun, env](JobContext& job) -> JobResult<CleaningRun::Outcome> {
            ScopedCancelAction forward(*job.token(), [token] { token->cancel(); });
            CleaningRun run(selection, dryRun, env);
            // A stopped run also counts as a success of the job. Its outcome carries the cancelled
            // flag along with what was already done, which cleaningStopped needs.
            return JobResult<CleaningRun::Outcome>::success(run.run());
        },
        {.onFinished = [self, generation](JobResult<CleaningRun::Outcome> result) {
            if (!self || !result.ok()) return;
            if (result.value().cancelled)
                self->cleaningStopped(generation, result.value());
            else
                self->finishCleaning(generation, result.value().freedBytes, result.value().notCleaned);
        }});
    if (!started) scanTask.reset();
}

// Takes in what a stopped run had done before it ended. Items are matched by path, because that is
// what the outcome reports, and those the run did not get to keep their ticks.
void CleanupModel::cleaningStopped(quint64 generation, const CleaningRun::Outcome& outcome) {
    // The stop has already cleared scanTask, so isCurrent would refuse this outcome. Comparing the
    // generation alone still turns it away once a newer job has started.
    if (generation != scanGeneration_) return;
    // The cards show what is left: the items the run removed or moved away are gone from them.
    QSet<QString> gone(outcome.cleanedPaths.cbegin(), outcome.cleanedPaths.cend());
    for (const QString& path : outcome.trashedPaths) gone.insert(path);
    if (!gone.isEmpty()) {
        ScanCategoryResultList results;
        for (ScanCategoryResult result : std::as_const(m_scanResults)) {
            QList<ScanItem> items;
            for (const ScanItem& item : std::as_const(result.items))
                if (!gone.contains(item.path)) items.append(item);
            // A category whose last item is gone disappears from the results instead of staying as
            // an empty card.
            if (items.isEmpty()) continue;
            result.items = std::move(items);
            // A category stays ticked only if a ticked item is left. With three items of which two
            // were ticked, and both of those cleaned, the third remains and the category becomes
            // unticked.
            result.isSelected = result.isSelected && std::any_of(result.items.cbegin(), result.items.cend(),
                                                                 [](const ScanItem& i) { return i.isSelected; });
            results.append(std::move(result));
        }
        replaceScanResults(std::move(results));
    }
    // What it moved to the Trash and would have emptied is offered to finish.
    offerInterruptedCleaning();
}

// Closes a run that went to its end, with or without items it could not clean. The scan results
// are not edited here, unlike after a stop.
void CleanupModel::finishCleaning(quint64 generation, qint64 freedBytes, int notCleaned) {
    if (!isCurrent(generation)) return;
    // Both figures are set before the state, so a handler that reacts to the change to
    // cleanCompleted reads the values of this run.
    setCleaningItemsNotCleaned(notCleaned);
    setInterruptedCleaningFinished(false);
    setScanState(ScanState::cleanCompleted(freedBytes));
    setScanCleaningCategoryProgress(0);
    scanTask.reset();
    refreshDiskUsage();
    const bool french = currentLanguageCode() == u"fr"_s;
    const QString size = ByteCountFormatter::fileSize(freedBytes, french);
    if (notCleaned == 0) {
        appendLog(french ? u"=== Nettoyage terminé: "_s + size + u" libéré(s) ==="_s
                         : u"=== Cleanup completed: "_s + size + u" reclaimed ==="_s);
    } else {
        // Said as it is: the run did not clean everything it was given.
        const QString n = QString::number(notCleaned);
        appendLog(french ? u"=== Nettoyage terminé: "_s + size + u" libéré(s), "_s + n + u" élément(s) non nettoyé(s) ==="_s
                         : u"=== Cleanup completed: "_s + size + u" reclaimed, "_s + n + u" item(s) not cleaned ==="_s,
                  true);
    }
    operations_.notifyCleanupCompleted(freedBytes);
}

// Returns the screen to idle at once, while the job may need a little longer to wind down. Until
// it has returned, the slot still counts as running and a new start is refused.
void CleanupModel::cancelCleanupScan() {
    // A cleaning run stops at its next check and hands back what it did (cleaningStopped); a
    // scan's late results are dropped.
    const bool cleaning = m_scanState.kind == ScanState::Kind::cleaning;
    // Clearing the handle makes isCurrent false, so progress calls already queued can no longer
    // overwrite the idle state set below.
    cancelAndClear(scanTask);
    // A cleaning run is stopped through its own token only, and the slot is left alone so that its
    // outcome still arrives. The same holds while the emptying of an interrupted run is busy.
    if (!cleaning && !m_interruptedCleaningBusy) jobSlot().cancel();
    setScanState(ScanState::idle());
    setScanCleaningCategoryProgress(0);
    appendLog(localized(u"Scan annulé."_s, u"Scan cancelled."_s));
}

// Forgets the results but cancels nothing and keeps scanTask and the generation. A job under way
// would go on publishing into the cleared model, so it has to be stopped or finished beforehand.
void CleanupModel::resetCleanupScan() {
    setScanState(ScanState::idle());
    setScanCleaningCategoryProgress(0);
    setScanResults({});
    scanItemIdentities.clear();
}

// The switch has no default label, which lets a compiler warn when a new kind is added without a
// name here.
QString CleanupModel::scanStateName() const {
    switch (m_scanState.kind) {
        case ScanState::Kind::scanning: return u"scanning"_s;
        case ScanState::Kind::completed: return u"completed"_s;
        case ScanState::Kind::cleaning: return u"cleaning"_s;
        case ScanState::Kind::cleanCompleted: return u"cleanCompleted"_s;
        case ScanState::Kind::idle: break;
    }
    return u"idle"_s;
}

// Gives the figure stored when the scan or the run ended, and 0 in the other states. The total of
// a completed scan is fixed, so it does not follow ticks changed afterwards; selectedCleanupBytes
// does.
qint64 CleanupModel::scanStateBytes() const {
    switch (m_scanState.kind) {
        case ScanState::Kind::completed: return m_scanState.totalReclaimable;
        case ScanState::Kind::cleanCompleted: return m_scanState.freedSpace;
        case ScanState::Kind::scanning:
        case ScanState::Kind::cleaning:
        case ScanState::Kind::idle: break;
    }
    return 0;
}

// Resets only the sheets' flags and the bookkeeping around them. The job, the scan state and the
// results are not touched.
void CleanupModel::resetScanScreenState() {
    setSelectedScanCategoryDetail({});
    setShowCleanConfirm(false);
    setHasStartedScanOnce(false);
    setShowRestartAfterCleanupSheet(false);
    setRestartPromptShownForCurrentRun(false);
}

void CleanupModel::resetCleaningScanOnTabLeave() {
    // A cleaning run deletes files: stopping it half-way, or forgetting what it works on, would
    // leave the user without a record of what was removed.
    if (m_scanState.kind == ScanState::Kind::cleaning) return;
    // Nor does the emptying that finishes an interrupted run stop half-way.
    if (m_interruptedCleaningBusy) return;
    // The cancellation comes before the clearing, so a publish that is already queued is refused
    // and cannot refill the emptied results.
    cancelAndClear(scanTask);
    jobSlot().cancel();
    setScanResults({});
    scanItemIdentities.clear();
    setScanState(ScanState::idle());
    setScanCleaningCategoryProgress(0);
}

// Flips the category's tick and gives every item the same value. A category with two of five items
// ticked counts as ticked, so the first call unticks all five and the next one ticks all five. An
// unknown id changes nothing and sends no signal.
void CleanupModel::toggleCleanupCategory(const QString& categoryId) {
    ScanCategoryResultList results = m_scanResults;
    for (ScanCategoryResult& result : results) {
        if (rawValue(result.category) != categoryId) continue;
        result.isSelected = !result.isSelected;
        for (ScanItem& item : result.items) item.isSelected = result.isSelected;
        replaceScanResults(std::move(results));
        return;
    }
}

void CleanupModel::setCleanupItemSelected(const QString& categoryId, const QString& itemId, bool selected) {
    // Text that is not a valid UUID becomes a null id, which matches no item that has a real one.
    setCleanupItemSelected(categoryId, QUuid::fromString(itemId), selected);
}

// Changes one item and works the category's tick out again: it is on while at least one item is
// ticked. Unticking the last ticked item therefore unticks the category, and ticking one item
// ticks it again.
void CleanupModel::setCleanupItemSelected(const QString& categoryId, const QUuid& itemId, bool selected) {
    ScanCategoryResultList results = m_scanResults;
    for (ScanCategoryResult& result : results) {
        if (rawValue(result.category) != categoryId) continue;
        for (ScanItem& item : result.items) {
            if (item.id != itemId) continue;
            item.isSelected = selected;
            result.isSelected = std::any_of(result.items.cbegin(), result.items.cend(),
                                            [](const ScanItem& i) { return i.isSelected; });
            // The list is moved away here while the loops still refer to it, so the return has to
            // follow directly.
            replaceScanResults(std::move(results));
            return;
        }
        return;
    }
}

void CleanupModel::setAllCleanupItemsSelected(const QString& categoryId, bool selected) {
    ScanCategoryResultList results = m_scanResults;
    for (ScanCategoryResult& result : results) {
        if (rawValue(result.category) != categoryId) continue;
        // An empty category keeps its tick as it is, and no change is announced.
        if (result.items.isEmpty()) return;
        for (ScanItem& item : result.items) item.isSelected = selected;
        result.isSelected = selected;
        replaceScanResults(std::move(results));
        return;
    }
}

// Every edit of the results goes through a changed copy handed over here. The signal is sent even
// if nothing differs, so the selection methods call this only after they have found their category
// or item.
void CleanupModel::replaceScanResults(ScanCategoryResultList results) {
    // Items compare by id alone, so a changed selection would look like no change to the setter.
    m_scanResults = std::move(results);
    Q_EMIT scanResultsChanged();
}

// Needs both ticks: an item counts only inside a ticked category. It works on the list passed in
// and not on the model, so the scan worker can use it for its own results.
qint64 CleanupModel::selectedBytesOf(const ScanCategoryResultList& results) {
    qint64 total = 0;
    for (const ScanCategoryResult& result : results)
        if (result.isSelected) total += result.selectedSize();
    return total;
}

qint64 CleanupModel::selectedCleanupBytes() const { return selectedBytesOf(m_scanResults); }

// After a scan the mark follows the ticks: a total of 900 MB shows as 700 MB once 200 MB are
// unticked. After a cleaning run it is the freed space, and it is 0 while idle or busy.
qint64 CleanupModel::sidebarMarkBytes() const {
    return m_scanState.kind == ScanState::Kind::completed ? selectedCleanupBytes() : scanStateBytes();
}

int CleanupModel::selectedCleanupItemCount() const { return selectedItemCountOf(m_scanResults); }

int CleanupModel::selectedItemCountOf(const ScanCategoryResultList& results) {
    int count = 0;
    for (const ScanCategoryResult& result : results)
        if (result.isSelected)
            count += int(std::count_if(result.items.cbegin(), result.items.cend(), [](const ScanItem& i) { return i.isSelected; }));
    return count;
}

// Measures on the job pool and not in the slot, so it can run beside a scan. If the measurement
// fails, the previous figures stay.
void CleanupModel::refreshDiskUsage() {
    // This context gets a token of its own, so cancelling a scan does not cancel the measurement.
    const ScanContext scanContext = operations_.makeScanContext(CancellationToken::create());
    const QPointer<CleanupModel> self(this);
    Job<DiskUsage>::start(
        jobPool(), this,
        [scanContext](JobContext&) { return JobResult<DiskUsage>::success(volumemeasures::measureDataVolumeUsage(scanContext)); },
        {.onFinished = [self](JobResult<DiskUsage> result) {
            if (!self || !result.ok()) return;
            self->setDiskTotalBytes(result.value().total);
            self->setDiskFreeBytes(result.value().free);
            self->setDiskUsedBytes(result.value().used);
        }});
}

// Reads the inventory on the pool, one reading at a time. A request made during a reading is
// dropped, not queued, and without an installedApplicationPaths operation nothing happens.
void CleanupModel::refreshInstalledApplications() {
    if (!operations_.installedApplicationPaths || inventoryRunning_) return;
    inventoryRunning_ = true;
    const QPointer<CleanupModel> self(this);
    Job<QStringList>::start(
        jobPool(), this,
        [read = operations_.installedApplicationPaths](JobContext&) { return JobResult<QStringList>::success(read()); },
        {.onFinished = [self](JobResult<QStringList> result) {
            if (!self) return;
            // Cleared before the result is looked at, so a failed reading does not block later
            // ones; the known paths are then kept.
            self->inventoryRunning_ = false;
            if (result.ok()) self->setInstalledAppPaths(result.value());
        }});
}

// The total only tells whether a measurement exists: below 1 byte the answer is 0. The fraction
// itself comes from the used and free figures.
double CleanupModel::diskUsedFraction() const {
    if (m_diskTotalBytes < 1) return 0;
    return storagefigures::usedFraction(m_diskUsedBytes, m_diskFreeBytes);
}

}  // namespace velmoras
