// A cleaning run of caches (removed for good) and downloads (moved to the Trash, emptied at the
// end), killed with SIGKILL at chosen points in a process of its own (this test program run
// again, running the run as the model does), then the next start: what it offers is what the
// disk shows (the items in the Trash by trash-list's count), its figures are the sizes the scan
// recorded for the items that went, no item that was not selected is touched (sha256sum), and
// finishing it empties only the Trash entries the run itself made.
#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/CleaningTabState.h"
#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/cleanup/engine/CleaningRun.h"
#include "Velmoras/cleanup/engine/CleaningRunJournal.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/platform/Trash.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/KillPointChild.h"
#include "tests/support/ReusedInodes.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const char* const kChildRequest = "VELMORAS_TEST_CLEAN_KILL_REQUEST";

template <typename F>
bool waitFor(F done, int ms = 60000) {
    QDeadlineTimer guard(ms);
    while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The application's next start: the cleanup model on the run's journal, in English, with the
// lines it logs.
class NextStart {
public:
    explicit NextStart(const QString& journal) : model(loggingContext(log), journalOperations(journal)) {}
    // It offers the interrupted run, and the offer stands.
    bool offered() {
        model.offerInterruptedCleaning();
        return waitFor([&] { return model.interruptedCleaningOffered(); });
    }
    // Finishing the offered run completes the cleaning.
    bool finished() {
        model.finishInterruptedCleaning();
        return waitFor([&] { return model.scanState().kind == ScanState::Kind::cleanCompleted; });
    }
    bool logged(const QString& line) const {
        return std::any_of(log.cbegin(), log.cend(), [&](const auto& entry) { return entry.first == line; });
    }

    QList<std::pair<QString, bool>> log;
    CleanupModel model;

private:
    static FeatureContext loggingContext(QList<std::pair<QString, bool>>& log) {
        FeatureContext context;
        context.appendLog = [&log](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [] { return u"en"_s; };
        return context;
    }
    static CleanupOperations journalOperations(const QString& journal) {
        CleanupOperations operations;
        operations.cleaningJournalPath = [journal] { return journal; };
        operations.notifyCleanupCompleted = [](qint64) {};
        return operations;
    }
};

// Downloads of a selection, each with the size the scan recorded for it.
QJsonArray downloads(std::initializer_list<std::pair<QString, double>> items) {
    QJsonArray entries;
    for (const auto& [path, size] : items) entries.append(QJsonArray{path, size, rawValue(ScanCategory::downloads)});
    return entries;
}

// The run again of this program: it cleans what the request says, with the application's Trash
// and journal, and stops for good at the kill point, after saying so on its standard output.
TEST(CleaningRunKillChild, CleansUntilTheKillPoint) {
    const QString requestPath = qEnvironmentVariable(kChildRequest);
    if (requestPath.isEmpty()) GTEST_SKIP() << "run by CleaningRunKill";
    QFile file(requestPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    // The parent's home, so that its Trash is this run's Trash.
    ::setenv("HOME", o.value(u"home"_s).toString().toLocal8Bit().constData(), 1);
    ::setenv("XDG_DATA_HOME", o.value(u"dataHome"_s).toString().toLocal8Bit().constData(), 1);
    FreedesktopTrash trash;
    Trash::setCurrent(&trash);
    QList<CleaningSelectionEntry> selection;
    for (const QJsonValue& v : o.value(u"entries"_s).toArray()) {
        const QJsonArray a = v.toArray();
        selection.append({a[0].toString(), qint64(a[1].toDouble()), *fromRaw<ScanCategory>(a[2].toString()), std::nullopt});
    }
    const std::string step = o.value(u"step"_s).toString().toStdString();
    const int nth = o.value(u"nth"_s).toInt();
    FileFaultSeam& seam = o.value(u"seam"_s).toString() == u"trash"_s ? FreedesktopTrash::faultSeam() : FileRemover::faultSeam();
    std::atomic<int> seen{0};
    seam.setHook([&](std::string_view s, const QString&) {
        if (s == step && ++seen == nth) {
            std::fputs("KILL-POINT\n", stdout);
            std::fflush(stdout);
            for (;;) ::pause();
        }
        return 0;
    });
    CleaningRunEnvironment env;
    env.home = o.value(u"home"_s).toString();
    env.log = [](const QString&, bool) {};
    env.publish = [](double, const QString&, double) {};
    env.isCancelled = [] { return false; };
    env.nowMSecs = [] { return qint64(0); };
    env.runCommand = [](const QString&, bool) { return CommandResult{}; };
    const QString root = o.value(u"root"_s).toString();
    env.categoryRoots = [root](ScanCategory) { return QStringList{root}; };
    env.applications = std::make_shared<FakeRunningApplications>();
    env.journalPath = o.value(u"journal"_s).toString();
    CleaningRun(selection, false, env).run();
    std::fputs("RUN-FINISHED\n", stdout);
    std::fflush(stdout);
}

struct KillCase {
    const char* name;
    const char* seam;  // "trash": the Trash's steps; "remover": the deletion module's
    const char* step;
    int nth;
    int inTrash;  // downloads the restart finds in the Trash
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class CleaningRunKillFixture : public testing::Test {
protected:
    void SetUp() override {
        Trash::setCurrent(&trash_);
        home_ = QDir::homePath();
        root_ = home_ + u"/cleankill"_s;
        QDir(root_).removeRecursively();
        // The folders the run writes into exist before the first measure, as on a used system.
        trashRoot_ = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s;
        QDir(trashRoot_).removeRecursively();
        emptyTrashFolders();
        journal_ = home_ + u"/cleankill-journal/cleaning.journal"_s;
        QDir().mkpath(QFileInfo(journal_).path());
    }
    void TearDown() override {
        Trash::setCurrent(&test::fakeTrash());
        QDir(root_).removeRecursively();
        QDir(QFileInfo(journal_).path()).removeRecursively();
        QDir(trashRoot_).removeRecursively();
    }
    // The Trash's item and record folders, there and empty.
    void emptyTrashFolders() {
        QDir(trashRoot_ + u"/files"_s).removeRecursively();
        QDir(trashRoot_ + u"/info"_s).removeRecursively();
        QDir().mkpath(trashRoot_ + u"/files"_s);
        QDir().mkpath(trashRoot_ + u"/info"_s);
    }
    QString write(const QString& relative, int bytes, char fill) { return writeAt(root_ + u'/' + relative, bytes, fill); }
    QString writeAt(const QString& path, int bytes, char fill) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(bytes, fill));
        return path;
    }
    int run(const QString& command) {
        QProcess p;
        p.setWorkingDirectory(root_);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(u"/bin/sh"_s, {u"-c"_s, command});
        if (!p.waitForFinished(60000)) return -1;
        output_ = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    // Items of this test's Trash folders as trash-list sees them, -1 without the tool.
    int trashListCount() {
        const std::optional<QStringList> listed = trashListPaths();
        return listed ? int(listed->size()) : -1;
    }

    // The run of the selection in a process of its own, killed at the nth `step` of `seam`.
    test::KilledChild runKilled(const QJsonArray& entries, const char* seam, const char* step, int nth) {
        const QJsonObject request{{u"home"_s, home_},
                                  {u"dataHome"_s, qEnvironmentVariable("XDG_DATA_HOME")},
                                  {u"root"_s, root_},
                                  {u"journal"_s, journal_},
                                  {u"entries"_s, entries},
                                  {u"seam"_s, QString::fromLatin1(seam)},
                                  {u"step"_s, QString::fromLatin1(step)},
                                  {u"nth"_s, nth}};
        return test::runChildUntilItsKillPoint(home_ + u"/cleankill-request.json"_s, request, kChildRequest,
                                               u"CleaningRunKillChild.*"_s, "RUN-FINISHED", 60000);
    }
    // runKilled, and the child stopped at its kill point.
    testing::AssertionResult killedAt(const QJsonArray& entries, const char* seam, const char* step, int nth) {
        const test::KilledChild child = runKilled(entries, seam, step, nth);
        if (child.reachedKillPoint) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the kill point was not reached: " << child.output.constData();
    }
    // The Trash entries trash-list shows for this test's files (its home Trash, and the Trash of a
    // volume mounted inside its home), by their original paths; none without the tool. trash-list
    // also lists the Trash of every other mounted volume, other tests' included: those are not
    // this test's.
    std::optional<QStringList> trashListPaths() {
        if (QStandardPaths::findExecutable(u"trash-list"_s).isEmpty()) return std::nullopt;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_DATA_HOME"_s, QFileInfo(trashRoot_).path());
        p.setProcessEnvironment(env);
        p.start(u"trash-list"_s, {});
        if (!p.waitForFinished(30000)) return std::nullopt;
        QStringList paths;
        // "YYYY-MM-DD hh:mm:ss /original/path"
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            if (const QString path = line.section(u' ', 2); path.startsWith(home_ + u'/')) paths.append(path);
        return paths;
    }
    // trash-cli on the test's home Trash, with `input` on its standard input; its exit code.
    int trashCli(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_DATA_HOME"_s, QFileInfo(trashRoot_).path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(root_);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForStarted(30000)) return -1;
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) return -1;
        output_ = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    // Another program writes a new file of 20000 'N' in `folder` (where the run's item came from)
    // and renames it to `path` (as a safe save does): the file system gives it the numbers freed
    // in that folder.
    void madeAndRenamedInto(const QString& path, const QString& folder) {
        const QString made = writeAt(folder + u"/made.new"_s, 20000, 'N');
        ASSERT_EQ(::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()), 0);
    }
    QByteArray contentOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The user trashes a file of theirs the way a file manager does.
    QString userTrashes(const QString& path) {
        FreedesktopTrash trash;
        const Trash::Result moved = trash.moveToTrash(path);
        return moved.ok ? moved.trashedPath : QString();
    }
    // The user puts an entry of the Trash back where it came from, as a file manager does: the
    // item goes back, its record goes.
    bool userRestores(const QString& trashedPath, const QString& originalPath) {
        const QString record = trashRoot_ + u"/info/"_s + QFileInfo(trashedPath).fileName() + u".trashinfo"_s;
        return QFile::rename(trashedPath, originalPath) && QFile::remove(record);
    }

    FreedesktopTrash trash_;
    QString home_, root_, trashRoot_, journal_, output_;
};

class CleaningRunKill : public CleaningRunKillFixture, public testing::WithParamInterface<KillCase> {};

TEST_P(CleaningRunKill, TheNextStartOffersWhatTheDiskShowsAndFinishingFreesWhatDuSees) {
    const KillCase& c = GetParam();
    if (QStandardPaths::findExecutable(u"sha256sum"_s).isEmpty()) GTEST_SKIP() << "sha256sum is not installed";
    // Three cache folders (removed for good), three downloads (through the Trash), and files the
    // run must not touch: one unselected download and one beside the caches.
    QStringList caches;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) write(u"cache/app%1/blob%2"_s.arg(i).arg(k), 3000 + 1000 * k, char('a' + i));
        caches.append(root_ + u"/cache/app%1"_s.arg(i));
    }
    QStringList downloads;
    for (int i = 0; i < 2; ++i) downloads.append(write(u"dl/file%1.bin"_s.arg(i), 20000 + 5000 * i, char('d' + i)));
    // A download that is a folder: its emptying from the Trash can be cut short half-way.
    for (int k = 0; k < 6; ++k) write(u"dl/folder/part%1"_s.arg(k), 9000, 'f');
    downloads.append(root_ + u"/dl/folder"_s);
    write(u"dl/kept.bin"_s, 7000, 'k');
    write(u"cache/keep.txt"_s, 100, 'K');
    ASSERT_EQ(run(u"find . -type f | sort | xargs sha256sum > ../cleankill.sha256"_s), 0) << output_.toStdString();
    const qint64 cacheSize = 10000;     // as the scan recorded each cache folder
    const qint64 downloadSize = 20000;  // and each download

    QJsonArray entries;
    for (const QString& path : caches) entries.append(QJsonArray{path, double(cacheSize), rawValue(ScanCategory::userCaches)});
    for (const QString& path : downloads) entries.append(QJsonArray{path, double(downloadSize), rawValue(ScanCategory::downloads)});
    const test::KilledChild child = runKilled(entries, c.seam, c.step, c.nth);
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.reachedKillPoint) << "the kill point was not reached: " << child.output.constData();
    ASSERT_TRUE(child.ended);

    // What the disk shows now: the caches that went, the downloads in the Trash and those the
    // run had already emptied from it. The figures are the sizes the scan recorded for the items
    // that went: a cache folder whose removal was cut short is still there and counts nothing; a
    // download whose emptying was cut short is still in the Trash.
    qint64 freedByTheRun = 0;
    for (const QString& cache : caches)
        if (!QFileInfo::exists(cache)) freedByTheRun += cacheSize;
    int inTrash = 0;
    qint64 trashHeld = 0;
    for (const QString& download : downloads) {
        if (QFileInfo::exists(download)) continue;
        if (QFileInfo::exists(trashRoot_ + u"/files/"_s + QFileInfo(download).fileName())) {
            ++inTrash;
            trashHeld += downloadSize;
        } else {
            freedByTheRun += downloadSize;
        }
    }
    ASSERT_EQ(inTrash, c.inTrash);

    // The next start.
    NextStart restarted(journal_);
    restarted.model.offerInterruptedCleaning();
    if (c.inTrash == 0) {
        // Nothing waits in the Trash: nothing to finish, and the line says what went.
        ASSERT_TRUE(waitFor([&] { return !restarted.log.isEmpty(); }));
        EXPECT_FALSE(restarted.model.interruptedCleaningOffered());
        EXPECT_EQ(restarted.log.last().first,
                  u"Interrupted cleaning: "_s + ByteCountFormatter::fileSize(freedByTheRun, false) + u" freed before it stopped."_s);
    } else {
        ASSERT_TRUE(waitFor([&] { return restarted.model.interruptedCleaningOffered(); }));
        EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), inTrash);
        EXPECT_EQ(restarted.model.interruptedCleaningTrashBytes(), trashHeld);
        EXPECT_EQ(restarted.model.interruptedCleaningFreedBytes(), freedByTheRun);
        ASSERT_TRUE(restarted.finished());
        EXPECT_FALSE(restarted.model.interruptedCleaningOffered());
        // Everything the run freed, its emptying included: the figure an uninterrupted run gives.
        EXPECT_EQ(restarted.model.scanState().freedSpace, freedByTheRun + trashHeld);
        EXPECT_EQ(restarted.log.last().first,
                  u"=== Cleanup completed: "_s + ByteCountFormatter::fileSize(restarted.model.scanState().freedSpace, false) +
                      u" reclaimed ==="_s);
    }
    EXPECT_FALSE(QFileInfo::exists(journal_)) << "the run is no longer offered";
    // The Trash holds nothing of the run, not even the record of a move cut short.
    if (const int listed = trashListCount(); listed >= 0) {
        EXPECT_EQ(listed, 0);
    }
    // Everything else is as it was, byte for byte: a file may be missing only inside what was
    // selected, and no file changed.
    run(u"sha256sum -c ../cleankill.sha256 2>/dev/null; true"_s);
    for (const QString& line : output_.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u": OK"_s)) continue;
        const QString path = QDir::cleanPath(root_ + u'/' + line.section(u':', 0, 0));
        const QStringList items = caches + downloads;
        const bool selected =
            std::any_of(items.cbegin(), items.cend(), [&](const QString& i) { return path == i || path.startsWith(i + u'/'); });
        EXPECT_TRUE(selected && line.endsWith(u": FAILED open or read"_s)) << line.toStdString();
    }
    EXPECT_TRUE(QFile::exists(root_ + u"/dl/kept.bin"_s));
    EXPECT_TRUE(QFile::exists(root_ + u"/cache/keep.txt"_s));
    QFile::remove(home_ + u"/cleankill.sha256"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CleaningRunKill,
    ::testing::Values(
        // During the second cache folder's removal: one folder gone, one half gone.
        KillCase{"DuringTheCaches", "remover", "unlink", 6, 0},
        // Before the second download's move: one in the Trash, the second's intent on record.
        KillCase{"BetweenTwoMoves", "trash", "rename", 2, 1},
        // The three downloads in the Trash, before their emptying, and half-way through the
        // folder's (the two files emptied already).
        KillCase{"BeforeTheEmptying", "remover", "unlink", 13, 3},
        KillCase{"DuringTheEmptying", "remover", "unlink", 17, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Two downloads in the Trash, the run killed before it empties them. The user puts the first
// back and trashes another file of the same name, which the Trash gives the freed name, before or
// after the next start reads the offer: finishing empties only the run's own entry; the user's
// file stays in the Trash with its record, and the log names it.
TEST_F(CleaningRunKillFixture, AnEntryPutBackAndReplacedByASameNamedFileIsNotEmptied) {
    for (const bool afterTheOffer : {true, false}) {
        SCOPED_TRACE(afterTheOffer ? "after the offer" : "before the offer");
        emptyTrashFolders();
        const QString first = write(u"dl/report.txt"_s, 20000, 'r');
        const QString second = write(u"dl/other.bin"_s, 30000, 'o');
        const QString users = write(u"mine/report.txt"_s, 5000, 'U');
        // The first removal of the run is its emptying's first: both are still in the Trash.
        ASSERT_TRUE(killedAt(downloads({{first, 20000.0}, {second, 30000.0}}), "remover", "unlink", 1));
        const QString firstInTrash = trashRoot_ + u"/files/report.txt"_s;
        ASSERT_TRUE(QFileInfo::exists(firstInTrash));

        NextStart restarted(journal_);
        const auto userSwaps = [&] {
            ASSERT_TRUE(userRestores(firstInTrash, first));
            ASSERT_EQ(userTrashes(users), firstInTrash);  // the freed name
        };
        if (!afterTheOffer) userSwaps();
        ASSERT_TRUE(restarted.offered());
        if (afterTheOffer) {
            EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 2);
            userSwaps();
        } else {
            EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 1);
            EXPECT_EQ(restarted.model.interruptedCleaningTrashBytes(), 30000);
        }
        ASSERT_TRUE(restarted.finished());

        // The user's file is still in the Trash, whole, with the record that lets it go back.
        EXPECT_EQ(contentOf(firstInTrash), QByteArray(5000, 'U'));
        EXPECT_TRUE(QFileInfo::exists(trashRoot_ + u"/info/report.txt.trashinfo"_s));
        EXPECT_EQ(contentOf(first), QByteArray(20000, 'r'));  // the one put back
        EXPECT_FALSE(QFileInfo::exists(trashRoot_ + u"/files/other.bin"_s));
        if (const std::optional<QStringList> listed = trashListPaths()) {
            EXPECT_EQ(*listed, QStringList{users});
        }
        EXPECT_TRUE(restarted.logged(u"Trash: "_s + firstInTrash +
                                     u" is no longer the item this cleaning put there; left in the Trash."_s));
        // Only the item emptied counts, at the size the scan recorded for it.
        EXPECT_EQ(restarted.model.scanState().freedSpace, 30000);
        EXPECT_FALSE(QFileInfo::exists(journal_));
        QFile::remove(first);
    }
}

// The user deleted an earlier file of the same path long ago; the run is killed just before its
// own move of the new one, and the user then moves that file away. The next start takes no
// Trash entry for it: the older deletion is not the run's and stays in the Trash.
TEST_F(CleaningRunKillFixture, AMoveThatNeverHappenedTakesNoOlderEntryOfThePath) {
    const QString first = write(u"dl/a.bin"_s, 20000, 'a');
    const QString path = write(u"dl/b.bin"_s, 3000, 'o');
    const QString older = userTrashes(path);
    ASSERT_FALSE(older.isEmpty());
    write(u"dl/b.bin"_s, 20000, 'n');
    // The second move is the new b.bin's: its intent is on record, the move did not happen.
    ASSERT_TRUE(killedAt(downloads({{first, 20000.0}, {path, 20000.0}}), "trash", "rename", 2));
    QDir().mkpath(root_ + u"/kept"_s);
    ASSERT_TRUE(QFile::rename(path, root_ + u"/kept/b.bin"_s));

    NextStart restarted(journal_);
    ASSERT_TRUE(restarted.offered());
    EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 1);
    ASSERT_TRUE(restarted.finished());
    EXPECT_EQ(restarted.model.scanState().freedSpace, 20000);
    EXPECT_EQ(contentOf(older), QByteArray(3000, 'o'));
    EXPECT_EQ(contentOf(root_ + u"/kept/b.bin"_s), QByteArray(20000, 'n'));
    // The older deletion is all the Trash lists: the record the stopped move wrote went.
    if (const std::optional<QStringList> listed = trashListPaths()) {
        EXPECT_EQ(*listed, QStringList{path});
    }
}

