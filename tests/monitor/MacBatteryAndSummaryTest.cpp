// The macOS battery and hardware summary, from reports in the formats of pmset, ioreg,
// system_profiler, sw_vers, sysctl and fdesetup.
#include "Velmoras/monitor/engine/MacBatteryReader.h"
#include "Velmoras/monitor/engine/MacHardwareSummaryReader.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::monitor::mac;
using namespace Qt::StringLiterals;

namespace {

// Supplies the "Now drawing from 'Battery Power'" header and the battery prefix, so a case gives
// just the text after the tab. Reports built here therefore also name the battery as the current
// source, which is what onACPower is checked against.
QString pmset(const QString& line) {
    return u"Now drawing from 'Battery Power'\n -InternalBattery-0 (id=4653155)\t"_s + line + u"\n"_s;
}

// Works through the time sources in order by changing one report in place: a usable pmset time
// first, then the power source's minutes, then the "no estimate" text. The registry stays unset
// throughout, so it cannot supply a value.
TEST(MacBattery, ChargeTimeAndItsFallbacks) {
    BatteryReports r;
    r.pmset = pmset(u"87%; discharging; 3:05 remaining present: true"_s);
    // The second argument selects the language of the texts: false gives English and true gives
    // French, as the last two expectations of this test show.
    BatterySnapshot b = batterySnapshotFrom(r, false);
    EXPECT_TRUE(b.hasBattery);
    EXPECT_EQ(b.percent, 87);
    EXPECT_EQ(b.timeRemaining, u"3h5min"_s);
    EXPECT_EQ(b.onACPower, false);
    EXPECT_EQ(b.status, u"On battery"_s);

    // A part that is zero is left out of the text: 0:45 becomes "45min" without hours, and 2:00
    // below becomes "2h" without minutes.
    r.pmset = pmset(u"60%; discharging; 0:45 remaining"_s);
    EXPECT_EQ(batterySnapshotFrom(r, false).timeRemaining, u"45min"_s);
    r.pmset = pmset(u"60%; discharging; 2:00 remaining"_s);
    EXPECT_EQ(batterySnapshotFrom(r, false).timeRemaining, u"2h"_s);
    // 0:00 reads as no time: the power source's time, then "no estimate".
    r.pmset = pmset(u"60%; discharging; 0:00 remaining"_s);
    // The leading string checks that an entry which is not a dictionary is passed over instead of
    // ending the search. "Time to Empty" is in minutes, so 95 becomes 1h35min.
    r.powerSources = QVariantList{u"not a dictionary"_s,
                                  QVariantMap{{u"Type"_s, u"InternalBattery"_s},
                                              {u"Power Source State"_s, u"Battery Power"_s},
                                              {u"Time to Empty"_s, 95}}};
    EXPECT_EQ(batterySnapshotFrom(r, false).timeRemaining, u"1h35min"_s);
    // Without this reset the 95 minutes would still be available as a fallback, and the "no
    // estimate" text would not be reached.
    r.powerSources.reset();
    r.pmset = pmset(u"60%; discharging; (no estimate) present: true"_s);
    EXPECT_EQ(batterySnapshotFrom(r, true).timeRemaining, u"Estimation indisponible"_s);
    EXPECT_EQ(batterySnapshotFrom(r, false).timeRemaining, u"No estimate"_s);
}

// With no pmset report at all, the registry alone has to give the capacities, the percentage, the
// health and the charging state.
TEST(MacBattery, RegistryCapacitiesHealthAndCharging) {
    BatteryReports r;
    r.registry = u"  | \"AppleRawMaxCapacity\" = 4382\n  | \"AppleRawCurrentCapacity\" = 2191\n"
                 "  | \"DesignCapacity\" = 5000\n  | \"CycleCount\" = 312\n  | \"IsCharging\" = Yes\n"
                 "  | \"ExternalConnected\" = Yes\n  | \"Condition\" = \"Normal\"\n"_s;
    BatterySnapshot b = batterySnapshotFrom(r, false);
    EXPECT_EQ(b.maxCapacitymAh, 4382);
    EXPECT_EQ(b.currentCapacitymAh, 2191);
    // No percentage is reported here, so it is computed from the raw capacities: 2191 / 4382 =
    // 50%.
    EXPECT_EQ(b.percent, 50);
    // Health is the raw maximum over the design capacity, rounded to nearest: 4382 / 5000 =
    // 87.64%, giving 88. Truncation would give 87.
    EXPECT_EQ(b.healthPercent, 88);
    EXPECT_EQ(b.cycleCount, 312);
    EXPECT_EQ(b.condition, u"Normal"_s);
    EXPECT_EQ(b.isCharging, true);
    EXPECT_EQ(b.status, u"Charging"_s);
    // The power source's "not charging" wins over the registry's Yes.
    r.powerSources = QVariantList{QVariantMap{{u"Type"_s, u"InternalBattery"_s}, {u"Is Charging"_s, false},
                                              {u"Power Source State"_s, u"AC Power"_s}}};
    // The registry text is still the one set above, so the changed result comes from the power
    // source alone. With AC connected but no charging, the status becomes "On AC power".
    b = batterySnapshotFrom(r, false);
    EXPECT_EQ(b.isCharging, false);
    EXPECT_EQ(b.status, u"On AC power"_s);

    BatteryReports nominal;
    // There is no DesignCapacity here to compute a ratio from, so health has to come from the 87
    // itself, while the nominal 5000 supplies the capacity in mAh.
    nominal.registry = u"\"NominalChargeCapacity\" = 5000\n\"MaxCapacity\" = 87\n\"IsPresent\" = Yes\n"_s;
    EXPECT_EQ(batterySnapshotFrom(nominal, false).maxCapacitymAh, 5000);  // 87 is a percentage
    EXPECT_EQ(batterySnapshotFrom(nominal, false).healthPercent, 87);
}

TEST(MacBattery, StatusFromPmsetWordsAndNoBattery) {
    BatteryReports r;
    // This text has no "Now drawing from" header, so the status must come from the state word.
    // "discharging" contains "charging", so a plain search for the shorter word first would report
    // the wrong state.
    r.pmset = u"'InternalBattery-0' 40%; discharging"_s;
    EXPECT_EQ(batterySnapshotFrom(r, true).status, u"Sur batterie"_s);
    r.pmset = u"'InternalBattery-0' 100%; charged"_s;
    EXPECT_EQ(batterySnapshotFrom(r, false).status, u"Charged"_s);

    // A machine without a battery still reports its supply: onACPower is true from the header,
    // while percent stays empty, so callers must not read it as 0%.
    BatteryReports desktop;
    desktop.pmset = u"Now drawing from 'AC Power'\nNo batteries available.\n"_s;
    const BatterySnapshot none = batterySnapshotFrom(desktop, true);
    EXPECT_FALSE(none.hasBattery);
    EXPECT_EQ(none.status, u"Aucune batterie détectée"_s);
    EXPECT_EQ(none.onACPower, true);
    EXPECT_FALSE(none.percent);
}

TEST(MacSummary, GraphicsEncryptionAndVersionTexts) {
    // The JSON report wins over the text one, so "Ignored" does not appear. Within an entry
    // sppci_model is preferred to _name, which drops "kHW"; "apple m2" is dropped as a duplicate
    // regardless of case, and the remaining names are joined with " + ".
    EXPECT_EQ(graphicsModelText(u"Chipset Model: Ignored\n"_s,
                                uR"({"SPDisplaysDataType":[{"sppci_model":"Apple M2","_name":"kHW"},{"_name":"apple m2"},{"_name":"Radeon Pro 5500M"}]})"_s),
              u"Apple M2 + Radeon Pro 5500M"_s);
    // JSON that does not parse falls back to the text report. The "Chipset Model" and "GPU" lines
    // carry the same name, which must appear once.
    EXPECT_EQ(graphicsModelText(u"Graphics/Displays:\n\n    Intel Iris Plus:\n\n      Chipset Model: Intel Iris Plus Graphics\n"
                                "      GPU: Intel Iris Plus Graphics\n"_s,
                                u"not json"_s),
              u"Intel Iris Plus Graphics"_s);
    EXPECT_EQ(fileVaultEnabledFrom(u"FileVault is On.\n"_s), true);
    EXPECT_EQ(fileVaultEnabledFrom(u"FileVault is Off.\n"_s), false);
    // "désactivé" contains "activé", so the word for off has to be ruled out before the word for
    // on is accepted.
    EXPECT_EQ(fileVaultEnabledFrom(u"FileVault est désactivé.\n"_s), false);
    EXPECT_EQ(fileVaultEnabledFrom(u"FileVault est activé.\n"_s), true);
    // A blank answer means the state is unknown, which is kept distinct from false.
    EXPECT_EQ(fileVaultEnabledFrom(u"  \n"_s), std::nullopt);
    EXPECT_EQ(macOSVersionText(u"14.5"_s, u"23F79"_s), u"macOS 14.5 (23F79)"_s);
    EXPECT_EQ(macOSVersionText(u"14.5"_s, QString()), u"macOS 14.5"_s);
    // A build number without a version is not shown, because the build only qualifies the version
    // before it.
    EXPECT_EQ(macOSVersionText(QString(), u"23F79"_s), u"macOS"_s);
}

TEST(MacSummary, ReadsTheReportsOnceAndSkipsTheRestWithoutAMachine) {
    // Keys are the full command lines, program and arguments joined by spaces. They must match
    // what the reader runs exactly, since a line not found here counts as a failed command.
    QHash<QString, QString> answers{
        {u"/usr/sbin/system_profiler SPHardwareDataType"_s,
         u"Hardware:\n\n    Hardware Overview:\n\n      Model Identifier: Mac14,2\n      Chip: Apple M2\n"
         "      Total Number of Cores: 8 (4 performance and 4 efficiency)\n      Memory: 16 GB\n"
         "      System Firmware Version: 10151.121.1\n      Serial Number (system): C02XXXX\n"_s},
        {u"/usr/bin/sw_vers -productVersion"_s, u"14.5\n"_s},
        {u"/usr/bin/sw_vers -buildVersion"_s, u"23F79\n"_s},
        {u"/usr/bin/uname -m"_s, u"arm64\n"_s},
        {u"/usr/sbin/sysctl -n hw.logicalcpu"_s, u"8\n"_s},
        {u"/usr/sbin/sysctl -n hw.packages"_s, u"1\n"_s},
        {u"/usr/bin/fdesetup status"_s, u"FileVault is On.\n"_s},
        {u"/usr/sbin/system_profiler SPNVMeDataType"_s, u"Percentage Used: 2%\n"_s},
    };
    QStringList calls;
    // Captures by reference, so removing an answer or clearing calls later in the test takes
    // effect in this same runner.
    const CommandRunner run = [&](const QString& program, const QStringList& arguments, bool, double) -> std::optional<QString> {
        const QString line = program + u' ' + arguments.join(u' ');
        calls.append(line);
        if (!answers.contains(line)) return std::nullopt;
        return answers.value(line);
    };
    const auto s = readMacHardwareSummary(run, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->modelName, u"Mac"_s);  // no "Model Name" line
    EXPECT_EQ(s->modelIdentifier, u"Mac14,2"_s);
    EXPECT_EQ(s->chip, u"Apple M2"_s);
    EXPECT_EQ(s->physicalCoreCount, 8);
    EXPECT_EQ(s->logicalCoreCount, 8);
    EXPECT_EQ(s->processorCount, 1);
    EXPECT_EQ(s->architecture, u"ARM64"_s);
    EXPECT_EQ(s->osVersion, u"macOS 14.5 (23F79)"_s);
    EXPECT_EQ(s->memory, u"16 GB"_s);
    EXPECT_EQ(s->fileVaultEnabled, true);
    // The report gives wear, not remaining life: 100 - 2 = 98. Even 2% used is enough for the
    // "wear detected" text below.
    EXPECT_EQ(s->storageLifeRemainingPercent, 98);
    EXPECT_EQ(s->storageHealth, u"NVMe wear detected"_s);
    // Identifier, chip, core count and memory all come from this one report, so it must be run
    // once and its text reused.
    EXPECT_EQ(calls.count(u"/usr/sbin/system_profiler SPHardwareDataType"_s), 1);

    // Without the hardware report there is no summary to fill. The reader must return nothing and
    // must not go on to run the encryption and disk commands.
    answers.remove(u"/usr/sbin/system_profiler SPHardwareDataType"_s);
    calls.clear();
    EXPECT_FALSE(readMacHardwareSummary(run, false));
    EXPECT_FALSE(calls.contains(u"/usr/bin/fdesetup status"_s));
    EXPECT_FALSE(calls.contains(u"/usr/sbin/diskutil info disk0"_s));
}

}  // namespace
