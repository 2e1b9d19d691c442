/*
 * Times a program's own code against peers and turns the timings into pass or fail verdicts. A
 * benchmark builds the harness from its command line, registers its tools, lets a tool process
 * leave early, then calls the comparing and measuring methods and returns the final exit code.
 * Each comparison runs its sides in rotating order, through spawned commands or direct calls, and
 * judges the median of the ratios taken pair by pair. The verdict counters are shared by the
 * comparisons and measures, and the last step reads them. A measured program can be this same
 * executable, started again with a tool name.
 */
#include "bench/harness/BenchHarness.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmoras::bench {

// Seconds on the steady clock, which does not jump when the wall clock is set. Only the difference
// of two calls has a meaning.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes a copy because it sorts. For an even count it averages the two middle values: 1, 2, 3, 10
// gives 2.5. An empty list gives 0, so callers must check for missing data themselves.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double minimum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Rotates the starting side so that no side gains from a fixed place in the pair. With 3 sides,
// pair 0 runs 0, 1, 2 and pair 1 runs 1, 2, 0.
std::vector<int> pairOrder(int pair, int sides) {
    std::vector<int> order;
    for (int i = 0; i < sides; ++i) order.push_back((pair + i) % sides);
    return order;
}

RatioSummary summarize(const std::vector<double>& ratios) {
    return {median(ratios), minimum(ratios), maximum(ratios)};
}

Command commandLine(std::vector<std::string> argv, std::string standardOutput) {
    Command command;
    command.argv = std::move(argv);
    command.standardOutput = std::move(standardOutput);
    return command;
}

// Starts the command and blocks until it ends. Only exit status 0 counts as success; a failed
// start, another status or a signal comes back as an error text.
RunOutcome runCommand(const Command& command) {
    if (command.argv.empty()) return {"empty command"};
    // The spawn call wants writable, null-terminated arrays of char pointers, so the words are
    // copied and the copy must outlive the call.
    std::vector<std::string> words = command.argv;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string key = text.substr(0, text.find('='));
        // Inherited entries that the command sets itself are left out, so that each such key
        // appears once, with the command's value.
        if (!command.env.count(key)) environment.push_back(text);
    }
    for (const auto& [key, value] : command.env) environment.push_back(key + "=" + value);
    // Pointers are taken only once the list is complete: a later push_back could move the strings
    // and leave the pointers dangling.
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = command.standardOutput.empty() ? "/dev/null" : command.standardOutput;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Truncated at each run, so a check that reads this file sees the last run's output only.
    // Without a file name the output is discarded.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The spawn call returns the error number itself, so errno is not consulted here.
    if (spawned != 0) return {command.argv[0] + ": " + std::strerror(spawned)};
    int status = 0;
    // A signal handled by this process can interrupt the wait; without the retry, status would be
    // read before the child had ended.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    std::ostringstream why;
    why << command.argv[0];
    if (WIFEXITED(status))
        why << " exited with status " << WEXITSTATUS(status);
    else
        why << " ended by signal " << WTERMSIG(status);
    return {why.str()};
}

// Returns nothing on success and the reason on refusal. The sync comes first because the kernel
// drops only clean pages; unwritten ones would stay cached. Writing needs root.
std::optional<std::string> dropCaches() {
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return std::string("cannot open /proc/sys/vm/drop_caches: ") + std::strerror(errno);
    const bool written = ::write(fd, "3\n", 2) == 2;
    // Saved before the close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!written) return std::string("cannot write /proc/sys/vm/drop_caches: ") + std::strerror(error);
    return std::nullopt;
}

Side Side::process(std::string label, std::vector<Command> commands) {
    Side side;
    side.label_ = std::move(label);
    side.isProcess_ = true;
    side.commands_ = std::move(commands);
    return side;
}

Side Side::process(std::string label, Command command) {
    return process(std::move(label), std::vector<Command>{std::move(command)});
}

Side Side::inProcess(std::string label, std::function<RunOutcome()> run) {
    Side side;
    side.label_ = std::move(label);
    side.call_ = std::move(run);
    return side;
}

// The step runs once per sample, before the clock starts, and not before each repetition. Work
// that uses up its input, such as removing a tree, therefore needs a repeat count of 1.
Side& Side::before(std::function<void()> prepare) {
    prepare_ = std::move(prepare);
    return *this;
}

Side& Side::check(std::function<RunOutcome()> verify) {
    verify_ = std::move(verify);
    return *this;
}

// Counts below 1 become 1, which also keeps the later division by the repetitions valid.
Side& Side::repeat(int times) {
    repeat_ = std::max(1, times);
    return *this;
}