// A move killed between its Trash record and its rename leaves a stray record. By the time the
// user finishes or leaves the run, the Trash has given that name to a new item of the user's
// (the record was old enough to count as cut short): the new item's record stays.
TEST_F(CleaningRunKillFixture, AStrayRecordWhoseNameWentToANewItemStays) {
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finish" : "leave");
        emptyTrashFolders();
        const QString first = write(u"dl/a.bin"_s, 20000, 'a');
        const QString second = write(u"dl/c.bin"_s, 20000, 'c');
        const QString users = write(u"mine/c.bin"_s, 4000, 'U');
        ASSERT_TRUE(killedAt(downloads({{first, 20000.0}, {second, 20000.0}}), "trash", "rename", 2));
        const QString stray = trashRoot_ + u"/info/c.bin.trashinfo"_s;
        ASSERT_TRUE(QFileInfo::exists(stray));
        ASSERT_TRUE(QFileInfo::exists(second));

        NextStart restarted(journal_);
        ASSERT_TRUE(restarted.offered());

        // The stray record is old now; the user's next file of that name takes its place.
        QFile record(stray);
        ASSERT_TRUE(record.open(QIODevice::ReadWrite));
        ASSERT_TRUE(record.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
        record.close();
        ASSERT_EQ(userTrashes(users), trashRoot_ + u"/files/c.bin"_s);

        if (finish) {
            ASSERT_TRUE(restarted.finished());
        } else {
            restarted.model.leaveInterruptedCleaning();
            ASSERT_TRUE(waitFor([&] { return !restarted.model.interruptedCleaningOffered(); }));
        }
        EXPECT_TRUE(QFileInfo::exists(stray)) << "the user's item lost its record";
        EXPECT_TRUE(contentOf(stray).contains(QUrl::toPercentEncoding(users, "/")));
        EXPECT_EQ(contentOf(trashRoot_ + u"/files/c.bin"_s), QByteArray(4000, 'U'));
        if (const std::optional<QStringList> listed = trashListPaths()) {
            QStringList expected{users};
            if (!finish) expected.append(first);
            QStringList sorted = *listed;
            sorted.sort();
            expected.sort();
            EXPECT_EQ(sorted, expected);
        }
        EXPECT_FALSE(QFileInfo::exists(journal_));
        QFile::remove(second);
        QFile::remove(first);
    }
}


