/*
 * Drives the main window: it creates the state objects of the screens, connects them to the view
 * model and runs the window's own flow of tabs, confirmations, terms, toasts and stored settings.
 * The constructor wires what depends on the view alone; setViewModel attaches or swaps the view
 * model and undoes the connections recorded in vmConnections_. A run request passes an
 * administrator, a parameter and a risk gate in that order, parked in pendingAction_ while a sheet
 * or alert waits. Sheets and alerts report through modalStateChanged, and isAnyModalPresented
 * gives the combined answer.
 */
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/core/shell/CommandPolicy.h"

#include "Velmoras/actions/ActionScreenRules.h"
#include "Velmoras/actions/engine/catalog/QuickDiagnostic.h"
#include "Velmoras/app/FinderDocumentProtectionServiceBridge.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/media/SubtitleTranslationTask.h"
#include "Velmoras/media/WhisperManager.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/SecretClipboard.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/DesktopUrlOpener.h"
#include "Velmoras/ui/MainWindowDefaultsKeys.h"
#include "Velmoras/ui/MainWindowFrameKeeper.h"
#include "Velmoras/ui/ParameterRows.h"
#include "Velmoras/ui/app/VelmoraApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

using namespace Qt::StringLiterals;

#ifndef VELMORAS_WEBSITE_HOST
// Applies when the build does not define the host itself. Both the document protection screen's
// recovery host and the bug report address use it, and the latter adds scheme and path, so it must
// be a bare host name.
#define VELMORAS_WEBSITE_HOST "www.velmoras.com"
#endif

namespace velmoras {

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
// It starts empty, which makes schedule() use QTimer.
ContentView::Scheduler& schedulerForNewViews() {
    static ContentView::Scheduler scheduler;
    return scheduler;
}

}  // namespace

ContentView::ContentView(QObject* parent)
    : QObject(parent),
      router_(new UrlRouter(this)),
      duplicatesTab_(new DuplicatesTabState(this)),
      smartSortTab_(new SmartSortWizardState(this)),
      recoveryTab_(new RecoveryTabState(this)),
      dashboardMonitor_(new DashboardMonitor(makeSystemMonitorReaders(), this)),
      systemInfoScreen_(new SystemInfoScreen(dashboardMonitor_, this)),
      memoryScreen_(new MemoryScreen(dashboardMonitor_, this)),
      antimalwareScreen_(new AntimalwareScreenModel(this)),
      mediaWorkspace_(new MediaWorkspaceState(this)),
      documentProtectionScreen_(new DocumentProtectionScreen(this)),
      servicesBridge_(&FinderDocumentProtectionServiceBridge::shared()),
      scheduler_(schedulerForNewViews()),
      actionsScreen_(new ActionsScreenState(this)),
      resultDetail_(new ActionResultDetailState(this)),
      subtitleTranslation_(new SubtitleTranslationTask(this)) {
    // The acceptance of the terms is read from the settings here, so it is known before a view
    // model arrives; connectViewModel then follows SettingsModel for it.
    SettingsStore& defaults = SettingsStore::standard();
    setEulaAccepted(defaults.boolValue(eulaAcceptedDefaultsKey));
    // A stored value is taken over only when its key exists. Otherwise the member keeps its own
    // default instead of whatever a missing key reads as.
    if (defaults.contains(actionsConsolePaneWidthDefaultsKey))
        storedConsoleWidth_ = defaults.doubleValue(actionsConsolePaneWidthDefaultsKey);
    if (defaults.contains(uninstallListPaneWidthDefaultsKey))
        storedUninstallListWidth_ = defaults.doubleValue(uninstallListPaneWidthDefaultsKey);
    if (defaults.contains(documentProtectionTouchIDEnabledDefaultsKey))
        documentProtectionTouchIDEnabled_ = defaults.boolValue(documentProtectionTouchIDEnabledDefaultsKey);

    // Every flag that opens one of the main window's own sheets or alerts feeds
    // isAnyModalPresented; the features' flags are connected with the view model.
    for (auto signal : {&ContentView::showEULAChanged, &ContentView::showAboutChanged,
                        &ContentView::showAdminRequiredAlertChanged,
                        &ContentView::showAdvancedConfirmChanged, &ContentView::showAggressiveConfirmChanged,
                        &ContentView::showParamConfigChanged, &ContentView::pendingActionChanged})
        connect(this, signal, this, &ContentView::modalStateChanged);
    connect(router_, &UrlRouter::externalRequestChanged, this, &ContentView::modalStateChanged);
    connect(duplicatesTab_, &DuplicatesTabState::showDuplicateDeleteConfirmChanged, this, &ContentView::modalStateChanged);
    connect(duplicatesTab_, &DuplicatesTabState::grantChanged, this, &ContentView::modalStateChanged);
    connect(this, &ContentView::languageChanged, duplicatesTab_, &DuplicatesTabState::languageDidChange);
    // The source calls isFrench() each time it is asked, so it needs no renewal when the language
    // or the view model changes. languageChanged is passed on separately as the cue.
    duplicatesTab_->setLanguageSource([this] { return isFrench() ? u"fr"_s : u"en"_s; });
    connect(this, &ContentView::languageChanged, recoveryTab_, &RecoveryTabState::languageDidChange);
    connect(this, &ContentView::languageChanged, smartSortTab_, &SmartSortWizardState::languageDidChange);
    smartSortTab_->setLanguageSource([this] { return isFrench() ? u"fr"_s : u"en"_s; });
    // The settings sheet counts as one of the window's sheets.
    connect(smartSortTab_, &SmartSortWizardState::smartSortShowSettingsChanged, this, &ContentView::modalStateChanged);
    recoveryTab_->setLanguageSource([this] { return isFrench() ? u"fr"_s : u"en"_s; });
    // The Actions screen lists the sidebar's category.
    connect(this, &ContentView::selectedCategoryChanged, actionsScreen_,
            [this] { actionsScreen_->setSelectedCategory(selectedCategory_); });
    dashboardMonitor_->setLanguageSource([this] { return isFrench(); });
    connect(this, &ContentView::languageChanged, dashboardMonitor_, &DashboardMonitor::languageDidChange);
    systemInfoScreen_->setLanguageSource([this] { return isFrench(); });
#ifndef Q_OS_MACOS
    // Set in each build that is not for macOS, so the flag in effect means "not a Mac".
    systemInfoScreen_->setLinuxHost(true);
#endif
    connect(this, &ContentView::languageChanged, systemInfoScreen_, &SystemInfoScreen::languageDidChange);
    memoryScreen_->setLanguageSource([this] { return isFrench(); });
    // Without a view model nothing counts as running. runningChanged refreshes this screen when
    // the answer may have changed.
    memoryScreen_->setRunningSource([this] { return vm_ && vm_->general()->isRunning(); });
#ifndef Q_OS_MACOS
    memoryScreen_->setLinuxHost(true);
#endif
    connect(this, &ContentView::languageChanged, memoryScreen_, &MemoryScreen::refresh);
    connect(this, &ContentView::languageChanged, antimalwareScreen_, &AntimalwareScreenModel::languageDidChange);
    connect(antimalwareScreen_, &AntimalwareScreenModel::sheetsChanged, this, &ContentView::modalStateChanged);
    connect(this, &ContentView::languageChanged, documentProtectionScreen_, &DocumentProtectionScreen::languageDidChange);
    documentProtectionScreen_->setLanguageSource([this] { return isFrench() ? u"fr"_s : u"en"_s; });
    documentProtectionScreen_->setRecoveryHost(QString::fromLatin1(VELMORAS_WEBSITE_HOST));
    documentProtectionScreen_->setClipboard(std::make_shared<SecretClipboard>());
    // Reads the member at each call, so a change of the setting applies without telling the
    // screen.
    documentProtectionScreen_->setTouchIDEnabledSource([this] { return documentProtectionTouchIDEnabled_; });
    documentProtectionScreen_->setOpenUrl([this](const QUrl& url) {
        // The opener is chosen at the moment of the call: one given to this view comes first, the
        // desktop's own is the fallback.
        UrlOpener& opener = urlOpener_ ? *urlOpener_ : DesktopUrlOpener::instance();
        opener.openUrl(url);
    });
    documentProtectionScreen_->setRevealInFinder([this](const QString& path) {
        if (vm_) vm_->revealInFinder(path);
    });
    // A braced list in a loop needs elements of one type, so these signals must share one
    // signature. A signal with other arguments needs a connect of its own.
    for (auto signal : {&DocumentProtectionScreen::dialogChanged, &DocumentProtectionScreen::fileDialogChanged,
                        &DocumentProtectionScreen::documentProtectionShowSetupSheetChanged,
                        &DocumentProtectionScreen::documentProtectionShowRecoveryKeySheetChanged,
                        &DocumentProtectionScreen::documentProtectionShowHistorySheetChanged,
                        &DocumentProtectionScreen::documentProtectionShowConflictAlertChanged})
        connect(documentProtectionScreen_, signal, this, &ContentView::modalStateChanged);
    antimalwareScreen_->setLanguageSource([this] { return isFrench(); });
    mediaWorkspace_->setLanguageSource([this] { return isFrench(); });
    mediaWorkspace_->setSpeechModelSource([] { return WhisperManager::shared().isAvailable(); });
    connect(this, &ContentView::languageChanged, mediaWorkspace_, &MediaWorkspaceState::languageDidChange);
    antimalwareScreen_->setClipboardWriter([](const QString& text) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(text);
        }
    });
    // These three inputs decide aggressiveRunEnabled(), so a change to one of them announces the
    // computed state again.
    for (auto signal : {&ContentView::aggressiveAckRiskChanged, &ContentView::aggressiveAckBackupChanged,
                        &ContentView::aggressiveTokenChanged})
        connect(this, signal, this, &ContentView::aggressiveStateChanged);
    // This signal comes on opening as well as on closing; termsClosed finds out which of the two
    // happened.
    connect(this, &ContentView::showEULAChanged, this, &ContentView::termsClosed);
    connect(this, &ContentView::showAboutChanged, this, [this] {
        // The signal also comes when the panel opens, so the test lets just its closing ask for a
        // review.
        if (!showAbout()) Q_EMIT reviewPromptRequested(0.7);
    });
    connect(router_, &UrlRouter::tabRequested, this, &ContentView::setActiveTab);
    // One prompt at a time: a request from another application to be confirmed takes the place
    // of the vault dialog shown (its confirmation, then its own password prompt, come next).
    connect(router_, &UrlRouter::externalRequestChanged, this, [this] {
        if (router_->showExternalProtectionConfirm()) documentProtectionScreen_->withdrawDialog();
    });
    connect(router_, &UrlRouter::aboutRequested, this, [this] { setShowAbout(true); });
}

