// The rollback restore request and its result on a fake engine, and one whole round trip on the
// desktop's Trash: an AppImage and its traces removed, then put back from the run's manifest.
#include "DeepUninstallTestTree.h"

#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/platform/Trash.h"
#include "Velmoras/uninstall/RollbackModel.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"
#include "Velmoras/uninstall/engine/UninstallJournal.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <mutex>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

namespace Native = DeepUninstallNative;
using Native::ModeResult;

// Runs a RollbackModel against a fake engine. The constructor wires the callbacks to the fixture's
// fields and publishes three entries with one manifest. A test selects originals, sets `next` as
// the engine's answer, asks for the restore and waits with settle() before it looks at the calls,
// the log or the remaining entries.
class RollbackFlow : public ::testing::Test {
protected:
    RollbackFlow() {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [] { return u"en"_s; };
        context.jobPool = &pool;
        model = std::make_unique<RollbackModel>(context);
        RollbackModel::RestoreOperations operations;
        // Takes the engine's place: it notes the arguments and returns `next` without touching a
        // file. The lock is there because the restore is given to the job pool and may run outside
        // the test's thread.
        operations.restore = [this](const QString& manifest, const QStringList& originals, const QString& home, bool extended,
                                    bool dryRun, const Native::LineCallback&, const std::function<bool()>&) {
            std::lock_guard lock(mutex);
            calls.append({manifest, originals, home, extended, dryRun});
            if (duringRestore) duringRestore();
            return Native::ModeResult{next, {}};
        };
        // Dry run and extended scan are both true, so a test can see that the model hands these
        // settings on to the engine.
        operations.dryRun = [] { return true; };
        operations.extendedScan = [] { return true; };
        operations.userHome = [] { return u"/home/u"_s; };
        operations.setIsRunning = [this](bool running) { isRunning = running; };
        operations.refreshApplications = [this] { ++listRefreshes; };
        operations.restored = [this](const QString& manifest, int remaining) { restoredReports.append({manifest, remaining}); };
        model->setRestoreOperations(std::move(operations));
        model->publishRemovalRollback({{u"/home/u/a"_s, u"/t/files/a"_s}, {u"/home/u/b"_s, u"/t/files/b"_s},
                                       {u"/home/u/c"_s, u"/t/files/c"_s}},
                                      u"/s/run.manifest.tsv"_s);
    }
    // The callbacks use the fixture's fields, so a job still running must end before those fields
    // are destroyed.
    ~RollbackFlow() override {
        model->restoreSlot().waitForIdle(5000);
        pool.waitForDone();
    }
    // Waits for two things, because a job that has ended does not by itself mean the model has
    // closed the request: the slot must be idle and `restoreTask` must be cleared.
    bool settle() {
        return test::waitUntil([this] { return !model->restoreSlot().isRunning() && !model->restoreTask; });
    }
    QStringList originals() const {
        QStringList out;
        for (const RollbackEntry& entry : model->rollbackEntries()) out.append(entry.originalPath);
        return out;
    }
    // Returns the log's texts in order, or just those logged as errors. A cancellation shows up in
    // the first form and not in the second.
    QStringList lines(bool errorsOnly = false) const {
        QStringList out;
        for (const auto& [text, error] : log) {
            if (!errorsOnly || error) out.append(text);
        }
        return out;
    }

    struct Call {
        QString manifest;
        QStringList originals;
        QString home;
        bool extended;
        bool dryRun;
    };
    // Declared before the model, so it is destroyed after it; the model's context keeps a plain
    // pointer to this pool.
    JobPool pool{2};
    std::unique_ptr<RollbackModel> model;
    QList<std::pair<QString, bool>> log;
    std::mutex mutex;
    QList<Call> calls;
    // What the fake engine returns. It has to be set before the restore is requested, since the
    // job reads it.
    CommandResult next;
    bool isRunning = false;
    int listRefreshes = 0;
    QList<std::pair<QString, int>> restoredReports;
    std::function<void()> duringRestore;
};

