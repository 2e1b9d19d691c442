// After an action: the user's confirmation (with its test sound or write check), the forced
// resolution and the audio output trial.
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/troubleshoot/engine/OutputHelpers.h"
#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"

#include <QPointer>
#include <QThreadPool>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// '…' with every ' inside written '\''.
QString quotedForScript(const QString& value) {
    QString escaped = value;
    // Between single quotes the shell takes every character literally, so the quote itself is the
    // only one to handle: close the string, write an escaped quote, open it again. l'ami becomes
    // 'l'\''ami'. A path with spaces or $ needs nothing more.
    escaped.replace(u"'"_s, u"'\\''"_s);
    return u"'"_s + escaped + u"'"_s;
}

// '…' with every ' inside written '"'"'.
QString quotedForAudioScript(const QString& value) {
    QString escaped = value;
    // Same effect as above by another spelling: the string is closed, the quote is written between
    // double quotes, and the string is opened again. l'ami becomes 'l'"'"'ami'.
    escaped.replace(u"'"_s, u"'\"'\"'"_s);
    return u"'"_s + escaped + u"'"_s;
}

// For the wording of questions only. Nothing inside the text is escaped, so the result must not go
// into a script.
QString quoted(const QString& text) { return u"\""_s + text + u"\""_s; }

}  // namespace

// Compares each line whole, after trimming and in upper case. " check=ok " matches CHECK=OK, while
// "Speakers CHECK=OK" does not, so text that merely contains a marker is not taken for one.
bool TroubleshootModel::hasMarkerLine(const QString& text, const QString& marker) {
    const QString wanted = marker.toUpper();
    for (const QString& line : troubleshoot::splitAtNewlines(text)) {
        if (OutputParser::trimWhitespace(line).toUpper() == wanted) return true;
    }
    return false;
}

// The folder is tested by really writing to it: a small hidden file, named with the shell's
// process id, is created and removed. WRITE_OK needs both to succeed, and any failure prints
// WRITE_FAIL. The last echo normally leaves exit code 0 in both cases, so callers have to read the
// marker.
QString TroubleshootModel::postFixWriteCheckScript(const QString& path) {
    return u"TARGET="_s + quotedForScript(path) + u";\n"_s + uR"(TMP="$TARGET/.velmora_post_fix_$$";)"_s + u'\n' +
           uR"((echo 'post-fix-test' > "$TMP" && rm -f "$TMP" && echo 'WRITE_OK') || echo 'WRITE_FAIL')"_s;
}