// The run is killed before it empties its two downloads from the Trash; its first entry's item
// is then deleted and another made in its place with the freed inode number (ext4 gives it at
// once), before or after the next start reads the offer, on a volume that keeps birth times and
// on one that keeps none (ext4 with 128-byte inodes, the item made a second or more later).
// Finishing leaves the new item in the Trash with its record (trash-list still shows it) and
// names it; without the new item, it empties both.
enum class RemadeWhen { beforeTheOffer, afterTheOffer, never };

struct RemadeCase {
    const char* name;
    bool withoutBirthTime;
    RemadeWhen when;
};

void PrintTo(const RemadeCase& c, std::ostream* os) { *os << c.name; }

class CleaningRunKillRemade : public CleaningRunKillFixture, public testing::WithParamInterface<RemadeCase> {};

TEST_P(CleaningRunKillRemade, FinishingEmptiesOnlyTheItemsTheRunMoved) {
    const RemadeCase& c = GetParam();
    const test::SettlementVolume on = test::settlementVolume(c.withoutBirthTime, root_, root_ + u"/dl"_s, trashRoot_);
    if (!on.skipReason.isEmpty()) GTEST_SKIP() << on.skipReason.toStdString();
    const QString& trash = on.trash;
    const QString first = writeAt(on.folder + u"/report.txt"_s, 20000, 'r');
    const QString second = writeAt(on.folder + u"/other.bin"_s, 30000, 'o');
    ASSERT_TRUE(killedAt(downloads({{first, 20000.0}, {second, 30000.0}}), "remover", "unlink", 1));
    const QString firstInTrash = trash + u"/files/report.txt"_s;
    const QString firstRecord = trash + u"/info/report.txt.trashinfo"_s;
    const quint64 recordedInode = test::inodeOf(firstInTrash);
    ASSERT_NE(recordedInode, 0u);
    bool reused = false;
    const auto remake = [&] {
        reused = test::remakeWithSameInode(
            firstInTrash, recordedInode, [&] { ASSERT_TRUE(QFile::remove(firstInTrash)); },
            [&] { madeAndRenamedInto(firstInTrash, on.folder); }, c.withoutBirthTime, test::remakeTries);
    };

    NextStart restarted(journal_);
    if (c.when == RemadeWhen::beforeTheOffer) {
        remake();
        if (!reused) GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    }
    ASSERT_TRUE(restarted.offered());
    EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), c.when == RemadeWhen::beforeTheOffer ? 1 : 2);
    if (c.when == RemadeWhen::afterTheOffer) {
        remake();
        if (!reused) GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    }
    ASSERT_TRUE(restarted.finished());

    EXPECT_FALSE(QFileInfo::exists(trash + u"/files/other.bin"_s));
    EXPECT_FALSE(QFileInfo::exists(trash + u"/info/other.bin.trashinfo"_s));
    const std::optional<QStringList> listed = trashListPaths();
    if (c.when == RemadeWhen::never) {
        EXPECT_FALSE(QFileInfo::exists(firstInTrash));
        EXPECT_FALSE(QFileInfo::exists(firstRecord));
        EXPECT_EQ(restarted.model.scanState().freedSpace, 50000);
        if (listed) {
            EXPECT_TRUE(listed->isEmpty());
        }
    } else {
        EXPECT_EQ(test::inodeOf(firstInTrash), recordedInode);
        EXPECT_EQ(contentOf(firstInTrash), QByteArray(20000, 'N')) << "the new item was emptied";
        EXPECT_TRUE(QFileInfo::exists(firstRecord));
        EXPECT_TRUE(restarted.logged(u"Trash: "_s + firstInTrash +
                                     u" is no longer the item this cleaning put there; left in the Trash."_s));
        EXPECT_EQ(restarted.model.scanState().freedSpace, 30000);
        if (listed) {
            EXPECT_EQ(*listed, QStringList{first});
        }
    }
    EXPECT_FALSE(QFileInfo::exists(journal_));
    if (on.volume) QDir(trash).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(
    Settlements, CleaningRunKillRemade,
    ::testing::Values(RemadeCase{"RemadeBeforeTheOffer", false, RemadeWhen::beforeTheOffer},
                      RemadeCase{"RemadeAfterTheOffer", false, RemadeWhen::afterTheOffer},
                      RemadeCase{"NotRemade", false, RemadeWhen::never},
                      RemadeCase{"RemadeBeforeTheOfferWithoutBirthTime", true, RemadeWhen::beforeTheOffer},
                      RemadeCase{"RemadeAfterTheOfferWithoutBirthTime", true, RemadeWhen::afterTheOffer},
                      RemadeCase{"NotRemadeWithoutBirthTime", true, RemadeWhen::never}),
    [](const auto& info) { return std::string(info.param.name); });

