/*
 * Exercises the scanners that pick installers, disk images, archives, updaters and large hidden
 * entries out of a home folder, along with the name and version rules behind them. Files of chosen
 * size and age are laid out through ScanFixture, its context goes to a scanner, and the returned
 * paths, in places also their order, size and selection, are compared with what should be offered.
 * The tests on InstallerFixtureTest share one set of files, so a file added for one scanner can
 * change the result of another.
 */
#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/engine/FileCandidates.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

using namespace filecandidates;

constexpr qint64 MiB = 1024 * 1024;

TEST(InstallerNameTest, NameTestsAndProductKeys) {
    // Pineapple counts because it contains apple: a match inside a longer word is enough.
    EXPECT_TRUE(isAppleSoftwareName(u"Pineapple.dmg"_s));
    EXPECT_TRUE(isAppleSoftwareName(u"iCloud Setup.pkg"_s));
    EXPECT_FALSE(isAppleSoftwareName(u"Holiday.dmg"_s));
    EXPECT_TRUE(looksLikeInstallerName(u"MyApp.pkg"_s));
    EXPECT_TRUE(looksLikeInstallerName(u"Office Suite.dmg"_s));
    EXPECT_FALSE(looksLikeInstallerName(u"Holiday.dmg"_s));
    EXPECT_EQ(installerProductKey(u"Setup.exe"_s), QString());
    // Separators, the setup word, the version and the bracketed part drop out and case is folded,
    // so this pkg and the dmg below share the key foo.
    EXPECT_EQ(installerProductKey(u"Foo_Setup-2.4.1 (Universal).pkg"_s), u"foo"_s);
    EXPECT_EQ(installerProductKey(u"foo-setup-3.0.dmg"_s), u"foo"_s);
}

TEST(InstallerOrderTest, NewerVersionThenLaterDateThenLarger) {
    const QDateTime t = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const CleanupFileCandidate v12{u"/d/App-1.2.dmg"_s, u"App-1.2.dmg"_s, u"dmg"_s, 5 * MiB, t};
    // Versions compare as numbers: 10 beats 2, where text order would put 1.2 ahead. This file is
    // also nine days older and 1 MiB smaller, so only its version can make it win.
    const CleanupFileCandidate v110{u"/d/App-1.10.dmg"_s, u"App-1.10.dmg"_s, u"dmg"_s, 4 * MiB, t.addDays(-9)};
    EXPECT_TRUE(isNewerInstaller(v110, v12));
    EXPECT_FALSE(isNewerInstaller(v12, v110));
    const CleanupFileCandidate small{u"/d/App.dmg"_s, u"App.dmg"_s, u"dmg"_s, 3 * MiB, t};
    const CleanupFileCandidate large{u"/e/App.dmg"_s, u"App.dmg"_s, u"dmg"_s, 6 * MiB, t};
    EXPECT_TRUE(isNewerInstaller(large, small));
}

