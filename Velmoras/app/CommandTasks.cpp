// Commands started by the view model itself, and the services it forwards to.
#include "Velmoras/app/AppViewModel.h"

#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The user's shell line: zsh as a login shell with unmatched globs left alone.
QStringList userShellArguments(const QString& command) { return {u"-lc"_s, u"setopt nonomatch; "_s + command}; }

QString userShell() {
    if (QFile::exists(u"/bin/zsh"_s)) return u"/bin/zsh"_s;
    return QStandardPaths::findExecutable(u"zsh"_s);
}

}  // namespace

void AppViewModel::runTitledCommandTask(const QString& title, const QString& command, bool admin, bool ignoreDryRun,
                                        std::function<void(const CommandOutcome&)> completion) {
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
    auto onLine = [weak](const QString& line, bool isError) {
        if (AppViewModel* vm = weak.data()) vm->appendLog(line, isError);
    };
    if (services_.runCommand) {
        services_.runCommand(command, admin, onLine, finish);
        return;
    }
    if (admin) {
        finish(CommandOutcome{1, {}, u"administrator runner unavailable"_s});
        return;
    }
    // Without a command service: the user's shell, directly.
    auto* process = new QProcess(this);
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [process, onLine, finish](int exitCode, QProcess::ExitStatus status) {
        const QString out = QString::fromUtf8(process->readAllStandardOutput());
        const QString err = QString::fromUtf8(process->readAllStandardError());
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) onLine(line, false);
        for (const QString& line : err.split(u'\n', Qt::SkipEmptyParts)) onLine(line, true);
        process->deleteLater();
        finish(CommandOutcome{status == QProcess::NormalExit ? exitCode : 1, out, err});
    });
    connect(process, &QProcess::errorOccurred, this, [process, finish](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        process->deleteLater();
        finish(CommandOutcome{1, {}, process->errorString()});
    });
    process->start(userShell(), userShellArguments(command));
}

void AppViewModel::runOptimizerAction(const OptimizerAction& action, const ActionParameterValues& values) {
    if (general_->isRunning()) {
        appendLog(localized(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    appendLog(u"=== "_s + action.title + u" ==="_s);
    bool success = true;
    for (const CommandStep& step : action.steps) {
        QString command = step.command;
        for (const ActionParameter& parameter : action.parameters) {
            const auto value = values.constFind(parameter.key);
            if (value != values.cend()) command.replace(u"{{"_s + parameter.key + u"}}"_s, shellQuoted(*value));
        }
        if (general_->dryRun()) {
            appendLog(u"[DRY-RUN] "_s + command);
        } else {
            appendLog(localized(u"Étape indisponible sur ce système : "_s, u"Step unavailable on this system: "_s) + step.title, true);
            success = false;
        }
    }
    catalog_->setLastCompletedAction(CompletedAction{action.title, success, 0.0});
}

void AppViewModel::runUserCommand(const QString& command) {
    if (services_.runCommand) {
        services_.runCommand(command, false, [](const QString&, bool) {}, [](const CommandOutcome&) {});
        return;
    }
    QProcess::startDetached(userShell(), userShellArguments(command));
}

void AppViewModel::runUserCommandAndWait(const QString& command, int timeoutMs) {
    if (services_.runCommandAndWait) {
        services_.runCommandAndWait(command, timeoutMs);
        return;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(userShell(), userShellArguments(command));
    if (!process.waitForStarted(timeoutMs)) return;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(500);
    }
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

void AppViewModel::rebuildActionCatalog() {
    if (services_.buildActionCatalog) general_->setActions(services_.buildActionCatalog());
}

}  // namespace velmoras
