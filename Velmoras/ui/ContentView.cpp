#include "Velmoras/ui/ContentView.h"

#include "Velmoras/app/FinderDocumentProtectionServiceBridge.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/ui/AppViewModelBridge.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/ui/FinderPayloadDecoder.h"
#include "Velmoras/ui/app/VelmoraApp.h"
#include "Velmoras/ui/MainWindowDefaultsKeys.h"
#include "Velmoras/ui/MainWindowFrameKeeper.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool flagValue(const QHash<QString, QString>& items, const QString& name) {
    const QString v = items.value(name).toLower();
    return v == u"1"_s || v == u"true"_s || v == u"yes"_s;
}

std::optional<AppTab> tabFromUrlWord(const QString& word) {
    if (word == u"scan"_s || word == u"smart-cleanup"_s) return AppTab::scan;
    if (word == u"security-scan"_s || word == u"antimalware"_s) return AppTab::antimalware;
    if (word == u"document-protection"_s) return AppTab::documentProtection;
    return std::nullopt;
}

}  // namespace

ContentView::ContentView(QObject* parent) : QObject(parent) {
    SettingsStore& defaults = SettingsStore::standard();
    setEulaAccepted(defaults.boolValue(eulaAcceptedDefaultsKey));
    if (defaults.contains(actionsConsolePaneWidthDefaultsKey))
        storedConsoleWidth_ = defaults.doubleValue(actionsConsolePaneWidthDefaultsKey);
    if (defaults.contains(uninstallListPaneWidthDefaultsKey))
        storedUninstallListWidth_ = defaults.doubleValue(uninstallListPaneWidthDefaultsKey);
    if (defaults.contains(documentProtectionTouchIDEnabledDefaultsKey))
        documentProtectionTouchIDEnabled_ = defaults.boolValue(documentProtectionTouchIDEnabledDefaultsKey);

    toastTimer_.setSingleShot(true);
    toastTimer_.setInterval(toastHideDelayMs);
    connect(&toastTimer_, &QTimer::timeout, this, [this] { setShowResultToast(false); });

    // Every flag that opens a sheet or an alert feeds isAnyModalPresented.
    for (auto signal : {&ContentView::showEULAChanged, &ContentView::showAboutChanged,
                        &ContentView::showReviewRequestPopupChanged, &ContentView::showAdminRequiredAlertChanged,
                        &ContentView::showAdvancedConfirmChanged, &ContentView::showAggressiveConfirmChanged,
                        &ContentView::showParamConfigChanged, &ContentView::showDuplicateDeleteConfirmChanged,
                        &ContentView::showDeepUninstallConfirmChanged, &ContentView::showRollbackConfirmChanged,
                        &ContentView::showCleanConfirmChanged, &ContentView::showRestartAfterCleanupSheetChanged,
                        &ContentView::showRecoveryPreflightChanged, &ContentView::showRAMAggressiveConfirmChanged,
                        &ContentView::antimalwareShowSandboxSheetChanged, &ContentView::showUninstallResidualsDetailChanged,
                        &ContentView::selectedScanCategoryDetailChanged, &ContentView::selectedActionResultDetailChanged,
                        &ContentView::pendingActionChanged, &ContentView::externalRequestChanged})
        connect(this, signal, this, &ContentView::modalStateChanged);
    for (auto signal : {&ContentView::aggressiveAckRiskChanged, &ContentView::aggressiveAckBackupChanged,
                        &ContentView::aggressiveTokenChanged})
        connect(this, signal, this, &ContentView::aggressiveStateChanged);
    connect(this, &ContentView::showEULAChanged, this, &ContentView::termsClosed);
    connect(this, &ContentView::showAboutChanged, this, [this] {
        if (!showAbout()) Q_EMIT reviewPromptRequested(0.7);
    });
}

ContentView::~ContentView() = default;

void ContentView::componentComplete() {
    if (model_) return;
    // In the application the view model is in the window's context; without it (tests,
    // previews) the installed or self-contained model is used.
    if (QQmlContext* context = qmlContext(this)) {
        if (auto* vm = qobject_cast<AppViewModel*>(context->contextProperty(u"vm"_s).value<QObject*>())) {
            setModel(AppViewModelBridge::forViewModel(vm));
            app_ = qobject_cast<VelmoraApp*>(context->contextProperty(u"velmoraApp"_s).value<QObject*>());
            return;
        }
    }
    setModel(MainWindowModel::shared());
}

