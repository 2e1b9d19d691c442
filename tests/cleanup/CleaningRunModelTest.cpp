#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "tests/core/files/FilesTestSupport.h"
#include "Velmoras/platform/Trash.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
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
        operations.cleaningJournalPath = [this] { return journalDir.path() + u"/cleaning.journal"_s; };
        model = std::make_unique<CleanupModel>(context, operations);
    }

    QStringList lines() const {
        QStringList texts;
        for (const auto& line : log) texts.append(line.first);
        return texts;
    }

    QTemporaryDir journalDir;
    ScanFixture fixture;
    bool dryRun = false;
    QList<std::pair<QString, bool>> log;
    QList<qint64> notified;
    QStringList commands;
    std::unique_ptr<CleanupModel> model;
};

// A scan's user caches, selected: `cache` at the size the scan recorded.
ScanCategoryResult selectedCaches(const QString& cache, qint64 size) {
    ScanCategoryResult caches;
    caches.category = ScanCategory::userCaches;
    caches.items.append(ScanItem(cache, size, ScanCategory::userCaches, true));
    caches.isSelected = true;
    return caches;
}

// A scan's downloads, selected, each at its size on the disk.
ScanCategoryResult selectedDownloads(const QStringList& downloads) {
    ScanCategoryResult files;
    files.category = ScanCategory::downloads;
    for (const QString& d : downloads) files.items.append(ScanItem(d, QFileInfo(d).size(), ScanCategory::downloads, true));
    files.isSelected = true;
    return files;
}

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
    const qint64 listed = 30000 + 2000 + 10 + 700 + 300;
    h.model->startCleanupScan();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::completed; }));
    // Every item selected by default here: one figure for the header, the button and the run.
    EXPECT_EQ(h.model->scanState().totalReclaimable, listed);
    EXPECT_EQ(h.model->selectedCleanupBytes(), listed);
    QStringList paths;
    for (const ScanCategoryResult& result : h.model->scanResults())
        for (const ScanItem& item : result.items) paths.append(item.path);
    EXPECT_EQ(paths.size(), QSet<QString>(paths.cbegin(), paths.cend()).size()) << paths.join(u' ').toStdString();

    h.log.clear();
    // What the run says it freed is the sizes the scan recorded for what it removed.
    h.model->cleanSelectedItems();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
    for (const auto& [line, isError] : h.log) EXPECT_FALSE(isError) << line.toStdString();
    EXPECT_EQ(h.model->scanState().freedSpace, listed);
    EXPECT_EQ(h.model->cleaningItemsNotCleaned(), 0);
    EXPECT_EQ(h.log.last().first, u"=== Cleanup completed: "_s + ByteCountFormatter::fileSize(listed, false) + u" reclaimed ==="_s);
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
    qint64 kept = 0;  // the size the scan recorded for the item that is still there
    for (const ScanCategoryResult& result : h.model->scanResults())
        for (const ScanItem& item : result.items)
            if (item.path.endsWith(u"/keep"_s)) kept += item.sizeBytes;
    ASSERT_EQ(kept, 500);
    h.model->cleanSelectedItems();
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
    EXPECT_EQ(h.model->scanState().freedSpace, kept);
    EXPECT_EQ(h.model->cleaningItemsNotCleaned(), 1);
    EXPECT_EQ(h.log.last().first, u"=== Cleanup completed: "_s + ByteCountFormatter::fileSize(kept, false) +
                                      u" reclaimed, 1 item(s) not cleaned ==="_s);
    EXPECT_TRUE(h.log.last().second);
}

