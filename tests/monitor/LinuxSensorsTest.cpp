// Thermal, power, battery and hardware-summary readers on sysfs trees laid out as real machines
// expose them: an Intel laptop (coretemp, ThinkPad fan, RAPL, a battery reporting energy), an
// AMD desktop (k10temp, amdgpu, Nuvoton fans, no battery) and a virtual machine with nothing.
#include "Velmoras/monitor/engine/LinuxBatteryReader.h"
#include "Velmoras/monitor/engine/LinuxHardwareSummaryReader.h"
#include "Velmoras/monitor/engine/LinuxSensorReader.h"
#include "tests/support/FixtureTree.h"

#include <QDir>

#include <vector>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Builds small sysfs trees that imitate particular machines and checks what the sensor, battery
// and hardware-summary readers make of them. The readers take the tree's root in place of the real
// one, so units, missing files and odd driver behaviour can be written down as plain text. Power
// is a rate and needs two readings with a fake clock between them, while battery figures come from
// a single reading. The summary reader also gets a command runner that records each call and
// returns a prepared answer, so sudo and smartctl are never started.
void hwmon(FixtureTree& tree, int index, const char* name, std::initializer_list<std::pair<const char*, const char*>> files) {
    const QString dir = u"sys/class/hwmon/hwmon"_s + QString::number(index) + u'/';
    // Sysfs files end with a newline, so the helpers add one and the readers have to trim it.
    tree.writeFile(dir + u"name"_s, QByteArray(name) + '\n');
    for (const auto& [file, content] : files) tree.writeFile(dir + QLatin1StringView(file), QByteArray(content) + '\n');
}

void intelLaptop(FixtureTree& tree) {
    // A second temperature source at 45 degrees that must not win over the processor's own sensor.
    hwmon(tree, 0, "acpitz", {{"temp1_input", "45000"}});
    // Temperatures are in thousandths of a degree: 200000 is 200 degrees, which no working
    // processor reports.
    hwmon(tree, 1, "coretemp", {{"temp1_input", "200000"}, {"temp1_label", "Package id 0"},  // implausible
                                {"temp2_input", "52000"}, {"temp2_label", "Core 0"}});
    hwmon(tree, 2, "thinkpad", {{"fan1_input", "2650"}, {"temp1_input", "48000"}});
    // Present to show that a thermal zone is not consulted while hwmon has a usable processor
    // reading.
    tree.writeFile(u"sys/class/thermal/thermal_zone0/type"_s, "x86_pkg_temp\n");
    tree.writeFile(u"sys/class/thermal/thermal_zone0/temp"_s, "61000\n");
    tree.writeFile(u"sys/class/powercap/intel-rapl:0/energy_uj"_s, "1000000\n");
    // The energy counter starts again from zero after this value; the test's two readings stay far
    // below it.
    tree.writeFile(u"sys/class/powercap/intel-rapl:0/max_energy_range_uj"_s, "262143328850\n");
    const QString bat = u"sys/class/power_supply/BAT0/"_s;
    // Energies are in microwatt-hours, voltage in microvolts and power in microwatts. The first
    // element spells out its type because the compiler cannot deduce one from bare braces; the
    // others are converted to it.
    for (const auto& [file, content] : {std::pair{"type", "Battery"}, {"present", "1"}, {"status", "Discharging"},
                                        {"capacity", "50"}, {"energy_now", "28500000"}, {"energy_full", "45600000"},
                                        {"energy_full_design", "57000000"}, {"voltage_min_design", "11400000"},
                                        {"power_now", "9500000"}, {"cycle_count", "412"}})
        tree.writeFile(bat + QLatin1StringView(file), QByteArray(content) + '\n');
    tree.writeFile(u"sys/class/power_supply/AC/type"_s, "Mains\n");
    tree.writeFile(u"sys/class/power_supply/AC/online"_s, "0\n");
    // A wireless mouse's battery is no system battery.
    tree.writeFile(u"sys/class/power_supply/hidpp_battery_0/type"_s, "Battery\n");
    tree.writeFile(u"sys/class/power_supply/hidpp_battery_0/scope"_s, "Device\n");
}

