// The uninstaller's removal run on a fake engine: the outcome handling, the rollback of the run,
// the pruning of the lists, the legacy snapshot purge.
#include "RemadeItems.h"

#include "Velmoras/uninstall/UninstallerModel.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"
#include "Velmoras/uninstall/engine/UninstallJournal.h"
#include "Velmoras/platform/AtomicFile.h"
#include "tests/support/FakeRunningApplications.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/KillPointChild.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ManualDelayScheduler.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QCoreApplication>
#include <QUrl>
#include <QFile>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <cstdio>
#include <mutex>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

namespace Native = DeepUninstallNative;

// Builds the result the fake engine hands back. The first `trashed` path belongs to the first
// `removed` path and so on, up to the shorter list: removed {a, b} with trashed {ta} gives the
// single pair (a, ta). Callers must therefore list both in the same order, with untrashed items
// last.
Native::RemovalRun removalResult(int exitCode, const QStringList& removed, const QStringList& trashed, const QString& error = {}) {
    QStringList out = {u"Targets selected for removal: "_s + QString::number(removed.size())};
    // A failed run prints no sections between the journal's markers, so there is nothing for the
    // model to prune its lists by.
    if (exitCode == 0) {
        out << DeepUninstallJournal::removedBegin << removed << DeepUninstallJournal::removedEnd;
        out << DeepUninstallJournal::trashedBegin << trashed << DeepUninstallJournal::trashedEnd << DeepUninstallJournal::doneLine;
    }
    Native::RemovalRun run;
    run.mode = {{exitCode, out.join(u'\n'), error}, removed};
    for (qsizetype i = 0; i < trashed.size() && i < removed.size(); ++i) run.manifest.append({removed.at(i), trashed.at(i)});
    // Set even when the manifest is empty, which lets a test check that a run that trashed nothing
    // publishes no manifest path.
    run.manifestPath = u"/support/Uninstall/run.manifest.tsv"_s;
    return run;
}

// One line of the application's log with its error flag, so tests can compare the errors apart
// from the rest.
struct LogLine {
    QString text;
    bool error;
};

// Runs the uninstaller's model with the scan, the engine, the package manager and Homebrew
// replaced by lambdas on this fixture's fields. A test sets the answers (`next`, `packageResult`,
// `brewResults`, `dryRun`), calls select() and uninstallSelectedApp(), waits with settle() and
// then reads the model and the recorded calls.
class UninstallerRemovalFlow : public ::testing::Test {
protected:
    // The lambdas capture the fixture and mostly read its fields when called, so a test can change
    // `home` or `dryRun` after construction and still be heard.
    UninstallerRemovalFlow() {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool isError) { log.append({line, isError}); };
        context.languageCode = [] { return u"en"_s; };
        context.jobPool = &pool;
        model = std::make_unique<UninstallerModel>(context);
        UninstallerModel::ScanOperations scan;
        scan.setIsRunning = [this](bool running) { isRunning = running; };
        scan.userHome = [this] { return home; };
        scan.scheduler = scheduler;
        // The model's clock is the manual scheduler's, so time passes when a test advances it and
        // delayed work does not depend on the machine's speed.
        scan.now = [this] { return QDateTime::fromMSecsSinceEpoch(scheduler->nowMs(), Qt::UTC); };
        // Counts the inventory scans and finds nothing. Tests use the count to see that a removal
        // is followed by a refresh.
        scan.collectApplications = [this](BundleSizeCache&) {
            ++collections;
            return QList<InstalledApp>();
        };
        scan.mergeHomebrew = [](QList<InstalledApp>&, BundleSizeCache&) { return std::pair<int, int>{0, 0}; };
        model->setScanOperations(std::move(scan));
        UninstallerModel::QuitOperations quit;
        quit.applications = running;
        quit.dryRun = [] { return true; };  // nothing to quit in these runs
        model->setQuitOperations(std::move(quit));
        // Points the settling of interrupted runs at a Trash inside the fixture and away from the
        // desktop's own.
        trashFolders = {journals.path(u"Trash"_s)};
        installRemoval();
    }
    // The removal operations, on the fake engine unless `engine` is set (again after a change of
    // `engine` or `trashFolders`).
    void installRemoval() {
        UninstallerModel::RemovalOperations removal;
        removal.remove = [this](const Native::Identity& identity, const QStringList& selected, bool dryRun,
                                const Native::LineCallback& onLine, const std::function<bool()>& isCancelled) {
            // The engine is called from the removal's job and not from the test's thread, so the
            // record and the prepared answer are guarded.
            std::unique_lock lock(mutex);
            calls.append({identity, selected, dryRun});
            if (engine) {
                // The lock is given back before a real engine runs: it can take long and needs
                // none of the guarded fields.
                lock.unlock();
                return engine(identity, selected, dryRun, onLine, isCancelled);
            }
            // One line of output, so the log shows that the engine's lines are passed on and put
            // into the user's language.
            onLine(DeepUninstallJournal::phase1Line, false);
            return next;
        };
        // Records the package's token, with " dry" added for a simulated run, so one comparison
        // covers both the package and the mode.
        removal.removePackage = [this](const InstalledApp& app, bool dry) {
            packageCalls.append(app.installSource.token + (dry ? u" dry"_s : QString()));
            return packageResult;
        };
        removal.runHomebrewCommand = [this](const QString& command) {
            std::lock_guard lock(mutex);
            brewCommands.append(command);
            // Answers are used up from the front. Once the list is empty a command succeeds with
            // no output, so a test need only queue the answers that matter to it.
            return brewResults.isEmpty() ? CommandResult{0, {}, {}} : brewResults.takeFirst();
        };
        // Makes the fixture's "brew" folder the Homebrew prefix. Items in its Caskroom or Cellar
        // then count as the package's own, while the rest of the fixture does not.
        removal.homebrewPrefixes = [this] { return QStringList{brew.path(u"brew"_s)}; };
        removal.dryRun = [this] { return dryRun; };
        // The counter tells a rollback published empty from one not published at all: in both
        // cases the list here is empty.
        removal.publishRollback = [this](const QList<RollbackEntry>& entries, const QString& manifest) {
            rollbackEntries = entries;
            manifestPath = manifest;
            ++publications;
        };
        removal.legacyRollbackFolder = legacy.path(u"Velmora/Rollback"_s);
        removal.journalFolder = journals.path(u"Uninstall"_s);
        // Copied into the operations at this moment, which is why a changed `trashFolders` needs
        // another installRemoval().
        removal.trashFolders = trashFolders;
        model->setRemovalOperations(std::move(removal));
    }
    ~UninstallerRemovalFlow() override {
        // Work still under way uses the fixture's mutex, log and lists, and those are destroyed
        // before the model. Both the removal and the pool must therefore be idle before the
        // members go.
        model->deepUninstallSlot().waitForIdle(5000);
        pool.waitForDone();
    }

    // Puts the model into the state after a scan. The residuals and the candidates get the same
    // list and the two sets of ticks the same paths, since the model keeps them as pairs. `ticked`
    // may be a part of `residuals` or empty.
    void select(const QString& appPath, const QStringList& residuals, const QStringList& ticked, const QString& name = u"Tool"_s,
                const QString& bundleID = u"com.example.tool"_s) {
        InstalledApp app;
        app.name = name;
        app.path = appPath;
        app.bundleID = bundleID;
        app.id = app.bundleID + appPath;
        model->setSelectedAppToUninstall(app);
        UninstallCandidateList list;
        for (const QString& path : residuals) list.append({path});
        model->setAppResiduals(list);
        model->setUninstallCandidates(list);
        model->setSelectedResidualPaths(StringSet(ticked.cbegin(), ticked.cend()));
        model->setSelectedUninstallPaths(StringSet(ticked.cbegin(), ticked.cend()));
    }
    // The journal of a run written before this start (a minute ago).
    QString earlierJournal(const UninstallRunPlan& plan) {
        auto journal = UninstallJournal::create(journals.path(u"Uninstall"_s), plan);
        if (!journal) return {};
        const QString journalPath = journal->path();
        // Closes the journal without finish(), which is how a killed run leaves it.
        journal.reset();
        QFile file(journalPath);
        // The journal is set back by 60 seconds so that it counts as written before this start;
        // one just written would pass for a run of this session. A failure gives an empty path,
        // which the callers assert on.
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime))
            return {};
        return journalPath;
    }
    // Waits for two things: that the slot runs no job and that the model has dropped its task,
    // which comes after the outcome has been handled. Gives false when time runs out, so callers
    // assert it before they read the lists.
    bool settle() {
        return test::waitUntil([this] { return !model->deepUninstallSlot().isRunning() && !model->deepUninstallTask; });
    }
    // Keeps the order of the model's list, so the tests compare that order too.
    QStringList residualPaths() const {
        QStringList paths;
        for (const UninstallCandidate& c : model->appResiduals()) paths.append(c.path);
        return paths;
    }
    // With `errorsOnly` it keeps the lines logged as errors; their order is that of the log.
    QStringList lines(bool errorsOnly = false) const {
        QStringList out;
        for (const LogLine& line : log) {
            if (!errorsOnly || line.error) out.append(line.text);
        }
        return out;
    }

    // The arguments of one engine call, copied, so they can be checked after the run has ended.
    struct Call {
        Native::Identity identity;
        QStringList selected;
        bool dryRun;
    };
    // Declared before `model` and so destroyed after it: the model holds a pointer to this pool.
    JobPool pool{2};
    test::FixtureTree legacy;
    test::FixtureTree journals;
    // Shared with the model's scan operations: advancing it here moves the clock the model reads.
    std::shared_ptr<test::ManualDelayScheduler> scheduler = std::make_shared<test::ManualDelayScheduler>();
    std::shared_ptr<FakeRunningApplications> running = std::make_shared<FakeRunningApplications>();
    std::unique_ptr<UninstallerModel> model;
    QString home = u"/home/u"_s;
    QStringList trashFolders;
    // Left empty, the prepared answer in `next` is used; set, it takes over the call.
    std::function<Native::RemovalRun(const Native::Identity&, const QStringList&, bool, const Native::LineCallback&,
                                     const std::function<bool()>&)>
        engine;
    QList<LogLine> log;
    std::mutex mutex;
    QList<Call> calls;
    Native::RemovalRun next;
    bool dryRun = false;
    bool isRunning = false;
    // Atomic because a scan can count here while the test's thread waits on the value.
    std::atomic<int> collections{0};
    int publications = 0;
    QList<RollbackEntry> rollbackEntries;
    QString manifestPath;
    QStringList packageCalls;
    PackageRemovalResult packageResult;
    test::FixtureTree brew;
    QStringList brewCommands;
    QList<CommandResult> brewResults;
};

