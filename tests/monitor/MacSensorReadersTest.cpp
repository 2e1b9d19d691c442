// The macOS sensor readers, on outputs in the formats of the system's tools and of the metrics
// sampler, with a scripted Mach host for the kernel and controller calls.
#include "tests/support/ByteFixtures.h"
#include "tests/support/FakeMachHost.h"
#include "Velmoras/monitor/engine/MacPowermetricsReader.h"
#include "Velmoras/monitor/engine/MacSMCReader.h"
#include "Velmoras/monitor/engine/MacSamplerReader.h"
#include "Velmoras/monitor/engine/MacSensorToolReaders.h"
#include "Velmoras/monitor/engine/MacStorageHealth.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::monitor::mac;
using namespace Qt::StringLiterals;

namespace {

// Answers commands by their program and arguments joined with spaces; records every call.
struct ScriptedRunner {
    // Keys must match the whole joined command line, so an option added or reordered in a reader
    // turns its answer into "no output" in these tests.
    QHash<QString, QString> answers;
    QStringList calls;
    CommandRunner runner() {
        // The callback holds a pointer to this object, so the ScriptedRunner must outlive what it
        // is given to. In return, answers can be replaced between two reads. The stderr flag and
        // the timeout are ignored here.
        return [this](const QString& program, const QStringList& arguments, bool, double) -> std::optional<QString> {
            const QString line = program + u' ' + arguments.join(u' ');
            // The call is recorded before the lookup, so commands without an answer count too. The
            // registry test relies on this to count its six attempts.
            calls.append(line);
            const auto it = answers.constFind(line);
            if (it == answers.cend()) return std::nullopt;
            return *it;
        };
    }
};

// ---- value parsers --------------------------------------------------------------------------

struct RPMCase {
    const char* name;
    const char* text;
    // nullopt means that the text must be refused, which differs from a fan reported at 0.
    std::optional<qint64> rpm;
};
class ParseRPM : public testing::TestWithParam<RPMCase> {};
TEST_P(ParseRPM, ReadsSpeedsWithAnySeparator) {
    EXPECT_EQ(parseRPM(QString::fromUtf8(GetParam().text)), GetParam().rpm);
}
// A comma or a dot followed by three digits groups thousands, so "1,299" and "1.299" both give
// 1299 and not 1. The unit is taken in full upper or full lower case: "1200 Rpm" gives nothing,
// while a bare number passes. In "Fan 0 speed: 2150 RPM" the number beside the unit must win over
// the fan index 0.
INSTANTIATE_TEST_SUITE_P(Texts, ParseRPM,
                         testing::Values(RPMCase{"comma_thousands", "1,299 RPM", 1299},
                                         RPMCase{"dot_thousands_lower", "1.299 rpm", 1299},
                                         RPMCase{"bare", "2150", 2150},
                                         RPMCase{"mixed_case_unit", "1200 Rpm", std::nullopt},
                                         RPMCase{"labelled", "Fan 0 speed: 2150 RPM", 2150},
                                         RPMCase{"empty", "  ", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SensorValueParsers, IntegersLabelsAndFanLines) {
    // Numbers and texts take different paths: the double 2.9 is cut to 2, while the text "2.5" is
    // rounded to 3 and "-2.5" to -3, halves going away from zero.
    EXPECT_EQ(integerValue(QVariant(2.9)), 2);
    EXPECT_EQ(integerValue(QVariant(u"2.5"_s)), 3);
    EXPECT_EQ(integerValue(QVariant(u"-2.5"_s)), -3);
    EXPECT_EQ(integerValue(QVariant(u"12 rpm"_s)), 12);
    // A boolean is refused although QVariant could turn it into 1; otherwise a JSON flag would
    // read as a measurement.
    EXPECT_EQ(integerValue(QVariant(true)), std::nullopt);
    // 1e30 lies far beyond the range of qint64 (about 9.2e18), and converting it would be
    // undefined, so it has to give no value.
    EXPECT_EQ(integerValue(QVariant(1e30)), std::nullopt);
    EXPECT_EQ(numericValue(QVariant(u"12,5%"_s)), 12.5);
    // The keys are tried in the order given and unusable values are passed over: the boolean under
    // "a" and the text under "b" are skipped, so "c" answers with 7.
    EXPECT_EQ(firstNumericValue(QVariantMap{{u"a"_s, true}, {u"b"_s, u"x"_s}, {u"c"_s, 7}}, {u"a"_s, u"b"_s, u"c"_s}), 7.0);

    // A controller key such as F0Ac yields its fan index, a text label is kept up to its separator
    // and gets capitals, and a line about something other than a fan gives no label.
    EXPECT_EQ(normalizeFanLabel(u"F0Ac 1200"_s), u"Fan 0"_s);
    EXPECT_EQ(normalizeFanLabel(u"Exhaust Fan: 1800 rpm"_s), u"Exhaust Fan"_s);
    EXPECT_EQ(normalizeFanLabel(u"left FAN at 1200 rpm"_s), u"Left Fan"_s);
    EXPECT_EQ(normalizeFanLabel(u"CPU die temperature: 45 C"_s), std::nullopt);

    // Duplicates are found after the label is normalised, so "Left fan" and "left fan" at 1200
    // count once. The temperature line is dropped. The line without a name takes its number from
    // the fans kept so far, one here, hence "Fan 1".
    EXPECT_EQ(parseFanLines(u"Left fan: 1200 rpm\nleft fan: 1200 rpm\nCPU die temperature: 44 C\n1500 rpm\n"_s),
              (FanList{{u"Left Fan"_s, 1200}, {u"Fan 1"_s, 1500}}));
    // A gap of 0.04 degrees counts as equal and one of 0.06 as a change, so the tolerance must
    // stay between the two.
    EXPECT_TRUE(clusterTemperaturesEqual({{u"P"_s, 45.00}}, {{u"P"_s, 45.04}}));
    EXPECT_FALSE(clusterTemperaturesEqual({{u"P"_s, 45.00}}, {{u"P"_s, 45.06}}));
}

// ---- metrics sampler ------------------------------------------------------------------------

TEST(SamplerOutput, PicksTheBestObjectAmongBannersAndLines) {
    // The first line is not JSON and has to be skipped without giving up on the object that
    // follows it.
    const auto banner = parseSamplerOutput(u"macmon 0.5 starting\n{\"temp\":{\"cpu_temp_avg\":55.5,\"gpu_temp_avg\":44}}\n"_s);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->cpuTemp, 55.5);
    EXPECT_EQ(banner->gpuTemp, 44.0);
    EXPECT_EQ(banner->source, samplerSourceLabel);

    // Scores 32 then 3: the first object is the root.
    const auto best = parseSamplerOutput(
        u"{\"temp\":{\"cpu_temp_avg\":50,\"gpu_temp_avg\":40}}\n{\"power\":{\"cpu_w\":2}}\n"_s);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->cpuTemp, 50.0);
    // Objects are chosen, not merged: the 2 W of the losing object must not leak into the result.
    EXPECT_FALSE(best->cpuPowerW);
    // Equal scores: the later object wins.
    const auto later = parseSamplerOutput(u"{\"power\":{\"cpu_w\":1}}\n{\"power\":{\"cpu_w\":3}}\n"_s);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->cpuPowerW, 3.0);

