/*
 * Tests how a second start of the program passes its request to the one already running, through a
 * local socket, and how LaunchRequest reads command lines and JSON. The listening instance lives
 * on the test's own thread and needs its event loop, so peers run in std::async threads while
 * waitWithEventLoop keeps events moving. A request travels from arguments to JSON, over the
 * socket, and back through fromJson, which drops entries it does not accept.
 */
#include "Velmoras/app/LaunchRequest.h"
#include "Velmoras/app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// A plain get() would block the thread whose event loop has to answer the peer, and both sides
// would wait for each other. Each round waits up to 5 ms for the result and then serves events for
// up to 10 ms, for about 10 seconds at most.
template <typename T>
T waitWithEventLoop(std::future<T>& future) {
    QElapsedTimer timer;
    timer.start();
    while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return future.get();
}

class SingleInstanceTest : public ::testing::Test {
protected:
    // Each test gets its own folder, so no socket is left over from another test.
    QTemporaryDir folder;
    QString socketPath() const { return folder.path() + u"/instance.socket"_s; }
};

TEST_F(SingleInstanceTest, ASecondStartHandsItsAddressToTheFirst) {
    SingleInstance first(socketPath());
    QList<QJsonObject> received;
    first.setRequestHandler([&received](const QJsonObject& request) {
        received.append(request);
        return QJsonObject{{u"ok"_s, true}};
    });
    ASSERT_TRUE(first.listen());
    // The mask keeps three bits: read and write for others, and read for the group. The result has
    // to be empty, which means that none of them is set on the socket file.
    EXPECT_EQ(QFileInfo(socketPath()).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});

    const LaunchRequest request = LaunchRequest::fromArguments({u"velmoras://open?tab=scan"_s}, QDir::currentPath());
    // The second instance is created inside the thread that uses it, because Qt socket objects
    // belong to the thread they are made in.
    auto answer = std::async(std::launch::async, [this, request] {
        SingleInstance second(socketPath());
        return second.sendToRunningInstance(request.toJson());
    });
    const std::optional<QJsonObject> reply = waitWithEventLoop(answer);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->value(u"ok"_s).toBool());
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(LaunchRequest::fromJson(received.first()).urls, QList<QUrl>{QUrl(u"velmoras://open?tab=scan"_s)});
}

TEST_F(SingleInstanceTest, NobodyListeningMeansNoHandOff) {
    SingleInstance lonely(socketPath());
    // No value at all, as opposed to an empty reply, tells the caller that nobody took the
    // request.
    EXPECT_FALSE(lonely.sendToRunningInstance(QJsonObject{}, 300).has_value());
}

TEST_F(SingleInstanceTest, AStaleSocketFileIsReplaced) {
    {
        SingleInstance ended(socketPath());
        ASSERT_TRUE(ended.listen());
    }
    // A file left behind, as after a crash.
    QFile stale(socketPath());
    // The ended instance may have removed its socket file. If so, an ordinary file takes its
    // place, so that the next listener finds the name occupied either way.
    if (!stale.exists()) {
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
    }
    SingleInstance next(socketPath());
    EXPECT_TRUE(next.listen());
}

// The counterpart of the stale file: here the first instance is alive and must keep its socket.
// The attempt runs in another thread so that the first one's events are served meanwhile.
TEST_F(SingleInstanceTest, ASecondListenerOnTheSameSocketIsRefused) {
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.listen());
    auto attempt = std::async(std::launch::async, [this] {
        SingleInstance second(socketPath());
        return second.listen();
    });
    EXPECT_FALSE(waitWithEventLoop(attempt));
}

TEST_F(SingleInstanceTest, MalformedAndOversizedRequestsAreRefused) {
    SingleInstance first(socketPath());
    int handled = 0;
    first.setRequestHandler([&handled](const QJsonObject&) {
        ++handled;
        return QJsonObject{{u"ok"_s, true}};
    });
    ASSERT_TRUE(first.listen());
    // Writes raw bytes to the socket, because sendToRunningInstance takes a JSON object and could
    // not produce these payloads. The payload is copied into the thread, which goes on after this
    // lambda has returned. Reading ends when the peer closes the connection or stays silent for
    // two seconds.
    auto send = [this](QByteArray payload) {
        return std::async(std::launch::async, [this, payload] {
            QLocalSocket socket;
            socket.connectToServer(socketPath());
            if (!socket.waitForConnected(2000)) return QByteArray("no connection");
            socket.write(payload);
            socket.waitForBytesWritten(2000);
            QByteArray answer;
            while (socket.waitForReadyRead(2000)) answer += socket.readAll();
            return answer;
        });
    };
    auto malformed = send("not json\n");
    EXPECT_TRUE(waitWithEventLoop(malformed).contains("malformed"));
    // Ten bytes over the limit and without a line end. The test asks just that no success comes
    // back, since the connection may close with no answer at all.
    auto huge = send(QByteArray(SingleInstance::maximumRequestSize + 10, 'x'));
    EXPECT_FALSE(waitWithEventLoop(huge).contains("\"ok\":true"));
    EXPECT_EQ(handled, 0);
}

