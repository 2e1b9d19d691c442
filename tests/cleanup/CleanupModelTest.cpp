/*
 * Runs cleanup scans against a fixture home and checks what the model logs, publishes, totals and
 * notifies. DriverHarness supplies the model's operations as lambdas that record calls or answer
 * from its own fields, so a test sets those fields, starts a scan, pumps the event loop until a
 * condition holds, then reads the records. Part of the scan's work runs on a job pool while the
 * checks run on the test thread. The selection test skips the scan and hands results straight to
 * the model, and the last test builds a second model with its own operations.
 */
#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/cleanup/engine/CategoryRoots.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include "Velmoras/core/jobs/JobPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

// Runs the event loop on the calling thread until the condition holds or the cap passes. The
// condition is evaluated once more at the end, so the return value tells whether it really held,
// not whether time ran out. Callers assert on it before reading results.
bool pumpUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(60000);  // a safety cap for a broken build, never a timing margin
    QTimer tick;
    // WaitForMoreEvents blocks until an event arrives. A change made on a pool thread may post
    // none, so the 1 ms timer keeps waking the loop and the condition and the deadline get looked
    // at again.
    tick.start(1);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

struct LogLine {
    QString text;
    bool isError = false;
};

// A cleanup model over a fixture home, with its log, states and notifications recorded.
class DriverHarness {
public:
    // The lambdas below capture this, so the harness must stay where it was built and outlive the
    // model's work.
    explicit DriverHarness(CleanupPlatform platform) : fixture(platform) {
        FeatureContext context;
        context.jobPool = &pool;
        // The log has no lock, nor do states and notifications, in contrast to the pause fields.
        // Tests read them from the test thread.
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        // The language is read at the time of the call, so a test can change it after
        // construction, as long as it does so before starting the scan.
        context.languageCode = [this] { return language; };
        CleanupOperations operations;
        operations.makeScanContext = [this](CancellationTokenPtr token) {
            // The fixture's context is copied and the copy gets this run's token, so a cancelled
            // run leaves nothing behind in the context that the next run starts from.
            ScanContext c = fixture.context;
            c.token = std::move(token);
            return c;
        };
        operations.currentWallpaperPaths = [] { return QStringList(); };
        operations.notifyScanCompleted = [this](qint64 bytes, double seconds) { notifications.append({bytes, seconds}); };
        // Stands in for the scan's pause. The requested duration is ignored: the call returns at
        // once, or with holdPause set it blocks until the run is cancelled, which lets a test stop
        // a scan at a known point.
        operations.sleep = [this](double, const CancellationTokenPtr& token) {
            std::unique_lock lock(pauseMutex);
            pauseReached = true;
            if (holdPause) {
                ScopedCancelAction wake(*token, [this] {
                    // Taking the mutex before notifying keeps the wake-up from falling between the
                    // waiter's check of the token and its going to sleep, where it would be lost.
                    std::lock_guard inner(pauseMutex);
                    pauseWoken.notify_all();
                });
                // There is no timeout here. A test that sets holdPause has to cancel the scan, or
                // this thread stays blocked.
                pauseWoken.wait(lock, [&] { return token->isCancelled(); });
            }
        };
        operations.installedApplicationPaths = [this] {
            ++inventoryReads;
            return inventory;
        };
        model = std::make_unique<CleanupModel>(context, operations);
        // Connected once the model is built, so the list starts with the first state change after
        // construction. The lambda has no receiver object and therefore runs directly in the
        // thread that emits.
        QObject::connect(model.get(), &CleanupModel::scanStateChanged, [this] { states.append(model->scanState()); });
    }

    QStringList lines() const {
        QStringList texts;
        for (const LogLine& line : log) texts.append(line.text);
        return texts;
    }
    bool completed() const { return model->scanState().kind == ScanState::Kind::completed; }

    ScanFixture fixture;
    QString language = u"en"_s;
    QList<LogLine> log;
    QList<ScanState> states;
    QList<std::pair<qint64, double>> notifications;
    std::mutex pauseMutex;
    std::condition_variable pauseWoken;
    // Set by sleep under pauseMutex whether or not the pause is held, and not cleared between
    // scans. Read it under the same mutex.
    bool pauseReached = false;
    // Tests write this without the mutex, so change it only while no scan is running.
    bool holdPause = false;
    QStringList inventory;             // what the uninstaller's inventory answers
    // Atomic because the read is counted on a pool thread and checked on the test thread.
    std::atomic<int> inventoryReads{0};
    // The model's work runs here: going out of scope after the model and before the fields above,
    // the pool waits for a late inventory read or scan that still uses them.
    JobPool pool;
    std::unique_ptr<CleanupModel> model;
};