// A run stopped right after its move renamed the item into the Trash, before the outcome reached
// the journal, whose item is then deleted from the Trash and another made in its place with the
// freed inode number (on a volume with birth times, and on one without, a second or more later):
// the next start does not take the new item for the run's, names it and leaves it there. Without
// the new item, the run's own is offered and finishing empties it.
struct MoveRemadeCase {
    const char* name;
    bool withoutBirthTime;
    bool remade;
};

void PrintTo(const MoveRemadeCase& c, std::ostream* os) { *os << c.name; }

class CleaningRunKillMoveRemade : public CleaningRunKillFixture, public testing::WithParamInterface<MoveRemadeCase> {};

TEST_P(CleaningRunKillMoveRemade, AMoveStoppedAfterItsRenameTakesNoItemMadeAgainInItsPlace) {
    const bool withoutBirthTime = GetParam().withoutBirthTime;
    const test::SettlementVolume on = test::settlementVolume(withoutBirthTime, root_, root_ + u"/dl"_s, trashRoot_);
    if (!on.skipReason.isEmpty()) GTEST_SKIP() << on.skipReason.toStdString();
    const QString& folder = on.folder;
    const QString& trash = on.trash;
    const auto cleanUp = qScopeGuard([&] {
        if (on.volume) QDir(trash).removeRecursively();
    });
    const QString path = writeAt(folder + u"/moved.bin"_s, 20000, 'm');
    QString inTrash;
    {
        CleaningRunJournal journal(journal_);
        ASSERT_FALSE(journal.begin().has_value());
        ASSERT_TRUE(journal.recordTrashing(path, path, 20000, FileIdentity::forSettlement(path)));
        inTrash = FreedesktopTrash().moveToTrash(path).trashedPath;
        ASSERT_EQ(inTrash, trash + u"/files/moved.bin"_s);
    }  // stopped here
    const quint64 recordedInode = test::inodeOf(inTrash);
    NextStart restarted(journal_);
    if (!GetParam().remade) {
        ASSERT_TRUE(restarted.offered());
        EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 1);
        ASSERT_TRUE(restarted.finished());
        EXPECT_EQ(restarted.model.scanState().freedSpace, 20000);
        EXPECT_FALSE(QFileInfo::exists(inTrash));
        EXPECT_FALSE(QFileInfo::exists(trash + u"/info/moved.bin.trashinfo"_s));
        EXPECT_FALSE(QFileInfo::exists(journal_));
        return;
    }
    if (!test::remakeWithSameInode(
            inTrash, recordedInode, [&] { ASSERT_TRUE(QFile::remove(inTrash)); }, [&] { madeAndRenamedInto(inTrash, folder); },
            withoutBirthTime, test::remakeTries))
        GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();

    restarted.model.offerInterruptedCleaning();
    ASSERT_TRUE(waitFor([&] { return !restarted.log.isEmpty(); }));
    EXPECT_FALSE(restarted.model.interruptedCleaningOffered());
    EXPECT_TRUE(restarted.logged(u"Trash: "_s + inTrash + u" is no longer the item this cleaning put there; left in the Trash."_s));
    EXPECT_EQ(test::inodeOf(inTrash), recordedInode);
    EXPECT_EQ(contentOf(inTrash), QByteArray(20000, 'N'));
    EXPECT_TRUE(QFileInfo::exists(trash + u"/info/moved.bin.trashinfo"_s));
    EXPECT_FALSE(QFileInfo::exists(journal_));
}

