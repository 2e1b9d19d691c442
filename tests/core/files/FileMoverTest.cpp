/*
 * Moves real files and folders with FileMover and checks both the returned FileMoveResult and what
 * is then on disk. Each test builds its own FixtureTree, so a rename within it stays on one
 * device, while a temporary folder under /dev/shm serves as the second device for the copying
 * tests, which skip themselves when the two turn out to be the same. Refusals are compared by
 * errno value, and the source and whatever held the destination name are looked at again
 * afterwards. The tests with FolderHandles pass one such object through their moves, so there the
 * order of the moves and of clear() matters.
 */
#include "Velmoras/core/files/FileMover.h"

#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// lstat describes a link itself, not its target. A failed call is ignored and leaves the zeroed
// struct, so a missing path reads as inode 0 and mode 0 instead of as garbage.
struct stat lstatOf(const QString& path) {
    struct stat st {};
    (void)::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Whether `other` (a folder on /dev/shm) lies on another device than the test tree.
bool onAnotherDevice(const QTemporaryDir& other, const FixtureTree& tree) {
    // Validity comes first: a temporary folder that could not be created would read as device 0,
    // which differs from the tree's device and would pass for a second one.
    return other.isValid() && lstatOf(other.path()).st_dev != lstatOf(tree.root()).st_dev;
}

// Unlike QFileInfo::exists, which follows links, this also finds a link whose target is gone. Any
// failure of lstat counts as absent, not just ENOENT.
bool existsItself(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

TEST(FileMover, OnOneDeviceRenamesAndKeepsTheInode) {
    FixtureTree tree;
    const QString source = tree.writeFile(u"a/file.bin"_s, "payload");
    tree.makeDir(u"b"_s);
    // Taken before the move, because afterwards the source path names nothing. A copy would get an
    // inode of its own, so the same number at the destination proves a rename.
    const ino_t inode = lstatOf(source).st_ino;
    // The destination is the full new path with the file name, not a folder to move into. Its
    // folder has to exist already: the refusal cases below expect ENOENT for a missing one.
    const FileMoveResult result = FileMover::move(source, tree.path(u"b/file.bin"_s));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_FALSE(result.copied);
    EXPECT_FALSE(existsItself(source));
    EXPECT_EQ(lstatOf(tree.path(u"b/file.bin"_s)).st_ino, inode);
}

TEST(FileMover, NeverReplacesWhatIsThere) {
    FixtureTree tree;
    const QString source = tree.writeFile(u"file.txt"_s, "new");
    const QString taken = tree.writeFile(u"dest/file.txt"_s, "old");
    const FileMoveResult result = FileMover::move(source, taken);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, EEXIST);
    EXPECT_EQ(result.error, u"an item with this name is already there"_s);  // what the user reads
    // The two files hold different text, so reading both back would show a replacement as well as
    // an exchange of the two.
    EXPECT_EQ(tree.read(u"file.txt"_s), "new");
    EXPECT_EQ(tree.read(u"dest/file.txt"_s), "old");
}

// What a move that cannot happen reports: a missing source before anything about the destination.
struct RefusedMoveCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    // When false, just the file is missing; its folder src is still made.
    bool sourceThere;
    const char* destination;  // below the tree; "dest" is a folder, "taken" a file in it
    // The errno value expected in FileMoveResult::code.
    int code;
};

class FileMoverRefusal : public ::testing::TestWithParam<RefusedMoveCase> {};

TEST_P(FileMoverRefusal, ReportsWhyAndTouchesNothing) {
    const RefusedMoveCase& c = GetParam();
    FixtureTree tree;
    tree.writeFile(u"dest/taken"_s, "old");
    const QString source = c.sourceThere ? tree.writeFile(u"src/file.txt"_s, "new") : tree.path(u"src/file.txt"_s);
    // writeFile makes the parent folders by itself, but with no source file written src would be
    // missing too. Making it here ties ENOENT to the file and not to its folder.
    if (!c.sourceThere) tree.makeDir(u"src"_s);
    const FileMoveResult result = FileMover::move(source, tree.path(QString::fromUtf8(c.destination)));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, c.code) << result.error.toStdString();
    EXPECT_FALSE(result.error.isEmpty());
    if (c.sourceThere) {
        EXPECT_EQ(tree.read(u"src/file.txt"_s), "new");
    }
    EXPECT_EQ(tree.read(u"dest/taken"_s), "old");
}