    // Whole-document fallback, pretty-printed over several lines.
    const auto pretty = parseSamplerOutput(u"{\n \"thermal\": {\"gpu_temp\": 61}\n}\n"_s);
    // No line of this text is a complete object by itself, so a result here shows that the text
    // was parsed as a whole. It also covers "thermal" as a container in place of "temp".
    ASSERT_TRUE(pretty);
    EXPECT_EQ(pretty->gpuTemp, 61.0);
    // A pressure level without a temperature, fan or power figure does not make a snapshot.
    EXPECT_FALSE(parseSamplerOutput(u"{\"thermal_pressure\":\"Nominal\"}"_s));
    EXPECT_FALSE(parseSamplerOutput(u"not json"_s));
}

TEST(SamplerOutput, FragmentSearchClustersFansAndPowers) {
    // The raw string spans several lines, and its line breaks are replaced by spaces so that the
    // object sits on one line and takes the line-by-line path.
    const auto s = parseSamplerOutput(QString::fromUtf8(R"({"temp":{"cpu_temp":200,"gpu_fan_temp":50,
        "sensors":[{"name":"GPU Die","temp":0,"value":47}],"p_core_temp":48},
        "fans":[{"name":"Left","rpm":1200.7},{"rpm":1300},1500,true],
        "power":{"cpu_w":1.5,"total":9},"gpu_power":2.5,"thermal_pressure":" Heavy "})").replace(u'\n', u' '));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cpuTemp, 48.0);  // 200 rejected, then found by its name fragments
    EXPECT_EQ(s->gpuTemp, 47.0);  // gpu_fan_temp is excluded by "fan"; the labelled sensor answers
    // p_core_temp served as the processor temperature above, but it is not taken as a cluster
    // figure.
    EXPECT_TRUE(s->cpuClusterTemps.isEmpty());
    // Fan entries may be objects or bare numbers. 1200.7 is cut to 1200, the two entries without a
    // name are numbered 1 and 2, and the boolean is skipped instead of being read as a speed of 1.
    EXPECT_EQ(s->allFans, (FanList{{u"Left"_s, 1200}, {u"Fan 1"_s, 1300}, {u"Fan 2"_s, 1500}}));
    // The single speed is that of the first fan in the list.
    EXPECT_EQ(s->fanRPM, 1200);
    EXPECT_EQ(s->cpuPowerW, 1.5);
    // Powers are looked for both inside the "power" object and at the root: gpu_power stands
    // outside it, while the package figure comes from "total" inside it.
    EXPECT_EQ(s->gpuPowerW, 2.5);
    EXPECT_EQ(s->packagePowerW, 9.0);
    EXPECT_EQ(s->thermalPressure, u"Heavy"_s);

    // A scalar cluster key wins over the array of the same label; the array's implausible values
    // are left out of its mean.
    const auto clusters = parseSamplerOutput(QString::fromUtf8(
        R"({"temp":{"cpu_temp_avg":50,"cpu_temp_p_cores":[60,62,500],"cpu_temp_e_cores_avg":40,"cpu_temp_e_cores":[90]}})"));
    ASSERT_TRUE(clusters);
    // The P-cores mean is (60 + 62) / 2 = 61, because 500 is left out of both the sum and the
    // count. For the E-cores the scalar 40 hides the array's 90. The list is compared in order,
    // E-cores first.
    EXPECT_EQ(clusters->cpuClusterTemps, (ClusterTemperatureList{{u"E-cores"_s, 40.0}, {u"P-cores"_s, 61.0}}));

    // A stopped fan is a valid reading, unlike a temperature of 0, so 0 must not be treated as
    // missing. A fan found through a plain key takes that key as its label.
    const auto zero = parseSamplerOutput(u"{\"fan_rpm\":0}"_s);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->fanRPM, 0);
    EXPECT_EQ(zero->allFans, (FanList{{u"fan_rpm"_s, 0}}));
}

