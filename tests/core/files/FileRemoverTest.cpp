/*
 * Runs FileRemover on real files: permanent removal, emptying a folder, the Trash (a fake one that
 * records its requests), batches, and check(), which judges a path without touching it. Most
 * removals follow one path: an identity is taken from the file, the test may then change or
 * replace it, and the remover compares the identity with what it finds before it acts. Files
 * outside the item, often in a CanaryTree, show whether a link or a hard link led the removal
 * astray. The tables at the end of each group feed many paths or changes through one test body,
 * and the last test looks at FileIdentity alone.
 */
#include "Velmoras/core/files/FileRemover.h"

#include "Velmoras/core/files/FileWalker.h"
#include "tests/core/files/FilesTestSupport.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::CanaryTree;
using velmoras::test::FixtureTree;

namespace {

// Takes the identity at the moment of the call, so the place of the call matters: made inline it
// matches what is there, kept from before a change it plays the outdated scan. Items written as
// {path} carry no identity and have nothing to compare.
RemovalItem scanned(const QString& path) { return {path, FileIdentity::of(path)}; }

// Replaces a file the way an editor saves: a new file renamed over the old name.
void replaceFile(const QString& path, const QByteArray& content) {
    // QSaveFile writes a temporary file and renames it over the name on commit, so the path leads
    // to a new inode afterwards. The old file still exists while the new one is written, so the
    // two cannot share an inode number.
    QSaveFile f(path);
    // A failed assertion leaves just this helper; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    ASSERT_TRUE(f.commit());
}

TEST(FileRemoverTest, RemovesATreeAndCountsWhatWent) {
    FixtureTree tree;
    tree.writeFile(u"item/a.txt"_s, QByteArray(20000, 'a'));
    tree.writeFile(u"item/sub/b.txt"_s, "b");
    tree.makeDir(u"item/sub/empty"_s);
    tree.writeFile(u"sibling.txt"_s, "stays");

    const RemovalResult r = FileRemover().removePermanently(scanned(tree.path(u"item"_s)));
    EXPECT_EQ(r.outcome, RemovalOutcome::removed) << r.error.toStdString();
    EXPECT_TRUE(r.done());
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.canonicalPath, tree.path(u"item"_s));
    EXPECT_EQ(r.entriesRemoved, 5);  // item, a.txt, sub, b.txt, empty
    // A lower bound, because freed space is counted in disk blocks: they round file sizes up, and
    // the folders have blocks of their own.
    EXPECT_GE(r.bytesFreed, 20000);
    EXPECT_TRUE(r.problems.isEmpty());
    EXPECT_FALSE(tree.exists(u"item"_s));
    EXPECT_EQ(tree.read(u"sibling.txt"_s), "stays");
}

TEST(FileRemoverTest, LinksInsideTheTreeAreRemovedAsLinks) {
    FixtureTree tree;
    CanaryTree canary;
    tree.makeSymlink(u"item/to-folder"_s, canary.root());
    tree.makeSymlink(u"item/deep/to-file"_s, canary.path(u"canary.txt"_s));
    // The target is relative to the folder holding the link: from item/deep, ../.. is the root of
    // the tree. Following it would take the whole fixture along, which is why the root is looked
    // for below.
    tree.makeSymlink(u"item/deep/to-parent"_s, u"../.."_s);

    const RemovalResult r = FileRemover().removePermanently(scanned(tree.path(u"item"_s)));
    EXPECT_EQ(r.outcome, RemovalOutcome::removed) << r.error.toStdString();
    EXPECT_FALSE(tree.exists(u"item"_s));
    EXPECT_TRUE(canary.intact());
    EXPECT_TRUE(tree.exists(u""_s));

    // A link given as the item itself goes, its target stays.
    tree.makeSymlink(u"link-item"_s, canary.root());
    EXPECT_EQ(FileRemover().removePermanently(scanned(tree.path(u"link-item"_s))).outcome, RemovalOutcome::removed);
    EXPECT_FALSE(tree.exists(u"link-item"_s));
    EXPECT_TRUE(canary.intact());
}

