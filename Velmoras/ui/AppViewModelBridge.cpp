/*
 * Keeps the window's model and the application's view model in step. State comes in through
 * mirrored setters and the pull methods, which run once at construction and then on change
 * signals; edits to the switches and the overridden operations go out to the view model. What the
 * window shows after most operations is therefore not set by the operation itself but arrives with
 * the signal that follows. The view model is held weakly, and the methods test it before use.
 */
#include "Velmoras/ui/AppViewModelBridge.h"

#include "Velmoras/app/AppViewModel.h"

using namespace Qt::StringLiterals;

namespace velmoras {

AppViewModelBridge::AppViewModelBridge(AppViewModel* viewModel, QObject* parent)
    : MainWindowModel(parent), vm_(viewModel) {
    // Without a view model nothing is connected, and the operations overridden here do nothing.
    if (!vm_) return;
    GeneralState* general = vm_->general();
    AdminSessionState* admin = vm_->admin();

    // Two-way switches: the window writes them, the view model publishes them.
    auto mirror = [this](auto* source, auto sourceSignal, auto getter, auto localSetter) {
        // The slot reads the getter again instead of using a signal argument, so the same helper
        // fits signals of different types. The direct call after the connection copies the value
        // that is already there.
        connect(source, sourceSignal, this, [this, source, getter, localSetter] { (this->*localSetter)((source->*getter)()); });
        (this->*localSetter)((source->*getter)());
    };
    mirror(general, &GeneralState::isRunningChanged, &GeneralState::isRunning, &MainWindowModel::setIsRunning);
    mirror(general, &GeneralState::dryRunChanged, &GeneralState::dryRun, &MainWindowModel::setDryRun);
    mirror(general, &GeneralState::updateStatusTextChanged, &GeneralState::updateStatusText, &MainWindowModel::setUpdateStatusText);
    mirror(admin, &AdminSessionState::adminSessionActiveChanged, &AdminSessionState::adminSessionActive,
           &MainWindowModel::setAdminSessionActive);
    mirror(admin, &AdminSessionState::hasFullDiskAccessChanged, &AdminSessionState::hasFullDiskAccess,
           &MainWindowModel::setHasFullDiskAccess);
    mirror(admin, &AdminSessionState::showStartupPrivilegesPromptChanged, &AdminSessionState::showStartupPrivilegesPrompt,
           &MainWindowModel::setShowStartupPrivilegesPrompt);
    mirror(vm_->sensors(), &SensorModulesModel::showIStatsInstallPopupChanged, &SensorModulesModel::showIStatsInstallPopup,
           &MainWindowModel::setShowSensorModulesPrompt);
    // These reverse connections come after the mirrors, so the initial copy is not echoed to the
    // view model. Later a change goes round once, from window to view model and back through the
    // mirror; the setters must ignore an equal value for that to end.
    connect(this, &MainWindowModel::dryRunChanged, this, [this] { if (vm_) vm_->general()->setDryRun(dryRun()); });
    connect(this, &MainWindowModel::isRunningChanged, this, [this] { if (vm_) vm_->general()->setIsRunning(isRunning()); });
    connect(this, &MainWindowModel::showStartupPrivilegesPromptChanged, this,
            [this] { if (vm_) vm_->admin()->setShowStartupPrivilegesPrompt(showStartupPrivilegesPrompt()); });
    connect(this, &MainWindowModel::showSensorModulesPromptChanged, this,
            [this] { if (vm_) vm_->sensors()->setShowIStatsInstallPopup(showSensorModulesPrompt()); });

    connect(vm_->language(), &LanguageState::appLanguageChanged, this, &AppViewModelBridge::pullLanguage);
    connect(general, &GeneralState::logsChanged, this, &AppViewModelBridge::pullLogs);
    connect(general, &GeneralState::actionsChanged, this, &AppViewModelBridge::pullActions);
    connect(vm_->catalog(), &CatalogModel::executionProgressChanged, this, &AppViewModelBridge::pullProgress);
    connect(vm_->catalog(), &CatalogModel::lastCompletedActionChanged, this, &AppViewModelBridge::pullCompletedAction);
    // Fetches the state that existed before the connections. The completed action is not fetched,
    // so only a result announced from now on reaches the window.
    pullLanguage();
    pullLogs();
    pullActions();
    pullProgress();
}

AppViewModelBridge* AppViewModelBridge::forViewModel(AppViewModel* viewModel) {
    if (!viewModel) return nullptr;
    // Looks at direct children only, so a bridge belonging to some deeper object is not mistaken
    // for this view model's own.
    if (auto* existing = viewModel->findChild<AppViewModelBridge*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    // The view model is both source and parent, so it deletes the bridge along with itself.
    return new AppViewModelBridge(viewModel, viewModel);
}

void AppViewModelBridge::pullLanguage() {
    if (!vm_) return;
    // The qualified call reaches the base class, which stores the value. An unqualified call would
    // run the override below and send the language back to the view model instead.
    MainWindowModel::setAppLanguage(rawValue(vm_->language()->appLanguage()));
}

void AppViewModelBridge::setAppLanguage(const QString& language) {
    if (!vm_) return;
    // An unknown code is ignored. A valid one goes to the view model alone and returns to the
    // window through pullLanguage.
    if (const auto value = fromRaw<AppLanguage>(language)) vm_->language()->setAppLanguage(*value);
}

void AppViewModelBridge::pullLogs() {
    if (!vm_) return;
    ShellLogEntryList lines;
    const LogEntryList& source = vm_->general()->logs();
    lines.reserve(source.size());
    for (const LogEntry& e : source) lines.append(ShellLogEntry{e.id, e.date, e.line, e.isError});
    // The full list is converted on each change, and sync() receives it as the complete new
    // content, not as an addition.
    logs()->sync(lines);
}

void AppViewModelBridge::pullActions() {
    if (vm_) setActions(vm_->general()->actions());
}

void AppViewModelBridge::pullProgress() {
    if (!vm_) return;
    const OptionalExecutionProgress& progress = vm_->catalog()->executionProgress();
    if (progress) {
        setExecutionTitle(progress->actionTitle);
        setExecutionCurrentStep(progress->currentStep);
        setExecutionTotalSteps(progress->totalSteps);
        setExecutionStepTitle(progress->currentStepTitle);
        setExecutionStartTime(progress->startTime);
    }
    // Raised after the details, so the progress display does not start with those of the previous
    // action. When progress ends only this flag changes, and the last details stay in place.
    setExecutionActive(progress.has_value());
}

void AppViewModelBridge::pullCompletedAction() {
    if (!vm_) return;
    const OptionalCompletedAction& done = vm_->catalog()->lastCompletedAction();
    if (done) setLastCompletedAction(CompletedActionResult{done->title, done->success, done->duration});
    else setLastCompletedAction(std::nullopt);
}

void AppViewModelBridge::appendLog(const QString& line, bool isError) {
    if (vm_) vm_->appendLog(line, isError);
}

void AppViewModelBridge::clearLogs() {
    // Empties the view model's list; the window's copy follows through pullLogs.
    if (vm_) vm_->general()->setLogs({});
}

void AppViewModelBridge::activateAdminSession() {
    if (vm_) vm_->admin()->activateAdminSession();
}

void AppViewModelBridge::deactivateAdminSession() {
    if (vm_) vm_->admin()->deactivateAdminSession();
}

void AppViewModelBridge::refreshFullDiskAccessStatus() {
    if (vm_) vm_->admin()->refreshFullDiskAccessStatus();
}

void AppViewModelBridge::openFullDiskAccessSettings() {
    if (vm_) vm_->admin()->openFullDiskAccessSettings();
}

void AppViewModelBridge::runLabeledCommand(const QString& command, const QString& label, bool admin, bool ignoreDryRun) {
    // The view model takes the label first and the command second, the reverse of this method.
    // Both are strings, so a mix-up would compile.
    if (vm_) vm_->runTitledCommandTask(label, command, admin, ignoreDryRun);
}

}  // namespace velmoras
