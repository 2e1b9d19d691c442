/*
 * Builds the application's central object, which creates one state object per feature, connects
 * them and runs the start-up. The features reach the log, the language and the job pool through a
 * shared context, and reach each other through closures that mostly hold weak pointers, so a late
 * callback finds nothing instead of a deleted object. Log lines and queued tasks return to the
 * main loop, where the view model is looked up again before use. At quit, work is stopped in a
 * fixed order, and an attached record lets the next run finish a clean-up that was interrupted.
 */
#include "Velmoras/app/AppViewModel.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/smartsort/engine/SmartSortContentScanPhases.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/uninstall/engine/ApplicationInventory.h"
#include "Velmoras/platform/SystemRestart.h"
#include "Velmoras/vault/DocumentProtectionWebServiceRecoveryClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The duplicate finder trashes through the result-file rule and refreshes the disk figures after.
void wireDuplicates(DuplicatesModel& duplicates, CleanupModel& cleanup) {
    const QPointer<CleanupModel> disk(&cleanup);
    DuplicatesModel::Operations operations;
    // Called on the removal's worker: the rule and the move, without the view model.
    operations.trashResultFile = [](const QString& path, const FileIdentity& expected, bool french) {
        const AppViewModel::ResultFileTrashReport report = AppViewModel::trashResultFileReport(path, expected, french);
        return DuplicateTrashReport{report.moved, report.line, report.lineIsError};
    };
    operations.refreshDiskUsage = [disk] {
        if (disk) disk->refreshDiskUsage();
    };
    duplicates.setOperations(std::move(operations));
}

// The cleaning screen's applications card counts the uninstaller's inventory: read by the
// cleanup model itself when it needs it, and followed whenever the uninstaller's list changes.
void wireInstalledApplications(UninstallerModel& uninstaller, CleanupModel& cleanup) {
    // Captures nothing and builds a fresh inventory and size cache at each call, so the cleanup
    // model can use it without the uninstaller having loaded its list.
    cleanup.setInstalledApplicationsSource([] {
        const ApplicationInventory inventory(ApplicationInventoryOptions::forCurrentSystem());
        BundleSizeCache cache;
        QList<InstalledApp> apps = inventory.collectApplications(cache);
        inventory.mergeHomebrew(apps, cache);
        QStringList paths;
        for (const InstalledApp& app : std::as_const(apps))
            if (!app.path.isEmpty()) paths.append(app.path);
        return paths;
    });
    const QPointer<UninstallerModel> source(&uninstaller);
    // The cleanup model is the connection's context, so the connection ends with it and the plain
    // target pointer stays valid inside the slot.
    QObject::connect(&uninstaller, &UninstallerModel::installedAppsChanged, &cleanup, [source, target = &cleanup] {
        if (source) target->setInstalledAppPaths(source->installedAppPaths());
    });
}

}  // namespace

