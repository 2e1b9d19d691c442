/*
 * Tests the benchmark harness from its arithmetic up to whole comparisons. The statistics tests
 * call the median, the summary, the pair order and the verdict directly on fixed numbers. The
 * harness tests build one from command-line words, hand it sides that are either lambdas or small
 * shell commands, and read the report that comes back. Lambda sides leave a trace in captured
 * variables, which shows the order and number of runs without depending on timings. A failure
 * travels as text from an outcome into the report's error, and from there into the harness's exit
 * code.
 */
#include "bench/harness/BenchHarness.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace velmoras::bench;

namespace {

// A harness as a benchmark program gets it, with the given options.
BenchHarness makeHarness(std::vector<std::string> words) {
    // The program name goes in first, as in a real argv. It has to be inserted before the pointers
    // are taken, since growing the vector can move the strings.
    words.insert(words.begin(), "bench");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The closing null that main's argv has; it is not part of the count passed on.
    argv.push_back(nullptr);
    return BenchHarness(int(words.size()), argv.data());
}

TEST(BenchStatistics, MedianOfOddAndEvenCountsAndSpread) {
    EXPECT_DOUBLE_EQ(median({5, 1, 3}), 3);
    // Sorted, the values are 1, 2, 3, 4, and the two middle ones give (2 + 3) / 2 = 2.5.
    EXPECT_DOUBLE_EQ(median({4, 1, 3, 2}), 2.5);
    EXPECT_DOUBLE_EQ(median({}), 0);
    // Sorted: 0.6, 0.7, 0.8, 0.9, 3.0. The middle value is 0.8, while the mean would be pulled up
    // to 1.2.
    const RatioSummary r = summarize({0.9, 3.0, 0.7, 0.8, 0.6});
    EXPECT_DOUBLE_EQ(r.median, 0.8);
    EXPECT_DOUBLE_EQ(r.min, 0.6);
    EXPECT_DOUBLE_EQ(r.max, 3.0);
}

TEST(BenchStatistics, EachSideLeadsInTurn) {
    EXPECT_EQ(pairOrder(0, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(pairOrder(1, 2), (std::vector<int>{1, 0}));
    // With three sides, pair 4 starts at side 4 mod 3 = 1 and wraps round: 1, 2, 0.
    EXPECT_EQ(pairOrder(4, 3), (std::vector<int>{1, 2, 0}));
}

// The verdict follows the median: one slow outlier pair does not decide it.
TEST(BenchStatistics, VerdictOnTheMedianOfTheJudgedPeer) {
    ComparisonReport report;
    report.atMost = 1.0;
    // The first peer's median is 0.95, within the limit of 1.0, though its mean is above 1.5. The
    // second peer's is 2.0, so the verdict turns with the judged peer.
    report.ratios = {{0.9, 0.95, 4.0, 0.8, 0.97}, {2.0, 2.0, 2.0, 2.0, 2.0}};
    EXPECT_TRUE(report.met());
    report.judgedPeer = 1;
    EXPECT_FALSE(report.met());
    // Back to the peer that met the limit, so that the error alone makes the verdict fail.
    report.judgedPeer = 0;
    report.error = "a check failed";
    EXPECT_FALSE(report.met());
}

TEST(BenchHarness, WarmUpsFirstThenAlternatedPairsWithTheirChecks) {
    BenchHarness harness = makeHarness({"--pairs", "5", "--warmups", "1"});
    std::string calls;
    int checks = 0;
    Side ours = Side::inProcess("ours", [&calls] {
        calls += 'o';
        return RunOutcome{};
    });
    ours.check([&checks] {
        ++checks;
        return RunOutcome{};
    });
    const Side peer = Side::inProcess("peer", [&calls] {
        calls += 'p';
        return RunOutcome{};
    });
    // The limit is huge because the sides do next to nothing: their time ratio is noise and must
    // not decide the verdict.
    const ComparisonReport report = harness.compare({.name = "order", .ours = ours, .peers = {peer}, .atMost = 1e9});
    // The first "op" is the warm-up. The five pairs follow, and the lead changes from one to the
    // next, starting with ours.
    EXPECT_EQ(calls, "op" "op" "po" "op" "po" "op");
    // One check for each run of ours, the warm-up included: 1 + 5.
    EXPECT_EQ(checks, 6);
    // Times are kept per side and ratios per peer. The warm-up enters neither, hence five values
    // in each.
    ASSERT_EQ(report.seconds.size(), 2u);
    EXPECT_EQ(report.seconds[0].size(), 5u);
    ASSERT_EQ(report.ratios.size(), 1u);
    EXPECT_EQ(report.ratios[0].size(), 5u);
    EXPECT_TRUE(report.met());
}

TEST(BenchHarness, FewerThanFivePairsAreRaisedToFive) {
    BenchHarness harness = makeHarness({"--pairs", "2", "--warmups", "0"});
    EXPECT_EQ(harness.pairs(), 5);
    int runs = 0;
    const auto count = [&runs] {
        ++runs;
        return RunOutcome{};
    };
    harness.compare({.name = "count", .ours = Side::inProcess("a", count), .peers = {Side::inProcess("b", count)}});
    // Five pairs of two sides, with no warm-up: 10 runs, where the two pairs asked for would give
    // 4.
    EXPECT_EQ(runs, 10);
}

TEST(BenchHarness, SidesOfTwoKindsAreRefused) {
    BenchHarness harness = makeHarness({});
    const ComparisonReport report =
        harness.compare({.name = "mixed",
                         .ours = Side::inProcess("ours", [] { return RunOutcome{}; }),
                         .peers = {Side::process("true", commandLine({"true"}))}});
    EXPECT_FALSE(report.error.empty());
    EXPECT_FALSE(report.met());
    EXPECT_EQ(harness.finish(), 1);
}

TEST(BenchHarness, AFailedCheckOrCommandFailsTheComparison) {
    BenchHarness harness = makeHarness({"--warmups", "0"});
    Side differs = Side::process("ours", commandLine({"true"}));
    // The command itself succeeds, so the text returned by the check is the sole cause of the
    // failure. An outcome without text counts as success.
    differs.check([] { return RunOutcome{"groups differ"}; });
    const ComparisonReport checked =
        harness.compare({.name = "check", .ours = differs, .peers = {Side::process("true", commandLine({"true"}))}});
    EXPECT_NE(checked.error.find("groups differ"), std::string::npos);

    const ComparisonReport failed = harness.compare({.name = "exit",
                                                     .ours = Side::process("false", commandLine({"false"})),
                                                     .peers = {Side::process("true", commandLine({"true"}))}});
    EXPECT_NE(failed.error.find("exited with status 1"), std::string::npos);
    EXPECT_EQ(harness.finish(), 1);
}

TEST(BenchHarness, ProcessOutputAndEnvironmentReachTheCommand) {
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("out.txt")).toStdString();
    // The shell expands the word, not the test, so the value can arrive only through the command's
    // environment. printf adds no newline, which lets the file be compared exactly.
    Command command = commandLine({"sh", "-c", "printf %s \"$BENCH_WORD\""}, out);
    command.env["BENCH_WORD"] = "alternated";
    ASSERT_TRUE(runCommand(command).ok());
    QFile file(QString::fromStdString(out));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "alternated");
}

TEST(BenchHarness, OnlySelectsComparisonsByName) {
    BenchHarness harness = makeHarness({"--only", "sizing"});
    EXPECT_TRUE(harness.wants("cleanup sizing (warm)"));
    EXPECT_FALSE(harness.wants("tree removal"));
    // The option and its value are taken out of the arguments, leaving the program name.
    EXPECT_EQ(harness.arguments(), (std::vector<std::string>{"bench"}));
}

}  // namespace
