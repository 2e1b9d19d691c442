// Organise, undo and the offer of an interrupted run's undo.
#include "Velmoras/smartsort/SmartSortModel.h"

#include "Velmoras/smartsort/SmartSortScreenRules.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/smartsort/engine/SmartSortOrganizer.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"
#include "Velmoras/smartsort/engine/SmartSortUndo.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"

#include <QMetaObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

std::optional<QString> SmartSortModel::journalDirectory() const { return smartSortStoreDirectory(); }

// Collects the ticked files of all groups, copies what the job needs into a request and runs it on
// the job slot; the finish handler then turns the outcome into the summary step. While a scan, a
// run or an undo is busy, or with nothing ticked, it returns before any state changes. The busy
// flag goes up before the job starts, so a second call made meanwhile stops at the first line.
void SmartSortModel::organizeSmartSortFiles() {
    if (m_smartSortOrganizeBusy || m_smartSortScanBusy || m_smartSortUndoBusy) return;
    QList<SmartSortFileItem> selected;
    for (const auto& group : m_smartSortGroups)
        for (const auto& item : group.items)
            if (item.isSelected) selected.append(item);
    if (selected.isEmpty()) return;
    setSmartSortOrganizeBusy(true);
    setSmartSortOrganizeProgress(0);
    setSmartSortMoveRecords({});
    setSmartSortOrganizeFailedCount(0);
    setSmartSortUndoReported(false);
    setSmartSortOrganizeStatusText(localized(u"Organisation en cours…"_s, u"Organizing…"_s));
    setSmartSortScanState(SmartSortScanState::Organizing{0, QString()});
    setSmartSortWizardStep(SmartSortWizardStep::confirm);
    appendLog(u"=== Tri Intelligent : organisation de "_s + QString::number(selected.size()) + u" fichier(s) ==="_s);

    const std::optional<QString> store = journalDirectory();
    // A new run replaces the records: an interrupted run still offered is left as it is (and the
    // wizard keeps showing this run).
    if (interruptedRunOffered()) leaveInterruptedRun();
    // Needed even when nothing is offered any more: after a complete undo the interrupted run's
    // kind and counts stay set for the summary, and would otherwise describe this new run.
    clearInterruptedRun();
    pendingSessionId_.reset();
    createdFolders_.clear();
    // Kept apart from the setting, which may be edited before the undo asks for the folders this
    // run worked on.
    runSourceFolders_ = m_smartSortSourceFolders;

    // The job captures this request by value, so the work reads its settings from the copy and not
    // from the model's members.
    SmartSortOrganizeRequest request;
    request.files = selected;
    request.applyTags = m_smartSortApplyFinderTags;
    request.customPredictions = m_smartSortCustomPredictions;
    request.sourceFolders = m_smartSortSourceFolders;
    request.french = currentLanguageCode() == u"fr"_s;
    request.storeDirectory = store;
    const QPointer<SmartSortModel> self(this);
    const bool fr = request.french;
    jobSlot().start(
        [request, self, fr](JobContext& context) -> JobResult<SmartSortOrganizeOutcome> {
            SmartSortOrganizeEvents events;
            // Called from within the job; the queued call carries the report over to the model's
            // thread, where the setters run.
            events.moved = [self, fr](int k, int n, const QString& name) {
                QMetaObject::invokeMethod(self.data(), [self, k, n, name, fr] {
                    // A report delivered after the finish handler finds the busy flag down and is
                    // dropped. Without this test it would put the Organizing state back over the
                    // completed summary.
                    if (!self || !self->smartSortOrganizeBusy()) return;
                    // The casts avoid integer division, which would give 0 until the last file.
                    // With k = 3 and n = 12 the progress is 0.25 and the text reads "Moving:
                    // 3/12…".
                    const double p = double(k) / double(n);
                    self->setSmartSortOrganizeProgress(p);
                    const QString count = QString::number(k) + u'/' + QString::number(n) + u"…"_s;
                    self->setSmartSortOrganizeStatusText(fr ? u"Déplacement : "_s + count : u"Moving: "_s + count);
                    self->setSmartSortScanState(SmartSortScanState::Organizing{p, name});
                }, Qt::QueuedConnection);
            };
            events.log = [self](const QString& line, bool error) {
                QMetaObject::invokeMethod(self.data(), [self, line, error] {
                    // Unlike the progress reports, log lines are kept when they arrive after the
                    // run has ended, so only the model's existence is tested.
                    if (self) self->smartSortLogLine(line, error);
                }, Qt::QueuedConnection);
            };
            return JobResult<SmartSortOrganizeOutcome>::success(
                smartSortOrganize(request, events, [&context] { return context.isCancelled(); }));
        },
        {.onFinished = [this](JobResult<SmartSortOrganizeOutcome> result) {
            // A job without a result goes on with a default outcome, so the same steps run and the
            // busy flag still comes down.
            const SmartSortOrganizeOutcome outcome = result.ok() ? result.value() : SmartSortOrganizeOutcome{};
            // Kept together with the move records because the undo request needs both.
            createdFolders_ = outcome.createdFolders;
            setSmartSortMoveRecords(outcome.records);
            setSmartSortOrganizeBusy(false);
            setSmartSortOrganizeProgress(1.0);
            // The undo is offered on the strength of the records, not of the counts: a run that
            // recorded no move has nothing to undo.
            setSmartSortUndoAvailable(!outcome.records.isEmpty());
            setSmartSortScanState(SmartSortScanState::OrganizeCompleted{outcome.moved, outcome.tagged});
            setSmartSortWizardStep(SmartSortWizardStep::summary);
            const QString moved = QString::number(outcome.moved);
            const QString tagged = QString::number(outcome.tagged);
            setSmartSortOrganizeStatusText(localized(moved + u" fichier(s) organisé(s), "_s + tagged + u" tagué(s)."_s,
                                                     moved + u" file(s) organized, "_s + tagged + u" tagged."_s));
            appendLog(localized(u"Tri Intelligent terminé : "_s + moved + u" déplacés, "_s + tagged + u" tagués."_s,
                                u"Smart Sort completed: "_s + moved + u" moved, "_s + tagged + u" tagged."_s));
            setSmartSortOrganizeFailedCount(outcome.failed);
            if (outcome.failed > 0) appendLog(smartsortui::organizeFailedLine(outcome.failed, currentLanguageCode() == u"fr"_s), true);
        }});
}

