/*
 * Pins down how marker lines are picked out of probe output and how output is cut into lines:
 * matching is case-sensitive, anchored at the line start and won by the first hit, and the text
 * after the prefix comes back untrimmed.
 */
#include "Velmoras/troubleshoot/engine/OutputHelpers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::troubleshoot;

namespace {

TEST(MarkerValueTest, FirstLineBeginningWithThePrefix) {
    // A bare "SWAP=OK:" still counts as found: the result holds an empty string, not nullopt, and
    // the later value 12 is not reached.
    EXPECT_EQ(markerValue(u"SWAP=OK:"_s, u"x\nSWAP=OK:\nSWAP=OK:12"_s), std::optional<QString>(QString()));
    EXPECT_EQ(markerValue(u"BT_STATE="_s, u"BT_STATE=ON \nBT_STATE=OFF"_s), std::optional<QString>(u"ON "_s));
    EXPECT_EQ(markerValue(u"BT_STATE="_s, u" BT_STATE=ON"_s), std::nullopt);
    EXPECT_EQ(markerValue(u"bt_state="_s, u"BT_STATE=ON"_s), std::nullopt);
}

TEST(MarkerValueTest, EveryNewlineCharacterEndsALine) {
    EXPECT_EQ(markerValue(u"B="_s, u"A=1\r\nB=2\u2028C=3"_s), std::optional<QString>(u"2"_s));
    // "\r\n" makes two line ends, hence the empty entry.
    EXPECT_EQ(splitAtNewlines(u"a\r\nb"_s), (QStringList{u"a"_s, QString(), u"b"_s}));
}

TEST(LineHelpersTest, FirstLineAndPercentField) {
    const QStringList lines{u"nameserver 1"_s, u"DNS_SERVERS=2"_s, u"DNS_SERVERS=3"_s};
    EXPECT_EQ(firstLineContaining(lines, u"DNS_SERVERS="_s), std::optional<QString>(u"DNS_SERVERS=2"_s));
    EXPECT_EQ(firstLineContaining(lines, u"dns_servers="_s), std::nullopt);
    EXPECT_EQ(firstListeningPortsLine({u"x"_s, u"LISTENING_PORTS=4"_s}), std::optional<QString>(u"LISTENING_PORTS=4"_s));
    EXPECT_EQ(firstPercentFieldIndex({u"/dev/disk1"_s, u"100"_s, u"42%"_s, u"7%"_s}), std::optional<qsizetype>(2));
    EXPECT_EQ(firstPercentFieldIndex({u"a"_s}), std::nullopt);
}

}  // namespace
