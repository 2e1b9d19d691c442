/*
 * Drives a CleaningRun from a list of selected entries to its outcome, and checks what it logs,
 * publishes, counts as freed and does to real files in a fixture folder. A run walks its
 * categories and deletes an item for good, moves it to the Trash to be emptied at the end, or
 * hands it to a command, which the harness records instead of executing. Tests that need the
 * emptying or the final pause call run(); those that need just the walk call
 * walkCleanupCategories(). The harness must outlive its run, because the environment's callbacks
 * write into it. The file fixtures also switch the process-wide current Trash and put the shared
 * fake back afterwards.
 */
#include "Velmoras/cleanup/engine/CleaningModes.h"
#include "Velmoras/cleanup/engine/CleaningRun.h"
#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/ScanCategoryCleanup.h"
#include "Velmoras/platform/Trash.h"

#include "tests/cleanup/CleanupTestSupport.h"
#include "tests/core/files/FilesTestSupport.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/ReusedInodes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// One logged line with its severity. Tests compare both, so a correct text logged with the wrong
// severity is still a failure.
struct LogLine {
    QString text;
    bool error = false;
};

// One progress report: the fraction done of the whole run, the raw value of the category being
// cleaned and the fraction done of that category. Both fractions run up to 1.0.
struct Publication {
    double progress = 0;
    QString category;
    double categoryProgress = 0;
};

// A run over a fixture: records log lines, publications and commands; the clock moves only
// when the test moves it.
struct RunHarness {
    QList<LogLine> lines;
    QList<Publication> publications;
    QList<QPair<QString, bool>> commands;  // command text, administrator
    QList<int> exitCodes;                  // answers in order; 0 once used up
    // Milliseconds handed to the run as the current time. A read returns this value first and adds
    // clockStep afterwards, so with a step of 1 successive reads give 0, 1, 2.
    qint64 clock = 0;
    // Zero freezes the clock, so that anything published in such a test got through without time
    // having passed.
    qint64 clockStep = 0;
    // Polled by the run through isCancelled. Setting it from onLog or sleep stops the run at a
    // known point without a second thread.
    bool cancelled = false;
    // Called in the middle of the run, right after a line was appended, so lines.last() is the
    // line that triggered it. Tests use it to change the disk or cancel between two steps.
    std::function<void()> onLog;
    // The environment keeps a pointer to this member, so changes made after environment() was
    // called still reach the run.
    CommandPolicy policy;
    QStringList ignoredLanguages;
    // Free space before a Time Machine command; nullopt means it could not be read. The other
    // categories get nullopt whatever is set here.
    std::optional<qint64> freeBefore;
    // Free space reported once the command has run; the gain is this value minus freeBefore.
    std::optional<qint64> freeAfter;
    std::shared_ptr<FakeRunningApplications> apps = std::make_shared<FakeRunningApplications>();
    int sleeps = 0;
    // Folders inside which deletion is allowed, given as the answer for whichever category is
    // asked about. It is empty by default, so a test that deletes real files has to fill it.
    QStringList roots;

    // Starts with a system on which the script commands are unavailable. A test that expects a
    // command to reach runCommand must switch the policy to macOS first.
    RunHarness() { policy.setSystem(CommandPolicy::System::other); }

    // Builds the environment from lambdas that capture this harness by pointer. The harness must
    // neither move nor be destroyed while a run made from the result is in use.
    CleaningRunEnvironment environment() {
        CleaningRunEnvironment env;
        env.home = QDir::homePath();
        env.log = [this](const QString& line, bool error) {
            lines.append({line, error});
            if (onLog) onLog();
        };
        env.publish = [this](double p, const QString& c, double cp) { publications.append({p, c, cp}); };
        env.isCancelled = [this] { return cancelled; };
        env.sleep = [this](double) { ++sleeps; };
        env.nowMSecs = [this] {
            // The value is taken before the step is added, so the first read of a new harness
            // gives 0 even with a step set.
            const qint64 now = clock;
            clock += clockStep;
            return now;
        };
        env.runCommand = [this](const QString& command, bool admin) {
            commands.append({command, admin});
            // With exitCodes = {1}, the first command answers 1 and later ones answer 0. The
            // output stays empty, so a failing command brings no text for the log to quote.
            const int code = exitCodes.isEmpty() ? 0 : exitCodes.takeFirst();
            return CommandResult{code, {}, {}};
        };
        env.policy = &policy;
        env.categoryRoots = [this](ScanCategory) { return roots; };
        // Matches a whole folder name: root/Dropbox and root/Dropbox/doc count as cloud storage,
        // root/Dropbox-old does not.
        env.isCloudStoragePath = [](const QString& p) { return p.contains(u"/Dropbox/"_s) || p.endsWith(u"/Dropbox"_s); };
        // The match is case-sensitive, so the fixtures' lower-case cache/app folders are not taken
        // for browser caches.
        env.isBrowserCachePath = [](const QString& p) { return p.contains(u"/Cache"_s); };
        env.isBrowserUserDataPath = [](const QString& p) { return p.contains(u"Cookies"_s); };
        env.dataVolumeFreeBytesForCategory = [this](ScanCategory c) {
            // The measured gain applies to the two Time Machine categories. Returning nullopt for
            // the rest keeps their counts resting on recorded sizes.
            return (c == ScanCategory::timeMachineSnapshots || c == ScanCategory::timeMachinePurgeable) ? freeBefore
                                                                                                          : std::nullopt;
        };
        env.fileSystemFreeBytes = [this](const QString&) { return freeAfter; };
        // Size as the disk shows it now. QFileInfo gives 0 for a path that does not exist, so a
        // file that went shows as shrunk to nothing.
        env.enumeratedSizeBytes = [](const QString& path) { return QFileInfo(path).size(); };
        env.addUnusedLanguagesIgnoredPaths = [this](const QStringList& paths) { ignoredLanguages += paths; };
        env.applications = apps;
        env.ownPid = 4242;
        env.ownBundleIdentifier = u"com.velmoras"_s;
        return env;
    }

    QStringList texts() const {
        QStringList out;
        for (const LogLine& line : lines) out.append(line.text);
        return out;
    }
    // Compares the full text and the severity, with no prefix matching. The expected text must be
    // built in the language in use, hence pickLocalized in the callers.
    bool logged(const QString& text, bool error) const {
        return std::any_of(lines.cbegin(), lines.cend(), [&](const LogLine& l) { return l.text == text && l.error == error; });
    }
};

// Makes an entry without a recorded identity, so the run has nothing to compare the item on the
// disk with. Tests of items swapped after the scan build the entry by hand and pass the identity.
CleaningSelectionEntry entry(const QString& path, qint64 size, ScanCategory category) {
    return {path, size, category, std::nullopt};
}

// ---- Run state and progress ----------------------------------------------------------------

TEST(CleaningRunStateTest, WeightsKeysAndCategoryOrder) {
    // The selection mixes spellings of one path and lists a download before the caches, so that
    // neither input order nor spelling can produce the expected result by accident.
    RunHarness h;
    const QString home = QDir::homePath();
    CleaningRun run({entry(u"~/Downloads/a.zip"_s, 10, ScanCategory::downloads),
                     entry(home + u"/.cache/x/"_s, 500, ScanCategory::userCaches),
                     entry(u"~/.cache/x"_s, 900, ScanCategory::userCaches),
                     entry(u"maintenance://bonjour"_s, 0, ScanCategory::bonjourRebuild)},
                    true, h.environment());
    // Declaration order, not the order of the results.
    EXPECT_EQ(run.categoryOrder(),
              (QList<ScanCategory>{ScanCategory::userCaches, ScanCategory::downloads, ScanCategory::bonjourRebuild}));
    // The two spellings of ~/.cache/x are one key: weighed once, at the 128 MiB floor.
    EXPECT_EQ(run.categoryWeight(ScanCategory::userCaches), CleaningRun::minimumWeight);
    // A maintenance action has no bytes to weigh, so it gets a fixed weight. At its recorded size
    // of 0 it would add nothing to the progress.
    EXPECT_EQ(run.categoryWeight(ScanCategory::bonjourRebuild), CleaningRun::maintenanceWeight);
    // Downloads and user caches each sit at the floor, since 10 and 500 bytes are far below it,
    // and the maintenance action adds its fixed weight.
    EXPECT_EQ(run.totalWeight(), 2 * CleaningRun::minimumWeight + CleaningRun::maintenanceWeight);
    const CleaningRun::Outcome outcome = run.run();
    EXPECT_FALSE(outcome.cancelled);
    // The first size of a duplicated path stays (counted for both entries of the dry run).
    EXPECT_EQ(outcome.freedBytes, 10 + 500 + 500);
}

