/*
 * Builds small file trees in a ScanFixture and checks which paths the cleanup scanners offer, at
 * what size, and whether they come preselected. The earlier tests call a scanner function directly
 * with hand-picked roots or with the limits that cleanupScanMode gives; the CategoryDispatchTest
 * cases go through runCleanupScan or scanCategory, as a whole category scan does. Files and their
 * ages must be in place before the scanner runs, since it reads the real fixture folders. pathsOf
 * compares a list and so checks the order too, while pathSetOf checks only which paths are there.
 */
#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/engine/CategoryRoots.h"
#include "Velmoras/cleanup/engine/CleanupScanner.h"
#include "Velmoras/cleanup/engine/Scanners.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

constexpr qint64 MiB = 1024 * 1024;

// The inner folder is handed in ahead of the outer one, so the merge must not depend on the outer
// path coming first.
TEST(KnownPathScanTest, NestedPathsAreCoveredByTheOuterOne) {
    ScanFixture f(CleanupPlatform::macOS);
    f.file(f.home(u".codex/sessions/s1"_s), 10);
    f.file(f.home(u".codex/config"_s), 5);
    const QList<ScanItem> items = scanKnownPathItems(f.context, ScanCategory::devToolsCache,
                                                     {f.home(u".codex/sessions"_s), f.home(u".codex"_s)}, {});
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().path, f.home(u".codex"_s));
    // 10 bytes from sessions/s1 plus 5 from config; a total of 25 would mean the inner folder was
    // counted twice.
    EXPECT_EQ(items.first().sizeBytes, 15);
    EXPECT_FALSE(items.first().isSelected);  // developer tool caches are never preselected
}

// A large child becomes an item of its own and its tiny sibling drops out: _cacache with 200 MiB
// is listed, _logs with 10 bytes is not. Where the children are all small, the given folder stands
// as one item, here .yarn/cache with 100 + 50 = 150 bytes.
TEST(KnownPathScanTest, PerChildItemsFromTheThreshold) {
    ScanFixture f;
    f.file(f.home(u".npm/_cacache/big"_s), 200 * MiB);
    f.file(f.home(u".npm/_logs/a.log"_s), 10);
    f.file(f.home(u".yarn/cache/a"_s), 100);
    f.file(f.home(u".yarn/cache/b"_s), 50);
    const QList<ScanItem> items =
        scanKnownPathItems(f.context, ScanCategory::npmCache, {f.home(u".npm"_s), f.home(u".yarn/cache"_s)}, {});
    EXPECT_EQ(pathsOf(items), (QStringList{f.home(u".npm/_cacache"_s), f.home(u".yarn/cache"_s)}));
    EXPECT_EQ(items[1].sizeBytes, 150);
}

// Four folders go in and two come out. The pictures folder is dropped because it holds the
// wallpaper named in the last argument, and the Dropbox cache is dropped as well. The aerial
// videos are still offered but must be ticked by hand, while an ordinary cache folder comes
// preselected.
TEST(KnownPathScanTest, WallpaperRulesAndCloudFolders) {
    ScanFixture f(CleanupPlatform::macOS);
    f.file(f.home(u"Library/Caches/pictures/wall.jpg"_s), 10);
    f.file(f.home(u"Library/Application Support/com.apple.wallpaper/aerials/videos/a.mov"_s), 10);
    f.file(f.home(u"Library/Caches/com.getdropbox.dropbox/x"_s), 10);
    f.file(f.home(u"Library/Caches/plain/x"_s), 10);
    const QList<ScanItem> items = scanKnownPathItems(
        f.context, ScanCategory::appCaches,
        {f.home(u"Library/Caches/pictures"_s), f.home(u"Library/Application Support/com.apple.wallpaper/aerials/videos"_s),
         f.home(u"Library/Caches/com.getdropbox.dropbox"_s), f.home(u"Library/Caches/plain"_s)},
        {f.home(u"Library/Caches/pictures/wall.jpg"_s)});
    ASSERT_EQ(items.size(), 2);
    const ScanItem* aerials = findItem(items, f.home(u"Library/Application Support/com.apple.wallpaper/aerials/videos"_s));
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_TRUE(aerials);
    EXPECT_FALSE(aerials->isSelected);
    EXPECT_TRUE(findItem(items, f.home(u"Library/Caches/plain"_s))->isSelected);
}