TEST(SamplerOutput, ReadsOnlyAnInstalledTool) {
    ScriptedRunner run;
    // The reader's arguments are part of the expectation: with other options the runner would have
    // no answer and the read would fail.
    run.answers.insert(u"/tools/macmon pipe -s 1 -i 500"_s, u"{\"temp\":{\"cpu_temp\":50}}"_s);
    // Without a resolved path the reader must stop before the runner, which the empty call list
    // confirms.
    EXPECT_FALSE(readSamplerSnapshot([] { return std::nullopt; }, run.runner()));
    EXPECT_TRUE(run.calls.isEmpty());
    const auto s = readSamplerSnapshot([] { return u"/tools/macmon"_s; }, run.runner());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cpuTemp, 50.0);
}

// ---- powermetrics ---------------------------------------------------------------------------

TEST(PowermetricsOutput, FiguresUnitsAndPressure) {
    const auto s = parsePowermetricsOutput(
        u"**** SMC sensors ****\nCPU die temperature: 45,3 C\nGPU die temperature: 0.0 C\nFan: 1800 rpm\n"
        "CPU Power: 1234 mW\nGPU Power: 350 mW\nCombined Power (CPU + GPU + ANE): 2000 mW\n"
        "Current pressure level: Thermal Pressure: HEAVY\n"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cpuTemp, 45.3);
    EXPECT_FALSE(s->gpuTemp);  // found (0.0) but not plausible
    EXPECT_EQ(s->fanRPM, 1800);
    // Milliwatts are converted to watts: 1234 mW becomes 1.234.
    EXPECT_DOUBLE_EQ(*s->cpuPowerW, 1.234);
    EXPECT_DOUBLE_EQ(*s->gpuPowerW, 0.35);  // the printed unit decides: 350 mW is not 350 W
    EXPECT_EQ(s->packagePowerW, 2.0);
    // Both prefixes, "Current pressure level:" and "Thermal Pressure:", are removed, and the
    // capitals are brought to the form "Heavy".
    EXPECT_EQ(s->thermalPressure, u"Heavy"_s);
    EXPECT_EQ(s->source, u"powermetrics"_s);
    EXPECT_TRUE(s->cpuClusterTemps.isEmpty());
    // Without a unit, figures above 500 are milliwatts and the others watts.
    const auto bare = parsePowermetricsOutput(u"CPU Power: 900\nANE Power: 350\nGPU Power: 4.5 W\n"_s);
    ASSERT_TRUE(bare);
    EXPECT_DOUBLE_EQ(*bare->cpuPowerW, 0.9);
    // 350 stays as printed because it is below the limit, whereas 900 on the line before it was
    // divided by 1000.
    EXPECT_EQ(bare->anePowerW, 350.0);
    EXPECT_EQ(bare->gpuPowerW, 4.5);
    // Neither a pressure level nor a "Package Power" line is enough by itself to make a snapshot.
    EXPECT_FALSE(parsePowermetricsOutput(u"Current pressure level: Thermal pressure: Nominal\n"_s));
    EXPECT_FALSE(parsePowermetricsOutput(u"Package Power: 900 mW\n"_s));
}