// The first three rows share ENOENT whatever the destination is like: onto dest/taken a missing
// source gives ENOENT, while an existing one gives EEXIST in the last row. In FolderIsAFile the
// path dest/taken/file.txt runs through a regular file, hence ENOTDIR and not ENOENT.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileMoverRefusal,
    ::testing::Values(RefusedMoveCase{"MissingSource", false, "dest/file.txt", ENOENT},
                      RefusedMoveCase{"MissingSourceOntoATakenName", false, "dest/taken", ENOENT},
                      RefusedMoveCase{"MissingSourceIntoAMissingFolder", false, "nowhere/file.txt", ENOENT},
                      RefusedMoveCase{"MissingFolder", true, "nowhere/file.txt", ENOENT},
                      RefusedMoveCase{"FolderIsAFile", true, "dest/taken/file.txt", ENOTDIR},
                      RefusedMoveCase{"TakenName", true, "dest/taken", EEXIST}),
    [](const ::testing::TestParamInfo<RefusedMoveCase>& info) { return std::string(info.param.name); });

TEST(FileMover, MovesALinkAsALink) {
    FixtureTree tree;
    const QString target = tree.writeFile(u"target.txt"_s, "kept");
    const QString link = tree.makeSymlink(u"link"_s, target);
    const FileMoveResult result = FileMover::move(link, tree.path(u"moved-link"_s));
    ASSERT_TRUE(result.ok);
    // Had the link been followed, moved-link would be a regular file and target.txt would be gone
    // from its place.
    EXPECT_TRUE(QFileInfo(tree.path(u"moved-link"_s)).isSymLink());
    EXPECT_EQ(tree.read(u"target.txt"_s), "kept");
}

TEST(FileMover, DestinationFolderWithoutLinksRefusesALinkedFolder) {
    FixtureTree tree;
    const QString source = tree.writeFile(u"file.txt"_s, "x");
    tree.makeDir(u"elsewhere"_s);
    // The link leads to a folder that exists, so the path as such resolves. ELOOP can then come
    // just from the refusal to pass through a link, not from something missing.
    tree.makeSymlink(u"linked"_s, tree.path(u"elsewhere"_s));
    FileMoveOptions options;
    options.destinationFolderWithoutLinks = true;
    const FileMoveResult result = FileMover::move(source, tree.path(u"linked/file.txt"_s), options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, ELOOP);
    EXPECT_TRUE(tree.exists(u"file.txt"_s));
    // This is where the file would have landed if the link had been followed.
    EXPECT_FALSE(existsItself(tree.path(u"elsewhere/file.txt"_s)));
}

TEST(FileMover, MakeFoldersWithoutLinksCreatesOneByOneAndStopsAtALink) {
    FixtureTree tree;
    int code = 0;
    EXPECT_TRUE(FileMover::makeFoldersWithoutLinks(tree.path(u"x/y/z"_s), 0755, &code).isValid());
    EXPECT_TRUE(QFileInfo(tree.path(u"x/y/z"_s)).isDir());
    tree.makeDir(u"real"_s);
    // The folder x exists from the first call. The second call therefore has to accept an existing
    // real folder, and stops at the next part, jump, before it makes new.
    tree.makeSymlink(u"x/jump"_s, tree.path(u"real"_s));
    EXPECT_FALSE(FileMover::makeFoldersWithoutLinks(tree.path(u"x/jump/new"_s), 0755, &code).isValid());
    EXPECT_EQ(code, ELOOP);
    // Following jump would have made the folder here, outside x.
    EXPECT_FALSE(existsItself(tree.path(u"real/new"_s)));
}