// Chooses one of four paths from the category, titles and problem key, runs that path's script if
// it has one, then lets the user's answer decide. True means resolved. False covers a remaining
// problem, a test sound that did not play after an action, no answer and a cancelled run, so
// callers check their token to tell these apart. The arguments are taken by value because the
// coroutine still uses them after it has been suspended.
troubleshoot::Task<bool> TroubleshootModel::smartConfirmIssueResolvedAfterAction(DiagnosticStep step, QString categoryId,
                                                                                  QString actionFR, QString actionEN,
                                                                                  std::optional<QString> problemKey) {
    // Read once, so that the check after the script is about the run this confirmation began in,
    // even if another run has since been registered for the category. It can be null, hence the
    // guard.
    const CancellationTokenPtr token = runTokenOf(categoryId);
    enum class Path { audioReset, audioAction, writeCheck, plain };
    const QString folder = smartTroubleshootSelectedFolderPaths().value(categoryId);
    Path path = Path::plain;
    if (categoryId == u"audio") {
        // An empty problem key compares unequal, so audio without a key takes audioAction. The
        // output trial's key "audio.output_route_user_check" leads there too; only the crackle key
        // gives audioReset.
        path = problemKey == u"audio.crackle_user"_s ? Path::audioReset : Path::audioAction;
    } else if (categoryId == u"disk" &&
               (actionFR.toLower().contains(u"permission") || actionEN.toLower().contains(u"permission")) &&
               !folder.isEmpty()) {
        // Needs both a chosen folder and "permission" in either title, whatever its case: "Réparer
        // les Permissions" qualifies. A disk action with no folder selected falls back to the
        // plain question.
        path = Path::writeCheck;
    }

    bool writable = false;
    CommandResult lastSound;
    if (path != Path::plain) {
        QString titleFR;
        QString titleEN;
        QString command;
        if (path == Path::writeCheck) {
            titleFR = u"Vérification écriture après correction"_s;
            titleEN = u"Write verification after fix"_s;
            command = postFixWriteCheckScript(folder);
        } else {
            // A policy supplied in sources_ wins over the shared one, and its system decides which
            // sound command is built.
            const CommandPolicy& policy = sources_.policy ? *sources_.policy : CommandPolicy::shared();
            command = entrySoundCommand(policy.system());
            titleFR = path == Path::audioReset ? u"Test sonore après reset audio"_s : u"Test sonore après action"_s;
            titleEN = path == Path::audioReset ? u"Sound test after audio reset"_s : u"Sound test after action"_s;
        }
        const QUuid timelineId = appendTimelineStep(categoryId, titleFR, titleEN);
        troubleshoot::Task<CommandResult> running = runEngineScript(command);
        const CommandResult ran = co_await running;
        // A cancelled run writes no command record and no final status for this step.
        if (token && token->isCancelled()) co_return false;
        // Only a starting value, since both kinds of path replace it: sound goes by
        // soundTestPlayed, and the write check goes by its markers.
        bool success = ran.exitCode == 0;
        if (path != Path::writeCheck) {
            lastSound = ran;
            success = soundTestPlayed(ran);
        }
        if (path == Path::writeCheck) {
            // Judged on whole marker lines: a folder name never passes for the verdict.
            success = hasMarkerLine(ran.output + u'\n' + ran.error, u"WRITE_OK"_s) &&
                      !hasMarkerLine(ran.output + u'\n' + ran.error, u"WRITE_FAIL"_s);
            // Kept beyond this block because both the reported detail and the wording of the
            // question depend on it.
            writable = success;
            updateSmartShellTimelineStatus(categoryId, timelineId, success);
        }
        appendCommandRecord(categoryId, titleFR, titleEN, command, success, ran, success);
        if (path != Path::writeCheck) updateSmartShellTimelineStatus(categoryId, timelineId, success);
    }

    // After an action the test sound that did not play answers for the user: the sound is still
    // not heard, and nothing is asked.
    if (path == Path::audioAction && !soundTestPlayed(lastSound)) {
        // The audioReset path is not stopped here: its question is about crackling and is asked
        // whatever the test sound did.
        appendLog(u"  ⚠ "_s + soundNotPlayedText());
        appendLog(localized(u"  ⚠ Le problème persiste"_s, u"  ⚠ Issue still persists"_s));
        co_return false;
    }

    // The measured result is reported before the question but does not settle it. With a writable
    // folder, a user who still sees the problem makes the method return false.
    if (path == Path::writeCheck) {
        const QString detail = writable ? localized(u"Corrigé ! Droit d'écriture OK."_s, u"Fixed! Write permission OK."_s)
                                        : localized(u"La correction a été appliquée mais l'écriture reste en échec."_s,
                                                    u"Fix applied but writing still fails."_s);
        appendSmartTroubleshootEvent(categoryId, writable ? TroubleshootEvent::stepOK(step.id, detail)
                                                          : TroubleshootEvent::stepProblem(step.id, detail));
        appendLog((writable ? u"  ✓ "_s : u"  ⚠ "_s) + detail);
    }

    using Outcome = UserPrompt::PromptOutcome;
    QString questionFR;
    QString questionEN;
    // Default meaning of the buttons: yes is resolved, no is a problem. Any question worded the
    // other way round has to swap them, or the answer would be read backwards.
    Outcome yes = Outcome::resolved();
    Outcome no = Outcome::problem();
    switch (path) {
    case Path::audioReset:
        questionFR = u"Après l'action "_s + quoted(actionFR) + u", le son coupe/grésille-t-il encore ?"_s;
        questionEN = u"After "_s + quoted(actionEN) + u", is audio still cutting out/crackling?"_s;
        // The question asks whether the sound is still bad, so yes must mean a problem here.
        std::swap(yes, no);
        break;
    case Path::audioAction:
        questionFR = u"Après l'action "_s + quoted(actionFR) + u", avez-vous entendu le son de test ?"_s;
        questionEN = u"After "_s + quoted(actionEN) + u", did you hear the test sound?"_s;
        break;
    case Path::writeCheck:
        if (writable) {
            questionFR = u"Corrigé ! Droit d'écriture OK. Suite à la correction de l'anomalie, constatez-vous toujours le problème ?"_s;
            questionEN = u"Fixed! Write permission is now OK. After this fix, do you still experience the issue?"_s;
        } else {
            questionFR = u"La correction a été appliquée mais l'écriture reste en échec. Constatez-vous toujours le problème ?"_s;
            questionEN = u"The fix was applied but writing still fails. Do you still experience the issue?"_s;
        }
        // Both wordings above ask whether the problem is still there, so one swap serves the two
        // of them.
        std::swap(yes, no);
        break;
    case Path::plain:
        questionFR = u"Après l'action "_s + quoted(actionFR) + u", le problème est-il résolu ?"_s;
        questionEN = u"After "_s + quoted(actionEN) + u", is the issue resolved?"_s;
        break;
    }
    const UserPrompt prompt(questionFR, questionEN, UserPrompt::UserPromptType::yesNo, yes, no);
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAsked(step.id, questionFR, questionEN));
    troubleshoot::Task<std::optional<SmartPromptResponse>> asking = askSmartQuestion(categoryId, step.id, prompt);
    const std::optional<SmartPromptResponse> response = co_await asking;
    // A dismissed question leaves no answer event and no verdict in the log.
    if (!response || response->outcome.is<Outcome::Cancelled>()) co_return false;
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::userPromptAnswer(step.id, response->answeredYes.value_or(false)));
    // ContinueFlow counts as success as well; of the outcomes this prompt offers, problem is the
    // one that gives false.
    const bool resolved = response->outcome.is<Outcome::Resolved>() || response->outcome.is<Outcome::ContinueFlow>();
    appendLog(resolved ? localized(u"  ✓ Problème résolu selon l'utilisateur"_s, u"  ✓ Issue resolved according to user"_s)
                       : localized(u"  ⚠ Le problème persiste selon l'utilisateur"_s,
                                   u"  ⚠ Issue still persists according to user"_s));
    co_return resolved;
}