TEST(CleanupScanDriverTest, EmptyMacHomeGivesTheFivePseudoItems) {
    DriverHarness h(CleanupPlatform::macOS);
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.completed(); }));
    QStringList paths;
    for (const ScanCategoryResult& result : h.model->scanResults()) {
        // This allows QuickLook to be selected but does not prove it is. The selected count of 1
        // further down does that.
        EXPECT_FALSE(result.isSelected && result.category != ScanCategory::quickLookCache);
        for (const ScanItem& item : result.items) paths.append(item.path);
    }
    EXPECT_EQ(paths, (QStringList{u"maintenance://Base Launch Services"_s, u"maintenance://Cache Bonjour/WHOIS"_s,
                                  u"maintenance://systemLogsExtended"_s, u"maintenance://QuickLookCache"_s,
                                  u"maintenance://timeMachineReclaimPurgeable"_s}));
    // Only the QuickLook maintenance item is preselected, and it weighs nothing.
    EXPECT_EQ(h.model->scanState().totalReclaimable, 0);
    EXPECT_EQ(h.model->selectedCleanupItemCount(), 1);
    EXPECT_FALSE(h.model->scanTask);
}

TEST(CleanupScanDriverTest, EmptyLinuxHomeFindsNothingAndReportsEveryCategory) {
    DriverHarness h(CleanupPlatform::linuxDesktop);
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.completed(); }));
    EXPECT_TRUE(h.model->scanResults().isEmpty());

    // One line per category this system scans, in order; none for the macOS-only ones.
    QStringList scannedLines;
    for (ScanCategory category : allCases<ScanCategory>())
        if (isScannedOnPlatform(h.fixture.context, category))
            scannedLines.append(u"Scanning: "_s + cleanupLogTitle(category, true) + u"…"_s);
    // Fewer than 41 means at least one category was skipped, so a platform check that accepted
    // everything would fail here.
    ASSERT_LT(scannedLines.size(), 41);
    const QStringList lines = h.lines();
    // Two header lines, one line per scanned category and one closing line: 30 scanned categories
    // would give 33 lines. It is an ASSERT because the checks below index into the list.
    ASSERT_EQ(lines.size(), 2 + scannedLines.size() + 1) << lines.join(u'\n').toStdString();
    // What this system's scan does: a walk of the folders, Downloads and the other user folders
    // included, nothing asking permission; its journal is named as such.
    EXPECT_EQ(lines[0], u"=== System scan started (folder walk) ==="_s);
    EXPECT_EQ(lines[1], u"Note: the scan reads the folders with your own rights, without permission prompts; installers, "
                        u"disk images and archives are also looked for in Downloads, Desktop, Documents, Videos."_s);
    const QString logText = lines.join(u'\n');
    for (const QString& macText : {u"native FileManager"_s, u"sensitive folders"_s, u"Unified system logs"_s})
        EXPECT_FALSE(logText.contains(macText, Qt::CaseInsensitive)) << macText.toStdString();
    EXPECT_TRUE(lines.contains(u"Scanning: "_s + pickLocalized(u"Journal système (systemd)"_s, u"System journal (systemd)"_s) + u"…"_s));
    EXPECT_EQ(lines.mid(2, scannedLines.size()), scannedLines);
    EXPECT_EQ(lines[2], u"Scanning: "_s + localizedTitle(ScanCategory::userCaches) + u"…"_s);
    for (ScanCategory macOnly : {ScanCategory::spotlightIndex, ScanCategory::iosBackups, ScanCategory::timeMachineSnapshots})
        EXPECT_FALSE(lines.contains(u"Scanning: "_s + localizedTitle(macOnly) + u"…"_s));
    EXPECT_TRUE(lines.last().startsWith(u"=== Scan completed: "_s)) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().endsWith(u"s ==="_s));

    // Progress k/41 with each category's raw value, then 1.0, then completed.
    QList<ScanState> scanning;
    for (const ScanState& s : h.states)
        if (s.kind == ScanState::Kind::scanning && !(s.progress == 0 && s.currentCategory.isEmpty())) scanning.append(s);
    // 41 category states plus the closing one at 1.0. Categories skipped on this system still
    // report progress, though they log no line.
    ASSERT_EQ(scanning.size(), 42);
    const std::vector<ScanCategory> all = allCases<ScanCategory>();
    for (int k = 0; k < 41; ++k) {
        // The fraction counts categories already done: the first reports 0 and the last 40/41,
        // about 0.976, so 1.0 is left to the closing state.
        EXPECT_DOUBLE_EQ(scanning[k].progress, k / 41.0);
        EXPECT_EQ(scanning[k].currentCategory, rawValue(all[std::size_t(k)]));
    }
    EXPECT_DOUBLE_EQ(scanning[41].progress, 1.0);
    EXPECT_EQ(scanning[41].currentCategory, rawValue(ScanCategory::messagesAttachments));
    EXPECT_EQ(h.states.last().kind, ScanState::Kind::completed);
    ASSERT_EQ(h.notifications.size(), 1);
    EXPECT_EQ(h.notifications.first().first, 0);
}

