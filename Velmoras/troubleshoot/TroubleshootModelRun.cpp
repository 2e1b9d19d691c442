// The awaited routines of a troubleshooting run: repair candidates, repair approval and the step
// re-check, with the command records they share.
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/troubleshoot/engine/CommandStateMarkers.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"
#include "Velmoras/troubleshoot/engine/TroubleshootCommandRunner.h"
#include "Velmoras/troubleshoot/engine/LinuxWords.h"
#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"
#include "Velmoras/model/Localized.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

// Runs catalogue commands through one gate and turns what comes back into step results, history
// records, timeline entries and events kept by category. Probes, fixes and repair steps are first
// put into the form of catalogue lines; a line that cannot run here is read as not checked instead
// of failed, and the closing verdict builds on that difference. The two coroutines fetch the run's
// token before they suspend and test it after waiting, so a cancelled run's late answer is
// dropped. New sources discard the gate, so the next use builds one from them.
void TroubleshootModel::setSources(Sources sources) {
    sources_ = std::move(sources);
    gate_.reset();
    // A policy of its own (the tests') runs the catalogue of its table.
    if (sources_.policy) setDiagnosticCategories(diagnosticCatalog(sources_.policy->table()));
}

// Built on first use and kept until setSources resets it, so a reference obtained here must not be
// held across a change of sources. The shared shell executor serves as runner when the sources
// bring none.
const troubleshoot::CatalogCommandGate& TroubleshootModel::commandGate() {
    if (!gate_) {
        std::shared_ptr<troubleshoot::ShellCommandRunner> runner =
            sources_.commandRunner ? sources_.commandRunner : troubleshoot::shellExecutorRunner(ShellExecutor::shared());
        // The log callback holds a QPointer instead of this, so a line that arrives after the
        // model is destroyed is dropped.
        const QPointer<TroubleshootModel> self(this);
        gate_ = std::make_unique<troubleshoot::CatalogCommandGate>(
            std::move(runner), sources_.isDryRun,
            [self](const QString& line, bool isError) {
                if (self) self->appendLog(line, isError);
            },
            sources_.policy, sources_.programExists);
    }
    return *gate_;
}

// The command comes in separately from the step because smartRecheckStep passes one with the disk
// parameters already filled in, while admin rights, table and required programs still come from
// the step.
troubleshoot::CatalogLine TroubleshootModel::probeLine(const DiagnosticStep& step, const QString& command) {
    return {command, step.requiresAdmin, step.table, step.requiredPrograms};
}

troubleshoot::CatalogLine TroubleshootModel::fixLine(const AutoFix& fix) {
    return {fix.command, fix.requiresAdmin, fix.table, fix.requiredPrograms};
}

// Rights and table belong to the single step, but the required programs belong to the repair, so a
// step is held to the whole repair's program list even if it uses none of them itself.
troubleshoot::CatalogLine TroubleshootModel::repairStepLine(const DiagnosticRepair& repair, const CommandStep& step,
                                                            const QString& command) {
    return {command, step.requiresAdmin, step.table, repair.requiredPrograms};
}

// whyNotRunnable gives a reason when the line cannot run and nothing when it can, hence the
// negation. A question is let through before the gate is asked, since it is put to the user.
bool TroubleshootModel::stepRunnableHere(const DiagnosticStep& step) {
    if (step.userPrompt) return true;
    return !commandGate().whyNotRunnable(probeLine(step, step.command));
}

bool TroubleshootModel::autoFixRunnableHere(const AutoFix& fix) { return !commandGate().whyNotRunnable(fixLine(fix)); }

// One step that cannot run rules out the whole repair, so a repair is not offered as runnable when
// part of it would be refused. An empty step list passes.
bool TroubleshootModel::repairRunnableHere(const DiagnosticRepair& repair) {
    // The audio output trial and other engine-built offers have no steps of their own.
    for (const CommandStep& step : repair.steps) {
        if (commandGate().whyNotRunnable(repairStepLine(repair, step, step.command))) return false;
    }
    return true;
}