TEST(PowermetricsReader, BacksOffTwentySecondsAfterARefusedRound) {
    // The reader takes its time from this variable through the clock callback, so the test moves
    // past the waiting period without sleeping.
    double now = 1000;
    QStringList sets;
    QString answer = u"sudo: a password is required"_s;
    PowermetricsReader reader(
        [&](const QString& program, const QStringList& arguments, bool stderrToo, double timeout) {
            // These checks run inside the callback, so they cover each command the reader starts.
            // With -n, sudo fails at once instead of waiting for a password.
            EXPECT_EQ(program, u"/usr/bin/sudo"_s);
            EXPECT_EQ(arguments.first(), u"-n"_s);
            EXPECT_TRUE(stderrToo);
            EXPECT_EQ(timeout, 5.0);
            // The fourth argument is the list of samplers; recording it shows which attempts were
            // made and in what order.
            sets.append(arguments.at(3));
            return std::optional<QString>(answer);
        },
        [&] { return now; });
    EXPECT_FALSE(reader.read(true));
    // A refusal does not end the round: read(true) goes through its three sampler sets, and the
    // gate closes after that.
    EXPECT_EQ(sets, (QStringList{u"smc,thermal"_s, u"smc"_s, u"thermal"_s}));
    // The clock is now at 1019, still inside the twenty seconds that follow the refusal at 1000.
    // The later step of 1.5 brings it to 1020.5, just past them.
    now += 19;
    EXPECT_FALSE(reader.read(true));
    EXPECT_EQ(sets.size(), 3);  // gate closed: sudo not started
    now += 1.5;
    answer = u"CPU die temperature: 51 C\n"_s;
    const auto s = reader.read(false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cpuTemp, 51.0);
    EXPECT_EQ(sets.last(), u"thermal,cpu_power,gpu_power,ane_power"_s);
    // An accepted output reopens the gate even when it yields nothing.
    answer = u"nothing useful"_s;
    EXPECT_FALSE(reader.read(false));
    EXPECT_FALSE(reader.read(false));
    // Three attempts in the refused round, one for the accepted read and two for the empty ones
    // make 6. A gate closed by the first empty output would have left 5.
    EXPECT_EQ(sets.size(), 6);
}

// ---- system management controller and registry ---------------------------------------------

using velmoras::test::bytes;

