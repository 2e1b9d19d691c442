#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "tests/core/files/FilesTestSupport.h"
#include "tests/support/FakeRunningApplications.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

bool pumpUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(60000);  // a safety cap for a broken build, never a timing margin
    QTimer tick;
    tick.start(1);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

class RunModelHarness {
public:
    RunModelHarness() {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [] { return u"en"_s; };
        CleanupOperations operations;
        operations.makeScanContext = [this](CancellationTokenPtr token) {
            ScanContext c = fixture.context;
            c.token = std::move(token);
            return c;
        };
        operations.currentWallpaperPaths = [] { return QStringList(); };
        operations.notifyScanCompleted = [](qint64, double) {};
        operations.sleep = [](double, const CancellationTokenPtr&) {};
        operations.notifyCleanupCompleted = [this](qint64 bytes) { notified.append(bytes); };
        operations.dryRun = [this] { return dryRun; };
        operations.runCleanupCommand = [this](const QString& command, bool) {
            commands.append(command);
            return CommandResult{};
        };
        operations.applications = std::make_shared<FakeRunningApplications>();
        model = std::make_unique<CleanupModel>(context, operations);
    }

    QStringList lines() const {
        QStringList texts;
        for (const auto& line : log) texts.append(line.first);
        return texts;
    }

    ScanFixture fixture;
    bool dryRun = false;
    QList<std::pair<QString, bool>> log;
    QList<qint64> notified;
    QStringList commands;
    std::unique_ptr<CleanupModel> model;
};

TEST(CleaningRunModelTest, ScanThenCleanRemovesExactlyTheSelection) {
    RunModelHarness h;
    CanaryTree canary;
    h.fixture.file(h.fixture.home(u".cache/appA/blob"_s), 4000);
    h.fixture.file(h.fixture.home(u".cache/appB/blob"_s), 5000);
    ::symlink(QFile::encodeName(canary.root()).constData(),
              QFile::encodeName(h.fixture.home(u".cache/appA/escape"_s)).constData());
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::completed; }));
    ASSERT_FALSE(h.model->scanResults().isEmpty());
    // Deselect appB so that the run must leave it.
    for (const ScanCategoryResult& result : h.model->scanResults())
        for (const ScanItem& item : result.items)
            if (item.path.endsWith(u"appB"_s)) h.model->setCleanupItemSelected(rawValue(result.category), item.id, false);
    const int count = h.model->selectedCleanupItemCount();
    ASSERT_GE(count, 1);
    h.log.clear();
    h.model->cleanSelectedItems();
    EXPECT_EQ(h.model->scanState().kind, ScanState::Kind::cleaning);
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
    EXPECT_FALSE(h.model->scanTask);
    for (const ScanCategoryResult& result : h.model->scanResults())
        for (const ScanItem& item : result.items)
            EXPECT_EQ(QFileInfo::exists(item.path), !(result.isSelected && item.isSelected)) << item.path.toStdString();
    EXPECT_TRUE(canary.intact());
    ASSERT_FALSE(h.log.isEmpty());
    EXPECT_TRUE(h.log.first().first.startsWith(u"=== Cleanup: "_s + QString::number(count) + u" item(s), "_s));
    EXPECT_TRUE(h.log.last().first.startsWith(u"=== Cleanup completed: "_s));
    ASSERT_EQ(h.notified.size(), 1);
    EXPECT_EQ(h.notified.first(), h.model->scanState().freedSpace);
    EXPECT_GE(h.model->scanState().freedSpace, 4000);
}

// The home a browser leaves: ~/.cache/mozilla (user caches) holds the Firefox cache folders
// (browser caches) and ~/.cache/fontconfig is the font caches' own. Each byte is counted once,
// the run cleans each item once, and its last line says everything went.
TEST(CleaningRunModelTest, NestedItemsAreCountedAndCleanedOnce) {
    RunModelHarness h;
    const QString profile = h.fixture.home(u".cache/mozilla/firefox/p.default"_s);
    h.fixture.file(profile + u"/cache2/entries/A"_s, 30000);
    h.fixture.file(profile + u"/startupCache/s.bin"_s, 2000);
    h.fixture.file(profile + u"/lock"_s, 10);
    h.fixture.file(h.fixture.home(u".cache/fontconfig/f.cache-7"_s), 700);
    h.fixture.file(h.fixture.home(u".cache/other/o"_s), 300);
    const qint64 onDisk = 30000 + 2000 + 10 + 700 + 300;
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::completed; }));
    // Every item selected by default here: one figure for the header, the button and the run.
    EXPECT_EQ(h.model->scanState().totalReclaimable, onDisk);
    EXPECT_EQ(h.model->selectedCleanupBytes(), onDisk);
    QStringList paths;
    for (const ScanCategoryResult& result : h.model->scanResults())
        for (const ScanItem& item : result.items) paths.append(item.path);
    EXPECT_EQ(paths.size(), QSet<QString>(paths.cbegin(), paths.cend()).size()) << paths.join(u' ').toStdString();

    h.log.clear();
    h.model->cleanSelectedItems();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
    for (const auto& [line, isError] : h.log) EXPECT_FALSE(isError) << line.toStdString();
    EXPECT_EQ(h.model->scanState().freedSpace, onDisk);
    EXPECT_EQ(h.model->cleaningItemsNotCleaned(), 0);
    EXPECT_EQ(h.log.last().first, u"=== Cleanup completed: "_s + ByteCountFormatter::fileSize(onDisk, false) + u" reclaimed ==="_s);
    EXPECT_FALSE(QFileInfo::exists(profile + u"/cache2"_s));
    EXPECT_FALSE(QFileInfo::exists(h.fixture.home(u".cache/fontconfig"_s)));
}