// The given path is never created, yet one item must come back. It stands for an action rather
// than a file, so its path is a maintenance address built from the category's raw value and its
// size is 0.
TEST(KnownPathScanTest, RebuildCategoriesGetAMaintenanceItemWhenEmpty) {
    ScanFixture f(CleanupPlatform::macOS);
    for (const ScanCategory category : {ScanCategory::launchServicesRebuild, ScanCategory::bonjourRebuild}) {
        const QList<ScanItem> items = scanKnownPathItems(f.context, category, {f.home(u"none"_s)}, {});
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.first().path, u"maintenance://"_s + rawValue(category));
        EXPECT_EQ(items.first().sizeBytes, 0);
        EXPECT_FALSE(items.first().isSelected);
    }
}

// One file for each reason to be left out, beside two that qualify. The two hits differ in
// preselection: the disk image is ticked, the clip with the upper-case .MOV ending is only
// offered.
TEST(LargeFileScanTest, BigFilesOutsideExcludesAndPictures) {
    ScanFixture f;
    f.file(f.home(u"vm/disk.img"_s), 150 * MiB);
    f.file(f.home(u"vm/Clip.MOV"_s), 120 * MiB);
    // 99 MiB is refused and the 120 MiB clip accepted, so mode->minBytes has to lie between them.
    f.file(f.home(u"vm/small.img"_s), 99 * MiB);
    f.file(f.home(u"Documents/report.iso"_s), 300 * MiB);
    f.file(f.home(u"Dropbox/x.iso"_s), 300 * MiB);
    f.file(f.home(u"pics/wall.png"_s), 200 * MiB);
    // The folders a to h make eight levels and the file is the ninth, so it is left out despite
    // its size.
    f.file(f.home(u"a/b/c/d/e/f/g/h/deep.img"_s), 200 * MiB);  // depth 9
    f.file(f.home(u".hidden/x.img"_s), 200 * MiB);
    // Roots, size limit, depth and excludes come from the category's own settings, so a change
    // there shows up in this test.
    const std::optional<ScanCategoryScanMode> mode = cleanupScanMode(f.context, ScanCategory::largeFiles);
    ASSERT_TRUE(mode);
    const QList<ScanItem> items = scanLargeFileItems(f.context, ScanCategory::largeFiles, mode->paths, mode->minBytes,
                                                     mode->maxDepth, mode->excludes, {f.home(u"pics/wall.png"_s)});
    EXPECT_EQ(pathSetOf(items),
              (QSet<QString>{f.home(u"vm/disk.img"_s), f.home(u"vm/Clip.MOV"_s)}));
    EXPECT_FALSE(findItem(items, f.home(u"vm/Clip.MOV"_s))->isSelected);
    EXPECT_TRUE(findItem(items, f.home(u"vm/disk.img"_s))->isSelected);
}

// Direct children of the root become the items, each measured as a whole. com.apple.Safari2 shares
// its opening letters with a spared name and must still be listed, so a bare prefix comparison
// would fail here.
TEST(ShallowScanTest, UserCachesSpareProtectedNamesAndOurOwn) {
    ScanFixture f;
    for (const QString& name : {u"com.apple.Safari"_s, u"com.apple.safari.SafeBrowsing"_s, u"com.getdropbox.dropbox"_s,
                                u"com.velmoras"_s, u"Velmoras"_s, u"com.apple.Safari2"_s, u"thumbnails"_s})
        f.file(f.home(u".cache/"_s + name + u"/x"_s), 10);
    // A folder without any bytes must not be offered.
    f.dir(f.home(u".cache/empty"_s));
    QList<ScanItem> items;
    scanShallowRootItems(f.context, {f.home(u".cache"_s)}, ScanCategory::userCaches, items);
    EXPECT_EQ(pathSetOf(items),
              (QSet<QString>{f.home(u".cache/com.apple.Safari2"_s), f.home(u".cache/thumbnails"_s)}));
    for (const ScanItem& item : items) EXPECT_TRUE(item.isSelected);
    // A separate list keeps the downloads apart from the cache items. The same function leaves
    // downloads unticked, although it preselects user caches.
    QList<ScanItem> downloads;
    f.file(f.home(u"Downloads/a.txt"_s), 10);
    scanShallowRootItems(f.context, {f.home(u"Downloads"_s)}, ScanCategory::downloads, downloads);
    ASSERT_EQ(downloads.size(), 1);
    EXPECT_FALSE(downloads.first().isSelected);
}

