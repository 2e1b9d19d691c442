// The screen's answers to a waiting run: questions, problem change and cancel.
#include "Velmoras/troubleshoot/TroubleshootModel.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Ends the wait of a diagnosis run suspended on a question or a repair approval, either by handing
// it the user's answer or by cancelling it. Runs are parked as continuations keyed by category;
// each handler takes the continuation out of its map before calling it, so one wait is resumed
// once. Cancelling also returns the category's state, history and results to their starting
// values, and can then begin a new run. State is changed by copying a map, editing the copy and
// passing it to its setter.
template <typename Map>
void removeEntry(const Map& current, const QString& key, const std::function<void(const Map&)>& set) {
    // With no entry for the key the setter is not called at all, so an unchanged map is not
    // published again.
    if (!current.contains(key)) return;
    Map copy = current;
    copy.remove(key);
    set(copy);
}

}  // namespace

// Resumes a run waiting on a yes/no question. A second answer to the same question does nothing,
// because the first one removed both the pending entry and the continuation.
void TroubleshootModel::answerPendingPrompt(const QString& categoryId, bool yes) {
    const auto pending = smartTroubleshootPendingPrompt().constFind(categoryId);
    if (pending == smartTroubleshootPendingPrompt().cend()) return;
    // Copied out because its outcomes are read after the pending entry has been removed.
    const UserPrompt prompt = pending->prompt;
    auto continuation = smartTroubleshootPromptContinuations.take(categoryId);
    if (!continuation) return;
    // The question is withdrawn before the run resumes. The resumed run may ask a new question for
    // the same category, and removing the entry afterwards would erase that one.
    PendingPromptMap prompts = smartTroubleshootPendingPrompt();
    prompts.remove(categoryId);
    setSmartTroubleshootPendingPrompt(prompts);
    SmartPromptResponse response;
    response.outcome = yes ? prompt.yesOutcome : prompt.noOutcome;
    response.answeredYes = yes;
    continuation(response);
}

// Same hand-over as answerPendingPrompt, but for a question with several choices: answeredYes is
// not set here, and the labels of the choice travel with the outcome.
void TroubleshootModel::choosePendingPromptOption(const QString& categoryId, const QString& choiceId) {
    const auto pending = smartTroubleshootPendingPrompt().constFind(categoryId);
    if (pending == smartTroubleshootPendingPrompt().cend()) return;
    const UserPrompt prompt = pending->prompt;
    auto continuation = smartTroubleshootPromptContinuations.take(categoryId);
    if (!continuation) return;
    PendingPromptMap prompts = smartTroubleshootPendingPrompt();
    prompts.remove(categoryId);
    setSmartTroubleshootPendingPrompt(prompts);
    SmartPromptResponse response;
    // Stays in force when no choice has the given id: the run still resumes, without labels,
    // instead of being left waiting.
    response.outcome = UserPrompt::PromptOutcome::continueFlow();
    for (const UserPrompt::PromptChoice& choice : prompt.choices) {
        if (choice.id != choiceId) continue;
        response.outcome = choice.outcome;
        response.selectedChoiceFR = choice.labelFR;
        response.selectedChoiceEN = choice.labelEN;
        break;
    }
    continuation(response);
}

// Acts only while the run waits for an approval or an answer. A category without a stored state
// counts as idle, so nothing is cancelled or restarted for it.
void TroubleshootModel::changeSmartProblem(const QString& categoryId) {
    const SmartTroubleshootState state = smartTroubleshootStates().value(categoryId, SmartTroubleshootState::idle());
    if (state.is<SmartTroubleshootState::WaitingForUser>() || state.is<SmartTroubleshootState::WaitingForPrompt>()) {
        cancelSmartDiagnosis(categoryId, true);
    }
}

