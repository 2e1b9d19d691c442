/*
 * Checks the parsers for memory statistics and for the result of a RAM purge. Both read page
 * counts and swap lines: the first turns a single report into sizes and adds two process lists
 * taken from a ps listing, the second compares a report before the purge with one after it. Page
 * counts become bytes through the page size in the header, or 16384 bytes when the header is
 * absent. Sizes are shown in units of 1024, whatever unit a limit uses.
 */
#include "Velmoras/core/parser/MemoryParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// Pages times page size gives the amounts: 262144 pages of 4096 bytes, or 65536 of the default
// 16384, are both 1.00 Go. Pages in the compressor count as used memory, so 32768 of them give 512
// Mo in both rows. The limit for free memory is 1,000,000,000 bytes and not 1 GiB, which is why
// two rows reading 954 Mo differ in colour. Thousands separators are accepted. Swap of exactly
// 1536.00M, shown as 1.50 Go, is still green. The CPU list keeps the order of the listing: Xcode
// at 12.5% stands before Safari at 55.0%.
VELMORAS_PARSER_TABLE(MemoryStatisticsTest, parseMemoryStatistics)

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryStatisticsTest,
    testing::Values(
        RowsCase{"fullReport", "fixture:memory_statistics.txt",
                 u8List({"memorychip.fill|Mémoire utilisée|7.93 Go||", "archivebox.fill|Fichiers en cache|3.97 Go|secondary|",
                         "checkmark.circle|Mémoire libre|625 Mo|orange|", "lock.fill|Mémoire câblée (wired)|1.83 Go||",
                         "archivebox|Mémoire compressée|1.53 Go||",
                         "internaldrive|Swap utilisé|1.50 Go / 3.00 Go|orange|",
                         "exclamationmark.circle.fill|Mémoire libre (système)|18% libre|orange|!",
                         "chart.bar.fill|Processus les plus gourmands (RAM)|||", "app|Xcode|1.5 Go|orange|",
                         "app|Safari|600 Mo|orange|", "app|Mail|400 Mo||", "app|WindowServer|200 Mo||",
                         "cpu|Processus les plus gourmands (CPU)|||", "app|Xcode|12.5% CPU||",
                         "app|Safari|55.0% CPU|orange|", "app|WindowServer|50.0% CPU||"})},
        RowsCase{"smallPagesFromHeader",
                 "Mach Virtual Memory Statistics: (page size of 4096 bytes)\nPages free: 262144.\n",
                 u8List({"memorychip.fill|Mémoire utilisée|0 Mo||", "archivebox.fill|Fichiers en cache|0 Mo|secondary|",
                         "checkmark.circle|Mémoire libre|1.00 Go|green|", "lock.fill|Mémoire câblée (wired)|0 Mo||"})},
        RowsCase{"defaultPageSizeAndStoredInCompressor", "Pages free: 65536.\nPages stored in compressor: 32768.\n",
                 u8List({"memorychip.fill|Mémoire utilisée|512 Mo||", "archivebox.fill|Fichiers en cache|0 Mo|secondary|",
                         "checkmark.circle|Mémoire libre|1.00 Go|green|", "lock.fill|Mémoire câblée (wired)|0 Mo||",
                         "archivebox|Mémoire compressée|512 Mo||"})},
        // 999 999 999 bytes free is below the limit, 1 000 000 000 is not.
        RowsCase{"freeJustBelowLimit", "page size of 1 bytes\nPages free: 999999999.\n",
                 u8List({"memorychip.fill|Mémoire utilisée|0 Mo||", "archivebox.fill|Fichiers en cache|0 Mo|secondary|",
                         "checkmark.circle|Mémoire libre|954 Mo|orange|", "lock.fill|Mémoire câblée (wired)|0 Mo||"})},
        RowsCase{"freeAtLimit", "page size of 1 bytes\nPages free: 1,000,000,000.\n",
                 u8List({"memorychip.fill|Mémoire utilisée|0 Mo||", "archivebox.fill|Fichiers en cache|0 Mo|secondary|",
                         "checkmark.circle|Mémoire libre|954 Mo|green|", "lock.fill|Mémoire câblée (wired)|0 Mo||"})},
        RowsCase{"swapAtOneAndAHalfIsGreen", "vm.swapusage: total = 2048.00M  used = 1536.00M  free = 512.00M\n",
                 u8List({"internaldrive|Swap utilisé|1.50 Go / 2.00 Go|green|"})},
        RowsCase{"swapUnused", "vm.swapusage: total = 0.00M  used = 0.00M  free = 0.00M\n",
                 u8List({"internaldrive|Swap utilisé|Aucun swap utilisé|green|"})},
        RowsCase{"empty", "", u8List({"memorychip|Mémoire|Résultat non disponible||"})}),
    velmoras::test::CaseName());