// Two of three items are ticked and both are removed, the bundle among them. That ends the whole
// selection: the unticked cache folder also leaves the list, as there is no application left to
// show it for.
TEST_F(UninstallerRemovalFlow, RemovingTheBundleClearsTheSelectionAndPublishesTheRollback) {
    const QString app = u"/home/u/Applications/Tool.AppImage"_s;
    select(app, {app, u"/home/u/.config/tool"_s, u"/home/u/.cache/tool"_s}, {app, u"/home/u/.config/tool"_s});
    next = removalResult(0, {app, u"/home/u/.config/tool"_s}, {u"/t/files/Tool.AppImage"_s, u"/t/files/tool"_s});
    model->uninstallSelectedApp();
    // Raised before uninstallSelectedApp() returns, so the view is busy from the moment of the
    // click.
    EXPECT_TRUE(isRunning);
    EXPECT_EQ(model->uninstallStatusText(), u"Uninstall in progress"_s);
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].selected, QStringList({app, u"/home/u/.config/tool"_s}));  // in list order, ticked only
    // For a selected application the engine is asked to keep to the exact identity, with matching
    // by a loose name pattern turned off.
    EXPECT_TRUE(calls[0].identity.strictIdentity);
    EXPECT_FALSE(calls[0].identity.allowFuzzyPattern);
    EXPECT_EQ(calls[0].identity.appPath, app);
    EXPECT_FALSE(model->selectedAppToUninstall().has_value());
    EXPECT_TRUE(model->appResiduals().isEmpty());
    EXPECT_TRUE(model->uninstallCandidates().isEmpty());
    EXPECT_TRUE(model->selectedResidualPaths().isEmpty());
    // The inventory refresh that follows may already have written its own lines after these.
    EXPECT_EQ(lines().mid(0, 4), QStringList({u"=== Uninstall: Tool ==="_s, u"Phase 1/3: app identification"_s,
                                    u"✓ Tool uninstalled successfully (2 item(s))."_s,
                                    u"Info: 2 item(s) were moved to Trash. Empty Trash to fully reclaim disk space."_s}));
    EXPECT_EQ(model->uninstallSuccessMessage(), OptionalText(u"Uninstall completed successfully: Tool"_s));
    // The pairs follow the order of the two lists given to removalResult: first with first, second
    // with second.
    EXPECT_EQ(rollbackEntries, QList<RollbackEntry>({{app, u"/t/files/Tool.AppImage"_s},
                                                     {u"/home/u/.config/tool"_s, u"/t/files/tool"_s}}));
    EXPECT_EQ(manifestPath, u"/support/Uninstall/run.manifest.tsv"_s);
    EXPECT_FALSE(isRunning);
    // The inventory is refreshed at once and 0.9 s later.
    EXPECT_TRUE(test::waitUntil([this] { return collections >= 1; }));
    // The second refresh waits on the manual clock. The scan itself runs in the pool, so its count
    // is waited for and not read at once.
    scheduler->advance(std::chrono::milliseconds(900));
    EXPECT_TRUE(test::waitUntil([this] { return collections >= 2; }));
}

// The bundle is not ticked and stays. Of the four residuals one is named exactly as removed, so
// three remain, and the ticks fall from three to two.
TEST_F(UninstallerRemovalFlow, APartialRemovalPrunesOnlyWhatTheJournalNamesExactly) {
    const QString app = u"/home/u/Applications/Tool.AppImage"_s;
    select(app, {app, u"/home/u/.config/tool"_s, u"/home/u/.cache/tool"_s, u"/home/u/.local/share/tool"_s},
           {u"/home/u/.config/tool"_s, u"/home/u/.cache/tool"_s, u"/home/u/.local/share/tool"_s});
    // Written with a trailing slash: not the residual's path.
    next = removalResult(0, {u"/home/u/.cache/tool"_s, u"/home/u/.local/share/tool/"_s}, {});
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    EXPECT_EQ(residualPaths(), QStringList({app, u"/home/u/.config/tool"_s, u"/home/u/.local/share/tool"_s}));
    EXPECT_EQ(model->selectedResidualPaths(), StringSet({u"/home/u/.config/tool"_s, u"/home/u/.local/share/tool"_s}));
    // The paired lists have to be pruned together, or the view and the next removal would work on
    // different items.
    EXPECT_EQ(model->uninstallCandidates(), model->appResiduals());
    EXPECT_EQ(model->selectedUninstallPaths(), model->selectedResidualPaths());
    // The selection ends when the bundle itself is among the removed paths, and here it is not.
    EXPECT_TRUE(model->selectedAppToUninstall().has_value());
    EXPECT_FALSE(lines().join(u'\n').contains(u"Info: "_s));  // nothing went to the Trash
    // A successful run that trashed nothing still publishes, with no entries and an empty manifest
    // path, although the engine's result named one.
    EXPECT_EQ(publications, 1);
    EXPECT_TRUE(rollbackEntries.isEmpty());
    EXPECT_TRUE(manifestPath.isEmpty());
}