void ContentView::setModel(MainWindowModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        connect(model_, &MainWindowModel::languageChanged, this, &ContentView::languageChanged);
        connect(model_, &MainWindowModel::adminSessionActiveChanged, this, &ContentView::adminSessionChanged);
        connect(model_, &MainWindowModel::isRunningChanged, this, &ContentView::runningChanged);
        connect(model_, &MainWindowModel::lastCompletedActionChanged, this, &ContentView::completedActionChanged);
        connect(model_, &MainWindowModel::showStartupPrivilegesPromptChanged, this, &ContentView::privilegesPromptChanged);
        connect(model_, &MainWindowModel::showStartupPrivilegesPromptChanged, this, &ContentView::modalStateChanged);
        connect(model_, &MainWindowModel::showSensorModulesPromptChanged, this, &ContentView::modalStateChanged);
        connect(model_, &MainWindowModel::showSensorModulesPromptChanged, this, &ContentView::termsClosed);
    }
    Q_EMIT modelChanged();
    Q_EMIT languageChanged();
}

// --- Tabs ----------------------------------------------------------------------------------

void ContentView::setActiveTab(AppTab tab) {
    if (tab == activeTab_) return;
    activeTab_ = tab;
    Q_EMIT activeTabChanged();
    if (!model_) return;
    model_->activeTabChanged(tab);
    // The resets of the tools that are no longer shown run one turn later, with the tab of
    // this change.
    QTimer::singleShot(0, this, [this, tab] {
        if (tab != AppTab::scan) resetScanScreenState();
        if (model_) model_->resetFeaturesAfterTabChange(tab);
    });
}

void ContentView::setActiveTabRaw(const QString& raw) {
    if (const auto tab = fromRaw<AppTab>(raw)) setActiveTab(*tab);
}

QStringList ContentView::sidebarTabList() const {
    QStringList out;
    for (AppTab tab : sidebarTabs()) out.append(rawValue(tab));
    return out;
}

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

void ContentView::selectSidebarTab(const QString& raw) {
    const auto tab = fromRaw<AppTab>(raw);
    if (!tab) return;
    if (*tab == AppTab::diagnostics && activeTab_ == AppTab::diagnostics) {
        setSelectedDiagnosticCategoryId({});
        setDiagnosticDetailsExpanded(false);
        return;
    }
    setActiveTab(*tab);
}

void ContentView::resetScanScreenState() {
    setSelectedScanCategoryDetail({});
    setShowCleanConfirm(false);
    setHasStartedScanOnce(false);
    setShowRestartAfterCleanupSheet(false);
    setRestartPromptShownForCurrentRun(false);
}

QString ContentView::formatFileSize(qint64 bytes) const {
    return formatFileSize(bytes, isFrench() ? u"fr"_s : u"en"_s);
}

QString ContentView::formatFileSize(qint64 bytes, const QString& languageCode) {
    return ByteCountFormatter::fileSize(bytes, languageCode == u"fr"_s);
}

// --- Categories -------------------------------------------------------------------------------

int ContentView::categoryCount() const { return static_cast<int>(caseCount<ActionCategory>()); }

void ContentView::selectCategory(int index) {
    const int value = index >= 0 && index < categoryCount() ? index : -1;
    if (value == selectedCategory_) return;
    selectedCategory_ = value;
    Q_EMIT selectedCategoryChanged();
}

