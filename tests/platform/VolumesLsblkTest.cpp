/*
 * Checks the lsblk command line and the parser that turns its JSON into a tree of BlockDevice
 * values. Recorded answers from the fixtures folder cover nesting and the ways lsblk writes its
 * values, and two tables of short inline answers cover broken input and single values. A parse
 * either succeeds with an empty error text or fails with a text and no devices, so the tests look
 * at ok() before they go into the list.
 */
#include "Velmoras/platform/VolumesLsblk.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using velmoras::BlockDevice;
using velmoras::BlockDeviceList;
namespace VolumesLsblk = velmoras::VolumesLsblk;

namespace {

// An unreadable fixture gives empty bytes, which parse reports as an error, so the test stops at
// its ok() check and not on a bad index.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/platform/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Names of one level only, in list order; children are left out, so nesting is checked by calling
// this on each children list.
QStringList namesOf(const QList<BlockDevice>& devices) {
    QStringList names;
    for (const BlockDevice& device : devices) names.append(device.name);
    return names;
}

}  // namespace

// The whole list is compared, so a changed order of columns fails too. The -b matters: without it
// lsblk prints sizes such as 476.9G, which the parser reads as 0.
TEST(VolumesLsblkTest, CommandAsksForBytesAndTheColumnsTheVolumesUse) {
    EXPECT_EQ(VolumesLsblk::command(),
              (QStringList{u"lsblk"_s, u"--json"_s, u"-b"_s, u"-o"_s,
                           u"NAME,PATH,SIZE,TYPE,MOUNTPOINT,FSTYPE,LABEL,RM,RO,MODEL,TRAN"_s}));
}

TEST(VolumesLsblkTest, LaptopWithNvmePartitionsAndLuksKeepsTheNesting) {
    const BlockDeviceList list = VolumesLsblk::parse(fixture("lsblk-laptop-nvme.json"));
    ASSERT_TRUE(list.ok()) << list.error.toStdString();
    // An ASSERT and not an EXPECT, because the checks below index into this list, up to
    // devices[2].
    ASSERT_EQ(namesOf(list.devices), (QStringList{u"sda"_s, u"sdb"_s, u"nvme0n1"_s}));

    const BlockDevice& nvme = list.devices[2];
    EXPECT_EQ(nvme.path, u"/dev/nvme0n1"_s);
    // Sizes are past the 32-bit range, so they have to stay 64-bit all the way from the JSON.
    EXPECT_EQ(nvme.sizeBytes, 512110190592);
    EXPECT_EQ(nvme.type, u"disk"_s);
    EXPECT_EQ(nvme.model, u"Samsung SSD 980 PRO 500GB"_s);
    EXPECT_EQ(nvme.transport, u"nvme"_s);
    EXPECT_TRUE(nvme.mountPoint.isEmpty());  // null
    EXPECT_TRUE(nvme.label.isEmpty());
    ASSERT_EQ(namesOf(nvme.children), (QStringList{u"nvme0n1p1"_s, u"nvme0n1p2"_s, u"nvme0n1p3"_s}));
    EXPECT_EQ(nvme.children[0].mountPoint, u"/boot/efi"_s);
    EXPECT_EQ(nvme.children[0].fileSystemType, u"vfat"_s);
    // The parser leaves a partition's transport empty and does not copy the disk's nvme down.
    // LinuxVolumes brings it to the volume later, so a reader of this tree alone must look at the
    // parent.
    EXPECT_TRUE(nvme.children[0].transport.isEmpty());

    const BlockDevice& luksPartition = nvme.children[2];
    EXPECT_EQ(luksPartition.fileSystemType, u"crypto_LUKS"_s);
    // The opened LUKS container is a child of its partition, so the root file system sits two
    // levels below the disk.
    ASSERT_EQ(luksPartition.children.size(), 1);
    const BlockDevice& root = luksPartition.children[0];
    EXPECT_EQ(root.path, u"/dev/mapper/luks-0b7c"_s);
    EXPECT_EQ(root.type, u"crypt"_s);
    EXPECT_EQ(root.mountPoint, u"/"_s);
    EXPECT_EQ(root.label, u"root"_s);
    EXPECT_EQ(root.sizeBytes, 510481731584);

    const BlockDevice& stick = list.devices[0];
    EXPECT_TRUE(stick.isRemovable);
    EXPECT_FALSE(stick.isReadOnly);
    EXPECT_EQ(stick.model, u"Cruzer Blade"_s);  // lsblk pads models with spaces
    EXPECT_EQ(stick.children[0].mountPoint, u"/media/alice/MY STICK"_s);
    EXPECT_FALSE(list.devices[1].isRemovable);

    // Every device, each parent before its children.
    EXPECT_EQ(namesOf(list.allDevices()), (QStringList{u"sda"_s, u"sda1"_s, u"sdb"_s, u"sdb1"_s, u"nvme0n1"_s,
                                                       u"nvme0n1p1"_s, u"nvme0n1p2"_s, u"nvme0n1p3"_s,
                                                       u"luks-0b7c"_s}));
}