TEST_F(RollbackFlow, RequestsWithoutAManifestOrASelectionAreRefusedBeforeAnyWork) {
    // This path is not one of the published entries, so the selection counts as empty.
    model->setSelectedRollbackOriginals({u"/home/u/elsewhere"_s});
    model->restoreRollbackSelection();
    // The selection still matches nothing here, yet the second message is about the manifest: the
    // manifest is checked before the selection.
    model->setLastRollbackManifestTSVPath({});
    model->restoreRollbackSelection();
    EXPECT_EQ(lines(true), QStringList({u"Rollback selection is empty."_s, u"No rollback manifest available."_s}));
    EXPECT_FALSE(isRunning);
    EXPECT_FALSE(model->restoreTask);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(RollbackFlow, RestoredEntriesLeaveTheListOnceAndExactly) {
    model->setSelectedRollbackOriginals({u"/home/u/c"_s, u"/home/u/a"_s, u"/home/u/b"_s});
    // The engine reports what it put back as one path per line between the two markers. The answer
    // repeats "a" and spells "b" with a trailing slash, to test duplicates and exact matching.
    next = {0,
            QStringList({DeepUninstallJournal::restoredBegin, u"/home/u/a"_s, u"/home/u/a"_s, u"/home/u/b/"_s,
                         DeepUninstallJournal::restoredEnd, DeepUninstallJournal::doneLine})
                .join(u'\n'),
            {}};
    model->restoreRollbackSelection();
    EXPECT_TRUE(isRunning);
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].originals, QStringList({u"/home/u/a"_s, u"/home/u/b"_s, u"/home/u/c"_s}));  // the list's order
    EXPECT_EQ(calls[0].manifest, u"/s/run.manifest.tsv"_s);
    EXPECT_TRUE(calls[0].extended && calls[0].dryRun);
    // Only "a" equals an entry's path, so it leaves and two of the three stay.
    EXPECT_EQ(originals(), QStringList({u"/home/u/b"_s, u"/home/u/c"_s}));  // "b/" is not "b"
    EXPECT_EQ(model->selectedRollbackOriginals(), StringSet({u"/home/u/b"_s, u"/home/u/c"_s}));
    // Three reported lines hold two distinct paths, "a" and "b/", so the message says 2. It counts
    // what the engine reported, not what left the list.
    EXPECT_EQ(lines(), QStringList({u"Rollback restored: 2 item(s)."_s}));
    EXPECT_FALSE(isRunning);
    // What came back is listed again, and the manifest's remaining items are reported.
    EXPECT_EQ(listRefreshes, 1);
    EXPECT_EQ(restoredReports, (QList<std::pair<QString, int>>{{u"/s/run.manifest.tsv"_s, 2}}));
}

// While a real restore runs it has its record beside the manifest (what a crash leaves for the
// next start); it ends with the run. A dry run records nothing.
TEST_F(RollbackFlow, ARestoreIsRecordedWhileItRunsAndADryRunIsNot) {
    test::FixtureTree support;
    const QString manifest = support.writeFile(u"Uninstall/run.manifest.tsv"_s, "/home/u/a\t/t/files/a\n");
    const QString journalPath = QFileInfo(manifest).path() + u"/restores.journal"_s;
    // Opens the journal afresh from its file, so it sees what a new start would find. The replay
    // comes first because it reads the records that pending() then reports.
    const auto pendingRecords = [&] {
        Journal journal(journalPath);
        (void)journal.replay();
        return int(journal.pending().size());
    };
    for (const bool dry : {true, false}) {
        // Neither expected value is -1, so a restore that was not called at all fails the check
        // below.
        int during = -1;
        RollbackModel::RestoreOperations operations;
        // Writes to `during` by reference while the run is still open, which is the one moment its
        // record can be seen. settle() has to return before the round ends and `during` goes out
        // of scope.
        operations.restore = [&](const QString&, const QStringList&, const QString&, bool, bool, const Native::LineCallback&,
                                 const std::function<bool()>&) {
            during = pendingRecords();
            return Native::ModeResult{{0, {}, {}}, {}};
        };
        operations.dryRun = [dry] { return dry; };
        operations.userHome = [] { return u"/home/u"_s; };
        model->setRestoreOperations(std::move(operations));
        // Published anew in each round, so the real run starts from the same single entry as the
        // dry run.
        model->publishRemovalRollback({{u"/home/u/a"_s, u"/t/files/a"_s}}, manifest);
        model->setSelectedRollbackOriginals({u"/home/u/a"_s});
        model->restoreRollbackSelection();
        ASSERT_TRUE(settle());
        EXPECT_EQ(during, dry ? 0 : 1) << (dry ? "dry run" : "real run");
        // Whichever kind of run it was, no record may remain after it, or the next start would
        // offer a restore that has already ended.
        EXPECT_EQ(pendingRecords(), 0);
    }
}

TEST_F(RollbackFlow, AnUnusableManifestIsAFailureAndAnInterruptionACancellation) {
    model->setSelectedRollbackOriginals({u"/home/u/a"_s});
    next = {1, {}, u"--manifest-tsv invalide"_s};
    model->restoreRollbackSelection();
    ASSERT_TRUE(settle());
    // Code 130 is treated as an interruption, unlike the code 1 before it. The selection is not
    // set again, so this also shows that a failed restore keeps it.
    next = {130, {}, u"Rollback interrompu."_s};
    model->restoreRollbackSelection();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(), QStringList({u"Rollback failed: code 1: --manifest-tsv invalide"_s, u"Rollback cancelled by user."_s}));
    // Two lines were logged and one is an error: the cancellation is ordinary output.
    EXPECT_EQ(lines(true).size(), 1);
    // Neither ending changes the list, refreshes the applications or reports a restore.
    EXPECT_EQ(originals().size(), 3);
    EXPECT_EQ(listRefreshes, 0);
    EXPECT_TRUE(restoredReports.isEmpty());
}

