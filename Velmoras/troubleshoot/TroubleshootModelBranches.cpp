// The branch walk of a problem key: its precheck, its repair attempts and their verification.
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "Velmoras/troubleshoot/engine/CommandStateMarkers.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Walks a queue of problem branches until a repair resolves the issue or no branch is left. A
// branch is first prechecked, which can confirm it, dismiss it or redirect to another; its repairs
// are then offered for approval, run and judged, by machine probes or by asking the user. A failed
// try leads to a question about going on, within a limit counted per category and problem key. The
// work is done in coroutines that suspend on commands and on the user, so the run's cancellation
// token is tested after waits, before results are written to the shared category state.
constexpr int attemptLimit = 3;

// This key gets special handling in two places that must agree: the precheck confirms it without
// running a command, and smartAttemptRepairs then offers the trial of the outputs.
const QString audioRouteKey = QStringLiteral("audio.output_route_user_check");

}  // namespace

// Appends the fallbacks of a key that are neither visited nor already waiting. With fallbacks B
// and C, and C already queued, only B is added and the queue becomes C, B.
void TroubleshootModel::enqueueSmartFallbackProblemKeys(const QString& problemKey, const DiagnosticCategory& category,
                                                        const QSet<QString>& visited, QList<SmartBranchEntry>& queue) {
    for (const QString& key : category.fallbackProblemKeys.value(problemKey)) {
        if (visited.contains(key)) continue;
        const bool queued = std::any_of(queue.cbegin(), queue.cend(),
                                        [&key](const SmartBranchEntry& entry) { return entry.problemKey == key; });
        if (queued) continue;
        // Fallbacks carry no labels; smartFollowBranches looks them up when it reaches the entry.
        queue.append(SmartBranchEntry{key, std::nullopt, std::nullopt});
    }
}

