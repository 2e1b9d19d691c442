/*
 * Starts this test program again under dbus-run-session, waits for it and packs its output and
 * exit state into a PrivateBusRun.
 */
#include "PrivateSessionBus.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace velmoras::test {

PrivateBusRun runUnderPrivateSessionBus(const char* insideVariable, const QString& gtestFilter, int timeoutMs) {
    PrivateBusRun run;
    const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (runner.isEmpty()) {
        run.skipped = true;
        return run;
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(insideVariable), QStringLiteral("1"));
    // The user's bus address does not reach the child; dbus-run-session sets that of the new bus.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(runner, {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                           QStringLiteral("--gtest_filter=") + gtestFilter});
    if (!process.waitForStarted(10'000)) {
        run.output = process.errorString();
        return run;
    }
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        // The second wait lets the killed process end, so that what it printed before the time-out
        // can still be read below. A killed run counts as a crash, so exitedNormally stays false.
        process.kill();
        process.waitForFinished(5'000);
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    run.exitedNormally = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    return run;
}

}  // namespace velmoras::test
