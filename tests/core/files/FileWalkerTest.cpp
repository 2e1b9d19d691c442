#include "Velmoras/core/files/FileWalker.h"

#include "tests/core/files/FilesTestSupport.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::CanaryTree;
using velmoras::test::FixtureTree;

namespace {

// The walk as lines "relative-path depth kind", in visiting order.
struct Recorded {
    QStringList lines;
    QList<FileEntry> entries;
    QList<FileWalkError> errors;
    FileWalkSummary summary;
};

const char* kindOf(FileType type) {
    switch (type) {
    case FileType::regular:
        return "file";
    case FileType::directory:
        return "dir";
    case FileType::symlink:
        return "link";
    case FileType::other:
        return "other";
    }
    return "?";
}

Recorded record(const QString& root, FileWalkOptions options = {}) {
    Recorded r;
    options.sorted = true;
    options.onError = [&r](const FileWalkError& e) { r.errors.append(e); };
    const QString base = root;
    r.summary = FileWalker(options).walk(root, [&](const FileEntry& e) {
        const QString relative = e.path == base ? u"."_s : e.path.mid(base.size() + 1);
        r.lines.append(relative + u' ' + QString::number(e.depth) + u' ' + QString::fromLatin1(kindOf(e.type)));
        r.entries.append(e);
    });
    return r;
}

TEST(FileWalkerTest, VisitsEveryEntryOnceInNameOrderWithItsMetadata) {
    FixtureTree tree;
    tree.writeFile(u"b.txt"_s, "12345");
    tree.writeFile(u"a/x.txt"_s, QByteArray(10000, 'x'));
    tree.makeDir(u"a/empty"_s);
    tree.makeSymlink(u"c-link"_s, u"b.txt"_s);
    ASSERT_EQ(::link(QFile::encodeName(tree.path(u"b.txt"_s)).constData(), QFile::encodeName(tree.path(u"hard"_s)).constData()), 0);
    ASSERT_TRUE(tree.setModified(u"b.txt"_s, QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC)));

    const Recorded r = record(tree.root());
    EXPECT_EQ(r.lines, (QStringList{u". 0 dir"_s, u"a 1 dir"_s, u"a/empty 2 dir"_s, u"a/x.txt 2 file"_s, u"b.txt 1 file"_s,
                                    u"c-link 1 link"_s, u"hard 1 file"_s}));
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_EQ(r.summary.visited, 7);
    EXPECT_FALSE(r.summary.cancelled);