// One way for a run to end: the exit code, the lines expected as errors and the last line of the
// log.
struct EndCase {
    const char* name;
    int exitCode;
    QStringList errors;
    QString lastLine;
};

// The same fixture with the ending as its parameter, so both endings are checked against the same
// promises.
class UninstallerRemovalEnds : public UninstallerRemovalFlow, public ::testing::WithParamInterface<EndCase> {};

TEST_P(UninstallerRemovalEnds, ACancelOrAFailureLeavesTheListsAndTheRollbackAlone) {
    const EndCase& c = GetParam();
    select(u"/home/u/Applications/Tool.AppImage"_s, {u"/home/u/.config/tool"_s}, {u"/home/u/.config/tool"_s});
    // 130 is the code of an interrupted run. The engine's French text for it is not passed on: the
    // log shows the model's own sentence in the chosen language.
    next = removalResult(c.exitCode, {}, {}, c.exitCode == 130 ? u"Suppression interrompue."_s : u"boom"_s);
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(true), c.errors);
    EXPECT_EQ(lines().last(), c.lastLine);
    EXPECT_EQ(residualPaths(), QStringList({u"/home/u/.config/tool"_s}));
    // A rollback published by an earlier removal stays available, since a run that did not succeed
    // does not replace it.
    EXPECT_EQ(publications, 0);
    // The progress goes back to zero and both busy flags fall, so the next attempt starts afresh.
    EXPECT_EQ(model->uninstallProgress(), 0.0);
    EXPECT_FALSE(isRunning);
    EXPECT_FALSE(model->uninstallBusy());
}

// A cancel is no error, so its error list is empty although it has a last line. The failure gives
// two error lines, the second with the code and the engine's message.
INSTANTIATE_TEST_SUITE_P(Cases, UninstallerRemovalEnds,
                         ::testing::Values(EndCase{"Interrupted", 130, {}, u"Deletion cancelled by user."_s},
                                           EndCase{"Failed", 1,
                                                   {u"Uninstall failed for Tool."_s, u"↳ code 1: boom"_s},
                                                   u"↳ code 1: boom"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three calls that must not reach the engine: no application, an application with nothing ticked,
// and a protected path. The first two say nothing; the third gives one error line naming the path.
TEST_F(UninstallerRemovalFlow, NothingHappensWithoutASelectionAndASystemApplicationIsRefused) {
    model->uninstallSelectedApp();
    select(u"/home/u/Applications/Tool.AppImage"_s, {u"/home/u/.config/tool"_s}, {});
    model->uninstallSelectedApp();
    EXPECT_TRUE(log.isEmpty()) << qPrintable(lines().join(u'\n'));
    select(u"/System/Applications/Mail.app"_s, {u"/System/Applications/Mail.app"_s}, {u"/System/Applications/Mail.app"_s});
    model->uninstallSelectedApp();
    // Read with no wait: the refusal is decided within the call, before a task is started.
    EXPECT_EQ(lines(true), QStringList({u"Uninstall blocked: protected system app (/System/Applications/Mail.app)."_s}));
    EXPECT_TRUE(calls.isEmpty());
}

// The setting is asked for at the time of the run, so changing it after the model was set up is
// enough.
TEST_F(UninstallerRemovalFlow, TheDryRunSettingReachesTheEngine) {
    dryRun = true;
    select({}, {u"/home/u/.config/tool"_s}, {u"/home/u/.config/tool"_s});  // a trace search: no bundle path
    next = removalResult(0, {u"/home/u/.config/tool"_s}, {});
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].dryRun);
    EXPECT_TRUE(model->selectedAppToUninstall().has_value());  // an empty bundle path never clears it
}

TEST_F(UninstallerRemovalFlow, AFlatpakIsRemovedByItsPackageManagerThenItsTracesByTheEngine) {
    const QString app = u"/var/lib/flatpak/app/org.gimp.GIMP"_s;
    select(app, {app, u"/home/u/.var/app/org.gimp.GIMP"_s}, {app, u"/home/u/.var/app/org.gimp.GIMP"_s});
    // select() knows no install source, so the chosen application is copied, given one and
    // selected again under another id. The lists filled by select() stay as they are.
    InstalledApp selected = *model->selectedAppToUninstall();
    selected.installSource = InstalledAppInstallSource::flatpak(u"org.gimp.GIMP"_s);
    selected.id += u"-flatpak"_s;
    model->setSelectedAppToUninstall(selected);
    // The package manager reports success, so the run goes on to the traces with the engine's
    // prepared answer.
    packageResult.removed = true;
    packageResult.lines = {u"flatpak uninstall --noninteractive --system org.gimp.GIMP"_s};
    next = removalResult(0, {u"/home/u/.var/app/org.gimp.GIMP"_s}, {u"/t/files/org.gimp.GIMP"_s});
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    // The token has no " dry" behind it, so this was a real removal of the package.
    EXPECT_EQ(packageCalls, QStringList({u"org.gimp.GIMP"_s})) << qPrintable(lines().join(u'\n'));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].selected, QStringList({u"/home/u/.var/app/org.gimp.GIMP"_s}));  // the app itself was the package's
    // The count joins both parts: one item removed by the package manager and one by the engine
    // make 2.
    EXPECT_TRUE(lines().contains(u"✓ Tool uninstalled successfully (2 item(s))."_s));
    // The engine did not name the application's path as removed, but the package's removal counts
    // as removing it, so the selection ends.
    EXPECT_FALSE(model->selectedAppToUninstall().has_value());
}

// A refusal by the package manager ends the run. If the traces were removed all the same, the
// application would stay installed without its settings.
TEST_F(UninstallerRemovalFlow, ARefusedPackageRemovalStopsBeforeTheTraces) {
    const QString app = u"/usr/share/applications/gimp.desktop"_s;
    select(app, {app, u"/home/u/.config/GIMP"_s}, {app, u"/home/u/.config/GIMP"_s});
    InstalledApp selected = *model->selectedAppToUninstall();
    selected.installSource = InstalledAppInstallSource::systemPackage(u"gimp"_s);
    selected.id += u"-deb"_s;
    model->setSelectedAppToUninstall(selected);
    // Only error lines are given and `removed` is not set: that makes it a refusal.
    packageResult.errorLines = {u"Suppression refusée: apt-get retirerait aussi d'autres paquets (gimp, gimp-data)."_s};
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(calls.isEmpty());
    // Just the last two error lines are compared, as others may stand before them. The refusal
    // text comes through unchanged behind the code.
    EXPECT_EQ(lines(true).mid(lines(true).size() - 2),
              QStringList({u"Uninstall failed for Tool."_s,
                           u"↳ code 1: Suppression refusée: apt-get retirerait aussi d'autres paquets (gimp, gimp-data)."_s}));
    // Both items are still listed, so the user can try again.
    EXPECT_EQ(residualPaths().size(), 2);
}

// ---- Homebrew ------------------------------------------------------------------------------------

class HomebrewRemovalFlow : public UninstallerRemovalFlow {
protected:
    // Selects a cask named Wget with the token "wget" and ticks each residual it is given. The
    // display name and the token differ in case, so the tests can tell which of the two a command
    // or a log line uses.
    void selectCask(const QStringList& residuals) {
        select(brew.path(u"Applications/Wget.app"_s), residuals, residuals);
        InstalledApp app = *model->selectedAppToUninstall();
        app.name = u"Wget"_s;
        app.installSource = InstalledAppInstallSource::homebrewCask(u"wget"_s);
        app.id += u"-cask"_s;
        model->setSelectedAppToUninstall(app);
    }
};

