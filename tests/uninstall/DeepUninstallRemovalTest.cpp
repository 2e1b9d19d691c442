// The removal mode: its journal word for word, the macOS commands through a fake administrator
// runner, the Trash and its fallback, nesting, re-checks, cancellation and the write-ahead
// journal with its settlement.
#include "DeepUninstallTestTree.h"
#include "RemadeItems.h"

#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"
#include "Velmoras/uninstall/engine/UninstallJournal.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FakeTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

namespace Native = DeepUninstallNative;
using test::DeepUninstallTestTree;

// Answers commands from a table and records them.
struct FakeRunner {
    QStringList commands;
    QHash<QString, CommandResult> answers;
    int failDeletes = 0;

    std::function<CommandResult(const QString&)> function() {
        return [this](const QString& command) {
            commands.append(command);
            if (command.startsWith(u"rm -rf -- "_s) && failDeletes > 0) return CommandResult{1, {}, u"denied"_s};
            return answers.value(command, CommandResult{0, {}, {}});
        };
    }
};

class ScopedFakeTrash {
public:
    ScopedFakeTrash() { Trash::setCurrent(&trash); }
    ~ScopedFakeTrash() { Trash::setCurrent(nullptr); }
    test::FakeTrash trash;
};

class MacRemoval : public ::testing::Test {
protected:
    MacRemoval() {
        app = disk.bundle(u"@/Applications/Tool.app"_s,
                          {{u"CFBundleIdentifier"_s, u"com.example.tool"_s}, {u"CFBundleExecutable"_s, u"ToolBin"_s}});
        prefs = disk.file(u"~/Library/Preferences/com.example.tool.plist"_s);
        daemon = disk.file(u"@/Library/LaunchDaemons/com.example.tool.helper.plist"_s);
        agent = disk.file(u"~/Library/LaunchAgents/com.example.tool.agent.plist"_s);
        identity.pattern = u"Tool"_s;
        identity.appName = u"Tool"_s;
        identity.appPath = app;
        identity.bundleIDs = {u"com.example.tool"_s};
        identity.userHome = disk.home();
        env.runAdmin = admin.function();
        env.runUser = user.function();
        env.userId = [] { return u"501"_s; };
        env.journalFolder = disk.tree().path(u"support/Uninstall"_s);
    }

    Native::RemovalRun run(const QStringList& selected, bool dryRun) {
        return Native::remove(identity, selected, dryRun, {}, env, disk.macOS());
    }

    DeepUninstallTestTree disk;
    ScopedFakeTrash fake;
    FakeRunner admin;
    FakeRunner user;
    QString app, prefs, daemon, agent;
    Native::Identity identity;
    Native::RemovalEnvironment env;
};

TEST_F(MacRemoval, ADryRunWritesTheWholeJournalAndTouchesNothing) {
    const Native::RemovalRun result = run({app, prefs, daemon, agent}, true);
    const QString expected = QStringList{
        u"Deep uninstall mode=remove pattern=Tool strict=1 profile=fast dryRun=1"_s,
        u"Phase 1/3: identification de l'app"_s,
        u"Phase 2/3: scan des traces"_s,
        u"Phase 3/3: analyse LaunchAgents/LaunchDaemons"_s,
        u"Targets selected for removal: 4"_s,
        u"Stopping related processes"_s,
        u"[DRY-RUN] pkill -x -- 'ToolBin'"_s,
        u"remove target: "_s + app,
        u"remove target: "_s + prefs,
        u"[DRY-RUN] launchctl bootout system '"_s + daemon + u"' 2>/dev/null || true"_s,
        u"remove target: "_s + daemon,
        u"[DRY-RUN] launchctl bootout gui/501 '"_s + agent + u"' 2>/dev/null || true"_s,
        u"remove target: "_s + agent,
        u"###VELMOR_REMOVED_BEGIN###"_s, app, prefs, daemon, agent, u"###VELMOR_REMOVED_END###"_s,
        u"###VELMOR_TRASHED_BEGIN###"_s, u"###VELMOR_TRASHED_END###"_s,
        u"===== DONE ====="_s,
        u"Deep uninstall completed for pattern: Tool"_s,
    }.join(u'\n');
    EXPECT_EQ(result.mode.result.output, expected);
    EXPECT_EQ(result.mode.result.exitCode, 0);
    EXPECT_TRUE(result.mode.result.error.isEmpty());
    EXPECT_TRUE(admin.commands.isEmpty());
    EXPECT_TRUE(user.commands.isEmpty());
    EXPECT_TRUE(fake.trash.requests().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(app) && QFileInfo::exists(daemon));
    EXPECT_TRUE(result.journalPath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(env.journalFolder));
}

