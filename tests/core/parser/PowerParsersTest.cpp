/*
 * Fixes the rows that three power parsers give for battery and sleep reports: the energy
 * diagnostic, the applied power profile and the battery health report. Each has a table in which
 * an output, short text or a fixture, must give exactly the listed rows in the listed order. Most
 * short cases sit on either side of a limit, so a changed comparison or rounding shows up as a
 * changed accent or warning mark.
 */
#include "Velmoras/core/parser/PowerParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace velmoras::OutputParser;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// A capacity of 79% is red with a warning, 80% is green. Cycle counts have no accent at 700, are
// orange at 812 and 900, and red from 901. Rows come in a fixed order, not that of the output:
// "displaysleep 2" is printed before "sleep 20", yet the sleep row comes first. For lowpowermode
// and powernap a digit such as 2 reads as off, like 0. With nothing recognised, one neutral row
// says that the diagnostic is finished.
VELMORAS_PARSER_TABLE(EnergyDiagnosticTest, parseEnergyDiagnostic)

INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyDiagnosticTest,
    testing::Values(
        // The sleep timer is read from the "sleep" line itself, not from "networkoversleep" or
        // "disksleep" printed before it.
        RowsCase{"profilerAndPmset", "fixture:energy_diagnostic.txt",
                 u8List({"battery.25|Capacité batterie|79%|red|!", "arrow.2.circlepath|Cycles de charge|812 cycles|orange|",
                         "leaf|Mode économie d'énergie|Désactivé||", "moon.fill|Mise en veille (secteur)|Jamais||",
                         "display|Écran en veille|15 min||", "zzz|Power Nap|Activé||"})},
        RowsCase{"capacityAtEightyIsGreen", "Maximum Capacity: 80%\n",
                 u8List({"battery.100|Capacité batterie|80%|green|"})},
        RowsCase{"seventHundredCyclesNoAccent", "Cycle Count: 700\n",
                 u8List({"arrow.2.circlepath|Cycles de charge|700 cycles||"})},
        RowsCase{"nineHundredCyclesOrange", "Cycle Count: 900\n",
                 u8List({"arrow.2.circlepath|Cycles de charge|900 cycles|orange|"})},
        RowsCase{"nineHundredOneCyclesRed", "Cycle Count: 901\n",
                 u8List({"arrow.2.circlepath|Cycles de charge|901 cycles|red|!"})},
        RowsCase{"sleepTenMinutes", " sleep                10\n", u8List({"moon.fill|Mise en veille (secteur)|10 min||"})},
        RowsCase{"sleepAfterDisplaySleep", " displaysleep 2\n sleep 20\n",
                 u8List({"moon.fill|Mise en veille (secteur)|20 min||", "display|Écran en veille|2 min||"})},
        RowsCase{"otherDigitIsOff", " lowpowermode 2\n powernap 0\n",
                 u8List({"leaf|Mode économie d'énergie|Désactivé||", "zzz|Power Nap|Désactivé||"})},
        RowsCase{"empty", "", u8List({"bolt.fill|Énergie|Diagnostic terminé||"})}),
    velmoras::test::CaseName());

// The success row comes first even for an empty output, and the settings found follow it. The
// sleep value must come from its own line: with "networkoversleep 0" and "disksleep 5" printed
// earlier, the row still says 10 min. A sleep of 0 means that sleep is disabled, not a delay of no
// minutes.
VELMORAS_PARSER_TABLE(PowerProfileTest, parsePowerProfile)

