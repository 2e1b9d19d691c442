/*
 * Exercises three things: the log panel with its quick diagnostic, the geometry rules of the main
 * window, and the settings that outlive a ContentView. The panel tests start a run through QML or
 * directly on the view, then compare the log lines and the commands recorded by the view model.
 * Log entries pass through a pending queue, so a test waits for that queue or flushes it before
 * reading them. The frame and settings tests share SettingsStore::standard(), and those that
 * expect defaults need their keys absent at the start.
 */
#include "tests/support/QmlTestHelper.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/actions/engine/catalog/QuickDiagnostic.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/ui/MainWindowDefaultsKeys.h"
#include "Velmoras/ui/MainWindowFrameKeeper.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

#include "Velmoras/core/shell/CommandPolicy.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Members are destroyed in reverse order, so the QML helper goes first and the view model last.
// Keep that order: the QML context holds a pointer to the view, and the view is attached to the
// view model.
class LogPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.setViewModel(vm.get());
        qml.setContextObject(u"testView"_s, &view);
    }
    // Reads the model's entries rather than the QML rows, so the result doesn't depend on which
    // rows the list has created.
    QStringList shownLines() const {
        QStringList shown;
        for (const LogEntry& e : vm->general()->logModel()->entries()) shown.append(e.line);
        return shown;
    }
    RecordingViewModel vm;
    ContentView view;
    QmlTestHelper qml;
};

TEST_F(LogPanelTest, ShowsEmptyStateRowsAndRunsTheQuickDiagnostic) {
    // In a dry run the command line is logged but not executed, which makes the exact log
    // predictable.
    vm->general()->setDryRun(true);
    vm->language()->setAppLanguage(AppLanguage::french);
    vm->general()->clearLogs();
    auto panel = qml.createFromSource("import QtQuick\nimport Velmoras.Actions\nLogPanel { width: 600; height: 400; view: testView }\n");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(findByObjectName(panel.get(), u"logEmptyState"_s)->property("visible").toBool());
    EXPECT_FALSE(findByObjectName(panel.get(), u"runningBadge"_s)->property("visible").toBool());

    // Emits the signal directly, without mouse delivery. The run is already marked as started when
    // the call returns, so the busy state can be checked before any event is processed.
    QMetaObject::invokeMethod(findByObjectName(panel.get(), u"quickDiagnosticButton"_s), "clicked");
    EXPECT_TRUE(vm->general()->isRunning());
    EXPECT_TRUE(findByObjectName(panel.get(), u"runningBadge"_s)->property("visible").toBool());
    EXPECT_FALSE(findByObjectName(panel.get(), u"quickDiagnosticButton"_s)->property("enabled").toBool());
    EXPECT_TRUE(findByObjectName(panel.get(), u"clearLogsButton"_s)->property("enabled").toBool());
    // The end of the run alone isn't enough: the last lines may still be queued, and the model
    // would then hold fewer than the four expected.
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning() && vm->general()->pendingLogEntries.isEmpty(); }));
    QmlTestHelper::processEvents();
    const QString line = ContentView::quickDiagnosticCommandForThisSystem();
    EXPECT_TRUE(line.endsWith(u"echo 'Aucune batterie'"_s)) << "a French window's run says it in French";
    EXPECT_EQ(shownLines(), (QStringList{u"=== Diagnostic rapide ==="_s, line, u"[DRY-RUN] "_s + line, u"Terminé: Diagnostic rapide"_s}));
    EXPECT_TRUE(vm.commands.isEmpty()) << "a dry run runs nothing";
    EXPECT_EQ(findByObjectName(panel.get(), u"logList"_s)->property("count").toInt(), 4);
    // Each row's line starts after its time, whatever the time's length in this locale.
    QmlTestHelper::processEvents();
    // Walks the visual tree, where the list's rows live. Each row adds one time and one line in
    // the same order, so equal indexes belong to the same row.
    QList<QQuickItem*> times, rowLines;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == u"logTime"_s) times.append(item);
        if (item->objectName() == u"logLine"_s) rowLines.append(item);
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(qobject_cast<QQuickItem*>(findByObjectName(panel.get(), u"logList"_s)));
    ASSERT_FALSE(times.isEmpty());
    ASSERT_EQ(times.size(), rowLines.size());
    // The implicit width is what the text needs, not what it was given, so a time squeezed into a
    // narrow column fails here too. The 4 is the smallest gap accepted.
    for (qsizetype i = 0; i < times.size(); ++i)
        EXPECT_GE(rowLines.at(i)->x(), times.at(i)->x() + times.at(i)->implicitWidth() + 4) << times.at(i)->property("text").toString().toStdString();
    EXPECT_FALSE(findByObjectName(panel.get(), u"logEmptyState"_s)->property("visible").toBool())
        << findByObjectName(panel.get(), u"logList"_s)->property("count").toInt();

    QMetaObject::invokeMethod(findByObjectName(panel.get(), u"clearLogsButton"_s), "clicked");
    EXPECT_EQ(vm->general()->logModel()->count(), 0);
    EXPECT_TRUE(vm->general()->logs().isEmpty());
    EXPECT_TRUE(findByObjectName(panel.get(), u"logEmptyState"_s)->property("visible").toBool());
}

