/*
 * Checks how the power profile, low-power mode and thermal state are read, without a real bus or
 * the machine's own sysfs. The daemon reader gets a lambda that answers its D-Bus calls.
 * SysfsSystemLoadInfo gets a temporary folder as its sysfs root and a fake profile source, so the
 * tests write small files there and compare what it makes of them.
 */
#include "Velmoras/platform/SystemLoadInfo.h"
#include "tests/support/FakePowerProfiles.h"

#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// Creates the parent folders first, since QFile does not, and replaces what the file held. A
// failed ASSERT leaves only this helper; the calling test goes on.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

struct DaemonCase {
    const char* name;
    std::optional<QVariant> hadess;  // the old name's answer; none: an error reply
    std::optional<QVariant> upower;  // the new name's answer
    std::optional<QString> expected;
};

class PowerProfilesDaemonTest : public ::testing::TestWithParam<DaemonCase> {};

TEST_P(PowerProfilesDaemonTest, ReadsTheActiveProfileProperty) {
    QList<QDBusMessage> calls;
    PowerProfilesDaemon daemon([&](const QDBusMessage& call) {
        calls << call;
        const std::optional<QVariant>& answer = call.service() == u"net.hadess.PowerProfiles"_s ? GetParam().hadess : GetParam().upower;
        if (!answer) return call.createErrorReply(u"org.freedesktop.DBus.Error.ServiceUnknown"_s, u"absent"_s);
        // Properties.Get returns its value inside a variant, hence the QDBusVariant around the
        // case's answer.
        return call.createReply(QVariant::fromValue(QDBusVariant(*answer)));
    });
    EXPECT_EQ(daemon.activeProfile(), GetParam().expected);
    // first() needs a non-empty list. Checking the first call also fixes the order: the old name
    // is asked before the new one.
    ASSERT_FALSE(calls.isEmpty());
    const QDBusMessage& first = calls.first();
    EXPECT_EQ(first.service(), u"net.hadess.PowerProfiles"_s);
    EXPECT_EQ(first.path(), u"/net/hadess/PowerProfiles"_s);
    EXPECT_EQ(first.interface(), u"org.freedesktop.DBus.Properties"_s);
    EXPECT_EQ(first.member(), u"Get"_s);
    EXPECT_EQ(first.arguments(), (QVariantList{u"net.hadess.PowerProfiles"_s, u"ActiveProfile"_s}));
}

// In BlankText the old name answers two spaces, which count as no profile, so the new name's
// performance is the result. NotAText gets the number 7 and then an error, which leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, PowerProfilesDaemonTest,
    ::testing::Values(DaemonCase{"OldName", QVariant(u"power-saver"_s), std::nullopt, u"power-saver"_s},
                      DaemonCase{"NewName", std::nullopt, QVariant(u"balanced"_s), u"balanced"_s},
                      DaemonCase{"NoDaemon", std::nullopt, std::nullopt, std::nullopt},
                      DaemonCase{"NotAText", QVariant(7), std::nullopt, std::nullopt},
                      DaemonCase{"BlankText", QVariant(u"  "_s), QVariant(u"performance"_s), u"performance"_s}),
    [](const auto& info) { return std::string(info.param.name); });

struct LowPowerCase {
    const char* name;
    std::optional<QString> daemon;
    QByteArray acpiProfile;  // empty: no file
    bool expected;
};

class LowPowerTest : public ::testing::TestWithParam<LowPowerCase> {};

TEST_P(LowPowerTest, TheDaemonDecidesElseTheFirmwareProfile) {
    QTemporaryDir sys;
    if (!GetParam().acpiProfile.isEmpty()) write(sys.filePath(u"firmware/acpi/platform_profile"_s), GetParam().acpiProfile);
    const test::FakePowerProfiles profiles(GetParam().daemon);
    const SysfsSystemLoadInfo info(sys.path(), &profiles);
    EXPECT_EQ(info.isLowPowerModeEnabled(), GetParam().expected);
}

// The files end in a newline, which must not spoil the match with low-power. The file counts only
// when the daemon gives no profile: balanced from the daemon beats low-power in the file.
INSTANTIATE_TEST_SUITE_P(
    Modes, LowPowerTest,
    ::testing::Values(LowPowerCase{"DaemonPowerSaver", u"power-saver"_s, "balanced\n", true},
                      LowPowerCase{"DaemonBalancedOverridesFirmware", u"balanced"_s, "low-power\n", false},
                      LowPowerCase{"NoDaemonFirmwareLowPower", std::nullopt, "low-power\n", true},
                      LowPowerCase{"NoDaemonFirmwareQuiet", std::nullopt, "quiet\n", false},
                      LowPowerCase{"NothingAtAll", std::nullopt, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SysfsThermalState, TheWorstTripPointReachedCounts) {
    QTemporaryDir sys;
    const test::FakePowerProfiles none;
    // Made before the files exist and asked again after each change, so it must read sysfs anew
    // each time and take a missing folder as nominal.
    const SysfsSystemLoadInfo info(sys.path(), &none);
    EXPECT_EQ(info.thermalState(), SystemLoadInfo::ThermalState::nominal);
    write(sys.filePath(u"class/thermal/thermal_zone0/temp"_s), "70000\n");
    write(sys.filePath(u"class/thermal/thermal_zone0/trip_point_0_type"_s), "passive\n");
    write(sys.filePath(u"class/thermal/thermal_zone0/trip_point_0_temp"_s), "80000\n");
    write(sys.filePath(u"class/thermal/thermal_zone0/trip_point_1_type"_s), "critical\n");
    write(sys.filePath(u"class/thermal/thermal_zone0/trip_point_1_temp"_s), "100000\n");
    EXPECT_EQ(info.thermalState(), SystemLoadInfo::ThermalState::nominal);
    // 85000 is past the passive point at 80000 but below the critical one at 100000, hence
    // serious; 70000 reached neither.
    write(sys.filePath(u"class/thermal/thermal_zone0/temp"_s), "85000\n");
    EXPECT_EQ(info.thermalState(), SystemLoadInfo::ThermalState::serious);
    // The second zone is past its hot point, 120000 against 110000, and that outweighs the serious
    // state of the first.
    write(sys.filePath(u"class/thermal/thermal_zone1/temp"_s), "120000\n");
    write(sys.filePath(u"class/thermal/thermal_zone1/trip_point_0_type"_s), "hot\n");
    write(sys.filePath(u"class/thermal/thermal_zone1/trip_point_0_temp"_s), "110000\n");
    EXPECT_EQ(info.thermalState(), SystemLoadInfo::ThermalState::critical);
    EXPECT_GE(info.activeProcessorCount(), 1);
}

}  // namespace
}  // namespace velmoras
