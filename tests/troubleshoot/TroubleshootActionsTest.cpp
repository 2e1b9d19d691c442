// The folder permission check, the confirmation after an action, the audio output trial, the
// running-application actions and the restart request.
#include "tests/support/FakeRunningApplications.h"
#include "tests/troubleshoot/TroubleshootRunFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Runs a script under zsh and answers what it printed.
CommandResult runUnderZsh(const QString& script, const QString& path = {}) {
    QProcess zsh;
    if (!path.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"PATH"_s, path + u":/usr/bin:/bin"_s);
        zsh.setProcessEnvironment(environment);
    }
    // The -f flag skips the user's zsh startup files, so results don't depend on the machine's
    // configuration. With nonomatch, a pattern that matches no file is passed on as text instead
    // of ending the script with an error.
    zsh.start(u"zsh"_s, {u"-f"_s, u"-c"_s, u"setopt nonomatch; "_s + script});
    // This blocks the calling thread for at most 30 seconds. No event loop runs meanwhile.
    zsh.waitForFinished(30000);
    return CommandResult{zsh.exitCode(), QString::fromUtf8(zsh.readAllStandardOutput()),
                         QString::fromUtf8(zsh.readAllStandardError())};
}

// A runner that hands every command to zsh (the engine's own scripts in these tests).
class ZshRunner final : public troubleshoot::ShellCommandRunner {
public:
    // The command runs to its end inside this call, but the completion is queued on the
    // application object. The caller therefore gets its answer in a later round of the event loop,
    // as with a real asynchronous runner, and a test has to process events to see it. Line-by-line
    // output is not passed on.
    void run(const QString& command, bool admin, troubleshoot::OutputLineHandler, troubleshoot::CommandCompletion done) override {
        commands.append(command);
        adminFlags.append(admin);
        const CommandResult result = runUnderZsh(command, toolsPath);
        // The result is captured by value because the local variable is gone by the time the
        // queued call runs.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done, result] { done(result); }, Qt::QueuedConnection);
    }
    // Read again at each run, so a fixture may set it after the runner is built. Left empty,
    // commands see the normal PATH.
    QString toolsPath;
    // Grows in step with adminFlags: the same index in both lists describes the same command.
    QStringList commands;
    QList<bool> adminFlags;
};

struct ActionsTest : testing::Test, test::TroubleshootRunFixture {
    std::shared_ptr<ZshRunner> zsh = std::make_shared<ZshRunner>();
    // Replaces the model's sources with ones that run real scripts. The four members set here
    // overwrite whatever the caller put in extra; its other members, such as a tool resolver, are
    // kept.
    void useZsh(TroubleshootModel::Sources extra = {}) {
        extra.commandRunner = zsh;
        // The delay is ignored and the work resumes at once, so pauses in the engine cost the
        // tests no time.
        extra.schedule = [](std::chrono::milliseconds, std::function<void()> resume) { resume(); };
        // The flag is read at each call, not copied, so a test can change dryRun after the sources
        // are installed.
        extra.isDryRun = [this] { return dryRun; };
        extra.policy = &policy;
        model->setSources(std::move(extra));
    }
    // Drops the error flag of each log entry, for tests that compare the text alone.
    QStringList logLines() const {
        QStringList lines;
        for (const auto& [line, error] : log) lines.append(line);
        return lines;
    }
};

