/*
 * Tests the building blocks under the scanners: measuring files and folders, cleaning up paths,
 * reading snapshot names, finding attached disk images, parsing property lists, walking for junk
 * files and resolving wallpaper links. Most tests plant real files, links, pipes or sockets in a
 * temporary tree. External commands and the clock are replaced by the fixture's canned answers and
 * settable time, so deadlines and tool output can be steered without waiting or running anything.
 */
#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/platform/AttachedDiskImages.h"
#include "Velmoras/platform/PropertyList.h"

#include <QDir>
#include <QLocalServer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

namespace sp = scanprimitives;

// The tree holds 100 + 50 visible bytes, 1000 hidden ones and 5000 inside a package, so each total
// below shows exactly which parts were counted.
TEST(ScanMeasureTest, CountsRegularFilesOnly) {
    ScanFixture f;
    const QString plain = f.file(f.home(u"a.bin"_s), 1234);
    const QString empty = f.dir(f.home(u"empty"_s));
    f.file(f.home(u"tree/x"_s), 100);
    f.file(f.home(u"tree/sub/y"_s), 50);
    f.file(f.home(u"tree/.hidden"_s), 1000);
    f.file(f.home(u"tree/Thing.app/Contents/big"_s), 5000);
    // The target has 1234 bytes; following this link would raise the tree's total from 150 to
    // 1384.
    f.tree.makeSymlink(u"home/tree/link"_s, f.home(u"a.bin"_s));
    f.tree.makeSymlink(u"home/link-to-tree"_s, f.home(u"tree"_s));
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.home(u"fifo"_s)).constData(), 0600), 0);

    EXPECT_EQ(sp::itemSizeBytes(f.context, plain), 1234);
    EXPECT_EQ(sp::enumeratedSizeBytes(f.context, plain), 1234);  // a plain file is always its own size
    EXPECT_EQ(sp::itemSizeBytes(f.context, empty), 0);           // a folder itself weighs nothing
    EXPECT_EQ(sp::itemSizeBytes(f.context, f.home(u"link-to-tree"_s)), 0);
    EXPECT_EQ(sp::itemSizeBytes(f.context, f.home(u"fifo"_s)), 0);
    // A path that does not exist measures 0 instead of reporting an error.
    EXPECT_EQ(sp::itemSizeBytes(f.context, f.home(u"missing"_s)), 0);
    // Hidden entries and package contents are left out; the link inside is not followed.
    EXPECT_EQ(sp::itemSizeBytes(f.context, f.home(u"tree"_s)), 150);
    // 100 + 50 + 1000: hidden files are added, but the 5000 bytes in Thing.app stay out even here.
    EXPECT_EQ(sp::itemSizeBytesIncludingHidden(f.context, f.home(u"tree"_s)), 1150);
    // A package measured directly is walked.
    EXPECT_EQ(sp::itemSizeBytes(f.context, f.home(u"tree/Thing.app"_s)), 5000);
}

TEST(ScanMeasureTest, SocketsWeighNothing) {
    ScanFixture f;
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    // An absolute name makes the server create its socket file at that path. The server has to
    // stay alive until the measurement, since closing it removes the file.
    ASSERT_TRUE(server.listen(f.home(u"sock"_s)));
    EXPECT_EQ(sp::itemSizeBytes(f.context, f.home(u"sock"_s)), 0);
}

// The complete folder would measure 20 × 10 = 200 bytes, so any smaller result proves an early
// stop. Where exactly the walk stops is left open.
TEST(ScanMeasureTest, StopsWhenTheScanIsCancelled) {
    ScanFixture f;
    for (int i = 0; i < 20; ++i) f.file(f.home(u"many/f%1"_s.arg(i)), 10);
    f.context.token->cancel();
    EXPECT_LT(sp::itemSizeBytes(f.context, f.home(u"many"_s)), 200);
}