void amdDesktop(FixtureTree& tree) {
    // A fan that stands still is still a fan: its 0 must be listed, not treated as missing.
    hwmon(tree, 0, "nct6798", {{"fan1_input", "0"}, {"fan2_input", "812"}, {"fan2_label", "CPU Fan"}});
    // Tctl is the processor temperature; the two Tccd sensors belong to single chiplets and are
    // reported apart from it.
    hwmon(tree, 1, "k10temp", {{"temp1_input", "67250"}, {"temp1_label", "Tctl"}, {"temp3_input", "58000"},
                               {"temp3_label", "Tccd1"}, {"temp4_input", "61000"}, {"temp4_label", "Tccd2"}});
    // Two temperatures for one GPU: the edge value is the one expected, not the hotter junction.
    hwmon(tree, 2, "amdgpu", {{"temp1_input", "44000"}, {"temp1_label", "edge"}, {"temp2_input", "51000"},
                              {"temp2_label", "junction"}, {"power1_average", "35000000"}});
    // An unplugged USB-C port is a power supply too, but it must not make the desktop look like a
    // machine off mains power.
    tree.writeFile(u"sys/class/power_supply/ucsi-source-psy-USBC000:001/type"_s, "USB\n");
    tree.writeFile(u"sys/class/power_supply/ucsi-source-psy-USBC000:001/online"_s, "0\n");
}

TEST(SensorReader, IntelLaptop) {
    FixtureTree tree;
    intelLaptop(tree);
    double now = 10;
    // The clock is captured by reference, so changing the local variable moves the reader's time.
    LinuxSensorReader reader(tree.path(u"sys"_s), [&now] { return now; });
    const ThermalSnapshot first = reader.read();
    EXPECT_EQ(first.cpuTemp, 52.0);  // the package reading is implausible: the first core is next
    EXPECT_FALSE(first.gpuTemp);
    EXPECT_EQ(first.fanRPM, 2650);
    // The kernel counts fans from 1; fans without a label are shown counting from 0.
    EXPECT_EQ(first.allFans, (FanList{{u"Fan 0"_s, 2650}}));
    EXPECT_EQ(first.source, hwmonSourceLabel);
    EXPECT_FALSE(first.packagePowerW);  // a first energy reading gives no rate yet
    now += 2;
    // 30000000 microjoules more than before are 30 J; over 2 s that is 15 W.
    tree.writeFile(u"sys/class/powercap/intel-rapl:0/energy_uj"_s, "31000000\n");
    EXPECT_DOUBLE_EQ(*reader.read().packagePowerW, 15.0);
}

TEST(SensorReader, AmdDesktopAndTheThermalZoneFallback) {
    FixtureTree tree;
    amdDesktop(tree);
    LinuxSensorReader reader(tree.path(u"sys"_s));
    const ThermalSnapshot s = reader.read();
    // Fractions of a degree are kept: 67250 becomes 67.25.
    EXPECT_EQ(s.cpuTemp, 67.25);
    EXPECT_EQ(s.gpuTemp, 44.0);
    EXPECT_EQ(s.gpuPowerW, 35.0);
    EXPECT_EQ(s.cpuClusterTemps, (ClusterTemperatureList{{u"CCD 1"_s, 58.0}, {u"CCD 2"_s, 61.0}}));
    // The label is used where the driver has one, and the generated name where it does not.
    EXPECT_EQ(s.allFans, (FanList{{u"Fan 0"_s, 0}, {u"CPU Fan"_s, 812}}));
    // The single fan figure is the first fan's, even when that one stands still and another turns.
    EXPECT_EQ(s.fanRPM, 0);

    // With no hwmon entries the thermal zone supplies the processor temperature, and the source
    // label tells the user so.
    FixtureTree zoneOnly;
    zoneOnly.writeFile(u"sys/class/thermal/thermal_zone0/type"_s, "acpitz\n");
    zoneOnly.writeFile(u"sys/class/thermal/thermal_zone0/temp"_s, "39500\n");
    const ThermalSnapshot zone = LinuxSensorReader(zoneOnly.path(u"sys"_s)).read();
    EXPECT_EQ(zone.cpuTemp, 39.5);
    EXPECT_EQ(zone.source, thermalZoneSourceLabel);
}

