/*
 * Checks the small readers and formatters that turn lines of command output into values: disk
 * usage lines, file listings, process lists, display paths, page counts and memory pressure. Line
 * readers return an optional value, and the tables use an empty one for lines that must be
 * refused. List readers are tested on text mixed with noise, to show what they skip and in which
 * order they keep the rest. Numeric cases sit right at the limits, where a changed comparison
 * would show.
 */
#include "Velmoras/core/parser/SharedReading.h"
#include "Velmoras/core/parser/TextReading.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::u8;
using velmoras::test::u8List;

namespace {

// The expected pair is size then path; std::nullopt means that the line must not be taken for a
// disk usage line.
struct DuCase {
    const char* name;
    const char* line;
    std::optional<std::pair<const char*, const char*>> expected;
};

class DuLineTest : public testing::TestWithParam<DuCase> {};

TEST_P(DuLineTest, SizeTokenThenPath) {
    const auto& c = GetParam();
    const auto du = parseDuLine(u8(c.line));
    // Must be an ASSERT: with equal presence established, a value in du guarantees one in
    // c.expected, which is dereferenced below.
    ASSERT_EQ(du.has_value(), c.expected.has_value());
    if (du) {
        EXPECT_EQ(du->size, u8(c.expected->first));
        EXPECT_EQ(du->path, u8(c.expected->second));
    }
}

// A size needs a unit letter followed by white space and then a path: "total 12" has no letter,
// "4.0K" no path, and in "12Gi" another letter follows the unit. Text before the size is passed
// over, and spaces after the path are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuLineTest,
    testing::Values(DuCase{"sizeSpacesPath", "1.2G     /Users/me/Library", std::pair{"1.2G", "/Users/me/Library"}},
                    DuCase{"tabSeparated", "512M\t/opt/homebrew ", std::pair{"512M", "/opt/homebrew"}},
                    DuCase{"leadingTextIgnored", "du: 3.4k  /var/tmp", std::pair{"3.4k", "/var/tmp"}},
                    DuCase{"noUnitLetter", "total 12", std::nullopt},
                    DuCase{"tokenWithoutPath", "4.0K   ", std::nullopt},
                    DuCase{"tokenGluedToText", "12Gi /x", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DuLinesTest, KeepsOutputOrderUpToTheLimit) {
    // The limit counts accepted lines, not lines read: "total 3" and "noise" use up none of it, so
    // /a and /b are both returned and /c is left out.
    const auto lines = parseDuLines(u"total 3\n1G /a\nnoise\n2G /b\n3G /c\n"_s, 2);
    ASSERT_EQ(lines.size(), 2);
    // The extra parentheses are needed because the macro would otherwise split the braces at the
    // comma.
    EXPECT_EQ(lines.at(0), (DuLine{u"1G"_s, u"/a"_s}));
    EXPECT_EQ(lines.at(1), (DuLine{u"2G"_s, u"/b"_s}));
}

// Only the two complete lines starting with "-" are files: the total, the directory and the last
// line, which has no path, are skipped.
TEST(FileListTest, RegularFilesOfALongListing) {
    const QString listing = u8(
        "total 4194304\n"
        "-rw-r--r--  1 me  staff   1.5G  2 mai 10:00 /Users/me/Movies/Holiday  2024.mov\n"
        "drwxr-xr-x  5 me  staff   160B  2 mai 10:00 /Users/me/Movies/Folder\n"
        "-rw-r--r--  1 me  staff   300M  2 mai 10:00 ~/Downloads/disk.dmg\n"
        "-rw-r--r--  1 me  staff   300M  2 mai\n");
    const auto files = parseFileList(listing);
    ASSERT_EQ(files.size(), 2);
    // Runs of spaces inside a name become one: the path is rebuilt from fields.
    EXPECT_EQ(files.at(0), (FileInfo{u"Holiday 2024.mov"_s, u"1.5G"_s, u"/Users/me/Movies/Holiday 2024.mov"_s}));
    // A leading "~" is expanded to the home folder, so the path can be used as it is.
    EXPECT_EQ(files.at(1), (FileInfo{u"disk.dmg"_s, u"300M"_s, homeFolder() + u"/Downloads/disk.dmg"_s}));
}

// The mode matters because each sort has its own filter; an empty expectedName means that the line
// is left out.
struct ProcessCase {
    const char* name;
    const char* line;
    ProcessSort mode;
    std::optional<const char*> expectedName;
};

class ProcessLineTest : public testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessLineTest, FiltersAndNames) {
    const auto& c = GetParam();
    const auto process = parseProcessLine(u8(c.line), c.mode);
    ASSERT_EQ(process.has_value(), c.expectedName.has_value());
    if (process) {
        EXPECT_EQ(process->name, u8(*c.expectedName));
    }
}

// By memory, a process must use more than 10 MiB: 10240 KiB is left out and 10241 kept. By CPU, it
// must exceed 0.1%, and memory doesn't count, so 0.2% with 10 KiB stays. An unreadable CPU figure,
// the name "0" or fewer than eleven fields drop the line. A start date such as "Mar 11" takes two
// fields and moves the command along by one. A kernel thread loses its brackets but keeps its
// slash, where a program path is cut to its last part.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcessLineTest,
    testing::Values(
        ProcessCase{"elevenFieldsTakesCommand",
                    "me 501 3.0 2.1 4000000 614400 ?? S 9:00 1:00.00 /Applications/Safari.app/Contents/MacOS/Safari",
                    ProcessSort::ram, "Safari"},
        // A command with arguments is named by its program, as the process list names it.
        ProcessCase{"argumentsAreNotTheName", "me 77 1.0 1.0 400 20480 ?? S 9:00 0:01.00 /usr/bin/python3 /opt/tool/serve",
                    ProcessSort::ram, "python3"},
        ProcessCase{"compilerWithOptions",
                    "me 4242 98.0 1.9 262144 153600 pts/1 R+ 14:02 0:07 /usr/libexec/gcc/x86_64-linux-gnu/12/cc1plus "
                    "-quiet -I /src -o /tmp/ccX.s",
                    ProcessSort::ram, "cc1plus"},
        ProcessCase{"displayServerWithItsDisplay", "me 88 0.5 0.4 230000 40960 ? Ss 13:58 0:01 Xvfb :88 -screen 0 1600x1000x24",
                    ProcessSort::ram, "Xvfb"},
        ProcessCase{"startInTwoFields", "me 77 1.0 1.0 400 20480 ?? S Mar 11 0:01.00 /usr/bin/python3 /opt/tool/serve",
                    ProcessSort::ram, "python3"},
        ProcessCase{"kernelThreadKeepsItsName", "root 12 0.3 0.0 0 0 ? I 13:58 0:00 [kworker/0:1-events]",
                    ProcessSort::cpu, "kworker/0:1-events"},
        ProcessCase{"exactlyTenMiBLeftOut", "me 1 0.5 0.1 400 10240 ?? S 9:00 0:00.10 /bin/zsh", ProcessSort::ram,
                    std::nullopt},
        ProcessCase{"justAboveTenMiBKept", "me 1 0.5 0.1 400 10241 ?? S 9:00 0:00.10 /bin/zsh", ProcessSort::ram, "zsh"},
        ProcessCase{"cpuPointOneLeftOut", "me 1 0.1 0.1 400 99999 ?? S 9:00 0:00.10 /bin/zsh", ProcessSort::cpu,
                    std::nullopt},
        ProcessCase{"cpuPointTwoKept", "me 1 0.2 0.1 400 10 ?? S 9:00 0:00.10 /bin/zsh", ProcessSort::cpu, "zsh"},
        ProcessCase{"cpuUnreadable", "me 1 n/a 0.1 400 99999 ?? S 9:00 0:00.10 /bin/zsh", ProcessSort::cpu,
                    std::nullopt},
        ProcessCase{"zeroName", "me 1 5.0 0.1 400 99999 ?? S 9:00 0:00.10 0", ProcessSort::cpu, std::nullopt},
        ProcessCase{"tooFewFields", "me 1 5.0 0.1 400 99999 ?? S 9:00 /bin/zsh", ProcessSort::cpu, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The last word of the header is a number, so it has eleven fields like a real process line and
// can't be told apart by their count.
TEST(ProcessListTest, SkipsTheHeaderEvenWithElevenFields) {
    const QString listing =
        u"USER PID %CPU %MEM VSZ RSS TT STAT STARTED TIME 999999\n"
        "me 501 3.0 2.1 4000000 614400 ?? S 9:00 1:00.00 /Applications/Mail.app/Contents/MacOS/Mail\n"_s;
    const auto processes = parseProcessList(listing, ProcessSort::ram);
    ASSERT_EQ(processes.size(), 1);
    EXPECT_EQ(processes.first().name, u"Mail"_s);
    // The resident size is in KiB: 614400 / 1024 = 600 MB.
    EXPECT_DOUBLE_EQ(processes.first().ramMB, 600.0);
    EXPECT_EQ(processes.first().cpuStr, u"3.0%"_s);
}

// Paths in the home folder start with "~", other deep ones keep their last two parts after an
// ellipsis, and short ones such as /usr/lib stay whole.
TEST(DisplayPathTest, ShortensHomeAndDeepPaths) {
    EXPECT_EQ(displayPath(homeFolder() + u"/Library/Caches"_s), u"~/Library/Caches"_s);
    EXPECT_EQ(displayPath(u"/Volumes/Data/Projects/App/build"_s), u8("…/App/build"));
    EXPECT_EQ(displayPath(u"/usr/lib"_s), u"/usr/lib"_s);
    // A sibling folder whose name merely starts like the home folder's is not inside it.
    EXPECT_EQ(displayPath(homeFolder() + u"2/Library/Caches"_s), u8("…/Library/Caches"));
}

TEST(PageHelpersTest, PageSizeCountsAndSizes) {
    // The result is optional, and an empty one never equals a number, so this also checks that a
    // size was found.
    EXPECT_EQ(pageSize(u"Mach Virtual Memory Statistics: (page size of 4096 bytes)"_s), 4096.0);
    // The comma is a thousands separator and is dropped before conversion.
    EXPECT_EQ(pageSize(u"page size is 16,384"_s), 16384.0);
    EXPECT_FALSE(pageSize(u"no header"_s).has_value());
    const QString report = u"Pages stored in compressor:      1,234.\nPages occupied by compressor:   99.\n"_s;
    // Labels are tried in the order given, not in that of the report: "stored" is printed first,
    // but "occupied" is asked for first and wins with 99. In the next check the first label is
    // missing, so the second one supplies 1234.
    EXPECT_EQ(pageCount(report, {u"Pages occupied by compressor"_s, u"Pages stored in compressor"_s}), 99.0);
    EXPECT_EQ(pageCount(report, {u"Pages missing"_s, u"Pages stored in compressor"_s}), 1234.0);
    EXPECT_FALSE(pageCount(report, {u"Pages free"_s}).has_value());
    // 65536 pages of 16384 bytes are 1073741824 bytes, exactly 1 GiB. Half as many pages fall
    // below that and are shown in Mo without decimals.
    EXPECT_EQ(formatPageBytes(65536, 16384), u"1.00 Go"_s);
    EXPECT_EQ(formatPageBytes(32768, 16384), u"512 Mo"_s);
    // Zero carries a plus sign, so a change always shows its direction or none lost.
    EXPECT_EQ(formatSignedBytes(0), u"+0 Mo"_s);
    EXPECT_EQ(formatSignedBytes(-1.5 * 1073741824.0), u"-1.50 Go"_s);
    // Captures that aren't numbers are skipped, not turned into zero: "x" disappears, and "1,5"
    // becomes 15 because the comma is removed.
    EXPECT_EQ(capturedNumbers(u"a=1,5 a=x a=2"_s, uR"(a=(\S+))"_s, true), (QList<double>{15.0, 2.0}));
}

// An output that may hold a free percentage, a status word, both or neither, with the rows
// expected from it.
struct PressureCase {
    const char* name;
    const char* output;
    QStringList expected;
};

class MemoryPressureTest : public testing::TestWithParam<PressureCase> {};

TEST_P(MemoryPressureTest, Bands) {
    EXPECT_EQ(describe(memoryPressureRows(u8(GetParam().output))), GetParam().expected);
}

// Below 5% free is red, from 5% to 19% orange, and from 20% green; the space after the colon may
// be missing. The percentage is preferred to a status word, so 64% free stays green beside
// CRITICAL. Without a percentage the words decide, and a warning wins over an OK printed before
// it. If neither is found there is no row, which leaves the caller free to add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryPressureTest,
    testing::Values(
        PressureCase{"nineteenIsOrange", "System-wide memory free percentage: 19%",
                     u8List({"exclamationmark.circle.fill|Mémoire libre (système)|19% libre|orange|!"})},
        PressureCase{"twentyIsGreen", "System-wide memory free percentage: 20%",
                     u8List({"checkmark.circle.fill|Mémoire libre (système)|20% libre|green|"})},
        PressureCase{"fourIsRed", "System-wide memory free percentage:4%",
                     u8List({"exclamationmark.triangle.fill|Mémoire libre (système)|4% libre|red|!"})},
        PressureCase{"fiveIsOrange", "System-wide memory free percentage: 5%",
                     u8List({"exclamationmark.circle.fill|Mémoire libre (système)|5% libre|orange|!"})},
        PressureCase{"percentageWinsOverStatus",
                     "System memory status: CRITICAL\nSystem-wide memory free percentage: 64%",
                     u8List({"checkmark.circle.fill|Mémoire libre (système)|64% libre|green|"})},
        PressureCase{"warnBeforeOk", "System memory status: OK\nSystem memory status: WARN",
                     u8List({"exclamationmark.circle.fill|Pression mémoire|Avertissement|orange|!"})},
        PressureCase{"critical", "System memory status: CRITICAL",
                     u8List({"exclamationmark.triangle.fill|Pression mémoire|Critique — libérez de la RAM|red|!"})},
        PressureCase{"normal", "The system has NORMAL pressure",
                     u8List({"checkmark.circle.fill|Pression mémoire|Normale|green|"})},
        PressureCase{"nothing", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