ContentView::~ContentView() = default;

// A view picks up its scheduler in the constructor, so this must be called before the view it is
// meant for is created.
void ContentView::setSchedulerForNewViews(Scheduler scheduler) { schedulerForNewViews() = std::move(scheduler); }

// Runs the work after the delay through the view's scheduler or, without one, a single-shot timer.
// Callers capture this in their work, so the guard first checks that the view still exists: a
// scheduler may call back after the view is gone, whereas the timer has the view as its context
// and is dropped with it.
void ContentView::schedule(int delayMs, std::function<void()> work) {
    const QPointer<ContentView> self(this);
    auto guarded = [self, work = std::move(work)] {
        if (self) work();
    };
    if (scheduler_) scheduler_(delayMs, std::move(guarded));
    else QTimer::singleShot(delayMs, this, std::move(guarded));
}

// Reads the stored setting and needs no view model, which is why connectActionsScreen can use it
// as a fallback.
QString ContentView::currentCode() { return languageCodeForSetting(SettingsStore::standard().stringValue(appLanguageDefaultsKey)); }

void ContentView::componentComplete() {
    // A view model set before completion wins. The context is then not consulted, so app_ is not
    // filled in here either.
    if (vm_) return;
    // In the application the view model and the program are in the window's context.
    if (QQmlContext* context = qmlContext(this)) {
        // Stored before the view model is attached, so it is in place when
        // installServiceRequestHandler hands it to the router. A missing property or one of
        // another type casts to null, and the view then goes on without it.
        app_ = qobject_cast<VelmoraApp*>(context->contextProperty(u"velmoraApp"_s).value<QObject*>());
        if (auto* vm = qobject_cast<AppViewModel*>(context->contextProperty(u"vm"_s).value<QObject*>())) setViewModel(vm);
    }
}