// Returns true only when a repair resolved the issue. False covers both an exhausted queue and a
// cancelled run, so a caller that must tell them apart has to look at the token. Arguments are
// taken by value because they are used after suspensions, when a caller's objects might be gone.
troubleshoot::Task<bool> TroubleshootModel::smartFollowBranches(DiagnosticCategory category, DiagnosticStep step,
                                                                QString categoryId, QString problemKey,
                                                                std::optional<QString> labelFR,
                                                                std::optional<QString> labelEN) {
    // Taken once, before the first wait, so the walk goes on watching the token of its own run
    // even if the category is restarted meanwhile.
    const CancellationTokenPtr token = runTokenOf(categoryId);
    QList<SmartBranchEntry> queue{SmartBranchEntry{problemKey, labelFR, labelEN}};
    QSet<QString> visited;
    while (true) {
        if (token && token->isCancelled()) co_return false;
        if (queue.isEmpty()) co_return false;
        const SmartBranchEntry entry = queue.takeFirst();
        // Keeps the walk finite when fallbacks point back at each other, as in A to B to A. It
        // also drops the second copy of a key that a redirect put in front while it was already
        // queued.
        if (visited.contains(entry.problemKey)) continue;
        visited.insert(entry.problemKey);
        const QString key = entry.problemKey;

        QString branchFR;
        QString branchEN;
        // Labels are used only as a pair; if either language is missing, both are looked up again.
        if (entry.labelFR && entry.labelEN) {
            branchFR = *entry.labelFR;
            branchEN = *entry.labelEN;
        } else {
            // The name is searched in three places, in this order: a prompt choice that leads to
            // the key, a step that evaluates the key, and finally the step the walk started from.
            bool found = false;
            for (const DiagnosticStep& candidate : category.diagnoseSteps) {
                // The break below leaves only the inner loop, so this test on found keeps a later
                // step from replacing the first match.
                if (!candidate.userPrompt || found) continue;
                for (const UserPrompt::PromptChoice& choice : candidate.userPrompt->choices) {
                    const auto* target = choice.outcome.as<UserPrompt::PromptOutcome::ProblemKey>();
                    if (!target || target->key != key) continue;
                    branchFR = choice.labelFR;
                    branchEN = choice.labelEN;
                    found = true;
                    break;
                }
            }
            for (const DiagnosticStep& candidate : category.diagnoseSteps) {
                if (found) break;
                if (candidate.evaluatorKey != key) continue;
                branchFR = candidate.titleFR;
                branchEN = candidate.titleEN;
                found = true;
            }
            if (!found) {
                branchFR = step.titleFR;
                branchEN = step.titleEN;
            }
        }
        ActiveBranchMap branches = smartTroubleshootActiveBranch();
        branches.insert(categoryId, DiagnosticActiveBranch(key, branchFR, branchEN));
        setSmartTroubleshootActiveBranch(branches);
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::branchActivated(key, branchFR, branchEN));
        appendLog(localized(u"  ↪ Branche active: "_s + branchFR + u" ("_s + key + u')',
                            u"  ↪ Active branch: "_s + branchEN + u" ("_s + key + u')'));

        // The starting step has already evaluated its own key, so checking it again would repeat
        // the same probe or question. The audio case does the same for the sound test when the
        // issue type question led to it.
        const bool skipPrecheck = step.evaluatorKey == key ||
                                  (categoryId == u"audio" && step.evaluatorKey == u"audio.issue_type_user" &&
                                   key == u"audio.sound_test");
        if (!skipPrecheck) {
            troubleshoot::Task<SmartBranchPrecheckResult> precheck = smartPrecheckActiveBranch(category, categoryId, key);
            const SmartBranchPrecheckResult checked = co_await precheck;
            if (token && token->isCancelled()) co_return false;
            using Kind = SmartBranchPrecheckResult::Kind;
            if (checked.kind == Kind::cancelled) co_return false;
            if (checked.kind == Kind::notProblem) {
                appendLog(localized(u"  ✓ Branche "_s + key + u": test OK, passage à la suite"_s,
                                    u"  ✓ Branch "_s + key + u": check OK, moving on"_s));
                // A dismissed branch still passes on its fallbacks, because the symptom remains
                // unexplained although this cause is ruled out.
                enqueueSmartFallbackProblemKeys(key, category, visited, queue);
                continue;
            }
            if (checked.kind == Kind::redirected) {
                // A redirect runs next, ahead of waiting fallbacks: with C queued, a redirect to B
                // gives B, C. The fallbacks of the current key are not queued in this case, and a
                // target already visited is ignored.
                if (!visited.contains(checked.problemKey)) {
                    queue.prepend(SmartBranchEntry{checked.problemKey, checked.labelFR, checked.labelEN});
                }
                continue;
            }
        }

        // Reached for a confirmed problem and also when no check was available: a branch that
        // could not be tested still has its repairs offered.
        troubleshoot::Task<bool> attempts = smartAttemptRepairs(category, step, categoryId, key);
        const bool resolved = co_await attempts;
        if (token && token->isCancelled()) co_return false;
        if (resolved) co_return true;
        // New fallbacks join the end of the queue. If all of them were visited before, nothing is
        // added and the walk goes on with what is left.
        if (!category.fallbackProblemKeys.value(key).isEmpty()) {
            appendSmartTroubleshootEvent(categoryId,
                                         TroubleshootEvent::escalation(u"Branche épuisée: passage à une branche alternative."_s,
                                                                       u"Branch exhausted: switching to fallback branch."_s));
            enqueueSmartFallbackProblemKeys(key, category, visited, queue);
        }
    }
}