TEST(FileRemoverTest, AFolderSwappedForALinkAfterTheScanIsRefused) {
    FixtureTree tree;
    CanaryTree canary;
    tree.writeFile(u"victim/junk"_s, "junk");
    const RemovalItem item = scanned(tree.path(u"victim"_s));
    // The scanned folder lives on under another name, so its inode number stays in use and the
    // link put in its place is sure to have a different one.
    ASSERT_TRUE(QDir().rename(tree.path(u"victim"_s), tree.path(u"moved-away"_s)));
    tree.makeSymlink(u"victim"_s, canary.root());

    // One item can serve both methods, since a refusal leaves everything as it was for the second
    // round.
    for (const RemovalMethod method : {RemovalMethod::permanent, RemovalMethod::trash}) {
        const RemovalResult r = FileRemover().remove(item, method);
        EXPECT_EQ(r.outcome, RemovalOutcome::changedSinceScan);
        EXPECT_EQ(r.error, u"the item changed since the scan"_s);
        EXPECT_EQ(r.entriesRemoved, 0);
    }
    // No request at all, so the comparison has to come before the Trash is asked, not after.
    EXPECT_TRUE(test::fakeTrash().requests().isEmpty());
    EXPECT_TRUE(QFileInfo(tree.path(u"victim"_s)).isSymLink());
    EXPECT_EQ(tree.read(u"moved-away/junk"_s), "junk");
    EXPECT_TRUE(canary.intact());
}

TEST(FileRemoverTest, AFileReplacedAfterTheScanIsRefused) {
    FixtureTree tree;
    const QString path = tree.writeFile(u"report.txt"_s, "scanned");
    const RemovalItem item = scanned(path);
    // The path and its name stay the same and just the inode behind them differs, so a check that
    // the path still exists would not notice.
    replaceFile(path, "newer, unscanned content");

    for (const RemovalMethod method : {RemovalMethod::permanent, RemovalMethod::trash})
        EXPECT_EQ(FileRemover().remove(item, method).outcome, RemovalOutcome::changedSinceScan);
    EXPECT_EQ(tree.read(u"report.txt"_s), "newer, unscanned content");
    EXPECT_TRUE(test::fakeTrash().requests().isEmpty());

    // Taken afresh, the identity matches again.
    EXPECT_EQ(FileRemover().removePermanently(scanned(path)).outcome, RemovalOutcome::removed);
}

TEST(FileRemoverTest, AHardLinkToACanaryGoesAndTheCanaryKeepsItsContent) {
    FixtureTree tree;
    CanaryTree canary;
    tree.makeDir(u"item"_s);
    // A hard link needs both names on one file system, so the canary and the tree must share one;
    // otherwise the test ends here.
    ASSERT_EQ(::link(QFile::encodeName(canary.path(u"canary.txt"_s)).constData(),
                     QFile::encodeName(tree.path(u"item/hard"_s)).constData()),
              0);
    struct stat folder {};
    // Read now, because the folder is gone once the removal has run.
    ASSERT_EQ(::lstat(QFile::encodeName(tree.path(u"item"_s)).constData(), &folder), 0);

    const RemovalResult r = FileRemover().removePermanently(scanned(tree.path(u"item"_s)));
    EXPECT_EQ(r.outcome, RemovalOutcome::removed);
    // The folder and the name hard. A removed name counts as an entry even when it gives back no
    // space.
    EXPECT_EQ(r.entriesRemoved, 2);
    // st_blocks counts units of 512 bytes whatever the block size of the file system is: 8 units
    // are 4096 bytes.
    EXPECT_EQ(r.bytesFreed, qint64(folder.st_blocks) * 512);  // the folder only: the canary's blocks are in use
    EXPECT_TRUE(canary.intact());

    // A hard link given as the item itself frees nothing either.
    ASSERT_EQ(::link(QFile::encodeName(canary.path(u"canary.txt"_s)).constData(),
                     QFile::encodeName(tree.path(u"hard2"_s)).constData()),
              0);
    const RemovalResult single = FileRemover().removePermanently(scanned(tree.path(u"hard2"_s)));
    EXPECT_EQ(single.outcome, RemovalOutcome::removed);
    EXPECT_EQ(single.bytesFreed, 0);
    EXPECT_TRUE(canary.intact());
}