// Takes back the moves held in the records, whether they come from a run of this session or were
// recovered from the journal by offerUnfinishedSmartSortSession. Both cases fill the same members,
// so one request serves them. The outcome has three ends: not started, partly restored, fully
// restored.
void SmartSortModel::undoSmartSortOrganize() {
    if (m_smartSortMoveRecords.isEmpty() || m_smartSortUndoBusy || m_smartSortOrganizeBusy) return;
    setSmartSortUndoBusy(true);
    setSmartSortOrganizeFailedCount(0);  // the summary tells the undo's outcome from now on
    SmartSortUndoRequest request;
    request.records = m_smartSortMoveRecords;
    request.createdFolders = createdFolders_;
    request.french = currentLanguageCode() == u"fr"_s;
    request.storeDirectory = journalDirectory();
    request.sourceFolders = runSourceFolders_;
    // Set when a recovered run or undo is offered and reset when a new run starts, so an undo
    // straight after organising passes no id.
    request.sessionId = pendingSessionId_;
    // Holds an undo to continue, either one found in the journal or the rest of an earlier attempt
    // that could not restore every file.
    request.resume = recoveredUndo_;
    const QPointer<SmartSortModel> self(this);
    const bool started = jobSlot().start(
        [request, self](JobContext&) -> JobResult<SmartSortUndoOutcome> {
            const auto log = [self](const QString& line, bool error) {
                QMetaObject::invokeMethod(self.data(), [self, line, error] {
                    if (self) self->smartSortLogLine(line, error);
                }, Qt::QueuedConnection);
            };
            // The undo journals itself and closes the run it undoes.
            return JobResult<SmartSortUndoOutcome>::success(smartSortUndo(request, log));
        },
        {.onFinished = [this](JobResult<SmartSortUndoOutcome> result) {
            const SmartSortUndoOutcome outcome = result.ok() ? result.value() : SmartSortUndoOutcome{};
            setSmartSortUndoBusy(false);
            // Whatever the undo did, the summary tells it from now on.
            setSmartSortUndoReported(true);
            // Returning here leaves the records, the session id and the recovered undo as they
            // were, so another call sends the same request again.
            if (!outcome.started) {
                // Nothing was touched: the undo stays offered.
                setSmartSortOrganizeStatusText(localized(u"L'annulation n'a pas pu commencer : aucun fichier n'a été déplacé."_s,
                                                         u"The undo could not start: no file was moved."_s));
                return;
            }
            // The undo has started, so the ids it was given are used up. If files are left over,
            // the id to go on with comes from the outcome below.
            pendingSessionId_.reset();
            recoveredUndo_.reset();
            const QString restored = QString::number(outcome.restored);
            if (!outcome.remaining.isEmpty()) {
                // The files that could not come back stay to undo, here and at the next start.
                if (outcome.remainingUndoId) {
                    // Describes what is left as if it had been recovered from the journal, so the
                    // next call resumes it. With 10 records of which 3 could not come back, it
                    // holds those 3 and stillAway is 3.
                    SmartSortRecoveredUndo rest;
                    rest.undoId = *outcome.remainingUndoId;
                    rest.sourceFolders = runSourceFolders_;
                    rest.records = outcome.remaining;
                    rest.createdFolders = createdFolders_;
                    rest.stillAway = int(outcome.remaining.size());
                    recoveredUndo_ = std::move(rest);
                }
                // Narrowed to the files still away, so that running the undo again does not go
                // over those already restored.
                setSmartSortMoveRecords(outcome.remaining);
                setSmartSortUndoAvailable(true);
                const QString left = QString::number(outcome.remaining.size());
                setSmartSortOrganizeStatusText(
                    localized(restored + u" fichier(s) restauré(s) ; "_s + left +
                                  u" n'ont pas pu être remis en place (voir le journal) : l'annulation peut être relancée."_s,
                              restored + u" file(s) restored; "_s + left +
                                  u" could not be put back (see the log): the undo can be run again."_s));
                return;
            }
            // Reached only when no file remains. The partial case returns earlier and keeps these
            // folders, since its next request needs them.
            createdFolders_.clear();
            // The summary still tells what the interrupted run had done; its offer is over.
            setSmartSortMoveRecords({});
            setSmartSortUndoAvailable(false);
            setSmartSortOrganizeStatusText(localized(restored + u" fichier(s) restauré(s)."_s, restored + u" file(s) restored."_s));
        }});
    // The busy flag was raised before the start. If the slot did not take the job it must come
    // down here, or scan, organise and undo would all stay blocked.
    if (!started) setSmartSortUndoBusy(false);
}

