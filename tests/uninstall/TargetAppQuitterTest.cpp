// Quitting an application before its removal: the stages, their waits and who is signalled.
#include "Velmoras/uninstall/UninstallerModel.h"
#include "Velmoras/uninstall/engine/TargetAppQuitter.h"
#include "tests/support/FakeRunningApplications.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using Call = FakeRunningApplications::SignalCall;

// A clock that only moves when the next scheduled body runs.
class ManualTimeline {
public:
    void schedule(int delayMs, std::function<void()> body) { queue_.emplace(std::make_pair(now_ + delayMs, seq_++), std::move(body)); }
    qint64 now() const { return now_; }
    // Runs every scheduled body in time order (also those scheduled meanwhile).
    void runAll() {
        while (!queue_.empty()) {
            auto first = queue_.begin();
            now_ = first->first.first;
            std::function<void()> body = std::move(first->second);
            queue_.erase(first);
            body();
        }
    }

private:
    std::map<std::pair<qint64, int>, std::function<void()>> queue_;
    qint64 now_ = 0;
    int seq_ = 0;
};

RunningApplication process(qint64 pid, QString name, QString executable, bool regular = true, quint64 start = 100) {
    RunningApplication app;
    app.pid = pid;
    app.startTime = start;
    app.name = name;
    app.displayName = name;
    app.executablePath = std::move(executable);
    app.regular = regular;
    return app;
}

InstalledApp editorApp(QString path = u"/opt/editor"_s) {
    InstalledApp app;
    app.id = u"editor"_s;
    app.name = u"Editor"_s;
    app.path = std::move(path);
    app.bundleID = u"org.example.Editor"_s;
    return app;
}

class TargetAppQuitterTest : public ::testing::Test {
protected:
    TargetAppQuitterEnvironment environment() {
        TargetAppQuitterEnvironment env;
        env.applications = fake;
        env.schedule = [this](int ms, std::function<void()> body) { timeline.schedule(ms, std::move(body)); };
        env.nowMs = [this] { return timeline.now(); };
        env.excludedPids = {1, 4242};
        env.ownExecutablePath = u"/usr/bin/velmoras"_s;
        if (useScript)
            env.runScript = [this](const QString& script, std::function<void()> done) {
                scripts.append(script);
                timeline.schedule(350, std::move(done));
            };
        return env;
    }
    // Quits and runs the timeline; gives the time it took (ms).
    qint64 quit(const InstalledApp& app) {
        bool done = false;
        TargetAppQuitter::quit(app, environment(), [&done] { done = true; });
        timeline.runAll();
        EXPECT_TRUE(done);
        return timeline.now();
    }

    std::shared_ptr<FakeRunningApplications> fake = std::make_shared<FakeRunningApplications>();
    ManualTimeline timeline;
    bool useScript = false;
    QStringList scripts;
};

TEST_F(TargetAppQuitterTest, NotRunningIsLeftAlone) {
    fake->setApplications({process(10, u"Other"_s, u"/usr/bin/other"_s)});
    EXPECT_EQ(quit(editorApp()), 0);
    EXPECT_TRUE(fake->signalCalls().isEmpty());
}

TEST_F(TargetAppQuitterTest, PoliteQuitIsEnoughForAnApplicationThatListens) {
    fake->setApplications({process(10, u"Editor"_s, u"/opt/editor/bin/editor"_s), process(11, u"helper"_s, u"/opt/editor/lib/helper"_s, false)});
    quit(editorApp());
    // Both processes of the application asked, nothing forced.
    EXPECT_EQ(fake->signalCalls(), (QList<Call>{{10, 100, false}, {11, 100, false}}));
}

TEST_F(TargetAppQuitterTest, ForcedQuitFollowsAnIgnoredRequest) {
    fake->setApplications({process(10, u"Editor"_s, u"/opt/editor/bin/editor"_s)});
    fake->setIgnoresTerminate(10);
    const qint64 elapsed = quit(editorApp());
    EXPECT_EQ(fake->signalCalls(), (QList<Call>{{10, 100, false}, {10, 100, true}}));
    EXPECT_GE(elapsed, 1600);
    EXPECT_LT(elapsed, 1600 + 1200);
}

TEST_F(TargetAppQuitterTest, EveryStageRunsWhenThePidBelongsToAnotherProcessNow) {
    // The listed record is stale: every signal is refused as "replaced", nothing leaves the list.
    fake->setApplications({process(10, u"Editor"_s, u"/opt/editor/bin/editor"_s)});
    fake->setSignalResult(10, RunningApplicationSignalResult::replaced);
    const qint64 elapsed = quit(editorApp());
    // Polite, forced, TERM then KILL by pid, and the last stage by executable inside the folder.
    const QList<Call> calls = fake->signalCalls();
    ASSERT_EQ(calls.size(), 6);
    EXPECT_EQ(calls.at(4), (Call{10, 100, false}));
    EXPECT_EQ(calls.at(5), (Call{10, 100, true}));
    // Each wait ends at the first poll (every 140 ms) at or after its time.
    EXPECT_GE(elapsed, 1600 + 1200 + 350 + 900 + 350 + 800);
    EXPECT_LT(elapsed, 1600 + 1200 + 350 + 900 + 350 + 800 + 4 * 140);
}

