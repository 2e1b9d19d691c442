// The uninstaller's scan flows on a fake engine: residual scan with its compatibility retry,
// trace search, Homebrew scan, cancellation, a replaced run, the inventory refresh and the
// progress display.
#include "Velmoras/uninstall/UninstallerModel.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ManualDelayScheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

namespace Native = DeepUninstallNative;

// Builds what the engine would hand back for one finished scan: the raw output with its phase
// line, count and target block, and beside it the same targets as a ready list. An exit code other
// than 0 can still carry targets, which the retry test relies on.
Native::ModeResult scanResult(int exitCode, const QStringList& targets, const QString& error = {}) {
    QStringList out = {DeepUninstallJournal::phase1Line, u"Targets found: "_s + QString::number(targets.size()),
                       DeepUninstallJournal::targetsBegin};
    out << targets << DeepUninstallJournal::targetsEnd;
    return {{exitCode, out.join(u'\n'), error}, targets};
}

struct LogLine {
    QString text;
    bool error;
};

// Drives a real model whose slow operations are replaced by lambdas the tests steer. Two
// semaphores stop the work at chosen points: hold inside a queued scan step, gate inside the
// Homebrew lookups. The tests look at the busy state while work is stopped, release a permit, then
// wait for the end before reading results.
class UninstallerScanFlow : public ::testing::Test {
protected:
    UninstallerScanFlow() {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [] { return u"en"_s; };
        context.jobPool = &pool;
        model = std::make_unique<UninstallerModel>(context);
        UninstallerModel::ScanOperations operations;
        // Each call records the identity it was given and takes the next queued step, so tests can
        // check how the model asked as well as what it did with the answer.
        operations.scan = [this](const Native::Identity& identity, const Native::LineCallback& onLine) {
            std::function<Native::ModeResult(const Native::Identity&)> step;
            {
                // The lock covers only the shared lists and ends before the step runs. A step may
                // block on hold, and a replacing run must still be able to get its own step
                // meanwhile.
                std::lock_guard lock(mutex);
                identities.append(identity);
                // With no step queued the call acts as a scan that succeeded and found nothing;
                // takeFirst must not be called on an empty list.
                step = steps.isEmpty() ? std::function<Native::ModeResult(const Native::Identity&)>() : steps.takeFirst();
            }
            onLine(DeepUninstallJournal::phase1Line, false);
            // Sent to check the filter: the successful scan test compares the whole log, and this
            // line must not be in it.
            onLine(u"not a progress line"_s, false);
            Native::ModeResult result = step ? step(identity) : scanResult(0, {});
            return result;
        };
        // Waits for one gate permit per call, then answers with a single path made from the token,
        // so "tool" gives /opt/homebrew/Caskroom/tool.
        operations.homebrewTracePaths = [this](InstalledAppInstallSource::Kind, const QString& token, const QString&,
                                               const QString&) {
            gate.acquire();
            return QStringList({u"/opt/homebrew/Caskroom/"_s + token});
        };
        operations.interruptRunningProcess = [this] { ++interrupts; };
        operations.setIsRunning = [this](bool running) { isRunning = running; };
        operations.userHome = [] { return u"/home/u"_s; };
        operations.scheduler = scheduler;
        // The clock follows the manual scheduler, so advancing the scheduler moves the tick timers
        // and the elapsed seconds together, with no real waiting.
        operations.now = [this] { return QDateTime::fromMSecsSinceEpoch(scheduler->nowMs(), Qt::UTC); };
        // First phase of a refresh: returns the prepared list at once and leaves one size in the
        // cache, which the refresh test looks for in the model afterwards.
        operations.collectApplications = [this](BundleSizeCache& cache) {
            cache.insert(u"/apps/a.app"_s, 10);
            return phaseOne;
        };
        // Second phase of a refresh: held at the gate so a test can see the first list published
        // on its own. It then adds one formula and returns the counts as casks first, formulas
        // second.
        operations.mergeHomebrew = [this](QList<InstalledApp>& list, BundleSizeCache&) {
            gate.acquire();
            list.append(app(u"wget"_s, u"/opt/homebrew/Cellar/wget"_s, InstalledAppInstallSource::homebrewFormula(u"wget"_s)));
            ++mergesDone;
            return std::pair<int, int>{0, 1};
        };
        model->setScanOperations(std::move(operations));
        UninstallerModel::QuitOperations quit;
        quit.applications = running;
        model->setQuitOperations(std::move(quit));
    }
    // The permits come first because a worker blocked on a semaphore would never let the waits
    // below finish. The waits are needed because members are destroyed in reverse order: gate,
    // steps and mutex go before the model and the pool, so work still running would touch dead
    // objects.
    ~UninstallerScanFlow() override {
        gate.release(100);
        hold.release(100);
        model->deepUninstallSlot().waitForIdle(5000);
        pool.waitForDone();
    }

