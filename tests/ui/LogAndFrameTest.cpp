#include "tests/support/QmlTestHelper.h"
#include "tests/ui/RecordingMainWindowModel.h"

#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/ui/LogListModel.h"
#include "Velmoras/ui/MainWindowDefaultsKeys.h"
#include "Velmoras/ui/MainWindowFrameKeeper.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

ShellLogEntryList lines(int from, int count) {
    ShellLogEntryList out;
    for (int i = 0; i < count; ++i) out.append(ShellLogEntry{QUuid::createUuid(), QDateTime::currentDateTime(), QString::number(from + i), false});
    return out;
}

TEST(LogListModelTest, KeepsTheLastFiveThousandLines) {
    LogListModel model;
    model.append(lines(0, 4990));
    model.append(lines(4990, 30));
    ASSERT_EQ(model.count(), 5000);
    EXPECT_EQ(model.entries().constFirst().line, u"20"_s);
    EXPECT_EQ(model.entries().constLast().line, u"5019"_s);
    model.append(lines(6000, 7000));
    ASSERT_EQ(model.count(), 5000);
    EXPECT_EQ(model.entries().constFirst().line, u"8000"_s);
}

TEST(LogListModelTest, SyncAppliesTrimmedHeadAndNewTail) {
    LogListModel model;
    ShellLogEntryList journal = lines(0, 10);
    model.sync(journal);
    int inserted = 0, removed = 0, resets = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    journal.append(lines(10, 3));
    journal.remove(0, 2);
    model.sync(journal);
    EXPECT_EQ(model.entries(), journal);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(resets, 0);
    model.sync(lines(50, 2));
    EXPECT_EQ(resets, 1);
    model.sync({});
    EXPECT_EQ(model.count(), 0);
}

TEST(LogListModelTest, LineStylesTakeTheFirstMatchingRule) {
    auto style = [](const QString& line, bool error) { return LogListModel::lineStyle(ShellLogEntry{{}, {}, line, error}); };
    EXPECT_EQ(style(u"=== Section ==="_s, true), u"section"_s);
    EXPECT_EQ(style(u"[DRY-RUN] rm -rf x"_s, true), u"error"_s);
    EXPECT_EQ(style(u"[DRY-RUN] ls"_s, false), u"dryRun"_s);
    EXPECT_EQ(style(u"✓ done"_s, false), u"success"_s);
    EXPECT_EQ(style(u"OK"_s, false), u"success"_s);
    EXPECT_EQ(style(u"plain"_s, false), u"plain"_s);
}

TEST(LogPanelTest, ShowsEmptyStateRowsAndRunsTheQuickDiagnostic) {
    RecordingMainWindowModel model;
    model.setDryRun(true);
    model.setAppLanguage(u"french"_s);
    QmlTestHelper qml;
    ContentView view;
    view.setModel(&model);
    qml.setContextObject(u"testView"_s, &view);
    auto panel = qml.createFromSource("import QtQuick\nimport Velmoras.Ui\nLogPanel { width: 600; height: 400; view: testView }\n");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(findByObjectName(panel.get(), u"logEmptyState"_s)->property("visible").toBool());
    EXPECT_FALSE(findByObjectName(panel.get(), u"runningBadge"_s)->property("visible").toBool());

    QMetaObject::invokeMethod(findByObjectName(panel.get(), u"quickDiagnosticButton"_s), "clicked");
    EXPECT_TRUE(model.isRunning());
    EXPECT_TRUE(findByObjectName(panel.get(), u"runningBadge"_s)->property("visible").toBool());
    EXPECT_FALSE(findByObjectName(panel.get(), u"quickDiagnosticButton"_s)->property("enabled").toBool());
    EXPECT_TRUE(findByObjectName(panel.get(), u"clearLogsButton"_s)->property("enabled").toBool());
    QmlTestHelper::processEvents(20);
    model.flushPendingLogEntries();
    QmlTestHelper::processEvents(20);
    EXPECT_FALSE(model.isRunning());
    QStringList shown;
    for (const ShellLogEntry& e : model.logs()->entries()) shown.append(e.line);
    EXPECT_EQ(shown, (QStringList{u"=== Diagnostic rapide ==="_s, ContentView::quickDiagnosticCommand,
                                  u"[DRY-RUN] "_s + ContentView::quickDiagnosticCommand, u"Terminé: Diagnostic rapide"_s}));
    EXPECT_EQ(findByObjectName(panel.get(), u"logList"_s)->property("count").toInt(), 4);
    EXPECT_FALSE(findByObjectName(panel.get(), u"logEmptyState"_s)->property("visible").toBool())
        << findByObjectName(panel.get(), u"logList"_s)->property("count").toInt();

    QMetaObject::invokeMethod(findByObjectName(panel.get(), u"clearLogsButton"_s), "clicked");
    EXPECT_EQ(model.logs()->count(), 0);
    EXPECT_TRUE(findByObjectName(panel.get(), u"logEmptyState"_s)->property("visible").toBool());
}

TEST(LogPanelTest, QuickDiagnosticRefusedWhileRunning) {
    RecordingMainWindowModel model;
    ContentView view;
    view.setModel(&model);
    model.setIsRunning(true);
    view.runQuickDiagnostic();
    model.flushPendingLogEntries();
    ASSERT_EQ(model.logs()->count(), 1);
    EXPECT_EQ(model.logs()->entries()[0].line, u"An execution is already running."_s);
    EXPECT_TRUE(model.logs()->entries()[0].isError);
    EXPECT_TRUE(model.labeledCommands.isEmpty());
}

