/*
 * Checks how mounted volumes are put together from the mount table, the lsblk answer, the label
 * links and the sizes. Most tests use a laptop made of fixture files, where the lsblk run and the
 * size query are lambdas that record what they were asked. Others classify file systems by type
 * and mount point, compare the result with QStorageInfo on the real machine, and run real
 * commands. The last one swaps the process-wide Volumes object and must put it back.
 */
#include "Velmoras/platform/Volumes.h"
#include "Velmoras/platform/VolumesLsblk.h"

#include "tests/support/FakeVolumes.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;
using velmoras::BlockDeviceList;
using velmoras::FakeVolumes;
using velmoras::LinuxVolumes;
using velmoras::LinuxVolumesOptions;
using velmoras::Volume;
using velmoras::VolumeFilter;
using velmoras::Volumes;
using velmoras::VolumeSpace;

namespace {

QString fixturePath(const char* name) {
    return QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/platform/") + QString::fromUtf8(name);
}

// Gives empty bytes when the file cannot be opened, which the volumes take as an lsblk without an
// answer; a misspelt name then shows up as missing labels and models.
QByteArray fixture(const char* name) {
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Keeps the order of the list, so comparing the result checks the order of the volumes as well as
// their presence.
QStringList mountPointsOf(const QList<Volume>& volumes) {
    QStringList points;
    for (const Volume& volume : volumes) points.append(volume.mountPoint);
    return points;
}

// The pointer goes into the list passed in, so that list must be a named variable that outlives it
// and is not changed meanwhile. Without a match the result is null, and with two equal mount
// points the first is found.
const Volume* find(const QList<Volume>& volumes, const QString& mountPoint) {
    for (const Volume& volume : volumes) {
        if (volume.mountPoint == mountPoint) return &volume;
    }
    return nullptr;
}

// The laptop of the fixtures: its mount table, its lsblk answer and made-up sizes.
class LaptopVolumesTest : public testing::Test {
protected:
    // The lambdas hold this, so the volumes made from these options must not outlive the test
    // object. Tests that need another mount table or label folder change the returned copy before
    // they use it.
    LinuxVolumesOptions options(QByteArray lsblkAnswer) {
        LinuxVolumesOptions o;
        o.mountInfoPath = fixturePath("mountinfo-laptop.txt");
        // The answer is the same whatever the command, so a test that cares about the command
        // looks in commands.
        o.runCommand = [this, lsblkAnswer](const QStringList& argv) {
            commands.append(argv);
            return lsblkAnswer;
        };
        // Records the question before answering, so a mount point without a size still shows up in
        // asked.
        o.querySpace = [this](const QString& mountPoint) -> std::optional<VolumeSpace> {
            asked.append(mountPoint);
            // The first three numbers arrive as capacity, free and available bytes. They differ
            // here, so a mix-up of the fields would be noticed.
            if (mountPoint == u"/"_s) return VolumeSpace{500'000'000'000, 200'000'000'000, 175'000'000'000, false};
            if (mountPoint == u"/media/alice/MY STICK"_s) return VolumeSpace{30'000'000'000, 1'000, 1'000, false};
            if (mountPoint == u"/mnt/iso"_s) return VolumeSpace{4'700'000'000, 0, 0, true};
            // Other mount points have no readable size, which leaves their byte counts at 0, as
            // for /mnt/nas.
            return std::nullopt;
        };
        // With an empty folder there are no label links, so labels can come from the lsblk answer
        // alone.
        o.labelFolder = emptyFolder.path();
        return o;
    }

    // Filled by the lambdas above, in the order of the calls.
    QList<QStringList> commands;
    QStringList asked;
    QTemporaryDir emptyFolder;
};

}  // namespace

TEST_F(LaptopVolumesTest, ListsTheUsersVolumesWithTheirDisks) {
    LinuxVolumes volumes(options(fixture("lsblk-laptop-nvme.json")));
    const QList<Volume> list = volumes.mountedVolumes();
    // The order is not alphabetical: it follows the mount table, as the automount test below shows
    // with a table of its own.
    EXPECT_EQ(mountPointsOf(list),
              (QStringList{u"/"_s, u"/boot"_s, u"/boot/efi"_s, u"/media/alice/MY STICK"_s, u"/mnt/nas"_s,
                           u"/media/alice/Backup"_s, u"/home/alice/Photos"_s, u"/mnt/iso"_s}));
    // One listing runs lsblk exactly once, however many volumes it returns.
    EXPECT_EQ(commands, QList<QStringList>{velmoras::VolumesLsblk::command()});

    const Volume* root = find(list, u"/"_s);
    // ASSERT stops the test here, as the lines below dereference the pointer.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->device, u"/dev/mapper/luks-0b7c"_s);
    EXPECT_EQ(root->fileSystemType, u"ext4"_s);
    EXPECT_EQ(root->label, u"root"_s);
    EXPECT_EQ(root->name, u"root"_s);
    EXPECT_EQ(root->capacityBytes, 500'000'000'000);
    EXPECT_EQ(root->freeBytes, 200'000'000'000);
    EXPECT_EQ(root->availableBytes, 175'000'000'000);
    EXPECT_TRUE(root->isRoot);
    EXPECT_FALSE(root->isBootPartition);
    // isRemovable is an optional bool and isInternal() its opposite: false gives true here, true
    // gives false for the stick, and unknown stays unknown for the network share.
    EXPECT_EQ(root->isRemovable, false);
    EXPECT_EQ(root->isInternal(), true);
    // LUKS on a partition: the disk's model and transport reach the volume through both levels.
    EXPECT_EQ(root->model, u"Samsung SSD 980 PRO 500GB"_s);
    EXPECT_EQ(root->transport, u"nvme"_s);

    const Volume* efi = find(list, u"/boot/efi"_s);
    ASSERT_NE(efi, nullptr);
    EXPECT_TRUE(efi->isBootPartition);
    EXPECT_FALSE(efi->isRoot);
    EXPECT_TRUE(efi->label.isEmpty());
    // No label, so the name is the last folder of the mount point.
    EXPECT_EQ(efi->name, u"efi"_s);
    EXPECT_TRUE(find(list, u"/boot"_s)->isBootPartition);
    EXPECT_EQ(find(list, u"/boot"_s)->label, u"boot"_s);

    // The escaped space of the mount table, the stick's removable flag.
    const Volume* stick = find(list, u"/media/alice/MY STICK"_s);
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->name, u"MY STICK"_s);
    EXPECT_EQ(stick->isRemovable, true);
    EXPECT_EQ(stick->isInternal(), false);
    EXPECT_EQ(stick->transport, u"usb"_s);
    EXPECT_EQ(stick->model, u"Cruzer Blade"_s);
    EXPECT_EQ(stick->availableBytes, 1'000);

    // A USB disk that is not removable media still counts as removable; so does a folder of it
    // mounted elsewhere.
    EXPECT_EQ(find(list, u"/media/alice/Backup"_s)->isRemovable, true);
    const Volume* photos = find(list, u"/home/alice/Photos"_s);
    EXPECT_EQ(photos->isRemovable, true);
    // The mount point ends in Photos, yet the name is Backup: the name of the disk's file system
    // goes before the folder it is mounted on.
    EXPECT_EQ(photos->name, u"Backup"_s);

    // Not on a disk lsblk lists: unknown.
    const Volume* nas = find(list, u"/mnt/nas"_s);
    EXPECT_EQ(nas->device, u"nas.local:/export/media"_s);
    // Unknown is kept apart from false, so code that needs a removable or an internal disk must
    // decide what to do with a network share.
    EXPECT_EQ(nas->isRemovable, std::nullopt);
    EXPECT_EQ(nas->isInternal(), std::nullopt);
    EXPECT_EQ(nas->name, u"nas"_s);
    EXPECT_EQ(nas->capacityBytes, 0);  // no size could be read

    // The disc mounted over a tmpfs hides it; read-only from the mount options.
    const Volume* iso = find(list, u"/mnt/iso"_s);
    EXPECT_EQ(iso->fileSystemType, u"iso9660"_s);
    EXPECT_TRUE(iso->isReadOnly);
    EXPECT_FALSE(root->isReadOnly);
}

// Pseudo file systems are flagged and not dropped, and the filter decides whether the caller sees
// them. The twelve mount points named below and the eight user volumes of the first test make up
// the 20 in the full list.
TEST_F(LaptopVolumesTest, PseudoFileSystemsOnlyWhenAskedFor) {
    LinuxVolumes volumes(options(fixture("lsblk-laptop-nvme.json")));
    const QList<Volume> all = volumes.mountedVolumes(VolumeFilter::includingPseudo);
    EXPECT_EQ(all, volumes.allMountedVolumes());
    EXPECT_EQ(all.size(), 20);  // 21 mounts, one of them hidden
    // The table has two mounts at this point, and only the one on top may remain.
    EXPECT_EQ(mountPointsOf(all).count(u"/mnt/iso"_s), 1);
    for (const char* point : {"/proc", "/sys", "/dev", "/dev/pts", "/run", "/sys/fs/cgroup", "/snap/core22/1380",
                              "/run/user/1000", "/run/user/1000/gvfs", "/run/user/1000/doc",
                              "/var/lib/docker/overlay2/3f2a/merged", "/tmp"}) {
        const Volume* volume = find(all, QString::fromUtf8(point));
        ASSERT_NE(volume, nullptr) << point;
        EXPECT_TRUE(volume->isPseudo) << point;
    }
    for (const Volume& volume : volumes.mountedVolumes()) EXPECT_FALSE(volume.isPseudo) << volume.mountPoint.toStdString();
    // The snap's loop device is a read-only squashfs.
    EXPECT_TRUE(find(all, u"/snap/core22/1380"_s)->isReadOnly);
}

// The mount points that are the path itself or a parent folder of it are candidates, and the
// longest wins. For the beach picture both / and /home/alice/Photos fit, and the second is taken.
TEST_F(LaptopVolumesTest, VolumeContainingAPathIsTheDeepestMount) {
    LinuxVolumes volumes(options(fixture("lsblk-laptop-nvme.json")));
    EXPECT_EQ(volumes.volumeContaining(u"/home/alice/Photos/2024/beach.jpg"_s)->mountPoint, u"/home/alice/Photos"_s);
    EXPECT_EQ(volumes.volumeContaining(u"/home/alice/Photos"_s)->mountPoint, u"/home/alice/Photos"_s);
    // A name that only starts like a mount point is not inside it.
    EXPECT_EQ(volumes.volumeContaining(u"/home/alice/PhotosOld/a.jpg"_s)->mountPoint, u"/"_s);
    EXPECT_EQ(volumes.volumeContaining(u"/boot/efi/EFI/debian/grubx64.efi"_s)->mountPoint, u"/boot/efi"_s);
    // The path need not exist, since the answer comes from comparing names. /tmp is a pseudo file
    // system in this table, so the search goes over the full list and not only the user's volumes.
    EXPECT_EQ(volumes.volumeContaining(u"/tmp/velmoras-nonexistent-7f3e/x"_s)->mountPoint, u"/tmp"_s);
    // An empty path has no volume; it does not fall back to the root.
    EXPECT_FALSE(volumes.volumeContaining(QString()).has_value());
    EXPECT_EQ(volumes.rootVolume()->device, u"/dev/mapper/luks-0b7c"_s);
}

// The mount table alone is enough for the list. An empty lsblk answer costs only what lsblk adds:
// labels, models, transport and the removable flag.
TEST_F(LaptopVolumesTest, MissingLsblkStillListsTheVolumes) {
    LinuxVolumes volumes(options(QByteArray()));
    const BlockDeviceList devices = volumes.blockDevices();
    EXPECT_FALSE(devices.ok());
    EXPECT_FALSE(devices.error.isEmpty());
    EXPECT_TRUE(devices.devices.isEmpty());

    const QList<Volume> list = volumes.mountedVolumes();
    // The same eight volumes as with lsblk, since neither the list nor the pseudo flag depends on
    // it.
    EXPECT_EQ(list.size(), 8);
    for (const Volume& volume : list) {
        // Without lsblk the flag is unknown; false would wrongly make isInternal() claim an
        // internal disk.
        EXPECT_EQ(volume.isRemovable, std::nullopt) << volume.mountPoint.toStdString();
        EXPECT_TRUE(volume.model.isEmpty());
    }
    // Without a label, "/" is named after its device, other volumes after their folder.
    EXPECT_EQ(find(list, u"/"_s)->name, u"luks-0b7c"_s);
    EXPECT_EQ(find(list, u"/media/alice/MY STICK"_s)->name, u"MY STICK"_s);
    EXPECT_EQ(find(list, u"/media/alice/Backup"_s)->name, u"Backup"_s);
}

// Touching an automount point can set off the mount and wait on a server, so an autofs entry is
// listed without a size query.
TEST_F(LaptopVolumesTest, AutomountPointsAreNotAskedForTheirSize) {
    velmoras::test::FixtureTree tree;
    // The broken line and the blank one after it must be skipped without losing the /srv entry
    // that follows.
    const QString table = tree.writeFile(
        u"mountinfo"_s, "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                        "2 1 0:40 / /net rw,relatime - autofs /etc/auto.net rw,fd=7\n"
                        "garbage line\n\n"
                        "3 1 8:2 / /srv rw - xfs /dev/sda2 rw\n");
    // An empty device list is a valid answer, so this test does not go through the missing-lsblk
    // case.
    LinuxVolumesOptions o = options(QByteArray("{\"blockdevices\": []}"));
    o.mountInfoPath = table;
    LinuxVolumes volumes(o);
    EXPECT_EQ(mountPointsOf(volumes.allMountedVolumes()), (QStringList{u"/"_s, u"/net"_s, u"/srv"_s}));
    // /net is missing here although it is in the list above, and the other two were asked once
    // each.
    EXPECT_EQ(asked, (QStringList{u"/"_s, u"/srv"_s}));
}

// With an empty lsblk answer the label has to come from the link in the label folder whose target
// is the volume's device.
TEST_F(LaptopVolumesTest, LabelsFromTheLabelLinksWhenLsblkHasNone) {
    velmoras::test::FixtureTree tree;
    const QString device = tree.writeFile(u"dev/sdz1"_s);
    // Link names in such a folder write a space as \x20. The doubled backslash puts those four
    // characters into the file name, and the label must come out with a real space.
    tree.makeSymlink(u"by-label/Holiday\\x20Photos"_s, device);
    // The second entry names the temporary file as its device, so that the link's target and the
    // mount table agree.
    const QString table = tree.writeFile(
        u"mountinfo"_s, QByteArray("1 0 8:1 / / rw - ext4 /dev/vda rw\n2 1 8:2 / /media/card rw - vfat ") +
                            QFile::encodeName(device) + " rw\n");
    LinuxVolumesOptions o = options(QByteArray());
    o.mountInfoPath = table;
    o.labelFolder = tree.path(u"by-label"_s);
    LinuxVolumes volumes(o);
    const QList<Volume> list = volumes.mountedVolumes();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].label, u"Holiday Photos"_s);
    EXPECT_EQ(list[1].name, u"Holiday Photos"_s);
    // No link points to /dev/vda, so that volume must not pick up the other one's label.
    EXPECT_TRUE(list[0].label.isEmpty());
}

namespace {

// One file system type at one mount point. Both are needed, because the same type can be real in
// one place and pseudo in another.
struct PseudoCase {
    const char* name;
    const char* type;
    const char* mountPoint;
    bool pseudo;
};

class VolumesPseudoFileSystemTest : public testing::TestWithParam<PseudoCase> {};

// The case's name, not its bytes, in failure messages.
void PrintTo(const PseudoCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST_P(VolumesPseudoFileSystemTest, Classifies) {
    const PseudoCase& c = GetParam();
    EXPECT_EQ(Volumes::isPseudoFileSystem(QString::fromUtf8(c.type), QString::fromUtf8(c.mountPoint)), c.pseudo);
}

// The type alone does not decide. An overlay is real at / but pseudo in Docker's folder, and a
// squashfs is pseudo below the snap folders but real on a live medium. A place can decide too:
// ext4 below /dev is pseudo. The last three rows guard the folder boundary, as /devices, /system
// and /processing only begin like /dev, /sys and /proc.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumesPseudoFileSystemTest,
    testing::Values(PseudoCase{"ext4Root", "ext4", "/", false}, PseudoCase{"containerOverlayRoot", "overlay", "/", false},
                    PseudoCase{"dockerOverlay", "overlay", "/var/lib/docker/overlay2/x/merged", true},
                    PseudoCase{"btrfsHome", "btrfs", "/home", false}, PseudoCase{"vfatEfi", "vfat", "/boot/efi", false},
                    PseudoCase{"proc", "proc", "/proc", true}, PseudoCase{"sysfs", "sysfs", "/sys", true},
                    PseudoCase{"cgroup", "cgroup", "/sys/fs/cgroup/cpu", true},
                    PseudoCase{"cgroup2", "cgroup2", "/sys/fs/cgroup", true},
                    PseudoCase{"devtmpfs", "devtmpfs", "/dev", true}, PseudoCase{"devpts", "devpts", "/dev/pts", true},
                    PseudoCase{"tmpfsTmp", "tmpfs", "/tmp", true}, PseudoCase{"tmpfsRuntime", "tmpfs", "/run/user/1000", true},
                    PseudoCase{"efivars", "efivarfs", "/sys/firmware/efi/efivars", true},
                    PseudoCase{"autofs", "autofs", "/net", true},
                    PseudoCase{"snapSquashfs", "squashfs", "/snap/core22/1380", true},
                    PseudoCase{"snapdSquashfs", "squashfs", "/var/lib/snapd/snap/core/1", true},
                    PseudoCase{"liveMediumSquashfs", "squashfs", "/run/live/rootfs/filesystem.squashfs", false},
                    PseudoCase{"gvfs", "fuse.gvfsd-fuse", "/run/user/1000/gvfs", true},
                    PseudoCase{"documentPortal", "fuse.portal", "/run/user/1000/doc", true},
                    PseudoCase{"sshfs", "fuse.sshfs", "/home/alice/remote", false},
                    PseudoCase{"nfs", "nfs4", "/mnt/nas", false},
                    PseudoCase{"udisksMount", "exfat", "/run/media/bob/KINGSTON", false},
                    PseudoCase{"diskBelowDev", "ext4", "/dev/shm/image", true},
                    PseudoCase{"nameStartingLikeDev", "ext4", "/devices", false},
                    PseudoCase{"nameStartingLikeSys", "xfs", "/system", false},
                    PseudoCase{"nameStartingLikeProc", "ext4", "/processing", false}),
    [](const testing::TestParamInfo<PseudoCase>& info) { return std::string(info.param.name); });

// Runs on the real machine with default options, so the expected values come from QStorageInfo and
// not from constants.
TEST(LinuxVolumesSystemTest, RootVolumeAgreesWithQStorageInfo) {
    LinuxVolumes volumes;
    const std::optional<Volume> root = volumes.rootVolume();
    ASSERT_TRUE(root.has_value());
    const QStorageInfo storage = QStorageInfo::root();
    ASSERT_TRUE(storage.isValid());
    EXPECT_EQ(root->mountPoint, u"/"_s);
    // Only the capacity is compared directly. Free space may change between the two readings, so
    // below it is only checked against the other fields.
    EXPECT_EQ(root->capacityBytes, storage.bytesTotal());
    EXPECT_EQ(root->fileSystemType, QString::fromUtf8(storage.fileSystemType()));
    EXPECT_EQ(root->device, QString::fromUtf8(storage.device()));
    EXPECT_GT(root->capacityBytes, 0);
    // Available may be less than free, because a file system can keep blocks back for the
    // superuser.
    EXPECT_LE(root->availableBytes, root->freeBytes);
    EXPECT_LE(root->freeBytes, root->capacityBytes);
    EXPECT_FALSE(root->isPseudo);
    EXPECT_TRUE(mountPointsOf(volumes.mountedVolumes()).contains(u"/"_s));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::optional<Volume> holder = volumes.volumeContaining(dir.path());
    ASSERT_TRUE(holder.has_value());
    // The temporary folder may lie on a mount of its own or on the root, so Qt's answer is taken
    // as the expected mount point.
    EXPECT_EQ(holder->mountPoint, QStorageInfo(dir.path()).rootPath());
}

TEST(LinuxVolumesSystemTest, SystemLsblkAnswerIsReadable) {
    // Two things can make the test pointless: no lsblk at all, or one that prints nothing, as can
    // happen in a container. Only an answer that exists has to parse.
    if (QStandardPaths::findExecutable(u"lsblk"_s).isEmpty()) GTEST_SKIP() << "no lsblk on this system";
    if (LinuxVolumes::runCommand(velmoras::VolumesLsblk::command()).isEmpty())
        GTEST_SKIP() << "lsblk gives no answer here (no block devices visible)";
    const BlockDeviceList devices = LinuxVolumes().blockDevices();
    EXPECT_TRUE(devices.ok()) << devices.error.toStdString();
}

TEST(LinuxVolumesSystemTest, RunCommandGivesTheOutputOrNothing) {
    // A program that cannot be started and an empty argument list both give empty output, the same
    // as a program that prints nothing; the caller cannot tell them apart.
    EXPECT_TRUE(LinuxVolumes::runCommand({u"velmoras-no-such-program-3a9c"_s}).isEmpty());
    EXPECT_TRUE(LinuxVolumes::runCommand({}).isEmpty());
    // Arguments are passed as they are, never through a shell.
    EXPECT_EQ(LinuxVolumes::runCommand({u"echo"_s, u"$HOME; true"_s}), QByteArray("$HOME; true\n"));
    // A failing exit keeps what was printed.
    EXPECT_EQ(LinuxVolumes::runCommand({u"sh"_s, u"-c"_s, u"echo partial; exit 3"_s}), QByteArray("partial\n"));
    // Past the time-out the program is killed and nothing is returned.
    EXPECT_TRUE(LinuxVolumes::runCommand({u"sleep"_s, u"30"_s}, 50).isEmpty());
}

// The current Volumes object is shared by the whole process, so the fake stays in place for later
// tests until it is reset at the end.
TEST(VolumesCurrentTest, ReplacedAndRestored) {
    auto fake = std::make_shared<FakeVolumes>();
    Volume stick;
    stick.mountPoint = u"/media/stick"_s;
    Volume run;
    run.mountPoint = u"/run"_s;
    // The flag is set by hand, because this volume does not come from a mount table.
    run.isPseudo = true;
    fake->setVolumes({stick, run});
    Volumes::setCurrent(fake);
    EXPECT_EQ(Volumes::current(), fake);
    EXPECT_EQ(mountPointsOf(Volumes::current()->mountedVolumes()), QStringList{u"/media/stick"_s});
    EXPECT_EQ(Volumes::current()->mountedVolumes(VolumeFilter::includingPseudo).size(), 2);
    // The two calls of mountedVolumes() each fetched the list once, with either filter, so nothing
    // was cached in between.
    EXPECT_EQ(fake->volumeListCount(), 2);
    // Null does not leave the current object empty: it brings back the Linux one, which the next
    // line checks by its type.
    Volumes::setCurrent(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LinuxVolumes>(Volumes::current()), nullptr);
}