TEST(SensorReader, AMachineWithoutSensorsGivesTheEmptySnapshot) {
    FixtureTree tree;
    // The class directory exists but is empty, as opposed to missing.
    tree.makeDir(u"sys/class/thermal"_s);
    LinuxSensorReader reader(tree.path(u"sys"_s));
    EXPECT_TRUE(reader.hasNoChannels());
    const ThermalSnapshot s = reader.read();
    EXPECT_FALSE(s.cpuTemp || s.gpuTemp || s.fanRPM || s.packagePowerW);
    EXPECT_EQ(s.source, noSensorsSourceLabel);
    EXPECT_TRUE(s.allFans.isEmpty());
}

TEST(BatteryReader, LaptopOnBattery) {
    FixtureTree tree;
    intelLaptop(tree);
    // The argument selects the language of the texts: false gives English, true gives French.
    const BatterySnapshot b = LinuxBatteryReader(tree.path(u"sys"_s)).read(false);
    EXPECT_TRUE(b.hasBattery);
    // The driver's own capacity figure is used when present; 28.5 of 45.6 Wh would have given
    // about 63 %.
    EXPECT_EQ(b.percent, 50);
    EXPECT_EQ(b.maxCapacitymAh, 4000);     // 45.6 Wh at 11.4 V
    EXPECT_EQ(b.designCapacitymAh, 5000);
    // 28.5 Wh at 11.4 V. The design voltage turns all three energies into mAh.
    EXPECT_EQ(b.currentCapacitymAh, 2500);
    // Full charge against design: 45.6 / 57.
    EXPECT_EQ(b.healthPercent, 80);
    EXPECT_EQ(b.cycleCount, 412);
    EXPECT_EQ(b.isCharging, false);
    // The mains entry exists and says offline.
    EXPECT_EQ(b.onACPower, false);
    EXPECT_EQ(b.timeRemaining, u"3h"_s);    // 28.5 Wh at 9.5 W
    EXPECT_EQ(b.status, u"On battery"_s);
    EXPECT_EQ(b.condition, QString());
}

TEST(BatteryReader, ChargingWithTheDriversEstimateAndNoBattery) {
    FixtureTree tree;
    const QString bat = u"sys/class/power_supply/BAT1/"_s;
    // This driver counts charge in microampere-hours, so no voltage is needed for mAh. It has no
    // capacity file and no present file, and neither absence may hide the battery.
    for (const auto& [file, content] : {std::pair{"type", "Battery"}, {"status", "Charging"}, {"charge_now", "2000000"},
                                        {"charge_full", "4000000"}, {"charge_full_design", "4400000"},
                                        {"time_to_full_now", "5400"}, {"health", "Good"}})
        tree.writeFile(bat + QLatin1StringView(file), QByteArray(content) + '\n');
    const BatterySnapshot b = LinuxBatteryReader(tree.path(u"sys"_s)).read(true);
    // Worked out from the charges, 2000000 of 4000000, as there is no capacity file.
    EXPECT_EQ(b.percent, 50);
    EXPECT_EQ(b.isCharging, true);
    // No mains entry exists in this tree; a charging battery is proof enough of external power.
    EXPECT_EQ(b.onACPower, true);
    // The driver's 5400 seconds are used directly. There is no current to calculate a time from.
    EXPECT_EQ(b.timeRemaining, u"1h30min"_s);
    EXPECT_EQ(b.status, u"En charge"_s);
    EXPECT_EQ(b.condition, u"Bon état"_s);
    // 4000000 / 4400000 is 90.9 %, rounded to the nearest whole percent.
    EXPECT_EQ(b.healthPercent, 91);

    FixtureTree desktop;
    amdDesktop(desktop);
    const BatterySnapshot none = LinuxBatteryReader(desktop.path(u"sys"_s)).read(false);
    EXPECT_FALSE(none.hasBattery);
    EXPECT_EQ(none.status, u"No battery detected"_s);
    // A machine without a battery can only be running on external power, whatever its USB ports
    // say.
    EXPECT_EQ(none.onACPower, true);
    EXPECT_FALSE(none.percent);
}

