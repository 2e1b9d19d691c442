#pragma once

// The one harness every benchmark program in bench/ runs on.
//
// A comparison times our side against one or more peers the same way (all processes, or all
// in-process calls), warm-up runs first, then at least five pairs in alternating order. Each pair
// gives one ratio, our time over the peer's (lower is better); the verdict is taken on the median
// of those ratios, reported with their minimum and maximum. A cold comparison drops the page
// cache before every timed run and judges us against the fastest peer.
//
// A program that measures our code as a process registers it as a tool: the harness then runs
// the program itself again with "--bench-tool <name> <arguments>", so both sides pay for a
// process start alike.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmoras::bench {

// Statistics of a list of samples (kept in the order they were taken).
double median(std::vector<double> values);
double minimum(const std::vector<double>& values);
double maximum(const std::vector<double>& values);

// The order of the sides in pair `pair` of `sides` sides: each pair starts one side further on,
// so that no side always runs first (or always right after a given other one).
std::vector<int> pairOrder(int pair, int sides);

// How one run ended: an empty error is a success.
struct RunOutcome {
    std::string error;
    bool ok() const { return error.empty(); }
};

// One command line: the program (looked up on PATH when it has no slash) and its arguments.
struct Command {
    std::vector<std::string> argv;
    std::string standardOutput;             // file that receives the output; empty: /dev/null
    std::map<std::string, std::string> env;  // added to (or replacing in) the environment
};

// A command line with its output thrown away, or written to `standardOutput`.
Command commandLine(std::vector<std::string> argv, std::string standardOutput = {});

// Runs `command` to its end and answers how it ended (a non-zero exit is an error).
RunOutcome runCommand(const Command& command);

// Sync and drop the page, dentry and inode caches; answers why it could not, or nothing.
std::optional<std::string> dropCaches();

class Side {
public:
    // A side made of processes, run one after the other and timed together.
    static Side process(std::string label, std::vector<Command> commands);
    static Side process(std::string label, Command command);
    // A side called in this process.
    static Side inProcess(std::string label, std::function<RunOutcome()> run);

    // Untimed work before each run of this side (a fresh tree to remove, …).
    Side& before(std::function<void()> prepare);
    // Untimed check after each run (the output equals the peer's, nothing is left, …).
    Side& check(std::function<RunOutcome()> verify);
    // The work is repeated `times` times in one sample (for runs too short to time alone).
    Side& repeat(int times);

    const std::string& label() const { return label_; }
    bool isProcess() const { return isProcess_; }
    int repetitions() const { return repeat_; }

    // One untimed preparation, the timed work, one untimed check. Seconds, or the failure.
    struct Sample {
        double seconds = 0;
        RunOutcome outcome;
    };
    Sample run(bool cold, std::string* coldRefusal) const;

private:
    std::string label_;
    bool isProcess_ = false;
    std::vector<Command> commands_;
    std::function<RunOutcome()> call_;
    std::function<void()> prepare_;
    std::function<RunOutcome()> verify_;
    int repeat_ = 1;
};

struct Comparison {
    std::string name;
    Side ours;
    std::vector<Side> peers;  // the first is the named peer of a warm comparison
    double atMost = 1.0;      // the median ratio (ours / peer) must not exceed it
    bool cold = false;
    int pairs = 0;            // 0: the program's setting
    int warmups = -1;         // -1: the program's setting
};

// An absolute figure with a limit an issue gives (a rate, a throughput): the median of the runs
// is reported beside the limit and judged on it. Without a limit it is only reported.
struct Measure {
    std::string name;
    std::string unit;
    std::function<std::optional<double>()> sample;  // nothing: the run failed
    std::optional<double> limit;
    bool higherIsBetter = false;
    int runs = 0;  // 0: the program's pair setting
};

struct ComparisonReport {
    std::string name;
    std::vector<std::string> labels;                // ours, then the peers
    std::vector<std::vector<double>> seconds;       // per side, per pair
    std::vector<std::vector<double>> ratios;        // per peer, per pair
    int judgedPeer = 0;
    double atMost = 1.0;
    std::string error;     // a failed run or check
    std::string skipped;   // why it was not measured
    bool met() const;
};

// The median ratio against the judged peer, with its spread.
struct RatioSummary {
    double median = 0;
    double min = 0;
    double max = 0;
};
RatioSummary summarize(const std::vector<double>& ratios);

class BenchHarness {
public:
    using Tool = std::function<int(const std::vector<std::string>& arguments)>;

    BenchHarness(int argc, char** argv);

    // Our code run as a process by a side made with toolSide().
    void tool(const std::string& name, Tool run);
    // When the program was started as a tool, runs it and answers its exit status.
    std::optional<int> runToolIfAsked();
    // A process side running this program's tool `name`.
    Command toolCommand(const std::string& name, std::vector<std::string> arguments) const;

    // Arguments left after the harness's own options (--pairs N, --warmups N, --only TEXT,
    // --no-cold, --keep, --dir FOLDER), program name first.
    const std::vector<std::string>& arguments() const { return arguments_; }
    bool keep() const { return keep_; }
    // Where generated trees go: --dir when given; else, for work that deletes or rewrites many
    // small files, a memory file system mounted for this run in the temporary folder, in a mount
    // namespace of the program's own (a disk
    // mounted with online discard waits on the device for every freed block, which would be most
    // of what is timed, and removing the tree afterwards takes minutes); else, or when it cannot
    // be mounted, the temporary folder.
    std::string scratchParent(bool inMemory);
    ~BenchHarness();
    BenchHarness(const BenchHarness&) = delete;
    BenchHarness& operator=(const BenchHarness&) = delete;
    bool wants(const std::string& name) const;
    int pairs() const { return pairs_; }

    ComparisonReport compare(const Comparison& comparison);
    bool measure(const Measure& measure);
    // Prints the closing summary; answers the exit status: 0 when every verdict was met.
    int finish();

private:
    std::vector<std::string> arguments_;
    std::string self_;
    std::map<std::string, Tool> tools_;
    std::vector<std::string> toolArguments_;
    std::string toolName_;
    int pairs_ = 7;
    int warmups_ = 1;
    bool cold_ = true;
    bool keep_ = false;
    std::string dir_;
    std::string memoryMount_;
    bool privateMounts_ = false;
    std::vector<std::string> only_;
    int met_ = 0;
    int missed_ = 0;
    int skipped_ = 0;
};

// Seconds since an arbitrary start, from the monotonic clock.
double now();

}  // namespace velmoras::bench