// Here sizes and flags arrive as quoted text and PATH is missing, and the result must be the same
// as from typed JSON.
TEST(VolumesLsblkTest, OlderLsblkPrintsNumbersAndFlagsAsStrings) {
    const BlockDeviceList list = VolumesLsblk::parse(fixture("lsblk-usb-stick.json"));
    ASSERT_TRUE(list.ok()) << list.error.toStdString();
    ASSERT_EQ(list.devices.size(), 1);
    const BlockDevice& stick = list.devices[0];
    EXPECT_EQ(stick.sizeBytes, 15631122432);
    EXPECT_TRUE(stick.isRemovable);
    EXPECT_FALSE(stick.isReadOnly);
    EXPECT_EQ(stick.transport, u"usb"_s);
    ASSERT_EQ(stick.children.size(), 2);
    const BlockDevice& data = stick.children[0];
    // This size and the 3145728 of the second partition add up to the disk's 15631122432, so no
    // digit was lost in reading the strings.
    EXPECT_EQ(data.sizeBytes, 15627976704);
    EXPECT_EQ(data.path, u"/dev/sdc1"_s);  // no PATH column: made from the name
    EXPECT_EQ(data.fileSystemType, u"exfat"_s);
    EXPECT_EQ(data.label, u"KINGSTON"_s);
    EXPECT_TRUE(stick.children[1].isReadOnly);
    EXPECT_EQ(stick.children[1].sizeBytes, 3145728);
}

// Flags come as 0 and 1 and mount points as a list that may hold nulls, yet they end up in the
// same bool and single mountPoint fields.
TEST(VolumesLsblkTest, LoopDevicesWithNumericFlagsAndMountPointLists) {
    const BlockDeviceList list = VolumesLsblk::parse(fixture("lsblk-loop.json"));
    ASSERT_TRUE(list.ok()) << list.error.toStdString();
    ASSERT_EQ(namesOf(list.devices), (QStringList{u"loop0"_s, u"loop1"_s, u"loop2"_s}));
    EXPECT_EQ(list.devices[0].type, u"loop"_s);
    EXPECT_EQ(list.devices[0].fileSystemType, u"squashfs"_s);
    EXPECT_TRUE(list.devices[0].isReadOnly);
    EXPECT_EQ(list.devices[1].sizeBytes, 0);  // a loop device with nothing attached
    EXPECT_TRUE(list.devices[1].mountPoint.isEmpty());
    const BlockDevice& iso = list.devices[2];
    EXPECT_EQ(iso.mountPoint, u"/media/alice/DEBIAN 12"_s);  // the first non-null of "mountpoints"
    EXPECT_FALSE(iso.isRemovable);                          // 0
    EXPECT_TRUE(iso.isReadOnly);                            // 1
    EXPECT_TRUE(iso.children.isEmpty());
}