// ---- The round trip on the desktop's Trash -------------------------------------------------------

// A freedesktop-shaped Trash in the fixture: files/<name> and info/<name>.trashinfo.
class FixtureDesktopTrash final : public Trash {
public:
    // Creates both folders before it becomes the current Trash, because moveToTrash() does not
    // create them. It stays current until it is destroyed; the tests declare it after the fixture
    // tree, so it goes first.
    explicit FixtureDesktopTrash(QString folder) : folder_(std::move(folder)) {
        QDir().mkpath(folder_ + u"/files"_s);
        QDir().mkpath(folder_ + u"/info"_s);
        Trash::setCurrent(this);
    }
    ~FixtureDesktopTrash() override { Trash::setCurrent(nullptr); }
    // Writes the record, then moves the item under the same name, so that files/ and info/ stay
    // paired. The path in the record is percent-encoded with its slashes kept.
    Result moveToTrash(const QString& path) override {
        QString name = QFileInfo(path).fileName();
        // A taken name gets a number from 2 upwards. The settings and cache folders of the killed
        // restore below share the name md.obsidian.Obsidian, so the second to arrive becomes
        // md.obsidian.Obsidian.2.
        for (int n = 2; QFileInfo::exists(folder_ + u"/info/"_s + name + u".trashinfo"_s); ++n)
            name = QFileInfo(path).fileName() + u'.' + QString::number(n);
        QFile info(folder_ + u"/info/"_s + name + u".trashinfo"_s);
        if (!info.open(QIODevice::WriteOnly)) return Result::failure(u"no info"_s);
        info.write("[Trash Info]\nPath=" + QUrl::toPercentEncoding(path, "/") + "\nDeletionDate=2026-12-19T12:00:00\n");
        info.close();
        const QString target = folder_ + u"/files/"_s + name;
        if (!QFile::rename(path, target)) return Result::failure(u"rename failed"_s);
        return Result::success(target);
    }
    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

TEST(UninstallRoundTrip, AnAppImageAndItsTracesGoToTheTrashAndComeBack) {
    test::DeepUninstallTestTree disk;
    FixtureDesktopTrash desktopTrash(disk.resolve(u"~/.local/share/Trash"_s));
    const QString image = disk.file(u"~/Applications/Obsidian.AppImage"_s, "ELF");
    const QString config = disk.file(u"~/.config/md.obsidian.Obsidian/settings.ini"_s, "a=1");
    Native::Identity identity;
    identity.pattern = u"Obsidian"_s;
    identity.appName = u"Obsidian"_s;
    identity.appPath = image;
    // The image's own path stands beside the application id, since an AppImage is identified by
    // its file.
    identity.bundleIDs = {image, u"md.obsidian.Obsidian"_s};
    identity.userHome = disk.home();
    Native::RemovalEnvironment env;
    env.journalFolder = disk.tree().path(u"support/Uninstall"_s);
    // The settings folder is selected, not the file in it, so it moves as a whole and the file's
    // content shows later whether it came back intact.
    const QStringList selected = {image, disk.resolve(u"~/.config/md.obsidian.Obsidian"_s)};
    const Native::RemovalRun removal = Native::remove(identity, selected, false, {}, env, disk.freedesktop());
    ASSERT_EQ(removal.mode.result.exitCode, 0) << qPrintable(removal.mode.result.error);
    ASSERT_EQ(removal.manifest.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(image));
    const QString trashFolder = desktopTrash.folder();

    // The journal on the disk lists both, trashed.
    const auto journal = UninstallJournal::open(removal.journalPath);
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->targets().size(), 2);
    for (const UninstallJournalTarget& target : journal->targets()) EXPECT_EQ(target.outcome, UninstallTargetOutcome::trashed);

    Native::RestoreEnvironment restoreEnv;
    // Tells the restore which Trash folder the manifest's trashed paths belong to.
    restoreEnv.trashFolders = {trashFolder};
    const ModeResult restored =
        Native::restore(removal.manifestPath, {}, disk.home(), false, false, {}, restoreEnv, disk.freedesktop());
    ASSERT_EQ(restored.result.exitCode, 0);
    EXPECT_EQ(restored.paths, selected);
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "a=1");
    EXPECT_TRUE(QFileInfo::exists(image));
    EXPECT_FALSE(QFileInfo::exists(removal.manifest.at(0).trashedPath));
    // The fixture's Trash has no code that removes records, so the restore itself must have
    // deleted them.
    EXPECT_TRUE(QDir(trashFolder + u"/info"_s).isEmpty());  // the Trash records went with the items
}

