/*
 * Checks the disk figures the cleanup pages show and the platform sources behind them: volume
 * capacities, desktop pictures, installed applications and XDG folders. measureDataVolumeUsage is
 * fed through replaceable functions in the scan context, through canned diskutil answers or
 * through the process-wide Volumes object, and its result is compared as total, free and used
 * bytes. Where Volumes is involved, it has to be installed with setCurrent before the measuring
 * starts. One test instead compares the model with the real df command on the machine running it.
 */
#include "CleanupTestSupport.h"

#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/cleanup/engine/VolumeMeasures.h"
#include "Velmoras/model/StorageFigures.h"
#include "Velmoras/platform/DesktopPictures.h"
#include "Velmoras/platform/InstalledApplications.h"
#include "tests/support/FakeVolumes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

using namespace volumemeasures;

constexpr qint64 GiB = 1024LL * 1024 * 1024;
constexpr qint64 MiB = 1024LL * 1024;

struct PurgeableCase {
    const char* name;
    VolumeCapacity capacity;
    // Free bytes reported by the file system, used when the capacity itself has no available
    // figure.
    std::optional<qint64> fileSystemFree;
    qint64 expected;
};

class PurgeableTest : public ::testing::TestWithParam<PurgeableCase> {};

TEST_P(PurgeableTest, Estimates) {
    EXPECT_EQ(purgeableBytes(GetParam().capacity, GetParam().fileSystemFree), GetParam().expected);
}

