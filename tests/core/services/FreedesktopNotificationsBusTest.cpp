// The notification client against a notification server of the test's own, on a private
// session bus: the outer test starts this test program again under dbus-run-session, where the
// inner test registers the server and drives the client.
#include "tests/support/PrivateSessionBus.h"
#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/platform/DesktopNotifications.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Its presence, not its value, separates the two runs: both tests test whether it is set and skip
// themselves in the wrong one.
const char* const kInsideVariable = "VELMORAS_TEST_PRIVATE_SESSION_BUS";

}  // namespace

// Slot names and parameter types are the D-Bus contract here: Qt derives the method signatures
// from them, so changing a type would make the client's call fail to match. The class info sets
// the interface name under which the slots are exported.
class FakeNotificationServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    // Filled by the Notify slot as events are processed, so the test has to wait before it reads
    // an entry.
    QList<Call> calls;
    QList<uint> closed;
    uint nextId = 1;

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        calls.append(Call{appName, replacesId, summary, body, actions, hints});
        // Zero means "replaces nothing", so ids start at 1. A call that names an earlier id gets
        // that same id back: the first post receives 1, and a replacement of it receives 1 again.
        return replacesId != 0 ? replacesId : nextId++;
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {u"body"_s, u"actions"_s, u"body-markup"_s}; }
};

TEST(FreedesktopNotificationsOnPrivateBus, RunsUnderItsOwnSessionBus) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "this is the inner run";
    const test::PrivateBusRun run = test::runUnderPrivateSessionBus(kInsideVariable, u"FreedesktopNotificationsInside.*"_s, 60'000);
    if (run.skipped) GTEST_SKIP() << "dbus-run-session is not installed";
    // Comes before the checks on the exit, since a run that did not finish has no meaningful exit
    // code.
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // A zero exit code is not enough: GoogleTest also exits with 0 when the inner test skips
    // itself. This line shows that the test really ran.
    EXPECT_TRUE(run.output.contains(u"[  PASSED  ] 1 test"_s)) << run.output.toStdString();
}

TEST(FreedesktopNotificationsInside, ShowsReplacesAndReportsClicks) {
    if (!qEnvironmentVariableIsSet(kInsideVariable)) GTEST_SKIP() << "needs the private session bus";
    QDBusConnection clientBus = QDBusConnection::sessionBus();
    ASSERT_TRUE(clientBus.isConnected());
    auto desktop = std::make_shared<FreedesktopNotifications>(clientBus);
    EXPECT_FALSE(desktop->isAvailable()) << "no server yet";

    // A connection of its own makes the server a separate peer on the bus, so calls and signals
    // travel through the bus as they would between two programs.
    QDBusConnection serverBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"velmoras-test-server"_s);
    FakeNotificationServer server;
    // The object goes up before the name is claimed, so a client that sees the name also finds the
    // object behind it.
    ASSERT_TRUE(serverBus.registerObject(FreedesktopNotifications::objectPath, &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(FreedesktopNotifications::serviceName));
    // The same client object now answers differently, so availability must not be fixed at
    // construction.
    EXPECT_TRUE(desktop->isAvailable());

    NotificationCenter center(desktop);
    NotificationManager manager(center);
    manager.setAuthorizationGrantedHandler({});
    EXPECT_EQ(center.authorizationStatus(), NotificationAuthorizationStatus::authorized);
    int activations = 0;
    QObject::connect(&manager, &NotificationManager::activationRequested, [&] { ++activations; });

    // The file name holds the three characters that markup reserves; they must arrive escaped in
    // the body. The empty detail text leaves the trailing space expected below.
    manager.notifySecurityFileScanCompleted(u"a<b>&c.pkg"_s, 0, true, QString());
    ASSERT_TRUE(test::waitUntil([&] { return server.calls.size() == 1; }));
    const auto& first = server.calls[0];
    EXPECT_EQ(first.appName, u"Velmoras"_s);
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, u"File scan completed"_s);
    EXPECT_EQ(first.body, u"Scan of a&lt;b&gt;&amp;c.pkg: no threat detected. "_s);
    EXPECT_TRUE(first.actions.contains(u"default"_s));
    EXPECT_EQ(first.hints.value(u"desktop-entry"_s).toString(), u"velmoras"_s);
    EXPECT_EQ(first.hints.value(u"sound-name"_s).toString(), u"message-new-instant"_s);

    // Let the client read the server's id, then post the same kind again.
    test::waitUntil([] { return false; }, 200);
    manager.notifySecurityFileScanCompleted(u"b.pkg"_s, 1, true, QString());
    ASSERT_TRUE(test::waitUntil([&] { return server.calls.size() == 2; }));
    EXPECT_EQ(server.calls[1].replacesId, 1u) << "one notification per identifier";

    // The service name is passed as the interface: the notification standard uses the same string
    // for both.
    QDBusMessage click = QDBusMessage::createSignal(FreedesktopNotifications::objectPath,
                                                    FreedesktopNotifications::serviceName, u"ActionInvoked"_s);
    // The id comes first, then the action key. The id must be the one the server returned for the
    // notification, here 1.
    click << 1u << u"default"_s;
    ASSERT_TRUE(serverBus.send(click));
    EXPECT_TRUE(test::waitUntil([&] { return activations == 1; }));

    QDBusMessage closedSignal = QDBusMessage::createSignal(FreedesktopNotifications::objectPath,
                                                           FreedesktopNotifications::serviceName, u"NotificationClosed"_s);
    closedSignal << 1u << 2u;
    ASSERT_TRUE(serverBus.send(closedSignal));
    // Closing on the server's side must also drop the identifier from the centre's delivered list.
    EXPECT_TRUE(test::waitUntil([&] { return center.deliveredIdentifiers().isEmpty(); }));

    serverBus.unregisterService(FreedesktopNotifications::serviceName);
    // Takes the named connection out of Qt's table; `serverBus` still holds a reference until the
    // test returns.
    QDBusConnection::disconnectFromBus(u"velmoras-test-server"_s);
}

#include "FreedesktopNotificationsBusTest.moc"
