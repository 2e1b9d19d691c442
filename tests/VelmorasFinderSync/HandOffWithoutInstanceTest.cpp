// The file managers' entries with no instance running, end to end: the project's scripts register
// the desktop entry and the entries in a temporary home; each entry's command runs as its file
// manager runs it, outside any desktop session, on a session bus and an X display of the test's
// own; the real application starts and takes the request. Encryption and decryption go through
// xdg-open and the registered desktop entry and open the main window; a scan starts the
// application in the background, runs silently and says so by its notification, with no window.
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/app/SingleInstance.h"
#include "Velmoras/ui/FinderPayloadDecoder.h"
#include "Velmoras/ui/UrlRouter.h"

#include "tests/VelmorasFinderSync/FileManagerEntryFiles.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingNotificationServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtDBus/QDBusConnection>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const char* const kInsideVariable = "VELMORAS_TEST_HANDOFF_SESSION_BUS";

struct EntryCase {
    const char* name;
    QString manager;  // nautilus, dolphin, nemo
    QString action;   // encrypt, decrypt, scan
    QString host, actionValue;
    bool opensWindow;
};

const EntryCase kCases[] = {
    {"NautilusEncrypt", u"nautilus"_s, u"encrypt"_s, u"document-protection"_s, u"encrypt"_s, true},
    {"DolphinDecrypt", u"dolphin"_s, u"decrypt"_s, u"document-protection"_s, u"decrypt"_s, true},
    {"NemoScan", u"nemo"_s, u"scan"_s, u"security-scan"_s, u"scan-file"_s, false},
    {"NautilusScan", u"nautilus"_s, u"scan"_s, u"security-scan"_s, u"scan-file"_s, false},
};

std::string caseName(const testing::TestParamInfo<EntryCase>& info) { return info.param.name; }

}  // namespace

namespace {

class HandOffOnPrivateBus : public testing::TestWithParam<EntryCase> {};

TEST_P(HandOffOnPrivateBus, RunsUnderItsOwnSessionBus) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "this is the inner run";
    const test::PrivateBusRun run = test::runUnderPrivateSessionBus(
        kInsideVariable, u"Entries/HandOffWithoutInstance.TheApplicationTakesTheRequest/"_s + QString::fromLatin1(GetParam().name),
        110'000);
    if (run.skipped) GTEST_SKIP() << "dbus-run-session is not installed";
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    if (run.output.contains(u"[  SKIPPED ]"_s)) GTEST_SKIP() << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(u"[  PASSED  ] 1 test"_s)) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, HandOffOnPrivateBus, testing::ValuesIn(kCases), caseName);