// Runs the two generated scripts for real on a folder whose name is full of shell syntax. Faulty
// quoting would show up as a failed probe, a differing output or a stray file.
TEST(EngineScriptTest, AQuotedFolderReachesZshIntact) {
    QTemporaryDir home;
    // The single quote would end a single-quoted string, the double quote a double-quoted one, and
    // the $(...) part would run touch if zsh ever expanded it.
    const QString folder = home.filePath(u"Bob's a\"b$(touch PWNED) dir"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const CommandResult probe = runUnderZsh(TroubleshootModel::folderPermissionProbeScript(folder));
    EXPECT_EQ(probe.output, u"READ_OK\nWRITE_OK\nTOUCH_OK\n"_s);
    const CommandResult check = runUnderZsh(TroubleshootModel::postFixWriteCheckScript(folder));
    EXPECT_EQ(check.output, u"WRITE_OK\n"_s);
    // A relative path: zsh inherits the working directory of the test, so an expanded touch would
    // have left its file there.
    EXPECT_FALSE(QFile::exists(u"PWNED"_s));
    // The write probes must clean up after themselves. Hidden entries are listed too, so a
    // leftover dot file would also fail the test.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(EngineScriptTest, MarkersAreWholeLinesInAnyCase) {
    // Surrounding blanks and letter case don't matter: the second line, once trimmed, is write_ok
    // and matches WRITE_OK.
    EXPECT_TRUE(TroubleshootModel::hasMarkerLine(u"x\n  write_ok \n"_s, u"WRITE_OK"_s));
    // The marker appears here merely as the end of a path. Accepting it would let a folder name
    // decide the verdict of a check.
    EXPECT_FALSE(TroubleshootModel::hasMarkerLine(u"TARGET=/tmp/WRITE_OK\n"_s, u"WRITE_OK"_s));
    // Even a marker set off by a space at the end of the line doesn't count, since an output name
    // could contain such words.
    EXPECT_FALSE(TroubleshootModel::hasMarkerLine(u"AUDIO_OUTPUT=Office Speakers CHECK=OK"_s, u"CHECK=OK"_s));
}

TEST_F(ActionsTest, FolderCheckOfAReadOnlyFolderIsAProblemWithAnErrorLineInFrench) {
    // The probe's verdict lines as a read-only folder prints them (any letter case).
    runner->answers.insert(u"TARGET="_s, CommandResult{0, u"read_ok\nWRITE_FAIL\nTOUCH_FAIL\n"_s, {}});
    model->chooseSmartPermissionFolder(u"disk"_s);
    EXPECT_EQ(model->smartPermissionFolderChooserCategoryId(), u"disk"_s);
    EXPECT_EQ(model->smartPermissionFolderChooserTitle(), u"Choose failing folder"_s);
    // The doubled and the trailing slash are there on purpose: the stored path is expected to come
    // back as /tmp/a/locked.
    model->completeSmartPermissionFolderChoice(u"/tmp/a//locked/"_s);
    EXPECT_TRUE(model->smartPermissionFolderChooserCategoryId().isEmpty());
    // The running state is set within the call itself, before any event is processed. The verdict
    // comes later, hence the wait below.
    EXPECT_EQ(model->smartTroubleshootFolderPermissionChecks().value(u"disk"_s).state, FolderPermissionCheckState::running);
    ASSERT_TRUE(waitUntil([&] {
        return model->smartTroubleshootFolderPermissionChecks().value(u"disk"_s).state != FolderPermissionCheckState::running;
    }));
    const FolderPermissionCheck check = model->smartTroubleshootFolderPermissionChecks().value(u"disk"_s);
    EXPECT_EQ(check.path, u"/tmp/a/locked"_s);
    // Being able to read isn't enough: with READ_OK but a failed write, the folder is still
    // reported as a problem.
    EXPECT_EQ(check.state, FolderPermissionCheckState::problem);
    EXPECT_TRUE(check.canRead);
    EXPECT_FALSE(check.canWrite);
    EXPECT_EQ(check.detailEN, u"Insufficient permissions detected (read: OK, write: KO)."_s);
    // The true in the pair marks the line as an error. The log carries the French text while the
    // check's detail was compared in English, so the two texts are covered separately.
    EXPECT_EQ(log.last(), std::make_pair(u"Droits insuffisants détectés (lecture: OK, écriture: KO)."_s, true));
    EXPECT_EQ(model->smartTroubleshootCommandHistory().value(u"disk"_s).last().titleEN, u"Selected folder permissions check"_s);
}

TEST_F(ActionsTest, ACancelledChooserChangesNothingAndAStaleProbeIsDropped) {
    model->chooseSmartPermissionFolder(u"disk"_s);
    // An empty path is how a cancelled chooser reports back. It must store no folder and write no
    // log line.
    model->completeSmartPermissionFolderChoice(QString());
    EXPECT_TRUE(model->smartTroubleshootSelectedFolderPaths().isEmpty());
    EXPECT_TRUE(log.isEmpty());

    // The prepared answer is a full success, so if the late result were applied it would leave a
    // visible entry behind.
    runner->answers.insert(u"TARGET="_s, CommandResult{0, u"READ_OK\nWRITE_OK\nTOUCH_OK"_s, {}});
    model->chooseSmartPermissionFolder(u"disk"_s);
    model->completeSmartPermissionFolderChoice(u"/tmp/first"_s);
    model->cancelSmartDiagnosis(u"disk"_s, false);  // removes the check before the probe answers
    // Nothing is expected to happen, so there is no condition to wait for. The fixed number of
    // rounds gives the late answer a chance to arrive.
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    // Tests for the key and not for a state, because a late answer would put the removed entry
    // back.
    EXPECT_FALSE(model->smartTroubleshootFolderPermissionChecks().contains(u"disk"_s));
}

TEST_F(ActionsTest, WriteCheckAfterAPermissionFixTestsTheChosenFolder) {
    useZsh();
    QTemporaryDir home;
    // Sets the folder directly, without the chooser, so no permission probe runs before the write
    // check under test.
    model->setSmartTroubleshootSelectedFolderPaths({{u"disk"_s, home.path()}});
    const DiagnosticStep step(u"S"_s, u"S"_s, u"x"_s, false, u"disk.user_write_errors"_s);
    // Shared with the detached coroutine, which fills it when it ends. An empty optional means
    // that it is still running.
    auto result = std::make_shared<std::optional<bool>>();
    // Started detached because the coroutine stops at a question which this same test has to
    // answer further down.
    troubleshoot::startDetached(collect(model->smartConfirmIssueResolvedAfterAction(
                                            step, u"disk"_s, u"Analyser permissions"_s, u"Analyze target folder Permissions"_s,
                                            std::nullopt),
                                        result));
    // Waits for the stored continuation and not just for the visible prompt: an answer given
    // before the continuation exists would be ignored.
    ASSERT_TRUE(waitUntil([&] { return model->smartTroubleshootPromptContinuations.contains(u"disk"_s); }));
    const QList<TroubleshootEvent> events = model->smartTroubleshootEvents().value(u"disk"_s);
    ASSERT_GE(events.size(), 2);
    // The real script could write to the temporary folder, so the step is marked as fixed before
    // the user is asked anything.
    EXPECT_EQ(events.at(0), TroubleshootEvent::stepOK(step.id, u"Fixed! Write permission OK."_s));
    EXPECT_EQ(model->smartTroubleshootPendingPrompt().value(u"disk"_s).prompt.questionEN,
              u"Fixed! Write permission is now OK. After this fix, do you still experience the issue?"_s);
    // The question is whether the issue is still there, so No means resolved and the coroutine
    // returns true.
    model->answerPendingPrompt(u"disk"_s, false);
    ASSERT_TRUE(waitUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional(true));
}

// Covers both meanings of Yes. With the crackle key a sound is played and Yes means the fault
// remains; without a key no command runs and Yes means the issue is resolved.
TEST_F(ActionsTest, CrackleQuestionIsInvertedAndPlainQuestionsRunNothing) {
    const DiagnosticStep step(u"S"_s, u"S"_s, u"x"_s, false, u"k"_s);
    auto crackle = std::make_shared<std::optional<bool>>();
    troubleshoot::startDetached(collect(
        model->smartConfirmIssueResolvedAfterAction(step, u"audio"_s, u"Reset"_s, u"Reset"_s, u"audio.crackle_user"_s), crackle));
    ASSERT_TRUE(waitUntil([&] { return model->smartTroubleshootPromptContinuations.contains(u"audio"_s); }));
    // The sound has to be started before the question appears, or the user would have nothing to
    // judge.
    EXPECT_TRUE(runner->commands.last().startsWith(u"afplay"_s));
    model->answerPendingPrompt(u"audio"_s, true);  // still crackling
    ASSERT_TRUE(waitUntil([&] { return crackle->has_value(); }));
    EXPECT_EQ(*crackle, std::optional(false));

    // Taken after the crackle part, so the comparison at the end sees just the commands the plain
    // question might add.
    const auto before = runner->commands.size();
    auto plain = std::make_shared<std::optional<bool>>();
    troubleshoot::startDetached(
        collect(model->smartConfirmIssueResolvedAfterAction(step, u"network"_s, u"A"_s, u"A"_s, std::nullopt), plain));
    ASSERT_TRUE(waitUntil([&] { return model->smartTroubleshootPromptContinuations.contains(u"network"_s); }));
    model->answerPendingPrompt(u"network"_s, true);
    ASSERT_TRUE(waitUntil([&] { return plain->has_value(); }));
    EXPECT_EQ(*plain, std::optional(true));
    EXPECT_EQ(runner->commands.size(), before);
    EXPECT_EQ(logLines().last(), u"  ✓ Issue resolved according to user"_s);
}

// The audio output trial, on a stand-in audiosel under zsh.

struct AudioTrialTest : ActionsTest {
    QTemporaryDir tools;
    QString tool;
    AudioTrialTest() {
        // The space and the apostrophe in the file name make each test also check that the scripts
        // quote the tool's path.
        tool = tools.filePath(u"audio sel's"_s);
        // Lists three outputs (the current one twice), switches by writing the state file.
        QFile file(tool);
        file.open(QIODevice::WriteOnly);
        // Until a first switch creates the state file, -c falls back to Office Speakers, which
        // makes that the current output at the start. Headphones is listed inside double quotes to
        // check that they are removed from the name.
        file.write(QStringLiteral(
                       "#!/bin/sh\n"
                       "STATE=\"$(dirname \"$0\")/current\"\n"
                       "case \"$1\" in\n"
                       "  -a) printf '%s\\n' 'Office Speakers,output,1,uid1' '\"Headphones\",output,2,uid2' 'Office Speakers,output,1,uid1' ;;\n"
                       "  -c) cat \"$STATE\" 2>/dev/null || echo 'Office Speakers' ;;\n"
                       "  -s) [ \"$2\" = Broken ] || printf '%s' \"$2\" > \"$STATE\" ;;\n"
                       "esac\n")
                       .toUtf8());
        // Closing writes out the buffered text, so the script is complete before zsh runs it.
        file.close();
        // The execute bit is needed because the generated scripts start the tool by its path.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The test sound after each switch plays on a stand-in player.
        QFile player(tools.filePath(u"afplay"_s));
        player.open(QIODevice::WriteOnly);
        player.write("#!/bin/sh\nexit 0\n");
        player.close();
        player.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        zsh->toolsPath = tools.path();
        TroubleshootModel::Sources sources;
        // Answers within the call and reads the member at that time, so the path set above is the
        // one used.
        sources.resolveToolPath = [this](const QString&, std::function<void(std::optional<QString>)> done) { done(tool); };
        useZsh(sources);
    }
};

TEST_F(AudioTrialTest, TriesEveryOutputTheCurrentOneLastAndAsksAfterEachWorkingSwitch) {
    const DiagnosticStep step(u"S"_s, u"S"_s, u"x"_s, false, u"audio.output_route_user_check"_s);
    auto result = std::make_shared<std::optional<bool>>();
    troubleshoot::startDetached(collect(model->smartTryAudioOutputs(u"audio"_s, step), result));
    QStringList asked;
    // Plays a user who answers No to each question, until the coroutine delivers its result.
    while (!result->has_value()) {
        // Waits for whichever comes first, a question or the end. If neither comes in time the
        // loop is left, and the checks below fail instead of the test hanging.
        if (!waitUntil([&] { return result->has_value() || model->smartTroubleshootPromptContinuations.contains(u"audio"_s); }))
            break;
        // The wait may have ended because the trial finished; there is then no prompt to read.
        if (result->has_value()) break;
        asked.append(model->smartTroubleshootPendingPrompt().value(u"audio"_s).prompt.questionEN);
        model->answerPendingPrompt(u"audio"_s, false);
    }
    EXPECT_EQ(*result, std::optional(false));
    // Three listed lines become two names: the second Office Speakers is dropped, the quotes
    // around Headphones are removed, and the current output moves to the end.
    EXPECT_TRUE(logLines().contains(u"  ↪ Detected audio outputs: Headphones | Office Speakers"_s)) << logLines().join(u'\n').toStdString();
    // "Office Speakers" holds "=OFF" once upper-cased: the verdict lines still decide.
    QStringList switches;
    for (const TroubleshootCommandExecution& entry : model->smartTroubleshootCommandHistory().value(u"audio"_s)) {
        // The prefix "Switch output: " is 15 characters long, so mid(15) leaves the name. An entry
        // for a successful switch to Headphones becomes "Headphones ok".
        if (entry.titleEN.startsWith(u"Switch output: "_s)) switches.append(entry.titleEN.mid(15) + (entry.success ? u" ok"_s : u" ko"_s));
    }
    EXPECT_EQ(switches, (QStringList{u"Headphones ok"_s, u"Office Speakers ok"_s}));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.first().contains(u"\"Switch to Headphones\""_s));
}

