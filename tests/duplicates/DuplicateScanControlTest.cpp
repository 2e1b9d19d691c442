/*
 * Drives the scan control of DuplicatesModel without reading any files to compare: a
 * ScriptedEngine stands in for the scan, reports given steps and returns given groups. The tests
 * start, grant, cancel and restart scans, then compare the busy flag, progress, status text and
 * log with what is expected. A gate can hold the engine inside a call, which fixes the order of
 * events between the scan and the test. Tests that need a root in fast mode create ~/Documents
 * first and remove it at the end.
 */
#include "tests/duplicates/DuplicatesModelTestSupport.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QSemaphore>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::HomeTree;
using velmoras::test::LogLine;
using velmoras::test::ModelHarness;

namespace {

// Compares the text alone, so lines count whatever their flag is.
int count(const ModelHarness& h, const QString& text) {
    const std::vector<LogLine> lines = h.log();
    return int(std::count_if(lines.begin(), lines.end(), [&text](const LogLine& l) { return l.text == text; }));
}

// The items carry no dates, so path order decides which file is kept: /x/new comes before /x/old.
DuplicateGroup groupOf(const QString& hash, qint64 size, const QStringList& paths) {
    DuplicateGroup g{hash, size, {}};
    for (const QString& p : paths) g.items.append({p, size, std::nullopt, std::nullopt});
    return g;
}

// A scan engine a test drives: each call reports the scripted steps (moving the fake clock
// first) and returns the scripted groups, optionally waiting for the test to let it finish.
struct ScriptedEngine {
    struct Step {
        qint64 clockMs;
        QString text;
        double fraction;
    };
    std::vector<Step> steps;
    QList<DuplicateGroup> groups;
    std::shared_ptr<QSemaphore> gate;  // when set, each call waits for one release
    // Shared, because make() copies the whole struct into the returned function: the test reads
    // the count through its own object. It is atomic because the test polls it while a call may be
    // running.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    // A plain list without a lock, so a test must read it only after the run has ended, as after
    // waitIdle().
    std::shared_ptr<QStringList> roots = std::make_shared<QStringList>();

