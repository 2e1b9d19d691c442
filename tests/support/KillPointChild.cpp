/*
 * Starts this same test program as a child, watches its output for a marker and kills it at that
 * point, so a test can examine what an abrupt end leaves behind. The result tells apart a child
 * that never started, one that finished and one that was killed.
 */
#include "tests/support/KillPointChild.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcessEnvironment>

#include <csignal>

using namespace Qt::StringLiterals;

namespace velmoras::test {

KilledChild runChildUntilItsKillPoint(const QString& requestPath, const QJsonObject& request, const char* requestVariable,
                                      const QString& childFilter, const QByteArray& finishedMarker, int waitMs) {
    KilledChild out;
    {
        // The inner scope closes the file, so the request is fully written before the child
        // starts.
        QFile f(requestPath);
        if (!f.open(QIODevice::WriteOnly)) return out;
        f.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(requestVariable), requestPath);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + childFilter});
    out.started = child.waitForStarted(10000);
    if (out.started) {
        QDeadlineTimer guard(waitMs);
        const auto said = [&] {
            return out.output.contains("KILL-POINT") || out.output.contains(finishedMarker) ||
                   child.state() == QProcess::NotRunning;
        };
        // A child that prints no marker is waited for until it exits or `waitMs` runs out, and is
        // not sent SIGKILL below.
        while (!said() && !guard.hasExpired()) {
            child.waitForReadyRead(20);
            out.output += child.readAllStandardOutput();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        out.reachedKillPoint = out.output.contains("KILL-POINT");
        if (out.reachedKillPoint) ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        out.ended = child.waitForFinished(20000);
        // After a SIGKILL this is CrashExit.
        out.exitStatus = child.exitStatus();
    }
    QFile::remove(requestPath);
    return out;
}

}  // namespace velmoras::test