TEST_F(AudioTrialTest, NoQuestionAfterASwitchWhoseTestSoundDidNotPlay) {
    QFile player(tools.filePath(u"afplay"_s));
    // Rewrites the player made by the fixture. The file already exists, so it keeps its execute
    // permission.
    player.open(QIODevice::WriteOnly | QIODevice::Truncate);
    player.write("#!/bin/sh\nexit 1\n");
    player.close();
    const DiagnosticStep step(u"S"_s, u"S"_s, u"x"_s, false, u"audio.output_route_user_check"_s);
    // No question is expected, so the coroutine can be run to its end here without anybody
    // answering.
    EXPECT_EQ(finish(model->smartTryAudioOutputs(u"audio"_s, step)), std::optional(false));
    EXPECT_FALSE(model->smartTroubleshootPendingPrompt().contains(u"audio"_s));
    // The switches work but the sound fails, so the trial goes on to the next output: two distinct
    // outputs give two messages.
    EXPECT_EQ(logLines().filter(u"The test sound could not be played"_s).size(), 2) << "once per output tried";
}

TEST_F(AudioTrialTest, AMissingToolIsLoggedInFrenchOnly) {
    TroubleshootModel::Sources sources;
    // An empty optional is the resolver's way of saying that the tool wasn't found. These new
    // sources replace the ones installed by the fixture.
    sources.resolveToolPath = [](const QString&, std::function<void(std::optional<QString>)> done) { done(std::nullopt); };
    useZsh(sources);
    const DiagnosticStep step(u"S"_s, u"S"_s, u"x"_s, false, u"audio.output_route_user_check"_s);
    EXPECT_EQ(finish(model->smartTryAudioOutputs(u"audio"_s, step)), std::optional(false));
    EXPECT_EQ(logLines(), QStringList{u"  ⚠ audiosel not found: automatic output switching unavailable."_s});
    // The trial must stop before it runs anything, so no command may appear in the history.
    EXPECT_TRUE(model->smartTroubleshootCommandHistory().isEmpty());
}

