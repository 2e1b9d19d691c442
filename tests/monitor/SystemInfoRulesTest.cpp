// The System information screen's decisions and texts.
#include "Velmoras/monitor/SystemInfoRules.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::systeminfo;
using namespace Qt::StringLiterals;

namespace {

// The closing boolean of coreCountText and fileVaultBadge picks the language: true gives French,
// false gives English.
TEST(OverviewTexts, CountsPlaceholdersAndBadges) {
    // The logical count is shown in brackets even when it equals the physical one, so a reader can
    // tell it is known.
    EXPECT_EQ(coreCountText(8, 8, true), u"8 (8 logiques)"_s);
    EXPECT_EQ(coreCountText(8, 10, false), u"8 (10 logical)"_s);
    // A missing physical count falls back to the bare logical one, and a logical count of 0 drops
    // the bracket, as 4 and 0 give "4". N/A appears once neither number is usable, so zero is
    // treated as unknown and not as a quantity.
    EXPECT_EQ(coreCountText(std::nullopt, 10, false), u"10"_s);
    EXPECT_EQ(coreCountText(0, 0, false), u"N/A"_s);
    EXPECT_EQ(coreCountText(4, 0, false), u"4"_s);
    EXPECT_EQ(processorCountText(0), u"N/A"_s);
    EXPECT_EQ(trimmedSummaryText(u"  arm64\n"_s), u"arm64"_s);
    EXPECT_EQ(trimmedSummaryText(u"   "_s), u"N/A"_s);
    EXPECT_EQ(valueOrNotAvailable(u"  "_s), u"  "_s);  // identifiers are shown as stored
    // The optional carries three states: an absent value is unknown and gets the muted colour,
    // while false is a definite "Désactivé".
    EXPECT_EQ(fileVaultBadge(std::nullopt, true).color, u"muted"_s);
    EXPECT_EQ(fileVaultBadge(false, true).text, u"Désactivé"_s);
}

// One row of the table below. GoogleTest appends name to the test's name, so it must be unique in
// the table and free of spaces and punctuation. An empty percent stands for a drive that reports
// no figure.
struct LifeCase {
    const char* name;
    std::optional<qint64> percent;
    bool estimated;
    const char* text;
    const char* color;
};
class LifeBadge : public ::testing::TestWithParam<LifeCase> {};
TEST_P(LifeBadge, TextAndColour) {
    const Badge b = storageLifeBadge(GetParam().percent, GetParam().estimated);
    EXPECT_EQ(b.text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(b.color, QString::fromUtf8(GetParam().color));
}
// Rows sit on both sides of each threshold: green holds from 80, orange from 60 to 79, red below.
// Out-of-range input is clamped before display, so 120 reads "100%" and -5 reads "0%". The tilde
// marks an estimate, but is dropped when there is no number to qualify.
INSTANTIATE_TEST_SUITE_P(Percentages, LifeBadge,
                         ::testing::Values(LifeCase{"above100", 120, false, "100%", "green"}, LifeCase{"negative", -5, false, "0%", "red"},
                                           LifeCase{"exactly80", 80, false, "80%", "green"}, LifeCase{"just79", 79, false, "79%", "orange"},
                                           LifeCase{"exactly60", 60, false, "60%", "orange"}, LifeCase{"just59", 59, false, "59%", "red"},
                                           LifeCase{"estimated", 85, true, "~85%", "green"},
                                           LifeCase{"absentEstimated", std::nullopt, true, "N/A", "muted"}),
                         [](const auto& info) { return std::string(info.param.name); });

// health and cycles are independently optional, so a row can test either one alone. An empty
// condition means the battery reports no remark.
struct WearCase {
    const char* name;
    std::optional<qint64> health;
    std::optional<qint64> cycles;
    const char* condition;
    const char* english;
    const char* color;
};
class WearVerdict : public ::testing::TestWithParam<WearCase> {};
TEST_P(WearVerdict, FromHealthCyclesAndCondition) {
    BatteryState b;
    b.hasBattery = true;
    b.healthPercent = GetParam().health;
    b.cycleCount = GetParam().cycles;
    b.condition = QString::fromUtf8(GetParam().condition);
    const Badge verdict = batteryWearStatus(b, false);
    EXPECT_EQ(verdict.text, QString::fromUtf8(GetParam().english));
    EXPECT_EQ(verdict.color, QString::fromUtf8(GetParam().color));
}
// serviceWins has figures that would otherwise rate well (99 % health, 10 cycles), which proves
// the condition text is looked at first and without regard to its capitals. excellent and good
// share a health of 96 and differ only in cycles, 150 against 350, so cycles can lower a verdict.
// cyclesOnly shows that 1000 cycles are enough for the red verdict when health is unknown.
INSTANTIATE_TEST_SUITE_P(
    Batteries, WearVerdict,
    ::testing::Values(WearCase{"serviceWins", 99, 10, "SERVICE battery", "Service recommended", "red"},
                      WearCase{"excellent", 96, 150, "", "Excellent", "green"}, WearCase{"good", 96, 350, "", "Good", "green"},
                      WearCase{"normalWear", 92, 750, "", "Normal wear", "yellow"}, WearCase{"monitor", 82, std::nullopt, "", "Monitor", "orange"},
                      WearCase{"replace", 79, std::nullopt, "", "Replacement advised", "red"},
                      WearCase{"cyclesOnly", std::nullopt, 1000, "", "Replacement advised", "red"},
                      WearCase{"nothing", std::nullopt, std::nullopt, "", "N/A", "muted"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatteryDecisions, HealthColourPowerSourceAndStatusLine) {
    // Cycles can worsen the colour that health alone suggests: 95 % with 1200 cycles is orange,
    // whereas 91 % with no cycle count stays green.
    EXPECT_EQ(batteryHealthColor(74, 100), u"red"_s);
    EXPECT_EQ(batteryHealthColor(83, 850), u"yellow"_s);
    EXPECT_EQ(batteryHealthColor(95, 1200), u"orange"_s);
    EXPECT_EQ(batteryHealthColor(91, std::nullopt), u"green"_s);

    // A single state is changed step by step from here on, so each expectation depends on the
    // fields left by the earlier ones; reordering the lines changes what is tested.
    BatteryState b;
    b.hasBattery = true;
    // "Discharging" contains "charging", so a plain substring search for the latter would give the
    // wrong answer here.
    b.status = u"Discharging"_s;
    EXPECT_TRUE(isOnBatteryPower(b));
    b.status = u"Charged"_s;
    EXPECT_FALSE(isOnBatteryPower(b));
    b.status = u"charging"_s;
    EXPECT_FALSE(isOnBatteryPower(b));
    // With no status text the decision falls to onACPower: still unset it means battery power, and
    // setting it next reverses the result.
    b.status.clear();
    EXPECT_TRUE(isOnBatteryPower(b));
    b.onACPower = true;
    EXPECT_FALSE(isOnBatteryPower(b));
    EXPECT_EQ(batteryChargeColor(b), u"mint"_s);
    // onACPower is cleared as well, so that the missing battery is the only thing left that can
    // make the answer false.
    b.hasBattery = false;
    b.onACPower = false;
    EXPECT_FALSE(isOnBatteryPower(b));

    EXPECT_EQ(batteryStatusLine(u"AC Power"_s), u"AC Power"_s);
    // Qt compares null and empty strings as equal, so these checks demand a blank line without
    // fixing which of the two is returned.
    EXPECT_EQ(batteryStatusLine(u"On battery power"_s), QString());
    EXPECT_EQ(batteryStatusLine(u"No battery detected"_s), QString());
    EXPECT_EQ(batteryStatusLine(u"   "_s), QString());
}

// Empty minutes mean the text must be refused, which is different from a parsed duration of zero.
struct DurationCase {
    const char* name;
    const char* text;
    std::optional<qint64> minutes;
};
class Durations : public ::testing::TestWithParam<DurationCase> {};
TEST_P(Durations, Parse) { EXPECT_EQ(parseDurationText(QString::fromUtf8(GetParam().text)), GetParam().minutes); }
// Hours count for 60 minutes, so "2:30" gives 2 × 60 + 30 = 150. Minutes of 75 make the whole text
// invalid instead of carrying over into the hours, in both notations. Outer blanks and a capital H
// are accepted; the day unit "j" is not.
INSTANTIATE_TEST_SUITE_P(Texts, Durations,
                         ::testing::Values(DurationCase{"colon", "2:30", 150}, DurationCase{"colonBlanks", "  1:05 ", 65},
                                           DurationCase{"colonBadMinutes", "1:75", std::nullopt}, DurationCase{"hours", "3H", 180},
                                           DurationCase{"hoursMinutes", "2 h 5 min", 125},
                                           DurationCase{"hoursBadMinutes", "2h75min", std::nullopt},
                                           DurationCase{"minutes", "45 min", 45}, DurationCase{"tooLong", "12345 min", std::nullopt},
                                           DurationCase{"days", "1 j", std::nullopt}, DurationCase{"empty", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatteryDecisions, RuntimeAtFullCharge) {
    // charging defaults to unknown, which still allows an estimate; only the case that passes true
    // expects none.
    const auto range = [](std::optional<qint64> percent, const char* remaining, std::optional<bool> charging = std::nullopt) {
        BatteryState b;
        b.hasBattery = true;
        b.percent = percent;
        b.timeRemaining = QString::fromUtf8(remaining);
        b.isCharging = charging;
        return batteryRangeAtFullCharge(b);
    };
    // The remaining time is scaled up to 100 %: 150 min at 50 % gives 300 min, written "5h" with
    // the zero minutes left out. Likewise 70 min at 40 % gives 175 min, or "2h55min".
    EXPECT_EQ(range(50, "2:30"), u"5h"_s);
    EXPECT_EQ(range(40, "1 h 10 min"), u"2h55min"_s);
    EXPECT_EQ(range(100, "45 min"), u"45min"_s);
    EXPECT_FALSE(range(5, "3:00"));  // 60 h would be more than a day
    EXPECT_FALSE(range(50, "2:30", true));
    EXPECT_FALSE(range(std::nullopt, "2:30"));
    EXPECT_FALSE(range(50, "No estimate"));
    // Zero keeps its unit so that the text is never blank.
    EXPECT_EQ(formatMinutesCompact(0), u"0min"_s);
    EXPECT_EQ(formatMinutesCompact(61), u"1h1min"_s);
    EXPECT_EQ(formatMinutesCompact(1440), u"24h"_s);
}

TEST(CardTexts, CaptionsRatesAndColours) {
    EXPECT_EQ(cpuCardCaption(std::nullopt, std::nullopt, true), u"Temp -- • Ventilo --"_s);
    // A fan speed of 0 is a real reading of a stopped fan, so it is printed, unlike the absent
    // value above.
    EXPECT_EQ(cpuCardCaption(47.4, 0, false), u"47°C • 0 rpm"_s);
    EXPECT_EQ(gpuCardCaption(std::nullopt, std::nullopt, false), u"GPU unavailable • Temp --"_s);
    EXPECT_EQ(gpuCardCaption(0, 61, false), u"Accelerator usage • 61°C"_s);
    // The fraction is cut off, not rounded, so 99.9 does not read as full.
    EXPECT_EQ(percentText(99.9), u"99%"_s);
    // The argument is a fraction of 1, and 0.85 itself still belongs to the milder colour.
    EXPECT_EQ(diskCardColor(0.85), u"yellow"_s);
    EXPECT_EQ(diskCardColor(0.86), u"orange"_s);
    EXPECT_EQ(diskCardColor(0.7), u"amber"_s);

    // diskRateText takes megabytes per second, networkRateText kilobytes, hence 0.5 and 512 mean
    // the same rate. The unit is chosen before rounding: 0.9999 is below 1, so it becomes 1023.9
    // KB and prints as "1024 KB/s".
    EXPECT_EQ(diskRateText(0), u"0 KB/s"_s);
    EXPECT_EQ(diskRateText(0.5), u"512 KB/s"_s);
    EXPECT_EQ(diskRateText(1), u"1.0 MB/s"_s);
    EXPECT_EQ(diskRateText(0.9999), u"1024 KB/s"_s);
    EXPECT_EQ(networkRateText(1023.4), u"1023 KB/s"_s);
    EXPECT_EQ(networkRateText(1024), u"1.0 MB/s"_s);
    EXPECT_EQ(networkRateText(1536), u"1.5 MB/s"_s);
}

TEST(SensorTexts, PressureTilesClustersAndFootnote) {
    EXPECT_EQ(thermalPressureLabel(u"HEAVY"_s, true), u"Élevée"_s);
    EXPECT_EQ(thermalPressureColor(u"HEAVY"_s), u"orange"_s);
    EXPECT_EQ(thermalPressureLabel(u"MODERATE"_s, false), u"Fair"_s);
    // A level without a label of its own is shown as received, with green as its colour.
    EXPECT_EQ(thermalPressureColor(u"Trapped"_s), u"green"_s);
    EXPECT_EQ(thermalPressureLabel(u"Trapped"_s, false), u"Trapped"_s);
    EXPECT_EQ(temperatureText(47), u"47.0°C"_s);
    EXPECT_EQ(fanTileText(0), u"0 RPM"_s);
    EXPECT_EQ(fanTileText(std::nullopt), u"N/A"_s);
    // The limit of 85 is inclusive for orange; anything above it, even 85.01, is red.
    EXPECT_EQ(clusterTemperatureColor(85), u"orange"_s);
    EXPECT_EQ(clusterTemperatureColor(85.01), u"red"_s);
    EXPECT_EQ(clusterTemperatureColor(70), u"fadedOrange"_s);
    EXPECT_EQ(powerText(12.345), u"12.3 W"_s);
    EXPECT_EQ(powerText(12.345, true), u"12,3 W"_s);  // the French window's decimal comma
    EXPECT_EQ(temperatureText(47, true), u"47,0°C"_s);

    // A true first flag suppresses the note altogether. The fourth flag selects French and the
    // fifth the Linux wording, which stays the same whatever the second flag and the chip name
    // are.
    EXPECT_EQ(sensorsFootnote(true, false, {}, false, false), QString());
    EXPECT_EQ(sensorsFootnote(false, false, u"Intel"_s, false, false),
              u"Enable administrator privileges in the sidebar panel to access system information."_s);
    EXPECT_TRUE(sensorsFootnote(false, true, u"APPLE M3"_s, false, false).startsWith(u"Power is available"_s));
    // On Linux the sensors need no privileges: the hint says what is really missing.
    EXPECT_EQ(sensorsFootnote(false, false, u"Intel"_s, true, true), u"Aucun capteur matériel n'est exposé par ce système."_s);
    EXPECT_EQ(sensorsFootnote(false, true, u"AMD Ryzen"_s, false, true), u"No hardware sensors are exposed by this system."_s);
}

TEST(ProcessRows, KindLoadAndMemory) {
    // The number alone can decide, as an ordinary name like Safari counts as system at 499;
    // kernel_task at 600 shows that a name can decide too.
    EXPECT_TRUE(isSystemProcess(499, u"Safari"_s));
    EXPECT_TRUE(isSystemProcess(500, u"com.apple.WebKit.Networking"_s));
    EXPECT_TRUE(isSystemProcess(600, u"kernel_task"_s));
    EXPECT_FALSE(isSystemProcess(812, u"Mail"_s));
    // 0.04 would round to "0.0%", so a dash and the faint colour stand for a negligible load.
    EXPECT_EQ(processLoadText(0.04, false), u"—"_s);
    EXPECT_EQ(processLoadColor(0.04), u"faint"_s);
    EXPECT_EQ(processLoadText(12.34, false), u"12.3%"_s);
    EXPECT_EQ(processLoadColor(12.34), u"green"_s);
    EXPECT_EQ(processLoadText(250, false), u"250.0%"_s);
    // French puts a no-break space before the percent sign; an ordinary space in the expected text
    // would fail the comparison.
    EXPECT_EQ(processLoadText(12.34, true), u"12,3\u00A0%"_s);  // the French window's decimal comma
    EXPECT_EQ(processLoadText(0.04, true), u"—"_s);
    EXPECT_EQ(processLoadColor(0.5), u"blue"_s);
    EXPECT_EQ(processLoadColor(5), u"green"_s);
    EXPECT_EQ(processLoadColor(20), u"orange"_s);
    EXPECT_EQ(processLoadColor(50), u"red"_s);
    EXPECT_EQ(processLoadColor(-1), u"red"_s);
    EXPECT_EQ(processMemoryText(1536), u"1.5 GB"_s);
    // As with the rates, the unit is settled before rounding, so 1023.6 stays in MB and reads
    // "1024 MB".
    EXPECT_EQ(processMemoryText(1023.6), u"1024 MB"_s);
}

}  // namespace

TEST(SystemInfoRules, FiguresInFrenchUseTheFrenchUnitsAndTheDecimalComma) {
    EXPECT_EQ(diskRateText(0.5, true), u"512 Ko/s"_s);
    EXPECT_EQ(diskRateText(2.4, true), u"2,4 Mo/s"_s);
    EXPECT_EQ(networkRateText(1536, true), u"1,5 Mo/s"_s);
    EXPECT_EQ(networkRateText(0, true), u"0 Ko/s"_s);
    EXPECT_EQ(processMemoryText(1536, true), u"1,5 Go"_s);
    EXPECT_EQ(processMemoryText(911, true), u"911 Mo"_s);
    // localizedMemoryText rewrites text already formatted in English, unlike the functions above,
    // which start from a number. Without the French flag it returns the text unchanged.
    EXPECT_EQ(localizedMemoryText(u"24 GB"_s, true), u"24 Go"_s);
    EXPECT_EQ(localizedMemoryText(u"1.5 GB"_s, true), u"1,5 Go"_s);
    EXPECT_EQ(localizedMemoryText(u"512 MB"_s, true), u"512 Mo"_s);
    EXPECT_EQ(localizedMemoryText(u"24 GB"_s, false), u"24 GB"_s);
}
