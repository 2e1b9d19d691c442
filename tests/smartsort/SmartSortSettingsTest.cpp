/*
 * Checks the smart-sort model directly, without the settings sheet: its source and excluded folder
 * lists, its estimated file count, and what leaving the tab clears. Folder lists are compared on
 * the model and, for the excluded ones, in the process-wide settings store as well. Counts run as
 * jobs on a pool and come back through the event loop, so the estimate test has to keep events
 * moving and then drain the pool before its last check.
 */
#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

template <typename F>
bool waitFor(F done) {
    QDeadlineTimer guard(60000);
    while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(SmartSortSettings, FolderListsAndTheirKeys) {
    SmartSortModel model(FeatureContext{});
    const QString home = test::temporaryHome();
    // One default folder is missing and two exist, which shows that the defaults leave out folders
    // that are not on disk.
    QDir(home + u"/Desktop"_s).removeRecursively();
    QDir().mkpath(home + u"/Documents"_s);
    QDir().mkpath(home + u"/Music"_s);
    model.useDefaultSmartSortSourceFolders();
    EXPECT_TRUE(model.smartSortSourceFolders().contains(home + u"/Documents"_s));
    EXPECT_FALSE(model.smartSortSourceFolders().contains(home + u"/Desktop"_s));
    EXPECT_LT(model.smartSortSourceFolders().indexOf(home + u"/Documents"_s), model.smartSortSourceFolders().indexOf(home + u"/Music"_s));

    model.setSmartSortSourceFolders({});
    model.chooseSmartSortSourceFolders({u"/a"_s, u"/b"_s, u"/a"_s});
    model.chooseSmartSortSourceFolders({u"/b"_s});
    EXPECT_EQ(model.smartSortSourceFolders(), (QStringList{u"/a"_s, u"/b"_s}));
    model.chooseSmartSortSourceFolders({});  // a cancelled picker changes nothing
    model.removeSmartSortSourceFolder(u"/a"_s);
    EXPECT_EQ(model.smartSortSourceFolders(), QStringList{u"/b"_s});

    model.chooseSmartSortExcludedFolders({u"/x"_s, u"/x"_s});
    EXPECT_EQ(SettingsStore::standard().stringListValue(smartSortExcludedFoldersDefaultsKey), QStringList{u"/x"_s});
    // Plants a value the model does not hold, so that the rewrite is visible: the key must return
    // to the model's own list.
    SettingsStore::standard().setValue(smartSortExcludedFoldersDefaultsKey, QVariant(QStringList{u"/stale"_s}));
    model.removeSmartSortExcludedFolder(u"/not-there"_s);  // rewrites the key all the same
    EXPECT_EQ(SettingsStore::standard().stringListValue(smartSortExcludedFoldersDefaultsKey), QStringList{u"/x"_s});
}

TEST(SmartSortSettings, EstimateIsAbsentWithoutSourcesAndTheNewestCountWins) {
    // Declared before the model that uses it, so it is destroyed after the model.
    JobPool pool;
    FeatureContext context;
    context.jobPool = &pool;
    SmartSortModel model(context);
    test::FixtureTree tree;
    // Thirty files against one: the older count cannot be mistaken for the newer, and being larger
    // it has a chance to finish last.
    for (int i = 0; i < 30; ++i) tree.writeFile(u"big/f"_s + QString::number(i) + u".pdf"_s);
    tree.writeFile(u"small/one.pdf"_s);
    model.setSmartSortEstimatedFileCount(5);
    model.refreshSmartSortEstimatedFileCount();
    EXPECT_FALSE(model.smartSortEstimatedFileCount());  // at once, not 0
    model.setSmartSortSourceFolders({tree.path(u"big"_s)});
    model.refreshSmartSortEstimatedFileCount();
    model.setSmartSortSourceFolders({tree.path(u"small"_s)});
    model.refreshSmartSortEstimatedFileCount();
    ASSERT_TRUE(waitFor([&] { return model.smartSortEstimatedFileCount() == 1; }));
    // Every count has returned and delivered: the older one did not replace the newer one.
    ASSERT_TRUE(pool.waitForDone(60000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.smartSortEstimatedFileCount(), 1);
}

TEST(SmartSortSettings, TabLeaveKeepsARunningUndo) {
    SmartSortModel model(FeatureContext{});
    model.setSmartSortMoveRecords({SmartSortMoveRecord{QUuid::createUuid(), u"/a"_s, u"/b"_s, {}, QDateTime::currentDateTimeUtc()}});
    // While an undo runs, leaving the tab must keep its move records; the same call clears them
    // once the flag is off.
    model.setSmartSortUndoBusy(true);
    model.resetSmartSortOnTabLeave();
    EXPECT_EQ(model.smartSortMoveRecords().size(), 1);
    model.setSmartSortUndoBusy(false);
    model.resetSmartSortOnTabLeave();
    EXPECT_TRUE(model.smartSortMoveRecords().isEmpty());
}

}  // namespace