TEST_F(LogPanelTest, LiveQuickDiagnosticRunsAsTheUserWithTheLineOfEachSystem) {
    // Each system runs the line of its own table.
    view.runQuickDiagnostic();
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); }));
    EXPECT_EQ(vm.commands, QStringList{u"user: "_s + catalog::quickDiagnosticLinuxCommand(false)});
    EXPECT_TRUE(vm.commands.constFirst().endsWith(u"echo 'No battery'"_s)) << "an English window's run says it in English";
    EXPECT_EQ(vm.newLogLines().constLast(), u"Completed: Quick diagnostic"_s);
    // Emptied so that the next comparison sees the second run's command alone.
    vm.commands.clear();

    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    view.runQuickDiagnostic();
    ASSERT_TRUE(waitUntil([this] { return !vm->general()->isRunning(); }));
    EXPECT_EQ(vm.commands, QStringList{u"user: "_s + catalog::quickDiagnosticCommand()});
    EXPECT_EQ(vm.newLogLines().constLast(), u"Completed: Quick diagnostic"_s);
}

TEST_F(LogPanelTest, QuickDiagnosticRefusedWhileRunning) {
    // Sets the flag by hand, so the refusal is tested with no real run in progress.
    vm->general()->setIsRunning(true);
    view.runQuickDiagnostic();
    vm->general()->flushPendingLogEntries();
    ASSERT_EQ(vm.newLogLines(), QStringList{u"An execution is already running."_s});
    EXPECT_TRUE(vm->general()->logs().constLast().isError);
    // Lets a start that was deferred to the event loop show itself before the command list is
    // checked.
    runOneMainTurn();
    EXPECT_TRUE(vm.commands.isEmpty());
}

TEST(FrameKeeperTest, TextFormRoundTripsWithBottomLeftOrigin) {
    const QRect frame(100, 50, 1200, 800);
    // The stored y is measured from the bottom of the screen to the window's lower edge: 1080 -
    // (50 + 800) = 230. Parsing reverses it: 1080 - 230 - 800 = 50.
    const QString text = MainWindowFrameKeeper::frameText(frame, 1080);
    EXPECT_EQ(text, u"{{100, 230}, {1200, 800}}"_s);
    EXPECT_EQ(MainWindowFrameKeeper::parseFrameText(text, 1080), frame);
    // Fractions are rounded: 10.5 gives 11 and 1000.4 gives 1000, while y becomes 1000 - 20 - 700
    // = 280.
    EXPECT_EQ(MainWindowFrameKeeper::parseFrameText(u"{{10.5, 20}, {1000.4, 700}}"_s, 1000), QRect(11, 280, 1000, 700));
    EXPECT_FALSE(MainWindowFrameKeeper::parseFrameText(u"garbage"_s, 1000));
    EXPECT_FALSE(MainWindowFrameKeeper::parseFrameText(u"{{1, 2}, {-3, 4}}"_s, 1000));
    EXPECT_FALSE(MainWindowFrameKeeper::parseFrameText(u"{{1e9, 2}, {3, 4}}"_s, 1000));
}

TEST(FrameKeeperTest, SavedFrameIsFittedIntoTheVisibleArea) {
    const QRect visible(0, 25, 1440, 875);
    // A frame larger than the area is first cut to 1440 by 875, which leaves only the area's own
    // corner for it.
    EXPECT_EQ(MainWindowFrameKeeper::fittedFrame(QRect(300, 100, 1600, 1000), visible), QRect(0, 25, 1440, 875));
    // A frame that fits keeps its size and is only moved, here from x = -200 to 0.
    EXPECT_EQ(MainWindowFrameKeeper::fittedFrame(QRect(-200, 100, 1000, 700), visible), QRect(0, 100, 1000, 700));
    // Three quarters of 1024 by 700 would be 768 by 525, so the 860 by 660 floor applies, centred:
    // (1024 - 860) / 2 = 82 and (700 - 660) / 2 = 20.
    EXPECT_EQ(MainWindowFrameKeeper::defaultFrame(QRect(0, 0, 1024, 700)), QRect(82, 20, 860, 660));
    // Large enough for the three-quarter rule: 1500 by 900, with margins of 250 and 150.
    EXPECT_EQ(MainWindowFrameKeeper::defaultFrame(QRect(0, 0, 2000, 1200)), QRect(250, 150, 1500, 900));
}