INSTANTIATE_TEST_SUITE_P(
    Cases, PowerProfileTest,
    testing::Values(
        RowsCase{"appliedSettings", " networkoversleep 0\n disksleep 5\n sleep 10\n lowpowermode 1\n",
                 u8List({"checkmark.circle.fill|Profil énergie|Appliqué avec succès|green|",
                         "moon.fill|Mise en veille|10 min||", "leaf|Mode économie|Activé||"})},
        RowsCase{"sleepZeroIsDisabled", " sleep 0\n",
                 u8List({"checkmark.circle.fill|Profil énergie|Appliqué avec succès|green|",
                         "moon.fill|Mise en veille|Désactivée||"})},
        RowsCase{"empty", "", u8List({"checkmark.circle.fill|Profil énergie|Appliqué avec succès|green|"})}),
    velmoras::test::CaseName());

// Health is MaxCapacity over DesignCapacity: 4500/5000 gives 90% and green, 4450/5000 gives 89%
// and orange, 3950/5000 gives 79% and red. A design of 0 is divided as 1, so 95 gives 9500%,
// though the text still shows 95/0; a result too large for 64 bits stops at the maximum.
// Temperature is in hundredths: 4000 is 40.0 °C and unmarked, while the fixture's row shows the
// same text in orange, so the limit is not tested on the rounded text. Unlike in the energy
// diagnostic, 700 cycles are green here.
VELMORAS_PARSER_TABLE(BatteryHealthReportTest, parseBatteryHealthReport)

INSTANTIATE_TEST_SUITE_P(
    Cases, BatteryHealthReportTest,
    testing::Values(
        RowsCase{"registryEntry", "fixture:battery_health.txt",
                 u8List({"arrow.2.circlepath|Cycles de charge|901 cycles|red|!",
                         "battery.100|Santé batterie|89% (4450/5000 mAh)|orange|",
                         "thermometer.medium|Température batterie|40.0 °C|orange|!", "bolt.fill|Alimentation|En charge||"})},
        RowsCase{"ninetyIsGreen", "\"MaxCapacity\" = 4500\n\"DesignCapacity\" = 5000\n",
                 u8List({"battery.100|Santé batterie|90% (4500/5000 mAh)|green|"})},
        RowsCase{"seventyNineIsRed", "\"MaxCapacity\" = 3950\n\"DesignCapacity\" = 5000\n",
                 u8List({"battery.25|Santé batterie|79% (3950/5000 mAh)|red|!"})},
        RowsCase{"designOfOneDividesByOne", "\"MaxCapacity\" = 95\n\"DesignCapacity\" = 1\n",
                 u8List({"battery.100|Santé batterie|9500% (95/1 mAh)|green|"})},
        RowsCase{"designOfZeroDividesByOne", "\"MaxCapacity\" = 95\n\"DesignCapacity\" = 0\n",
                 u8List({"battery.100|Santé batterie|9500% (95/0 mAh)|green|"})},
        RowsCase{"hugeCapacityDoesNotOverflow",
                 "\"MaxCapacity\" = 9223372036854775807\n\"DesignCapacity\" = 2\n",
                 u8List({"battery.100|Santé batterie|9223372036854775807% (9223372036854775807/2 mAh)|green|"})},
        RowsCase{"profilerCapacityWhenNoDesign", "\"MaxCapacity\" = 4450\nMaximum Capacity: 79%\n",
                 u8List({"battery.25|Capacité maximale|79%|red|"})},
        RowsCase{"seventHundredCyclesGreen", "\"CycleCount\" = 700\n",
                 u8List({"arrow.2.circlepath|Cycles de charge|700 cycles|green|"})},
        RowsCase{"fortyDegreesNotMarked", "\"Temperature\" = 4000\n",
                 u8List({"thermometer.medium|Température batterie|40.0 °C||"})},
        RowsCase{"chargingAsOne", "\"IsCharging\" = 1\n", u8List({"bolt.fill|Alimentation|En charge||"})},
        RowsCase{"notCharging", "\"IsCharging\" = No\n", u8List({"battery.100|Alimentation|Sur batterie||"})},
        RowsCase{"empty", "",
                 u8List({"battery.100|Batterie|Information non disponible — Mac de bureau ou iMac ?||"})}),
    velmoras::test::CaseName());

}  // namespace