TEST(MemoryStatisticsTest, TakesTenProcessesAfterFiltering) {
    QString listing = u"USER PID %CPU %MEM VSZ RSS TT STAT STARTED TIME COMMAND\n"_s;
    // A small idle process first: filtered out of both lists before the ten are taken.
    listing += u"me 1 0.0 0.1 100 1024 ?? S 9:00 0:00.01 /usr/bin/idle\n"_s;
    // The memory column is in kilobytes, so 102400 gives 100 Mo. Fifteen equal processes pass both
    // filters, five more than each list may show.
    for (int i = 1; i <= 15; ++i)
        listing += u"me %1 1.5 1.0 100 102400 ?? S 9:00 0:01.00 /usr/local/bin/tool%1\n"_s.arg(i);
    const QStringList rows = describe(parseMemoryStatistics(listing));
    // Two lists of one header and ten processes make 22 rows, with the second header at index 11.
    // The check stops the test before at() could run past the end.
    ASSERT_EQ(rows.size(), 22);
    EXPECT_EQ(rows.at(0), u"chart.bar.fill|Processus les plus gourmands (RAM)|||"_s);
    EXPECT_EQ(rows.at(1), u"app|tool1|100 Mo||"_s);
    // If the idle process were dropped only after taking ten, tool9 would be the last one here.
    EXPECT_EQ(rows.at(10), u"app|tool10|100 Mo||"_s);
    EXPECT_EQ(rows.at(11), u"cpu|Processus les plus gourmands (CPU)|||"_s);
    EXPECT_EQ(rows.at(12), u"app|tool1|1.5% CPU||"_s);
    EXPECT_EQ(rows.at(21), u"app|tool10|1.5% CPU||"_s);
}

// The name is the last path part of the command's first word, so options, ":88" and "sleep 100"
// must not show up in it. The adjacent literals form a single UTF-16 string, since the u prefix
// and the _s suffix apply to the whole.
TEST(MemoryStatisticsTest, NamesProcessesByTheirProgramNotTheirFirstArgument) {
    // ps aux --sort=-%mem as this system prints it: programs with options and a display number.
    const QString listing =
        u"USER PID %CPU %MEM VSZ RSS TTY STAT START TIME COMMAND\n"
        "me 4242 98.0 1.9 262144 153600 pts/1 R+ 14:02 0:07 /usr/libexec/gcc/x86_64-linux-gnu/12/cc1plus -quiet -I /src\n"
        "me 88 0.5 0.4 230000 40960 ? Ss 13:58 0:01 Xvfb :88 -screen 0 1600x1000x24\n"
        "me 90 0.0 0.3 90000 20480 ? S 13:58 0:00 /bin/sh -c sleep 100\n"_s;
    const QStringList rows = describe(parseMemoryStatistics(listing));
    // Memory is 153600 / 1024 = 150 Mo for cc1plus. The sh process uses 0.0% CPU and is therefore
    // missing from the second list. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(rows, (QStringList{u"chart.bar.fill|Processus les plus gourmands (RAM)|||"_s, u"app|cc1plus|150 Mo||"_s,
                                 u"app|Xvfb|40 Mo||"_s, u"app|sh|20 Mo||"_s,
                                 u"cpu|Processus les plus gourmands (CPU)|||"_s, u"app|cc1plus|98.0% CPU|orange|"_s,
                                 u"app|Xvfb|0.5% CPU||"_s}));
}

// A change needs two values of the same kind; with one report, or none, only the generic row
// remains. Going from 150,000 to 100,000 free pages loses 50,000 × 16384 bytes, which is 781 Mo.
// The colours run in opposite directions: less free memory is orange, and so is more swap, as in
// 1000 Mo to 1024 Mo (+24 Mo). Equal swap values are reported as unchanged and stay green.
VELMORAS_PARSER_TABLE(PurgeRamTest, parsePurgeRam)

INSTANTIATE_TEST_SUITE_P(
    Cases, PurgeRamTest,
    testing::Values(
        RowsCase{"beforeAndAfter", "fixture:purge_ram.txt",
                 u8List({"checkmark.circle.fill|Variation mémoire libre|+781 Mo|green|",
                         "internaldrive|Swap après purge|1000 Mo (-24 Mo)|green|",
                         "memorychip|Purge RAM|Commande exécutée (macOS peut conserver la mémoire en cache si la "
                         "pression est faible)|green|",
                         "checkmark.circle.fill|Pression mémoire|Normale|green|"})},
        RowsCase{"freeMemoryDropped", "Pages free: 150,000.\nPages free: 100,000.\n",
                 u8List({"exclamationmark.circle.fill|Mémoire libre après purge|-781 Mo|orange|!"})},
        RowsCase{"swapGrew",
                 "vm.swapusage: total = 2048.00M  used = 1000.00M  free = 1048.00M\n"
                 "vm.swapusage: total = 2048.00M  used = 1024.00M  free = 1024.00M\n",
                 u8List({"internaldrive|Swap après purge|1024 Mo (+24 Mo)|orange|!"})},
        RowsCase{"swapUnchanged",
                 "vm.swapusage: total = 2048.00M  used = 512.00M  free = 1536.00M\n"
                 "vm.swapusage: total = 2048.00M  used = 512.00M  free = 1536.00M\n",
                 u8List({"internaldrive|Swap après purge|512 Mo (inchangé)|green|"})},
        RowsCase{"singleReportGivesNoChange", "Pages free: 100000.\nvm.swapusage: total = 2048.00M  used = 1.00M\n",
                 u8List({"checkmark.circle|Purge RAM|Opération exécutée (variation faible possible)||"})},
        RowsCase{"empty", "", u8List({"checkmark.circle|Purge RAM|Opération exécutée (variation faible possible)||"})}),
    velmoras::test::CaseName());

}  // namespace
