/*
 * Covers the parsers for Wi-Fi details and for network hardware ports. Both tables feed text and
 * compare the ordered rows, and a loop-built scan checks the limit on nearby networks. The two
 * parsers differ when they recognise nothing: parseWiFiInfo gives its own fallback row, while
 * parseNetworkInterfaces hands the text to generic handling.
 */
#include "Velmoras/core/parser/WiFiParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// The signal cases sit on both sides of each boundary: -49 is excellent, -50 to -69 good, -70 to
// -79 average, and -80 or lower weak. A level too large for 64 bits still counts as weak and is
// shown with its original digits. "BSSID:" contains "SSID:", so the address must not be taken for
// a network name.
VELMORAS_PARSER_TABLE(WiFiInfoTest, parseWiFiInfo)

INSTANTIATE_TEST_SUITE_P(
    Cases, WiFiInfoTest,
    testing::Values(
        RowsCase{"currentLinkAndScan", "fixture:wifi_info.txt",
                 u8List({"wifi|Réseau Wi-Fi|Livebox Salon 5G||", "wifi|Qualité du signal|Moyen (-70 dBm)|orange|",
                         "waveform.path|Canal Wi-Fi|44||", "wifi.square|Réseaux Wi-Fi proches|2 réseau(x)||"})},
        RowsCase{"minus49IsExcellent", "     agrCtlRSSI: -49\n",
                 u8List({"wifi|Qualité du signal|Excellent (-49 dBm)|green|"})},
        RowsCase{"minus50IsGood", "     agrCtlRSSI: -50\n", u8List({"wifi|Qualité du signal|Bon (-50 dBm)|green|"})},
        RowsCase{"minus69IsGood", "     agrCtlRSSI: -69\n", u8List({"wifi|Qualité du signal|Bon (-69 dBm)|green|"})},
        RowsCase{"minus79IsAverage", "     agrCtlRSSI: -79\n",
                 u8List({"wifi|Qualité du signal|Moyen (-79 dBm)|orange|"})},
        RowsCase{"minus80IsWeak", "     agrCtlRSSI: -80\n", u8List({"wifi|Qualité du signal|Faible (-80 dBm)|red|"})},
        RowsCase{"overflowingLevelIsWeak", "     agrCtlRSSI: -99999999999999999999\n",
                 u8List({"wifi|Qualité du signal|Faible (-99999999999999999999 dBm)|red|"})},
        RowsCase{"bssidAloneIsNoNetwork", "BSSID: 3c:28:6d:11:22:33\n", u8List({"wifi|Wi-Fi|Information non disponible||"})},
        RowsCase{"empty", "", u8List({"wifi|Wi-Fi|Information non disponible||"})}),
    velmoras::test::CaseName());

// Twenty-five scan lines match but the count stops at 20. No current link is described, so the
// nearby count is the sole row.
TEST(WiFiInfoTest, NearbyNetworksCountedUpToTwenty) {
    QString output;
    // The one padded number fills both places, giving "Network-07" and an address ending in 07.
    // Two digits keep all lines the same length and the addresses well formed.
    for (int i = 0; i < 25; ++i) output += u"Network-%1 aa:bb:cc:dd:ee:%1 -60 6 Y FR WPA2\n"_s.arg(QString::number(i).rightJustified(2, u'0'));
    output += u"   Indented-network aa:bb:cc:dd:ee:ff -60 6 Y FR WPA2\n"_s;  // begins with a space
    output += u"short-line-20-chars!\n"_s;                                  // exactly 20 characters
    EXPECT_EQ(describe(parseWiFiInfo(output)), u8List({"wifi.square|Réseaux Wi-Fi proches|20 réseau(x)||"}));
}

// An address with no port line before it gives no row. The network name ends at the first space
// here, so "Home Net" becomes "Home", unlike parseWiFiInfo, which keeps "Livebox Salon 5G" whole.
// Unrecognised text comes back as a terminal row without a title, and empty text as a green
// success row.
VELMORAS_PARSER_TABLE(NetworkInterfacesTest, parseNetworkInterfaces)

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkInterfacesTest,
    testing::Values(
        // A port line followed by another port line gives no row for the first; the connected
        // network is the name on the "SSID:" line, not the address on the "BSSID:" line.
        RowsCase{"hardwarePortsAndWiFi", "fixture:hardware_ports.txt",
                 u8List({"network|Ethernet|a8:20:66:11:22:33||", "wifi|Wi-Fi|3c:22:fb:44:55:66||",
                         "network|Thunderbolt 1|82:0a:11:22:33:44||", "speedometer|Débit Wi-Fi actuel|573 Mbps||",
                         "wifi.circle|Réseau Wi-Fi connecté|Livebox||"})},
        RowsCase{"addressWithoutPort", "Ethernet Address: a8:20:66:11:22:33\n   SSID: Home\n",
                 u8List({"wifi.circle|Réseau Wi-Fi connecté|Home||"})},
        RowsCase{"bssidBeforeSsid", "     lastTxRate: 866\n          BSSID: 3c:28:6d:11:22:33\n           SSID: Home Net\n",
                 u8List({"speedometer|Débit Wi-Fi actuel|866 Mbps||", "wifi.circle|Réseau Wi-Fi connecté|Home||"})},
        RowsCase{"nothingGoesToGeneric", "Wi-Fi non disponible\n", u8List({"terminal||Wi-Fi non disponible||"})},
        RowsCase{"emptyGoesToGeneric", "",
                 u8List({"checkmark.circle.fill|Interfaces réseau|Exécutée avec succès|green|"})}),
    velmoras::test::CaseName());

}  // namespace