// Both residuals are ticked and carry the package's name, but just one lies below the Homebrew
// prefix. The name alone gives no right to remove a file from the user's documents.
TEST_F(HomebrewRemovalFlow, ResidualsGoToTheTrashOnlyFromThePackagesOwnFoldersAndRefusedOnesStayListed) {
    const QString caskroom = brew.makeDir(u"brew/Caskroom/wget"_s);
    const QString foreign = brew.writeFile(u"home/Documents/wget-notes.txt"_s, "mine");
    selectCask({caskroom, foreign});
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    // The uninstall comes first and the clean-up second. `command -v` makes the first fail when
    // there is no brew, while the `|| true` of the second keeps a failed clean-up from counting.
    // The token is put in single quotes for the shell.
    EXPECT_EQ(brewCommands, QStringList({u"command -v brew >/dev/null 2>&1 && brew uninstall --cask --force 'wget'"_s,
                                         u"command -v brew >/dev/null 2>&1 && brew cleanup --prune=all 'wget' 2>/dev/null || true"_s}));
    EXPECT_FALSE(QFileInfo::exists(caskroom));
    EXPECT_TRUE(QFileInfo::exists(foreign));
    // The refused item stays listed and ticked, so it is plain what was not removed.
    EXPECT_EQ(residualPaths(), QStringList({foreign}));
    EXPECT_TRUE(model->selectedResidualPaths().contains(foreign));
    EXPECT_TRUE(lines().contains(u"✓ Residual removed: "_s + caskroom));
    // Just the start is compared, since the reason for the refusal follows it.
    EXPECT_TRUE(lines(true).value(0).startsWith(u"Residual deletion failed "_s + foreign + u": "_s));
    // The package itself is gone, so the run counts as a success in spite of the refused residual.
    EXPECT_TRUE(lines().contains(u"✓ Wget uninstalled successfully via Homebrew."_s));
    EXPECT_FALSE(isRunning);
}

// The log shows the steps as in a real run, but no command is recorded and the folder stays. The
// selection still ends, as it does after a real Homebrew removal.
TEST_F(HomebrewRemovalFlow, ADryRunRunsNothingAndClearsTheSelection) {
    dryRun = true;
    const QString caskroom = brew.makeDir(u"brew/Caskroom/wget"_s);
    selectCask({caskroom});
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(brewCommands.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(caskroom));
    // The inventory refresh that follows logs on its own schedule: only the removal's lines count.
    EXPECT_EQ(lines().mid(0, 7), QStringList({u"=== Homebrew uninstall: Wget (wget) ==="_s, u"▶︎ [STEP] Homebrew uninstall wget"_s,
                                    u"✅ [OK] Homebrew uninstall wget"_s, u"▶︎ [STEP] Homebrew cleanup wget"_s,
                                    u"✅ [OK] Cleanup Homebrew wget"_s,
                                    u"Dry Run mode active: local Homebrew residual deletion simulated."_s,
                                    u"✓ Wget uninstalled successfully via Homebrew."_s}));
    EXPECT_FALSE(model->selectedAppToUninstall().has_value());
}

// The same exit code leads to two outcomes, and Homebrew's message decides. "is not installed"
// means the goal is already reached, so the residuals are still cleared; any other text, as here a
// denied permission, stops the run before them.
TEST_F(HomebrewRemovalFlow, NotInstalledCountsAsDoneAndOtherFailuresKeepEverything) {
    const QString caskroom = brew.makeDir(u"brew/Caskroom/wget"_s);
    selectCask({caskroom});
    // One answer is queued, for the uninstall. The clean-up after it finds the list empty and gets
    // the default success.
    brewResults = {{1, {}, u"Error: Cask 'wget' is not installed."_s}};
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(QFileInfo::exists(caskroom));

    const QString again = brew.makeDir(u"brew/Cellar/wget"_s);
    selectCask({again});
    brewResults = {{1, {}, u"Error: permission denied"_s}};
    // Cleared so that the comparison below sees the second run's errors alone.
    log.clear();
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(true), QStringList({u"Homebrew uninstall failed Wget (code 1)."_s, u"↳ code 1: Error: permission denied"_s}));
    EXPECT_TRUE(QFileInfo::exists(again));
    EXPECT_EQ(residualPaths(), QStringList({again}));
    EXPECT_TRUE(model->selectedAppToUninstall().has_value());
}

// "/b//x/" is brought to "/b/x" and matches, and the blank entry is passed over, so two of three
// residuals remain. This entry point is more lenient than the pruning after a run, which wants the
// exact path.
TEST_F(UninstallerRemovalFlow, ResidualPruningNormalisesThePathsItIsGiven) {
    select(u"/a/Tool.app"_s, {u"/a/Tool.app"_s, u"/b/x"_s, u"/b/y"_s}, {u"/a/Tool.app"_s, u"/b/x"_s, u"/b/y"_s});
    model->removeUninstallResidualPaths({u"/b//x/"_s, u"  "_s});
    EXPECT_EQ(residualPaths(), QStringList({u"/a/Tool.app"_s, u"/b/y"_s}));
    EXPECT_EQ(model->selectedResidualPaths(), StringSet({u"/a/Tool.app"_s, u"/b/y"_s}));
    // Both pairs of lists are pruned alike, as after a run.
    EXPECT_EQ(model->uninstallCandidates(), model->appResiduals());
    EXPECT_EQ(model->selectedUninstallPaths(), model->selectedResidualPaths());
    EXPECT_TRUE(log.isEmpty());
}

