// The diagnosis of a category: its start, the step loop and its summary.
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"

#include <algorithm>

#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {


// Counts the steps that carry no question. runSmartDiagnosis compares this with the number of
// unchecked steps to tell whether anything was checked at all.
int probeCount(const DiagnosticCategory& category) {
    return int(std::count_if(category.diagnoseSteps.cbegin(), category.diagnoseSteps.cend(),
                             [](const DiagnosticStep& step) { return !step.userPrompt; }));
}

// The two waiting states count too: a run that waits for an answer is suspended, not over, and
// must not be replaced by a new one.
bool isUnderWay(const SmartTroubleshootState& state) {
    return state.is<SmartTroubleshootState::Running>() || state.is<SmartTroubleshootState::WaitingForUser>() ||
           state.is<SmartTroubleshootState::WaitingForPrompt>();
}

}  // namespace

// Returns a copy of the first category with this id, or nothing for an unknown id, in which case
// the callers simply return.
std::optional<DiagnosticCategory> TroubleshootModel::categoryById(const QString& categoryId) const {
    for (const DiagnosticCategory& category : diagnosticCategories()) {
        if (category.id == categoryId) return category;
    }
    return std::nullopt;
}

// A category that was never started has no entry and reads as idle.
SmartTroubleshootState TroubleshootModel::stateOf(const QString& categoryId) const {
    return smartTroubleshootStates().value(categoryId, SmartTroubleshootState::idle());
}

// The map is copied, changed and handed back whole, so the change passes through the property's
// setter. setStepResult and the resets below work the same way.
void TroubleshootModel::setState(const QString& categoryId, const SmartTroubleshootState& state) {
    SmartTroubleshootStateMap states = smartTroubleshootStates();
    states.insert(categoryId, state);
    setSmartTroubleshootStates(states);
}

void TroubleshootModel::setStepResult(const QUuid& stepId, const DiagnosticStepResult& result) {
    DiagnosticStepResultMap results = diagnosticStepResults();
    results.insert(stepId, result);
    setDiagnosticStepResults(results);
}

// With no token registered there is nothing to cancel, and the answer is false.
bool TroubleshootModel::isCancelled(const QString& categoryId) const {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    return token && token->isCancelled();
}

// Clears what the previous run left for this category and returns a fresh token that identifies
// the new one. The old task is cancelled first. Callers register their own cancellation token
// after this call, since one registered earlier would be cancelled here.
QUuid TroubleshootModel::resetForRun(const QString& categoryId, SmartTroubleshootMode mode, int totalSteps,
                                     bool clearFolder) {
    if (CancellationTokenPtr old = smartTroubleshootTasks.take(categoryId)) old->cancel();
    smartTroubleshootTaskTokens.remove(categoryId);
    const QUuid runToken = QUuid::createUuid();
    // Replacing the token disowns the old run: when that run wakes up and reaches endAbandonedRun,
    // its token no longer matches and it leaves the new run's state alone.
    smartTroubleshootTaskTokens.insert(categoryId, runToken);

    TroubleshootModeMap modes = smartTroubleshootModeByCategory();
    modes.insert(categoryId, mode);
    setSmartTroubleshootModeByCategory(modes);
    // The total is at least 1, so a category without steps shows 0 of 1 and not 0 of 0.
    setState(categoryId, SmartTroubleshootState::running(0, std::max(totalSteps, 1)));
    TroubleshootEventsMap events = smartTroubleshootEvents();
    // Events, command history and timeline keep an empty entry for the category, whereas pending
    // questions, pending repairs and the active branch lose theirs.
    events.insert(categoryId, {});
    setSmartTroubleshootEvents(events);
    PendingRepairMap repairs = smartTroubleshootPendingRepair();
    // remove() tells whether there was an entry, so the setter is called only when something
    // really changed.
    if (repairs.remove(categoryId)) setSmartTroubleshootPendingRepair(repairs);
    PendingPromptMap prompts = smartTroubleshootPendingPrompt();
    if (prompts.remove(categoryId)) setSmartTroubleshootPendingPrompt(prompts);
    ActiveBranchMap branches = smartTroubleshootActiveBranch();
    if (branches.remove(categoryId)) setSmartTroubleshootActiveBranch(branches);
    CommandHistoryMap history = smartTroubleshootCommandHistory();
    history.insert(categoryId, {});
    setSmartTroubleshootCommandHistory(history);
    ShellTimelineMap timeline = smartTroubleshootShellTimeline();
    timeline.insert(categoryId, {});
    setSmartTroubleshootShellTimeline(timeline);
    // A normal diagnosis starts without a folder. A forced resolution passes false and keeps the
    // chosen folder together with its permission check.
    if (clearFolder) {
        TextMap folders = smartTroubleshootSelectedFolderPaths();
        if (folders.remove(categoryId)) setSmartTroubleshootSelectedFolderPaths(folders);
        FolderPermissionCheckMap checks = smartTroubleshootFolderPermissionChecks();
        if (checks.remove(categoryId)) setSmartTroubleshootFolderPermissionChecks(checks);
        // Moving the number on lets a folder probe begun before the reset be told apart from later
        // ones.
        ++folderProbeGenerations_[categoryId];
    }
    // The tried repairs and the attempt counts belong to a single run, so a repair used last time
    // can be offered again.
    smartTroubleshootTriedRepairsByProblemKeyByCategory.insert(categoryId, {});
    runActions_.remove(categoryId);
    AttemptsByProblemKeyMap attempts = smartTroubleshootAttemptsByProblemKeyByCategory();
    attempts.insert(categoryId, {});
    setSmartTroubleshootAttemptsByProblemKeyByCategory(attempts);
    return runToken;
}

