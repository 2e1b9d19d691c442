#pragma once

#include "Velmoras/troubleshoot/engine/TroubleshootCommandRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <map>

namespace velmoras::test {

// Runs troubleshooting lines in real zsh with stand-in programs first on the search path.
// Records every line it ran.
class StandInRunner final : public troubleshoot::ShellCommandRunner {
public:
    void run(const QString& command, bool, troubleshoot::OutputLineHandler, troubleshoot::CommandCompletion done) override {
        commands.append(command);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("/usr/bin/zsh"), {QStringLiteral("-c"), command});
        process.waitForFinished(20000);
        const CommandResult result{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                                   QString::fromUtf8(process.readAllStandardError())};
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done, result] { done(result); }, Qt::QueuedConnection);
    }
    QProcessEnvironment environment;
    QStringList commands;
};

// Writes each stand-in (a program name and the body of its sh script) into `folder`.
inline void installStandIns(const QString& folder, const std::map<QString, QString>& standIns) {
    for (const auto& [program, script] : standIns) {
        QFile file(QDir(folder).filePath(program));
        file.open(QIODevice::WriteOnly);
        file.write(QString(QStringLiteral("#!/bin/sh\n") + script + u'\n').toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// The environment of the lines: the stand-ins' folder before the system's programs (the system's
// alone when `folder` is empty), the test's home, the C locale.
inline QProcessEnvironment standInEnvironment(const QString& folder) {
    QProcessEnvironment environment;
    const QString systemPath = QStringLiteral("/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
    environment.insert(QStringLiteral("PATH"), folder.isEmpty() ? systemPath : folder + u':' + systemPath);
    environment.insert(QStringLiteral("HOME"), QDir::homePath());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

}  // namespace velmoras::test