// The applications card does not wait for the Uninstall tab: the scan reads the inventory.
TEST(CleanupScanDriverTest, TheScanReadsTheInstalledApplicationsItself) {
    DriverHarness h(CleanupPlatform::linuxDesktop);
    // Filled before the scan starts, because a pool thread reads it afterwards.
    h.inventory = {u"/usr/share/applications/org.gnome.Maps.desktop"_s, h.fixture.home(u".local/share/applications/x.desktop"_s)};
    EXPECT_TRUE(h.model->installedAppPaths().isEmpty());
    h.model->startCleanupScan();
    // Completion alone is not enough to wait for: the inventory read is separate work and may
    // finish after the scan.
    ASSERT_TRUE(pumpUntil([&] { return h.completed() && !h.model->installedAppPaths().isEmpty(); }));
    EXPECT_EQ(h.model->installedAppPaths(), h.inventory);
    EXPECT_EQ(h.inventoryReads.load(), 1);
}

TEST(CleanupScanDriverTest, FrenchLinesFollowTheLanguage) {
    DriverHarness h(CleanupPlatform::linuxDesktop);
    h.language = u"fr"_s;
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.completed(); }));
    const QStringList lines = h.lines();
    EXPECT_EQ(lines[0], u"=== Scan système démarré (parcours des dossiers) ==="_s);
    EXPECT_EQ(lines[1], u"Note : le scan lit les dossiers avec vos propres droits, sans demande d'autorisation ; les "
                        u"installateurs, images disque et archives sont cherchés aussi dans Downloads, Desktop, Documents, Videos."_s);
    // localizedTitle is called without h.language, so this pins the prefix to French and the title
    // to whatever localizedTitle returns.
    EXPECT_EQ(lines[2], u"Analyse : "_s + localizedTitle(ScanCategory::userCaches) + u"…"_s);
    EXPECT_TRUE(lines.last().startsWith(u"=== Scan terminé : "_s));
}

// macOS keeps its own lines: the native file manager, the folders it leaves out, its unified logs.
TEST(CleanupScanDriverTest, MacLinesStayTheMacOnes) {
    for (const QString& language : {u"en"_s, u"fr"_s}) {
        // A fresh harness per language, so the log starts empty and the header lines are again at
        // 0 and 1.
        DriverHarness h(CleanupPlatform::macOS);
        h.language = language;
        h.model->startCleanupScan();
        ASSERT_TRUE(pumpUntil([&] { return h.completed(); }));
        const QStringList lines = h.lines();
        ASSERT_GE(lines.size(), 2);
        if (language == u"fr"_s) {
            EXPECT_EQ(lines[0], u"=== Scan système démarré (FileManager natif) ==="_s);
            EXPECT_TRUE(lines[1].startsWith(u"Note: dossiers sensibles (Downloads/Mail/Photos/Documents/Desktop)"_s));
        } else {
            EXPECT_EQ(lines[0], u"=== System scan started (native FileManager) ==="_s);
            EXPECT_TRUE(lines[1].startsWith(u"Note: sensitive folders (Downloads/Mail/Photos/Documents/Desktop)"_s));
        }
        const QString scanning = language == u"fr"_s ? u"Analyse : "_s : u"Scanning: "_s;
        EXPECT_TRUE(lines.contains(scanning + localizedTitle(ScanCategory::systemLogsExtended) + u"…"_s));
    }
}

