/*
 * Checks whether a chosen folder may receive recovered files, and the words in which a refusal is
 * given. A table feeds one state at a time to the validation function, with a stub answering the
 * same-disk question, and compares how the message begins; an empty message means the destination
 * is accepted. Separate tests cover the French text, the comparison of paths, and the agreement
 * between the file systems a message names and those the check takes. The tests share constant
 * data only, so they can run in any order.
 */
#include "Velmoras/recovery/engine/RecoveryDestinationCheck.h"

#include "Velmoras/platform/DiskUtility.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::recovery;

namespace {

// The id sdb1 and the mount point /media/USB must agree with the selection and folder written in
// the table rows; otherwise a row would be refused for another reason than the one it is named
// after.
RecoveryDestinationVolume usb(const QString& filesystem = u"ExFAT"_s) {
    return {u"sdb1"_s, u"sdb1"_s, u"USB"_s, u"/media/USB"_s, filesystem, 10, 20, true};
}

const RecoverySource rootSource{u"nvme0n1p2"_s, u"/dev/nvme0n1p2"_s, u"System"_s, u"/"_s, u"ext4"_s};

// No value in sameDisk stands for a disk that could not be told, which is a different case from
// false. A row gives the system only where it is not macOS, as the pair of ext4 rows does: the
// same state is refused on one and taken on the other.
struct CheckCase {
    const char* name;
    RecoveryDestinationState state;
    std::optional<bool> sameDisk;
    QString startOfMessage;  // empty: accepted
    System system = System::macOS;
};

}  // namespace

class DestinationCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(DestinationCheck, FirstFailingStepGivesItsMessage) {
    const CheckCase& c = GetParam();
    int asked = 0;
    // The stub gives the row's answer whatever source and folder it is handed, so a row can hold
    // an answer that must have no effect.
    const QString message = recoveryDestinationValidationMessage(
        c.state, [&](const RecoverySource&, const QString&) { ++asked; return c.sameDisk; }, false, c.system);
    // Any string starts with the empty one, so startsWith alone would let a refusal pass for an
    // accepted case; those rows need the comparison with an empty message.
    if (c.startOfMessage.isEmpty()) EXPECT_EQ(message, QString());
    else EXPECT_TRUE(message.startsWith(c.startOfMessage)) << message.toStdString();
}

