#pragma once

#include "Velmoras/actions/ActionResultDetailState.h"
#include "Velmoras/actions/ActionsScreenState.h"
#include "Velmoras/antimalware/screen/AntimalwareScreenModel.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/duplicates/DuplicatesTabState.h"
#include "Velmoras/vault/screen/DocumentProtectionScreen.h"
#include "Velmoras/recovery/RecoveryTabState.h"
#include "Velmoras/smartsort/SmartSortWizardState.h"
#include "Velmoras/monitor/DashboardMonitor.h"
#include "Velmoras/monitor/MemoryScreen.h"
#include "Velmoras/media/MediaWorkspaceState.h"
#include "Velmoras/monitor/SystemInfoScreen.h"
#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/OptimizerAction.h"
#include "Velmoras/ui/AppTab.h"
#include "Velmoras/ui/UrlRouter.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace velmoras {

class FinderDocumentProtectionServiceBridge;
class UrlOpener;
class MainWindowFrameKeeper;
class VelmoraApp;
class SubtitleTranslationTask;

// The main window's own state and decisions: the active tab and what a tab change does, the
// app-level sheets and alerts (terms, settings, review request, the action run gates, the
// parameter sheet, the result toast, the confirmation of outside encryption requests) and the
// window frame. It works on the application's view model: everything a feature computes, and
// each feature's own sheets and alerts, live in the view model's parts and feature models.
// Outside requests go through its UrlRouter. ContentView.qml draws it. Main thread only.
class ContentView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ContentViewState)

    Q_PROPERTY(AppViewModel* vm READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(UrlRouter* router READ router CONSTANT)
    Q_PROPERTY(DuplicatesTabState* duplicatesTab READ duplicatesTab CONSTANT)
    Q_PROPERTY(RecoveryTabState* recoveryTab READ recoveryTab CONSTANT)
    // The smart-sort wizard's state (its transient choices and everything its steps show).
    Q_PROPERTY(SmartSortWizardState* smartSortTab READ smartSortTab CONSTANT)
    // The window's live hardware monitor (System information and Memory tabs) and the System
    // information screen's state.
    Q_PROPERTY(DashboardMonitor* dashboardMonitor READ dashboardMonitor CONSTANT)
    Q_PROPERTY(SystemInfoScreen* systemInfoScreen READ systemInfoScreen CONSTANT)
    Q_PROPERTY(MemoryScreen* memoryScreen READ memoryScreen CONSTANT)
    Q_PROPERTY(AntimalwareScreenModel* antimalwareScreen READ antimalwareScreen CONSTANT)
    // The media tab's state (panel and tool, filters, caches, sheets, file choosers).
    Q_PROPERTY(MediaWorkspaceState* mediaWorkspace READ mediaWorkspace CONSTANT)
    Q_PROPERTY(DocumentProtectionScreen* documentProtectionScreen READ documentProtectionScreen CONSTANT)
    Q_PROPERTY(bool french READ isFrench NOTIFY languageChanged)
    // Said once at start when the settings file could not be read: which file was kept aside.
    Q_PROPERTY(QString settingsDamageNotice READ settingsDamageNotice NOTIFY settingsDamageNoticeChanged)
    Q_PROPERTY(QString activeTab READ activeTabRaw WRITE setActiveTabRaw NOTIFY activeTabChanged)
    Q_PROPERTY(QStringList sidebarTabs READ sidebarTabList CONSTANT)
    Q_PROPERTY(int categoryCount READ categoryCount CONSTANT)
    Q_PROPERTY(int selectedCategory READ selectedCategory WRITE selectCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(bool hasPendingAction READ hasPendingAction NOTIFY pendingActionChanged)
    Q_PROPERTY(QString pendingActionTitle READ pendingActionTitle NOTIFY pendingActionChanged)
    Q_PROPERTY(QVariantList pendingActionParameters READ pendingActionParameters NOTIFY pendingActionChanged)
    Q_PROPERTY(QString pendingActionColor READ pendingActionColor NOTIFY pendingActionChanged)
    Q_PROPERTY(QString pendingActionIcon READ pendingActionIcon NOTIFY pendingActionChanged)
    Q_PROPERTY(QString pendingActionSubtitle READ pendingActionSubtitle NOTIFY pendingActionChanged)
    Q_PROPERTY(bool adminAlertVisible READ adminAlertVisible NOTIFY modalStateChanged)
    Q_PROPERTY(bool advancedAlertVisible READ advancedAlertVisible NOTIFY modalStateChanged)
    Q_PROPERTY(bool aggressiveRunEnabled READ aggressiveRunEnabled NOTIFY aggressiveStateChanged)
    Q_PROPERTY(QString aggressiveTriggerWord READ aggressiveTriggerWord CONSTANT)
    Q_PROPERTY(bool isAnyModalPresented READ isAnyModalPresented NOTIFY modalStateChanged)
    // The Actions screen's state (search, category, console) and the action result sheet.
    Q_PROPERTY(ActionsScreenState* actionsScreen READ actionsScreen CONSTANT)
    Q_PROPERTY(ActionResultDetailState* resultDetail READ resultDetail CONSTANT)

    // Terms, settings and the start-up sheets.
    VELMORAS_PROPERTY(bool, eulaAccepted, setEulaAccepted)
    VELMORAS_PROPERTY(bool, showEULA, setShowEULA)
    VELMORAS_PROPERTY(bool, showAbout, setShowAbout)
    // Catalogue action gates.
    VELMORAS_PROPERTY(bool, showAdminRequiredAlert, setShowAdminRequiredAlert)
    VELMORAS_PROPERTY(bool, showAdvancedConfirm, setShowAdvancedConfirm)
    VELMORAS_PROPERTY(bool, showAggressiveConfirm, setShowAggressiveConfirm)
    VELMORAS_PROPERTY(bool, showParamConfig, setShowParamConfig)
    VELMORAS_PROPERTY(QVariantMap, paramConfigValues, setParamConfigValues)
    VELMORAS_PROPERTY(bool, aggressiveAckRisk, setAggressiveAckRisk)
    VELMORAS_PROPERTY(bool, aggressiveAckBackup, setAggressiveAckBackup)
    VELMORAS_PROPERTY(QString, aggressiveToken, setAggressiveToken)
    // Result toast.
    VELMORAS_PROPERTY(bool, showResultToast, setShowResultToast)
    VELMORAS_PROPERTY(QString, toastTitle, setToastTitle)
    VELMORAS_PROPERTY(bool, toastSuccess, setToastSuccess)
    VELMORAS_PROPERTY(double, toastDuration, setToastDuration)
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
    // The welcome sheet offers itself this long after the first appearance, and this long after
    // the set-up sheet closed.
    static constexpr int termsFirstOfferDelayMs = 500;
    static constexpr int termsAfterSetupDelayMs = 250;
    // The quick diagnostic's line of this system's table (the catalogue holds both tables' lines),
    // in the window's language.
    static QString quickDiagnosticCommandForThisSystem();

    // Runs `work` after `delayMs` on the main thread. The default runs a single-shot timer;
    // tests install one that runs the work when they say so.
    using Scheduler = std::function<void(int delayMs, std::function<void()> work)>;

    explicit ContentView(QObject* parent = nullptr);
    ~ContentView() override;

    void classBegin() override {}
    void componentComplete() override;

    AppViewModel* viewModel() const { return vm_; }
    void setViewModel(AppViewModel* viewModel);
    UrlRouter* router() const { return router_; }
    // The duplicates tab's state (search, filtered list, removal confirmation).
    DuplicatesTabState* duplicatesTab() const { return duplicatesTab_; }
    SmartSortWizardState* smartSortTab() const { return smartSortTab_; }
    // The file recovery tab's state (search, kind, order, filtered list, preparation sheet).
    RecoveryTabState* recoveryTab() const { return recoveryTab_; }
    DashboardMonitor* dashboardMonitor() const { return dashboardMonitor_; }
    SystemInfoScreen* systemInfoScreen() const { return systemInfoScreen_; }
    MemoryScreen* memoryScreen() const { return memoryScreen_; }
    // The antimalware tab's state (searches, cached lists, quarantine selection, sheets).
    AntimalwareScreenModel* antimalwareScreen() const { return antimalwareScreen_; }
    MediaWorkspaceState* mediaWorkspace() const { return mediaWorkspace_; }
    DocumentProtectionScreen* documentProtectionScreen() const { return documentProtectionScreen_; }
    bool isFrench() const { return vm_ ? vm_->language()->isFrench() : currentCode() == u"fr"; }
    QString text(const QString& french, const QString& english) const { return isFrench() ? french : english; }

    // The delays of the toast and the administrator retry go through `scheduler` (null restores
    // the timers); the welcome check runs on the settings model's delay scheduler.
    void setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }
    // The scheduler every ContentView starts with (tests: for the views their QML creates).
    static void setSchedulerForNewViews(Scheduler scheduler);
    // Where the desktop's service requests come from (the process-wide bridge by default).
    void setServicesBridge(FinderDocumentProtectionServiceBridge* bridge) { servicesBridge_ = bridge; }

    // --- Tabs -----------------------------------------------------------------------------
    AppTab activeTab() const { return activeTab_; }
    // A change acts at once (sensors, vault entry, recovery sources) and one main-loop turn
    // later, with the tab of this change (the resets of the tools no longer shown).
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
    QString pendingActionColor() const { return pendingAction_ ? color(pendingAction_->category).argbHex() : QString(); }
    QString pendingActionIcon() const { return pendingAction_ ? iconName(pendingAction_->category) : QString(); }
    QString pendingActionSubtitle() const { return pendingAction_ ? pendingAction_->subtitle : QString(); }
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

    // --- Mode switch, administrator card, console, footer ---------------------------------------
    Q_INVOKABLE void toggleDryRun();
    Q_INVOKABLE void setAdminSwitch(bool on);
    Q_INVOKABLE void runQuickDiagnostic();
    Q_INVOKABLE void clearLogs();
    QString settingsDamageNotice() const;
    // A duration as the language writes it ("2.5s", "2,5 s").
    Q_INVOKABLE QString secondsText(double seconds, bool french) const;
    Q_INVOKABLE void dismissSettingsDamageNotice();
    // The maker's bug-report address for the current language; empty when it cannot be formed.
    QString bugReportUrl() const;
    // Opens it in the default browser.
    Q_INVOKABLE void openBugReportPage();
    // Where addresses are opened (the desktop's handlers unless replaced; tests).
    void setUrlOpener(UrlOpener* opener) { urlOpener_ = opener; }

    // --- Terms, start-up -------------------------------------------------------------------
    Q_INVOKABLE void mainViewAppeared();
    Q_INVOKABLE void acceptTerms();
    Q_INVOKABLE void declineTerms();
    Q_INVOKABLE void presentTermsIfIdle();
    bool isAnyModalPresented() const;

    // --- Actions screen ------------------------------------------------------------------------
    ActionsScreenState* actionsScreen() const { return actionsScreen_; }
    ActionResultDetailState* resultDetail() const { return resultDetail_; }
    // A switch flipped on a card: switching on an action with parameters asks for them first.
    Q_INVOKABLE void requestToggleAt(int catalogIndex, bool enabled);
    // Opens the result sheet of the action (its rows, title and category colour).
    Q_INVOKABLE void showActionResultDetail(int catalogIndex);
    Q_INVOKABLE void closeActionResultDetail();
    SubtitleTranslationTask* subtitleTranslation() const { return subtitleTranslation_; }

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
    void viewModelChanged();
    void languageChanged();
    void settingsDamageNoticeChanged();
    void activeTabChanged();
    void selectedCategoryChanged();
    void pendingActionChanged();
    void modalStateChanged();
    void aggressiveStateChanged();
    void storedConsoleWidthChanged();
    void storedUninstallListWidthChanged();
    void documentProtectionTouchIDEnabledChanged();
    // The review request may open after `delaySeconds` (its scheduling rules belong to it).
    void reviewPromptRequested(double delaySeconds);

private:
    static QString currentCode();
    void schedule(int delayMs, std::function<void()> work);
    void connectViewModel();
    void connectActionsScreen();
    void setPendingAction(std::optional<OptimizerAction> action);
    void runPendingWithValues(const OptimizerAction& action, const ActionParameterValues& values);
    void continueAfterParameters(const OptimizerAction& action, const ActionParameterValues& values);
    void adminSessionChanged();
    void runningChanged();
    void completedActionChanged();
    void privilegesPromptChanged();
    void termsClosed();
    // Runs the welcome check after `delayMs` on the settings' delay scheduler.
    void scheduleWelcomeCheck(int delayMs);
    void activeTabDidChange(AppTab tab);
    void connectSystemInfoScreen();
    void resetFeaturesAfterTabChange(AppTab tab);
    void documentProtectionTabEntered();
    void installServiceRequestHandler();
    bool startupPromptShown() const;

    QPointer<AppViewModel> vm_;
    QList<QMetaObject::Connection> vmConnections_;
    QPointer<VelmoraApp> app_;
    UrlRouter* router_;
    DuplicatesTabState* duplicatesTab_;
    SmartSortWizardState* smartSortTab_;
    RecoveryTabState* recoveryTab_;
    DashboardMonitor* dashboardMonitor_;
    SystemInfoScreen* systemInfoScreen_;
    MemoryScreen* memoryScreen_;
    AntimalwareScreenModel* antimalwareScreen_;
    MediaWorkspaceState* mediaWorkspace_;
    DocumentProtectionScreen* documentProtectionScreen_;
    FinderDocumentProtectionServiceBridge* servicesBridge_;
    Scheduler scheduler_;
    AppTab activeTab_ = AppTab::scan;
    int selectedCategory_ = -1;
    std::optional<OptimizerAction> pendingAction_;
    ActionParameterValues pendingValues_;
    bool awaitingAdminActivation_ = false;
    // The title of the last completed action seen: a toast shows when it changes.
    QString lastCompletedTitle_;
    quint64 toastGeneration_ = 0;
    UrlOpener* urlOpener_ = nullptr;
    // Shows the result toast, hidden again after toastHideDelayMs.
    void showToast(const QString& title, bool success, double duration);
    MainWindowFrameKeeper* frameKeeper_ = nullptr;
    double storedConsoleWidth_ = 420;
    double storedUninstallListWidth_ = 280;
    bool documentProtectionTouchIDEnabled_ = true;
    bool appeared_ = false;
    ActionsScreenState* actionsScreen_ = nullptr;
    ActionResultDetailState* resultDetail_ = nullptr;
    // The subtitle translation bridge, attached to the whole window for its life.
    SubtitleTranslationTask* subtitleTranslation_ = nullptr;
    // The parameter sheet is open for a switch turned on, not for a run.
    bool parametersForToggle_ = false;
};

}  // namespace velmoras