TEST(CleanupScanDriverTest, SecondStartIsRefused) {
    DriverHarness h(CleanupPlatform::linuxDesktop);
    // The held pause keeps the first scan from finishing, so the second start is sure to meet a
    // running one.
    h.holdPause = true;
    h.model->startCleanupScan();
    h.model->startCleanupScan();
    // No event is processed between the two starts and this check, so the first scan's two header
    // lines and the refusal must be logged within the calls themselves. That puts the refusal at
    // index 2.
    ASSERT_GE(h.log.size(), 3);
    EXPECT_TRUE(h.model->scanTask);
    EXPECT_EQ(h.log[2].text, u"A scan is already in progress."_s);
    EXPECT_TRUE(h.log[2].isError);
    h.model->cancelCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return !h.model->isScanWorkRunning(); }));
}

TEST(CleanupScanDriverTest, CancelGoesIdleAndTheLateRunChangesNothing) {
    DriverHarness h(CleanupPlatform::linuxDesktop);
    h.fixture.file(h.fixture.home(u"Downloads/a.bin"_s), 100);
    h.holdPause = true;
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] {
        std::lock_guard lock(h.pauseMutex);
        return h.pauseReached;
    }));
    // Waits for the Downloads result to be published before cancelling. The return value is not
    // asserted here; the size check after the cancel fails if the result did not arrive.
    pumpUntil([&] { return h.model->scanResults().size() == 1; });
    h.model->cancelCleanupScan();
    // Checked without pumping: cancelling has to reset the state and drop the task before it
    // returns, while the run itself may still be winding down.
    EXPECT_EQ(h.model->scanState(), ScanState::idle());
    EXPECT_FALSE(h.model->scanTask);
    EXPECT_EQ(h.lines().last(), u"Scan cancelled."_s);
    EXPECT_FALSE(h.log.last().isError);
    // The run winds down without completing; the results published so far stay.
    ASSERT_TRUE(pumpUntil([&] { return !h.model->isScanWorkRunning(); }));
    // Delivers anything the finished run left queued, so the checks below would catch a late
    // update.
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.notifications.isEmpty());
    EXPECT_EQ(h.model->scanState(), ScanState::idle());
    EXPECT_EQ(h.model->scanResults().size(), 1);
    EXPECT_FALSE(h.lines().last().startsWith(u"=== Scan completed"_s));
    // A new scan runs to its end.
    h.holdPause = false;
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.completed(); }));
    EXPECT_EQ(h.notifications.size(), 1);
}

TEST(CleanupScanDriverTest, ResetAndTabLeaveClearTheResults) {
    DriverHarness h(CleanupPlatform::linuxDesktop);
    h.fixture.file(h.fixture.home(u"Downloads/a.bin"_s), 100);
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.completed(); }));
    ASSERT_EQ(h.model->scanResults().size(), 1);
    EXPECT_EQ(h.model->scanItemIdentities.size(), 1);
    h.model->resetCleanupScan();
    EXPECT_TRUE(h.model->scanResults().isEmpty());
    EXPECT_EQ(h.model->scanState(), ScanState::idle());
    h.holdPause = true;
    h.model->startCleanupScan();
    // Results are published while the scan is still running, so leaving the tab here has both a
    // live run and a published result to clear.
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanResults().size() == 1; }));
    h.model->resetCleaningScanOnTabLeave();
    EXPECT_FALSE(h.model->scanTask);
    EXPECT_TRUE(h.model->scanResults().isEmpty());
    ASSERT_TRUE(pumpUntil([&] { return !h.model->isScanWorkRunning(); }));
    // Checked again after the run has ended, since a late publication would bring the cleared
    // result back.
    EXPECT_TRUE(h.model->scanResults().isEmpty());
}