// The last number given to f.file and f.age is an age. An entry of age 11 is offered and one of
// age 2 is not. A folder counts as old only when its contents are old too, so mixed is refused for
// its one file of age 1.
TEST(ShallowScanTest, TemporaryFilesOnlyOldUserEntriesWithoutSocketsOrPipes) {
    ScanFixture f(CleanupPlatform::macOS);
    f.file(f.sys(u"tmp/old.log"_s), 10, 11);
    f.file(f.sys(u"tmp/new.log"_s), 10, 2);
    f.file(f.sys(u"tmp/olddir/a"_s), 10, 30);
    // The folder is aged after its file is written, because creating an entry renews the folder's
    // own modification time.
    f.age(f.sys(u"tmp/olddir"_s), 30);
    f.file(f.sys(u"tmp/mixed/a"_s), 10, 30);
    f.file(f.sys(u"tmp/mixed/b"_s), 10, 1);  // something in it is still in use
    f.age(f.sys(u"tmp/mixed"_s), 30);
    f.dir(f.sys(u"tmp/withpipe"_s));
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.sys(u"tmp/withpipe/p"_s)).constData(), 0600), 0);
    f.file(f.sys(u"tmp/withpipe/a"_s), 10, 30);
    // Pipe, file and folder are all made old, which leaves the pipe as the only reason to refuse
    // withpipe.
    f.age(f.sys(u"tmp/withpipe/p"_s), 30);
    f.age(f.sys(u"tmp/withpipe"_s), 30);
    QList<ScanItem> items;
    const std::optional<ScanCategoryScanMode> mode = cleanupScanMode(f.context, ScanCategory::tempFiles);
    ASSERT_TRUE(mode);
    scanShallowRootItems(f.context, mode->paths, ScanCategory::tempFiles, items);
    EXPECT_EQ(pathSetOf(items),
              (QSet<QString>{f.sys(u"tmp/old.log"_s), f.sys(u"tmp/olddir"_s)}));
}

TEST(ShallowScanTest, CancellationKeepsWhatWasFound) {
    ScanFixture f;
    f.file(f.home(u".cache/a/x"_s), 10);
    // Cancelled before the scan starts, so a cache folder that would otherwise be offered never
    // reaches the list.
    f.context.token->cancel();
    QList<ScanItem> items;
    scanShallowRootItems(f.context, {f.home(u".cache"_s)}, ScanCategory::userCaches, items);
    EXPECT_TRUE(items.isEmpty());
}

// Both the parent name and the size decide: a ModuleCache below other is ignored at 200 MiB, and
// one below clang is ignored at 100 MiB. The item is the ModuleCache folder itself, not the blob
// inside it.
TEST(ModuleCacheScanTest, FindsBigClangCachesOnce) {
    ScanFixture f(CleanupPlatform::macOS);
    f.file(f.sys(u"private/var/folders/ab/cd/C/clang/ModuleCache/blob"_s), 200 * MiB);
    f.file(f.sys(u"private/var/folders/ab/cd/C/other/ModuleCache/blob"_s), 200 * MiB);
    f.file(f.sys(u"private/var/folders/ef/gh/C/clang/ModuleCache/blob"_s), 100 * MiB);
    const QList<ScanItem> items = scanModuleCacheItems(f.context);
    EXPECT_EQ(pathsOf(items), QStringList{f.sys(u"private/var/folders/ab/cd/C/clang/ModuleCache"_s)});
    EXPECT_FALSE(items.first().isSelected);
}