    // The bundle ID comes from the lowercased name and the id adds the path: "Tool" gives
    // com.example.tool, and two apps of one name at different paths keep distinct ids.
    static InstalledApp app(const QString& name, const QString& path,
                            InstalledAppInstallSource source = InstalledAppInstallSource::regular()) {
        InstalledApp a;
        a.name = name;
        a.path = path;
        a.bundleID = u"com.example."_s + name.toLower();
        a.id = a.bundleID + path;
        a.installSource = source;
        return a;
    }
    void addStep(std::function<Native::ModeResult(const Native::Identity&)> step) {
        std::lock_guard lock(mutex);
        steps.append(std::move(step));
    }
    // A run counts as over only when the slot is idle and the model has also dropped its task.
    // Tests assert this before they read results.
    bool settle() {
        return test::waitUntil([this] { return !model->deepUninstallSlot().isRunning() && !model->deepUninstallTask; });
    }
    // Keeps the model's order, so comparing with a list checks the sorting as well as the content.
    QStringList residualPaths() const {
        QStringList paths;
        for (const UninstallCandidate& c : model->appResiduals()) paths.append(c.path);
        return paths;
    }
    QStringList lines(bool errorsOnly = false) const {
        QStringList out;
        for (const LogLine& line : log) {
            if (!errorsOnly || line.error) out.append(line.text);
        }
        return out;
    }

    // Blocked runs and the runs that replace them need threads of their own.
    JobPool pool{4};
    // Blocks a scan step that acquires it, to keep a run in flight while the test cancels or
    // replaces it.
    QSemaphore hold;
    std::shared_ptr<test::ManualDelayScheduler> scheduler = std::make_shared<test::ManualDelayScheduler>();
    std::shared_ptr<FakeRunningApplications> running = std::make_shared<FakeRunningApplications>();
    std::unique_ptr<UninstallerModel> model;
    QList<LogLine> log;
    std::mutex mutex;
    // Answers for the coming scan calls, first in, first out; guarded by mutex, like identities.
    QList<std::function<Native::ModeResult(const Native::Identity&)>> steps;
    QList<Native::Identity> identities;
    // Blocks the Homebrew lookup and the second phase of a refresh; each call uses up one permit.
    QSemaphore gate;
    QList<InstalledApp> phaseOne;
    int interrupts = 0;
    bool isRunning = false;
    // Atomic because the merge raises it off the test thread while the test polls it.
    std::atomic<int> mergesDone{0};
};

