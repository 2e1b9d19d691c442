/*
 * Carries out one cleanup of the selected entries, or only logs it in a dry run. The constructor
 * groups the selection by category and weighs it for the progress bar; run() then opens the
 * journal, closes the applications concerned, walks the categories and empties what this run
 * itself put in the Trash. Single items pass through removeCleanupItem(), commands through
 * runStep(), and both add to the shared counters and path lists that outcome() hands back.
 * Cancellation is polled between steps, and a cancelled run leaves its journal unfinished on
 * purpose.
 */
#include "Velmoras/cleanup/engine/CleaningRun.h"

#include "Velmoras/cleanup/engine/CategoryRoots.h"
#include "Velmoras/cleanup/engine/CleaningModes.h"
#include "Velmoras/cleanup/engine/VersionText.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/files/UniqueFd.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/ScanCategoryCleanup.h"
#include "Velmoras/platform/Trash.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

// Builds the lookup tables the rest of the run relies on: sizes and identities by normalised path,
// stored paths by category, and progress weights by category and path.
CleaningRun::CleaningRun(QList<CleaningSelectionEntry> selection, bool dryRun, CleaningRunEnvironment environment)
    : selection_(std::move(selection)), dryRun_(dryRun), env_(std::move(environment)) {
    // A default that does nothing lets the later code call sleep without testing it.
    if (!env_.sleep) env_.sleep = [](double) {};
    QHash<ScanCategory, QSet<QString>> keysByCategory;
    for (const CleaningSelectionEntry& entry : selection_) {
        const QString path = normalized(entry.path);
        // When a path is selected more than once, its first size and its first identity are kept,
        // whatever the category of the later entries.
        if (!sizes_.contains(path)) sizes_.insert(path, entry.sizeBytes);
        if (entry.identity && !identities_.contains(path)) identities_.insert(path, *entry.identity);
        itemsByCategory_[entry.category].append(entry.path);
        // The category is part of the key, so one path selected under two categories has a weight
        // in each and both bars can fill.
        const QString key = rawValue(entry.category) + u'|' + path;
        // A maintenance action has no size and gets a fixed weight. Other entries weigh their
        // bytes but never less than minimumWeight, so that an empty item still moves the progress.
        const qint64 weight = entry.path.startsWith(u"maintenance://"_s) ? maintenanceWeight
                                                                        : std::max(entry.sizeBytes, minimumWeight);
        // A path repeated within a category keeps one weight, the largest: entries of 5,000,000
        // and 8,000,000 bytes leave the larger one (or minimumWeight if that is higher), not their
        // sum.
        weights_[key] = std::max(weights_.value(key, 0), weight);
        keysByCategory[entry.category].insert(key);
    }
    qint64 total = 0;
    for (auto it = keysByCategory.cbegin(); it != keysByCategory.cend(); ++it) {
        qint64 sum = 0;
        for (const QString& key : it.value()) sum += weights_.value(key);
        categoryWeights_.insert(it.key(), sum);
    }
    for (qint64 weight : std::as_const(weights_)) total += weight;
    // At least 1, since publish() divides by it even for an empty selection.
    totalWeight_ = std::max<qint64>(total, 1);
    // Categories run in the order of allCases, not in the order of the selection.
    for (ScanCategory category : allCases<ScanCategory>())
        if (itemsByCategory_.contains(category)) order_.append(category);
}

bool CleaningRun::isCommandPseudoPath(const QString& storedPath) {
    return storedPath.startsWith(u"maintenance://"_s) || storedPath.startsWith(u"runtime://"_s);
}

QString CleaningRun::normalized(const QString& path) const { return normalizedUserPath(path); }

// The path handed to file operations, as opposed to normalized(), which serves keys and log lines.
// With home /home/u, ~/a/../b becomes /home/u/b. A path that is still relative gives an empty
// string, which existsAt() answers with false, so the item is skipped rather than resolved against
// the working directory.
QString CleaningRun::operationPath(const QString& storedPath) {
    QString path = storedPath;
    if (path == u"~"_s || path.startsWith(u"~/"_s)) path = QDir::homePath() + path.mid(1);
    if (!path.startsWith(u'/')) return {};
    return QDir::cleanPath(path);
}