// One fixture of the everyday folders for the five installer and archive scanners.
class InstallerFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.apps->setEntries({{u"org.example.Editor"_s, u"Editor"_s, u"org.example.Editor"_s}});
        f.file(f.home(u"Desktop/Foo.pkg"_s), 5 * MiB, 7);
        f.file(f.home(u"Downloads/tiny.pkg"_s), 400 * 1024, 30);
        f.file(f.home(u"Downloads/fresh.pkg"_s), 5 * MiB, 1);
        f.file(f.home(u"Documents/Holiday.dmg"_s), 50 * MiB, 20);
        f.file(f.home(u"Documents/Editor backup.dmg"_s), 50 * MiB, 20);
        f.file(f.home(u"Downloads/Mounted.iso"_s), 50 * MiB, 20);
        // An attached image is in use and must not be offered, whatever its size and age.
        f.attachedImages = {f.home(u"Downloads/Mounted.iso"_s)};
        f.file(f.home(u"Downloads/Apple Configurator Setup.dmg"_s), 50 * MiB, 20);
        f.file(f.home(u"Downloads/App-1.2.dmg"_s), 6 * MiB, 20);
        f.file(f.home(u"Downloads/App-1.10.dmg"_s), 5 * MiB, 20);
        f.file(f.home(u"Videos/Single-2.0.pkg"_s), 6 * MiB, 20);
        f.file(f.home(u"Documents/Backup.ZIP"_s), 52428800, 21);
        f.file(f.home(u"Documents/almost.zip"_s), 52428799, 40);
        // 20.96 days is about 58 minutes short of the 21 days at which Backup.ZIP is old enough.
        f.file(f.home(u"Documents/recent.tar.gz"_s), 60 * MiB, 20.96);
        f.file(f.home(u"Documents/.old.zip"_s), 60 * MiB, 40);
        f.file(f.home(u"Documents/a/b/c/d/deep.zip"_s), 60 * MiB, 40);     // depth 5
        f.file(f.home(u"Documents/a/b/c/d/e/deeper.zip"_s), 60 * MiB, 40); // depth 6
        f.file(f.home(u"Downloads/Acme-Updater-5.2.pkg"_s), 3 * MiB, 10);
        f.file(f.home(u"Downloads/Acme-Patch-5.3.zip"_s), 3 * MiB, 4.99);
        f.file(f.home(u"Downloads/macOS Update Combo.dmg"_s), 3 * MiB, 10);
        f.file(f.home(u"Downloads/Patch.zip"_s), 262143, 10);
        f.file(f.home(u"Downloads/a/b/c/d/x-update.zip"_s), 3 * MiB, 10);
    }
    // The context's callbacks capture this object's address, so it must not be copied or moved.
    ScanFixture f;
};

TEST_F(InstallerFixtureTest, InstallerResidue) {
    const QList<ScanItem> items = scanInstallerResidueItems(f.context);
    const QStringList paths = pathsOf(items);
    EXPECT_TRUE(paths.contains(f.home(u"Desktop/Foo.pkg"_s)));              // any pkg past size, age and name
    EXPECT_TRUE(paths.contains(f.home(u"Documents/Editor backup.dmg"_s)));  // names an installed app
    EXPECT_TRUE(paths.contains(f.home(u"Downloads/App-1.2.dmg"_s)));        // an image in Downloads
    // Same folder, size and age as Editor backup.dmg; the installed app's name alone separates the
    // two.
    EXPECT_FALSE(paths.contains(f.home(u"Documents/Holiday.dmg"_s)));
    EXPECT_FALSE(paths.contains(f.home(u"Downloads/tiny.pkg"_s)));
    EXPECT_FALSE(paths.contains(f.home(u"Downloads/fresh.pkg"_s)));
    EXPECT_FALSE(paths.contains(f.home(u"Downloads/Mounted.iso"_s)));
    EXPECT_FALSE(paths.contains(f.home(u"Downloads/Apple Configurator Setup.dmg"_s)));
    for (const ScanItem& item : items) EXPECT_FALSE(item.isSelected);
}

TEST_F(InstallerFixtureTest, OrphanDiskImages) {
    const QStringList paths = pathsOf(scanOrphanDiskImageItems(f.context));
    // Equal sizes keep the walk's order, which is the folder's own.
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()),
              (QSet<QString>{f.home(u"Documents/Holiday.dmg"_s), f.home(u"Documents/Editor backup.dmg"_s)}));
    // The set comparison above would hide a path listed twice.
    EXPECT_EQ(paths.size(), 2);
}

TEST_F(InstallerFixtureTest, DuplicateInstallers) {
    const QList<ScanItem> items = scanDuplicateInstallerItems(f.context);
    // Both images share the key app; 1.10 is the newer and stays, although 1.2 is larger.
    EXPECT_EQ(pathsOf(items), QStringList{f.home(u"Downloads/App-1.2.dmg"_s)});
}

