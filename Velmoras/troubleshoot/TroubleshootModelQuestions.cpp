// The questions a run puts to the user between actions: the entry sound test and whether to try
// another action.
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

// Puts questions to the user in the middle of a run by suspending a coroutine until an answer
// arrives. The entry sound check plays a system sound through the command gate and asks whether it
// was heard once the output proves it played; the other question asks whether to try a further
// action. Both go through askSmartQuestion, which publishes the pending prompt and a waiting
// state, then parks the continuation in the model. They share the prompt and state maps, keyed by
// category, and the run's cancellation token, which a cancelled answer trips.
QString TroubleshootModel::entrySoundCommand(CommandPolicy::System system) {
    if (system == CommandPolicy::System::macOS) return u"afplay /System/Library/Sounds/Ping.aiff 2>/dev/null && echo 'PLAYED'"_s;
    return u"paplay /usr/share/sounds/freedesktop/stereo/bell.oga 2>/dev/null && echo 'PLAYED'"_s;
}

// Needs both exit code 0 and the PLAYED marker line. The command echoes the marker after && so a
// player that fails prints nothing, and an exit code of 0 without the marker does not count as a
// sound.
bool TroubleshootModel::soundTestPlayed(const CommandResult& result) {
    return result.exitCode == 0 && hasMarkerLine(result.output, u"PLAYED"_s);
}

QString TroubleshootModel::soundNotPlayedText() const {
    return localized(u"Le son de test n'a pas pu être joué"_s, u"The test sound could not be played"_s);
}

// The reason carried by the result wins over dry run. nullopt means neither applies, and the
// caller then falls back to soundNotPlayedText.
std::optional<QString> TroubleshootModel::soundNotCheckedReason(const troubleshoot::CatalogCommandResult& ran) const {
    if (ran.unavailableReason) return ran.unavailableReason;
    if (sources_.isDryRun && sources_.isDryRun())
        return localized(u"Mode simulation : aucun son n'est joué"_s, u"Dry run: no sound is played"_s);
    return std::nullopt;
}

// Returns nullopt when the run was cancelled while the question was open. An answer that is itself
// a cancellation still comes back as a response, so callers that care must look at its outcome.
troubleshoot::Task<std::optional<SmartPromptResponse>> TroubleshootModel::askSmartQuestion(QString categoryId, QUuid stepId,
                                                                                             UserPrompt prompt) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    // The maps are copied, changed and set back whole, so entries of other categories are kept and
    // the change goes through the setter.
    PendingPromptMap prompts = smartTroubleshootPendingPrompt();
    prompts.insert(categoryId, SmartPendingPrompt{stepId, prompt});
    setSmartTroubleshootPendingPrompt(prompts);
    // Read before the waiting state below overwrites it; afterwards the earlier state would be
    // lost.
    const std::optional<SmartTroubleshootState> remembered =
        smartTroubleshootStates().contains(categoryId) ? std::optional(smartTroubleshootStates().value(categoryId))
                                                      : std::nullopt;
    SmartTroubleshootStateMap states = smartTroubleshootStates();
    states.insert(categoryId, SmartTroubleshootState::waitingForPrompt(stepId));
    setSmartTroubleshootStates(states);

    // The answer can come long after this call, so the lambda holds a QPointer, which turns null
    // if the model is destroyed, instead of a raw this.
    const QPointer<TroubleshootModel> self(this);
    troubleshoot::OneShot<SmartPromptResponse> answer{[self, categoryId](std::function<void(SmartPromptResponse)> resume) {
        if (self) self->storeSmartPromptContinuation(std::move(resume), categoryId);
    }};
    const SmartPromptResponse response = co_await answer;
    // Checked before the state is restored, so a late answer to a cancelled run cannot mark the
    // category as running again.
    if (token && token->isCancelled()) co_return std::nullopt;
    // Only a Running state is put back. With any other earlier state, or none, this function
    // leaves the category's state as it is.
    if (remembered && remembered->is<SmartTroubleshootState::Running>()) {
        SmartTroubleshootStateMap after = smartTroubleshootStates();
        after.insert(categoryId, *remembered);
        setSmartTroubleshootStates(after);
    }
    // A cancelled answer ends the whole run: its task stops at its next check and goes idle.
    if (token && response.outcome.is<UserPrompt::PromptOutcome::Cancelled>()) token->cancel();
    co_return response;
}