// Attaches, swaps or, with null, detaches the view model. The old connections go first, then the
// screens get their parts of the new model, then connectViewModel follows it, and the closing
// signals make dependent bindings read again. Passing the current pointer does nothing.
void ContentView::setViewModel(AppViewModel* viewModel) {
    if (vm_ == viewModel) return;
    // The exchange empties the list before the loop, so the connections added further down start a
    // fresh one. Without the disconnect, slots of this view would keep reacting to a model it no
    // longer shows.
    for (const QMetaObject::Connection& connection : std::exchange(vmConnections_, {})) disconnect(connection);
    vm_ = viewModel;
    router_->setViewModel(viewModel);
    duplicatesTab_->setDuplicates(vm_ ? vm_->duplicates() : nullptr);
    smartSortTab_->setModels(vm_ ? vm_->smartSort() : nullptr, vm_ ? vm_->subfolderAudit() : nullptr);
    recoveryTab_->setRecovery(vm_ ? vm_->recovery() : nullptr);
    // This callback and the similar ones below look at vm_ when they are called and capture no
    // particular model. With none attached the request is dropped.
    recoveryTab_->setRevealInFinder([this](const QString& path) {
        if (vm_) vm_->revealInFinder(path);
    });
    // Without a view model the answer is true; with one, the administrator state decides.
    recoveryTab_->setFullDiskAccessSource([this] { return !vm_ || vm_->admin()->hasFullDiskAccess(); });
    // Adds to vmConnections_, so it has to come after the list was emptied above.
    connectSystemInfoScreen();
    memoryScreen_->setMemory(vm_ ? vm_->memory() : nullptr);
    duplicatesTab_->setRevealInFinder([this](const QString& path) {
        if (vm_) vm_->revealInFinder(path);
    });
    antimalwareScreen_->setAntimalware(vm_ ? vm_->antimalware() : nullptr);
    mediaWorkspace_->setModels(vm_ ? vm_->media() : nullptr, vm_ ? vm_->mediaStudio() : nullptr, vm_ ? vm_->videoDownload() : nullptr);
    mediaWorkspace_->setRevealInFinder([this](const QString& path) {
        if (vm_) vm_->revealInFinder(path);
    });
    documentProtectionScreen_->setModel(vm_ ? vm_->documentProtection() : nullptr);
    antimalwareScreen_->setRevealInFinder([this](const QString& path) {
        if (vm_) vm_->revealInFinder(path);
    });
    // connectViewModel uses vm_ without testing it and relies on this check.
    if (vm_) connectViewModel();
    Q_EMIT viewModelChanged();
    Q_EMIT settingsDamageNoticeChanged();
    // The constructor forwards this signal to the screens, so they learn of the new model's
    // language even though no language setting was touched.
    Q_EMIT languageChanged();
    Q_EMIT modalStateChanged();
}

void ContentView::connectViewModel() {
    // A result that is already there counts as seen. Otherwise the next signal carrying it would
    // raise a toast for an action that finished before this view was attached.
    const OptionalCompletedAction& done = vm_->catalog()->lastCompletedAction();
    lastCompletedTitle_ = done ? done->title : QString();
    // Makes a connection and records it, so setViewModel can undo it. A plain connect to a part of
    // the view model would stay active after a swap for as long as the old model lives.
    const auto follow = [this](auto* source, auto signal, auto slot) { vmConnections_.append(connect(source, signal, this, slot)); };
    follow(vm_->language(), &LanguageState::appLanguageChanged, &ContentView::languageChanged);
    follow(vm_->language(), &LanguageState::appLanguageChanged, &ContentView::settingsDamageNoticeChanged);
    follow(vm_->general(), &GeneralState::keptAsideSettingsPathChanged, &ContentView::settingsDamageNoticeChanged);
    follow(vm_->admin(), &AdminSessionState::adminSessionActiveChanged, &ContentView::adminSessionChanged);
    // Sensors that need administrator rights are read only while the session is open.
    dashboardMonitor_->setPrivilegedReadsAllowed(vm_->admin()->adminSessionActive());
    follow(vm_->admin(), &AdminSessionState::adminSessionActiveChanged,
           [this] { dashboardMonitor_->setPrivilegedReadsAllowed(vm_->admin()->adminSessionActive()); });
    follow(vm_->general(), &GeneralState::isRunningChanged, &ContentView::runningChanged);
    follow(vm_->catalog(), &CatalogModel::lastCompletedActionChanged, &ContentView::completedActionChanged);
    // A reveal that nothing could open is said in the window, as an unopened page is.
    follow(vm_.data(), &AppViewModel::revealFailed, [this](const QString& path) {
        // An open result sheet covers the toast: it says so itself.
        if (resultDetail_->isOpen()) {
            resultDetail_->revealDidFail(path);
            return;
        }
        showToast(isFrench() ? u"Aucun gestionnaire de fichiers n'a pu être ouvert"_s : u"No file manager could be opened"_s, false, 0);
    });
    follow(vm_->admin(), &AdminSessionState::showStartupPrivilegesPromptChanged, &ContentView::privilegesPromptChanged);
    // Shares termsClosed with the terms sheet, since the review request waits until neither of the
    // two is open.
    follow(vm_->sensors(), &SensorModulesModel::showIStatsInstallPopupChanged, &ContentView::termsClosed);
    // The terms' acceptance and the review request of the run belong to the settings.
    SettingsModel* settings = vm_->settings();
    // Takes the current value at once; the connection after it reports later changes only.
    setEulaAccepted(settings->eulaAccepted());
    follow(settings, &SettingsModel::eulaAcceptedChanged, [this] { setEulaAccepted(vm_->settings()->eulaAccepted()); });
    // The sender here is the view itself, but the connection is recorded all the same. Left out of
    // the list, it would keep sending review requests to the old model after a swap.
    vmConnections_.append(connect(this, &ContentView::reviewPromptRequested, settings->review(),
                                  &ReviewRequestModel::scheduleReviewPrompt));
    // The review model holds this probe and may outlive the view, hence the weak pointer. A view
    // that is gone counts as showing no modal.
    settings->review()->setModalProbe([self = QPointer<ContentView>(this)] { return self && self->isAnyModalPresented(); });
    // The start-up prompts and every feature's sheets and alerts count as modal.
    const auto modal = [&follow](auto* source, auto signal) { follow(source, signal, &ContentView::modalStateChanged); };
    modal(vm_->admin(), &AdminSessionState::showStartupPrivilegesPromptChanged);
    modal(vm_->sensors(), &SensorModulesModel::showIStatsInstallPopupChanged);
    modal(vm_->uninstaller(), &UninstallerModel::showDeepUninstallConfirmChanged);
    modal(vm_->uninstaller(), &UninstallerModel::showUninstallResidualsDetailChanged);
    modal(vm_->rollback(), &RollbackModel::showRollbackConfirmChanged);
    modal(vm_->cleanup(), &CleanupModel::showCleanConfirmChanged);
    modal(vm_->cleanup(), &CleanupModel::showRestartAfterCleanupSheetChanged);
    modal(vm_->cleanup(), &CleanupModel::selectedScanCategoryDetailChanged);
    modal(vm_->recovery(), &RecoveryModel::showRecoveryPreflightChanged);
    modal(vm_->memory(), &MemoryModel::showRAMAggressiveConfirmChanged);
    modal(vm_->antimalware(), &AntimalwareModel::antimalwareShowSandboxSheetChanged);
    modal(vm_->antimalware(), &AntimalwareModel::antimalwarePermanentDeletionRequestChanged);
    modal(vm_->catalog(), &CatalogModel::selectedActionResultDetailChanged);
    connectActionsScreen();
}

// --- Tabs ----------------------------------------------------------------------------------