TEST(BatteryReader, PicksUpABatteryPluggedInOrTakenOutWhileRunning) {
    FixtureTree tree;
    amdDesktop(tree);
    // One reader is kept through the whole test, so it has to look for batteries at each reading
    // and may not remember the result of the first.
    LinuxBatteryReader reader(tree.path(u"sys"_s));
    EXPECT_FALSE(reader.read(false).hasBattery);

    const QString bat = u"sys/class/power_supply/BAT0/"_s;
    for (const auto& [file, content] : {std::pair{"type", "Battery"}, {"present", "1"}, {"status", "Discharging"},
                                        {"capacity", "64"}, {"charge_full", "4000000"}})
        tree.writeFile(bat + QLatin1StringView(file), QByteArray(content) + '\n');
    const BatterySnapshot plugged = reader.read(false);
    EXPECT_TRUE(plugged.hasBattery);
    EXPECT_EQ(plugged.percent, 64);
    // 4000000 microampere-hours; a full charge is enough for the capacity although the current
    // charge is missing.
    EXPECT_EQ(plugged.maxCapacitymAh, 4000);

    tree.writeFile(bat + u"present"_s, "0\n");  // the bay's entry stays, emptied
    EXPECT_FALSE(reader.read(false).hasBattery);
    tree.writeFile(bat + u"present"_s, "1\n");
    EXPECT_TRUE(reader.read(false).hasBattery);
    ASSERT_TRUE(QDir(tree.path(bat)).removeRecursively());  // the driver removes the entry
    const BatterySnapshot gone = reader.read(false);
    EXPECT_FALSE(gone.hasBattery);
    // With the battery gone the state returns to that of a desktop, with nothing left over from
    // the last good reading.
    EXPECT_EQ(gone.onACPower, true);
}

// Drivers differ in what they give: no design voltage (so no capacities in mAh, yet a health
// from the two full figures), and the sign of the discharge current.
struct BatteryDriverCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;
    // An empty value means that the reader must give none; a zero would be a different result.
    std::optional<qint64> healthPercent;
    std::optional<qint64> maxCapacitymAh;
    // An empty string stands for no estimate, as with zero power or a full battery.
    QString timeRemaining;
};
class BatteryDriverTest : public ::testing::TestWithParam<BatteryDriverCase> {};

// Checks the three figures that depend on which files a driver offers. The type file is written
// for all cases and the present file for none.
TEST_P(BatteryDriverTest, HealthAndTimeRemaining) {
    const BatteryDriverCase& c = GetParam();
    FixtureTree tree;
    tree.writeFile(u"sys/class/power_supply/BAT0/type"_s, "Battery\n");
    for (const auto& [file, content] : c.files)
        tree.writeFile(u"sys/class/power_supply/BAT0/"_s + QLatin1StringView(file), QByteArray(content) + '\n');
    const BatterySnapshot b = LinuxBatteryReader(tree.path(u"sys"_s)).read(false);
    ASSERT_TRUE(b.hasBattery);
    EXPECT_EQ(b.healthPercent, c.healthPercent);
    EXPECT_EQ(b.maxCapacitymAh, c.maxCapacitymAh);
    EXPECT_EQ(b.timeRemaining, c.timeRemaining);
}