TEST(AudioOutputNameTest, NameBeforeTheFirstCommaWithoutQuotes) {
    // The cut comes at the first comma, even inside quotes. What is left, a quote followed by
    // Head, then loses its blanks and its quote.
    EXPECT_EQ(TroubleshootModel::normalizedAudioOutputName(u"  \"Head, phones\" "_s), u"Head"_s);
    EXPECT_EQ(TroubleshootModel::normalizedAudioOutputName(u"\"Headphones\",output,2,uid"_s), u"Headphones"_s);
    EXPECT_EQ(TroubleshootModel::normalizedAudioOutputName(u"Speakers"_s), u"Speakers"_s);
    EXPECT_EQ(TroubleshootModel::normalizedAudioOutputName(u"   "_s), QString());
}

// Running applications.

struct RunningAppsTest : ActionsTest {
    // Shared with the model, so a test can change the list after setup and the model sees the
    // change.
    std::shared_ptr<FakeRunningApplications> apps = std::make_shared<FakeRunningApplications>();
    QTemporaryDir home;
    RunningApplication listed(qint64 pid, const QString& name, const QString& desktopId) {
        RunningApplication app;
        app.pid = pid;
        // Gives each process its own start time, for instance 1010 for pid 10.
        app.startTime = 1000 + quint64(pid);
        app.name = name;
        app.displayName = name;
        // Carries the .desktop suffix, whereas the cache folders in the tests below are named
        // without it.
        app.desktopEntryId = desktopId + u".desktop"_s;
        app.regular = true;
        return app;
    }
    // The order matters: the list is filled first, then the sources are installed, and the refresh
    // at the end builds the rows from both.
    void useApps(const QList<RunningApplication>& list) {
        apps->setApplications(list);
        TroubleshootModel::Sources sources;
        // Uses the scripted runner of the fixture, not zsh, so a kill command is recorded and
        // answered without reaching a real process.
        sources.commandRunner = runner;
        sources.schedule = [](std::chrono::milliseconds, std::function<void()> resume) { resume(); };
        sources.isDryRun = [this] { return dryRun; };
        sources.policy = &policy;
        sources.runningApplications = [this] { return apps->list(); };
        sources.applications = apps;
        // The tests list pids 10 to 12, so none of their applications is taken for the program
        // itself.
        sources.ownProcessId = [] { return qint64(1); };
        // Keeps the cache tests inside a temporary folder and away from the real home directory.
        sources.homePath = [this] { return home.path(); };
        model->setSources(std::move(sources));
        model->refreshDiagnosticRunningApps();
    }
    DiagnosticRunningApp row(qint64 id) const {
        for (const DiagnosticRunningApp& r : model->diagnosticRunningApps()) {
            if (r.id == id) return r;
        }
        // Reached when no row has this id, for example after the application has gone. The caller
        // gets a default row, not an error.
        return {};
    }
};