TEST_F(MacRemoval, ARealRunUnloadsTrashesDeletesOutsideTheUserSpaceAndForgetsReceipts) {
    admin.answers.insert(u"systemextensionsctl list 2>/dev/null || true"_s,
                         {0, u"1 extension(s)\n*\t\tTEAM1\tcom.example.tool.ext\t(1.0)\n* TEAM2 com.other.ext\n"_s, {}});
    admin.answers.insert(u"pkgutil --pkgs 2>/dev/null || true"_s, {0, u"com.apple.pkg.x\r\n  COM.example.tool.pkg \n\n"_s, {}});
    const Native::RemovalRun result = run({app, daemon, agent}, false);
    const CommandResult& out = result.mode.result;
    ASSERT_EQ(out.exitCode, 0) << qPrintable(out.error);
    EXPECT_EQ(user.commands, QStringList({u"pkill -x -- 'ToolBin'"_s}));
    EXPECT_EQ(admin.commands.join(u'\n').toStdString(), QStringList({
                                  u"systemextensionsctl list 2>/dev/null || true"_s,
                                  u"systemextensionsctl uninstall 'TEAM1' 'com.example.tool.ext' 2>/dev/null || true"_s,
                                  u"launchctl bootout system '"_s + daemon + u"' 2>/dev/null || true"_s,
                                  u"rm -rf -- '"_s + daemon + u"'"_s,
                                  u"launchctl bootout gui/501 '"_s + agent + u"' 2>/dev/null || true"_s,
                                  u"pkgutil --pkgs 2>/dev/null || true"_s,
                                  u"pkgutil --forget 'COM.example.tool.pkg' 2>/dev/null || true"_s,
                              }).join(u'\n').toStdString());
    EXPECT_TRUE(out.output.contains(u"systemextensionsctl uninstall TEAM1 com.example.tool.ext\n"_s));
    EXPECT_TRUE(out.output.contains(u"launchctl bootout system "_s + daemon + u"\nremove target: "_s + daemon + u"\nlaunchctl"_s))
        << out.output.toStdString();
    EXPECT_TRUE(out.output.contains(u"moved to trash: "_s + app));
    EXPECT_TRUE(out.output.contains(u"pkgutil --forget COM.example.tool.pkg\n###VELMOR_REMOVED_BEGIN###"_s));
    EXPECT_EQ(result.mode.paths, QStringList({app, daemon, agent}));
    const QStringList trashed = journalBlockEntries(out.output, DeepUninstallJournal::trashedBegin, DeepUninstallJournal::trashedEnd);
    EXPECT_EQ(trashed, fake.trash.trashedPaths());
    EXPECT_EQ(trashed.size(), 2);  // the bundle and the user agent; the daemon was deleted
    EXPECT_FALSE(QFileInfo::exists(app));
    EXPECT_FALSE(QFileInfo::exists(agent));

    // The journal on the disk says the same, and the manifest lists the Trash items only.
    const auto journal = UninstallJournal::open(result.journalPath);
    ASSERT_TRUE(journal);
    EXPECT_TRUE(journal->isFinished());
    QStringList outcomes;
    for (const UninstallJournalTarget& target : journal->targets()) outcomes.append(rawValue(target.outcome));
    EXPECT_EQ(outcomes, QStringList({u"trashed"_s, u"deleted"_s, u"trashed"_s}));
    const auto manifest = UninstallJournal::readManifest(result.manifestPath);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(*manifest, result.manifest);
    ASSERT_EQ(manifest->size(), 2);
    EXPECT_EQ(manifest->at(0), (RollbackManifestEntry{app, trashed.at(0)}));
    EXPECT_EQ(QFileInfo(env.journalFolder).permissions() & 0x0077, 0);  // group and others: nothing
}

TEST_F(MacRemoval, ASelectionIsNormalisedDeduplicatedAndFilteredBeforeItIsCounted) {
    const QString outside = disk.file(u"@/opt/com.example.tool.cfg"_s);
    const QString spelledTwice = disk.home() + u"/Library/./Preferences/com.example.tool.plist"_s;
    const Native::RemovalRun result =
        run({u"~/Library/Preferences/com.example.tool.plist"_s, spelledTwice, outside, disk.resolve(u"~/Library/gone"_s)}, true);
    EXPECT_TRUE(result.mode.result.output.contains(u"Targets selected for removal: 1\n"_s));
    EXPECT_EQ(result.mode.paths, QStringList({prefs}));
}

TEST_F(MacRemoval, AFailedTrashMoveIsAnnouncedAndFallsBackToAPermanentDeleteRecordedAsSuch) {
    fake.trash.setFailing(true, u"no Trash here"_s);
    const Native::RemovalRun result = run({prefs}, false);
    const QString& error = result.mode.result.error;
    EXPECT_TRUE(error.startsWith(u"Echec déplacement corbeille de "_s + prefs + u": "_s)) << error.toStdString();
    EXPECT_TRUE(error.contains(u"no Trash here"_s));
    EXPECT_TRUE(error.endsWith(u". Fallback suppression definitive."_s));
    EXPECT_FALSE(error.contains(u'\n'));
    EXPECT_EQ(result.mode.paths, QStringList({prefs}));
    EXPECT_FALSE(QFileInfo::exists(prefs));
    EXPECT_FALSE(admin.commands.contains(u"rm -rf -- '"_s + prefs + u"'"_s));  // the user's own file: no rights asked
    EXPECT_TRUE(result.manifest.isEmpty());
    const auto journal = UninstallJournal::open(result.journalPath);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->targets().value(0).outcome, UninstallTargetOutcome::deleted);
}

TEST_F(MacRemoval, AFailedDeleteKeepsTheTargetOutOfTheRemovedBlock) {
    admin.failDeletes = 1;
    const Native::RemovalRun result = run({daemon, prefs}, false);
    EXPECT_EQ(result.mode.result.error, u"Echec suppression definitive de "_s + daemon);
    EXPECT_EQ(result.mode.paths, QStringList({prefs}));
    EXPECT_TRUE(QFileInfo::exists(daemon));
}

TEST_F(MacRemoval, ATargetInsideARemovedOneWentWithIt) {
    const QString folder = disk.folder(u"~/Library/Application Support/com.example.tool"_s);
    const QString inner = disk.file(u"~/Library/Application Support/com.example.tool/cache.db"_s);
    const Native::RemovalRun result = run({folder, inner}, false);
    EXPECT_EQ(result.mode.result.exitCode, 0);
    EXPECT_TRUE(result.mode.result.error.isEmpty()) << qPrintable(result.mode.result.error);
    EXPECT_EQ(result.mode.paths, QStringList({folder, inner}));
    EXPECT_EQ(fake.trash.requests(), QStringList({folder}));
}