// One selection of small files (a cache folder removed for good, downloads moved to the Trash and
// emptied from it at the end): a dry run and the real run say the same figure, the sizes the
// scan recorded, whatever the blocks the files hold on the disk.
TEST(CleaningRunModelTest, DryRunAndRealRunSayTheScanSizesOfTheSelection) {
    FreedesktopTrash trash;
    Trash::setCurrent(&trash);
    qint64 figures[2] = {0, 0};
    for (const bool dry : {true, false}) {
        SCOPED_TRACE(dry ? "dry run" : "real run");
        RunModelHarness h;
        h.dryRun = dry;
        const QString cache = QFileInfo(h.fixture.file(h.fixture.home(u".cache/app/a"_s), 700)).path();
        h.fixture.file(cache + u"/b"_s, 1300);
        h.fixture.file(cache + u"/sub/c"_s, 5);
        QStringList downloads;
        for (int i = 0; i < 3; ++i) downloads.append(h.fixture.file(h.fixture.home(u"Downloads/f%1.txt"_s.arg(i)), 900 + 10 * i));
        h.model->setScanResults({selectedCaches(cache, 2005), selectedDownloads(downloads)});
        const qint64 selected = h.model->selectedCleanupBytes();
        ASSERT_EQ(selected, 2005 + 900 + 910 + 920);
        h.model->cleanSelectedItems();
        ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
        EXPECT_EQ(h.model->scanState().freedSpace, selected);
        EXPECT_EQ(h.log.last().first, u"=== Cleanup completed: "_s + ByteCountFormatter::fileSize(selected, false) + u" reclaimed ==="_s);
        EXPECT_EQ(h.notified, QList<qint64>{selected});
        EXPECT_EQ(QFileInfo::exists(cache), dry);
        figures[dry ? 0 : 1] = h.model->scanState().freedSpace;
        QDir(h.fixture.home(u"Downloads"_s)).removeRecursively();
    }
    EXPECT_EQ(figures[0], figures[1]);
    Trash::setCurrent(&fakeTrash());
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s).removeRecursively();
}