TEST(FileRemoverTest, ReadOnlyFilesAndFoldersOfTheUserGo) {
    FixtureTree tree;
    tree.writeFile(u"item/read-only.txt"_s, "r");
    tree.writeFile(u"item/read-only-folder/inside.txt"_s, "i");
    tree.writeFile(u"item/locked-folder/deeper/inside.txt"_s, "i");
    // Deleting a name takes write and search permission on its folder, not on the file, so 0444
    // alone stops nothing. The folders are the hard part: 0555 and 0500 forbid taking entries out,
    // and 0000 forbids listing them too. The remover has to open such folders up before it can
    // empty them.
    ASSERT_TRUE(tree.setPermissions(u"item/read-only.txt"_s, 0444));
    ASSERT_TRUE(tree.setPermissions(u"item/read-only-folder"_s, 0555));
    ASSERT_TRUE(tree.setPermissions(u"item/locked-folder/deeper"_s, 0000));
    ASSERT_TRUE(tree.setPermissions(u"item/locked-folder"_s, 0500));

    const RemovalResult r = FileRemover().removePermanently(scanned(tree.path(u"item"_s)));
    EXPECT_EQ(r.outcome, RemovalOutcome::removed) << r.error.toStdString();
    EXPECT_TRUE(r.problems.isEmpty());
    EXPECT_FALSE(tree.exists(u"item"_s));
}

TEST(FileRemoverTest, AnItemInAFolderTheUserMayNotChangeStays) {
    // Root passes permission checks, so the removal would succeed and the test would prove
    // nothing.
    if (!test::permissionsApply()) GTEST_SKIP() << "permissions do not stop root";
    FixtureTree tree;
    tree.writeFile(u"parent/item"_s, "x");
    ASSERT_TRUE(tree.setPermissions(u"parent"_s, 0555));  // the item's own folder is not the user's to change
    const RemovalResult r = FileRemover().removePermanently(scanned(tree.path(u"parent/item"_s)));
    // Write permission is given back before the checks, since without it the fixture's own
    // clean-up could not delete the item either.
    tree.setPermissions(u"parent"_s, 0755);
    EXPECT_EQ(r.outcome, RemovalOutcome::failed);
    EXPECT_EQ(r.error, u"permission denied"_s);
    EXPECT_EQ(tree.read(u"parent/item"_s), "x");
}