    DuplicatesModel::ScanEngine make(ModelHarness& h) const {
        // Steps, groups and gate are copied here, so a later change to engine.groups has no effect
        // until make() is called again. The harness is held by reference and must outlive the
        // call.
        return [*this, &h](const DuplicateScanRequest& request, const DuplicateScanProgress& progress,
                           const std::function<bool()>& isCancelled) {
            ++*calls;
            *roots = request.roots;
            for (const Step& s : steps) {
                h.setClockMs(s.clockMs);
                progress(s.text, s.fraction);
            }
            // The wait comes after the steps, so their reports can be seen while the call is held,
            // and before the question about cancelling, so a cancel made during the wait is
            // noticed. A held call blocks its thread until the test releases the gate.
            if (gate) gate->acquire();
            if (isCancelled()) return DuplicateScanResult{};
            return DuplicateScanResult{groups, {}};
        };
    }
};

// With these settings the scan takes the existing user folders as its roots and needs no grant, so
// a test must create one of them before it starts a scan.
ModelHarness& fastUserDocuments(ModelHarness& h) {
    h.model->setDuplicateScanMode(DuplicateScanMode::fast);
    h.model->setDuplicateLocationFilter(DuplicateLocationFilter::userDocuments);
    return h;
}

TEST(DuplicateScanControlTest, ModeIsPersistedAndOnlyItsTwoTextsSelectIt) {
    ModelHarness h;
    h.model->setDuplicateScanMode(u"fast"_s);
    EXPECT_EQ(h.model->duplicateScanMode(), DuplicateScanMode::fast);
    EXPECT_EQ(SettingsStore::standard().stringValue(duplicateScanModeDefaultsKey), u"fast"_s);
    // The text is compared with its case: "Full" is not known, and the mode stays as it was.
    h.model->setDuplicateScanMode(u"Full"_s);
    EXPECT_EQ(h.model->duplicateScanMode(), DuplicateScanMode::fast);
    h.model->setDuplicateScanMode(u"full"_s);
    EXPECT_EQ(h.model->duplicateScanMode(), DuplicateScanMode::full);
    EXPECT_EQ(h.model->duplicateStatusText(), u"Full mode: authorize user folders to avoid repeated prompts."_s);
    EXPECT_TRUE(h.log().empty());
}

TEST(DuplicateScanControlTest, RootsByModeAndLocation) {
    ModelHarness h;
    const QString home = QDir::homePath();
    QDir().mkpath(home + u"/Documents"_s);
    QDir().mkpath(home + u"/Pictures"_s);
    // Fast mode: the existing user folders only with userDocuments (there are no base roots here).
    DuplicateScanRoots roots = h.model->duplicateScanRoots(DuplicateScanMode::fast, DuplicateLocationFilter::userDocuments);
    // Of the six standard folders only these two exist here, so the others are left out.
    EXPECT_EQ(roots.roots, (QStringList{home + u"/Documents"_s, home + u"/Pictures"_s}));
    EXPECT_FALSE(roots.needsAuthorization);
    EXPECT_TRUE(h.model->duplicateScanRoots(DuplicateScanMode::fast, DuplicateLocationFilter::all).roots.isEmpty());
    // Full mode: the granted folders, each once.
    roots = h.model->duplicateScanRoots(DuplicateScanMode::full, DuplicateLocationFilter::all);
    EXPECT_TRUE(roots.needsAuthorization);
    // The trailing slash does not make a second folder: the two texts give one root.
    h.model->grantDuplicateUserFolders({home + u"/Pictures"_s, home + u"/Pictures/"_s});
    roots = h.model->duplicateScanRoots(DuplicateScanMode::full, DuplicateLocationFilter::all);
    EXPECT_FALSE(roots.needsAuthorization);
    EXPECT_EQ(roots.roots, QStringList{home + u"/Pictures"_s});
    // Fast scans take these folders as roots whenever they exist, so they must not be left behind
    // for other tests.
    QDir(home + u"/Documents"_s).removeRecursively();
    QDir(home + u"/Pictures"_s).removeRecursively();
}

TEST(DuplicateScanControlTest, FullModeWithoutGrantAsksThenReportsTheMissingAccess) {
    ModelHarness h;
    ScriptedEngine engine;
    h.model->setScanEngine(engine.make(h));
    h.model->startDuplicateScan();
    // The start is waiting for the user's answer: the model already counts as busy, although the
    // engine has not been called.
    EXPECT_TRUE(h.model->duplicateGrantSheetShown());
    EXPECT_TRUE(h.model->duplicateScanBusy());
    h.model->cancelDuplicateUserFolderGrant();
    EXPECT_FALSE(h.model->duplicateGrantSheetShown());
    const QString required =
        u"User-folder access is required. Please click 'Authorize folders', then run analysis again."_s;
    // Refusing the grant logs two lines in this order: the refusal itself, then the reason why the
    // waiting start ends. The second text also stays as the status.
    const std::vector<LogLine> expected{{u"User-folder authorization cancelled."_s, true}, {required, true}};
    EXPECT_EQ(h.log(), expected);
    EXPECT_FALSE(h.model->duplicateScanBusy());
    EXPECT_EQ(h.model->duplicateScanProgress(), 0);
    EXPECT_EQ(h.model->duplicateStatusText(), required);
    EXPECT_EQ(*engine.calls, 0);
}

TEST(DuplicateScanControlTest, AGrantResumesTheWaitingStart) {
    ModelHarness h;
    HomeTree tree;
    QDir().mkpath(tree.path(u"Docs"_s));
    ScriptedEngine engine;
    h.model->setScanEngine(engine.make(h));
    h.model->startDuplicateScan();
    ASSERT_TRUE(h.model->duplicateGrantSheetShown());
    // The grant alone carries on with the waiting start; startDuplicateScan() is not called a
    // second time.
    h.model->grantDuplicateUserFolders({tree.path(u"Docs"_s)});
    ASSERT_TRUE(h.waitIdle());
    EXPECT_EQ(*engine.calls, 1);
    EXPECT_EQ(*engine.roots, QStringList{tree.path(u"Docs"_s)});
    EXPECT_EQ(h.model->duplicateStatusText(), u"No duplicate found."_s);
}

TEST(DuplicateScanControlTest, NoRootIsReported) {
    ModelHarness h;
    h.model->setDuplicateScanMode(DuplicateScanMode::fast);
    h.model->setDuplicateLocationFilter(DuplicateLocationFilter::all);
    // Fast mode with this filter uses the base roots only, and there are none here, so the start
    // ends at once without asking for a grant.
    h.model->startDuplicateScan();
    EXPECT_FALSE(h.model->duplicateScanBusy());
    EXPECT_EQ(h.model->duplicateStatusText(), u"No scan folder available."_s);
    EXPECT_EQ(h.log(), (std::vector<LogLine>{{u"No scan folder available."_s, true}}));
}

TEST(DuplicateScanControlTest, CompletedScansPublishGroupsKeepersAndTexts) {
    ModelHarness h;
    QDir().mkpath(QDir::homePath() + u"/Documents"_s);
    fastUserDocuments(h);
    ScriptedEngine engine;
    // One spare copy of 1000 bytes and two of 500 make 1000 + 2 * 500 = 2000 bytes, the "2 KB" of
    // the log line, and 2 + 3 paths make its 5 files.
    engine.groups = {groupOf(u"aa"_s, 1000, {u"/x/new"_s, u"/x/old"_s}), groupOf(u"bb"_s, 500, {u"/y/1"_s, u"/y/2"_s, u"/y/3"_s})};
    h.model->setScanEngine(engine.make(h));
    h.model->startDuplicateScan();
    EXPECT_TRUE(h.model->duplicateScanBusy());
    // These values are set before startDuplicateScan() returns; no events have been processed yet.
    EXPECT_EQ(h.model->duplicateScanProgress(), 0.02);
    EXPECT_EQ(h.model->duplicateStatusText(), u"Preparing duplicate scan…"_s);
    // A second start while it runs changes nothing and logs nothing.
    h.model->startDuplicateScan();
    ASSERT_TRUE(h.waitIdle());
    EXPECT_EQ(*engine.calls, 1);
    EXPECT_EQ(h.model->duplicateGroups(), engine.groups);
    // A group's key is its hash and size joined by a colon, and its value is the path to keep.
    EXPECT_EQ(h.model->duplicateKeepers(), (TextMap{{u"aa:1000"_s, u"/x/new"_s}, {u"bb:500"_s, u"/y/1"_s}}));
    EXPECT_EQ(h.model->duplicateScanProgress(), 1.0);
    EXPECT_TRUE(h.model->duplicateLastScanDate().has_value());
    EXPECT_EQ(h.model->duplicateStatusText(), u"2 duplicate group(s) found"_s);
    EXPECT_EQ(h.log(), (std::vector<LogLine>{{u"Duplicate scan (fast) completed: 2 group(s), 5 files, 2 KB reclaimable."_s, false}}));

    engine.groups.clear();
    h.clearLog();
    // The model still holds the function with the old groups, so the emptied list needs a new one.
    h.model->setScanEngine(engine.make(h));
    h.model->startDuplicateScan();
    ASSERT_TRUE(h.waitIdle());
    // A scan without a result goes back to 0, whereas one with groups stays at 1.0.
    EXPECT_EQ(h.model->duplicateScanProgress(), 0);
    EXPECT_TRUE(h.model->duplicateKeepers().isEmpty());
    EXPECT_EQ(h.model->duplicateStatusText(), u"No duplicate found."_s);
    EXPECT_EQ(h.log(), (std::vector<LogLine>{{u"Duplicate scan completed: no duplicate found."_s, false}}));
    QDir(QDir::homePath() + u"/Documents"_s).removeRecursively();
}

TEST(DuplicateScanControlTest, ReportsCloserThanATenthOfASecondAreDropped) {
    ModelHarness h;
    QDir().mkpath(QDir::homePath() + u"/Documents"_s);
    fastUserDocuments(h);
    h.setClockMs(10000);
    ScriptedEngine engine;
    // Holds the engine after its last step; otherwise the text of the finished scan could replace
    // "last" before the test sees it.
    engine.gate = std::make_shared<QSemaphore>();
    // The task starts at 10 s: 10.05 s is too early, 10.12 s is shown, 10.17 s dropped, 10.30 s shown.
    engine.steps = {{10050, u"early"_s, 0.05}, {10120, u"shown"_s, 0.1}, {10170, u"dropped"_s, 0.2}, {10300, u"last"_s, 0.5}};
    h.model->setScanEngine(engine.make(h));
    std::vector<QString> seen;
    // Notes each text as it is published. The final text alone would not show whether a dropped
    // report had appeared for a moment.
    QObject::connect(h.model.get(), &DuplicatesModel::duplicateStatusTextChanged, h.model.get(),
                     [&] { seen.push_back(h.model->duplicateStatusText()); });
    h.model->startDuplicateScan();
    ASSERT_TRUE(test::waitUntil([&] { return h.model->duplicateStatusText() == u"last"_s; }));
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), u"early"_s) == seen.end());
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), u"dropped"_s) == seen.end());
    EXPECT_EQ(h.model->duplicateScanProgress(), 0.5);
    engine.gate->release();
    ASSERT_TRUE(h.waitIdle());
    EXPECT_EQ(h.model->duplicateStatusText(), u"No duplicate found."_s);
    QDir(QDir::homePath() + u"/Documents"_s).removeRecursively();
}