TEST(SMC, KeyCodesAndDecoders) {
    // The characters are packed with the first one in the highest byte: T, C, 0 and P are 0x54,
    // 0x43, 0x30 and 0x50. A shorter key is not padded, so "TC0" gives three bytes, and an empty
    // one gives 0.
    EXPECT_EQ(smcKeyCode(u"TC0P"_s), 0x54433050u);
    EXPECT_EQ(smcKeyCode(u"TC0"_s), 0x544330u);
    EXPECT_EQ(smcKeyCode(QString()), 0u);
    const QByteArray block = smcRequestBlock(0x54433050u, 2, 5);
    // The size and the position of the last argument are fixed by the block's binary layout; a
    // change in field order or padding would move the 5 away from byte 39.
    ASSERT_EQ(block.size(), 76);
    EXPECT_EQ(block.at(39), 5);
    // sp78 is a signed fixed-point number with 8 fraction bits: 0x2D80 is 11648, and 11648 / 256 =
    // 45.5. With the sign kept, 0xFF00 is -256 / 256 = -1, and the decoder returns it as it is.
    EXPECT_EQ(decodeSMCTemperature(bytes({0x2D, 0x80}), u"sp78"_s), 45.5);
    EXPECT_EQ(decodeSMCTemperature(bytes({0xFF, 0x00}), u"sp78"_s), -1.0);
    // The four bytes form a big-endian float: 0x42340000 is 1.40625 x 32 = 45. Reading them in the
    // host's order on a little-endian machine would give nonsense.
    EXPECT_EQ(decodeSMCTemperature(bytes({0x42, 0x34, 0x00, 0x00}), u"flt "_s), 45.0);
    // One byte is too short for this type and must give nothing instead of reading past the end.
    EXPECT_EQ(decodeSMCTemperature(bytes({0x2D}), u"sp78"_s), std::nullopt);
    // fpe2 has 2 fraction bits: 0x1F40 is 8000, and 8000 / 4 = 2000.
    EXPECT_EQ(decodeSMCFanSpeed(bytes({0x1F, 0x40}), u"fpe2"_s), 2000);
    // For an unknown type the two bytes are tried as a plain big-endian number: 150 gives nothing,
    // while 0x04B0 gives 1200.
    EXPECT_EQ(decodeSMCFanSpeed(bytes({0x00, 150}), u"xxxx"_s), std::nullopt);
    EXPECT_EQ(decodeSMCFanSpeed(bytes({0x04, 0xB0}), u"xxxx"_s), 1200);
    EXPECT_EQ(decodeSMCFanSpeed(bytes({0x10}), u"ui8 "_s), std::nullopt);
}

TEST(SMC, FirstPlausibleKeyAndFanCount) {
    test::FakeMachHost host;
    host.smcKeys.insert(u"TC0P"_s, {"sp78", bytes({0x00, 0x00})});  // 0: rejected
    host.smcKeys.insert(u"TC0D"_s, {"sp78", bytes({0x34, 0x00})});  // 52
    // The zero under TC0P must not end the search; the next usable key answers with 0x3400 / 256 =
    // 52.
    EXPECT_EQ(readFirstSMCTemperature(host, smcProcessorTemperatureKeys), 52.0);
    EXPECT_EQ(readFirstSMCTemperature(host, smcGraphicsTemperatureKeys), std::nullopt);

    host.smcKeys.insert(u"F0Ac"_s, {"fpe2", bytes({0x1F, 0x40})});
    host.smcKeys.insert(u"F1Ac"_s, {"fpe2", bytes({0x12, 0xC0})});
    // F1Ac is readable here, yet a count of 0 or 12 is not believed and the reader falls back to
    // fan 0 alone. With a count of 2, the second fan appears at 0x12C0 / 4 = 1200.
    for (const int count : {0, 12}) {
        host.smcKeys.insert(u"FNum"_s, {"ui8 ", bytes({count})});
        EXPECT_EQ(readSMCFans(host), (FanList{{u"Fan 0"_s, 2000}})) << count;
    }
    host.smcKeys.insert(u"FNum"_s, {"ui8 ", bytes({2})});
    EXPECT_EQ(readSMCFans(host), (FanList{{u"Fan 0"_s, 2000}, {u"Fan 1"_s, 1200}}));
    host.smcKeys.remove(u"F0Ac"_s);
    EXPECT_EQ(readSMCFans(host), (FanList{{u"Fan 1"_s, 1200}}));  // names keep their index

    test::FakeMachHost none;
    EXPECT_TRUE(readSMCFans(none).isEmpty());
}

