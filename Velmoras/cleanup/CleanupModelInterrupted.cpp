// The cleaning runs that stopped before their end: offered to finish (their items emptied from
// the Trash, as the run would have) or to leave in the Trash.
#include "Velmoras/cleanup/CleanupModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/Localized.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>


using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Result of the journal read, built on a worker and handed to the model's thread in one piece. The
// two Trash lists are filled only from runs closed here; an offered run keeps its own lists, which
// finishInterruptedCleaning logs.
struct OfferReading {
    QList<InterruptedCleaningRun> offered;  // runs with items still in the Trash
    qint64 closedFreedBytes = 0;            // what the runs closed here had freed
    int closedRuns = 0;
    QStringList replacedInTrash;            // their Trash places that hold another item now
    QStringList untoldInTrash;              // and those whose entry cannot be told from another
};

// Tallies of one finish. With runs that had already freed 300 bytes and two entries of 50 and 20
// emptied now, freedBytes is 370 and emptiedBytes is 70.
struct EmptyingOutcome {
    qint64 freedBytes = 0;    // the runs' own figure and what the emptying gave back
    int emptied = 0;          // entries the emptying deleted
    qint64 emptiedBytes = 0;  // the sizes the scan recorded for those
    int failed = 0;
};

}  // namespace

// Takes the journal path and the Trash folders on the calling thread, reads the journal in a pool
// job, then replaces the whole offer in the callback. Calling it again therefore never adds the
// same run twice to the totals.
void CleanupModel::offerInterruptedCleaning() {
    const QString journal = operations_.cleaningJournalPath();
    const QStringList trashFolders = operations_.trashFolders();
    // The job can outlive the model, so the callback tests this pointer before it touches
    // anything.
    const QPointer<CleanupModel> self(this);
    Job<OfferReading>::start(
        jobPool(), this,
        [journal, trashFolders](JobContext&) {
            OfferReading reading;
            for (const InterruptedCleaningRun& run : CleaningRunJournal::interruptedRuns(journal, trashFolders)) {
                // One item left in the Trash is enough to offer the run. Such a run stays open in
                // the journal, so a later call can find it again if the user decides nothing now.
                if (!run.inTrash.isEmpty()) {
                    reading.offered.append(run);
                    continue;
                }
                // Nothing of it waits in the Trash: there is nothing to finish.
                reading.replacedInTrash += run.replacedInTrash;
                reading.untoldInTrash += run.untoldInTrash;
                CleaningRunJournal::close(journal, run);
                reading.closedFreedBytes += run.freedBytes;
                ++reading.closedRuns;
            }
            return JobResult<OfferReading>::success(std::move(reading));
        },
        {.onFinished = [self](JobResult<OfferReading> result) {
            // A failed read leaves the present offer and its totals as they were.
            if (!self || !result.ok()) return;
            const OfferReading& reading = result.value();
            const bool french = self->currentLanguageCode() == u"fr"_s;
            for (const QString& replaced : reading.replacedInTrash)
                self->appendLog(CleaningRunJournal::replacedInTrashLine(replaced, french));
            for (const QString& untold : reading.untoldInTrash)
                self->appendLog(CleaningRunJournal::untoldInTrashLine(untold, french));
            // Runs closed here that had freed nothing get no summary line.
            if (reading.closedRuns > 0 && reading.closedFreedBytes > 0) {
                const QString size = ByteCountFormatter::fileSize(reading.closedFreedBytes, french);
                self->appendLog(french ? u"Nettoyage interrompu : "_s + size + u" libéré(s) avant l'arrêt."_s
                                       : u"Interrupted cleaning: "_s + size + u" freed before it stopped."_s);
            }
            self->interruptedRuns_ = reading.offered;
            int count = 0;
            qint64 bytes = 0;
            qint64 freed = 0;
            // The figures shown are sums over all offered runs: two runs with 3 and 2 items in the
            // Trash give a count of 5.
            for (const InterruptedCleaningRun& run : reading.offered) {
                count += int(run.inTrash.size());
                bytes += run.inTrashBytes;
                freed += run.freedBytes;
            }
            self->setInterruptedCleaningTrashCount(count);
            self->setInterruptedCleaningTrashBytes(bytes);
            self->setInterruptedCleaningFreedBytes(freed);
            // Set after the totals, so whatever reacts to the offer appearing already reads the
            // new figures. An empty list withdraws an earlier offer.
            self->setInterruptedCleaningOffered(!reading.offered.isEmpty());
        }});
}

