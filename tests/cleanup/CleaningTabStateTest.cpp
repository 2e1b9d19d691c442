/*
 * Drives the cleaning tab's state through the scan states its model publishes, and checks what the
 * screen would show at each point. Most tests fill in the results first, publish the states of a
 * run in order, then move a manual scheduler forward, so delays are checked to the millisecond
 * without waiting. The fixture's log and restart fake record what leaves the tab. Tests about the
 * administrator session also bind a fake admin object, whose signal they emit by hand after
 * changing its flag. The applications card test builds its own model instead, because it needs a
 * custom listing operation.
 */
#include "Velmoras/cleanup/CleaningTabState.h"
#include "tests/cleanup/CleaningScreenFakes.h"
#include "tests/support/FakeSystemRestart.h"
#include "tests/support/ManualDelayScheduler.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "tests/core/jobs/JobTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using C = ScanCategory;
using Ms = std::chrono::milliseconds;

// Each item takes the category's flag, so the selected bytes are either items * size or 0. A test
// that wants a partial selection edits the items afterwards.
ScanCategoryResult result(C category, bool selected, int items = 1, qint64 size = 1000) {
    ScanCategoryResult r;
    r.category = category;
    r.isSelected = selected;
    // The index in the path keeps the items of a category distinct.
    for (int i = 0; i < items; ++i)
        r.items.append(ScanItem(u"/nowhere/"_s + rawValue(category) + QString::number(i), size, category, selected));
    return r;
}

// The raw value serves as the card's id and also as the category text in the published states,
// which is how a state is matched to its card.
QString id(C category) { return rawValue(category); }

// A tab state on a cleanup model whose published state the test sets directly.
class TabFixture : public testing::Test {
protected:
    // The scheduler, the restart object and the home path are set before the model is bound, so
    // they are in place for whatever the binding sets off.
    TabFixture() {
        FeatureContext context;
        // Capturing this is fine because the model that may call it belongs to the fixture and
        // goes away with it.
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        // The model's language is fixed to English here, while tests switch the tab's own texts
        // with setFrench.
        context.languageCode = [] { return u"en"_s; };
        model = std::make_unique<CleanupModel>(context);
        state.setScheduler(scheduler);
        state.setSystemRestart(restart);
        state.setHomePath(u"/home/ann"_s);
        state.setCleanup(model.get());
    }

    // Publishes a state without running a scan. The tests check the tab right after this call, so
    // its reaction has to be immediate apart from scheduled steps.
    void publish(const ScanState& s) { model->setScanState(s); }
    void results(QList<ScanCategoryResult> list) { model->setScanResults(std::move(list)); }

    // Shared with the tab state, so a test can move forward the very delays the tab has queued.
    std::shared_ptr<test::ManualDelayScheduler> scheduler = std::make_shared<test::ManualDelayScheduler>();
    std::shared_ptr<test::FakeSystemRestart> restart = std::make_shared<test::FakeSystemRestart>();
    // Each entry holds the line and whether it was logged as an error.
    QList<std::pair<QString, bool>> log;
    std::unique_ptr<CleanupModel> model;
    // Declared after the model so that it is destroyed first: members go in reverse order, and the
    // state holds a plain pointer to the model.
    CleaningTabState state;
};

// --- Inline progress row -------------------------------------------------------------------------