// The reports must add the floored weight and not the real size: 10,240 bytes against a floor of
// 134,217,728 would otherwise leave the bar at about 0.00008 with everything done.
TEST(CleaningRunStateTest, OneSmallItemReachesFullProgress) {
    RunHarness h;
    CleaningRun run({entry(u"/nowhere/item"_s, 10240, ScanCategory::userCaches)}, true, h.environment());
    // The reporting methods are called directly, in the order the walk uses them: the category
    // start first, then its item.
    run.reportCleaningCategoryStarted(ScanCategory::userCaches);
    run.reportCleaningItemProcessed(u"/nowhere/item"_s, ScanCategory::userCaches);
    // The clock stands still here, so both reports were sent without time passing. The category
    // start and the last item must not be held back by the throttle.
    ASSERT_EQ(h.publications.size(), 2);
    EXPECT_DOUBLE_EQ(h.publications.last().progress, 1.0);
    EXPECT_DOUBLE_EQ(h.publications.last().categoryProgress, 1.0);
    EXPECT_EQ(h.publications.last().category, rawValue(ScanCategory::userCaches));
}

// Uses enough items for an unthrottled run to send thousands of reports, then checks the rate, the
// order and the final value.
TEST(CleaningRunStateTest, PublicationsAreThrottledAndNeverGoBack) {
    RunHarness h;
    h.clockStep = 1;  // each clock read is one millisecond later
    QList<CleaningSelectionEntry> selection;
    for (int i = 0; i < 10000; ++i) selection.append(entry(u"/nowhere/f"_s + QString::number(i), 1, ScanCategory::userCaches));
    CleaningRun run(selection, true, h.environment());
    // Runs the walk alone, which keeps the final pause and the Trash emptying out of the clock
    // reading used below.
    run.walkCleanupCategories();
    // 10,000 items over about 10 s of clock: at most 12.5 publications a second, plus the
    // category start and the last item.
    const double seconds = double(h.clock) / 1000.0;
    // The bound uses the clock as the run left it, so it holds however many reads are made for an
    // item. A rate of 12.5 a second is one report every 80 ms; over 10 s that allows 125, plus 3
    // for the unthrottled ones.
    EXPECT_LE(double(h.publications.size()), seconds * 12.5 + 3);
    EXPECT_GE(h.publications.size(), 2);
    // Compares neighbours and accepts equal values, since two reports may fall on the same
    // fraction; what must not happen is a bar that moves back.
    for (qsizetype i = 1; i < h.publications.size(); ++i)
        EXPECT_GE(h.publications[i].progress, h.publications[i - 1].progress);
    EXPECT_DOUBLE_EQ(h.publications.last().progress, 1.0);
}

// ---- Dry run and real run over a fixture home ----------------------------------------------

class CleaningRunFilesTest : public ::testing::Test {
protected:
    // The fixture's Trash has to be current before a run starts, and root_ is the one allowed
    // folder, so a path outside it is refused.
    void SetUp() override {
        Trash::setCurrent(&trash_);
        root_ = QDir::homePath() + u"/cleanfix"_s;
        QDir().mkpath(root_);
        h_.roots = {root_};
    }
    // The fake Trash goes back before trash_ is destroyed with the fixture, so the process-wide
    // pointer is not left on a dead object. The Trash folder is cleared as well, because tests
    // compare exact entry names and a leftover could take one of them.
    void TearDown() override {
        Trash::setCurrent(&test::fakeTrash());
        QDir(root_).removeRecursively();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s).removeRecursively();
    }
    // Creates the missing parent folders, replaces a file that is already there and returns the
    // absolute path, ready to be used as an entry's path.
    QString write(const QString& relative, const QByteArray& content = "data") {
        const QString path = root_ + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // The folder of trashed items in the home Trash. Its sibling info holds one record for an
    // entry, named after the entry with .trashinfo added, which is why tests go up one level from
    // here to find it.
    QString trashFiles() const {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash/files"_s;
    }
    // The emptying's summary and its line for an entry that holds another item now, logged as
    // they should be.
    bool loggedEmptied(int deleted, int failed) const {
        // Deleted and failed are the two counts in the summary. An entry that is already gone or
        // holds another item adds to neither, so callers may expect fewer than the number of items
        // moved.
        const QString d = QString::number(deleted);
        const QString f = QString::number(failed);
        return h_.logged(pickLocalized(u"Corbeille vidée pour cette session ("_s + d + u" supprimé(s), "_s + f + u" échec(s))."_s,
                                       u"Trash emptied for this session ("_s + d + u" deleted, "_s + f + u" failed)."_s),
                         false);
    }
    // Expects an ordinary line, not an error: leaving somebody else's item in the Trash is a
    // correct end and not a failed deletion.
    bool loggedReplaced(const QString& inTrash) const {
        return h_.logged(pickLocalized(u"Corbeille: "_s + inTrash + u" n'est plus l'élément placé par ce nettoyage, laissé dans la corbeille."_s,
                                       u"Trash: "_s + inTrash + u" is no longer the item this cleaning put there; left in the Trash."_s),
                         false);
    }

    // Set as the current Trash by address, so it must live until TearDown has put the fake one
    // back.
    FreedesktopTrash trash_;
    QString root_;
    RunHarness h_;
};

// Each entry takes a different branch: permanent deletion, Trash, cloud path, vanished path and
// maintenance action.
TEST_F(CleaningRunFilesTest, DryRunLogsEveryItemAndTouchesNothing) {
    const QString cache = write(u"cache/app/blob"_s);
    const QString download = write(u"dl/file.zip"_s);
    const QString cloud = write(u"Dropbox/doc"_s);
    CleaningRun run({entry(QFileInfo(cache).path(), 100, ScanCategory::userCaches),
                     entry(download, 200, ScanCategory::downloads), entry(cloud, 50, ScanCategory::downloads),
                     entry(root_ + u"/gone"_s, 7, ScanCategory::downloads),
                     entry(u"maintenance://flushDNS"_s, 0, ScanCategory::bonjourRebuild)},
                    true, h_.environment());
    const CleaningRun::Outcome outcome = run.run();
    // The cloud entry's 50 bytes are left out because it would be refused. The vanished path's 7
    // bytes count, since the dry run goes by the scan's sizes, and the maintenance action adds 0.
    EXPECT_EQ(outcome.freedBytes, 100 + 200 + 7);
    const QString title = localizedTitle(ScanCategory::bonjourRebuild);
    // Compares the complete log, so an extra line fails as well. Categories come in their own
    // order, and the downloads keep the order of the selection within theirs.
    EXPECT_EQ(h_.texts(),
              (QStringList{pickLocalized(u"[DRY-RUN] suppression: "_s, u"[DRY-RUN] deletion: "_s) + QFileInfo(cache).path(),
                           pickLocalized(u"[DRY-RUN] corbeille: "_s, u"[DRY-RUN] trash: "_s) + download,
                           pickLocalized(u"Sécurité: chemin cloud sync/File Provider ignoré (non supprimé): "_s,
                                         u"Security: cloud sync/File Provider path ignored (not removed): "_s) + cloud,
                           pickLocalized(u"[DRY-RUN] corbeille: "_s, u"[DRY-RUN] trash: "_s) + root_ + u"/gone"_s,
                           u"▶︎ [ÉTAPE] "_s + title + u" • maintenance"_s, u"✅ [OK] "_s + title + u" (exit 0)"_s,
                           pickLocalized(u"Action maintenance exécutée: "_s, u"Maintenance action executed: "_s) + title}));
    // The maintenance step reports exit 0 although no command ran; that line must not be read as
    // proof of an execution.
    EXPECT_TRUE(h_.commands.isEmpty());
    EXPECT_TRUE(QFile::exists(cache) && QFile::exists(download) && QFile::exists(cloud));
    // Nothing may be recorded as moved, because the emptying at the end works from this list.
    EXPECT_TRUE(run.sessionTrashList().isEmpty());
    EXPECT_EQ(h_.apps->listCount(), 0);  // no application closing in a dry run
}

