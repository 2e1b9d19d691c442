// The duplicates tab in the main window: it replaces its placeholder page, follows the
// language, keeps its state across tab changes and rebuilds its list each time it is shown.
#include "tests/support/FakeTrash.h"
#include "tests/support/QmlTestHelper.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/WindowTestSupport.h"

#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

DuplicateGroup group(const QString& hash) {
    return {hash, 10, {DuplicateFileItem{u"/home/u/a/"_s + hash, 10, {}, {}}, DuplicateFileItem{u"/home/u/b/"_s + hash, 10, {}, {}}}};
}

class DuplicatesTabWindowTest : public MainWindowFixture {};

TEST_F(DuplicatesTabWindowTest, ReplacesThePlaceholderAndFollowsTheLanguage) {
    select(u"duplicates"_s);
    ASSERT_NE(find(u"duplicatesTab"_s), nullptr);
    EXPECT_EQ(find(u"placeholderPage_duplicates"_s), nullptr);
    EXPECT_EQ(find(u"duplicatesTitle"_s)->property("text").toString(), u"File Duplicates"_s);
    vm->language()->setAppLanguageSetting(u"french"_s);
    QmlTestHelper::processEvents();
    EXPECT_EQ(find(u"duplicatesTitle"_s)->property("text").toString(), u"Doublons fichiers"_s);
    EXPECT_EQ(find(u"summaryLine"_s)->property("text").toString(), u"0 groupe(s) • 0 fichier(s) à supprimer"_s);
    if (const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        QmlTestHelper::processEvents(400);  // the page's entrance
        qobject_cast<QQuickWindow*>(root.get())->grabWindow().save(dir + u"/main-window-fr.png"_s);
    }
    select(u"mediaOptimize"_s);
    EXPECT_EQ(find(u"duplicatesTab"_s), nullptr);
    EXPECT_NE(find(u"mediaOptimizationTab"_s), nullptr);
}

TEST_F(DuplicatesTabWindowTest, SearchSurvivesTabChangesAndShowingRebuildsTheList) {
    select(u"duplicates"_s);
    DuplicatesTabState& tab = *view()->duplicatesTab();
    tab.setDuplicateSearch(u"/home/"_s);
    vm->duplicates()->setDuplicateGroups({group(u"first"_s)});
    ASSERT_EQ(tab.shownGroupCount(), 1);
    // As many groups as before: the shown copy stays.
    vm->duplicates()->setDuplicateGroups({group(u"second"_s)});
    EXPECT_EQ(tab.cachedFilteredDuplicateGroups().first().hash, u"first"_s);

    // A running scan keeps the groups across the tab change (the leave reset waits for it).
    vm->duplicates()->setDuplicateScanBusy(true);
    select(u"system"_s);
    select(u"duplicates"_s);
    EXPECT_EQ(tab.cachedFilteredDuplicateGroups().first().hash, u"second"_s);
    EXPECT_EQ(find(u"duplicateSearchField"_s)->property("text").toString(), u"/home/"_s);
    vm->duplicates()->setDuplicateScanBusy(false);

    // Leaving without a scan clears the results, not the search.
    select(u"system"_s);
    EXPECT_TRUE(vm->duplicates()->duplicateGroups().isEmpty());
    EXPECT_EQ(tab.duplicateSearch(), u"/home/"_s);
    EXPECT_EQ(tab.shownGroupCount(), 0);
}

// From the tab: a fast scan of the user folders, a changed keeper, the confirmed removal; the
// other copies are in the Trash and the kept one stays.
TEST_F(DuplicatesTabWindowTest, FastScanOfTheUserFoldersThenRemoval) {
    const QString home = QDir::homePath();
    const auto write = [](const QString& path, const QByteArray& data, qint64 secs) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(secs), QFileDevice::FileModificationTime));
    };
    write(home + u"/Documents/e2e/new.bin"_s, QByteArray(3000, 'e'), 1'700'000'000);
    write(home + u"/Downloads/e2e/old.bin"_s, QByteArray(3000, 'e'), 1'600'000'000);
    write(home + u"/Documents/e2e/older.bin"_s, QByteArray(3000, 'e'), 1'500'000'000);
    vm->duplicates()->setLocations(DuplicateLocations::forLinux(home));
    select(u"duplicates"_s);
    QMetaObject::invokeMethod(find(u"scanMode_fast"_s), "clicked");
    QMetaObject::invokeMethod(find(u"analyzeButton"_s), "clicked");
    ASSERT_TRUE(waitUntil([this] { return !vm->duplicates()->duplicateScanBusy(); }));
    QmlTestHelper::processEvents(50);
    ASSERT_EQ(view()->duplicatesTab()->shownGroupCount(), 1);
    EXPECT_EQ(find(u"summaryLine"_s)->property("text").toString(), u"1 group(s) • 2 file(s) to remove"_s);

    // Keep the oldest copy instead, then remove the others.
    QMetaObject::invokeMethod(find(u"autoKeepOldestButton"_s), "clicked");
    QMetaObject::invokeMethod(find(u"removeDuplicatesButton"_s), "clicked");
    QmlTestHelper::processEvents(50);
    // The window has several alerts: look inside the removal's own.
    auto* alert = qvariant_cast<QQuickItem*>(find(u"duplicateDeleteAlert"_s)->property("contentItem"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(findByObjectName(alert, u"alertMessage"_s)->property("text").toString(), u"2 file(s) will be moved to the Trash • 6 KB"_s);
    QMetaObject::invokeMethod(findByObjectName(alert, u"alertAccept"_s), "clicked");
    ASSERT_TRUE(waitUntil([this] { return !vm->duplicates()->duplicateRemovalBusy(); }));
    QmlTestHelper::processEvents(50);
    QStringList trashed = fakeTrash().requests();
    trashed.sort();
    EXPECT_EQ(trashed, (QStringList{home + u"/Documents/e2e/new.bin"_s, home + u"/Downloads/e2e/old.bin"_s}));
    EXPECT_TRUE(QFile::exists(home + u"/Documents/e2e/older.bin"_s));
    EXPECT_EQ(view()->duplicatesTab()->shownGroupCount(), 0);
    QDir(home + u"/Documents"_s).removeRecursively();
    QDir(home + u"/Downloads"_s).removeRecursively();
}

// "Show in Finder" goes to the application's reveal, which logs a path that is gone.
TEST_F(DuplicatesTabWindowTest, RevealOfAVanishedPathIsLogged) {
    view()->duplicatesTab()->revealInFinder(u"/nonexistent/velmoras/gone.bin"_s);
    EXPECT_TRUE(vm.newLogLines().contains(u"Chemin introuvable: /nonexistent/velmoras/gone.bin"_s))
        << vm.newLogLines().join(u" | "_s).toStdString();
}

}  // namespace
