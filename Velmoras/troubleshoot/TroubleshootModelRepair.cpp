// The execution of a repair the user approved.
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "Velmoras/troubleshoot/engine/CommandStateMarkers.h"

#include "Velmoras/core/files/ProtectedPaths.h"

#include <QDir>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

// Runs a repair or an automatic fix and reports whether the problem is gone. A repair first
// gathers its parameters, then runs its steps in order and stops at the first that fails; a fix is
// a single line. Each result feeds the command record, the timeline and the event list, and
// success leads to a recheck of the diagnostic step unless that step has a user prompt. The
// category list here selects the strict reading of command output in both paths. The run's token
// is tested after each command, before its result is used.
const QStringList& TroubleshootModel::machineVerifiedCategoryIds() {
    static const QStringList ids{u"finder"_s,      u"spotlight"_s,   u"printing"_s, u"display"_s,
                                 u"appcrashes"_s,  u"mail"_s,        u"performance"_s, u"timemachine"_s,
                                 u"icloud"_s,      u"usb"_s,         u"startup"_s,  u"applications"_s};
    return ids;
}

// Returns true when all steps succeeded and either the recheck passed or the diagnostic step has a
// user prompt. The exits that refuse or fail set a failure state and add a repairResult event;
// cancellation does neither.
troubleshoot::Task<bool> TroubleshootModel::smartExecuteApprovedRepair(DiagnosticRepair repair, DiagnosticStep step,
                                                                        QString categoryId) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    // Publishes the state under the repair's id, replacing the previous one, so the latest call is
    // what the results map shows.
    const auto setRepairState = [this, id = repair.id](const ActionRunState& state) {
        DiagnosticRepairResultMap results = diagnosticRepairResults();
        results.insert(id, state);
        setDiagnosticRepairResults(results);
    };
    noteActionStarted(categoryId);
    // The repair counts as applied once something of it runs: one whose first line finds the
    // service it drives absent here did nothing (no restart is advised after it, nothing fixed).
    bool applied = false;
    // Adds the repairApplied event at most once, however many steps run. The refusals below call
    // it as well, so that their repairResult event follows a repairApplied one.
    const auto markApplied = [&] {
        if (applied) return;
        applied = true;
        appendSmartTroubleshootEvent(categoryId,
                                     TroubleshootEvent::repairApplied(repair.id, repair.titleFR, repair.titleEN));
    };
    // A repair without steps has no first title to show, and calling first() on an empty list is
    // not allowed.
    setRepairState(ActionRunState::running(0, repair.steps.isEmpty() ? QString() : repair.steps.first().title));

    QMap<QString, QString> parameters;
    if (repair.requiresFolderSelection) {
        const QString folder = smartTroubleshootSelectedFolderPaths().value(categoryId);
        if (folder.isEmpty()) {
            markApplied();
            appendLog(localized(u"Aucun dossier sélectionné pour cette action."_s, u"No folder selected for this action."_s),
                      true);
            appendSmartTroubleshootEvent(categoryId,
                                         TroubleshootEvent::repairResult(repair.id, false,
                                                                         localized(u"Sélectionnez d'abord un dossier"_s,
                                                                                   u"Select a folder first"_s)));
            setRepairState(ActionRunState::failure(localized(u"Sélection dossier"_s, u"Folder selection"_s), 1));
            co_return false;
        }
        // A permission repair changes owners and modes: never on the root or a system folder.
        const QString cleaned = QDir::cleanPath(folder);
        // cleanPath resolves dots and doubled or trailing slashes first, so "/tmp/.." becomes "/"
        // and is refused. The slash added for the second test makes "/System/" and "/System" reach
        // it in the same form.
        if (cleaned == u"/" || ProtectedPaths::isProtectedSystemPath(cleaned + u'/')) {
            markApplied();
            appendLog(localized(u"Dossier protégé: action refusée ("_s + folder + u")."_s,
                                u"Protected folder: action refused ("_s + folder + u")."_s),
                      true);
            appendSmartTroubleshootEvent(categoryId,
                                         TroubleshootEvent::repairResult(repair.id, false,
                                                                         localized(u"Dossier protégé"_s, u"Protected folder"_s)));
            setRepairState(ActionRunState::failure(localized(u"Sélection dossier"_s, u"Folder selection"_s), 1));
            co_return false;
        }
        parameters.insert(repair.folderTemplateKey, folder);
        appendLog(localized(u"Dossier ciblé pour diagnostic permissions: "_s + folder,
                            u"Target folder for permission diagnostics: "_s + folder));
    }
    // Disk parameters only fill keys that are still free, so the folder chosen by the user wins
    // when both use the same key.
    const QMap<QString, QString> disk = diagnosticDiskTargetParameters(categoryId);
    for (auto it = disk.cbegin(); it != disk.cend(); ++it) {
        if (!parameters.contains(it.key())) parameters.insert(it.key(), it.value());
    }

    const auto fail = [&](const CommandStep& failed, int exitCode) {
        setRepairState(ActionRunState::failure(failed.title, exitCode));
        appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::repairResult(repair.id, false, failed.title));
    };
    // Passed to isCommandStateSuccess for every step; it is true for the categories in
    // machineVerifiedCategoryIds.
    const bool strict = machineVerifiedCategoryIds().contains(categoryId);
    for (qsizetype i = 0; i < repair.steps.size(); ++i) {
        const CommandStep commandStep = repair.steps.at(i);
        setRepairState(ActionRunState::running(int(i), commandStep.title));
        const QString command = substituteParameters(commandStep.command, parameters);
        // Names still present after substitution have no value, and running the line would pass
        // the raw placeholder to the shell. The test is made step by step, so earlier steps may
        // already have run when a later one is refused, here with exit code 2.
        const QStringList missing = placeholderNames(command);
        if (!missing.isEmpty()) {
            markApplied();
            appendLog(localized(u"Paramètres manquants: "_s + missing.join(u", "_s) + u'.',
                                u"Missing parameters: "_s + missing.join(u", "_s) + u'.'),
                      true);
            fail(commandStep, 2);
            co_return false;
        }
        const QUuid timelineId = appendTimelineStep(categoryId, commandStep.title, commandStep.title);
        troubleshoot::Task<troubleshoot::CatalogCommandResult> running =
            runCatalogCommand(repairStepLine(repair, commandStep, command));
        const troubleshoot::CatalogCommandResult ran = co_await running;
        // The late result of a cancelled run changes nothing.
        if (token && token->isCancelled()) co_return false;
        if (ran.unavailableReason) appendLog(*ran.unavailableReason + u": "_s + commandStep.title, true);
        // A first step that could not run here leaves the repair not run: nothing was done.
        const bool notRun = ran.unavailableReason && !applied;
        if (!notRun) markApplied();
        // A step that could not run here (its line found the service it drives absent) did not succeed.
        const bool success = !ran.unavailableReason &&
                             isCommandStateSuccess(ran.result.output, ran.result.error, ran.result.exitCode, strict);
        appendCommandRecord(categoryId, commandStep.title, commandStep.title, command, success, ran.result, success,
                            actionReading(ran, success));
        updateSmartShellTimelineStatus(categoryId, timelineId, success);
        // A step can fail with exit code 0, when its output or missing service decides against it.
        // 99 then stands in, so that the failure state does not carry a zero: exit code 0 gives
        // 99, exit code 3 stays 3.
        const int failedExit = ran.result.exitCode != 0 ? ran.result.exitCode : 99;
        if (notRun) {
            setRepairState(ActionRunState::failure(commandStep.title, failedExit));
            appendSmartTroubleshootEvent(categoryId,
                                         TroubleshootEvent::repairResult(repair.id, false, *ran.unavailableReason));
            // Keeps the repair's titles and the missing service for later use. No repairApplied
            // event exists on this path.
            recordActionNotRunHere(categoryId, ActionNotRunHere{repair.titleFR, repair.titleEN, ran.missingService});
            co_return false;
        }
        if (!success) {
            fail(commandStep, failedExit);
            co_return false;
        }
    }
    // Has an effect only when the repair has no steps, since otherwise the loop has already marked
    // it.
    markApplied();
    setRepairState(ActionRunState::success(0));
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::repairResult(repair.id, true, repair.titleFR));
    // With a user prompt on the step, success is returned without a recheck, so true here means
    // the commands succeeded and not that the problem was seen to be gone.
    if (step.userPrompt) co_return true;
    troubleshoot::Task<bool> recheck = smartRecheckStep(step, categoryId);
    const bool resolved = co_await recheck;
    co_return resolved;
}