void ContentView::setActiveTab(AppTab tab) {
    if (tab == activeTab_) return;
    // The member is set before the signal and before the new tab's preparation, so both already
    // see the new tab.
    activeTab_ = tab;
    Q_EMIT activeTabChanged();
    activeTabDidChange(tab);
    // The resets of the tools that are no longer shown run one turn later, with the tab of
    // this change.
    QTimer::singleShot(0, this, [this, tab] { resetFeaturesAfterTabChange(tab); });
}

void ContentView::connectSystemInfoScreen() {
    if (!vm_) {
        // Replaces hooks left from an earlier view model with empty ones.
        systemInfoScreen_->setAppearanceHooks({}, {});
        return;
    }
    // The lambda below captures this pointer directly. That holds because the connections using it
    // end with the cleanup model or with the next setViewModel.
    CleanupModel* cleanup = vm_->cleanup();
    const auto disk = [this, cleanup] {
        systemInfoScreen_->setDiskFigures(cleanup->diskTotalBytes(), cleanup->diskUsedBytes(), cleanup->diskFreeBytes());
    };
    // Called once for the figures already known, then on each of the three signals. All three
    // figures are handed over together each time, whichever of them changed.
    disk();
    for (auto signal : {&CleanupModel::diskTotalBytesChanged, &CleanupModel::diskUsedBytesChanged, &CleanupModel::diskFreeBytesChanged})
        vmConnections_.append(connect(cleanup, signal, systemInfoScreen_, disk));
    // The sensor-tool check of the tab runs with the tab change below.
    systemInfoScreen_->setAppearanceHooks([this] { if (vm_) vm_->refreshDiskUsage(); }, {});
}

void ContentView::activeTabDidChange(AppTab tab) {
    // The monitor samples only while one of its screens is shown.
    if (tab == AppTab::system || tab == AppTab::ramManager) dashboardMonitor_->start();
    else dashboardMonitor_->stop();
    if (!vm_) return;
    if (tab == AppTab::system || tab == AppTab::ramManager) vm_->sensors()->prepareSensorModules(false);
    // The branch for other tabs runs on each change to a tab other than this one, even when the
    // antimalware tab was not the one left.
    if (tab == AppTab::antimalware) vm_->antimalware()->refreshAntimalwareRulesOnTabEntry();
    else antimalwareScreen_->antimalwareTabDisappeared();
    if (tab == AppTab::documentProtection) {
        // Runs one turn later, when the tab change is complete. With the view as context, the call
        // is dropped if the view is destroyed before then.
        QTimer::singleShot(0, this, &ContentView::documentProtectionTabEntered);
    } else if (tab == AppTab::recovery) {
        // The tasks receive the view model as an argument, so they keep to the model they were
        // started on even if this view gets another.
        vm_->spawnMainActorTask([](AppViewModel& vm) { vm.recovery()->refreshRecoverySources(); });
        vm_->spawnMainActorTask([](AppViewModel& vm) { vm.recovery()->refreshRecoveryDestinations(); });
        vm_->admin()->refreshFullDiskAccessStatus();
    }
}

void ContentView::documentProtectionTabEntered() {
    // A request from another application being confirmed brings its own password prompt.
    if (vm_) documentProtectionScreen_->refreshDocumentProtectionOnTabEntry(!(router_ && router_->showExternalProtectionConfirm()));
}

// Resets the tools that are not shown, not just the one that was left. Going from scan to logs,
// for example, resets each tool listed here, and smart sort gets true because the new tab is the
// log.
void ContentView::resetFeaturesAfterTabChange(AppTab tab) {
    if (!vm_) return;
    if (tab != AppTab::duplicates) vm_->duplicates()->resetDuplicatesOnTabLeave();
    if (tab != AppTab::recovery) vm_->recovery()->resetRecoveryOnTabLeave();
    if (tab != AppTab::uninstall) vm_->uninstaller()->resetUninstallerOnTabLeave();
    if (tab != AppTab::scan) {
        vm_->cleanup()->resetCleaningScanOnTabLeave();
        vm_->cleanup()->resetScanScreenState();
    }
    if (tab != AppTab::ramManager) vm_->memory()->resetRAMOptimizationOnTabLeave();
    // The log the smart-sort summary points to is read without losing its undo.
    if (tab != AppTab::smartSort) vm_->smartSort()->resetSmartSortOnTabLeave(tab == AppTab::logs);
    if (tab != AppTab::mediaOptimize) vm_->media()->resetMediaOnTabLeave();
    if (tab != AppTab::antimalware) vm_->antimalware()->resetAntimalwareOnTabLeave();
    if (tab != AppTab::documentProtection) {
        // The screen is told first, then the model drops its transient state and is finally
        // locked. This happens on each change to another tab, so coming back finds the library
        // locked.
        documentProtectionScreen_->documentProtectionTabDisappeared();
        vm_->documentProtection()->resetDocumentProtectionTransientState();
        vm_->documentProtection()->lockDocumentProtection();
    }
}

// An unknown name is ignored and the current tab stays.
void ContentView::setActiveTabRaw(const QString& raw) {
    if (const auto tab = fromRaw<AppTab>(raw)) setActiveTab(*tab);
}

QStringList ContentView::sidebarTabList() const {
    QStringList out;
    for (AppTab tab : sidebarTabs()) out.append(rawValue(tab));
    return out;
}

// An unknown name gives an empty text here and in tabSubtitle, while tabIcon and tabColor answer
// with a neutral symbol and the accent colour.
QString ContentView::tabTitle(const QString& raw) const {
    const auto tab = fromRaw<AppTab>(raw);
    return tab ? appTabTitle(*tab, isFrench() ? u"fr"_s : u"en"_s) : QString();
}

QString ContentView::tabSubtitle(const QString& raw) const {
    const auto tab = fromRaw<AppTab>(raw);
    return tab ? appTabSubtitle(*tab, isFrench() ? u"fr"_s : u"en"_s) : QString();
}

QString ContentView::tabIcon(const QString& raw) const {
    const auto tab = fromRaw<AppTab>(raw);
    return tab ? appTabIcon(*tab) : u"square.grid.2x2.fill"_s;
}

QString ContentView::tabColor(const QString& raw) const {
    const auto tab = fromRaw<AppTab>(raw);
    return tab ? appTabAccentColor(*tab).argbHex() : AccentColor::system(SystemColor::accent).argbHex();
}

// Choosing Diagnostics while it is already open leads back to its starting state: the chosen
// category is cleared and the details are collapsed. setActiveTab could not do this, because it
// returns early when the tab does not change.
void ContentView::selectSidebarTab(const QString& raw) {
    const auto tab = fromRaw<AppTab>(raw);
    if (!tab) return;
    if (*tab == AppTab::diagnostics && activeTab_ == AppTab::diagnostics) {
        if (vm_) {
            vm_->troubleshoot()->setSelectedDiagnosticCategoryId({});
            vm_->troubleshoot()->setDiagnosticDetailsExpanded(false);
        }
        return;
    }
    setActiveTab(*tab);
}