// Runs the step that evaluates the key and turns its result into a decision for the walk. Ok
// dismisses the branch, a problem or an error confirms it, and a check that could not be made
// yields noCheckAvailable, which does not block the repairs.
troubleshoot::Task<TroubleshootModel::SmartBranchPrecheckResult> TroubleshootModel::smartPrecheckActiveBranch(
    DiagnosticCategory category, QString categoryId, QString problemKey) {
    using Kind = SmartBranchPrecheckResult::Kind;
    const CancellationTokenPtr token = runTokenOf(categoryId);
    std::optional<DiagnosticStep> found;
    for (const DiagnosticStep& candidate : category.diagnoseSteps) {
        if (candidate.evaluatorKey == problemKey) {
            found = candidate;
            break;
        }
    }
    // Without a step for this key there is nothing to run, and no event or result is recorded.
    if (!found) co_return SmartBranchPrecheckResult{Kind::noCheckAvailable, {}, {}, {}};
    const DiagnosticStep step = *found;
    const QString title = localized(step.titleFR, step.titleEN);
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepStarted(step.id, step.titleFR, step.titleEN));

    // No command is run for the output route: it is marked as a problem straight away, since
    // trying the outputs is itself the test.
    if (categoryId == u"audio" && problemKey == audioRouteKey) {
        const QString detail = localized(u"Sortie audio à tester automatiquement"_s, u"Audio output must be tested automatically"_s);
        setStepResult(step.id, DiagnosticStepResult::problem(detail));
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepProblem(step.id, detail));
        appendLog(localized(u"  ↪ Sortie audio: test automatique des sorties disponibles."_s,
                            u"  ↪ Audio output: automatic test of available outputs."_s));
        co_return SmartBranchPrecheckResult{Kind::problemConfirmed, {}, {}, {}};
    }

    setStepResult(step.id, DiagnosticStepResult::running());
    const QUuid timelineId = appendTimelineStep(categoryId, step.titleFR, step.titleEN);
    QString command = step.command;
    const QMap<QString, QString> parameters = diagnosticDiskTargetParameters(categoryId);
    // The substituted text is what runs and also what goes into the command record, so the history
    // shows the actual target.
    if (!parameters.isEmpty()) command = substituteParameters(command, parameters);
    troubleshoot::Task<troubleshoot::CatalogCommandResult> probe = runCatalogCommand(probeLine(step, command));
    const troubleshoot::CatalogCommandResult ran = co_await probe;
    // Tested before anything is recorded: cancelSmartDiagnosis has already emptied the history,
    // and a late result would put entries back into it.
    if (token && token->isCancelled()) co_return SmartBranchPrecheckResult{Kind::cancelled, {}, {}, {}};
    const bool exitedCleanly = ran.result.exitCode == 0;
    // The record is written before the outcome is known. Its id is kept so that
    // settleQuestionAnswer can refer to it once the user has replied.
    const QUuid recordId = appendCommandRecord(categoryId, step.titleFR, step.titleEN, command, exitedCleanly, ran.result,
                                               exitedCleanly, probeReading(step, ran, ran.result.output));

    if (step.userPrompt && step.evaluatorKey == soundTestKey && !soundTestPlayed(ran.result)) {
        // No question about a sound that did not play (see the diagnosis).
        if (const std::optional<QString> reason = soundNotCheckedReason(ran)) {
            recordNotChecked(categoryId, step, *reason, timelineId);
            co_return SmartBranchPrecheckResult{Kind::noCheckAvailable, {}, {}, {}};
        }
        // The test could be made here but no sound came out, which confirms the problem without a
        // question.
        updateSmartShellTimelineStatus(categoryId, timelineId, false);
        const QString detail = soundNotPlayedText();
        setStepResult(step.id, DiagnosticStepResult::problem(detail));
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepProblem(step.id, detail));
        appendLog(u"  ⚠ "_s + title + u": "_s + detail);
        co_return SmartBranchPrecheckResult{Kind::problemConfirmed, {}, {}, {}};
    }
    if (step.userPrompt) {
        // Until the answer arrives, the timeline shows only whether the command itself exited with
        // zero.
        updateSmartShellTimelineStatus(categoryId, timelineId, exitedCleanly);
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAsked(step.id, step.userPrompt->questionFR,
                                                                                    step.userPrompt->questionEN));
        troubleshoot::Task<std::optional<SmartPromptResponse>> asking =
            askSmartQuestion(categoryId, step.id, *step.userPrompt);
        const std::optional<SmartPromptResponse> response = co_await asking;
        if (!response) co_return SmartBranchPrecheckResult{Kind::cancelled, {}, {}, {}};
        // Tests whether a yes/no answer was given, not whether it was yes; a "no" enters here too
        // and its value is read inside. Choice questions leave it unset and use the labels
        // instead.
        if (response->answeredYes) {
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAnswer(step.id, *response->answeredYes));
        } else if (response->selectedChoiceFR && response->selectedChoiceEN) {
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptChoice(step.id, *response->selectedChoiceFR,
                                                                                         *response->selectedChoiceEN));
        }
        const UserPrompt::PromptOutcome& outcome = response->outcome;
        // Must precede the settling below, where a cancelled outcome would otherwise count as a
        // reported problem.
        if (outcome.is<UserPrompt::PromptOutcome::Cancelled>()) co_return SmartBranchPrecheckResult{Kind::cancelled, {}, {}, {}};
        // The flag is true when the answer points to a problem: Problem and ProblemKey give true,
        // ContinueFlow and Resolved give false.
        settleQuestionAnswer(categoryId, timelineId, recordId,
                             !outcome.is<UserPrompt::PromptOutcome::ContinueFlow>() &&
                                 !outcome.is<UserPrompt::PromptOutcome::Resolved>());
        if (outcome.is<UserPrompt::PromptOutcome::ContinueFlow>() || outcome.is<UserPrompt::PromptOutcome::Resolved>()) {
            const QString detail = localized(u"Réponse utilisateur"_s, u"User response"_s);
            setStepResult(step.id, DiagnosticStepResult::ok(detail));
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepOK(step.id, detail));
            co_return SmartBranchPrecheckResult{Kind::notProblem, {}, {}, {}};
        }
        if (outcome.is<UserPrompt::PromptOutcome::Problem>()) {
            const QString detail = localized(u"Problème confirmé par l'utilisateur"_s, u"Issue confirmed by user"_s);
            setStepResult(step.id, DiagnosticStepResult::problem(detail));
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepProblem(step.id, detail));
            co_return SmartBranchPrecheckResult{Kind::problemConfirmed, {}, {}, {}};
        }
        // Relies on the branches above having returned for the other outcomes. A new kind of
        // outcome needs its own branch before this line, or the pointer dereferenced here would be
        // null.
        const QString key = outcome.as<UserPrompt::PromptOutcome::ProblemKey>()->key;
        const QString detail = localized(u"Branche ciblée: "_s + key, u"Targeted branch: "_s + key);
        setStepResult(step.id, DiagnosticStepResult::problem(detail));
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepProblem(step.id, detail));
        // An answer naming the branch already under check confirms it. Returned as a redirect it
        // would be dropped by the walk, since this key is already visited, and its repairs would
        // never be offered.
        if (key == problemKey) co_return SmartBranchPrecheckResult{Kind::problemConfirmed, {}, {}, {}};
        co_return SmartBranchPrecheckResult{Kind::redirected, key, response->selectedChoiceFR, response->selectedChoiceEN};
    }

    const DiagnosticStepResult graded = gradeProbe(step, ran, ran.result.output);
    if (const auto* unchecked = graded.as<DiagnosticStepResult::NotChecked>()) {
        // Nothing to confirm the branch with here: its repairs are offered as without a check.
        recordNotChecked(categoryId, step, unchecked->detail, timelineId);
        co_return SmartBranchPrecheckResult{Kind::noCheckAvailable, {}, {}, {}};
    }
    setStepResult(step.id, graded);
    if (const auto* ok = graded.as<DiagnosticStepResult::Ok>()) {
        updateSmartShellTimelineStatus(categoryId, timelineId, true);
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepOK(step.id, ok->detail));
        appendLog(u"  ✓ "_s + title + u": "_s + ok->detail);
        co_return SmartBranchPrecheckResult{Kind::notProblem, {}, {}, {}};
    }
    if (const auto* problem = graded.as<DiagnosticStepResult::Problem>()) {
        updateSmartShellTimelineStatus(categoryId, timelineId, false);
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepProblem(step.id, problem->detail));
        appendLog(u"  ⚠ "_s + title + u": "_s + problem->detail);
        co_return SmartBranchPrecheckResult{Kind::problemConfirmed, {}, {}, {}};
    }
    // A check that ended in an error counts as a confirmed problem, so the repairs are still
    // offered; only the event and the log line differ.
    if (const auto* error = graded.as<DiagnosticStepResult::Error>()) {
        updateSmartShellTimelineStatus(categoryId, timelineId, false);
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepError(step.id, error->detail));
        appendLog(u"  ✗ "_s + title + u": "_s + error->detail, true);
        co_return SmartBranchPrecheckResult{Kind::problemConfirmed, {}, {}, {}};
    }
    updateSmartShellTimelineStatus(categoryId, timelineId, exitedCleanly);
    co_return SmartBranchPrecheckResult{Kind::noCheckAvailable, {}, {}, {}};
}