TEST(SMC, RegistryGraphicsTemperature) {
    ScriptedRunner run;
    const QString intel = u"/usr/sbin/ioreg -r -l -w 0 -c IntelAccelerator"_s;
    run.answers.insert(intel, u"| \"Temperature\" = 4550\n"_s);
    // A figure too large for degrees is taken as hundredths: 4550 becomes 45.5. The same rule
    // turns 200 into 2.0, which is still accepted.
    EXPECT_EQ(readRegistryGPUTemperature(run.runner()), 45.5);
    run.answers.insert(intel, u"| \"Temperature\" = 200\n"_s);
    EXPECT_EQ(readRegistryGPUTemperature(run.runner()), 2.0);
    // A listed key that comes earlier in the list wins over one earlier in the text; an
    // implausible first value moves on to the next class.
    run.answers.insert(intel, u"\"Temperature\" = 40 \"GPU Die Temperature\" = 190000\n"_s);
    run.answers.insert(u"/usr/sbin/ioreg -r -l -w 0 -c IOPlatformExpertDevice"_s, u"\"TG0D\" = 61\n"_s);
    // Reading the first key in the text would have given 40. "GPU Die Temperature" is preferred,
    // but its 190000 is out of range even as hundredths (1900), so the platform class answers.
    EXPECT_EQ(readRegistryGPUTemperature(run.runner()), 61.0);
    ScriptedRunner empty;
    EXPECT_EQ(readRegistryGPUTemperature(empty.runner()), std::nullopt);
    // One command is run for each registry class, and six without an answer exhaust the list.
    EXPECT_EQ(empty.calls.size(), 6);
}

// ---- iStats ---------------------------------------------------------------------------------

TEST(SensorTool, FanReportAndItsFallbacks) {
    const ToolResolver tool = [] { return u"/tools/istats"_s; };
    ScriptedRunner run;
    run.answers.insert(u"/tools/istats fan speed --value-only"_s, u"1200\n1800\n"_s);
    FanReading report = readSensorToolFanReport(tool, run.runner());
    EXPECT_EQ(report.firstSpeed, 1200);
    // Value-only output carries no labels, so the fans are numbered from 0 in the order of the
    // lines.
    EXPECT_EQ(report.fans, (FanList{{u"Fan 0"_s, 1200}, {u"Fan 1"_s, 1800}}));

    run.answers.insert(u"/tools/istats fan speed --value-only"_s, u"no fans\n"_s);
    run.answers.insert(u"/tools/istats fan --no-graphs"_s,
                       u"Total fans in system: 2\nFan 0 speed: 2150 RPM\nFan 0 speed: 2150 RPM\n"
                       "Fan 0 speed: 2200 RPM\n1900 RPM\n"_s);
    report = readSensorToolFanReport(tool, run.runner());
    // A repeat is dropped when both label and speed match, so Fan 0 at 2200 stays beside Fan 0 at
    // 2150. The line with the total is not a fan, and a speed without a label becomes plain "Fan".
    EXPECT_EQ(report.fans, (FanList{{u"Fan 0"_s, 2150}, {u"Fan 0"_s, 2200}, {u"Fan"_s, 1900}}));
    EXPECT_EQ(report.firstSpeed, 2150);
    // The search stops at the first command that yields fans, so the full report is not requested.
    EXPECT_FALSE(run.calls.contains(u"/tools/istats all --no-graphs"_s));

    EXPECT_TRUE(readSensorToolFanReport([] { return std::nullopt; }, run.runner()).fans.isEmpty());
    // Without the tool the report is merely empty, but the plain fan list is nullopt, so its
    // caller can tell "no tool" from "no fans".
    EXPECT_FALSE(readSensorToolFans([] { return std::nullopt; }, run.runner()));
}

TEST(SensorTool, Temperatures) {
    // A value-only 0 is discarded; the full report's processor line is used.
    auto t = sensorToolTemperaturesFrom(u"0.0"_s, u"CPU temp: 61.5°C\nGPU temp: 150°C\nRadeon temp: 55 C\n"_s);
    EXPECT_EQ(t.cpu, 61.5);
    // 150 is out of range, and the Radeon line after it, although plausible, is not tried.
    EXPECT_FALSE(t.gpu);  // the first parsed graphics value decides
    t = sensorToolTemperaturesFrom(u"48.25\n"_s, u"CPU temp: 61.5°C\nGraphics card temperature: 51,5\n"_s);
    // A usable value-only figure wins over the processor line of the full report (48.25, not
    // 61.5), while the graphics figure still comes from that report.
    EXPECT_EQ(t.cpu, 48.25);
    EXPECT_EQ(t.gpu, 51.5);
    t = sensorToolTemperaturesFrom(u"48"_s, std::nullopt);
    EXPECT_EQ(t.cpu, 48.0);
    EXPECT_FALSE(t.gpu);
}

// ---- storage health -------------------------------------------------------------------------

QString plist(const QString& body) {
    // The body goes straight into the top-level dictionary, so it must consist of complete key and
    // value pairs.
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"_s + body + u"</dict></plist>"_s;
}

