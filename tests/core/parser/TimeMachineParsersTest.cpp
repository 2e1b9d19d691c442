/*
 * Covers the parsers for local snapshots, snapshot thinning and Time Machine backups, each through
 * a table of input text and the rows expected from it. The parsers do not depend on one another,
 * but the rows share a style: a summary row with a count comes before the details, and colour
 * marks a state or a high count. Inputs that hold nothing useful still yield a row, so the user is
 * not left with an empty result.
 */
#include "Velmoras/core/parser/TimeMachineParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace velmoras::OutputParser;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// The summary counts all snapshots, but at most three detail rows follow. Five keep the summary
// uncoloured and six turn it orange. A detail shows what follows the last dot, so
// "com.apple.TimeMachine.2024-05-01-101010.local" appears as "local", while "snap-1" has no dot
// and appears whole. The "Snapshots for disk" heading is not counted, and spaces around a name do
// no harm. APFS text adds its own count after the green row saying that no local snapshot exists.
VELMORAS_PARSER_TABLE(LocalSnapshotsTest, parseLocalSnapshots)

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalSnapshotsTest,
    testing::Values(
        RowsCase{"fiveSnapshotsNoAccent",
                 "Snapshots for disk /:\n"
                 "com.apple.TimeMachine.2024-05-01-101010.local\n"
                 "com.apple.TimeMachine.2024-05-02-101010.local\n"
                 "com.apple.TimeMachine.2024-05-03-101010.local\n"
                 "com.apple.TimeMachine.2024-05-04-101010.local\n"
                 "  com.apple.TimeMachine.2024-05-05-101010.local  \n",
                 u8List({"clock.arrow.2.circlepath|Snapshots locaux Time Machine|5 snapshot(s)||",
                         "clock|Snapshot|local||", "clock|Snapshot|local||", "clock|Snapshot|local||"})},
        RowsCase{"sixSnapshotsOrange",
                 "snap-1\nsnap-2\nsnap-3\nsnap-4\nsnap-5\nsnap-6\n",
                 u8List({"clock.arrow.2.circlepath|Snapshots locaux Time Machine|6 snapshot(s)|orange|",
                         "clock|Snapshot|snap-1||", "clock|Snapshot|snap-2||", "clock|Snapshot|snap-3||"})},
        RowsCase{"apfsWithoutTimeMachine",
                 "+-- Snapshot 1\n|   Name: macOS Update\n| Snapshot Name: com.apple.os.update-ABC\n",
                 u8List({"checkmark.circle.fill|Snapshots Time Machine|Aucun snapshot local|green|",
                         "tray.2|Snapshots APFS|1 snapshot(s)||"})},
        RowsCase{"empty", "", u8List({"checkmark.circle.fill|Snapshots Time Machine|Aucun snapshot local|green|"})}),
    velmoras::test::CaseName());

// In each case the first row confirms the request, whatever the text says about space. The second
// row needs a word for freed space, English or French, and a size whose unit ends in B. "2.5 GB"
// and "800MB" therefore qualify and are shown as written, whereas "2.5G" gives no space row.
VELMORAS_PARSER_TABLE(SnapshotThinningTest, parseSnapshotThinning)

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotThinningTest,
    testing::Values(
        RowsCase{"freedWithSize", "Thinned local snapshots:\n2024-05-01-101010\nfreed 2.5 GB\n",
                 u8List({"arrow.trianglehead.2.counterclockwise.rotate.90|Thinning des snapshots|Demande envoyée à macOS|green|",
                         "star.fill|Espace récupéré|2.5 GB|green|"})},
        RowsCase{"requestOnly", "Thinning demandé\n",
                 u8List({"arrow.trianglehead.2.counterclockwise.rotate.90|Thinning des snapshots|Demande envoyée à macOS|green|"})},
        RowsCase{"freedWithoutByteUnit", "freed 2.5G\n",
                 u8List({"arrow.trianglehead.2.counterclockwise.rotate.90|Thinning des snapshots|Demande envoyée à macOS|green|"})},
        RowsCase{"frenchEchoWithSize", "Espace libéré : 800MB\n",
                 u8List({"arrow.trianglehead.2.counterclockwise.rotate.90|Thinning des snapshots|Demande envoyée à macOS|green|",
                         "star.fill|Espace récupéré|800MB|green|"})}),
    velmoras::test::CaseName());

// Four backups are counted and three are listed, followed by snapshots, destination and state.
// "Running = 1" decides the state even after an earlier "Running = 0", and without either line
// there is no state row. Dashes in a path are not enough to make it a backup, as "/a-b/c-d" shows.
// The advice to configure Time Machine appears when no other row was produced. Local snapshots
// turn orange at six here as well.
VELMORAS_PARSER_TABLE(TimeMachineBackupsTest, parseTimeMachineBackups)

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeMachineBackupsTest,
    testing::Values(
        RowsCase{"statusReport", "fixture:time_machine_status.txt",
                 u8List({"clock.arrow.2.circlepath|Sauvegardes trouvées|4 sauvegarde(s)||",
                         "clock|Sauvegarde|2024-05-01-101010||", "clock|Sauvegarde|2024-05-02-101010||",
                         "clock|Sauvegarde|2024-05-03-101010||", "internaldrive|Snapshots locaux|1 snapshot(s)||",
                         "externaldrive.fill|Destination|Sauvegarde||",
                         "arrow.triangle.2.circlepath|État|Sauvegarde en cours|blue|"})},
        RowsCase{"runningWinsOverIdle", "Running = 0;\nRunning = 1;\n",
                 u8List({"arrow.triangle.2.circlepath|État|Sauvegarde en cours|blue|"})},
        RowsCase{"idle", "Running = 0;\n", u8List({"checkmark.circle|État|Inactif||"})},
        RowsCase{"shortDashedPathIsNoBackup", "/a-b/c-d\n", u8List({"externaldrive.connected.to.line.below.fill|Time "
                                                                   "Machine|Information non disponible — configurez "
                                                                   "Time Machine dans les préférences||"})},
        RowsCase{"sixLocalSnapshotsOrange",
                 "com.apple.TimeMachine.1\ncom.apple.TimeMachine.2\ncom.apple.TimeMachine.3\n"
                 "com.apple.TimeMachine.4\ncom.apple.TimeMachine.5\ncom.apple.TimeMachine.6\n",
                 u8List({"internaldrive|Snapshots locaux|6 snapshot(s)|orange|"})},
        RowsCase{"empty", "",
                 u8List({"externaldrive.connected.to.line.below.fill|Time Machine|Information non disponible — "
                         "configurez Time Machine dans les préférences||"})}),
    velmoras::test::CaseName());

}  // namespace
