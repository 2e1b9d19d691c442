/*
 * Runs catalogue actions and switches and publishes their states, results, progress and log lines.
 * An action passes the availability, busy and parameter checks, then a typed confirmation if a
 * step is sensitive, and reaches startRun(). From there runStep() and stepFinished() call each
 * other until the steps run out or one fails, and endRun() lowers the running flag. A switch goes
 * from applyToggle() through startToggle() to finishToggle(), which puts the switch back if the
 * command failed. Commands, clock and running flag come from the `operations_` callbacks, and late
 * answers are guarded by a QPointer and, for runs, a generation number.
 */
#include "Velmoras/actions/CatalogModel.h"

#include "Velmoras/actions/engine/catalog/CommandCatalog.h"
#include "Velmoras/actions/engine/runner/ActionResultRows.h"
#include "Velmoras/actions/engine/runner/ActionParameterValidation.h"
#include "Velmoras/actions/engine/runner/SensitiveCommands.h"
#include "Velmoras/actions/engine/runner/ToggleStateReading.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "Velmoras/model/Localized.h"

#include <QPointer>
#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString riskLabel(ActionRisk risk) {
    switch (risk) {
    case ActionRisk::safe:
        return pickLocalized(u"Sûr"_s, u"Safe"_s);
    case ActionRisk::advanced:
        return pickLocalized(u"Avancé"_s, u"Advanced"_s);
    case ActionRisk::aggressive:
        return pickLocalized(u"Agressif"_s, u"Aggressive"_s);
    }
    // Reached only by a value outside the enumerators.
    return QString();
}

}  // namespace

CatalogModel::CatalogModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

const QList<CommandCatalogItem>& CatalogModel::commandCatalogItems() const { return velmoras::commandCatalogItems(); }

QString CatalogModel::pick(const QString& french, const QString& english) const {
    return currentLanguageCode() == u"fr"_s ? french : english;
}

QDateTime CatalogModel::now() const { return operations_.now ? operations_.now() : QDateTime::currentDateTimeUtc(); }

double CatalogModel::secondsSince(const QDateTime& start) const {
    // Whole milliseconds turned into seconds: 2040 ms gives 2.04, which the log line then rounds
    // to 2.0.
    return static_cast<double>(start.msecsTo(now())) / 1000.0;
}

bool CatalogModel::busy() const {
    // An open confirmation counts as busy, so no other run can start behind the alert. Without an
    // isRunning callback, it is the only thing that does.
    return pendingConfirmation_ != nullptr || (operations_.isRunning && operations_.isRunning());
}