TEST(LaunchRequestTest, ReadsAddressesAndServiceVerbs) {
    // The upper-case scheme is accepted and the web address is dropped. Each verb takes the
    // arguments up to the next verb: --encrypt gets two, with a.txt resolved against /work/dir,
    // --scan gets none, and --decrypt gets the empty text, which still counts as one item.
    const LaunchRequest request = LaunchRequest::fromArguments(
        {u"VELMORAS://open?tab=antimalware"_s, u"https://example.com"_s, u"--encrypt"_s, u"a.txt"_s, u"/abs/b.pdf"_s,
         u"--scan"_s, u"--decrypt"_s, u""_s},
        u"/work/dir"_s);
    ASSERT_EQ(request.urls.size(), 1);
    EXPECT_EQ(request.urls.first().host(), u"open"_s);
    ASSERT_EQ(request.services.size(), 3);
    EXPECT_EQ(request.services.at(0).action, FinderDocumentProtectionServiceAction::encrypt);
    EXPECT_EQ(request.services.at(0).items,
              (QList<QUrl>{QUrl::fromLocalFile(u"/work/dir/a.txt"_s), QUrl::fromLocalFile(u"/abs/b.pdf"_s)}));
    EXPECT_FALSE(request.services.at(1).items.has_value()) << "a verb without paths received nothing";
    EXPECT_EQ(request.services.at(2).items->size(), 1);
    // The trip through JSON must also keep the difference between a verb with no items and one
    // with a list.
    EXPECT_EQ(LaunchRequest::fromJson(request.toJson()), request);
}

TEST(LaunchRequestTest, JsonFromAnotherProcessIsCheckedAndCapped) {
    // One of the three entries survives: the file address has the wrong scheme and 42 is not a
    // text. In the services below, the unknown action is dropped and the scan is kept.
    QJsonArray urls{u"velmoras://open"_s, u"file:///etc/passwd"_s, 42};
    QJsonArray services{QJsonObject{{u"action"_s, u"shred"_s}}, QJsonObject{{u"action"_s, u"scan"_s}, {u"items"_s, QJsonArray{u"file:///tmp/x"_s}}}};
    const LaunchRequest request = LaunchRequest::fromJson(QJsonObject{{u"urls"_s, urls}, {u"services"_s, services}});
    EXPECT_EQ(request.urls, QList<QUrl>{QUrl(u"velmoras://open"_s)});
    ASSERT_EQ(request.services.size(), 1);
    EXPECT_EQ(request.services.first().action, FinderDocumentProtectionServiceAction::scan);

    QJsonArray many;
    for (int i = 0; i < 10000; ++i) many.append(u"velmoras://open"_s);
    EXPECT_LE(LaunchRequest::fromJson(QJsonObject{{u"urls"_s, many}}).urls.size(), LaunchRequest::maximumItems);
}

}  // namespace

TEST(LaunchRequestActivationTest, OnlyABackgroundStartOrAnExplicitFalseKeepsTheWindowBehind) {
    // The option sets the flag and is not taken for an address, so one URL remains.
    const LaunchRequest background = LaunchRequest::fromArguments({u"--background"_s, u"velmoras://security-scan?action=scan-file"_s}, {});
    EXPECT_FALSE(background.activate);
    EXPECT_EQ(background.urls.size(), 1);
    EXPECT_FALSE(LaunchRequest::fromJson(background.toJson()).activate) << "survives the trip to the running instance";
    EXPECT_TRUE(LaunchRequest::fromArguments({u"velmoras://open?tab=scan"_s}, {}).activate);
    // Older peers send no such key; a malformed value does not hide the window either.
    EXPECT_TRUE(LaunchRequest::fromJson(QJsonObject{{u"urls"_s, QJsonArray{}}}).activate);
    // The text "false" is not the Boolean false, so it does not keep the window behind.
    EXPECT_TRUE(LaunchRequest::fromJson(QJsonObject{{u"activate"_s, u"false"_s}}).activate);
}