// A dangling link therefore exists and can be removed. Any failure of lstat, a denied folder
// included, reads as absent.
bool CleaningRun::existsAt(const QString& path) const {
    if (path.isEmpty()) return false;
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;  // a link counts as itself
}

// Opens the journal on first need and can be called again. True also means that no journal is
// wanted, as in a dry run or without a journal path. After a failed begin() the object is kept, so
// the next call tries again.
bool CleaningRun::journalReady(QString* error) {
    if (env_.journalPath.isEmpty() || dryRun_) return true;
    if (journal_ && journal_->isOpen()) return true;
    if (!journal_) journal_ = std::make_unique<CleaningRunJournal>(env_.journalPath);
    if (const std::optional<QString> failed = journal_->begin()) {
        if (error) *error = *failed;
        return false;
    }
    return true;
}

// Paths still in trashedFrom_ are reported as trashed. Emptying an entry takes it out of that map
// and adds it to cleaned_, so a path is not reported as both for the same move.
CleaningRun::Outcome CleaningRun::outcome(bool cancelled) const {
    Outcome out;
    out.cancelled = cancelled;
    out.freedBytes = freed_;
    out.notCleaned = notCleaned_;
    out.cleanedPaths = cleaned_;
    for (auto it = trashedFrom_.cbegin(); it != trashedFrom_.cend(); ++it) out.trashedPaths.append(it.value());
    return out;
}

CleaningRun::Outcome CleaningRun::run() {
    // The run's record reaches the disk before anything is touched. Without it (a full disk)
    // the permanent removals go on, which need nothing finished later, and a move to the Trash
    // tries to open it again first.
    journalReady(&journalError_);
    if (!dryRun_) closeAppsBeforeCleaning();
    walkCleanupCategories();
    // The same Trash path must not be emptied twice, which would also distort the counts in the
    // closing log line.
    sessionTrash_.removeDuplicates();
    if (!cancelled() && !dryRun_ && !sessionTrash_.isEmpty()) emptySessionTrashItems();
    // A stopped run stays on record, to be finished or left from the screen.
    if (cancelled()) return outcome(true);
    publishCleaningFinalProgress();
    // The pause leaves the full bar visible for a moment; a stop requested meanwhile still ends as
    // cancelled, before the journal is closed.
    env_.sleep(0.22);
    if (cancelled()) return outcome(true);
    // Items whose emptying failed stay in the Trash, where the user sees them; the run is over.
    if (journal_) journal_->finish();
    return outcome(false);
}

// ---- Progress -------------------------------------------------------------------------------

void CleaningRun::publish(ScanCategory category) {
    // Both shares are capped at 1. An entry selected twice in a category is weighed once but
    // processed twice, so the work done can exceed the total.
    const qint64 w = std::max<qint64>(categoryWeights_.value(category, minimumWeight), 1);
    const qint64 d = std::min(categoryDone_.value(category, 0), w);
    env_.publish(std::min(double(completedWeight_) / double(totalWeight_), 1.0), rawValue(category),
                 std::min(double(d) / double(w), 1.0));
}

// Also starts the interval that reportCleaningItemProcessed() measures, so the first quick items
// of a category do not publish straight after it.
void CleaningRun::reportCleaningCategoryStarted(ScanCategory category) {
    lastPublication_ = env_.nowMSecs ? env_.nowMSecs() : 0;
    publish(category);
}

// Adds the item's weight whether it was cleaned, skipped or failed, so the bar follows the work
// and not the success.
void CleaningRun::reportCleaningItemProcessed(const QString& storedPath, ScanCategory category) {
    const QString key = rawValue(category) + u'|' + normalized(storedPath);
    const qint64 w = weights_.value(key, minimumWeight);
    completedWeight_ += w;
    categoryDone_[category] += w;
    const qint64 now = env_.nowMSecs ? env_.nowMSecs() : 0;
    // Publishes at most once in 80 ms: after a publication at 1000, an item done at 1050 is only
    // counted and one done at 1090 is shown. Once the total weight is reached the limit no longer
    // applies. Without a clock the time stays 0, and only that last case publishes.
    if (completedWeight_ < totalWeight_ && lastPublication_ && now - *lastPublication_ < 80) return;
    lastPublication_ = now;
    publish(category);
}

