/*
 * Drives DocumentProtectionOperationProgress through begin, report, finish, cancel and clear, and
 * checks the record it keeps for the main window against the copy it keeps for the menu bar. The
 * two match while an operation runs and right after it ends, then part when a delayed task removes
 * the menu bar copy. That delay runs on a scheduler which the fixture shares with the object, so
 * the tests move time by hand instead of waiting. A write counter, raised by the object's
 * callback, shows when nothing was touched.
 */
#include "Velmoras/vault/DocumentProtectionOperationProgress.h"

#include "tests/support/ManualDelayScheduler.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

class OperationProgressTest : public ::testing::Test {
protected:
    // The test keeps its own pointer to the scheduler it hands to the object, so advancing the
    // clock here reaches the delays scheduled there. It must stay declared above the progress
    // member, because members are initialised in declaration order.
    std::shared_ptr<test::ManualDelayScheduler> clock = std::make_shared<test::ManualDelayScheduler>();
    // Raised by the callback given to the progress member below, which captures this fixture. A
    // count that stays at 0 means the object reported no change.
    int writes = 0;
    DocumentProtectionOperationProgress progress{clock, [this] { ++writes; }};

    // Compares the two optionals as a whole, so it holds when both carry equal records and also
    // when both are empty.
    void expectCopiesEqual() { EXPECT_EQ(progress.operation(), progress.menuBarSnapshot()); }
};

struct TotalCase {
    const char* name;
    qint64 given;
    qint64 expected;
};

class OperationTotalTest : public OperationProgressTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(OperationTotalTest, BeginStartsARunningRecordWithATotalOfAtLeastOne) {
    progress.begin(DocumentProtectionOperationKind::encrypt, u"Encryption in progress"_s, GetParam().given);
    ASSERT_TRUE(progress.operation());
    const auto& record = *progress.operation();
    // The given count is raised to 1 when it is lower: 0 and -4 both become 1, while 7 stays 7. A
    // total below 1 therefore never reaches the record through begin.
    EXPECT_EQ(record.total, GetParam().expected);
    EXPECT_EQ(record.statusText, u"Encryption in progress"_s);
    EXPECT_EQ(record.progress, 0.0);
    EXPECT_TRUE(record.canCancel);
    EXPECT_FALSE(record.isCompleted);
    EXPECT_FALSE(record.didSucceed);
    expectCopiesEqual();
}