// Each run is held at its gate while the test cancels it, so the cancel comes before the engine
// has returned anything. Two ends are compared: a cancelled run with no successor logs its
// cancellation a second time when it winds down, while a run replaced by a newer one ends without
// a word.
TEST(DuplicateScanControlTest, CancelLogsTwiceAndAStaleWindDownNeverTouchesANewerScan) {
    ModelHarness h;
    QDir().mkpath(QDir::homePath() + u"/Documents"_s);
    fastUserDocuments(h);
    ScriptedEngine first;
    first.gate = std::make_shared<QSemaphore>();
    first.groups = {groupOf(u"old"_s, 10, {u"/o/1"_s, u"/o/2"_s})};
    h.model->setScanEngine(first.make(h));

    h.model->cancelDuplicateScan();  // idle: nothing
    EXPECT_TRUE(h.log().empty());

    // Cancelled and left to wind down: the cancellation is logged now and once more at the end.
    h.model->startDuplicateScan();
    // Without this wait the cancel could come before the engine is entered, and the test would not
    // cover a run that is still at work.
    ASSERT_TRUE(test::waitUntil([&] { return *first.calls == 1; }));
    h.model->cancelDuplicateScan();
    EXPECT_FALSE(h.model->duplicateScanBusy());
    EXPECT_EQ(h.model->duplicateStatusText(), u"Duplicate scan cancelled."_s);
    first.gate->release();
    // The busy flag fell with the cancel itself, so it cannot show when the engine has returned;
    // this flag can.
    ASSERT_TRUE(test::waitUntil([&] { return !h.model->duplicateScanWorkRunning(); }));
    EXPECT_EQ(count(h, u"Duplicate scan cancelled."_s), 2);
    EXPECT_TRUE(h.model->duplicateGroups().isEmpty());

    // Cancelled, then a new start at once: accepted, and the old run's end changes nothing.
    h.clearLog();
    *first.calls = 0;
    h.model->startDuplicateScan();
    // The model's function shares this counter, which was set back to 0, so reaching 1 again means
    // that the new run has entered the engine.
    ASSERT_TRUE(test::waitUntil([&] { return *first.calls == 1; }));
    h.model->cancelDuplicateScan();
    ScriptedEngine second;
    second.gate = std::make_shared<QSemaphore>();
    second.groups = {groupOf(u"new"_s, 20, {u"/n/1"_s, u"/n/2"_s})};
    h.model->setScanEngine(second.make(h));
    h.model->startDuplicateScan();
    EXPECT_TRUE(h.model->duplicateScanBusy());
    ASSERT_TRUE(test::waitUntil([&] { return *second.calls == 1; }));
    first.gate->release();  // the superseded run ends first
    // Gives the end of the old run a chance to be delivered. The new run is still held at its own
    // gate, so a change of status here could only come from the old one.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(h.model->duplicateScanBusy());
    EXPECT_EQ(h.model->duplicateStatusText(), u"Preparing duplicate scan…"_s);
    second.gate->release();
    ASSERT_TRUE(h.waitIdle());
    EXPECT_EQ(h.model->duplicateGroups(), second.groups);
    // Only the cancel itself was logged; the second line that the first part of the test saw is
    // missing for a replaced run.
    EXPECT_EQ(count(h, u"Duplicate scan cancelled."_s), 1);
    QDir(QDir::homePath() + u"/Documents"_s).removeRecursively();
}

TEST(DuplicateScanControlTest, TabLeaveClearsResultsUnlessAScanRuns) {
    ModelHarness h;
    h.model->setDuplicateGroups({groupOf(u"aa"_s, 1, {u"/a"_s, u"/b"_s})});
    // Set by hand, with no scan behind it, to show that the flag alone keeps the results when the
    // tab is left.
    h.model->setDuplicateScanBusy(true);
    h.model->resetDuplicatesOnTabLeave();
    EXPECT_EQ(h.model->duplicateGroups().size(), 1);
    h.model->setDuplicateScanBusy(false);
    h.model->resetDuplicatesOnTabLeave();
    EXPECT_TRUE(h.model->duplicateGroups().isEmpty());
    EXPECT_FALSE(h.model->duplicateLastScanDate().has_value());
}

}  // namespace