TEST(FrameKeeperTest, TextFormRoundTripsWithBottomLeftOrigin) {
    const QRect frame(100, 50, 1200, 800);
    const QString text = MainWindowFrameKeeper::frameText(frame, 1080);
    EXPECT_EQ(text, u"{{100, 230}, {1200, 800}}"_s);
    EXPECT_EQ(MainWindowFrameKeeper::parseFrameText(text, 1080), frame);
    EXPECT_EQ(MainWindowFrameKeeper::parseFrameText(u"{{10.5, 20}, {1000.4, 700}}"_s, 1000), QRect(11, 280, 1000, 700));
    EXPECT_FALSE(MainWindowFrameKeeper::parseFrameText(u"garbage"_s, 1000));
    EXPECT_FALSE(MainWindowFrameKeeper::parseFrameText(u"{{1, 2}, {-3, 4}}"_s, 1000));
    EXPECT_FALSE(MainWindowFrameKeeper::parseFrameText(u"{{1e9, 2}, {3, 4}}"_s, 1000));
}

TEST(FrameKeeperTest, SavedFrameIsFittedIntoTheVisibleArea) {
    const QRect visible(0, 25, 1440, 875);
    EXPECT_EQ(MainWindowFrameKeeper::fittedFrame(QRect(300, 100, 1600, 1000), visible), QRect(0, 25, 1440, 875));
    EXPECT_EQ(MainWindowFrameKeeper::fittedFrame(QRect(-200, 100, 1000, 700), visible), QRect(0, 100, 1000, 700));
    EXPECT_EQ(MainWindowFrameKeeper::defaultFrame(QRect(0, 0, 1024, 700)), QRect(82, 20, 860, 660));
    EXPECT_EQ(MainWindowFrameKeeper::defaultFrame(QRect(0, 0, 2000, 1200)), QRect(250, 150, 1500, 900));
}

TEST(FrameKeeperTest, MovesSaveOnceAfterTheDebounceAndClosingSavesAtOnce) {
    QQuickWindow window;
    MainWindowFrameKeeper keeper(&window);
    keeper.setScreenOverride(QRect(0, 0, 1440, 900), 900);
    keeper.configure();
    // No saved frame: the default one, which is not saved by itself.
    EXPECT_EQ(window.geometry(), QRect(180, 112, 1080, 675));
    EXPECT_EQ(window.title(), u"Velmoras"_s);
    EXPECT_EQ(window.minimumSize(), QSize(920, 640));
    EXPECT_FALSE(SettingsStore::standard().contains(mainWindowFrameDefaultsKey));
    EXPECT_FALSE(keeper.hasPendingSave());
    window.setGeometry(QRect(40, 60, 1000, 700));
    window.setGeometry(QRect(50, 60, 1000, 700));
    EXPECT_TRUE(keeper.hasPendingSave());
    EXPECT_FALSE(SettingsStore::standard().contains(mainWindowFrameDefaultsKey));
    QmlTestHelper::processEvents(450);
    const std::optional<QString> saved = SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey);
    ASSERT_TRUE(saved);
    const auto rect = MainWindowFrameKeeper::parseFrameText(*saved, 900);
    EXPECT_EQ(rect, QRect(50, 60, 1000, 700));

    // Too small: not saved. Then a resize followed by closing stores the closing frame now.
    window.setGeometry(QRect(50, 60, 800, 600));
    QmlTestHelper::processEvents(450);
    EXPECT_EQ(SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey), saved);
    // Reaching below the visible area by more than 2 points: not saved either.
    window.setGeometry(QRect(50, 300, 1000, 700));
    QmlTestHelper::processEvents(450);
    EXPECT_EQ(SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey), saved);
    window.setGeometry(QRect(60, 70, 1100, 720));
    keeper.saveFrame(true);
    EXPECT_FALSE(keeper.hasPendingSave());
    EXPECT_EQ(MainWindowFrameKeeper::parseFrameText(*SettingsStore::standard().stringValue(mainWindowFrameDefaultsKey),
                                                    900),
              QRect(60, 70, 1100, 720));
}

TEST(FrameKeeperTest, SavedFrameIsRestoredInsideTheScreen) {
    SettingsStore::standard().setString(mainWindowFrameDefaultsKey, u"{{-300, 100}, {1000, 700}}"_s);
    QQuickWindow window;
    MainWindowFrameKeeper keeper(&window);
    keeper.setScreenOverride(QRect(0, 0, 1440, 900), 900);
    keeper.configure();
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
        ContentView view;
        EXPECT_DOUBLE_EQ(view.storedConsoleWidth(), 420);
        EXPECT_DOUBLE_EQ(view.storedUninstallListWidth(), 280);
        EXPECT_TRUE(view.documentProtectionTouchIDEnabled());
        EXPECT_FALSE(view.eulaAccepted());
        EXPECT_EQ(view.activeTabRaw(), u"scan"_s);
        view.setStoredConsoleWidth(512);
        view.setDocumentProtectionTouchIDEnabled(false);
    }
    SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, true);
    ContentView again;
    EXPECT_DOUBLE_EQ(again.storedConsoleWidth(), 512);
    EXPECT_FALSE(again.documentProtectionTouchIDEnabled());
    EXPECT_TRUE(again.eulaAccepted());
}

}  // namespace
