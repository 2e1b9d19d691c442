#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using velmoras::DiagnosticStepResult;
using velmoras::troubleshoot::evaluateStepOutput;

namespace {

enum class Lang { fr, en };

struct EvalCase {
    const char* name;
    QString key;
    QString output;
    int exitCode;
    Lang language;
    DiagnosticStepResult expected;
};

class StepOutputEvaluatorTest : public testing::TestWithParam<EvalCase> {};

TEST_P(StepOutputEvaluatorTest, GradesTheOutput) {
    const EvalCase& c = GetParam();
    const DiagnosticStepResult result = evaluateStepOutput(c.key, c.output, c.exitCode, c.language == Lang::fr);
    EXPECT_EQ(result, c.expected) << result.detail().toStdString();
}

using R = DiagnosticStepResult;

const QString longText = QString(u"é"_s).repeated(150);

INSTANTIATE_TEST_SUITE_P(
    Generic, StepOutputEvaluatorTest,
    testing::Values(
        EvalCase{"failedWithoutOutputAnyKey", u"audio.sound_test"_s, {}, 1, Lang::en, R::error(u"Failed command (code 1)"_s)},
        EvalCase{"failedWithoutOutputNegative", u"no.rule"_s, {}, -9, Lang::fr, R::error(u"Commande échouée (code -9)"_s)},
        EvalCase{"blankOutputIsNotEmpty", u"no.rule"_s, u" \n \n"_s, 1, Lang::en, R::error(u"Error (code 1): "_s)},
        EvalCase{"defaultEmptyOk", u"no.rule"_s, {}, 0, Lang::en, R::ok(u"OK"_s)},
        EvalCase{"defaultFirstHundredCharacters", u"no.rule"_s, longText, 0, Lang::en, R::ok(QString(u"é"_s).repeated(100))},
        EvalCase{"questionMarkerTrimmed", u"audio.issue_type_user"_s, u"USER_AUDIO_ISSUE_TYPE\n"_s, 0, Lang::en,
                 R::ok(u"USER_AUDIO_ISSUE_TYPE"_s)},
        EvalCase{"keyCaseMatters", u"Audio.sound_test"_s, u"nothing"_s, 0, Lang::en, R::ok(u"nothing"_s)},
        EvalCase{"ruleIgnoresExitCode", u"audio.sound_test"_s, u"PLAYED"_s, 2, Lang::en, R::ok(u"Test sound played"_s)}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    AudioNetworkBluetooth, StepOutputEvaluatorTest,
    testing::Values(
        EvalCase{"audioDaemonNotRunning", u"audio.daemon_running"_s, u"NOT_RUNNING"_s, 0, Lang::en,
                 R::problem(u"coreaudiod inactive"_s)},
        EvalCase{"audioDaemonRunningFr", u"audio.daemon_running"_s, u"RUNNING"_s, 0, Lang::fr, R::ok(u"coreaudiod actif"_s)},
        EvalCase{"volume75", u"audio.volume_nonzero"_s, u"VOLUME=75"_s, 0, Lang::en, R::ok(u"Volume: 75%"_s)},
        EvalCase{"volume0", u"audio.volume_nonzero"_s, u"VOLUME=0"_s, 0, Lang::en, R::problem(u"Volume at 0%"_s)},
        EvalCase{"volumeMissing", u"audio.volume_nonzero"_s, u"VOLUME=missing value"_s, 0, Lang::en,
                 R::ok(u"Volume not determined"_s)},
        EvalCase{"mutedTrue", u"audio.not_muted"_s, u"MUTED=true"_s, 0, Lang::fr, R::problem(u"Son coupé (muet)"_s)},
        EvalCase{"mutedFalse", u"audio.not_muted"_s, u"MUTED=false"_s, 0, Lang::en, R::ok(u"Sound activated"_s)},
        EvalCase{"mutedEmpty", u"audio.not_muted"_s, {}, 0, Lang::en, R::ok(u"Mute state not determined"_s)},
        EvalCase{"outputDeviceUnknown", u"audio.output_device"_s, {}, 0, Lang::en, R::ok(u"Output: Unknown output device"_s)},
        EvalCase{"outputDeviceCut", u"audio.output_device"_s, QString(120, u'x'), 0, Lang::en,
                 R::ok(u"Output: "_s + QString(80, u'x'))},
        EvalCase{"noRoute", u"network.default_route"_s, u"NO_ROUTE"_s, 0, Lang::en, R::problem(u"No default network route"_s)},
        EvalCase{"routeIface", u"network.default_route"_s, u"IFACE=en0\nGATEWAY=1.2.3.4"_s, 0, Lang::en,
                 R::ok(u"Active interface: en0"_s)},
        EvalCase{"routeIfaceEmpty", u"network.default_route"_s, u"IFACE="_s, 0, Lang::en,
                 R::ok(u"Active interface: IFACE="_s)},
        EvalCase{"wifiNotWifi", u"network.wifi_powered"_s, u"WIFI_STATE=NOT_WIFI:en5"_s, 0, Lang::en,
                 R::ok(u"Connection via en5 (Ethernet/other)"_s)},
        EvalCase{"wifiUnknown", u"network.wifi_powered"_s, u"WIFI_STATE=UNKNOWN"_s, 0, Lang::en,
                 R::ok(u"Wi-Fi Status: WIFI_STATE=UNKNOWN"_s)},
        EvalCase{"wifiOff", u"network.wifi_powered"_s, u"WIFI_STATE=OFF"_s, 0, Lang::fr, R::problem(u"Wi-Fi désactivé"_s)},
        EvalCase{"ifaceDown", u"network.interface_up"_s, u"IFACE_STATE=DOWN:en0"_s, 0, Lang::en,
                 R::problem(u"Inactive network interface (en0)"_s)},
        EvalCase{"ipNone", u"network.has_ip"_s, u"IP=NONE"_s, 0, Lang::en, R::problem(u"No IP address assigned"_s)},
        EvalCase{"ipPlain", u"network.has_ip"_s, u"10.0.0.2"_s, 0, Lang::en, R::ok(u"IP: 10.0.0.2"_s)},
        EvalCase{"pingFail", u"network.ping_ok"_s, u"PING_FAIL"_s, 0, Lang::en,
                 R::problem(u"No ping response — no internet access"_s)},
        EvalCase{"dnsCantFind", u"network.dns_resolves"_s, u"Address: x\n** server can't find y"_s, 0, Lang::en,
                 R::problem(u"DNS resolution failure"_s)},
        EvalCase{"dnsServersZero", u"network.has_dns"_s, u"DNS_SERVERS=0"_s, 0, Lang::en,
                 R::problem(u"No DNS server configured"_s)},
        EvalCase{"dnsServersTwo", u"network.has_dns"_s, u"DNS_SERVERS=2\nnameserver 1.1.1.1"_s, 0, Lang::en,
                 R::ok(u"DNS servers configured (2)"_s)},
        EvalCase{"speedVeryLow", u"network.speed_test"_s, u"{\"dl_throughput\": 400000, \"ul_throughput\" : 700000}"_s, 0,
                 Lang::en, R::problem(u"Very low throughput — ↓ 0 Mbps ↑ 1 Mbps"_s)},
        EvalCase{"speedOk", u"network.speed_test"_s, u"\"dl_throughput\":400000 \"ul_throughput\":5000000"_s, 0, Lang::fr,
                 R::ok(u"↓ 0 Mbps ↑ 5 Mbps"_s)},
        EvalCase{"speedNoUpload", u"network.speed_test"_s, u"\"dl_throughput\":400000"_s, 0, Lang::en,
                 R::ok(u"\"dl_throughput\":400000"_s)},
        EvalCase{"oneListeningPort", u"network.listening_ports"_s, u"LISTENING_PORTS=1"_s, 0, Lang::en,
                 R::ok(u"1 listening port"_s)},
        EvalCase{"fiftyListeningPorts", u"network.listening_ports"_s, u"LISTENING_PORTS=50"_s, 0, Lang::en,
                 R::ok(u"50 listening ports"_s)},
        EvalCase{"fiftyOneListeningPortsFr", u"network.listening_ports"_s, u"LISTENING_PORTS=51"_s, 0, Lang::fr,
                 R::problem(u"51 ports en écoute — nombre élevé"_s)},
        EvalCase{"btDaemonNotRunningWithPid", u"bluetooth.daemon_running"_s, u"NOT_RUNNING\nBT_DAEMON_PID=0"_s, 0,
                 Lang::en, R::problem(u"bluetoothd inactive"_s)},
        EvalCase{"btPoweredOnOne", u"bluetooth.powered_on"_s, u"1"_s, 0, Lang::en, R::ok(u"Bluetooth module activated"_s)},
        EvalCase{"btNoDevices", u"bluetooth.has_devices"_s, u"BT_DEVICES=NO:0"_s, 0, Lang::en,
                 R::ok(u"No paired device (normal if no BT accessory)"_s)},
        EvalCase{"btVisibilityUnknown", u"bluetooth.discoverable_state"_s, u"BT_DISCOVERABLE=UNKNOWN"_s, 0, Lang::en,
                 R::ok(u"Bluetooth visibility: unknown"_s)}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Applications, StepOutputEvaluatorTest,
    testing::Values(EvalCase{"listed", u"applications.list_available"_s, u"APPS_LIST=OK:12"_s, 0, Lang::en,
                             R::ok(u"Open applications: 12"_s)},
                    EvalCase{"empty", u"applications.list_available"_s, {}, 0, Lang::en,
                             R::problem(u"Application list status not interpretable"_s)}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

TEST(EvaluateDiagnosticStepOutputTest, FollowsTheInterfaceLanguageAtEachCall) {
    auto& settings = velmoras::SettingsStore::standard();
    settings.setString(velmoras::appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(velmoras::evaluateDiagnosticStepOutput(u"audio.sound_test"_s, u"x"_s, 0),
              R::problem(u"Impossible de jouer le son de test"_s));
    settings.setString(velmoras::appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(velmoras::evaluateDiagnosticStepOutput(u"audio.sound_test"_s, u"x"_s, 0),
              R::problem(u"Unable to play test sound"_s));
}

}  // namespace