namespace {

struct LsblkAnswerCase {
    const char* name;
    const char* json;
    bool ok;
    // Counts the top level of the list only, as the test compares it with devices.size().
    int deviceCount;
};

class VolumesLsblkAnswerTest : public testing::TestWithParam<LsblkAnswerCase> {};

// The case's name, not its bytes, in failure messages.
void PrintTo(const LsblkAnswerCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST_P(VolumesLsblkAnswerTest, ReportsWhatItCouldNotRead) {
    const LsblkAnswerCase& c = GetParam();
    const BlockDeviceList list = VolumesLsblk::parse(QByteArray(c.json));
    EXPECT_EQ(list.ok(), c.ok) << list.error.toStdString();
    // ok() and an empty error text must agree, so callers may test either one.
    EXPECT_EQ(list.error.isEmpty(), c.ok);
    EXPECT_EQ(list.devices.size(), c.deviceCount);
}

// An empty blockdevices list is a valid answer with no devices, while a missing key is an error.
// In the last row the first entry has no name and the 7 is no object; both are skipped without an
// error, which leaves vda and a count of 1.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumesLsblkAnswerTest,
    testing::Values(LsblkAnswerCase{"noAnswer", "", false, 0}, LsblkAnswerCase{"onlyWhitespace", " \n", false, 0},
                    LsblkAnswerCase{"notJson", "lsblk: unknown column: PATH\n", false, 0},
                    LsblkAnswerCase{"cutShort", "{\"blockdevices\": [{\"name\": \"sda\"", false, 0},
                    LsblkAnswerCase{"noDeviceKey", "{\"devices\": []}", false, 0},
                    LsblkAnswerCase{"topLevelArray", "[]", false, 0},
                    LsblkAnswerCase{"noDevicesAtAll", "{\"blockdevices\": []}", true, 0},
                    LsblkAnswerCase{"entriesWithoutNamesSkipped",
                                    "{\"blockdevices\": [{\"size\": 5}, 7, {\"name\": \"vda\"}]}", true, 1}),
    [](const testing::TestParamInfo<LsblkAnswerCase>& info) { return std::string(info.param.name); });

namespace {

struct LsblkValueCase {
    const char* name;
    const char* device;  // one device object
    qint64 size;
    bool removable;
    bool readOnly;
};

class VolumesLsblkValueTest : public testing::TestWithParam<LsblkValueCase> {};

// The case's name, not its bytes, in failure messages.
void PrintTo(const LsblkValueCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST_P(VolumesLsblkValueTest, ReadsEachWayOfWritingAValue) {
    const LsblkValueCase& c = GetParam();
    // The case's text is put in after the name, so it holds members only, without braces. For
    // numbers this gives {"blockdevices": [{"name": "sda", "size": 512, "rm": 1, "ro": 0}]}.
    const BlockDeviceList list =
        VolumesLsblk::parse(QByteArray("{\"blockdevices\": [{\"name\": \"sda\", ") + c.device + "}]}");
    ASSERT_TRUE(list.ok()) << list.error.toStdString();
    ASSERT_EQ(list.devices.size(), 1);
    EXPECT_EQ(list.devices[0].sizeBytes, c.size);
    EXPECT_EQ(list.devices[0].isRemovable, c.removable);
    EXPECT_EQ(list.devices[0].isReadOnly, c.readOnly);
}

// Values that are null, absent, negative or not a plain number fall back to 0 and false without
// failing the parse. The text "false" has to be read as a word, since a test for non-empty text
// would make it true. The 30000000000000 of the last row is far past 32 bits but below 2^53, so a
// JSON double still holds it exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumesLsblkValueTest,
    testing::Values(LsblkValueCase{"booleans", "\"size\": 512, \"rm\": true, \"ro\": false", 512, true, false},
                    LsblkValueCase{"numbers", "\"size\": 512, \"rm\": 1, \"ro\": 0", 512, true, false},
                    LsblkValueCase{"strings", "\"size\": \"512\", \"rm\": \"1\", \"ro\": \"0\"", 512, true, false},
                    LsblkValueCase{"stringBooleans", "\"size\": \"512\", \"rm\": \"false\", \"ro\": \"true\"", 512,
                                   false, true},
                    LsblkValueCase{"nulls", "\"size\": null, \"rm\": null, \"ro\": null", 0, false, false},
                    LsblkValueCase{"absent", "\"type\": \"disk\"", 0, false, false},
                    LsblkValueCase{"sizeNotANumber", "\"size\": \"476.9G\"", 0, false, false},
                    LsblkValueCase{"negativeSize", "\"size\": -4096", 0, false, false},
                    LsblkValueCase{"largestDisks", "\"size\": 30000000000000", 30000000000000, false, false}),
    [](const testing::TestParamInfo<LsblkValueCase>& info) { return std::string(info.param.name); });