// Across devices (the test tree and /dev/shm, when those differ): a whole copy, links kept as
// links, modes kept, the source gone, and no half copy left under any name.
TEST(FileMover, AcrossDevicesCopiesWithoutFollowingLinksThenRemovesTheSource) {
    FixtureTree tree;
    // The X's are replaced to give a unique name, and the folder goes with its contents when the
    // object leaves scope, also after a skip or a failed assertion.
    QTemporaryDir other(u"/dev/shm/velmoras-mover-XXXXXX"_s);
    if (!onAnotherDevice(other, tree)) GTEST_SKIP() << "no second device here";
    const QString outside = tree.writeFile(u"outside/secret.txt"_s, "not copied");
    tree.writeFile(u"item/run.sh"_s, "#!/bin/sh\n");
    // A mode that a newly written file does not usually get, so finding it at the destination
    // shows that it was carried over.
    tree.setPermissions(u"item/run.sh"_s, 0750);
    tree.writeFile(u"item/sub/data.bin"_s, QByteArray(300000, 'd'));
    // The link points out of the moved item. A copy that followed it would hold a real folder
    // named escape with secret.txt inside.
    tree.makeSymlink(u"item/escape"_s, tree.path(u"outside"_s));
    const QString destination = other.path() + u"/item"_s;
    const FileMoveResult result = FileMover::move(tree.path(u"item"_s), destination);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.copied);
    EXPECT_FALSE(result.sourceLeftovers);
    EXPECT_FALSE(existsItself(tree.path(u"item"_s)));
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits:
    // 0100750 for a regular file becomes 0750.
    EXPECT_EQ(lstatOf(destination + u"/run.sh"_s).st_mode & 07777, 0750u);
    EXPECT_EQ(QFileInfo(destination + u"/sub/data.bin"_s).size(), 300000);
    EXPECT_TRUE(QFileInfo(destination + u"/escape"_s).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside));
    // Hidden entries are listed too, so that a partial copy under a dot name would show up beside
    // the item.
    const QStringList left = QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{u"item"_s});
}