// Single command counterpart of the repair above. It returns false on cancellation or failure,
// true without a recheck when the step has a user prompt, and the recheck's verdict otherwise.
troubleshoot::Task<bool> TroubleshootModel::smartApplyAutoFix(AutoFix autoFix, DiagnosticStep step, QString categoryId) {
    const CancellationTokenPtr token = runTokenOf(categoryId);
    noteActionStarted(categoryId);
    const QUuid timelineId = appendTimelineStep(categoryId, autoFix.descriptionFR, autoFix.descriptionEN);
    troubleshoot::Task<troubleshoot::CatalogCommandResult> running = runCatalogCommand(fixLine(autoFix));
    const troubleshoot::CatalogCommandResult ran = co_await running;
    // Leaves before any event or record is written, so a cancelled fix adds neither an applied nor
    // a result event.
    if (token && token->isCancelled()) co_return false;
    // A fix whose line found the service it drives absent did nothing: it is not applied.
    if (ran.unavailableReason) {
        appendLog(*ran.unavailableReason + u": "_s + localized(autoFix.descriptionFR, autoFix.descriptionEN), true);
    } else {
        appendSmartTroubleshootEvent(
            categoryId, TroubleshootEvent::autoFixApplied(step.id, autoFix.descriptionFR, autoFix.descriptionEN));
    }
    const bool strict = machineVerifiedCategoryIds().contains(categoryId);
    // The missing service is tested first, so a line that exits with 0 after finding its service
    // absent still counts as failed.
    const bool success = !ran.unavailableReason &&
                         isCommandStateSuccess(ran.result.output, ran.result.error, ran.result.exitCode, strict);
    appendCommandRecord(categoryId, autoFix.descriptionFR, autoFix.descriptionEN, autoFix.command, success, ran.result,
                        success, actionReading(ran, success));
    updateSmartShellTimelineStatus(categoryId, timelineId, success);
    // The result event carries the fix's description on success, the reason when the fix could not
    // run here, and a general failure text in the remaining case.
    const QString detail = success               ? localized(autoFix.descriptionFR, autoFix.descriptionEN)
                           : ran.unavailableReason ? *ran.unavailableReason
                                                   : localized(u"Échec de l'auto-fix"_s, u"Auto-fix failed"_s);
    appendSmartTroubleshootEvent(categoryId, TroubleshootEvent::autoFixResult(step.id, success, detail));
    // Done after the result event, so an unavailable fix has a failed result in the event list as
    // well as this note of the service that was absent.
    if (ran.unavailableReason) {
        recordActionNotRunHere(categoryId,
                               ActionNotRunHere{autoFix.descriptionFR, autoFix.descriptionEN, ran.missingService});
    }
    if (!success || step.userPrompt) co_return success;
    troubleshoot::Task<bool> recheck = smartRecheckStep(step, categoryId);
    const bool resolved = co_await recheck;
    co_return resolved;
}

}  // namespace velmoras