// Resets only what describes the interrupted run to the user. Records, session id, recovered undo
// and the undo flag are left to the caller. The planned count goes to -1, which no real count can
// be, so that it differs from a run that planned 0 files.
void SmartSortModel::clearInterruptedRun() {
    setSmartSortInterruptedRun({});
    setSmartSortInterruptedPlannedCount(-1);
    setSmartSortInterruptedBackCount(0);
    setSmartSortInterruptedAwayCount(0);
}

// Both parts are needed. An ordinary finished run has an undo available but no interrupted kind,
// and an interrupted run that was fully undone keeps its kind for the summary but has no undo
// left.
bool SmartSortModel::interruptedRunOffered() const { return !m_smartSortInterruptedRun.isEmpty() && m_smartSortUndoAvailable; }

void SmartSortModel::dismissInterruptedSmartSortRun() {
    if (!interruptedRunOffered() || m_smartSortUndoBusy) return;
    // Must come before the reset, which returns at once as long as an interrupted run is offered.
    leaveInterruptedRun();
    resetSmartSortWizard();
}

// Gives up the offer without moving any file: the run or undo is marked finished in the journal,
// then everything held in memory about it is dropped. Without a store directory only the memory
// part happens.
void SmartSortModel::leaveInterruptedRun() {
    // Read now because clearInterruptedRun empties the kind, and the log line at the end still
    // depends on it.
    const bool undo = m_smartSortInterruptedRun == u"undo"_s;
    if (const std::optional<QString> store = journalDirectory()) {
        SmartSortSessionJournal journal(*store + u'/' + smartSortJournalFileName);
        // A recovered undo goes first, as an offered one can set both members. Its session id is
        // handed over in the same call, so the branch for a plain session is not needed then.
        if (recoveredUndo_) journal.finishUndo(recoveredUndo_->undoId, recoveredUndo_->sessionId);
        else if (pendingSessionId_) journal.finishSession(*pendingSessionId_);
    }
    pendingSessionId_.reset();
    recoveredUndo_.reset();
    createdFolders_.clear();
    clearInterruptedRun();
    setSmartSortMoveRecords({});
    setSmartSortUndoAvailable(false);
    appendLog(undo ? localized(u"Tri Intelligent : annulation interrompue laissée telle quelle."_s,
                               u"Smart Sort: interrupted undo left as it is."_s)
                   : localized(u"Tri Intelligent : tri interrompu conservé tel quel."_s,
                               u"Smart Sort: interrupted sort kept as it is."_s));
}