// Runs in three steps: the guards and the copy of the offered runs here, the emptying in the
// model's job slot, and the change to the cleaned state in the callback. The journal entries are
// closed only after every item has been tried.
void CleanupModel::finishInterruptedCleaning() {
    if (!m_interruptedCleaningOffered || m_interruptedCleaningBusy) return;
    // The emptying uses the same slot as scans. The second test matters after a cancel, when the
    // slot can stay occupied until the scan's current category ends.
    if (scanTask || jobSlot().isRunning()) {
        appendLog(localized(u"Un scan est déjà en cours."_s, u"A scan is already in progress."_s), true);
        return;
    }
    // The worker gets its own copy of the list, since interruptedRuns_ belongs to the model and
    // may be replaced by another offer meanwhile.
    const QList<InterruptedCleaningRun> runs = interruptedRuns_;
    const QString journal = operations_.cleaningJournalPath();
    const QPointer<CleanupModel> self(this);
    // Called from the worker, so each line is queued to the model's thread, where appendLog runs,
    // instead of being written directly.
    const auto log = [self](const QString& line, bool isError) {
        QMetaObject::invokeMethod(self.data(), [self, line, isError] {
            if (self) self->appendLog(line, isError);
        }, Qt::QueuedConnection);
    };
    // Raised before the job starts, so a second finish or a leave returns at its guard; lowered in
    // the callback, or below when the slot refuses the job.
    setInterruptedCleaningBusy(true);
    const bool started = jobSlot().start(
        [runs, journal, log](JobContext&) -> JobResult<EmptyingOutcome> {
            EmptyingOutcome outcome;
            // The run's own emptying of its Trash items, as it would have done it at its end.
            log(pickLocalized(u"Vidage de la corbeille (éléments de cette session)…"_s,
                              u"Emptying Trash (items from this session)…"_s),
                false);
            QList<CleaningTrashedItem> items;
            for (const InterruptedCleaningRun& run : runs) {
                // What the runs freed before they stopped counts in the final figure, even if
                // nothing more can be emptied now.
                outcome.freedBytes += run.freedBytes;
                items += run.inTrash;
            }
            // Longest path first, so an entry lying inside another is handled before the one that
            // contains it: "/T/a/b" (6 characters) comes before "/T/a" (4). Items of equal length
            // keep the order of the runs.
            std::stable_sort(items.begin(), items.end(), [](const CleaningTrashedItem& a, const CleaningTrashedItem& b) {
                return a.trashedPath.size() > b.trashedPath.size();
            });
            qint64 deleted = 0;
            // These places were already found changed when the journal was read. They are not
            // among the items to empty and are only reported.
            for (const InterruptedCleaningRun& run : runs) {
                for (const QString& replaced : run.replacedInTrash) log(CleaningRunJournal::replacedInTrashLine(replaced), false);
                for (const QString& untold : run.untoldInTrash) log(CleaningRunJournal::untoldInTrashLine(untold), false);
            }
            for (const CleaningTrashedItem& item : std::as_const(items)) {
                // Only while it is still the entry the run made: the user may have put the item
                // back and trashed another of the same name since, or an item may have been made
                // again in its place.
                const CleaningRunJournal::EmptyingResult result = CleaningRunJournal::emptyTrashEntry(item.trashedPath, item.entry);
                switch (result.outcome) {
                    // Counts neither as emptied nor as failed, and adds no bytes.
                    case CleaningRunJournal::Emptying::gone: break;  // emptied or put back since
                    case CleaningRunJournal::Emptying::emptied:
                        ++deleted;
                        // The size is the one recorded by the scan, not a new measure, and goes
                        // into both totals.
                        outcome.freedBytes += item.sizeBytes;
                        outcome.emptiedBytes += item.sizeBytes;
                        // On record at once: a stop before the next one loses nothing of it.
                        CleaningRunJournal::recordEmptied(journal, {{item.item, item.trashedPath}});
                        break;
                    // This case and the next leave the entry where it is. Neither raises the
                    // failure count, so they do not appear as items not cleaned.
                    case CleaningRunJournal::Emptying::replaced:
                        log(CleaningRunJournal::replacedInTrashLine(item.trashedPath), false);
                        break;
                    case CleaningRunJournal::Emptying::untold:
                        log(CleaningRunJournal::untoldInTrashLine(item.trashedPath), false);
                        break;
                    case CleaningRunJournal::Emptying::failed:
                        // One failure does not stop the loop; the remaining items are still tried.
                        ++outcome.failed;
                        log(pickLocalized(u"Corbeille: échec suppression "_s, u"Trash: failed to delete "_s) + item.trashedPath +
                                u": "_s + result.error,
                            true);
                        break;
                }
            }
            outcome.emptied = int(deleted);
            log(pickLocalized(u"Corbeille vidée pour cette session ("_s + QString::number(deleted) + u" supprimé(s), "_s +
                                  QString::number(outcome.failed) + u" échec(s))."_s,
                              u"Trash emptied for this session ("_s + QString::number(deleted) + u" deleted, "_s +
                                  QString::number(outcome.failed) + u" failed)."_s),
                false);
            // The runs are over: what could not be emptied stays in the Trash, where the user sees it.
            for (const InterruptedCleaningRun& run : runs) CleaningRunJournal::close(journal, run);
            return JobResult<EmptyingOutcome>::success(outcome);
        },
        {.onFinished = [self](JobResult<EmptyingOutcome> result) {
            if (!self) return;
            // Lowered before the result is tested, so a failed job leaves the offer in place and
            // the user can try again.
            self->setInterruptedCleaningBusy(false);
            if (!result.ok()) return;
            const EmptyingOutcome& outcome = result.value();
            self->interruptedRuns_.clear();
            self->setInterruptedCleaningOffered(false);
            self->setInterruptedCleaningTrashCount(0);
            self->setInterruptedCleaningTrashBytes(0);
            self->setInterruptedCleaningFreedBytes(0);
            // The cleaned state, with everything the runs freed; the stopped run's results are stale.
            self->setScanResults({});
            // The identities are keyed by the items of scanResults, so they are dropped together
            // with them.
            self->scanItemIdentities.clear();
            self->setInterruptedCleaningEmptiedCount(outcome.emptied);
            self->setInterruptedCleaningEmptiedBytes(outcome.emptiedBytes);
            self->setInterruptedCleaningFinished(true);
            // Failed deletions only; entries that were gone, replaced or impossible to tell apart
            // are not in this number.
            self->setCleaningItemsNotCleaned(outcome.failed);
            // Set after the emptied figures and the finished flag, so a screen reacting to the
            // state change can already tell this end from that of a cleaning run.
            self->setScanState(ScanState::cleanCompleted(outcome.freedBytes));
            self->setScanCleaningCategoryProgress(0);
            // The emptying may have changed the volume's free space, so its figures are measured
            // again.
            self->refreshDiskUsage();
            const bool french = self->currentLanguageCode() == u"fr"_s;
            const QString size = ByteCountFormatter::fileSize(outcome.freedBytes, french);
            if (outcome.failed == 0) {
                self->appendLog(french ? u"=== Nettoyage terminé: "_s + size + u" libéré(s) ==="_s
                                       : u"=== Cleanup completed: "_s + size + u" reclaimed ==="_s);
            } else {
                const QString n = QString::number(outcome.failed);
                self->appendLog(french ? u"=== Nettoyage terminé: "_s + size + u" libéré(s), "_s + n + u" élément(s) non nettoyé(s) ==="_s
                                       : u"=== Cleanup completed: "_s + size + u" reclaimed, "_s + n + u" item(s) not cleaned ==="_s,
                                true);
            }
            self->operations_.notifyCleanupCompleted(outcome.freedBytes);
        }});
    // Without this, a refused start would leave the flag raised and both finish and leave would
    // return at their guards from then on.
    if (!started) setInterruptedCleaningBusy(false);
}