// One sample: prepare, drop the caches if cold, time all repetitions, then verify. Preparation and
// verification stay outside the measured time.
Side::Sample Side::run(bool cold, std::string* coldRefusal) const {
    Sample sample;
    if (prepare_) prepare_();
    // Must follow the preparation, which may itself read or write the files and so fill the cache
    // again. The caches are dropped once per sample, so with several repetitions only the first
    // starts cold.
    if (cold) {
        if (const auto refused = dropCaches()) {
            if (coldRefusal) *coldRefusal = *refused;
            sample.outcome = {"cold run refused"};
            return sample;
        }
    }
    const double start = now();
    // The first failure ends the repetitions, and the seconds then cover only part of the work;
    // callers must look at the outcome before using them.
    for (int i = 0; i < repeat_ && sample.outcome.ok(); ++i) {
        if (isProcess_) {
            for (const Command& command : commands_) {
                sample.outcome = runCommand(command);
                if (!sample.outcome.ok()) break;
            }
        } else {
            sample.outcome = call_();
        }
    }
    sample.seconds = now() - start;
    // Verification runs once, after the last repetition, and is skipped after a failure so that
    // the first error is kept.
    if (sample.outcome.ok() && verify_) sample.outcome = verify_();
    return sample;
}

// Also false for a comparison that was filtered out, since it has no ratios; false alone does not
// mean that the target was missed.
bool ComparisonReport::met() const {
    if (!error.empty() || !skipped.empty() || ratios.empty()) return false;
    return summarize(ratios[std::size_t(judgedPeer)]).median <= atMost;
}

namespace {

std::string duration(double seconds) {
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one.empty() ? "unknown" : one + " " + five + " " + fifteen;
}

// Accepts a whole word from 0 to 99999. With a fallback of 15, "25" gives 25, while "25x", "-3"
// and "100000" give 15.
int intArgument(const std::string& value, int fallback) {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    return end && *end == '\0' && n >= 0 && n < 100000 ? int(n) : fallback;
}

}  // namespace

BenchHarness::BenchHarness(int argc, char** argv) {
    // A tool process does only its measured work: nothing of the harness's own set-up.
    if (argc > 2 && std::strcmp(argv[1], "--bench-tool") == 0) {
        // In a tool process the other members keep their initial values, so it should go on to
        // runToolIfAsked and return its result.
        toolName_ = argv[2];
        for (int i = 3; i < argc; ++i) toolArguments_.emplace_back(argv[i]);
        return;
    }
    char path[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. The
    // resolved path lets toolCommand start this same program again.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    self_ = n > 0 ? std::string(path, std::size_t(n)) : std::string(argv[0]);
    // Mounts made for the run (the memory file system) stay in a mount namespace of its own,
    // seen by this program and the processes it starts, never by the rest of the machine; it
    // goes away with the program. Needs root and a single thread, hence here.
    privateMounts_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // The program name stays at index 0, so a benchmark's own arguments start at 1. Words not
    // recognised below are passed on in order, as is an option whose value is missing.
    arguments_.emplace_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--pairs" && hasValue) {
            pairs_ = intArgument(argv[++i], pairs_);
        } else if (word == "--warmups" && hasValue) {
            warmups_ = intArgument(argv[++i], warmups_);
        } else if (word == "--only" && hasValue) {
            only_.emplace_back(argv[++i]);
        } else if (word == "--no-cold") {
            cold_ = false;
        } else if (word == "--dir" && hasValue) {
            dir_ = argv[++i];
        } else if (word == "--keep") {
            keep_ = true;
        } else {
            arguments_.push_back(word);
        }
    }
    if (pairs_ < 5) {
        std::printf("(at least 5 pairs are run; %d asked)\n", pairs_);
        pairs_ = 5;
    }
    std::printf("load average at start: %s; %d pairs, %d warm-up(s), alternated\n", loadAverage().c_str(), pairs_,
                warmups_);
    std::fflush(stdout);
}

// A folder given with --dir wins, even when memory was asked for. Otherwise the memory file system
// is mounted at the first request and reused; if that fails, the temporary folder is returned.
std::string BenchHarness::scratchParent(bool inMemory) {
    if (!dir_.empty()) return dir_;
    const char* tmp = std::getenv("TMPDIR");
    const std::string temporary = tmp && *tmp ? tmp : "/tmp";
    if (!inMemory) return temporary;
    if (!memoryMount_.empty()) return memoryMount_;
    if (!privateMounts_) {
        std::printf("(no mount namespace of our own here: the trees go to %s)\n", temporary.c_str());
        return temporary;
    }
    std::string folder = temporary + "/velmoras-bench-memory-XXXXXX";
    // Replaces the X characters in place, so folder holds the real name afterwards.
    if (!::mkdtemp(folder.data())) return temporary;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=12g,mode=0700") != 0) {
        std::printf("(no memory file system for the trees: %s; they go to %s)\n", std::strerror(errno), temporary.c_str());
        ::rmdir(folder.c_str());
        return temporary;
    }
    memoryMount_ = folder;
    return memoryMount_;
}