// Builds a result whose items weigh 100, 101 and so on, so a total shows which items were counted.
// Paths derive from the size and thus repeat between categories. The category flag is taken as
// given and not worked out from the items.
ScanCategoryResult resultOf(ScanCategory category, QList<bool> selections, bool categorySelected) {
    ScanCategoryResult result;
    result.category = category;
    qint64 size = 100;
    for (const bool selected : selections) {
        result.items.append(ScanItem(u"/x/%1"_s.arg(size), size, category, selected));
        ++size;
    }
    result.isSelected = categorySelected;
    return result;
}

TEST(CleanupSelectionTest, TogglesAndTotalsCountSelectedItemsOfSelectedCategories) {
    DriverHarness h(CleanupPlatform::linuxDesktop);
    h.model->setScanResults({resultOf(ScanCategory::userCaches, {true, false}, true),
                             resultOf(ScanCategory::downloads, {true, true}, false)});
    // Only the 100-byte cache item counts: the 101 one is unselected, and the two selected
    // downloads sit in an unselected category.
    EXPECT_EQ(h.model->selectedCleanupItemCount(), 1);
    EXPECT_EQ(h.model->selectedCleanupBytes(), 100);

    h.model->toggleCleanupCategory(rawValue(ScanCategory::downloads));  // unselected: all selected
    EXPECT_EQ(h.model->selectedCleanupItemCount(), 3);
    EXPECT_EQ(h.model->selectedCleanupBytes(), 100 + 100 + 101);
    h.model->toggleCleanupCategory(rawValue(ScanCategory::userCaches));  // selected: all cleared
    EXPECT_EQ(h.model->selectedCleanupItemCount(), 2);

    // A copy, so the item ids stay usable while the calls below change the model's own results.
    const ScanCategoryResult caches = h.model->scanResults().first();
    h.model->setCleanupItemSelected(rawValue(ScanCategory::userCaches), caches.items[1].id, true);
    // Selecting one item selects its category again. The total becomes 101 from the caches plus
    // 100 + 101 from downloads, 302 in all.
    EXPECT_TRUE(h.model->scanResults().first().isSelected);
    EXPECT_EQ(h.model->selectedCleanupBytes(), 101 + 201);
    // The id is passed as a string this time. Clearing the last selected item also clears its
    // category.
    h.model->setCleanupItemSelected(rawValue(ScanCategory::userCaches), caches.items[1].id.toString(), false);
    EXPECT_FALSE(h.model->scanResults().first().isSelected);
    // Unknown category names are ignored: the count stays at the two downloads.
    h.model->setCleanupItemSelected(u"no such"_s, caches.items[1].id, true);
    h.model->toggleCleanupCategory(u"no such"_s);
    EXPECT_EQ(h.model->selectedCleanupItemCount(), 2);
    h.model->setScanResults({});
    EXPECT_EQ(h.model->selectedCleanupBytes(), 0);
    EXPECT_EQ(h.model->selectedCleanupItemCount(), 0);
}

}  // namespace
}  // namespace velmoras::test

namespace velmoras::test {
namespace {

// Builds its own model because the harness answers with an empty list of desktop pictures. The
// harness here lends its fixture, and its own model is not started.
TEST(CleanupScanDriverTest, DesktopPictureFolderIsNeverOffered) {
    DriverHarness h(CleanupPlatform::linuxDesktop);
    h.fixture.file(h.fixture.home(u".cache/fontconfig/wall.png"_s), 100);
    // A model whose desktop picture lies inside the font cache.
    CleanupOperations operations;
    FeatureContext context;
    context.appendLog = [](const QString&, bool) {};
    // Captures the harness by reference, which holds because the model is declared after it and so
    // is destroyed first.
    operations.makeScanContext = [&h](CancellationTokenPtr token) {
        ScanContext c = h.fixture.context;
        c.token = std::move(token);
        return c;
    };
    const QString picture = h.fixture.home(u".cache/fontconfig/wall.png"_s);
    operations.currentWallpaperPaths = [picture] { return QStringList{picture}; };
    operations.notifyScanCompleted = [](qint64, double) {};
    operations.sleep = [](double, const CancellationTokenPtr&) {};
    CleanupModel model(context, operations);
    model.startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return model.scanState().kind == ScanState::Kind::completed; }));
    // The picture is the one file the test puts in the font cache, so without the exclusion this
    // category would have something to offer.
    for (const ScanCategoryResult& result : model.scanResults())
        EXPECT_NE(result.category, ScanCategory::fontCaches);
}

}  // namespace
}  // namespace velmoras::test
