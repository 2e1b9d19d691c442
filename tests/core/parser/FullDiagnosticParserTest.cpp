/*
 * Checks how the text of a full system report becomes result rows, by running parseFullDiagnostic
 * on a table of outputs. Each case pairs an output, given inline or as a "fixture:" name, with the
 * expected rows written as icon|label|value|accent|mark, where "!" means the row's flag is set.
 * The macro supplies the parameterised test that the instantiation below it feeds with cases.
 * Apart from the complete report, the cases expect a single row, so a section missing from the
 * output must add nothing, and row order is checked by the complete report alone.
 */
#include "Velmoras/core/parser/FullDiagnosticParser.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace velmoras::OutputParser;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// The disk colour follows the capacity column: 70% is still green and 71% orange, 85% is still
// orange and 88% red with the mark, and "x%", which holds no number, stays green. A line without a
// percent sign in that column is passed over, so the auto_home line is skipped and /dev/disk1
// after it is read. Swap is shown divided by 1024: 3072.00M of 4096.00M gives 3.0 of 4.0 and turns
// orange. A build number without a version comes back as a raw row with an empty label.
VELMORAS_PARSER_TABLE(FullDiagnosticTest, parseFullDiagnostic)

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiagnosticTest,
    testing::Values(
        RowsCase{"completeReport", "fixture:full_diagnostic.txt",
                 u8List({"apple.logo|Version macOS|macOS 14.5 (23F79)||", "desktopcomputer|Modèle|MacBook Pro||",
                         "memorychip|Mémoire RAM|16 Go||", "cpu|Processeur|Apple M1 Pro||",
                         "clock|Depuis le démarrage|3 days,  4:12||",
                         "internaldrive.fill|Disque système|392Gi utilisés / 460Gi — 54Gi libres (88%)|red|!",
                         "internaldrive|Swap (mémoire virtuelle)|1.0 Go utilisés / 2.0 Go total|green|",
                         "checkmark.circle.fill|Mémoire libre (système)|42% libre|green|",
                         "magnifyingglass|Spotlight|Indexation activée||"})},
        RowsCase{"versionWithoutBuild", "ProductVersion: 14.5\n", u8List({"apple.logo|Version macOS|macOS 14.5||"})},
        RowsCase{"buildAloneGivesNoVersion", "BuildVersion: 23F79\n", u8List({"terminal||BuildVersion: 23F79||"})},
        RowsCase{"identifierKeepsComma", "Model Identifier: MacBookPro18,3\n",
                 u8List({"desktopcomputer|Modèle|MacBookPro18,3||"})},
        RowsCase{"sysctlModelMatchedByFirstPattern", "hw.model = Mac14,2\n",
                 u8List({"desktopcomputer|Modèle|Mac14,2||"})},
        RowsCase{"iMacIdentifierLosesItsI", "Model Identifier: iMac21,1\n",
                 u8List({"desktopcomputer|Modèle|Mac21,1||"})},
        RowsCase{"sysctlFallbackPattern", "hw.model = J314sAP\n", u8List({"desktopcomputer|Modèle|J314sAP||"})},
        RowsCase{"intelProcessor", "Processor Name: 6-Core Intel Core i7\n",
                 u8List({"cpu|Processeur|Intel Core i7||"})},
        RowsCase{"diskAt85IsOrange", "/dev/disk3s1 460Gi 391Gi 69Gi 85% 1 2 0% /\n",
                 u8List({"internaldrive|Disque système|391Gi utilisés / 460Gi — 69Gi libres (85%)|orange|"})},
        RowsCase{"diskAt70IsGreen", "/dev/disk3s1 460Gi 322Gi 138Gi 70% 1 2 0% /\n",
                 u8List({"internaldrive|Disque système|322Gi utilisés / 460Gi — 138Gi libres (70%)|green|"})},
        RowsCase{"capacityWithoutPercentIsSkipped",
                 "Filesystem Size Used Avail Capacity Mounted\nmap auto_home 0Bi 0Bi 0Bi /System\n"
                 "/dev/disk1 100G 71G 29G 71% /\n",
                 u8List({"internaldrive|Disque système|71G utilisés / 100G — 29G libres (71%)|orange|"})},
        RowsCase{"unreadableCapacityIsGreen", "/dev/disk1 100G 71G 29G x% /\n",
                 u8List({"internaldrive|Disque système|71G utilisés / 100G — 29G libres (x%)|green|"})},
        RowsCase{"heavySwapIsOrange", "vm.swapusage: total = 4096.00M  used = 3072.00M  free = 1024.00M\n",
                 u8List({"internaldrive|Swap (mémoire virtuelle)|3.0 Go utilisés / 4.0 Go total|orange|!"})},
        RowsCase{"noSwapUsed", "vm.swapusage: total = 0.00M  used = 0.00M  free = 0.00M\n",
                 u8List({"internaldrive|Swap (mémoire virtuelle)|Aucun swap utilisé|green|"})},
        RowsCase{"enabledWinsOverDisabled", "Indexing disabled.\nIndexing enabled.\n",
                 u8List({"magnifyingglass|Spotlight|Indexation activée||"})},
        RowsCase{"disabledIsOrange", "Indexing disabled.\n",
                 u8List({"magnifyingglass|Spotlight|Indexation désactivée|orange|"})},
        RowsCase{"emptyFallsBackToGeneric", "",
                 u8List({"checkmark.circle.fill|Diagnostic complet|Exécutée avec succès|green|"})}),
    velmoras::test::CaseName());

}  // namespace