TEST(FileRemoverTest, EmptyFolderKeepsTheFolder) {
    FixtureTree tree;
    tree.writeFile(u"cache/a"_s);
    tree.writeFile(u"cache/sub/b"_s);
    const RemovalResult r = FileRemover().emptyFolder(scanned(tree.path(u"cache"_s)));
    EXPECT_EQ(r.outcome, RemovalOutcome::removed);
    // The entries a, sub and sub/b; the folder cache stays and is not counted.
    EXPECT_EQ(r.entriesRemoved, 3);
    // Hidden and system entries are asked for as well, because the default filter would call a
    // folder empty that still holds a dot file.
    EXPECT_TRUE(QDir(tree.path(u"cache"_s)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    // Given without an identity, so the failure comes from the item not being a folder and not
    // from a mismatch.
    const RemovalResult notAFolder = FileRemover().emptyFolder({tree.writeFile(u"file"_s, "f")});
    EXPECT_EQ(notAFolder.outcome, RemovalOutcome::failed);
    EXPECT_EQ(tree.read(u"file"_s), "f");
}

TEST(FileRemoverTest, ADeepTreeIsRemovedCompletely) {
    FixtureTree tree;
    QString relative = u"item/"_s;
    for (int level = 0; level < 120; ++level) {
        relative += u"level/"_s;
        // Each round goes one folder deeper and leaves a file there, so every level has something
        // to delete before its folder can go.
        tree.writeFile(relative + u"file"_s, "f");
    }
    const RemovalResult r = FileRemover().removePermanently(scanned(tree.path(u"item"_s)));
    EXPECT_EQ(r.outcome, RemovalOutcome::removed) << r.error.toStdString();
    // One for the item, then a folder and a file on each of 120 levels: 241 entries.
    EXPECT_EQ(r.entriesRemoved, 1 + 120 * 2);
    EXPECT_FALSE(tree.exists(u"item"_s));
}

// Wide enough for the subfolders to be shared out (more than are ever queued at once): the same
// count, the same bytes freed and the same safety as one folder at a time.
TEST(FileRemoverTest, AWideTreeGoesWithItsExactTallyAndLeavesWhatIsOutside) {
    FixtureTree tree;
    const QString canary = tree.writeFile(u"outside/canary"_s, QByteArray(9000, 'c'));
    qint64 expectedBytes = 0;
    qint64 expectedEntries = 1;  // the item
    // Uses lstat, so a link is measured by its own blocks and not by those of the folder it leads
    // to.
    const auto blocksOf = [](const QString& path) {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return qint64(st.st_blocks) * 512;
    };
    for (int d = 0; d < 70; ++d) {
        const QString folder = u"item/d%1"_s.arg(d);
        // Sizes run from 0 bytes (d0, f0) to 369 (d69, f3), so an empty file is part of the tally.
        for (int f = 0; f < 4; ++f) tree.writeFile(folder + u"/deeper/f%1"_s.arg(f), QByteArray(100 * f + d, 'x'));
        tree.makeSymlink(folder + u"/out"_s, tree.path(u"outside"_s));
        ::link(QFile::encodeName(canary).constData(), QFile::encodeName(tree.path(folder + u"/hard"_s)).constData());
        // Eight entries for each subfolder, 560 over all 70. With the item, the two twin names and
        // top.txt the total comes to 564.
        expectedEntries += 1 + 1 + 4 + 1 + 1;  // folder, deeper, files, link, hard link
    }
    // Two names of one file in far-apart subfolders: its space comes back with the second.
    const QString twin = tree.writeFile(u"item/d3/twin"_s, QByteArray(50000, 't'));
    // Both names of the twin lie inside the item, so its blocks do come free, but once, not twice.
    // The walk below skips it for its link count of 2, so it is added by hand.
    const qint64 twinBytes = blocksOf(twin);
    ::link(QFile::encodeName(twin).constData(), QFile::encodeName(tree.path(u"item/d66/twin"_s)).constData());
    expectedEntries += 2;
    expectedBytes += twinBytes;
    tree.writeFile(u"item/top.txt"_s, "top");
    ++expectedEntries;
    // Every inode whose last name goes gives its blocks back; the canary's stay in use.
    FileWalker().walk(tree.path(u"item"_s), [&](const FileEntry& e) {
        // Folders are counted whatever their link count is, because on many file systems it
        // exceeds 1 through their own "." entry and their subfolders. For other entries a count
        // above 1 means another name remains, as with the canary.
        if (e.isDirectory() || e.linkCount <= 1) expectedBytes += blocksOf(e.path);
    });

    const RemovalResult r = FileRemover().removePermanently(scanned(tree.path(u"item"_s)));
    EXPECT_EQ(r.outcome, RemovalOutcome::removed) << r.error.toStdString();
    EXPECT_EQ(r.entriesRemoved, expectedEntries);
    EXPECT_EQ(r.bytesFreed, expectedBytes);
    EXPECT_TRUE(r.problems.isEmpty());
    EXPECT_FALSE(tree.exists(u"item"_s));
    EXPECT_EQ(tree.read(u"outside/canary"_s), QByteArray(9000, 'c'));
}

TEST(FileRemoverTest, AMountPointInsideTheTreeIsLeftAndReported) {
    FixtureTree tree;
    tree.writeFile(u"item/a"_s);
    tree.makeDir(u"item/mnt"_s);
    test::ScopedTmpfs tmpfs(tree.path(u"item/mnt"_s));
    // Mounting usually needs privileges that a test run lacks, so a refusal skips the test.
    if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    // Written after the mount, so the file lies on the mounted volume and not in the folder
    // beneath it.
    tree.writeFile(u"item/mnt/on-another-volume"_s, "keep");

    const RemovalResult r = FileRemover().removePermanently(scanned(tree.path(u"item"_s)));
    // The outcome is a failure although part of the work was done: a is gone, but item has to stay
    // because mnt is still in it.
    EXPECT_EQ(r.outcome, RemovalOutcome::failed);
    // The mount point is the one problem listed; the folder that could not go because of it gets
    // no entry of its own.
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_EQ(r.problems.first().path, tree.path(u"item/mnt"_s));
    EXPECT_EQ(r.problems.first().code, EXDEV);
    EXPECT_FALSE(tree.exists(u"item/a"_s));
    EXPECT_EQ(tree.read(u"item/mnt/on-another-volume"_s), "keep");

    // The mounted folder given as the item is refused as a whole.
    EXPECT_EQ(FileRemover().emptyFolder(scanned(tree.path(u"item/mnt"_s))).outcome, RemovalOutcome::failed);
    EXPECT_EQ(tree.read(u"item/mnt/on-another-volume"_s), "keep");
}

TEST(FileRemoverTest, TrashGoesThroughTheCurrentTrash) {
    FixtureTree tree;
    const QString path = tree.writeFile(u"old.log"_s, "log");
    const RemovalResult r = FileRemover().trash(scanned(path));
    EXPECT_EQ(r.outcome, RemovalOutcome::trashed);
    // The whole list is compared, so the fake Trash, which the tests reach through one function,
    // must hold no earlier requests when a test begins.
    EXPECT_EQ(test::fakeTrash().requests(), QStringList{path});
    ASSERT_EQ(test::fakeTrash().trashedPaths(), QStringList{r.trashedPath});
    EXPECT_FALSE(tree.exists(u"old.log"_s));
    QFile trashed(r.trashedPath);
    ASSERT_TRUE(trashed.open(QIODevice::ReadOnly));
    EXPECT_EQ(trashed.readAll(), "log");
    // The file still takes up its space in the Trash, so nothing counts as freed.
    EXPECT_EQ(r.bytesFreed, 0);
}

TEST(FileRemoverTest, AFailedTrashStaysAFailureAndTheItemStays) {
    FixtureTree tree;
    const QString file = tree.writeFile(u"keep.txt"_s, "content");
    tree.writeFile(u"folder/inside"_s, "inside");
    test::fakeTrash().setFailing(true, u"no Trash on this volume"_s);

    // A refusing Trash must not turn into a permanent deletion. The result says failed, and the
    // contents read back below show that the file and the folder are still there.
    const RemovalBatchResult batch = FileRemover().trashAll({scanned(file), scanned(tree.path(u"folder"_s))});
    EXPECT_EQ(batch.failed, 2);
    EXPECT_EQ(batch.doneCount(), 0);
    ASSERT_EQ(batch.items.size(), 2);
    EXPECT_EQ(batch.items.first().outcome, RemovalOutcome::failed);
    // The reason given by the Trash is put in brackets after the remover's own message.
    EXPECT_EQ(batch.items.first().error, u"the Trash refused the item (no Trash on this volume)"_s);
    EXPECT_EQ(tree.read(u"keep.txt"_s), "content");
    EXPECT_EQ(tree.read(u"folder/inside"_s), "inside");
}

TEST(FileRemoverTest, ABatchReportsEachItemAndStopsWhenCancelled) {
    FixtureTree tree;
    const QString a = tree.writeFile(u"a"_s, "a");
    const QString replaced = tree.writeFile(u"replaced"_s, "old");
    const RemovalItem replacedItem = scanned(replaced);
    replaceFile(replaced, "new");
    const QString b = tree.writeFile(u"b"_s, "b");
    // One item for each way to end: a and b are removed, the temporary home is protected,
    // replacedItem carries the identity of the old file, and the missing path fails. The good item
    // b comes last to show that the refusals before it do not stop the batch.
    const QList<RemovalItem> items{scanned(a), {test::temporaryHome()}, replacedItem, {tree.path(u"missing"_s)}, scanned(b)};

    const RemovalBatchResult batch = FileRemover().removeAllPermanently(items);
    ASSERT_EQ(batch.items.size(), 5);
    // The counters add up to the five items: 2 removed, 1 protected, 1 changed and 1 failed.
    EXPECT_EQ(batch.removed, 2);
    EXPECT_EQ(batch.skippedProtected, 1);
    EXPECT_EQ(batch.changedSinceScan, 1);
    EXPECT_EQ(batch.failed, 1);
    EXPECT_EQ(batch.items.at(3).error, u"the item no longer exists"_s);
    EXPECT_FALSE(batch.cancelled);
    EXPECT_TRUE(QFileInfo::exists(test::temporaryHome()));
    EXPECT_EQ(tree.read(u"replaced"_s), "new");

    const QString c = tree.writeFile(u"c"_s);
    const QString d = tree.writeFile(u"d"_s);
    int asked = 0;
    FileRemoverOptions options;
    // Answers false to the first question and true from the second on. The expected split, c
    // trashed and d left, therefore depends on the remover asking once before c is handled and
    // again before d. An extra question during the first item would change the result.
    options.isCancelled = [&] { return ++asked > 1; };
    const RemovalBatchResult cancelled = FileRemover(options).trashAll({scanned(c), scanned(d)});
    EXPECT_TRUE(cancelled.cancelled);
    // The item that was not reached gets no entry, so after a cancelled batch the list is shorter
    // than the input.
    EXPECT_EQ(cancelled.items.size(), 1);
    EXPECT_FALSE(tree.exists(u"c"_s));
    EXPECT_TRUE(tree.exists(u"d"_s));
}

TEST(FileRemoverTest, ScopesLimitWhereItemsMayBe) {
    FixtureTree tree;
    const QString inside = tree.writeFile(u"allowed/x"_s);
    const QString outside = tree.writeFile(u"other/y"_s);

    FileRemoverOptions rooted;
    rooted.allowedRoots = {tree.path(u"allowed"_s)};
    const FileRemover remover(rooted);
    EXPECT_EQ(remover.check(outside).protection, PathProtection::outsideScope);
    // The text of the path begins with the allowed folder, but it leads to other/y. Comparing the
    // beginnings of unresolved paths would let it through.
    EXPECT_EQ(remover.check(tree.path(u"allowed/../other/y"_s)).protection, PathProtection::outsideScope);
    // The same escape by way of a link: no ".." gives it away, so the scope has to be judged on
    // the path with its links followed.
    tree.makeSymlink(u"allowed/escape"_s, tree.path(u"other"_s));
    EXPECT_EQ(remover.check(tree.path(u"allowed/escape/y"_s)).protection, PathProtection::outsideScope);
    const RemovalResult refused = remover.removePermanently({outside});
    EXPECT_EQ(refused.outcome, RemovalOutcome::skippedProtected);
    EXPECT_EQ(refused.error, u"outside the allowed folders"_s);
    EXPECT_TRUE(tree.exists(u"other/y"_s));
    // An item without an identity is still removed when its path lies in scope.
    EXPECT_EQ(remover.removePermanently({inside}).outcome, RemovalOutcome::removed);

    FileRemoverOptions homeOnly;
    homeOnly.homeItemsOnly = true;
    // The fixture tree lies outside the temporary home, so this option alone refuses the item.
    EXPECT_EQ(FileRemover(homeOnly).trash({outside}).outcome, RemovalOutcome::skippedProtected);
    QDir().mkpath(test::temporaryHome() + u"/Downloads"_s);
    const QString download = test::temporaryHome() + u"/Downloads/report.pdf"_s;
    QFile f(download);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(FileRemover(homeOnly).trash({download}).outcome, RemovalOutcome::trashed);
    // A standard folder of the home is protected itself, while the file inside it could go just
    // above.
    EXPECT_EQ(FileRemover(homeOnly).check(test::temporaryHome() + u"/Downloads"_s).protection, PathProtection::homeFolder);
}

// The rules, judged without touching anything: a broken rule must not cost this machine its
// system folders. "{home}" and "{tree}" stand for the temporary home and a fixture tree holding
// "etc-link" -> /etc and "usr-link" -> /usr.
struct ProtectedCase {
    // Used as the test's name, so it is kept to letters, digits and underscores and must be
    // unique.
    const char* name;
    const char* path;
    PathProtection expected;
};

class FileRemoverProtectedPathTest : public ::testing::TestWithParam<ProtectedCase> {};

TEST_P(FileRemoverProtectedPathTest, Judged) {
    FixtureTree tree;
    tree.makeSymlink(u"etc-link"_s, u"/etc"_s);
    tree.makeSymlink(u"usr-link"_s, u"/usr"_s);
    tree.makeSymlink(u"home-link"_s, test::temporaryHome());
    QString path = QString::fromUtf8(GetParam().path);
    path.replace(u"{home}"_s, test::temporaryHome()).replace(u"{tree}"_s, tree.root());
    const PathCheck check = FileRemover().check(path);
    EXPECT_EQ(check.protection, GetParam().expected) << path.toStdString() << " judged as " << check.canonicalPath.toStdString();
    // Comparing the two answers catches both mistakes: a refusal without a reason, and a reason
    // given for an allowed path.
    EXPECT_EQ(check.reason().isEmpty(), check.allowed());
}

// Links on the way are followed, but not one that is the item itself: etc-link alone may go, as
// that leaves /etc in place, while etc-link/hostname is /etc/hostname. A ".." counts after the
// link before it: usr-link/share/.. is /usr, whereas shortening the text first would give the
// harmless usr-link. The name usrlocal-velmoras begins like usr but is another folder, so names
// are compared whole.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileRemoverProtectedPathTest,
    ::testing::Values(ProtectedCase{"root", "/", PathProtection::systemFolder},
                      ProtectedCase{"root_doubled", "//", PathProtection::systemFolder},
                      ProtectedCase{"usr", "/usr", PathProtection::systemFolder},
                      ProtectedCase{"usr_trailing_slash", "/usr/", PathProtection::systemFolder},
                      ProtectedCase{"inside_usr", "/usr/bin/env", PathProtection::systemFolder},
                      ProtectedCase{"etc_file", "/etc/hostname", PathProtection::systemFolder},
                      ProtectedCase{"top_level_folder", "/tmp", PathProtection::systemFolder},
                      ProtectedCase{"dotdot_into_usr", "/tmp/../usr/lib", PathProtection::systemFolder},
                      ProtectedCase{"dotdot_into_root", "{tree}/../..", PathProtection::systemFolder},
                      ProtectedCase{"macos_system", "/System/Library/x", PathProtection::systemFolder},
                      ProtectedCase{"link_into_etc", "{tree}/etc-link/hostname", PathProtection::systemFolder},
                      ProtectedCase{"link_into_etc_missing", "{tree}/etc-link/velmoras-missing", PathProtection::systemFolder},
                      ProtectedCase{"link_then_dotdot", "{tree}/usr-link/share/..", PathProtection::systemFolder},
                      ProtectedCase{"home", "{home}", PathProtection::homeFolder},
                      ProtectedCase{"home_tilde", "~", PathProtection::homeFolder},
                      ProtectedCase{"home_trailing_slash", "{home}/", PathProtection::homeFolder},
                      ProtectedCase{"home_through_dotdot", "{home}/Downloads/..", PathProtection::homeFolder},
                      ProtectedCase{"home_through_link", "{tree}/home-link/.", PathProtection::homeFolder},
                      ProtectedCase{"downloads_itself", "~/Downloads", PathProtection::homeFolder},
                      ProtectedCase{"config_itself", "{home}/.config", PathProtection::homeFolder},
                      ProtectedCase{"empty", "", PathProtection::invalidPath},
                      ProtectedCase{"relative", "relative/file", PathProtection::invalidPath},
                      ProtectedCase{"link_itself", "{tree}/etc-link", PathProtection::none},
                      ProtectedCase{"fixture_item", "{tree}/item", PathProtection::none},
                      ProtectedCase{"inside_downloads", "{home}/Downloads/file", PathProtection::none},
                      ProtectedCase{"usr_lookalike", "/usrlocal-velmoras/x", PathProtection::none}),
    [](const ::testing::TestParamInfo<ProtectedCase>& info) { return std::string(info.param.name); });

// Refusals end to end, on paths where a broken rule could do no harm: the temporary home and a
// missing file behind a link into /etc.
TEST(FileRemoverTest, ProtectedPathsAreNeverTouched) {
    FixtureTree tree;
    tree.makeSymlink(u"etc-link"_s, u"/etc"_s);
    QDir().mkpath(test::temporaryHome() + u"/Downloads"_s);
    // Something inside the home whose loss would show that the protected folder was emptied or
    // moved.
    const QString marker = test::temporaryHome() + u"/Downloads/marker"_s;
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    for (const QString& path : QStringList{test::temporaryHome() + u"/Downloads/.."_s, tree.path(u"etc-link/velmoras-missing"_s)}) {
        for (const RemovalMethod method : {RemovalMethod::permanent, RemovalMethod::trash}) {
            // The items carry no identity, so the refusal can come from the path rules alone and
            // not from a comparison with a scan.
            const RemovalResult r = FileRemover().remove({path}, method);
            EXPECT_EQ(r.outcome, RemovalOutcome::skippedProtected) << path.toStdString();
            EXPECT_FALSE(r.error.isEmpty());
        }
        EXPECT_EQ(FileRemover().emptyFolder({path}).outcome, RemovalOutcome::skippedProtected);
    }
    EXPECT_TRUE(test::fakeTrash().requests().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(marker));
}

}  // namespace