// Deletes nothing: it closes the runs in the journal, which ends the offer, and clears the totals.
// It runs in the pool rather than in the scan's slot, so it does not need that slot to be free.
void CleanupModel::leaveInterruptedCleaning() {
    if (!m_interruptedCleaningOffered || m_interruptedCleaningBusy) return;
    const QList<InterruptedCleaningRun> runs = interruptedRuns_;
    const QString journal = operations_.cleaningJournalPath();
    // Read now because the callback sets these properties to zero before it writes the log line
    // that quotes them.
    const int count = m_interruptedCleaningTrashCount;
    const qint64 bytes = m_interruptedCleaningTrashBytes;
    const QPointer<CleanupModel> self(this);
    setInterruptedCleaningBusy(true);
    Job<bool>::start(
        jobPool(), this,
        [runs, journal](JobContext&) {
            bool closed = true;
            // close stands to the left of &&, so it is called for every run even after one has
            // failed; with the operands swapped, the first failure would leave the later runs
            // open.
            for (const InterruptedCleaningRun& run : runs) closed = CleaningRunJournal::close(journal, run) && closed;
            return JobResult<bool>::success(closed);
        },
        {.onFinished = [self, count, bytes](JobResult<bool>) {
            if (!self) return;
            self->setInterruptedCleaningBusy(false);
            self->interruptedRuns_.clear();
            self->setInterruptedCleaningOffered(false);
            self->setInterruptedCleaningTrashCount(0);
            self->setInterruptedCleaningTrashBytes(0);
            self->setInterruptedCleaningFreedBytes(0);
            const bool french = self->currentLanguageCode() == u"fr"_s;
            const QString n = QString::number(count);
            const QString size = ByteCountFormatter::fileSize(bytes, french);
            self->appendLog(french ? u"Nettoyage interrompu : "_s + n + u" élément(s) laissé(s) dans la corbeille ("_s + size + u")."_s
                                   : u"Interrupted cleaning: "_s + n + u" item(s) left in the Trash ("_s + size + u")."_s);
        }});
}

}  // namespace velmoras