TEST_F(MacRemoval, ATargetSwappedAfterItWasChosenIsKept) {
    const QString victim = disk.file(u"@/other/secret"_s, "keep me");
    // The item is replaced by a link to another file between the choice and the removal.
    const Native::LineCallback swap = [&](const QString& line, bool) {
        if (line == u"remove target: "_s + prefs) {
            QFile::link(victim, prefs + u".new"_s);  // a new inode while the old one still exists
            std::rename(QFile::encodeName(prefs + u".new"_s).constData(), QFile::encodeName(prefs).constData());
        }
    };
    const Native::RemovalRun result = Native::remove(identity, {prefs}, false, swap, env, disk.macOS());
    EXPECT_EQ(result.mode.result.error, u"Cible modifiée depuis le scan, conservée: "_s + prefs);
    EXPECT_TRUE(result.mode.paths.isEmpty());
    EXPECT_TRUE(fake.trash.requests().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(victim));
}

TEST_F(MacRemoval, ACancelBetweenTargetsEndsWith130AndNoBlocks) {
    int targetsSeen = 0;
    env.isCancelled = [&] { return targetsSeen >= 1; };
    const Native::LineCallback count = [&](const QString& line, bool) {
        if (line.startsWith(u"remove target: "_s)) ++targetsSeen;
    };
    const Native::RemovalRun result = Native::remove(identity, {prefs, agent, daemon}, false, count, env, disk.macOS());
    EXPECT_EQ(result.mode.result.exitCode, 130);
    EXPECT_EQ(result.mode.result.error, u"Suppression interrompue."_s);
    EXPECT_FALSE(result.mode.result.output.contains(u"###VELMOR_REMOVED_BEGIN###"_s));
    EXPECT_FALSE(result.mode.result.output.contains(u"pkgutil"_s));
    EXPECT_EQ(result.mode.paths, QStringList({prefs}));
    EXPECT_TRUE(QFileInfo::exists(agent));
    // The journal is closed all the same: what went is in the manifest.
    EXPECT_EQ(result.manifest.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(result.manifestPath));
}

TEST_F(MacRemoval, NoJournalFolderMeansNothingIsRemoved) {
    disk.tree().writeFile(u"support/blocker"_s);
    env.journalFolder = disk.tree().path(u"support/blocker/Uninstall"_s);
    const Native::RemovalRun result = run({prefs}, false);
    EXPECT_EQ(result.mode.result.exitCode, 1);
    EXPECT_TRUE(result.mode.result.error.startsWith(u"Journal de désinstallation indisponible: "_s));
    EXPECT_TRUE(QFileInfo::exists(prefs));
    EXPECT_TRUE(fake.trash.requests().isEmpty());
}

TEST(LinuxRemoval, AnAppImageAndItsTracesGoToTheTrashAndTheJournalListsThem) {
    DeepUninstallTestTree disk;
    ScopedFakeTrash fake;
    const QString image = disk.file(u"~/Applications/Obsidian.AppImage"_s);
    const QString config = disk.file(u"~/.config/md.obsidian.Obsidian/settings.json"_s);
    const QString cache = disk.file(u"~/.cache/md.obsidian.Obsidian/thumbs"_s);
    Native::Identity identity;
    identity.pattern = u"Obsidian"_s;
    identity.appName = u"Obsidian"_s;
    identity.appPath = image;
    identity.bundleIDs = {image, u"md.obsidian.Obsidian"_s};
    identity.userHome = disk.home();
    FakeRunner runner;
    int stops = 0;
    Native::RemovalEnvironment env;
    env.runAdmin = runner.function();
    env.runUser = runner.function();
    env.stopProcesses = [&](const Native::State&) { ++stops; };
    env.journalFolder = disk.tree().path(u"support/Uninstall"_s);
    const QStringList selected = {image, disk.resolve(u"~/.config/md.obsidian.Obsidian"_s),
                                  disk.resolve(u"~/.cache/md.obsidian.Obsidian"_s)};
    const Native::RemovalRun result = Native::remove(identity, selected, false, {}, env, disk.freedesktop());
    ASSERT_EQ(result.mode.result.exitCode, 0);
    EXPECT_TRUE(runner.commands.isEmpty());  // no command runs on Linux
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(result.mode.paths, selected) << QString(result.mode.result.output + u'\n' + result.mode.result.error).toStdString();
    EXPECT_EQ(fake.trash.requests(), selected);
    EXPECT_FALSE(QFileInfo::exists(image) || QFileInfo::exists(config) || QFileInfo::exists(cache));
    ASSERT_EQ(result.manifest.size(), 3);
    const auto manifest = UninstallJournal::readManifest(result.manifestPath);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(*manifest, result.manifest);
    EXPECT_EQ(manifest->at(0).originalPath, image);
    EXPECT_EQ(manifest->at(0).trashedPath, fake.trash.trashedPaths().at(0));
}

