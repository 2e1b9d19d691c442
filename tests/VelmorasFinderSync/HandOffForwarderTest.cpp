/*
 * Checks how a command on a selection is turned into an address and handed over, using a delivery
 * object that records calls instead of touching the system. A running instance is tried first;
 * without one, a scan starts the application in the background and a decryption goes through the
 * scheme handler. When no road works, the outcome is `failed` with a single beep. Each test sets
 * the delivery's switches before calling `forwardSelection` and then reads its records.
 */
#include "VelmorasFinderSync/HandOffForwarder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::findersync;

namespace {

// The three booleans choose which roads work, and the lists show which were tried. A refused send
// is not recorded, but a launch or an opening is recorded even when it reports failure, so those
// two lists count attempts rather than successes.
class RecordingDelivery final : public HandOffDelivery {
public:
    bool instanceRunning = false;
    bool handlerOpens = true;
    bool applicationStarts = true;

    QList<std::pair<QUrl, bool>> sent;
    QList<QUrl> launched;
    QList<QUrl> opened;
    int beeps = 0;

    bool sendToRunningInstance(const QUrl& url, bool activate) override {
        if (!instanceRunning) return false;
        sent.append({url, activate});
        return true;
    }
    bool launchInBackground(const QUrl& url) override {
        launched.append(url);
        return applicationStarts;
    }
    bool openWithSchemeHandler(const QUrl& url) override {
        opened.append(url);
        return handlerOpens;
    }
    void beep() override { ++beeps; }
};

// The four counts are the exact number of calls recorded on each road, so a second attempt on
// another road also fails the case.
struct ForwardCase {
    const char* name;
    FinderSelectionAction action;
    bool instanceRunning;
    bool handlerOpens;
    HandOffOutcome outcome;
    int sent, launched, opened, beeps;
    bool activate;  // when sent
};

class ForwardTest : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(ForwardTest, TakesTheRoadOfTheCommandAndOfWhatRuns) {
    const ForwardCase& c = GetParam();
    RecordingDelivery delivery;
    delivery.instanceRunning = c.instanceRunning;
    delivery.handlerOpens = c.handlerOpens;
    EXPECT_EQ(forwardSelection(c.action, {u"/home/u/report.pdf"_s}, {}, QDir::tempPath(), delivery), c.outcome);
    EXPECT_EQ(delivery.sent.size(), c.sent);
    EXPECT_EQ(delivery.launched.size(), c.launched);
    EXPECT_EQ(delivery.opened.size(), c.opened);
    EXPECT_EQ(delivery.beeps, c.beeps);
    // The activate flag exists only for a send, so the value in cases without a running instance
    // is never compared.
    if (!delivery.sent.isEmpty()) {
        EXPECT_EQ(delivery.sent.first().second, c.activate);
    }
}

using O = HandOffOutcome;
// The background scan case sets `handlerOpens` to false, so its success can only come from the
// launch. A failed decryption still counts one opening, because the attempt is recorded before the
// beep.
INSTANTIATE_TEST_SUITE_P(
    Roads, ForwardTest,
    ::testing::Values(
        ForwardCase{"EncryptWhileRunningComesToTheFront", FinderSelectionAction::encrypt, true, true, O::deliveredToRunningInstance, 1, 0, 0, 0, true},
        ForwardCase{"ScanWhileRunningStaysBehind", FinderSelectionAction::scan, true, true, O::deliveredToRunningInstance, 1, 0, 0, 0, false},
        ForwardCase{"ScanWithoutInstanceStartsOneInTheBackground", FinderSelectionAction::scan, false, false, O::launchedInBackground, 0, 1, 0, 0, false},
        ForwardCase{"DecryptWithoutInstanceUsesTheSchemeHandler", FinderSelectionAction::decrypt, false, true, O::openedByHandler, 0, 0, 1, 0, false},
        ForwardCase{"DecryptWithoutHandlerBeeps", FinderSelectionAction::decrypt, false, false, O::failed, 0, 0, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForwardFailureTest, AnEmptySelectionBeepsAndSendsNothing) {
    RecordingDelivery delivery;
    delivery.instanceRunning = true;
    // The only item is empty and the folder is not local, so no path remains. An instance is
    // running, which leaves the empty selection as the sole cause of the failure.
    EXPECT_EQ(forwardSelection(FinderSelectionAction::encrypt, {u""_s}, u"trash:///"_s, QDir::tempPath(), delivery), O::failed);
    EXPECT_EQ(delivery.beeps, 1);
    EXPECT_TRUE(delivery.sent.isEmpty());
}

TEST(ForwardFailureTest, APayloadFileThatCannotBeWrittenBeepsAndOpensNothing) {
    QTemporaryDir folder;
    RecordingDelivery delivery;
    delivery.instanceRunning = true;
    QStringList many;
    // Each path takes at least 43 bytes of JSON with its quotes and comma, so 400 of them exceed
    // 17,000 bytes, far over the inline limit, and force a list file.
    for (int i = 0; i < 400; ++i) many.append(u"/home/u/some/long/folder/name/file-%1.txt"_s.arg(i));
    EXPECT_EQ(forwardSelection(FinderSelectionAction::scan, many, {}, folder.filePath(u"missing"_s), delivery), O::failed);
    EXPECT_EQ(delivery.beeps, 1);
    EXPECT_TRUE(delivery.sent.isEmpty() && delivery.launched.isEmpty() && delivery.opened.isEmpty());
}

// The application could not be started (not found, not executable): the command failed, it
// is not a launch, and the list written for it does not stay behind.
TEST(ForwardFailureTest, AScanWhoseApplicationCannotStartBeepsAndLeavesNoListFile) {
    QTemporaryDir folder;
    QStringList many;
    for (int i = 0; i < 400; ++i) many.append(u"/home/u/some/long/folder/name/file-%1.txt"_s.arg(i));
    // Both failure switches are off so that whichever road an action takes, it fails. The folder
    // is shared by the two rounds, so a list left by the scan would also show up after the
    // encryption.
    for (const FinderSelectionAction action : {FinderSelectionAction::scan, FinderSelectionAction::encrypt}) {
        RecordingDelivery delivery;
        delivery.applicationStarts = false;
        delivery.handlerOpens = false;
        EXPECT_EQ(forwardSelection(action, many, {}, folder.path(), delivery), O::failed);
        EXPECT_EQ(delivery.beeps, 1);
        EXPECT_EQ(delivery.launched.size() + delivery.opened.size(), 1);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
    }
}

TEST(ForwardFailureTest, TheBackgroundFolderIsSentWhenNothingIsSelected) {
    RecordingDelivery delivery;
    delivery.instanceRunning = true;
    forwardSelection(FinderSelectionAction::scan, {}, u"file:///home/u/Downloads"_s, QDir::tempPath(), delivery);
    ASSERT_EQ(delivery.sent.size(), 1);
    // Fully decoded, since characters such as "=" may be percent-encoded in the query and would
    // spoil the Base64 comparison.
    const QString payload = QUrlQuery(delivery.sent.first().first).queryItemValue(u"payload"_s, QUrl::FullyDecoded);
    EXPECT_EQ(QByteArray::fromBase64(payload.toLatin1()), QByteArray(R"(["/home/u/Downloads"])"));
}

}  // namespace