// Checks that a run can start, picks and orders the actions, then hands them to
// runForcedSmartResolution, which works on its own after this returns. Until the old task is
// cancelled below, each early return leaves the category as it was.
void TroubleshootModel::forceSmartResolution(const QString& categoryId) {
    const std::optional<DiagnosticCategory> found = categoryById(categoryId);
    if (!found) return;
    const DiagnosticCategory& category = *found;
    if (categoryId == u"disk") {
        // The targets are refreshed before the selection is read, and without a selected disk no
        // run begins.
        refreshDiagnosticDiskTargets();
        if (!selectedDiagnosticDiskTarget()) {
            appendLog(localized(u"Aucun disque sélectionné pour le diagnostic Disque."_s,
                                u"No disk selected for Disk diagnostics."_s),
                      true);
            return;
        }
    }
    // A run that is working or waiting for an answer is left alone, so asking again during it does
    // nothing.
    const SmartTroubleshootState state = stateOf(categoryId);
    if (state.is<SmartTroubleshootState::Running>() || state.is<SmartTroubleshootState::WaitingForUser>() ||
        state.is<SmartTroubleshootState::WaitingForPrompt>()) {
        return;
    }
    // take() also empties the slot and gives a null pointer when there was no task. This happens
    // before the list is built, so an old task is cancelled even if no action turns out to be
    // available.
    if (CancellationTokenPtr old = smartTroubleshootTasks.take(categoryId)) old->cancel();
    smartTroubleshootTaskTokens.remove(categoryId);

    // The ordinary repairs are used only when the category defines no proactive ones. If it does
    // define some and the filter below removes them all, there is no second fallback and the
    // method ends with the "no action" message.
    QList<DiagnosticRepair> actions = category.proactiveRepairs.isEmpty() ? category.repairs : category.proactiveRepairs;
    // Only what can run on this system is offered.
    actions.removeIf([this](const DiagnosticRepair& repair) { return !repairRunnableHere(repair); });
    const bool french = currentLanguageCode() == u"fr";
    // Lowest risk first, then by title in the current language. Titles are put in composed form,
    // so that é written as one character or as e plus an accent sorts the same, and are compared
    // by code point: "Éteindre" (U+00C9) comes after "Vider" (U+0056). Equal entries keep their
    // catalog order.
    std::stable_sort(actions.begin(), actions.end(), [french](const DiagnosticRepair& a, const DiagnosticRepair& b) {
        if (a.risk != b.risk) return a.risk < b.risk;
        const QString& ta = french ? a.titleFR : a.titleEN;
        const QString& tb = french ? b.titleFR : b.titleEN;
        return ta.normalized(QString::NormalizationForm_C).toUcs4() < tb.normalized(QString::NormalizationForm_C).toUcs4();
    });
    if (actions.isEmpty()) {
        appendLog(localized(u"Aucune action proactive définie pour cette catégorie."_s,
                            u"No proactive action defined for this category."_s));
        return;
    }
    // The final false keeps the folder the user chose earlier. The write check in
    // smartConfirmIssueResolvedAfterAction needs it.
    const QUuid runToken = resetForRun(categoryId, SmartTroubleshootMode::forceResolve, int(actions.size()), false);
    appendLog(localized(u"=== Forcer une résolution: "_s + category.titleFR + u" ==="_s,
                        u"=== Force resolution: "_s + category.titleEN + u" ==="_s));
    // Must come after resetForRun, which takes and cancels whatever task is registered, and before
    // the start, so that the run can be cancelled from its first moment.
    const CancellationTokenPtr task = CancellationToken::create();
    smartTroubleshootTasks.insert(categoryId, task);
    troubleshoot::startDetached(runForcedSmartResolution(categoryId, runToken, category, actions, task));
}

