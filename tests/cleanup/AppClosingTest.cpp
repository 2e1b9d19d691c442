/*
 * Tests the step that asks running applications to quit before their files are cleaned. A harness
 * supplies a cleaning run with a fake list of applications, a log that is kept, and a sleep that
 * just counts. Its close method turns categories into a selection and calls the closing step
 * alone, so nothing is deleted. The tests then read back the signals sent, the lines logged and
 * the pauses taken. The last test skips the harness and calls the matching functions directly.
 */
#include "Velmoras/cleanup/engine/AppClosing.h"
#include "Velmoras/cleanup/engine/CleaningRun.h"
#include "Velmoras/model/Localized.h"

#include "tests/support/FakeRunningApplications.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

RunningApplication desktopApp(qint64 pid, const QString& name, const QString& desktopId, quint64 start = 100) {
    RunningApplication app;
    app.pid = pid;
    app.startTime = start;
    // The name is stored in lower case and the display name as given; the log lines show the
    // latter.
    app.name = name.toLower();
    app.displayName = name;
    app.desktopEntryId = desktopId;
    return app;
}

struct ClosingHarness {
    // Shared with the run's environment, so a test can set the applications beforehand and read
    // the recorded signals afterwards.
    std::shared_ptr<FakeRunningApplications> apps = std::make_shared<FakeRunningApplications>();
    QList<std::pair<QString, bool>> lines;
    int sleeps = 0;
    bool cancelled = false;

    CleaningRunEnvironment environment() {
        CleaningRunEnvironment env;
        // The callbacks hold a pointer to this harness, so it must outlive the run that uses them.
        env.log = [this](const QString& line, bool error) { lines.append({line, error}); };
        env.publish = [](double, const QString&, double) {};
        env.isCancelled = [this] { return cancelled; };
        env.sleep = [this](double) { ++sleeps; };
        env.applications = apps;
        // The same pid as the entry marked as this application in the matching test below.
        env.ownPid = 10;
        env.ownBundleIdentifier = u"com.velmoras"_s;
        return env;
    }
    void close(const QList<ScanCategory>& categories) {
        QList<CleaningSelectionEntry> selection;
        for (ScanCategory c : categories) selection.append({u"/nowhere/"_s + rawValue(c), 1, c, std::nullopt});
        CleaningRun run(selection, false, environment());
        run.closeAppsBeforeCleaning();
    }
};

TEST(AppClosingTest, CategoriesWithoutTargetsListNothing) {
    ClosingHarness h;
    h.apps->setApplications({desktopApp(20, u"Firefox"_s, u"org.mozilla.firefox.desktop"_s)});
    h.close({ScanCategory::userCaches, ScanCategory::downloads});
    // Firefox is running, but neither category has applications to close, so the list is not even
    // asked for.
    EXPECT_EQ(h.apps->listCount(), 0);
    EXPECT_TRUE(h.lines.isEmpty());
}

TEST(AppClosingTest, MatchingApplicationsAreAskedToQuitByTheirListedProcess) {
    ClosingHarness h;
    RunningApplication helper;  // a background process with a matching name: never a target
    helper.pid = 30;
    helper.name = u"slack"_s;
    // Slack matches by name. Web matches by its desktop entry alone. The entry with pid 10 is
    // called Firefox and is still left out, as it is the run's own process. Editor matches
    // nothing.
    h.apps->setApplications({desktopApp(20, u"Slack"_s, u"com.slack.Slack.desktop"_s),
                             desktopApp(21, u"Web"_s, u"org.mozilla.firefox.desktop"_s),
                             desktopApp(10, u"Firefox"_s, u"velmoras.desktop"_s),  // this application
                             helper, desktopApp(22, u"Editor"_s, u"org.gnome.TextEditor.desktop"_s)});
    h.close({ScanCategory::appCaches});
    const QList<FakeRunningApplications::SignalCall> calls = h.apps->signalCalls();
    ASSERT_EQ(calls.size(), 2);
    // The start time goes with the pid because the system can give a pid to another process later.
    // The false means an ordinary request to quit, not a forced one.
    EXPECT_EQ(calls[0], (FakeRunningApplications::SignalCall{20, 100, false}));
    EXPECT_EQ(calls[1], (FakeRunningApplications::SignalCall{21, 100, false}));
    ASSERT_EQ(h.lines.size(), 1);  // both quit: no "still open" line
    EXPECT_EQ(h.lines.first().first, pickLocalized(u"Fermeture ciblée des apps avant nettoyage: "_s,
                                                   u"Targeted app close before cleanup: "_s) + u"Slack, Web"_s);
}

TEST(AppClosingTest, ApplicationThatStaysIsReportedAfterTwelvePauses) {
    ClosingHarness h;
    h.apps->setApplications({desktopApp(20, u"Zoom"_s, u"us.zoom.Zoom.desktop"_s)});
    h.apps->setIgnoresTerminate(20);
    h.close({ScanCategory::appCaches});
    // The application never leaves, so the wait runs to its limit. The counted sleeps return at
    // once, which keeps the test fast.
    EXPECT_EQ(h.sleeps, 12);
    ASSERT_EQ(h.lines.size(), 2);
    EXPECT_EQ(h.lines[1].first, pickLocalized(u"Certaines apps sont toujours ouvertes (fichiers potentiellement verrouillés): "_s,
                                              u"Some apps are still open (some files may remain locked): "_s) + u"Zoom"_s);
    EXPECT_TRUE(h.lines[1].second);
    // Staying open does not lead to a forced kill: the run reports the application and leaves it
    // running.
    for (const auto& call : h.apps->signalCalls()) EXPECT_FALSE(call.forced);
}

TEST(AppClosingTest, FlatpakIdCountsAsTheBundleIdentifier) {
    RunningApplication app = desktopApp(40, u"Anything"_s, u"whatever.desktop"_s);
    app.flatpakAppId = u"com.brave.Browser"_s;
    const auto targets = appclosing::runningCleanupTargetApps({app}, appclosing::cleanupAppsToClose({ScanCategory::browserCaches}),
                                                              1, {});
    ASSERT_EQ(targets.size(), 1);
    // Neither the name nor the desktop entry points to a browser, so the match comes from the
    // Flatpak id, which is given back in lower case.
    EXPECT_EQ(targets.first().bundleId, u"com.brave.browser"_s);
    EXPECT_EQ(targets.first().name, u"anything"_s);
}

}  // namespace
