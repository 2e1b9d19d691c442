// Commands started by the view model itself, and the services it forwards to.
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ShellExecutor.h"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Without a command service: the one command runner, with the lines handed to the main thread.
void runThroughExecutor(const QString& command, bool admin, const std::function<void(const QString&, bool)>& onLine,
                        const std::function<void(const CommandOutcome&)>& done) {
    // The application object is the receiver for both the output lines and the final outcome, so
    // neither depends on an object that may vanish while the command runs.
    QObject* context = QCoreApplication::instance();
    auto forward = [context, onLine](const QString& line, bool fromError) {
        // A queued call runs after this function has returned, so the closure copies the handler
        // and the line.
        QMetaObject::invokeMethod(context, [onLine, line, fromError] { onLine(line, fromError); }, Qt::QueuedConnection);
    };
    const ShellRun run = admin ? ShellExecutor::shared().runAdminCommand(command, forward) : ShellExecutor::shared().runCommand(command, forward);
    run.onFinished(context, [done](const CommandResult& result) { done(CommandOutcome{result.exitCode, result.output, result.error}); });
}

}  // namespace

// Runs one titled command and reports it in the log. The busy flag is only cleared here, not
// raised: dry run, a policy refusal and a real run all go through finish, which logs the outcome,
// clears the flag and calls the completion.
void AppViewModel::runCommandStep(const QString& title, const QString& command, bool admin, bool ignoreDryRun,
                                      std::function<void(const CommandOutcome&)> completion, CommandSource source) {
    // The outcome can arrive after the view model is gone. finish then returns early, so the
    // completion is not called either.
    const QPointer<AppViewModel> weak(this);
    auto finish = [weak, title, completion](const CommandOutcome& outcome) {
        AppViewModel* vm = weak.data();
        if (!vm) return;
        if (outcome.exitCode == 0)
            vm->appendLog(vm->localized(u"Terminé: "_s, u"Completed: "_s) + title);
        else
            vm->appendLog(vm->localized(u"Échec "_s + title + u" (code "_s + QString::number(outcome.exitCode) + u')',
                                        u"Failure "_s + title + u" (code "_s + QString::number(outcome.exitCode) + u')'),
                          true);
        // Cleared before the completion runs: if the completion raises the flag again for a next
        // step, that is not undone here.
        vm->general_->setIsRunning(false);
        if (completion) completion(outcome);
    };
    // Tested before the policy, so a dry run logs even a catalogue command the policy would
    // refuse. finish runs at once here, which means the completion is called before this method
    // returns.
    if (general_->dryRun() && !ignoreDryRun) {
        appendLog(u"[DRY-RUN] "_s + command);
        finish(CommandOutcome{});
        return;
    }
    // Commands of the application itself skip the policy; only the catalogue sources are judged.
    if (source != CommandSource::application) {
        // A catalogue line belongs to a system's table: the policy decides whether it may run here.
        const CommandTable table = source == CommandSource::linuxCatalog ? CommandTable::linuxDesktop : CommandTable::macOS;
        const CommandVerdict verdict = CommandPolicy::shared().verdictForCatalogCommand(command, table);
        // A refusal still reaches the completion, with unavailableExitCode and the reason as its
        // error text, so a caller waiting for the step is not left hanging.
        if (!verdict.mayExecute()) {
            appendLog(verdict.reason + u": "_s + title, true);
            finish(CommandOutcome{unavailableExitCode, {}, verdict.reason});
            return;
        }
    }
    // Lines that arrive after the view model is gone are dropped.
    auto onLine = [weak](const QString& line, bool isError) {
        if (AppViewModel* vm = weak.data()) vm->appendLog(line, isError);
    };
    if (services_.runCommand) {
        services_.runCommand(command, admin, onLine, finish);
        return;
    }
    runThroughExecutor(command, admin, onLine, finish);
}

