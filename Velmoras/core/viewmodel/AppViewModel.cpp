/*
 * Builds the feature state objects, installs the optional service hooks and starts the application
 * model. Log flushes and spawned operations share one path: a call queued on the application
 * object that holds the model weakly, so it does nothing once the model is gone. Log lines collect
 * in the general state until such a call flushes them. At quit, recovery work and the running
 * process are told to stop before the administrator session closes.
 */
#include "Velmoras/core/viewmodel/AppViewModel.h"

#include <QCoreApplication>
#include <QThread>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

AppViewModel::AppViewModel(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      general_(new GeneralState(*this)),
      uninstaller_(new UninstallerState(*this)),
      duplicates_(new DuplicatesState(*this)),
      recovery_(new RecoveryState(*this)),
      smartSort_(new SmartSortState(*this)),
      menuBar_(new MenuBarState(*this)),
      subfolderAudit_(new SubfolderAuditState(*this)),
      rollback_(new RollbackState(*this)),
      admin_(new AdminSessionState(*this)),
      memory_(new MemoryState(*this)),
      troubleshoot_(new TroubleshootState(*this)),
      cleanup_(new CleanupState(*this)),
      language_(new LanguageState(*this)),
      sensors_(new SensorModulesState(*this)),
      catalog_(new CatalogState(*this)),
      media_(new MediaState(*this)),
      mediaStudio_(new MediaStudioState(*this)),
      videoDownload_(new VideoDownloadState(*this)),
      antimalware_(new AntimalwareState(*this)),
      documentProtection_(new DocumentProtectionState(*this)) {
    // The catalogue and the feature operations go in before runStartup, which validates the
    // catalogue and calls operations on the state objects.
    if (services_.diagnosticCatalog) troubleshoot_->setDiagnosticCategories(services_.diagnosticCatalog());
    if (services_.prepareFeatures) services_.prepareFeatures(*this);
    runStartup();
}

AppViewModel::~AppViewModel() = default;

void AppViewModel::appendLog(const QString& line, bool isError) {
    Q_ASSERT(QThread::currentThread() == thread());
    // A consumed marker line stops here: it reaches neither the uninstall status nor the log.
    if (memory_->routeRAMOptimizationMarker(line)) return;
    if (uninstaller_->uninstallBusy()) uninstaller_->updateUninstallPhaseStatus(line);
    general_->pendingLogEntries.append(LogEntry{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), line, isError});
    // The flag turns a burst into one flush: of three lines added in one turn, the first queues
    // the call and the other two only join the pending list.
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
    if (AppViewModel* vm = viewModel.data()) method(*vm);
}

void AppViewModel::spawnMainActorTask(std::function<void(AppViewModel&)> operation) {
    const QPointer<AppViewModel> weak(this);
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

void AppViewModel::prepareForTermination() {
    if (recovery_->recoveryProgressTimer) {
        recovery_->recoveryProgressTimer->stop();
        recovery_->recoveryProgressTimer->deleteLater();
    }
    // Cleared so that a second call skips the block above instead of touching a timer already
    // handed to deleteLater.
    recovery_->recoveryProgressTimer = nullptr;
    cancelAndClear(recovery_->recoveryAdminKeepAliveTask);
    cancelAndClear(recovery_->recoveryScanTask);
    // The cancel request goes out before the scan output and folders are removed, as a process
    // still running could be using them.
    cancelRunningProcess();
    recovery_->discardRecoveryScanOutput();
    recovery_->removeRecoveryScanFolders();
    // Unlike the switch, the quit waits for the credential to be dropped: the process may end
    // right after this returns.
    admin_->endAdminSession(true);
}

void AppViewModel::cancelRunningProcess() {
    if (services_.cancelRunningProcess) services_.cancelRunningProcess();
}

}  // namespace velmoras
