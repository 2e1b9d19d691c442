#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/actions/CatalogTypes.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/CommandCatalogItem.h"

#include <QList>

namespace velmoras {

// The catalogue actions: their run states, results and switches, the runner of one action and
// the security confirmation it may ask for. Main thread only; the commands run through the
// injected operations.
class CatalogModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(ActionRunStateMap, actionStates, setActionStates)
    VELMORAS_PROPERTY(ActionResultsMap, actionResults, setActionResults)
    VELMORAS_PROPERTY(ToggleStateMap, toggleStates, setToggleStates)
    // The switches whose check could not run or gave no clear answer: their state is unknown.
    VELMORAS_PROPERTY(QList<QUuid>, unknownToggleIds, setUnknownToggleIds)
    VELMORAS_PROPERTY(OptionalExecutionProgress, executionProgress, setExecutionProgress)
    VELMORAS_PROPERTY(OptionalCompletedAction, lastCompletedAction, setLastCompletedAction)
    // The action result whose detail sheet is open (none: empty).
    VELMORAS_PROPERTY(QString, selectedActionResultDetail, setSelectedActionResultDetail)
    // The running action as the execution banner reads it (from executionProgress).
    Q_PROPERTY(bool executionActive READ executionActive NOTIFY executionProgressChanged)
    Q_PROPERTY(QString executionTitle READ executionTitle NOTIFY executionProgressChanged)
    Q_PROPERTY(int executionCurrentStep READ executionCurrentStep NOTIFY executionProgressChanged)
    Q_PROPERTY(int executionTotalSteps READ executionTotalSteps NOTIFY executionProgressChanged)
    Q_PROPERTY(QString executionStepTitle READ executionStepTitle NOTIFY executionProgressChanged)
    Q_PROPERTY(QDateTime executionStartTime READ executionStartTime NOTIFY executionProgressChanged)
    // The reference command catalogue; built on the first read, then the same list for good.
    Q_PROPERTY(QList<CommandCatalogItem> commandCatalogItems READ commandCatalogItems CONSTANT)

    // The security confirmation alert while it waits for an answer (drawn by the screen).
    Q_PROPERTY(bool securityAlertVisible READ securityAlertVisible NOTIFY securityAlertChanged)
    Q_PROPERTY(QString securityAlertMessage READ securityAlertMessage NOTIFY securityAlertChanged)
    Q_PROPERTY(QString securityAlertInformativeText READ securityAlertInformativeText NOTIFY securityAlertChanged)
    Q_PROPERTY(QString securityAlertPhrase READ securityAlertPhrase NOTIFY securityAlertChanged)
    Q_PROPERTY(QString securityAlertContinueText READ securityAlertContinueText NOTIFY securityAlertChanged)
    Q_PROPERTY(QString securityAlertCancelText READ securityAlertCancelText NOTIFY securityAlertChanged)

public:
    explicit CatalogModel(FeatureContext context, QObject* parent = nullptr);

    void setOperations(CatalogOperations operations) { operations_ = std::move(operations); }
    const CatalogOperations& operations() const { return operations_; }

    // The exit code of a step the command policy refuses on this system.
    static constexpr int unavailableStepExitCode = CommandPolicy::refusedExitCode;
    // The exit code of a step that still holds a placeholder once filled.
    static constexpr int missingParametersExitCode = 2;

    // --- Running an action -----------------------------------------------------------------
    // Runs the action with the entered values (keys that are not parameters are ignored): refused
    // for an action that cannot run on this system (its reason logged) and while a run, a switch
    // or a confirmation is under way; the values validated; a sensitive step that will run
    // confirmed by the user; then each step in turn (logged only in dry run), stopping at the first
    // failure; the output parsed into result rows.
    void runOptimizerAction(const OptimizerAction& action, const ActionParameterValues& values);
    // The validated values by key, or nothing after logging which parameter was refused.
    std::optional<ActionParameterValues> validateActionParameters(const OptimizerAction& action,
                                                                  const ActionParameterValues& values);
    std::optional<QString> validatedParameterValue(const QString& value, const ActionParameter& parameter) const;
    // The action shows as idle, without result rows.
    Q_INVOKABLE void resetActionState(const QUuid& actionId);
    // Drops the result rows that name one of the paths (just moved to the Trash).
    Q_INVOKABLE void removeResultRows(const QUuid& actionId, const QStringList& deletedPaths);

