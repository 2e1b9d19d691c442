/*
 * Checks how requests from the file manager turn into work for the application.
 * handleServiceRequest turns the URLs into local paths and returns a message when it refuses, or
 * nullopt when it accepts. Accepted requests wait in pendingRequests until a handler is installed,
 * and from then on go straight to it.
 */
#include "Velmoras/app/FinderDocumentProtectionServiceBridge.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using Action = FinderDocumentProtectionServiceAction;

namespace {

class ServicesBridgeTest : public ::testing::Test {
protected:
    FinderDocumentProtectionServiceBridge bridge;
};

TEST_F(ServicesBridgeTest, RefusalsCarryTheirMessages) {
    EXPECT_EQ(bridge.handleServiceRequest(Action::encrypt, std::nullopt), u"No file/folder received from the file manager."_s);
    EXPECT_EQ(bridge.handleServiceRequest(Action::encrypt, QList<QUrl>{}), u"No valid path received from the file manager."_s);
    // Neither a web address nor an empty URL yields a local path, so a list that has entries ends
    // with the same message as an empty one.
    EXPECT_EQ(bridge.handleServiceRequest(Action::scan, QList<QUrl>{QUrl(u"https://example.com/x"_s), QUrl()}),
              u"No valid path received from the file manager."_s);
    EXPECT_TRUE(bridge.pendingRequests.isEmpty()) << "a refused request is not queued";
}

// /tmp/a/../b/ becomes /tmp/b and then equals the second entry, so three URLs leave two paths, in
// the order they first appeared.
TEST_F(ServicesBridgeTest, PathsAreStandardisedAndDeduplicated) {
    ASSERT_FALSE(bridge.handleServiceRequest(Action::decrypt, QList<QUrl>{QUrl::fromLocalFile(u"/tmp/a/../b/"_s),
                                                                          QUrl::fromLocalFile(u"/tmp/b"_s),
                                                                          QUrl::fromLocalFile(u"/tmp/c"_s)})
                     .has_value());
    ASSERT_EQ(bridge.pendingRequests.size(), 1);
    EXPECT_EQ(bridge.pendingRequests.first().paths, (QStringList{u"/tmp/b"_s, u"/tmp/c"_s}));
}

TEST_F(ServicesBridgeTest, QueuedRequestsAreHandedOverInOrderThenDeliveredAtOnce) {
    bridge.deliverRequest(Action::encrypt, {u"/1"_s});
    bridge.deliverRequest(Action::decrypt, {u"/2"_s});
    bridge.deliverRequest(Action::scan, {u"/3"_s});
    QList<Action> seen;
    // The waiting requests are handed over inside this call, oldest first, so the list is already
    // filled when it returns.
    bridge.installRequestHandler([&seen](Action action, const QStringList&) { seen.append(action); });
    EXPECT_EQ(seen, (QList<Action>{Action::encrypt, Action::decrypt, Action::scan}));
    EXPECT_TRUE(bridge.pendingRequests.isEmpty());
    bridge.deliverRequest(Action::scan, {u"/4"_s});
    EXPECT_EQ(seen.size(), 4);
    EXPECT_TRUE(bridge.pendingRequests.isEmpty());
}

}  // namespace
