#include "Velmoras/core/parser/DiskHealthParser.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace velmoras::OutputParser;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

VELMORAS_PARSER_TABLE(DiskHealthTest, parseDiskHealth)

INSTANTIATE_TEST_SUITE_P(
    Cases, DiskHealthTest,
    testing::Values(
        RowsCase{"internalDiskReport", "fixture:disk_health.txt",
                 u8List({"checkmark.shield.fill|État SMART du disque|Sain ✓|green|",
                         "internaldrive|Modèle de disque|APPLE SSD AP0512Q||",
                         "cylinder.fill|Capacité totale|500.3 GB (500277792768 Bytes) (exactly 977105064 "
                         "512-Byte-Units)||",
                         "pin.fill|Disque|Interne||", "tray.2.fill|Volumes détectés|4 partitions||"})},
        RowsCase{"notSupportedKeepsTrailingSpaces", "SMART Status: Not Supported  \n",
                 u8List({"exclamationmark.shield.fill|État SMART du disque|Attention: Not Supported  |red|!"})},
        RowsCase{"okInAnyCase", "SMART Status: oK\n", u8List({"checkmark.shield.fill|État SMART du disque|Sain ✓|green|"})},
        RowsCase{"ejectableYesAnyCase", "Ejectable: YES\n", u8List({"eject.fill|Disque|Amovible||"})},
        RowsCase{"onePartitionStillPlural", "   1: EFI EFI 209.7 MB disk2s1\n",
                 u8List({"tray.2.fill|Volumes détectés|1 partitions||"})},
        RowsCase{"efiAndThreeVolumes",
                 "1: EFI EFI\n2: APFS Volume Macintosh HD\n3: APFS Volume Data\n4: APFS Volume VM\n",
                 u8List({"tray.2.fill|Volumes détectés|4 partitions||"})},
        RowsCase{"empty", "", u8List({"checkmark.shield|Disque|Information non disponible||"})}),
    velmoras::test::CaseName());

}  // namespace