QString ContentView::categoryTitle(ActionCategory category, const QString& languageCode) {
    const bool fr = languageCode == u"fr"_s;
    switch (category) {
        case ActionCategory::diagnostics: return fr ? u"Diagnostic"_s : u"Diagnostics"_s;
        case ActionCategory::cleanup: return fr ? u"Nettoyage"_s : u"Cleanup"_s;
        case ActionCategory::caches: return u"Caches"_s;
        case ActionCategory::ram: return fr ? u"Mémoire RAM"_s : u"RAM Memory"_s;
        case ActionCategory::snapshots: return u"Snapshots"_s;
        case ActionCategory::apps: return u"Applications"_s;
        case ActionCategory::finder: return u"Finder & UI"_s;
        case ActionCategory::power: return fr ? u"Énergie"_s : u"Power"_s;
        case ActionCategory::network: return fr ? u"Réseau"_s : u"Network"_s;
        case ActionCategory::security: return fr ? u"Sécurité"_s : u"Security"_s;
        case ActionCategory::services: return u"Services"_s;
        case ActionCategory::maintenance: return u"Maintenance"_s;
        case ActionCategory::tweaks: return fr ? u"Tweaks macOS"_s : u"macOS Tweaks"_s;
        case ActionCategory::applesilicon: return u"Apple Silicon"_s;
        case ActionCategory::macos26: return u"macOS 26 / Tahoe"_s;
        case ActionCategory::backgroundItems: return fr ? u"Éléments en arrière-plan"_s : u"Background Items"_s;
        case ActionCategory::storage: return fr ? u"Stockage"_s : u"Storage"_s;
        case ActionCategory::developer: return fr ? u"Développeur"_s : u"Developer"_s;
        case ActionCategory::display: return fr ? u"Affichage & Polices"_s : u"Display & Fonts"_s;
        case ActionCategory::input: return fr ? u"Clavier & Saisie"_s : u"Keyboard & Input"_s;
        case ActionCategory::safari: return u"Safari"_s;
        case ActionCategory::timeMachine: return u"Time Machine"_s;
    }
    return {};
}