TEST_F(UninstallerScanFlow, ASuccessfulScanPublishesEveryTraceSelectedWithTheBundleFirst) {
    test::FixtureTree tree;
    const QString bundle = tree.makeDir(u"Tool.app"_s);
    // Given out of order, with a doubled and a trailing slash: "/z//a/" must come out as /z/a,
    // ahead of /z/b and after the bundle. The bundle is a real folder here; the tests that use a
    // path under /nowhere expect no bundle entry.
    addStep([](const Native::Identity&) { return scanResult(0, {u"/z/b"_s, u"/z//a/"_s}); });
    model->scanSelectedAppResiduals(app(u"Tool"_s, bundle));
    // Read before any waiting: the busy state must already be set when the call returns.
    EXPECT_TRUE(model->isScanning());
    EXPECT_TRUE(model->uninstallBusy());
    EXPECT_TRUE(isRunning);
    EXPECT_EQ(model->uninstallStatusText(), u"Scan and verification of files/folders to remove"_s);
    ASSERT_TRUE(settle());
    EXPECT_EQ(residualPaths(), QStringList({bundle, u"/z/a"_s, u"/z/b"_s}));
    EXPECT_EQ(model->selectedResidualPaths().size(), 3);
    EXPECT_EQ(model->selectedUninstallPaths(), model->selectedResidualPaths());
    EXPECT_EQ(model->uninstallCandidates(), model->appResiduals());
    EXPECT_FALSE(model->isScanning());
    EXPECT_FALSE(isRunning);
    EXPECT_EQ(model->uninstallProgress(), 1.0);
    EXPECT_EQ(lines(), QStringList({u"=== Deep scan Tool ==="_s, u"Phase 1/3: app identification"_s, u"Deep scan Tool: 3 item(s) detected."_s}));
    ASSERT_EQ(identities.size(), 1);
    EXPECT_EQ(identities[0].appPath, bundle);
    EXPECT_EQ(identities[0].bundleIDs, QStringList({u"com.example.tool"_s}));
    // The first attempt is strict and, unless the extended scan is switched on, uses the fast
    // profile.
    EXPECT_TRUE(identities[0].strictIdentity);
    EXPECT_EQ(identities[0].scanProfile, Native::ScanProfile::fast);
}

// Both attempts report an error code, yet each found a path. Finding anything makes the whole scan
// a success, so both paths are published and the progress ends at 1.0, while the two errors stay
// in the log.
TEST_F(UninstallerScanFlow, AFailedStrictScanRetriesInCompatibilityModeAndMergesWhatBothFound) {
    addStep([](const Native::Identity&) { return scanResult(1, {u"/a"_s}, u"boom"_s); });
    addStep([](const Native::Identity&) { return scanResult(2, {u"/b"_s}, u"again"_s); });
    model->setUninstallExtendedScan(true);
    model->scanSelectedAppResiduals(app(u"Tool"_s, u"/nowhere/Tool.app"_s));
    ASSERT_TRUE(settle());
    EXPECT_EQ(residualPaths(), QStringList({u"/a"_s, u"/b"_s}));
    EXPECT_EQ(lines(true), QStringList({u"Strict scan Tool: code 1: boom"_s, u"Compatibility scan warning Tool: code 2: again"_s}));
    EXPECT_EQ(model->uninstallProgress(), 1.0);
    ASSERT_EQ(identities.size(), 2);
    // The retry drops the path and the bundle IDs and allows fuzzy patterns. The chosen profile
    // still applies to it.
    EXPECT_FALSE(identities[1].strictIdentity);
    EXPECT_TRUE(identities[1].allowFuzzyPattern);
    EXPECT_TRUE(identities[1].appPath.isEmpty());
    EXPECT_TRUE(identities[1].bundleIDs.isEmpty());
    EXPECT_EQ(identities[1].scanProfile, Native::ScanProfile::extended);
}

// With nothing found by either attempt there is nothing to publish: a closing failure line follows
// the two errors, and the progress falls back to 0.0 instead of ending at 1.0.
TEST_F(UninstallerScanFlow, TwoFailedScansThatFindNothingEndAsAFailure) {
    addStep([](const Native::Identity&) { return scanResult(1, {}, u"boom"_s); });
    addStep([](const Native::Identity&) { return scanResult(1, {}, u"again"_s); });
    model->scanSelectedAppResiduals(app(u"Tool"_s, u"/nowhere/Tool.app"_s));
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(true), QStringList({u"Strict scan Tool: code 1: boom"_s, u"Compatibility scan Tool: code 1: again"_s,
                                       u"Deep scan failed for Tool."_s}));
    EXPECT_TRUE(model->appResiduals().isEmpty());
    EXPECT_EQ(model->uninstallProgress(), 0.0);
    EXPECT_FALSE(model->uninstallBusy());
}