class HandOffWithoutInstance : public testing::TestWithParam<EntryCase> {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "needs the private session bus";
        for (const QString& tool : {u"Xvfb"_s, u"xdg-open"_s, u"xwininfo"_s})
            if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool.toStdString() << " is not installed";
        ASSERT_TRUE(root.isValid());
        home = root.filePath(u"home"_s);
        runtime = root.filePath(u"run"_s);
        for (const QString& folder : {home, runtime, root.filePath(u"tmp"_s)}) QDir().mkpath(folder);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // A display of our own: Xvfb prints the number it took.
        display.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s, u"0"_s, u"1280x800x24"_s});
        ASSERT_TRUE(display.waitForStarted(10000));
        QByteArray number;
        ASSERT_TRUE(test::waitUntil([&] {
            display.waitForReadyRead(50);
            number += display.readAllStandardOutput();
            return number.contains('\n');
        }, 20000)) << "Xvfb did not start";
        displayName = u':' + QString::fromLatin1(number.trimmed());

        // No desktop session: xdg-open runs the scheme's handler itself.
        env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {u"XDG_CURRENT_DESKTOP"_s, u"XDG_SESSION_DESKTOP"_s, u"DESKTOP_SESSION"_s,
                                    u"KDE_FULL_SESSION"_s, u"GNOME_DESKTOP_SESSION_ID"_s, u"MATE_DESKTOP_SESSION_ID"_s,
                                    u"WAYLAND_DISPLAY"_s, u"BROWSER"_s, u"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"_s,
                                    u"NAUTILUS_SCRIPT_CURRENT_URI"_s, u"XDG_CONFIG_DIRS"_s})
            env.remove(name);
        env.insert(u"HOME"_s, home);
        env.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
        env.insert(u"XDG_CACHE_HOME"_s, home + u"/.cache"_s);
        env.insert(u"XDG_STATE_HOME"_s, home + u"/.local/state"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        env.insert(u"TMPDIR"_s, root.filePath(u"tmp"_s));
        env.insert(u"DISPLAY"_s, displayName);
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.insert(u"LANG"_s, u"C.UTF-8"_s);
        env.insert(u"LANGUAGE"_s, u"en"_s);
        env.remove(u"LC_ALL"_s);
        env.insert(u"VELMORAS_TRACE_HANDOFF"_s, u"1"_s);
        env.insert(u"VELMORAS_HANDOFF_LOG"_s, root.filePath(u"stderr.log"_s));

        // The user's own registration, with the project's script and the programs as built.
        QProcess script;
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(u"bash"_s, {QString::fromUtf8(DESKTOP_ENTRY_SCRIPT), QString::fromUtf8(APP_PROGRAM)});
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAll().constData();
        ASSERT_TRUE(QFileInfo::exists(home + u"/.local/share/nautilus/scripts/Velmoras"_s)) << script.readAll().constData();

        // A rules database of one rule, so that a scan runs to its end.
        const QString rules = home + u"/.local/share/com.velmoras.app/Antimalware/rules/current"_s;
        QDir().mkpath(rules);
        QFile rule(rules + u"/handoff-test.yar"_s);
        ASSERT_TRUE(rule.open(QIODevice::WriteOnly));
        rule.write("rule HandOffTestMarker { strings: $a = \"VELMORAS-HANDOFF-TEST-MARKER\" condition: $a }\n");
        rule.close();

        // The desktop's notification server, on the private bus.
        serverBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"handoff-test-server"_s));
        ASSERT_TRUE(serverBus->isConnected());
        ASSERT_TRUE(serverBus->registerObject(u"/org/freedesktop/Notifications"_s, &notifications, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serverBus->registerService(u"org.freedesktop.Notifications"_s));
    }

    void TearDown() override {
        quitApplication();
        if (serverBus) {
            serverBus->unregisterService(u"org.freedesktop.Notifications"_s);
            serverBus.reset();
            QDBusConnection::disconnectFromBus(u"handoff-test-server"_s);
        }
        if (display.state() != QProcess::NotRunning) {
            display.terminate();
            if (!display.waitForFinished(5000)) {
                display.kill();
                display.waitForFinished(5000);
            }
        }
    }

    QString socketPath() const { return runtime + u"/velmoras-"_s + QString::number(::getuid()) + u".socket"_s; }

    QString log() const {
        QFile file(root.filePath(u"stderr.log"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The command line of the entry, as its file manager builds it.
    QStringList entryCommand(const EntryCase& c, const QStringList& files, const QString& folder, QProcessEnvironment& extra) const {
        const QString data = home + u"/.local/share"_s;
        if (c.manager == u"nautilus"_s) {
            const std::map<QString, QString> titles{{u"encrypt"_s, u"Chiffrer avec Velmoras"_s},
                                                    {u"decrypt"_s, u"Déchiffrer avec Velmoras"_s},
                                                    {u"scan"_s, u"Analyser avec Velmoras"_s}};
            extra.insert(u"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS"_s, files.join(u'\n') + u'\n');
            extra.insert(u"NAUTILUS_SCRIPT_CURRENT_URI"_s, QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded));
            return {data + u"/nautilus/scripts/Velmoras/"_s + titles.at(c.action)};
        }
        const bool dolphin = c.manager == u"dolphin"_s;
        test::Groups entry = test::readKeyFile(dolphin ? QString(data + u"/kio/servicemenus/velmoras.desktop"_s)
                                                       : QString(data + u"/nemo/actions/velmoras-"_s + c.action + u".nemo_action"_s));
        const QString exec = dolphin ? entry[u"Desktop Action "_s + c.action][u"Exec"_s] : entry[u"Nemo Action"_s][u"Exec"_s];
        return test::expandExec(exec, files, folder);
    }

    // The application's process, from the socket it listens on.
    pid_t applicationPid() const {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (!socket.waitForConnected(1000)) return -1;
        struct ucred credentials {};
        socklen_t length = sizeof(credentials);
        const int fd = static_cast<int>(socket.socketDescriptor());
        const pid_t pid = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 ? credentials.pid : -1;
        socket.abort();
        return pid;
    }

    // Whether a window named "Velmoras" is mapped on the display.
    bool mainWindowViewable() const {
        QProcess info;
        info.setProcessEnvironment(env);
        info.start(u"xwininfo"_s, {u"-display"_s, displayName, u"-name"_s, u"Velmoras"_s});
        if (!info.waitForFinished(10000) || info.exitCode() != 0) return false;
        return info.readAllStandardOutput().contains("Map State: IsViewable");
    }

    void quitApplication() {
        const pid_t pid = applicationPid();
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        // Gone once nobody answers on its socket and the process is no more (or only a zombie
        // its former parent's reaper will take).
        const bool ended = test::waitUntil([&] {
            if (SingleInstance(socketPath()).isInstanceListening(100)) return false;
            QFile stat(u"/proc/"_s + QString::number(pid) + u"/stat"_s);
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        }, 20000);
        if (!ended) ::kill(pid, SIGKILL);
        EXPECT_TRUE(ended) << "the application did not end on SIGTERM";
    }

    QTemporaryDir root;
    QString home, runtime, displayName;
    QProcess display;
    QProcessEnvironment env;
    std::unique_ptr<QDBusConnection> serverBus;
    test::RecordingNotificationServer notifications;
};

TEST_P(HandOffWithoutInstance, TheApplicationTakesTheRequest) {
    const EntryCase& c = GetParam();
    ASSERT_FALSE(SingleInstance(socketPath()).isInstanceListening(200)) << "no instance runs before the entry";
    // A selection with the characters that quoting gets wrong.
    const QString folder = home + u"/Téléchargements"_s;
    QDir().mkpath(folder);
    const QString file = folder + (c.action == u"scan"_s ? u"/outil d'été.bin"_s : u"/Rapport \"final\" $HOME.pdf"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho hello\n");
    }

    QProcessEnvironment extra;
    const QStringList command = entryCommand(c, {file}, folder, extra);
    ASSERT_FALSE(command.isEmpty());
    // The file manager's standard error is where the application's trace ends up.
    QProcess entry;
    QProcessEnvironment e = env;
    for (const QString& key : extra.keys()) e.insert(key, extra.value(key));
    entry.setProcessEnvironment(e);
    entry.setWorkingDirectory(folder);
    entry.start(u"/bin/sh"_s, QStringList{u"-c"_s, u"exec \"$@\" 2>>\"$VELMORAS_HANDOFF_LOG\""_s, u"sh"_s} + command);
    ASSERT_TRUE(entry.waitForStarted(10000));
    ASSERT_TRUE(entry.waitForFinished(60000)) << "the hand-off did not return: " << log().toStdString();
    EXPECT_EQ(entry.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(entry.exitCode(), 0) << log().toStdString();

    // The started application received the address of the entry, with the selection intact.
    static const QRegularExpression received(u"velmoras: received (velmoras://\\S+)"_s);
    QRegularExpressionMatch match;
    ASSERT_TRUE(test::waitUntil([&] {
        match = received.match(log());
        return match.hasMatch();
    }, 60000)) << log().toStdString();
    const QUrl url(match.captured(1));
    EXPECT_EQ(url.host(), c.host);
    bool taken = false;
    const auto items = UrlRouter::queryItems(url, c.host, &taken);
    EXPECT_EQ(items.value(u"action"_s), c.actionValue);
    EXPECT_EQ(FinderPayloadDecoder::decode(items), QStringList{file});

    if (c.opensWindow) {
        // Encryption and decryption need the user: the main window is on screen.
        EXPECT_TRUE(test::waitUntil([&] { return mainWindowViewable(); }, 30000)) << log().toStdString();
    } else {
        // The scan runs silently to its end: the notification names the file, and no main window
        // ever came up.
        EXPECT_EQ(items.value(u"silent"_s), u"1"_s);
        EXPECT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            return !notifications.texts.isEmpty();
        }, 60000)) << log().toStdString();
        ASSERT_FALSE(notifications.texts.isEmpty());
        // The file was scanned against the rules to the end (the English texts: LANGUAGE=en).
        EXPECT_EQ(notifications.texts.constLast(),
                  u"File scan completed\nScan of "_s + QFileInfo(file).fileName() + u": no threat detected. No threat detected in scanned files."_s);
        EXPECT_FALSE(mainWindowViewable());
    }
    const pid_t pid = applicationPid();
    EXPECT_GT(pid, 0) << "the application listens for later requests";
}

INSTANTIATE_TEST_SUITE_P(Entries, HandOffWithoutInstance, testing::ValuesIn(kCases), caseName);

}  // namespace