TEST_F(RunningAppsTest, ProtectedRowsAreRefusedWithoutRunningAnything) {
    useApps({listed(10, u"Editor"_s, u"org.example.Editor"_s)});
    DiagnosticRunningAppList rows = model->diagnosticRunningApps();
    // Added to the rows by hand, since the fake list holds just the editor. No refresh may follow
    // before the check, or this row would be lost.
    rows.append(DiagnosticRunningApp(20, 20, u"Finder"_s, u"x.y"_s, std::nullopt, u"Active"_s, u"Running"_s, false, std::nullopt));
    model->setDiagnosticRunningApps(rows);
    model->forceQuitDiagnosticApp(20);
    // Checked without waiting: the refusal is written to the row during the call.
    EXPECT_EQ(row(20).statusEN, u"Protected app"_s);
    EXPECT_EQ(row(20).lastActionSucceeded, std::optional(false));
    EXPECT_FALSE(row(20).isBusy);
    EXPECT_TRUE(model->smartTroubleshootShellTimeline().isEmpty());
}

TEST_F(RunningAppsTest, AnAppGoneBeforeTheAttemptCountsAsClosedWithoutASignal) {
    policy.setSystem(CommandPolicy::System::other);
    useApps({listed(10, u"Editor"_s, u"org.example.Editor"_s)});
    // A success is prepared on purpose. The history would look fine even if the signal had been
    // sent, so the empty command list below is the real proof.
    runner->answers.insert(u"kill -TERM 10"_s, CommandResult{0, u"REPAIR=OK"_s, {}});
    model->forceQuitDiagnosticApp(10);
    EXPECT_TRUE(row(10).isBusy);
    // The application disappears after the request but before the event loop has run the attempt.
    apps->setApplications({});
    ASSERT_TRUE(waitUntil([&] { return model->diagnosticRunningApps().isEmpty(); }));
    // The process had already gone when the attempt checked it: nothing was sent.
    EXPECT_TRUE(runner->commands.isEmpty());
    const QList<TroubleshootCommandExecution> history = model->smartTroubleshootCommandHistory().value(u"applications"_s);
    ASSERT_EQ(history.size(), 1);
    EXPECT_TRUE(history.first().success);
}