// Returns a cancelled category to idle. With logged set to true, the cancellation message has
// already been written and is not repeated.
void TroubleshootModel::endAbandonedRun(const QString& categoryId, const QUuid& runToken, bool logged) {
    // Only the run that still owns the category may touch it. A later run has put in another
    // token, and a removed entry reads as a null id, so in both cases an outdated run stops here.
    if (smartTroubleshootTaskTokens.value(categoryId) != runToken) return;
    if (!logged) {
        appendLog(localized(u"  ℹ Diagnostic annulé par l'utilisateur."_s, u"  ℹ Diagnostics cancelled by user."_s));
    }
    // The run that asked is over, so a repair or question still waiting for an answer is withdrawn
    // with it.
    PendingRepairMap repairs = smartTroubleshootPendingRepair();
    if (repairs.remove(categoryId)) setSmartTroubleshootPendingRepair(repairs);
    PendingPromptMap prompts = smartTroubleshootPendingPrompt();
    if (prompts.remove(categoryId)) setSmartTroubleshootPendingPrompt(prompts);
    setState(categoryId, SmartTroubleshootState::idle());
}

// Ends in one of three ways once a run may start: the applications category is finished on the
// spot, a category that cannot be checked here is reported as such, and any other is handed to
// runSmartDiagnosis. The first two still go through resetForRun and release the slot themselves,
// because no coroutine will do it for them.
void TroubleshootModel::startSmartDiagnosis(const QString& categoryId) {
    const std::optional<DiagnosticCategory> found = categoryById(categoryId);
    if (!found) return;
    const DiagnosticCategory& category = *found;
    // The disk probes take their parameters from the selected target, so nothing is reset or
    // started without one.
    if (categoryId == u"disk") {
        refreshDiagnosticDiskTargets();
        if (!selectedDiagnosticDiskTarget()) {
            appendLog(localized(u"Aucun disque sélectionné pour le diagnostic Disque."_s,
                                u"No disk selected for Disk diagnostics."_s),
                      true);
            return;
        }
    }
    // Tested before resetForRun, which would otherwise cancel the run in progress.
    if (isUnderWay(stateOf(categoryId))) return;
    const int total = int(category.diagnoseSteps.size());
    // The final true also drops the folder chosen in an earlier run.
    const QUuid runToken = resetForRun(categoryId, SmartTroubleshootMode::normal, total, true);

    // Refreshing the list of open applications is the whole diagnosis here; the category's steps
    // are not walked.
    if (categoryId == u"applications") {
        refreshDiagnosticRunningApps();
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryNoProblem());
        appendLog(localized(u"  ✅ Liste des applications ouvertes mise à jour."_s, u"  ✅ Open apps list updated."_s));
        finishSmartDiagnosis(categoryId, category, true);
        releaseSmartTaskSlot(categoryId, runToken);
        return;
    }

    if (!categoryCheckableHere(categoryId)) {
        // Nothing of this category can be checked here: no diagnosis, said at once.
        appendLog(localized(u"=== Dépannage intelligent: "_s + category.titleFR + u" ==="_s,
                            u"=== Smart troubleshooting: "_s + category.titleEN + u" ==="_s));
        DiagnosticStepResultMap results = diagnosticStepResults();
        // Only probes are marked as not checked. A question has no such verdict and goes back to
        // pending.
        for (const DiagnosticStep& step : category.diagnoseSteps) {
            results.insert(step.id, step.userPrompt ? DiagnosticStepResult::pending()
                                                    : DiagnosticStepResult::notChecked(troubleshoot::notCheckedText()));
        }
        setDiagnosticStepResults(results);
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryNotChecked(probeCount(category)));
        appendLog(u"  ℹ "_s + localized(troubleshoot::categoryNotChecked().fr, troubleshoot::categoryNotChecked().en));
        finishSmartDiagnosis(categoryId, category, true);
        releaseSmartTaskSlot(categoryId, runToken);
        return;
    }

    // Every step is set to pending before the first one runs, so no result of an earlier run stays
    // visible beside the new ones. The map is filled first and set once.
    DiagnosticStepResultMap results = diagnosticStepResults();
    for (const DiagnosticStep& step : category.diagnoseSteps) results.insert(step.id, DiagnosticStepResult::pending());
    setDiagnosticStepResults(results);
    DiagnosticRepairResultMap repairs = diagnosticRepairResults();
    for (const DiagnosticRepair& repair : category.repairs) repairs.insert(repair.id, ActionRunState::idle());
    setDiagnosticRepairResults(repairs);
    appendLog(localized(u"=== Dépannage intelligent: "_s + category.titleFR + u" ==="_s,
                        u"=== Smart troubleshooting: "_s + category.titleEN + u" ==="_s));
    // Registered before the start, so the run can be cancelled even before its first step.
    const CancellationTokenPtr task = CancellationToken::create();
    smartTroubleshootTasks.insert(categoryId, task);
    // category refers to a local of this method that is gone after the return. The coroutine can
    // use it only because its parameters are copies.
    troubleshoot::startDetached(runSmartDiagnosis(category, categoryId, runToken, task));
}