// The refusal happens inside the call, so the log is checked without waiting. The app stays
// selected although no scan starts.
TEST_F(UninstallerScanFlow, ASystemApplicationIsRefusedButSelected) {
    model->scanSelectedAppResiduals(app(u"Mail"_s, u"/System/Applications/Mail.app"_s));
    EXPECT_EQ(lines(true), QStringList({u"Uninstall blocked: protected system app (/System/Applications/Mail.app)."_s}));
    ASSERT_TRUE(model->selectedAppToUninstall().has_value());
    EXPECT_FALSE(model->isScanning());
    // This path only leads to /System once ".." and the double slash are resolved, so the check
    // has to work on the cleaned path. The count of 2 includes the first refusal.
    model->scanSelectedAppResiduals(app(u"Mail"_s, u"/Applications/..//System/Applications/Mail.app"_s));
    EXPECT_EQ(lines(true).size(), 2);
    EXPECT_TRUE(identities.isEmpty());
}

// The step is held while the cancel arrives and then still returns a target. The cancelled run
// must drop that result, reset the progress and log the cancellation as its last line.
TEST_F(UninstallerScanFlow, CancellingPublishesNothingOfTheCancelledRun) {
    addStep([this](const Native::Identity&) {
        hold.acquire();
        return scanResult(0, {u"/a"_s});
    });
    model->scanSelectedAppResiduals(app(u"Tool"_s, u"/nowhere/Tool.app"_s));
    model->cancelDeepUninstall();
    EXPECT_EQ(model->uninstallStatusText(), u"Annulation en cours…"_s);
    EXPECT_EQ(interrupts, 1);
    hold.release();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(model->appResiduals().isEmpty());
    EXPECT_EQ(lines().last(), u"Scan cancelled by user."_s);
    EXPECT_FALSE(model->isScanning());
    EXPECT_FALSE(isRunning);
    EXPECT_EQ(model->uninstallProgress(), 0.0);
    // The request must not outlive the run it was meant for, or the next run would start out
    // cancelled.
    EXPECT_FALSE(model->uninstallCancelRequested);

    const int before = interrupts;
    const qsizetype logged = log.size();
    model->cancelDeepUninstall();  // nothing runs: nothing changes
    EXPECT_EQ(interrupts, before);
    EXPECT_EQ(log.size(), logged);
}

TEST_F(UninstallerScanFlow, ANewRunReplacesTheOldOneWhoseLateResultTouchesNothing) {
    // Either run may reach the engine first: each answers by its own identity.
    auto answer = [this](const Native::Identity& identity) {
        if (identity.appName == u"Old"_s) {
            hold.acquire();
            return scanResult(0, {u"/old"_s});
        }
        return scanResult(0, {u"/new"_s});
    };
    addStep(answer);
    addStep(answer);
    model->scanSelectedAppResiduals(app(u"Old"_s, u"/nowhere/Old.app"_s));
    model->startTraceSearch(u"Sound Mixer"_s);
    // The new result has to appear while the old run may still be blocked on hold, so a
    // replacement never waits for the run it replaces.
    ASSERT_TRUE(test::waitUntil([this] { return residualPaths() == QStringList({u"/new"_s}); }));
    EXPECT_FALSE(model->isScanning());
    hold.release();
    // The replaced run may not even have started; either way it ends without a trace.
    ASSERT_TRUE(pool.waitForDone(5000));
    // Delivers whatever the old run queued for this thread. Without it, a late result could arrive
    // after the checks and go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(residualPaths(), QStringList({u"/new"_s}));
    // The id is made from the query in lower case without its space: "Sound Mixer" gives
    // soundmixer.
    EXPECT_EQ(model->selectedAppToUninstall()->id, u"manual-trace-soundmixer"_s);
    EXPECT_FALSE(lines().contains(u"Deep scan Old: 1 item(s) detected."_s));
}