// Follows the escalation to its end. TERM is sent with normal rights and answers KO, kill -9
// follows as administrator and answers KO as well, and the application stays in the list.
TEST_F(RunningAppsTest, AStubbornAppGetsTermThenKillAsAdministratorHere) {
    policy.setSystem(CommandPolicy::System::other);
    useApps({listed(10, u"Editor"_s, u"org.example.Editor"_s)});
    runner->answers.insert(u"kill -TERM 10"_s, CommandResult{0, u"REPAIR=KO"_s, {}});
    runner->answers.insert(u"kill -9 10"_s, CommandResult{0, u"REPAIR=KO"_s, {}});
    model->forceQuitDiagnosticApp(10);
    ASSERT_TRUE(waitUntil([&] { return !row(10).isBusy; }));
    EXPECT_EQ(runner->commands.size(), 2);  // no AppleScript on this system
    EXPECT_EQ(runner->adminFlags, (QList<bool>{false, true}));
    // One entry more than the commands that ran, so the history can't be used to count commands.
    EXPECT_EQ(model->smartTroubleshootCommandHistory().value(u"applications"_s).size(), 3);
    EXPECT_EQ(row(10).statusEN, u"Running"_s);  // the refresh rebuilt the row
}

struct CacheIdCase {
    // Becomes the last part of the test's name. GoogleTest accepts only letters, digits and
    // underscores there, and each name must be unique.
    const char* name;
    QString identifier;
    bool valid;
};