void CleaningRun::publishCleaningFinalProgress() {
    env_.publish(1.0, order_.isEmpty() ? QString() : rawValue(order_.last()), 1.0);
}

// ---- Closing applications -------------------------------------------------------------------

void CleaningRun::closeAppsBeforeCleaning() {
    // Only the selected categories decide which applications are asked to quit.
    QSet<ScanCategory> categories(order_.cbegin(), order_.cend());
    const appclosing::TargetSets sets = appclosing::cleanupAppsToClose(categories);
    if (sets.isEmpty()) return;
    const std::shared_ptr<RunningApplications> apps =
        env_.applications ? env_.applications : RunningApplications::current();
    // Lists afresh at each call, so the wait below sees applications disappear.
    const auto listTargets = [&] {
        return appclosing::runningCleanupTargetApps(apps->list(), sets, env_.ownPid, env_.ownBundleIdentifier);
    };
    QList<appclosing::RunningTarget> targets = listTargets();
    if (targets.isEmpty()) return;
    const QString names = appclosing::logNameList(targets, true);
    if (!names.isEmpty())
        log(pickLocalized(u"Fermeture ciblée des apps avant nettoyage: "_s, u"Targeted app close before cleanup: "_s) +
            names);
    // The quit request goes to the listed process only: terminate() re-checks its start time.
    for (const appclosing::RunningTarget& target : targets) apps->terminate(target.process);
    if (!cancelled()) {
        // Up to 12 rounds of 0.15 s, about 1.8 s in all, ending early when no target is left or
        // the run is cancelled. Applications that are still open are logged, and the cleanup goes
        // on regardless.
        for (int poll = 0;; ++poll) {
            if (listTargets().isEmpty()) break;
            env_.sleep(0.15);
            if (poll + 1 >= 12 || cancelled()) break;
        }
    }
    targets = listTargets();
    if (!targets.isEmpty())
        log(pickLocalized(u"Certaines apps sont toujours ouvertes (fichiers potentiellement verrouillés): "_s,
                          u"Some apps are still open (some files may remain locked): "_s) +
                appclosing::logNameList(targets, false),
            true);
}

// ---- The walk and one item ------------------------------------------------------------------

void CleaningRun::walkCleanupCategories() {
    for (ScanCategory category : std::as_const(order_)) {
        if (cancelled()) return;
        const auto found = itemsByCategory_.constFind(category);
        if (found == itemsByCategory_.cend()) continue;
        const QStringList paths = found.value();
        reportCleaningCategoryStarted(category);
        // The Linux branches must come before usesCleanupScript(), which also answers true for
        // systemCaches, systemLogs and tempFiles and would send them to the script batches.
        if (env_.linuxSystemSides && (category == ScanCategory::systemCaches || category == ScanCategory::systemLogs)) {
            removeSystemFilesAsAdministrator(category, paths);
        } else if (env_.linuxSystemSides && category == ScanCategory::systemLogsExtended) {
            vacuumJournal(paths);
        } else if (env_.linuxSystemSides && category == ScanCategory::tempFiles) {
            // The user's own temporary entries: no administrator needed.
            for (const QString& path : paths) {
                if (cancelled()) return;
                removeCleanupItem(path, category);
            }
        } else if (usesCleanupScript(category)) {
            if (!paths.isEmpty()) runCleanupCategoryBatches(category, paths);
        } else if (category == ScanCategory::systemLogsExtended) {
            purgeExtendedSystemLogs(paths);
        } else {
            for (const QString& path : paths) {
                if (cancelled()) return;
                removeCleanupItem(path, category);
            }
        }
    }
}

