#pragma once

#include "Velmoras/model/ActionParameter.h"
#include "Velmoras/model/OptimizerAction.h"
#include "Velmoras/ui/AppTab.h"
#include "Velmoras/ui/LogListModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace velmoras {

// What the last finished catalogue action reported.
struct CompletedActionResult {
    QString title;
    bool success = false;
    double duration = 0;  // seconds

    bool operator==(const CompletedActionResult&) const = default;
};

// The application state and operations the main window reads and calls: language, run
// switches, administrator session, disk access, update status, journal, action catalogue and
// the hand-off operations of outside requests. The main window works only through this
// object; the application installs the one that forwards to its view model
// (MainWindowModel::setShared). Without one, a self-contained instance is used: it keeps the
// same state, logs what it is asked and runs no system command. Main thread only.
class MainWindowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window model comes from the application.")

    // "system", "french" or "english"; stored under the interface-language setting.
    Q_PROPERTY(QString appLanguage READ appLanguage WRITE setAppLanguage NOTIFY languageChanged)
    // "fr" or "en", resolved from appLanguage and the system's preferred languages.
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageChanged)
    Q_PROPERTY(LogListModel* logs READ logs CONSTANT)
    Q_PROPERTY(int actionCount READ actionCount NOTIFY actionsChanged)
    VELMORAS_PROPERTY(bool, isRunning, setIsRunning)
    VELMORAS_PROPERTY(bool, dryRun, setDryRun)
    VELMORAS_PROPERTY(bool, adminSessionActive, setAdminSessionActive)
    VELMORAS_PROPERTY(bool, hasFullDiskAccess, setHasFullDiskAccess)
    VELMORAS_PROPERTY(bool, showStartupPrivilegesPrompt, setShowStartupPrivilegesPrompt)
    VELMORAS_PROPERTY(bool, showSensorModulesPrompt, setShowSensorModulesPrompt)
    VELMORAS_PROPERTY(QString, updateStatusText, setUpdateStatusText)
    // "unknown", "checking", "upToDate", "available" or "error".
    VELMORAS_PROPERTY(QString, updateState, setUpdateState)
    VELMORAS_PROPERTY(QString, updateVersion, setUpdateVersion)
    // "idle", "scanning", "completed", "cleaning" or "cleanCompleted"; scanBytes carries the
    // reclaimable (completed) or freed (cleanCompleted) size.
    VELMORAS_PROPERTY(QString, scanState, setScanState)
    VELMORAS_PROPERTY(qint64, scanBytes, setScanBytes)
    VELMORAS_PROPERTY(QString, documentProtectionLastError, setDocumentProtectionLastError)
    VELMORAS_PROPERTY(QString, antimalwareLastError, setAntimalwareLastError)
    // What the duplicate removal would delete (its confirmation shows both).
    VELMORAS_PROPERTY(int, duplicateFilesToDeleteCount, setDuplicateFilesToDeleteCount)
    VELMORAS_PROPERTY(qint64, duplicateReclaimableBytes, setDuplicateReclaimableBytes)
    // The running catalogue action, for the execution banner.
    VELMORAS_PROPERTY(bool, executionActive, setExecutionActive)
    VELMORAS_PROPERTY(QString, executionTitle, setExecutionTitle)
    VELMORAS_PROPERTY(qint64, executionCurrentStep, setExecutionCurrentStep)
    VELMORAS_PROPERTY(qint64, executionTotalSteps, setExecutionTotalSteps)
    VELMORAS_PROPERTY(QString, executionStepTitle, setExecutionStepTitle)
    VELMORAS_PROPERTY(QDateTime, executionStartTime, setExecutionStartTime)

public:
    using ServiceRequestHandler = std::function<void(const QString& action, const QStringList& paths)>;

    explicit MainWindowModel(QObject* parent = nullptr);
    ~MainWindowModel() override;

    // The instance the main window uses: the installed one, else a self-contained instance
    // created on first use (owned by the application object).
    static MainWindowModel* shared();
    // Installs `model` (not owned; null restores the default).
    static void setShared(MainWindowModel* model);

    QString appLanguage() const { return appLanguage_; }
    virtual void setAppLanguage(const QString& language);
    QString languageCode() const;
    bool isFrench() const { return languageCode() == QStringLiteral("fr"); }
    // The French or English text after languageCode.
    QString text(const QString& french, const QString& english) const { return isFrench() ? french : english; }

    LogListModel* logs() const { return logs_; }
    const QList<OptimizerAction>& actions() const { return actions_; }
    void setActions(const QList<OptimizerAction>& actions);
    int actionCount() const { return static_cast<int>(actions_.size()); }

    const std::optional<CompletedActionResult>& lastCompletedAction() const { return lastCompletedAction_; }
    void setLastCompletedAction(const std::optional<CompletedActionResult>& result);

    // Journal: lines wait in a buffer published once per main-loop turn.
    Q_INVOKABLE virtual void appendLog(const QString& line, bool isError = false);
    Q_INVOKABLE virtual void clearLogs();
    // Publishes the buffered lines now (tests, and before reading the journal synchronously).
    void flushPendingLogEntries();

    // --- Operations; the application's model forwards them to its view model. --------------
    Q_INVOKABLE virtual void activateAdminSession();
    Q_INVOKABLE virtual void deactivateAdminSession();
    virtual void runOptimizerAction(const OptimizerAction& action, const ActionParameterValues& values);
    // Runs a labelled command (dry-run aware unless ignoreDryRun); ends with isRunning false.
    virtual void runLabeledCommand(const QString& command, const QString& label, bool admin, bool ignoreDryRun);
    Q_INVOKABLE virtual void checkForUpdatesManually();
    Q_INVOKABLE virtual void deleteSelectedDuplicates();
    Q_INVOKABLE virtual void openFullDiskAccessSettings();
    Q_INVOKABLE virtual void refreshFullDiskAccessStatus();
    virtual void handleExternalScanRequest(const QStringList& paths, bool silent);
    // action: "encrypt" or "decrypt".
    virtual void handleFinderDocumentProtectionRequest(const QString& action, const QStringList& paths);
    // Reactions of the features to a tab change: at once, and one main-loop turn later (the
    // resets of the tools that are no longer shown and the vault lock).
    virtual void activeTabChanged(AppTab tab);
    virtual void resetFeaturesAfterTabChange(AppTab tab);
    // Opens the maker's bug-report page in the default browser.
    Q_INVOKABLE virtual void openBugReportPage();
    // Ends the application (declined terms).
    virtual void quitApplication();

    // Services-menu requests: queued until a handler is installed; installing replays the queue
    // in order.
    void setServiceRequestHandler(ServiceRequestHandler handler);
    void submitServiceRequest(const QString& action, const QStringList& paths);
    bool hasServiceRequestHandler() const { return static_cast<bool>(serviceHandler_); }

    // The bug-report address for the current language; empty when it cannot be formed.
    QString bugReportUrl() const;

Q_SIGNALS:
    void languageChanged();
    void actionsChanged();
    void lastCompletedActionChanged();

private:
    QString appLanguage_;
    LogListModel* logs_;
    ShellLogEntryList pendingLogs_;
    bool flushScheduled_ = false;
    QList<OptimizerAction> actions_;
    std::optional<CompletedActionResult> lastCompletedAction_;
    ServiceRequestHandler serviceHandler_;
    QList<QPair<QString, QStringList>> pendingServiceRequests_;
};

}  // namespace velmoras