class CacheIdentifierTest : public testing::TestWithParam<CacheIdCase> {};

TEST_P(CacheIdentifierTest, OnlyPlainIdentifiersNameACacheFolder) {
    EXPECT_EQ(TroubleshootModel::isValidCacheIdentifier(GetParam().identifier), GetParam().valid);
}

// Dots, dashes and underscores are fine inside an identifier, but a leading dot, a slash, a quote,
// a blank or an empty text is refused. An identifier such as a/../../x would otherwise lead out of
// the cache folder.
INSTANTIATE_TEST_SUITE_P(Ids, CacheIdentifierTest,
                         testing::Values(CacheIdCase{"reverseDns", u"org.example.Editor"_s, true},
                                         CacheIdCase{"dashesAndUnderscores", u"my-app_2"_s, true},
                                         CacheIdCase{"parent", u".."_s, false}, CacheIdCase{"hidden", u".config"_s, false},
                                         CacheIdCase{"slash", u"a/../../x"_s, false}, CacheIdCase{"quote", u"a'b"_s, false},
                                         CacheIdCase{"space", u"a b"_s, false}, CacheIdCase{"empty", QString(), false}),
                         [](const testing::TestParamInfo<CacheIdCase>& info) { return std::string(info.param.name); });

TEST_F(RunningAppsTest, ClearCacheEmptiesOnlyRealFoldersUnderTheCacheRoots) {
    policy.setSystem(CommandPolicy::System::other);
    // One application for each case: a real cache folder, a link in its place, and no folder at
    // all.
    useApps({listed(10, u"Editor"_s, u"org.example.Editor"_s), listed(11, u"Linked"_s, u"org.example.Linked"_s),
             listed(12, u"Bare"_s, u"org.example.Bare"_s)});
    const QString cache = home.filePath(u".cache/org.example.Editor"_s);
    ASSERT_TRUE(QDir().mkpath(cache + u"/sub"_s));
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(cache + u"/sub/blob"_s).open(QIODevice::WriteOnly);
    QFile(cache + u"/.hidden"_s).open(QIODevice::WriteOnly);
    // A link in place of a cache folder is never followed.
    const QString outside = home.filePath(u"precious"_s);
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile(outside + u"/keep"_s).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside, home.filePath(u".cache/org.example.Linked"_s)));

    model->clearDiagnosticAppCache(10);
    model->clearDiagnosticAppCache(11);
    model->clearDiagnosticAppCache(12);
    // The three requests were made without waiting in between, so all three rows have to become
    // idle before any result is read.
    ASSERT_TRUE(waitUntil([&] { return !row(10).isBusy && !row(11).isBusy && !row(12).isBusy; }));
    EXPECT_EQ(row(10).statusEN, u"Cache cleared"_s);
    // The folder itself stays; its contents go, including the subfolder and the hidden file.
    EXPECT_TRUE(QDir(cache).exists());
    EXPECT_TRUE(QDir(cache).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // A link gets the same answer as a missing folder, and the file behind it must survive.
    EXPECT_EQ(row(11).statusEN, u"Cache not found"_s);
    EXPECT_TRUE(QFile::exists(outside + u"/keep"_s));
    EXPECT_EQ(row(12).statusEN, u"Cache not found"_s);
    EXPECT_EQ(row(12).lastActionSucceeded, std::optional(false));
}

