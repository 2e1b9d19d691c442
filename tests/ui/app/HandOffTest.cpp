// Starts the built program twice: the second start hands its address to the first and ends.
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingNotificationServer.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QtDBus/QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Marks the inner run under the private bus. The test that needs that bus skips when it is unset,
// and the test that launches the inner run skips when it is set, which stops the launch from
// repeating itself.
const char* const kInsideVariable = "VELMORAS_TEST_SECOND_START_SESSION_BUS";

// Resolved from the test binary's own folder, not the working directory: a test in /b/tests/ui
// looks for /b/bin/Velmoras.
QString programPath() { return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u"../../bin/Velmoras"_s); }

TEST(HandOffTest, ASecondStartHandsTheAddressToTheRunningInstanceAndExitsZero) {
    if (!QFileInfo::exists(programPath())) GTEST_SKIP() << "program not built";
    // Declared before the processes and so destroyed after them: if an assertion leaves early,
    // QProcess kills its child before the folder is removed.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString runtime = root.path() + u"/run"_s;
    QDir().mkpath(runtime);
    // The XDG base directory specification asks for a runtime folder that its owner alone can
    // access, mode 0700.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, root.path());
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    env.insert(u"XDG_CONFIG_HOME"_s, root.path() + u"/.config"_s);
    env.insert(u"XDG_DATA_HOME"_s, root.path() + u"/.local/share"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"VELMORAS_TRACE_HANDOFF"_s, u"1"_s);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(programPath(), {});
    ASSERT_TRUE(first.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    // The name carries the user id, for example velmoras-1000.socket for uid 1000. The second
    // start must wait for this file, or there would be no listening instance to hand the address
    // to.
    const QString socket = runtime + u"/velmoras-"_s + QString::number(::getuid()) + u".socket"_s;
    while (!QFileInfo::exists(socket) && timer.elapsed() < 15000) QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(socket)) << "the first instance listens";

    QProcess second;
    // The same environment as the first start, so both work with the same runtime folder and find
    // the same socket.
    second.setProcessEnvironment(env);
    second.start(programPath(), {u"velmoras://open?tab=scan"_s});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    // Output is collected across reads because the expected line may arrive in pieces or after the
    // second process has ended. A round waits 100 ms at most, and error output is drained whatever
    // the wait returns.
    QByteArray log;
    timer.restart();
    while (!log.contains("received velmoras://open?tab=scan") && timer.elapsed() < 5000) {
        first.waitForReadyRead(100);
        log += first.readAllStandardError();
    }
    EXPECT_TRUE(log.contains("received velmoras://open?tab=scan")) << log.constData();

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0) << "a termination signal ends the run through the normal quit";
}

// Two environments that miss each other's socket (each its own runtime and temporary folder)
// over the same data: the second start cannot tell the first, and ends instead of running a
// second instance over the first one's records.
TEST(HandOffTest, AStartThatCannotReachTheRunningInstanceEndsWithoutASecondInstance) {
    if (!QFileInfo::exists(programPath())) GTEST_SKIP() << "program not built";
    // The test claims the desktop's notification name, which a running desktop session would
    // normally already own.
    if (!qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "needs the private session bus";
    // The desktop's notification server: a start from the desktop has no terminal to say why it ends.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"second-start-test-server"_s);
    ASSERT_TRUE(bus.isConnected());
    velmoras::test::RecordingNotificationServer server;
    // The object is exported before the name is claimed, so a client that sees the name finds the
    // object behind it.
    ASSERT_TRUE(bus.registerObject(u"/org/freedesktop/Notifications"_s, &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(u"org.freedesktop.Notifications"_s));
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, root.path());
    env.insert(u"XDG_CONFIG_HOME"_s, root.path() + u"/.config"_s);
    env.insert(u"XDG_DATA_HOME"_s, root.path() + u"/.local/share"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"VELMORAS_INSTANCE_WAIT_MS"_s, u"300"_s);
    // Copies the common settings and adds a runtime and a temporary folder for this name:
    // "desktop" gets run-desktop and tmp-desktop. Home, configuration and data stay shared, which
    // is what makes a second instance a conflict.
    auto environment = [&](const QString& name) {
        const QString runtime = root.path() + u"/run-"_s + name;
        const QString temporary = root.path() + u"/tmp-"_s + name;
        QDir().mkpath(runtime);
        QDir().mkpath(temporary);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment own = env;
        own.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        own.insert(u"TMPDIR"_s, temporary);
        return own;
    };

    QProcess first;
    first.setProcessEnvironment(environment(u"desktop"_s));
    first.start(programPath(), {});
    ASSERT_TRUE(first.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    // Must match the folder that the environment helper makes for "desktop".
    const QString socket = root.path() + u"/run-desktop/velmoras-"_s + QString::number(::getuid()) + u".socket"_s;
    while (!QFileInfo::exists(socket) && timer.elapsed() < 15000) QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(socket)) << "the first instance listens";

    QProcess second;
    second.setProcessEnvironment(environment(u"terminal"_s));
    second.start(programPath(), {});
    // The notification server answers from this loop while the second start ends.
    ASSERT_TRUE(velmoras::test::waitUntil([&] {
        // Processing events here lets the server's slots run while the process state is being
        // watched; waitForFinished() would block without running this thread's event loop.
        QCoreApplication::processEvents();
        return second.state() == QProcess::NotRunning;
    }, 30000)) << "the second start does not stay as a second instance";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // Exit code 1 tells this refusal apart from a successful hand-off, which ends with 0.
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("cannot be reached"));
    EXPECT_EQ(first.state(), QProcess::Running);
    // The text is waited for separately, as it may be recorded after the process has ended. The
    // assertion also guards first() below against an empty list.
    ASSERT_TRUE(velmoras::test::waitUntil([&] {
        QCoreApplication::processEvents();
        return !server.texts.isEmpty();
    }, 20000));
    EXPECT_TRUE(server.texts.first().startsWith(u"Velmoras is already open\nThe open instance does not answer"_s))
        << server.texts.first().toStdString();
    bus.unregisterService(u"org.freedesktop.Notifications"_s);

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
}

TEST(HandOffTest, TheSecondStartRunsUnderItsOwnSessionBus) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "this is the inner run";
    // The inner test is chosen by its full name, so renaming it means changing this string. Its
    // own waits add up to 80000 at most (5000 + 15000 + 30000 + 20000 + 10000), below the 90'000
    // passed here.
    const velmoras::test::PrivateBusRun run = velmoras::test::runUnderPrivateSessionBus(
        kInsideVariable, u"HandOffTest.AStartThatCannotReachTheRunningInstanceEndsWithoutASecondInstance"_s, 90'000);
    if (run.skipped) GTEST_SKIP() << "dbus-run-session is not installed";
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // A skipped test also exits with 0, so the exit code alone does not show that the inner test
    // ran. GoogleTest leaves skipped tests out of this count.
    EXPECT_TRUE(run.output.contains(u"[  PASSED  ] 1 test"_s)) << run.output.toStdString();
}

}  // namespace
