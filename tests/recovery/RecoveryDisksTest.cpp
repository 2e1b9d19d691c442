/*
 * Checks how disks and volumes become recovery sources, destinations and device candidates, on
 * macOS and on Linux. The macOS tests build property lists in memory, pass them through the real
 * parser and hand the maps to functions that take their disk queries as parameters. The Linux
 * tests build a small sysfs tree in a temporary folder, wrap it in a DiskTopology and combine it
 * with fake volumes in the inventory. No real disk of the machine is described in the
 * expectations, so the results do not depend on where the tests run.
 */
#include "Velmoras/platform/DiskUtility.h"
#include "Velmoras/platform/PropertyList.h"
#include "Velmoras/recovery/engine/DiskTopology.h"
#include "Velmoras/recovery/engine/MacRecoveryDisks.h"
#include "Velmoras/recovery/engine/RecoveryVolumeInventory.h"
#include "tests/support/FakeVolumes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::recovery;

namespace {

// A body that does not parse gives an empty map instead of an error, so a slip in the XML of a
// test shows up as missing keys or volumes in its expectations.
QVariantMap dict(const QString& body) {
    const QByteArray xml = (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"_s + body +
                            u"</dict></plist>"_s).toUtf8();
    return diskutilInfoFromOutput(0, xml).value_or(QVariantMap{});
}

// The strings go into the XML unescaped, so names used here must not contain characters such as &
// or <.
QString volumeEntry(const QString& device, const QString& mount, const QString& name) {
    return u"<dict><key>DeviceIdentifier</key><string>"_s + device + u"</string><key>MountPoint</key><string>"_s + mount +
           u"</string><key>VolumeName</key><string>"_s + name + u"</string></dict>"_s;
}

// Collects mount points, not the id field: the expectations compare where the volumes are mounted,
// and the identifiers are checked separately.
QStringList ids(const QList<RecoverySource>& sources) {
    QStringList out;
    for (const RecoverySource& s : sources) out.append(s.mountPoint);
    return out;
}

}  // namespace

TEST(MacRecoverySources, SystemVolumesOtherThanDataAreLeftOutAndDataComesFirst) {
    // The two disks list their volumes under different keys, APFSVolumes and Partitions, and both
    // must be read. The root comes before Data in the listing, so the expected order can't come
    // from the listing alone.
    const QVariantMap listing = dict(
        u"<key>AllDisksAndPartitions</key><array><dict><key>DeviceIdentifier</key><string>disk3</string>"
        "<key>APFSVolumes</key><array>"_s +
        volumeEntry(u"disk3s1s1"_s, u"/"_s, u"Macintosh HD"_s) + volumeEntry(u"disk3s5"_s, u"/System/Volumes/Data"_s, u"Data"_s) +
        volumeEntry(u"disk3s2"_s, u"/System/Volumes/Preboot"_s, u"Preboot"_s) +
        volumeEntry(u"disk3s6"_s, u"/System/Volumes/VM"_s, u"VM"_s) +
        u"</array></dict><dict><key>DeviceIdentifier</key><string>disk4</string><key>Partitions</key><array>"_s +
        volumeEntry(u"disk4s1"_s, u"/Volumes/USB"_s, u"USB"_s) + u"</array></dict></array>"_s);
    const QList<RecoverySource> sources = macRecoverySources(listing, std::nullopt);
    EXPECT_EQ(ids(sources), (QStringList{u"/System/Volumes/Data"_s, u"/"_s, u"/Volumes/USB"_s}));
    // The root volume's snapshot is listed as its volume.
    EXPECT_EQ(sources.at(1).id, u"disk3s1"_s);
    // The path names the raw device, rdisk, and is built from the shortened identifier: disk3s1s1
    // becomes disk3s1, then /dev/rdisk3s1.
    EXPECT_EQ(sources.at(1).devicePath, u"/dev/rdisk3s1"_s);
}

