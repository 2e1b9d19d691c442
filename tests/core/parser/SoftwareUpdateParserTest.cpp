/*
 * Checks how parseSoftwareUpdate turns update text into display rows, each compared as one string
 * of fields joined by pipes. The table pairs short texts with the rows expected in order,
 * including a neutral row when the text says neither that updates exist nor that none do. A
 * separate test builds a longer text to reach the limit on listed names.
 */
#include "Velmoras/core/parser/SoftwareUpdateParser.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

VELMORAS_PARSER_TABLE(SoftwareUpdateTest, parseSoftwareUpdate)

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareUpdateTest,
    testing::Values(
        RowsCase{"pendingUpdates", "fixture:software_update.txt",
                 u8List({"arrow.down.circle.fill|Mises à jour disponibles|3 mise(s) à jour|orange|!",
                         "arrow.down.circle|Label: macOS Sonoma 14.6-23G80|||",
                         "arrow.down.circle|Safari17.6VenturaAuto-17.6|||"})},
        RowsCase{"nothingPendingWinsOverLines", "* Label: Stale\nNo new software available.\n",
                 u8List({"checkmark.circle.fill|Mises à jour|Aucune mise à jour disponible|green|"})},
        RowsCase{"otherNothingPendingWording", "Software Update found no new software.\n",
                 u8List({"checkmark.circle.fill|Mises à jour|Aucune mise à jour disponible|green|"})},
        RowsCase{"neitherMarkerNorUpdate", "Finding available software\n",
                 u8List({"questionmark.circle|Mises à jour|Vérification terminée||"})}),
    velmoras::test::CaseName());

// The heading counts all twelve updates while the list keeps the first ten in input order, so 1 +
// 10 = 11 rows come back. The plain TEST can share the suite's name because the table is
// registered as Cases/SoftwareUpdateTest.
TEST(SoftwareUpdateTest, TwelveUpdatesGiveTenNames) {
    QString output;
    for (int i = 1; i <= 12; ++i) output += u"* Label: Update %1\n"_s.arg(i);
    const QStringList rows = describe(parseSoftwareUpdate(output));
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows.first(), u"arrow.down.circle.fill|Mises à jour disponibles|12 mise(s) à jour|orange|!"_s);
    EXPECT_EQ(rows.last(), u"arrow.down.circle|Label: Update 10|||"_s);
}

}  // namespace
