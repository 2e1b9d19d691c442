/*
 * Checks that purging a trashed item deletes that item and its .trashinfo record while other
 * entries survive. The fixture swaps the fake trash for a real FreedesktopTrash, and the tests
 * trash items through FileRemover::trashItem, then pass the returned trashedPath to
 * purgeTrashEntry. One test uses the fault seam to change the Trash halfway through a purge. The
 * others feed in paths that must be refused and check which volume trash folders count as this
 * user's own.
 */
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/platform/Trash.h"

#include "tests/core/files/FilesTestSupport.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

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
        // The fake goes back in before the fixture, and trash_ with it, is destroyed; otherwise
        // the current trash would point to a dead object.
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
    // The file and its folder are made read-only below. Deleting an entry needs write permission
    // on the folder that holds it, so the purge has to get past mode 0555 to empty "ro".
    tree.writeFile(u"folder/ro/file"_s, "x");
    tree.writeFile(u"older"_s, "old");
    ::chmod(QFile::encodeName(tree.path(u"folder/ro/file"_s)).constData(), 0444);
    ::chmod(QFile::encodeName(tree.path(u"folder/ro"_s)).constData(), 0555);
    const RemovalResult older = FileRemover().trashItem({tree.path(u"older"_s)});
    const RemovalResult trashed = FileRemover().trashItem({tree.path(u"folder"_s)});
    ASSERT_EQ(trashed.outcome, RemovalOutcome::trashed);
    ASSERT_FALSE(trashed.trashedPath.isEmpty());
    // Taken from the result and not assumed to be "folder", because a trash picks another name
    // when one is already in use. The record carries the same name plus ".trashinfo".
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

// Once the entry's item has gone its name is free, and another program may give it to an item
// of its own: the old record goes (one without its item counts as cut short), a new one reserves
// the name (it may get the freed inode number), the item follows. The purge removes the record
// only while it is still the one it checked: the other program's entry keeps its record, and
// trash-list still shows it.
TEST_F(TrashPurgeTest, ARecordWhoseNameWentToAnotherEntryMeanwhileStays) {
    test::FixtureTree tree;
    tree.writeFile(u"report.txt"_s, "run's");
    const QString users = tree.writeFile(u"mine/report.txt"_s, "user's");
    const RemovalResult trashed = FileRemover().trashItem({tree.path(u"report.txt"_s)});
    ASSERT_EQ(trashed.outcome, RemovalOutcome::trashed);
    // Both identities are taken while the entry is still untouched; the purge gets them later, to
    // compare with what it finds.
    const std::optional<TrashEntryIdentity> entry = FreedesktopTrash::entryIdentity(trashed.trashedPath);
    const std::optional<FileIdentity> item = FileIdentity::forSettlement(trashed.trashedPath);
    ASSERT_TRUE(entry && item);
    const QString record = trashRoot() + u"/info/report.txt.trashinfo"_s;
    ASSERT_EQ(entry->infoPath, record);
    // Limits the swap to the first "record" step, and shows afterwards that the step was reached
    // at all.
    bool swapped = false;
    // Stands in for the other program in the middle of the purge. It returns 0 at each step, and
    // the purge is still expected to end as removed.
    test::ScopedFault otherProgram(FileRemover::faultSeam(), [&](std::string_view step, const QString& path) {
        if (step != "record" || swapped) return 0;
        swapped = true;
        EXPECT_EQ(path, record);
        // The item must already be gone at this step: the purge deletes the item first and its
        // record second, which is what leaves the name free.
        EXPECT_FALSE(QFileInfo::exists(trashed.trashedPath));
        EXPECT_TRUE(QFile::remove(record));
        QFile info(record);
        // NewOnly makes the open fail if the record exists, so the name is truly claimed anew.
        EXPECT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        // Slashes are left out of the percent-encoding, so the path keeps its separators; the
        // check further down encodes it the same way to find it again.
        info.write("[Trash Info]\nPath=" + QUrl::toPercentEncoding(users, "/") + "\nDeletionDate=2026-01-02T03:04:05\n");
        info.close();
        // QFile::rename does not overwrite, so this also fails if the old item is still in place.
        EXPECT_TRUE(QFile::rename(users, trashed.trashedPath));
        return 0;
    });

    const RemovalResult purged = FileRemover::purgeTrashEntry(trashed.trashedPath, item, entry);
    EXPECT_EQ(purged.outcome, RemovalOutcome::removed) << purged.error.toStdString();
    ASSERT_TRUE(swapped);
    QFile kept(trashed.trashedPath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("user's"));
    QFile info(record);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly)) << "the other entry lost its record";
    EXPECT_TRUE(info.readAll().contains(QUrl::toPercentEncoding(users, "/")));
    // An extra check with an outside tool, left out where trash-list is not installed.
    if (!QStandardPaths::findExecutable(u"trash-list"_s).isEmpty()) {
        QProcess list;
        list.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // trash-list looks for "Trash" below XDG_DATA_HOME, so it gets the parent of trashRoot().
        // Qt's own choice of location does not reach a child process.
        environment.insert(u"XDG_DATA_HOME"_s, QFileInfo(trashRoot()).path());
        list.setProcessEnvironment(environment);
        list.start(u"trash-list"_s, {});
        ASSERT_TRUE(list.waitForFinished(30000));
        const QString listed = QString::fromUtf8(list.readAll());
        // The space ties the match to the start of the printed path, which follows the deletion
        // date.
        EXPECT_TRUE(listed.contains(u' ' + users)) << "trash-list no longer shows it: " << listed.toStdString();
    }
}