// Offers the actions one at a time: approval, execution, the user's confirmation, then the
// question whether to go on. Every wait is followed by a cancellation test, because the run may
// have been cancelled meanwhile. Once the loop is left, the ending alone selects the summary. The
// parameters are copies, as the caller's variables are gone by the time they are used.
troubleshoot::Task<void> TroubleshootModel::runForcedSmartResolution(QString categoryId, QUuid runToken,
                                                                    DiagnosticCategory category,
                                                                    QList<DiagnosticRepair> actions,
                                                                    CancellationTokenPtr task) {
    // Events and questions are tied to a step id, but a forced run walks no steps. The category's
    // first step lends its id, or a new one is made when there is none.
    const DiagnosticStep step = category.diagnoseSteps.isEmpty()
                                    ? DiagnosticStep(u"Action proactive"_s, u"Proactive action"_s, u"echo 'CHECK=OK'"_s,
                                                     false, u"force.resolve"_s)
                                    : category.diagnoseSteps.first();
    const int total = int(actions.size());
    // Gives the turn back once, so forceSmartResolution has returned before the first approval is
    // requested.
    troubleshoot::Delay firstTurn = delay(std::chrono::milliseconds(0));
    co_await firstTurn;
    // Stays at none when the loop is left without a verdict, and then no summary is written.
    enum class Ending { none, done, confirmed, giveUp };
    Ending ending = Ending::none;
    for (int i = 0; i < total; ++i) {
        if (task->isCancelled()) break;
        // The index counts from zero: with three actions the states are 0 of 3, 1 of 3 and 2 of 3.
        setState(categoryId, SmartTroubleshootState::running(i, total));
        const DiagnosticRepair action = actions.at(i);
        troubleshoot::Task<SmartApprovalDecision> approval = smartRequestUserApproval(action, categoryId);
        const SmartApprovalDecision decision = co_await approval;
        if (task->isCancelled() || decision == SmartApprovalDecision::cancelled) break;
        // A refused action goes straight on to the next approval, without the confirmation or the
        // question about going on. The continue would skip the assignment at the foot of the loop,
        // so it is repeated here for the last action.
        if (decision == SmartApprovalDecision::declined) {
            if (i == total - 1) ending = Ending::done;
            continue;
        }
        troubleshoot::Task<bool> executing = smartExecuteApprovedRepair(action, step, categoryId);
        const bool worked = co_await executing;
        if (task->isCancelled()) break;
        // Only an action that worked is worth confirming. After a failed one the user is asked
        // directly whether to go on.
        if (worked) {
            // No problem key exists in a forced run, so an audio action is confirmed by the test
            // sound and never by the crackling question.
            troubleshoot::Task<bool> confirm = smartConfirmIssueResolvedAfterAction(step, categoryId, action.titleFR,
                                                                                   action.titleEN, std::nullopt);
            const bool confirmed = co_await confirm;
            if (task->isCancelled()) break;
            if (confirmed) {
                ending = Ending::confirmed;
                break;
            }
        }
        troubleshoot::Task<bool> asking = askTryNextAction(categoryId, step, takeActionNotRunHere(categoryId));
        const bool another = co_await asking;
        if (task->isCancelled()) break;
        if (!another) {
            ending = Ending::giveUp;
            break;
        }
        if (worked) {
            // The new check informs without deciding: an anomaly that is still there is logged,
            // and the loop moves to the next action.
            troubleshoot::Task<std::optional<QString>> recheck = smartRecheckCategoryAfterAction(categoryId);
            const std::optional<QString> failing = co_await recheck;
            if (task->isCancelled()) break;
            if (failing) {
                appendLog(localized(u"  ⚠ Contrôle post-action: anomalie persistante ("_s + *failing + u")."_s,
                                    u"  ⚠ Post-action check: anomaly still present ("_s + *failing + u")."_s));
            }
        }
        if (i == total - 1) ending = Ending::done;
    }
    // A cancelled run gets no summary, whatever ending had been noted.
    if (!task->isCancelled()) {
        switch (ending) {
        case Ending::done:
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryNoProblem());
            appendLog(localized(u"  ✅ Forçage terminé: tout semble opérationnel."_s,
                                u"  ✅ Force-resolution complete: everything looks operational."_s));
            finishSmartDiagnosis(categoryId, category, true);
            break;
        case Ending::confirmed:
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryNoProblem());
            appendLog(localized(u"  ✅ Problème résolu après action utilisateur confirmée."_s,
                                u"  ✅ Issue resolved after user confirmation."_s));
            finishSmartDiagnosis(categoryId, category, true);
            break;
        case Ending::giveUp: {
            // A forced run does not count separate problems, so giving up is reported as one.
            appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::summaryProblemsRemain(1));
            appendClosingVerdict(categoryId);
            finishSmartDiagnosis(categoryId, category, false);
            break;
        }
        case Ending::none:
            break;
        }
    }
    // The false says that no cancellation message has been logged yet, so endAbandonedRun writes
    // it.
    if (task->isCancelled()) endAbandonedRun(categoryId, runToken, false);
    // No branch of this coroutine returns early, so the slot is released after a cancellation as
    // well as after a normal end.
    releaseSmartTaskSlot(categoryId, runToken);
}