// The detaching unmount works even while something is still open inside, and the mount point can
// be removed only after it. Temporary folders made inside should be declared after the harness, so
// that they are destroyed first.
BenchHarness::~BenchHarness() {
    if (memoryMount_.empty()) return;
    ::umount2(memoryMount_.c_str(), MNT_DETACH);
    ::rmdir(memoryMount_.c_str());
}

void BenchHarness::tool(const std::string& name, Tool run) { tools_[name] = std::move(run); }

// Empty means a normal benchmark run; a value is the exit code the program should return. Tools
// must be registered before this call, or the name is not found and the result is 2.
std::optional<int> BenchHarness::runToolIfAsked() {
    if (toolName_.empty()) return std::nullopt;
    const auto found = tools_.find(toolName_);
    if (found == tools_.end()) {
        std::fprintf(stderr, "no tool named %s\n", toolName_.c_str());
        return 2;
    }
    return found->second(toolArguments_);
}

// The word order must match what the constructor reads: the marker first, the name second, then
// the tool's arguments.
Command BenchHarness::toolCommand(const std::string& name, std::vector<std::string> arguments) const {
    Command command;
    command.argv = {self_, "--bench-tool", name};
    command.argv.insert(command.argv.end(), arguments.begin(), arguments.end());
    return command;
}

// Matches any given part anywhere in the name, with case respected.
bool BenchHarness::wants(const std::string& name) const {
    if (only_.empty()) return true;
    return std::any_of(only_.begin(), only_.end(),
                       [&name](const std::string& part) { return name.find(part) != std::string::npos; });
}

// Side 0 is ours and peer k is side k + 1, in the labels and the seconds alike. A filtered-out
// comparison returns early, without a verdict or a count.
ComparisonReport BenchHarness::compare(const Comparison& c) {
    ComparisonReport report;
    report.name = c.name;
    report.atMost = c.atMost;
    if (!wants(c.name)) return report;

    std::vector<const Side*> sides{&c.ours};
    for (const Side& peer : c.peers) sides.push_back(&peer);
    report.labels.clear();
    for (const Side* side : sides) report.labels.push_back(side->label());
    // A comparison's own pair count overrides --pairs but is raised to 5. For warm-ups a negative
    // number means the harness's setting, so 0 can ask for none.
    const int pairs = c.pairs > 0 ? std::max(5, c.pairs) : pairs_;
    const int warmups = c.warmups >= 0 ? c.warmups : warmups_;
    std::printf("\n== %s%s: %d pairs after %d warm-up(s)\n", c.name.c_str(), c.cold ? " (cold)" : "", pairs, warmups);
    std::fflush(stdout);

    const auto conclude = [this, &report]() -> ComparisonReport& {
        if (!report.skipped.empty()) {
            std::printf("  verdict: SKIPPED (%s)\n", report.skipped.c_str());
            ++skipped_;
        } else if (!report.error.empty()) {
            std::printf("  verdict: FAILED (%s)\n", report.error.c_str());
            ++missed_;
        }
        std::fflush(stdout);
        return report;
    };
    if (c.peers.empty()) {
        report.error = "no peer";
        return conclude();
    }
    for (const Side* side : sides) {
        // Mixing the two kinds would charge the cost of starting a process to one side only.
        if (side->isProcess() != c.ours.isProcess()) {
            report.error = "both sides must run the same way (all processes or all in-process)";
            return conclude();
        }
    }
    if (c.cold && !cold_) {
        report.skipped = "--no-cold given";
        return conclude();
    }

    const auto fail = [&report](const Side& side, const Side::Sample& sample) {
        report.error = side.label() + ": " + sample.outcome.error;
    };
    for (int w = 0; w < warmups; ++w) {
        // Warm-ups run without dropping caches, even for a cold comparison, but a failed one still
        // ends it.
        for (const int index : pairOrder(w, int(sides.size()))) {
            const Side::Sample sample = sides[std::size_t(index)]->run(false, nullptr);
            if (!sample.outcome.ok()) {
                fail(*sides[std::size_t(index)], sample);
                return conclude();
            }
        }
    }
    report.seconds.assign(sides.size(), {});
    for (int p = 0; p < pairs; ++p) {
        for (const int index : pairOrder(p, int(sides.size()))) {
            const Side& side = *sides[std::size_t(index)];
            std::string refusal;
            const Side::Sample sample = side.run(c.cold, &refusal);
            // Tested before the outcome, because a refused sample is also marked as failed; the
            // other order would count a miss where a skip is meant.
            if (!refusal.empty()) {
                report.skipped = "cold runs need the page cache dropped: " + refusal;
                return conclude();
            }
            if (!sample.outcome.ok()) {
                fail(side, sample);
                return conclude();
            }
            // Stored per repetition: 0.1 s for 20 repetitions becomes 5 ms.
            report.seconds[std::size_t(index)].push_back(sample.seconds / side.repetitions());
        }
    }
    // Each ratio uses two times from the same pair, so a slow spell of the machine weighs on both.
    // Ours 2, 4, 3 against 4, 8, 3 gives 0.5, 0.5, 1 and a median of 0.5.
    report.ratios.assign(c.peers.size(), {});
    for (std::size_t k = 0; k < c.peers.size(); ++k)
        for (int p = 0; p < pairs; ++p)
            report.ratios[k].push_back(report.seconds[0][std::size_t(p)] / report.seconds[k + 1][std::size_t(p)]);
    // A cold comparison is judged against the peer with the lowest median time; on a tie the
    // earlier peer stays.
    if (c.cold) {
        double fastest = 0;
        for (std::size_t k = 0; k < c.peers.size(); ++k) {
            const double m = median(report.seconds[k + 1]);
            if (k == 0 || m < fastest) {
                fastest = m;
                report.judgedPeer = int(k);
            }
        }
    }

    std::size_t width = 0;
    // The 8 extra columns hold the "ours / " prefix of the ratio rows, 7 characters, plus one to
    // spare.
    for (const std::string& label : report.labels) width = std::max(width, label.size() + 8);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const std::vector<double>& s = report.seconds[i];
        std::printf("  %-*s median %s  [min %s, max %s]%s\n", int(width), report.labels[i].c_str(),
                    duration(median(s)).c_str(), duration(minimum(s)).c_str(), duration(maximum(s)).c_str(),
                    i == 0 ? "  (ours)" : "");
    }
    for (std::size_t k = 0; k < c.peers.size(); ++k) {
        const RatioSummary r = summarize(report.ratios[k]);
        const std::string title = "ours / " + report.labels[k + 1];
        std::printf("  %-*s median %.3f  [min %.3f, max %.3f]%s\n", int(width), title.c_str(), r.median, r.min, r.max,
                    int(k) == report.judgedPeer ? (c.cold ? "  judged (fastest peer)" : "  judged") : "");
    }
    const RatioSummary judged = summarize(report.ratios[std::size_t(report.judgedPeer)]);
    const bool ok = report.met();
    std::printf("  verdict: %s (median ratio %.3f against %s, target <= %.3f)\n", ok ? "MET" : "MISSED", judged.median,
                report.labels[std::size_t(report.judgedPeer) + 1].c_str(), c.atMost);
    ++(ok ? met_ : missed_);
    std::fflush(stdout);
    return report;
}

