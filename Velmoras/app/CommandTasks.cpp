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
    QObject* context = QCoreApplication::instance();
    auto forward = [context, onLine](const QString& line, bool fromError) {
        QMetaObject::invokeMethod(context, [onLine, line, fromError] { onLine(line, fromError); }, Qt::QueuedConnection);
    };
    const ShellRun run = admin ? ShellExecutor::shared().runAdminCommand(command, forward) : ShellExecutor::shared().runCommand(command, forward);
    run.onFinished(context, [done](const CommandResult& result) { done(CommandOutcome{result.exitCode, result.output, result.error}); });
}

}  // namespace

void AppViewModel::runTitledCommandTask(const QString& title, const QString& command, bool admin, bool ignoreDryRun,
                                        std::function<void(const CommandOutcome&)> completion, CommandSource source) {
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
        vm->general_->setIsRunning(false);
        if (completion) completion(outcome);
    };
    if (general_->dryRun() && !ignoreDryRun) {
        appendLog(u"[DRY-RUN] "_s + command);
        finish(CommandOutcome{});
        return;
    }
    if (source == CommandSource::catalog) {
        // A catalogue line is written for macOS: the policy decides whether it may run here.
        const CommandVerdict verdict = CommandPolicy::shared().verdictForCatalogCommand(command);
        if (!verdict.mayExecute()) {
            appendLog(verdict.reason + u": "_s + title, true);
            finish(CommandOutcome{unavailableExitCode, {}, verdict.reason});
            return;
        }
    }
    auto onLine = [weak](const QString& line, bool isError) {
        if (AppViewModel* vm = weak.data()) vm->appendLog(line, isError);
    };
    if (services_.runCommand) {
        services_.runCommand(command, admin, onLine, finish);
        return;
    }
    runThroughExecutor(command, admin, onLine, finish);
}

void AppViewModel::runOptimizerAction(const OptimizerAction& action, const ActionParameterValues& values) {
    if (general_->isRunning()) {
        appendLog(localized(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    appendLog(u"=== "_s + action.title + u" ==="_s);
    // The chosen values are shown, never pasted into the command lines: a step that still holds a
    // placeholder is refused by the command policy until a quote-aware substitution exists.
    for (const ActionParameter& parameter : action.parameters) {
        const auto value = values.constFind(parameter.key);
        if (value != values.cend()) appendLog(parameter.key + u" = "_s + *value);
    }
    if (general_->dryRun()) {
        for (const CommandStep& step : action.steps) appendLog(u"[DRY-RUN] "_s + step.command);
        catalog_->setLastCompletedAction(CompletedAction{action.title, true, 0.0});
        return;
    }
    general_->setIsRunning(true);
    runOptimizerSteps(action, 0, true, QDateTime::currentDateTimeUtc());
}

void AppViewModel::runOptimizerSteps(const OptimizerAction& action, qsizetype index, bool success, const QDateTime& start) {
    if (index >= action.steps.size()) {
        general_->setIsRunning(false);
        const double seconds = static_cast<double>(start.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
        catalog_->setLastCompletedAction(CompletedAction{action.title, success, seconds});
        return;
    }
    const CommandStep& step = action.steps.at(index);
    const CommandVerdict verdict = CommandPolicy::shared().verdictForCatalogCommand(step.command);
    if (!verdict.mayExecute()) {
        appendLog(verdict.reason + u": "_s + step.title, true);
        runOptimizerSteps(action, index + 1, false, start);
        return;
    }
    const QPointer<AppViewModel> weak(this);
    auto onLine = [weak](const QString& line, bool isError) {
        if (weak) weak->appendLog(line, isError);
    };
    auto done = [weak, action, index, success, start](const CommandOutcome& outcome) {
        if (weak) weak->runOptimizerSteps(action, index + 1, success && outcome.exitCode == 0, start);
    };
    if (services_.runCommand)
        services_.runCommand(step.command, step.requiresAdmin, onLine, done);
    else
        runThroughExecutor(step.command, step.requiresAdmin, onLine, done);
}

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
    ShellExecutor::runProcessSync(executor.shellPath(), {u"-lc"_s, u"setopt nonomatch; "_s + command}, timeoutMs / 1000.0);
}

bool AppViewModel::isApplicationActive() const {
    return services_.isApplicationActive ? services_.isApplicationActive() : true;
}

void AppViewModel::postNotification(const QString& identifier, const QString& title, const QString& body) {
    if (services_.postNotification) services_.postNotification(identifier, title, body);
}

void AppViewModel::forwardAdminBiometricEnabled(bool enabled) {
    if (services_.setAdminBiometricEnabled) services_.setAdminBiometricEnabled(enabled);
}

// The built-in catalogue unless the services bring their own.
void AppViewModel::rebuildActionCatalog() {
    general_->setActions(services_.buildActionCatalog ? services_.buildActionCatalog() : velmoras::buildActionCatalog());
}

}  // namespace velmoras
