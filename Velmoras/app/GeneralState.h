#pragma once

#include "Velmoras/app/LogEntry.h"
#include "Velmoras/app/LogListModel.h"
#include "Velmoras/app/ViewModelPart.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/model/OptimizerAction.h"

#include <QPointer>

namespace velmoras {

using OptimizerActionList = QList<OptimizerAction>;

// The log, the run switches, the action catalogue and the update status.
class GeneralState final : public ViewModelPart {
    Q_OBJECT
    VELMORAS_PROPERTY(LogEntryList, logs, setLogs)
    VELMORAS_PROPERTY(bool, isRunning, setIsRunning)
    VELMORAS_PROPERTY(bool, dryRun, setDryRun)
    VELMORAS_OBSERVED_PROPERTY(bool, autoUpdateEnabled, setAutoUpdateEnabled)
    // Where the update check stands: "unknown", "checking", "upToDate", "available" or "error".
    VELMORAS_PROPERTY(QString, updateState, setUpdateState)
    // The version on offer while updateState is "available", else empty.
    VELMORAS_PROPERTY(QString, updateVersion, setUpdateVersion)
    // What the one-line update status says, as a state: "ready" (nothing yet), "automatic"
    // (the automatic-check line for the current switch), "automaticEnabled",
    // "automaticDisabled" (the switch was just turned), or one of the update states. The
    // text is chosen from it in the current language whenever it is read.
    VELMORAS_PROPERTY(QString, updateStatus, setUpdateStatus)
    Q_PROPERTY(QString updateStatusText READ updateStatusText NOTIFY updateStatusTextChanged)
    VELMORAS_PROPERTY(OptimizerActionList, actions, setActions)
    // The settings file this start found unreadable and kept aside; empty when it read fine or
    // once the user closed the window's notice about it.
    VELMORAS_PROPERTY(QString, keptAsideSettingsPath, setKeptAsideSettingsPath)
    Q_PROPERTY(int actionCount READ actionCount NOTIFY actionsChanged)
    // The published log as the console's list model (fed from `logs`).
    Q_PROPERTY(LogListModel* logModel READ logModel CONSTANT)

public:
    static constexpr qsizetype maximumLogEntries = 5000;

    explicit GeneralState(AppViewModel& viewModel);

    int actionCount() const { return static_cast<int>(m_actions.size()); }
    // The status line of the settings footer, in the current language.
    QString updateStatusText() const;
    // A state reported by the update system ("unknown" shows the automatic-check line).
    void applyUpdateAvailability(const QString& state, const QString& version);
    LogListModel* logModel() const { return logModel_; }

    // Log buffering: entries wait here until the flush queued on the main loop publishes them.
    LogEntryList pendingLogEntries;
    bool logFlushScheduled = false;
    // Publishes the pending entries in one change, then trims to the last 5000.
    void flushPendingLogEntries();
    // Empties the published log (the console's clear button).
    Q_INVOKABLE void clearLogs();

    // Update system (started when the main window is first shown).
    bool updateSystemStarted = false;
    bool didTriggerStartupAutoUpdateCheck = false;
    // Stored by the application's one-time start-up work.
    QPointer<WebServiceClient> webServiceClient;

    // Observer of the automatic-update switch: stores it and, once the update system runs,
    // forwards it.
    void autoUpdateEnabledDidChange();

Q_SIGNALS:
    void updateStatusTextChanged();

private:
    LogListModel* logModel_;
};

}  // namespace velmoras