TEST_F(TargetAppQuitterTest, ThisProgramAndItsParentsAreNeverSignalled) {
    // Our own process is named like the target: it counts as running, but only the other matches.
    fake->setApplications({process(4242, u"Editor"_s, u"/opt/editor/bin/editor"_s)});
    quit(editorApp());
    EXPECT_TRUE(fake->signalCalls().isEmpty());
}

TEST_F(TargetAppQuitterTest, LastStageIsSkippedForAFolderHoldingThisProgram) {
    // A process inside the folder that never goes: the stages by instance signal it, the last
    // stage (by path) does not run.
    fake->setApplications({process(4242, u"Editor"_s, u"/usr/bin/velmoras"_s), process(77, u"tool"_s, u"/usr/bin/tool"_s, false)});
    fake->setSignalResult(77, RunningApplicationSignalResult::replaced);
    quit(editorApp(u"/usr/bin"_s));
    EXPECT_EQ(fake->signalCalls(), (QList<Call>{{77, 100, false}, {77, 100, true}, {77, 100, false}, {77, 100, true}}));
}

TEST_F(TargetAppQuitterTest, MacOSLastStageRunsThePathScriptWithTheStandardisedPath) {
    useScript = true;
    fake->setApplications({process(4242, u"Editor"_s, u"/x/y"_s)});
    quit(editorApp(u"/Applications/It's.app/"_s));
    ASSERT_EQ(scripts.size(), 1);
    EXPECT_EQ(scripts[0], u"/usr/bin/pkill -TERM -f -- '/Applications/It'\"'\"'s.app' 2>/dev/null || true\nsleep 0.35\n"
                          u"/usr/bin/pkill -KILL -f -- '/Applications/It'\"'\"'s.app' 2>/dev/null || true"_s);
}

TEST(TargetAppQuitterPathTest, PatternKillNeedsTwoComponentsAndSparesThisProgram) {
    EXPECT_FALSE(TargetAppQuitter::mayKillByPath(u"/Applications"_s, u"/usr/bin/velmoras"_s));
    EXPECT_FALSE(TargetAppQuitter::mayKillByPath(u"/"_s, u"/usr/bin/velmoras"_s));
    EXPECT_TRUE(TargetAppQuitter::mayKillByPath(u"/Applications/Editor.app"_s, u"/usr/bin/velmoras"_s));
    EXPECT_FALSE(TargetAppQuitter::mayKillByPath(u"/opt/velmoras"_s, u"/opt/velmoras/bin/velmoras"_s));
    EXPECT_TRUE(TargetAppQuitter::mayKillByPath(u"/opt/velmora"_s, u"/opt/velmoras/bin/velmoras"_s));
}

TEST(RunningTargetAppsTest, IdentityAndMatchingRules) {
    RunningApplication flatpak = process(20, u"Calculator"_s, u"/app/bin/calc"_s);
    flatpak.flatpakAppId = u"org.gnome.Calculator"_s;
    RunningApplication agent = process(21, u"Agent"_s, u"/usr/lib/agent"_s, false);
    agent.desktopEntryId = u"org.example.Agent.desktop"_s;
    const RunningAppIdentitySets sets = runningAppIdentitySets({flatpak, agent});
    EXPECT_EQ(sets.bundleIDs, QSet<QString>{u"org.gnome.calculator"_s});
    EXPECT_EQ(sets.names, QSet<QString>{u"calculator"_s});

    InstalledApp app;
    app.bundleID = u" ORG.GNOME.Calculator "_s;
    EXPECT_TRUE(isInstalledAppRunning(app, sets));
    app.bundleID = u"homebrew.formula.calculator"_s;
    EXPECT_FALSE(isInstalledAppRunning(app, sets));
    app.name = u"Calculator"_s;
    EXPECT_TRUE(isInstalledAppRunning(app, sets));

    // An executable equal to the target path does not count; one inside it does.
    InstalledApp tool;
    tool.path = u"/usr/lib/agent"_s;
    EXPECT_TRUE(runningApplicationsForApp(tool, {agent}, {}).isEmpty());
    tool.path = u"/usr/lib/"_s;
    EXPECT_EQ(runningApplicationsForApp(tool, {agent}, {}).size(), 1);
    EXPECT_TRUE(runningApplicationsForApp(tool, {agent}, {21}).isEmpty());
}

TEST(UninstallerQuitTest, DryRunLeavesTheApplicationRunning) {
    UninstallerModel model{FeatureContext{}};
    auto fake = std::make_shared<FakeRunningApplications>();
    fake->setApplications({process(10, u"Editor"_s, u"/opt/editor/bin/editor"_s)});
    UninstallerModel::QuitOperations operations;
    operations.dryRun = [] { return true; };
    operations.applications = fake;
    model.setQuitOperations(operations);
    bool done = false;
    model.quitTargetApp(editorApp(), [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(fake->signalCalls().isEmpty());
    EXPECT_TRUE(model.isInstalledAppRunning(editorApp(), model.runningAppIdentitySets()));
}

}  // namespace
}  // namespace velmoras