// The folder to purge is here a link to a folder elsewhere. Following it would delete files
// outside the snapshot folder, so just the link may go.
TEST_F(UninstallerRemovalFlow, TheLegacySnapshotFolderIsPurgedAndALinkIsOnlyUnlinked) {
    test::FixtureTree elsewhere;
    elsewhere.writeFile(u"keep/me"_s, "data");
    legacy.makeDir(u"Velmora"_s);
    legacy.makeSymlink(u"Velmora/Rollback"_s, elsewhere.path(u"keep"_s));
    model->purgeLegacyRollbackSnapshots();
    EXPECT_EQ(lines(), QStringList({u"Legacy rollback snapshots removed: "_s + legacy.path(u"Velmora/Rollback"_s)}));
    // isSymLink looks at the link itself, so this would also notice a link left behind with no
    // target.
    EXPECT_FALSE(QFileInfo(legacy.path(u"Velmora/Rollback"_s)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path(u"keep/me"_s)));
    log.clear();
    model->purgeLegacyRollbackSnapshots();  // gone: nothing to say
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(UninstallerRemovalFlow, AnUninstallACrashInterruptedIsToldAndItsRollbackOfferedUntilDealtWith) {
    // A run killed after moving one trace to the Trash, before writing the outcome.
    const QString trace = journals.writeFile(u"home/.config/obsidian/app.json"_s, "{}");
    const QString kept = journals.writeFile(u"home/.cache/obsidian/x"_s);
    // Created from the name alone, with no plan: such a journal knows nothing beyond the intents
    // recorded next.
    auto journal = UninstallJournal::create(journals.path(u"Uninstall"_s), u"Obsidian"_s);
    ASSERT_TRUE(journal);
    // An intent is written before its item is moved, so an open one does not say whether the move
    // took place. Settling has to look at the disk: here the first item was moved and the second
    // was not.
    ASSERT_TRUE(journal->recordIntent(trace, true));
    ASSERT_TRUE(journal->recordIntent(kept, true));
    const QString journalPath = journal->path();
    // Dropped without finish(), as a crash would leave it.
    journal.reset();
    const QString inTrash = journals.path(u"Trash/files/app.json"_s);
    QDir().mkpath(journals.path(u"Trash/files"_s));
    // The move is made by hand together with its .trashinfo file. That file's Path,
    // percent-encoded with the slashes kept, ties the trashed name to the place it came from.
    ASSERT_TRUE(QFile::rename(trace, inTrash));
    journals.writeFile(u"Trash/info/app.json.trashinfo"_s,
                       "[Trash Info]\nPath=" + QUrl::toPercentEncoding(trace, "/") + "\nDeletionDate=2026-12-19T10:00:00\n");
    // The journal was written before this start.
    QFile file(journalPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Without the earlier time the journal would pass for one of this session and would not be
    // settled.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();

    model->settleUnfinishedRemovals();
    // The settling runs in the background, and the name is what shows that its result has arrived.
    ASSERT_TRUE(test::waitUntil([this] { return !model->interruptedUninstallName().isEmpty(); }));
    EXPECT_EQ(model->interruptedUninstallName(), u"Obsidian"_s);
    // Two intents but one item in the Trash: the other is still at its place and is not counted.
    EXPECT_EQ(model->interruptedUninstallTrashedCount(), 1);
    EXPECT_EQ(lines(true), QStringList({u"Uninstall of \"Obsidian\" was interrupted (unexpected exit) and settled at start: 1 item(s) in the Trash."_s}));
    EXPECT_EQ(model->interruptedUninstallNotice(false),
              u"The uninstall of \"Obsidian\" was interrupted by an unexpected exit. 1 item(s) are in the Trash: you can restore them."_s);
    EXPECT_EQ(model->interruptedUninstallNotice(true),
              u"La désinstallation de « Obsidian » a été interrompue par un arrêt inattendu. 1 élément(s) sont dans la corbeille : vous pouvez les restaurer."_s);
    EXPECT_EQ(rollbackEntries, QList<RollbackEntry>({{trace, inTrash}}));
    EXPECT_TRUE(manifestPath.endsWith(u".manifest.tsv"_s));

    // The next start says it again: the user has not dealt with it.
    log.clear();
    // Clearing the name in memory stands for a new start. The record on disk is untouched, so the
    // second settling finds the same run.
    model->setInterruptedUninstallName({});
    model->settleUnfinishedRemovals();
    ASSERT_TRUE(test::waitUntil([this] { return !model->interruptedUninstallName().isEmpty(); }));
    EXPECT_EQ(lines(true).size(), 1);

    // A rollback that leaves items in the Trash keeps the offer; one that empties it ends it.
    model->noteRollbackRestored(manifestPath, 1);
    EXPECT_FALSE(model->interruptedUninstallName().isEmpty());
    model->noteRollbackRestored(u"/elsewhere.manifest.tsv"_s, 0);
    EXPECT_FALSE(model->interruptedUninstallName().isEmpty());
    model->noteRollbackRestored(manifestPath, 0);
    EXPECT_TRUE(model->interruptedUninstallName().isEmpty());
    EXPECT_TRUE(model->interruptedUninstallNotice(false).isEmpty());
    // The offer is gone on disk as well and not just in memory, or the next start would bring it
    // back.
    EXPECT_TRUE(UninstallJournal::interruptedRuns(journals.path(u"Uninstall"_s)).isEmpty());

    // Dealt with: a later start stays silent.
    log.clear();
    model->settleUnfinishedRemovals();
    // Nothing is expected to happen, so there is no condition to wait for. The pool is emptied
    // first and the events it posted are then delivered, so a late notice would be seen.
    pool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(lines(true).isEmpty());
    EXPECT_TRUE(model->interruptedUninstallName().isEmpty());
}

TEST_F(UninstallerRemovalFlow, ARestoreACrashInterruptedIsOfferedAgainUntilDealtWith) {
    // The removal ended; its restore put the entry back and was killed before the settings.
    auto journal = UninstallJournal::create(journals.path(u"Uninstall"_s), u"Tool"_s);
    // The removal is closed properly, so what gets reported below is the restore and not an
    // interrupted uninstall.
    ASSERT_TRUE(journal && journal->finish());
    const QString entry = journals.writeFile(u"home/.local/share/applications/tool.desktop"_s, "[Desktop Entry]");
    const QString settings = journals.path(u"home/.config/tool"_s);
    const QString inTrash = journals.writeFile(u"Trash/files/tool"_s, "x");
    const QString manifest = journal->manifestPath();
    // The manifest names both items. The desktop entry is already back in its place with nothing
    // left in the Trash, while the settings are still there, so one of two remains to restore.
    ASSERT_TRUE(AtomicFile::write(manifest, UninstallJournal::manifestText({{entry, journals.path(u"Trash/files/tool.desktop"_s)},
                                                                            {settings, inTrash}})));
    // Marks the restore as begun, and nothing marks it as ended: that is the state a kill leaves.
    ASSERT_TRUE(UninstallJournal::beginRestore(manifest, {}));

    model->settleUnfinishedRemovals();
    ASSERT_TRUE(test::waitUntil([this] { return !model->interruptedUninstallName().isEmpty(); }));
    EXPECT_EQ(lines(true), QStringList({u"Restore of \"Tool\" was interrupted (unexpected exit): 1 item(s) still in the Trash."_s}));
    EXPECT_EQ(model->interruptedUninstallNotice(false),
              u"The restore of \"Tool\" was interrupted by an unexpected exit. 1 item(s) are still in the Trash: you can restore them."_s);
    EXPECT_EQ(model->interruptedUninstallNotice(true),
              u"La restauration de « Tool » a été interrompue par un arrêt inattendu. 1 élément(s) sont encore dans la corbeille : "
              u"vous pouvez les restaurer."_s);
    // A restore has nothing to finish, so this count is zero and the notice speaks of the Trash
    // alone.
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 0);
    // Just the item still in the Trash is offered; the one already put back is left out.
    EXPECT_EQ(rollbackEntries, QList<RollbackEntry>({{settings, inTrash}}));
    EXPECT_EQ(manifestPath, manifest);

    // Offered again at the next start, until dismissed.
    model->setInterruptedUninstallName({});
    // The record on disk outlives the cleared name, so the offer comes back until it is dismissed.
    model->settleUnfinishedRemovals();
    ASSERT_TRUE(test::waitUntil([this] { return !model->interruptedUninstallName().isEmpty(); }));
    model->dismissInterruptedUninstallNotice();
    EXPECT_TRUE(model->interruptedUninstallNotice(false).isEmpty());
    // Dismissing removes the mark on disk too, so a later start has nothing to report.
    EXPECT_TRUE(UninstallJournal::interruptedRestores(journals.path(u"Uninstall"_s), {journals.path(u"Trash"_s)}).isEmpty());
}

TEST_F(UninstallerRemovalFlow, AnInterruptedUninstallTellsWhatItLeftAndFinishesThroughTheUsualConfirmation) {
    // Killed after trashing the entry: two traces were never reached.
    const QString entry = journals.writeFile(u"home/.local/share/applications/tool.desktop"_s, "[Desktop Entry]");
    const QString config = journals.writeFile(u"home/.config/tool/settings.ini"_s, "x");
    const QString cache = journals.writeFile(u"home/.cache/tool/blob"_s, "y");
    const QString configFolder = QFileInfo(config).path();
    const QString cacheFolder = QFileInfo(cache).path();
    // This journal carries the whole plan: the application, the targets in order and an identity
    // for each. With it a later start can name the targets the run did not reach.
    UninstallRunPlan plan;
    plan.pattern = u"Tool"_s;
    plan.appName = u"Tool"_s;
    plan.appPath = entry;
    plan.bundleIDs = {u"tool"_s};
    plan.targets = {entry, configFolder, cacheFolder};
    // Read while the items are still in place, so each record describes the original.
    for (const QString& target : plan.targets) plan.identities.insert(target, *FileIdentity::forSettlement(target));
    auto journal = UninstallJournal::create(journals.path(u"Uninstall"_s), plan);
    ASSERT_TRUE(journal);
    // Just the entry has an intent. The two folders are known from the plan alone, as targets not
    // reached.
    ASSERT_TRUE(journal->recordIntent(entry, true));
    const QString journalPath = journal->path();
    journal.reset();
    const QString inTrash = journals.path(u"Trash/files/tool.desktop"_s);
    QDir().mkpath(journals.path(u"Trash/files"_s));
    ASSERT_TRUE(QFile::rename(entry, inTrash));
    journals.writeFile(u"Trash/info/tool.desktop.trashinfo"_s,
                       "[Trash Info]\nPath=" + QUrl::toPercentEncoding(entry, "/") + "\nDeletionDate=2026-12-19T10:00:00\n");
    QFile file(journalPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();

    model->settleUnfinishedRemovals();
    ASSERT_TRUE(test::waitUntil([this] { return !model->interruptedUninstallName().isEmpty(); }));
    // The three targets split into one in the Trash and two left in place.
    EXPECT_EQ(model->interruptedUninstallTrashedCount(), 1);
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 2);
    // The untouched folders are named in the order of the plan: the configuration first, then the
    // cache.
    EXPECT_EQ(lines(true), QStringList({u"Uninstall of \"Tool\" was interrupted (unexpected exit) and settled at start: 1 item(s) in the Trash, 2 item(s) not removed."_s,
                                        u"↳ not removed: "_s + configFolder, u"↳ not removed: "_s + cacheFolder}));
    EXPECT_EQ(model->interruptedUninstallNotice(false),
              u"The uninstall of \"Tool\" was interrupted by an unexpected exit. 1 item(s) are in the Trash: you can restore them. "
              u"2 item(s) were not removed: Finish lists them to complete the uninstall."_s);
    EXPECT_EQ(model->interruptedUninstallNotice(true),
              u"La désinstallation de « Tool » a été interrompue par un arrêt inattendu. 1 élément(s) sont dans la corbeille : vous pouvez les restaurer. "
              u"2 élément(s) n'ont pas été supprimés : Terminer les liste pour achever la désinstallation."_s);

    // Finish: the application of the run is selected with what it left, all ticked.
    model->finishInterruptedUninstall();
    ASSERT_TRUE(model->selectedAppToUninstall().has_value());
    EXPECT_EQ(model->selectedAppToUninstall()->name, u"Tool"_s);
    EXPECT_EQ(model->selectedAppToUninstall()->path, entry);
    EXPECT_EQ(residualPaths(), QStringList({cacheFolder, configFolder}));  // in the lists' own order
    EXPECT_EQ(model->selectedResidualPaths(), StringSet({configFolder, cacheFolder}));
    // The usual removal takes them, for the run's application.
    const QString configInTrash = journals.path(u"Trash/files/tool"_s);
    const QString cacheInTrash = journals.path(u"Trash/files/tool.2"_s);
    // The engine names the items in another order than they are listed, so the rollback below
    // shows that it follows the engine's pairs and not the list.
    next = removalResult(0, {configFolder, cacheFolder}, {configInTrash, cacheInTrash});
    next.manifestPath = journals.path(u"Uninstall/finish.manifest.tsv"_s);
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).selected, QStringList({cacheFolder, configFolder}));
    EXPECT_EQ(calls.at(0).identity.appPath, entry);
    EXPECT_EQ(calls.at(0).identity.pattern, u"Tool"_s);
    // The targets the interrupted run recorded go to the engine along with their identities, so it
    // can tell them from other items at the same paths.
    EXPECT_EQ(calls.at(0).identity.approvedTargets, QStringList({configFolder, cacheFolder}));
    EXPECT_EQ(calls.at(0).identity.approvedIdentities.value(configFolder), plan.identities.value(configFolder));
    // One rollback for the whole uninstall: the interrupted run's item and the finishing run's.
    const QList<RollbackEntry> whole = {{entry, inTrash}, {configFolder, configInTrash}, {cacheFolder, cacheInTrash}};
    EXPECT_EQ(rollbackEntries, whole);
    // The joined manifest is a file of its own beside the run's: "finish.manifest.tsv" gives
    // "finish.with-interrupted.manifest.tsv".
    EXPECT_EQ(manifestPath, journals.path(u"Uninstall/finish.with-interrupted.manifest.tsv"_s));
    const auto joined = UninstallJournal::readManifest(manifestPath);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->size(), 3);
    // The fake engine left them in place: the run is still unfinished and offered.
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 2);
    EXPECT_FALSE(model->interruptedUninstallName().isEmpty());
    // Restoring only the finishing run's items keeps the interrupted run offered.
    model->noteRollbackRestored(manifestPath, 1);
    EXPECT_FALSE(model->interruptedUninstallName().isEmpty());

    // A second finish that removes what is left ends the offer: the uninstall is complete, and
    // its rollback is the joined one.
    ASSERT_TRUE(QDir(configFolder).removeRecursively());
    ASSERT_TRUE(test::waitUntil([this] { return !model->isScanning(); }));  // the list read again after the run
    model->finishInterruptedUninstall();
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 1);
    EXPECT_EQ(residualPaths(), QStringList({cacheFolder}));
    // Deleted before the fake run reports it, so the disk and the report agree this time and
    // nothing is left to finish.
    ASSERT_TRUE(QDir(cacheFolder).removeRecursively());
    next = removalResult(0, {cacheFolder}, {});
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(model->interruptedUninstallName().isEmpty());
    EXPECT_TRUE(model->interruptedUninstallNotice(false).isEmpty());
    EXPECT_TRUE(UninstallJournal::interruptedRuns(journals.path(u"Uninstall"_s)).isEmpty());
    // This run trashed nothing, so the rollback is the interrupted run's own item alone.
    EXPECT_EQ(rollbackEntries, QList<RollbackEntry>({{entry, inTrash}}));
}