// Marks the step as still failing after an action. It writes no log line.
void TroubleshootModel::recordPersistingProblem(const QString& categoryId, const DiagnosticStep& step,
                                                const QString& detail) {
    setStepResult(step.id, DiagnosticStepResult::problem(detail));
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::stepProblem(step.id, detail));
}

// Decides whether to go on after an action that did not help. With a limit of 3, attempt 2 asks
// the user, while attempt 3 stops without a question because no further try would be allowed.
troubleshoot::Task<TroubleshootModel::ActionVerdict> TroubleshootModel::smartAfterFailedAction(
    DiagnosticStep step, QString categoryId, int attempt, std::optional<ActionNotRunHere> notRun) {
    if (attempt >= attemptLimit) co_return ActionVerdict::stop;
    troubleshoot::Task<bool> asking = askTryNextAction(categoryId, step, notRun);
    const bool another = co_await asking;
    co_return another ? ActionVerdict::another : ActionVerdict::stop;
}

// Checks whether an action that ran successfully also cured the problem. Categories listed as
// machine verified are probed again; for the others the user is asked.
troubleshoot::Task<TroubleshootModel::ActionVerdict> TroubleshootModel::smartVerifyAction(DiagnosticStep step,
                                                                                         QString categoryId,
                                                                                         QString problemKey,
                                                                                         QString actionFR,
                                                                                         QString actionEN, int attempt) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    if (machineVerifiedCategoryIds().contains(categoryId)) {
        troubleshoot::Task<std::optional<QString>> recheck = smartRecheckCategoryAfterAction(categoryId);
        const std::optional<QString> failing = co_await recheck;
        // Must come before failing is read: a cancelled recheck also returns a key, which would be
        // reported as a failed check.
        if (token && token->isCancelled()) co_return ActionVerdict::stop;
        if (!failing) co_return ActionVerdict::resolved;
        appendLog(localized(u"  ⚠ Contrôle post-action KO ("_s + *failing + u")."_s,
                            u"  ⚠ Post-action check failed ("_s + *failing + u")."_s));
    } else {
        troubleshoot::Task<bool> confirm =
            smartConfirmIssueResolvedAfterAction(step, categoryId, actionFR, actionEN, problemKey);
        const bool resolved = co_await confirm;
        if (token && token->isCancelled()) co_return ActionVerdict::stop;
        if (resolved) co_return ActionVerdict::resolved;
        // Needed only on this path, because the recheck by probes stores the step results itself.
        recordPersistingProblem(categoryId, step,
                                localized(u"Le problème persiste selon l'utilisateur"_s,
                                          u"Issue still persists according to user"_s));
    }
    // No reason for not running is passed, since the action did run and simply did not help.
    troubleshoot::Task<ActionVerdict> next = smartAfterFailedAction(step, categoryId, attempt, std::nullopt);
    const ActionVerdict verdict = co_await next;
    co_return verdict;
}