// A blank query is ignored without a word, and two characters are refused with an error and no
// selection. A longer query is trimmed and becomes a made-up app with no path, so " My Tool "
// yields mytool.
TEST_F(UninstallerScanFlow, TraceSearchRefusesShortQueriesAndReportsWhatItFound) {
    model->startTraceSearch(u"   "_s);
    EXPECT_TRUE(log.isEmpty());
    model->startTraceSearch(u"ab"_s);
    EXPECT_EQ(lines(true), QStringList({u"Trace search skipped: enter at least 3 targeted characters."_s}));
    EXPECT_FALSE(model->selectedAppToUninstall().has_value());

    addStep([](const Native::Identity&) { return scanResult(0, {}); });
    model->startTraceSearch(u" My Tool "_s);
    const InstalledApp target = *model->selectedAppToUninstall();
    EXPECT_EQ(target.id, u"manual-trace-mytool"_s);
    EXPECT_EQ(target.bundleID, u"com.mytool"_s);
    EXPECT_TRUE(target.path.isEmpty());
    ASSERT_TRUE(settle());
    // Finding nothing is still a success when the engine exits with 0, so the progress reaches
    // 1.0; the failed search further down ends at 0.0.
    EXPECT_TRUE(lines().contains(u"Trace search My Tool: 0 item(s) detected."_s));
    EXPECT_TRUE(lines().contains(u"No trace detected for My Tool."_s));
    EXPECT_EQ(model->uninstallProgress(), 1.0);

    addStep([](const Native::Identity&) { return scanResult(3, {}, u"bad"_s); });
    model->startTraceSearch(u"My Tool"_s);
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(true).last(), u"Trace search failed My Tool: code 3: bad"_s);
    EXPECT_EQ(model->uninstallProgress(), 0.0);
}

// A Homebrew app takes its paths from the package lookup alone, which the empty identities list
// confirms at the end. The lookup cannot finish before the gate opens, so the opening log line is
// checked first.
TEST_F(UninstallerScanFlow, HomebrewScanUsesThePackagePathsAndHonoursCancellation) {
    const InstalledApp cask = app(u"Tool"_s, u"/Applications/Tool.app"_s, InstalledAppInstallSource::homebrewCask(u"tool"_s));
    model->scanSelectedAppResiduals(cask);
    EXPECT_EQ(lines().last(), u"=== Scan Homebrew Tool (tool) ==="_s);
    gate.release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(residualPaths(), QStringList({u"/opt/homebrew/Caskroom/tool"_s}));
    EXPECT_EQ(lines().last(), u"Homebrew scan Tool: 1 item(s) detected."_s);

    model->scanSelectedAppResiduals(cask);
    // Cancelled before its permit is released, so the path the lookup returns must not be
    // published.
    model->cancelDeepUninstall();
    gate.release();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(model->appResiduals().isEmpty());
    EXPECT_EQ(lines().last(), u"Scan cancelled by user."_s);
    EXPECT_TRUE(identities.isEmpty());
}