// An unknown id is not checkable. Two questions and no probe give true; two questions with one
// probe that cannot run give false; three probes of which one can run give true, and the other two
// may then end as not checked.
bool TroubleshootModel::categoryCheckableHere(const QString& categoryId) {
    if (categoryId == u"applications") return true;  // read natively, on every system
    const std::optional<DiagnosticCategory> category = categoryById(categoryId);
    if (!category) return false;
    // A category of questions only asks them; one with probes needs one of them to run here.
    bool hasProbe = false;
    for (const DiagnosticStep& step : category->diagnoseSteps) {
        if (step.userPrompt) continue;
        hasProbe = true;
        if (stepRunnableHere(step)) return true;
    }
    return !hasProbe;
}

// Turns a command's outcome into the step's verdict. A line that did not run is settled first,
// because it left no output or exit code worth evaluating; otherwise the step's evaluator key
// decides how the output is read.
DiagnosticStepResult TroubleshootModel::gradeProbe(const DiagnosticStep& step, const troubleshoot::CatalogCommandResult& ran,
                                                   const QString& output) {
    if (ran.unavailableReason) return DiagnosticStepResult::notChecked(*ran.unavailableReason);
    const DiagnosticStepResult graded = evaluateDiagnosticStepOutput(step.evaluatorKey, output, ran.result.exitCode);
    if (step.table != CommandTable::linuxDesktop) return graded;
    // A Linux line's verdict in this desktop's words ("display server", not WindowServer).
    const QString detail = troubleshoot::linuxWords(graded.detail(), pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s);
    // The detail can be replaced only by building a new result, so the kind is matched case by
    // case to keep the verdict itself unchanged. A kind not listed here goes back with its
    // original wording.
    if (graded.is<DiagnosticStepResult::Ok>()) return DiagnosticStepResult::ok(detail);
    if (graded.is<DiagnosticStepResult::Problem>()) return DiagnosticStepResult::problem(detail);
    if (graded.is<DiagnosticStepResult::Error>()) return DiagnosticStepResult::error(detail);
    if (graded.is<DiagnosticStepResult::NotChecked>()) return DiagnosticStepResult::notChecked(detail);
    return graded;
}

// Reduces an outcome to the three readings a history record knows. A question's command is read by
// its exit code alone, a probe by its grade, so a probe that exits with 0 but grades as a problem
// reads as failed. Problem and error both end as failed.
CommandReading TroubleshootModel::probeReading(const DiagnosticStep& step, const troubleshoot::CatalogCommandResult& ran,
                                             const QString& output) {
    if (ran.unavailableReason) return CommandReading::notChecked;
    if (step.userPrompt) return ran.result.exitCode == 0 ? CommandReading::ok : CommandReading::failed;
    const DiagnosticStepResult graded = gradeProbe(step, ran, output);
    if (graded.is<DiagnosticStepResult::Ok>()) return CommandReading::ok;
    if (graded.is<DiagnosticStepResult::NotChecked>()) return CommandReading::notChecked;
    return CommandReading::failed;
}

// The caller decides what counts as success, but a line that could not run overrides that flag and
// reads as not checked.
CommandReading TroubleshootModel::actionReading(const troubleshoot::CatalogCommandResult& ran, bool success) {
    if (ran.unavailableReason) return CommandReading::notChecked;
    return success ? CommandReading::ok : CommandReading::failed;
}

// Puts the same reason in the step result, the event list and the log. If a timeline entry was
// already opened for the step, its id must be passed so the entry is taken out and does not stay
// behind as running.
void TroubleshootModel::recordNotChecked(const QString& categoryId, const DiagnosticStep& step, const QString& detail,
                                         const std::optional<QUuid>& timelineId) {
    setStepResult(step.id, DiagnosticStepResult::notChecked(detail));
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepNotChecked(step.id, detail));
    appendLog(u"  ℹ "_s + localized(step.titleFR, step.titleEN) + u": "_s + detail);
    if (timelineId) removeSmartShellTimelineStep(categoryId, *timelineId);
}