TEST_F(CleaningRunFilesTest, RealRunRemovesExactlyTheSelectionAndSparesCanaries) {
    test::CanaryTree canary;
    // A cache folder holding a link to the canary folder, a hard link to a canary file and a
    // read-only folder with a read-only file.
    const QString cacheDir = QFileInfo(write(u"cache/app/blob"_s, QByteArray(3000, 'c'))).path();
    // The link must be removed as a link. Following it would empty the canary folder.
    ASSERT_EQ(::symlink(QFile::encodeName(canary.root()).constData(), QFile::encodeName(cacheDir + u"/link"_s).constData()), 0);
    // Deleting a hard link takes away one name of the file. The canary's other name and its
    // content have to survive.
    ASSERT_EQ(::link(QFile::encodeName(canary.path(u"canary.txt"_s)).constData(),
                     QFile::encodeName(cacheDir + u"/hard"_s).constData()), 0);
    // The folder holding this file is set to 0555 below, and an ordinary user cannot unlink
    // anything in such a folder until it is made writable again. The removal has to deal with
    // that.
    const QString ro = write(u"cache/app/ro/file"_s);
    ::chmod(QFile::encodeName(ro).constData(), 0444);
    ::chmod(QFile::encodeName(QFileInfo(ro).path()).constData(), 0555);
    const QString download = write(u"dl/file.zip"_s, "zip");
    const QString cloud = write(u"Dropbox/doc"_s);
    // An older Trash entry of the user's that the run did not put there.
    QDir().mkpath(trashFiles());
    { QFile older(trashFiles() + u"/older"_s); older.open(QIODevice::WriteOnly); older.write("old"); }

    // Both entries that cannot be cleaned come after the good ones of their category, so the
    // counts also show that a skipped item does not end the run.
    CleaningRun run({entry(cacheDir, 3000, ScanCategory::userCaches), entry(download, 3, ScanCategory::downloads),
                     entry(cloud, 50, ScanCategory::downloads), entry(root_ + u"/gone"_s, 7, ScanCategory::downloads)},
                    false, h_.environment());
    // The older entry above was made with the files folder alone; this completes the Trash layout
    // before the run moves something into it.
    QDir().mkpath(QFileInfo(trashFiles()).path() + u"/info"_s);
    const CleaningRun::Outcome outcome = run.run();
    EXPECT_FALSE(outcome.cancelled);
    // The sizes the scan recorded for the removed folder and the download moved to the Trash.
    EXPECT_EQ(outcome.freedBytes, 3000 + 3);
    EXPECT_EQ(outcome.notCleaned, 2);  // the cloud path and the vanished one
    EXPECT_FALSE(QFileInfo::exists(cacheDir));
    EXPECT_FALSE(QFileInfo::exists(download));
    EXPECT_TRUE(QFile::exists(cloud));
    EXPECT_TRUE(canary.intact());
    // The emptying is limited to what this run moved, so an entry that was in the Trash before
    // must survive it.
    EXPECT_TRUE(QFile::exists(trashFiles() + u"/older"_s));
    // The trashed download was deleted from the Trash with its record.
    ASSERT_EQ(run.sessionTrashList().size(), 1);
    // The list still names the entry after it was emptied. It says what was moved and not what is
    // in the Trash now.
    EXPECT_FALSE(QFileInfo::exists(run.sessionTrashList().first()));
    // The wildcard also catches a record made under a variant of the name.
    EXPECT_TRUE(QDir(trashFiles() + u"/../info"_s).entryList({u"file.zip*"_s}, QDir::Files).isEmpty());
    const QStringList texts = h_.texts();
    // indexOf gives -1 for a line that is absent. The chain below starts at 0 or more and rises
    // strictly, so it proves that all four lines exist as well as their order.
    const qsizetype deleted = texts.indexOf(pickLocalized(u"Supprimé définitivement: "_s, u"Permanently deleted: "_s) + cacheDir);
    const qsizetype moved = texts.indexOf(pickLocalized(u"Déplacé vers la corbeille: "_s, u"Moved to Trash: "_s) + download);
    const qsizetype missing = texts.indexOf(pickLocalized(u"Chemin introuvable (skip): "_s, u"Path not found (skip): "_s) + root_ + u"/gone"_s);
    const qsizetype emptied = texts.indexOf(pickLocalized(u"Corbeille vidée pour cette session (1 supprimé(s), 0 échec(s))."_s,
                                                           u"Trash emptied for this session (1 deleted, 0 failed)."_s));
    EXPECT_TRUE(deleted >= 0 && moved > deleted && missing > moved && emptied > missing) << texts.join(u'\n').toStdString();
}

// While the run goes on, the user puts a download it moved to the Trash back and trashes another
// file of the same name, which the Trash gives the freed name: the run's emptying leaves that
// entry (the user's file) in the Trash with its record, and says so.
TEST_F(CleaningRunFilesTest, EmptyingLeavesAnEntryThatHoldsAnotherItemNow) {
    const QString download = write(u"dl/report.txt"_s, QByteArray(600, 'r'));
    const QString users = write(u"mine/report.txt"_s, QByteArray(300, 'U'));
    // A second item that nobody touches shows that finding a replaced entry does not stop the
    // emptying of the others.
    const QString later = write(u"dl/later.bin"_s, QByteArray(100, 'l'));
    const QString inTrash = trashFiles() + u"/report.txt"_s;
    const QString record = QFileInfo(trashFiles()).path() + u"/info/report.txt.trashinfo"_s;
    // The hook runs on every line, and the user's swap must happen once, at the first line logged
    // after the download has reached the Trash.
    bool swapped = false;
    h_.onLog = [&] {
        if (swapped || !QFileInfo::exists(inTrash)) return;
        swapped = true;
        // A file manager's restore: the item back in its place, its record gone.
        ASSERT_TRUE(QFile::rename(inTrash, download));
        ASSERT_TRUE(QFile::remove(record));
        // A separate Trash object works on the same folders, as another program would. The record
        // had to go first so that the name report.txt is free again.
        FreedesktopTrash userTrash;
        // A failed assertion here leaves the hook but not the test; the checks after the run are
        // what show whether the scene was set up.
        ASSERT_EQ(userTrash.moveToTrash(users).trashedPath, inTrash);
    };
    CleaningRun run({entry(download, 600, ScanCategory::downloads), entry(later, 100, ScanCategory::downloads)}, false,
                    h_.environment());
    run.run();
    ASSERT_TRUE(swapped);
    QFile kept(inTrash);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(300, 'U'));
    EXPECT_TRUE(QFileInfo::exists(record));
    EXPECT_TRUE(QFileInfo::exists(download));
    EXPECT_FALSE(QFileInfo::exists(later));
    EXPECT_FALSE(QFileInfo::exists(trashFiles() + u"/later.bin"_s));
    EXPECT_TRUE(loggedReplaced(inTrash))
        << h_.texts().join(u'\n').toStdString();
    // The one deletion is later.bin. The entry that now holds the user's file counts neither as
    // deleted nor as failed.
    EXPECT_TRUE(loggedEmptied(1, 0));
}

TEST_F(CleaningRunFilesTest, FolderSwappedForALinkAfterTheScanIsLeft) {
    test::CanaryTree canary;
    const QString folder = QFileInfo(write(u"cache/swap/x"_s)).path();
    // Taken while the folder is still the real one, as a scan would have recorded it.
    const std::optional<FileIdentity> scanned = FileIdentity::of(folder);
    ASSERT_TRUE(scanned);
    // Moved aside rather than deleted, so that its inode number cannot be given to the link.
    ASSERT_TRUE(QDir().rename(folder, folder + u".aside"_s));
    ASSERT_EQ(::symlink(QFile::encodeName(canary.root()).constData(), QFile::encodeName(folder).constData()), 0);
    // Built by hand because entry() leaves the identity empty, and without it the run could not
    // tell that the folder was replaced.
    CleaningRun run({{folder, 10, ScanCategory::userCaches, scanned}}, false, h_.environment());
    run.run();
    EXPECT_TRUE(canary.intact());
    ASSERT_FALSE(h_.lines.isEmpty());
    EXPECT_TRUE(h_.lines.first().error);
    EXPECT_TRUE(h_.lines.first().text.startsWith(pickLocalized(u"Échec suppression "_s, u"Deletion failed "_s)));
    // The 10 bytes recorded by the scan must not be counted for an item that was refused.
    EXPECT_EQ(run.freedBytes(), 0);
}