TEST_F(TrashPurgeTest, OnlyEntriesDirectlyInTheFilesFolderAreTaken) {
    test::CanaryTree canary;
    QDir().mkpath(trashRoot() + u"/files/box/inner"_s);
    QDir().mkpath(trashRoot() + u"/info"_s);
    { QFile f(trashRoot() + u"/info/box.trashinfo"_s); f.open(QIODevice::WriteOnly); }
    // A link to the canary in place of the files folder's parent is not a way out either.
    const QString linked = QDir::homePath() + u"/linked-trash"_s;
    ASSERT_EQ(::symlink(QFile::encodeName(canary.root()).constData(), QFile::encodeName(linked).constData()), 0);

    // These are a record, an item nested inside an entry, the files folder itself, a file outside
    // any trash, the same file through a link, and the record again, spelled through "files/..".
    // The last one shows that a path passing through the files folder is not enough.
    for (const QString& path : QStringList{trashRoot() + u"/info/box.trashinfo"_s, trashRoot() + u"/files/box/inner"_s,
                                trashRoot() + u"/files"_s, canary.path(u"canary.txt"_s), linked + u"/canary.txt"_s,
                                trashRoot() + u"/files/../info/box.trashinfo"_s}) {
        EXPECT_EQ(FileRemover::purgeTrashEntry(path).outcome, RemovalOutcome::skippedProtected) << path.toStdString();
    }
    // The refusals alone do not prove that nothing was touched, so the record, the nested folder
    // and the canary are checked as well.
    EXPECT_TRUE(QFile::exists(trashRoot() + u"/info/box.trashinfo"_s));
    EXPECT_TRUE(QFileInfo::exists(trashRoot() + u"/files/box/inner"_s));
    EXPECT_TRUE(canary.intact());
    QFile::remove(linked);
}

// A volume holds a user's trash as ".Trash-<uid>" or as ".Trash/<uid>". For uid 1000,
// ".Trash-1000/files/a" and ".Trash/1000/files/b" both give a files folder, while the folder of
// another uid gives an empty result.
TEST(TrashFolderTest, VolumeTrashFoldersOfThisUserOnly) {
    const QString uid = QString::number(::getuid());
    test::FixtureTree tree;
    tree.writeFile(u".Trash-"_s + uid + u"/files/a"_s, "x");
    tree.writeFile(u".Trash-99999/files/a"_s, "x");
    tree.writeFile(u".Trash/"_s + uid + u"/files/b"_s, "x");
    EXPECT_FALSE(FileRemover::userTrashFilesFolderOf(tree.path(u".Trash-"_s + uid + u"/files/a"_s)).isEmpty());
    EXPECT_FALSE(FileRemover::userTrashFilesFolderOf(tree.path(u".Trash/"_s + uid + u"/files/b"_s)).isEmpty());
    // If the tests happen to run under uid 99999, that folder is the user's own and the
    // expectation would not hold.
    if (uid != u"99999"_s) {
        EXPECT_TRUE(FileRemover::userTrashFilesFolderOf(tree.path(u".Trash-99999/files/a"_s)).isEmpty());
    }
}

}  // namespace