// Works on a copy of the map and stores it back only when an entry was really removed; an unknown
// category or step id leaves the timeline untouched.
void TroubleshootModel::removeSmartShellTimelineStep(const QString& categoryId, const QUuid& stepId) {
    ShellTimelineMap timeline = smartTroubleshootShellTimeline();
    const auto list = timeline.find(categoryId);
    if (list == timeline.end()) return;
    const auto removed = std::remove_if(list->begin(), list->end(),
                                        [&stepId](const SmartShellTimelineStep& step) { return step.id == stepId; });
    if (removed == list->end()) return;
    list->erase(removed, list->end());
    setSmartTroubleshootShellTimeline(timeline);
}

// Has to be called before the action's outcome is recorded. Clearing last keeps a refusal of an
// earlier action from being taken for one of the action now starting.
void TroubleshootModel::noteActionStarted(const QString& categoryId) {
    RunActions& actions = runActions_[categoryId];
    ++actions.started;
    actions.last.reset();
}

// Relies on each refused action having been counted as started too. Three started and three not
// run gives false; three started and two not run gives true.
bool TroubleshootModel::anyActionRanHere(const QString& categoryId) const {
    const RunActions actions = runActions_.value(categoryId);
    return actions.started > actions.notRun;
}

// notRun counts every refusal, while namedNotRun keeps one entry per pair of titles. An action
// refused twice therefore adds 2 to the count but is named once in the closing verdict.
void TroubleshootModel::recordActionNotRunHere(const QString& categoryId, const ActionNotRunHere& action) {
    RunActions& actions = runActions_[categoryId];
    ++actions.notRun;
    actions.last = action;
    const bool named =
        std::any_of(actions.namedNotRun.cbegin(), actions.namedNotRun.cend(), [&](const ActionNotRunHere& a) {
            return a.titleFR == action.titleFR && a.titleEN == action.titleEN;
        });
    if (!named) actions.namedNotRun.append(action);
}

// Hands the latest refusal over and clears it, so a second call returns nothing until another one
// is recorded. The counts and the named list stay for the closing verdict.
std::optional<TroubleshootModel::ActionNotRunHere> TroubleshootModel::takeActionNotRunHere(const QString& categoryId) {
    const auto found = runActions_.find(categoryId);
    if (found == runActions_.end()) return std::nullopt;
    return std::exchange(found->last, std::nullopt);
}

// Chooses among three endings: something ran, everything started was refused, or nothing was
// refused and nothing ran. Titles are already distinct when they arrive, but several actions can
// name the same service, so services are filtered here.
void TroubleshootModel::appendClosingVerdict(const QString& categoryId) {
    const RunActions actions = runActions_.value(categoryId);
    QStringList namesFR;
    QStringList namesEN;
    QStringList services;
    for (const ActionNotRunHere& action : actions.namedNotRun) {
        namesFR.append(action.titleFR);
        namesEN.append(action.titleEN);
        if (action.service && !services.contains(*action.service)) services.append(*action.service);
    }
    // Writes one text both as an escalation event and as a log line. The last branch below does
    // without it and only logs, so a run in which no repair was tried adds no escalation event.
    const auto close = [&](const troubleshoot::Texts& text) {
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::escalation(text.fr, text.en));
        appendLog(u"  ℹ "_s + localized(text.fr, text.en));
    };
    // Both name lists grow together in the loop above, so testing the English one covers the
    // French one as well.
    const std::optional<troubleshoot::Texts> notRun =
        namesEN.isEmpty() ? std::nullopt : std::optional(troubleshoot::actionsNotRunHere(namesFR, namesEN));
    if (anyActionRanHere(categoryId)) {
        // A repair ran and the problem stayed: the apology, after the actions that never ran.
        if (notRun) close(*notRun);
        close(troubleshoot::escalationApology(commandGate().table()));
    } else if (notRun) {
        // Nothing could be tried here: no apology for repairs that never ran.
        close(troubleshoot::noRepairCouldRunHere(services));
        close(*notRun);
    } else {
        appendLog(u"  ℹ "_s + localized(troubleshoot::noRepairTried().fr, troubleshoot::noRepairTried().en));
    }
}

