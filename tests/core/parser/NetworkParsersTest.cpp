/*
 * Checks the network parsers: the general diagnostic, the active connections, the DNS change and
 * the speed test. They are independent of each other and turn command output into rows, which are
 * compared as text. Sections without matching input are mostly left out, but the two connection
 * counts are shown even at zero, and the DNS addresses appear even when the change failed. The
 * diagnostic has to read both the macOS and the Linux form of the same commands.
 */
#include "Velmoras/core/parser/NetworkParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

VELMORAS_PARSER_TABLE(NetworkDiagnosticTest, parseNetworkDiagnostic)

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkDiagnosticTest,
    testing::Values(
        // Offline: the loopback and local addresses of the interface listing are not the public one.
        RowsCase{"offlineWithInterfaces", "fixture:network_diagnostic.txt",
                 u8List({"wifi.slash|Connexion Internet|Non disponible|red|!",
                         "server.rack|Serveurs DNS|192.168.1.1, 1.1.1.1, 192.168.1.1||",
                         "waveform|Latence réseau (ping Google)|100.0 ms|orange|!",
                         "network|Interfaces réseau|3 interface(s)||"})},
        RowsCase{"publicAddressOnItsLine", "lo0: flags=8049<UP>\n\tinet 127.0.0.1 netmask 0xff000000\n203.0.113.7\n",
                 u8List({"globe|Adresse IP publique|203.0.113.7||", "network|Interfaces réseau|1 interface(s)||"})},
        RowsCase{"averageOfOneHundredIsGreen", "round-trip min/avg/max/stddev = 90.1/100.000/110.2/3.0 ms\n",
                 u8List({"waveform|Latence réseau (ping Google)|100.0 ms|green|"})},
        RowsCase{"empty", "", u8List({"network|Réseau|Diagnostic terminé||"})},
        // This system's lines: `ip -brief addr`, the address echo, `ip route`, /etc/resolv.conf and
        // Linux ping's "rtt … mdev" summary; without a public address (offline) and resolvers
        // from resolvectl.
        RowsCase{"linuxLines", "fixture:network_diagnostic_linux.txt",
                 u8List({"globe|Adresse IP publique|203.0.113.7||", "server.rack|Serveurs DNS|192.168.1.1, 1.1.1.1||",
                         "waveform|Latence réseau (ping Google)|14.3 ms|green|",
                         "network|Interfaces réseau|4 interface(s)||"})},
        RowsCase{"linuxOfflineWithResolvectl", "fixture:network_diagnostic_resolvectl.txt",
                 u8List({"wifi.slash|Connexion Internet|Non disponible|red|!",
                         "server.rack|Serveurs DNS|192.0.2.53, fe80::1%eth0||",
                         "network|Interfaces réseau|2 interface(s)||"})}),
    velmoras::test::CaseName());

TEST(ActiveConnectionsTest, CountsAndApplications) {
    QString output;
    // 31 connections are enough for the orange accent, while the three in the table below stay
    // plain. They differ only in the local port and still list Safari once.
    for (int i = 0; i < 31; ++i) output += u"Safari 640 me 21u IPv4 TCP 10.0.0.2:5%1->1.2.3.4:443 (ESTABLISHED)\n"_s.arg(i);
    // A listening socket counts as an open port, but its program must not appear among the
    // connected applications.
    output += u"rapportd 420 me 4u IPv4 TCP *:49152 (LISTEN)\n"_s;
    EXPECT_EQ(describe(parseActiveConnections(output)),
              u8List({"arrow.left.arrow.right|Connexions établies|31|orange|",
                      "antenna.radiowaves.left.and.right|Ports en écoute|1||",
                      "app.badge|Applications connectées|Safari||"}));
}

// Names are listed once, in the order they first appear: firefox stays ahead of Safari although it
// returns on the third line. Without connections the row of applications is left out.
VELMORAS_PARSER_TABLE(ActiveConnectionsTableTest, parseActiveConnections)

INSTANTIATE_TEST_SUITE_P(
    Cases, ActiveConnectionsTableTest,
    testing::Values(
        RowsCase{"firstSeenOrder",
                 "firefox 1 TCP (ESTABLISHED)\nSafari 2 TCP (ESTABLISHED)\nfirefox 3 TCP (ESTABLISHED)\n",
                 u8List({"arrow.left.arrow.right|Connexions établies|3||",
                         "antenna.radiowaves.left.and.right|Ports en écoute|0||",
                         "app.badge|Applications connectées|firefox, Safari||"})},
        RowsCase{"empty", "",
                 u8List({"arrow.left.arrow.right|Connexions établies|0||",
                         "antenna.radiowaves.left.and.right|Ports en écoute|0||"})}),
    velmoras::test::CaseName());

// The two server rows do not depend on the output. Only the success row does, so a failed change
// shows by its absence.
VELMORAS_PARSER_TABLE(CustomDnsTest, parseCustomDNS)

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomDnsTest,
    testing::Values(RowsCase{"applied", "DNS mis à jour sur Wi-Fi\n",
                             u8List({"checkmark.circle.fill|DNS|Mis à jour (1.1.1.1, 8.8.8.8)|green|",
                                     "server.rack|DNS Cloudflare|1.1.1.1||",
                                     "server.rack|DNS Google (secours)|8.8.8.8||"})},
                    RowsCase{"failed", "** Error: The parameters were not valid.\n",
                             u8List({"server.rack|DNS Cloudflare|1.1.1.1||",
                                     "server.rack|DNS Google (secours)|8.8.8.8||"})}),
    velmoras::test::CaseName());

// Values keep the unit the tool printed, hence "milliseconds" in one case and "ms" in the other. A
// single recognised line is enough to avoid the fallback row.
VELMORAS_PARSER_TABLE(NetworkQualityTest, parseNetworkQuality)

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkQualityTest,
    testing::Values(
        RowsCase{"summary", "fixture:network_quality.txt",
                 u8List({"arrow.down.circle.fill|Débit descendant|310.447 Mbit/s|green|",
                         "arrow.up.circle.fill|Débit montant|42.118 Mbit/s|blue|",
                         "waveform|Réactivité descendante|Medium||", "waveform|Réactivité montante|High||",
                         "timer|Latence au repos|21.125 milliseconds||"})},
        RowsCase{"idleLatencyOnly", "Idle Latency: 18.5 ms\n", u8List({"timer|Latence au repos|18.5 ms||"})},
        RowsCase{"empty", "", u8List({"network|Test réseau|Test terminé (aucun résultat parseable)||"})}),
    velmoras::test::CaseName());

TEST(NetworkQualityTest, UnknownOutputShowsItsFirstEightyCharacters) {
    // An accented letter takes two bytes in UTF-8 but one QChar, so the test tells a cut after 80
    // characters from one after 80 bytes.
    const QString output = QString(200, u'é');
    const auto rows = parseNetworkQuality(output);
    // first() needs a non-empty list, so the test stops here otherwise.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().label, u"Test réseau"_s);
    EXPECT_EQ(rows.first().value, QString(80, u'é'));
}

}  // namespace