// An item that vanished after the scan is not cleaned, and the last line says so.
TEST(CleaningRunModelTest, TheCompletionLineSaysWhatWasNotCleaned) {
    RunModelHarness h;
    h.fixture.file(h.fixture.home(u".cache/keep/k"_s), 500);
    h.fixture.file(h.fixture.home(u".cache/gone/g"_s), 800);
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::completed; }));
    ASSERT_TRUE(QDir(h.fixture.home(u".cache/gone"_s)).removeRecursively());
    h.log.clear();
    h.model->cleanSelectedItems();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
    EXPECT_EQ(h.model->scanState().freedSpace, 500);
    EXPECT_EQ(h.model->cleaningItemsNotCleaned(), 1);
    EXPECT_EQ(h.log.last().first, u"=== Cleanup completed: "_s + ByteCountFormatter::fileSize(500, false) +
                                      u" reclaimed, 1 item(s) not cleaned ==="_s);
    EXPECT_TRUE(h.log.last().second);
}

TEST(CleaningRunModelTest, ItemsOfUnselectedCategoriesAreNotTaken) {
    RunModelHarness h;
    ScanCategoryResult result;
    result.category = ScanCategory::userCaches;
    result.items.append(ScanItem(h.fixture.home(u".cache/x"_s), 10, ScanCategory::userCaches, true));
    result.isSelected = false;
    h.model->setScanResults({result});
    h.model->cleanSelectedItems();
    EXPECT_TRUE(h.log.isEmpty());
    EXPECT_EQ(h.model->scanState().kind, ScanState::Kind::idle);
    EXPECT_FALSE(h.model->scanTask);
}

TEST(CleaningRunModelTest, RefusedWhileAScanHoldsTheHandle) {
    RunModelHarness h;
    ScanCategoryResult result;
    result.category = ScanCategory::userCaches;
    result.items.append(ScanItem(h.fixture.home(u".cache/x"_s), 10, ScanCategory::userCaches, true));
    result.isSelected = true;
    h.model->setScanResults({result});
    h.model->scanTask = CancellationToken::create();
    h.model->cleanSelectedItems();
    ASSERT_EQ(h.log.size(), 1);
    EXPECT_EQ(h.log.first().first, u"A scan is already in progress."_s);
    EXPECT_TRUE(h.log.first().second);
    EXPECT_NE(h.model->scanState().kind, ScanState::Kind::cleaning);
}

TEST(CleaningRunModelTest, DryRunCompletesWithWhatItWouldFree) {
    RunModelHarness h;
    h.dryRun = true;
    const QString kept = h.fixture.file(h.fixture.home(u".cache/x/blob"_s), 10);
    ScanCategoryResult result;
    result.category = ScanCategory::userCaches;
    result.items.append(ScanItem(QFileInfo(kept).path(), 10, ScanCategory::userCaches, true));
    result.isSelected = true;
    h.model->setScanResults({result});
    h.model->cleanSelectedItems();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
    EXPECT_EQ(h.model->scanState().freedSpace, 10);
    EXPECT_TRUE(QFile::exists(kept));
}

TEST(CleaningRunModelTest, StopDuringTheRunLeavesItIdleWithoutCompletion) {
    RunModelHarness h;
    ScanCategoryResult result;
    result.category = ScanCategory::userCaches;
    for (int i = 0; i < 50; ++i)
        result.items.append(ScanItem(h.fixture.home(u".cache/none%1"_s.arg(i)), 10, ScanCategory::userCaches, true));
    result.isSelected = true;
    h.model->setScanResults({result});
    h.model->cleanSelectedItems();
    h.model->cancelCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return !h.model->isScanWorkRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(h.model->scanState().kind, ScanState::Kind::idle);
    EXPECT_TRUE(h.notified.isEmpty());
    EXPECT_FALSE(h.lines().last().startsWith(u"=== Cleanup completed"_s));
}

}  // namespace
}  // namespace velmoras::test