// Returns true when filtered out or when no limit is set, so true does not prove that a limit was
// met.
bool BenchHarness::measure(const Measure& m) {
    if (!wants(m.name)) return true;
    const int runs = m.runs > 0 ? std::max(5, m.runs) : pairs_;
    std::printf("\n== %s: median of %d runs after 1 warm-up\n", m.name.c_str(), runs);
    std::fflush(stdout);
    std::vector<double> values;
    // One run more than asked: the value of run 0 is the warm-up and is dropped, though its
    // failure still fails the measure.
    for (int i = 0; i <= runs; ++i) {
        const std::optional<double> value = m.sample();
        if (!value) {
            std::printf("  verdict: FAILED (a run failed)\n");
            ++missed_;
            return false;
        }
        if (i > 0) values.push_back(*value);
    }
    const double mid = median(values);
    std::printf("  median %.3f %s  [min %.3f, max %.3f]\n", mid, m.unit.c_str(), minimum(values), maximum(values));
    if (!m.limit) {
        std::printf("  verdict: none (no limit is set for this figure)\n");
        std::fflush(stdout);
        return true;
    }
    const bool ok = m.higherIsBetter ? mid >= *m.limit : mid <= *m.limit;
    std::printf("  verdict: %s (median %.3f %s, limit %s %.3f)\n", ok ? "MET" : "MISSED", mid, m.unit.c_str(),
                m.higherIsBetter ? ">=" : "<=", *m.limit);
    ++(ok ? met_ : missed_);
    std::fflush(stdout);
    return ok;
}

// Skipped comparisons do not make the exit code fail; a single miss or failed run does.
int BenchHarness::finish() {
    std::printf("\nload average at end: %s\nverdicts: %d met, %d missed, %d skipped\n", loadAverage().c_str(), met_,
                missed_, skipped_);
    std::fflush(stdout);
    return missed_ > 0 ? 1 : 0;
}

}  // namespace velmoras::bench