// The fixture home of each platform, scanned through the dispatch.
TEST(CategoryDispatchTest, LinuxHomeScansTheXdgFolders) {
    ScanFixture f;
    f.file(f.home(u".cache/fontconfig/x.cache-8"_s), 300);
    f.file(f.home(u".local/share/xorg/Xorg.0.log"_s), 200);
    f.file(f.home(u".config/Code/Cache/data_1"_s), 400);
    f.file(f.home(u".config/Code/CachedData/blob"_s), 500);
    f.file(f.home(u".cache/pip/http/x"_s), 600);
    f.file(f.home(u"Downloads/movie.mkv"_s), 700);
    // Each category is scanned on its own, so one path may turn up under two of them, as
    // Code/Cache does below for appCaches and devToolsCache.
    const auto scan = [&](ScanCategory c) { return pathsOf(runCleanupScan(f.context, c, {})); };
    EXPECT_EQ(scan(ScanCategory::fontCaches), QStringList{f.home(u".cache/fontconfig"_s)});
    EXPECT_EQ(scan(ScanCategory::userLogs), QStringList{f.home(u".local/share/xorg/Xorg.0.log"_s)});
    EXPECT_EQ(scan(ScanCategory::appCaches), QStringList{f.home(u".config/Code/Cache"_s)});
    // Order is part of this check: CachedData with 500 bytes comes ahead of Cache with 400.
    EXPECT_EQ(scan(ScanCategory::devToolsCache),
              (QStringList{f.home(u".config/Code/CachedData"_s), f.home(u".config/Code/Cache"_s)}));
    // The category takes in pip's cache as well as npm's.
    EXPECT_EQ(scan(ScanCategory::npmCache), QStringList{f.home(u".cache/pip"_s)});
    EXPECT_EQ(scan(ScanCategory::downloads), QStringList{f.home(u"Downloads/movie.mkv"_s)});
    // The macOS-only categories find nothing here, not even their maintenance items.
    for (const ScanCategory c : {ScanCategory::systemCaches, ScanCategory::tempFiles, ScanCategory::launchServicesRebuild,
                                 ScanCategory::bonjourRebuild, ScanCategory::timeMachinePurgeable,
                                 ScanCategory::quickLookCache, ScanCategory::systemLogsExtended})
        EXPECT_TRUE(scan(c).isEmpty()) << rawValue(c).toStdString();
}

TEST(CategoryDispatchTest, MacHomeScansTheLibrary) {
    ScanFixture f(CleanupPlatform::macOS);
    f.file(f.home(u"Library/Caches/com.apple.ATS/x"_s), 300);
    f.file(f.home(u"Library/Logs/app.log"_s), 200);
    // Placed below the system root rather than the home, which is where systemCaches is expected
    // to look.
    f.file(f.sys(u"Library/Caches/com.apple.iconservices/x"_s), 100);
    const auto scan = [&](ScanCategory c) { return runCleanupScan(f.context, c, {}); };
    EXPECT_EQ(pathsOf(scan(ScanCategory::fontCaches)), QStringList{f.home(u"Library/Caches/com.apple.ATS"_s)});
    EXPECT_EQ(pathsOf(scan(ScanCategory::userLogs)), QStringList{f.home(u"Library/Logs/app.log"_s)});
    EXPECT_EQ(pathsOf(scan(ScanCategory::systemCaches)), QStringList{f.sys(u"Library/Caches/com.apple.iconservices"_s)});
    // Nothing was planted for this category, yet macOS still offers its single maintenance action,
    // unticked.
    const QList<ScanItem> purgeable = scan(ScanCategory::timeMachinePurgeable);
    ASSERT_EQ(purgeable.size(), 1);
    EXPECT_EQ(purgeable.first().path, u"maintenance://timeMachineReclaimPurgeable"_s);
    EXPECT_FALSE(purgeable.first().isSelected);
}

// scanCategory returns the items together with a map from item id to file identity. The inode and
// device in that map must match what lstat reports, so that the file can be recognised again
// later.
TEST(CategoryDispatchTest, ItemsKeepTheirFileIdentity) {
    ScanFixture f;
    const QString file = f.file(f.home(u"Downloads/a.bin"_s), 10);
    const CategoryScanOutput output = scanCategory(f.context, ScanCategory::downloads, {});
    ASSERT_EQ(output.items.size(), 1);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
    // An id missing from the map yields a default identity, which the two comparisons below would
    // then report.
    const FileIdentity identity = output.identities.value(output.items.first().id);
    EXPECT_EQ(identity.inode, quint64(st.st_ino));
    EXPECT_EQ(identity.device, quint64(st.st_dev));
}

}  // namespace
}  // namespace velmoras::test