TEST(FrameKeeperTest, MovesSaveOnceAfterTheDebounceAndClosingSavesAtOnce) {
    QQuickWindow window;
    MainWindowFrameKeeper keeper(&window);
    // Replaces the real screen with a fixed one, so the expected numbers hold on any machine. The
    // second argument is the height used to flip y.
    keeper.setScreenOverride(QRect(0, 0, 1440, 900), 900);
    keeper.configure();
    // No saved frame: the default one, which is not saved by itself.
    EXPECT_EQ(window.geometry(), QRect(180, 112, 1080, 675));
    EXPECT_EQ(window.title(), u"Velmoras"_s);
    EXPECT_EQ(window.minimumSize(), QSize(920, 640));
    EXPECT_FALSE(SettingsStore::standard().contains(mainWindowFrameDefaultsKey));
    EXPECT_FALSE(keeper.hasPendingSave());
    // Two moves within one debounce period: only the last, with x = 50, must reach the store.
    window.setGeometry(QRect(40, 60, 1000, 700));
    window.setGeometry(QRect(50, 60, 1000, 700));
    EXPECT_TRUE(keeper.hasPendingSave());
    EXPECT_FALSE(SettingsStore::standard().contains(mainWindowFrameDefaultsKey));
    ASSERT_TRUE(waitUntil([&keeper] { return !keeper.hasPendingSave(); }));
    const std::optional<QString> saved = SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey);
    ASSERT_TRUE(saved);
    const auto rect = MainWindowFrameKeeper::parseFrameText(*saved, 900);
    EXPECT_EQ(rect, QRect(50, 60, 1000, 700));

    // Too small: not saved. Then a resize followed by closing stores the closing frame now.
    window.setGeometry(QRect(50, 60, 800, 600));
    ASSERT_TRUE(waitUntil([&keeper] { return !keeper.hasPendingSave(); }));
    EXPECT_EQ(SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey), saved);
    // Reaching below the visible area by more than 2 points: not saved either.
    window.setGeometry(QRect(50, 300, 1000, 700));
    ASSERT_TRUE(waitUntil([&keeper] { return !keeper.hasPendingSave(); }));
    EXPECT_EQ(SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey), saved);
    window.setGeometry(QRect(60, 70, 1100, 720));
    // Stores the frame without waiting for the debounce and cancels the pending save.
    keeper.saveFrame(true);
    EXPECT_FALSE(keeper.hasPendingSave());
    EXPECT_EQ(MainWindowFrameKeeper::parseFrameText(*SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey),
                                                    900),
              QRect(60, 70, 1100, 720));
}

TEST(FrameKeeperTest, SavedFrameIsRestoredInsideTheScreen) {
    // In window coordinates this is y = 900 - 100 - 700 = 100, and x = -300 is pulled back to 0.
    SettingsStore::standard().setString(mainWindowFrameDefaultsKey, u"{{-300, 100}, {1000, 700}}"_s);
    QQuickWindow window;
    MainWindowFrameKeeper keeper(&window);
    keeper.setScreenOverride(QRect(0, 0, 1440, 900), 900);
    keeper.configure();
    // Where the platform places windows itself, the position isn't the keeper's to decide, so only
    // the size is checked.
    if (MainWindowFrameKeeper::platformPlacesWindows()) EXPECT_EQ(window.size(), QSize(1000, 700));
    else EXPECT_EQ(window.geometry(), QRect(0, 100, 1000, 700));
    // A stored frame below the minimum is ignored for the default one.
    SettingsStore::standard().setString(mainWindowFrameDefaultsKey, u"{{0, 0}, {900, 700}}"_s);
    QQuickWindow other;
    MainWindowFrameKeeper otherKeeper(&other);
    otherKeeper.setScreenOverride(QRect(0, 0, 1024, 700), 700);
    otherKeeper.configure();
    EXPECT_EQ(other.geometry(), QRect(82, 20, 860, 660));
}

TEST(StoredSettingsTest, FirstLaunchDefaultsAndStoredValues) {
    {
        // The inner scope destroys this view before the next is built, so the later values can
        // only come from the store.
        ContentView view;
        EXPECT_DOUBLE_EQ(view.storedConsoleWidth(), 420);
        EXPECT_DOUBLE_EQ(view.storedUninstallListWidth(), 280);
        EXPECT_TRUE(view.documentProtectionTouchIDEnabled());
        EXPECT_FALSE(view.eulaAccepted());
        EXPECT_EQ(view.activeTabRaw(), u"scan"_s);
        view.setStoredConsoleWidth(512);
        view.setDocumentProtectionTouchIDEnabled(false);
    }
    // Written straight to the store, which shows that a new view reads the acceptance from this
    // key.
    SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, true);
    ContentView again;
    EXPECT_DOUBLE_EQ(again.storedConsoleWidth(), 512);
    EXPECT_FALSE(again.documentProtectionTouchIDEnabled());
    EXPECT_TRUE(again.eulaAccepted());
}

}  // namespace
