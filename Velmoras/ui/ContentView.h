#pragma once

#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/OptimizerAction.h"
#include "Velmoras/ui/AppTab.h"
#include "Velmoras/ui/MainWindowModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>


namespace velmoras {

class MainWindowFrameKeeper;
class VelmoraApp;

// The main window's own state and decisions: the active tab, which alert or sheet is open, the
// action waiting for a confirmation, the typed confirmation words, the toast, the terms of use,
// the routing of outside requests (URLs and Services) and the window frame. ContentView.qml
// draws it; everything a feature computes lives in the MainWindowModel. Main thread only.
class ContentView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ContentViewState)

    Q_PROPERTY(MainWindowModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool french READ isFrench NOTIFY languageChanged)
    Q_PROPERTY(QString activeTab READ activeTabRaw WRITE setActiveTabRaw NOTIFY activeTabChanged)
    Q_PROPERTY(QStringList sidebarTabs READ sidebarTabList CONSTANT)
    Q_PROPERTY(int categoryCount READ categoryCount CONSTANT)
    Q_PROPERTY(int selectedCategory READ selectedCategory WRITE selectCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(bool hasPendingAction READ hasPendingAction NOTIFY pendingActionChanged)
    Q_PROPERTY(QString pendingActionTitle READ pendingActionTitle NOTIFY pendingActionChanged)
    Q_PROPERTY(QVariantList pendingActionParameters READ pendingActionParameters NOTIFY pendingActionChanged)
    Q_PROPERTY(bool adminAlertVisible READ adminAlertVisible NOTIFY modalStateChanged)
    Q_PROPERTY(bool advancedAlertVisible READ advancedAlertVisible NOTIFY modalStateChanged)
    Q_PROPERTY(bool aggressiveRunEnabled READ aggressiveRunEnabled NOTIFY aggressiveStateChanged)
    Q_PROPERTY(QString aggressiveTriggerWord READ aggressiveTriggerWord CONSTANT)
    Q_PROPERTY(bool isAnyModalPresented READ isAnyModalPresented NOTIFY modalStateChanged)
    Q_PROPERTY(QString externalProtectionAction READ externalProtectionAction NOTIFY externalRequestChanged)
    Q_PROPERTY(QStringList externalProtectionPaths READ externalProtectionPaths NOTIFY externalRequestChanged)
    Q_PROPERTY(bool showExternalProtectionConfirm READ showExternalProtectionConfirm NOTIFY externalRequestChanged)

    // Terms, settings and the start-up sheets.
    VELMORAS_PROPERTY(bool, eulaAccepted, setEulaAccepted)
    VELMORAS_PROPERTY(bool, showEULA, setShowEULA)
    VELMORAS_PROPERTY(bool, showAbout, setShowAbout)
    VELMORAS_PROPERTY(bool, showReviewRequestPopup, setShowReviewRequestPopup)
    // Catalogue action gates.
    VELMORAS_PROPERTY(bool, showAdminRequiredAlert, setShowAdminRequiredAlert)
    VELMORAS_PROPERTY(bool, showAdvancedConfirm, setShowAdvancedConfirm)
    VELMORAS_PROPERTY(bool, showAggressiveConfirm, setShowAggressiveConfirm)
    VELMORAS_PROPERTY(bool, showParamConfig, setShowParamConfig)
    VELMORAS_PROPERTY(QVariantMap, paramConfigValues, setParamConfigValues)
    VELMORAS_PROPERTY(bool, aggressiveAckRisk, setAggressiveAckRisk)
    VELMORAS_PROPERTY(bool, aggressiveAckBackup, setAggressiveAckBackup)
    VELMORAS_PROPERTY(QString, aggressiveToken, setAggressiveToken)
    // Sheets and alerts of the feature screens, opened by their screens.
    VELMORAS_PROPERTY(bool, showDuplicateDeleteConfirm, setShowDuplicateDeleteConfirm)
    VELMORAS_PROPERTY(bool, showDeepUninstallConfirm, setShowDeepUninstallConfirm)
    VELMORAS_PROPERTY(bool, showRollbackConfirm, setShowRollbackConfirm)
    VELMORAS_PROPERTY(bool, showCleanConfirm, setShowCleanConfirm)
    VELMORAS_PROPERTY(bool, showRestartAfterCleanupSheet, setShowRestartAfterCleanupSheet)
    VELMORAS_PROPERTY(bool, showRecoveryPreflight, setShowRecoveryPreflight)
    VELMORAS_PROPERTY(bool, showRAMAggressiveConfirm, setShowRAMAggressiveConfirm)
    VELMORAS_PROPERTY(bool, antimalwareShowSandboxSheet, setAntimalwareShowSandboxSheet)
    VELMORAS_PROPERTY(bool, showUninstallResidualsDetail, setShowUninstallResidualsDetail)
    VELMORAS_PROPERTY(QString, selectedScanCategoryDetail, setSelectedScanCategoryDetail)
    VELMORAS_PROPERTY(QString, selectedActionResultDetail, setSelectedActionResultDetail)
    // Result toast.
    VELMORAS_PROPERTY(bool, showResultToast, setShowResultToast)
    VELMORAS_PROPERTY(QString, toastTitle, setToastTitle)
    VELMORAS_PROPERTY(bool, toastSuccess, setToastSuccess)
    VELMORAS_PROPERTY(double, toastDuration, setToastDuration)
    // Troubleshooting screen selection (reset when its tab is chosen again).
    VELMORAS_PROPERTY(QString, selectedDiagnosticCategoryId, setSelectedDiagnosticCategoryId)
    VELMORAS_PROPERTY(bool, diagnosticDetailsExpanded, setDiagnosticDetailsExpanded)
    VELMORAS_PROPERTY(bool, hasStartedScanOnce, setHasStartedScanOnce)
    VELMORAS_PROPERTY(bool, restartPromptShownForCurrentRun, setRestartPromptShownForCurrentRun)
    VELMORAS_PROPERTY(bool, documentProtectionFinderServiceRegistered, setDocumentProtectionFinderServiceRegistered)
    // Stored in the user defaults on every change.
    Q_PROPERTY(double storedConsoleWidth READ storedConsoleWidth WRITE setStoredConsoleWidth NOTIFY storedConsoleWidthChanged)
    Q_PROPERTY(double storedUninstallListWidth READ storedUninstallListWidth WRITE setStoredUninstallListWidth NOTIFY storedUninstallListWidthChanged)
    Q_PROPERTY(bool documentProtectionTouchIDEnabled READ documentProtectionTouchIDEnabled WRITE setDocumentProtectionTouchIDEnabled NOTIFY documentProtectionTouchIDEnabledChanged)

public:
    static constexpr int sidebarMinWidth = 298;
    static constexpr int sidebarIdealWidth = 322;
    static constexpr int sidebarMaxWidth = 476;
    static constexpr int toastHideDelayMs = 3500;
    static constexpr int adminRetryDelayMs = 150;
    static inline const QString quickDiagnosticCommand =
        QStringLiteral("sw_vers; echo '---'; df -h /; echo '---'; memory_pressure; echo '---'; pmset -g batt");

    explicit ContentView(QObject* parent = nullptr);
    ~ContentView() override;

    void classBegin() override {}
    void componentComplete() override;

    MainWindowModel* model() const { return model_; }
    void setModel(MainWindowModel* model);
    bool isFrench() const { return model_ && model_->isFrench(); }
    QString text(const QString& french, const QString& english) const { return isFrench() ? french : english; }

    // --- Tabs -----------------------------------------------------------------------------
    AppTab activeTab() const { return activeTab_; }
    void setActiveTab(AppTab tab);
    QString activeTabRaw() const { return rawValue(activeTab_); }
    void setActiveTabRaw(const QString& raw);
    QStringList sidebarTabList() const;
    Q_INVOKABLE QString tabTitle(const QString& raw) const;
    Q_INVOKABLE QString tabSubtitle(const QString& raw) const;
    Q_INVOKABLE QString tabIcon(const QString& raw) const;
    Q_INVOKABLE QString tabColor(const QString& raw) const;
    // Sidebar choice: the active Diagnostics tab chosen again returns to its problem chooser.
    Q_INVOKABLE void selectSidebarTab(const QString& raw);

    // Sizes in the file style of the system's byte-count formatter (decimal units).
    Q_INVOKABLE QString formatFileSize(qint64 bytes) const;
    static QString formatFileSize(qint64 bytes, const QString& languageCode);

    // --- Action categories (index = declaration order; -1 = all) -----------------------------
    int categoryCount() const;
    int selectedCategory() const { return selectedCategory_; }
    Q_INVOKABLE void selectCategory(int index);
    Q_INVOKABLE QString categoryTitle(int index) const;
    Q_INVOKABLE QString categoryIcon(int index) const;
    Q_INVOKABLE QString categoryColor(int index) const;
    Q_INVOKABLE int actionCount(int index) const;
    Q_INVOKABLE int totalActionCount() const;
    static QString categoryTitle(ActionCategory category, const QString& languageCode);

    // --- Action run request and its gates -----------------------------------------------------
    void requestActionRun(const OptimizerAction& action);
    Q_INVOKABLE void requestActionRunAt(int catalogIndex);
    bool hasPendingAction() const { return pendingAction_.has_value(); }
    const std::optional<OptimizerAction>& pendingAction() const { return pendingAction_; }
    QString pendingActionTitle() const { return pendingAction_ ? pendingAction_->title : QString(); }
    QVariantList pendingActionParameters() const;
    bool adminAlertVisible() const { return showAdminRequiredAlert() && pendingAction_; }
    bool advancedAlertVisible() const { return showAdvancedConfirm() && pendingAction_; }
    Q_INVOKABLE void cancelAdminAlert();
    Q_INVOKABLE void enableAdminFromAlert();
    Q_INVOKABLE void cancelAdvancedConfirm();
    Q_INVOKABLE void confirmAdvanced();
    Q_INVOKABLE void setParameterValue(const QString& key, const QString& value);
    Q_INVOKABLE void confirmParameters();
    Q_INVOKABLE void cancelParameters();
    QString aggressiveTriggerWord() const { return QStringLiteral("EXECUTER"); }
    bool aggressiveRunEnabled() const;
    Q_INVOKABLE void runAggressive();
    // Every way the aggressive sheet closes resets its acknowledgements and word.
    Q_INVOKABLE void dismissAggressive();

    // --- Mode switch, administrator card, console ---------------------------------------------
    Q_INVOKABLE void toggleDryRun();
    Q_INVOKABLE void setAdminSwitch(bool on);
    Q_INVOKABLE void runQuickDiagnostic();
    Q_INVOKABLE void clearLogs();

    // --- Terms, start-up -------------------------------------------------------------------
    Q_INVOKABLE void mainViewAppeared();
    Q_INVOKABLE void acceptTerms();
    Q_INVOKABLE void declineTerms();
    Q_INVOKABLE void presentTermsIfIdle();
    bool isAnyModalPresented() const;

    // --- Outside requests ------------------------------------------------------------------
    Q_INVOKABLE void handleIncomingURL(const QUrl& url);
    bool handleDocumentProtectionURL(const QUrl& url);
    bool handleSecurityScanURL(const QUrl& url);
    bool handleOpenURL(const QUrl& url);
    // action: "encrypt", "decrypt" or "scan".
    void routeServiceRequest(const QString& action, const QStringList& paths);
    // An encryption or decryption asked from outside waits for the user's confirmation here.
    bool showExternalProtectionConfirm() const { return !externalRequests_.isEmpty(); }
    QString externalProtectionAction() const;
    QStringList externalProtectionPaths() const;
    Q_INVOKABLE void confirmExternalProtection();
    Q_INVOKABLE void cancelExternalProtection();

    // --- Window ------------------------------------------------------------------------------
    Q_INVOKABLE void attachWindow(QQuickWindow* window);
    MainWindowFrameKeeper* frameKeeper() const { return frameKeeper_; }

    double storedConsoleWidth() const { return storedConsoleWidth_; }
    void setStoredConsoleWidth(double width);
    double storedUninstallListWidth() const { return storedUninstallListWidth_; }
    void setStoredUninstallListWidth(double width);
    bool documentProtectionTouchIDEnabled() const { return documentProtectionTouchIDEnabled_; }
    void setDocumentProtectionTouchIDEnabled(bool enabled);

Q_SIGNALS:
    void modelChanged();
    void languageChanged();
    void activeTabChanged();
    void selectedCategoryChanged();
    void pendingActionChanged();
    void modalStateChanged();
    void aggressiveStateChanged();
    void externalRequestChanged();
    void storedConsoleWidthChanged();
    void storedUninstallListWidthChanged();
    void documentProtectionTouchIDEnabledChanged();
    // The review request may open after `delaySeconds` (its scheduling rules belong to it).
    void reviewPromptRequested(double delaySeconds);

private:
    struct ExternalRequest {
        QString action;
        QStringList paths;
    };

    void setPendingAction(std::optional<OptimizerAction> action);
    void runPendingWithValues(const OptimizerAction& action, const ActionParameterValues& values);
    void continueAfterParameters(const OptimizerAction& action, const ActionParameterValues& values);
    void adminSessionChanged();
    void runningChanged();
    void completedActionChanged();
    void privilegesPromptChanged();
    void termsClosed();
    void resetScanScreenState();
    void queueExternalProtection(const QString& action, const QStringList& paths);
    void installServiceRequestHandler();
    static QHash<QString, QString> queryItems(const QUrl& url, const QString& host, bool* taken);

    QPointer<MainWindowModel> model_;
    QPointer<VelmoraApp> app_;
    AppTab activeTab_ = AppTab::scan;
    int selectedCategory_ = -1;
    std::optional<OptimizerAction> pendingAction_;
    ActionParameterValues pendingValues_;
    bool awaitingAdminActivation_ = false;
    QList<ExternalRequest> externalRequests_;
    QTimer toastTimer_;
    MainWindowFrameKeeper* frameKeeper_ = nullptr;
    double storedConsoleWidth_ = 420;
    double storedUninstallListWidth_ = 280;
    bool documentProtectionTouchIDEnabled_ = true;
    bool appeared_ = false;
};

}  // namespace velmoras
