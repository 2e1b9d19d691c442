/*
 * Drives a MemoryModel through its memory-optimisation sheet without touching a real process. The
 * fixture hands the model two callbacks, one that counts preview requests and one that records the
 * pids sent to a run, and the tests play the preview's answer themselves by setting a candidate
 * list. From there they follow the selection: which pids are ticked on opening, what a refresh
 * keeps, when a run is allowed and what it sends. The language is read through a callback too, so
 * a test can change it midway.
 */
#include "Velmoras/monitor/MemoryModel.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

class RAMConfirmationTest : public ::testing::Test {
protected:
    QStringList lines;
    // The model gets a callback that reads this member, not a copy, so assigning it in a test
    // changes the texts built afterwards.
    QString language = u"en"_s;
    std::unique_ptr<MemoryModel> model;
    int previews = 0;
    QList<QList<int>> runs;

    void SetUp() override {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool) { lines.append(line); };
        context.languageCode = [this] { return language; };
        model = std::make_unique<MemoryModel>(context);
        model->setRAMOperations({[this] { ++previews; }, [this](const QList<int>& pids) { runs.append(pids); }});
    }
    void setCandidates(const QList<int>& pids) {
        RAMOptimizationCandidateList list;
        // The memory figure is the pid modulo 1000, so sums can be worked out from the pids: 812
        // counts 812 MB, 5003 counts 3 MB.
        for (int pid : pids) list.append({pid, u"p%1"_s.arg(pid), {}, pid % 1000});
        model->setRamOptimizationCandidates(list);
        model->ramCandidatesChanged();
    }
};

TEST(RAMSelectionUpkeepTest, KeepsSurvivorsElseTicksTheNewList) {
    EXPECT_EQ(MemoryModel::upkeptSelection({}, {1, 2, 3}), (QList<int>{1, 2, 3}));
    // One survivor is enough to keep the old choice: 9 is gone, 2 stays, and 1 and 3 are not
    // ticked on the user's behalf. Only when no old pid survives, as with {9} below, does the
    // whole new list get ticked.
    EXPECT_EQ(MemoryModel::upkeptSelection({2, 9}, {1, 2, 3}), QList<int>{2});
    EXPECT_EQ(MemoryModel::upkeptSelection({9}, {1, 2}), (QList<int>{1, 2}));
    EXPECT_EQ(MemoryModel::upkeptSelection({9}, {}), QList<int>{});
}

TEST_F(RAMConfirmationTest, OpeningPreviewsThenTicksEveryCandidate) {
    model->presentRAMOptimizationConfirm();
    EXPECT_TRUE(model->showRAMAggressiveConfirm());
    EXPECT_EQ(previews, 1);
    model->ramSheetAppeared();
    EXPECT_EQ(previews, 2);
    setCandidates({812, 97, 5003});
    EXPECT_EQ(model->selectedRAMTargetPIDs().size(), 3);
    EXPECT_EQ(model->selectedRAMTargetsMemoryMB(), 812 + 97 + 3);
    EXPECT_TRUE(model->ramSelectionSummaryText().startsWith(u"3 processes \u2022 ~"_s));

    // Untick one and refresh: the list empties first, then every new candidate is ticked except
    // the process the user unticked, which a refresh never ticks again.
    model->setRAMTargetSelected(97, false);
    setCandidates({});
    EXPECT_TRUE(model->selectedRAMTargetPIDs().isEmpty());
    EXPECT_TRUE(model->ramSelectionSummaryText().startsWith(u"0 processes"_s));
    EXPECT_FALSE(model->canRunRAMOptimization(false));
    setCandidates({812, 97, 5003, 6001});
    // 6001 was never listed before and is ticked as new, while 97 stays unticked although the list
    // was empty in between.
    EXPECT_EQ(model->selectedRAMTargetPIDs(), (QList<int>{812, 5003, 6001}));
    // "Clear all" excludes what is listed; "Select all" ticks everything again.
    model->clearRAMTargets();
    setCandidates({});
    setCandidates({812, 97});
    EXPECT_TRUE(model->selectedRAMTargetPIDs().isEmpty());
    model->selectAllRAMTargets();
    EXPECT_EQ(model->selectedRAMTargetPIDs().size(), 2);
    // A new opening starts afresh.
    model->setRAMTargetSelected(97, false);
    model->presentRAMOptimizationConfirm();
    setCandidates({812, 97});
    EXPECT_EQ(model->selectedRAMTargetPIDs().size(), 2);
}

TEST_F(RAMConfirmationTest, OptimiseSendsAscendingIdentifiersAndKeepsTheSelection) {
    setCandidates({812, 97, 5003});
    // Three pids are ticked and nothing is busy, so the argument alone decides between these two
    // calls.
    EXPECT_FALSE(model->canRunRAMOptimization(true));
    EXPECT_TRUE(model->canRunRAMOptimization(false));
    model->setRamOptimizationBusy(true);
    EXPECT_FALSE(model->canRunRAMOptimization(false));
    model->setRamOptimizationBusy(false);
    model->setShowRAMAggressiveConfirm(true);
    model->optimizeSelectedRAMTargets();
    ASSERT_EQ(runs.size(), 1);
    // The candidates were listed as 812, 97, 5003; the run receives them sorted by number.
    EXPECT_EQ(runs.first(), (QList<int>{97, 812, 5003}));
    EXPECT_FALSE(model->showRAMAggressiveConfirm());
    EXPECT_EQ(model->selectedRAMTargetPIDs().size(), 3);
    // A ticked pid that left the list adds no memory.
    model->setSelectedRAMTargetPIDs({97, 4242});
    EXPECT_EQ(model->selectedRAMTargetsMemoryMB(), 97);
}

TEST_F(RAMConfirmationTest, RowsShowThePidAndTheCommand) {
    RAMOptimizationCandidateList list{{7, u"Safari"_s, u"/Applications/Safari.app/Contents/MacOS/Safari"_s, 900}, {8, u"node"_s, {}, 300}};
    model->setRamOptimizationCandidates(list);
    model->ramSheetAppeared();
    const QVariantList rows = model->ramCandidateRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(u"detail"_s).toString(), u"PID 7 \u2022 /Applications/Safari.app/Contents/MacOS/Safari"_s);
    EXPECT_EQ(rows[1].toMap().value(u"detail"_s).toString(), u"PID 8"_s);
    EXPECT_EQ(rows[1].toMap().value(u"detailHelp"_s).toString(), u"PID 8"_s);
    EXPECT_EQ(rows[0].toMap().value(u"memoryText"_s).toString(), u"900 MB"_s);
    EXPECT_TRUE(model->isRAMTargetSelected(7));
    language = u"fr"_s;  // French units in the French window, as the startup items' column
    // French puts a no-break space (U+00A0) before the unit, where the English text has an
    // ordinary one, so the two strings differ by more than the unit.
    EXPECT_EQ(model->ramCandidateRows()[0].toMap().value(u"memoryText"_s).toString(), u"900\u00A0Mo"_s);
}

}  // namespace
