/*
 * Checks the rows built from the output of the cache size listing and of the cache emptying. Each
 * expected row is one string with fields split by bars: icon, label, value, colour and a last
 * field left empty here. When nothing is recognised, both parsers still give one neutral row.
 */
#include "Velmoras/core/parser/CacheParsers.h"
#include "Velmoras/core/parser/TextReading.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8;
using velmoras::test::u8List;

namespace {

TEST(CacheOverviewTest, TotalAndFoldersFromDiskUsage) {
    // Read at run time, because paths below the current user's home are shortened to "~".
    const QString home = homeFolder();
    const QString output = u"7.2G\t"_s + home + u"/Library/Caches\n1.1G\t"_s + home
        + u"/Library/Caches/com.apple.Safari\n300M\t/Volumes/Data/Caches/Build/Tmp\n"_s;
    // The first line feeds both the headline and the first folder row. The long path outside the
    // home keeps its last two parts.
    EXPECT_EQ(describe(parseCacheOverview(output)),
              (QStringList{u"archivebox.fill|Caches utilisateur|7.2G|orange|"_s,
                           u"archivebox|~/Library/Caches|7.2G||"_s,
                           u"archivebox|~/Library/Caches/com.apple.Safari|1.1G||"_s,
                           u8("archivebox|…/Build/Tmp|300M||")}));
}

// 5.0G is not marked while 7.2G above is, and 800M shows that the unit counts, not just the
// number.
VELMORAS_PARSER_TABLE(CacheOverviewTableTest, parseCacheOverview)

INSTANTIATE_TEST_SUITE_P(
    Cases, CacheOverviewTableTest,
    testing::Values(RowsCase{"fiveGigabytesNotMarked", "5.0G /x/Caches\n",
                             u8List({"archivebox.fill|Caches utilisateur|5.0G||", "archivebox|/x/Caches|5.0G||"})},
                    RowsCase{"megabytesNeverMarked", "800M /x/Caches\n",
                             u8List({"archivebox.fill|Caches utilisateur|800M||", "archivebox|/x/Caches|800M||"})},
                    RowsCase{"empty", "", u8List({"archivebox|Caches|Information non disponible||"})}),
    velmoras::test::CaseName());

TEST(CacheOverviewTest, TwelveFoldersGiveTen) {
    QString output;
    // Both places take the same number, so the third line is "3M /f3".
    for (int i = 1; i <= 12; ++i) output += u"%1M /f%1\n"_s.arg(i);
    // The limit applies to the whole list, headline included.
    EXPECT_EQ(parseCacheOverview(output).size(), 10);
}

// A size must end at a space or at the end of the output: "512M" counts, "12Gi" does not.
VELMORAS_PARSER_TABLE(EmptyUserCachesTest, parseEmptyUserCaches)

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyUserCachesTest,
    testing::Values(
        RowsCase{"sizeAndConfirmation", "Avant: 2.4G\t/Users/me/Library/Caches\nCaches utilisateur vidés\n",
                 u8List({"trash.fill|Espace libéré (estimation)|2.4G|green|",
                         "checkmark.circle.fill|Caches|Vidés avec succès|green|"})},
        RowsCase{"sizeAtEndOfOutput", "total 512M",
                 u8List({"trash.fill|Espace libéré (estimation)|512M|green|"})},
        RowsCase{"anyWordingWithVide", "Dossier vidé\n", u8List({"checkmark.circle.fill|Caches|Vidés avec succès|green|"})},
        RowsCase{"sizeGluedToTextIsNoSize", "12Gi\n", u8List({"checkmark.circle|Caches|Opération terminée||"})},
        RowsCase{"empty", "", u8List({"checkmark.circle|Caches|Opération terminée||"})}),
    velmoras::test::CaseName());

}  // namespace