// The audio output trial.

QString TroubleshootModel::normalizedAudioOutputName(const QString& value) {
    // Keeps what stands before the first comma, without outer blanks and quotes:
    // "Speakers",output,42 gives Speakers. A line that begins with a comma gives an empty name,
    // which the caller skips.
    QString name = OutputParser::trimWhitespace(value);
    if (name.isEmpty()) return name;
    const qsizetype comma = name.indexOf(u',');
    if (comma >= 0) name = name.left(comma);
    name = OutputParser::trimWhitespace(name);
    while (name.startsWith(u'"')) name.remove(0, 1);
    while (name.endsWith(u'"')) name.chop(1);
    return name;
}

// Prints the current output, one AUDIO_OUTPUT line for each non-empty line of the tool's list,
// their count and a verdict. The cli format is tried first and the plain list is used if that call
// fails. An empty list gives CHECK=KO while the script still exits with 0.
QString TroubleshootModel::audioOutputListingScript(const QString& toolPath) {
    // The loop reads from a here-string and not from a pipe. A pipe could run it in a subshell,
    // where the increments of COUNT would be lost and the verdict would be KO even with outputs
    // listed. It therefore needs a shell that knows <<<.
    const QStringList lines{
        u"TOOL="_s + quotedForAudioScript(toolPath) + u';',
        uR"(OUT=$("$TOOL" -a -t output -f cli 2>/dev/null || "$TOOL" -a -t output 2>/dev/null || true);)"_s,
        uR"(CUR=$("$TOOL" -c -t output 2>/dev/null || true);)"_s,
        uR"(echo "AUDIO_OUTPUT_CURRENT=$CUR";)"_s,
        u"COUNT=0;"_s,
        u"while IFS= read -r line; do"_s,
        uR"(  [ -z "$line" ] && continue;)"_s,
        uR"(  echo "AUDIO_OUTPUT=$line";)"_s,
        u"  COUNT=$((COUNT+1));"_s,
        uR"(done <<< "$OUT";)"_s,
        uR"(echo "AUDIO_OUTPUT_COUNT=$COUNT";)"_s,
        uR"([ "$COUNT" -gt 0 ] && echo 'CHECK=OK' || echo 'CHECK=KO')"_s,
    };
    return lines.join(u'\n');
}