namespace {

// How a file may change between the scan and its removal, and whether an identity that carries
// the scan's size and modification lets the removal go ahead.
struct ContentChangeCase {
    const char* name;
    // Runs after the identity was taken and before the removal. It returns nothing, which the
    // ASSERT macros inside these functions require.
    std::function<void(const QString& path)> change;
    bool trashed;
};

class FileRemoverContentIdentityTest : public ::testing::TestWithParam<ContentChangeCase> {};

}  // namespace

TEST_P(FileRemoverContentIdentityTest, Judged) {
    FixtureTree tree;
    const QString path = tree.writeFile(u"doc.bin"_s, QByteArray(5000, 'd'));
    // A time well in the past, so that a later write, stamped with the present, cannot end up with
    // the same modification time.
    ASSERT_TRUE(tree.setModified(u"doc.bin"_s, QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)));
    const std::optional<FileIdentity> scannedIdentity = FileIdentity::withContentOf(path);
    // The identity is optional and so are its size and time; all three must be there before the
    // lines below read them.
    ASSERT_TRUE(scannedIdentity && scannedIdentity->size && scannedIdentity->modifiedNSecs);
    EXPECT_EQ(*scannedIdentity->size, 5000);
    GetParam().change(path);

    FileRemoverOptions options;
    options.allowedRoots = {tree.root()};
    // Here the item carries size and modification besides device and inode, so a change made in
    // place, which keeps the inode, can be noticed as well.
    const RemovalResult r = FileRemover(options).trash({path, scannedIdentity});
    if (GetParam().trashed) {
        EXPECT_EQ(r.outcome, RemovalOutcome::trashed) << r.error.toStdString();
    } else {
        EXPECT_EQ(r.outcome, RemovalOutcome::changedSinceScan);
        EXPECT_TRUE(test::fakeTrash().requests().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileRemoverContentIdentityTest,
    ::testing::Values(
        ContentChangeCase{"Unchanged", [](const QString&) {}, true},
        ContentChangeCase{"OnlyReadAgain",
                          [](const QString& path) {
                              // Reading can touch the access time but leaves size and modification
                              // alone, so it must not count as a change.
                              QFile f(path);
                              ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                              f.readAll();
                          },
                          true},
        ContentChangeCase{"GrownInPlace",
                          [](const QString& path) {
                              // Same inode, but the size goes from 5000 to 5001 bytes, and the
                              // write renews the modification time as well.
                              QFile f(path);
                              ASSERT_TRUE(f.open(QIODevice::Append));
                              f.write("x");
                          },
                          false},
        ContentChangeCase{"RewrittenSameSizeNewTime",
                          [](const QString& path) {
                              QFile f(path);
                              // ReadWrite does not cut the file short, so one byte at the start is
                              // overwritten and the size stays 5000. The modification time is then
                              // all that tells the two states apart.
                              ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                              f.write("X");
                              // Closed before the time is set, because a buffered write that
                              // reached the disk later would replace it with the present.
                              f.close();
                              // UTIME_OMIT leaves the access time as it is. The modification time
                              // becomes 1700000100, 100 seconds after the one in the identity.
                              struct timespec times[2] = {{0, UTIME_OMIT}, {1700000100, 0}};
                              ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
                          },
                          false}),
    [](const ::testing::TestParamInfo<ContentChangeCase>& info) { return std::string(info.param.name); });

TEST(FileIdentityTest, DeviceAndInodeOnlyIdentitiesStillMatchAChangedFile) {
    FixtureTree tree;
    const QString path = tree.writeFile(u"a.txt"_s, "one");
    const std::optional<FileIdentity> plain = FileIdentity::of(path);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->size);
    EXPECT_FALSE(plain->modifiedNSecs);
    QFile f(path);
    // Appending keeps the inode, while the size grows from 3 to 7 bytes.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("more");
    f.close();
    const std::optional<FileIdentity> now = FileIdentity::withContentOf(path);
    ASSERT_TRUE(now);
    // The plain identity holds no size or time, so a difference in those cannot count against the
    // match.
    EXPECT_TRUE(plain->matches(*now));
    // Both files exist at once on one device, so their inodes differ and the match has to fail.
    EXPECT_FALSE(now->matches(*FileIdentity::withContentOf(tree.writeFile(u"b.txt"_s, "one"))));
}