// Lets a coroutine wait for the command gate, which answers through a callback. If the model is
// gone when the wait begins, nothing is run and the coroutine is not resumed.
troubleshoot::Task<troubleshoot::CatalogCommandResult> TroubleshootModel::runCatalogCommand(troubleshoot::CatalogLine line) {
    const QPointer<TroubleshootModel> self(this);
    const troubleshoot::OutputLineHandler forward = logForwarder();
    troubleshoot::OneShot<troubleshoot::CatalogCommandResult> running{
        [self, line, forward](std::function<void(troubleshoot::CatalogCommandResult)> resume) {
            if (self) self->commandGate().run(line, forward, std::move(resume));
        }};
    const troubleshoot::CatalogCommandResult ran = co_await running;
    co_return ran;
}

// The counterpart of runCatalogCommand for scripts the engine builds itself, such as the write
// check and the output trial. admin only selects which entry of the gate runs the script; the
// result comes back the same way.
troubleshoot::Task<CommandResult> TroubleshootModel::runEngineScript(QString script, bool admin) {
    const QPointer<TroubleshootModel> self(this);
    const troubleshoot::OutputLineHandler forward = logForwarder();
    troubleshoot::OneShot<CommandResult> running{[self, script, admin, forward](std::function<void(CommandResult)> resume) {
        if (!self) return;
        if (admin) {
            self->commandGate().runOwnAdminScript(script, forward, std::move(resume));
        } else {
            self->commandGate().runOwnScript(script, forward, std::move(resume));
        }
    }};
    const CommandResult ran = co_await running;
    co_return ran;
}