void CatalogModel::logBusy() {
    appendLog(pick(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
}

bool CatalogModel::refuseUnavailable(const OptimizerAction& action) {
    // The result is true when the action was refused and the reason logged; the caller then just
    // returns.
    if (action.availability.runnable) return false;
    appendLog(pick(u"Indisponible sur ce système ("_s, u"Unavailable on this system ("_s) + action.availability.reason +
                  u"): "_s + action.title,
              true);
    return true;
}

bool CatalogModel::willExecute(const QString& command, CommandTable table) const {
    // In a dry run a line counts as executable whatever the policy would say.
    if (operations_.dryRun && operations_.dryRun()) return true;
    // Only the verdict "unavailable on this system" gives false. A line refused for another reason
    // still counts as executable here; for a run, runStep() meets that refusal when it asks the
    // policy again.
    return CommandPolicy::shared().verdictForCatalogCommand(command, table).kind !=
           CommandVerdict::Kind::unavailableOnThisSystem;
}

void CatalogModel::setActionState(const QUuid& id, const ActionRunState& state) {
    // The map is copied, changed and handed back whole, so that each change goes through the
    // property's setter.
    ActionRunStateMap states = actionStates();
    states.insert(id, state);
    setActionStates(states);
}

void CatalogModel::setToggleState(const QUuid& id, bool on) {
    ToggleStateMap states = toggleStates();
    states.insert(id, on);
    setToggleStates(states);
}

// --- Parameters ------------------------------------------------------------------------------

std::optional<QString> CatalogModel::validatedParameterValue(const QString& value, const ActionParameter& parameter) const {
    return velmoras::validatedParameterValue(value, parameter);
}

std::optional<ActionParameterValues> CatalogModel::validateActionParameters(const OptimizerAction& action,
                                                                            const ActionParameterValues& values) {
    const QString home = operations_.homePath ? operations_.homePath() : standardizedHomeDirectory();
    ParameterValidation validation = validateParameterValues(action, values, home);
    // No values means one was refused. Its label is logged here, so callers only have to stop on
    // an empty result.
    if (!validation.values) {
        appendLog(pick(u"Paramètre invalide: "_s + validation.refusedLabel + u". Exécution bloquée pour sécurité."_s,
                       u"Invalid parameter: "_s + validation.refusedLabel + u". Execution blocked for security."_s),
                  true);
    }
    return validation.values;
}

// --- Running an action -----------------------------------------------------------------------

void CatalogModel::runOptimizerAction(const OptimizerAction& action, const ActionParameterValues& values) {
    if (refuseUnavailable(action)) return;
    if (busy()) {
        logBusy();
        return;
    }
    // Validated before any confirmation, so the user is never asked to type the phrase for values
    // that would be refused afterwards.
    const std::optional<ActionParameterValues> parameters = validateActionParameters(action, values);
    if (!parameters) return;
    for (const CommandStep& step : action.steps) {
        // The phrase guards a step about to run; a step this system refuses asks for nothing.
        if (!isSensitiveSecurityCommand(step.command) || !willExecute(step.command, step.table)) continue;
        const QPointer<CatalogModel> self(this);
        // The preview is the step's command before its parameters are filled in, cut to
        // securityCommandPreviewLength characters.
        requestSecurityConfirmation(action.title, characterPrefix(step.command, securityCommandPreviewLength),
                                    [self, action, parameters](bool confirmed) {
                                        if (!self) return;
                                        if (!confirmed) {
                                            self->appendLog(self->pick(u"Action annulée: confirmation de sécurité non validée."_s,
                                                                       u"Action canceled: security confirmation not validated."_s),
                                                            true);
                                            return;
                                        }
                                        // Checked again because other work may have started while
                                        // the alert was open. The confirmation itself no longer
                                        // counts: answerSecurityConfirmation() clears it before
                                        // calling back.
                                        if (self->busy()) {
                                            self->logBusy();
                                            return;
                                        }
                                        self->startRun(action, *parameters);
                                    });
        // The first sensitive step that would execute settles the matter: one confirmation covers
        // the whole action, and the answer decides whether startRun() is called.
        return;
    }
    startRun(action, *parameters);
}

void CatalogModel::startRun(const OptimizerAction& action, const ActionParameterValues& parameters) {
    // Callers check busy() first; nothing below does. The flag raised here stays up until
    // endRun().
    if (operations_.setIsRunning) operations_.setIsRunning(true);
    auto run = std::make_shared<Run>();
    // The new number makes callbacks of any earlier run stale: they compare their own generation
    // with this one and drop out.
    run->generation = ++runGeneration_;
    run->action = action;
    run->parameters = parameters;
    run->start = now();
    // An action may have no steps. The title is then empty, and runStep() goes straight to its
    // success branch at index 0.
    const QString firstTitle = action.steps.isEmpty() ? QString() : action.steps.constFirst().title;
    setActionState(action.id, ActionRunState::running(0, firstTitle));
    ActionResultsMap results = actionResults();
    // Rows of the previous run go at once, so the card does not show old results beside a running
    // or failed state.
    results.remove(action.id);
    setActionResults(results);
    setExecutionProgress(ExecutionProgress{action.title, 0, static_cast<int>(action.steps.size()), firstTitle, run->start});
    appendLog(u"=== Action: "_s + action.title + u" ["_s + riskLabel(action.risk) + u"] ==="_s);
    const QPointer<CatalogModel> self(this);
    spawnMainActorTask([self, run] {
        if (self) self->runStep(run, 0);
    });
}

void CatalogModel::runStep(std::shared_ptr<Run> run, qsizetype index) {
    if (run->generation != runGeneration_) return;
    // The reference stays valid for the whole call because the by-value `run` parameter keeps the
    // Run alive.
    const OptimizerAction& action = run->action;
    // An index equal to the step count means every step ended with exit code 0. With three steps,
    // stepFinished() for index 2 calls back with 3 and lands here.
    if (index >= action.steps.size()) {
        const double duration = secondsSince(run->start);
        appendLog(pick(u"✓ Action terminée: "_s, u"✓ Action completed: "_s) + action.title + u" ("_s +
                  QString::number(duration, 'f', 1) + u"s)"_s);
        setActionState(action.id, ActionRunState::success(duration));
        setExecutionProgress(std::nullopt);
        // Kept as parsed (French); the screens show them in the language of the moment.
        const QList<ResultRow> rows = actionResultRows(action, run->output);
        ActionResultsMap results = actionResults();
        // An action that gave no rows has no entry in the map, rather than an empty list.
        if (rows.isEmpty())
            results.remove(action.id);
        else
            results.insert(action.id, rows);
        setActionResults(results);
        // Comes last, so state, progress and results are already in place when the completed
        // action is published.
        endRun(run, true);
        return;
    }
    const CommandStep& step = action.steps.at(index);
    setActionState(action.id, ActionRunState::running(static_cast<int>(index), step.title));
    if (std::optional<ExecutionProgress> progress = executionProgress()) {
        // The index is 0-based here and in the running state; the 1-based number in texts such as
        // "Step 2/5" is made by the screens' rules.
        progress->currentStep = static_cast<int>(index);
        progress->currentStepTitle = step.title;
        setExecutionProgress(progress);
    }
    const QString command = substituteParameters(step.command, run->parameters);
    // Looked for after the filling, so a name found here is one that got no value. The run stops
    // before such a command is logged or executed.
    const QStringList missing = placeholderNames(command);
    if (!missing.isEmpty()) {
        const QString names = missing.join(u", "_s);
        appendLog(pick(u"Paramètres manquants: "_s + names + u". Exécution annulée."_s,
                       u"Missing parameters: "_s + names + u". Execution cancelled."_s),
                  true);
        // failRun() sets the state and clears the progress, but the running flag stays up until
        // endRun(), so the two go together.
        failRun(run, step.title, missingParametersExitCode);
        endRun(run, false);
        return;
    }
    appendLog(u"$ "_s + step.title);
    appendLog(command);

    const QPointer<CatalogModel> self(this);
    // For results known at once. Going through a task instead of calling stepFinished() directly
    // keeps a row of such steps from nesting runStep() calls inside one another.
    auto finishLater = [self, run, index](const CommandResult& result) {
        if (self) self->spawnMainActorTask([self, run, index, result] {
            if (self) self->stepFinished(run, index, result);
        });
    };
    const bool dryRun = operations_.dryRun && operations_.dryRun();
    if (dryRun) {
        const QString line = u"[DRY-RUN] "_s + command;
        appendLog(line);
        // A dry-run step succeeds with its own log line as output, so the run goes on through all
        // its steps and the result rows are parsed from these lines.
        finishLater(CommandResult{0, line, QString()});
        return;
    }
    // A catalogue line belongs to a system's table: the command policy decides whether it may run here.
    const CommandVerdict verdict = CommandPolicy::shared().verdictForCatalogCommand(command, step.table);
    if (!verdict.mayExecute()) {
        const bool unavailable = verdict.kind == CommandVerdict::Kind::unavailableOnThisSystem;
        // An unavailable step gets a text in the interface language; any other refusal shows the
        // policy's own reason.
        const QString line = unavailable ? pick(u"Étape indisponible sur ce système"_s, u"Step unavailable on this system"_s)
                                         : verdict.reason;
        appendLog(line, true);
        // A placeholder noticed by the policy gives the same exit code as the missing-parameter
        // check above. Every other refusal uses unavailableStepExitCode. Either code fails the
        // step in stepFinished() and so ends the run.
        const int code = verdict.kind == CommandVerdict::Kind::unfilledPlaceholder ? missingParametersExitCode
                                                                                    : unavailableStepExitCode;
        finishLater(CommandResult{code, QString(), line});
        return;
    }
    if (!operations_.runCommand) {
        // Without a command runner the step fails with exit code 1 instead of leaving the run
        // pending forever.
        finishLater(CommandResult{1, QString(), QString()});
        return;
    }
    auto onLine = [self, run](const QString& line, bool isError) {
        // Lines still arriving from an outdated run are dropped, so they do not mix with the log
        // of the current one.
        if (self && run->generation == self->runGeneration_) self->appendLog(line, isError);
    };
    operations_.runCommand(command, step.requiresAdmin, onLine, [self, run, index](const CommandResult& result) {
        if (self) self->stepFinished(run, index, result);
    });
}

void CatalogModel::stepFinished(std::shared_ptr<Run> run, qsizetype index, const CommandResult& result) {
    // An answer for an outdated run changes nothing: no state, no log line, and above all not the
    // running flag, which now belongs to the newer run.
    if (run->generation != runGeneration_) return;
    const CommandStep& step = run->action.steps.at(index);
    // Only standard output is gathered for the result rows, and blank output is skipped. The added
    // newline keeps the last line of one step apart from the first line of the next.
    if (!result.output.trimmed().isEmpty()) run->output += result.output + u"\n"_s;
    if (result.exitCode != 0) {
        const QString code = QString::number(result.exitCode);
        appendLog(pick(u"Échec (code "_s + code + u") sur l'action: "_s + step.title,
                       u"Failure (code "_s + code + u") on action: "_s + step.title),
                  true);
        failRun(run, step.title, result.exitCode);
        // The first failure ends the run: later steps are not tried, and the output gathered so
        // far yields no rows, since these are parsed only on success.
        endRun(run, false);
        return;
    }
    runStep(std::move(run), index + 1);
}

void CatalogModel::failRun(const std::shared_ptr<Run>& run, const QString& stepTitle, int exitCode) {
    setActionState(run->action.id, ActionRunState::failure(stepTitle, exitCode));
    setExecutionProgress(std::nullopt);
}

void CatalogModel::endRun(const std::shared_ptr<Run>& run, bool success) {
    // Published while the running flag is still up, so code reacting directly to the completed
    // action still finds the model busy.
    setLastCompletedAction(CompletedAction{run->action.title, success, secondsSince(run->start)});
    if (operations_.setIsRunning) operations_.setIsRunning(false);
}

void CatalogModel::resetActionState(const QUuid& actionId) {
    // Only the displayed state and rows are reset. A run in progress is not stopped, and its next
    // step sets the running state again.
    setActionState(actionId, ActionRunState::idle());
    ActionResultsMap results = actionResults();
    results.remove(actionId);
    setActionResults(results);
}

void CatalogModel::removeResultRows(const QUuid& actionId, const QStringList& deletedPaths) {
    const auto found = actionResults().constFind(actionId);
    if (found == actionResults().cend() || found->isEmpty()) return;
    QSet<QString> deleted;
    // Deleted paths and row paths go through the same normalisation, so two spellings of one path
    // still match. Rows without a file path are always kept.
    for (const QString& path : deletedPaths) deleted.insert(normalizedUserPath(path));
    QList<ResultRow> kept;
    for (const ResultRow& row : *found)
        if (!row.filePath || !deleted.contains(normalizedUserPath(*row.filePath))) kept.append(row);
    ActionResultsMap results = actionResults();
    // If every row was deleted, the action keeps an entry with an empty list.
    results.insert(actionId, kept);
    setActionResults(results);
}

// --- Security confirmation -------------------------------------------------------------------

void CatalogModel::requestSecurityConfirmation(const QString& actionTitle, const QString& commandPreview,
                                               std::function<void(bool confirmed)> answer) {
    if (pendingConfirmation_) {
        // One alert at a time: a second request while one is shown is not confirmed.
        if (answer) answer(false);
        return;
    }
    // The language is fixed when the alert opens. The typed phrase is later checked against this
    // one, so changing the interface language meanwhile does not invalidate the phrase on display.
    alertLanguage_ = currentLanguageCode();
    const SecurityConfirmationTexts texts = securityConfirmationTexts(actionTitle, commandPreview, alertLanguage_);
    alertTexts_ = AlertTexts{texts.message, texts.informativeText, texts.phrase, texts.continueButton, texts.cancelButton};
    // A non-null pointer is what marks an alert as open, even when the callback inside it is
    // empty.
    pendingConfirmation_ = std::make_shared<std::function<void(bool)>>(std::move(answer));
    Q_EMIT securityAlertChanged();
}

void CatalogModel::answerSecurityConfirmation(bool continuePressed, const QString& typedText) {
    if (!pendingConfirmation_) return;
    // Taken out and cleared before the callback runs. The callback checks busy(), which counts a
    // pending confirmation, so leaving it set would refuse every confirmed run. It also means an
    // alert is answered once only: a second call finds nothing pending.
    const std::shared_ptr<std::function<void(bool)>> answer = std::move(pendingConfirmation_);
    pendingConfirmation_.reset();
    Q_EMIT securityAlertChanged();
    // Both are needed: the right phrase with the cancel button is a refusal, and so is the
    // continue button with a wrong phrase.
    const bool confirmed = continuePressed && isSecurityConfirmationPhrase(typedText, alertLanguage_);
    if (*answer) (*answer)(confirmed);
}

// --- Switches --------------------------------------------------------------------------------

void CatalogModel::refreshToggleStates() {
    QList<OptimizerAction> toggles;
    if (operations_.actions)
        for (const OptimizerAction& action : operations_.actions())
            if (action.toggleInfo) toggles.append(action);
    if (toggles.isEmpty()) return;
    const QPointer<CatalogModel> self(this);
    const auto read = operations_.readCommandOutput;
    // The checks run on the job pool, with the switches and the reading function captured by
    // value. The model's own maps are changed only in the queued call at the end.
    jobPool().submit(CancellationToken::create(), [self, toggles, read] {
        QList<QPair<QUuid, std::optional<bool>>> states;
        for (const OptimizerAction& action : toggles) {
            const ToggleInfo& toggle = *action.toggleInfo;
            // A check is a catalogue line too: one that cannot run here leaves the state unknown.
            const bool mayRun = read && action.availability.runnable &&
                                CommandPolicy::shared().verdictForCatalogCommand(toggle.checkCommand, toggle.table).mayExecute();
            if (!mayRun) {
                // An empty optional stands for "unknown", which is kept apart from a switch that
                // is off.
                states.append({action.id, std::nullopt});
                continue;
            }
            const QByteArray output = read(toggle.checkCommand);
            // The macOS checks print on or anything else; the Linux ones say on or off, and
            // anything else (an error, nothing) is no answer.
            states.append({action.id, toggle.table == CommandTable::macOS ? std::optional<bool>(isToggleOutputOn(output))
                                                                          : toggleOutputState(output)});
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, states] {
                if (!self) return;
                // Starts from the maps as they are now, not as they were when the job began, so
                // switches that were not read keep their state.
                ToggleStateMap map = self->toggleStates();
                QList<QUuid> unknown = self->unknownToggleIds();
                for (const auto& [id, on] : states) {
                    // Removed first and added back below only if still unknown, so an id never
                    // appears twice.
                    unknown.removeAll(id);
                    // Tests whether there is an answer, not whether the switch is on. A switch
                    // read as off holds a value and is stored as false; only an empty optional
                    // goes to the unknown list.
                    if (on) {
                        map.insert(id, *on);
                    } else {
                        map.remove(id);
                        unknown.append(id);
                    }
                }
                self->setToggleStates(map);
                self->setUnknownToggleIds(unknown);
            },
            Qt::QueuedConnection);
    });
}

void CatalogModel::applyToggleById(const QUuid& actionId, bool enabled) {
    if (!operations_.actions) return;
    for (const OptimizerAction& action : operations_.actions())
        if (action.id == actionId) {
            applyToggle(action, enabled);
            return;
        }
}

void CatalogModel::applyToggle(const OptimizerAction& action, bool enabled, const ActionParameterValues& values) {
    if (!action.toggleInfo) return;
    const ToggleInfo& toggle = *action.toggleInfo;
    // A switch is turned on by the command of its first step and off by its own disable command.
    // Any further steps play no part.
    const QString rawCommand = enabled ? (action.steps.isEmpty() ? QString() : action.steps.constFirst().command)
                                       : toggle.disableCommand;
    if (refuseUnavailable(action)) return;
    // Only an open confirmation is looked at here. A command already running is caught by
    // startToggle(), which both paths below go through.
    if (pendingConfirmation_) {
        logBusy();
        return;
    }
    // A line this system refuses is not tried: the switch keeps its state, nothing is asked.
    if (!willExecute(rawCommand, toggle.table)) {
        appendLog(CommandPolicy::unavailableText() + u": "_s + action.title, true);
        return;
    }
    // A switch with parameters (a schedule) takes the values like a run: validated, then filled.
    const std::optional<ActionParameterValues> parameters = validateActionParameters(action, values);
    if (!parameters) return;
    const QString command = substituteParameters(rawCommand, *parameters);
    const QStringList missing = placeholderNames(command);
    if (!missing.isEmpty()) {
        const QString names = missing.join(u", "_s);
        appendLog(pick(u"Paramètres manquants: "_s + names + u". Exécution annulée."_s,
                       u"Missing parameters: "_s + names + u". Execution cancelled."_s),
                  true);
        return;
    }
    // Sensitivity is judged on the command before filling, and the preview shows that same text;
    // what is executed is the filled `command`.
    if (isSensitiveSecurityCommand(rawCommand)) {
        const QPointer<CatalogModel> self(this);
        requestSecurityConfirmation(action.title, characterPrefix(rawCommand, securityCommandPreviewLength),
                                    [self, action, enabled, command, admin = toggle.requiresAdmin](bool confirmed) {
                                        if (!self) return;
                                        if (!confirmed) {
                                            self->appendLog(self->pick(u"Changement annulé: confirmation de sécurité non validée."_s,
                                                                       u"Change canceled: security confirmation not validated."_s),
                                                            true);
                                            return;
                                        }
                                        // startToggle() makes its own busy() check, so none is
                                        // needed here after the wait for the answer.
                                        self->startToggle(action, enabled, command, admin);
                                    });
        return;
    }
    startToggle(action, enabled, command, toggle.requiresAdmin);
}

void CatalogModel::startToggle(const OptimizerAction& action, bool enabled, const QString& command, bool admin) {
    const QString header = enabled ? pick(u"Activer: "_s, u"Enable: "_s) + action.title
                                   : pick(u"Désactiver: "_s, u"Disable: "_s) + action.title;
    if (busy()) {
        logBusy();
        return;
    }
    // The switch moves before the command has run, so the screen answers at once; finishToggle()
    // moves it back on failure.
    setToggleState(action.id, enabled);
    QList<QUuid> unknown = unknownToggleIds();
    // The switch now has a definite position, so it leaves the unknown list.
    if (unknown.removeAll(action.id) > 0) setUnknownToggleIds(unknown);
    if (operations_.setIsRunning) operations_.setIsRunning(true);
    appendLog(u"=== "_s + header + u" ==="_s);
    appendLog(command);
    const QPointer<CatalogModel> self(this);
    auto done = [self, action, enabled](const CommandResult& result) {
        if (self) self->finishToggle(action, enabled, result);
    };
    const CommandTable table = action.toggleInfo ? action.toggleInfo->table : CommandTable::macOS;
    if (!operations_.runLoggedCommand) {
        // finishToggle() does not touch the running flag, so this path lowers it itself before
        // reporting exit code 1, which also moves the switch back.
        if (operations_.setIsRunning) operations_.setIsRunning(false);
        done(CommandResult{1, QString(), QString()});
        return;
    }
    operations_.runLoggedCommand(header, command, admin, false, done, table);
}

void CatalogModel::finishToggle(const OptimizerAction& action, bool enabled, const CommandResult& result) {
    if (result.exitCode != 0) {
        // Any non-zero exit code restores the opposite of what was asked: enabling that ends with
        // code 1 leaves the switch off.
        setToggleState(action.id, !enabled);
        appendLog(pick(u"Échec toggle: "_s, u"Toggle failed: "_s) + action.title, true);
        return;
    }
    // Set once more because a refresh that ended while the command was running may have
    // overwritten it with the position read before the change.
    setToggleState(action.id, enabled);
}

}  // namespace velmoras