// True only when the sound played and the user answered yes. A failed playback, a cancelled run
// and an answer without a yes or no all give false.
troubleshoot::Task<bool> TroubleshootModel::smartRunAudioEntrySoundCheck(QString categoryId, DiagnosticStep step) {
    const QString titleFR = u"Test sonore d'entrée"_s;
    const QString titleEN = u"Entry sound test"_s;
    const QUuid timelineId = appendTimelineStep(categoryId, titleFR, titleEN);
    // An injected policy takes precedence over the shared one, and its system decides which player
    // command is run.
    const CommandPolicy& policy = sources_.policy ? *sources_.policy : CommandPolicy::shared();
    const QString command = entrySoundCommand(policy.system());
    const QPointer<TroubleshootModel> self(this);
    const troubleshoot::OutputLineHandler forward = logForwarder();
    troubleshoot::OneShot<CommandResult> playing{[self, command, forward](std::function<void(CommandResult)> resume) {
        if (self) self->commandGate().runOwnScript(command, forward, std::move(resume));
    }};
    const CommandResult played = co_await playing;
    // The command record is judged on the exit code alone, while the timeline also needs the
    // marker. Exit code 0 without PLAYED is therefore recorded as a success, yet shown as
    // unsuccessful in the timeline, and no question follows.
    const bool success = played.exitCode == 0;
    appendCommandRecord(categoryId, titleFR, titleEN, command, success, played, success);
    updateSmartShellTimelineStatus(categoryId, timelineId, soundTestPlayed(played));
    // A sound that did not play cannot have been heard: nothing to ask.
    if (!soundTestPlayed(played)) {
        // The result is wrapped with no unavailable reason, so the reason found here can only be
        // the dry run one.
        const std::optional<QString> reason =
            soundNotCheckedReason(troubleshoot::CatalogCommandResult{played, std::nullopt, std::nullopt});
        appendLog(u"  ⚠ Audio: "_s + reason.value_or(soundNotPlayedText()));
        co_return false;
    }

    const UserPrompt prompt(u"Avez-vous entendu le son ?"_s, u"Did you hear the sound?"_s, UserPrompt::UserPromptType::yesNo,
                            UserPrompt::PromptOutcome::resolved(), UserPrompt::PromptOutcome::problem());
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAsked(step.id, prompt.questionFR, prompt.questionEN));
    troubleshoot::Task<std::optional<SmartPromptResponse>> asking = askSmartQuestion(categoryId, step.id, prompt);
    const std::optional<SmartPromptResponse> response = co_await asking;
    // No answer event is logged for a cancelled run, although the question event is already there.
    if (!response) co_return false;
    const bool heard = response->answeredYes.value_or(false);
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAnswer(step.id, heard));
    co_return heard;
}

// True means the user wants another action. Cancelling counts as false and, unlike a plain no,
// leaves no answer event or log line.
troubleshoot::Task<bool> TroubleshootModel::askTryNextAction(QString categoryId, DiagnosticStep step,
                                                            std::optional<ActionNotRunHere> notRun) {
    troubleshoot::Texts question{u"L'action menée n'a pas l'air d'avoir fonctionné. Tenter une autre action ?"_s,
                                 u"The attempted action does not seem to have worked. Try another action?"_s};
    // Nothing was attempted by an action that could not run here: the question says so.
    if (notRun) question = troubleshoot::couldNotRunTryAnother(notRun->service);
    const UserPrompt prompt(question.fr, question.en, UserPrompt::UserPromptType::yesNo,
                            UserPrompt::PromptOutcome::continueFlow(), UserPrompt::PromptOutcome::problem());
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAsked(step.id, prompt.questionFR, prompt.questionEN));
    troubleshoot::Task<std::optional<SmartPromptResponse>> asking = askSmartQuestion(categoryId, step.id, prompt);
    const std::optional<SmartPromptResponse> response = co_await asking;
    if (!response || response->outcome.is<UserPrompt::PromptOutcome::Cancelled>()) co_return false;
    // The prompt built above carries continueFlow and problem as its outcomes; the first asks for
    // another action, and the second ends the attempts. Resolved is accepted as a yes too.
    const bool another = response->outcome.is<UserPrompt::PromptOutcome::ContinueFlow>() ||
                         response->outcome.is<UserPrompt::PromptOutcome::Resolved>();
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAnswer(step.id, another));
    appendLog(another ? localized(u"  ℹ Nouvelle action demandée par l'utilisateur."_s, u"  ℹ User requested another action."_s)
                      : localized(u"  ℹ L'utilisateur a choisi d'arrêter les tentatives."_s,
                                  u"  ℹ User chose to stop further attempts."_s));
    co_return another;
}

}  // namespace velmoras