AppViewModel::AppViewModel(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    // The language and the journal first: every feature model reads them through its context.
    language_ = new LanguageState(*this);
    general_ = new GeneralState(*this);
    menuBar_ = new MenuBarState(*this);
    admin_ = new AdminSessionState(*this);
    const FeatureContext context = featureContext();
    uninstaller_ = new UninstallerModel(context, this);
    duplicates_ = new DuplicatesModel(context, this);
    recovery_ = new RecoveryModel(context, this);
    smartSort_ = new SmartSortModel(context, this);
    // Its scans understand content: metadata, recognition, document text and the classification cache.
    smartSort_->setSmartSortScanPhases(std::make_shared<SmartSortContentScanPhases>(
        SmartSortContentServices::standard([] { return ShellExecutor::shared().resolveToolPath(QStringLiteral("tesseract")); }),
        [] { return SmartSortModel::smartSortStoreDirectory(); }));
    subfolderAudit_ = new SubfolderAuditModel(context, this);
    rollback_ = new RollbackModel(context, this);
    memory_ = new MemoryModel(context, this);
    troubleshoot_ = new TroubleshootModel(context, this);
    cleanup_ = new CleanupModel(context, this);
    cleaningReminderForm_ = new CleaningReminderForm(CleaningScheduler::shared(), this);
    // The form takes no feature context and cannot ask for the language, so it is told once here
    // and again at each change of the setting.
    cleaningReminderForm_->setFrench(language_->isFrench());
    connect(language_, &LanguageState::appLanguageChanged, cleaningReminderForm_,
            [this] { cleaningReminderForm_->setFrench(language_->isFrench()); });
    sensors_ = new SensorModulesModel(context, this);
    catalog_ = new CatalogModel(context, this);
    // The studio and download models come before the media model, which takes references to both.
    mediaStudio_ = new MediaStudioModel(context, this);
    videoDownload_ = new VideoDownloadModel(context, this);
    media_ = new MediaModel(context, *mediaStudio_, *videoDownload_, this);
    connect(mediaStudio_, &MediaStudioModel::revealRequested, this, &AppViewModel::revealInFinder);
    antimalware_ = new AntimalwareModel(context, this);
    documentProtection_ = new DocumentProtectionModel(context, this);
    {
        const QPointer<GeneralState> general(general_);
        // The client is looked up at each call rather than captured, so one that is set or
        // replaced later is the one used. Callers get null when there is none.
        documentProtection_->setWebRecoveryClient(std::make_shared<DocumentProtectionWebServiceRecoveryClient>(
            [general]() -> WebServiceClient* { return general ? general->webServiceClient.data() : nullptr; }));
    }
    {
        const QPointer<GeneralState> general(general_);
        SettingsModel::Dependencies dependencies;
        dependencies.webServiceClient = [general]() -> WebServiceClient* { return general ? general->webServiceClient.data() : nullptr; };
        settings_ = new SettingsModel(context, std::move(dependencies), this);
    }
    wireDuplicates(*duplicates_, *cleanup_);
    {
        // The memory optimisation takes part in the application's one-run-at-a-time rule and
        // honours the dry-run mode.
        const QPointer<GeneralState> general(general_);
        // Starts from the system services so that their other entries are kept; only the running
        // flag and the dry-run source are replaced.
        MemoryModel::Services memoryServices = MemoryModel::systemServices();
        memoryServices.isRunning = [general] { return general && general->isRunning(); };
        memoryServices.setIsRunning = [general](bool running) {
            if (general) general->setIsRunning(running);
        };
        memoryServices.dryRun = [general] { return general && general->dryRun(); };
        memory_->setServices(std::move(memoryServices));
    }
    {
        // The quarantine's reveal button shows the vault copy through the one file revealer.
        const QPointer<AppViewModel> weak(this);
        AntimalwareModel::FindingActionServices findingServices;
        findingServices.revealInFileManager = [weak](const QString& path) {
            if (weak) weak->revealInFileManager(path);
            // Tells only that the view model still existed. An item that could not be shown is
            // reported by revealInFileManager itself, through the log and revealFailed.
            return weak != nullptr;
        };
        antimalware_->setFindingActionServices(std::move(findingServices));
    }
    wireInstalledApplications(*uninstaller_, *cleanup_);
    {
        const QPointer<AppViewModel> weak(this);
        RecoveryModel::Services recoveryServices;
        // The same flag that the memory optimisation and the administrator activation use, so a
        // recovery and those runs can see each other.
        recoveryServices.isRunning = [weak] { return weak && weak->general_->isRunning(); };
        recoveryServices.setIsRunning = [weak](bool running) {
            if (weak) weak->general_->setIsRunning(running);
        };
        recoveryServices.revealInFinder = [weak](const QString& path) {
            if (weak) weak->revealInFinder(path);
        };
        recovery_->setServices(std::move(recoveryServices));
        documentProtection_->setRevealInFinder([weak](const QString& path) {
            if (weak) weak->revealInFinder(path);
        });
    }
    installCatalogOperations();
    installUninstallRemovalOperations();
    media_->settleUnfinishedPlacements();
    // Cleaning and troubleshooting commands only go to the log in dry run.
    {
        const QPointer<AppViewModel> weak(this);
        TroubleshootModel::Sources troubleshootSources;
        troubleshootSources.isDryRun = [weak] { return weak && weak->general_->dryRun(); };
        troubleshoot_->setSources(std::move(troubleshootSources));
        // The troubleshooting restart goes through the system's restart service.
        TroubleshootModel::Operations troubleshootOperations;
        troubleshootOperations.restartComputer = [](std::function<void(bool, QString)> done) {
            // The restart service reports only whether the restart began, so the text handed on is
            // empty.
            SystemRestart::system()->requestRestart([done](bool started) { done(started, {}); });
        };
        troubleshoot_->setOperations(std::move(troubleshootOperations));
        cleanup_->setDryRunSource([weak] { return weak && weak->general_->dryRun(); });
    }
    if (services_.diagnosticCatalog) troubleshoot_->setDiagnosticCategories(services_.diagnosticCatalog());
    // Runs after the wiring above, so it can replace operations installed there, and before the
    // start-up, which may already use them.
    if (services_.prepareFeatures) services_.prepareFeatures(*this);
    runStartup();
}

// Members are destroyed before the QObject base deletes its children. The job pool can therefore
// wait for running work while the models created with this parent still exist.
AppViewModel::~AppViewModel() = default;

void AppViewModel::refreshDiskUsage() { cleanup_->refreshDiskUsage(); }

FeatureContext AppViewModel::featureContext() {
    const QPointer<AppViewModel> weak(this);
    FeatureContext context;
    context.appendLog = [weak](const QString& line, bool isError) {
        if (weak) weak->appendLog(line, isError);
    };
    // Once the view model is gone the language setting cannot be read, so pickLocalized chooses
    // between the two codes itself.
    context.languageCode = [weak] { return weak ? weak->currentLanguageCode() : pickLocalized(u"fr"_s, u"en"_s); };
    // A plain pointer to a member: the context must not be used to start jobs after the view model
    // has been destroyed.
    context.jobPool = &jobPool_;
    return context;
}