    const FileEntry& b = r.entries.at(4);
    EXPECT_EQ(b.name, u"b.txt"_s);
    EXPECT_EQ(b.size, 5);
    EXPECT_EQ(b.linkCount, 2u);  // "b.txt" and "hard"
    EXPECT_EQ(b.identity(), r.entries.at(6).identity());
    EXPECT_EQ(b.identity(), FileIdentity::of(tree.path(u"b.txt"_s)));
    EXPECT_EQ(b.modified(), QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
    EXPECT_GE(r.entries.at(3).allocatedSize, 8192);  // 10000 bytes take at least two 4 KiB blocks
    const FileEntry& link = r.entries.at(5);
    EXPECT_EQ(link.size, 5);  // the length of "b.txt", the link's own text
    EXPECT_NE(link.identity(), b.identity());
}

TEST(FileWalkerTest, LinksAreVisitedAsLinksAndNeverEntered) {
    FixtureTree tree;
    CanaryTree canary;
    tree.writeFile(u"dir/file"_s, "f");
    tree.makeSymlink(u"dir/loop"_s, u".."_s);           // a loop back to the root
    tree.makeSymlink(u"dir/self"_s, u"self"_s);         // a link to itself
    tree.makeSymlink(u"outside"_s, canary.root());      // a folder elsewhere
    tree.makeSymlink(u"dangling"_s, u"/nonexistent/velmoras"_s);

    const Recorded r = record(tree.root());
    EXPECT_EQ(r.lines, (QStringList{u". 0 dir"_s, u"dangling 1 link"_s, u"dir 1 dir"_s, u"dir/file 2 file"_s,
                                    u"dir/loop 2 link"_s, u"dir/self 2 link"_s, u"outside 1 link"_s}));
    EXPECT_TRUE(r.errors.isEmpty());

    // A root that is itself a link is one link entry, not the folder it points to.
    const Recorded throughLink = record(tree.path(u"outside"_s));
    EXPECT_EQ(throughLink.lines, QStringList{u". 0 link"_s});
    EXPECT_TRUE(canary.intact());
}

TEST(FileWalkerTest, PruneSkipsAFolderAndEverythingInIt) {
    FixtureTree tree;
    tree.writeFile(u"keep/a"_s);
    tree.writeFile(u"skip/b"_s);
    tree.writeFile(u"skip/deeper/c"_s);
    tree.writeFile(u"skip.txt"_s);  // a file of the same name is not a folder: prune is not asked

    QStringList asked;
    FileWalkOptions options;
    options.prune = [&](const FileEntry& e) {
        asked.append(e.name);
        return e.name.startsWith(u"skip"_s);
    };
    const Recorded r = record(tree.root(), options);
    EXPECT_EQ(r.lines, (QStringList{u". 0 dir"_s, u"keep 1 dir"_s, u"keep/a 2 file"_s, u"skip.txt 1 file"_s}));
    EXPECT_EQ(asked, (QStringList{QFileInfo(tree.root()).fileName(), u"keep"_s, u"skip"_s}));
}

// Without hidden entries: names starting with "." at any level are left out, the folders with
// all they hold; a hidden root is still walked.
TEST(FileWalkerTest, HiddenEntriesCanBeLeftOutEverywhere) {
    FixtureTree tree;
    tree.writeFile(u".top/a"_s);
    tree.writeFile(u".top/.dotfile"_s);
    tree.writeFile(u".top/.hidden/b"_s);
    tree.writeFile(u".top/shown/.inner"_s);
    tree.writeFile(u".top/shown/c"_s);
    tree.writeFile(u".top/shown/d.e"_s);
    FileWalkOptions options;
    options.sorted = true;
    EXPECT_EQ(record(tree.path(u".top"_s), options).lines.size(), 9);
    options.visitHidden = false;
    const Recorded r = record(tree.path(u".top"_s), options);
    EXPECT_EQ(r.lines, (QStringList{u". 0 dir"_s, u"a 1 file"_s, u"shown 1 dir"_s, u"shown/c 2 file"_s,
                                    u"shown/d.e 2 file"_s}));
    EXPECT_EQ(r.summary.visited, 5);
}

TEST(FileWalkerTest, MaxDepthVisitsTheLastLevelWithoutEnteringIt) {
    FixtureTree tree;
    tree.writeFile(u"a/b/c/d"_s);
    FileWalkOptions options;
    options.maxDepth = 2;
    EXPECT_EQ(record(tree.root(), options).lines, (QStringList{u". 0 dir"_s, u"a 1 dir"_s, u"a/b 2 dir"_s}));
    options.maxDepth = 0;
    EXPECT_EQ(record(tree.root(), options).lines, QStringList{u". 0 dir"_s});
}

TEST(FileWalkerTest, CancelStopsBeforeTheNextEntry) {
    FixtureTree tree;
    for (int i = 0; i < 10; ++i) tree.writeFile(u"f"_s + QString::number(i));
    int visited = 0;
    FileWalkOptions options;
    options.sorted = true;
    options.isCancelled = [&] { return visited >= 3; };
    const FileWalkSummary summary = FileWalker(options).walk(tree.root(), [&](const FileEntry&) { ++visited; });
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(summary.visited, 3);
}

TEST(FileWalkerTest, AnUnreadableFolderIsReportedAndTheWalkGoesOn) {
    if (!test::permissionsApply()) GTEST_SKIP() << "permissions do not stop root";
    FixtureTree tree;
    tree.writeFile(u"a/before"_s);
    tree.writeFile(u"locked/hidden"_s);
    tree.writeFile(u"z/after"_s);
    ASSERT_TRUE(tree.setPermissions(u"locked"_s, 0000));

    const Recorded r = record(tree.root());
    tree.setPermissions(u"locked"_s, 0755);
    EXPECT_EQ(r.lines, (QStringList{u". 0 dir"_s, u"a 1 dir"_s, u"a/before 2 file"_s, u"locked 1 dir"_s, u"z 1 dir"_s,
                                    u"z/after 2 file"_s}));
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_EQ(r.errors.first().path, tree.path(u"locked"_s));
    EXPECT_EQ(r.errors.first().code, EACCES);
    EXPECT_EQ(r.errors.first().message, u"permission denied"_s);
    EXPECT_EQ(r.summary.errors, 1);
}

TEST(FileWalkerTest, AMissingRootIsAnError) {
    FixtureTree tree;
    const Recorded r = record(tree.path(u"missing"_s));
    EXPECT_TRUE(r.lines.isEmpty());
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_EQ(r.errors.first().code, ENOENT);
}

// The last few folders stay open and those above are found again through "..": a deep tree
// checks that every level finds its way back to the right parent.
TEST(FileWalkerTest, ADeepTreeIsWalkedCompletely) {
    FixtureTree tree;
    QString relative;
    for (int level = 0; level < 60; ++level) {
        relative += u"d/"_s;
        tree.writeFile(relative + u"file"_s);
        tree.writeFile(relative + u"zz"_s);  // visited after coming back up from "d"
    }
    const Recorded r = record(tree.root());
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_EQ(r.summary.visited, 1 + 60 * 3);  // the root, then per level "d", "file" and "zz"
    EXPECT_EQ(r.lines.last(), u"d/zz 2 file"_s);  // the last entry once back at the first level
}

// Walks a tree holding `deep` + "file" and a/z/real.txt, moving a/b into another tree (which
// has other/z/secret.txt) when the walk meets "file".
Recorded walkMovingAway(const QString& deep) {
    FixtureTree tree;
    FixtureTree elsewhere;
    tree.writeFile(deep + u"file"_s);
    tree.writeFile(u"a/z/real.txt"_s);
    elsewhere.writeFile(u"other/z/secret.txt"_s);

    Recorded r;
    FileWalkOptions options;
    options.sorted = true;
    options.onError = [&](const FileWalkError& e) { r.errors.append(e); };
    FileWalker(options).walk(tree.root(), [&](const FileEntry& e) {
        r.lines.append(e.path.mid(tree.root().size()));
        if (e.name == u"file"_s) {
            ASSERT_TRUE(QDir().rename(tree.path(u"a/b"_s), elsewhere.path(u"other/b"_s)));
        }
    });
    return r;
}

// A folder moved elsewhere while its contents are walked: coming back up must not continue in
// the folder it was moved into.
TEST(FileWalkerTest, AFolderMovedDuringTheWalkDoesNotLeadItElsewhere) {
    const Recorded r = walkMovingAway(u"a/b/c/"_s);
    EXPECT_TRUE(r.lines.contains(u"/a/z/real.txt"_s)) << r.lines.join(u", "_s).toStdString();
    for (const QString& line : r.lines) EXPECT_FALSE(line.contains(u"secret"_s)) << line.toStdString();
}

// The same, the folder moved while the walk is far below it: the folders above those kept open
// are found again and checked, and the walk goes on where it was.
TEST(FileWalkerTest, AFolderMovedFarAboveTheWalkDoesNotLeadItElsewhere) {
    const Recorded r = walkMovingAway(u"a/b/1/2/3/4/5/6/7/8/9/10/"_s);
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_TRUE(r.lines.contains(u"/a/z/real.txt"_s)) << r.lines.join(u", "_s).toStdString();
    for (const QString& line : r.lines) EXPECT_FALSE(line.contains(u"secret"_s)) << line.toStdString();
}

TEST(FileWalkerTest, AMountPointIsVisitedButNotEnteredUnlessAsked) {
    FixtureTree tree;
    tree.writeFile(u"a"_s);
    tree.makeDir(u"mnt"_s);
    test::ScopedTmpfs tmpfs(tree.path(u"mnt"_s));
    if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    tree.writeFile(u"mnt/inside"_s);

    EXPECT_EQ(record(tree.root()).lines, (QStringList{u". 0 dir"_s, u"a 1 file"_s, u"mnt 1 dir"_s}));
    FileWalkOptions options;
    options.crossDevices = true;
    EXPECT_EQ(record(tree.root(), options).lines,
              (QStringList{u". 0 dir"_s, u"a 1 file"_s, u"mnt 1 dir"_s, u"mnt/inside 2 file"_s}));
}

}  // namespace