// The energy cases expect 45.6 / 57 = 80 % and 30 / 10 = 3 h, whatever the sign of the power. The
// charge cases expect 3.6 / 4 = 90 % and 2000000 / 1000000 = 2 h; while charging, the missing part
// counts, (3600000 - 2000000) / 800000 = 2 h. When both families exist, charge gives 75 % where
// energy would give 100. A full figure above the design, 60 against 57, is held at 100 %. A zero
// rate gives no time and avoids a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Drivers, BatteryDriverTest,
    ::testing::Values(
        BatteryDriverCase{"energy_without_design_voltage",
                          {{"status", "Discharging"}, {"energy_now", "30000000"}, {"energy_full", "45600000"},
                           {"energy_full_design", "57000000"}, {"power_now", "10000000"}},
                          80, std::nullopt, u"3h"_s},
        BatteryDriverCase{"negative_power_while_discharging",
                          {{"status", "Discharging"}, {"energy_now", "30000000"}, {"energy_full", "45600000"},
                           {"energy_full_design", "57000000"}, {"power_now", "-10000000"}},
                          80, std::nullopt, u"3h"_s},
        BatteryDriverCase{"negative_current_while_discharging",
                          {{"status", "Discharging"}, {"charge_now", "2000000"}, {"charge_full", "3600000"},
                           {"charge_full_design", "4000000"}, {"current_now", "-1000000"}},
                          90, 3600, u"2h"_s},
        BatteryDriverCase{"positive_current_of_an_older_driver",
                          {{"status", "Discharging"}, {"charge_now", "2000000"}, {"charge_full", "3600000"},
                           {"charge_full_design", "4000000"}, {"current_now", "1000000"}},
                          90, 3600, u"2h"_s},
        BatteryDriverCase{"negative_current_while_charging_counts_to_full",
                          {{"status", "Charging"}, {"charge_now", "2000000"}, {"charge_full", "3600000"},
                           {"charge_full_design", "4000000"}, {"current_now", "-800000"}},
                          90, 3600, u"2h"_s},
        BatteryDriverCase{"charge_family_wins_over_energy",
                          {{"status", "Full"}, {"charge_full", "3000000"}, {"charge_full_design", "4000000"},
                           {"energy_full", "45600000"}, {"energy_full_design", "45600000"}, {"current_now", "0"}},
                          75, 3000, QString()},
        BatteryDriverCase{"worn_past_its_design_is_capped",
                          {{"status", "Discharging"}, {"energy_full", "60000000"}, {"energy_full_design", "57000000"},
                           {"power_now", "0"}},
                          100, std::nullopt, QString()},
        BatteryDriverCase{"no_design_figure_no_health",
                          {{"status", "Unknown"}, {"energy_full", "45600000"}}, std::nullopt, std::nullopt, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the fixture tree and the scripted command answer for the summary reader.
class SummaryTest : public ::testing::Test {
protected:
    FixtureTree tree;
    // Each command with its program first, so a test can check both what was asked and that
    // nothing was asked.
    QList<QStringList> commands;
    // By default the command fails as sudo does without valid credentials; a test that wants drive
    // data replaces this.
    CommandResult answer{1, {}, u"sudo: a password is required"_s};
    // Architecture and kernel release are fixed here too, so the expected texts do not depend on
    // the machine running the tests.
    SummaryRoots roots() const {
        SummaryRoots r;
        r.proc = tree.path(u"proc"_s);
        r.sys = tree.path(u"sys"_s);
        r.etc = tree.path(u"etc"_s);
        r.usrShare = tree.path(u"usr/share"_s);
        r.machine = u"x86_64"_s;
        r.kernelRelease = u"6.1.0-18-amd64"_s;
        return r;
    }
    LinuxHardwareSummaryReader reader() {
        // The runner reads the answer at the moment of the call, so a test may change it after
        // building the reader.
        return LinuxHardwareSummaryReader(roots(), [this](const QString& exe, const QStringList& args, double) {
            commands.append(QStringList{exe} + args);
            return answer;
        });
    }
    // Describes a complete laptop: firmware names, processor layout, memory blocks, graphics and a
    // root volume that sits three layers above its disk. Tests alter single files afterwards.
    void laptop() {
        for (const auto& [file, content] : {std::pair{"sys_vendor", "LENOVO"}, {"product_name", "20XW0055GE"},
                                            {"product_version", "ThinkPad X1 Carbon Gen 9"}, {"bios_version", "N32ET75W (1.51 )"},
                                            {"bios_date", "02/15/2022"}})
            tree.writeFile(u"sys/class/dmi/id/"_s + QLatin1StringView(file), QByteArray(content) + '\n');
        tree.writeFile(u"proc/cpuinfo"_s, "processor\t: 0\nmodel name\t: 11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz\n");
        tree.writeFile(u"sys/devices/system/cpu/online"_s, "0-3\n");
        // Four logical processors share two core ids (0, 0, 1, 1) in one package, which gives 2
        // physical cores and 1 processor.
        for (int cpu = 0; cpu < 4; ++cpu) {
            const QString t = u"sys/devices/system/cpu/cpu"_s + QString::number(cpu) + u"/topology/"_s;
            tree.writeFile(t + u"physical_package_id"_s, "0\n");
            tree.writeFile(t + u"core_id"_s, QByteArray::number(cpu / 2) + '\n');
        }
        tree.writeFile(u"etc/os-release"_s, "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        // The kernel writes this size in hexadecimal without a prefix. Read as decimal it would be
        // about 8 MB and the total would be wrong.
        tree.writeFile(u"sys/devices/system/memory/block_size_bytes"_s, "8000000\n");  // 128 MiB
        // 128 online blocks of 128 MiB are 16 GiB, the installed memory, which is more than
        // MemTotal would show.
        for (int block = 0; block < 128; ++block)
            tree.writeFile(u"sys/devices/system/memory/memory"_s + QString::number(block) + u"/online"_s, "1\n");
        // The id is in capitals here and in small letters in the names list, so the lookup must
        // ignore case.
        tree.writeFile(u"sys/class/drm/card0/device/uevent"_s, "DRIVER=i915\nPCI_ID=8086:9A49\n");
        tree.writeFile(u"sys/class/drm/card0-eDP-1/status"_s, "connected\n");
        // A neighbouring device stands before the right one and another vendor after it, so both
        // the vendor and the device number have to match.
        tree.writeFile(u"usr/share/misc/pci.ids"_s, "8086  Intel Corporation\n\t9a40  Other\n\t9a49  TigerLake-LP GT2 [Iris Xe Graphics]\n"
                                                    "8087  Intel Corporation\n");
        // "/" on an LVM volume inside a LUKS container on the second partition of an NVMe disk.
        tree.writeFile(u"proc/self/mountinfo"_s, "21 1 0:21 / /proc rw - proc proc rw\n28 1 253:1 / / rw - ext4 /dev/mapper/vg-root rw\n");
        tree.makeDir(u"sys/devices/virtual/block/dm-1/slaves"_s);
        tree.makeDir(u"sys/devices/virtual/block/dm-0/slaves"_s);
        tree.makeDir(u"sys/devices/pci0000:00/nvme/nvme0/nvme0n1/nvme0n1p2"_s);
        // The partition file marks this directory as a partition; the whole disk is the directory
        // above it.
        tree.writeFile(u"sys/devices/pci0000:00/nvme/nvme0/nvme0n1/nvme0n1p2/partition"_s, "2\n");
        // The CRYPT prefix is what reveals encryption, and it is on the lower mapping, not on the
        // one mounted as "/".
        tree.writeFile(u"sys/devices/virtual/block/dm-0/dm/uuid"_s, "CRYPT-LUKS2-0123abcd-luks\n");
        tree.writeFile(u"sys/devices/virtual/block/dm-1/dm/uuid"_s, "LVM-xyz\n");
        const QString devices = tree.path(u"sys/devices"_s);
        tree.makeSymlink(u"sys/class/block/dm-1"_s, devices + u"/virtual/block/dm-1"_s);
        tree.makeSymlink(u"sys/class/block/dm-0"_s, devices + u"/virtual/block/dm-0"_s);
        tree.makeSymlink(u"sys/class/block/nvme0n1p2"_s, devices + u"/pci0000:00/nvme/nvme0/nvme0n1/nvme0n1p2"_s);
        tree.makeSymlink(u"sys/class/block/nvme0n1"_s, devices + u"/pci0000:00/nvme/nvme0/nvme0n1"_s);
        // The slaves entries lead from the volume down to the container and from there to the
        // partition; the reader follows them to find both the encryption and the disk.
        tree.makeSymlink(u"sys/devices/virtual/block/dm-1/slaves/dm-0"_s, devices + u"/virtual/block/dm-0"_s);
        tree.makeSymlink(u"sys/devices/virtual/block/dm-0/slaves/nvme0n1p2"_s,
                         devices + u"/pci0000:00/nvme/nvme0/nvme0n1/nvme0n1p2"_s);
        // The entry point of the search: mountinfo gives only the number 253:1 for "/", and this
        // link turns it into a device.
        tree.makeSymlink(u"sys/dev/block/253:1"_s, u"../../devices/virtual/block/dm-1"_s);
    }
};

TEST_F(SummaryTest, LaptopWithAnEncryptedSystemVolume) {
    laptop();
    // A second graphics device, one the PCI names list does not know.
    tree.writeFile(u"sys/class/drm/card1/device/uevent"_s, "DRIVER=amdgpu\nPCI_ID=1002:7340\n");
    answer = {0, uR"({"smart_status":{"passed":true},"nvme_smart_health_information_log":{"percentage_used":3}})"_s, {}};
    auto withSession = reader();
    // Has to come before the reading; without it the reader runs no command at all.
    withSession.setPrivilegedReadsAllowed(true);  // the administrator session is open
    const auto s = withSession.read(false);
    ASSERT_TRUE(s);
    // The vendor's readable version text is the model name, and the short product code goes into
    // the identifier.
    EXPECT_EQ(s->modelName, u"LENOVO ThinkPad X1 Carbon Gen 9"_s);
    EXPECT_EQ(s->modelIdentifier, u"20XW0055GE"_s);
    EXPECT_EQ(s->chip, u"11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz"_s);
    // Cards are joined with a plus sign. The one without a known name is shown by its PCI numbers,
    // so it is not lost.
    EXPECT_EQ(s->graphicsModel, u"Intel Corporation TigerLake-LP GT2 [Iris Xe Graphics] + PCI 1002:7340"_s);
    EXPECT_EQ(s->architecture, u"X86_64"_s);
    EXPECT_EQ(s->processorCount, 1);
    EXPECT_EQ(s->physicalCoreCount, 2);
    EXPECT_EQ(s->logicalCoreCount, 4);
    EXPECT_EQ(s->firmwareVersion, u"N32ET75W (1.51 ) (02/15/2022)"_s);
    EXPECT_EQ(s->memory, u"16 GB"_s);
    EXPECT_EQ(s->serial, QString());  // root-only: absent for a user
    EXPECT_EQ(s->osVersion, u"Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)"_s);
    EXPECT_EQ(s->fileVaultEnabled, true);
    EXPECT_EQ(s->storageHealth, u"SMART verified"_s);
    // NVMe drives report the part of their life already used: 100 - 3.
    EXPECT_EQ(s->storageLifeRemainingPercent, 97);
    EXPECT_FALSE(s->storageLifeIsEstimated);
    // The health of the physical disk under the mappings, asked once without any prompt.
    ASSERT_EQ(commands.size(), 1);
    // The -n option makes sudo fail at once instead of asking for a password, which a background
    // reading could not answer. The device is the whole disk, not the partition or a mapping.
    EXPECT_EQ(commands[0], (QStringList{u"/usr/bin/sudo"_s, u"-n"_s, u"/usr/sbin/smartctl"_s, u"--json"_s, u"-H"_s, u"-A"_s,
                                        u"/dev/nvme0n1"_s}));
}

TEST_F(SummaryTest, WithoutAdministratorRightsOrFirmwareTables) {
    laptop();
    // Replaces the only CRYPT identifier in the chain, so the same layout now counts as
    // unencrypted.
    tree.writeFile(u"sys/devices/virtual/block/dm-0/dm/uuid"_s, "LVM-plain\n");
    // The session is open but sudo still refuses (its credentials expired).
    auto refused = reader();
    refused.setPrivilegedReadsAllowed(true);
    const auto s = refused.read(true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fileVaultEnabled, false);
    EXPECT_EQ(s->storageHealth, u"Non disponible"_s);
    EXPECT_FALSE(s->storageLifeRemainingPercent);
    // A refusal is accepted after one attempt; the rest of the summary is still filled in.
    EXPECT_EQ(commands.size(), 1);

    // Without the session nothing runs, even if sudo would answer.
    commands.clear();
    answer = {0, uR"({"smart_status":{"passed":true}})"_s, {}};
    const auto closed = reader().read(false);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(closed->storageHealth, u"Unavailable"_s);

    FixtureTree vm;  // no DMI, no drm, "/" on a virtual filesystem
    // Device numbers with major 0 belong to no block device, so there is no disk to follow or to
    // ask about.
    vm.writeFile(u"proc/self/mountinfo"_s, "28 1 0:30 / / rw - virtiofs root rw\n");
    SummaryRoots r;
    r.proc = vm.path(u"proc"_s);
    r.sys = vm.path(u"sys"_s);
    r.etc = vm.path(u"etc"_s);
    r.usrShare = vm.path(u"usr"_s);
    r.machine = u"aarch64"_s;
    r.kernelRelease = u"6.18.0"_s;
    int runs = 0;
    const auto bare = LinuxHardwareSummaryReader(r, [&runs](const QString&, const QStringList&, double) {
        ++runs;
        return CommandResult{};
    }).read(false);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->modelName, QString());
    EXPECT_EQ(bare->graphicsModel, QString());
    EXPECT_FALSE(bare->fileVaultEnabled);
    // Without os-release the name falls back to plain Linux with the kernel release.
    EXPECT_EQ(bare->osVersion, u"Linux (6.18.0)"_s);
    EXPECT_EQ(bare->storageHealth, u"Unavailable"_s);
    EXPECT_EQ(runs, 0);
}

TEST(Smartctl, SataWearAttributesAreAnEstimate) {
    // Attribute 231 supplies the remaining life and its 120 is limited to 100; attribute 9 is in
    // the table but must not be taken for wear.
    const StorageHealth h = parseSmartctlJson(
        R"({"smart_status":{"passed":false},"ata_smart_attributes":{"table":[{"id":9,"value":99},{"id":231,"value":120}]}})");
    EXPECT_EQ(h.status, u"FAILED"_s);
    EXPECT_EQ(h.lifePercent, 100);
    EXPECT_TRUE(h.estimated);
    // Drives may report more than 100 % used; the remainder stops at 0 and does not go negative.
    EXPECT_EQ(parseSmartctlJson(R"({"nvme_smart_health_information_log":{"percentage_used":120}})").lifePercent, 0);
    // Output that is not JSON leaves the status empty and raises no error, so the caller can show
    // the drive's health as unavailable.
    EXPECT_TRUE(parseSmartctlJson("not json").status.isEmpty());
}

}  // namespace