// The exit code of the switch itself is ignored. After a second's pause the script asks the tool
// which output is current and requires it to equal the target exactly: asking for Speakers while
// Headphones stays current gives CHECK=KO.
QString TroubleshootModel::audioOutputSwitchScript(const QString& toolPath, const QString& outputName) {
    const QStringList lines{
        u"TOOL="_s + quotedForAudioScript(toolPath) + u';',
        u"TARGET="_s + quotedForAudioScript(outputName) + u';',
        uR"("$TOOL" -s "$TARGET" -t output >/dev/null 2>&1 || true;)"_s,
        u"sleep 1;"_s,
        uR"(NOW=$("$TOOL" -c -t output 2>/dev/null || true);)"_s,
        uR"(echo "AUDIO_OUTPUT_TARGET=$TARGET";)"_s,
        uR"(echo "AUDIO_OUTPUT_CURRENT=$NOW";)"_s,
        uR"([ "$NOW" = "$TARGET" ] && echo 'CHECK=OK' || echo 'CHECK=KO')"_s,
    };
    return lines.join(u'\n');
}

// Turns a lookup that answers through a callback into something a coroutine can wait for. A lookup
// supplied in sources_ replaces the default one; an empty result means the tool was not found.
troubleshoot::Task<std::optional<QString>> TroubleshootModel::resolveTool(QString name) {
    auto lookup = sources_.resolveToolPath;
    if (!lookup) {
        lookup = [](const QString& tool, std::function<void(std::optional<QString>)> done) {
            // The tools folder check reads files: off the main thread, answered on it.
            QThreadPool::globalInstance()->start([tool, done] {
                const std::optional<QString> path = ShellExecutor::shared().resolveToolPath(tool);
                // Queued to the application object, so the waiting coroutine goes on in that
                // object's thread and not in the pool's.
                QMetaObject::invokeMethod(QCoreApplication::instance(), [done, path] { done(path); }, Qt::QueuedConnection);
            });
        };
    }
    // The model may be destroyed while the lookup runs. The callback then does not resume, so the
    // coroutine does not go on with a model that is gone.
    const QPointer<TroubleshootModel> self(this);
    troubleshoot::OneShot<std::optional<QString>> finding{
        [self, lookup, name](std::function<void(std::optional<QString>)> resume) {
            lookup(name, [self, resume](std::optional<QString> path) {
                if (self) resume(std::move(path));
            });
        }};
    const std::optional<QString> path = co_await finding;
    co_return path;
}

