// `Velmoras --help` and `--version` answer in the starting process: they print, exit 0, and
// neither open a window nor reach a running instance; an unknown option prints the usage on
// standard error and exits 2, with no display either.
#include "Velmoras/core/AppInfo.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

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
    if (!instance.listen(runtime.filePath(u"velmoras-"_s + QString::number(::getuid()) + u".socket"_s))) return run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    env.insert(u"LANGUAGE"_s, u"en"_s);
    env.remove(u"LC_ALL"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"none-at-all"_s);  // a start of the GUI would fail
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORAS_APP_BINARY), arguments);
    if (!program.waitForFinished(30000)) return run;
    QCoreApplication::processEvents();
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
    EXPECT_EQ(version.output, velmoras::AppInfo::applicationName() + u' ' + velmoras::AppInfo::version() + u'\n');
    EXPECT_FALSE(version.instanceContacted);
}

TEST(CommandLineTest, UnknownOptionPrintsTheUsageAndExitsTwoWithoutADisplay) {
    const ProgramRun bogus = runProgram({u"--bogus-flag"_s});
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_TRUE(bogus.output.isEmpty()) << bogus.output.toStdString();
    EXPECT_TRUE(bogus.errors.startsWith(u"Velmoras: unknown option: --bogus-flag\nUsage:"_s)) << bogus.errors.toStdString();
    EXPECT_FALSE(bogus.instanceContacted);
}
