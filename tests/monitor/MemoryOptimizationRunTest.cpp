// The memory model's optimisation run and startup audit, over scripted engines.
#include "Velmoras/monitor/MemoryModel.h"
#include "Velmoras/monitor/engine/RAMOptimizationProtocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace Qt::StringLiterals;

namespace {

// Plays back a prepared run: the lines go to the handler one by one, as from a live command, and
// then the result is returned. The arguments are kept so that a test can see what the model passed
// on.
class ScriptedOptimizer final : public MemoryOptimizer {
public:
    CommandResult previewResult{0, {}, {}};
    QStringList runLines;
    CommandResult runResult{0, {}, {}};
    QList<QList<qint64>> runs;
    QList<bool> dryRuns;

    CommandResult preview() override { return previewResult; }
    CommandResult run(const QList<qint64>& pids, bool dryRun, const OptimizerLineHandler& onLine) override {
        runs.append(pids);
        dryRuns.append(dryRun);
        for (const QString& line : runLines) onLine(line, false);
        CommandResult r = runResult;
        // The output is rebuilt from the same lines, so the streamed text and the final result
        // cannot disagree.
        r.output = runLines.join(u'\n');
        return r;
    }
    // This fixed text is expected in the log between the title and the first line of the run.
    QString runDescription(const QList<qint64>&) const override { return u"plan"_s; }
};

class ScriptedAuditor final : public StartupItemsAuditor {
public:
    QList<StartupItem> items;
    // Counting the audits shows both that a second scan request is ignored and that a successful
    // switch starts a new audit.
    int audits = 0;
    QList<std::pair<QString, bool>> switches;
    // nullopt reports success, following the return value of setItemEnabled.
    std::optional<QString> switchError;
    QList<StartupItem> audit() override {
        ++audits;
        return items;
    }
    std::optional<QString> setItemEnabled(const StartupItem& item, bool enabled) override {
        switches.append({item.itemId, enabled});
        return switchError;
    }
};

class MemoryRunTest : public ::testing::Test {
protected:
    QList<std::pair<QString, bool>> log;
    QString language = u"en"_s;
    // Stands for the application-wide "running" flag. The model reads and sets it through the two
    // callbacks given in SetUp, so a test can also raise it to imitate another execution.
    bool appRunning = false;
    bool dryRun = false;
    std::shared_ptr<ScriptedOptimizer> optimizer = std::make_shared<ScriptedOptimizer>();
    std::shared_ptr<ScriptedAuditor> auditor = std::make_shared<ScriptedAuditor>();
    // Declared before the model and therefore destroyed after it, so the pool pointer in the
    // model's context stays valid for the model's whole life.
    JobPool pool{2};
    std::unique_ptr<MemoryModel> model;

