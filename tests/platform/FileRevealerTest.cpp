// The desktop file revealer against a private D-Bus daemon of the test's own (with or without a
// file manager on it) and folder openers that are small scripts.
#include "Velmoras/platform/FileRevealer.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;

class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shownUris;
    bool refuse = false;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString&, const QDBusMessage& message) {
        if (refuse) {
            QDBusConnection(connectionName).send(message.createErrorReply(QDBusError::Failed, u"no window"_s));
            message.setDelayedReply(true);
            return;
        }
        shownUris += uris;
    }

public:
    QString connectionName;
};

namespace {

// A session-type bus of the test's own, with no activatable services.
class PrivateBus {
public:
    bool start() {
        if (QStandardPaths::findExecutable(u"dbus-daemon"_s).isEmpty()) return false;
        const QString config = dir_.filePath(u"bus.conf"_s);
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                    "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:dir=" +
                    dir_.path().toUtf8() +
                    "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                    "<allow own=\"*\"/></policy></busconfig>\n"));
        file.close();
        daemon_.start(u"dbus-daemon"_s, {u"--config-file="_s + config, u"--nofork"_s, u"--print-address=1"_s});
        if (!daemon_.waitForStarted(10000)) return false;
        if (!test::waitUntil([this] { return daemon_.canReadLine(); }, 10000)) return false;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        return !address_.isEmpty();
    }
    ~PrivateBus() {
        for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    QDBusConnection connect(const QString& name) {
        connections_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};

enum class Service { none, answers, refuses };

struct RevealCase {
    const char* name;
    Service service;
    QList<int> openerExitCodes;  // one script per code, tried in order; -1: a missing program
    FileRevealer::Outcome expected;
    QList<bool> openersAsked;  // which scripts were run
};

class FileRevealerTest : public testing::TestWithParam<RevealCase> {};

TEST_P(FileRevealerTest, SelectsOpensTheFolderOrFails) {
    const RevealCase& c = GetParam();
    PrivateBus bus;
    if (!bus.start()) GTEST_SKIP() << "dbus-daemon is not available";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(u"My Files"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString item = folder + u"/report 1.txt"_s;
    QFile itemFile(item);
    ASSERT_TRUE(itemFile.open(QIODevice::WriteOnly));
    itemFile.close();

    FakeFileManager manager;
    if (c.service != Service::none) {
        QDBusConnection serviceBus = bus.connect(u"file-manager"_s);
        ASSERT_TRUE(serviceBus.isConnected());
        manager.connectionName = serviceBus.name();
        manager.refuse = c.service == Service::refuses;
        ASSERT_TRUE(serviceBus.registerObject(u"/org/freedesktop/FileManager1"_s, &manager, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serviceBus.registerService(u"org.freedesktop.FileManager1"_s));
    }
    ASSERT_TRUE(bus.connect(u"revealer-client"_s).isConnected());

    DesktopFileRevealer::Options options;
    options.busConnectionName = u"revealer-client"_s;
    options.folderOpeners.clear();
    for (qsizetype i = 0; i < c.openerExitCodes.size(); ++i) {
        const QString script = dir.filePath(u"opener-%1"_s.arg(i));
        if (c.openerExitCodes.at(i) >= 0) {
            QFile file(script);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit " + QByteArray::number(c.openerExitCodes.at(i)) + "\n");
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        options.folderOpeners.append({script, u"--first"_s});
    }
    DesktopFileRevealer revealer(options);
    std::optional<FileRevealer::Outcome> outcome;
    revealer.reveal(item, [&outcome](FileRevealer::Outcome answer) { outcome = answer; });
    ASSERT_TRUE(test::waitUntil([&outcome] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(*outcome, c.expected);

    const QString itemUri = QUrl::fromLocalFile(item).toString(QUrl::FullyEncoded);
    EXPECT_EQ(manager.shownUris, c.service == Service::answers ? QStringList{itemUri} : QStringList{});
    for (qsizetype i = 0; i < c.openersAsked.size(); ++i) {
        QFile args(dir.filePath(u"opener-%1.args"_s.arg(i)));
        EXPECT_EQ(args.exists(), c.openersAsked.at(i)) << "opener " << i;
        if (!c.openersAsked.at(i) || !args.open(QIODevice::ReadOnly)) continue;
        EXPECT_EQ(QString::fromUtf8(args.readAll()),
                  u"--first\n"_s + QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded) + u'\n');
    }
}

using Outcome = FileRevealer::Outcome;

INSTANTIATE_TEST_SUITE_P(
    Desktop, FileRevealerTest,
    testing::Values(RevealCase{"fileManagerSelectsTheItem", Service::answers, {0}, Outcome::selected, {false}},
                    RevealCase{"noFileManagerOpensTheFolder", Service::none, {0}, Outcome::folderOpened, {true}},
                    RevealCase{"refusingFileManagerOpensTheFolder", Service::refuses, {0}, Outcome::folderOpened, {true}},
                    RevealCase{"failingOpenerGivesWayToTheNext", Service::none, {3, 0}, Outcome::folderOpened, {true, true}},
                    RevealCase{"missingOpenerIsSkipped", Service::none, {-1, 0}, Outcome::folderOpened, {false, true}},
                    RevealCase{"nothingOpensFails", Service::none, {4, -1}, Outcome::failed, {true, false}},
                    RevealCase{"noOpenerAtAllFails", Service::none, {}, Outcome::failed, {}}),
    [](const testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

// Without a bus at all, the folder is still opened.
TEST(FileRevealerWithoutBusTest, OpensTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(u"opener"_s);
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    DesktopFileRevealer::Options options;
    options.busConnectionName = u"never-connected"_s;
    options.folderOpeners = {{script}};
    DesktopFileRevealer revealer(options);
    std::optional<FileRevealer::Outcome> outcome;
    revealer.reveal(dir.path(), [&outcome](FileRevealer::Outcome answer) { outcome = answer; });
    ASSERT_TRUE(test::waitUntil([&outcome] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(*outcome, Outcome::folderOpened);
}

}  // namespace

#include "FileRevealerTest.moc"
