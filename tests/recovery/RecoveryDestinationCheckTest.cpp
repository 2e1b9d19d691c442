#include "Velmoras/recovery/engine/RecoveryDestinationCheck.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::recovery;

namespace {

RecoveryDestinationVolume usb(const QString& filesystem = u"ExFAT"_s) {
    return {u"sdb1"_s, u"sdb1"_s, u"USB"_s, u"/media/USB"_s, filesystem, 10, 20, true};
}

const RecoverySource rootSource{u"nvme0n1p2"_s, u"/dev/nvme0n1p2"_s, u"System"_s, u"/"_s, u"ext4"_s};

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
    const QString message = recoveryDestinationValidationMessage(
        c.state, [&](const RecoverySource&, const QString&) { ++asked; return c.sameDisk; }, false, c.system);
    if (c.startOfMessage.isEmpty()) EXPECT_EQ(message, QString());
    else EXPECT_TRUE(message.startsWith(c.startOfMessage)) << message.toStdString();
}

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

TEST(DestinationCheckTexts, FrenchMessageCarriesTheLabelBetweenItsPieces) {
    const QString message = recoveryDestinationValidationMessage({{usb(u"FAT32"_s)}, u"sdb1"_s, u"/media/USB"_s, {}, {}}, {}, true,
                                                                 System::macOS);
    EXPECT_EQ(message, u"Le support sélectionné est au format FAT32. Merci d'utiliser un disque APFS, ExFAT ou HFS+. Note : les systèmes NTFS (Windows) et FAT32 ne sont pas pris en charge."_s);
}

TEST(RecoveryPaths, InsideComparesNormalisedComponents) {
    EXPECT_TRUE(isPathInside(u"/media//USB/a/"_s, u"/media/USB"_s));
    EXPECT_FALSE(isPathInside(u"/media/USB2"_s, u"/media/USB"_s));
    EXPECT_FALSE(isPathInside(u""_s, u"/media/USB"_s));
    EXPECT_FALSE(isPathInside(u"/media/USB/../Other"_s, u"/media/USB"_s));
}