void TroubleshootModel::cancelSmartDiagnosis(const QString& categoryId, bool restart) {
    // The task first, so that the runs resumed below already see themselves cancelled.
    if (CancellationTokenPtr task = smartTroubleshootTasks.take(categoryId)) task->cancel();
    smartTroubleshootTaskTokens.remove(categoryId);
    // Both kinds of wait are released with an explicit cancelled answer. Merely dropping the
    // continuation would leave the suspended run without a reply.
    if (auto approval = smartTroubleshootContinuations.take(categoryId)) approval(SmartApprovalDecision::cancelled);
    if (auto question = smartTroubleshootPromptContinuations.take(categoryId)) {
        SmartPromptResponse cancelled;
        cancelled.outcome = UserPrompt::PromptOutcome::cancelled();
        question(cancelled);
    }

    // Clearing starts after the resumes, so whatever a released run writes before control returns
    // here is cleared as well.
    removeEntry<PendingRepairMap>(smartTroubleshootPendingRepair(), categoryId,
                                  [this](const PendingRepairMap& m) { setSmartTroubleshootPendingRepair(m); });
    removeEntry<PendingPromptMap>(smartTroubleshootPendingPrompt(), categoryId,
                                  [this](const PendingPromptMap& m) { setSmartTroubleshootPendingPrompt(m); });
    removeEntry<ActiveBranchMap>(smartTroubleshootActiveBranch(), categoryId,
                                 [this](const ActiveBranchMap& m) { setSmartTroubleshootActiveBranch(m); });
    removeEntry<TextMap>(smartTroubleshootSelectedFolderPaths(), categoryId,
                         [this](const TextMap& m) { setSmartTroubleshootSelectedFolderPaths(m); });
    // Advances on every cancel, even when no permission check is stored for the category, whereas
    // the removal below acts only on an existing entry.
    ++folderProbeGenerations_[categoryId];
    removeEntry<FolderPermissionCheckMap>(
        smartTroubleshootFolderPermissionChecks(), categoryId,
        [this](const FolderPermissionCheckMap& m) { setSmartTroubleshootFolderPermissionChecks(m); });

    TroubleshootEventsMap events = smartTroubleshootEvents();
    // From here the key is kept with an empty value rather than removed.
    events.insert(categoryId, {});
    setSmartTroubleshootEvents(events);
    CommandHistoryMap history = smartTroubleshootCommandHistory();
    history.insert(categoryId, {});
    setSmartTroubleshootCommandHistory(history);
    ShellTimelineMap timeline = smartTroubleshootShellTimeline();
    timeline.insert(categoryId, {});
    setSmartTroubleshootShellTimeline(timeline);

    TroubleshootModeMap modes = smartTroubleshootModeByCategory();
    modes.insert(categoryId, SmartTroubleshootMode::normal);
    setSmartTroubleshootModeByCategory(modes);
    AttemptsByProblemKeyMap attempts = smartTroubleshootAttemptsByProblemKeyByCategory();
    // Attempt counts restart from zero, so each problem key gets its full number of tries in the
    // next run.
    attempts.insert(categoryId, {});
    setSmartTroubleshootAttemptsByProblemKeyByCategory(attempts);
    smartTroubleshootTriedRepairsByProblemKeyByCategory.insert(categoryId, {});

    SmartTroubleshootStateMap states = smartTroubleshootStates();
    states.insert(categoryId, SmartTroubleshootState::idle());
    setSmartTroubleshootStates(states);
    DiagnosticCategoryStateMap cards = diagnosticCategoryStates();
    cards.insert(categoryId, DiagnosticCategoryState::idle());
    setDiagnosticCategoryStates(cards);

    // Step and repair results are keyed by their own ids, not by category, so the category's
    // definition is needed to find which entries to reset. Other categories keep their results.
    for (const DiagnosticCategory& category : diagnosticCategories()) {
        if (category.id != categoryId) continue;
        DiagnosticStepResultMap results = diagnosticStepResults();
        for (const DiagnosticStep& step : category.diagnoseSteps) results.insert(step.id, DiagnosticStepResult::pending());
        setDiagnosticStepResults(results);
        DiagnosticRepairResultMap repairs = diagnosticRepairResults();
        for (const DiagnosticRepair& repair : category.repairs) repairs.insert(repair.id, ActionRunState::idle());
        setDiagnosticRepairResults(repairs);
        break;
    }

    // Must come last: a run started earlier would have its fresh state overwritten by the resets
    // above. A start function supplied in sources_ takes precedence over the model's own, and the
    // cancellation message is logged only without a restart.
    if (restart) {
        if (sources_.startSmartDiagnosis) {
            sources_.startSmartDiagnosis(categoryId);
        } else {
            startSmartDiagnosis(categoryId);
        }
        return;
    }
    appendLog(localized(u"Diagnostic annulé: état réinitialisé pour "_s + categoryId + u'.',
                        u"Diagnostics cancelled: state reset for "_s + categoryId + u'.'));
}

}  // namespace velmoras