// A schedule from the sources takes the place of the Qt timer. The timer has the model as its
// context object, so it does not fire once the model is destroyed, and the waiting coroutine is
// then not resumed by it.
troubleshoot::Delay TroubleshootModel::delay(std::chrono::milliseconds duration) {
    if (sources_.schedule) return {sources_.schedule, duration};
    const QPointer<TroubleshootModel> self(this);
    return {[self](std::chrono::milliseconds wait, std::function<void()> resume) {
                if (self) QTimer::singleShot(wait, self.data(), std::move(resume));
            },
            duration};
}

troubleshoot::OutputLineHandler TroubleshootModel::logForwarder() {
    const QPointer<TroubleshootModel> self(this);
    return [self](const QString& line, bool fromStandardError) {
        if (self) self->appendLog(line, fromStandardError);
    };
}

// Trimming comes before the cut, so the 220 characters are not spent on surrounding blanks. With
// empty output and the error "denied\r\n", the joined text is a newline, "denied" and a newline,
// and the snippet is "denied".
QString TroubleshootModel::commandOutputSnippet(const QString& output, const QString& error) {
    QString joined = output + u'\n' + error;
    joined.replace(u"\r\n"_s, u"\n"_s);
    // A not-checked marker stays as printed: the technical details say it in words, in the
    // window's language when they are shown.
    return OutputParser::characterPrefix(OutputParser::trimWhitespace(joined), 220);
}

// The returned id is the handle for this entry: updateSmartShellTimelineStatus and
// removeSmartShellTimelineStep need it to close or remove the entry, which stays running until
// then.
QUuid TroubleshootModel::appendTimelineStep(const QString& categoryId, const QString& titleFR, const QString& titleEN) {
    ShellTimelineMap timeline = smartTroubleshootShellTimeline();
    SmartShellTimelineStep step(titleFR, titleEN, SmartShellStepStatus::running);
    timeline[categoryId].append(step);
    setSmartTroubleshootShellTimeline(timeline);
    return step.id;
}

// The state marker is parsed from the full output, not from the shortened snippet, so a marker
// beyond the snippet's limit still counts. Without an explicit reading, success decides between ok
// and failed; a caller whose line could not run must pass notChecked, or the record reads as
// failed.
QUuid TroubleshootModel::appendCommandRecord(const QString& categoryId, const QString& titleFR, const QString& titleEN,
                                             const QString& command, bool success, const CommandResult& result,
                                             bool exitedCleanly, std::optional<CommandReading> reading) {
    CommandHistoryMap history = smartTroubleshootCommandHistory();
    const TroubleshootCommandExecution record(
        titleFR, titleEN, command, success, parseCommandStateMarker(result.output, result.error, exitedCleanly),
        commandOutputSnippet(result.output, result.error),
        reading.value_or(success ? CommandReading::ok : CommandReading::failed));
    history[categoryId].append(record);
    setSmartTroubleshootCommandHistory(history);
    return record.id;
}

// Brings the timeline entry and the history record in line with the user's answer. The timeline is
// updated first and in all cases, even when the record is missing or stays as not checked.
void TroubleshootModel::settleQuestionAnswer(const QString& categoryId, const QUuid& timelineId, const QUuid& recordId,
                                             bool problem) {
    updateSmartShellTimelineStatus(categoryId, timelineId, !problem);
    CommandHistoryMap history = smartTroubleshootCommandHistory();
    const auto list = history.find(categoryId);
    if (list == history.end()) return;
    for (TroubleshootCommandExecution& record : *list) {
        if (record.id != recordId) continue;
        // A record the run read as not checked (its line could not run here) stays so.
        if (record.reading == CommandReading::notChecked) return;
        record.success = !problem;
        record.reading = problem ? CommandReading::failed : CommandReading::ok;
        setSmartTroubleshootCommandHistory(history);
        return;
    }
}