// What the user made again at a target's path after the crash is not the interrupted run's: it is
// named as left in place, neither counted nor listed by Finish, nor handed to the removal as the
// run's own; only the items the run recorded are.
TEST_F(UninstallerRemovalFlow, AFinishListsOnlyTheItemsTheInterruptedRunRecorded) {
    test::markTopOfFolderHierarchy(journals.makeDir(u"home"_s));
    // Three traces with one fate each: the configuration is made again before the start, the cache
    // between the notice and Finish, and the data stays as the run recorded it.
    const QString config = journals.writeFile(u"home/.config/tool/settings.ini"_s, "x");
    const QString cache = journals.writeFile(u"home/.cache/tool/blob"_s, "y");
    const QString data = journals.writeFile(u"home/.local/share/tool/db"_s, "z");
    const QString configFolder = QFileInfo(config).path();
    const QString cacheFolder = QFileInfo(cache).path();
    const QString dataFolder = QFileInfo(data).path();
    UninstallRunPlan plan;
    plan.pattern = u"Tool"_s;
    plan.appName = u"Tool"_s;
    plan.targets = {configFolder, cacheFolder, dataFolder};
    // Taken before anything is remade; these records are what the later items are compared with.
    for (const QString& target : plan.targets) plan.identities.insert(target, *FileIdentity::forSettlement(target));
    ASSERT_FALSE(earlierJournal(plan).isEmpty());
    // Made again before this start: deleted and made anew, and given the inode number the run
    // recorded.
    if (!test::keepsBirthTime(configFolder)) GTEST_SKIP() << "the temporary folder's file system keeps no birth time";
    // The folder is replaced after the journal was written, on the inode number recorded there. A
    // comparison by path, kind and inode would take it for the run's; when the number cannot be
    // had, the test is skipped.
    if (!test::makeAgainWithItsInode(configFolder, true, plan.identities.value(configFolder).inode, false))
        GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();

    model->settleUnfinishedRemovals();
    ASSERT_TRUE(test::waitUntil([this] { return !model->interruptedUninstallName().isEmpty(); }));
    // Three targets less the remade one leave two.
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 2);
    const QString leftLine = u"↳ left in place (no longer the item of the interrupted uninstall): "_s;
    // The remade folder is reported on its own line and not among the items not removed, so the
    // user is not told to finish with it.
    EXPECT_TRUE(lines(true).contains(leftLine + configFolder)) << lines(true).join(u'\n').toStdString();
    EXPECT_FALSE(lines(true).contains(u"↳ not removed: "_s + configFolder));

    // Made again between the notice and Finish.
    if (!test::makeAgainWithItsInode(cacheFolder, true, plan.identities.value(cacheFolder).inode, false))
        GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    // Finish checks the items again and does not rely on the count of the notice: the cache has
    // been replaced since, so two become one.
    model->finishInterruptedUninstall();
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 1);
    EXPECT_TRUE(lines(true).contains(leftLine + cacheFolder));
    EXPECT_EQ(residualPaths(), QStringList({dataFolder}));
    // Just the data folder is ticked, so a confirmed uninstall cannot take along the two new
    // folders.
    EXPECT_EQ(model->selectedResidualPaths(), StringSet({dataFolder}));

    next = removalResult(0, {dataFolder}, {});
    model->uninstallSelectedApp();
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).selected, QStringList({dataFolder}));
    // The engine too gets the data folder alone as approved, both in the list and among the
    // identities. A remade folder left in either would be vouched for as the run's own.
    EXPECT_EQ(calls.at(0).identity.approvedTargets, QStringList({dataFolder}));
    EXPECT_EQ(calls.at(0).identity.approvedIdentities.keys(), QList<QString>({dataFolder}));
    // The files written into the new folders keep their content.
    EXPECT_EQ(test::contentOf(configFolder + u"/new-settings.json"_s), QByteArray("mine"));
    EXPECT_EQ(test::contentOf(cacheFolder + u"/new-settings.json"_s), QByteArray("mine"));
}

