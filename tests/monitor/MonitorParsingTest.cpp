// The monitor's pure routines: histories, processor load, memory pressure, loose numbers, report
// lookups, battery decisions and the status and health texts.
#include "Velmoras/monitor/engine/MonitorParsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace Qt::StringLiterals;

namespace {

// Three appends to a full history push out the three oldest values and land at indexes 29 to 31:
// -5 becomes 0, 140 becomes 100 and NaN becomes 0. NaN needs its own care, since every ordered
// comparison with it is false and an ordinary clamp lets it through.
TEST(UsageHistory, KeepsTheLast32ValuesClampedToPercent) {
    QList<double> history(32, 0.0);
    appendUsageSample(history, -5);
    appendUsageSample(history, 140);
    appendUsageSample(history, std::nan(""));
    ASSERT_EQ(history.size(), 32);
    EXPECT_EQ(history[29], 0);
    EXPECT_EQ(history[30], 100);
    EXPECT_EQ(history[31], 0);

    QList<double> empty;
    // Replacing in an empty history adds the value, clamped as usual; in a filled one it
    // overwrites the last and keeps the length.
    replaceLatestUsageSample(empty, 250);
    EXPECT_EQ(empty, QList<double>{100});
    replaceLatestUsageSample(history, 42);
    EXPECT_EQ(history.size(), 32);
    EXPECT_EQ(history.last(), 42);
}

TEST(CPUUsage, LoadBetweenTwoReadings) {
    // The differences are 50, 50, 100 and 0. The third counter is idle time, so 100 busy ticks out
    // of 200 give 50%.
    EXPECT_DOUBLE_EQ(*cpuUsageBetween({100, 100, 800, 0}, {150, 150, 900, 0}, 64), 50.0);
    // Busy is 10 + 10 out of 50 ticks, so 40%.
    EXPECT_DOUBLE_EQ(*cpuUsageBetween({0, 0, 0, 0}, {10, 0, 30, 10}, 64), 40.0);  // nice counts as busy
    // Equal readings mean no tick elapsed; there is no load to state and no division by zero.
    EXPECT_FALSE(cpuUsageBetween({5, 5, 5, 5}, {5, 5, 5, 5}, 64).has_value());
    // A 32-bit counter that wrapped gives its forward distance.
    const quint64 nearTop = 0xFFFFFFF0u;
    // From 0xFFFFFFF0 to 0x10 is 16 ticks to the wrap and 16 after it, 32 in all. Against 32 idle
    // ticks that is 50%.
    EXPECT_DOUBLE_EQ(*cpuUsageBetween({nearTop, 0, 0, 0}, {0x10, 0, 32, 0}, 32), 50.0);
}

struct PressureCase {
    const char* name;
    double percent;
    const char* label;
};
class MemoryPressure : public ::testing::TestWithParam<PressureCase> {};
// The lower bounds belong to the higher label: 92 is already Critical and 91.9 still Heavy, while
// 74 is Moderate and 73.9 Nominal.
TEST_P(MemoryPressure, LabelFromUsedShare) {
    EXPECT_EQ(memoryPressureLabel(GetParam().percent), QString::fromLatin1(GetParam().label));
}
INSTANTIATE_TEST_SUITE_P(Thresholds, MemoryPressure,
                         ::testing::Values(PressureCase{"exactly92", 92, "Critical"}, PressureCase{"just91_9", 91.9, "Heavy"},
                                           PressureCase{"exactly84", 84, "Heavy"}, PressureCase{"exactly74", 74, "Moderate"},
                                           PressureCase{"just73_9", 73.9, "Nominal"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemorySnapshotFromPages, FreeAndInactiveCountAsAvailable) {
    constexpr quint64 page = 16384;
    constexpr quint64 gib = 1ull << 30;
    // 1.5 GiB free plus 2.5 GiB inactive makes 4 GiB available. Of 16 GiB, 12 are then used, which
    // is 75% and so Moderate.
    const auto reading = memorySnapshotFromPages(gib * 3 / 2 / page, gib * 5 / 2 / page, 1000, 2000, page, 16 * gib, 0, 0);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->availableBytes, qint64(4 * gib));
    EXPECT_EQ(reading->usedBytes, qint64(12 * gib));
    EXPECT_DOUBLE_EQ(reading->usagePercent, 75);
    EXPECT_EQ(reading->pressureLabel, u"Moderate"_s);
    EXPECT_EQ(reading->compressedBytes, qint64(2000 * page));

    // Free and inactive pages add up to 2 GiB on a 1 GiB machine. The used size stops at 0 instead
    // of wrapping around in unsigned arithmetic.
    const auto overfull = memorySnapshotFromPages(gib / page, gib / page, 0, 0, page, gib, 0, 0);
    EXPECT_EQ(overfull->usedBytes, 0);
    EXPECT_EQ(overfull->pressureLabel, u"Nominal"_s);
    // With a total of zero no share can be computed, so there is no reading.
    EXPECT_FALSE(memorySnapshotFromPages(1, 1, 1, 1, page, 0, 0, 0));
}

// A text and the number expected from it, or none. A lone comma is a decimal sign, a comma
// followed later by a point is grouping, and a trailing unit is ignored. The no-break space
// literal is split in two because the hex escape would otherwise swallow the digits after it.
struct NumberCase {
    const char* name;
    const char* text;
    std::optional<double> value;
};
class LooseNumbers : public ::testing::TestWithParam<NumberCase> {};
TEST_P(LooseNumbers, Parse) {
    const auto value = parseNumber(QString::fromUtf8(GetParam().text));
    // Asserted so that both optionals are known to hold a value, or neither, before they are
    // dereferenced.
    ASSERT_EQ(value.has_value(), GetParam().value.has_value());
    if (value) {
        EXPECT_DOUBLE_EQ(*value, *GetParam().value);
    }
}
INSTANTIATE_TEST_SUITE_P(Texts, LooseNumbers,
                         ::testing::Values(NumberCase{"plain", "42.5", 42.5}, NumberCase{"commaDecimal", "42,5 °C", 42.5},
                                           NumberCase{"grouping", "1,234.5 rpm", 1234.5},
                                           NumberCase{"noBreakSpace", "1\xC2\xA0" "200", 1200},
                                           NumberCase{"negative", " -3.5 ", -3.5}, NumberCase{"noDigits", "n/a", std::nullopt},
                                           NumberCase{"empty", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Temperatures, PlausibleRangeIsStrict) {
    // Both limits, 1 and 130, are excluded, NaN is dropped, and the remaining values keep their
    // order.
    EXPECT_EQ(filterPlausibleTemperatures({1.0, 1.0001, 55, 129.99, 130.0, std::nan(""), -4}),
              (QList<double>{1.0001, 55, 129.99}));
}

TEST(ReportLookups, ProfilerValuesIntegersAndChips) {
    const QString report = u"Hardware:\n\n      Chip Type: none\n      Chip: Apple M2 Pro\n  Number of Processors: 8 (remark)\n"_s;
    // "Chip Type" comes first in the report, so the label must match up to its colon; a prefix
    // match would return "none".
    EXPECT_EQ(profilerValue(u"Chip"_s, report), u"Apple M2 Pro"_s);
    EXPECT_EQ(profilerValue(u"Serial Number (system)"_s, report), QString());
    EXPECT_EQ(firstInteger(profilerValue(u"Number of Processors"_s, report)), 8);
    EXPECT_FALSE(firstInteger(u"none"_s));
    // Without a chip name, the processor name and its speed are joined, and the brand text is not
    // used.
    EXPECT_EQ(chipDescription({}, u"Intel Core i7"_s, u"2,6 GHz"_s, u"brand"_s), u"Intel Core i7 2,6 GHz"_s);
    EXPECT_EQ(chipDescription({}, {}, {}, {}), QString());
    EXPECT_EQ(regexBool(u"\"IsCharging\" = (\\w+)"_s, u"\"IsCharging\" = Yes"_s), true);
    EXPECT_EQ(regexBool(u"\"IsCharging\" = (\\w+)"_s, u"\"IsCharging\" = FALSE"_s), false);
    // A captured word that is neither a yes nor a no gives no value rather than false.
    EXPECT_FALSE(regexBool(u"\"IsCharging\" = (\\w+)"_s, u"\"IsCharging\" = Maybe"_s));
    EXPECT_EQ(regexInteger(u"\"CycleCount\" = ([-+0-9]+)"_s, u"\"CycleCount\" = +12"_s), 12);
    // An invalid pattern yields no value instead of an error.
    EXPECT_FALSE(regexInteger(u"(unclosed"_s, u"anything"_s));
    // The explicit length of 14 keeps the bytes after the zero in the array (6 + 1 + 7), so the
    // test proves that reading stops at the zero.
    EXPECT_EQ(textFromCStringField(QByteArray("Safari\0garbage", 14)), u"Safari"_s);
}

TEST(BatteryRoutines, MinutesConditionAndCapacities) {
    EXPECT_EQ(formatMinutes(0), QString());
    EXPECT_EQ(formatMinutes(59), u"59min"_s);
    EXPECT_EQ(formatMinutes(60), u"1h"_s);
    EXPECT_EQ(formatMinutes(61), u"1h1min"_s);
    EXPECT_EQ(formatMinutes(125), u"2h5min"_s);
    EXPECT_EQ(batteryConditionText(u"  Replace Soon \n"_s, false), u"Service recommended"_s);
    EXPECT_EQ(batteryConditionText(u"  Replace Soon \n"_s, true), u"Service recommandé"_s);
    EXPECT_EQ(batteryConditionText(u"Fair"_s, false), u"Fair"_s);
    // 450 is passed over as too small and the next candidate, 5200, is taken; below, a lone 100
    // gives no value at all.
    EXPECT_EQ(pickMaxCapacity(std::nullopt, 450, 5200), 5200);
    EXPECT_FALSE(pickMaxCapacity(std::nullopt, std::nullopt, 100));
    // A known maximum of 5000 rules out 20000, so 4800 is used. Without a maximum the same 20000
    // is accepted.
    EXPECT_EQ(pickCurrentCapacity(5000, 20000, 4800), 4800);
    EXPECT_EQ(pickCurrentCapacity(std::nullopt, 20000, 4800), 20000);
    // Neither 0% in the text nor 101 is accepted, so the share is computed: 4500 / 5000 = 90%. A
    // computed 500 / 5000 = 10% is refused below, and a usable 87% in the text wins over the
    // computed 90%.
    EXPECT_EQ(batteryHealthPercent(u"Maximum Capacity: 0%"_s, 101, 4500, 5000), 90);
    EXPECT_FALSE(batteryHealthPercent({}, std::nullopt, 500, 5000));
    EXPECT_EQ(batteryHealthPercent(u"Maximum Capacity: 87%"_s, std::nullopt, 4500, 5000), 87);
}

TEST(BatteryRoutines, MainsPowerAndStatusText) {
    EXPECT_EQ(isOnACPower({}, u"now drawing from 'ac power'"_s, std::nullopt), true);
    // A text that names the source outranks the flag, and in the last case the first text outranks
    // the second.
    EXPECT_EQ(isOnACPower({}, u"source : sur batterie"_s, true), false);
    EXPECT_FALSE(isOnACPower({}, u"nothing"_s, std::nullopt).has_value());
    EXPECT_EQ(isOnACPower(u"battery power"_s, u"ac power"_s, true), false);

    EXPECT_EQ(batteryStatusText(false, true, true, {}, false), u"No battery detected"_s);
    // "discharging" contains "charging", so this case guards against reading it as its opposite.
    EXPECT_EQ(batteryStatusText(true, std::nullopt, std::nullopt, u"discharging"_s, true), u"Sur batterie"_s);
    EXPECT_EQ(batteryStatusText(true, std::nullopt, std::nullopt, u"charged"_s, false), u"Charged"_s);
    // Explicit flags win over the text: not on mains and not charging is "On battery", even though
    // the text says charging.
    EXPECT_EQ(batteryStatusText(true, false, false, u"charging"_s, false), u"On battery"_s);
    EXPECT_EQ(batteryStatusText(true, std::nullopt, std::nullopt, {}, false), u"Unknown state"_s);
    const BatterySnapshot none = noBatterySnapshot(true);
    EXPECT_FALSE(none.hasBattery);
    EXPECT_EQ(none.status, u"Aucune batterie détectée"_s);
    EXPECT_EQ(none.onACPower, true);
}

// A raw status, an optional life figure and the English text expected. The status decides first:
// "Verified" stays verified at 40, and "FAILED" remains a warning at 97. The life figure counts
// when the status is empty, a blank status without one is "Unavailable", and an unrecognised word
// is shown as it came.
struct HealthCase {
    const char* name;
    const char* status;
    std::optional<qint64> life;
    const char* english;
};
class StorageHealthTexts : public ::testing::TestWithParam<HealthCase> {};
TEST_P(StorageHealthTexts, FromStatusAndLife) {
    EXPECT_EQ(storageHealthText(QString::fromUtf8(GetParam().status), GetParam().life, false), QString::fromUtf8(GetParam().english));
}
INSTANTIATE_TEST_SUITE_P(
    Statuses, StorageHealthTexts,
    ::testing::Values(HealthCase{"verified", "Verified", 40, "SMART verified"},
                      HealthCase{"passed", "PASSED", std::nullopt, "SMART verified"},
                      HealthCase{"notSupported", "Not Supported", std::nullopt, "SMART not supported"},
                      HealthCase{"failing", "Failing", std::nullopt, "SMART warning"},
                      HealthCase{"failedWins", "FAILED", 97, "SMART warning"},
                      // "ok" inside another word is no verdict: a failure is never read as success.
                      HealthCase{"brokenIsNotOk", "Broken", std::nullopt, "Broken"},
                      HealthCase{"emptyWithLife", "", 97, "NVMe wear detected"},
                      HealthCase{"nothing", "  ", std::nullopt, "Unavailable"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
