#pragma once

#include "Velmoras/uninstall/engine/UninstallCommandRunner.h"

#include <QMap>
#include <QMutex>
#include <QStringList>

namespace velmoras::test {

// Answers commands from a table: a shell command by its exact text, a program by its name and
// arguments joined with blanks. Unknown commands give exit code 127. Records every call.
class FakeUninstallCommandRunner final : public UninstallCommandRunner {
public:
    void answerShell(const QString& command, CommandResult result) { shell_.insert(command, std::move(result)); }
    void answerProgram(const QString& commandLine, CommandResult result) { programs_.insert(commandLine, std::move(result)); }

    CommandResult runShell(const QString& command, double timeoutSeconds) override {
        QMutexLocker lock(&mutex_);
        calls_.append(command);
        timeouts_.append(timeoutSeconds);
        return shell_.value(command, CommandResult{127, {}, {}});
    }
    CommandResult runProgram(const QString& program, const QStringList& arguments, double timeoutSeconds) override {
        QMutexLocker lock(&mutex_);
        const QString line = (QStringList{program} + arguments).join(u' ');
        calls_.append(line);
        timeouts_.append(timeoutSeconds);
        return programs_.value(line, CommandResult{127, {}, {}});
    }

    QStringList calls() const {
        QMutexLocker lock(&mutex_);
        return calls_;
    }
    QList<double> timeouts() const {
        QMutexLocker lock(&mutex_);
        return timeouts_;
    }

private:
    mutable QMutex mutex_;
    QMap<QString, CommandResult> shell_;
    QMap<QString, CommandResult> programs_;
    QStringList calls_;
    QList<double> timeouts_;
};

}  // namespace velmoras::test