void AppViewModel::appendLog(const QString& line, bool isError) {
    Q_ASSERT(QThread::currentThread() == thread());
    // Markers are taken out first, so they reach neither the uninstall status nor the journal.
    // Both models are used without a null check, so nothing may be logged before the constructor
    // has created them.
    if (memory_->routeRAMOptimizationMarker(line)) return;
    if (uninstaller_->uninstallBusy()) uninstaller_->updateUninstallPhaseStatus(line);
    general_->pendingLogEntries.append(LogEntry{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), line, isError});
    // Three lines logged in one turn cause one flush: the first sets the flag and queues it, the
    // other two are only appended and are published with it.
    if (general_->logFlushScheduled) return;
    general_->logFlushScheduled = true;
    const QPointer<AppViewModel> weak(this);
    // A queued call on the application object, so the flush is a block of the main loop that
    // holds the view model weakly.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak] { runOnMainWithWeakViewModel(weak, [](AppViewModel& vm) { vm.general_->flushPendingLogEntries(); }); },
        Qt::QueuedConnection);
}

void AppViewModel::runOnMainWithWeakViewModel(const QPointer<AppViewModel>& viewModel,
                                              const std::function<void(AppViewModel&)>& method) {
    Q_ASSERT(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread());
    // The plain pointer stays good for the check and the call because the view model lives on this
    // thread, so no other thread deletes it in between.
    if (AppViewModel* vm = viewModel.data()) method(*vm);
}

void AppViewModel::spawnMainActorTask(std::function<void(AppViewModel&)> operation) {
    const QPointer<AppViewModel> weak(this);
    // Queued even when the caller is already on the main thread, so the operation never runs
    // inside the caller. Whether the view model still exists is checked when the turn comes, not
    // here.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, operation = std::move(operation)] { runOnMainWithWeakViewModel(weak, operation); },
        Qt::QueuedConnection);
}

void AppViewModel::forwardAutomaticUpdateChecks(bool enabled) {
    if (services_.setAutomaticUpdateChecks) services_.setAutomaticUpdateChecks(enabled);
}

void AppViewModel::runStartupUpdateCheck() {
    if (services_.runStartupUpdateCheck) services_.runStartupUpdateCheck();
}

void AppViewModel::checkForUpdatesManually() {
    // Without a feed the update system answers "checks are off" at once: nothing is checked.
    if (general_->updateState() != u"notConfigured"_s) general_->setUpdateStatus(u"checking"_s);
    // Called after the status is set: an answer that arrives during the call must overwrite
    // "checking", not be overwritten by it.
    if (services_.checkForUpdatesManually) {
        services_.checkForUpdatesManually();
        return;
    }
    appendLog(localized(u"Mises à jour: vérification manuelle lancée."_s, u"Updates: manual check started."_s));
}

void AppViewModel::quitApplication() {
    if (services_.quitApplication) services_.quitApplication();
    else QCoreApplication::quit();
}

void AppViewModel::prepareForTermination() {
    // The recovery scan stops first (its tool exits before its folders go), then the working
    // folders are removed before the quit goes on.
    cancelRunningProcess();
    recovery_->prepareForTermination();
    // Unlike the switch, the quit waits for the credential to be dropped: the process may end
    // right after this returns.
    admin_->endAdminSession(true);
    // Comes last, so that if the process dies during the steps above the record still owes the
    // clean-up and the next run does it.
    if (quitCleanup_) quitCleanup_->endRun();
}

void AppViewModel::attachQuitCleanupRecord(std::unique_ptr<QuitCleanupRecord> record) {
    quitCleanup_ = std::move(record);
    if (!quitCleanup_) return;
    // beginRun hands back what earlier runs left undone. It is settled before the signals below
    // are connected, so what gets noted from then on belongs to this run.
    if (const std::optional<QuitCleanupRecord::Owed> owed = quitCleanup_->beginRun()) finishInterruptedQuitCleanUp(*owed);
    // The connections below keep this plain pointer, so the record must stay attached for as long
    // as they can fire.
    QuitCleanupRecord* noted = quitCleanup_.get();
    connect(recovery_, &RecoveryModel::recoveryScansFolderInUse, this,
            [noted](const QString& folder) { noted->noteRecoveryScansFolder(folder); });
    connect(admin_, &AdminSessionState::adminSessionActiveChanged, this, [this, noted] {
        // Only the opening is noted. A session that is switched off or expires is not struck out
        // here, so after an interrupted run the credential is dropped again, which does no harm.
        if (admin_->adminSessionActive()) noted->noteAdminSessionOpened();
    });
}

void AppViewModel::finishInterruptedQuitCleanUp(const QuitCleanupRecord::Owed& owed) {
    appendLog(localized(u"Le dernier arrêt de Velmoras n'a pas fait son nettoyage de fin : il est fait maintenant."_s,
                        u"Velmoras last ended without its quit clean-up: it is done now."_s));
    recovery_->emptyRecoveryScansFoldersLeftBehind(owed.recoveryScansFolders);
    // Used for its final step: even with no session open in this run, it queues the sudo command
    // that drops a cached credential, without making the start-up wait.
    if (owed.adminSessionOpened) admin_->deactivateAdminSession();
}

void AppViewModel::cancelRunningProcess() {
    if (services_.cancelRunningProcess) services_.cancelRunningProcess();
}

}  // namespace velmoras