    // --- Security confirmation ---------------------------------------------------------------
    // Shows the alert for the action and command preview; `answer` receives true only when the
    // user pressed Continue having typed the phrase. While it is shown, no run or switch starts.
    void requestSecurityConfirmation(const QString& actionTitle, const QString& commandPreview,
                                     std::function<void(bool confirmed)> answer);
    // The screen's answer: `continuePressed` for the first button, with the field's text.
    Q_INVOKABLE void answerSecurityConfirmation(bool continuePressed, const QString& typedText);
    bool securityAlertVisible() const { return pendingConfirmation_ != nullptr; }
    QString securityAlertMessage() const { return alertTexts_.message; }
    QString securityAlertInformativeText() const { return alertTexts_.informativeText; }
    QString securityAlertPhrase() const { return alertTexts_.phrase; }
    QString securityAlertContinueText() const { return alertTexts_.continueButton; }
    QString securityAlertCancelText() const { return alertTexts_.cancelButton; }

    // --- Switches ------------------------------------------------------------------------------
    // Reads every switch of the catalogue in the background; the states arrive together.
    Q_INVOKABLE void refreshToggleStates();
    // Turns the action's switch on or off with the parameter values (empty: the defaults).
    void applyToggle(const OptimizerAction& action, bool enabled, const ActionParameterValues& values = {});
    Q_INVOKABLE void applyToggleById(const QUuid& actionId, bool enabled);
    // The switch command's completion.
    void finishToggle(const OptimizerAction& action, bool enabled, const CommandResult& result);

    bool executionActive() const { return m_executionProgress.has_value(); }
    QString executionTitle() const { return m_executionProgress ? m_executionProgress->actionTitle : QString(); }
    int executionCurrentStep() const { return m_executionProgress ? m_executionProgress->currentStep : 0; }
    int executionTotalSteps() const { return m_executionProgress ? m_executionProgress->totalSteps : 0; }
    QString executionStepTitle() const { return m_executionProgress ? m_executionProgress->currentStepTitle : QString(); }
    QDateTime executionStartTime() const { return m_executionProgress ? m_executionProgress->startTime : QDateTime(); }
    const QList<CommandCatalogItem>& commandCatalogItems() const;

Q_SIGNALS:
    void securityAlertChanged();

private:
    struct Run {
        quint64 generation = 0;
        OptimizerAction action;
        ActionParameterValues parameters;
        QDateTime start;
        QString output;
    };

    bool busy() const;
    void logBusy();
    // Logs why the action cannot start here; true when it cannot.
    bool refuseUnavailable(const OptimizerAction& action);
    // Whether a line of `table` would execute now (dry run: it is only logged, which counts).
    bool willExecute(const QString& command, CommandTable table) const;
    void startRun(const OptimizerAction& action, const ActionParameterValues& parameters);
    void runStep(std::shared_ptr<Run> run, qsizetype index);
    void stepFinished(std::shared_ptr<Run> run, qsizetype index, const CommandResult& result);
    void failRun(const std::shared_ptr<Run>& run, const QString& stepTitle, int exitCode);
    void endRun(const std::shared_ptr<Run>& run, bool success);
    void setActionState(const QUuid& id, const ActionRunState& state);
    void setToggleState(const QUuid& id, bool on);
    void startToggle(const OptimizerAction& action, bool enabled, const QString& command, bool admin);
    QDateTime now() const;
    double secondsSince(const QDateTime& start) const;
    QString pick(const QString& french, const QString& english) const;

    CatalogOperations operations_;
    quint64 runGeneration_ = 0;
    std::shared_ptr<std::function<void(bool)>> pendingConfirmation_;
    struct AlertTexts {
        QString message, informativeText, phrase, continueButton, cancelButton;
    } alertTexts_;
    QString alertLanguage_;
};

}  // namespace velmoras