TEST_F(TabFixture, InlineRowFollowsScanningAndCleaningAndIgnoresBlankCategories) {
    // The label is trimmed before it is looked up and translated, and a progress of 1.7 is held at
    // 1.
    publish(ScanState::scanning(1.7, u"  Logs utilisateur \n"_s));
    EXPECT_EQ(state.scanInlineCategoryLabel(), u"User logs"_s);
    EXPECT_DOUBLE_EQ(state.scanInlineCategoryProgress(), 1.0);
    // A blank category is no news, so the row keeps its previous label instead of going empty.
    publish(ScanState::scanning(0.3, u"   "_s));
    EXPECT_EQ(state.scanInlineCategoryLabel(), u"User logs"_s);
    // Unknown text is shown as it is, and a negative progress is held at 0.
    publish(ScanState::scanning(-2, u"Custom step"_s));
    EXPECT_EQ(state.scanInlineCategoryLabel(), u"Custom step"_s);
    EXPECT_DOUBLE_EQ(state.scanInlineCategoryProgress(), 0.0);

    results({result(C::userCaches, true)});
    publish(ScanState::cleaning(0.1, id(C::userCaches)));
    // During a cleaning the row follows the progress inside the category, 0.4, and not the 0.1 of
    // the whole run.
    model->setScanCleaningCategoryProgress(0.4);
    EXPECT_DOUBLE_EQ(state.scanInlineCategoryProgress(), 0.4);
    // NaN must end as 0 here, since it would otherwise reach the bar and the percentage.
    model->setScanCleaningCategoryProgress(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(state.scanInlineCategoryProgress(), 0.0);
    EXPECT_EQ(state.scanInlinePercentText(), u"0%"_s);
}

// The end of a cleaning pins the row at 100% with its check and keeps it for 900 ms before
// clearing it.
TEST_F(TabFixture, DoneTransitionShowsTheCheckThenLeavesAfterNineTenths) {
    results({result(C::userCaches, true)});
    publish(ScanState::cleaning(0.5, id(C::userCaches)));
    publish(ScanState::cleanCompleted(1000));
    EXPECT_TRUE(state.scanInlineCategoryDone());
    EXPECT_EQ(state.scanInlinePercentText(), u"100%"_s);
    model->setScanCleaningCategoryProgress(0.2);  // no longer moves the row
    EXPECT_DOUBLE_EQ(state.scanInlineCategoryProgress(), 1.0);
    // One millisecond short of the delay the label must still be there; the next one clears it.
    scheduler->advance(Ms(899));
    EXPECT_FALSE(state.scanInlineCategoryLabel().isEmpty());
    scheduler->advance(Ms(1));
    EXPECT_TRUE(state.scanInlineCategoryLabel().isEmpty());
    EXPECT_FALSE(state.scanInlineCategoryDone());
}

// The clearing was due at 900 ms and the new scan arrives at 400. Were it still queued, it would
// wipe the label of the scan that has just begun, which is why the test runs on to 1400 ms.
TEST_F(TabFixture, ANewSyncCancelsTheDoneTransition) {
    results({result(C::userCaches, true)});
    publish(ScanState::cleaning(0.5, id(C::userCaches)));
    publish(ScanState::cleanCompleted(1000));
    scheduler->advance(Ms(400));
    publish(ScanState::scanning(0.1, id(C::userLogs)));
    EXPECT_FALSE(state.hasInlineTransition());
    scheduler->advance(Ms(1000));
    EXPECT_EQ(state.scanInlineCategoryLabel(), u"User logs"_s);
}

// --- Card removal --------------------------------------------------------------------------------

TEST_F(TabFixture, CleaningMovesTheActiveCardThroughItsThreeSteps) {
    // Two selected cards and one that isn't, so the run shows both who leaves at once and who
    // leaves when its turn is over.
    results({result(C::userCaches, true), result(C::userLogs, true), result(C::systemLogs, false)});
    publish(ScanState::completed(3000, 1));
    publish(ScanState::cleaning(0, id(C::userCaches)));
    // Unselected cards leave the layout while cleaning.
    EXPECT_FALSE(state.isScanCategoryCardShown(id(C::systemLogs), false));
    EXPECT_EQ(state.standardCards()->categoryIds(), (QStringList{id(C::userCaches), id(C::userLogs)}));
    // Progress inside the same category is published many times in a run, so only a change of
    // category may start a removal.
    publish(ScanState::cleaning(0.1, id(C::userCaches)));  // same category again: nothing starts
    EXPECT_TRUE(state.scanZeroedCategoryIDs().isEmpty());

    // Moving on to the next category means the previous one is finished. Its card is zeroed at
    // once, hidden after 420 ms and taken out of the list another 340 ms later, 760 ms in all.
    publish(ScanState::cleaning(0.5, id(C::userLogs)));
    EXPECT_EQ(state.scanZeroedCategoryIDs(), QStringList{id(C::userCaches)});
    scheduler->advance(Ms(419));
    EXPECT_TRUE(state.scanHiddenCategoryIDs().isEmpty());
    scheduler->advance(Ms(1));
    EXPECT_EQ(state.scanHiddenCategoryIDs(), QStringList{id(C::userCaches)});
    scheduler->advance(Ms(340));
    EXPECT_EQ(state.scanRemovedCategoryIDs(), QStringList{id(C::userCaches)});
    EXPECT_EQ(state.standardCards()->categoryIds(), QStringList{id(C::userLogs)});
    // A removed category never becomes active again in the run.
    publish(ScanState::cleaning(0.7, id(C::userCaches)));
    EXPECT_EQ(state.scanActiveCleaningCategoryId(), id(C::userLogs));
}

struct StaggerCase {
    const char* name;
    int resultCount;
    QList<int> startMs;  // when each card's removal starts
};

// Mixes the parameter in through the interface class, because TestWithParam has testing::Test as a
// base of its own and TabFixture already brings one.
class StaggerTest : public TabFixture, public testing::WithParamInterface<StaggerCase> {};

// The first removal starts 80 ms after the end of the run and each further one 60 ms later, which
// gives 80, 140, 200 and 260 for four cards.
TEST_P(StaggerTest, CleanCompletedStaggersEveryRemainingCard) {
    const StaggerCase& c = GetParam();
    static const C categories[] = {C::userCaches, C::userLogs, C::systemLogs, C::crashReports};
    QList<ScanCategoryResult> list;
    // Every second card is unselected, so the test also shows that those left out of the cleaning
    // go away too.
    for (int i = 0; i < c.resultCount; ++i) list.append(result(categories[i], i % 2 == 0));
    results(list);
    publish(ScanState::completed(1, 1));
    publish(ScanState::cleanCompleted(0));
    qint64 now = 0;
    for (int i = 0; i < c.startMs.size(); ++i) {
        // Moves to one millisecond before the card's start, counted from the previous one: for the
        // third card that is 200 - 1 - 140 = 59. The single step after the check then reaches the
        // start itself.
        scheduler->advance(Ms(c.startMs[i] - 1 - now));
        EXPECT_FALSE(state.isZeroed(id(categories[i]))) << i;
        scheduler->advance(Ms(1));
        EXPECT_TRUE(state.isZeroed(id(categories[i]))) << i;
        now = c.startMs[i];
    }
    // Starting a removal only zeroes the card; this lets the later hiding and removing steps run
    // for all of them.
    scheduler->runAll();
    EXPECT_EQ(state.scanRemovedCategoryIDs().size(), c.resultCount);
    EXPECT_EQ(state.standardCards()->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Timings, StaggerTest,
                         testing::Values(StaggerCase{"one", 1, {80}}, StaggerCase{"three", 3, {80, 140, 200}},
                                         StaggerCase{"four", 4, {80, 140, 200, 260}}),
                         [](const auto& info) { return std::string(info.param.name); });

// 500 ms lies between hiding at 420 and removal at 760, so one step is still queued when the reset
// comes. Clearing the marks alone would not be enough, as that step would remove the card
// afterwards.
TEST_F(TabFixture, AResetHalfASecondIntoARemovalCancelsItsLastStep) {
    results({result(C::userCaches, true)});
    state.animateScanCardRemoval(id(C::userCaches));
    // A second call for a card already on its way must not add it twice.
    state.animateScanCardRemoval(id(C::userCaches));  // twice: inserted once
    scheduler->advance(Ms(500));
    EXPECT_TRUE(state.isZeroed(id(C::userCaches)));
    EXPECT_TRUE(state.isHidden(id(C::userCaches)));
    state.resetScanCardAnimationState();
    EXPECT_FALSE(state.isZeroed(id(C::userCaches)));
    scheduler->runAll();
    EXPECT_TRUE(state.scanRemovedCategoryIDs().isEmpty());
    EXPECT_EQ(state.standardCards()->count(), 1);
}

TEST_F(TabFixture, ANewScanDropsPendingStaggeredRemovals) {
    results({result(C::userCaches, true), result(C::userLogs, true)});
    publish(ScanState::completed(1, 1));
    publish(ScanState::cleanCompleted(0));
    // At this point the first card's removal has started (80 ms) and the second's hasn't (140 ms),
    // so the new scan has to drop both a half-done removal and one still waiting.
    scheduler->advance(Ms(100));
    publish(ScanState::scanning(0, id(C::userLogs)));
    scheduler->runAll();
    EXPECT_TRUE(state.scanRemovedCategoryIDs().isEmpty());
    // With fresh results both cards show again, so no mark from the previous run has stayed
    // behind.
    results({result(C::userCaches, true), result(C::userLogs, true)});
    publish(ScanState::completed(1, 1));
    EXPECT_EQ(state.standardCards()->count(), 2);
}

// --- Restart offer -------------------------------------------------------------------------------

struct RestartCase {
    const char* name;
    // The first entry is also published as the category being cleaned, so the list must not be
    // empty.
    QList<C> selected;
    bool offered;
};

class RestartOfferTest : public TabFixture, public testing::WithParamInterface<RestartCase> {};

TEST_P(RestartOfferTest, OfferedOnceAfterThreeHundredFiftyMilliseconds) {
    QList<ScanCategoryResult> list{result(C::userCaches, false), result(C::spotlightIndex, false)};
    // Sets only the category flags and leaves the items unselected, so the selection of this run
    // is described by category.
    for (ScanCategoryResult& r : list) r.isSelected = GetParam().selected.contains(r.category);
    results(list);
    publish(ScanState::completed(1, 1));
    publish(ScanState::cleaning(0, id(GetParam().selected.first())));
    publish(ScanState::cleanCompleted(10));
    // The offer is delayed by 350 ms. Just before that the sheet must be closed in every case;
    // just after, it opens only if the selection held a category that calls for a restart.
    scheduler->advance(Ms(349));
    EXPECT_FALSE(model->showRestartAfterCleanupSheet());
    scheduler->advance(Ms(1));
    EXPECT_EQ(model->showRestartAfterCleanupSheet(), GetParam().offered);

    state.restartLater();
    // A second end of run with another byte count, handed straight to the handler. Having chosen
    // later, the user must not be asked again for the same run.
    state.handleScanStateChange(ScanState::cleanCompleted(20));  // published again
    scheduler->runAll();
    EXPECT_FALSE(model->showRestartAfterCleanupSheet());
}

INSTANTIATE_TEST_SUITE_P(Runs, RestartOfferTest,
                         testing::Values(RestartCase{"standardOnly", {C::userCaches}, false},
                                         RestartCase{"withSpotlight", {C::userCaches, C::spotlightIndex}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sheet closes before anything is known about the outcome, and a restart that starts normally
// leaves no line in the log.
TEST_F(TabFixture, RestartNowClosesTheSheetAndLogsOnlyAFailedStart) {
    model->setShowRestartAfterCleanupSheet(true);
    state.restartNow();
    EXPECT_FALSE(model->showRestartAfterCleanupSheet());
    EXPECT_EQ(restart->requests, 1);
    EXPECT_TRUE(log.isEmpty());

    // Makes the fake report that the restart couldn't start, so the next call has to log the
    // manual way in the tab's language, flagged as an error.
    restart->started = false;
    state.setFrench(true);
    state.restartNow();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].first,
              u"Impossible de lancer le redémarrage automatique. Redémarrez manuellement depuis le menu Apple."_s);
    EXPECT_TRUE(log[0].second);
}

// --- The applications card ------------------------------------------------------------------------

QString applicationsCardValue(const CleaningTabState& state) {
    // The card is looked up by its id, so the order of the overview cards doesn't matter here.
    for (const QVariant& card : state.overviewCards()) {
        const QVariantMap map = card.toMap();
        if (map.value(u"id"_s).toString() == u"applications"_s) return map.value(u"value"_s).toString();
    }
    // An empty string and not "0", so a missing card can't be mistaken for a count of zero.
    return {};
}

// The screen shown before its model is bound (the window's first frame), then the uninstaller's
// list emptied after the screen appeared (its tab left for this one): the card still counts
// what is installed, never 0.
TEST(CleaningApplicationsCardTest, CountsTheInventoryWhateverTheOrderOfBindingAndLeaving) {
    FeatureContext context;
    context.languageCode = [] { return u"en"_s; };
    // Atomic so that the count stays valid to read here even if the listing runs on another
    // thread.
    std::atomic<int> reads = 0;
    CleanupOperations operations;
    // Each call counts as one reading of the inventory and gives three paths, hence the "3"
    // expected on the card.
    operations.installedApplicationPaths = [&reads] {
        ++reads;
        return QStringList{u"/usr/share/applications/a.desktop"_s, u"/home/ann/.local/share/applications/b.desktop"_s,
                           u"/usr/share/applications/c.desktop"_s};
    };
    CleanupModel model(context, operations);
    CleaningTabState state;
    state.setSystemRestart(std::make_shared<test::FakeSystemRestart>());
    state.setHomePath(u"/home/ann"_s);
    // The tab doesn't take the paths from the model by itself in this test; this connection passes
    // each new list on, including an emptied one.
    QObject::connect(&model, &CleanupModel::installedAppPathsChanged, &state,
                     [&] { state.setInstalledAppPaths(model.installedAppPaths()); });

    // The screen appears with no model to ask, so nothing can be listed yet. The tab has to
    // remember that it is visible, since the binding that follows must start the listing.
    state.handleSmartCleaningAppear();
    EXPECT_EQ(reads.load(), 0);
    state.setCleanup(&model);
    // The listing doesn't have to be finished when the binding returns, so the test waits for the
    // card to reach its value.
    ASSERT_TRUE(test::pumpUntil([&] { return applicationsCardValue(state) == u"3"_s; }));
    EXPECT_EQ(reads.load(), 1);

    // Emptied while the screen is visible: the tab must notice the loss and list once more, which
    // makes the second reading.
    model.setInstalledAppPaths({});  // the uninstaller's tab was left after this screen appeared
    ASSERT_TRUE(test::pumpUntil([&] { return applicationsCardValue(state) == u"3"_s; }));
    EXPECT_EQ(reads.load(), 2);

    // Leaving comes before the emptying this time. The bounded wait then has to run out without a
    // third reading, and the card keeps the 0 it was given.
    state.handleSmartCleaningDisappear();
    model.setInstalledAppPaths({});  // hidden: nothing is listed until the screen shows again
    EXPECT_FALSE(test::pumpUntil([&] { return reads.load() > 2; }, 200));
    EXPECT_EQ(applicationsCardValue(state), u"0"_s);
}

// --- Actions and screen rules ----------------------------------------------------------------------

TEST_F(TabFixture, AnalyseStartsTheScanAfterTheDelayAndLeavingTheTabResetsTheVisit) {
    state.startAnalysis();
    // The flag is set at once, ahead of the scan. It already swaps the overview grid for the
    // gauge, which reads 0% and no longer the disk use.
    EXPECT_TRUE(model->hasStartedScanOnce());
    EXPECT_FALSE(state.showsOverviewGrid());
    EXPECT_EQ(state.gaugeValueText(), u"0%"_s);
    // The scan itself waits 450 ms in the scheduler; time isn't moved forward here, so it doesn't
    // run.
    EXPECT_EQ(scheduler->nextDelayMs(), 450);
    // Leaving the tab ends the visit, and the overview comes back as it was before the first scan.
    state.resetForTabLeave();
    EXPECT_TRUE(state.showsOverviewGrid());
}

TEST_F(TabFixture, CardButtonsDoNothingWhileCleaning) {
    results({result(C::userCaches, true, 2)});
    publish(ScanState::cleaning(0, id(C::userCaches)));
    // Both actions are ignored while a cleaning runs: the category stays selected and no detail
    // sheet opens, so the selection can't change under the run.
    state.toggleCategory(id(C::userCaches));
    state.openCategoryDetail(id(C::userCaches));
    EXPECT_TRUE(model->scanResults().first().isSelected);
    EXPECT_TRUE(model->selectedScanCategoryDetail().isEmpty());
    const QVariantMap card = state.cardData(0);
    // The card being cleaned shows a spinner where its selection mark was, with the 0.9 opacity of
    // the active card.
    EXPECT_EQ(card.value(u"selectionMark"_s).toString(), u"spinner"_s);
    EXPECT_DOUBLE_EQ(card.value(u"opacity"_s).toDouble(), 0.9);
}

TEST_F(TabFixture, DetailSheetFollowsTheLiveResultAndSelectsAll) {
    // Five items, of which the second and fourth are then selected: 2 of 5, and 2 * 1000 = 2000
    // bytes in the header.
    QList<ScanCategoryResult> list{result(C::userLogs, false, 5)};
    list[0].items[1].isSelected = true;
    list[0].items[3].isSelected = true;
    // Set by hand because the helper derived it from an empty selection, and the flag has to match
    // the items selected above.
    list[0].isSelected = true;
    results(list);
    publish(ScanState::completed(5000, 1));
    state.openCategoryDetail(id(C::userLogs));
    EXPECT_TRUE(state.detailFound());
    EXPECT_EQ(state.detailItems()->count(), 5);
    EXPECT_EQ(state.detailHeaderText(), u"2 / 5 selected — "_s + ByteCountFormatter::fileSize(2000, false));
    state.setFrench(true);
    EXPECT_EQ(state.detailHeaderText(), u"2 / 5 sélectionnés — "_s + ByteCountFormatter::fileSize(2000, true));
    EXPECT_EQ(state.detailFooterCount(), u"2 éléments à supprimer"_s);

    // The sheet has no selection of its own: a toggle goes into the model's results and the sheet
    // reads it back from there.
    state.toggleDetailItem(0);
    EXPECT_TRUE(model->scanResults().first().items[0].isSelected);
    // Clearing every item must also clear the category's flag, or the card would still count as
    // selected with nothing in it.
    state.selectAllDetailItems(false);
    EXPECT_EQ(model->selectedCleanupItemCount(), 0);
    EXPECT_FALSE(model->scanResults().first().isSelected);
    EXPECT_EQ(state.detailFooterCount(), u"0 élément à supprimer"_s);

    results({});  // a new analysis took the category away
    // The sheet may still be open when its category disappears, so it reports that nothing was
    // found and lists no rows instead of keeping the old ones.
    EXPECT_FALSE(state.detailFound());
    EXPECT_EQ(state.detailItems()->count(), 0);
}

TEST_F(TabFixture, CardGroupsKeepTheResultsOrder) {
    // The two groups alternate on purpose: each list must pick out its own cards and still keep
    // their relative order.
    results({result(C::largeFiles, true), result(C::userCaches, true), result(C::coreDuet, true), result(C::userLogs, false)});
    publish(ScanState::completed(1, 1));
    EXPECT_EQ(state.standardCards()->categoryIds(), (QStringList{id(C::userCaches), id(C::userLogs)}));
    EXPECT_EQ(state.advancedCards()->categoryIds(), (QStringList{id(C::largeFiles), id(C::coreDuet)}));
    // The index follows the results and not a group: 2 is the Core Duet card and 0 the large
    // files, which sit with the advanced cards without being maintenance.
    EXPECT_TRUE(state.cardData(2).value(u"isMaintenance"_s).toBool());
    EXPECT_FALSE(state.cardData(0).value(u"isMaintenance"_s).toBool());
    EXPECT_TRUE(state.showsSelectionTotals());
    EXPECT_TRUE(state.cleanButtonEnabled());
}

}  // namespace
}  // namespace velmoras

namespace velmoras {
namespace {

// The header's recoverable figure and the clean button read one sum: the selection's.
TEST_F(TabFixture, HeaderAndCleanButtonShowTheSameTotal) {
    // Two unselected items of 34 bytes, so selecting both gives 68.
    QList<ScanCategoryResult> list{result(C::downloads, false, 2, 34)};
    results(list);
    // The state carries 0 bytes and isn't published again below. The header can therefore reach 68
    // only by reading the selection, while the duration of 1.5 seconds still comes from the state.
    publish(ScanState::completed(0, 1.5));  // nothing preselected when the scan ended
    EXPECT_EQ(state.subtitle(), ByteCountFormatter::fileSize(0, false) + u" recoverable space • 1.5s"_s);
    model->setCleanupItemSelected(id(C::downloads), model->scanResults().first().items[0].id, true);
    model->setCleanupItemSelected(id(C::downloads), model->scanResults().first().items[1].id, true);
    const QString total = ByteCountFormatter::fileSize(68, false);
    EXPECT_EQ(state.subtitle(), total + u" recoverable space • 1.5s"_s);
    EXPECT_EQ(state.cleanButtonText(), CleaningScreenTexts::cleanButtonText(68, false));
    EXPECT_EQ(state.selectedTotalText(), total);
}

TEST_F(TabFixture, AfterARunTheHeaderSaysWhatWasNotCleaned) {
    // Set before the end of the run is published, so the first header already includes it.
    model->setCleaningItemsNotCleaned(2);
    publish(ScanState::cleanCompleted(4096));
    EXPECT_EQ(state.subtitle(), ByteCountFormatter::fileSize(4096, false) + u" reclaimed • 2 item(s) not cleaned"_s);
    state.setFrench(true);
    EXPECT_EQ(state.subtitle(), ByteCountFormatter::fileSize(4096, true) + u" libéré(s) • 2 élément(s) non nettoyé(s)"_s);
    // A change of this count alone must refresh the header: with nothing left over, the wording
    // returns to plain success without a new state.
    model->setCleaningItemsNotCleaned(0);
    EXPECT_EQ(state.subtitle(), ByteCountFormatter::fileSize(4096, true) + u" libéré(s) avec succès"_s);
}

}  // namespace
}  // namespace velmoras

namespace velmoras {
namespace {

// The system categories are cleaned through the administrator session: their cards say so
// while none is open, and stop saying it once one is.
TEST_F(TabFixture, SystemCardsSayTheyNeedTheAdministratorSession) {
    test::FakeAdminState admin;
    state.setAdmin(&admin);
    results({result(C::systemCaches, true), result(C::tempFiles, true)});
    publish(ScanState::completed(2000, 1));
    // Reads the card again at each call, so the same index can be checked before and after the
    // session opens.
    const auto noteOf = [&](int index) { return state.cardData(index).value(u"note"_s).toString(); };
    EXPECT_EQ(noteOf(0), CleaningScreenTexts::administratorSessionNote(false));
    EXPECT_TRUE(state.cardData(0).value(u"noteIsWarning"_s).toBool());
#ifndef Q_OS_MACOS
    EXPECT_TRUE(noteOf(1).isEmpty());  // the user's own temporary files need no session here
#endif
    // The fake's flag is a plain field, so changing it tells no one; the signal below is what
    // makes the tab look again.
    admin.adminSessionActive = true;
    Q_EMIT admin.adminSessionActiveChanged();
    EXPECT_TRUE(noteOf(0).isEmpty());
}

// The confirmation of a selection that holds categories cleaned through the administrator session
// while none is open says so, names them, offers to open the session and, when the user cleans
// anyway, leaves them out (the log names them). Once the session is open it says nothing more.
TEST_F(TabFixture, TheConfirmationSaysWhatNeedsTheAdministratorSession) {
    test::FakeAdminState admin;
    state.setAdmin(&admin);
    // Two items of 835,000,000 bytes and one of 1,000 add up to the 1,670,001,000 published next.
    results({result(C::systemCaches, true, 2, 835'000'000), result(C::userLogs, true)});
    publish(ScanState::completed(1'670'001'000, 1));
    EXPECT_TRUE(state.cleanConfirmationNeedsAdmin());
    EXPECT_EQ(state.cleanConfirmationAdminNote(),
              u"System caches: needs an administrator session, which is not open. Open it to clean them; otherwise they are "
              u"left out and the rest is cleaned."_s);
    const QVariantList rows = state.cleanConfirmationRows();
    ASSERT_EQ(rows.size(), 2);
    // The rows keep the order of the results, and each carries its own flag, so the sheet can mark
    // just the categories concerned.
    EXPECT_EQ(rows[0].toMap().value(u"categoryId"_s).toString(), id(C::systemCaches));
    EXPECT_TRUE(rows[0].toMap().value(u"needsAdmin"_s).toBool());
    EXPECT_FALSE(rows[1].toMap().value(u"needsAdmin"_s).toBool());
    state.setFrench(true);
    EXPECT_EQ(state.cleanConfirmationAdminNote(),
              u"Caches système : nécessite une session administrateur, qui n'est pas ouverte. Ouvrez-la pour les nettoyer ; "
              u"sinon, ils sont laissés de côté et le reste est nettoyé."_s);
    state.setFrench(false);

    state.openAdministratorSession();
    // Opening the session is only a request to the admin object. The note stays until the session
    // is reported as active, which the test does separately.
    EXPECT_EQ(admin.activations, 1);
    int changes = 0;
    QObject::connect(&state, &CleaningTabState::screenChanged, [&] { ++changes; });
    admin.adminSessionActive = true;
    Q_EMIT admin.adminSessionActiveChanged();
    // At least one notification is asked for and not an exact number, since one session change may
    // refresh several parts of the screen.
    EXPECT_GE(changes, 1);  // the open sheet follows the session
    EXPECT_FALSE(state.cleanConfirmationNeedsAdmin());
    EXPECT_TRUE(state.cleanConfirmationAdminNote().isEmpty());
    EXPECT_FALSE(state.cleanConfirmationRows()[0].toMap().value(u"needsAdmin"_s).toBool());
}

// System caches selected while no administrator session is open: the clean leaves them out, so
// the clean button and the confirmation's heading count only the rest, in both languages; once
// the session is open they count everything.
TEST_F(TabFixture, TheCleanButtonAndTheHeadingCountOnlyWhatTheCleanTakes) {
    test::FakeAdminState admin;
    state.setAdmin(&admin);
    // 1776 * 945,000 = 1,678,320,000 bytes need the session and 2 * 7,100,000 = 14,200,000 don't;
    // together they make the 1,692,520,000 published below.
    results({result(C::systemCaches, true, 1776, 945'000), result(C::userLogs, true, 2, 7'100'000)});
    publish(ScanState::completed(1'692'520'000, 1));
    // The cast keeps the product in 64 bits, the width of the model's sum.
    const qint64 all = 1776 * qint64(945'000) + 14'200'000;
    EXPECT_EQ(model->selectedCleanupBytes(), all);
    EXPECT_EQ(state.cleanButtonText(), u"Clean "_s + ByteCountFormatter::fileSize(14'200'000, false));
    EXPECT_EQ(state.cleanConfirmationSummary(), u"2 item(s) — "_s + ByteCountFormatter::fileSize(14'200'000, false));
    state.setFrench(true);
    EXPECT_EQ(state.cleanButtonText(), u"Nettoyer "_s + ByteCountFormatter::fileSize(14'200'000, true));
    EXPECT_EQ(state.cleanConfirmationSummary(), u"2 élément(s) — "_s + ByteCountFormatter::fileSize(14'200'000, true));
    state.setFrench(false);
    // What is selected stays what it is.
    EXPECT_EQ(state.selectedTotalText(), ByteCountFormatter::fileSize(all, false));
    // 1776 + 2: the selection still counts everything, although the button and the heading count 2
    // items.
    EXPECT_EQ(state.selectedItemCount(), 1778);

    admin.adminSessionActive = true;
    Q_EMIT admin.adminSessionActiveChanged();
    EXPECT_EQ(state.cleanButtonText(), u"Clean "_s + ByteCountFormatter::fileSize(all, false));
    EXPECT_EQ(state.cleanConfirmationSummary(), u"1778 item(s) — "_s + ByteCountFormatter::fileSize(all, false));
}

// Finishing an interrupted run emptied the Trash only: the line under the freed figure says
// what it emptied, and a cleaning run's own line comes back with the next run.
TEST_F(TabFixture, AFinishedInterruptedRunSaysWhatItEmptied) {
    // The emptied 50,000 bytes differ from the 70,000 published as freed, so a line that showed
    // the wrong one of the two would fail.
    model->setInterruptedCleaningEmptiedCount(2);
    model->setInterruptedCleaningEmptiedBytes(50'000);
    model->setInterruptedCleaningFinished(true);
    publish(ScanState::cleanCompleted(70'000));
    EXPECT_EQ(state.interruptedCleaningFinishedText(),
              u"Interrupted cleaning finished: 2 item(s) emptied from the Trash ("_s + ByteCountFormatter::fileSize(50'000, false) + u")"_s);
    // The two lines exclude each other: while the interrupted run's text shows, the usual one
    // stays empty, yet the gauge still counts as complete.
    EXPECT_TRUE(state.gaugeDoneText().isEmpty());
    EXPECT_TRUE(state.gaugeDoneComplete());
    state.setFrench(true);
    EXPECT_EQ(state.interruptedCleaningFinishedText(), u"Nettoyage interrompu terminé : 2 élément(s) vidé(s) de la corbeille ("_s +
                                                           ByteCountFormatter::fileSize(50'000, true) + u")"_s);
    state.setFrench(false);
    // Only while that cleaned state shows.
    publish(ScanState::idle());
    EXPECT_TRUE(state.interruptedCleaningFinishedText().isEmpty());
    publish(ScanState::cleanCompleted(70'000));
    // Clearing the flag while the same state is published brings back the line of an ordinary run.
    model->setInterruptedCleaningFinished(false);
    EXPECT_TRUE(state.interruptedCleaningFinishedText().isEmpty());
    EXPECT_EQ(state.gaugeDoneText(), u"Everything was cleaned successfully"_s);
}

TEST_F(TabFixture, CleaningWithoutTheSessionLeavesItsCategoriesOut) {
    test::FakeAdminState admin;
    state.setAdmin(&admin);
    // Both selected categories need the session, so leaving them out leaves nothing to clean.
    results({result(C::systemCaches, true), result(C::systemLogs, true)});
    publish(ScanState::completed(2000, 1));
    model->setShowCleanConfirm(true);
    // Drops anything logged while the test was being set up, so the count below covers the
    // confirmation alone.
    log.clear();
    state.confirmClean();
    EXPECT_FALSE(model->showCleanConfirm());
    // Nothing else was selected: no run starts, and the log says what was left out.
    ASSERT_EQ(log.size(), 1);
    // The names are joined in the order of the results. The entry isn't flagged as an error,
    // because skipping them is what the confirmation announced.
    EXPECT_EQ(log[0].first, u"Left out (administrator session not open): System caches, System logs"_s);
    EXPECT_FALSE(log[0].second);
    // The sheet has closed but no cleaning may begin, since it would run through an empty
    // selection.
    EXPECT_NE(model->scanState().kind, ScanState::Kind::cleaning);
}

}  // namespace
}  // namespace velmoras