INSTANTIATE_TEST_SUITE_P(Totals, OperationTotalTest,
                         ::testing::Values(TotalCase{"zero", 0, 1}, TotalCase{"negative", -4, 1}, TotalCase{"one", 1, 1},
                                           TotalCase{"several", 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperationProgressTest, ReportsOnlyEverRaiseProgressCountsAndTotal) {
    progress.begin(DocumentProtectionOperationKind::decrypt, u"Decryption in progress"_s, 4);
    progress.report(u"Decrypting…"_s, 0.5, 2, 4);
    progress.report(u"Decrypting… again"_s, 0.25, 1, 3);  // lower candidates never lower the record
    // The status text follows the latest report, while the numbers keep their highest value: 0.5
    // against 0.25, element 2 against 1, total 4 against 3.
    auto record = *progress.operation();
    EXPECT_EQ(record.statusText, u"Decrypting… again"_s);
    EXPECT_EQ(record.progress, 0.5);
    EXPECT_EQ(record.current, 2);
    EXPECT_EQ(record.total, 4);
    // The fraction 7.0 is cut to 1.0, element 9 replaces 2 because it is larger, and the count 0
    // leaves the total at 4.
    progress.report(u"x"_s, 7.0, 9, 0);  // clamped fraction, a larger element number, count below 1
    record = *progress.operation();
    EXPECT_EQ(record.progress, 1.0);
    EXPECT_EQ(record.current, 9);
    EXPECT_EQ(record.total, 4);
    expectCopiesEqual();

    progress.finish(u"done"_s, false);
    // Taken by value, not by reference, so the comparison after the late report sets the old state
    // against the new one.
    const auto finished = *progress.operation();
    progress.report(u"late"_s, 0.9, 10, 20);  // a completed record takes no more reports
    EXPECT_EQ(*progress.operation(), finished);
}

TEST_F(OperationProgressTest, AnElementNumberBelowOneCountsAsNone) {
    progress.begin(DocumentProtectionOperationKind::refresh, u"Refreshing"_s, 2);
    progress.report(u"Refreshing library…"_s, 0.1, -3, 2);
    // The reported -3 is stored as 0, the value for no element yet.
    EXPECT_EQ(progress.operation()->current, 0);
}

struct FinishCase {
    const char* name;
    bool failed;
    // The progress expected after the finish. Success moves the reported 0.4 to 1.0, and failure
    // leaves it at 0.4.
    double progress;
};

class OperationFinishTest : public OperationProgressTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(OperationFinishTest, FinishCompletesTheRecord) {
    progress.begin(DocumentProtectionOperationKind::encrypt, u"t"_s, 3);
    progress.report(u"Encrypting…"_s, 0.4, 1, 3);
    // The second argument says whether the operation failed, so didSucceed is expected to be its
    // opposite. The returned record must equal the stored one.
    const auto finished = progress.finish(u"Summary"_s, GetParam().failed);
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, *progress.operation());
    EXPECT_EQ(finished->progress, GetParam().progress);
    EXPECT_EQ(finished->didSucceed, !GetParam().failed);
    EXPECT_TRUE(finished->isCompleted);
    EXPECT_FALSE(finished->canCancel);
    EXPECT_EQ(finished->statusText, u"Summary"_s);
    expectCopiesEqual();
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OperationFinishTest,
                         ::testing::Values(FinishCase{"succeeded", false, 1.0}, FinishCase{"failedKeepsItsProgress", true, 0.4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperationProgressTest, TheMenuBarCopyGoesTwelveSecondsAfterTheFinish) {
    progress.begin(DocumentProtectionOperationKind::encrypt, u"t"_s, 1);
    progress.finish(u"done"_s, false);
    // The two steps stand on either side of the twelve-second limit: at 11.9 seconds the copy is
    // still there, and at 12.1 it is gone.
    clock->advanceSeconds(11.9);
    EXPECT_TRUE(progress.menuBarSnapshot());
    clock->advanceSeconds(0.2);
    EXPECT_FALSE(progress.menuBarSnapshot());
    ASSERT_TRUE(progress.operation());  // the main window keeps the finished card
    EXPECT_TRUE(progress.operation()->isCompleted);
}

TEST_F(OperationProgressTest, ANewOperationBegunMeanwhileKeepsItsMenuBarCopy) {
    progress.begin(DocumentProtectionOperationKind::encrypt, u"first"_s, 1);
    progress.finish(u"done"_s, false);
    clock->advanceSeconds(5);
    progress.begin(DocumentProtectionOperationKind::decrypt, u"second"_s, 2);
    // The removal scheduled by the first finish falls due at 12 seconds, inside this step from 5
    // to 35. It must notice that the copy now belongs to another operation and leave it alone.
    clock->advanceSeconds(30);
    ASSERT_TRUE(progress.menuBarSnapshot());
    EXPECT_EQ(progress.menuBarSnapshot()->title, u"second"_s);
    EXPECT_FALSE(progress.menuBarSnapshot()->isCompleted);
}

TEST_F(OperationProgressTest, FinishWithoutARecordSchedulesNothing) {
    EXPECT_FALSE(progress.finish(u"done"_s, false));
    EXPECT_EQ(writes, 0);
    // Goes well past the twelve-second delay, so a removal scheduled by the refused finish would
    // show up as a write.
    clock->advanceSeconds(20);
    EXPECT_EQ(writes, 0);
}

TEST_F(OperationProgressTest, CancellingAndClearing) {
    progress.markCancelling(u"Cancelling…"_s);  // nothing shown: nothing changes
    EXPECT_FALSE(progress.operation());
    progress.begin(DocumentProtectionOperationKind::decrypt, u"t"_s, 1);
    progress.markCancelling(u"Cancelling…"_s);
    EXPECT_EQ(progress.operation()->statusText, u"Cancelling…"_s);
    // Once cancelling is marked, the record no longer offers cancellation, but it stays visible
    // with its new status text until it is cleared or finished.
    EXPECT_FALSE(progress.operation()->canCancel);
    expectCopiesEqual();
    progress.clear();
    EXPECT_FALSE(progress.operation());
    EXPECT_FALSE(progress.menuBarSnapshot());
    // An empty record turns into an empty map, so a reader of the map can tell that there is
    // nothing to show.
    EXPECT_TRUE(DocumentProtectionOperationProgress::toVariantMap(progress.operation()).isEmpty());
}

TEST_F(OperationProgressTest, TheScreensSeeTheRecordByFieldName) {
    progress.begin(DocumentProtectionOperationKind::decrypt, u"Decryption in progress"_s, 2);
    const QVariantMap map = DocumentProtectionOperationProgress::toVariantMap(progress.operation());
    EXPECT_EQ(map.value(u"kind"_s).toString(), u"decrypt"_s);
    EXPECT_EQ(map.value(u"title"_s).toString(), u"Decryption in progress"_s);
    EXPECT_EQ(map.value(u"total"_s).toLongLong(), 2);
    EXPECT_TRUE(map.value(u"canCancel"_s).toBool());
    EXPECT_EQ(map.value(u"id"_s).toString(), map.value(u"id"_s).toString().toUpper());
}

}  // namespace
