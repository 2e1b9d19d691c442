/*
 * Feeds recorded probe outputs to the evaluator and compares both the verdict (ok, problem or
 * error) and the exact wording shown to the user. The tables of cases all run through one
 * parameterized test, which calls evaluateStepOutput with the language passed as a flag. Two plain
 * tests follow: one checks that the listed keys have rules, the other that
 * evaluateDiagnosticStepOutput takes its language from the settings. Since wording is compared in
 * full, changing a message in the evaluator means changing its case here too.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using velmoras::DiagnosticStepResult;
using velmoras::troubleshoot::evaluateStepOutput;

namespace {

// Only fr is compared against when a case runs, so a language added here would be graded in
// English until the call in the test is extended.
enum class Lang { fr, en };

struct EvalCase {
    // Forms the end of the test's name: letters, digits and underscores only, and unique within
    // its own suite. Two suites may use the same name because the suite's prefix tells them apart.
    const char* name;
    QString key;
    // Written as {} where the probe printed nothing. That is not the same as blank text: spaces
    // and line breaks alone count as output, as blankOutputIsNotEmpty shows.
    QString output;
    // May be negative; failedWithoutOutputNegative expects -9 to appear with its sign in the
    // message.
    int exitCode;
    Lang language;
    // Verdict and detail text together, so a right verdict with the wrong wording still fails.
    DiagnosticStepResult expected;
};

class StepOutputEvaluatorTest : public testing::TestWithParam<EvalCase> {};

// One body serves every suite below; a new case needs only a row in a table. The detail is printed
// on failure because it usually shows which branch of a rule was taken.
TEST_P(StepOutputEvaluatorTest, GradesTheOutput) {
    const EvalCase& c = GetParam();
    const DiagnosticStepResult result = evaluateStepOutput(c.key, c.output, c.exitCode, c.language == Lang::fr);
    EXPECT_EQ(result, c.expected) << result.detail().toStdString();
}

using R = DiagnosticStepResult;

// Longer than the 100 characters that the default grading keeps. Each é is one QChar but two bytes
// in UTF-8, so a cut made by bytes would leave 50 of them and fail the case.
const QString longText = QString(u"é"_s).repeated(150);

// Behaviour outside the single rules. Empty output with a non-zero code is an error whatever the
// key, even for audio.sound_test, which has a rule. Once there is output, that rule decides alone:
// PLAYED passes despite exit code 2. A key without a rule falls back to a default, which answers
// OK for empty output and otherwise shows the trimmed text, cut to 100 characters. Keys are
// case-sensitive, so "Audio.sound_test" lands in that default and "nothing" passes.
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

// "NOT_RUNNING" contains "RUNNING", so a rule must not take the shorter word as proof that a
// daemon is up. A value that cannot be read, such as "missing value" for the volume, passes as not
// determined instead of raising a problem. Throughput is divided by a million and rounded: 400000
// shows as 0 Mbps and 700000 as 1. That pair is a problem, yet the same download with 5000000 up
// passes. For listening ports, 50 is the last count that passes, and 1 takes the singular.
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

// What silence means depends on the key. Empty output with exit code 0 is a problem here, whereas
// audio.not_muted lets it pass as not determined. With a non-zero code the generic failure message
// would appear instead.
INSTANTIATE_TEST_SUITE_P(
    Applications, StepOutputEvaluatorTest,
    testing::Values(EvalCase{"listed", u"applications.list_available"_s, u"APPS_LIST=OK:12"_s, 0, Lang::en,
                             R::ok(u"Open applications: 12"_s)},
                    EvalCase{"empty", u"applications.list_available"_s, {}, 0, Lang::en,
                             R::problem(u"Application list status not interpretable"_s)}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

// Disk use passes at 84%, passes with a hint to monitor at 85% and is a problem at 95%. Only the
// first percent field counts: the 85% row also holds 99% further on, which would turn it into a
// problem if it were read. Snapshots pass up to 30 and fail from 31, and the whole output must be
// a number, so "3 snapshots" is unknown rather than 3. A marker need not be on the first line:
// "PRINTERS=NO:0" is found below the LPSTAT line.
INSTANTIATE_TEST_SUITE_P(
    DiskFinderSpotlightPrintingDisplay, StepOutputEvaluatorTest,
    testing::Values(
        EvalCase{"space84", u"disk.space_ok"_s, u"/dev/disk3s1 100 84 16 84% 10 90 10% /"_s, 0, Lang::en,
                 R::ok(u"Disk space OK (84% used)"_s)},
        EvalCase{"space85", u"disk.space_ok"_s, u"/dev/disk3s1 100 85 15 85% 99 1 99% /"_s, 0, Lang::en,
                 R::ok(u"Good disk space (85% used) — monitor"_s)},
        EvalCase{"space95Fr", u"disk.space_ok"_s, u"/dev/disk3s1 100 95 5 95% /"_s, 0, Lang::fr,
                 R::problem(u"Disque quasi plein (95% utilisé)"_s)},
        EvalCase{"spaceNoPercent", u"disk.space_ok"_s, u"Filesystem"_s, 0, Lang::en, R::ok(u"Filesystem"_s)},
        EvalCase{"spaceEmpty", u"disk.space_ok"_s, {}, 0, Lang::en, R::ok(u"Unable to read disk space"_s)},
        EvalCase{"snapshots30", u"disk.snapshots_reasonable"_s, u"30"_s, 0, Lang::en, R::ok(u"Local Snapshots: 30"_s)},
        EvalCase{"snapshots31", u"disk.snapshots_reasonable"_s, u"31"_s, 0, Lang::en,
                 R::problem(u"High local snapshots (31)"_s)},
        EvalCase{"snapshotsWord", u"disk.snapshots_reasonable"_s, u"3 snapshots"_s, 0, Lang::en,
                 R::ok(u"Unknown number of snapshots"_s)},
        EvalCase{"smartNotSupported", u"disk.smart_ok"_s, u"SMART Status: Not Supported"_s, 0, Lang::fr,
                 R::ok(u"SMART OK"_s)},
        EvalCase{"volumeTook", u"disk.volume_ok"_s, u"it took a while"_s, 0, Lang::en,
                 R::ok(u"Volume verified — no errors"_s)},
        EvalCase{"wsCpuHigh", u"display.ws_cpu_ok"_s, u"WS_CPU=KO:63.5"_s, 0, Lang::en,
                 R::problem(u"WindowServer CPU high: 63.5%"_s)},
        EvalCase{"noPrinters", u"printing.has_printers"_s, u"LPSTAT=0\nPRINTERS=NO:0"_s, 0, Lang::en,
                 R::problem(u"No printer configured (0)"_s)},
        EvalCase{"finderEmpty", u"finder.running"_s, {}, 0, Lang::en, R::problem(u"Finder state not interpretable"_s)}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

// The hung count is accepted with its marker or as a bare number, and the names are optional:
// "Safari,Mail" is shown as "Safari, Mail", and without names the colon goes too. Five crashes in
// the output pass and six are a problem; a marker with no number after it is a problem as well,
// not a zero. The mail cache message takes only the rest of its marker's line, so "A=1" and "B=2"
// stay out of it. Swap keeps its decimal point and its unit in French.
INSTANTIATE_TEST_SUITE_P(
    ApplicationMailPerformanceTimeMachineICloud, StepOutputEvaluatorTest,
    testing::Values(
        EvalCase{"hungNone", u"apps.no_hung"_s, u"HUNG_COUNT=0"_s, 0, Lang::en, R::ok(u"No blocked processes detected"_s)},
        EvalCase{"hungNamed", u"apps.no_hung"_s, u"HUNG_COUNT=2\nHUNG_NAMES=Safari,Mail"_s, 0, Lang::en,
                 R::problem(u"2 blocked process(es): Safari, Mail"_s)},
        EvalCase{"hungUnnamed", u"apps.no_hung"_s, u"HUNG_COUNT=2"_s, 0, Lang::en, R::problem(u"2 blocked process(es)"_s)},
        EvalCase{"hungBareNumber", u"apps.no_hung"_s, u"3"_s, 0, Lang::fr, R::problem(u"3 process bloqué(s)"_s)},
        EvalCase{"crashes5", u"apps.recent_crashes"_s, u"CRASH_COUNT_7D=5"_s, 0, Lang::en, R::ok(u"5 recent crash(es)"_s)},
        EvalCase{"crashes6Fr", u"apps.recent_crashes"_s, u"CRASH_COUNT_7D=6"_s, 0, Lang::fr,
                 R::problem(u"6 crash(s) récents"_s)},
        EvalCase{"crashesNoNumber", u"apps.recent_crashes"_s, u"CRASH_COUNT_7D="_s, 0, Lang::en,
                 R::problem(u"Crash report status not interpretable"_s)},
        EvalCase{"mailCacheOnlyMarkerLine", u"mail.downloads_reasonable"_s, u"MAIL_DL_CACHE=OK:2048\nA=1\nB=2"_s, 0,
                 Lang::en, R::ok(u"Attachment cache: 2048 KB"_s)},
        EvalCase{"swapSameInBothLanguages", u"performance.swap_ok"_s, u"SWAP=OK:512.00"_s, 0, Lang::fr,
                 R::ok(u"Swap: 512.00 MB"_s)},
        EvalCase{"tmBusy", u"tm.status_ok"_s, u"TM_STATUS=BUSY"_s, 0, Lang::en, R::ok(u"Time Machine in progress"_s)},
        EvalCase{"mailOff", u"mail.running"_s, u"MAIL_PROC=OFF\nMAIL_PID=0"_s, 0, Lang::en, R::problem(u"Mail is not open"_s)}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

// The USB message keeps the whole output and drops only the text "USB_CTRL=OK:", so the lines
// before it and the final 3 remain; the mail cache case above keeps just one line. Missing
// Thunderbolt passes, since a machine without it has no fault. The font cache line is a size, a
// tab and a path, and only the size is shown. Its unit matters: 1.2G is large, 12M is fine, and
// empty output passes.
INSTANTIATE_TEST_SUITE_P(
    UsbStartup, StepOutputEvaluatorTest,
    testing::Values(
        EvalCase{"usbControllers", u"usb.devices_detected"_s,
                 u"USB_DEVICES=4\nUSB_CONTROLLERS=3\nUSB_SP_MATCHES=9\nUSB_CTRL=OK:3"_s, 0, Lang::en,
                 R::ok(u"USB controller(s) detected: USB_DEVICES=4\nUSB_CONTROLLERS=3\nUSB_SP_MATCHES=9\n3"_s)},
        EvalCase{"usbNoController", u"usb.devices_detected"_s, u"USB_CTRL=KO:0"_s, 0, Lang::en,
                 R::problem(u"USB controller not detected (0)"_s)},
        EvalCase{"thunderboltNa", u"usb.thunderbolt_ok"_s, u"TBUS=NA"_s, 0, Lang::en,
                 R::ok(u"Thunderbolt not available on this machine"_s)},
        EvalCase{"daemonsKo", u"startup.daemons_reasonable"_s, u"DAEMONS=KO:14"_s, 0, Lang::en,
                 R::problem(u"14 third-party daemons"_s)},
        EvalCase{"daemonsOk", u"startup.daemons_reasonable"_s, u"DAEMONS=OK:3"_s, 0, Lang::en,
                 R::ok(u"3 third-party daemon(s)"_s)},
        EvalCase{"fontCacheGiga", u"startup.font_cache"_s, u"1.2G\t/private/var/folders/x"_s, 0, Lang::en,
                 R::problem(u"Large font cache: 1.2G"_s)},
        EvalCase{"fontCacheMega", u"startup.font_cache"_s, u"12M\t/x"_s, 0, Lang::en, R::ok(u"Font cache: 12M"_s)},
        EvalCase{"fontCacheEmpty", u"startup.font_cache"_s, {}, 0, Lang::en, R::ok(u"Font cache OK"_s)}),
    [](const testing::TestParamInfo<EvalCase>& info) { return std::string(info.param.name); });

// Every key that the catalogue's probes are graded under has a rule of its own.
TEST(StepOutputEvaluatorRulesTest, EveryGradedKeyHasARule) {
    // Written out by hand, not read from the catalogue, so a newly graded key has to be added here
    // as well. The pieces are joined into one string before the split: each piece but the last
    // must end in a space, or two keys would fuse into one unknown name.
    const QStringList keys = (u"audio.output_device audio.sound_test audio.daemon_running audio.devices_present "
                              u"audio.volume_nonzero audio.not_muted network.default_route network.wifi_powered "
                              u"network.interface_up network.has_ip network.ping_ok network.dns_resolves network.has_dns "
                              u"network.speed_test network.listening_ports bluetooth.powered_on bluetooth.daemon_running "
                              u"bluetooth.discoverable_state bluetooth.has_devices disk.space_ok disk.snapshots_reasonable "
                              u"disk.smart_ok disk.volume_ok disk.write_ok disk.apfs_ok finder.running finder.dock_running "
                              u"finder.lsdb_ok spotlight.indexing_enabled spotlight.daemon_running "
                              u"spotlight.index_reasonable printing.queue_clear printing.has_printers printing.cups_running "
                              u"display.resolution_ok display.ws_running display.ws_cpu_ok apps.no_hung apps.recent_crashes "
                              u"apps.saved_state_reasonable mail.downloads_reasonable mail.index_reasonable mail.running "
                              u"performance.memory_ok performance.swap_ok performance.load_ok performance.thermal_ok "
                              u"tm.status_ok tm.recent_backup tm.snapshots_reasonable icloud.bird_running "
                              u"icloud.cloudd_running icloud.sync_status usb.devices_detected usb.thunderbolt_ok "
                              u"usb.iokit_errors startup.login_items_reasonable startup.user_agents_reasonable "
                              u"startup.system_agents_reasonable startup.daemons_reasonable applications.list_available "
                              u"startup.font_cache"_s)
                                 .split(u' ');
    // EXPECT rather than ASSERT, so a single run names every key that lacks a rule.
    for (const QString& key : keys) EXPECT_TRUE(velmoras::troubleshoot::hasEvaluationRule(key)) << key.toStdString();
    // This key marks a question to the user. Having no rule, it takes the default grading, which
    // passes its marker text through, as questionMarkerTrimmed shows.
    EXPECT_FALSE(velmoras::troubleshoot::hasEvaluationRule(u"audio.issue_type_user"_s));
}

// The same key, output and exit code are graded twice with only the stored language changed in
// between. If the language were read once and kept, the second check would still get the French
// text.
TEST(EvaluateDiagnosticStepOutputTest, FollowsTheInterfaceLanguageAtEachCall) {
    auto& settings = velmoras::SettingsStore::standard();
    // Must be set before the call, because the function takes no language argument. The output "x"
    // lacks the PLAYED marker, so both calls give a problem and only the wording differs.
    settings.setString(velmoras::appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(velmoras::evaluateDiagnosticStepOutput(u"audio.sound_test"_s, u"x"_s, 0),
              R::problem(u"Impossible de jouer le son de test"_s));
    settings.setString(velmoras::appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(velmoras::evaluateDiagnosticStepOutput(u"audio.sound_test"_s, u"x"_s, 0),
              R::problem(u"Unable to play test sound"_s));
}

}  // namespace
