/*
 * Checks the rows built from a listing of heavy folders and large files: the table covers short
 * outputs, the separate tests a full fixture, the row limits and the size comparison. The same
 * output is read in several steps, so one line can give more than one row; a DerivedData path
 * shows up both as the Xcode summary and as a folder. Rows are compared as text, with the file
 * path as a sixth field when there is one.
 */
#include "Velmoras/core/parser/LargeFilesParser.h"
#include "Velmoras/core/parser/TextReading.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::RowsCase;
using velmoras::test::u8List;

namespace {

// A size found for DerivedData beats the "Aucun DerivedData" echo, whatever follows it. The orange
// mark needs more than five gigabytes: 5.0G stays plain and 5.1G is marked. Labels outside the
// home folder keep their last two parts after "…/", while a short path such as /opt stays whole.
VELMORAS_PARSER_TABLE(LargeFilesTest, parseLargeFiles)

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeFilesTest,
    testing::Values(
        RowsCase{"derivedDataSizeWinsOverEcho", "4.5G /Users/me/Library/Developer/Xcode/DerivedData\nAucun DerivedData\n",
                 u8List({"hammer.fill|DerivedData Xcode|4.5G||", "folder.fill|Dossiers les plus lourds|||",
                         "folder|…/Xcode/DerivedData|4.5G|||/Users/me/Library/Developer/Xcode/DerivedData"})},
        RowsCase{"echoesWithoutSizes", "Aucun DerivedData\nAucun simulateur\n",
                 u8List({"hammer|DerivedData Xcode|Aucun||", "iphone|Simulateurs iOS|Aucun||"})},
        RowsCase{"fiveGigabytesNotMarked", "5.0G /Volumes/Data/Projects/App/build\n",
                 u8List({"folder.fill|Dossiers les plus lourds|||",
                         "folder|…/App/build|5.0G|||/Volumes/Data/Projects/App/build"})},
        RowsCase{"aboveFiveGigabytesMarked", "5.1G /Volumes/Data/Projects/App/build\n",
                 u8List({"folder.fill|Dossiers les plus lourds|||",
                         "folder|…/App/build|5.1G|orange|!|/Volumes/Data/Projects/App/build"})},
        RowsCase{"megabytesNeverMarked", "900M /opt\n",
                 u8List({"folder.fill|Dossiers les plus lourds|||", "folder|/opt|900M|||/opt"})},
        RowsCase{"nothingFound", "find: permission denied\n",
                 u8List({"magnifyingglass|Résultat|Aucun fichier volumineux trouvé||"})}),
    velmoras::test::CaseName());

TEST(LargeFilesTest, FixtureWithFoldersAndFiles) {
    // The home folder differs between machines, so the expected paths are built from it, while the
    // labels show it as "~".
    const QString home = homeFolder();
    const QStringList rows = describe(parseLargeFiles(velmoras::test::parserFixture(u"large_files.txt"_s)));
    const QStringList expected{
        u"hammer.fill|DerivedData Xcode|4.5G||"_s,
        u"iphone|Simulateurs iOS|12G||"_s,
        u"folder.fill|Dossiers les plus lourds|||"_s,
        u"folder|~/Library/Developer/Xcode/DerivedData|4.5G|||"_s + home + u"/Library/Developer/Xcode/DerivedData"_s,
        u"folder|~/Library/Developer/CoreSimulator|12G|orange|!|"_s + home + u"/Library/Developer/CoreSimulator"_s,
        u"folder|~/Movies|5.1G|orange|!|"_s + home + u"/Movies"_s,
        u"folder|~/Music|5.0G|||"_s + home + u"/Music"_s,
        u"folder|/Applications/Numbers.app|900M|||/Applications/Numbers.app"_s,
        // A path written with "~" keeps it in the label and is expanded in the file path.
        u"folder|~/Downloads|2.2G|||"_s + home + u"/Downloads"_s,
        // Listing lines hold a size token too, so the disk-usage step reads them as well.
        u"folder|…/Movies/Voyage en Islande.mov|1.4G|||12 mar 09:14 "_s + home + u"/Movies/Voyage en Islande.mov"_s,
        u"folder|3 fév 18:02 ~/Downloads/Xcode_15.xip|210M|||3 fév 18:02 ~/Downloads/Xcode_15.xip"_s,
        u"doc.fill|Fichiers volumineux (> 100 Mo)|||"_s,
        u"doc|Voyage en Islande.mov|1.4G|orange||"_s + home + u"/Movies/Voyage en Islande.mov"_s,
        u"doc|Xcode_15.xip|210M|orange||"_s + home + u"/Downloads/Xcode_15.xip"_s,
    };
    EXPECT_EQ(rows, expected);
}

TEST(LargeFilesTest, CapsFoldersAndFilesAtTwelve) {
    QString output;
    // Size and path carry the same number, so a row's value tells which line it came from.
    for (int i = 1; i <= 14; ++i) output += QString::number(i) + u"M /data/f"_s + QString::number(i) + u'\n';
    // One arg() call replaces both %1 markers: i = 7 gives the size 17G and the path
    // /data/file7.bin.
    for (int i = 1; i <= 15; ++i)
        output += u"-rw-r--r--  1 me  staff  1%1G  1 jan 10:00 /data/file%1.bin\n"_s.arg(i);
    output += u"drwxr-xr-x  1 me  staff  96B  1 jan 10:00 /data/dir\n"_s;
    const auto rows = parseLargeFiles(output);
    qsizetype folders = 0, files = 0;
    for (const auto& row : rows) {
        // The exact comparison leaves out the "folder.fill" and "doc.fill" section headers, which
        // would make each count 13.
        if (row.icon == u"folder") ++folders;
        if (row.icon == u"doc") ++files;
    }
    EXPECT_EQ(folders, 12);
    EXPECT_EQ(files, 12);
    EXPECT_EQ(rows.at(12).value, u"12M"_s);  // header, then f1…f12: f13 and f14 dropped
}

// The unit must be a plain G in either case: "12Gi" gives false although 12 is above 5, and "7.2g"
// gives true.
TEST(LargeFilesTest, GigabyteTokenThatIsNotANumberIsNotMarked) {
    EXPECT_FALSE(sizeTokenExceedsGigabytes(u"12Gi"_s, 5.0));
    EXPECT_TRUE(sizeTokenExceedsGigabytes(u"7.2g"_s, 5.0));
    EXPECT_FALSE(sizeTokenExceedsGigabytes(u"900M"_s, 5.0));
}

}  // namespace