// The harder form of the swap: the link may carry the very inode number the scan recorded, so that
// number alone cannot decide whether the item is still the same.
TEST_F(CleaningRunFilesTest, FolderReplacedByALinkWithItsInodeNumberIsLeftAndCountsNothing) {
    test::CanaryTree canary;
    const QString folder = QFileInfo(write(u"cache/reuse/blob"_s, QByteArray(4096, 'b'))).path();
    const std::optional<FileIdentity> scanned = FileIdentity::forRemoval(folder);
    ASSERT_TRUE(scanned);
    // Deleted for real, and a link given its inode number where the file system reuses it.
    const bool reused = test::replaceFolderByLinkWithItsInode(folder, canary.root());
    ASSERT_TRUE(QFileInfo(folder).isSymLink());
    if (reused) {
        EXPECT_EQ(FileIdentity::of(folder)->inode, scanned->inode);
    }
    CleaningRun run({{folder, 4096, ScanCategory::userCaches, scanned}}, false, h_.environment());
    const CleaningRun::Outcome outcome = run.run();
    EXPECT_EQ(outcome.freedBytes, 0);
    // A refused item counts here although it was found on the disk, so the user learns that
    // something was left.
    EXPECT_EQ(outcome.notCleaned, 1);
    EXPECT_TRUE(QFileInfo(folder).isSymLink());
    EXPECT_TRUE(canary.intact());
    EXPECT_TRUE(h_.logged(pickLocalized(u"Échec suppression "_s, u"Deletion failed "_s) + folder + u": "_s +
                              pickLocalized(u"l'élément a changé depuis l'analyse"_s, u"the item changed since the scan"_s),
                          true))
        << h_.texts().join(u'\n').toStdString();
}

TEST_F(CleaningRunFilesTest, StoredNameWithATrailingBlankIsNotTrimmedIntoAnother) {
    const QString real = write(u"prefs/com.apple.Safari"_s);
    // Only the name without the blank exists on the disk. Trimming the entry's path would turn it
    // into that file and delete something that was not selected.
    CleaningRun run({entry(real + u' ', 4, ScanCategory::userCaches)}, false, h_.environment());
    run.run();
    EXPECT_TRUE(QFile::exists(real));
    EXPECT_TRUE(h_.lines.first().error);
}

TEST_F(CleaningRunFilesTest, PathOutsideTheCategoryRootsIsRefused) {
    // A tree of its own, not listed in h_.roots, so the item is real and could be deleted but lies
    // where the category has no business.
    test::FixtureTree elsewhere;
    const QString outside = elsewhere.writeFile(u"keep/me"_s, "x");
    CleaningRun run({entry(QFileInfo(outside).path(), 1, ScanCategory::userCaches)}, false, h_.environment());
    run.run();
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(h_.lines.first().error);
}

TEST_F(CleaningRunFilesTest, MountedFolderInsideASelectedFolderStays) {
    const QString selected = QFileInfo(write(u"cache/mnt/keep"_s)).path();
    const QString mountPoint = selected + u"/mounted"_s;
    QDir().mkpath(mountPoint);
    // The mount guard is a local object, so it is gone before TearDown deletes the whole fixture
    // folder.
    test::ScopedTmpfs tmpfs(mountPoint);
    // Mounting needs rights that the test process may not have; without the mount the folder would
    // be an ordinary one and the test would prove nothing.
    if (!tmpfs.mounted()) GTEST_SKIP() << "no tmpfs mount here";
    { QFile f(mountPoint + u"/inside"_s); f.open(QIODevice::WriteOnly); f.write("canary"); }
    CleaningRun run({entry(selected, 5, ScanCategory::userCaches)}, false, h_.environment());
    run.run();
    EXPECT_TRUE(QFile::exists(mountPoint + u"/inside"_s));
    EXPECT_TRUE(h_.lines.first().error);
    // The selected folder could not go as a whole, so none of its recorded 5 bytes count.
    EXPECT_EQ(run.freedBytes(), 0);
}

TEST_F(CleaningRunFilesTest, StopDuringTheWalkLeavesTheRestAndPublishesNothingMore) {
    const QString a = write(u"c/a"_s);
    const QString b = write(u"c/b"_s);
    h_.onLog = [this] { h_.cancelled = true; };  // stop right after the first item's line
    // Both files are in one category, so the stop has to take effect between two items and not
    // merely between categories.
    CleaningRun run({entry(a, 1, ScanCategory::userCaches), entry(b, 1, ScanCategory::userCaches)}, false, h_.environment());
    const CleaningRun::Outcome outcome = run.run();
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    // A report with both fractions at 1.0 would show a stopped run as finished.
    EXPECT_TRUE(std::none_of(h_.publications.cbegin(), h_.publications.cend(),
                             [](const Publication& p) { return p.progress == 1.0 && p.categoryProgress == 1.0; }));
    // The pause belongs to a run that reached its end, so a stopped one must not get there.
    EXPECT_EQ(h_.sleeps, 0);
}

TEST_F(CleaningRunFilesTest, StopDuringTheFinalPauseEndsSilently) {
    CleaningRun::Outcome outcome;
    CleaningRunEnvironment env = h_.environment();
    // Replaces the counting sleep in this copy of the environment, which has to happen before the
    // run is built from it. Cancelling from inside the pause puts the stop after the last item.
    env.sleep = [this](double seconds) {
        EXPECT_DOUBLE_EQ(seconds, 0.22);
        h_.cancelled = true;
    };
    CleaningRun run({entry(root_ + u"/none"_s, 1, ScanCategory::userCaches)}, true, env);
    outcome = run.run();
    EXPECT_TRUE(outcome.cancelled);
    // The full progress was published before the pause, so a stop that comes this late still ends
    // as cancelled but with the bar at 1.0.
    EXPECT_DOUBLE_EQ(h_.publications.last().progress, 1.0);
}

// ---- The session Trash ----------------------------------------------------------------------

