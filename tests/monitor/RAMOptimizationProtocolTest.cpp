// The memory optimisation's line protocol and the macOS scripts that print it.
#include "Velmoras/monitor/engine/RAMOptimizationProtocol.h"
#include "Velmoras/monitor/engine/RAMOptimizationScript.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace Qt::StringLiterals;

namespace {

struct PreviewCase {
    // Becomes the end of the generated test's name, so it has to be unique within the suite and
    // hold only characters fit for an identifier.
    const char* name;
    QString text;
    RAMOptimizationCandidateList expected;
};

class PreviewParseTest : public ::testing::TestWithParam<PreviewCase> {};

// Whole lists are compared, so the order of the candidates counts as much as their fields.
TEST_P(PreviewParseTest, Candidates) {
    EXPECT_EQ(parseRAMOptimizationPreview(GetParam().text), GetParam().expected);
}

// A line reads prefix, pid, megabytes, name, then an optional command. A line with a number that
// does not parse ("x", "3e2") or with too few fields is dropped alone, and the lines after it are
// still read. A carriage return and U+2028 end a line as a line feed does. In the sorted row, 900
// MB comes first and the two at 256 MB follow by pid, 10 before 30.
INSTANTIATE_TEST_SUITE_P(
    Lines, PreviewParseTest,
    ::testing::Values(
        PreviewCase{"four_fields_give_an_empty_command", u"RAMOPT_PREVIEW|42|300|node"_s, {{42, u"node"_s, {}, 300}}},
        PreviewCase{"extra_fields_ignored", u"RAMOPT_PREVIEW|7|512|code|/usr/bin/code --x|more"_s,
                    {{7, u"code"_s, u"/usr/bin/code --x"_s, 512}}},
        PreviewCase{"bad_numbers_and_short_lines_skipped",
                    u"RAMOPT_PREVIEW|x|300|a|b\nRAMOPT_PREVIEW|5|3e2|a|b\nRAMOPT_PREVIEW|6|300\nnoise\nRAMOPT_PREVIEW|8|300|ok|c"_s,
                    {{8, u"ok"_s, u"c"_s, 300}}},
        PreviewCase{"signs_read_and_negative_memory_is_zero", u"RAMOPT_PREVIEW|+9|-5|z|"_s, {{9, u"z"_s, {}, 0}}},
        PreviewCase{"largest_first_then_lowest_pid",
                    u"RAMOPT_PREVIEW|30|256|b|\rRAMOPT_PREVIEW|20|900|a|\u2028RAMOPT_PREVIEW|10|256|c|"_s,
                    {{20, u"a"_s, {}, 900}, {10, u"c"_s, {}, 256}, {30, u"b"_s, {}, 256}}},
        PreviewCase{"prefix_must_start_the_line", u"  RAMOPT_PREVIEW|1|2|a|b\nramopt_preview|3|4|a|b"_s, {}},
        PreviewCase{"pid_beyond_the_platform_width_skipped", u"RAMOPT_PREVIEW|99999999999|300|a|b"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RAMOptimizationResultTest, FirstDigitsOfTheKeyWithin64Bits) {
    const QString out = u"RAMOPT_MARKER|BEFORE|1000000000\nRAMOPT_MARKER|SWAP_BEFORE|2048\nRAMOPT_MARKER|BEFORE|5\n"
                        u"RAMOPT_MARKER|AFTER|99999999999999999999\nRAMOPT_MARKER|SWAP_AFTER|"_s;
    // The key must match whole: BEFORE is not found inside SWAP_BEFORE, and its later line with 5
    // does not replace the first value.
    EXPECT_EQ(parseRAMOptimizationResult(out, u"BEFORE"_s), 1000000000);
    EXPECT_EQ(parseRAMOptimizationResult(out, u"SWAP_BEFORE"_s), 2048);
    EXPECT_EQ(parseRAMOptimizationResult(out, u"AFTER"_s), std::nullopt) << "does not fit";
    EXPECT_EQ(parseRAMOptimizationResult(out, u"SWAP_AFTER"_s), std::nullopt) << "no digits";
    EXPECT_EQ(parseRAMOptimizationResult(out, u"PROGRESS"_s), std::nullopt);
}

TEST(RAMOptimizationProtocolTest, FreeTextNeverAddsAField) {
    const QString line = ramPreviewLine(12, 300, u"a|b"_s, u"run --x|y\nz"_s);
    // Each separator or line break in the free text becomes one space, so the name "a|b" stays a
    // single field and the line reads back below as one candidate.
    EXPECT_EQ(line, u"RAMOPT_PREVIEW|12|300|a b|run --x y z"_s);
    EXPECT_EQ(parseRAMOptimizationPreview(line), (RAMOptimizationCandidateList{{12, u"a b"_s, u"run --x y z"_s, 300}}));
    EXPECT_EQ(ramMarkerLine(u"STATUS", u"A|B"_s), u"RAMOPT_MARKER|STATUS|A B"_s);
}

TEST(RAMOptimizationScriptTest, ListFormTakesOnlyPidsAboveOneAndNeverChoosesByItself) {
    // Pid 0 would make kill signal the caller's own process group and pid 1 is the system's first
    // process, so both are dropped and 731 is left alone in the loop.
    EXPECT_TRUE(ramOptimizationScript({0, 1, 731}).contains(u"for pid in 731; do"_s));
    const QString none = ramOptimizationScript({0, 1});
    EXPECT_FALSE(none.contains(u"for pid in"_s));
    EXPECT_FALSE(none.contains(u"/bin/kill"_s)) << "an empty choice stops nothing";
    const QString head = ramOptimizationScriptHead();
    const QStringList order{u"PROGRESS|0.12"_s, u"STATUS|MEASURE_BEFORE"_s, u"BEFORE|"_s, u"SWAP_BEFORE|"_s,
                            u"PROGRESS|0.20"_s, u"STATUS|CLOSE_HIDDEN_INACTIVE_APPS"_s, u"PROGRESS|0.36"_s,
                            u"STATUS|CLOSE_IDLE_OPEN_APPS"_s, u"PROGRESS|0.52"_s, u"STATUS|STOP_HEAVY_USER_PROCESSES"_s};
    qsizetype at = 0;
    for (const QString& marker : order) {
        // Each search starts where the previous marker was found, which is what proves the order
        // and not mere presence.
        const qsizetype found = head.indexOf(u"RAMOPT_MARKER|"_s + marker, at);
        // Must stop the test here: a result of -1 would go into the next indexOf, which counts a
        // negative start from the end of the text.
        ASSERT_GE(found, 0) << marker.toStdString();
        at = found;
    }
    EXPECT_TRUE(head.endsWith(u"\n\n"_s));
}

// The scripts must at least be valid shell: zsh parses them without running anything.
TEST(RAMOptimizationScriptTest, ScriptsParseInZsh) {
    const QString zsh = QStandardPaths::findExecutable(u"zsh"_s);
    if (zsh.isEmpty()) GTEST_SKIP() << "zsh is not installed";
    for (const QString& script : {ramOptimizationPreviewScript(), ramOptimizationScript({731, 812}), ramOptimizationScript({})}) {
        QProcess p;
        p.start(zsh, {u"-n"_s, u"-c"_s, u"setopt nonomatch; "_s + script});
        // Also false when zsh could not be started, so the exit code below is read only from a
        // process that ended by itself within ten seconds.
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

}  // namespace
