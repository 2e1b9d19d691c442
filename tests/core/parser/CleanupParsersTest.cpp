/*
 * Checks the rows that four cleanup parsers build from the text their commands print: logs, trash,
 * DerivedData and simulators. Each table pairs an output with the expected rows, written as icon,
 * label, value, colour and a warning mark. The parsers differ in what they do when nothing
 * matches, so each table pins its own fallback.
 */
#include "Velmoras/core/parser/CleanupParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace velmoras::OutputParser;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// The count comes from the listed log paths, not from a number in the text: "3 fichiers
// supprimé(s)" gives no count row. The status row is decided separately, by the confirmation word,
// and is neutral without it.
VELMORAS_PARSER_TABLE(LogCleanupTest, parseLogCleanup)

INSTANTIATE_TEST_SUITE_P(
    Cases, LogCleanupTest,
    testing::Values(
        RowsCase{"sevenSystemLogs",
                 "/var/log/a.log\n/var/log/b.log\n/var/log/c.log\n/var/log/d.log\n/var/log/e.log\n/var/log/f.log\n"
                 "/var/log/g.log\nJournaux supprimés\n",
                 u8List({"trash.fill|Fichiers journaux supprimés|7 fichier(s)||",
                         "checkmark.circle.fill|Nettoyage|Terminé avec succès|green|"})},
        RowsCase{"wordOnly", "3 fichiers supprimé(s)\n",
                 u8List({"checkmark.circle.fill|Nettoyage|Terminé avec succès|green|"})},
        RowsCase{"userLogsWithoutConfirmation", "/Users/me/Library/Logs/DiagnosticReports/x.ips\n",
                 u8List({"trash.fill|Fichiers journaux supprimés|1 fichier(s)||",
                         "checkmark.circle|Nettoyage|Opération exécutée||"})},
        RowsCase{"neither", "", u8List({"checkmark.circle|Nettoyage|Opération exécutée||"})}),
    velmoras::test::CaseName());

// The removed row appears only for a count above zero. The 20-digit count does not fit in a 64-bit
// integer and reads as zero, so its row disappears, while the 1 remaining still raises the
// warning. Output without a summary line counts as success.
VELMORAS_PARSER_TABLE(EmptyTrashTest, parseEmptyTrash)

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyTrashTest,
    testing::Values(
        RowsCase{"allRemoved", "Corbeille: 12 supprimé(s), 0 échec(s), 0 restant(s)\n",
                 u8List({"trash.fill|Éléments supprimés|12||", "checkmark.circle.fill|Corbeille|Vidée avec succès|green|"})},
        // The remaining count comes first in the warning, the failures second.
        RowsCase{"failuresAndRemaining", "Corbeille: 3 supprimé(s), 1 échec(s), 2 restant(s)\n",
                 u8List({"trash.fill|Éléments supprimés|3||",
                         "exclamationmark.triangle.fill|Corbeille|2 restant(s), 1 échec(s)|orange|!"})},
        RowsCase{"nothingToRemove", "Corbeille: 0 supprimé(s), 0 échec(s), 0 restant(s)\n",
                 u8List({"checkmark.circle.fill|Corbeille|Vidée avec succès|green|"})},
        RowsCase{"overflowingCountIsZero", "Corbeille: 99999999999999999999 supprimé(s), 0 échec(s), 1 restant(s)\n",
                 u8List({"exclamationmark.triangle.fill|Corbeille|1 restant(s), 0 échec(s)|orange|!"})},
        RowsCase{"noSummaryLine", "", u8List({"checkmark.circle.fill|Corbeille|Vidée avec succès|green|"})}),
    velmoras::test::CaseName());

// At most one row: a size wins over any confirmation line after it. "vidé" alone is not recognised
// and gives an empty list, with no fallback row.
VELMORAS_PARSER_TABLE(DerivedDataRemovalTest, parseDerivedDataRemoval)

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedDataRemovalTest,
    testing::Values(
        RowsCase{"sizeIsTheWholeResult", "2.3G\t/Users/me/Library/Developer/Xcode/DerivedData\nDerivedData vidé\n",
                 u8List({"hammer.fill|DerivedData supprimé|2.3G libérés|green|"})},
        RowsCase{"confirmationWithoutSize", "DerivedData supprimé\n",
                 u8List({"checkmark.circle.fill|DerivedData|Supprimé avec succès|green|"})},
        RowsCase{"nothingThere", "Aucun DerivedData\n",
                 u8List({"checkmark.circle|DerivedData|Aucun DerivedData présent||"})},
        RowsCase{"nothingRecognised", "DerivedData vidé\n", {}}),
    velmoras::test::CaseName());

// The size and status rows add up. The status looks for the echo with "indisponibles", although
// the row it shows says "inutilisés"; feeding the shown wording back gives only the neutral row.
// Keep the matched text and the displayed text apart when changing either.
VELMORAS_PARSER_TABLE(SimulatorRemovalTest, parseSimulatorRemoval)

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatorRemovalTest,
    testing::Values(
        RowsCase{"sizeThenStatus", "8.1G /Users/me/Library/Developer/CoreSimulator\nSimulateurs indisponibles supprimés\n",
                 u8List({"iphone|Simulateurs supprimés|8.1G libérés|green|",
                         "checkmark.circle.fill|Simulateurs iOS|Simulateurs inutilisés supprimés|green|"})},
        RowsCase{"otherEchoDoesNotCount", "Simulateurs inutilisés supprimés\n",
                 u8List({"checkmark.circle|Simulateurs|Opération terminée||"})},
        RowsCase{"empty", "", u8List({"checkmark.circle|Simulateurs|Opération terminée||"})}),
    velmoras::test::CaseName());

}  // namespace
