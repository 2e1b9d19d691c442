/*
 * Checks how parseDiskHealth reads two families of disk report, the macOS one and that of
 * smartctl, into the same set of rows. A row appears only when its line is found, and rows keep a
 * fixed order whatever the order of the input: examined disk, SMART state, model, capacity, then
 * location and volumes. Labels are French even when the report is in English. The first case takes
 * its input from a fixture file, so editing that file can change the rows expected here.
 */
#include "Velmoras/core/parser/DiskHealthParser.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace velmoras::OutputParser;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// "OK" in any letter case and "PASSED" are healthy; "Not Supported" and "FAILED!" give a red
// warning that copies the status as printed, trailing spaces included. A disk that could not be
// read is orange without the warning mark, as its health is unknown. The model comes from "Device
// Model", "Model Number" or "Product", not from "Model Family". For smartctl, only the bracketed
// capacity is kept: "500,107,862,016 bytes [500 GB]" gives "500 GB". Numbered lines are counted as
// partitions, so EFI plus three volumes gives 4.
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
        RowsCase{"empty", "", u8List({"checkmark.shield|Disque|Information non disponible||"})},
        // smartctl's reports, after the line of the Linux cards that names the disk read.
        RowsCase{"sataDiskPassed",
                 "Disk examined: /dev/sda\n=== START OF INFORMATION SECTION ===\nModel Family:     Samsung based SSDs\n"
                 "Device Model:     Samsung SSD 860 EVO 500GB\nUser Capacity:    500,107,862,016 bytes [500 GB]\n"
                 "=== START OF READ SMART DATA SECTION ===\nSMART overall-health self-assessment test result: PASSED\n",
                 u8List({"internaldrive|Disque examiné|/dev/sda||", "checkmark.shield.fill|État SMART du disque|Sain ✓|green|",
                         "internaldrive|Modèle de disque|Samsung SSD 860 EVO 500GB||", "cylinder.fill|Capacité totale|500 GB||"})},
        RowsCase{"nvmeDiskInAFrenchWindow",
                 "Disque examiné: /dev/nvme0n1\nModel Number:                       Samsung SSD 970 EVO Plus 1TB\n"
                 "Total NVM Capacity:                 1,000,204,886,016 [1.00 TB]\n"
                 "SMART overall-health self-assessment test result: PASSED\n",
                 u8List({"internaldrive|Disque examiné|/dev/nvme0n1||", "checkmark.shield.fill|État SMART du disque|Sain ✓|green|",
                         "internaldrive|Modèle de disque|Samsung SSD 970 EVO Plus 1TB||", "cylinder.fill|Capacité totale|1.00 TB||"})},
        RowsCase{"failingDisk", "Disk examined: /dev/sdb\nSMART overall-health self-assessment test result: FAILED!\n",
                 u8List({"internaldrive|Disque examiné|/dev/sdb||",
                         "exclamationmark.shield.fill|État SMART du disque|Attention: FAILED!|red|!"})},
        RowsCase{"scsiDisk", "Disk examined: /dev/sdc\nProduct:              ST4000NM0023\nSMART Health Status: OK\n",
                 u8List({"internaldrive|Disque examiné|/dev/sdc||", "checkmark.shield.fill|État SMART du disque|Sain ✓|green|",
                         "internaldrive|Modèle de disque|ST4000NM0023||"})},
        RowsCase{"unreadableVirtualDisk",
                 "Disk examined: /dev/vda\n/dev/vda: Unable to detect device type\nSMART unreadable on /dev/vda (code 1)\n",
                 u8List({"internaldrive|Disque examiné|/dev/vda||", "questionmark.circle|État SMART du disque|Illisible (code 1)|orange|"})}),
    velmoras::test::CaseName());

}  // namespace