INSTANTIATE_TEST_SUITE_P(Settlements, CleaningRunKillMoveRemade,
                         ::testing::Values(MoveRemadeCase{"Remade", false, true}, MoveRemadeCase{"NotRemade", false, false},
                                           MoveRemadeCase{"RemadeWithoutBirthTime", true, true},
                                           MoveRemadeCase{"NotRemadeWithoutBirthTime", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run stopped right after its move renamed the item into the Trash, before the outcome reached
// the journal: the next start finds the entry the move made (its item and the record the move
// wrote) and finishing empties it.
TEST_F(CleaningRunKillFixture, AMoveStoppedAfterItsRenameIsFinished) {
    const QString path = write(u"dl/moved.bin"_s, 20000, 'm');
    {
        CleaningRunJournal journal(journal_);
        ASSERT_FALSE(journal.begin().has_value());
        ASSERT_TRUE(journal.recordTrashing(path, path, 20000, FileIdentity::of(path)));
        ASSERT_TRUE(FreedesktopTrash().moveToTrash(path).ok);
    }  // stopped here
    NextStart restarted(journal_);
    ASSERT_TRUE(restarted.offered());
    EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 1);
    ASSERT_TRUE(restarted.finished());
    EXPECT_EQ(restarted.model.scanState().freedSpace, 20000);
    EXPECT_TRUE(QDir(trashRoot_ + u"/files"_s).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QDir(trashRoot_ + u"/info"_s).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_FALSE(QFileInfo::exists(journal_));
}

// The run is killed just before its move of an item; later the user trashes that very item
// (same device and inode, same path). It is the user's deletion, not the run's move: the next
// start does not offer it, finishing leaves it in the Trash, and only the run's stray record goes.
TEST_F(CleaningRunKillFixture, TheUsersLaterDeletionOfTheItemIsNotTheRunsMove) {
    const QString first = write(u"dl/a.bin"_s, 20000, 'a');
    const QString second = write(u"dl/c.bin"_s, 20000, 'c');
    ASSERT_TRUE(killedAt(downloads({{first, 20000.0}, {second, 20000.0}}), "trash", "rename", 2));
    const QString stray = trashRoot_ + u"/info/c.bin.trashinfo"_s;
    ASSERT_TRUE(QFileInfo::exists(stray));
    // Long enough after the stopped move that it cannot still be under way.
    const QDateTime strayWritten = QFileInfo(stray).lastModified();
    ASSERT_TRUE(waitFor([&] { return QDateTime::currentDateTime() > strayWritten.addSecs(13); }, 120000));
    const QString usersEntry = userTrashes(second);
    ASSERT_FALSE(usersEntry.isEmpty());

    NextStart restarted(journal_);
    ASSERT_TRUE(restarted.offered());
    EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 1);
    ASSERT_TRUE(restarted.finished());
    EXPECT_EQ(restarted.model.scanState().freedSpace, 20000);
    EXPECT_EQ(contentOf(usersEntry), QByteArray(20000, 'c'));
    EXPECT_TRUE(QFileInfo::exists(trashRoot_ + u"/info/"_s + QFileInfo(usersEntry).fileName() + u".trashinfo"_s));
    if (const std::optional<QStringList> listed = trashListPaths()) {
        EXPECT_EQ(*listed, QStringList{second});
    }
    EXPECT_FALSE(QFileInfo::exists(journal_));
}

// A journal written before the entries' sizes and Trash records were kept: its removals count
// what they freed as it measured them, and an item it left in the Trash, which it cannot tell from
// another entry of that place, stays there untouched, neither offered nor counted as freed, and
// the log names it.
TEST_F(CleaningRunKillFixture, AnOlderJournalLeavesItsTrashEntriesAndCountsWhatItFreed) {
    const QString removed = root_ + u"/cache/app"_s;
    const QString path = write(u"dl/old.bin"_s, 20000, 'o');
    const Trash::Result moved = FreedesktopTrash().moveToTrash(path);
    ASSERT_TRUE(moved.ok);
    {
        Journal journal(journal_);
        JournalEntry run;
        run.kind = CleaningRunJournal::runKind;
        run.phase = u"cleaning"_s;
        run.payload = {{u"startedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        const JournalResult begun = journal.append(run);
        ASSERT_TRUE(begun.ok());
        const QString runId = begun.id.toString(QUuid::WithoutBraces);
        JournalEntry deleted;
        deleted.kind = CleaningRunJournal::itemKind;
        deleted.phase = u"deleted"_s;
        deleted.payload = {{u"run"_s, runId}, {u"path"_s, removed}, {u"target"_s, removed}, {u"freed"_s, 12288.0}};
        ASSERT_TRUE(journal.append(deleted).ok());
        JournalEntry trashed;
        trashed.kind = CleaningRunJournal::itemKind;
        trashed.phase = u"trashed"_s;
        trashed.payload = {{u"run"_s, runId}, {u"path"_s, path}, {u"target"_s, path},
                           {u"trashedPath"_s, moved.trashedPath}, {u"held"_s, 20480.0}};
        ASSERT_TRUE(journal.append(trashed).ok());
    }
    NextStart restarted(journal_);
    restarted.model.offerInterruptedCleaning();
    ASSERT_TRUE(waitFor([&] { return !restarted.log.isEmpty(); }));
    EXPECT_FALSE(restarted.model.interruptedCleaningOffered());
    ASSERT_EQ(restarted.log.size(), 2) << restarted.log.first().first.toStdString();
    EXPECT_EQ(restarted.log.first().first,
              u"Trash: "_s + moved.trashedPath + u" cannot be told from another item put in its place; left in the Trash."_s);
    EXPECT_EQ(restarted.log.last().first,
              u"Interrupted cleaning: "_s + ByteCountFormatter::fileSize(12288, false) + u" freed before it stopped."_s);
    EXPECT_EQ(contentOf(moved.trashedPath), QByteArray(20000, 'o'));
    EXPECT_TRUE(QFileInfo::exists(trashRoot_ + u"/info/old.bin.trashinfo"_s));
    EXPECT_FALSE(QFileInfo::exists(journal_));
}

// A download that is a symbolic link to a file of the user's, in the Trash when the run is
// killed: finishing empties the link itself and never what it points to.
TEST_F(CleaningRunKillFixture, FinishingEmptiesALinkAndNotWhatItPointsTo) {
    const QString document = write(u"mine/doc.pdf"_s, 9000, 'D');
    const QString link = root_ + u"/dl/link.pdf"_s;
    const QString other = write(u"dl/other.bin"_s, 30000, 'o');
    ASSERT_EQ(::symlink(QFile::encodeName(document).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(killedAt(downloads({{link, 100.0}, {other, 30000.0}}), "remover", "unlink", 1));
    ASSERT_TRUE(QFileInfo(trashRoot_ + u"/files/link.pdf"_s).isSymLink());

    NextStart restarted(journal_);
    ASSERT_TRUE(restarted.offered());
    EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 2);
    ASSERT_TRUE(restarted.finished());
    EXPECT_EQ(restarted.model.scanState().freedSpace, 30100);
    EXPECT_EQ(contentOf(document), QByteArray(9000, 'D'));
    EXPECT_FALSE(QFileInfo(trashRoot_ + u"/files/link.pdf"_s).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(trashRoot_ + u"/info/link.pdf.trashinfo"_s));
    if (const int listed = trashListCount(); listed >= 0) {
        EXPECT_EQ(listed, 0);
    }
    EXPECT_FALSE(QFileInfo::exists(journal_));
}

// What the user does with trash-cli between the kill and the Finish, to the run's first entry.
enum class UserTrashCliStep {
    anotherFileOfTheName,  // restores it, then trashes another file of the same name
    theSameItemAgain,      // restores it, then trashes that very file again
    aNewFileInItsPlace,    // restores it, deletes it, and trashes a new file written at its path
};

struct TrashCliCase {
    const char* name;
    UserTrashCliStep step;
    bool onAVolume;  // the downloads lie on a volume of their own, with its Trash at its top
};

void PrintTo(const TrashCliCase& c, std::ostream* os) { *os << c.name; }

class CleaningRunKillTrashCli : public CleaningRunKillFixture, public testing::WithParamInterface<TrashCliCase> {
protected:
    // The Trash record beside a Trash entry can be told from one made before `record` changed:
    // the clock has moved on since it was written.
    void waitForTheClockToPass(const QString& record) {
        const QDateTime written = QFileInfo(record).lastModified();
        ASSERT_TRUE(waitFor([&] { return QDateTime::currentDateTime() > written.addMSecs(5); }));
    }
};

// The run is killed before it empties its two downloads from the Trash (the home Trash, or the
// Trash at the top of the downloads' own volume, whose records hold paths relative to that top).
// With trash-cli, the user puts the first back and trashes a file of that name (another one, the same one again, or a new
// one written in its place; trash-put gives it the freed name), then finishes: trash-list still
// shows the user's file, which is whole, and the log names its place. An entry is told by its
// information file as well as by its item: the same item trashed again, or a new file the
// system gave the old one's inode number, is the user's entry.
TEST_P(CleaningRunKillTrashCli, FinishingLeavesWhatTheUserTrashedSinceInTheTrash) {
    for (const char* tool : {"trash-put", "trash-list", "trash-restore"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    const TrashCliCase& c = GetParam();
    const QString base = c.onAVolume ? u"vol/"_s : QString();
    std::optional<test::MemoryVolume> volume;
    QString trash = trashRoot_;
    if (c.onAVolume) {
        volume.emplace(root_ + u"/vol"_s, 1024 * 1024);
        if (!volume->mounted()) GTEST_SKIP() << volume->skipReason().toStdString();
        trash = root_ + u"/vol/.Trash-"_s + QString::number(::getuid());
    }
    const QString first = write(base + u"dl/report.txt"_s, 20000, 'r');
    const QString second = write(base + u"dl/other.bin"_s, 30000, 'o');
    ASSERT_TRUE(killedAt(downloads({{first, 20000.0}, {second, 30000.0}}), "remover", "unlink", 1));
    const QString firstInTrash = trash + u"/files/report.txt"_s;
    const QString firstRecord = trash + u"/info/report.txt.trashinfo"_s;
    ASSERT_TRUE(QFileInfo::exists(firstInTrash));

    const std::optional<FileIdentity> runsItem = FileIdentity::of(firstInTrash);
    ASSERT_TRUE(runsItem);
    waitForTheClockToPass(firstRecord);
    ASSERT_EQ(trashCli(u"trash-restore"_s, {first}, "0\n"), 0) << output_.toStdString();
    ASSERT_TRUE(QFileInfo::exists(first)) << output_.toStdString();
    QString users = first;
    QByteArray usersContent(20000, 'r');
    switch (c.step) {
        case UserTrashCliStep::anotherFileOfTheName:
            users = write(base + u"mine/report.txt"_s, 5000, 'U');
            usersContent = QByteArray(5000, 'U');
            break;
        case UserTrashCliStep::theSameItemAgain:
            break;
        case UserTrashCliStep::aNewFileInItsPlace:
            ASSERT_TRUE(QFile::remove(first));
            write(base + u"dl/report.txt"_s, 20000, 'N');
            usersContent = QByteArray(20000, 'N');
            break;
    }
    ASSERT_EQ(trashCli(u"trash-put"_s, {users}), 0) << output_.toStdString();
    ASSERT_EQ(contentOf(firstInTrash), usersContent) << "trash-put gave the freed name to the user's file";
    // The user's entry may hold the run's very item, or a new file the system gave its inode
    // number: by the item alone it cannot be told from the run's own entry.
    const std::optional<FileIdentity> usersItem = FileIdentity::of(firstInTrash);
    ASSERT_TRUE(usersItem);
    const bool sameInode = usersItem->device == runsItem->device && usersItem->inode == runsItem->inode;
    if (c.step == UserTrashCliStep::theSameItemAgain) {
        EXPECT_TRUE(sameInode);
    }

    NextStart restarted(journal_);
    ASSERT_TRUE(restarted.offered());
    EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 1);
    ASSERT_TRUE(restarted.finished());

    EXPECT_EQ(contentOf(firstInTrash), usersContent);
    EXPECT_FALSE(QFileInfo::exists(trash + u"/files/other.bin"_s));
    EXPECT_FALSE(QFileInfo::exists(trash + u"/info/other.bin.trashinfo"_s));
    const std::optional<QStringList> listed = trashListPaths();
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, QStringList{users});
    EXPECT_TRUE(restarted.logged(u"Trash: "_s + firstInTrash +
                                 u" is no longer the item this cleaning put there; left in the Trash."_s));
    // Only the item emptied counts: the run's item the user put back freed nothing of the run's,
    // whether it lies in the Trash again or the user deleted it for a new file.
    EXPECT_EQ(restarted.model.scanState().freedSpace, 30000);
    EXPECT_FALSE(QFileInfo::exists(journal_));
    QFile::remove(first);
    if (volume) QDir(root_ + u"/vol"_s).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(
    UserSteps, CleaningRunKillTrashCli,
    ::testing::Values(TrashCliCase{"AnotherFileOfTheName", UserTrashCliStep::anotherFileOfTheName, false},
                      TrashCliCase{"TheSameItemAgain", UserTrashCliStep::theSameItemAgain, false},
                      TrashCliCase{"ANewFileInItsPlace", UserTrashCliStep::aNewFileInItsPlace, false},
                      TrashCliCase{"AnotherFileOfTheNameOnAVolume", UserTrashCliStep::anotherFileOfTheName, true},
                      TrashCliCase{"TheSameItemAgainOnAVolume", UserTrashCliStep::theSameItemAgain, true},
                      TrashCliCase{"ANewFileInItsPlaceOnAVolume", UserTrashCliStep::aNewFileInItsPlace, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What the user does with trash-cli, between the kill and the next start, to take the run's first
// entry out of the Trash without the run.
enum class UserTakesOut {
    restoresAndRenames,  // puts it back, then renames it
    removesIt,           // deletes it from the Trash (trash-rm)
    emptiesTheTrash,     // empties the home Trash as a file manager does: the second entry too
};

struct TakenOutCase {
    const char* name;
    UserTakesOut step;
    const char* tool;  // the tool the step needs besides trash-list
};

void PrintTo(const TakenOutCase& c, std::ostream* os) { *os << c.name; }

class CleaningRunKillTakenOut : public CleaningRunKillFixture, public testing::WithParamInterface<TakenOutCase> {};

// The run is killed before it empties its two downloads from the Trash. An entry that left the
// Trash other than by the run or its finish freed nothing of the run's: the card's figure and the
// finish's count only the sizes of what the run emptied or removed for good, here nothing before
// the finish and the second download after it.
TEST_P(CleaningRunKillTakenOut, AnItemThatLeftTheTrashOtherwiseCountsNothing) {
    const TakenOutCase& c = GetParam();
    for (const char* tool : {"trash-list", c.tool})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    // Names of their own: trash-rm looks in every Trash of the machine.
    const QString first = write(u"dl/velmoras-taken-out.txt"_s, 28, 'r');
    const QString second = write(u"dl/other.bin"_s, 30000, 'o');
    ASSERT_TRUE(killedAt(downloads({{first, 28.0}, {second, 30000.0}}), "remover", "unlink", 1));
    ASSERT_EQ(trashListCount(), 2);
    switch (c.step) {
        case UserTakesOut::restoresAndRenames:
            ASSERT_EQ(trashCli(u"trash-restore"_s, {first}, "0\n"), 0) << output_.toStdString();
            ASSERT_TRUE(QFile::rename(first, root_ + u"/dl/report-kept.txt"_s));
            break;
        case UserTakesOut::removesIt:
            ASSERT_EQ(trashCli(u"trash-rm"_s, {u"velmoras-taken-out.txt"_s}), 0) << output_.toStdString();
            break;
        case UserTakesOut::emptiesTheTrash:
            emptyTrashFolders();
            break;
    }
    ASSERT_EQ(trashListCount(), c.step == UserTakesOut::emptiesTheTrash ? 0 : 1);

    NextStart restarted(journal_);
    // A count the offer's reading replaces, so that its end can be waited for.
    restarted.model.setInterruptedCleaningTrashCount(-1);
    restarted.model.offerInterruptedCleaning();
    if (c.step == UserTakesOut::emptiesTheTrash) {
        // Nothing of the run waits in the Trash, and it freed nothing: nothing to finish or say.
        ASSERT_TRUE(waitFor([&] { return restarted.model.interruptedCleaningTrashCount() == 0; }));
        EXPECT_FALSE(QFileInfo::exists(journal_));
        EXPECT_FALSE(restarted.model.interruptedCleaningOffered());
        for (const auto& line : restarted.log) EXPECT_FALSE(line.first.startsWith(u"Interrupted cleaning: "_s)) << line.first.toStdString();
        return;
    }
    ASSERT_TRUE(waitFor([&] { return restarted.model.interruptedCleaningOffered(); }));
    EXPECT_EQ(restarted.model.interruptedCleaningTrashCount(), 1);
    EXPECT_EQ(restarted.model.interruptedCleaningTrashBytes(), 30000);
    EXPECT_EQ(restarted.model.interruptedCleaningFreedBytes(), 0);
    ASSERT_TRUE(restarted.finished());
    EXPECT_EQ(restarted.model.scanState().freedSpace, 30000);
    EXPECT_EQ(restarted.model.interruptedCleaningEmptiedCount(), 1);
    EXPECT_EQ(restarted.model.interruptedCleaningEmptiedBytes(), 30000);
    // The screen says what the finish did.
    CleaningTabState screen;
    screen.setCleanup(&restarted.model);
    EXPECT_EQ(screen.interruptedCleaningFinishedText(), u"Interrupted cleaning finished: 1 item(s) emptied from the Trash ("_s +
                                          ByteCountFormatter::fileSize(30000, false) + u")"_s);
    EXPECT_TRUE(screen.gaugeDoneText().isEmpty()) << "not the cleaning run's sentence";
    EXPECT_EQ(trashListCount(), 0);
    if (c.step == UserTakesOut::restoresAndRenames) {
        EXPECT_EQ(contentOf(root_ + u"/dl/report-kept.txt"_s), QByteArray(28, 'r'));
    }
    EXPECT_FALSE(QFileInfo::exists(journal_));
}

INSTANTIATE_TEST_SUITE_P(
    UserSteps, CleaningRunKillTakenOut,
    ::testing::Values(TakenOutCase{"RestoresAndRenames", UserTakesOut::restoresAndRenames, "trash-restore"},
                      TakenOutCase{"RemovesIt", UserTakesOut::removesIt, "trash-rm"},
                      TakenOutCase{"EmptiesTheTrash", UserTakesOut::emptiesTheTrash, "trash-list"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
