#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/platform/Trash.h"

#include "tests/core/files/FilesTestSupport.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The home Trash of the test's home, used for real.
class TrashPurgeTest : public ::testing::Test {
protected:
    void SetUp() override { Trash::setCurrent(&trash_); }
    void TearDown() override {
        Trash::setCurrent(&test::fakeTrash());
        QDir(trashRoot()).removeRecursively();
    }
    static QString trashRoot() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s;
    }
    FreedesktopTrash trash_;
};

TEST_F(TrashPurgeTest, TrashedItemIsPurgedWithItsRecordAndNothingElse) {
    test::FixtureTree tree;
    tree.writeFile(u"folder/ro/file"_s, "x");
    tree.writeFile(u"older"_s, "old");
    ::chmod(QFile::encodeName(tree.path(u"folder/ro/file"_s)).constData(), 0444);
    ::chmod(QFile::encodeName(tree.path(u"folder/ro"_s)).constData(), 0555);
    const RemovalResult older = FileRemover().trashItem({tree.path(u"older"_s)});
    const RemovalResult trashed = FileRemover().trashItem({tree.path(u"folder"_s)});
    ASSERT_EQ(trashed.outcome, RemovalOutcome::trashed);
    ASSERT_FALSE(trashed.trashedPath.isEmpty());
    const QString name = QFileInfo(trashed.trashedPath).fileName();
    const QString record = trashRoot() + u"/info/"_s + name + u".trashinfo"_s;
    ASSERT_TRUE(QFile::exists(record));

    const RemovalResult purged = FileRemover::purgeTrashEntry(trashed.trashedPath);
    EXPECT_EQ(purged.outcome, RemovalOutcome::removed) << purged.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(trashed.trashedPath));
    EXPECT_FALSE(QFile::exists(record));
    // The user's older entry and its record stay.
    EXPECT_TRUE(QFileInfo::exists(older.trashedPath));
    EXPECT_TRUE(QFile::exists(trashRoot() + u"/info/"_s + QFileInfo(older.trashedPath).fileName() + u".trashinfo"_s));
}

TEST_F(TrashPurgeTest, OnlyEntriesDirectlyInTheFilesFolderAreTaken) {
    test::CanaryTree canary;
    QDir().mkpath(trashRoot() + u"/files/box/inner"_s);
    QDir().mkpath(trashRoot() + u"/info"_s);
    { QFile f(trashRoot() + u"/info/box.trashinfo"_s); f.open(QIODevice::WriteOnly); }
    // A link to the canary in place of the files folder's parent is not a way out either.
    const QString linked = QDir::homePath() + u"/linked-trash"_s;
    ASSERT_EQ(::symlink(QFile::encodeName(canary.root()).constData(), QFile::encodeName(linked).constData()), 0);

    for (const QString& path : QStringList{trashRoot() + u"/info/box.trashinfo"_s, trashRoot() + u"/files/box/inner"_s,
                                trashRoot() + u"/files"_s, canary.path(u"canary.txt"_s), linked + u"/canary.txt"_s,
                                trashRoot() + u"/files/../info/box.trashinfo"_s}) {
        EXPECT_EQ(FileRemover::purgeTrashEntry(path).outcome, RemovalOutcome::skippedProtected) << path.toStdString();
    }
    EXPECT_TRUE(QFile::exists(trashRoot() + u"/info/box.trashinfo"_s));
    EXPECT_TRUE(QFileInfo::exists(trashRoot() + u"/files/box/inner"_s));
    EXPECT_TRUE(canary.intact());
    QFile::remove(linked);
}

TEST(TrashFolderTest, VolumeTrashFoldersOfThisUserOnly) {
    const QString uid = QString::number(::getuid());
    test::FixtureTree tree;
    tree.writeFile(u".Trash-"_s + uid + u"/files/a"_s, "x");
    tree.writeFile(u".Trash-99999/files/a"_s, "x");
    tree.writeFile(u".Trash/"_s + uid + u"/files/b"_s, "x");
    EXPECT_FALSE(FileRemover::userTrashFilesFolderOf(tree.path(u".Trash-"_s + uid + u"/files/a"_s)).isEmpty());
    EXPECT_FALSE(FileRemover::userTrashFilesFolderOf(tree.path(u".Trash/"_s + uid + u"/files/b"_s)).isEmpty());
    if (uid != u"99999"_s) {
        EXPECT_TRUE(FileRemover::userTrashFilesFolderOf(tree.path(u".Trash-99999/files/a"_s)).isEmpty());
    }
}

}  // namespace