// A copy across devices keeps what a rename keeps: the extended attributes and the times of each
// file and folder.
TEST(FileMover, AcrossDevicesKeepsExtendedAttributesAndTimes) {
    FixtureTree tree;
    QTemporaryDir other(u"/dev/shm/velmoras-mover-XXXXXX"_s);
    if (!onAnotherDevice(other, tree)) GTEST_SKIP() << "no second device here";
    const QString file = tree.writeFile(u"item/note.txt"_s, "tagged");
    const QByteArray fileNative = QFile::encodeName(file);
    const QByteArray folderNative = QFile::encodeName(tree.path(u"item"_s));
    // The length is passed separately and leaves out the terminating null: the text has 21
    // characters. This first call finds out whether the file system takes user attributes at all;
    // once it has worked, the later ones are asserted.
    if (::setxattr(fileNative.constData(), "user.origin", "https://example.org/a", 21, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system";
    // An attribute with an empty value still exists, and a copy must not drop it as if there were
    // nothing to carry over.
    ASSERT_EQ(::setxattr(fileNative.constData(), "user.empty", "", 0, 0), 0);
    ASSERT_EQ(::setxattr(folderNative.constData(), "user.tag", "blue", 4, 0), 0);
    // The first entry is the access time, the second the modification time. The file's
    // modification time has a nanosecond part, so a copy that keeps whole seconds alone would
    // fail.
    const struct timespec fileTimes[2] = {{1600000000, 111}, {1500000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, fileNative.constData(), fileTimes, 0), 0);
    const struct timespec folderTimes[2] = {{1600000000, 0}, {1400000000, 5}};
    // The folder's time is set after note.txt was created, because adding an entry to a folder
    // sets its modification time to the present.
    ASSERT_EQ(::utimensat(AT_FDCWD, folderNative.constData(), folderTimes, 0), 0);

    const QString destination = other.path() + u"/item"_s;
    const FileMoveResult result = FileMover::move(tree.path(u"item"_s), destination);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_TRUE(result.copied);
    // Keeps a missing attribute apart from an empty one: a failed read gives nullopt, a value of
    // length 0 an empty array. For user.empty a lost attribute would therefore compare unequal to
    // QByteArray(). A value longer than 256 bytes would also fail to read and count as missing.
    const auto attribute = [](const QString& path, const char* name) -> std::optional<QByteArray> {
        char value[256];
        const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
        if (n < 0) return std::nullopt;
        return QByteArray(value, int(n));
    };
    EXPECT_EQ(attribute(destination + u"/note.txt"_s, "user.origin"), QByteArray("https://example.org/a"));
    EXPECT_EQ(attribute(destination + u"/note.txt"_s, "user.empty"), QByteArray());
    EXPECT_EQ(attribute(destination, "user.tag"), QByteArray("blue"));
    const struct stat copiedFile = lstatOf(destination + u"/note.txt"_s);
    EXPECT_EQ(copiedFile.st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(copiedFile.st_mtim.tv_nsec, 123456789);
    // Filling the copied folder changes its modification time, so this holds only if the time is
    // put on after the contents are in.
    EXPECT_EQ(lstatOf(destination).st_mtim.tv_sec, 1400000000);
}

TEST(FileMover, AcrossDevicesATakenNameLeavesBothAndNoCopy) {
    FixtureTree tree;
    QTemporaryDir other(u"/dev/shm/velmoras-mover-XXXXXX"_s);
    if (!onAnotherDevice(other, tree)) GTEST_SKIP() << "no second device here";
    const QString source = tree.writeFile(u"file.txt"_s, "mine");
    QFile taken(other.path() + u"/file.txt"_s);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("theirs");
    // Closing flushes the buffered bytes, so the file is complete on disk before the move meets
    // it.
    taken.close();
    const FileMoveResult result = FileMover::move(source, other.path() + u"/file.txt"_s);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, EEXIST);
    EXPECT_EQ(tree.read(u"file.txt"_s), "mine");
    const QStringList left = QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The listing must hold the taken name alone: anything copied before the refusal has to be
    // gone again, whatever name it had.
    EXPECT_EQ(left, QStringList{u"file.txt"_s});
}

// Folders held open across moves: the same answers as moves by path, and a folder replaced at
// its path is found again, both when its handle fails and after the series is cleared.
TEST(FileMover, HeldFoldersGiveThePathAnswersAndFollowAReplacedFolder) {
    FixtureTree tree;
    tree.writeFile(u"src/one.txt"_s, "1");
    tree.writeFile(u"src/two.txt"_s, "2");
    tree.writeFile(u"src/three.txt"_s, "3");
    tree.writeFile(u"src/four.txt"_s, "4");
    tree.writeFile(u"dest/two.txt"_s, "theirs");
    // Shared by the moves below so that folders can stay open from one to the next. The refused
    // moves with EEXIST and ENOENT come in between on purpose of order: the same object must still
    // serve the moves after them.
    FolderHandles folders;
    const QString dest = tree.path(u"dest"_s);

    EXPECT_TRUE(FileMover::move(tree.path(u"src/one.txt"_s), dest + u"/one.txt"_s, {}, folders).ok);
    EXPECT_EQ(tree.read(u"dest/one.txt"_s), "1");
    const FileMoveResult taken = FileMover::move(tree.path(u"src/two.txt"_s), dest + u"/two.txt"_s, {}, folders);
    EXPECT_EQ(taken.code, EEXIST);
    EXPECT_EQ(tree.read(u"dest/two.txt"_s), "theirs");
    EXPECT_EQ(tree.read(u"src/two.txt"_s), "2");
    const FileMoveResult missing = FileMover::move(tree.path(u"src/none.txt"_s), dest + u"/none.txt"_s, {}, folders);
    EXPECT_EQ(missing.code, ENOENT);

    // The held folder is removed and another one made at its path: the move lands in the new one.
    ASSERT_TRUE(QDir(dest).removeRecursively());
    tree.makeDir(u"dest"_s);
    // A deleted folder can stay open, but nothing can be created in it any more, and a rename into
    // it fails with ENOENT. That is also the code for a missing source, so the mover has to look
    // at the path again before it reports one.
    const FileMoveResult replaced = FileMover::move(tree.path(u"src/three.txt"_s), dest + u"/three.txt"_s, {}, folders);
    ASSERT_TRUE(replaced.ok) << replaced.error.toStdString();
    EXPECT_EQ(tree.read(u"dest/three.txt"_s), "3");

    // Renamed away and replaced while still held: after clearing, the path's folder is used.
    ASSERT_TRUE(QDir().rename(dest, tree.path(u"old"_s)));
    tree.makeDir(u"dest"_s);
    // Here an old handle would not fail: it would still lead to the renamed folder, and the file
    // would end up in old/four.txt. No error would reveal that, so the caller has to clear the
    // handles when folders may have been exchanged.
    folders.clear();
    ASSERT_TRUE(FileMover::move(tree.path(u"src/four.txt"_s), dest + u"/four.txt"_s, {}, folders).ok);
    EXPECT_EQ(tree.read(u"dest/four.txt"_s), "4");
    EXPECT_FALSE(existsItself(tree.path(u"old/four.txt"_s)));
}

TEST(FileMover, HeldFoldersStillCopyAcrossDevices) {
    FixtureTree tree;
    QTemporaryDir other(u"/dev/shm/velmoras-mover-XXXXXX"_s);
    if (!onAnotherDevice(other, tree)) GTEST_SKIP() << "no second device here";
    const QString source = tree.writeFile(u"file.txt"_s, "mine");
    FolderHandles folders;
    const FileMoveResult result = FileMover::move(source, other.path() + u"/file.txt"_s, {}, folders);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Open folder handles do not change that a rename between devices fails with EXDEV, so the
    // move has to fall back to copying here as well.
    EXPECT_TRUE(result.copied);
    EXPECT_FALSE(existsItself(source));
}

}  // namespace