// A journal written before identities told an item made again (device, inode and kind alone):
// what it left at its paths, unchanged as it may be, is named as left in place and Finish never
// ticks it.
TEST_F(UninstallerRemovalFlow, AnOlderJournalsTargetsAreLeftInPlaceAndNeverTickedForFinish) {
    const QString config = journals.writeFile(u"home/.config/tool/settings.ini"_s, "x");
    const QString configFolder = QFileInfo(config).path();
    UninstallRunPlan plan;
    plan.pattern = u"Tool"_s;
    plan.appName = u"Tool"_s;
    plan.targets = {configFolder};
    // Stores a record of the older kind in place of a full one. The folder is not touched after
    // that, so the outcome rests on the record and not on a change on disk.
    plan.identities.insert(configFolder, test::olderRecordOf(configFolder));
    ASSERT_FALSE(earlierJournal(plan).isEmpty());

    model->settleUnfinishedRemovals();
    ASSERT_TRUE(test::waitUntil([this] { return !model->interruptedUninstallName().isEmpty(); }));
    // An item whose identity cannot be confirmed counts as not the run's. Leaving the user one
    // folder to delete by hand is preferred to removing one that may be theirs.
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 0);
    EXPECT_TRUE(lines(true).contains(u"↳ left in place (no longer the item of the interrupted uninstall): "_s + configFolder))
        << lines(true).join(u'\n').toStdString();
    EXPECT_FALSE(model->interruptedUninstallNotice(false).contains(u"not removed"_s));
    // With nothing left to list, Finish selects no application either, so the uninstall button has
    // nothing to act on.
    model->finishInterruptedUninstall();
    EXPECT_FALSE(model->selectedAppToUninstall().has_value());
    EXPECT_TRUE(residualPaths().isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(config));
}

// ---- A removal through the window killed with SIGKILL, and the next start -----------------------

const char* const kKillRequest = "VELMORAS_TEST_UNINSTALL_KILL_REQUEST";

// The uninstaller on this system's removal engine, for an application whose files lie in a
// fixture tree (its system root and home folder), with its journals in the fixture's folder.
class KilledRemovalFlow : public UninstallerRemovalFlow {
protected:
    // Switches the fixture from the prepared answers to the real engine. The strings are captured
    // by value, since the engine runs later, in the job.
    void useTheEngine(const QString& system, const QString& userHome, const QString& journalFolder) {
        home = userHome;
        // This engine moves items to the desktop's Trash, so settling has to look there and not in
        // the fixture's folder.
        trashFolders = UninstallJournal::homeTrashFolders();
        engine = [system, journalFolder](const Native::Identity& identity, const QStringList& selected, bool dryRun,
                                         const Native::LineCallback& onLine, const std::function<bool()>& isCancelled) {
            Native::RemovalEnvironment env;
            // Does nothing, so the run does not look for processes of the application on the
            // machine and stop them.
            env.stopProcesses = [](const Native::State&) {};
            env.isCancelled = isCancelled;
            env.journalFolder = journalFolder;
            return Native::remove(identity, selected, dryRun, onLine, env, test::DeepUninstallTestTree::freedesktopAt(system));
        };
        // Installs the operations again, so that the new Trash folders reach the model.
        installRemoval();
    }
};