TEST_F(RunningAppsTest, DryRunTouchesNoProcessAndNoCache) {
    dryRun = true;
    useApps({listed(10, u"Editor"_s, u"org.example.Editor"_s)});
    model->forceQuitDiagnosticApp(10);
    model->clearDiagnosticAppCache(10);
    // Nothing should happen, so a few rounds of events are processed to let any wrongly queued
    // work show itself.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(row(10).isBusy);
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_TRUE(apps->signalCalls().isEmpty());
    // One line for each of the two actions.
    EXPECT_EQ(log.size(), 2);
    EXPECT_TRUE(log.first().first.startsWith(u"[DRY-RUN] "_s));
}

// Restart.

TEST_F(ActionsTest, RestartCancelledConfirmedAndUnavailable) {
    model->requestMacRestart();
    EXPECT_TRUE(model->macRestartAlertPresented());
    EXPECT_EQ(model->macRestartAlertTitle(), u"Confirm restart"_s);
    model->confirmMacRestart(false);
    EXPECT_EQ(logLines(), QStringList{u"Restart cancelled by user."_s});

    // Cleared before each scenario, so that the positions and counts below refer to that scenario
    // alone.
    log.clear();
    model->requestMacRestart();
    model->confirmMacRestart(true);
    ASSERT_TRUE(waitUntil([&] { return log.size() >= 2; }));
    EXPECT_EQ(log.at(0).first, u"Requesting computer restart…"_s);
    // No restart operation has been set by this test yet, so the second line is an error.
    EXPECT_TRUE(log.at(1).second);

    log.clear();
    int asked = 0;
    TroubleshootModel::Operations operations;
    // Counts the requests and reports success at once, so the confirmed path runs without
    // restarting the computer.
    operations.restartComputer = [&asked](std::function<void(bool, QString)> done) {
        ++asked;
        done(true, {});
    };
    model->setOperations(operations);
    model->requestMacRestart();
    model->confirmMacRestart(true);
    ASSERT_TRUE(waitUntil([&] { return log.size() >= 2; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(logLines(), (QStringList{u"Requesting computer restart…"_s, u"Restart requested."_s}));

    log.clear();
    dryRun = true;
    model->requestMacRestart();
    model->confirmMacRestart(true);
    ASSERT_TRUE(waitUntil([&] { return log.size() >= 2; }));
    // Still one from the scenario before: a dry run logs its line but doesn't call the operation.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(log.at(1).first.startsWith(u"[DRY-RUN] "_s));
}

}  // namespace

namespace {

TEST(AudioScriptTest, AnOutputNameWithQuotesReachesTheToolUnchanged) {
    QTemporaryDir tools;
    const QString tool = tools.filePath(u"sel"_s);
    QFile file(tool);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The tool stores its second argument exactly as received. Since printf '%s' adds no newline,
    // the file can be compared with the name directly.
    file.write("#!/bin/sh\nSTATE=\"$(dirname \"$0\")/current\"\n"
               "case \"$1\" in -s) printf '%s' \"$2\" > \"$STATE\" ;; -c) cat \"$STATE\" ;; esac\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString name = u"Bob's \"Buds\" $(touch PWNED)"_s;
    const CommandResult switched = runUnderZsh(TroubleshootModel::audioOutputSwitchScript(tool, name));
    QFile state(tools.filePath(u"current"_s));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(state.readAll()), name);
    EXPECT_TRUE(TroubleshootModel::hasMarkerLine(switched.output, u"CHECK=OK"_s)) << switched.output.toStdString();
    EXPECT_FALSE(QFile::exists(tools.filePath(u"PWNED"_s)));
}

}  // namespace