struct StorageCase {
    const char* name;
    QString info, list, nvme;
    QString english;
    QString french;
    // nullopt means that no report gave a wear figure, which is not the same as 0 percent left.
    std::optional<qint64> life;
};
class StorageHealthReports : public testing::TestWithParam<StorageCase> {};
// The reports are evaluated once in each language, since the text is chosen while they are read; a
// vendor's own word must come out the same in both.
TEST_P(StorageHealthReports, TextAndRemainingLife) {
    const StorageCase& c = GetParam();
    const StorageHealth en = storageHealthFromReports(c.info, c.list, c.nvme, false);
    EXPECT_EQ(en.text, c.english);
    EXPECT_EQ(en.lifeRemainingPercent, c.life);
    EXPECT_EQ(storageHealthFromReports(c.info, c.list, c.nvme, true).text, c.french);
}
// Remaining life is 100 minus the used share: 3 gives 97, and 120 is held at 0 instead of -20. A
// life figure printed in the NVMe text (91) wins over the one in the property list (80). The wear
// message appears where there is no SMART status; with "Verified" and 4 percent used, the text
// stays "SMART verified".
INSTANTIATE_TEST_SUITE_P(
    Reports, StorageHealthReports,
    testing::Values(
        StorageCase{"verified_in_list", {}, plist(u"<key>SMARTStatus</key><string>Verified</string>"_s), {},
                    u"SMART verified"_s, u"SMART vérifié"_s, std::nullopt},
        StorageCase{"not_supported_in_text", u"   SMART Status:              Not Supported\n"_s, {}, {},
                    u"SMART not supported"_s, u"SMART non pris en charge"_s, std::nullopt},
        StorageCase{"failing", u"SMART Status: Failing\n"_s, {}, {}, u"SMART warning"_s, u"SMART en alerte"_s,
                    std::nullopt},
        StorageCase{"nvme_used", {}, {}, u"Apple SSD:\n  Percentage Used: 3%\n"_s, u"NVMe wear detected"_s,
                    u"Usure NVMe détectée"_s, 97},
        StorageCase{"text_life_wins",
                    {},
                    plist(u"<key>SMARTDeviceSpecificKeysMayVaryNotGuaranteed</key><dict><key>LIFE_REMAINING</key>"
                          "<integer>80</integer></dict>"_s),
                    u"Life Remaining: 91%\n"_s, u"NVMe wear detected"_s, u"Usure NVMe détectée"_s, 91},
        StorageCase{"normalised_vendor_key",
                    {},
                    plist(u"<key>SMARTStatus</key><string>Verified</string>"
                          "<key>SMARTDeviceSpecificKeysMayVaryNotGuaranteed</key><dict><key>Percentage Used</key>"
                          "<integer>4</integer></dict>"_s),
                    {}, u"SMART verified"_s, u"SMART vérifié"_s, 96},
        StorageCase{"used_over_100", {}, {}, u"percentage_used: 120%\nPercentage used: 120%\n"_s,
                    u"NVMe wear detected"_s, u"Usure NVMe détectée"_s, 0},
        StorageCase{"nothing", u"Device Node: /dev/disk0\n"_s, u"garbage"_s, {}, u"Unavailable"_s,
                    u"Non disponible"_s, std::nullopt},
        StorageCase{"vendor_word", u"SMART Status: Degraded-X\n"_s, {}, {}, u"Degraded-X"_s, u"Degraded-X"_s,
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StorageHealthReader, RunsTheThreeReports) {
    ScriptedRunner run;
    // The plain "info disk0" command is deliberately left without an answer: one failed report
    // must not stop the other two from being run and used.
    run.answers.insert(u"/usr/sbin/diskutil info -plist disk0"_s,
                       plist(u"<key>SMARTStatus</key><string>Verified</string>"_s));
    run.answers.insert(u"/usr/sbin/system_profiler SPNVMeDataType"_s, u"Percentage Used: 10%\n"_s);
    const StorageHealth health = readStorageHealth(run.runner(), false);
    EXPECT_EQ(health.text, u"SMART verified"_s);
    EXPECT_EQ(health.lifeRemainingPercent, 90);
    EXPECT_EQ(run.calls, (QStringList{u"/usr/sbin/diskutil info disk0"_s, u"/usr/sbin/diskutil info -plist disk0"_s,
                                      u"/usr/sbin/system_profiler SPNVMeDataType"_s}));
}

}  // namespace