// The estimate is the larger of the third and fourth figures less the available bytes: 12 GiB
// against 11 GiB, less 10 GiB, leaves 2 GiB. A gain of 200 MiB is reported as 0, while exactly 256
// MiB counts in full, so the floor is inclusive.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurgeableTest,
    ::testing::Values(
        PurgeableCase{"LargerOfTheTwo", {100 * GiB, 10 * GiB, 12 * GiB, 11 * GiB, std::nullopt}, std::nullopt, 2 * GiB},
        PurgeableCase{"BelowTheFloor", {100 * GiB, 10 * GiB, 10 * GiB + 200 * MiB, std::nullopt, std::nullopt}, std::nullopt, 0},
        PurgeableCase{"AtTheFloor", {100 * GiB, 10 * GiB, 10 * GiB + 256 * MiB, std::nullopt, std::nullopt}, std::nullopt, 268435456},
        PurgeableCase{"NotAboveAvailable", {100 * GiB, 10 * GiB, 10 * GiB, 9 * GiB, std::nullopt}, std::nullopt, 0},
        PurgeableCase{"FreeSizeStandsInForAvailable", {100 * GiB, std::nullopt, 12 * GiB, std::nullopt, std::nullopt}, 10 * GiB, 2 * GiB},
        PurgeableCase{"LinuxFiguresHaveNoPurgeable", {100 * GiB, 10 * GiB, std::nullopt, std::nullopt, std::nullopt}, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The figures read total, free, used. Free bytes of 150 on a total of 100 are cut to 100, leaving
// 0 used. A total of 0 or a negative free value gives no result at all instead of being corrected.
TEST(DiskUsageTest, FreeNeverAboveTotalAndUsedNeverNegative) {
    EXPECT_EQ(usageFrom(100, 150), (DiskUsage{100, 100, 0}));
    EXPECT_EQ(usageFrom(100, 30), (DiskUsage{100, 30, 70}));
    EXPECT_EQ(usageFrom(0, 30), std::nullopt);
    EXPECT_EQ(usageFrom(100, -1), std::nullopt);
}

TEST(DiskUsageTest, MeasuresTheHomeVolumeWhenThereIsNoDataVolume) {
    ScanFixture f;
    QStringList asked;
    // Records the queried paths, so the test can prove that the home's volume is asked about
    // first.
    f.context.querySpace = [&](const QString& path) {
        asked.append(path);
        return std::optional<VolumeSpace>(VolumeSpace{1000, 400, 300, false});
    };
    // Used is the total less the free blocks, free what the user can write.
    EXPECT_EQ(measureDataVolumeUsage(f.context), (DiskUsage{1000, 300, 600}));
    EXPECT_EQ(asked.first(), f.context.home);
    // Only some categories carry a free-space figure: user caches get none, while the purgeable
    // space category gets the 300 bytes the user can write.
    EXPECT_EQ(dataVolumeFreeBytesForCategory(f.context, ScanCategory::userCaches), std::nullopt);
    EXPECT_EQ(dataVolumeFreeBytesForCategory(f.context, ScanCategory::timeMachinePurgeable), 300);
}

TEST(DiskUsageTest, MacWithoutADeviceUsesTheStatistics) {
    ScanFixture f(CleanupPlatform::macOS);
    // With the data volume's folder present, this is the path to be measured instead of the home.
    f.dir(f.sys(u"System/Volumes/Data"_s));
    // Capacity values unusable: total 0.
    f.context.volumeCapacity = [](const QString&) { return std::optional<VolumeCapacity>(VolumeCapacity{0, 0, {}, {}, {}}); };
    // Used is 5000 − 3000 = 2000, and free is the 2000 available bytes; the 1000 bytes between
    // 3000 and 2000 belong to neither.
    f.context.querySpace = [](const QString&) { return std::optional<VolumeSpace>(VolumeSpace{5000, 3000, 2000, false}); };
    // No device to ask diskutil about in the fixture: the statistics answer.
    EXPECT_EQ(measureDataVolumeUsage(f.context), (DiskUsage{5000, 2000, 2000}));
}

// What statvfs reports for the home's volume, and what df prints for it.
struct StatvfsCase {
    const char* name;
    // Counts in units of fragmentSize, as statvfs gives them; the test multiplies them into bytes.
    qint64 fragmentSize, blocks, freeBlocks, availableBlocks;
    // Expected results in bytes. Used and available need not add up to the total, because reserved
    // blocks are left out of both.
    qint64 total, used, available;
    const char* percent;
};

class StatvfsFiguresTest : public ::testing::TestWithParam<StatvfsCase> {};

TEST_P(StatvfsFiguresTest, ReadLikeDf) {
    const StatvfsCase& c = GetParam();
    ScanFixture f;
    f.context.querySpace = [&c](const QString&) {
        return std::optional<VolumeSpace>(
            VolumeSpace{c.blocks * c.fragmentSize, c.freeBlocks * c.fragmentSize, c.availableBlocks * c.fragmentSize, false});
    };
    const DiskUsage usage = measureDataVolumeUsage(f.context);
    EXPECT_EQ(usage, (DiskUsage{c.total, c.available, c.used}));
    // The share is used / (used + free), not used / total. In the first case that is about 30.0 of
    // 100.0 billion bytes, hence 30%, whereas measured against the whole volume it would be about
    // 11%.
    EXPECT_EQ(storagefigures::usedPercentText(storagefigures::usedFraction(usage.used, usage.free)), QString::fromUtf8(c.percent));
}

// Percentages round up, as df does: 31129600000 of 104857600000 is 29.69% and reads 30%, and one
// block above half reads 51%. An exact 30% must stay 30%, so the fraction may not pick up a stray
// rounding error. With only the reserve left, used / (used + 0) gives 100%.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatvfsFiguresTest,
    ::testing::Values(
        // ext4 keeps 5 % for the superuser (here far more): that reserve is neither used nor free.
        StatvfsCase{"ReservedBlocksAreNeitherUsedNorFree", 4096, 66052734, 58728515, 17090000,
                    270551998464, 30000001024, 70000640000, "30%"},
        StatvfsCase{"NoReserveRoundsUp", 4096, 25600000, 18000000, 18000000, 104857600000, 31129600000, 73728000000, "30%"},
        StatvfsCase{"AHairAboveHalfIsFiftyOne", 512, 2097152, 1048576, 1048575, 1073741824, 536870912, 536870400, "51%"},
        StatvfsCase{"AnExactShareIsNotRoundedUp", 1024, 2000, 1400, 1400, 2048000, 614400, 1433600, "30%"},
        StatvfsCase{"NothingUsed", 4096, 1000, 1000, 950, 4096000, 0, 3891200, "0%"},
        StatvfsCase{"OnlyTheReserveLeft", 4096, 1000, 50, 0, 4096000, 3891200, 0, "100%"}),
    [](const auto& info) { return std::string(info.param.name); });

// The figures the model publishes are df's: total, used and available bytes of the home's volume.
TEST(DiskUsageTest, RefreshPublishesWhatDfReports) {
    const QString home = QDir::homePath();
    QProcess df;
    // Asks for plain bytes in a fixed column order, so fields 0, 1 and 2 below are size, used and
    // available.
    df.start(u"df"_s, {u"-B1"_s, u"--output=size,used,avail"_s, home});
    ASSERT_TRUE(df.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(df.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // A header line and one line for the home's volume.
    ASSERT_EQ(lines.size(), 2);
    // df pads its columns with several spaces, so empty parts have to be skipped.
    const QStringList fields = lines[1].split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(fields.size(), 3);

    // The real Linux side: mountinfo and statvfs (the test environment installs an empty fake).
    Volumes::setCurrent(std::make_shared<LinuxVolumes>());
    // Created after the real volumes are installed, so that the refresh reads those and not the
    // empty fake.
    CleanupModel model(FeatureContext{});
    model.refreshDiskUsage();
    // The refresh delivers its figures through the event loop, so the test turns the loop until a
    // total arrives or a minute has passed.
    const QDeadlineTimer deadline(60000);
    // WaitForMoreEvents can block while nothing happens. The timer wakes the loop every
    // millisecond, so the deadline is checked even if no result ever comes.
    QTimer tick;
    tick.start(1);
    while (model.diskTotalBytes() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // The fake goes back in before the checks, so later tests in this process do not see the real
    // machine's volumes.
    Volumes::setCurrent(std::make_shared<FakeVolumes>());
    // The size of the volume does not change while programs write, so it must match to the byte.
    EXPECT_EQ(model.diskTotalBytes(), fields[0].toLongLong());
    // Free space moves while other programs write: the same volume, within a few megabytes.
    EXPECT_NEAR(double(model.diskFreeBytes()), fields[2].toDouble(), 64.0 * MiB);
    EXPECT_NEAR(double(model.diskUsedBytes()), fields[1].toDouble(), 64.0 * MiB);
    EXPECT_GT(model.diskUsedFraction(), 0.0);
    // A model that was never refreshed has a total of 0; the fraction must then be 0 and not the
    // result of dividing by zero.
    CleanupModel empty(FeatureContext{});
    EXPECT_EQ(empty.diskUsedFraction(), 0.0);
}

TEST(DesktopPicturesTest, ReadsBothGSettingsKeys) {
    QStringList asked;
    // Stands in for running the settings command. It records the key, which is the last argument,
    // and gives the same picture for the light and the dark key.
    GSettingsDesktopPictures pictures([&](const QStringList& argv) -> QByteArray {
        asked.append(argv.last());
        if (argv.last() == u"picture-uri"_s) return "'file:///home/ann/Pictures/wall%20one.jpg'\n";
        return "'file:///home/ann/Pictures/wall%20one.jpg'\n";
    });
    // Both keys name one file, so it is listed once, with %20 decoded to a space.
    EXPECT_EQ(pictures.currentPicturePaths(), QStringList{u"/home/ann/Pictures/wall one.jpg"_s});
    EXPECT_EQ(asked, (QStringList{u"picture-uri"_s, u"picture-uri-dark"_s}));
    // A quoted empty value and a web address both give an empty path, since neither names a local
    // file.
    EXPECT_EQ(GSettingsDesktopPictures::pathFromGSettingsValue("''"), QString());
    EXPECT_EQ(GSettingsDesktopPictures::pathFromGSettingsValue("'https://example.com/a.jpg'"), QString());
}

TEST(InstalledApplicationsTest, DesktopEntriesAndFlatpakIds) {
    FixtureTree tree;
    tree.writeFile(u"apps/org.gnome.Editor.desktop"_s, "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=gnome-text-editor\n");
    // Marked as hidden, so it must not appear in the list.
    tree.writeFile(u"apps/hidden.desktop"_s, "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
    // For Flatpak the folder's name alone supplies the identifier.
    tree.makeDir(u"flatpak/org.gnome.Calculator"_s);
    LinuxInstalledApplicationsOptions options;
    options.applicationFolders = QStringList{tree.path(u"apps"_s)};
    options.flatpakAppFolders = QStringList{tree.path(u"flatpak"_s)};
    LinuxInstalledApplications apps(options);
    const QList<InstalledApplicationEntry> entries = apps.list();
    ASSERT_EQ(entries.size(), 2);
    // The identifier is the desktop file's name without its ending, while the shown name comes
    // from the Name line.
    EXPECT_EQ(entries[0], (InstalledApplicationEntry{u"org.gnome.Editor"_s, u"Text Editor"_s, u"org.gnome.Editor"_s}));
    EXPECT_EQ(entries[1].identifier, u"org.gnome.Calculator"_s);
}

}  // namespace
}  // namespace velmoras::test

namespace velmoras::test {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old state is read in the initialisers, before the body overwrites the variable.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        // An unset variable and an empty one both read as empty bytes, so had_ decides whether to
        // restore the value or remove the variable.
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    QByteArray old_;
    bool had_;
};

// The desktop folder comes from the environment, the download folder from the user-dirs file with
// $HOME expanded, and the videos folder from the default. Relative values are ignored in both
// sources, which is why the cache folder also falls back to its default.
TEST(XdgFoldersTest, EnvironmentThenUserDirsFileThenDefaults) {
    FixtureTree tree;
    // The literal is split before "chargements" because c is a hexadecimal digit and would
    // otherwise be read as part of the \xa9 escape.
    tree.writeFile(u"config/user-dirs.dirs"_s,
                   "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/T\xc3\xa9l\xc3\xa9" "chargements\"\n"
                   "XDG_VIDEOS_DIR=\"relative/ignored\"\n");
    // Must be set before the folders are read, as it also tells where user-dirs.dirs is found.
    const ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(tree.path(u"config"_s)));
    const ScopedEnv cache("XDG_CACHE_HOME", "not/absolute");
    const ScopedEnv desktop("XDG_DESKTOP_DIR", "/srv/desk");
    const XdgFolders x = XdgFolders::fromEnvironment(u"/home/ann"_s);
    EXPECT_EQ(x.configHome, tree.path(u"config"_s));
    EXPECT_EQ(x.cacheHome, u"/home/ann/.cache"_s);
    EXPECT_EQ(x.download, u"/home/ann/Téléchargements"_s);
    EXPECT_EQ(x.desktop, u"/srv/desk"_s);
    EXPECT_EQ(x.videos, u"/home/ann/Videos"_s);
    EXPECT_EQ(x.userFolders().size(), 7);
}

}  // namespace
}  // namespace velmoras::test