// Walks the steps in order until one leads to a problem, then follows that problem's branches and
// stops, resolved or not. Steps that are fine, not checked or in error let the loop go on. Each
// wait on a command, sound check or branch is followed by a cancellation test, and the flags below
// decide whether a summary is still due after the loop.
troubleshoot::Task<void> TroubleshootModel::runSmartDiagnosis(DiagnosticCategory category, QString categoryId,
                                                             QUuid runToken, CancellationTokenPtr task) {
    // Holds problem keys and not steps, so two steps that fail under the same key count as one
    // problem in the summary.
    QSet<QString> unresolved;
    QSet<QUuid> notChecked;  // probes that could not run here
    const int total = int(category.diagnoseSteps.size());
    bool stopped = false;       // cancelled: no summary
    bool finished = false;      // the category was finished on the way
    bool cancelLogged = false;  // the user's cancellation was already logged
    const auto title = [this](const DiagnosticStep& step) { return localized(step.titleFR, step.titleEN); };
    // Keeps the stored result, the event and the log line of a step in agreement. It leaves the
    // timeline to the caller.
    const auto markStep = [&](const DiagnosticStep& step, bool ok, const QString& detail) {
        setStepResult(step.id, ok ? DiagnosticStepResult::ok(detail) : DiagnosticStepResult::problem(detail));
        appendSmartTroubleshootEvent(categoryId, ok ? TroubleshootEvent::stepOK(step.id, detail)
                                                    : TroubleshootEvent::stepProblem(step.id, detail));
        appendLog((ok ? u"  ✓ "_s : u"  ⚠ "_s) + title(step) + u": "_s + detail);
    };
    // Setting finished stops the summary after the loop from closing the category a second time.
    // The caller still has to break.
    const auto finishResolved = [&] {
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryAllClear());
        finishSmartDiagnosis(categoryId, category, true);
        finished = true;
    };
    // The task begins on a later turn of the main loop, after its start has returned.
    troubleshoot::Delay firstTurn = delay(std::chrono::milliseconds(0));
    co_await firstTurn;

    for (int i = 0; i < total; ++i) {
        // Catches a cancellation on the paths that reach the next step by continue.
        if (task->isCancelled()) {
            stopped = true;
            break;
        }
        const DiagnosticStep step = category.diagnoseSteps.at(i);
        setState(categoryId, SmartTroubleshootState::running(i, total));
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepStarted(step.id, step.titleFR, step.titleEN));
        if (!step.userPrompt) {
            // Asked with the catalog command as written, before any disk parameter is filled in. A
            // probe that cannot run gets no timeline row, hence the nullopt. Question steps are
            // not filtered here, because the user can still answer when the command cannot run.
            if (const std::optional<QString> reason = commandGate().whyNotRunnable(probeLine(step, step.command))) {
                recordNotChecked(categoryId, step, *reason, std::nullopt);
                notChecked.insert(step.id);
                continue;
            }
        }
        setStepResult(step.id, DiagnosticStepResult::running());
        const QUuid timelineId = appendTimelineStep(categoryId, step.titleFR, step.titleEN);
        QString command = step.command;
        // An empty map means there is nothing to fill in, and the command is used as it stands.
        const QMap<QString, QString> parameters = diagnosticDiskTargetParameters(categoryId);
        if (!parameters.isEmpty()) command = substituteParameters(command, parameters);

        troubleshoot::Task<troubleshoot::CatalogCommandResult> probe = runCatalogCommand(probeLine(step, command));
        const troubleshoot::CatalogCommandResult ran = co_await probe;
        // What a cancelled probe returned is dropped: it is neither recorded nor graded.
        if (task->isCancelled()) {
            stopped = true;
            break;
        }
        // Goes into the command record and the first timeline status. The verdict of a probe comes
        // from gradeProbe instead, which also gets the output.
        const bool exitedCleanly = ran.result.exitCode == 0;
        // The id is kept so that settleQuestionAnswer can return to this record once the user has
        // answered.
        const QUuid recordId = appendCommandRecord(categoryId, step.titleFR, step.titleEN, command, exitedCleanly,
                                                   ran.result, exitedCleanly, probeReading(step, ran, ran.result.output));

        // The problem key the step leads to, with the chosen option's labels.
        std::optional<QString> problemKey;
        std::optional<QString> choiceFR;
        std::optional<QString> choiceEN;

        if (step.userPrompt && step.evaluatorKey == soundTestKey && !soundTestPlayed(ran.result)) {
            // "Did you hear the sound?" is never asked about a sound that did not play: a line
            // that cannot run here leaves the step not checked, a player that failed is the
            // problem the question would have confirmed.
            if (const std::optional<QString> reason = soundNotCheckedReason(ran)) {
                recordNotChecked(categoryId, step, *reason, timelineId);
                notChecked.insert(step.id);
                continue;
            }
            // From here the step is treated like a confirmed problem: the key set below sends it
            // to the repair branches without a question.
            updateSmartShellTimelineStatus(categoryId, timelineId, false);
            markStep(step, false, soundNotPlayedText());
            problemKey = step.evaluatorKey;
        } else if (step.userPrompt) {
            // A first status taken from the exit code, since the answer is not known yet.
            // settleQuestionAnswer is called for this row once it is.
            updateSmartShellTimelineStatus(categoryId, timelineId, exitedCleanly);
            if (ran.unavailableReason) appendLog(u"  ℹ "_s + title(step) + u": "_s + *ran.unavailableReason);
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAsked(step.id, step.userPrompt->questionFR,
                                                                                        step.userPrompt->questionEN));
            troubleshoot::Task<std::optional<SmartPromptResponse>> asking =
                askSmartQuestion(categoryId, step.id, *step.userPrompt);
            const std::optional<SmartPromptResponse> response = co_await asking;
            if (!response) {
                stopped = true;
                break;
            }
            // A yes/no question and a list of choices are logged as different events. A choice is
            // logged only if its label exists in both languages.
            if (response->answeredYes) {
                appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAnswer(step.id, *response->answeredYes));
            } else if (response->selectedChoiceFR && response->selectedChoiceEN) {
                appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptChoice(step.id, *response->selectedChoiceFR,
                                                                                             *response->selectedChoiceEN));
            }
            // For this one question the user's word is compared with a real sound test before the
            // step is settled.
            const bool audioTestStep = categoryId == u"audio" && step.evaluatorKey == u"audio.issue_type_user";
            const UserPrompt::PromptOutcome& outcome = response->outcome;
            if (outcome.is<UserPrompt::PromptOutcome::Cancelled>()) {
                appendLog(localized(u"  ℹ Diagnostic annulé par l'utilisateur."_s, u"  ℹ Diagnostics cancelled by user."_s));
                // Tells the end of the method that the message is already in the log. The task
                // itself is not cancelled by this answer, so the flag is also what brings the
                // category back to idle.
                cancelLogged = true;
                stopped = true;
                break;
            }
            // One such answer ends the whole diagnosis: the remaining steps are not run and stay
            // pending.
            if (outcome.is<UserPrompt::PromptOutcome::Resolved>()) {
                settleQuestionAnswer(categoryId, timelineId, recordId, false);
                markStep(step, true, localized(u"Confirmé par l'utilisateur"_s, u"Confirmed by user"_s));
                finishResolved();
                break;
            }
            if (outcome.is<UserPrompt::PromptOutcome::ContinueFlow>()) {
                if (audioTestStep) {
                    troubleshoot::Task<bool> sound = smartRunAudioEntrySoundCheck(categoryId, step);
                    const bool heard = co_await sound;
                    // Tested before heard is used, because a cancelled check says nothing about
                    // the sound.
                    if (task->isCancelled()) {
                        stopped = true;
                        break;
                    }
                    if (heard) {
                        const QString detail = localized(u"Son entendu au test d'entrée"_s, u"Sound heard during entry test"_s);
                        setStepResult(step.id, DiagnosticStepResult::ok(detail));
                        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepOK(step.id, detail));
                        appendLog(u"  ✓ Audio: "_s + detail);
                        finishResolved();
                        break;
                    }
                }
                settleQuestionAnswer(categoryId, timelineId, recordId, false);
                markStep(step, true, localized(u"Réponse utilisateur"_s, u"User response"_s));
                continue;
            }
            // A plain problem goes under the step's own key, while a ProblemKey outcome brings one
            // with it. The pointer is used without a test, which relies on Cancelled, Resolved and
            // ContinueFlow having been handled above; a new kind of outcome must be handled before
            // this line.
            const QString key = outcome.is<UserPrompt::PromptOutcome::Problem>()
                                    ? step.evaluatorKey
                                    : outcome.as<UserPrompt::PromptOutcome::ProblemKey>()->key;
            // Crackling is left out because a sound that is heard can still crackle. For the other
            // audio complaints, a test sound that is heard outweighs the answer and closes the
            // category as resolved.
            if (audioTestStep && key != u"audio.crackle_user") {
                troubleshoot::Task<bool> sound = smartRunAudioEntrySoundCheck(categoryId, step);
                const bool heard = co_await sound;
                if (task->isCancelled()) {
                    stopped = true;
                    break;
                }
                if (heard) {
                    const QString detail = localized(u"Son entendu au test d'entrée"_s, u"Sound heard during entry test"_s);
                    setStepResult(step.id, DiagnosticStepResult::ok(detail));
                    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepOK(step.id, detail));
                    appendLog(u"  ✓ Audio: "_s + detail);
                    finishResolved();
                    break;
                }
            }
            // Settled only now, since the sound test above could still have overturned the
            // complaint. The true marks a problem, where the accepted answers pass false.
            settleQuestionAnswer(categoryId, timelineId, recordId, true);
            markStep(step, false, localized(u"Problème confirmé par l'utilisateur"_s, u"Issue confirmed by user"_s));
            problemKey = key;
            // The labels stay empty after a yes/no question; after a choice they go to the
            // branches along with the key.
            choiceFR = response->selectedChoiceFR;
            choiceEN = response->selectedChoiceEN;
        } else {
            const DiagnosticStepResult graded = gradeProbe(step, ran, ran.result.output);
            // A command that did run can still turn out to have checked nothing. The timeline row
            // exists by now, so its id is passed on, unlike in the test before the run.
            if (const auto* unchecked = graded.as<DiagnosticStepResult::NotChecked>()) {
                recordNotChecked(categoryId, step, unchecked->detail, timelineId);
                notChecked.insert(step.id);
                continue;
            }
            setStepResult(step.id, graded);
            if (const auto* ok = graded.as<DiagnosticStepResult::Ok>()) {
                updateSmartShellTimelineStatus(categoryId, timelineId, true);
                appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepOK(step.id, ok->detail));
                appendLog(u"  ✓ "_s + title(step) + u": "_s + ok->detail);
                continue;
            }
            // An error counts as unresolved but starts no branch, because the probe failed to give
            // a verdict that a repair could answer. The later steps still run.
            if (const auto* error = graded.as<DiagnosticStepResult::Error>()) {
                updateSmartShellTimelineStatus(categoryId, timelineId, false);
                appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepError(step.id, error->detail));
                appendLog(u"  ✗ "_s + title(step) + u": "_s + error->detail, true);
                unresolved.insert(step.evaluatorKey);
                continue;
            }
            const auto* problem = graded.as<DiagnosticStepResult::Problem>();
            // A grade that is none of the four kinds tested here only sets the timeline status; it
            // starts no branch and is not counted in the summary.
            if (!problem) {
                updateSmartShellTimelineStatus(categoryId, timelineId, exitedCleanly);
                continue;
            }
            updateSmartShellTimelineStatus(categoryId, timelineId, false);
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepProblem(step.id, problem->detail));
            appendLog(u"  ⚠ "_s + title(step) + u": "_s + problem->detail);
            problemKey = step.evaluatorKey;
        }

        // The key is always set at this point: the silent test sound, the confirmed question and
        // the failed probe each assign it, and the other paths have left by continue or break.
        troubleshoot::Task<bool> walk = smartFollowBranches(category, step, categoryId, *problemKey, choiceFR, choiceEN);
        const bool resolved = co_await walk;
        if (task->isCancelled()) {
            stopped = true;
            break;
        }
        if (resolved) {
            finishResolved();
            break;
        }
        unresolved.insert(*problemKey);
        // Replaces the detail found by the probe, since repairs have been offered since then and
        // the problem is still there.
        setStepResult(step.id, DiagnosticStepResult::problem(localized(u"Le problème persiste selon l'utilisateur"_s,
                                                                       u"Issue still persists according to user"_s)));
        // One problem per run: the steps after this one are not run. The summary can still count
        // more than one, because earlier errors are in the set too.
        break;
    }

    // Only a run that came to its own end, without being stopped or already closed, gets a
    // summary.
    if (!stopped && !finished && !task->isCancelled()) {
        const int uncheckedCount = int(notChecked.size());
        if (uncheckedCount > 0) appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryNotChecked(uncheckedCount));
        // True only if no probe gave a result and the category has no questions. With three
        // probes, all unchecked, it holds; add one question and it does not, because the user's
        // answer was a check of its own.
        const bool nothingChecked = uncheckedCount > 0 && uncheckedCount == probeCount(category) &&
                                    std::none_of(category.diagnoseSteps.cbegin(), category.diagnoseSteps.cend(),
                                                 [](const DiagnosticStep& step) { return bool(step.userPrompt); });
        // Kept apart from the next case, so that "everything looks operational" is not announced
        // when nothing was looked at.
        if (unresolved.isEmpty() && nothingChecked) {
            appendLog(u"  ℹ "_s + localized(troubleshoot::categoryNotChecked().fr, troubleshoot::categoryNotChecked().en));
            finishSmartDiagnosis(categoryId, category, true);
        } else if (unresolved.isEmpty()) {
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryNoProblem());
            appendLog(localized(u"  ✅ Tout semble opérationnel: aucune anomalie détectée."_s,
                                u"  ✅ Everything looks operational: no anomaly detected."_s));
            // The good verdict covers only what was checked, so the number of skipped steps is
            // added to it.
            if (uncheckedCount > 0) appendLog(u"  ℹ "_s + localized(troubleshoot::uncheckedCount(uncheckedCount).fr, troubleshoot::uncheckedCount(uncheckedCount).en));
            finishSmartDiagnosis(categoryId, category, true);
        } else {
            // The number of distinct problem keys: two errors under one key and a problem under
            // another give 2.
            const int count = int(unresolved.size());
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryProblemsRemain(count));
            appendLog(localized(u"  ⚠ "_s + QString::number(count) + u" problème(s) non résolu(s)"_s,
                                u"  ⚠ "_s + QString::number(count) + u" unresolved issue(s)"_s));
            if (uncheckedCount > 0) appendLog(u"  ℹ "_s + localized(troubleshoot::uncheckedCount(uncheckedCount).fr, troubleshoot::uncheckedCount(uncheckedCount).en));
            // The apology is for repairs that were tried and failed, never for a problem no
            // repair was run for or could run for here.
            appendClosingVerdict(categoryId);
            finishSmartDiagnosis(categoryId, category, false);
        }
    }
    // A run the user's own cancelled answer ended (its task is still the registered one) goes
    // back to idle instead of staying shown as running.
    if (task->isCancelled() || cancelLogged) endAbandonedRun(categoryId, runToken, cancelLogged);
    // Comes after endAbandonedRun, which acts only while this run's token is still the registered
    // one.
    releaseSmartTaskSlot(categoryId, runToken);
}

}  // namespace velmoras