TEST_F(UninstallerScanFlow, RefreshPublishesTwiceAndOnlyTheNewestRefreshCounts) {
    phaseOne = {app(u"beta"_s, u"/apps/b.app"_s), app(u"Alpha"_s, u"/apps/a.app"_s)};
    // The process has a display name but no bundle ID set, so marking "beta" as running has to
    // work through the name.
    RunningApplication process;
    process.pid = 4242;
    process.regular = true;
    process.displayName = u"beta"_s;
    running->setApplications({process});
    model->refreshInstalledApps();
    EXPECT_TRUE(model->isScanning());
    // The gate is still closed, so these two apps can only come from the first phase; scanning
    // must stay on until the second is done.
    ASSERT_TRUE(test::waitUntil([this] { return model->installedApps().size() == 2; }));
    EXPECT_EQ(model->installedApps()[0].name, u"Alpha"_s);
    EXPECT_TRUE(model->installedApps()[1].isRunning);
    EXPECT_TRUE(model->isScanning());
    EXPECT_EQ(lines().last(), u"✓ 2 apps loaded. Looking for other packages…"_s);
    EXPECT_EQ(model->installedAppSizeCache.value(u"/apps/a.app"_s), 10);
    model->refreshInstalledApps();  // the first refresh's second phase now publishes nothing
    // One permit for each refresh, since both second phases wait at the gate.
    gate.release(2);
    // Waiting for both merges matters: the newer refresh may finish first, and the check for a
    // second "apps found" line means nothing until the older merge has run too.
    ASSERT_TRUE(test::waitUntil([this] { return !model->isScanning() && mergesDone == 2; }));
    EXPECT_EQ(model->installedApps().size(), 3);
    EXPECT_EQ(lines().last(), u"✓ 3 apps found (1 Homebrew: 0 cask(s), 1 formula(s))."_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(lines().filter(u"apps found"_s).size(), 1);
}

TEST_F(UninstallerScanFlow, ProgressTicksUpToItsCapAndTheSuccessMessageExpires) {
    model->beginUninstallProgress(u"Working"_s);
    EXPECT_DOUBLE_EQ(model->uninstallProgress(), 0.04);
    // Four ticks of 350 ms add 0.01 each, from 0.04 to 0.08, and 1400 ms count as one whole
    // second.
    scheduler->advance(std::chrono::milliseconds(350 * 4));
    EXPECT_NEAR(model->uninstallProgress(), 0.08, 1e-9);
    EXPECT_EQ(model->uninstallElapsedSeconds(), 1);
    // Another 200 ticks would pass 1.0 at that rate; the progress stops at 0.93, so only the end
    // of a run can show completion.
    scheduler->advance(std::chrono::milliseconds(350 * 200));
    EXPECT_DOUBLE_EQ(model->uninstallProgress(), 0.93);
    model->endUninstallProgress(true, u"Done A"_s);
    EXPECT_EQ(model->uninstallProgress(), 1.0);
    scheduler->advance(std::chrono::milliseconds(1000));
    model->beginUninstallProgress(u"Again"_s);
    // B ends 1000 ms after A. After 2000 ms more, A's clearing is due but must leave B's message
    // alone; B's own clearing has come by 3000 ms after its end. The progress stays at 1.0.
    model->endUninstallProgress(true, u"Done B"_s);
    scheduler->advance(std::chrono::milliseconds(2000));  // A's clearing passes; B stays
    EXPECT_EQ(model->uninstallSuccessMessage(), u"Done B"_s);
    scheduler->advance(std::chrono::milliseconds(1000));
    EXPECT_FALSE(model->uninstallSuccessMessage().has_value());
    EXPECT_EQ(model->uninstallProgress(), 1.0);
}

struct TimeCase {
    const char* name;
    int elapsed;
    double progress;
    const char* remaining;
};

// GoogleTest picks this up by argument lookup, so a failure shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class UninstallRemainingText : public ::testing::TestWithParam<TimeCase> {};

// Sets elapsed time and progress directly, with no run or timer, so the text depends on these two
// values and the budget of 300 seconds alone.
TEST_P(UninstallRemainingText, EstimatesFromElapsedTimeAndProgress) {
    FeatureContext context;
    UninstallerModel model(context);
    model.setUninstallElapsedSeconds(GetParam().elapsed);
    model.setUninstallProgress(GetParam().progress);
    EXPECT_EQ(model.uninstallRemainingText(300), QString::fromUtf8(GetParam().remaining));
}

// The total is elapsed / progress, kept between 30 and 1800 seconds, and the text shows total
// minus elapsed. 60 / 0.5 = 120 leaves 01:00; 10 / 0.9 is about 11, raised to 30, leaves 00:20;
// 200 / 0.08 = 2500, cut to 1800, leaves 26:40. When too little time has passed or progress is too
// low, the budget replaces the estimate: 300 - 3 = 297, or 04:57. A negative elapsed time counts
// as 0.
INSTANTIATE_TEST_SUITE_P(Examples, UninstallRemainingText,
                         ::testing::Values(TimeCase{"TooEarly", 3, 0.06, "~04:57 remaining"},
                                           TimeCase{"Half", 60, 0.5, "~01:00 remaining"},
                                           TimeCase{"RaisedToThirty", 10, 0.9, "~00:20 remaining"},
                                           TimeCase{"CappedAt1800", 200, 0.08, "~26:40 remaining"},
                                           TimeCase{"ProgressTooLow", 100, 0.07, "~03:20 remaining"},
                                           TimeCase{"NearlyDoneTooEarly", 7, 0.99, "~04:53 remaining"},
                                           TimeCase{"ExactlyPointNineEight", 9, 0.98, "~00:21 remaining"},
                                           TimeCase{"ClockMovedBack", -5, 0.5, "~05:00 remaining"}),
                         [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

// Negative elapsed time shows as 00:00 and a budget of 0 is raised to one second. Minutes do not
// roll over into hours: 6000 seconds read 100:00.
TEST(UninstallElapsedText, FormatsAgainstTheBudget) {
    FeatureContext context;
    UninstallerModel model(context);
    model.setUninstallElapsedSeconds(-3);
    EXPECT_EQ(model.uninstallElapsedText(300), u"00:00 / ~05:00"_s);
    model.setUninstallElapsedSeconds(6000);
    EXPECT_EQ(model.uninstallElapsedText(0), u"100:00 / ~00:01"_s);
}

}  // namespace
}  // namespace velmoras

namespace velmoras {
namespace {

// The engine's progress lines (French phases, English counts) reach the log and the status in
// the interface language.
struct ProgressCase {
    const char* name;
    QString line;
    QString french;
    QString english;
};

class UninstallProgressLanguage : public ::testing::TestWithParam<ProgressCase> {};

// Checks each line under both languages with a fresh model, since the engine's own wording is a
// mix and neither language can simply pass it through.
TEST_P(UninstallProgressLanguage, ReadsInTheInterfaceLanguage) {
    for (const bool french : {true, false}) {
        FeatureContext context;
        context.languageCode = [french] { return french ? u"fr"_s : u"en"_s; };
        UninstallerModel model(context);
        EXPECT_EQ(model.localizedJournalProgress(GetParam().line), french ? GetParam().french : GetParam().english);
    }
}

// The number in a count line must survive translation, the closing banner changes in French only,
// and a line that is no known progress line comes back untouched in both languages.
INSTANTIATE_TEST_SUITE_P(
    Lines, UninstallProgressLanguage,
    ::testing::Values(ProgressCase{"phaseOne", DeepUninstallJournal::phase1Line, u"Phase 1/3: identification de l'application"_s,
                                   u"Phase 1/3: app identification"_s},
                      ProgressCase{"targetsFound", u"Targets found: 12"_s, u"Éléments détectés : 12"_s, u"Detected items: 12"_s},
                      // This desktop's words: startup items, never launchd's agents and daemons.
                      ProgressCase{"launchItems", u"Launch items matched: 2"_s, u"Éléments de démarrage liés : 2"_s,
                                   u"Linked startup items: 2"_s},
                      ProgressCase{"phaseThree", DeepUninstallJournal::phase3Line, u"Phase 3/3: analyse des éléments de démarrage"_s,
                                   u"Phase 3/3: startup items analysis"_s},
                      ProgressCase{"done", u"===== DONE ====="_s, u"===== TERMINÉ ====="_s, u"===== DONE ====="_s},
                      ProgressCase{"otherLineUnchanged", u"Pattern: firefox"_s, u"Pattern: firefox"_s, u"Pattern: firefox"_s}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmoras
