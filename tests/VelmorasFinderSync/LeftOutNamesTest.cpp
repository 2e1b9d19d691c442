// A name the application cannot be given (bytes that are not UTF-8) is left out of a command;
// the file manager shows nothing of the hand-off program's output, so the program says it on the
// desktop. The Nautilus entry runs as Nautilus runs it, on a session bus of the test's own with a
// notification server that records what it is asked to show.
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/app/LaunchRequest.h"
#include "Velmoras/app/SingleInstance.h"
#include "Velmoras/ui/FinderPayloadDecoder.h"
#include "Velmoras/ui/UrlRouter.h"
#include "VelmorasFinderSync/FinderSelection.h"

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingNotificationServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtDBus/QDBusConnection>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::findersync;

namespace {

const char* const kInsideVariable = "VELMORAS_TEST_LEFT_OUT_SESSION_BUS";

TEST(LeftOutNoticeTest, NamesTheItemsWithTheirBytesAndCountsTheRest) {
    EXPECT_EQ(printableLocalName("/home/u/caf\xe9 latin1.txt"), u"caf\\xE9 latin1.txt"_s);
    EXPECT_EQ(printableLocalName("d\xc3\xa9j\xc3\xa0 \xff\xfe/"), u"déjà \\xFF\\xFE"_s);
    // A sequence cut short or overlong is bytes, not a character.
    EXPECT_EQ(printableLocalName("a\xc3"), u"a\\xC3"_s);
    EXPECT_EQ(printableLocalName("\xc0\xaf"), u"\\xC0\\xAF"_s);

    EXPECT_EQ(leftOutNotice({"bad\xff.txt"}, false).body,
              u"1 item was not handed to Velmoras: its name is not valid UTF-8 (bad\\xFF.txt). Rename it to use it with Velmoras."_s);
    const LeftOutNotice many = leftOutNotice({"a\xff", "b\xff", "c\xff", "d\xff", "e\xff"}, true);
    EXPECT_EQ(many.title, u"Éléments non transmis"_s);
    EXPECT_EQ(many.body, u"5 éléments non transmis à Velmoras: leurs noms ne sont pas en UTF-8 valide (a\\xFF, b\\xFF, c\\xFF et 2 autre(s)). "
                         u"Renommez-les pour les utiliser avec Velmoras."_s);
}

TEST(LeftOutNamesOnPrivateBus, RunsUnderItsOwnSessionBus) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "this is the inner run";
    const test::PrivateBusRun run =
        test::runUnderPrivateSessionBus(kInsideVariable, u"LeftOutNames.TheUserIsToldWhatWasNotHandedOver"_s, 60'000);
    if (run.skipped) GTEST_SKIP() << "dbus-run-session is not installed";
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(u"[  PASSED  ] 1 test"_s)) << run.output.toStdString();
}

TEST(LeftOutNames, TheUserIsToldWhatWasNotHandedOver) {
    if (!qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "needs the private session bus";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString data = root.filePath(u"share"_s), runtime = root.filePath(u"run"_s), folder = root.filePath(u"docs"_s);
    for (const QString& path : {data, runtime, folder}) QDir().mkpath(path);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile ok(folder + u"/ok.txt"_s);
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    ok.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, root.path());
    env.insert(u"XDG_DATA_HOME"_s, data);
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    env.insert(u"LANGUAGE"_s, u"en"_s);
    env.remove(u"LC_ALL"_s);
    env.remove(u"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"_s);
    env.remove(u"NAUTILUS_SCRIPT_CURRENT_URI"_s);
    QProcess install;
    install.setProcessEnvironment(env);
    install.start(u"bash"_s, {QString::fromUtf8(ENTRIES_SCRIPT), QString::fromUtf8(HANDOFF_PROGRAM)});
    ASSERT_TRUE(install.waitForFinished(30000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().constData();

    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"left-out-test-server"_s);
    ASSERT_TRUE(bus.isConnected());
    test::RecordingNotificationServer server;
    ASSERT_TRUE(bus.registerObject(u"/org/freedesktop/Notifications"_s, &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(u"org.freedesktop.Notifications"_s));

    SingleInstance application(runtime + u"/velmoras-"_s + QString::number(::getuid()) + u".socket"_s);
    QList<QJsonObject> received;
    application.setRequestHandler([&received](const QJsonObject& request) {
        received.append(request);
        return QJsonObject{{u"ok"_s, true}};
    });
    ASSERT_TRUE(application.listen());

    // The names as Nautilus passes them: relative, in the current folder; the shell makes the
    // bytes that are not UTF-8.
    const QString script = data + u"/nautilus/scripts/Velmoras/Chiffrer avec Velmoras"_s;
    const auto runEntry = [&](const QString& names) {
        QProcess entry;
        entry.setProcessEnvironment(env);
        entry.setWorkingDirectory(folder);
        entry.start(u"sh"_s, {u"-c"_s, u"exec \"$0\" "_s + names, script});
        EXPECT_TRUE(entry.waitForStarted(10000));
        EXPECT_TRUE(test::waitUntil([&entry] { return entry.state() == QProcess::NotRunning; }, 30000));
        return entry.exitCode();
    };
    const auto waitForNotifications = [&](qsizetype count) {
        return test::waitUntil([&] {
            QCoreApplication::processEvents();
            return server.texts.size() >= count;
        }, 20000);
    };

    // With a good name beside it: the good one goes, the other is named on the desktop.
    EXPECT_EQ(runEntry(uR"("caf$(printf '\351') latin1.txt" ok.txt)"_s), 0);
    ASSERT_EQ(received.size(), 1);
    const LaunchRequest launch = LaunchRequest::fromJson(received.first());
    ASSERT_EQ(launch.urls.size(), 1);
    bool taken = false;
    EXPECT_EQ(FinderPayloadDecoder::decode(UrlRouter::queryItems(launch.urls.first(), u"document-protection"_s, &taken)),
              QStringList{folder + u"/ok.txt"_s});
    ASSERT_TRUE(waitForNotifications(1));
    EXPECT_EQ(server.texts.first(), u"Items not handed over\n1 item was not handed to Velmoras: its name is not valid UTF-8 "
                                    u"(caf\\xE9 latin1.txt). Rename it to use it with Velmoras."_s);

    // Alone: nothing is sent, the command fails, and the user still learns why.
    EXPECT_EQ(runEntry(uR"("bad$(printf '\377\376').txt")"_s), 1);
    EXPECT_EQ(received.size(), 1);
    ASSERT_TRUE(waitForNotifications(2));
    EXPECT_TRUE(server.texts.last().contains(u"(bad\\xFF\\xFE.txt)"_s)) << server.texts.last().toStdString();

    bus.unregisterService(u"org.freedesktop.Notifications"_s);
    QDBusConnection::disconnectFromBus(u"left-out-test-server"_s);
}

}  // namespace