    void SetUp() override {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [this] { return language; };
        context.jobPool = &pool;
        model = std::make_unique<MemoryModel>(context);
        // The scripted engines are shared with the model, so the tests can still change and
        // inspect them afterwards. The flags are passed as callbacks, so a change made during a
        // test takes effect.
        model->setServices({optimizer, auditor, [this] { return appRunning; }, [this](bool r) { appRunning = r; },
                            [this] { return dryRun; }});
    }
    // Jobs must finish and their queued results be delivered while the fixture's members still
    // exist, since the callbacks refer to them.
    void TearDown() override {
        pool.waitForDone(5000);
        QCoreApplication::processEvents();
    }
    // The model's results arrive through the event loop, so merely sleeping would not let the busy
    // flags change. Events are processed until the condition holds or 5 seconds have passed.
    template <class Condition>
    bool waitFor(Condition done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The condition is evaluated once more, so a result that arrives in the last round still
        // counts and a timeout returns false.
        return done();
    }
    QStringList logLines() const {
        QStringList out;
        for (const auto& [line, error] : log) out.append(line);
        return out;
    }
    // A failed ASSERT here leaves this helper, not the calling test, which then continues with its
    // own checks.
    void runToEnd(const QList<int>& pids) {
        model->runRAMOptimization(pids);
        ASSERT_TRUE(waitFor([this] { return !model->ramOptimizationBusy(); }));
    }
};

TEST_F(MemoryRunTest, PreviewMessages) {
    optimizer->previewResult = CommandResult{0, {}, {}};
    model->previewRAMOptimization();
    // The busy flag is raised before the call returns; this is what lets the second call be
    // ignored.
    EXPECT_TRUE(model->ramOptimizationPreviewBusy());
    model->previewRAMOptimization();  // ignored while one runs
    ASSERT_TRUE(waitFor([this] { return !model->ramOptimizationPreviewBusy(); }));
    // Exit code 0 without a candidate is not a failure, so the message says that nothing is
    // targeted. The same empty output with exit code 1 gives the "could not prepare" message
    // further down.
    EXPECT_EQ(model->ramOptimizationPreviewError(), u"No heavy process currently targeted."_s);

    optimizer->previewResult = CommandResult{1, ramPreviewLine(9, 300, u"a"_s, u"b"_s), u"partial"_s};
    model->previewRAMOptimization();
    ASSERT_TRUE(waitFor([this] { return !model->ramOptimizationPreviewBusy(); }));
    EXPECT_EQ(model->ramOptimizationCandidates().size(), 1) << "a failed preview still yields what it printed";
    EXPECT_TRUE(model->ramOptimizationPreviewError().isEmpty());

    language = u"fr"_s;
    optimizer->previewResult = CommandResult{1, {}, {}};
    model->previewRAMOptimization();
    ASSERT_TRUE(waitFor([this] { return !model->ramOptimizationPreviewBusy(); }));
    EXPECT_EQ(model->ramOptimizationPreviewError(), u"Impossible de préparer la liste des processus."_s);
    EXPECT_TRUE(log.isEmpty()) << "the preview writes nothing to the log";
}

TEST_F(MemoryRunTest, RunKeepsPidsAboveOneAppliesItsMarkersAndReportsTheGain) {
    optimizer->runLines = {ramMarkerLine(u"PROGRESS", u"0.5"_s), ramMarkerLine(u"STATUS", u"STOP_HEAVY_USER_PROCESSES"_s),
                           u"Stop signal sent: x (PID 731)"_s, ramMarkerLine(u"BEFORE", u"1000000000"_s),
                           ramMarkerLine(u"AFTER", u"1500000000"_s), ramMarkerLine(u"SWAP_BEFORE", u"0"_s),
                           ramMarkerLine(u"SWAP_AFTER", u"0"_s)};
    model->runRAMOptimization({0, 1, 731});
    EXPECT_TRUE(model->ramOptimizationBusy());
    // 0.02 is set as the run starts, before any marker has arrived, so the bar is visibly under
    // way.
    EXPECT_DOUBLE_EQ(model->ramOptimizationProgress(), 0.02);
    EXPECT_TRUE(appRunning);
    ASSERT_TRUE(waitFor([this] { return !model->ramOptimizationBusy(); }));
    // 0 and 1 are removed before the optimizer is called: on Unix systems, signalling pid 0
    // reaches the caller's own process group, and pid 1 is the system's first process.
    EXPECT_EQ(optimizer->runs, (QList<QList<qint64>>{{731}}));
    EXPECT_FALSE(appRunning);
    // Success sets the progress to the end, even though the last marker said 0.5.
    EXPECT_DOUBLE_EQ(model->ramOptimizationProgress(), 1.0);
    // The gain is AFTER minus BEFORE, 1500000000 - 1000000000 bytes, shown in decimal units as 500
    // MB.
    EXPECT_EQ(model->ramOptimizationFreedBytes(), 500000000);
    EXPECT_EQ(model->ramOptimizationStatus(), u"Optimization completed. RAM reclaimed: 500 MB"_s);
    EXPECT_TRUE(model->ramOptimizationLastRun().has_value());
    const QStringList lines = logLines();
    EXPECT_EQ(lines, (QStringList{u"=== Aggressive RAM optimization ==="_s, u"plan"_s, u"Stop signal sent: x (PID 731)"_s,
                                  u"Completed: Aggressive RAM optimization"_s, u"Optimization completed. RAM reclaimed: 500 MB"_s}))
        << "marker lines never reach the log";
}

TEST_F(MemoryRunTest, SwapOnlyGainAndSmallGain) {
    optimizer->runLines = {ramMarkerLine(u"BEFORE", u"2000"_s), ramMarkerLine(u"AFTER", u"1000"_s),
                           ramMarkerLine(u"SWAP_BEFORE", u"2048"_s), ramMarkerLine(u"SWAP_AFTER", u"1024"_s)};
    language = u"fr"_s;
    runToEnd({5});
    // AFTER is below BEFORE, and the loss is reported as 0 instead of -1000. The message then
    // turns to swap, whose markers are in megabytes: 1024 - 2048 = -1024.
    EXPECT_EQ(model->ramOptimizationFreedBytes(), 0);
    EXPECT_EQ(model->ramOptimizationStatus(), u"Optimisation terminée. Swap réduit: -1024\u00A0Mo"_s);
    optimizer->runLines = {};
    language = u"en"_s;
    runToEnd({5});
    // Without markers the gain is unknown, not 0. This also shows that the 0 from the previous run
    // has been cleared.
    EXPECT_FALSE(model->ramOptimizationFreedBytes().has_value());
    EXPECT_EQ(model->ramOptimizationStatus(), u"Optimization completed. Gain is small (normal: the system keeps useful memory cached)."_s);
}

TEST_F(MemoryRunTest, FailureIsReportedAfterTheRunnersLine) {
    optimizer->runResult.exitCode = 3;
    runToEnd({5});
    // A failed run takes the progress back to 0, yet it still counts as the last run.
    EXPECT_DOUBLE_EQ(model->ramOptimizationProgress(), 0.0);
    EXPECT_TRUE(model->ramOptimizationLastRun().has_value());
    EXPECT_EQ(model->ramOptimizationStatus(), u"RAM optimization failed (code 3)."_s);
    ASSERT_GE(log.size(), 2);
    // Two error lines are expected in this order: the general failure line with the exit code,
    // then the model's own status, which is also what the screen shows.
    EXPECT_EQ(log[log.size() - 2], std::pair(u"Failure Aggressive RAM optimization (code 3)"_s, true));
    EXPECT_EQ(log.last(), std::pair(u"RAM optimization failed (code 3)."_s, true));
}

TEST_F(MemoryRunTest, RefusedWhileAnotherRunIsActiveAndDryRunIsPassedOn) {
    appRunning = true;
    model->runRAMOptimization({5});
    EXPECT_FALSE(model->ramOptimizationBusy());
    EXPECT_EQ(log.last(), std::pair(u"An execution is already running."_s, true));
    EXPECT_TRUE(optimizer->runs.isEmpty());
    appRunning = false;
    dryRun = true;
    runToEnd({5});
    // A dry run still reaches the optimizer, which has to honour the flag itself. The single entry
    // also confirms that the refused attempt never got there.
    EXPECT_EQ(optimizer->dryRuns, QList<bool>{true});
}

TEST_F(MemoryRunTest, StartupAuditPublishesAndSwitchingAuditsAgain) {
    StartupItem item;
    item.entry.label = u"sync"_s;
    item.itemId = u"sync.desktop"_s;
    item.kind = StartupItemKind::autostartEntry;
    item.canToggle = true;
    StartupItem shared = item;
    // The copy carries the id of the first item, and the switch below looks items up by id, so it
    // needs one of its own.
    shared.entry.id = QUuid::createUuid();
    shared.canToggle = false;
    auditor->items = {item, shared};
    model->startStartupAgentsScan();
    model->startStartupAgentsScan();  // one audit only
    EXPECT_TRUE(model->zombieScanBusy());
    ASSERT_TRUE(waitFor([this] { return !model->zombieScanBusy(); }));
    EXPECT_EQ(auditor->audits, 1);
    ASSERT_EQ(model->zombieApps().size(), 2);

    model->setStartupItemEnabled(shared.entry.id.toString(QUuid::WithoutBraces), false);
    // An item that cannot be toggled is refused before the auditor is called.
    EXPECT_TRUE(auditor->switches.isEmpty());
    model->setStartupItemEnabled(item.entry.id.toString(QUuid::WithoutBraces), false);
    // Waiting for the busy flag alone could succeed before the second audit has begun, so the
    // audit count is part of the condition.
    ASSERT_TRUE(waitFor([this] { return auditor->audits == 2 && !model->zombieScanBusy(); }));
    // The model is addressed by the entry's id, but the auditor receives the item with its own
    // itemId.
    EXPECT_EQ(auditor->switches, (QList<std::pair<QString, bool>>{{u"sync.desktop"_s, false}}));
    EXPECT_EQ(log.last().first, u"Disabled at startup: sync"_s);

    dryRun = true;
    model->setStartupItemEnabled(item.entry.id.toString(QUuid::WithoutBraces), true);
    EXPECT_EQ(auditor->switches.size(), 1) << "dry run only logs";
    EXPECT_TRUE(log.last().first.startsWith(u"[DRY-RUN] "_s));
}

}  // namespace