// Handles one entry from checks to bookkeeping. Each way out calls done(), without which the
// progress would fall short of the total.
void CleaningRun::removeCleanupItem(const QString& storedPath, ScanCategory category) {
    const auto done = [&] { reportCleaningItemProcessed(storedPath, category); };
    // Pseudo paths name a command and not a file, so they branch off before normalisation and the
    // file checks. The command runs without administrator rights.
    if (isCommandPseudoPath(storedPath)) {
        const CommandResult result = runCleanupStep(cleanupCommand({storedPath}, category), false, category, storedPath);
        if (result.exitCode == 0)
            log(pickLocalized(u"Action maintenance exécutée: "_s, u"Maintenance action executed: "_s) +
                localizedTitle(category));
        else
        {
            log(pickLocalized(u"Action maintenance en échec: "_s, u"Maintenance action failed: "_s) +
                    localizedTitle(category),
                true);
            ++notCleaned_;
        }
        return done();
    }
    const QString path = normalized(storedPath);
    const qint64 size = sizeOf(path);
    // The refusals stand before the dry-run branch, so a dry run does not count bytes that a real
    // run would leave in place.
    if (env_.isCloudStoragePath && env_.isCloudStoragePath(path)) {
        log(pickLocalized(u"Sécurité: chemin cloud sync/File Provider ignoré (non supprimé): "_s,
                          u"Security: cloud sync/File Provider path ignored (not removed): "_s) + path);
        ++notCleaned_;
        return done();
    }
    // A browser item has to pass two tests: it lies in a browser cache, and it is not user data.
    // Each applies only when the environment provides it.
    if (category == ScanCategory::browserCaches) {
        if (env_.isBrowserCachePath && !env_.isBrowserCachePath(path)) {
            log(pickLocalized(u"Sécurité: chemin hors cache navigateur ignoré (non supprimé): "_s,
                              u"Security: non-browser-cache path ignored (not removed): "_s) + path);
            ++notCleaned_;
            return done();
        }
        if (env_.isBrowserUserDataPath && env_.isBrowserUserDataPath(path)) {
            log(pickLocalized(u"Sécurité: chemin navigateur sensible ignoré (non supprimé): "_s,
                              u"Security: sensitive browser path ignored (not removed): "_s) + path);
            ++notCleaned_;
            return done();
        }
    }
    const bool permanent = deletesPermanently(category);
    // Credits the recorded size without looking at the disk; an item that has vanished since the
    // scan still counts in a dry run.
    if (dryRun_) {
        const QString word = permanent ? pickLocalized(u"suppression"_s, u"deletion"_s)
                                       : pickLocalized(u"corbeille"_s, u"trash"_s);
        log(u"[DRY-RUN] "_s + word + u": "_s + path);
        freed_ += size;
        return done();
    }
    const QString target = operationPath(storedPath);
    if (!existsAt(target)) {
        log(pickLocalized(u"Chemin introuvable (skip): "_s, u"Path not found (skip): "_s) + path, true);
        ++notCleaned_;
        return done();
    }
    FileRemoverOptions options;
    // The remover's roots are those of the category; the home stands in when there are none.
    if (env_.categoryRoots) options.allowedRoots = env_.categoryRoots(category);
    if (options.allowedRoots.isEmpty() && !env_.home.isEmpty()) options.allowedRoots = {env_.home};
    const FileRemover remover(options);
    RemovalItem item{target};
    // Passes on the identity kept from the selection as the one the remover should expect; entries
    // without one go without.
    if (const auto identity = identities_.constFind(path); identity != identities_.cend()) item.expected = *identity;
    if (permanent) {
        // A missing record does not stop a permanent deletion, unlike the move to the Trash below.
        // The record is then simply not settled afterwards.
        const std::optional<QUuid> record = journal_ ? journal_->recordDeleting(storedPath, target, size) : std::nullopt;
        const RemovalResult result = remover.removeTreeNoFollow(item);
        if (result.outcome == RemovalOutcome::removed) {
            log(pickLocalized(u"Supprimé définitivement: "_s, u"Permanently deleted: "_s) + path);
            freed_ += size;  // the size the scan recorded
            cleaned_.append(storedPath);
            if (record) journal_->recordDeleted(*record);
        } else {
            if (record) journal_->recordNotDeleted(*record);
            log(pickLocalized(u"Échec suppression "_s, u"Deletion failed "_s) + path + u": "_s + result.error, true);
            ++notCleaned_;
        }
    } else {
        // The intent is on record before the move, so a run stopped at any point can be finished.
        // The move keeps the item's identity but its change time: it tells its Trash entry from
        // any other.
        const std::optional<FileIdentity> moved = FileIdentity::forSettlement(target);
        QString error;
        std::optional<QUuid> record;
        // With a journal in use, the item stays where it is unless the intent could be written.
        // Without a journal path both conditions let the move proceed unrecorded.
        if (!journalReady(&error) ||
            (journal_ && !(record = journal_->recordTrashing(storedPath, target, size, moved, &error)))) {
            log(pickLocalized(u"Échec corbeille "_s, u"Trash failed "_s) + path + u": "_s + error, true);
            ++notCleaned_;
            return done();
        }
        const RemovalResult result = remover.trashItem(item);
        if (result.outcome == RemovalOutcome::trashed) {
            // As the Trash named it: a user path's normalisation would trim a name ending with a
            // blank into another entry's.
            const QString inTrash = QDir::cleanPath(result.trashedPath);
            // Its entry, read right after the move: the item the move renamed there (none when it
            // cannot be read, or is not the item moved), its record and the path it records.
            const std::optional<CleaningTrashEntry> entry = trashEntryAfterMove(inTrash, moved);
            // Without a Trash path there is nothing to empty later. With a path but no entry, the
            // item is still listed for emptying, where the missing identity makes it stay.
            if (!inTrash.isEmpty()) {
                sessionTrash_.append(inTrash);
                trashedFrom_.insert(inTrash, storedPath);
                if (entry) trashEntries_.insert(inTrash, *entry);
            }
            if (journal_ && record) journal_->recordTrashed(*record, inTrash, entry);
            log(pickLocalized(u"Déplacé vers la corbeille: "_s, u"Moved to Trash: "_s) + path);
            // The bytes are credited at the move, so emptying the Trash later must not add them
            // again.
            freed_ += size;  // the size the scan recorded
        } else {
            if (journal_ && record) journal_->recordNotTrashed(*record);
            log(pickLocalized(u"Échec corbeille "_s, u"Trash failed "_s) + path + u": "_s + result.error, true);
            ++notCleaned_;
        }
    }
    done();
}