#include "tests/support/FakeVolumes.h"

namespace velmoras::test {
namespace {

// Both mount points contain the home, and the closer one has to win. Settling for the root volume
// would give 500, 150 and 300 instead of 9000, 3500 and 5000.
TEST(DiskUsageTest, ReadsTheVolumesInterface) {
    auto volumes = std::make_shared<FakeVolumes>();
    Volume root;
    root.mountPoint = u"/"_s;
    root.capacityBytes = 500;
    root.freeBytes = 200;
    root.availableBytes = 150;
    Volume home = root;
    home.mountPoint = QDir::homePath();
    home.capacityBytes = 9000;
    home.freeBytes = 4000;
    home.availableBytes = 3500;
    volumes->setVolumes({root, home});
    Volumes::setCurrent(volumes);
    ScanContext context = ScanContext::forCurrentUser(CancellationToken::create());
    const DiskUsage usage = volumemeasures::measureDataVolumeUsage(context);
    // In use: the total less the free blocks; free: what the user can write.
    EXPECT_EQ(usage, (DiskUsage{9000, 3500, 5000}));
}

}  // namespace
}  // namespace velmoras::test

namespace velmoras::test {
namespace {

TEST(DiskUsageTest, MacAsksDiskutilForTheApfsContainer) {
    ScanFixture f(CleanupPlatform::macOS);
    f.dir(f.sys(u"System/Volumes/Data"_s));
    auto volumes = std::make_shared<FakeVolumes>();
    Volume data;
    data.mountPoint = f.sys(u"System/Volumes/Data"_s);
    // The command below is answered for disk3s5 only, so the /dev/ part has to be removed before
    // diskutil is asked.
    data.device = u"/dev/disk3s5"_s;
    volumes->setVolumes({data});
    Volumes::setCurrent(volumes);
    // No capacity figures at all, which makes the measurement turn to diskutil.
    f.context.volumeCapacity = [](const QString&) { return std::optional<VolumeCapacity>(); };
    f.context.querySpace = [](const QString&) { return std::optional<VolumeSpace>(VolumeSpace{5000, 3000, 2000, false}); };
    f.tools.answer(u"/usr/sbin/diskutil"_s, {u"info"_s, u"-plist"_s, u"disk3s5"_s},
                   {0,
                    u"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>APFSContainerSize</key><integer>994662584320</integer>"
                    "<key>APFSContainerFree</key><integer>400000000000</integer></dict></plist>"_s,
                    {}});
    // Used is the container's size less its free bytes: 994662584320 − 400000000000 =
    // 594662584320. The figures from querySpace are not used here.
    EXPECT_EQ(volumemeasures::measureDataVolumeUsage(f.context), (DiskUsage{994662584320, 400000000000, 594662584320}));
    // Not an APFS volume: the statistics answer, as df reads them.
    f.tools.answer(u"/usr/sbin/diskutil"_s, {u"info"_s, u"-plist"_s, u"disk3s5"_s},
                   {0, u"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>"_s, {}});
    // The reply now lacks the container keys, so 5000 total, 2000 available and 5000 − 3000 = 2000
    // used come from querySpace.
    EXPECT_EQ(volumemeasures::measureDataVolumeUsage(f.context), (DiskUsage{5000, 2000, 2000}));
}

}  // namespace
}  // namespace velmoras::test