// Tried repairs are left out for this problem key alone, so a repair tried for one problem can
// still be offered for another it addresses. Lower risk comes first, then the title in the current
// language; full ties keep their catalogue order.
QList<DiagnosticRepair> TroubleshootModel::smartCandidateRepairs(const DiagnosticCategory& category,
                                                                 const QString& categoryId,
                                                                 const QString& problemKey) const {
    const QSet<QUuid> tried = smartTroubleshootTriedRepairsByProblemKeyByCategory.value(categoryId).value(problemKey);
    QList<DiagnosticRepair> candidates;
    for (const DiagnosticRepair& repair : category.repairs) {
        if (repair.addressesProblems.contains(problemKey) && !tried.contains(repair.id)) candidates.append(repair);
    }
    const bool french = currentLanguageCode() == u"fr";
    std::stable_sort(candidates.begin(), candidates.end(), [french](const DiagnosticRepair& a, const DiagnosticRepair& b) {
        if (a.risk != b.risk) return a.risk < b.risk;
        const QString& ta = french ? a.titleFR : a.titleEN;
        const QString& tb = french ? b.titleFR : b.titleEN;
        // Code-point order of the canonically equivalent forms, case-sensitive, no locale.
        return ta.normalized(QString::NormalizationForm_C).toUcs4() < tb.normalized(QString::NormalizationForm_C).toUcs4();
    });
    return candidates;
}

// Must use the same category and problem key as smartCandidateRepairs, or the repair is offered
// again. The ids form a set, so marking one twice changes nothing.
void TroubleshootModel::smartMarkRepairTried(const QUuid& repairId, const QString& categoryId,
                                             const QString& problemKey) {
    smartTroubleshootTriedRepairsByProblemKeyByCategory[categoryId][problemKey].insert(repairId);
}

// Publishes the repair and the waiting state, then suspends until resolvePendingRepairApproval
// calls the stored continuation. The parameters are taken by value because the coroutine still
// uses them after the wait, when a caller's references could be gone.
troubleshoot::Task<SmartApprovalDecision> TroubleshootModel::smartRequestUserApproval(DiagnosticRepair repair,
                                                                                      QString categoryId) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    PendingRepairMap pending = smartTroubleshootPendingRepair();
    pending.insert(categoryId, repair);
    setSmartTroubleshootPendingRepair(pending);
    appendSmartTroubleshootEvent(categoryId,
                                 TroubleshootEvent::repairSuggested(repair.id, repair.titleFR, repair.titleEN, repair.risk));
    // Has to be read before the waiting state is written below, which would overwrite it.
    const std::optional<SmartTroubleshootState> remembered =
        smartTroubleshootStates().contains(categoryId) ? std::optional(smartTroubleshootStates().value(categoryId))
                                                      : std::nullopt;
    SmartTroubleshootStateMap states = smartTroubleshootStates();
    states.insert(categoryId, SmartTroubleshootState::waitingForUser(repair.id));
    setSmartTroubleshootStates(states);

    const QPointer<TroubleshootModel> self(this);
    // Awaitables are named locals: GCC 12 mishandles temporaries inside co_await expressions.
    troubleshoot::OneShot<SmartApprovalDecision> answer{
        [self, categoryId](std::function<void(SmartApprovalDecision)> resume) {
            if (!self) return;
            // An older waiting approval (one run per category should never leave one) ends first.
            if (auto older = self->smartTroubleshootContinuations.take(categoryId)) older(SmartApprovalDecision::cancelled);
            self->smartTroubleshootContinuations.insert(categoryId, std::move(resume));
        }};
    const SmartApprovalDecision decision = co_await answer;
    // Leaves before the state map is touched, so whatever state the cancellation set is not
    // replaced by the remembered one.
    if (token && token->isCancelled()) co_return SmartApprovalDecision::cancelled;
    // Only a running state is put back. Had the category been in another state, or in none, the
    // waiting state stays until other code changes it.
    if (remembered && remembered->is<SmartTroubleshootState::Running>()) {
        SmartTroubleshootStateMap after = smartTroubleshootStates();
        after.insert(categoryId, *remembered);
        setSmartTroubleshootStates(after);
    }
    // A cancelled decision ends the whole run, as a cancelled answer does.
    if (token && decision == SmartApprovalDecision::cancelled) token->cancel();
    co_return decision;
}

