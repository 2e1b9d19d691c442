/*
 * Covers the parsers for what starts with the Mac and when it last booted. Texts go through
 * parseLoginItems and parseBootTime, and the resulting rows are compared as pipe-separated
 * strings, while uptimeText is also checked alone on plain second counts. The boot tests pass in
 * their own current instant where an exact uptime is expected.
 */
#include "Velmoras/core/parser/StartupParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8;
using velmoras::test::u8List;

namespace {

// A lone name without a comma gives no item row, so the agents in that case get their own
// LaunchAgents heading. In the first case the login items already supply a heading and the agents
// follow without one. A refusal message and an empty text end in the same fallback row.
VELMORAS_PARSER_TABLE(LoginItemsTest, parseLoginItems)

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginItemsTest,
    testing::Values(
        RowsCase{"itemsAndAgents", "fixture:login_items.txt",
                 u8List({"rectangle.3.group.fill|Éléments d'ouverture|3 élément(s)||", "app|Dropbox|Login Item||",
                         "app|Rectangle|Login Item||", "app|Google Drive|Login Item||",
                         "circle.fill|com.dropbox.DropboxMacUpdate.agent|Chargé|green|",
                         "circle|com.google.keystone.agent|Non chargé||"})},
        RowsCase{"singleItemThenAgents", "Dropbox\ncom.example.agent | Chargé | /usr/local/bin/example\n",
                 u8List({"gearshape.2|LaunchAgents|1 agent(s) trouvé(s)||",
                         "circle.fill|com.example.agent|Chargé|green|"})},
        RowsCase{"agentWithoutState", "com.example.agent | \n",
                 u8List({"gearshape.2|LaunchAgents|1 agent(s) trouvé(s)||", "circle|com.example.agent|||"})},
        RowsCase{"refusal", "execution error: Not authorized to send Apple events to System Events. (-1743)\n",
                 u8List({"rectangle.3.group|Éléments de démarrage|Aucun élément trouvé ou accès refusé||"})},
        RowsCase{"empty", "", u8List({"rectangle.3.group|Éléments de démarrage|Aucun élément trouvé ou accès refusé||"})}),
    velmoras::test::CaseName());

// Both lists are capped, but the heading still counts all 20 items. Row 0 is the heading, rows 1
// to 15 are items and rows 16 to 35 are the first 20 of the 25 agents.
TEST(LoginItemsTest, CapsItemsAndAgents) {
    QStringList names;
    for (int i = 1; i <= 20; ++i) names.append(u"App %1"_s.arg(i));
    QString output = names.join(u", "_s) + u'\n';
    for (int i = 1; i <= 25; ++i) output += u"agent.%1 | Non chargé | /bin/x\n"_s.arg(i);
    const QStringList rows = describe(parseLoginItems(output));
    ASSERT_EQ(rows.size(), 1 + 15 + 20);
    EXPECT_EQ(rows.first(), u8("rectangle.3.group.fill|Éléments d'ouverture|20 élément(s)||"));
    EXPECT_EQ(rows.at(15), u"app|App 15|Login Item||"_s);
    EXPECT_EQ(rows.at(16), u8("circle|agent.1|Non chargé||"));
}

struct UptimeCase {
    const char* name;
    std::int64_t seconds;
    const char* expected;
};

class UptimeTextTest : public testing::TestWithParam<UptimeCase> {};

// Leftover seconds are dropped, not rounded: 3 * 3600 + 7 * 60 + 59 gives "3h 7min". From 86400
// seconds on, the day part appears and zero hours and minutes are still written.
TEST_P(UptimeTextTest, HoursBelowADayDaysFromOne) { EXPECT_EQ(uptimeText(GetParam().seconds), u8(GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(Cases, UptimeTextTest,
                         testing::Values(UptimeCase{"threeHoursSeven", 3 * 3600 + 7 * 60 + 59, "3h 7min"},
                                         UptimeCase{"justBelowADay", 86399, "23h 59min"},
                                         UptimeCase{"exactlyADay", 86400, "1j 0h 0min"},
                                         UptimeCase{"twoDaysFiveHoursThirty", 2 * 86400 + 5 * 3600 + 30 * 60,
                                                    "2j 5h 30min"}),
                         velmoras::test::CaseName());

TEST(BootTimeTest, BootInstantUptimeAndRestarts) {
    const QString output = velmoras::test::parserFixture(u"boot_time.txt"_s);
    // The instant is the boot time plus 2 days, 5 hours, 30 minutes and 12 seconds, and the 12
    // seconds must vanish from the uptime row.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1717232400 + 2 * 86400 + 5 * 3600 + 30 * 60 + 12, Qt::UTC);
    const QStringList rows = describe(parseBootTime(output, now));
    ASSERT_EQ(rows.size(), 6);
    // The expected date comes from frenchMediumDateTime itself because its text depends on the
    // local time zone. This line therefore checks the instant that was read, and the next test
    // checks the wording.
    EXPECT_EQ(rows.at(0), u"power|Dernier démarrage|"_s + frenchMediumDateTime(1717232400) + u"||"_s);
    EXPECT_EQ(rows.at(1), u"clock|Uptime actuel|2j 5h 30min||"_s);
    // Five restart lines count; "reboot ~" is too short. Three of them are shown.
    EXPECT_EQ(rows.at(2), u8("arrow.clockwise|Redémarrages récents|5 entrée(s)||"));
    // The title is empty and the line keeps its inner run of spaces, so the columns are not
    // collapsed.
    EXPECT_EQ(rows.at(3), u"clock.arrow.circlepath||reboot    ~                         Sat Jun  1 08:59||"_s);
    EXPECT_EQ(rows.at(5), u"clock.arrow.circlepath||reboot    ~                         Mon May 27 07:45||"_s);
}

TEST(BootTimeTest, FrenchMediumStyleWhateverTheLanguage) {
    // 1 June 2024 in French, in the user's time zone (the day may differ by one around midnight).
    const QString text = frenchMediumDateTime(1717243200);
    // 1717243200 is noon UTC, so the local date is 1 or 2 June in any time zone and the month and
    // year hold.
    EXPECT_TRUE(text.contains(u"juin"_s) && text.contains(u"2024"_s)) << text.toStdString();
}

TEST(BootTimeTest, NoMarkersGiveTheFallback) {
    EXPECT_EQ(describe(parseBootTime(QString())), u8List({"power|Démarrage|Information non disponible||"}));
    // A boot second alone gives two rows, with no restart count. No current instant is passed, so
    // the check asks for the day unit and not for a fixed figure.
    const auto rows = parseBootTime(u"kern.boottime: { sec = 1, usec = 0 }"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.at(1).value.contains(u'j'));
}

}  // namespace
