// The desktop file revealer against a session bus of the test's own (with or without a file
// manager on it) and folder openers that are small scripts: the outer test starts this program
// again under dbus-run-session, where the inner tests run.
#include "tests/support/PrivateSessionBus.h"
#include "Velmoras/platform/FileRevealer.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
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

// Stands in for the desktop's file manager on the private bus. It records the URIs it is asked to
// show, or answers with a D-Bus error, so a test can tell a successful selection from a fallback
// to the folder openers.
class FakeFileManager final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shownUris;
    bool refuse = false;

public Q_SLOTS:
    // A refused call returns before the list grows, so shownUris holds accepted requests only. The
    // error reply goes through QDBusContext, which works only while a D-Bus call is being handled.
    void ShowItems(const QStringList& uris, const QString&) {
        if (refuse) {
            sendErrorReply(QDBusError::Failed, u"no window"_s);
            return;
        }
        shownUris += uris;
    }

public:
    QString connectionName;
};

namespace {

// Splits the two runs of this program: when it is set, the parameterized cases run and the outer
// test skips; when it is not, the reverse. This also keeps the inner run from starting another
// one.
const char* const kInsideVariable = "VELMORAS_TEST_REVEALER_SESSION_BUS";

// With none, the bus name is never registered; with refuses, it is registered but every ShowItems
// call gets an error.
enum class Service { none, answers, refuses };

struct RevealCase {
    const char* name;
    Service service;
    QList<int> openerExitCodes;  // one script per code, tried in order; -1: a missing program
    FileRevealer::Outcome expected;
    QList<bool> openersAsked;  // which scripts were run
};

class FileRevealerTest : public testing::TestWithParam<RevealCase> {};

// Each case builds a file in a temporary folder, sets up the fake service and the opener scripts,
// then compares the outcome with the traces left by both.
TEST_P(FileRevealerTest, SelectsOpensTheFolderOrFails) {
    if (!qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "needs the private session bus";
    const RevealCase& c = GetParam();
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The spaces in the folder and file names make the URI checks below cover percent-encoding:
    // "My Files" must arrive as "My%20Files".
    const QString folder = dir.filePath(u"My Files"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString item = folder + u"/report 1.txt"_s;
    QFile itemFile(item);
    ASSERT_TRUE(itemFile.open(QIODevice::WriteOnly));
    itemFile.close();

    FakeFileManager manager;
    // Releases the bus name and the object path even when an ASSERT returns early, so the next
    // case in this process starts without them. It is declared after manager and so is destroyed
    // first, while the object still exists.
    struct Registration {
        QDBusConnection& bus;
        bool active = false;
        ~Registration() {
            if (!active) return;
            bus.unregisterService(u"org.freedesktop.FileManager1"_s);
            bus.unregisterObject(u"/org/freedesktop/FileManager1"_s);
        }
    } registration{bus};
    if (c.service != Service::none) {
        manager.connectionName = bus.name();
        manager.refuse = c.service == Service::refuses;
        // The object is exported before the name is claimed, so whoever finds the name on the bus
        // also finds the object behind it.
        ASSERT_TRUE(bus.registerObject(u"/org/freedesktop/FileManager1"_s, &manager, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(u"org.freedesktop.FileManager1"_s));
        registration.active = true;
    }

    DesktopFileRevealer::Options options;
    // Whatever openers the options start with are dropped, so only this case's scripts can be
    // started.
    options.folderOpeners.clear();
    for (qsizetype i = 0; i < c.openerExitCodes.size(); ++i) {
        const QString script = dir.filePath(u"opener-%1"_s.arg(i));
        // For -1 no script is written, but its path is still added to the list below, which gives
        // an opener whose program does not exist.
        if (c.openerExitCodes.at(i) >= 0) {
            QFile file(script);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The script writes its arguments, one per line, to a file named after itself plus
            // ".args", then exits with the case's code. That file's existence is the proof that
            // the opener ran.
            file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit " + QByteArray::number(c.openerExitCodes.at(i)) + "\n");
            file.close();
            // The file is closed before it is used, since Linux refuses to execute a file that is
            // still open for writing, and it needs the execute bit to be started directly.
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        options.folderOpeners.append({script, u"--first"_s});
    }
    DesktopFileRevealer revealer(options);
    // Stays empty until the callback answers, so the wait can tell "no answer yet" from any
    // outcome, including failed.
    std::optional<FileRevealer::Outcome> outcome;
    revealer.reveal(item, [&outcome](FileRevealer::Outcome answer) { outcome = answer; });
    ASSERT_TRUE(test::waitUntil([&outcome] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(*outcome, c.expected);

    const QString itemUri = QUrl::fromLocalFile(item).toString(QUrl::FullyEncoded);
    // The item's own URI is expected only when the service accepts; in the refusing and absent
    // cases the list must stay empty.
    EXPECT_EQ(manager.shownUris, c.service == Service::answers ? QStringList{itemUri} : QStringList{});
    for (qsizetype i = 0; i < c.openersAsked.size(); ++i) {
        QFile args(dir.filePath(u"opener-%1.args"_s.arg(i)));
        EXPECT_EQ(args.exists(), c.openersAsked.at(i)) << "opener " << i;
        // An opener that should not have run has no arguments to compare, and one that wrongly did
        // not run was already reported by the line above.
        if (!c.openersAsked.at(i) || !args.open(QIODevice::ReadOnly)) continue;
        // An opener gets its own fixed argument first, then the encoded URI of the containing
        // folder, not of the item: "--first", then a file URI ending in "My%20Files".
        EXPECT_EQ(QString::fromUtf8(args.readAll()),
                  u"--first\n"_s + QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded) + u'\n');
    }
}

using Outcome = FileRevealer::Outcome;

// Openers are tried in order until one exits with 0: codes {3, 0} run both scripts and open the
// folder, while {4, -1} runs the first, finds no second and fails.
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

TEST(FileRevealerOnPrivateBus, RunsUnderItsOwnSessionBus) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "this is the inner run";
    // The filter names the instantiation prefix and the suite, so the inner run leaves out this
    // test and the one without a bus.
    const test::PrivateBusRun run = test::runUnderPrivateSessionBus(kInsideVariable, u"Desktop/FileRevealerTest.*"_s, 90'000);
    if (run.skipped) GTEST_SKIP() << "dbus-run-session is not installed";
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The exit code alone is not enough, as a run whose tests were all skipped also ends with 0.
    // The number is that of the cases listed above and must change with them.
    EXPECT_TRUE(run.output.contains(u"[  PASSED  ] 7 tests"_s)) << run.output.toStdString();
}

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
    // No connection of this name is opened here, so the revealer gets a disconnected bus and has
    // only the folder opener left.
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