// The catalogue model runs its actions and switches through the view model's busy flag, dry-run
// switch and command runners.
void AppViewModel::installCatalogOperations() {
    // The catalogue and uninstaller models keep these closures, so each one holds a weak pointer
    // and tests it at every call. Without a view model, isRunning and dryRun answer false and the
    // setters do nothing.
    const QPointer<AppViewModel> weak(this);
    CatalogOperations operations;
    operations.isRunning = [weak] { return weak && weak->general_->isRunning(); };
    operations.setIsRunning = [weak](bool running) {
        if (weak) weak->general_->setIsRunning(running);
    };
    operations.dryRun = [weak] { return weak && weak->general_->dryRun(); };
    // The plain runner: it writes no log and leaves the busy flag, the dry-run switch and the
    // policy to its caller. runLoggedCommand gets all four from runCommandStep.
    operations.runCommand = [weak](const QString& command, bool admin, CatalogOperations::LineHandler onLine,
                                   CatalogOperations::Completion done) {
        // The runners report a CommandOutcome while the catalogue expects a CommandResult, so the
        // three fields are copied across.
        auto finish = [done](const CommandOutcome& outcome) { done(CommandResult{outcome.exitCode, outcome.output, outcome.error}); };
        if (weak && weak->services_.runCommand) {
            weak->services_.runCommand(command, admin, onLine, finish);
            return;
        }
        runThroughExecutor(command, admin, onLine, finish);
    };
    operations.runLoggedCommand = [weak](const QString& header, const QString& command, bool admin, bool ignoreDryRun,
                                         CatalogOperations::Completion done, std::optional<CommandTable> catalogTable) {
        if (!weak) return;
        // The table picks the source, and runCommandStep turns it back into a table for the
        // policy: linuxDesktop becomes linuxCatalog and then linuxDesktop again, any other table
        // becomes catalog and is judged as macOS. Without a table the command counts as the
        // application's own.
        weak->runCommandStep(header, command, admin, ignoreDryRun,
                               [done](const CommandOutcome& outcome) {
                                   if (done) done(CommandResult{outcome.exitCode, outcome.output, outcome.error});
                               },
                               !catalogTable                            ? CommandSource::application
                               : *catalogTable == CommandTable::linuxDesktop ? CommandSource::linuxCatalog
                                                                      : CommandSource::catalog);
    };
    operations.readCommandOutput = [](const QString& command) {
        // No time limit of its own to speak of: a check lasts as long as its command.
        const ShellExecutor& executor = ShellExecutor::shared();
        // Blocks the calling thread until the command ends or 86400 seconds (24 hours) pass. Only
        // the output is returned; the exit code is dropped.
        return ShellExecutor::runProcessSync(executor.shellPath(), {u"-lc"_s, command}, 86400.0).output.toUtf8();
    };
    operations.actions = [weak] { return weak ? weak->general_->actions() : QList<OptimizerAction>(); };
    catalog_->setOperations(std::move(operations));

    // Quitting an application before its removal does nothing in dry run.
    UninstallerModel::QuitOperations quitOperations;
    quitOperations.dryRun = [weak] { return weak && weak->general_->dryRun(); };
    uninstaller_->setQuitOperations(std::move(quitOperations));
    // The uninstaller's scans hold the application-wide busy flag while they run.
    UninstallerModel::ScanOperations scanOperations;
    scanOperations.setIsRunning = [weak](bool running) {
        if (weak) weak->general_->setIsRunning(running);
    };
    uninstaller_->setScanOperations(std::move(scanOperations));
}

// Starts the command without waiting. Nothing is logged or reported back, hence the empty handlers
// given to the service.
void AppViewModel::runUserCommand(const QString& command) {
    if (services_.runCommand) {
        services_.runCommand(command, false, [](const QString&, bool) {}, [](const CommandOutcome&) {});
        return;
    }
    ShellExecutor::shared().runCommand(command);
}

void AppViewModel::runUserCommandAndWait(const QString& command, int timeoutMs) {
    if (services_.runCommandAndWait) {
        services_.runCommandAndWait(command, timeoutMs);
        return;
    }
    const ShellExecutor& executor = ShellExecutor::shared();
    // In zsh, nonomatch leaves a pattern without matches as it stands instead of failing the
    // command. Dividing by 1000.0 keeps fractions of a second: 1500 ms becomes 1.5.
    ShellExecutor::runProcessSync(executor.shellPath(), {u"-lc"_s, u"setopt nonomatch; "_s + command}, timeoutMs / 1000.0);
}

// Without a service to ask, the application counts as active.
bool AppViewModel::isApplicationActive() const {
    return services_.isApplicationActive ? services_.isApplicationActive() : true;
}

// Without a notification service the message is silently dropped.
void AppViewModel::postNotification(const QString& identifier, const QString& title, const QString& body) {
    if (services_.postNotification) services_.postNotification(identifier, title, body);
}

void AppViewModel::forwardAdminBiometricEnabled(bool enabled) {
    if (services_.setAdminBiometricEnabled) services_.setAdminBiometricEnabled(enabled);
}

// The built-in catalogue unless the services bring their own.
void AppViewModel::rebuildActionCatalog() {
    // Replaces the whole action list. LanguageState::setAppLanguage calls this after storing the
    // language.
    general_->setActions(services_.buildActionCatalog ? services_.buildActionCatalog() : velmoras::buildSystemActionCatalog());
}

}  // namespace velmoras
