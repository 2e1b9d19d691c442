// The footer's and toolbar's update state, end to end: a real view model on the update system,
// whose manager reads a feed served on the loopback interface (or has none to read).
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/core/services/LogSink.h"
#include "Velmoras/core/services/UpdateManager.h"
#include "Velmoras/core/services/UpdateSystemController.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/app/UpdateSystemBridge.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::RecordingViewModel;
using velmoras::test::waitUntil;

namespace {

// Answers every request with one appcast feed.
class FeedServer {
public:
    explicit FeedServer(QByteArray feed) : feed_(std::move(feed)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\nContent-Length: " +
                                  QByteArray::number(feed_.size()) + "\r\n\r\n" + feed_);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString feedUrl() const { return u"http://127.0.0.1:"_s + QString::number(server_.serverPort()) + u"/updates/appcast.xml"_s; }
    int requests = 0;

private:
    QTcpServer server_;
    QByteArray feed_;
};

QByteArray feedOf(const QByteArray& version) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel><title>Velmoras</title><link>https://www.velmoras.app/download</link>
  <item><title>)" + version + R"(</title><link>https://www.velmoras.app/releases</link>
    <sparkle:version>)" + version + "</sparkle:version><sparkle:shortVersionString>" + version +
           R"(</sparkle:shortVersionString>
    <enclosure url="https://www.velmoras.app/Velmoras.zip"/></item></channel></rss>)";
}

class NullLog final : public LogSink {
public:
    void appendLog(const QString&, bool) override {}
};

class UpdateCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // No start-up check: each test asks for its own.
        vm->general()->setAutoUpdateEnabled(false);
        ASSERT_FALSE(SettingsStore::standard().boolValue(autoUpdateChecksDefaultsKey));
    }
    // The view model on a manager reading `feedUrl`, with the update system started.
    void start(const QString& feedUrl) {
        manager = std::make_unique<UpdateManager>(&network, feedUrl);
        manager->updater().setAllowsLoopbackHttpForTesting(true);
        manager->updater().setCurrentVersion(u"2.3.9"_s);
        controller = std::make_unique<UpdateSystemController>(*manager, &log, [this] { return vm->currentLanguageCode(); });
        QObject::connect(vm->general(), &GeneralState::updateStateChanged, vm->general(),
                         [this] { states.append(vm->general()->updateState()); });
        startUpdateSystem(*vm.get(), *controller);
    }
    QString status() const { return vm->general()->updateStatusText(); }
    // The manual check from the footer's button; true when it ended in `state`.
    bool checkEndsIn(const QString& state) {
        states.clear();
        vm->checkForUpdatesManually();
        EXPECT_EQ(status(), u"Checking for updates…"_s) << "the button's effect shows at once";
        return waitUntil([&] { return states.contains(u"checking"_s) && states.last() == state; }) &&
               vm->general()->updateState() == state;
    }

    RecordingViewModel vm;
    QNetworkAccessManager network;
    NullLog log;
    std::unique_ptr<UpdateManager> manager;
    std::unique_ptr<UpdateSystemController> controller;
    QStringList states;
};

}  // namespace

TEST_F(UpdateCheckTest, ManualCheckOnAFeedEndsUpToDateOrAvailable) {
    FeedServer current(feedOf("2.3.9"));
    start(current.feedUrl());
    EXPECT_EQ(status(), u"Automatic checks are inactive"_s);
    ASSERT_TRUE(checkEndsIn(u"upToDate"_s));
    EXPECT_EQ(current.requests, 1);
    EXPECT_EQ(status(), u"Application is already up to date"_s);
    EXPECT_EQ(vm.updateChecks, 0) << "the check went to the update system, not to a stand-in";

    FeedServer newer(feedOf("2.4.1"));
    manager = nullptr;
    controller = nullptr;
    vm->general()->updateSystemStarted = false;
    start(newer.feedUrl());
    ASSERT_TRUE(checkEndsIn(u"available"_s));
    EXPECT_EQ(vm->general()->updateVersion(), u"2.4.1"_s);
    EXPECT_EQ(status(), u"Update available: 2.4.1"_s);
}

// No feed address (no update host in the build) or no server behind it: the check ends in
// the error state instead of spinning.
TEST_F(UpdateCheckTest, ManualCheckWithoutAReachableFeedEndsInError) {
    start(u"https:///updates/appcast.xml"_s);
    ASSERT_TRUE(waitUntil([&] { return vm->general()->updateState() == u"error"_s; }));
    ASSERT_TRUE(checkEndsIn(u"error"_s));
    EXPECT_EQ(status(), u"Update check failed"_s);
    EXPECT_FALSE(manager->pendingUserInitiatedCheck());
}

TEST_F(UpdateCheckTest, ManualCheckWithTheServerDownEndsInError) {
    QString url;
    {
        FeedServer gone(feedOf("2.4.1"));
        url = gone.feedUrl();
    }
    start(url);
    ASSERT_TRUE(checkEndsIn(u"error"_s));
    EXPECT_EQ(status(), u"Update check failed"_s);
}

// The settings switch reaches the update system once it runs: turning automatic checks on
// applies them to the updater and runs the check at once, whose end the status shows.
TEST_F(UpdateCheckTest, TurningAutomaticChecksOnRunsACheck) {
    FeedServer current(feedOf("2.3.9"));
    start(current.feedUrl());
    EXPECT_FALSE(manager->updater().automaticallyChecksForUpdates());
    vm->general()->setAutoUpdateEnabled(true);
    EXPECT_TRUE(manager->updater().automaticallyChecksForUpdates());
    EXPECT_TRUE(controller->autoUpdateEnabled());
    EXPECT_EQ(status(), u"Automatic update checks enabled"_s);
    ASSERT_TRUE(waitUntil([&] { return vm->general()->updateState() == u"upToDate"_s; }));
    EXPECT_EQ(current.requests, 1);
    EXPECT_EQ(status(), u"Application is already up to date"_s);

    vm->general()->setAutoUpdateEnabled(false);
    EXPECT_FALSE(manager->updater().automaticallyChecksForUpdates());
    EXPECT_EQ(status(), u"Automatic update checks disabled"_s);
}

// No feed set (none is built in): the update system never touches the network and the footer
// says checks are off, also after the manual check.
TEST_F(UpdateCheckTest, WithoutAFeedTheFooterSaysChecksAreOff) {
    start(QString());
    ASSERT_TRUE(waitUntil([&] { return vm->general()->updateState() == u"notConfigured"_s; }));
    EXPECT_EQ(status(), u"Update checks are off until an update feed is set"_s);
    vm->checkForUpdatesManually();
    EXPECT_EQ(status(), u"Update checks are off until an update feed is set"_s);
    velmoras::test::runOneMainTurn();
    EXPECT_EQ(vm->general()->updateState(), u"notConfigured"_s);
    EXPECT_EQ(status(), u"Update checks are off until an update feed is set"_s);
}