// The desktop's Trash, and the process killed at the given move: right after it (before the
// removal could write its outcome), or right before it (its intent written, nothing moved).
class TrashKilledAt final : public Trash {
public:
    enum class When { afterTheMove, beforeTheMove };
    explicit TrashKilledAt(int moves, When when = When::afterTheMove) : left_(moves), when_(when) { Trash::setCurrent(this); }
    ~TrashKilledAt() override { Trash::setCurrent(nullptr); }
    Result moveToTrash(const QString& path) override {
        const bool killed = --left_ == 0;
        if (killed && when_ == When::beforeTheMove) throw std::runtime_error("killed");
        const Result moved = real_.moveToTrash(path);
        if (killed) throw std::runtime_error("killed");
        return moved;
    }

private:
    FreedesktopTrash real_;
    int left_;
    When when_;
};


using test::ObsidianOnDisk;

// Killed halfway: the next start knows what went to the Trash (its rollback) and what the run
// never reached (still in place, unreported before), with the application to finish it for.
TEST(LinuxRemoval, AKilledRunTellsWhatItLeftInPlaceAtTheNextStart) {
    ObsidianOnDisk obsidian;
    auto& [disk, volume, image, config, settings, cache, state, identity, env] = obsidian;
    const QStringList selected = {image, disk.resolve(u"~/.config/md.obsidian.Obsidian"_s),
                                  disk.resolve(u"~/.cache/md.obsidian.Obsidian"_s),
                                  disk.resolve(u"~/.local/state/md.obsidian.Obsidian"_s)};
    {
        TrashKilledAt trash(2);
        EXPECT_THROW(Native::remove(identity, selected, false, {}, env, disk.freedesktop()), std::runtime_error);
    }
    ASSERT_FALSE(QFileInfo::exists(selected.at(1)));

    const QStringList trashFolders = UninstallJournal::homeTrashFolders();
    ASSERT_EQ(UninstallJournal::settleUnfinished(env.journalFolder, trashFolders).size(), 1);
    const QList<InterruptedUninstallRun> runs = UninstallJournal::interruptedRuns(env.journalFolder);
    ASSERT_EQ(runs.size(), 1);
    const InterruptedUninstallRun& run = runs.at(0);
    ASSERT_EQ(run.entries.size(), 2);
    EXPECT_EQ(run.entries.at(0).originalPath, image);
    EXPECT_EQ(run.entries.at(1).originalPath, selected.at(1));
    EXPECT_EQ(run.notRemoved, selected.mid(2));
    EXPECT_EQ(run.appName, u"Obsidian"_s);
    EXPECT_EQ(run.appPath, image);
    EXPECT_EQ(run.bundleIDs, QStringList({u"md.obsidian.Obsidian"_s}));
    // What went since (the user finished by hand) is no longer counted.
    ASSERT_TRUE(QDir(selected.at(2)).removeRecursively());
    EXPECT_EQ(UninstallJournal::interruptedRuns(env.journalFolder).at(0).notRemoved, selected.mid(3));

    // Finishing it: the application's entry is gone, so nothing but the run's own choice makes
    // what is left the application's; a path outside the trace roots stays refused.
    const QString document = disk.file(u"~/Documents/notes.md"_s, "mine");
    const QStringList left = {selected.at(3), document};
    Native::Identity lost = identity;  // as the list knows it now: no entry, no identifier
    lost.bundleIDs.clear();
    const Native::RemovalRun unidentified = Native::remove(lost, left, false, {}, env, disk.freedesktop());
    EXPECT_TRUE(unidentified.mode.paths.isEmpty());
    Native::Identity finishing = lost;
    finishing.approvedTargets = left;
    finishing.approvedIdentities = runs.at(0).notRemovedIdentities;
    const Native::RemovalRun finished = Native::remove(finishing, left, false, {}, env, disk.freedesktop());
    ASSERT_EQ(finished.mode.result.exitCode, 0);
    EXPECT_EQ(finished.mode.paths, QStringList{selected.at(3)});
    EXPECT_FALSE(QFileInfo::exists(selected.at(3)));
    EXPECT_TRUE(QFileInfo::exists(document));
}

// ---- An item made again at a target's path ------------------------------------------------------

using test::contentOf;

struct RemadeCase {
    const char* name;
    // The settings folder the run was about to move when it was killed (its intent on the disk),
    // or the settings file it never reached (its plan alone).
    bool folder;
    bool beforeTheStart;  // made again before the next start, else after its notice, before Finish
    bool withoutBirthTime;
};

void PrintTo(const RemadeCase& c, std::ostream* os) { *os << c.name; }

class TargetMadeAgain : public ::testing::TestWithParam<RemadeCase> {};