// A restore killed after putting the first item back (before its Trash record went): the next
// start offers the rest of it, and the record left behind goes.
TEST(UninstallRoundTrip, ARestoreKilledHalfwayIsOfferedAgainWithWhatIsStillInTheTrash) {
    test::DeepUninstallTestTree disk;
    FixtureDesktopTrash desktopTrash(disk.resolve(u"~/.local/share/Trash"_s));
    const QString image = disk.file(u"~/Applications/Obsidian.AppImage"_s, "ELF");
    disk.file(u"~/.config/md.obsidian.Obsidian/settings.ini"_s, "a=1");
    disk.file(u"~/.cache/md.obsidian.Obsidian/thumbs"_s, "t");
    Native::Identity identity;
    identity.pattern = u"Obsidian"_s;
    identity.appName = u"Obsidian"_s;
    identity.appPath = image;
    identity.bundleIDs = {image, u"md.obsidian.Obsidian"_s};
    identity.userHome = disk.home();
    Native::RemovalEnvironment env;
    env.journalFolder = disk.tree().path(u"support/Uninstall"_s);
    // Three items, so that a stop at the second leaves one restored and two waiting.
    const QStringList selected = {image, disk.resolve(u"~/.config/md.obsidian.Obsidian"_s),
                                  disk.resolve(u"~/.cache/md.obsidian.Obsidian"_s)};
    const Native::RemovalRun removal = Native::remove(identity, selected, false, {}, env, disk.freedesktop());
    ASSERT_EQ(removal.manifest.size(), 3) << qPrintable(removal.mode.result.output + u"\n"_s + removal.mode.result.error);
    const QString trashFolder = desktopTrash.folder();
    // The record's name follows the name in the Trash, which can differ from the original's. Its
    // bytes are saved now because the restore deletes the record along with the first item.
    const QString firstRecord = trashFolder + u"/info/"_s + QFileInfo(removal.manifest.at(0).trashedPath).fileName() + u".trashinfo"_s;
    QFile record(firstRecord);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QByteArray recordBytes = record.readAll();
    record.close();

    // Opens the restore's record by hand, as no model takes part here. It is not ended after the
    // exception, just as a killed process could not end it.
    const std::optional<QUuid> started = UninstallJournal::beginRestore(removal.manifestPath, {});
    ASSERT_TRUE(started);
    Native::RestoreEnvironment restoreEnv;
    restoreEnv.trashFolders = {trashFolder};
    int targets = 0;
    // The engine announces each target in a line before it handles it. Throwing at the second
    // announcement leaves the first item back in place and the other two in the Trash.
    const Native::LineCallback killedAtTheSecond = [&](const QString& line, bool) {
        if (line.startsWith(u"restore target: "_s) && ++targets == 2) throw std::runtime_error("killed");
    };
    EXPECT_THROW(Native::restore(removal.manifestPath, {}, disk.home(), false, false, killedAtTheSecond, restoreEnv,
                                 disk.freedesktop()),
                 std::runtime_error);
    ASSERT_TRUE(QFileInfo::exists(image));
    // Killed between the move and the removal of its Trash record.
    ASSERT_TRUE(disk.file(firstRecord, recordBytes) == firstRecord);

    // Plays the next start: it finds the open record, and returns the run with the items still in
    // the Trash.
    const QList<InterruptedRestoreRun> runs = UninstallJournal::interruptedRestores(env.journalFolder, {trashFolder});
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).id, *started);
    EXPECT_EQ(runs.at(0).pattern, u"Obsidian"_s);
    EXPECT_EQ(runs.at(0).manifestPath, removal.manifestPath);
    // The first manifest entry is back at its original path, so only the entries from index 1 on
    // are still waiting.
    EXPECT_EQ(runs.at(0).waiting, removal.manifest.mid(1));
    EXPECT_FALSE(QFileInfo::exists(firstRecord));  // the file manager would list it as a lost item

    // Restoring the rest ends it: a later start offers nothing.
    const std::optional<QUuid> again = UninstallJournal::beginRestore(removal.manifestPath, {});
    ASSERT_TRUE(again);
    // The request again names no originals, yet only two paths return: the first item is no longer
    // in the Trash to be restored.
    ASSERT_EQ(Native::restore(removal.manifestPath, {}, disk.home(), false, false, {}, restoreEnv, disk.freedesktop()).paths,
              selected.mid(1));
    // Ends the second attempt by its id. The check after it expects no run at all, so the record
    // of the killed attempt must not be offered again either.
    EXPECT_TRUE(UninstallJournal::endRestore(removal.manifestPath, *again));
    EXPECT_TRUE(UninstallJournal::interruptedRestores(env.journalFolder, {trashFolder}).isEmpty());
}

}  // namespace
}  // namespace velmoras
