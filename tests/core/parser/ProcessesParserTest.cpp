/*
 * Checks how a listing of services and open connections becomes two counts followed by the names
 * of connected processes. The table covers a mixed listing and an empty one, and a separate test
 * builds long listings to reach the limits on the accent and on the number of names.
 */
#include "Velmoras/core/parser/ProcessesParser.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// Of the three service lines only the Dropbox one counts, and once, though it holds two
// identifiers. Each established connection is counted, but a process is named once, in order of
// first appearance: Dropbox has two of the three connections and one row. Both counts appear even
// when they are zero.
VELMORAS_PARSER_TABLE(ProcessesAndServicesTest, parseProcessesAndServices)

INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessesAndServicesTest,
    testing::Values(
        RowsCase{"servicesAndConnections",
                 "-\t0\tcom.apple.Finder\n"
                 "812\t0\tcom.dropbox.client com.dropbox.helper\n"
                 "-\t0\tcom.apple.xpc.launchd com.docker.vmnetd\n"
                 "Dropbox   812 me   21u  IPv4 0x1  0t0  TCP 192.168.1.24:50123->162.125.1.1:443 (ESTABLISHED)\n"
                 "firefox   901 me   30u  IPv4 0x2  0t0  TCP 192.168.1.24:50200->1.2.3.4:443 (ESTABLISHED)\n"
                 "Dropbox   812 me   22u  IPv4 0x3  0t0  TCP 192.168.1.24:50124->162.125.1.2:443 (ESTABLISHED)\n",
                 u8List({"gearshape.2|Services tiers actifs|1 service(s)||",
                         "network|Connexions réseau établies|3 connexion(s)||",
                         "app.connected.to.app.below.fill|Processus connecté|Dropbox||",
                         "app.connected.to.app.below.fill|Processus connecté|firefox||"})},
        RowsCase{"empty", "",
                 u8List({"gearshape.2|Services tiers actifs|0 service(s)||",
                         "network|Connexions réseau établies|0 connexion(s)||"})}),
    velmoras::test::CaseName());

TEST(ProcessesAndServicesTest, ConnectionThresholdAndDistinctNames) {
    QString twenty;
    // The number goes into the second field, so all twenty lines share the process name "Same".
    for (int i = 0; i < 20; ++i) twenty += u"Same %1 TCP a->b (ESTABLISHED)\n"_s.arg(i);
    auto rows = describe(parseProcessesAndServices(twenty));
    // Twenty connections are the most that carry no accent; the twenty-first below turns the row
    // orange.
    EXPECT_EQ(rows.at(1), u"network|Connexions réseau établies|20 connexion(s)||"_s);
    ASSERT_EQ(rows.size(), 3);  // one name, however many of its connections

    QString many;
    // Here the number is part of the name, which gives 21 distinct processes.
    for (int i = 0; i < 21; ++i) many += u"proc%1 1 TCP a->b (ESTABLISHED)\n"_s.arg(i);
    rows = describe(parseProcessesAndServices(many));
    EXPECT_EQ(rows.at(1), u"network|Connexions réseau établies|21 connexion(s)|orange|"_s);
    ASSERT_EQ(rows.size(), 12);  // two counts and ten of the twenty-one names
    EXPECT_EQ(rows.at(2), u"app.connected.to.app.below.fill|Processus connecté|proc0||"_s);
    // Row 11 is the tenth name: the list stops there, in output order, while the count still says
    // 21.
    EXPECT_EQ(rows.at(11), u"app.connected.to.app.below.fill|Processus connecté|proc9||"_s);
}

}  // namespace
