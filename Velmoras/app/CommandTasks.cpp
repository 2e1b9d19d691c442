// Commands started by the view model itself, and the services it forwards to.
#include "Velmoras/app/AppViewModel.h"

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