// Looks in the journal for work that was cut short and sets the model up as if that run had just
// ended: records loaded, undo available, summary step shown. undoSmartSortOrganize can then treat
// it like any other run. At most one offer is made, an unfinished undo before an unfinished sort,
// and without a store directory there is none.
void SmartSortModel::offerUnfinishedSmartSortSession() {
    const std::optional<QString> store = journalDirectory();
    if (!store) return;
    SmartSortSessionJournal journal(*store + u'/' + smartSortJournalFileName);
    const bool fr = currentLanguageCode() == u"fr"_s;

    // An undo cut short comes first: its run's files are partly back already.
    if (auto undo = journal.recoverUnfinishedUndo()) {
        // An undo with no records has nothing to offer. It is closed, and control falls through to
        // the search for an unfinished sort.
        if (undo->records.isEmpty()) {
            journal.finishUndo(undo->undoId, undo->sessionId);
        } else {
            // The counts, and the tag count below, are taken before the undo is moved into
            // recoveredUndo_, after which its contents may no longer be read through this
            // variable.
            const int back = undo->back;
            const int away = undo->stillAway;
            pendingSessionId_ = undo->sessionId;
            createdFolders_ = undo->createdFolders;
            runSourceFolders_ = undo->sourceFolders;
            int tagged = 0;
            // Counts files, not tags: records with two tags, none and one tag give 2.
            for (const auto& r : undo->records) tagged += r.appliedTags.isEmpty() ? 0 : 1;
            setSmartSortMoveRecords(undo->records);
            recoveredUndo_ = std::move(undo);
            setSmartSortInterruptedRun(u"undo"_s);
            setSmartSortUndoReported(false);
            setSmartSortInterruptedBackCount(back);
            setSmartSortInterruptedAwayCount(away);
            setSmartSortUndoAvailable(true);
            setSmartSortScanState(SmartSortScanState::OrganizeCompleted{int(recoveredUndo_->records.size()), tagged});
            setSmartSortWizardStep(SmartSortWizardStep::summary);
            const QString b = QString::number(back);
            const QString a = QString::number(away);
            setSmartSortOrganizeStatusText(localized(u"Une annulation interrompue a remis en place "_s + b + u" fichier(s) ; "_s + a +
                                                         u" restent à remettre."_s,
                                                     u"An interrupted undo put back "_s + b + u" file(s); "_s + a + u" are still away."_s));
            appendLog(localized(u"Tri Intelligent : annulation interrompue retrouvée ("_s + b + u" fichier(s) remis en place, "_s + a +
                                    u" encore déplacé(s))."_s,
                                u"Smart Sort: interrupted undo found ("_s + b + u" file(s) put back, "_s + a + u" still moved)."_s));
            return;
        }
    }

    const auto session = journal.recoverUnfinishedSession();
    if (!session) return;
    // The sort stopped before any move was recorded, so there is nothing to undo; closing it ends
    // the matter without an offer.
    if (session->moves.isEmpty()) {
        journal.finishSession(session->sessionId);
        return;
    }
    QList<SmartSortMoveRecord> records;
    QList<SmartSortFileCategory> categories;
    int tagged = 0;
    // Both lists grow in step, so the same index in each refers to the same move.
    for (const auto& move : session->moves) {
        records.append(move.record);
        categories.append(move.category);
        if (!move.record.appliedTags.isEmpty()) ++tagged;  // tags were asked for it
    }
    // Does the bookkeeping the interrupted run had not settled. The mark is written last: if this
    // block is itself cut short, the session is still unsettled and the block runs again next
    // time. Once marked, later offers of the same session skip it.
    if (!session->settled) {
        smartSortRecordFilledFolders(records, categories, session->sourceFolders, fr, store);
        SmartSortStorage(*store).writeMoveSession(records);
        journal.markSettled(session->sessionId);
    }
    pendingSessionId_ = session->sessionId;
    createdFolders_ = session->createdFolders;
    runSourceFolders_ = session->sourceFolders;
    setSmartSortMoveRecords(records);
    setSmartSortInterruptedRun(u"organize"_s);
    setSmartSortUndoReported(false);
    // Comes from the journal and can be higher than the number of records, since the run was cut
    // short.
    setSmartSortInterruptedPlannedCount(session->plannedCount);
    setSmartSortUndoAvailable(true);
    setSmartSortScanState(SmartSortScanState::OrganizeCompleted{int(records.size()), tagged});
    setSmartSortWizardStep(SmartSortWizardStep::summary);
    const QString n = QString::number(records.size());
    setSmartSortOrganizeStatusText(localized(u"Un tri interrompu a déplacé "_s + n + u" fichier(s) : il peut être annulé."_s,
                                             u"An interrupted sort moved "_s + n + u" file(s): it can be undone."_s));
    appendLog(localized(u"Tri Intelligent : tri interrompu retrouvé ("_s + n + u" fichier(s) déplacé(s))."_s,
                        u"Smart Sort: interrupted sort found ("_s + n + u" file(s) moved)."_s));
}

}  // namespace velmoras
