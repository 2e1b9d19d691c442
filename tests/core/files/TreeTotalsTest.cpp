/*
 * Checks sumTree, which adds up the entries and regular bytes of a folder tree on several threads,
 * against a plain FileWalker walk of the same tree. makeTree builds the tree on disk,
 * sequentialTotals gives the reference, and the parameterised test compares the two for several
 * thread counts, with and without hidden entries. The other tests cover kept-out folders, roots
 * that give no totals, and cancellation.
 */
#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/core/files/TreeTotals.h"

#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::FixtureTree;

namespace {

// What the one sequential walk counts below the root with the same rules.
TreeTotals sequentialTotals(const QString& root, bool skipHidden) {
    TreeTotals totals;
    FileWalkOptions options;
    // The depth test exempts the root, so a root whose own name starts with a dot is still walked.
    options.prune = [skipHidden](const FileEntry& e) { return e.depth > 0 && skipHidden && e.name.startsWith(u'.'); };
    FileWalker(options).walk(root, [&totals, skipHidden](const FileEntry& e) {
        // The root itself is not part of the totals. Hidden names are tested again here so that a
        // hidden entry handed to the callback is not counted, whatever prune does about entering
        // it.
        if (e.depth == 0 || (skipHidden && e.name.startsWith(u'.'))) return;
        ++totals.entries;
        // Folders and links raise the entry count but add no bytes.
        if (e.isRegular()) totals.regularBytes += e.size;
    });
    return totals;
}

// Wide and deep enough for several threads to share it: hidden entries, a kept-out folder,
// links (to a folder, to a file, dangling), hard links, empty folders.
void makeTree(FixtureTree& tree) {
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 6; ++b) {
            const QString folder = u"a%1/b%2"_s.arg(a).arg(b);
            // Each file gets a size of its own: a1/b2/f3 has 100 + 20 + 3 = 123 bytes. A file
            // missed and another counted twice therefore cannot cancel out in the byte total.
            for (int f = 0; f < 5; ++f) tree.writeFile(folder + u"/f%1"_s.arg(f), QByteArray(a * 100 + b * 10 + f, 'x'));
            tree.makeDir(folder + u"/empty"_s);
            // With hidden entries counted, each of the 72 folders adds two more entries and 7 more
            // bytes.
            tree.writeFile(folder + u"/.hidden/inside"_s, QByteArray(7, 'h'));
        }
    }
    tree.writeFile(u"Tool.app/Contents/binary"_s, QByteArray(999, 'b'));
    // Points at a folder that is in the tree already, so following the link would count the
    // contents of a1 a second time.
    tree.makeSymlink(u"a0/to-folder"_s, tree.path(u"a1"_s));
    tree.makeSymlink(u"a0/to-file"_s, tree.path(u"a1/b0/f4"_s));
    tree.makeSymlink(u"a0/dangling"_s, tree.path(u"nowhere"_s));
    ::link(QFile::encodeName(tree.path(u"a2/b2/f3"_s)).constData(), QFile::encodeName(tree.path(u"a3/hard"_s)).constData());
}

class TreeTotalsThreads : public ::testing::TestWithParam<int> {};

TEST_P(TreeTotalsThreads, SameEntriesAndBytesAsTheSequentialWalk) {
    FixtureTree tree;
    makeTree(tree);
    for (const bool skipHidden : {true, false}) {
        TreeTotalsOptions options;
        options.skipHidden = skipHidden;
        options.threads = GetParam();
        const std::optional<TreeTotals> totals = sumTree(tree.root(), options);
        ASSERT_TRUE(totals);
        const TreeTotals expected = sequentialTotals(tree.root(), skipHidden);
        EXPECT_EQ(totals->entries, expected.entries) << "skipHidden " << skipHidden;
        EXPECT_EQ(totals->regularBytes, expected.regularBytes) << "skipHidden " << skipHidden;
        EXPECT_FALSE(totals->cancelled);
    }
}

// The generator's text becomes part of the test name, which may hold only letters, digits and
// underscores, hence threads8 and not a bare description.
INSTANTIATE_TEST_SUITE_P(Threads, TreeTotalsThreads, ::testing::Values(1, 2, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "threads" + std::to_string(info.param); });

TEST(TreeTotals, AKeptOutFolderIsCountedButNotEntered) {
    FixtureTree tree;
    makeTree(tree);
    TreeTotalsOptions options;
    const std::optional<TreeTotals> all = sumTree(tree.root(), options);
    options.keepOutOf = [](std::string_view name) { return name == "Tool.app"; };
    const std::optional<TreeTotals> kept = sumTree(tree.root(), options);
    ASSERT_TRUE(all && kept);
    // Tool.app itself is in both totals and drops out of the difference, leaving the two entries
    // below it and the 999 bytes of binary.
    EXPECT_EQ(all->entries - kept->entries, 2);  // Contents and binary
    EXPECT_EQ(all->regularBytes - kept->regularBytes, 999);
}

TEST(TreeTotals, NoTotalsForAFileALinkOrAMissingRoot) {
    FixtureTree tree;
    makeTree(tree);
    EXPECT_FALSE(sumTree(tree.path(u"a1/b0/f4"_s), {}));
    // The link leads to an existing folder, so the refusal is about the root being a link and not
    // about its target.
    EXPECT_FALSE(sumTree(tree.path(u"a0/to-folder"_s), {}));
    EXPECT_FALSE(sumTree(tree.path(u"missing"_s), {}));
    EXPECT_FALSE(sumTree(QString(), {}));
}

TEST(TreeTotals, CancellationStopsTheWalkAndSaysSo) {
    FixtureTree tree;
    makeTree(tree);
    std::atomic<int> asked = 0;
    TreeTotalsOptions options;
    options.threads = 4;
    // The walking threads may ask at the same time, so the counter is atomic. The first three
    // questions get false and each later one true.
    options.isCancelled = [&asked] { return ++asked > 3; };
    const std::optional<TreeTotals> totals = sumTree(tree.root(), options);
    // A cancelled walk still returns a value, unlike a bad root: the totals are partial and the
    // cancelled flag tells them from complete ones.
    ASSERT_TRUE(totals);
    EXPECT_TRUE(totals->cancelled);
    // The reference leaves hidden entries out, which makes it the smaller of the two possible full
    // counts.
    EXPECT_LT(totals->entries, sequentialTotals(tree.root(), true).entries);
}

}  // namespace