// Two rows differ in the chosen source alone: with rootSource.id an answer of true refuses the
// folder, while with "gone", which is not among the listed sources, the same answer is ignored and
// the folder accepted. The folder rows work the same way: /media/USB/ is the mount point itself
// and passes, /media/USB2/x shares its first letters and does not.
INSTANTIATE_TEST_SUITE_P(
    Table, DestinationCheck,
    testing::Values(
        CheckCase{"noVolumes", {{}, u"sdb1"_s, u"/media/USB"_s, {rootSource}, rootSource.id}, false, u"No external drive detected."_s},
        CheckCase{"selectionNotListed", {{usb()}, u"sdc1"_s, u"/media/USB"_s, {}, {}}, false, u"Please select an external destination drive."_s},
        CheckCase{"fat32Refused", {{usb(u"FAT32"_s)}, u"sdb1"_s, u"/media/USB"_s, {}, {}}, false, u"The selected drive uses FAT32. Please use"_s},
        CheckCase{"unknownRefused", {{usb(u"Inconnu"_s)}, u"sdb1"_s, u"/media/USB"_s, {}, {}}, false, u"The selected drive uses Inconnu."_s},
        CheckCase{"ext4RefusedOnMac", {{usb(u"ext4"_s)}, u"sdb1"_s, u"/media/USB"_s, {}, {}}, false, u"The selected drive uses ext4."_s},
        CheckCase{"ext4TakenOnLinux", {{usb(u"ext4"_s)}, u"sdb1"_s, u"/media/USB"_s, {}, {}}, false, {}, System::other},
        CheckCase{"noFolder", {{usb()}, u"sdb1"_s, {}, {}, {}}, false, u"Please select a destination folder"_s},
        CheckCase{"mountPointItself", {{usb()}, u"sdb1"_s, u"/media/USB/"_s, {}, {}}, false, {}},
        CheckCase{"siblingVolumeIsNotInside", {{usb()}, u"sdb1"_s, u"/media/USB2/x"_s, {}, {}}, false, u"Destination must be a folder"_s},
        CheckCase{"noSourceSkipsTheDiskTest", {{usb()}, u"sdb1"_s, u"/media/USB/r"_s, {rootSource}, u"gone"_s}, true, {}},
        CheckCase{"sameDisk", {{usb()}, u"sdb1"_s, u"/media/USB/r"_s, {rootSource}, rootSource.id}, true, u"Destination is on the same physical disk"_s},
        CheckCase{"undecidedDiskIsRefused", {{usb()}, u"sdb1"_s, u"/media/USB/r"_s, {rootSource}, rootSource.id}, std::nullopt, u"Unable to verify"_s},
        CheckCase{"otherDisk", {{usb()}, u"sdb1"_s, u"/media/USB/r"_s, {rootSource}, rootSource.id}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The state names no source and its file system is refused, so the disk question is not needed and
// an empty function can be passed for it. The whole sentence is compared here, where the table
// looks at beginnings only.
TEST(DestinationCheckTexts, FrenchMessageCarriesTheLabelBetweenItsPieces) {
    const QString message = recoveryDestinationValidationMessage({{usb(u"FAT32"_s)}, u"sdb1"_s, u"/media/USB"_s, {}, {}}, {}, true,
                                                                 System::macOS);
    EXPECT_EQ(message, u"Le support sélectionné est au format FAT32. Merci d'utiliser un disque APFS, ExFAT ou HFS+. Note : les systèmes NTFS (Windows) et FAT32 ne sont pas pris en charge."_s);
}

// A plain prefix test would fail here twice: /media/USB2 begins with /media/USB without lying in
// it, and /media/USB/../Other begins with it too but comes down to /media/Other. Doubled and
// trailing slashes must make no difference.
TEST(RecoveryPaths, InsideComparesNormalisedComponents) {
    EXPECT_TRUE(isPathInside(u"/media//USB/a/"_s, u"/media/USB"_s));
    EXPECT_FALSE(isPathInside(u"/media/USB2"_s, u"/media/USB"_s));
    EXPECT_FALSE(isPathInside(u""_s, u"/media/USB"_s));
    EXPECT_FALSE(isPathInside(u"/media/USB/../Other"_s, u"/media/USB"_s));
}

// The file systems the messages name are those the check takes, no more and no fewer: every
// kernel type the volume list can show and the check takes is named, and nothing else is.
TEST(DestinationCheckTexts, TheNamedFileSystemsAreThoseTheCheckTakes) {
    const QStringList kernelTypes{u"ext2"_s, u"ext3"_s, u"ext4"_s, u"btrfs"_s, u"xfs"_s, u"exfat"_s, u"hfsplus"_s, u"hfs"_s,
                                  u"apfs"_s, u"vfat"_s, u"ntfs3"_s, u"f2fs"_s, u"jfs"_s, u"reiserfs"_s, u"nilfs2"_s};
    for (const System system : {System::other, System::macOS})
        for (const bool french : {false, true}) {
            SCOPED_TRACE(std::string(french ? "French" : "English") + (system == System::macOS ? " on macOS" : " on Linux"));
            // An empty state has no volumes, and the message for that case carries the list of
            // file systems, so nothing else has to be set up.
            const QString message = recoveryDestinationValidationMessage({}, {}, french, system);
            const QString lead = french ? u"clé USB) au format "_s : u"USB key) formatted as "_s;
            const qsizetype from = message.indexOf(lead);
            ASSERT_GE(from, 0) << message.toStdString();
            const qsizetype to = message.indexOf(french ? u". Note :"_s : u". Note:"_s, from);
            ASSERT_GT(to, from);
            QString list = message.mid(from + lead.size(), to - from - lead.size());
            // The last name is joined by a word instead of a comma. Once it is replaced, "APFS,
            // ExFAT, or HFS+" becomes "APFS, ExFAT, HFS+" and splits evenly; French has no comma
            // before its "ou".
            list.replace(french ? u" ou "_s : u", or "_s, u", "_s);
            const QStringList named = list.split(u", "_s);
            for (const QString& name : named) EXPECT_TRUE(isSupportedRecoveryFileSystem(name, system)) << name.toStdString();
            for (const QString& type : kernelTypes) {
                const QString shown = linuxFileSystemDisplayName(type);
                // The loop above shows that each named system is accepted; this equality adds the
                // other direction, so an accepted type missing from the message fails as well.
                // Case is ignored because only the name matters here, not its spelling.
                EXPECT_EQ(isSupportedRecoveryFileSystem(shown, system), named.contains(shown, Qt::CaseInsensitive))
                    << shown.toStdString() << " in " << message.toStdString();
            }
        }
    // The loops above would still pass if a system left both the message and the check, so the
    // full Linux list is also pinned word for word in both languages.
    EXPECT_TRUE(recoveryDestinationValidationMessage({}, {}, false, System::other)
                    .contains(u"formatted as ext2, ext3, ext4, Btrfs, XFS, APFS, ExFAT, or HFS+."_s));
    EXPECT_TRUE(recoveryDestinationValidationMessage({}, {}, true, System::other)
                    .contains(u"au format ext2, ext3, ext4, Btrfs, XFS, APFS, ExFAT ou HFS+."_s));
}