QString ContentView::formatFileSize(qint64 bytes) const {
    return formatFileSize(bytes, isFrench() ? u"fr"_s : u"en"_s);
}

QString ContentView::formatFileSize(qint64 bytes, const QString& languageCode) {
    return ByteCountFormatter::fileSize(bytes, languageCode == u"fr"_s);
}

// --- Categories -------------------------------------------------------------------------------

int ContentView::categoryCount() const { return static_cast<int>(caseCount<ActionCategory>()); }

// The value -1 stands for all categories, and an index outside the range is turned into it. With n
// categories, 0 to n-1 are kept, while n and -7 both become -1.
void ContentView::selectCategory(int index) {
    const int value = index >= 0 && index < categoryCount() ? index : -1;
    if (value == selectedCategory_) return;
    selectedCategory_ = value;
    Q_EMIT selectedCategoryChanged();
}

QString ContentView::categoryTitle(ActionCategory category, const QString& languageCode) {
    return actionscreen::categoryTitle(category, languageCode);
}

QString ContentView::categoryTitle(int index) const {
    // Uses the same range as selectCategory, so the stored -1 leads to the entry for all
    // categories. categoryIcon, categoryColor and actionCount follow the same rule.
    if (index < 0 || index >= categoryCount()) return text(u"Toutes"_s, u"All"_s);
    return categoryTitle(allCases<ActionCategory>()[static_cast<std::size_t>(index)], isFrench() ? u"fr"_s : u"en"_s);
}

QString ContentView::categoryIcon(int index) const {
    if (index < 0 || index >= categoryCount()) return u"square.grid.2x2"_s;
    return iconName(allCases<ActionCategory>()[static_cast<std::size_t>(index)]);
}

QString ContentView::categoryColor(int index) const {
    if (index < 0 || index >= categoryCount()) return AccentColor::system(SystemColor::accent).argbHex();
    return color(allCases<ActionCategory>()[static_cast<std::size_t>(index)]).argbHex();
}

// Walks the catalogue on each call and keeps no cached figure, so the result matches the current
// list.
int ContentView::actionCount(int index) const {
    if (!vm_) return 0;
    if (index < 0 || index >= categoryCount()) return totalActionCount();
    const ActionCategory category = allCases<ActionCategory>()[static_cast<std::size_t>(index)];
    int n = 0;
    for (const OptimizerAction& action : vm_->general()->actions())
        if (action.category == category) ++n;
    return n;
}

int ContentView::totalActionCount() const { return vm_ ? vm_->general()->actionCount() : 0; }

// --- Run request --------------------------------------------------------------------------------

void ContentView::setPendingAction(std::optional<OptimizerAction> action) {
    // Worked out before the assignment below overwrites the old value. Going from none to A or
    // from A to B counts as a change; setting A again replaces the stored copy without a signal.
    const bool changed = pendingAction_.has_value() != action.has_value() ||
                         (pendingAction_ && action && pendingAction_->id != action->id);
    pendingAction_ = std::move(action);
    if (!pendingAction_) {
        // The values and the wait for the administrator session belong to the parked action and go
        // with it. A caller that still needs the values must copy them before clearing the action.
        pendingValues_.clear();
        awaitingAdminActivation_ = false;
    }
    if (changed) Q_EMIT pendingActionChanged();
}

// Takes an action through the gates; a gate that stops it parks it and returns. Once the
// administrator session opens, adminSessionChanged calls this method again from the top. An
// advanced action with administrator steps and parameters therefore meets the alert, then the
// sheet, then the confirmation.
void ContentView::requestActionRun(const OptimizerAction& action) {
    if (!vm_) return;
    // Administrator gate: the first step that needs the rights decides.
    const bool needsAdmin = std::any_of(action.steps.cbegin(), action.steps.cend(),
                                        [](const CommandStep& s) { return s.requiresAdmin; });
    if (needsAdmin && !vm_->admin()->adminSessionActive()) {
        // Parked before the flag is raised, so whatever reacts to the flag already finds the
        // action. The other gates keep the same order.
        setPendingAction(action);
        setShowAdminRequiredAlert(true);
        return;
    }
    // Parameter gate: the sheet opens with every default; its confirmation continues with the
    // risk gate below.
    if (!action.parameters.isEmpty()) {
        QVariantMap defaults;
        // Each parameter gets an entry, even with an empty default, because setParameterValue
        // accepts only keys that are already in this map.
        for (const ActionParameter& p : action.parameters) defaults.insert(p.key, p.defaultValue);
        setPendingAction(action);
        setParamConfigValues(defaults);
        setShowParamConfig(true);
        return;
    }
    continueAfterParameters(action, {});
}

// The last gate. Advanced and aggressive actions are parked together with their values until
// confirmAdvanced or runAggressive takes them; a safe action runs at once.
void ContentView::continueAfterParameters(const OptimizerAction& action, const ActionParameterValues& values) {
    switch (action.risk) {
        case ActionRisk::advanced:
            setPendingAction(action);
            // Parking an action leaves pendingValues_ as it was, so the values of this request
            // have to be stored beside it.
            pendingValues_ = values;
            setShowAdvancedConfirm(true);
            return;
        case ActionRisk::aggressive:
            setPendingAction(action);
            pendingValues_ = values;
            setShowAggressiveConfirm(true);
            return;
        case ActionRisk::safe:
            break;
    }
    if (vm_) vm_->catalog()->runOptimizerAction(action, values);
}

void ContentView::requestActionRunAt(int catalogIndex) {
    // The index comes from the window and is checked against the current catalogue; one that is
    // out of range is ignored.
    if (!vm_ || catalogIndex < 0 || catalogIndex >= vm_->general()->actionCount()) return;
    requestActionRun(vm_->general()->actions().at(catalogIndex));
}

QVariantList ContentView::pendingActionParameters() const {
    QVariantList out;
    if (!pendingAction_) return out;
    for (const ActionParameter& p : pendingAction_->parameters) out.append(ParameterRows::describe(p));
    return out;
}

void ContentView::cancelAdminAlert() {
    setShowAdminRequiredAlert(false);
    setPendingAction(std::nullopt);
}

// Closes the alert but leaves the action parked while the session is being opened.
// adminSessionChanged resumes it on success, and runningChanged drops it when the attempt ends
// without a session.
void ContentView::enableAdminFromAlert() {
    setShowAdminRequiredAlert(false);
    if (!vm_) return;
    // Set before the activation starts, because its signals may arrive before the call returns. If
    // the session opens during the call, adminSessionChanged has already taken the action and
    // cleared this flag, and the check below is skipped.
    awaitingAdminActivation_ = pendingAction_.has_value();
    vm_->admin()->activateAdminSession();
    // An activation that ended at once without opening the session leaves nothing to resume.
    if (awaitingAdminActivation_ && !vm_->general()->isRunning() && !vm_->admin()->adminSessionActive())
        setPendingAction(std::nullopt);
}