// Routes an action by its own success: one that worked still has to pass verification, and one
// that failed goes directly to the question about another try. Cancellation is left to the
// callers, which test the token afterwards.
troubleshoot::Task<TroubleshootModel::ActionVerdict> TroubleshootModel::smartJudgeAction(
    bool worked, DiagnosticStep step, QString categoryId, QString problemKey, QString actionFR, QString actionEN,
    int attempt) {
    if (worked) {
        troubleshoot::Task<ActionVerdict> verify =
            smartVerifyAction(step, categoryId, problemKey, actionFR, actionEN, attempt);
        const ActionVerdict verdict = co_await verify;
        co_return verdict;
    }
    // A failed action that could not run here is offered again as such, not as a failed try.
    troubleshoot::Task<ActionVerdict> next =
        smartAfterFailedAction(step, categoryId, attempt, takeActionNotRunHere(categoryId));
    const ActionVerdict verdict = co_await next;
    co_return verdict;
}

// Offers the actions for a key in a fixed order: the trial of audio outputs, the step's automatic
// fix, then the candidate repairs. True means the problem is resolved; false means cancelled,
// stopped, out of attempts or out of actions.
troubleshoot::Task<bool> TroubleshootModel::smartAttemptRepairs(DiagnosticCategory category, DiagnosticStep step,
                                                                QString categoryId, QString problemKey) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    const auto cancelled = [token] { return token && token->isCancelled(); };
    const auto limitReached = [&] {
        // A category or key with no entry reads as zero. The count is shared by all three kinds of
        // action, so a trial of outputs followed by an automatic fix leaves one attempt.
        if (smartTroubleshootAttemptsByProblemKeyByCategory().value(categoryId).value(problemKey) < attemptLimit) return false;
        appendLog(localized(u"  ⚠ Limite atteinte: 3 tentatives pour "_s + problemKey + u'.',
                            u"  ⚠ Limit reached: 3 attempts for "_s + problemKey + u'.'));
        return true;
    };
    const auto countAttempt = [&] {
        // Called only after approval, so declined offers use up no attempts.
        const int attempt = incrementSmartAttemptCount(categoryId, problemKey);
        appendLog(localized(u"  ↪ Tentative "_s, u"  ↪ Attempt "_s) + QString::number(attempt) + u'/' +
                  QString::number(attemptLimit) + u" ("_s + problemKey + u')');
        return attempt;
    };
    // The count outlives this call, so a key met again in the same run may have none left; it is
    // tested before anything is offered.
    if (limitReached()) co_return false;

    if (category.id == u"audio" && problemKey == audioRouteKey) {
        // Built only to be shown for approval. Its command list is empty because
        // smartTryAudioOutputs does the work.
        const DiagnosticRepair trial(u"Tester les sorties audio disponibles"_s, u"Try available audio outputs"_s,
                                     u"Bascule automatiquement chaque sortie audio disponible et rejoue un son de test."_s,
                                     u"Automatically switch each available audio output and replay a test sound."_s,
                                     ActionRisk::safe, {}, {problemKey});
        troubleshoot::Task<SmartApprovalDecision> approval = smartRequestUserApproval(trial, categoryId);
        const SmartApprovalDecision decision = co_await approval;
        if (decision == SmartApprovalDecision::cancelled || cancelled()) co_return false;
        if (decision == SmartApprovalDecision::approved) {
            const int attempt = countAttempt();
            troubleshoot::Task<bool> trying = smartTryAudioOutputs(categoryId, step);
            const bool restored = co_await trying;
            if (cancelled()) co_return false;
            // Accepted as resolved without going through smartJudgeAction, unlike the other two
            // kinds of action.
            if (restored) co_return true;
            recordPersistingProblem(categoryId, step,
                                    localized(u"Aucune sortie audio n'a permis de rétablir le son"_s,
                                              u"No audio output restored sound"_s));
            troubleshoot::Task<ActionVerdict> next = smartAfterFailedAction(step, categoryId, attempt, std::nullopt);
            const ActionVerdict verdict = co_await next;
            // Only a wish for another action goes on to the offers below. Declining the trial
            // itself also leads there, without counting an attempt.
            if (verdict != ActionVerdict::another || cancelled()) co_return false;
        }
    }

    // The fix belongs to the starting step, so it is offered only on that step's own branch. If
    // the step evaluates A and the walk has moved to fallback B, this block is skipped.
    if (step.evaluatorKey == problemKey && step.autoFix && autoFixRunnableHere(*step.autoFix)) {
        const AutoFix fix = *step.autoFix;
        // An automatic fix has no separate title, so its description serves as both title and
        // explanation in the approval.
        const DiagnosticRepair offer(fix.descriptionFR, fix.descriptionEN, fix.descriptionFR, fix.descriptionEN,
                                     ActionRisk::safe, {CommandStep(fix.descriptionEN, fix.command, fix.requiresAdmin)},
                                     {problemKey});
        troubleshoot::Task<SmartApprovalDecision> approval = smartRequestUserApproval(offer, categoryId);
        const SmartApprovalDecision decision = co_await approval;
        if (decision == SmartApprovalDecision::cancelled || cancelled()) co_return false;
        if (decision == SmartApprovalDecision::approved) {
            const int attempt = countAttempt();
            troubleshoot::Task<bool> fixing = smartApplyAutoFix(fix, step, categoryId);
            const bool fixed = co_await fixing;
            if (cancelled()) co_return false;
            troubleshoot::Task<ActionVerdict> judging =
                smartJudgeAction(fixed, step, categoryId, problemKey, fix.descriptionFR, fix.descriptionEN, attempt);
            const ActionVerdict verdict = co_await judging;
            if (cancelled()) co_return false;
            if (verdict == ActionVerdict::resolved) co_return true;
            // The remaining verdict, another, falls through to the candidate repairs.
            if (verdict == ActionVerdict::stop) co_return false;
        }
    }

    // The list is fixed before the loop, so marking repairs as tried inside it does not disturb
    // the iteration.
    const QList<DiagnosticRepair> candidates = smartCandidateRepairs(category, categoryId, problemKey);
    for (const DiagnosticRepair& candidate : candidates) {
        // A repair whose line cannot run here is never offered.
        if (!repairRunnableHere(candidate)) continue;
        if (limitReached()) co_return false;
        // Marked when offered, not when run, so a declined repair counts as tried too. The limit
        // is tested first, which keeps a repair that is no longer offered from being marked.
        smartMarkRepairTried(candidate.id, categoryId, problemKey);
        troubleshoot::Task<SmartApprovalDecision> approval = smartRequestUserApproval(candidate, categoryId);
        const SmartApprovalDecision decision = co_await approval;
        if (decision == SmartApprovalDecision::cancelled || cancelled()) co_return false;
        if (decision == SmartApprovalDecision::declined) continue;
        const int attempt = countAttempt();
        troubleshoot::Task<bool> executing = smartExecuteApprovedRepair(candidate, step, categoryId);
        const bool worked = co_await executing;
        // Also keeps a cancelled run from starting the verification, which would launch new probes
        // or ask a new question.
        if (cancelled()) co_return false;
        troubleshoot::Task<ActionVerdict> judging =
            smartJudgeAction(worked, step, categoryId, problemKey, candidate.titleFR, candidate.titleEN, attempt);
        const ActionVerdict verdict = co_await judging;
        if (cancelled()) co_return false;
        if (verdict == ActionVerdict::resolved) co_return true;
        if (verdict == ActionVerdict::stop) co_return false;
    }
    co_return false;
}