// ---- Command steps and the session's Trash --------------------------------------------------

std::optional<CleaningTrashEntry> CleaningRun::trashEntryAfterMove(const QString& inTrash,
                                                                   const std::optional<FileIdentity>& moved) {
    // Returns an entry only if the Trash record, the item on disk and the identity taken before
    // the move agree; any doubt gives no value, and emptySessionTrashItems() then leaves the item
    // alone.
    if (inTrash.isEmpty() || !moved) return std::nullopt;
    const std::optional<TrashEntryIdentity> record = FreedesktopTrash::entryIdentity(inTrash);
    posixfs::EntryStat st;
    if (!record || !posixfs::statEntry(AT_FDCWD, QFile::encodeName(inTrash).constData(), st)) return std::nullopt;
    // The item there must be the one moved (the move keeps all of its identity but the change time).
    if (!moved->matchesMoved(FileIdentity::current(st))) return std::nullopt;
    CleaningTrashEntry entry{*record, FileIdentity::forSettlement(st)};
    // Device and inode tie the Trash record to the item just read. The identity must also be able
    // to reveal a recreated item, since an inode number can be reused after a deletion.
    if (!entry.item.tellsRecreation() || record->device != entry.item.device || record->inode != entry.item.inode)
        return std::nullopt;
    return entry;
}

// For commands of the catalogue, which the policy has to approve before they run.
CommandResult CleaningRun::runCleanupStep(const QString& command, bool administrator, ScanCategory category,
                                          const std::optional<QString>& label) {
    return runStep(command, administrator, category, label, true);
}

// For commands the run composes itself; they skip the catalogue verdict.
CommandResult CleaningRun::runOwnCleanupStep(const QString& command, bool administrator, ScanCategory category,
                                             const std::optional<QString>& label) {
    return runStep(command, administrator, category, label, false);
}