TEST_F(InstallerFixtureTest, OldArchives) {
    const QStringList paths = pathsOf(scanOldArchiveItems(f.context));
    // Largest first, 60 MiB before 50 MiB. The file at depth 6, the hidden one and the one a byte
    // under 50 MiB stay out, and the extension matches in upper case too.
    EXPECT_EQ(paths, (QStringList{f.home(u"Documents/a/b/c/d/deep.zip"_s), f.home(u"Documents/Backup.ZIP"_s)}));
}

TEST_F(InstallerFixtureTest, ThirdPartyUpdaters) {
    // Near misses: Acme-Patch is 4.99 days old, Patch.zip is one byte under 256 KiB and
    // x-update.zip lies at depth 5.
    EXPECT_EQ(pathsOf(scanThirdPartyUpdaterItems(f.context)), QStringList{f.home(u"Downloads/Acme-Updater-5.2.pkg"_s)});
}

TEST(InstallerCapTest, KeepsTheLargest250) {
    ScanFixture f;
    // Sizes run from MiB to MiB + 259, no two alike, so a cap of 250 that keeps the largest must
    // drop i = 0 to 9 and end at MiB + 10.
    for (int i = 0; i < 260; ++i) f.file(f.home(u"Desktop/p%1.pkg"_s.arg(i, 3, 10, QChar(u'0'))), MiB + i, 10);
    const QList<ScanItem> items = scanInstallerResidueItems(f.context);
    ASSERT_EQ(items.size(), 250);
    EXPECT_EQ(items.first().sizeBytes, MiB + 259);
    EXPECT_EQ(items.last().sizeBytes, MiB + 10);
}

TEST(CandidateRootsTest, FollowsThePlatformFolders) {
    ScanFixture linuxFixture;
    linuxFixture.dir(linuxFixture.home(u"Downloads"_s));
    linuxFixture.dir(linuxFixture.home(u"Documents"_s));
    linuxFixture.dir(linuxFixture.home(u"Videos"_s));
    // Exists but is no root on Linux, where the context names Videos instead.
    linuxFixture.dir(linuxFixture.home(u"Movies"_s));
    EXPECT_EQ(cleanupCandidateRoots(linuxFixture.context),
              (QStringList{linuxFixture.home(u"Downloads"_s), linuxFixture.home(u"Documents"_s), linuxFixture.home(u"Videos"_s)}));
    ScanFixture mac(CleanupPlatform::macOS);
    mac.dir(mac.home(u"Downloads"_s));
    mac.dir(mac.home(u"Desktop"_s));
    mac.dir(mac.home(u"Documents"_s));
    EXPECT_EQ(cleanupCandidateRoots(mac.context),
              (QStringList{mac.home(u"Downloads"_s), mac.home(u"Desktop"_s), mac.home(u"Documents"_s)}));
}

TEST(HiddenItemTest, BigHiddenEntriesOutsideKnownPaths) {
    ScanFixture f;
    f.file(f.home(u".bigtool/blob"_s), 200 * MiB);
    // Exactly 150 MiB, which is enough; the next file is one byte short.
    f.file(f.home(u".exact"_s), 157286400);
    f.file(f.home(u".justbelow"_s), 157286399);
    f.file(f.home(u".npm/_cacache/blob"_s), 200 * MiB);   // the npm category lists it
    f.file(f.home(u".cache/blob"_s), 200 * MiB);          // never on Linux
    f.file(f.home(u".local/share/blob"_s), 200 * MiB);    // never on Linux
    f.file(f.home(u".Trash/blob"_s), 200 * MiB);
    f.file(f.home(u"visible/blob"_s), 200 * MiB);
    f.file(f.home(u".bigtool/.inner"_s), 10);             // hidden contents count
    const QList<ScanItem> items = scanOtherLargeHiddenItems(f.context);
    EXPECT_EQ(pathsOf(items), (QStringList{f.home(u".bigtool"_s), f.home(u".exact"_s)}));
    // The top-level hidden folder is the item, with the sizes of both files in it added up.
    EXPECT_EQ(items.first().sizeBytes, 200 * MiB + 10);
    EXPECT_FALSE(items.first().isSelected);
}

}  // namespace
}  // namespace velmoras::test