// Killed as it was moving the settings folder to the Trash. The user deletes a target and makes
// it again at its path, and the file system gives the new item the inode number the run recorded.
// The next start names it as left in place, Finish does not take it, and the removal that
// finishes the uninstall keeps it even when it is handed over as the run's; a rescan offers it
// again. What the run recorded and is still there goes.
TEST_P(TargetMadeAgain, StaysWhereTheUserMadeItThroughTheNextStartAndFinish) {
    const RemadeCase& c = GetParam();
    ObsidianOnDisk obsidian(c.withoutBirthTime ? ObsidianOnDisk::Volume::withoutBirthTime : ObsidianOnDisk::Volume::keepingBirthTime);
    if (!obsidian.skipReason().isEmpty()) GTEST_SKIP() << obsidian.skipReason().toStdString();
    auto& [disk, volume, image, config, settings, cache, state, identity, env] = obsidian;
    test::ScopedDesktopTrash desktopTrash;
    {
        TrashKilledAt trash(2, TrashKilledAt::When::beforeTheMove);
        EXPECT_THROW(Native::remove(identity, {image, config, settings, cache}, false, {}, env, disk.freedesktop()),
                     std::runtime_error);
    }
    ASSERT_FALSE(QFileInfo::exists(image));
    ASSERT_TRUE(QFileInfo::exists(config) && QFileInfo::exists(settings) && QFileInfo::exists(cache));

    const QString remade = c.folder ? config : settings;
    const quint64 inode = test::inodeOf(remade);
    const auto makeAgain = [&] { return test::makeAgainWithItsInode(remade, c.folder, inode, c.withoutBirthTime); };
    if (c.beforeTheStart && !makeAgain()) GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();

    // The next start.
    ASSERT_EQ(UninstallJournal::settleUnfinished(env.journalFolder, UninstallJournal::homeTrashFolders()).size(), 1);
    const QList<InterruptedUninstallRun> runs = UninstallJournal::interruptedRuns(env.journalFolder);
    ASSERT_EQ(runs.size(), 1);
    const InterruptedUninstallRun& run = runs.at(0);
    ASSERT_EQ(run.entries.size(), 1);
    EXPECT_EQ(run.entries.at(0).originalPath, image);
    QStringList recordedAndThere = {config, settings, cache};
    if (c.beforeTheStart) recordedAndThere.removeOne(remade);
    EXPECT_EQ(run.notRemoved, recordedAndThere);
    EXPECT_EQ(run.leftInPlace, c.beforeTheStart ? QStringList{remade} : QStringList());
    EXPECT_EQ(QStringList(run.notRemovedIdentities.keys()).size(), recordedAndThere.size());

    // After the notice lists it (and Finish with it), before the removal runs.
    if (!c.beforeTheStart && !makeAgain()) GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    Native::Identity finishing = identity;
    finishing.approvedTargets = run.notRemoved;
    finishing.approvedIdentities = run.notRemovedIdentities;
    const Native::RemovalRun finished = Native::remove(finishing, run.notRemoved, false, {}, env, disk.freedesktop());
    ASSERT_EQ(finished.mode.result.exitCode, 0) << finished.mode.result.error.toStdString();
    QStringList gone = {config, settings, cache};
    gone.removeOne(remade);
    EXPECT_EQ(finished.mode.paths, gone) << finished.mode.result.error.toStdString();
    if (!c.beforeTheStart) {
        EXPECT_TRUE(finished.mode.result.error.contains(u"Cible modifiée depuis le scan, conservée: "_s + remade))
            << finished.mode.result.error.toStdString();
    }
    for (const QString& path : gone) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    // The user's item, untouched.
    EXPECT_EQ(test::inodeOf(remade), inode);
    EXPECT_EQ(contentOf(c.folder ? remade + u"/new-settings.json"_s : remade), QByteArray("mine"));

    // A rescan finds it again, as any trace of the application: the user may remove it then.
    const Native::ModeResult rescan = Native::scan(identity, {}, disk.freedesktop());
    EXPECT_TRUE(rescan.paths.contains(remade)) << rescan.paths.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetMadeAgain,
    ::testing::Values(RemadeCase{"FolderBeforeTheStart", true, true, false}, RemadeCase{"FileBeforeTheStart", false, true, false},
                      RemadeCase{"FolderBeforeFinish", true, false, false}, RemadeCase{"FileBeforeFinish", false, false, false},
                      RemadeCase{"FolderBeforeTheStartWithoutBirthTime", true, true, true},
                      RemadeCase{"FileBeforeTheStartWithoutBirthTime", false, true, true},
                      RemadeCase{"FolderBeforeFinishWithoutBirthTime", true, false, true},
                      RemadeCase{"FileBeforeFinishWithoutBirthTime", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct OlderDeletionCase {
    const char* name;
    bool movedByTheRun;  // the run's move happened before the kill, else the user deleted the item since
    bool withoutBirthTime;
};

void PrintTo(const OlderDeletionCase& c, std::ostream* os) { *os << c.name; }

class OlderDeletionInTheTrash : public ::testing::TestWithParam<OlderDeletionCase> {};

// The Trash already holds an older deletion of a target's path (the user trashed an earlier
// settings folder of that name). A run killed as it moved the target is settled from the entry
// that holds the very item it recorded; when the item went otherwise (the user deleted it for
// good after the kill), the older deletion is not taken for it and stays out of the rollback.
TEST_P(OlderDeletionInTheTrash, NeverEntersTheRollbackInPlaceOfTheRunsOwnItem) {
    const OlderDeletionCase& c = GetParam();
    ObsidianOnDisk obsidian(c.withoutBirthTime ? ObsidianOnDisk::Volume::withoutBirthTime : ObsidianOnDisk::Volume::keepingBirthTime);
    if (!obsidian.skipReason().isEmpty()) GTEST_SKIP() << obsidian.skipReason().toStdString();
    auto& [disk, volume, image, config, settings, cache, state, identity, env] = obsidian;
    test::ScopedDesktopTrash desktopTrash;
    const Trash::Result older = FreedesktopTrash().moveToTrash(config);
    ASSERT_TRUE(older.ok) << older.error.toStdString();
    disk.file(config + u"/settings.json"_s, "current");
    const quint64 inode = test::inodeOf(config);
    {
        TrashKilledAt trash(1, c.movedByTheRun ? TrashKilledAt::When::afterTheMove : TrashKilledAt::When::beforeTheMove);
        EXPECT_THROW(Native::remove(identity, {config}, false, {}, env, disk.freedesktop()), std::runtime_error);
    }
    if (!c.movedByTheRun) {
        ASSERT_TRUE(QDir(config).removeRecursively());
    }
    ASSERT_FALSE(QFileInfo::exists(config));

    ASSERT_EQ(UninstallJournal::settleUnfinished(env.journalFolder, UninstallJournal::homeTrashFolders()).size(), 1);
    const QList<InterruptedUninstallRun> runs = UninstallJournal::interruptedRuns(env.journalFolder);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs.at(0).notRemoved.isEmpty() && runs.at(0).leftInPlace.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(older.trashedPath));
    if (!c.movedByTheRun) {
        EXPECT_TRUE(runs.at(0).entries.isEmpty()) << runs.at(0).entries.at(0).trashedPath.toStdString();
        return;
    }
    ASSERT_EQ(runs.at(0).entries.size(), 1);
    const RollbackManifestEntry& entry = runs.at(0).entries.at(0);
    EXPECT_EQ(entry.originalPath, config);
    EXPECT_NE(entry.trashedPath, older.trashedPath);
    EXPECT_EQ(test::inodeOf(entry.trashedPath), inode);
    EXPECT_EQ(contentOf(entry.trashedPath + u"/settings.json"_s), QByteArray("current"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OlderDeletionInTheTrash,
                         ::testing::Values(OlderDeletionCase{"DeletedSince", false, false},
                                           OlderDeletionCase{"MovedByTheRun", true, false},
                                           OlderDeletionCase{"DeletedSinceWithoutBirthTime", false, true},
                                           OlderDeletionCase{"MovedByTheRunWithoutBirthTime", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinuxProcessStop, OnlyTheUsersOwnProcessesOfTheApplicationAreStoppedNeverThisProgram) {
    Native::Identity identity;
    identity.appPath = u"/home/u/Applications/Gimp.AppImage"_s;
    identity.userHome = u"/home/u"_s;
    Native::State state = Native::makeState(identity, Native::Platform::freedesktop());
    Native::addExecutable(u"gimp-2.10"_s, state);
    const quint32 me = static_cast<quint32>(::getuid());
    const auto process = [&](qint64 pid, const QString& exe, quint32 uid) {
        RunningApplication app;
        app.pid = pid;
        app.uid = uid;
        app.startTime = 7;
        app.executablePath = exe;
        app.name = QFileInfo(exe).fileName();
        return app;
    };
    FakeRunningApplications applications;
    applications.setApplications({
        process(10, identity.appPath, me),                      // the AppImage's runtime
        process(11, u"/tmp/.mount_Gimp/usr/bin/gimp-2.10"_s, me), // named like a collected executable
        process(12, u"/usr/bin/gimp-2.10-other"_s, me),          // a longer name: not the same program
        process(13, identity.appPath, me + 1),                    // another user's
        process(14, identity.appPath, me),                        // this program (excluded)
        process(15, u"/home/u/Applications/Gimp.AppImage.bak/x"_s, me),
    });
    applications.setIgnoresTerminate(11);
    QList<int> sleeps;
    const int stopped = Native::stopApplicationProcesses(state, applications, {14}, [&](int ms) { sleeps.append(ms); }, 300);
    EXPECT_EQ(stopped, 2);
    using Call = FakeRunningApplications::SignalCall;
    EXPECT_EQ(applications.signalCalls(), QList<Call>({{10, 7, false}, {11, 7, false}, {11, 7, true}}));
    EXPECT_EQ(sleeps.size(), 3);
}

// ---- Settlement of an unfinished run -----------------------------------------------------------

// A home Trash in the fixture, with a record for each item moved there.
struct FixtureTrash {
    explicit FixtureTrash(DeepUninstallTestTree& disk) : disk(disk), folder(disk.folder(u"~/.local/share/Trash"_s)) {
        disk.folder(u"~/.local/share/Trash/files"_s);
        disk.folder(u"~/.local/share/Trash/info"_s);
    }
    QString put(const QString& original, const QString& name, const QByteArray& date = "2026-12-19T10:00:00") {
        const QString inTrash = folder + u"/files/"_s + name;
        if (QFileInfo::exists(original)) QFile::rename(original, inTrash);
        else disk.file(inTrash);
        disk.file(folder + u"/info/"_s + name + u".trashinfo"_s,
                  "[Trash Info]\nPath=" + QUrl::toPercentEncoding(original, "/") + "\nDeletionDate=" + date + "\n");
        return inTrash;
    }
    DeepUninstallTestTree& disk;
    QString folder;
};

TEST(UninstallJournalSettlement, AnInterruptedRunIsSettledFromTheDisk) {
    DeepUninstallTestTree disk;
    FixtureTrash trash(disk);
    const QString folder = disk.tree().path(u"support/Uninstall"_s);
    const QString stillThere = disk.file(u"~/.config/tool/a"_s);
    const QString movedAway = disk.file(u"~/.config/tool b/b"_s);
    const QString gone = disk.file(u"~/.cache/tool/c"_s);
    const QString trashGone = disk.resolve(u"~/.cache/other"_s);
    QString reason;
    auto journal = UninstallJournal::create(folder, u"Tool"_s, &reason);
    ASSERT_TRUE(journal) << qPrintable(reason);
    ASSERT_TRUE(journal->recordIntent(stillThere, true));  // killed before the move
    ASSERT_TRUE(journal->recordIntent(movedAway, true));   // killed after the move, before the outcome
    ASSERT_TRUE(journal->recordIntent(gone, false));       // killed after a permanent delete
    ASSERT_TRUE(journal->recordIntent(trashGone, true));   // gone without a Trash record
    const QString journalPath = journal->path();
    journal.reset();
    const QString newest = trash.put(movedAway, u"b"_s, "2026-12-19T11:00:00");
    trash.put(movedAway, u"old-b"_s, "2026-01-01T00:00:00");  // an older item of the same name
    QFile::remove(gone);

    EXPECT_EQ(UninstallJournal::settleUnfinished(folder, {trash.folder}), QStringList({journalPath}));
    const auto settled = UninstallJournal::open(journalPath);
    ASSERT_TRUE(settled);
    EXPECT_TRUE(settled->isFinished());
    QStringList outcomes;
    for (const UninstallJournalTarget& target : settled->targets()) outcomes.append(rawValue(target.outcome));
    EXPECT_EQ(outcomes, QStringList({u"kept"_s, u"trashed"_s, u"deleted"_s, u"kept"_s}));
    const auto manifest = UninstallJournal::readManifest(settled->manifestPath());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(*manifest, QList<RollbackManifestEntry>({{movedAway, newest}}));
    // A settled run is not settled again.
    EXPECT_TRUE(UninstallJournal::settleUnfinished(folder, {trash.folder}).isEmpty());
}

// A pending target whose path names something else at the next start went to the Trash before
// the kill: it is settled as trashed (its rollback kept), and what now stands there is no target.
TEST(UninstallJournalSettlement, ATargetMadeAgainAfterItsMoveIsSettledFromTheTrash) {
    DeepUninstallTestTree disk;
    FixtureTrash trash(disk);
    const QString folder = disk.tree().path(u"support/Uninstall"_s);
    const QString target = disk.folder(u"~/.config/tool"_s);
    disk.file(u"~/.config/tool/settings"_s, "old");
    UninstallRunPlan plan;
    plan.pattern = u"Tool"_s;
    plan.targets = {target};
    plan.identities.insert(target, *FileIdentity::forSettlement(target));
    auto journal = UninstallJournal::create(folder, plan);
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->recordIntent(target, true));
    const QString journalPath = journal->path();
    journal.reset();
    const QString inTrash = trash.put(target, u"tool"_s);
    disk.file(u"~/.config/tool/settings"_s, "new");

    ASSERT_EQ(UninstallJournal::settleUnfinished(folder, {trash.folder}), QStringList({journalPath}));
    const auto settled = UninstallJournal::open(journalPath);
    ASSERT_TRUE(settled);
    ASSERT_EQ(settled->targets().size(), 1);
    EXPECT_EQ(settled->targets().at(0).outcome, UninstallTargetOutcome::trashed);
    const QList<InterruptedUninstallRun> runs = UninstallJournal::interruptedRuns(folder);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).entries, QList<RollbackManifestEntry>({{target, inTrash}}));
    EXPECT_TRUE(runs.at(0).notRemoved.isEmpty());
}

struct OlderJournalCase {
    const char* name;
    // What it kept of each target: nothing, or (as journals did before birth and change times
    // were kept) device, inode and kind alone.
    bool deviceAndInode;
};

void PrintTo(const OlderJournalCase& c, std::ostream* os) { *os << c.name; }

class OlderJournal : public ::testing::TestWithParam<OlderJournalCase> {};

// A journal written before identities told an item made again still reads: its rollback is
// offered, and its targets still in place (the one it was about to move and the one it never
// reached, both unchanged here) are named as left there rather than taken on trust: its record
// would say the same of an item made again with their inode numbers.
TEST_P(OlderJournal, StillReadsAndTakesNothingOnTrust) {
    DeepUninstallTestTree disk;
    const QString folder = disk.tree().path(u"support/Uninstall"_s);
    const QString reached = disk.file(u"~/.config/tool/settings"_s, "x");
    const QString notReached = disk.folder(u"~/.cache/tool"_s);
    UninstallRunPlan plan;
    plan.pattern = u"Tool"_s;
    plan.targets = {reached, notReached};
    if (GetParam().deviceAndInode)
        for (const QString& target : plan.targets) plan.identities.insert(target, test::olderRecordOf(target));
    auto journal = UninstallJournal::create(folder, plan);
    ASSERT_TRUE(journal);
    if (GetParam().deviceAndInode) {
        ASSERT_TRUE(journal->recordIntent(reached, true, nullptr, test::olderRecordOf(reached)));
    }
    const QString journalPath = journal->path();
    journal.reset();
    ASSERT_EQ(UninstallJournal::settleUnfinished(folder, {}), QStringList({journalPath}));
    const QList<InterruptedUninstallRun> runs = UninstallJournal::interruptedRuns(folder);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).pattern, u"Tool"_s);
    EXPECT_TRUE(runs.at(0).notRemoved.isEmpty());
    EXPECT_EQ(runs.at(0).leftInPlace, QStringList({reached, notReached}));
    EXPECT_TRUE(QFileInfo::exists(reached) && QFileInfo::exists(notReached));
}

INSTANTIATE_TEST_SUITE_P(Cases, OlderJournal,
                         ::testing::Values(OlderJournalCase{"WithoutIdentities", false},
                                           OlderJournalCase{"WithDeviceAndInodeOnly", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed inside the Trash move: its information file was created (empty, or whole) but the item
// never went. The settlement drops those records, which the file manager would list as items it
// cannot restore; the item's other records, and records of other paths, stay.
TEST(UninstallJournalSettlement, TheTrashRecordsOfAMoveCutShortAreDropped) {
    DeepUninstallTestTree disk;
    FixtureTrash trash(disk);
    const QString folder = disk.tree().path(u"support/Uninstall"_s);
    const QString empty = disk.file(u"~/.config/tool/settings"_s);
    const QString whole = disk.file(u"~/.cache/tool"_s);
    auto journal = UninstallJournal::create(folder, u"Tool"_s);
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->recordIntent(empty, true));
    ASSERT_TRUE(journal->recordIntent(whole, true));
    const QString journalPath = journal->path();
    journal.reset();
    const QString info = trash.folder + u"/info/"_s;
    const QString earlier = trash.put(disk.resolve(u"~/old/tool"_s), u"tool"_s);  // an earlier item named alike
    const QString otherPath = info + u"tool.3.trashinfo"_s;                    // another path's record
    disk.file(otherPath, "[Trash Info]\nPath=" + QUrl::toPercentEncoding(disk.resolve(u"~/x/tool"_s), "/") + "\n");
    disk.file(info + u"settings.trashinfo"_s, "");  // killed before it was written
    disk.file(info + u"tool.2.trashinfo"_s, "[Trash Info]\nPath=" + QUrl::toPercentEncoding(whole, "/") +
                                                "\nDeletionDate=2026-12-19T10:00:00\n");  // killed before the rename

    EXPECT_EQ(UninstallJournal::settleUnfinished(folder, {trash.folder}), QStringList({journalPath}));
    EXPECT_FALSE(QFileInfo::exists(info + u"settings.trashinfo"_s));
    EXPECT_FALSE(QFileInfo::exists(info + u"tool.2.trashinfo"_s));
    EXPECT_TRUE(QFileInfo::exists(info + u"tool.trashinfo"_s));
    EXPECT_TRUE(QFileInfo::exists(earlier));
    EXPECT_TRUE(QFileInfo::exists(otherPath));
    EXPECT_TRUE(QFileInfo::exists(empty));
    EXPECT_TRUE(QFileInfo::exists(whole));
    const auto settled = UninstallJournal::open(journalPath);
    ASSERT_TRUE(settled);
    QStringList outcomes;
    for (const UninstallJournalTarget& target : settled->targets()) outcomes.append(rawValue(target.outcome));
    EXPECT_EQ(outcomes, QStringList({u"kept"_s, u"kept"_s}));
}

TEST(UninstallJournalSettlement, AWriteCutAtAnyStepLeavesAJournalThatSettles) {
    for (int stopAt = 0; stopAt < 10; ++stopAt) {
        DeepUninstallTestTree disk;
        const QString folder = disk.tree().path(u"support/Uninstall"_s);
        const QString item = disk.file(u"~/.config/tool/a"_s);
        auto journal = UninstallJournal::create(folder, u"Tool"_s);
        ASSERT_TRUE(journal);
        const QString path = journal->path();
        {
            // A second writer on the same file stops (throws) at the chosen step of the intent.
            Journal raw(path);
            raw.replay();
            int step = 0;
            raw.setWriteStepHook([&](JournalWriteStep) {
                if (step++ == stopAt) throw std::runtime_error("killed");
            });
            JournalEntry entry;
            entry.kind = UninstallJournal::targetKind;
            entry.phase = u"intent"_s;
            entry.payload = {{u"path"_s, item}, {u"method"_s, u"trash"_s}};
            try {
                raw.append(entry);
            } catch (const std::runtime_error&) {
            }
        }
        journal.reset();
        UninstallJournal::settleUnfinished(folder, {});
        const auto settled = UninstallJournal::open(path);
        ASSERT_TRUE(settled) << "stopped at step " << stopAt;
        EXPECT_TRUE(settled->isFinished());
        for (const UninstallJournalTarget& target : settled->targets()) EXPECT_EQ(target.outcome, UninstallTargetOutcome::kept);
        EXPECT_TRUE(QFileInfo::exists(item));
    }
}

TEST(UninstallJournalSettlement, ASettledRunStaysOfferedAcrossStartsUntilTheUserDealsWithIt) {
    DeepUninstallTestTree disk;
    FixtureTrash trash(disk);
    const QString folder = disk.tree().path(u"support/Uninstall"_s);
    const QString trace = disk.file(u"~/.config/obsidian/app.json"_s);
    auto journal = UninstallJournal::create(folder, u"Obsidian"_s);
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->recordIntent(trace, true));
    const QString journalPath = journal->path();
    journal.reset();
    const QString inTrash = trash.put(trace, u"app.json"_s, "2026-12-19T11:00:00");
    // A run that ended normally is never offered.
    auto finished = UninstallJournal::create(folder, u"Other"_s);
    ASSERT_TRUE(finished && finished->finish());
    EXPECT_TRUE(UninstallJournal::interruptedRuns(folder).isEmpty());

    UninstallJournal::settleUnfinished(folder, {trash.folder});
    for (int start = 0; start < 2; ++start) {
        const QList<InterruptedUninstallRun> runs = UninstallJournal::interruptedRuns(folder);
        ASSERT_EQ(runs.size(), 1) << "start " << start;
        EXPECT_EQ(runs[0].journalPath, journalPath);
        EXPECT_EQ(runs[0].pattern, u"Obsidian"_s);
        EXPECT_EQ(runs[0].entries, QList<RollbackManifestEntry>({{trace, inTrash}}));
        EXPECT_EQ(UninstallJournal::readManifest(runs[0].manifestPath), std::optional(runs[0].entries));
        EXPECT_TRUE(UninstallJournal::settleUnfinished(folder, {trash.folder}).isEmpty());
    }
    EXPECT_TRUE(UninstallJournal::acknowledgeInterruptedRun(journalPath));
    EXPECT_TRUE(UninstallJournal::interruptedRuns(folder).isEmpty());
    EXPECT_FALSE(UninstallJournal::acknowledgeInterruptedRun(disk.tree().path(u"support/none.journal"_s)));
}

}  // namespace
}  // namespace velmoras
