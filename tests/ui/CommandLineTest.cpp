// `Velmoras --help` and `--version` answer in the starting process: they print, exit 0, and
// neither open a window nor reach a running instance; an unknown option prints the usage on
// standard error and exits 2, with no display either.
#include "Velmoras/app/LaunchRequest.h"
#include "Velmoras/app/SingleInstance.h"
#include "Velmoras/core/AppInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Starts the built program as a child process with a private home and runtime directory, then
// judges it by exit code, output streams and what arrives on a local socket. The socket sits at
// the path where the program looks for a running instance, so it must be listening before the
// start. The first two tests use a bare server that merely notices a connection, while the last
// one uses a real instance that reads and answers the request. The initial exit code of -1 stands
// for a run that did not finish normally, so it matches no expected code.
struct ProgramRun {
    int exitCode = -1;
    QString output;
    QString errors;
    bool instanceContacted = false;
};

ProgramRun runProgram(const QStringList& arguments) {
    ProgramRun run;
    QTemporaryDir home;
    QTemporaryDir runtime;
    // A "running instance" listening where the program would hand its request over.
    QLocalServer instance;
    QLocalServer::removeServer(runtime.filePath(u"velmoras-"_s + QString::number(::getuid()) + u".socket"_s));
    // The name includes the user id, so user 1000 gets "velmoras-1000.socket" in the temporary
    // runtime directory, apart from any instance in the real session.
    if (!instance.listen(runtime.filePath(u"velmoras-"_s + QString::number(::getuid()) + u".socket"_s))) return run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    env.insert(u"LANGUAGE"_s, u"en"_s);
    // LC_ALL takes precedence over LANG, so an inherited value would undo the locale set above and
    // could change the compared texts.
    env.remove(u"LC_ALL"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"none-at-all"_s);  // a start of the GUI would fail
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORAS_APP_BINARY), arguments);
    // On a timeout the defaults are returned, and the -1 fails the caller's exit code check.
    if (!program.waitForFinished(30000)) return run;
    // The wait above does not run this process's event loop, so a connection made meanwhile is
    // still queued in the socket. The server has to accept it here before hasPendingConnections()
    // can report it.
    QCoreApplication::processEvents();
    // After a crash exitCode() is not meaningful, so it is replaced by -1.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.output = QString::fromUtf8(program.readAllStandardOutput());
    run.errors = QString::fromUtf8(program.readAllStandardError());
    run.instanceContacted = instance.hasPendingConnections();
    return run;
}

}  // namespace

TEST(CommandLineTest, HelpAndVersionAnswerWithoutAnInstance) {
    const ProgramRun help = runProgram({u"--help"_s});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith(u"Usage:"_s)) << help.output.toStdString();
    for (const QString& part : {u"velmoras://open?tab="_s, u"--encrypt"_s, u"--decrypt"_s, u"--scan"_s})
        EXPECT_TRUE(help.output.contains(part)) << part.toStdString();
    EXPECT_FALSE(help.instanceContacted);

    const ProgramRun version = runProgram({u"--version"_s});
    EXPECT_EQ(version.exitCode, 0);
    // Compares the whole output, so an extra line or a missing final newline fails too.
    EXPECT_EQ(version.output, velmoras::AppInfo::applicationName() + u' ' + velmoras::AppInfo::version() + u'\n');
    EXPECT_FALSE(version.instanceContacted);
}

TEST(CommandLineTest, UnknownOptionPrintsTheUsageAndExitsTwoWithoutADisplay) {
    const ProgramRun bogus = runProgram({u"--bogus-flag"_s});
    EXPECT_EQ(bogus.exitCode, 2);
    // The usage belongs on standard error here, so standard output has to stay empty for callers
    // that read it.
    EXPECT_TRUE(bogus.output.isEmpty()) << bogus.output.toStdString();
    EXPECT_TRUE(bogus.errors.startsWith(u"Velmoras: unknown option: --bogus-flag\nUsage:"_s)) << bogus.errors.toStdString();
    EXPECT_FALSE(bogus.instanceContacted);
}

// A service verb with a name that is not valid UTF-8 (as a shell passes the bytes): the name is
// left out and said, never handed over as another name; the other names go to the running
// instance unchanged.
TEST(CommandLineTest, ANameThatIsNotValidInTheSystemsEncodingIsLeftOutAndSaid) {
    QTemporaryDir home;
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    velmoras::SingleInstance instance(runtime.filePath(u"velmoras-"_s + QString::number(::getuid()) + u".socket"_s));
    QList<QJsonObject> received;
    // The handler runs from this process's event loop and keeps each request for the checks below.
    instance.setRequestHandler([&received](const QJsonObject& request) {
        received.append(request);
        return QJsonObject{{u"ok"_s, true}};
    });
    ASSERT_TRUE(instance.listen());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess program;
    program.setProcessEnvironment(env);
    // The names are passed as relative paths, so "good.txt" must come back as a path inside this
    // directory.
    program.setWorkingDirectory(home.path());
    // The shell builds the name because QProcess encodes its QString arguments and could not pass
    // a lone invalid byte. Octal 351 is byte 0xE9, which is not valid UTF-8 when ".txt" follows
    // it. The binary arrives as $0, and exec replaces the shell, so the exit code and streams are
    // the program's own.
    program.start(u"sh"_s, {u"-c"_s, u"exec \"$0\" --encrypt \"caf$(printf '\\351').txt\" good.txt"_s, QStringLiteral(VELMORAS_APP_BINARY)});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    // The instance that must answer lives in this process, so one long blocking wait would leave
    // the program without a reply. Short turns of 20 ms serve the socket and the child
    // alternately, for up to 30 seconds.
    while (program.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        program.waitForFinished(20);
    }
    ASSERT_EQ(program.state(), QProcess::NotRunning);
    EXPECT_EQ(program.exitCode(), 0);
    // The invalid byte is shown percent-encoded, so 0xE9 appears as %E9 and the message itself
    // stays readable text.
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains(u"left out, not valid in the system's encoding: caf%E9.txt"_s));
    ASSERT_EQ(received.size(), 1);
    const velmoras::LaunchRequest request = velmoras::LaunchRequest::fromJson(received.first());
    ASSERT_EQ(request.services.size(), 1);
    ASSERT_TRUE(request.services.first().items.has_value());
    QStringList paths;
    for (const QUrl& item : *request.services.first().items)
        if (!item.isEmpty()) paths.append(item.toLocalFile());
    EXPECT_EQ(paths, QStringList{home.filePath(u"good.txt"_s)});
}
