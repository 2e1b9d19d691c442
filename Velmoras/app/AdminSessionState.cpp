/*
 * Opens, keeps alive and ends an administrator session built on sudo's cached credential, and
 * checks the full disk access permission. Activation runs a probe command with administrator
 * rights, and its exit code decides whether the session is published as active and the keep-alive
 * loop starts. The loop alternates a single-shot timer with a sudo process, both tied to one
 * cancellation token, until the token is cancelled or the session is no longer active. Ending the
 * session cancels the token, clears the published state and then drops the credential.
 */
#include "Velmoras/app/AdminSessionState.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/Workspace.h"

#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace velmoras {

AdminSessionState::AdminSessionState(AppViewModel& viewModel) : ViewModelPart(viewModel) {}

// --- Administrator session ----------------------------------------------------------------

void AdminSessionState::activateAdminSession() {
    AppViewModel& vm = viewModel();
    const QString title = pickLocalized(u"Activation session admin"_s, u"Admin session activation"_s);
    GeneralState& general = *vm.general();
    if (general.isRunning()) {
        vm.appendLog(pickLocalized(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    // Taken before the task is queued, so a second activation in the meantime is refused above.
    // runCommandStep clears it when the probe ends.
    general.setIsRunning(true);
    vm.appendLog(u"=== "_s + title + u" ==="_s);
    vm.appendLog(probeCommand);
    vm.spawnMainActorTask([title](AppViewModel& model) {
        const QPointer<AdminSessionState> admin(model.admin());
        // The two true values ask for administrator rights and for a real run even in dry-run
        // mode, since a simulated probe would prove nothing. The weak pointer covers a completion
        // that arrives after this object is gone.
        model.runCommandStep(title, probeCommand, true, true, [admin](const CommandOutcome& outcome) {
            if (admin) admin->adminSessionActivationFinished(outcome.exitCode);
        }, AppViewModel::CommandSource::application);
    });
}

void AdminSessionState::adminSessionActivationFinished(int exitCode) {
    AppViewModel& vm = viewModel();
    if (exitCode == 0) {
        setAdminSessionActive(true);
        setAdminSessionLastRefresh(QDateTime::currentDateTimeUtc());
        startAdminKeepAlive();
        vm.appendLog(vm.localized(u"Session admin activée. Maintien automatique actif."_s, u"Admin session enabled. Auto keep-alive active."_s));
    } else {
        // A keep-alive loop left from an earlier activation is not cancelled here; its next timer
        // sees the cleared flag and stops.
        setAdminSessionActive(false);
        vm.appendLog(vm.localized(u"Activation session admin échouée."_s, u"Failed to enable admin session."_s), true);
    }
}

void AdminSessionState::startAdminKeepAlive() {
    // A second activation must cancel the previous loop, or two loops would revalidate side by
    // side.
    if (adminKeepAliveTask) adminKeepAliveTask->cancel();
    adminKeepAliveTask = CancellationToken::create();
    scheduleKeepAliveCheck(adminKeepAliveTask);
}

void AdminSessionState::scheduleKeepAliveCheck(const CancellationTokenPtr& task) {
    if (task->isCancelled()) return;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(keepAliveIntervalMs);
    const QPointer<QTimer> guard(timer);
    // The token lives longer than any one timer, so the action holds the timer weakly and does
    // nothing once it has been deleted.
    task->setCancelAction([guard] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    });
    connect(timer, &QTimer::timeout, this, [this, task, timer] {
        timer->deleteLater();
        if (task->isCancelled()) return;
        // This is where the loop ends after an expiry: the failed check clears the flag but leaves
        // the token uncancelled.
        if (!m_adminSessionActive) return;
        runKeepAliveCheck(task);
    });
    timer->start();
}

void AdminSessionState::runKeepAliveCheck(const CancellationTokenPtr& task) {
    auto* process = new QProcess(this);
    process->setProgram(sudoProgram);
    // With -n sudo fails instead of asking for a password, and -v renews the cached credential
    // without running a command. A nonzero exit therefore means the session can no longer be used
    // silently.
    process->setArguments({u"-n"_s, u"-v"_s});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QPointer<QProcess> guard(process);
    task->setCancelAction([guard] {
        if (guard && guard->state() != QProcess::NotRunning) guard->kill();
    });
    connect(process, &QProcess::errorOccurred, this, [this, task, process](QProcess::ProcessError error) {
        // Qt emits finished for a process that started and then crashed, but not for one that
        // failed to start. Handling other errors here too would schedule the next check twice.
        if (error != QProcess::FailedToStart) return;
        // A revalidation that cannot start is skipped until the next turn.
        process->deleteLater();
        scheduleKeepAliveCheck(task);
    });
    connect(process, &QProcess::finished, this, [this, task, process](int exitCode, QProcess::ExitStatus status) {
        process->deleteLater();
        // A check killed by cancellation also ends up here, and must not be reported as an expired
        // session.
        if (task->isCancelled()) return;
        // The exit code means nothing after a crash, so -1 stands in for it and the check counts
        // as failed.
        adminKeepAliveCheckResult(status == QProcess::NormalExit ? exitCode : -1);
        scheduleKeepAliveCheck(task);
    });
    process->start();
}

void AdminSessionState::adminKeepAliveCheckResult(int exitStatus) {
    if (!m_adminSessionActive) return;
    if (exitStatus == 0) {
        setAdminSessionLastRefresh(QDateTime::currentDateTimeUtc());
        return;
    }
    AppViewModel& vm = viewModel();
    setAdminSessionActive(false);
    setAdminSessionLastRefresh(std::nullopt);
    vm.appendLog(vm.localized(u"Session admin expirée. Veuillez cliquer sur 'Activer admin' pour relancer."_s,
                              u"Admin session expired. Please click 'Enable admin' to restart."_s),
                 true);
    // With the application in front the log line is enough; the notification is for a user who is
    // looking elsewhere.
    if (!vm.isApplicationActive())
        vm.postNotification(u"admin.expired"_s, pickLocalized(u"Session admin expirée"_s, u"Admin session expired"_s),
                            pickLocalized(u"Les droits administrateur ont expiré. Ouvre Velmoras pour les réactiver."_s,
                                          u"Administrator privileges expired. Open Velmoras to reactivate them."_s));
}

void AdminSessionState::deactivateAdminSession() { endAdminSession(false); }

void AdminSessionState::endAdminSession(bool waitForCompletion) {
    // Cancelled first, so that a check still running is killed and its result ignored instead of
    // being logged as an expiry.
    cancelAndClear(adminKeepAliveTask);
    setAdminSessionActive(false);
    setAdminSessionLastRefresh(std::nullopt);
    if (waitForCompletion) {
        // Blocks for at most 5000 ms. A task queued as below might never get its main-loop turn
        // once the application is quitting.
        viewModel().runUserCommandAndWait(endOfSessionCommand, 5000);
        return;
    }
    viewModel().spawnMainActorTask([](AppViewModel& model) { model.runUserCommand(endOfSessionCommand); });
}

// --- Full disk access ---------------------------------------------------------------------

void AdminSessionState::refreshFullDiskAccessStatus() {
    // Only a definite grant counts: any other result publishes false and shows the startup prompt.
    const FullDiskAccessProbeResult result = FullDiskAccess::probe();
    // The newest systems settle an undecided probe from the privacy database; it grants
    // nothing here.
    const bool granted = result == FullDiskAccessProbeResult::granted;
    setHasFullDiskAccess(granted);
    setShowStartupPrivilegesPrompt(!granted);
}

void AdminSessionState::triggerFullDiskAccessRegistration() {
    const QStringList files{u"/Library/Application Support/com.apple.TCC/TCC.db"_s,
                            QDir::homePath() + u"/Library/Application Support/com.apple.TCC/TCC.db"_s,
                            QDir::homePath() + u"/Library/Messages/chat.db"_s};
    // Only the attempt to open matters: nothing is read, a file that opens is closed at once, and
    // a refusal is ignored.
    for (const QString& path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) file.close();
    }
    AppViewModel& vm = viewModel();
    vm.appendLog(vm.localized(u"TCC trigger: tentative d'accès pour enregistrer l'app dans Réglages"_s,
                              u"TCC trigger: attempted access to register the app in Settings"_s));
}

void AdminSessionState::openFullDiskAccessSettings() {
    AppViewModel& vm = viewModel();
    // The addresses are tried in order and the first that opens ends the search; the error is
    // logged only when none does.
    for (const QString& address : FullDiskAccess::settingsPaneAddresses()) {
        if (Workspace::shared().openUrl(QUrl(address))) {
            vm.appendLog(vm.localized(u"Réglages ouverts. Veuillez ajouter Velmoras dans 'Accès complet au disque'."_s,
                                      u"Settings opened. Please add Velmoras to 'Full Disk Access'."_s));
            return;
        }
    }
    vm.appendLog(vm.localized(u"Impossible d'ouvrir automatiquement les Réglages système."_s, u"Unable to open System Settings automatically."_s),
                 true);
}

}  // namespace velmoras