// Three levels of knowledge are tried: a listing, the root volume's own information when there is
// no listing, and fixed values for disk0 when there is neither. The list is thus not empty even
// when both queries fail.
TEST(MacRecoverySources, TheLaterRecordOfAnIdentifierWinsAndAFailureGivesTheRootVolume) {
    const QVariantMap listing = dict(u"<key>AllDisksAndPartitions</key><array>"_s +
                                     volumeEntry(u"disk4s1"_s, u"/Volumes/A"_s, u"First"_s) +
                                     volumeEntry(u"disk4s1"_s, u"/Volumes/A"_s, u"Second"_s) + u"</array>"_s);
    const QList<RecoverySource> sources = macRecoverySources(listing, std::nullopt);
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.first().displayName, u"Second"_s);

    // Only the identifier and the name are given, so APFS in the result is what a missing file
    // system falls back to. The snapshot suffix is cut here too.
    const QVariantMap root = dict(u"<key>DeviceIdentifier</key><string>disk3s1s1</string><key>VolumeName</key><string>HD</string>"_s);
    const QList<RecoverySource> fallback = macRecoverySources(std::nullopt, root);
    ASSERT_EQ(fallback.size(), 1);
    EXPECT_EQ(fallback.first().id, u"disk3s1"_s);
    EXPECT_EQ(fallback.first().filesystem, u"APFS"_s);
    EXPECT_EQ(macRecoverySources(std::nullopt, std::nullopt).first(),
              (RecoverySource{u"disk0"_s, u"/dev/rdisk0"_s, u"disk0"_s, u"/"_s, u"APFS"_s}));
}

TEST(MacRecoveryCandidates, PhysicalStoreThenVolumeThenContainer) {
    // Two queries chain together: the mount point leads to disk3s5, and disk3s5 leads to its
    // physical store disk0s2, whose whole disk is disk0.
    const QMap<QString, QVariantMap> infos{
        {u"/System/Volumes/Data"_s, dict(u"<key>DeviceIdentifier</key><string>disk3s5</string>"_s)},
        {u"disk3s5"_s, dict(u"<key>APFSPhysicalStores</key><array><dict><key>APFSPhysicalStore</key><string>disk0s2</string></dict></array>"_s)},
    };
    const DiskInfoQuery info = [&](const QString& name) -> std::optional<QVariantMap> {
        // A name that is not in the map must count as a failed query; value() alone would return
        // an empty map, which is an answer without keys.
        if (!infos.contains(name)) return std::nullopt;
        return infos.value(name);
    };
    // The mount point and the device path both lead to disk3s5, yet it is listed once. The
    // container disk3 comes last.
    EXPECT_EQ(macRecoveryDeviceCandidates(u"/dev/rdisk3s5"_s, u"/System/Volumes/Data"_s, info),
              (QStringList{u"/dev/rdisk0"_s, u"/dev/rdisk3s5"_s, u"/dev/rdisk3"_s}));
    // Nothing is known about "/" itself, but for the root the Data volume is looked up as well, so
    // its store and its device come ahead of the root's own disk3s1.
    EXPECT_EQ(macRecoveryDeviceCandidates(u"/dev/rdisk3s1"_s, u"/"_s, info),
              (QStringList{u"/dev/rdisk0"_s, u"/dev/rdisk3s5"_s, u"/dev/rdisk3s1"_s, u"/dev/rdisk3"_s}));
    // Without any information the given device is still offered, turned from disk5s1 into its raw
    // form. A blank device path gives no candidates at all, even for the root.
    EXPECT_EQ(macRecoveryDeviceCandidates(u"/dev/disk5s1"_s, u"/Volumes/X"_s, info).first(), u"/dev/rdisk5s1"_s);
    EXPECT_TRUE(macRecoveryDeviceCandidates(u"  "_s, u"/"_s, info).isEmpty());
}

TEST(MacRecoveryDestinations, OnlyWritableExternalVolumesSortedByName) {
    // The base volume is external and writable, so each variant below changes only what should
    // decide its fate.
    const auto volume = [](const QString& path, const QString& name) {
        MacVolumeValues v;
        v.path = path;
        v.volumeName = name;
        v.isInternal = false;
        v.isReadOnly = false;
        v.totalCapacity = 100;
        v.availableCapacityForImportantUsage = 40;
        return v;
    };
    MacVolumeValues readOnly = volume(u"/Volumes/RO"_s, u"RO"_s);
    readOnly.isReadOnly = true;
    MacVolumeValues internal = volume(u"/Volumes/Inside"_s, u"Inside"_s);
    internal.isInternal = true;
    // Whether this volume is internal is not known, which is not enough to take it. The ejectable
    // copy below differs in being ejectable, and that alone lets it in.
    MacVolumeValues unknown = volume(u"/Volumes/Unknown"_s, u"Unknown"_s);
    unknown.isInternal.reset();
    MacVolumeValues ejectable = unknown;
    ejectable.path = u"/Volumes/Card"_s;
    ejectable.volumeName = u"card"_s;
    ejectable.isEjectable = true;
    const DiskInfoQuery info = [](const QString& path) -> std::optional<QVariantMap> {
        if (path == u"/Volumes/backup") return dict(u"<key>DeviceIdentifier</key><string>disk6s1</string><key>FilesystemType</key><string>exfat</string>"_s);
        return std::nullopt;
    };
    // Six volumes go in out of order and three come out, so both the filter and the sorting by
    // name are exercised in one call.
    const QList<RecoveryDestinationVolume> out = macDestinationVolumes(
        {volume(u"/Volumes/backup"_s, u"backup"_s), readOnly, internal, unknown, ejectable, volume(u"/Volumes/Archive"_s, u"Archive"_s)}, info);
    QStringList names;
    for (const RecoveryDestinationVolume& v : out) names.append(v.displayName);
    EXPECT_EQ(names, (QStringList{u"Archive"_s, u"backup"_s, u"card"_s}));
    EXPECT_EQ(out.at(1).id, u"disk6s1"_s);
    EXPECT_EQ(out.at(1).filesystem, u"ExFAT"_s);
    // A failed query leaves the mount point as identifier and an unknown file system.
    EXPECT_EQ(out.at(0).id, u"/Volumes/Archive"_s);
    EXPECT_EQ(out.at(0).filesystem, u"Inconnu"_s);
    EXPECT_TRUE(out.at(2).isRemovable);
}