// Switches to each output in turn and returns true at the first one the user confirms, which then
// stays selected. A missing tool, a failed listing, a cancellation or running out of outputs gives
// false.
troubleshoot::Task<bool> TroubleshootModel::smartTryAudioOutputs(QString categoryId, DiagnosticStep step) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    const auto cancelled = [token] { return token && token->isCancelled(); };
    noteActionStarted(categoryId);
    troubleshoot::Task<std::optional<QString>> finding = resolveTool(u"audiosel"_s);
    const std::optional<QString> tool = co_await finding;
    if (cancelled()) co_return false;
    if (!tool) {
        appendLog(u"  ⚠ "_s + localized(u"audiosel introuvable: bascule automatique des sorties indisponible."_s,
                                         u"audiosel not found: automatic output switching unavailable."_s));
        co_return false;
    }
    // The scripts' verdicts are whole lines: a device name never counts as a marker.
    const auto judged = [](const CommandResult& result) {
        const QString text = result.output + u'\n' + result.error;
        // All three conditions are needed: the scripts exit with 0 even for a KO, and one KO line
        // outweighs an OK line.
        return result.exitCode == 0 && hasMarkerLine(text, u"CHECK=OK"_s) && !hasMarkerLine(text, u"CHECK=KO"_s);
    };

    const QString listing = audioOutputListingScript(*tool);
    const QUuid listingId = appendTimelineStep(categoryId, u"Lister les sorties audio disponibles"_s,
                                               u"List available audio outputs"_s);
    troubleshoot::Task<CommandResult> listingRun = runEngineScript(listing);
    const CommandResult listed = co_await listingRun;
    if (cancelled()) co_return false;
    const bool listedOk = judged(listed);
    appendCommandRecord(categoryId, u"Lister les sorties audio disponibles"_s, u"List available audio outputs"_s, listing,
                        listedOk, listed, listedOk);
    updateSmartShellTimelineStatus(categoryId, listingId, listedOk);
    // This also covers a system with no listed output, for which the script prints CHECK=KO.
    if (!listedOk) co_return false;

    std::optional<QString> current;
    QStringList names;
    for (const QString& raw : troubleshoot::splitAtNewlines(listed.output + u'\n' + listed.error)) {
        const QString line = OutputParser::trimWhitespace(raw);
        if (line.isEmpty()) continue;
        // 21 and 13 are the lengths of the two prefixes and must change with them. The lines
        // cannot be confused: after AUDIO_OUTPUT one has "_" and the other "=", and the
        // AUDIO_OUTPUT_COUNT line matches neither.
        if (line.startsWith(u"AUDIO_OUTPUT_CURRENT=")) {
            const QString name = normalizedAudioOutputName(line.mid(21));
            if (!name.isEmpty()) current = name;
        } else if (line.startsWith(u"AUDIO_OUTPUT=")) {
            const QString name = normalizedAudioOutputName(line.mid(13));
            // An output listed twice is tried once, at its first place in the list.
            if (!name.isEmpty() && !names.contains(name)) names.append(name);
        }
    }
    // Possible even after an OK verdict, since the script counts raw lines and a name can be empty
    // once normalized.
    if (names.isEmpty()) co_return false;
    // The output already in use is tried last: A, B, C with A current becomes B, C, A. If no other
    // output helps, the final switch also goes back to the one the trial started from.
    if (current && names.contains(*current)) {
        names.removeAll(*current);
        names.append(*current);
    }
    appendLog(localized(u"  ↪ Sorties audio détectées: "_s, u"  ↪ Detected audio outputs: "_s) + names.join(u" | "_s));

    for (const QString& name : names) {
        const QString script = audioOutputSwitchScript(*tool, name);
        const QString titleFR = u"Basculer la sortie: "_s + name;
        const QString titleEN = u"Switch output: "_s + name;
        const QUuid switchId = appendTimelineStep(categoryId, titleFR, titleEN);
        troubleshoot::Task<CommandResult> switching = runEngineScript(script);
        const CommandResult switched = co_await switching;
        if (cancelled()) co_return false;
        const bool ok = judged(switched);
        appendCommandRecord(categoryId, titleFR, titleEN, script, ok, switched, ok);
        updateSmartShellTimelineStatus(categoryId, switchId, ok);
        // A switch that did not take effect is recorded as failed, and the user is not asked about
        // it.
        if (!ok) continue;
        // This key selects the test sound path. If the sound does not play, the answer is false
        // without a question, and the loop goes on to the next output.
        troubleshoot::Task<bool> confirm = smartConfirmIssueResolvedAfterAction(
            step, categoryId, u"Bascule vers "_s + name, u"Switch to "_s + name, u"audio.output_route_user_check"_s);
        const bool resolved = co_await confirm;
        if (cancelled()) co_return false;
        if (resolved) co_return true;
    }
    co_return false;
}

}  // namespace velmoras