// The run again of this program: the window's uninstall of what the request names, on the
// desktop's Trash and the parent's journal folder, killed right before the move of one target
// (after saying so on its standard output).
TEST_F(KilledRemovalFlow, ChildUninstallsUntilItsKillPoint) {
    // In an ordinary run of the tests the variable is unset and this case skips itself. The parent
    // test sets it when it starts the program a second time.
    const QString requestPath = qEnvironmentVariable(kKillRequest);
    if (requestPath.isEmpty()) GTEST_SKIP() << "run by KilledUninstall";
    QFile file(requestPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    // The parent's home, so that its Trash is this run's Trash.
    ::setenv("HOME", o.value(u"home"_s).toString().toLocal8Bit().constData(), 1);
    ::setenv("XDG_DATA_HOME", o.value(u"dataHome"_s).toString().toLocal8Bit().constData(), 1);
    // Comes after the two variables above are set: the Trash's location depends on them, and
    // parent and child must mean the same one.
    test::ScopedDesktopTrash trash;
    const QString killAt = o.value(u"killAt"_s).toString();
    // The hook is called before each step of a move to the Trash. At the rename of `killAt` it
    // reports and then holds the thread, so the items before it are in the Trash and this one has
    // not moved.
    FreedesktopTrash::faultSeam().setHook([killAt](std::string_view step, const QString& path) {
        if (step == "rename" && path == killAt) {
            std::fputs("KILL-POINT\n", stdout);
            // The output goes to the parent and would wait in the buffer: a killed process does
            // not flush it.
            std::fflush(stdout);
            // pause() returns after a handled signal, hence the loop. The process leaves it by
            // being killed.
            for (;;) ::pause();
        }
        // Zero lets the other steps go on as usual.
        return 0;
    });
    useTheEngine(o.value(u"system"_s).toString(), o.value(u"userHome"_s).toString(), o.value(u"journal"_s).toString());
    QStringList residuals;
    for (const QJsonValue& value : o.value(u"residuals"_s).toArray()) residuals.append(value.toString());
    select(o.value(u"image"_s).toString(), residuals, residuals, u"Obsidian"_s, u"md.obsidian.Obsidian"_s);
    model->uninstallSelectedApp();
    test::waitUntil([this] { return !model->deepUninstallSlot().isRunning() && !model->deepUninstallTask; }, 60000);
    // Tells the parent that the run ended without stopping at the kill point, so it need not wait
    // for its time limit.
    std::fputs("RUN-FINISHED\n", stdout);
    std::fflush(stdout);
}

// What a tool that is not ours says.
QString toolOutput(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {}) {
    // Any trouble gives an empty text: a program that does not start, runs longer than 30 seconds,
    // crashes or ends with another code than 0. A comparison with an expected value then fails.
    QProcess process;
    if (!environment.isEmpty()) process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The parameter chooses the volume: true for one that keeps no birth time, false for one that
// does.
class KilledUninstall : public KilledRemovalFlow, public ::testing::WithParamInterface<bool> {};

// The whole run through the window: an uninstall killed after its first target; the user
// then runs `rm -rf ~/.config/<app>; mkdir ~/.config/<app>` and writes a new settings file there,
// which ext4 gives the inode number the journal recorded, and after the notice deletes and writes
// again a settings file the run recorded too. The next start names both as left in place, Finish
// lists only what the run recorded, and the removal finishes the uninstall without touching the
// user's new items (`stat`, `cmp`, `trash-list`).
TEST_P(KilledUninstall, TheNextStartAndFinishLeaveWhatTheUserMadeAgain) {
    const bool withoutBirthTime = GetParam();
    for (const char* tool : {"stat", "cmp", "trash-list"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    using Volume = test::ObsidianOnDisk::Volume;
    // Lays out the application with its files on the chosen volume. When that cannot be had on
    // this machine, the reason is given and the test is skipped.
    test::ObsidianOnDisk obsidian(withoutBirthTime ? Volume::withoutBirthTime : Volume::keepingBirthTime);
    if (!obsidian.skipReason().isEmpty()) GTEST_SKIP() << obsidian.skipReason().toStdString();
    const auto& [disk, volume, image, config, settings, cache, state, identity, env] = obsidian;
    test::ScopedDesktopTrash trash;
    // The order matters: the image is the first target and the configuration the second. A kill
    // right before the configuration's move therefore leaves exactly one item in the Trash.
    const QStringList residuals = {image, config, settings, cache, state};

    // What the child needs to act as the parent's own window: the same home and data folder for
    // the Trash, the same journal folder, the files and the target to stop at.
    const QJsonObject request{{u"home"_s, QDir::homePath()},
                              {u"dataHome"_s, qEnvironmentVariable("XDG_DATA_HOME")},
                              {u"system"_s, disk.system()},
                              {u"userHome"_s, disk.home()},
                              {u"journal"_s, journals.path(u"Uninstall"_s)},
                              {u"image"_s, image},
                              {u"residuals"_s, QJsonArray::fromStringList(residuals)},
                              {u"killAt"_s, config}};
    // The child is run until it reports the kill point and is then killed, with 60 seconds as the
    // limit. RUN-FINISHED in its output means that the point was missed.
    const test::KilledChild child =
        test::runChildUntilItsKillPoint(QDir::homePath() + u"/uninstall-kill-request.json"_s, request, kKillRequest,
                                        u"KilledRemovalFlow.ChildUninstallsUntilItsKillPoint"_s, "RUN-FINISHED", 60000);
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.reachedKillPoint) << "the kill point was not reached: " << child.output.constData();
    ASSERT_TRUE(child.ended);
    // Shows on disk that the kill fell between the two moves: the image is gone and the
    // configuration still in place.
    ASSERT_FALSE(QFileInfo::exists(image));
    ASSERT_TRUE(QFileInfo::exists(config));

    // The user, before the next start (at once after the deletion, as `rm -rf …; mkdir …` does:
    // on a shared temporary folder another program would take the freed number meanwhile). The
    // reference of what they wrote lies outside the tree.
    const QString mine = journals.writeFile(u"mine"_s, "mine");
    const quint64 configInode = test::inodeOf(config);
    if (!test::makeAgainWithItsInode(config, true, configInode, withoutBirthTime))
        GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    // Asks `stat` as well as the test's own helper, so the precondition of the whole case, the
    // same inode number on a new folder, has an outside witness.
    EXPECT_EQ(toolOutput(u"stat"_s, {u"-c"_s, u"%i"_s, u"--"_s, config}), QString::number(configInode));

    // The next start.
    useTheEngine(disk.system(), disk.home(), journals.path(u"Uninstall"_s));
    // The fixture's model has not seen the child's run. What it learns comes from the journal and
    // the disk, as at a real start.
    model->settleUnfinishedRemovals();
    ASSERT_TRUE(test::waitUntil([this] { return !model->interruptedUninstallName().isEmpty(); }, 20000));
    const QString leftLine = u"↳ left in place (no longer the item of the interrupted uninstall): "_s;
    EXPECT_EQ(model->interruptedUninstallTrashedCount(), 1);
    // Of the five targets the image is in the Trash and the configuration was made again, which
    // leaves the settings file, the cache and the state: three.
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 3);
    EXPECT_TRUE(lines(true).contains(leftLine + config)) << lines(true).join(u'\n').toStdString();
    EXPECT_FALSE(lines(true).contains(u"↳ not removed: "_s + config));
    EXPECT_TRUE(model->interruptedUninstallNotice(false).endsWith(
        u"3 item(s) were not removed: Finish lists them to complete the uninstall."_s));

    // After the notice, before Finish: the settings file deleted and written again.
    const quint64 settingsInode = test::inodeOf(settings);
    if (!test::makeAgainWithItsInode(settings, false, settingsInode, withoutBirthTime))
        GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    model->finishInterruptedUninstall();
    EXPECT_TRUE(lines(true).contains(leftLine + settings)) << lines(true).join(u'\n').toStdString();
    // Three less the rewritten settings file.
    EXPECT_EQ(model->interruptedUninstallNotRemovedCount(), 2);
    const QStringList listed = residualPaths();
    // Compared as sets, since it matters which items are listed and not in what order.
    EXPECT_EQ(QSet<QString>(listed.cbegin(), listed.cend()), QSet<QString>({cache, state}));
    model->uninstallSelectedApp();
    ASSERT_TRUE(test::waitUntil([this] { return !model->deepUninstallSlot().isRunning() && !model->deepUninstallTask; }, 20000));
    EXPECT_TRUE(lines().contains(u"✓ Obsidian uninstalled successfully (2 item(s))."_s)) << lines().join(u'\n').toStdString();
    // The offer ends although two of the run's paths still exist: what lies there now is not the
    // run's, so the uninstall is complete.
    EXPECT_TRUE(model->interruptedUninstallName().isEmpty());

    // The user's items are theirs still; what the run recorded is in the Trash.
    EXPECT_EQ(toolOutput(u"stat"_s, {u"-c"_s, u"%i"_s, u"--"_s, config}), QString::number(configInode));
    EXPECT_EQ(toolOutput(u"stat"_s, {u"-c"_s, u"%i"_s, u"--"_s, settings}), QString::number(settingsInode));
    // `cmp -s` prints nothing and ends with 0 when both files are equal.
    EXPECT_EQ(QProcess::execute(u"cmp"_s, {u"-s"_s, mine, config + u"/new-settings.json"_s}), 0);
    EXPECT_EQ(QProcess::execute(u"cmp"_s, {u"-s"_s, mine, settings}), 0);
    EXPECT_FALSE(QFileInfo::exists(cache) || QFileInfo::exists(state));
    // `trash-list` finds the Trash below XDG_DATA_HOME, so the variable is set to the folder that
    // holds the Trash used here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s,
                       QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s).path());
    // The first two fields of a line are the date and the time. The path is taken from the third
    // field to the end, so one with spaces in it stays whole.
    QSet<QString> inTrash;
    // "YYYY-MM-DD hh:mm:ss /original/path"; other tests' entries lie outside this tree.
    for (const QString& line : toolOutput(u"trash-list"_s, {}, environment).split(u'\n', Qt::SkipEmptyParts))
        if (const QString path = line.section(u' ', 2); path.startsWith(disk.home() + u'/')) inTrash.insert(path);
    // The image comes from the killed run, the cache and the state from the finishing one. The
    // user's configuration and settings file are not among them.
    EXPECT_EQ(inTrash, QSet<QString>({image, cache, state}));
}

// The same story is run on both kinds of volume, as a new item has to be recognised even where no
// birth time can help.
INSTANTIATE_TEST_SUITE_P(Volumes, KilledUninstall, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "WithoutBirthTime" : "ThisVolume"); });

}  // namespace
}  // namespace velmoras