// A null body stands for a failed query, as opposed to an answer without keys; the test turns it
// into an empty optional before asking for the label.
struct LabelCase {
    const char* name;
    QString body;
    QString label;
};
class FileSystemLabel : public testing::TestWithParam<LabelCase> {};
TEST_P(FileSystemLabel, FromTheFirstKnownKey) {
    const std::optional<QVariantMap> info = GetParam().body.isNull() ? std::nullopt : std::optional(dict(GetParam().body));
    EXPECT_EQ(fileSystemDisplayName(info), GetParam().label);
}
// The type wins over the name when both are present: msdos with the name MS-DOS FAT32 gives msdos
// unchanged, while the same name alone gives FAT32.
INSTANTIATE_TEST_SUITE_P(
    Table, FileSystemLabel,
    testing::Values(LabelCase{"exfat", u"<key>FilesystemType</key><string>exfat</string>"_s, u"ExFAT"_s},
                    LabelCase{"macOsExtended", u"<key>FilesystemName</key><string>Mac OS Extended (Journaled)</string>"_s, u"HFS+"_s},
                    LabelCase{"ntfs", u"<key>FilesystemType</key><string>ntfs</string>"_s, u"NTFS"_s},
                    LabelCase{"msDosFat32", u"<key>FilesystemName</key><string>MS-DOS FAT32</string>"_s, u"FAT32"_s},
                    LabelCase{"msdosTypeUnchanged", u"<key>FilesystemType</key><string>msdos</string><key>FilesystemName</key><string>MS-DOS FAT32</string>"_s, u"msdos"_s},
                    LabelCase{"nothing", QString(), u"Inconnu"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// The identifier has to begin with disk, so a device path must lose its /dev/ before it is passed
// in; otherwise there is no result.
TEST(WholeDiskIdentifier, LeadingDiskAndDigitsOnly) {
    EXPECT_EQ(wholeDiskIdentifier(u"disk12s3"_s), u"disk12"_s);
    EXPECT_EQ(wholeDiskIdentifier(u"/dev/disk12s3"_s), std::nullopt);
}

// ---- Linux side ------------------------------------------------------------------------------

namespace {

// A sysfs block folder: sda with partitions sda1 and sda2, sdb with sdb1 (a USB stick), and dm-0
// (LUKS) on sda2.
struct FakeSysfs {
    // The folder is deleted with this object, while a topology made from it keeps only the path.
    // The FakeSysfs must therefore outlive the topologies it hands out.
    QTemporaryDir dir;
    QString block() const { return dir.path() + u"/class/block"_s; }
    FakeSysfs() {
        const QString devices = dir.path() + u"/devices"_s;
        QDir().mkpath(block());
        for (const QString& disk : {u"sda"_s, u"sdb"_s}) QDir().mkpath(devices + u'/' + disk);
        // As in the real sysfs, a partition is a folder inside its disk's folder and holds a file
        // named partition. The file stays empty here, so only its presence can mark the partition.
        for (const QString& part : {u"sda/sda1"_s, u"sda/sda2"_s, u"sdb/sdb1"_s}) {
            QDir().mkpath(devices + u'/' + part);
            QFile f(devices + u'/' + part + u"/partition"_s);
            (void)f.open(QIODevice::WriteOnly);
        }
        // An encrypted volume has no parent disk in the tree; its slaves folder links to what it
        // lies on. From dm-0 the way goes to sda2 and from there to sda.
        QDir().mkpath(devices + u"/dm-0/slaves"_s);
        QFile::link(devices + u"/sda/sda2"_s, devices + u"/dm-0/slaves/sda2"_s);
        // The block folder is flat: sda/sda1 is linked as sda1. A partition's disk can thus be
        // found only by following the link to the nested folder.
        for (const QString& node : {u"sda"_s, u"sdb"_s, u"sda/sda1"_s, u"sda/sda2"_s, u"sdb/sdb1"_s, u"dm-0"_s})
            QFile::link(devices + u'/' + node, block() + u'/' + QFileInfo(node).fileName());
    }
    // The map stands in for the system's mount table. A folder matches itself and what lies below
    // it, so /media/usb does not match /media/usb2. Keys are tried in ascending order, so with one
    // folder nested in another the outer one would win; keep them apart.
    DiskTopology topology(QMap<QString, QString> deviceOfFolder) const {
        DiskTopology::Options options;
        options.sysBlockFolder = block();
        options.deviceOfPath = [deviceOfFolder](const QString& path) {
            for (auto it = deviceOfFolder.begin(); it != deviceOfFolder.end(); ++it)
                if (path == it.key() || path.startsWith(it.key() + u'/')) return it.value();
            return QString();
        };
        return DiskTopology(options);
    }
};

// A whole disk gets no file system, since its partitions carry them; anything else starts as ext4.
// A test that needs otherwise sets the field afterwards.
BlockDevice device(const QString& name, const QString& type, const QString& mount, QList<BlockDevice> children = {}) {
    BlockDevice d;
    d.name = name;
    d.path = u"/dev/"_s + name;
    d.type = type;
    d.mountPoint = mount;
    d.fileSystemType = type == u"disk" ? QString() : u"ext4"_s;
    d.children = std::move(children);
    return d;
}

}  // namespace

TEST(DiskTopologyTest, PartitionsAndEncryptedVolumesLeadToTheirPhysicalDisks) {
    const FakeSysfs sysfs;
    // Devices are asked for both as /dev/sda1 and as plain dm-0, and both forms must work. One
    // that is not in the tree gives an empty set, meaning unknown, not a disk of its own.
    const DiskTopology topology = sysfs.topology({{u"/media/usb"_s, u"/dev/sdb1"_s}, {u"/home"_s, u"/dev/dm-0"_s}});
    EXPECT_EQ(topology.physicalDisksOfDevice(u"/dev/sda1"_s), (QSet<QString>{u"sda"_s}));
    EXPECT_EQ(topology.physicalDisksOfDevice(u"dm-0"_s), (QSet<QString>{u"sda"_s}));
    EXPECT_EQ(topology.physicalDisksOfDevice(u"/dev/sdb"_s), (QSet<QString>{u"sdb"_s}));
    EXPECT_TRUE(topology.physicalDisksOfDevice(u"/dev/nvme9n1"_s).isEmpty());
    // A folder that does not exist yet is judged by its nearest existing ancestor ("/" here,
    // which is on no listed device: unknown).
    EXPECT_TRUE(topology.physicalDisksOfPath(u"/nonexistent/folder/x"_s).isEmpty());
}

TEST(LinuxRecoveryInventory, SourcesDestinationsCandidatesAndTheSameDiskTest) {
    const FakeSysfs sysfs;
    // These folders must really exist, because a path is judged by its nearest existing ancestor.
    // That is also why usbMount/Restored, which is not created, still counts as lying on the
    // stick.
    QTemporaryDir usbMount;
    QTemporaryDir homeMount;
    auto volumes = std::make_shared<FakeVolumes>();
    // The root file system sits three levels down, on dm-0 inside sda2 inside sda, so the sources
    // have to be gathered through the whole tree and the model taken from the top.
    BlockDevice sda = device(u"sda"_s, u"disk"_s, {}, {device(u"sda1"_s, u"part"_s, u"/boot/efi"_s),
                                                      device(u"sda2"_s, u"part"_s, {}, {device(u"dm-0"_s, u"crypt"_s, u"/"_s)})});
    sda.model = u"Samsung SSD"_s;
    BlockDevice sdb = device(u"sdb"_s, u"disk"_s, {}, {device(u"sdb1"_s, u"part"_s, usbMount.path())});
    sdb.children[0].label = u"STICK"_s;
    sdb.children[0].fileSystemType = u"exfat"_s;
    sdb.transport = u"usb"_s;
    volumes->setBlockDevices({{sda, sdb, device(u"loop0"_s, u"loop"_s, u"/snap/core"_s)}, {}});
    Volume usb;
    usb.mountPoint = usbMount.path();
    usb.device = u"/dev/sdb1"_s;
    usb.fileSystemType = u"exfat"_s;
    usb.label = u"STICK"_s;
    usb.isRemovable = true;
    usb.availableBytes = 5;
    usb.capacityBytes = 9;
    Volume rootVolume;
    rootVolume.mountPoint = u"/"_s;
    rootVolume.device = u"/dev/dm-0"_s;
    rootVolume.isRemovable = false;
    // A copy of the stick apart from its mount point and the read-only flag, so that flag is what
    // keeps it out of the destinations. The root volume is writable but not removable and stays
    // out too.
    Volume readOnly = usb;
    readOnly.mountPoint = u"/media/cdrom"_s;
    readOnly.isReadOnly = true;
    volumes->setVolumes({rootVolume, usb, readOnly});
    LinuxRecoveryVolumeInventory inventory(
        volumes, sysfs.topology({{usbMount.path(), u"/dev/sdb1"_s}, {homeMount.path(), u"/dev/dm-0"_s}}));

    const QList<RecoverySource> sources = inventory.listRecoverySources();
    ASSERT_EQ(sources.size(), 2);  // the boot partition and the snap image are no sources
    EXPECT_EQ(sources.at(0).mountPoint, u"/"_s);
    EXPECT_EQ(sources.at(0).displayName, u"Samsung SSD"_s);  // no label: the disk's model
    // This disk has no model, so the name can only come from the partition's label.
    EXPECT_EQ(sources.at(1).displayName, u"STICK"_s);

    const QList<RecoveryDestinationVolume> destinations = inventory.listRecoveryDestinationVolumes();
    ASSERT_EQ(destinations.size(), 1);
    EXPECT_EQ(destinations.first().id, u"sdb1"_s);
    EXPECT_EQ(destinations.first().filesystem, u"ExFAT"_s);
    EXPECT_EQ(destinations.first().freeBytes, 5);

    // An encrypted volume is scanned as itself; a partition, then its disk.
    EXPECT_EQ(inventory.recoveryDeviceCandidates(sources.at(0)), (QStringList{u"/dev/dm-0"_s}));
    EXPECT_EQ(inventory.recoveryDeviceCandidates(sources.at(1)), (QStringList{u"/dev/sdb1"_s, u"/dev/sdb"_s}));

    // The result is an optional, and an empty one does not equal false, so an undecided disk would
    // fail this line instead of passing for a different one.
    EXPECT_EQ(inventory.isPathOnSourceDisk(sources.at(0), usbMount.path() + u"/Restored"_s), false);
    // The folder is on dm-0, as the source is, and both lead to sda.
    EXPECT_EQ(inventory.isPathOnSourceDisk(sources.at(0), homeMount.path()), true);
    EXPECT_EQ(inventory.isPathOnSourceDisk(sources.at(1), usbMount.path()), true);
    // A folder whose disk cannot be told.
    EXPECT_EQ(inventory.isPathOnSourceDisk(sources.at(0), u"/nonexistent"_s), std::nullopt);
}

// A disk formatted whole, with neither a label nor a model (a virtual machine's vda): named by
// its device, with its size.
TEST(LinuxRecoveryInventory, AWholeDiskWithoutLabelOrModelKeepsItsNameAndSize) {
    auto volumes = std::make_shared<FakeVolumes>();
    BlockDevice vda = device(u"vda"_s, u"disk"_s, u"/"_s);
    // The helper leaves a whole disk without a file system; here the disk itself is formatted and
    // mounted, so it has to be given one to be a source.
    vda.fileSystemType = u"ext4"_s;
    // This is 20 GiB, or five times 2^32: cut to 32 bits it would become 0, so the expectation
    // below also shows that the size keeps its full width.
    vda.sizeBytes = 21'474'836'480;
    volumes->setBlockDevices({{vda}, {}});
    // The default topology is enough because only the sources are listed here and the fake volumes
    // supply them; no path or device of the machine is asked about.
    LinuxRecoveryVolumeInventory inventory(volumes, DiskTopology());
    const QList<RecoverySource> sources = inventory.listRecoverySources();
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.first().id, u"vda"_s);
    EXPECT_EQ(sources.first().displayName, u"vda"_s);
    EXPECT_EQ(sources.first().sizeBytes, 21'474'836'480);
    EXPECT_EQ(sources.first().filesystem, u"ext4"_s);
}