TEST_F(CleaningRunFilesTest, SessionTrashEmptyingSkipsWhatIsAlreadyGone) {
    const QString a = write(u"dl/a.bin"_s);
    const QString b = write(u"dl/longer-name.bin"_s);
    // The user empties the first item from the Trash while the second one is moved.
    h_.onLog = [this] {
        if (h_.lines.size() == 2) {
            const QStringList entries = QDir(trashFiles()).entryList({u"a*.bin"_s}, QDir::Files);
            // Removes the item but leaves its record, as a careless program might, so the run
            // finds a path in its list with nothing behind it.
            for (const QString& e : entries) QFile::remove(trashFiles() + u'/' + e);
        }
    };
    CleaningRun run({entry(a, 1, ScanCategory::downloads), entry(b, 2, ScanCategory::downloads)}, false, h_.environment());
    run.run();
    // The list keeps the entry that the user removed; the emptying has to cope with paths that no
    // longer exist.
    EXPECT_EQ(run.sessionTrashList().size(), 2);
    // One deletion and no failure: the missing entry is passed over without being counted.
    EXPECT_TRUE(loggedEmptied(1, 0))
        << h_.texts().join(u"\n"_s).toStdString();
    EXPECT_TRUE(QDir(trashFiles()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(CleaningRunFilesTest, TrashEntryOutsideTheFilesFolderIsNeverPurged) {
    test::CanaryTree canary;
    QDir().mkpath(trashFiles());
    // This file lies inside the Trash but in info, not in files. Being somewhere under the Trash
    // must not be enough to be purged.
    const QString infoFile = QFileInfo(trashFiles()).path() + u"/info/x.trashinfo"_s;
    QDir().mkpath(QFileInfo(infoFile).path());
    { QFile f(infoFile); f.open(QIODevice::WriteOnly); f.write("[Trash Info]\n"); }
    EXPECT_EQ(FileRemover::purgeTrashEntry(infoFile).outcome, RemovalOutcome::skippedProtected);
    // A path with no relation to the Trash gets the same refusal, so a wrong path in the session
    // list cannot delete a user's file.
    EXPECT_EQ(FileRemover::purgeTrashEntry(canary.path(u"canary.txt"_s)).outcome, RemovalOutcome::skippedProtected);
    // A link inside files/ to the canary: the link goes, the canary stays.
    ASSERT_EQ(::symlink(QFile::encodeName(canary.root()).constData(), QFile::encodeName(trashFiles() + u"/lnk"_s).constData()), 0);
    // The link lies in files and may be purged. What counts is where the entry is, not where it
    // points.
    EXPECT_EQ(FileRemover::purgeTrashEntry(trashFiles() + u"/lnk"_s).outcome, RemovalOutcome::removed);
    EXPECT_TRUE(canary.intact());
    EXPECT_TRUE(QFile::exists(infoFile));
}

// A download whose name ends with a blank: its Trash entry keeps the name as it is. While the
// run goes on, the user trashes a file of the name without the blank, which the Trash gives that
// free name: the run empties its own entry, and the user's stays with its record.
TEST_F(CleaningRunFilesTest, SessionTrashEmptiesTheEntryByItsOwnNameNotATrimmedOne) {
    // The contents differ so that the last checks can tell whose file is left, not merely that a
    // file of that name is.
    const QString download = write(u"dl/report.txt "_s, "run's");
    const QString users = write(u"mine/report.txt"_s, "user's");
    const QString trashInfo = QFileInfo(trashFiles()).path() + u"/info/"_s;
    QString usersEntry;
    h_.onLog = [&] {
        // usersEntry doubles as the guard that makes this happen once, and the line's prefix makes
        // sure that the run's own item has already taken its name.
        if (usersEntry.isEmpty() && h_.lines.last().text.startsWith(pickLocalized(u"Déplacé vers la corbeille: "_s, u"Moved to Trash: "_s)))
            usersEntry = FreedesktopTrash().moveToTrash(users).trashedPath;
    };
    CleaningRun run({entry(download, 5, ScanCategory::downloads)}, false, h_.environment());
    run.run();
    // Confirms the scene: the user's file has the name without the blank, the one a trimmed path
    // would lead to.
    ASSERT_EQ(usersEntry, trashFiles() + u"/report.txt"_s);
    // From here on this variable hides the helper function entry(), so new selection entries have
    // to be built above it.
    QFile entry(usersEntry);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "the user's entry was emptied";
    EXPECT_EQ(entry.readAll(), QByteArray("user's"));
    EXPECT_TRUE(QFileInfo::exists(trashInfo + u"report.txt.trashinfo"_s));
    EXPECT_FALSE(QFileInfo::exists(trashFiles() + u"/report.txt "_s)) << "the run's own entry stayed";
    // The blank is part of the name and stands before the suffix, so the record to look for is
    // "report.txt .trashinfo".
    EXPECT_FALSE(QFileInfo::exists(trashInfo + u"report.txt .trashinfo"_s));
}

// An item of the run in the Trash is deleted and another made in its place with the freed inode
// number (ext4 gives it at once) between the move and the emptying: on a volume that keeps birth
// times, and on one that keeps none (ext4 with 128-byte inodes), where it is made a second or
// more later. The emptying leaves the new item in the Trash with its record, and says so; without
// the new item it empties the run's own.
struct RemadeInTrashCase {
    const char* name;
    // Uses a folder with one file in it as the item instead of a single file.
    bool folder;
    // Asks for a volume that keeps no birth times, where a reused inode number cannot be told
    // apart by the time of creation.
    bool withoutBirthTime;
    // False is the control case: nothing is swapped and the entry must be emptied. Without it, a
    // run that left everything in the Trash would pass.
    bool remade;
};

// GoogleTest finds this through the parameter's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const RemadeInTrashCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing file fixture, so SetUp, TearDown and the log helpers work as
// in the plain tests.
class CleaningRunRemadeInTrash : public CleaningRunFilesTest, public ::testing::WithParamInterface<RemadeInTrashCase> {};

TEST_P(CleaningRunRemadeInTrash, TheEmptyingTakesOnlyTheItemTheRunMoved) {
    const RemadeInTrashCase& c = GetParam();
    // Supplies the folder to clean from and the Trash that goes with it. Either may lie elsewhere
    // than the fixture's own, so the paths below are built from this result and not from root_ or
    // trashFiles().
    const test::SettlementVolume on =
        test::settlementVolume(c.withoutBirthTime, root_, root_ + u"/dl"_s, QFileInfo(trashFiles()).path());
    if (!on.skipReason.isEmpty()) GTEST_SKIP() << on.skipReason.toStdString();
    const QString& trash = on.trash;
    const QByteArray content(600, 'r');
    // Does the work of write(), but inside the chosen volume's folder, because write() is tied to
    // root_.
    const auto writeIn = [&](const QString& relative) {
        const QString path = on.folder + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    // For a folder case the selected item is the folder holding the written file; otherwise it is
    // the file itself. Both are named report, so the Trash paths below fit either one.
    const QString item = c.folder ? QFileInfo(writeIn(u"report/part"_s)).path() : writeIn(u"report"_s);
    const QString inTrash = trash + u"/files/report"_s;
    const QString record = trash + u"/info/report.trashinfo"_s;
    const QByteArray users(600, 'U');  // the same size: only the identity tells
    // Another program writes the new item where the run's came from and renames it into the
    // Trash place (as a safe save does): the file system gives it the numbers freed in that folder.
    const auto make = [&] {
        const QString made = on.folder + u"/report.new"_s;
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(made));
        }
        QFile f(c.folder ? made + u"/part"_s : made);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(users), users.size());
        // Closing flushes Qt's buffer, so the item is complete before it takes the place in the
        // Trash.
        f.close();
        // A plain rename works within one file system only, so the folder and the Trash have to be
        // on the same volume.
        ASSERT_EQ(::rename(QFile::encodeName(made).constData(), QFile::encodeName(inTrash).constData()), 0);
    };
    const auto remove = [&] {
        if (c.folder)
            ASSERT_TRUE(QDir(inTrash).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(inTrash));
    };
    bool emptying = false;
    bool reused = false;
    quint64 recordedInode = 0;
    h_.onLog = [&] {
        // Waits for the line that opens the emptying. By then the run has moved its item, and the
        // entry has not been touched yet. The flag keeps the swap from happening twice.
        if (emptying || h_.lines.last().text != pickLocalized(u"Vidage de la corbeille (éléments de cette session)…"_s,
                                                              u"Emptying Trash (items from this session)…"_s))
            return;
        emptying = true;
        // Read while the run's own item is still there, since it is the number the replacement has
        // to get.
        recordedInode = test::inodeOf(inTrash);
        // Removes and remakes the item, with a limit on the tries, and tells whether the new one
        // really got the old inode number.
        if (c.remade)
            reused = test::remakeWithSameInode(inTrash, recordedInode, remove, make, c.withoutBirthTime, test::remakeTries);
    };
    CleaningRun run({entry(item, 600, ScanCategory::downloads)}, false, h_.environment());
    run.run();
    // If the opening line's text changed, the hook would not fire and the checks below would judge
    // an entry that was never swapped.
    ASSERT_TRUE(emptying) << h_.texts().join(u'\n').toStdString();
    ASSERT_NE(recordedInode, 0u);
    if (!c.remade) {
        EXPECT_FALSE(QFileInfo::exists(inTrash));
        EXPECT_FALSE(QFileInfo::exists(record));
        EXPECT_TRUE(loggedEmptied(1, 0)) << h_.texts().join(u'\n').toStdString();
        return;
    }
    // Without a reused number the difficult case did not arise, so the test is skipped instead of
    // passing for the wrong reason.
    if (!reused) GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    EXPECT_EQ(test::inodeOf(inTrash), recordedInode);
    QFile kept(c.folder ? inTrash + u"/part"_s : inTrash);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the new item was emptied";
    // Old and new content are both 600 bytes long, so the bytes themselves are compared.
    EXPECT_EQ(kept.readAll(), users);
    EXPECT_TRUE(QFileInfo::exists(record));
    EXPECT_TRUE(loggedReplaced(inTrash))
        << h_.texts().join(u'\n').toStdString();
    // The only entry was left in place on purpose, so the summary reads 0 deleted and 0 failed.
    EXPECT_TRUE(loggedEmptied(0, 0));
    // The new item was deliberately left there. TearDown clears the home Trash, and this one may
    // be on another volume.
    EXPECT_TRUE(QDir(trash).removeRecursively());
}

INSTANTIATE_TEST_SUITE_P(
    Settlements, CleaningRunRemadeInTrash,
    ::testing::Values(RemadeInTrashCase{"File", false, false, true}, RemadeInTrashCase{"Folder", true, false, true},
                      RemadeInTrashCase{"FileWithoutBirthTime", false, true, true},
                      RemadeInTrashCase{"FolderWithoutBirthTime", true, true, true},
                      RemadeInTrashCase{"NotRemade", false, false, false},
                      RemadeInTrashCase{"NotRemadeWithoutBirthTime", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A Trash whose new entries lose their record the moment they are made (another program takes
// it): the run cannot read what its entry is right after the move.
class RecordLosingTrash final : public Trash {
public:
    // Does a real move and then deletes the entry's record before the run can look at it. The
    // result still says ok, so the caller is not told that anything is missing.
    Result moveToTrash(const QString& path) override {
        const Result moved = trash_.moveToTrash(path);
        if (moved.ok) {
            // The record's path comes from the entry's: Trash/files/report.txt leads up to Trash
            // and then to Trash/info/report.txt.trashinfo.
            const QFileInfo entry(moved.trashedPath);
            QFile::remove(QFileInfo(entry.path()).path() + u"/info/"_s + entry.fileName() + u".trashinfo"_s);
        }
        return moved;
    }

private:
    FreedesktopTrash trash_;
};

// Its entry is never emptied on the word of its path: it stays in the Trash, and the log says why.
TEST_F(CleaningRunFilesTest, AnEntryWhoseIdentityCannotBeReadAfterTheMoveStaysInTheTrash) {
    RecordLosingTrash trash;
    // Replaces the Trash that SetUp made current, for this test; TearDown then puts the shared
    // fake back.
    Trash::setCurrent(&trash);
    const QString download = write(u"dl/report.txt"_s, QByteArray(600, 'r'));
    CleaningRun run({entry(download, 600, ScanCategory::downloads)}, false, h_.environment());
    const CleaningRun::Outcome outcome = run.run();
    const QString inTrash = trashFiles() + u"/report.txt"_s;
    QFile kept(inTrash);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "emptied on the word of its path";
    EXPECT_EQ(kept.readAll(), QByteArray(600, 'r'));
    // The item did leave its place, so its original path is listed as trashed even though the
    // entry was not emptied.
    EXPECT_EQ(outcome.trashedPaths, QStringList{download});
    EXPECT_TRUE(h_.logged(pickLocalized(u"Corbeille: "_s + inTrash +
                                            u" ne peut être distingué d'un autre élément placé au même endroit, laissé dans la corbeille."_s,
                                        u"Trash: "_s + inTrash + u" cannot be told from another item put in its place; left in the Trash."_s),
                          false))
        << h_.texts().join(u'\n').toStdString();
    // Leaving the entry is a decision and not a failed deletion, so neither count goes up.
    EXPECT_TRUE(loggedEmptied(0, 0));
}

// ---- Command steps --------------------------------------------------------------------------

struct StepCase {
    const char* name;
    // What the caller passes to name the step; nullopt makes the category title appear in its
    // place.
    std::optional<QString> label;
    QString expectedLabel;  // empty: the title
};

class CleanupStepLabelTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(CleanupStepLabelTest, StepLineNamesWhatIsCleaned) {
    RunHarness h;
    CleaningRun run({}, true, h.environment());
    // In a dry run the step logs its start and its success but hands nothing to runCommand, even
    // with administrator rights asked for.
    const CommandResult result = run.runCleanupStep(u"echo hi"_s, true, ScanCategory::systemCaches, GetParam().label);
    const QString title = localizedTitle(ScanCategory::systemCaches);
    const QString label = GetParam().expectedLabel.isEmpty() ? title : GetParam().expectedLabel;
    EXPECT_EQ(h.texts(), (QStringList{u"▶︎ [ÉTAPE] "_s + title + u" • "_s + label, u"✅ [OK] "_s + title + u" (exit 0)"_s}));
    // The command text comes back as the output, so a caller can see what would have run.
    EXPECT_EQ(result.output, u"[DRY-RUN] echo hi"_s);
    EXPECT_TRUE(h.commands.isEmpty());
}

// A maintenance address is shown as the plain word, whatever action it names. In the path case
// ~/a//b/ becomes home/a/b: the tilde is expanded, the double slash collapsed and the trailing
// slash dropped.
INSTANTIATE_TEST_SUITE_P(
    Labels, CleanupStepLabelTest,
    ::testing::Values(StepCase{"NoLabel", std::nullopt, {}},
                      StepCase{"Maintenance", u"maintenance://timeMachineReclaimPurgeable"_s, u"maintenance"_s},
                      StepCase{"TildePath", u"~/a//b/"_s, QDir::homePath() + u"/a/b"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CleanupStepTest, FailureWithoutOutputHasNoExcerptLine) {
    RunHarness h;
    // Under the default policy the step would fail as unavailable, and the exit code set below
    // would not be used.
    h.policy.setSystem(CommandPolicy::System::macOS);
    h.exitCodes = {1};
    CleaningRun run({}, false, h.environment());
    run.runCleanupStep(u"false"_s, false, ScanCategory::systemCaches, std::nullopt);
    // One line for the start and one for the failure. The fake command gives no output, so a third
    // line would be an empty quotation.
    ASSERT_EQ(h.lines.size(), 2);
    // The tag is French in both languages.
    EXPECT_EQ(h.lines[1].text, u"❌ [ERREUR] "_s + localizedTitle(ScanCategory::systemCaches) + u" (exit 1)"_s);
    EXPECT_TRUE(h.lines[1].error);
}

// ---- Script batches -------------------------------------------------------------------------

TEST(ScriptBatchesTest, LanguageFoldersGoInBatchesOfEightyByteExact) {
    RunHarness h;
    h.policy.setSystem(CommandPolicy::System::macOS);
    QStringList paths;
    // 85 is just above the batch size of 80, so the run needs a full batch and a rest of 5.
    for (int i = 0; i < 85; ++i) paths.append(u"/Applications/App"_s + QString::number(i) + u".app/Contents/Resources/xx.lproj"_s);
    QList<CleaningSelectionEntry> selection;
    for (const QString& p : paths) selection.append(entry(p, 10, ScanCategory::unusedLanguages));
    CleaningRun run(selection, false, h.environment());
    run.walkCleanupCategories();
    ASSERT_EQ(h.commands.size(), 2);
    // Rebuilds the expected command from the same slice of paths, so a path that is lost, doubled
    // or out of order shows up as a difference.
    EXPECT_EQ(h.commands[0].first, cleanupCommand(paths.mid(0, 80), ScanCategory::unusedLanguages));
    EXPECT_EQ(h.commands[1].first, cleanupCommand(paths.mid(80), ScanCategory::unusedLanguages));
    EXPECT_TRUE(h.commands[0].second && h.commands[1].second);
    // The folders do not exist on the test machine, so the check after the command finds them
    // absent and counts 85 times 10 bytes.
    EXPECT_EQ(run.freedBytes(), 850);  // every folder is gone
    EXPECT_TRUE(h.ignoredLanguages.isEmpty());
}

TEST(ScriptBatchesTest, ScriptCategoryOnThisSystemIsUnavailableAndCountsNothing) {
    RunHarness h;  // policy: not macOS
    test::FixtureTree tree;
    // This folder exists, while the other entry's path does not, so both states are covered when
    // no command can run.
    const QString lang = tree.makeDir(u"Resources/xx.lproj"_s);
    CleaningRun run({entry(lang, 100, ScanCategory::unusedLanguages), entry(u"/gone/cache"_s, 5, ScanCategory::systemCaches)},
                    false, h.environment());
    run.walkCleanupCategories();
    EXPECT_TRUE(h.commands.isEmpty());
    // The absent path's 5 bytes do not count either: absence is taken as a result only when a
    // command has run.
    EXPECT_EQ(run.freedBytes(), 0);
    EXPECT_TRUE(h.ignoredLanguages.isEmpty());  // nothing ran: the folder is not "non-removable"
    int failures = 0;
    for (const LogLine& line : h.lines)
        if (line.text.startsWith(u"❌ [ERREUR] "_s)) ++failures;
    // One failed step for each of the two categories.
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(h.logged(u"    ↳ "_s + CommandPolicy::unavailableText(), true) ||
                std::any_of(h.lines.cbegin(), h.lines.cend(), [](const LogLine& l) { return l.text.startsWith(u"    ↳ "_s); }));
}

TEST(ScriptBatchesTest, LanguageStillPresentIsRecordedOnce) {
    RunHarness h;
    h.policy.setSystem(CommandPolicy::System::macOS);
    test::FixtureTree tree;
    // The fake command answers 0 and removes nothing, so this folder is still there afterwards.
    // The run has to judge by the disk and not by the exit code.
    const QString lang = tree.makeDir(u"Resources/xx.lproj"_s);
    CleaningRun run({entry(lang, 100, ScanCategory::unusedLanguages)}, false, h.environment());
    run.walkCleanupCategories();
    EXPECT_EQ(h.ignoredLanguages, QStringList{lang});
    EXPECT_TRUE(h.logged(pickLocalized(u"Langue non supprimée (app en cours ou permissions): "_s,
                                       u"Language not removed (app running or permissions): "_s) + lang, true));
    // The count in brackets is the number of folders handed over for the ignore list, one here.
    // This closing line is information, while the line naming the folder is an error.
    EXPECT_TRUE(h.logged(pickLocalized(u"Ces langues non supprimables seront ignorées aux prochains scans (1)."_s,
                                       u"These non-removable languages will be ignored in future scans (1)."_s), false));
    EXPECT_EQ(run.freedBytes(), 0);
}

TEST(ScriptBatchesTest, CachePathsBatchByFortyAndLabelASingleOne) {
    RunHarness h;
    h.policy.setSystem(CommandPolicy::System::macOS);
    QList<CleaningSelectionEntry> selection;
    // 41 paths make one batch of 40 and a rest of one, which gives both kinds of step label.
    for (int i = 0; i < 41; ++i) selection.append(entry(u"/Library/Caches/c"_s + QString::number(i), 1, ScanCategory::systemCaches));
    CleaningRun run(selection, false, h.environment());
    run.walkCleanupCategories();
    ASSERT_EQ(h.commands.size(), 2);
    // c40 is the last of the 41 and alone in its batch, so the step can name the path itself.
    EXPECT_TRUE(h.logged(u"▶︎ [ÉTAPE] "_s + localizedTitle(ScanCategory::systemCaches) + u" • /Library/Caches/c40"_s, false));
}

TEST(ScriptBatchesTest, HomePathsRunAsTheUserApartFromTheOthers) {
    RunHarness h;
    h.policy.setSystem(CommandPolicy::System::macOS);
    const QString inHome = QDir::homePath() + u"/Library/Caches/x"_s;
    // The system path is listed first on purpose, because the home path's command is expected to
    // come first whatever the selection's order.
    CleaningRun run({entry(u"/Library/Caches/sys"_s, 1, ScanCategory::systemCaches), entry(inHome, 1, ScanCategory::systemCaches)},
                    false, h.environment());
    run.walkCleanupCategories();
    ASSERT_EQ(h.commands.size(), 2);
    // The flag is false for the home path, which needs no administrator, and true for the system
    // path. Mixing them in one command would touch the user's own files with administrator rights.
    EXPECT_EQ(h.commands[0], qMakePair(cleanupCommand({inHome}, ScanCategory::systemCaches), false));
    EXPECT_EQ(h.commands[1], qMakePair(cleanupCommand({u"/Library/Caches/sys"_s}, ScanCategory::systemCaches), true));
}

TEST(ScriptBatchesTest, FailedBatchCountsOnlyPathsThatAreGone) {
    RunHarness h;
    h.policy.setSystem(CommandPolicy::System::macOS);
    test::FixtureTree tree;
    // This file is really there and stays there, because the fake command does nothing; the other
    // path in the selection was never made.
    const QString present = tree.writeFile(u"still"_s, "x");
    // Both exit codes must give the same count, 7, which is the size of the absent path. The 100
    // bytes of the file still present must not be added.
    for (int exitCode : {1, 0}) {
        h.exitCodes = {exitCode};
        CleaningRun run({entry(present, 100, ScanCategory::systemCaches), entry(tree.path(u"gone"_s), 7, ScanCategory::systemCaches)},
                        false, h.environment());
        run.walkCleanupCategories();
        // A script that exits 0 whatever it did ("; true") does not count what is still there.
        EXPECT_EQ(run.freedBytes(), 7) << "exit " << exitCode;
    }
}

TEST(ScriptBatchesTest, MeasuredGainIsSharedOverSnapshotsInOrder) {
    RunHarness h;
    h.policy.setSystem(CommandPolicy::System::macOS);
    h.freeBefore = 1000000;
    h.freeAfter = 1010000;
    // The measured gain is 1,010,000 minus 1,000,000, so 10,000. The expected sum gives the first
    // snapshot its recorded 3000, the second, which has no recorded size, the 7000 that leaves,
    // and the third its recorded 4000.
    CleaningRun run({entry(u"snapshot://a"_s, 3000, ScanCategory::timeMachineSnapshots),
                     entry(u"snapshot://b"_s, 0, ScanCategory::timeMachineSnapshots),
                     entry(u"snapshot://c"_s, 4000, ScanCategory::timeMachineSnapshots)},
                    false, h.environment());
    run.walkCleanupCategories();
    EXPECT_EQ(run.freedBytes(), 3000 + 7000 + 4000);
    // One pause for the batch, not one for each snapshot.
    EXPECT_EQ(h.sleeps, 1);
}

struct GainCase {
    const char* name;
    QString path;
    // nullopt stands for a reading that failed, which leaves nothing to measure a gain against.
    std::optional<qint64> freeBefore;
    qint64 freeAfter;
    int exitCode;
    // What the run must count as freed. It comes from the two free-space readings, not from the
    // entry's recorded 500 bytes.
    qint64 freed;
    QString line;  // empty: none expected beyond the step lines
    bool error;
};

class SettlementGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(SettlementGainTest, GainOrItsLine) {
    const GainCase& c = GetParam();
    RunHarness h;
    h.policy.setSystem(CommandPolicy::System::macOS);
    h.freeBefore = c.freeBefore;
    h.freeAfter = c.freeAfter;
    h.exitCodes = {c.exitCode};
    // The category and size are the same in all cases; the path alone decides which wording is
    // logged.
    CleaningRun run({entry(c.path, 500, ScanCategory::timeMachinePurgeable)}, false, h.environment());
    run.walkCleanupCategories();
    EXPECT_EQ(run.freedBytes(), c.freed);
    // Waiting makes sense when there is a first reading to compare with, so the pause is skipped
    // without one.
    EXPECT_EQ(h.sleeps, c.freeBefore ? 1 : 0);
    if (!c.line.isEmpty()) {
        EXPECT_TRUE(h.logged(c.line, c.error)) << h.texts().join(u"\n"_s).toStdString();
    }
}

// 900 minus 100 gives 800 freed. In the global deletion case 50 minus 100 is negative and must
// count as 0, not as a loss. The purge addresses appear in different spellings and letter cases
// and must lead to the same handling.
INSTANTIATE_TEST_SUITE_P(
    Table, SettlementGainTest,
    ::testing::Values(
        GainCase{"PurgeableGain", u"maintenance://TimeMachinePurgeable"_s, 100, 900, 0, 800, {}, false},
        GainCase{"PurgeableUnreadableBefore", u"maintenance://timeMachineReclaimPurgeable"_s, std::nullopt, 900, 0, 0,
                 pickLocalized(u"Espace purgeable: aucun gain mesurable, macOS a peut-être déjà libéré ou refusé la purge."_s,
                               u"Purgeable space: no measurable gain, macOS may already have reclaimed it or refused the purge."_s),
                 false},
        GainCase{"PurgeableFailed", u"maintenance://timeMachinePurgeable"_s, 100, 100, 1, 0,
                 pickLocalized(u"Purge de l'espace purgeable en échec."_s, u"Purgeable space reclaim failed."_s), true},
        GainCase{"GlobalDeletionNoGain", u"maintenance://timeMachineDeleteSnapshots"_s, 100, 50, 0, 0,
                 pickLocalized(u"Snapshots Time Machine: aucun gain mesurable après suppression globale."_s,
                               u"Time Machine snapshots: no measurable gain after global deletion."_s),
                 false},
        GainCase{"GlobalDeletionFailed", u"maintenance://timeMachineDeleteSnapshots"_s, 100, 100, 3, 0,
                 pickLocalized(u"Suppression globale des snapshots en échec."_s, u"Global snapshot deletion failed."_s), true},
        GainCase{"SnapshotFailed", u"snapshot://x"_s, 100, 100, 1, 0,
                 pickLocalized(u"Suppression snapshot en échec: "_s, u"Snapshot deletion failed: "_s) + u"snapshot://x"_s, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtendedLogsTest, PathThatDidNotShrinkIsReportedOnlyAfterASuccessfulPurge) {
    test::FixtureTree tree;
    // The command is recorded and not executed, so the file keeps its 100 bytes and there is no
    // gain in either round.
    const QString logs = tree.writeFile(u"diag/log.tracev3"_s, QByteArray(100, 'l'));
    const QString noGain = pickLocalized(u"Logs unifiés: aucun gain mesurable pour "_s + logs + u" (peut être régénéré par macOS)."_s,
                                         u"Unified logs: no measurable gain for "_s + logs + u" (may be regenerated by macOS)."_s);
    for (int exitCode : {0, 1}) {
        RunHarness h;
        h.policy.setSystem(CommandPolicy::System::macOS);
        h.exitCodes = {exitCode};
        CleaningRun run({entry(logs, 100, ScanCategory::systemLogsExtended)}, false, h.environment());
        run.walkCleanupCategories();
        // The two lines exclude each other. After a failure the unchanged size is no surprise, so
        // the failure line stands alone.
        EXPECT_EQ(h.logged(noGain, false), exitCode == 0);
        EXPECT_EQ(h.logged(pickLocalized(u"Purge logs unifiés en échec."_s, u"Unified log purge failed."_s), true), exitCode != 0);
        EXPECT_EQ(h.commands.size(), 1);
        EXPECT_TRUE(h.commands.first().second);
    }
}

TEST(CleaningModesTest, EveryCategoryHasOneMode) {
    int scripts = 0;
    int permanent = 0;
    // Adds up the categories of each mode. A new category, or one moved to another mode, changes a
    // total and makes whoever did it confirm how its items are deleted.
    for (ScanCategory c : allCases<ScanCategory>()) {
        scripts += usesCleanupScript(c) ? 1 : 0;
        permanent += deletesPermanently(c) ? 1 : 0;
    }
    EXPECT_EQ(scripts, 11);
    EXPECT_EQ(permanent, 17);
    // This category also runs a command, but on a path of its own outside the script batches, so
    // it must not be counted among them.
    EXPECT_FALSE(usesCleanupScript(ScanCategory::systemLogsExtended));
}

TEST(RuntimeItemTest, RuntimeItemRunsItsCategoryCommand) {
    RunHarness h;
    h.policy.setSystem(CommandPolicy::System::macOS);
    // A runtime address is an identifier and not a file path. Looking it up on the disk would find
    // nothing and skip the item.
    CleaningRun run({entry(u"runtime://com.apple.CoreSimulator.SimRuntime.iOS-17-0"_s, 0, ScanCategory::simulatorRuntimes)},
                    false, h.environment());
    run.walkCleanupCategories();
    ASSERT_EQ(h.commands.size(), 1);
    EXPECT_EQ(h.commands.first().first,
              cleanupCommand({u"runtime://com.apple.CoreSimulator.SimRuntime.iOS-17-0"_s}, ScanCategory::simulatorRuntimes));
    // The command runs as the user, without administrator rights.
    EXPECT_FALSE(h.commands.first().second);
    // Checks both languages' wording, since the log text depends on the language in use.
    for (const LogLine& line : h.lines) EXPECT_FALSE(line.text.contains(u"Path not found"_s) || line.text.contains(u"introuvable"_s));
}

// ---- A Trash move under a full disk, a read-only volume, a refused permission, a disk error --

struct TrashFaultCase {
    const char* name;
    test::WriteFault fault;
    const char* step;  // the Trash's seam step an ioError fails
};

void PrintTo(const TrashFaultCase& c, std::ostream* os) { *os << c.name; }

class CleaningRunTrashFaults : public ::testing::TestWithParam<TrashFaultCase> {
protected:
    // Only the Trash is switched here. HOME is changed later, in the test body, once the volume is
    // known to be usable.
    void SetUp() override { Trash::setCurrent(&trash_); }
    void TearDown() override {
        Trash::setCurrent(&test::fakeTrash());
        ::setenv("HOME", home_.constData(), 1);
        // The faulty folder sits at base_/volume, so it is given up before its parent is deleted.
        folder_.reset();
        QDir(base_).removeRecursively();
    }

    FreedesktopTrash trash_;
    // Read when the fixture is constructed, before the test changes HOME, so that TearDown can put
    // the real value back.
    QByteArray home_ = qgetenv("HOME");
    // Also fixed at construction: QDir::homePath() follows HOME, and evaluating it later would
    // lead into the changed home.
    QString base_ = QDir::homePath() + u"/trash-faults"_s;
    std::unique_ptr<test::FaultyFolder> folder_;
};

// The item stays where it was, whole, the line names it and says why, nothing counts as freed;
// the next run (the fault gone) moves it and empties it from the Trash with the session's items.
TEST_P(CleaningRunTrashFaults, AnItemTheTrashRefusesStaysAndTheNextRunCleansIt) {
    const TrashFaultCase& c = GetParam();
    folder_ = std::make_unique<test::FaultyFolder>(c.fault, base_ + u"/volume"_s);
    if (!folder_->ready()) GTEST_SKIP() << folder_->skipReason().toStdString();
    // Names the step of the Trash's work at which the fault strikes. Cases whose fault comes from
    // the volume itself pass an empty step.
    folder_->setSeamStep(&FreedesktopTrash::faultSeam(), c.step);
    // The home Trash beside the item on the full volume; the unprivileged user's home its own.
    const QString home = c.fault == test::WriteFault::diskFull ? folder_->path() + u"/home"_s : base_ + u"/home"_s;
    QDir().mkpath(home);
    ::setenv("HOME", QFile::encodeName(home).constData(), 1);
    // In this case the run acts as another user, who has to be able to reach this home and write a
    // Trash into it. Otherwise the refusal would come from the wrong place.
    if (c.fault == test::WriteFault::permissionRefused) {
        test::giveToUnprivilegedUser(home);
        test::openPathToOthers(home);
    }
    const QString item = folder_->path() + u"/Downloads/installer.deb"_s;
    QDir().mkpath(QFileInfo(item).path());
    {
        QFile f(item);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(12 * 1024, 'd'));
    }
    // Taken before the fault is switched on, so that the later comparison shows whether the
    // refused move changed the item.
    const QByteArray before = test::sha256Of(item);
    // Armed after the item was written; on a full or read-only volume the setup itself would
    // otherwise fail.
    ASSERT_TRUE(folder_->arm());

    // The lambda makes no test assertions. It writes what it saw into the report as text, and the
    // expectations are checked on that report once it has returned.
    const test::UnprivilegedRun run = folder_->run([&](QByteArray& report, const auto& faultGone) {
        RunHarness first;
        first.roots = {folder_->path()};
        CleaningRun refused({entry(item, 12 * 1024, ScanCategory::downloads)}, false, first.environment());
        const qint64 freedFirst = refused.run().freedBytes;
        // Read before the fault is lifted, so it describes the item as the refused run left it.
        const bool whole = test::sha256Of(item) == before;
        faultGone();
        // A second harness keeps the two logs apart and gives the new run no memory of the first.
        RunHarness second;
        second.roots = {folder_->path()};
        CleaningRun cleaned({entry(item, 12 * 1024, ScanCategory::downloads)}, false, second.environment());
        const qint64 freedSecond = cleaned.run().freedBytes;
        // Marks an error line with E and an ordinary one with blanks, so the report carries the
        // severity along with the text.
        const auto lines = [](const RunHarness& h) {
            QStringList out;
            for (const LogLine& line : h.lines) out.append((line.error ? u"E "_s : u"  "_s) + line.text);
            return out.join(u'\n');
        };
        // The report has two halves divided by a line of two dashes: the freed bytes and the
        // item's state with the first log, then the freed bytes with the second log.
        report = (QString::number(freedFirst) + u' ' + (whole ? u"whole"_s : u"touched"_s) + u'\n' + lines(first) +
                  u"\n--\n"_s + QString::number(freedSecond) + u'\n' + lines(second))
                     .toUtf8();
        return 0;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const QStringList halves = QString::fromUtf8(run.report).split(u"\n--\n"_s);
    // A report without the separator means that the lambda did not get to its end, and reading the
    // second half would be out of range.
    ASSERT_EQ(halves.size(), 2) << run.report.toStdString();
    const QString reason = fileErrorText(test::writeFaultCode(c.fault));
    // This is the whole first log. Nothing reached the Trash, so the lines about emptying must not
    // appear.
    EXPECT_EQ(halves.at(0), u"0 whole\nE "_s + pickLocalized(u"Échec corbeille "_s, u"Trash failed "_s) + item + u": "_s +
                                pickLocalized(u"la corbeille a refusé l'élément"_s, u"the Trash refused the item"_s) +
                                u" ("_s + reason + u')');
    // 12 times 1024 is 12,288 bytes, the size the entry recorded. The item is counted once,
    // although it was first moved and then emptied.
    EXPECT_EQ(halves.at(1), QString::number(12 * 1024) + u"\n  "_s +
                                pickLocalized(u"Déplacé vers la corbeille: "_s, u"Moved to Trash: "_s) + item + u"\n  "_s +
                                pickLocalized(u"Vidage de la corbeille (éléments de cette session)…"_s,
                                              u"Emptying Trash (items from this session)…"_s) +
                                u"\n  "_s +
                                pickLocalized(u"Corbeille vidée pour cette session (1 supprimé(s), 0 échec(s))."_s,
                                              u"Trash emptied for this session (1 deleted, 0 failed)."_s));
    EXPECT_FALSE(QFileInfo::exists(item));
}

// The I/O error is produced by making the rename step fail, so it is the one case that names a
// step.
INSTANTIATE_TEST_SUITE_P(
    Faults, CleaningRunTrashFaults,
    ::testing::Values(TrashFaultCase{"diskFull", test::WriteFault::diskFull, ""},
                      TrashFaultCase{"readOnly", test::WriteFault::readOnly, ""},
                      TrashFaultCase{"permissionRefused", test::WriteFault::permissionRefused, ""},
                      TrashFaultCase{"ioError", test::WriteFault::ioError, "rename"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