QString ContentView::categoryTitle(int index) const {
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

int ContentView::actionCount(int index) const {
    if (!model_) return 0;
    if (index < 0 || index >= categoryCount()) return totalActionCount();
    const ActionCategory category = allCases<ActionCategory>()[static_cast<std::size_t>(index)];
    int n = 0;
    for (const OptimizerAction& action : model_->actions())
        if (action.category == category) ++n;
    return n;
}

int ContentView::totalActionCount() const { return model_ ? model_->actionCount() : 0; }

// --- Run request --------------------------------------------------------------------------------

void ContentView::setPendingAction(std::optional<OptimizerAction> action) {
    const bool changed = pendingAction_.has_value() != action.has_value() ||
                         (pendingAction_ && action && pendingAction_->id != action->id);
    pendingAction_ = std::move(action);
    if (!pendingAction_) {
        pendingValues_.clear();
        awaitingAdminActivation_ = false;
    }
    if (changed) Q_EMIT pendingActionChanged();
}

void ContentView::requestActionRun(const OptimizerAction& action) {
    if (!model_) return;
    // Administrator gate: the first step that needs the rights decides.
    const bool needsAdmin = std::any_of(action.steps.cbegin(), action.steps.cend(),
                                        [](const CommandStep& s) { return s.requiresAdmin; });
    if (needsAdmin && !model_->adminSessionActive()) {
        setPendingAction(action);
        setShowAdminRequiredAlert(true);
        return;
    }
    // Parameter gate: the sheet opens with every default; its confirmation continues with the
    // risk gate below.
    if (!action.parameters.isEmpty()) {
        QVariantMap defaults;
        for (const ActionParameter& p : action.parameters) defaults.insert(p.key, p.defaultValue);
        setPendingAction(action);
        setParamConfigValues(defaults);
        setShowParamConfig(true);
        return;
    }
    continueAfterParameters(action, {});
}

void ContentView::continueAfterParameters(const OptimizerAction& action, const ActionParameterValues& values) {
    switch (action.risk) {
        case ActionRisk::advanced:
            setPendingAction(action);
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
    if (model_) model_->runOptimizerAction(action, values);
}

void ContentView::requestActionRunAt(int catalogIndex) {
    if (!model_ || catalogIndex < 0 || catalogIndex >= model_->actionCount()) return;
    requestActionRun(model_->actions().at(catalogIndex));
}

QVariantList ContentView::pendingActionParameters() const {
    QVariantList out;
    if (!pendingAction_) return out;
    for (const ActionParameter& p : pendingAction_->parameters)
        out.append(QVariantMap{{u"key"_s, p.key}, {u"label"_s, p.label}, {u"defaultValue"_s, p.defaultValue}});
    return out;
}

void ContentView::cancelAdminAlert() {
    setShowAdminRequiredAlert(false);
    setPendingAction(std::nullopt);
}

void ContentView::enableAdminFromAlert() {
    setShowAdminRequiredAlert(false);
    if (!model_) return;
    awaitingAdminActivation_ = pendingAction_.has_value();
    model_->activateAdminSession();
    // An activation that ended at once without opening the session leaves nothing to resume.
    if (awaitingAdminActivation_ && !model_->isRunning() && !model_->adminSessionActive())
        setPendingAction(std::nullopt);
}

void ContentView::adminSessionChanged() {
    if (!model_ || !model_->adminSessionActive()) return;
    // Only an action parked at the administrator gate is taken up again; one that already
    // waits in its parameter sheet or a confirmation stays there.
    if (!pendingAction_ || showParamConfig() || showAdvancedConfirm() || showAggressiveConfirm()) return;
    const OptimizerAction action = *pendingAction_;
    setPendingAction(std::nullopt);
    QTimer::singleShot(adminRetryDelayMs, this, [this, action] { requestActionRun(action); });
}

void ContentView::runningChanged() {
    // The administrator probe ended: without an open session the parked action is dropped.
    if (!model_ || model_->isRunning() || !awaitingAdminActivation_) return;
    if (!model_->adminSessionActive()) setPendingAction(std::nullopt);
    awaitingAdminActivation_ = false;
}

void ContentView::cancelAdvancedConfirm() {
    setShowAdvancedConfirm(false);
    setPendingAction(std::nullopt);
}

void ContentView::runPendingWithValues(const OptimizerAction& action, const ActionParameterValues& values) {
    if (model_) model_->runOptimizerAction(action, values);
}

void ContentView::confirmAdvanced() {
    setShowAdvancedConfirm(false);
    if (!pendingAction_) return;
    const OptimizerAction action = *pendingAction_;
    const ActionParameterValues values = pendingValues_;
    setPendingAction(std::nullopt);
    runPendingWithValues(action, values);
}

void ContentView::setParameterValue(const QString& key, const QString& value) {
    QVariantMap values = paramConfigValues();
    if (!values.contains(key)) return;
    values.insert(key, value);
    setParamConfigValues(values);
}

void ContentView::confirmParameters() {
    setShowParamConfig(false);
    if (!pendingAction_) return;
    const OptimizerAction action = *pendingAction_;
    ActionParameterValues values;
    const QVariantMap shown = paramConfigValues();
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) values.insert(it.key(), it.value().toString());
    setPendingAction(std::nullopt);
    continueAfterParameters(action, values);
}

void ContentView::cancelParameters() {
    setShowParamConfig(false);
    setPendingAction(std::nullopt);
}

bool ContentView::aggressiveRunEnabled() const {
    return aggressiveAckRisk() && aggressiveAckBackup() && aggressiveToken().trimmed().toUpper() == aggressiveTriggerWord();
}

void ContentView::runAggressive() {
    if (!aggressiveRunEnabled() || !pendingAction_) return;
    const OptimizerAction action = *pendingAction_;
    const ActionParameterValues values = pendingValues_;
    dismissAggressive();
    runPendingWithValues(action, values);
}

void ContentView::dismissAggressive() {
    setShowAggressiveConfirm(false);
    setAggressiveAckRisk(false);
    setAggressiveAckBackup(false);
    setAggressiveToken({});
    setPendingAction(std::nullopt);
}

// --- Mode switch, admin card, console -------------------------------------------------------------

void ContentView::toggleDryRun() {
    if (model_) model_->setDryRun(!model_->dryRun());
}

void ContentView::setAdminSwitch(bool on) {
    if (!model_) return;
    if (on) model_->activateAdminSession();
    else model_->deactivateAdminSession();
}

void ContentView::runQuickDiagnostic() {
    if (!model_) return;
    const QString title = text(u"Diagnostic rapide"_s, u"Quick diagnostic"_s);
    if (model_->isRunning()) {
        model_->appendLog(text(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    model_->setIsRunning(true);
    model_->appendLog(u"=== "_s + title + u" ==="_s);
    model_->appendLog(quickDiagnosticCommand);
    QPointer<MainWindowModel> weak = model_;
    QTimer::singleShot(0, model_, [weak, title] {
        if (weak) weak->runLabeledCommand(quickDiagnosticCommand, title, false, false);
    });
}

void ContentView::clearLogs() {
    if (model_) model_->clearLogs();
}

// --- Start-up and terms ------------------------------------------------------------------------

void ContentView::mainViewAppeared() {
    if (appeared_) return;
    appeared_ = true;
    installServiceRequestHandler();
    if (eulaAccepted()) Q_EMIT reviewPromptRequested(1.35);
    else QTimer::singleShot(500, this, &ContentView::presentTermsIfIdle);
}

void ContentView::installServiceRequestHandler() {
    if (documentProtectionFinderServiceRegistered() || !model_) return;
    setDocumentProtectionFinderServiceRegistered(true);
    QPointer<ContentView> self = this;
    model_->setServiceRequestHandler([self](const QString& action, const QStringList& paths) {
        if (self) self->routeServiceRequest(action, paths);
    });
    if (!app_) return;
    // The application's hand-offs: addresses from later starts and the desktop's service
    // entries, each queue replayed in order now.
    app_->setUrlHandler([self](const QUrl& url) {
        if (self) self->handleIncomingURL(url);
    });
    FinderDocumentProtectionServiceBridge::shared().installRequestHandler(
        [self](FinderDocumentProtectionServiceAction action, const QStringList& paths) {
            if (self) self->routeServiceRequest(rawValue(action), paths);
        });
}

void ContentView::presentTermsIfIdle() {
    if (eulaAccepted()) return;
    if (model_ && (model_->showStartupPrivilegesPrompt() || model_->showSensorModulesPrompt())) return;
    if (showAbout()) return;
    setShowEULA(true);
}

void ContentView::privilegesPromptChanged() {
    if (!model_ || model_->showStartupPrivilegesPrompt()) return;
    if (!eulaAccepted() && !showEULA()) QTimer::singleShot(250, this, &ContentView::presentTermsIfIdle);
    Q_EMIT reviewPromptRequested(0.95);
}

void ContentView::termsClosed() {
    const bool sensorsOpen = model_ && model_->showSensorModulesPrompt();
    if (!showEULA() && !sensorsOpen) Q_EMIT reviewPromptRequested(0.9);
}

void ContentView::acceptTerms() {
    SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, true);
    setEulaAccepted(true);
    setShowEULA(false);
}

void ContentView::declineTerms() {
    setShowEULA(false);
    if (model_) model_->quitApplication();
}

bool ContentView::isAnyModalPresented() const {
    const bool fromModel = model_ && (model_->showStartupPrivilegesPrompt() || model_->showSensorModulesPrompt());
    return fromModel || showAbout() || showEULA() || showReviewRequestPopup() || adminAlertVisible() ||
           advancedAlertVisible() || (showAggressiveConfirm() && pendingAction_) || showParamConfig() ||
           showDuplicateDeleteConfirm() || showDeepUninstallConfirm() || showRollbackConfirm() || showCleanConfirm() ||
           showRestartAfterCleanupSheet() || showRecoveryPreflight() || showRAMAggressiveConfirm() ||
           antimalwareShowSandboxSheet() || showUninstallResidualsDetail() || !selectedScanCategoryDetail().isEmpty() ||
           !selectedActionResultDetail().isEmpty() || showExternalProtectionConfirm();
}

// --- Toast ---------------------------------------------------------------------------------------

void ContentView::completedActionChanged() {
    if (!model_ || !model_->lastCompletedAction()) return;
    const CompletedActionResult& result = *model_->lastCompletedAction();
    setToastTitle(result.title);
    setToastSuccess(result.success);
    setToastDuration(result.duration);
    setShowResultToast(true);
    // One timer for the toast: each new result shows for the full delay.
    toastTimer_.start();
}

// --- Outside requests ------------------------------------------------------------------------------

QHash<QString, QString> ContentView::queryItems(const QUrl& url, const QString& host, bool* taken) {
    *taken = false;
    if (!url.isValid() || url.scheme().toLower() != u"velmoras"_s || url.host().toLower() != host) return {};
    *taken = true;
    QHash<QString, QString> items;
    const QUrlQuery query(url);
    // A name given twice keeps its first value.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        if (!items.contains(item.first)) items.insert(item.first, item.second);
    return items;
}

void ContentView::handleIncomingURL(const QUrl& url) {
    if (handleDocumentProtectionURL(url)) return;
    if (handleSecurityScanURL(url)) return;
    handleOpenURL(url);
}

bool ContentView::handleDocumentProtectionURL(const QUrl& url) {
    bool taken = false;
    const QHash<QString, QString> items = queryItems(url, u"document-protection"_s, &taken);
    if (!taken || !model_) return taken;
    if (!items.contains(u"action"_s)) return true;
    const QString action = items.value(u"action"_s).toLower();
    if (action == u"scan"_s) {
        model_->setDocumentProtectionLastError(
            text(u"Action Finder invalide pour Protection documents."_s, u"Invalid Finder action for Document Protection."_s));
        return true;
    }
    if (action != u"encrypt"_s && action != u"decrypt"_s) return true;
    const QStringList paths = FinderPayloadDecoder::decode(items);
    if (paths.isEmpty()) {
        model_->setDocumentProtectionLastError(
            text(u"Requête Finder invalide (aucun chemin transmis)."_s, u"Invalid Finder request (no path provided)."_s));
        return true;
    }
    setActiveTab(AppTab::documentProtection);
    queueExternalProtection(action, paths);
    return true;
}

bool ContentView::handleSecurityScanURL(const QUrl& url) {
    bool taken = false;
    const QHash<QString, QString> items = queryItems(url, u"security-scan"_s, &taken);
    if (!taken || !model_) return taken;
    if (items.value(u"action"_s).toLower() != u"scan-file"_s) return true;
    const bool silent = flagValue(items, u"silent"_s);
    const QStringList paths = FinderPayloadDecoder::decode(items);
    if (paths.isEmpty()) {
        model_->setAntimalwareLastError(
            text(u"Requête Finder invalide (aucun fichier transmis)."_s, u"Invalid Finder request (no file provided)."_s));
        return true;
    }
    if (!silent) setActiveTab(AppTab::antimalware);
    model_->handleExternalScanRequest(paths, silent);
    return true;
}

bool ContentView::handleOpenURL(const QUrl& url) {
    bool taken = false;
    const QHash<QString, QString> items = queryItems(url, u"open"_s, &taken);
    if (!taken) return false;
    if (!items.contains(u"tab"_s)) return true;
    if (const auto tab = tabFromUrlWord(items.value(u"tab"_s).toLower())) setActiveTab(*tab);
    if (flagValue(items, u"about"_s)) setShowAbout(true);
    return true;
}

void ContentView::routeServiceRequest(const QString& action, const QStringList& paths) {
    if (!model_) return;
    QStringList capped = paths;
    if (capped.size() > FinderPayloadDecoder::maximumPaths) return;
    if (action == u"scan"_s) {
        model_->handleExternalScanRequest(capped, true);
        return;
    }
    if (action != u"encrypt"_s && action != u"decrypt"_s) return;
    setActiveTab(AppTab::documentProtection);
    queueExternalProtection(action, capped);
}

void ContentView::queueExternalProtection(const QString& action, const QStringList& paths) {
    externalRequests_.append({action, paths});
    Q_EMIT externalRequestChanged();
}

QString ContentView::externalProtectionAction() const {
    return externalRequests_.isEmpty() ? QString() : externalRequests_.constFirst().action;
}

QStringList ContentView::externalProtectionPaths() const {
    return externalRequests_.isEmpty() ? QStringList() : externalRequests_.constFirst().paths;
}

void ContentView::confirmExternalProtection() {
    if (externalRequests_.isEmpty()) return;
    const ExternalRequest request = externalRequests_.takeFirst();
    Q_EMIT externalRequestChanged();
    if (model_) model_->handleFinderDocumentProtectionRequest(request.action, request.paths);
}

void ContentView::cancelExternalProtection() {
    if (externalRequests_.isEmpty()) return;
    externalRequests_.removeFirst();
    Q_EMIT externalRequestChanged();
}

// --- Window and stored settings --------------------------------------------------------------------

void ContentView::attachWindow(QQuickWindow* window) {
    if (!window || frameKeeper_) return;
    frameKeeper_ = new MainWindowFrameKeeper(window, this);
    frameKeeper_->configure();
}

void ContentView::setStoredConsoleWidth(double width) {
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
    SettingsStore::standard().setBool(documentProtectionTouchIDEnabledDefaultsKey, enabled);
    Q_EMIT documentProtectionTouchIDEnabledChanged();
}

}  // namespace velmoras