// The common path of both kinds of step: log the start, run or refuse, log the result. Callers
// need to look only at the exit code, as a refusal is reported like a failed command.
CommandResult CleaningRun::runStep(const QString& command, bool administrator, ScanCategory category,
                                   const std::optional<QString>& label, bool catalogue) {
    const QString title = cleanupLogTitle(category, env_.linuxSystemSides);
    QString labelText = title;
    if (label) labelText = label->startsWith(u"maintenance://"_s) ? u"maintenance"_s : normalized(*label);
    log(u"▶︎ [ÉTAPE] "_s + title + u" • "_s + labelText);
    CommandResult result;
    if (dryRun_) {
        // A dry run succeeds with the command text as its output, so callers take their normal
        // success path.
        result = {0, u"[DRY-RUN] "_s + command, {}};
    } else {
        const CommandPolicy& policy = env_.policy ? *env_.policy : CommandPolicy::shared();
        const CommandVerdict verdict = catalogue ? policy.verdictForCatalogCommand(command) : CommandVerdict{};
        // A refused command never reaches runCommand; it yields exit code 1 with the policy's
        // reason, or a general text when that is empty, as its error.
        if (catalogue && !verdict.mayExecute())
            result = {1, {}, verdict.reason.isEmpty() ? CommandPolicy::unavailableText() : verdict.reason};
        else
            result = env_.runCommand(command, administrator);
    }
    if (result.exitCode != 0) {
        log(u"❌ [ERREUR] "_s + title + u" (exit "_s + QString::number(result.exitCode) + u')', true);
        if (const auto excerpt = versiontext::commandFailureExcerpt(result.output, result.error))
            log(u"    ↳ "_s + *excerpt, true);
    } else {
        log(u"✅ [OK] "_s + title + u" (exit 0)"_s);
    }
    return result;
}

void CleaningRun::emptySessionTrashItems() {
    log(pickLocalized(u"Vidage de la corbeille (éléments de cette session)…"_s,
                      u"Emptying Trash (items from this session)…"_s));
    QStringList paths = sessionTrash_;
    // Longer paths first, so an item inside a folder is handled before the folder: /t/a/b comes
    // before /t/a. Equal lengths keep the order in which they were trashed.
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    qint64 deleted = 0;
    qint64 failed = 0;
    for (const QString& path : std::as_const(paths)) {
        if (cancelled()) break;
        // Only the entry this run made: the user may have put the item back and trashed another
        // of the same name meanwhile, or an item may have been made again in its place. An entry
        // whose identity could not be read after the move stays in the Trash.
        const auto known = trashEntries_.constFind(path);
        // The identity kept since the move goes along with the path, because the path alone does
        // not prove that the entry is the one this run made.
        const CleaningRunJournal::EmptyingResult result =
            known == trashEntries_.cend() ? CleaningRunJournal::EmptyingResult{CleaningRunJournal::Emptying::untold, {}}
                                          : CleaningRunJournal::emptyTrashEntry(path, *known);
        switch (result.outcome) {
            case CleaningRunJournal::Emptying::gone: break;
            case CleaningRunJournal::Emptying::emptied:
                ++deleted;
                // take() moves the item from the trashed to the cleaned paths of the outcome,
                // under the path it was selected by.
                if (const QString stored = trashedFrom_.take(path); !stored.isEmpty()) cleaned_.append(stored);
                if (journal_) journal_->recordEmptied(path);
                break;
            // Another item now has this name, so the path no longer counts as trashed by this run;
            // it is neither deleted nor a failure.
            case CleaningRunJournal::Emptying::replaced:
                trashedFrom_.remove(path);
                log(CleaningRunJournal::replacedInTrashLine(path));
                break;
            case CleaningRunJournal::Emptying::untold:
                if (existsAt(path)) log(CleaningRunJournal::untoldInTrashLine(path));
                break;
            case CleaningRunJournal::Emptying::failed:
                // The entry remains in trashedFrom_, so outcome() still reports it as being in the
                // Trash, and notCleaned_ does not change.
                ++failed;
                log(pickLocalized(u"Corbeille: échec suppression "_s, u"Trash: failed to delete "_s) + path + u": "_s +
                        result.error,
                    true);
                break;
        }
    }
    // Written after a cancelled loop too, with the counts reached so far. Entries that were gone,
    // replaced or untold are in neither number.
    log(pickLocalized(u"Corbeille vidée pour cette session ("_s + QString::number(deleted) + u" supprimé(s), "_s +
                          QString::number(failed) + u" échec(s))."_s,
                      u"Trash emptied for this session ("_s + QString::number(deleted) + u" deleted, "_s +
                          QString::number(failed) + u" failed)."_s));
}

}  // namespace velmoras