void ContentView::adminSessionChanged() {
    // The end of a session also arrives here and leaves a parked action alone.
    if (!vm_ || !vm_->admin()->adminSessionActive()) return;
    // Only an action parked at the administrator gate is taken up again; one that already
    // waits in its parameter sheet or a confirmation stays there.
    if (!pendingAction_ || showParamConfig() || showAdvancedConfirm() || showAggressiveConfirm()) return;
    const OptimizerAction action = *pendingAction_;
    // Clearing resets pendingAction_, hence the copy above. Since nothing stays parked during the
    // delay, a second signal cannot schedule the same action again.
    setPendingAction(std::nullopt);
    schedule(adminRetryDelayMs, [this, action] { requestActionRun(action); });
}

void ContentView::runningChanged() {
    // The memory screen's optimise button follows whether something runs.
    memoryScreen_->refresh();
    // The administrator probe ended: without an open session the parked action is dropped. The
    // run's end is published before the probe's outcome, so the session is judged one turn later.
    if (!vm_ || vm_->general()->isRunning() || !awaitingAdminActivation_) return;
    QTimer::singleShot(0, this, [this] {
        // The conditions are tested again because much can happen in that turn: the session may
        // have opened and taken the action, or another run may have begun.
        if (!awaitingAdminActivation_ || !vm_ || vm_->general()->isRunning()) return;
        if (!vm_->admin()->adminSessionActive()) setPendingAction(std::nullopt);
        awaitingAdminActivation_ = false;
    });
}

void ContentView::cancelAdvancedConfirm() {
    setShowAdvancedConfirm(false);
    setPendingAction(std::nullopt);
}

void ContentView::runPendingWithValues(const OptimizerAction& action, const ActionParameterValues& values) {
    if (vm_) vm_->catalog()->runOptimizerAction(action, values);
}

void ContentView::confirmAdvanced() {
    setShowAdvancedConfirm(false);
    if (!pendingAction_) return;
    const OptimizerAction action = *pendingAction_;
    // Copied first, because clearing the pending action also clears pendingValues_.
    const ActionParameterValues values = pendingValues_;
    setPendingAction(std::nullopt);
    runPendingWithValues(action, values);
}

// Changes one entry of the parameter sheet. A key without an entry is ignored, so the window
// cannot add a parameter that the action does not declare.
void ContentView::setParameterValue(const QString& key, const QString& value) {
    QVariantMap values = paramConfigValues();
    if (!values.contains(key)) return;
    values.insert(key, value);
    setParamConfigValues(values);
}

// Ends the sheet in one of two ways: one opened by requestToggleAt applies the switch, while one
// opened by requestActionRun goes on to the risk gate.
void ContentView::confirmParameters() {
    setShowParamConfig(false);
    if (!pendingAction_) return;
    const OptimizerAction action = *pendingAction_;
    ActionParameterValues values;
    const QVariantMap shown = paramConfigValues();
    // The sheet holds variants, while a run takes strings, so each value is converted here.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) values.insert(it.key(), it.value().toString());
    setPendingAction(std::nullopt);
    // Reads the flag and resets it in one step, so the next ordinary run is not taken for a
    // switch.
    if (std::exchange(parametersForToggle_, false)) {
        if (vm_) vm_->catalog()->applyToggle(action, true, values);
        return;
    }
    continueAfterParameters(action, values);
}

void ContentView::cancelParameters() {
    // Without this reset, a cancelled switch would make the next confirmed parameter sheet apply a
    // toggle instead of starting a run.
    parametersForToggle_ = false;
    setShowParamConfig(false);
    setPendingAction(std::nullopt);
}

// Both acknowledgements and the trigger word are required. Spaces around the typed word and its
// letter case do not count, so " go " would be compared as "GO".
bool ContentView::aggressiveRunEnabled() const {
    return aggressiveAckRisk() && aggressiveAckBackup() && aggressiveToken().trimmed().toUpper() == aggressiveTriggerWord();
}

void ContentView::runAggressive() {
    // Tests the conditions again and does not depend on the button's state. The action and its
    // values are copied before dismissAggressive, which clears both.
    if (!aggressiveRunEnabled() || !pendingAction_) return;
    const OptimizerAction action = *pendingAction_;
    const ActionParameterValues values = pendingValues_;
    dismissAggressive();
    runPendingWithValues(action, values);
}

// Also takes back both acknowledgements and the typed word, so the next aggressive action has to
// be confirmed from the beginning.
void ContentView::dismissAggressive() {
    setShowAggressiveConfirm(false);
    setAggressiveAckRisk(false);
    setAggressiveAckBackup(false);
    setAggressiveToken({});
    setPendingAction(std::nullopt);
}

// --- Mode switch, admin card, console, footer ----------------------------------------------------

void ContentView::toggleDryRun() {
    if (vm_) vm_->general()->setDryRun(!vm_->general()->dryRun());
}

void ContentView::setAdminSwitch(bool on) {
    if (!vm_) return;
    if (on) vm_->admin()->activateAdminSession();
    else vm_->admin()->deactivateAdminSession();
}

QString ContentView::quickDiagnosticCommandForThisSystem() {
    // pickLocalized is given the two language codes as its texts, so comparing its result with
    // "fr" tells which language is in use without needing a view model.
    return catalog::quickDiagnosticCommand(CommandPolicy::shared().table(), pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s);
}