// Taking the continuation out first makes a second answer to the same request a no-op. The pending
// repair is removed before the call, because the resumed run may go on at once and suggest its
// next repair under the same category, which a later removal would wipe out.
void TroubleshootModel::resolvePendingRepairApproval(const QString& categoryId, bool approved) {
    auto continuation = smartTroubleshootContinuations.take(categoryId);
    if (!continuation) return;
    PendingRepairMap pending = smartTroubleshootPendingRepair();
    pending.remove(categoryId);
    setSmartTroubleshootPendingRepair(pending);
    continuation(approved ? SmartApprovalDecision::approved : SmartApprovalDecision::declined);
}

// Runs one step's probe again and returns true for an Ok grade alone; a problem, a line that could
// not run and a cancelled run all give false.
troubleshoot::Task<bool> TroubleshootModel::smartRecheckStep(DiagnosticStep step, QString categoryId) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::recheck(step.id, step.titleFR, step.titleEN));
    DiagnosticStepResultMap results = diagnosticStepResults();
    results.insert(step.id, DiagnosticStepResult::running());
    setDiagnosticStepResults(results);
    const QString titleFR = u"Re-vérification: "_s + step.titleFR;
    const QString titleEN = u"Re-check: "_s + step.titleEN;
    const QUuid timelineId = appendTimelineStep(categoryId, titleFR, titleEN);

    // The pause goes on even when the run is cancelled meanwhile.
    troubleshoot::Delay pause = delay(std::chrono::milliseconds(500));
    co_await pause;

    // The parameters go into a copy, so the step keeps its placeholders, while the history record
    // shows the command as it was run.
    QString command = step.command;
    const QMap<QString, QString> parameters = diagnosticDiskTargetParameters(categoryId);
    if (!parameters.isEmpty()) command = substituteParameters(command, parameters);

    troubleshoot::Task<troubleshoot::CatalogCommandResult> running = runCatalogCommand(probeLine(step, command));
    const troubleshoot::CatalogCommandResult ran = co_await running;
    // The late result of a cancelled run changes nothing.
    if (token && token->isCancelled()) co_return false;

    // The record's success follows the exit code, while its reading, the timeline and the event
    // follow the grade. A probe that exits with 0 and grades as a problem is thus stored with
    // success true and reading failed.
    const bool exitedCleanly = ran.result.exitCode == 0;
    appendCommandRecord(categoryId, titleFR, titleEN, command, exitedCleanly, ran.result, exitedCleanly,
                        probeReading(step, ran, ran.result.output));
    const DiagnosticStepResult graded = gradeProbe(step, ran, ran.result.output);
    // Fetched afresh because other steps may have stored results during the waits; writing back
    // the copy from before them would undo those.
    results = diagnosticStepResults();
    results.insert(step.id, graded);
    setDiagnosticStepResults(results);
    const bool ok = graded.is<DiagnosticStepResult::Ok>();
    updateSmartShellTimelineStatus(categoryId, timelineId, ok);
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::recheckResult(step.id, ok, graded.detail()));
    co_return ok;
}

}  // namespace velmoras