TEST(ScanPathTest, NormalisesTildeDoubleSlashesAndBlanks) {
    // The tilde expands to the home of the user running the tests, not to the fixture's home,
    // because normalizedUserPath takes no context.
    const QString home = standardizedHomeDirectory();
    EXPECT_EQ(normalizedUserPath(u"~//Library/Caches/\n"_s), home + u"/Library/Caches"_s);
    const QStringList paths = sp::standardizedPathArray({u"/a//b/"_s});
    EXPECT_EQ(paths, QStringList{u"/a/b"_s});
}

struct TokenCase {
    // Becomes part of the test's name, so it must be unique and may hold only letters, digits and
    // underscores.
    const char* name;
    QString text;
    // Empty when the text must be rejected as a snapshot name.
    std::optional<QString> expected;
};

class SnapshotTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(SnapshotTokenTest, Reads) { EXPECT_EQ(sp::snapshotDateToken(GetParam().text), GetParam().expected); }

// A token has four digit groups, with two digits for the month. Surrounding blanks, the Time
// Machine prefix and the .local ending are stripped first; a one-digit month, a fifth group, a
// letter or blank text gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotTokenTest,
    ::testing::Values(TokenCase{"PrefixedAndLocal", u"com.apple.TimeMachine.2024-01-31-123456.local"_s, u"2024-01-31-123456"_s},
                      TokenCase{"Bare", u"  2024-01-31-123456\n"_s, u"2024-01-31-123456"_s},
                      TokenCase{"OneDigitMonth", u"2024-1-31-123456"_s, std::nullopt},
                      TokenCase{"ExtraPart", u"2024-01-31-123456-1"_s, std::nullopt},
                      TokenCase{"Letters", u"2024-01-3a-123456"_s, std::nullopt},
                      TokenCase{"Empty", u"   "_s, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AttachedDiskImageTest, MacReadsHdiutilAndFailsClosed) {
    ScanFixture f(CleanupPlatform::macOS);
    QFile plist(QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/cleanup/hdiutil-info.plist"));
    ASSERT_TRUE(plist.open(QIODevice::ReadOnly));
    // The canned answer is tied to this program and these arguments, with exit status 0. Both
    // image paths are then read from the property list on standard output.
    f.tools.answer(u"/usr/bin/hdiutil"_s, {u"info"_s, u"-plist"_s}, {0, QString::fromUtf8(plist.readAll()), {}});
    EXPECT_EQ(sp::mountedDiskImagePaths(f.context),
              (QSet<QString>{u"/Users/ann/Downloads/Tool.dmg"_s, u"/Users/ann/Documents/Photos.dmg"_s}));
    f.tools.answer(u"/usr/bin/hdiutil"_s, {u"info"_s, u"-plist"_s}, {1, QString::fromUtf8(plist.readAll()), {}});
    EXPECT_TRUE(sp::mountedDiskImagePaths(f.context).isEmpty());
}

// The function takes the folder to search, so a fixture tree can stand in for the system's block
// device folder. The line break after a path is trimmed, and an image marked as deleted is left
// out because its file is gone.
TEST(AttachedDiskImageTest, LinuxReadsLoopBackingFiles) {
    FixtureTree sys;
    sys.writeFile(u"loop0/loop/backing_file"_s, "/home/ann/Downloads/debian.iso\n");
    sys.writeFile(u"loop1/loop/backing_file"_s, "/home/ann/old.img (deleted)\n");
    sys.makeDir(u"loop2"_s);  // not attached: no loop folder
    sys.makeDir(u"sda"_s);
    EXPECT_EQ(AttachedDiskImages::linuxBackingFiles(sys.root()), QStringList{u"/home/ann/Downloads/debian.iso"_s});
}

// The search goes down through arrays and dictionaries and also looks inside a dictionary that has
// already matched, which is how /b.dmg is found after /a.dmg. The integer under the same key is
// skipped, since only strings are collected.
TEST(PropertyListTest, CollectsNestedStringValues) {
    const QByteArray xml = R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>images</key><array><dict><key>image-path</key><string>/a.dmg</string>
        <key>inner</key><dict><key>image-path</key><string>/b.dmg</string></dict></dict>
        <dict><key>image-path</key><integer>3</integer></dict></array></dict></plist>)";
    const std::optional<QVariant> value = PropertyList::parse(xml);
    ASSERT_TRUE(value);
    QStringList found;
    PropertyList::collectStringValues(u"image-path"_s, *value, found);
    EXPECT_EQ(found, (QStringList{u"/a.dmg"_s, u"/b.dmg"_s}));
    // A key without a value makes the whole parse fail rather than return a partial dictionary.
    EXPECT_FALSE(PropertyList::parse("<plist><dict><key>a</key></dict></plist>"));
}

// Thumbs.db matches the lower-case name in the list, so case is ignored. Depth 8 is still searched
// and depth 9 is not; hidden folders, packages and linked folders are not entered.
TEST(JunkWalkTest, OffersMatchingFilesWithinItsBounds) {
    ScanFixture f;
    f.file(f.home(u"Downloads/Thumbs.db"_s), 10);
    f.file(f.home(u"Downloads/a/b/c/d/e/f/g/desktop.ini"_s), 20);    // depth 8
    f.file(f.home(u"Downloads/a/b/c/d/e/f/g/h/desktop.ini"_s), 30);  // depth 9
    f.file(f.home(u"Downloads/.hidden/desktop.ini"_s), 40);
    f.file(f.home(u"Downloads/App.app/desktop.ini"_s), 50);
    f.tree.makeSymlink(u"home/Downloads/linked"_s, f.home(u"Pictures"_s));
    f.file(f.home(u"Pictures/thumbs.db"_s), 60);
    QList<ScanItem> items;
    // The deadline is set from the fixture's clock, a minute ahead, so it does not cut this walk
    // short.
    sp::collectWindowsJunkFiles(f.context, f.home(u"Downloads"_s), items, 300, f.clock.now.addSecs(60),
                                {u"thumbs.db"_s, u"desktop.ini"_s});
    EXPECT_EQ(pathsOf(items), (QStringList{f.home(u"Downloads/Thumbs.db"_s), f.home(u"Downloads/a/b/c/d/e/f/g/desktop.ini"_s)}));
    EXPECT_TRUE(items.first().isSelected);
    EXPECT_EQ(items.first().category, ScanCategory::windowsJunk);
}

TEST(JunkWalkTest, StopsAtTheRootDeadlineOnTheClock) {
    ScanFixture f;
    for (int i = 0; i < 10; ++i) f.file(f.home(u"Desktop/d%1/thumbs.db"_s.arg(i)), 10);
    f.clock.stepMSecs = 1000;  // every look at the clock costs a second: 8 s pass after a few entries
    QList<ScanItem> items;
    // The deadline passed in is an hour away, so the walk must be ended by its own limit for one
    // root. Some of the ten files are found before that, but not all.
    sp::collectWindowsJunkFiles(f.context, f.home(u"Desktop"_s), items, 300, f.clock.now.addSecs(3600), {u"thumbs.db"_s});
    EXPECT_GT(items.size(), 0);
    EXPECT_LT(items.size(), 10);
}

}  // namespace
}  // namespace velmoras::test

namespace velmoras::test {
namespace {

// Protecting only the link would leave the real picture open to removal, so both paths are
// returned. The blank entry adds nothing.
TEST(WallpaperPathsTest, LinkAndTargetAreBothProtected) {
    FixtureTree tree;
    tree.writeFile(u"real/wall.jpg"_s, "x");
    tree.makeSymlink(u"link.jpg"_s, tree.path(u"real/wall.jpg"_s));
    EXPECT_EQ(scanprimitives::wallpaperPathSet({tree.path(u"link.jpg"_s), u"  "_s}),
              (QSet<QString>{tree.path(u"link.jpg"_s), tree.path(u"real/wall.jpg"_s)}));
}

}  // namespace
}  // namespace velmoras::test