// Categories the confirmation leaves out (they need the administrator session, which is not
// open) are not run; the log names them before the run's start line, which counts the rest.
TEST(CleaningRunModelTest, LeftOutCategoriesAreNotRun) {
    RunModelHarness h;
    const QString cache = QFileInfo(h.fixture.file(h.fixture.home(u".cache/app/blob"_s), 4000)).path();
    ScanCategoryResult system;
    system.category = ScanCategory::systemCaches;
    system.items.append(ScanItem(h.fixture.sys(u"var/cache/apt/archives/big_1.0_amd64.deb"_s), 90000, ScanCategory::systemCaches, true));
    system.isSelected = true;
    ScanCategoryResult caches;
    caches.category = ScanCategory::userCaches;
    caches.items.append(ScanItem(cache, 4000, ScanCategory::userCaches, true));
    caches.isSelected = true;
    h.model->setScanResults({system, caches});
    h.model->cleanSelectedItems({ScanCategory::systemCaches});
    ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
    EXPECT_TRUE(h.commands.isEmpty());
    ASSERT_GE(h.log.size(), 2);
    EXPECT_EQ(h.log[0].first, u"Left out (administrator session not open): System caches"_s);
    EXPECT_TRUE(h.log[1].first.startsWith(u"=== Cleanup: 1 item(s), "_s)) << h.log[1].first.toStdString();
    EXPECT_EQ(h.model->scanState().freedSpace, 4000);
    EXPECT_FALSE(QFileInfo::exists(cache));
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

// The user stops a run while it moves downloads to the Trash: the screen goes idle at once; when
// the run has wound down the cards lose what it removed or moved, and what it left in the Trash
// (which it would have emptied) is offered: finishing empties exactly that, and the freed figure
// is the sizes the scan recorded for what went; leaving it keeps the items in the Trash.
TEST(CleaningRunModelTest, AStoppedRunIsOfferedToFinishWithTrueFigures) {
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finish" : "leave");
        RunModelHarness h;
        FreedesktopTrash trash;
        Trash::setCurrent(&trash);
        const QString trashRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s;
        QDir().mkpath(trashRoot + u"/files"_s);
        QDir().mkpath(trashRoot + u"/info"_s);
        QDir().mkpath(h.journalDir.path());
        const QString cache = QFileInfo(h.fixture.file(h.fixture.home(u".cache/app/blob"_s), 9000)).path();
        QStringList downloads;
        for (int i = 0; i < 3; ++i) downloads.append(h.fixture.file(h.fixture.home(u"Downloads/f%1.bin"_s.arg(i)), 12000 + 1000 * i));
        h.model->setScanResults({selectedCaches(cache, 9000), selectedDownloads(downloads)});
        // The figures are the sizes the scan recorded.
        const qint64 cacheHeld = 9000;
        const qint64 firstTwoHeld = 12000 + 13000;

        // The second move waits until the user has pressed Stop.
        QSemaphore reached;
        QSemaphore release;
        std::atomic<int> moves{0};
        const FileFaultSeam::Hook previous = FreedesktopTrash::faultSeam().setHook([&](std::string_view step, const QString&) {
            if (step == "rename" && ++moves == 2) {
                reached.release();
                release.acquire();
            }
            return 0;
        });
        h.model->cleanSelectedItems();
        ASSERT_TRUE(pumpUntil([&] { return reached.available() > 0; }));
        reached.acquire();
        h.model->cancelCleanupScan();
        EXPECT_EQ(h.model->scanState().kind, ScanState::Kind::idle);
        EXPECT_EQ(h.lines().last(), u"Scan cancelled."_s);
        release.release();
        ASSERT_TRUE(pumpUntil([&] { return h.model->interruptedCleaningOffered(); }));
        FreedesktopTrash::faultSeam().setHook(previous);

        // The third download stays where it was and is all the cards still show.
        EXPECT_TRUE(QFile::exists(downloads[2]));
        EXPECT_FALSE(QFileInfo::exists(cache));
        ASSERT_EQ(h.model->scanResults().size(), 1);
        EXPECT_EQ(pathsOf(h.model->scanResults().first().items), QStringList{downloads[2]});
        EXPECT_EQ(h.model->interruptedCleaningTrashCount(), 2);
        EXPECT_EQ(h.model->interruptedCleaningTrashBytes(), firstTwoHeld);
        EXPECT_EQ(h.model->interruptedCleaningFreedBytes(), cacheHeld);
        EXPECT_TRUE(h.notified.isEmpty());

        if (finish) {
            h.model->finishInterruptedCleaning();
            h.model->resetCleaningScanOnTabLeave();  // leaving the tab does not stop the emptying
            ASSERT_TRUE(pumpUntil([&] { return h.model->scanState().kind == ScanState::Kind::cleanCompleted; }));
            EXPECT_EQ(h.model->scanState().freedSpace, cacheHeld + firstTwoHeld);
            EXPECT_TRUE(QDir(trashRoot + u"/files"_s).isEmpty());
            EXPECT_TRUE(QDir(trashRoot + u"/info"_s).isEmpty());
            EXPECT_EQ(h.lines().last(), u"=== Cleanup completed: "_s + ByteCountFormatter::fileSize(cacheHeld + firstTwoHeld, false) +
                                            u" reclaimed ==="_s);
            EXPECT_EQ(h.notified, QList<qint64>{cacheHeld + firstTwoHeld});
        } else {
            h.model->leaveInterruptedCleaning();
            ASSERT_TRUE(pumpUntil([&] { return !h.model->interruptedCleaningOffered(); }));
            EXPECT_EQ(QDir(trashRoot + u"/files"_s).entryList(QDir::Files).size(), 2);
            EXPECT_EQ(h.lines().last(), u"Interrupted cleaning: 2 item(s) left in the Trash ("_s +
                                            ByteCountFormatter::fileSize(firstTwoHeld, false) + u")."_s);
            EXPECT_EQ(h.model->scanState().kind, ScanState::Kind::idle);
        }
        EXPECT_FALSE(QFileInfo::exists(h.journalDir.path() + u"/cleaning.journal"_s));
        // The next start offers nothing more.
        h.model->offerInterruptedCleaning();
        QCoreApplication::processEvents();
        ASSERT_TRUE(pumpUntil([&] { return !h.model->interruptedCleaningBusy(); }));
        EXPECT_FALSE(h.model->interruptedCleaningOffered());
        Trash::setCurrent(&fakeTrash());
        QDir(trashRoot).removeRecursively();
        QDir(h.fixture.home(u"Downloads"_s)).removeRecursively();
    }
}

}  // namespace
}  // namespace velmoras::test
