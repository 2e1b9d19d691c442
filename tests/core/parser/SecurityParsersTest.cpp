/*
 * Fixes the rows of the VPN parser and of the parser that reads a scan for known malware. Both get
 * echoes of shell checks mixed with tool output, so the tables are largely about which line counts
 * for which row and which verdict wins when lines disagree. Separate tests build long outputs to
 * reach the row limits, and check the text folding directly.
 */
#include "Velmoras/core/parser/SecurityParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8;
using velmoras::test::u8List;

namespace {

// A connected service gets the filled lock and green, a disconnected one the plain lock; the
// heading line of the list gives no row. The probe's own "Aucune configuration VPN trouvée"
// contains "VPN" and is shown as a VPN line, which gives the same row as the fallback, and only
// once. Lower-case "ipsec0" counts as a tunnel but not as a configuration, so the fallback row
// appears next to the tunnel count.
VELMORAS_PARSER_TABLE(VpnConnectionsTest, parseVPNConnections)

INSTANTIATE_TEST_SUITE_P(
    Cases, VpnConnectionsTest,
    testing::Values(
        RowsCase{"connectionsAndTunnels",
                 "Available network connection services in the current set (*=enabled):\n"
                 "* (Connected)      1A2B PPP --> L2TP  \"Bureau\"   [PPP:L2TP]\n"
                 "* (Disconnected)   3C4D IPSec         \"Maison\"   [IPSec]\n"
                 "utun3: flags=8051<UP,POINTOPOINT,RUNNING,MULTICAST> mtu 1380\n",
                 u8List({"lock.shield.fill|VPN|* (Connected)      1A2B PPP --> L2TP  \"Bureau\"   [PPP:L2TP]|green|",
                         "lock.shield|VPN|* (Disconnected)   3C4D IPSec         \"Maison\"   [IPSec]||",
                         "network.badge.shield.half.filled|Tunnels actifs|1 tunnel(s) détecté(s)||"})},
        RowsCase{"ownEchoIsAVpnLine", "Aucune configuration VPN trouvée\n",
                 u8List({"lock.shield|VPN|Aucune configuration VPN trouvée||"})},
        RowsCase{"lowerCaseIpsecIsATunnelOnly", "ipsec0: flags=0\n",
                 u8List({"lock.shield|VPN|Aucune configuration VPN trouvée||",
                         "network.badge.shield.half.filled|Tunnels actifs|1 tunnel(s) détecté(s)||"})},
        RowsCase{"empty", "", u8List({"lock.shield|VPN|Aucune configuration VPN trouvée||"})}),
    velmoras::test::CaseName());

TEST(VpnConnectionsTest, TwelveLinesGiveTenRows) {
    QString output;
    // Each line would give a row of its own, so 12 lines show that the list is cut at ten.
    for (int i = 0; i < 12; ++i) output += u"* (Disconnected) VPN %1\n"_s.arg(i);
    EXPECT_EQ(parseVPNConnections(output).size(), 10);
}

// Lines marked as found are counted as suspects, except those about SIMBL, which feed the SIMBL
// row alone. The marker is read in any case, in French or English, and "DÉTECTÉ" is recognised
// too. An explicit "Aucun SIMBL actif" outweighs a found path in the same output. Installed
// profiles are counted by their profileIdentifier lines, so two lines give 2. An output with
// nothing to report gives a neutral row that the check is finished, not the green one, which needs
// the scan's own statement.
VELMORAS_PARSER_TABLE(KnownMalwareChecksTest, parseKnownMalwareChecks)

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownMalwareChecksTest,
    testing::Values(
        RowsCase{"adwareNoPluginNoProfiles", "fixture:known_malware.txt",
                 u8List({"exclamationmark.shield.fill|Fichiers suspects détectés|2 fichier(s) suspect(s)|red|!",
                         "exclamationmark.triangle.fill|Suspect|com.pcv.hlpramc.plist|red|!",
                         "exclamationmark.triangle.fill|Suspect|com.mackeeper.MacKeeper.plugin.AntiTheft.daemon.plist|red|!",
                         "checkmark.circle|SIMBL|Aucune injection de code détectée||",
                         "checkmark.circle|Profils de configuration|Aucun profil installé||"})},
        RowsCase{"pluginIsNotASuspect", "TROUVÉ: /Library/Application Support/SIMBL/Plugins/Hack.bundle\r\n",
                 u8List({"exclamationmark.triangle.fill|SIMBL|Injection de code détectée — risque de sécurité|red|!"})},
        RowsCase{"foundInAnyCaseWithPlugin", "found: ~/Library/Application Support/EasySIMBL\n",
                 u8List({"exclamationmark.triangle.fill|SIMBL|Injection de code détectée — risque de sécurité|red|!"})},
        RowsCase{"noPluginVerdictWins", "TROUVÉ: /Library/Application Support/mySIMBL\nAucun SIMBL actif\n",
                 u8List({"checkmark.circle|SIMBL|Aucune injection de code détectée||"})},
        RowsCase{"detectedEchoWithAccents", "SIMBL DÉTECTÉ dans le système\n",
                 u8List({"exclamationmark.triangle.fill|SIMBL|Injection de code détectée — risque de sécurité|red|!"})},
        RowsCase{"cleanScan", "Aucun malware connu détecté dans LaunchAgents/Daemons\n",
                 u8List({"checkmark.shield.fill|Scan anti-malware|Aucun malware connu détecté|green|"})},
        RowsCase{"installedProfiles",
                 "_computerlevel[1] attribute: profileIdentifier: com.corp.wifi\n"
                 "_computerlevel[2] attribute: profileIdentifier: com.corp.vpn\n",
                 u8List({"person.badge.shield.checkmark|Profils installés|2 profil(s) détecté(s)|orange|"})},
        RowsCase{"empty", "", u8List({"checkmark.shield|Sécurité|Vérification terminée||"})}),
    velmoras::test::CaseName());

TEST(KnownMalwareChecksTest, SuspectsBeyondTenAreCountedNotListed) {
    QString output;
    for (int i = 0; i < 12; ++i) output += u8("TROUVÉ: com.adware.agent%1.plist\n").arg(i);
    const QStringList rows = describe(parseKnownMalwareChecks(output));
    // One count row and ten suspects make 11. The count must still say 12, so it is taken before
    // the list is cut.
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows.first(), u8("exclamationmark.shield.fill|Fichiers suspects détectés|12 fichier(s) suspect(s)|red|!"));
}

// The folded form lets keywords be written once, in plain lower-case letters. Full-width letters,
// which are separate code points, must fold to the ordinary ones as well.
TEST(KnownMalwareChecksTest, FoldingIgnoresCaseAccentsAndWidth) {
    EXPECT_EQ(foldedForComparison(u8("Pas de SIMBL Détecté")), u"pas de simbl detecte"_s);
    EXPECT_EQ(foldedForComparison(u8("ＳＩＭＢＬ")), u"simbl"_s);
}

}  // namespace