// Runs the category's probes again in order and stops at the first that does not pass, returning
// its key. An empty result means that no check failed.
troubleshoot::Task<std::optional<QString>> TroubleshootModel::smartRecheckCategoryAfterAction(QString categoryId) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    const std::optional<DiagnosticCategory> category = categoryById(categoryId);
    if (!category) co_return std::nullopt;
    bool checkedAny = false;
    std::optional<QString> firstProbeKey;
    for (const DiagnosticStep& step : category->diagnoseSteps) {
        // Steps with a question are left out, since this check must work without the user.
        if (step.userPrompt) continue;
        // Remembered before the test of whether the step can run, so that a category whose probes
        // are all unavailable still has a key to report at the end.
        if (!firstProbeKey) firstProbeKey = step.evaluatorKey;
        // A probe that cannot run here verifies nothing: it is left out of the check.
        if (!stepRunnableHere(step)) continue;
        QString command = step.command;
        const QMap<QString, QString> parameters = diagnosticDiskTargetParameters(categoryId);
        if (!parameters.isEmpty()) command = substituteParameters(command, parameters);
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::recheck(step.id, step.titleFR, step.titleEN));
        setStepResult(step.id, DiagnosticStepResult::running());
        const QString titleFR = u"Contrôle: "_s + step.titleFR;
        const QString titleEN = u"Check: "_s + step.titleEN;
        const QUuid timelineId = appendTimelineStep(categoryId, titleFR, titleEN);
        troubleshoot::Task<troubleshoot::CatalogCommandResult> probe = runCatalogCommand(probeLine(step, command));
        const troubleshoot::CatalogCommandResult ran = co_await probe;
        // The late result of a cancelled run changes nothing; its caller stops.
        if (token && token->isCancelled()) co_return step.evaluatorKey;
        // Error output is joined to normal output here, whereas the precheck grades normal output
        // alone.
        const DiagnosticStepResult graded = gradeProbe(step, ran, ran.result.output + u'\n' + ran.result.error);
        if (const auto* unchecked = graded.as<DiagnosticStepResult::NotChecked>()) {
            recordNotChecked(categoryId, step, unchecked->detail, timelineId);
            // Goes on without setting checkedAny: a probe that gave no verdict counts neither as
            // passed nor as failed.
            continue;
        }
        checkedAny = true;
        setStepResult(step.id, graded);
        // Anything other than Ok fails the check, including a probe that ended in an error.
        const bool ok = graded.is<DiagnosticStepResult::Ok>();
        updateSmartShellTimelineStatus(categoryId, timelineId, ok);
        appendCommandRecord(categoryId, titleFR, titleEN, command, ok, ran.result, ok);
        if (!ok) co_return step.evaluatorKey;
    }
    // A check of which nothing could run here proves nothing: the action is not verified.
    if (!checkedAny && firstProbeKey) co_return firstProbeKey;
    co_return std::nullopt;
}

}  // namespace velmoras
