/*
 * Runs the scan engine on real files in a temporary tree and checks what it groups, how often it
 * opens files and what it reports. A scan walks the roots, puts files of equal size together,
 * compares their first blocks and then their whole contents, and names each group by its SHA-256
 * digest. Most tests go through runScan(), which records the reports along with the result; a
 * ScriptedFileSource can note the opened paths or make a read fail. The last tests call the
 * ordering and removal functions directly with made-up items.
 */
#include "tests/duplicates/DuplicatesTestSupport.h"
#include "tests/support/FixtureTree.h"

#include "Velmoras/duplicates/engine/DuplicateScanEngine.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <map>
#include <set>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::FixtureTree;
using velmoras::test::GroupShape;
using velmoras::test::runScan;

namespace {

// The same size and seed give the same bytes, and another seed shifts every byte by the same
// amount, so such files differ from the first byte on. The shift by i >> 7 keeps the data from
// repeating every 256 bytes: byte 0 is the seed, byte 256 is the seed + 2. A shorter pattern is
// the start of a longer one with the same seed.
QByteArray pattern(int size, char seed) {
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i) data[i] = char(seed + i * 31 + (i >> 7));
    return data;
}

// A failed assertion leaves only this helper; the calling test goes on.
void hardLink(const QString& from, const QString& to) {
    ASSERT_EQ(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
}

std::vector<QString> texts(const std::vector<test::Report>& reports) {
    std::vector<QString> out;
    for (const test::Report& r : reports) out.push_back(r.text);
    return out;
}

// The staged comparison must find exactly the groups a whole-file SHA-256 comparison finds, named
// by the same digests.
TEST(DuplicateScanEngineTest, StagedComparisonMatchesWholeFileDigests) {
    FixtureTree tree;
    const QByteArray big = pattern(300000, 'a');
    tree.writeFile(u"a/big1.bin"_s, big);
    tree.writeFile(u"b/big2.bin"_s, big);
    QByteArray lastByte = big;
    // This file and the "middle" pair agree with the big pair in size and first block, so only the
    // read of the whole content can tell them apart.
    lastByte[lastByte.size() - 1] = 'Z';
    tree.writeFile(u"c/big-last-byte.bin"_s, lastByte);  // same size, same first 4 KiB
    QByteArray middle = big;
    middle[150000] = '!';
    tree.writeFile(u"c/big-middle.bin"_s, middle);
    tree.writeFile(u"c/big-middle-copy.bin"_s, middle);
    const QByteArray small = pattern(3000, 'q');  // below the first-block size: one read decides
    tree.writeFile(u"s/one.txt"_s, small);
    tree.writeFile(u"s/two.txt"_s, small);
    tree.writeFile(u"s/three.txt"_s, small);
    QByteArray smallOther = small;
    smallOther[2999] = 'x';
    tree.writeFile(u"s/other.txt"_s, smallOther);
    const QByteArray exact = pattern(4096, 'e');  // exactly the first block
    tree.writeFile(u"e/x1"_s, exact);
    tree.writeFile(u"e/x2"_s, exact);
    tree.writeFile(u"e/x-diff"_s, pattern(4096, 'f'));
    tree.writeFile(u"u/unique.bin"_s, pattern(7777, 'u'));
    const QByteArray chunky = pattern(1048576 * 2 + 5, 'c');  // more than one read of 1 MiB
    tree.writeFile(u"m/c1"_s, chunky);
    tree.writeFile(u"m/c2"_s, chunky);

    const test::RecordedScan scan = runScan({tree.root()}, 1024);
    EXPECT_EQ(test::shapes(scan.result.groups), test::oracleGroups({tree.root()}, 1024));
    // The big pair, the pair changed in the middle, three small files, the pair of exactly one
    // block and the pair of over 2 MiB; the four odd files join no group.
    EXPECT_EQ(scan.result.groups.size(), 5);
    for (const DuplicateGroup& group : scan.result.groups) {
        // A SHA-256 digest has 32 bytes, so 64 hex digits.
        EXPECT_EQ(group.hash.size(), 64);
        for (const DuplicateFileItem& item : group.items) {
            EXPECT_EQ(item.sizeBytes, group.sizeBytes);
            ASSERT_TRUE(scan.result.stamps.contains(item.path));
            EXPECT_EQ(scan.result.stamps.value(item.path).size, group.sizeBytes);
            EXPECT_TRUE(item.modifiedAt.has_value());
        }
    }
    // Group order: most reclaimable bytes first.
    EXPECT_EQ(scan.result.groups.first().sizeBytes, chunky.size());
}

TEST(DuplicateScanEngineTest, HardLinksAreDuplicatesReadOnce) {
    FixtureTree tree;
    const QString original = tree.writeFile(u"x/original.bin"_s, pattern(9000, 'h'));
    hardLink(original, tree.path(u"x/link.bin"_s));
    hardLink(original, tree.path(u"x/link2.bin"_s));
    tree.writeFile(u"z/copy.bin"_s, pattern(9000, 'h'));
    const QString alone = tree.writeFile(u"w/alone.bin"_s, pattern(5000, 'w'));
    hardLink(alone, tree.path(u"w/alone-link.bin"_s));

    auto files = std::make_shared<test::ScriptedFileSource>();
    DuplicateScanEnvironment environment;
    environment.files = files;
    const test::RecordedScan scan = runScan({tree.root()}, 1, environment);
    // The first group holds three names of one inode and a separate copy. The second has only two
    // names of a single inode, which still count as duplicates, but removing one of them frees
    // nothing, so it comes last.
    ASSERT_EQ(scan.result.groups.size(), 2);
    EXPECT_EQ(scan.result.groups[0].items.size(), 4);
    EXPECT_EQ(scan.result.groups[1].items.size(), 2);  // two names of one inode
    EXPECT_EQ(scan.result.groups[1].hash, test::sha256Of(pattern(5000, 'w')));
    // One read per inode and stage: the names of one inode are read through one of them only.
    const QStringList opened = files->opened();
    const QStringList originalNames{original, tree.path(u"x/link.bin"_s), tree.path(u"x/link2.bin"_s)};
    // namesRead counts how many of the three names were opened at all, originalOpens how often in
    // total. The engine may choose any of the names, but must stay with it.
    int namesRead = 0;
    int originalOpens = 0;
    for (const QString& name : originalNames) {
        namesRead += opened.contains(name) ? 1 : 0;
        originalOpens += int(opened.count(name));
    }
    EXPECT_EQ(namesRead, 1) << opened.join(u' ').toStdString();
    EXPECT_LE(originalOpens, 3);  // first block, whole content, name
    // A size held by one inode alone is read once, for its name.
    EXPECT_EQ(opened.count(alone) + opened.count(tree.path(u"w/alone-link.bin"_s)), 1);
}

// Every file of a group is read twice: its first block, then its whole content, which also
// gives the group's name; a file no larger than the first block is read once.
TEST(DuplicateScanEngineTest, AGroupIsNamedByItsComparisonReads) {
    FixtureTree tree;
    const QString a = tree.writeFile(u"a/big.bin"_s, pattern(50000, 'n'));
    const QString b = tree.writeFile(u"b/big.bin"_s, pattern(50000, 'n'));
    const QString c = tree.writeFile(u"a/small.bin"_s, pattern(3000, 'm'));
    const QString d = tree.writeFile(u"b/small.bin"_s, pattern(3000, 'm'));
    auto files = std::make_shared<test::ScriptedFileSource>();
    DuplicateScanEnvironment environment;
    environment.files = files;
    const test::RecordedScan scan = runScan({tree.root()}, 1, environment);
    ASSERT_EQ(scan.result.groups.size(), 2);
    EXPECT_EQ(scan.result.groups[0].hash, test::sha256Of(pattern(50000, 'n')));
    EXPECT_EQ(scan.result.groups[1].hash, test::sha256Of(pattern(3000, 'm')));
    const QStringList opened = files->opened();
    // 50000 bytes go beyond the first block of 4096, so a second read follows; the 3000 bytes of
    // the small files fit into one.
    EXPECT_EQ(opened.count(a), 2) << opened.join(u' ').toStdString();
    EXPECT_EQ(opened.count(b), 2) << opened.join(u' ').toStdString();
    EXPECT_EQ(opened.count(c), 1) << opened.join(u' ').toStdString();
    EXPECT_EQ(opened.count(d), 1) << opened.join(u' ').toStdString();
}

// The folders right below a root are walked on several threads: the same files, groups and
// stamps as on one, with the texts left out wherever they occur found across a folder's end.
TEST(DuplicateScanEngineTest, AWalkOnSeveralThreadsFindsWhatOneFinds) {
    FixtureTree tree;
    const QByteArray shared = pattern(6000, 's');
    tree.writeFile(u"top.bin"_s, shared);  // the root's own file
    // The pairs have a different size in each folder, 9000 to 9011, and so make twelve groups. The
    // unique files also differ in size, 5000 to 5011, and make none.
    for (int i = 0; i < 12; ++i) {
        tree.writeFile(u"d%1/copy.bin"_s.arg(i), shared);
        tree.writeFile(u"d%1/deep/er/pair.bin"_s.arg(i), pattern(9000 + i, 'p'));
        tree.writeFile(u"d%1/other/pair.bin"_s.arg(i), pattern(9000 + i, 'p'));
        tree.writeFile(u"d%1/unique.bin"_s.arg(i), pattern(5000 + i, 'u'));
    }
    // "/mnt/" is left out of every scan here: met right below the root, a level down, and
    // deeper; a name that only holds "mnt" stays in.
    tree.writeFile(u"mnt/copy.bin"_s, shared);
    tree.writeFile(u"d3/mnt/copy.bin"_s, shared);
    tree.writeFile(u"d4/a/mnt/copy.bin"_s, shared);
    tree.writeFile(u"d4/a/mnt"_s + u"-not/copy.bin"_s, shared);
    // The folder is hidden, so its copy must be missing from the expected paths as well.
    tree.writeFile(u"d5/.hidden/copy.bin"_s, shared);

    std::map<int, test::RecordedScan> scans;
    // The walk on one thread is the reference for the walk on eight; the tree is the same for
    // both.
    for (const int threads : {1, 8}) {
        DuplicateScanEnvironment environment;
        environment.walkThreads = threads;
        scans[threads] = runScan({tree.root()}, 1, environment);
    }
    const DuplicateScanResult& one = scans[1].result;
    const DuplicateScanResult& several = scans[8].result;
    EXPECT_EQ(test::shapes(several.groups), test::shapes(one.groups));
    EXPECT_EQ(several.stamps, one.stamps);
    // Twelve groups of pairs and one of the shared content. That one comes first: its 14 copies
    // free 13 * 6000 = 78000 bytes, far more than the 9011 of the largest pair.
    ASSERT_EQ(one.groups.size(), 13);
    std::set<QString> copies;
    // Cuts off the root and the slash after it, so that the paths can be compared with the short
    // ones below.
    for (const DuplicateFileItem& item : one.groups[0].items) copies.insert(item.path.mid(tree.root().size() + 1));
    std::set<QString> expected{u"top.bin"_s, u"d4/a/mnt-not/copy.bin"_s};
    for (int i = 0; i < 12; ++i) expected.insert(u"d%1/copy.bin"_s.arg(i));
    EXPECT_EQ(copies, expected);
}

// Creation times come with the reads: the same as what the paths show.
TEST(DuplicateScanEngineTest, ItemsCarryTheirFilesCreationTimes) {
    FixtureTree tree;
    const QString a = tree.writeFile(u"a/x.bin"_s, pattern(7000, 'c'));
    tree.writeFile(u"b/x.bin"_s, pattern(7000, 'c'));
    struct statx stx {};
    // statx() can succeed without giving a creation time, so the mask must be checked as well as
    // the return value.
    if (::statx(AT_FDCWD, QFile::encodeName(a).constData(), 0, STATX_BTIME, &stx) != 0 || !(stx.stx_mask & STATX_BTIME))
        GTEST_SKIP() << "no creation times on this file system";
    const test::RecordedScan scan = runScan({tree.root()}, 1);
    ASSERT_EQ(scan.result.groups.size(), 1);
    for (const DuplicateFileItem& item : scan.result.groups[0].items) {
        ASSERT_EQ(::statx(AT_FDCWD, QFile::encodeName(item.path).constData(), 0, STATX_BTIME, &stx), 0);
        // QDateTime counts in milliseconds, so the rest of the nanoseconds is cut off, not
        // rounded: 1 s and 999999999 ns give 1999.
        const qint64 created = qint64(stx.stx_btime.tv_sec) * 1000 + qint64(stx.stx_btime.tv_nsec) / 1000000;
        ASSERT_TRUE(item.createdAt.has_value()) << item.path.toStdString();
        EXPECT_EQ(item.createdAt->toMSecsSinceEpoch(), created) << item.path.toStdString();
    }
}

TEST(DuplicateScanEngineTest, AFileIsNeverPairedWithItselfThroughASecondWayIn) {
    FixtureTree tree;
    // There is only one real file. The scan can reach it through the root docs, which is given
    // twice, through the linked root and through the parent folder, so a group here would be the
    // file paired with itself.
    tree.writeFile(u"docs/only-copy.pdf"_s, pattern(20000, 'o'));
    tree.makeSymlink(u"docs/again"_s, tree.path(u"docs"_s));           // a link inside: not followed
    tree.makeSymlink(u"linked-root"_s, tree.path(u"docs"_s));          // a linked root: followed
    const test::RecordedScan scan =
        runScan({tree.path(u"docs"_s), tree.path(u"linked-root"_s), tree.root(), tree.path(u"docs"_s)}, 1);
    EXPECT_TRUE(scan.result.groups.isEmpty());
    // A scan where no size is shared reports only its start: no phase-2 report.
    ASSERT_EQ(scan.reports.size(), 1u);
    EXPECT_EQ(scan.reports[0].text, u"Phase 1/2: file indexing"_s);
}

// A folder mounted a second time (a bind mount) is the same folder: never paired with itself.
TEST(DuplicateScanEngineTest, ABindMountedFolderIsWalkedOnce) {
    FixtureTree tree;
    tree.writeFile(u"docs/only-copy.pdf"_s, pattern(20000, 'b'));
    const QString bound = tree.makeDir(u"bound"_s);
    const QByteArray source = QFile::encodeName(tree.path(u"docs"_s));
    const QByteArray target = QFile::encodeName(bound);
    // Mounting needs root rights, and even root may be refused, for example in a container; the
    // test is skipped then.
    if (::geteuid() != 0 || ::mount(source.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here";
    // Both scans must run while the mount stands. The first meets the folder twice during one
    // walk, the second gets it as two separate roots. The mount is undone before the results are
    // checked and before the tree goes out of scope.
    const test::RecordedScan inside = runScan({tree.root()}, 1);
    const test::RecordedScan asRoots = runScan({tree.path(u"docs"_s), bound}, 1);
    ::umount2(target.constData(), MNT_DETACH);
    EXPECT_TRUE(inside.result.groups.isEmpty());
    EXPECT_TRUE(asRoots.result.groups.isEmpty());
}

TEST(DuplicateScanEngineTest, ALinkedRootKeepsItsOwnPaths) {
    FixtureTree tree;
    tree.writeFile(u"real/a.bin"_s, pattern(3000, 'r'));
    tree.writeFile(u"real/b.bin"_s, pattern(3000, 'r'));
    tree.makeSymlink(u"via"_s, tree.path(u"real"_s));
    const test::RecordedScan scan = runScan({tree.path(u"via"_s)}, 1);
    ASSERT_EQ(scan.result.groups.size(), 1);
    std::set<QString> paths;
    for (const DuplicateFileItem& item : scan.result.groups[0].items) paths.insert(item.path);
    // The paths go through the link as the root was given; the real folder behind it does not
    // show.
    EXPECT_EQ(paths, (std::set<QString>{tree.path(u"via/a.bin"_s), tree.path(u"via/b.bin"_s)}));
}

TEST(DuplicateScanEngineTest, HiddenLinksUndecodableAndSmallFilesStayOut) {
    FixtureTree tree;
    // Exactly as long as the minimum given to the scans below, which still lets a file in. The
    // visible, the hidden and the badly named file all have this content, so any one that slipped
    // through would form a group.
    const QByteArray content = pattern(2048, 'k');
    tree.writeFile(u"keep.bin"_s, content);
    tree.writeFile(u".hidden.bin"_s, content);
    tree.writeFile(u".hidden-dir/inside.bin"_s, content);
    tree.makeSymlink(u"link.bin"_s, tree.path(u"keep.bin"_s));
    // A name that is not UTF-8.
    const QByteArray bad = QFile::encodeName(tree.root()) + "/bad-\xff\xfe.bin";
    // Opened through the C library, because the bytes ff and fe never occur in UTF-8 and a QString
    // could not carry this name unchanged.
    FILE* raw = ::fopen(bad.constData(), "wb");
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(::fwrite(content.constData(), 1, size_t(content.size()), raw), size_t(content.size()));
    ::fclose(raw);
    // These two are equal to each other, but one byte short of the minimum of 2048.
    tree.writeFile(u"small-a"_s, pattern(2047, 'k'));
    tree.writeFile(u"small-b"_s, pattern(2047, 'k'));

    const test::RecordedScan scan = runScan({tree.root()}, 2048);
    EXPECT_TRUE(scan.result.groups.isEmpty());

    // A second visible copy makes a group of exactly two, which shows that keep.bin was a
    // candidate all along and that the other files are what stayed out.
    tree.writeFile(u"visible-copy.bin"_s, content);
    const test::RecordedScan again = runScan({tree.root()}, 2048);
    ASSERT_EQ(again.result.groups.size(), 1);
    EXPECT_EQ(again.result.groups[0].items.size(), 2);
    EXPECT_EQ(again.result.groups[0].hash, test::sha256Of(content));
}

TEST(DuplicateScanEngineTest, EmptyFilesGroupOnlyWithAZeroMinimum) {
    FixtureTree tree;
    tree.writeFile(u"e1"_s);
    tree.writeFile(u"e2"_s);
    // A minimum of 1 already keeps empty files out; only 0 lets them in.
    EXPECT_TRUE(runScan({tree.root()}, 1).result.groups.isEmpty());
    const test::RecordedScan scan = runScan({tree.root()}, 0);
    ASSERT_EQ(scan.result.groups.size(), 1);
    EXPECT_EQ(scan.result.groups[0].hash, test::sha256Of({}));
    EXPECT_EQ(scan.result.groups[0].sizeBytes, 0);
}

TEST(DuplicateScanEngineTest, UnreadableAndChangedFilesGetNoDigest) {
    FixtureTree tree;
    const QByteArray content = pattern(50000, 'p');
    const QString a = tree.writeFile(u"pair/a"_s, content);
    tree.writeFile(u"pair/b"_s, content);
    const QString c = tree.writeFile(u"trio/c"_s, pattern(60000, 't'));
    const QString d = tree.writeFile(u"trio/d"_s, pattern(60000, 't'));
    tree.writeFile(u"trio/e"_s, pattern(60000, 't'));
    const QString f = tree.writeFile(u"grow/f"_s, pattern(70000, 'g'));
    tree.writeFile(u"grow/g"_s, pattern(70000, 'g'));

    auto files = std::make_shared<test::ScriptedFileSource>();
    // With this file unreadable, its partner is left alone in its size and content.
    files->failOpen(a);
    files->failRead(c);
    // Rewritten in place while it is read: same size, new content and time.
    files->changeDuringRead(d, [d] {
        QFile file(d);
        // ReadWrite does not truncate, so the file keeps its 60000 bytes and a check of the size
        // alone would not notice the change.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write("CHANGED");
        file.close();
        // Sets the modification time five seconds ahead, so that it differs from the earlier one
        // even where the file system keeps coarse times; UTIME_OMIT leaves the access time alone.
        struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(d).constData(), times, 0);
    });
    files->changeDuringRead(f, [f] {
        QFile file(f);
        // Four more bytes make the size 70004, so this change shows in the size.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("more");
    });
    DuplicateScanEnvironment environment;
    environment.files = files;
    const test::RecordedScan scan = runScan({tree.root()}, 1, environment);
    // Only the trio's untouched member is left of the trio: no group anywhere.
    EXPECT_TRUE(scan.result.groups.isEmpty()) << scan.result.groups.size();
    // Every candidate still counts as compared.
    ASSERT_FALSE(scan.reports.empty());
    // The pair, the trio and the grown pair make 2 + 3 + 2 = 7 candidates. Files that fail are
    // counted too; otherwise the count would stop short of its total.
    EXPECT_EQ(scan.reports[scan.reports.size() - 2].text, u"Phase 2/2: 7/7 files compared"_s);
    EXPECT_EQ(scan.reports.back().text, u"Scan completed"_s);
}

TEST(DuplicateScanEngineTest, ComparisonReportsFollowTheCountsInOrder) {
    FixtureTree tree;
    // 45 candidates: 15 sizes shared by three files each, two of them equal.
    for (int i = 0; i < 15; ++i) {
        // Each round has its own size, from 1000 to 1014 bytes, so files of different rounds are
        // never compared.
        const int size = 1000 + i;
        tree.writeFile(u"f/%1-a"_s.arg(i), pattern(size, 'a'));
        tree.writeFile(u"f/%1-b"_s.arg(i), pattern(size, 'a'));
        tree.writeFile(u"f/%1-c"_s.arg(i), pattern(size, 'c'));
    }
    // No other file has 999 bytes, so it is no candidate and is missing from the 45.
    tree.writeFile(u"f/lonely"_s, pattern(999, 'l'));
    const test::RecordedScan scan = runScan({tree.root()}, 1);
    EXPECT_EQ(scan.result.groups.size(), 15);
    // The counts come in steps of 20, and the last one is reported although 45 is not a multiple
    // of 20.
    const std::vector<QString> expected{u"Phase 1/2: file indexing"_s, u"Phase 2/2: binary comparison (45 files)"_s,
                                        u"Phase 2/2: 20/45 files compared"_s, u"Phase 2/2: 40/45 files compared"_s,
                                        u"Phase 2/2: 45/45 files compared"_s, u"Scan completed"_s};
    EXPECT_EQ(texts(scan.reports), expected);
    ASSERT_EQ(scan.reports.size(), expected.size());
    EXPECT_DOUBLE_EQ(scan.reports[0].fraction, 0.05);
    EXPECT_DOUBLE_EQ(scan.reports[1].fraction, 0.2);
    // Comparison fills the range from 0.2 to 0.98 in proportion to the count: 20 of 45 files give
    // about 0.547, 40 of 45 about 0.893. Only the final report reaches 1.0.
    EXPECT_DOUBLE_EQ(scan.reports[2].fraction, 0.2 + 0.78 * 20.0 / 45.0);
    EXPECT_DOUBLE_EQ(scan.reports[3].fraction, 0.2 + 0.78 * 40.0 / 45.0);
    EXPECT_DOUBLE_EQ(scan.reports[4].fraction, 0.98);
    EXPECT_DOUBLE_EQ(scan.reports[5].fraction, 1.0);
}

TEST(DuplicateScanEngineTest, IndexingReportsEvery2000Files) {
    FixtureTree tree;
    // All files have 8 bytes, but each holds its own number filled up with dots, so they share a
    // size and not a content. With 2001 files the count passes 2000 once, which gives exactly one
    // such report.
    for (int i = 0; i < 2001; ++i) tree.writeFile(u"many/%1"_s.arg(i), QByteArray::number(i).leftJustified(8, '.'));
    const test::RecordedScan scan = runScan({tree.root()}, 1);
    ASSERT_GE(scan.reports.size(), 2u);
    EXPECT_EQ(scan.reports[1].text, u"Phase 1/2: 2000 indexed files"_s);
    EXPECT_DOUBLE_EQ(scan.reports[1].fraction, 0.1);
    EXPECT_EQ(std::count_if(scan.reports.begin(), scan.reports.end(),
                            [](const test::Report& r) { return r.text.contains(u"indexed files"_s); }),
              1);
    // Reports never go backwards.
    for (std::size_t i = 1; i < scan.reports.size(); ++i) EXPECT_GE(scan.reports[i].fraction, scan.reports[i - 1].fraction);
}

TEST(DuplicateScanEngineTest, EmptyRootsGiveOnlyTheStartReport) {
    const test::RecordedScan scan = runScan({}, 1);
    EXPECT_TRUE(scan.result.groups.isEmpty());
    EXPECT_EQ(texts(scan.reports), std::vector<QString>{u"Phase 1/2: file indexing"_s});
}

TEST(DuplicateScanEngineTest, CancellingDuringComparisonReturnsNothing) {
    FixtureTree tree;
    for (int i = 0; i < 6; ++i) {
        tree.writeFile(u"g/%1-a"_s.arg(i), pattern(5000 + i, 'x'));
        tree.writeFile(u"g/%1-b"_s.arg(i), pattern(5000 + i, 'x'));
    }
    std::atomic<bool> cancel{false};
    DuplicateScanEnvironment environment;
    environment.isCancelled = [&cancel] { return cancel.load(); };
    environment.locations = DuplicateLocations::forLinux(QDir::homePath());
    std::vector<test::Report> reports;
    // Called directly, because the test needs its own progress function: the flag is raised from
    // inside the report that opens phase 2.
    const DuplicateScanResult result = scanDuplicates(
        {tree.root()}, DuplicateScanMode::full, DuplicateLocationFilter::all, 1,
        [&](const QString& text, double fraction) {
            reports.push_back({text, fraction});
            if (text.startsWith(u"Phase 2/2: binary"_s)) cancel = true;
        },
        environment);
    EXPECT_TRUE(result.groups.isEmpty());
    // Six pairs make the 12 candidates. This stays the last report: after the cancel neither a
    // count nor "Scan completed" follows.
    EXPECT_EQ(reports.back().text, u"Phase 2/2: binary comparison (12 files)"_s);
}

TEST(DuplicateScanEngineTest, ItemsNewestFirstThenByComposedPath) {
    const QDateTime t1 = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    const QDateTime t2 = QDateTime::fromSecsSinceEpoch(2000, Qt::UTC);
    const DuplicateFileItem older{u"/a/old"_s, 1, std::nullopt, t1};
    const DuplicateFileItem newer{u"/z/new"_s, 1, std::nullopt, t2};
    // Has a creation time but no modification time, so its recency falls back to the former, t2.
    const DuplicateFileItem createdOnly{u"/m/created"_s, 1, t2, std::nullopt};
    EXPECT_TRUE(duplicateItemPrecedes(newer, older));
    EXPECT_FALSE(duplicateItemPrecedes(older, newer));
    // Same date: by path; "é" composed and decomposed compare equal, so "e\u0301a" < "éb".
    const DuplicateFileItem decomposed{u"/d/e\u0301a"_s, 1, std::nullopt, t1};
    const DuplicateFileItem composed{u"/d/\u00e9b"_s, 1, std::nullopt, t1};
    EXPECT_TRUE(duplicateItemPrecedes(decomposed, composed));
    // Code points, not UTF-16 units: U+FF21 sorts before U+1F600.
    const DuplicateFileItem bmp{u"/d/\uFF21"_s, 1, std::nullopt, t1};
    // In UTF-16 this character starts with the unit D83D, which is smaller than FF21, so a
    // comparison by units would turn the order round.
    const DuplicateFileItem astral{u"/d/\U0001F600"_s, 1, std::nullopt, t1};
    EXPECT_TRUE(duplicateItemPrecedes(bmp, astral));
    EXPECT_FALSE(duplicateItemPrecedes(astral, bmp));
    EXPECT_EQ(duplicateRecencyDate(createdOnly), t2);

    // Two of the three share the date t2, and /m/created sorts before /z/new.
    EXPECT_EQ(newestDuplicatePath({older, newer, createdOnly}), u"/m/created"_s);  // equal dates: smaller path
    EXPECT_EQ(newestDuplicatePath({}), std::nullopt);
    const DuplicateFileItem noDateB{u"/b"_s, 1, std::nullopt, std::nullopt};
    const DuplicateFileItem noDateA{u"/a"_s, 1, std::nullopt, std::nullopt};
    // Without any dates the smaller path is taken, whatever the order of the items.
    EXPECT_EQ(newestDuplicatePath({noDateB, noDateA}), u"/a"_s);
}

TEST(DuplicateScanEngineTest, GroupsByReclaimableBytesThenItemsThenHash) {
    const auto group = [](const QString& hash, qint64 size, int items) {
        DuplicateGroup g{hash, size, {}};
        for (int i = 0; i < items; ++i) g.items.append({u"/f%1"_s.arg(i), size, std::nullopt, std::nullopt});
        return g;
    };
    const DuplicateGroup twoOf100 = group(u"aa"_s, 100, 2);
    const DuplicateGroup threeOf50 = group(u"bb"_s, 50, 3);
    // Both free 100 bytes, 2 * 50 and 1 * 100, so the larger number of items decides.
    EXPECT_TRUE(duplicateGroupPrecedes(threeOf50, twoOf100));
    EXPECT_FALSE(duplicateGroupPrecedes(twoOf100, threeOf50));
    EXPECT_TRUE(duplicateGroupPrecedes(group(u"01"_s, 10, 2), group(u"02"_s, 10, 2)));
    // One byte more to free outweighs the hash, which would put "00" first.
    EXPECT_TRUE(duplicateGroupPrecedes(group(u"ff"_s, 11, 2), group(u"00"_s, 10, 2)));
}

struct RemovalCase {
    const char* name;
    // Inode of each of the four paths /a, /b, /c, /d of a group of 100-byte files; 0: unknown.
    std::array<quint64, 4> inodes;
    // Without a value one copy is still kept, though no path is named. A path that is not in the
    // group means that nothing is removed.
    std::optional<QString> kept;
    // In this order: the paths removed, the bytes they free, and how many of them are further
    // names of an inode that is kept or already counted. A sparse file that frees 0 bytes does not
    // add to the third figure.
    DuplicateRemovalFigures expected;
    // Bytes each path holds on the disk; -1: not known.
    std::array<qint64, 4> allocated{-1, -1, -1, -1};
};

class DuplicateRemovalFiguresTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(DuplicateRemovalFiguresTest, CountsEachInodeOnceAndNothingForALinkOfTheKeptFile) {
    const RemovalCase& c = GetParam();
    DuplicateGroup group{u"h"_s, 100, {}};
    QHash<QString, DuplicateFileStamp> stamps;
    const QStringList paths{u"/a"_s, u"/b"_s, u"/c"_s, u"/d"_s};
    for (int i = 0; i < 4; ++i) {
        group.items.append({paths[i], 100, std::nullopt, std::nullopt});
        // An inode of 0 leaves the path without a stamp, so it counts as a file of its own. The
        // stamps agree in the value 7, which leaves the inode number to tell files apart.
        if (c.inodes[size_t(i)] != 0)
            stamps.insert(paths[i], DuplicateFileStamp{true, 7, c.inodes[size_t(i)], 100, 0, c.allocated[size_t(i)]});
    }
    EXPECT_EQ(duplicateRemovalFigures(group, c.kept, stamps), c.expected);
}

// In the first sparse case /a is kept, /b holds nothing, /c frees its 40 bytes, and /d holds 4096
// but counts with its size of 100: 0 + 40 + 100 = 140. Where the bytes on the disk are not known,
// the size counts. With /a and /b on one inode and /a kept, /b frees nothing, so /c and /d make
// 200.
INSTANTIATE_TEST_SUITE_P(
    Groups, DuplicateRemovalFiguresTest,
    ::testing::Values(
        RemovalCase{"FourFiles", {1, 2, 3, 4}, u"/a"_s, {3, 300, 0}},
        RemovalCase{"LinkOfTheKeptFile", {1, 1, 3, 4}, u"/a"_s, {3, 200, 1}},
        RemovalCase{"TwoRemovedLinksOfOneFile", {1, 2, 2, 4}, u"/a"_s, {3, 200, 1}},
        RemovalCase{"EveryPathOneInode", {5, 5, 5, 5}, u"/c"_s, {3, 0, 3}},
        RemovalCase{"UnknownInodesAreFilesOfTheirOwn", {0, 0, 0, 0}, u"/d"_s, {3, 300, 0}},
        RemovalCase{"NoKeptPathKeepsOneCopy", {1, 1, 2, 3}, std::nullopt, {3, 200, 1}},
        RemovalCase{"KeptPathOutsideTheGroupRemovesNothing", {1, 2, 3, 4}, u"/z"_s, {0, 0, 0}},
        // Sparse copies free the blocks they hold; a file holding more than its size frees its size.
        RemovalCase{"SparseCopiesFreeTheBlocksTheyHold", {1, 2, 3, 4}, u"/a"_s, {3, 140, 0}, {0, 0, 40, 4096}},
        RemovalCase{"ALinkOfASparseKeptFileStillFreesNothing", {1, 1, 3, 4}, u"/a"_s, {3, 100, 1}, {0, 0, 0, 512}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DuplicateScanEngineTest, GroupsOrderByTheSpaceTheirInodesFree) {
    DuplicateGroup linked{u"aa"_s, 100, {}};
    DuplicateGroup copies{u"bb"_s, 60, {}};
    QHash<QString, DuplicateFileStamp> stamps;
    for (int i = 0; i < 3; ++i) {
        linked.items.append({u"/l%1"_s.arg(i), 100, std::nullopt, std::nullopt});
        stamps.insert(u"/l%1"_s.arg(i), DuplicateFileStamp{true, 1, 9, 100, 0});  // one inode
        copies.items.append({u"/c%1"_s.arg(i), 60, std::nullopt, std::nullopt});
    }
    // Three links of one 100-byte file free nothing; three 60-byte copies free 120 bytes.
    EXPECT_TRUE(duplicateGroupPrecedes(copies, linked, stamps));
    // The order must hold in both directions, so the swapped call has to give false.
    EXPECT_FALSE(duplicateGroupPrecedes(linked, copies, stamps));
    // Without stamps each path counts as a file of its own: 2 * 100 = 200 bytes against 2 * 60 =
    // 120, and the order turns round.
    EXPECT_TRUE(duplicateGroupPrecedes(linked, copies));  // by path count alone
}

}  // namespace