void ContentView::runQuickDiagnostic() {
    if (!vm_) return;
    const QString title = text(u"Diagnostic rapide"_s, u"Quick diagnostic"_s);
    // A request during a run is refused with an error line in the log; it is not queued.
    if (vm_->general()->isRunning()) {
        vm_->appendLog(text(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    // Raised before the task is handed over, so a second request made before the task starts
    // already meets the check above.
    vm_->general()->setIsRunning(true);
    vm_->appendLog(u"=== "_s + title + u" ==="_s);
    const QString command = quickDiagnosticCommandForThisSystem();
    // The source must name the table the command was built from. Both follow from CommandPolicy,
    // so they have to be changed together.
    const auto source = CommandPolicy::shared().table() == CommandTable::macOS ? AppViewModel::CommandSource::catalog
                                                                               : AppViewModel::CommandSource::linuxCatalog;
    vm_->appendLog(command);
    // Title, command and source are captured by value, because the task may run after this method
    // has returned.
    vm_->spawnMainActorTask([title, command, source](AppViewModel& vm) { vm.runCommandStep(title, command, false, false, {}, source); });
}

void ContentView::clearLogs() {
    if (vm_) vm_->general()->clearLogs();
}

// The qualification selects the free function. Without it the name would find this member, which
// would call itself without end.
QString ContentView::secondsText(double seconds, bool french) const { return velmoras::secondsText(seconds, french); }

QString ContentView::settingsDamageNotice() const {
    const QString kept = vm_ ? vm_->general()->keptAsideSettingsPath() : QString();
    // An empty path means there is no notice. dismissSettingsDamageNotice relies on this and
    // clears only the remembered path.
    if (kept.isEmpty()) return {};
    return text(u"Vos réglages étaient illisibles : la langue, l'acceptation des conditions et les autres choix sont revenus à leurs valeurs par défaut. Le fichier abîmé est conservé ici : "_s,
                u"Your settings could not be read: the language, the acceptance of the terms and your other choices are back to their defaults. The damaged file is kept here: "_s) +
           kept;
}

void ContentView::dismissSettingsDamageNotice() {
    if (vm_) vm_->general()->setKeptAsideSettingsPath({});
}

// French has its page at the top level; each other language uses the one under en/. The result is
// empty when the host gives no valid address, and openBugReportPage then does nothing.
QString ContentView::bugReportUrl() const {
    const QString path = isFrench() ? u"bugs.html"_s : u"en/bugs.html"_s;
    const QUrl url(u"https://"_s + QString::fromLatin1(VELMORAS_WEBSITE_HOST) + u"/"_s + path + u"#bug-report"_s);
    return url.isValid() && !url.host().isEmpty() ? url.toString() : QString();
}

void ContentView::openBugReportPage() {
    const QString url = bugReportUrl();
    if (url.isEmpty()) return;
    UrlOpener& opener = urlOpener_ ? *urlOpener_ : DesktopUrlOpener::instance();
    // No browser took the page (none installed, no handler): say so in the window.
    if (!opener.openUrl(QUrl(url)))
        showToast(isFrench() ? u"Aucun navigateur n'a pu être ouvert"_s : u"No browser could be opened"_s, false, 0);
}

// --- Start-up and terms ------------------------------------------------------------------------

void ContentView::mainViewAppeared() {
    // The view may be reported as shown more than once, but the start-up steps run a single time
    // for each view.
    if (appeared_) return;
    appeared_ = true;
    installServiceRequestHandler();
    if (vm_) vm_->settings()->review()->registerReviewLaunch();
    // With the terms accepted, the review request follows directly. Otherwise the terms are
    // offered first, and closing their sheet leads to the request through termsClosed.
    if (eulaAccepted()) Q_EMIT reviewPromptRequested(1.35);
    else scheduleWelcomeCheck(termsFirstOfferDelayMs);
}

void ContentView::scheduleWelcomeCheck(int delayMs) {
    // Uses the scheduler of the settings, or the system's when there is no view model, and not the
    // view's own schedule(). The callback may therefore come after the view is gone, which the
    // weak pointer catches.
    DelayScheduler& scheduler = vm_ ? vm_->settings()->scheduler() : *DelayScheduler::system();
    scheduler.schedule(std::chrono::milliseconds{delayMs}, [self = QPointer<ContentView>(this)] {
        if (self) self->presentTermsIfIdle();
    });
}

void ContentView::installServiceRequestHandler() {
    // Without a view model the flag stays unset, so a later call can still install the handlers.
    if (documentProtectionFinderServiceRegistered() || !vm_) return;
    // Set before the queued requests are replayed, so a request that leads back here cannot
    // install the handlers twice.
    setDocumentProtectionFinderServiceRegistered(true);
    // The desktop's service entries and, in the application, the addresses of later starts:
    // each queue is replayed in order now.
    if (servicesBridge_) router_->installHandlers(*servicesBridge_, app_);
}

bool ContentView::startupPromptShown() const {
    return vm_ && (vm_->admin()->showStartupPrivilegesPrompt() || vm_->sensors()->showIStatsInstallPopup());
}

// Offers the terms unless they are accepted or a start-up prompt or the About panel is open. It
// does not wait for those to close; privilegesPromptChanged schedules a new check when its prompt
// goes away.
void ContentView::presentTermsIfIdle() {
    if (eulaAccepted()) return;
    if (startupPromptShown()) return;
    if (showAbout()) return;
    setShowEULA(true);
}

void ContentView::privilegesPromptChanged() {
    // The signal comes on opening too, and only the closing of the prompt goes on from here.
    if (!vm_ || vm_->admin()->showStartupPrivilegesPrompt()) return;
    if (!eulaAccepted() && !showEULA()) scheduleWelcomeCheck(termsAfterSetupDelayMs);
    Q_EMIT reviewPromptRequested(0.95);
}

void ContentView::termsClosed() {
    // Reached when the terms sheet or the sensor prompt opens or closes. Closing one while the
    // other is still open asks for nothing.
    const bool sensorsOpen = vm_ && vm_->sensors()->showIStatsInstallPopup();
    if (!showEULA() && !sensorsOpen) Q_EMIT reviewPromptRequested(0.9);
}

void ContentView::acceptTerms() {
    // With a view model the settings model records the acceptance; without one it is written to
    // the store directly.
    if (vm_) vm_->settings()->acceptTermsFromWelcome();
    else SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, true);
    // Set before the sheet closes, so whatever the closing triggers already finds the terms
    // accepted.
    setEulaAccepted(true);
    setShowEULA(false);
}

// The refusal is not stored here; the sheet closes and the application is asked to quit.
void ContentView::declineTerms() {
    setShowEULA(false);
    if (vm_) vm_->quitApplication();
}

bool ContentView::isAnyModalPresented() const {
    // The features are counted only with a view model attached, while the window's own flags and
    // the router's request count without one. A flag added to this method also needs its change
    // signal connected to modalStateChanged, or bindings would keep the old answer. The review
    // request reads the result through the probe set in connectViewModel.
    bool fromFeatures = false;
    if (vm_) {
        const CleanupModel& cleanup = *vm_->cleanup();
        fromFeatures = startupPromptShown() || duplicatesTab_->showDuplicateDeleteConfirm() ||
                       duplicatesTab_->grantSheetShown() || smartSortTab_->smartSortShowSettings() ||
                       vm_->uninstaller()->showDeepUninstallConfirm() || vm_->uninstaller()->showUninstallResidualsDetail() ||
                       vm_->rollback()->showRollbackConfirm() || cleanup.showCleanConfirm() ||
                       cleanup.showRestartAfterCleanupSheet() || !cleanup.selectedScanCategoryDetail().isEmpty() ||
                       vm_->recovery()->showRecoveryPreflight() || vm_->memory()->showRAMAggressiveConfirm() ||
                       vm_->antimalware()->antimalwareShowSandboxSheet() ||
                       vm_->antimalware()->antimalwarePermanentDeletionRequest().active ||
                       antimalwareScreen_->restoreSheetShown() || antimalwareScreen_->previewShown() ||
                       !vm_->catalog()->selectedActionResultDetail().isEmpty();
    }
    return fromFeatures || showAbout() || showEULA() || adminAlertVisible() ||
           advancedAlertVisible() || (showAggressiveConfirm() && pendingAction_) || showParamConfig() ||
           router_->showExternalProtectionConfirm();
}

// --- Toast ---------------------------------------------------------------------------------------

void ContentView::completedActionChanged() {
    if (!vm_) return;
    const OptionalCompletedAction& result = vm_->catalog()->lastCompletedAction();
    // The toast follows the title of the last completed action.
    const QString title = result ? result->title : QString();
    // Compared by title, so a repeated signal for the same result shows nothing new. A cleared
    // result stores an empty title, after which the same title counts again: A, none, A gives two
    // toasts.
    if (title == lastCompletedTitle_) return;
    lastCompletedTitle_ = title;
    if (!result) return;
    showToast(result->title, result->success, result->duration);
}

void ContentView::showToast(const QString& title, bool success, double duration) {
    // The content is set before the toast becomes visible, so it does not appear with the text of
    // the one before.
    setToastTitle(title);
    setToastSuccess(success);
    setToastDuration(duration);
    setShowResultToast(true);
    // Each new toast shows for the full delay: only the latest one's hide applies.
    const quint64 generation = ++toastGeneration_;
    // If a second toast comes before the first delay ends, the generation goes from 1 to 2. The
    // first callback holds 1 and leaves the toast alone; the second holds 2 and hides it.
    schedule(toastHideDelayMs, [this, generation] {
        if (generation == toastGeneration_) setShowResultToast(false);
    });
}

// --- Window and stored settings --------------------------------------------------------------------

void ContentView::attachWindow(QQuickWindow* window) {
    // The first window is kept. A null window or a later call changes nothing, so one keeper
    // exists for each view.
    if (!window || frameKeeper_) return;
    frameKeeper_ = new MainWindowFrameKeeper(window, this);
    frameKeeper_->configure();
}

void ContentView::setStoredConsoleWidth(double width) {
    // The comparison is relative, so a difference from rounding neither writes the settings nor
    // sends a signal. storedUninstallListWidth_ is handled in the same way.
    if (qFuzzyCompare(width, storedConsoleWidth_)) return;
    storedConsoleWidth_ = width;
    SettingsStore::standard().setDouble(actionsConsolePaneWidthDefaultsKey, width);
    Q_EMIT storedConsoleWidthChanged();
}

void ContentView::setStoredUninstallListWidth(double width) {
    if (qFuzzyCompare(width, storedUninstallListWidth_)) return;
    storedUninstallListWidth_ = width;
    SettingsStore::standard().setDouble(uninstallListPaneWidthDefaultsKey, width);
    Q_EMIT storedUninstallListWidthChanged();
}

void ContentView::setDocumentProtectionTouchIDEnabled(bool enabled) {
    if (enabled == documentProtectionTouchIDEnabled_) return;
    documentProtectionTouchIDEnabled_ = enabled;
    // Written at once; the constructor reads it back under the same key at the next start.
    SettingsStore::standard().setBool(documentProtectionTouchIDEnabledDefaultsKey, enabled);
    Q_EMIT documentProtectionTouchIDEnabledChanged();
}

// --- Actions screen ------------------------------------------------------------------------------

void ContentView::connectActionsScreen() {
    actionsScreen_->setCatalog(vm_->catalog());
    subtitleTranslation_->setModel(vm_->mediaStudio());
    // The subtitle task keeps this callback, so it holds the view weakly and answers false, which
    // means English, once the view is gone.
    subtitleTranslation_->setFrenchInterface([weakView = QPointer<ContentView>(this)] { return weakView && weakView->isFrench(); });
    resultDetail_->setCatalog(vm_->catalog());
    // Called once below and then on each language change, so both screens get the same code. It
    // falls back to the stored setting if the view model is gone.
    const auto language = [this] {
        const QString code = vm_ ? vm_->currentLanguageCode() : currentCode();
        actionsScreen_->setLanguageCode(code);
        resultDetail_->setLanguageCode(code);
    };
    language();
    vmConnections_.append(connect(vm_->language(), &LanguageState::appLanguageChanged, this, language));
    vmConnections_.append(connect(vm_->general(), &GeneralState::actionsChanged, actionsScreen_, &ActionsScreenState::reloadActions));
    // The operations stay with this one model and do not follow vm_; connecting another model
    // replaces them. Once the model is deleted, the guarded ones do nothing.
    QPointer<AppViewModel> weak(vm_);
    ActionResultDetailState::Operations operations;
    operations.isTrashableUserPath = [](const QString& path) { return AppViewModel::isTrashableUserPath(path); };
    operations.deleteSelectedResultFiles = [weak](const QStringList& paths) {
        if (weak) weak->deleteSelectedResultFiles(paths);
    };
    operations.revealInFinder = [weak](const QString& path) {
        if (weak) weak->revealInFinder(path);
    };
    operations.homePath = [] { return standardizedHomeDirectory(); };
    resultDetail_->setOperations(std::move(operations));
}

// Turning on an action that has parameters opens the sheet first, and confirmParameters then
// applies the switch. Turning it off, or turning on an action without parameters, applies at once.
void ContentView::requestToggleAt(int catalogIndex, bool enabled) {
    if (!vm_ || catalogIndex < 0 || catalogIndex >= vm_->general()->actionCount()) return;
    // A copy, so the action stays valid even if the catalogue's list is replaced while it is being
    // applied.
    const OptimizerAction action = vm_->general()->actions().at(catalogIndex);
    if (enabled && !action.parameters.isEmpty()) {
        QVariantMap defaults;
        for (const ActionParameter& p : action.parameters) defaults.insert(p.key, p.defaultValue);
        setPendingAction(action);
        setParamConfigValues(defaults);
        // Set before the sheet opens; it is how confirmParameters tells a switch from an ordinary
        // run.
        parametersForToggle_ = true;
        setShowParamConfig(true);
        return;
    }
    vm_->catalog()->applyToggle(action, enabled);
}

void ContentView::showActionResultDetail(int catalogIndex) {
    if (!vm_ || catalogIndex < 0 || catalogIndex >= vm_->general()->actionCount()) return;
    const OptimizerAction action = vm_->general()->actions().at(catalogIndex);
    // The result is marked in two places. The catalogue keeps the id as text, which
    // isAnyModalPresented tests for being empty, and resultDetail_ holds what the sheet shows.
    vm_->catalog()->setSelectedActionResultDetail(action.id.toString(QUuid::WithoutBraces));
    resultDetail_->present(action.id, action.title, color(action.category).argbHex());
}

void ContentView::closeActionResultDetail() {
    // Clears both places that showActionResultDetail set. If the catalogue kept the id, the window
    // would go on counting as covered by a sheet.
    resultDetail_->close();
    if (vm_) vm_->catalog()->setSelectedActionResultDetail({});
}

}  // namespace velmoras
