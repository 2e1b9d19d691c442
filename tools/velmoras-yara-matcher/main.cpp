// velmoras-yara-matcher --threads N --timeout SECONDS RULEFILE...
//
// Compiles the rule source files once (one namespace per file; "include" refused), then reads
// file paths from standard input, each terminated by a NUL byte, and scans them with N threads.
// Standard output, one line per event, fields separated by tabs:
//   error <file> <line> <message>   a rule file does not compile (exit status 2, nothing scanned)
//   ready                           the rules compiled; paths are read from now on
//   match <index> <rule>            a rule (not private) matched the file of that index (0-based)
//   done <index> <status>           the file is finished: ok, timeout, unreadable or error
// A file's matches are written just before its "done" line and only when the scan completed.
// SIGTERM stops the scans in flight and ends the program.
#include <yara.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> stopping{false};
std::mutex outputMutex;

void onTerminate(int) { stopping.store(true); }

std::string sanitized(const char* text) {
    std::string out = text ? text : "";
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

void writeLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct CompileErrors {
    std::vector<std::string> lines;
};

void onCompileMessage(int level, const char* fileName, int line, const YR_RULE*, const char* message, void* data) {
    if (level != YARA_ERROR_LEVEL_ERROR) return;  // warnings are not failures
    auto* errors = static_cast<CompileErrors*>(data);
    errors->lines.push_back("error\t" + sanitized(fileName) + "\t" + std::to_string(line) + "\t" + sanitized(message));
}

// A downloaded rule may not read other files: every include fails.
const char* refuseInclude(const char*, const char*, const char*, void*) { return nullptr; }

struct Job {
    unsigned long long index;
    std::string path;
};

class Queue {
public:
    void push(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }
    void close() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
        }
        ready_.notify_all();
    }
    bool pop(Job* job) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return closed_ || !jobs_.empty(); });
        if (jobs_.empty()) return false;
        *job = std::move(jobs_.front());
        jobs_.pop_front();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> jobs_;
    bool closed_ = false;
};

struct ScanState {
    std::vector<std::string> matches;
};

int onScanMessage(YR_SCAN_CONTEXT*, int message, void* data, void* user) {
    if (stopping.load()) return CALLBACK_ABORT;
    if (message == CALLBACK_MSG_RULE_MATCHING) {
        const auto* rule = static_cast<const YR_RULE*>(data);
        if (!RULE_IS_PRIVATE(rule)) static_cast<ScanState*>(user)->matches.emplace_back(rule->identifier);
    }
    return CALLBACK_CONTINUE;
}

// The regular file at `path`, opened without following a link or waiting on a special file;
// -1 when it cannot be opened or is something else.
int openRegular(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void worker(YR_RULES* rules, int timeout, Queue* queue) {
    YR_SCANNER* scanner = nullptr;
    if (yr_scanner_create(rules, &scanner) != ERROR_SUCCESS) return;
    yr_scanner_set_timeout(scanner, timeout);
    yr_scanner_set_flags(scanner, SCAN_FLAGS_REPORT_RULES_MATCHING);
    Job job;
    while (!stopping.load() && queue->pop(&job)) {
        const std::string index = std::to_string(job.index);
        const int fd = openRegular(job.path);
        if (fd < 0) {
            writeLine("done\t" + index + "\tunreadable");
            continue;
        }
        ScanState state;
        yr_scanner_set_callback(scanner, onScanMessage, &state);
        // libyara maps the file and scans the mapping in place (no copy); a fault of the mapping
        // (the file truncated meanwhile) is caught by libyara and ends that file's scan as an error.
        const int result = yr_scanner_scan_fd(scanner, fd);
        ::close(fd);
        if (stopping.load()) break;
        std::string lines;
        if (result == ERROR_SUCCESS) {
            for (const std::string& rule : state.matches) lines += "match\t" + index + "\t" + rule + "\n";
            lines += "done\t" + index + "\tok";
        } else if (result == ERROR_SCAN_TIMEOUT) {
            lines += "done\t" + index + "\ttimeout";
        } else {
            lines += "done\t" + index + "\terror";
        }
        writeLine(lines);
    }
    yr_scanner_destroy(scanner);
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 2;
    int timeout = 60;
    std::vector<std::string> ruleFiles;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
        } else if (arg == "--timeout" && i + 1 < argc) {
            timeout = std::atoi(argv[++i]);
        } else if (arg == "--") {
            for (++i; i < argc; ++i) ruleFiles.emplace_back(argv[i]);
        } else {
            ruleFiles.push_back(arg);
        }
    }
    if (threads < 1) threads = 1;
    if (threads > 32) threads = 32;
    if (timeout < 1) timeout = 1;

    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    if (yr_initialize() != ERROR_SUCCESS) {
        writeLine("error\t\t0\tlibyara could not start");
        return 2;
    }
    YR_COMPILER* compiler = nullptr;
    if (yr_compiler_create(&compiler) != ERROR_SUCCESS) {
        writeLine("error\t\t0\tno rule compiler");
        return 2;
    }
    CompileErrors errors;
    yr_compiler_set_callback(compiler, onCompileMessage, &errors);
    yr_compiler_set_include_callback(compiler, refuseInclude, nullptr, nullptr);
    int failures = 0;
    for (size_t i = 0; i < ruleFiles.size() && failures == 0; ++i) {
        FILE* file = std::fopen(ruleFiles[i].c_str(), "r");
        if (!file) {
            errors.lines.push_back("error\t" + sanitized(ruleFiles[i].c_str()) + "\t0\tcannot open the rule file");
            ++failures;
            break;
        }
        const std::string ns = "file" + std::to_string(i);
        failures += yr_compiler_add_file(compiler, file, ns.c_str(), ruleFiles[i].c_str());
        std::fclose(file);
    }
    YR_RULES* rules = nullptr;
    if (failures == 0 && yr_compiler_get_rules(compiler, &rules) != ERROR_SUCCESS) {
        errors.lines.push_back("error\t\t0\tthe rules could not be assembled");
        ++failures;
    }
    yr_compiler_destroy(compiler);
    if (failures > 0) {
        if (errors.lines.empty()) errors.lines.push_back("error\t\t0\tthe rules do not compile");
        for (const std::string& line : errors.lines) writeLine(line);
        yr_finalize();
        return 2;
    }
    writeLine("ready");

    Queue queue;
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker, rules, timeout, &queue);

    std::string path;
    unsigned long long index = 0;
    char buffer[1 << 16];
    while (!stopping.load()) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t k = 0; k < n; ++k) {
            if (buffer[k] == '\0') {
                queue.push(Job{index++, path});
                path.clear();
            } else {
                path.push_back(buffer[k]);
            }
        }
    }
    queue.close();
    for (std::thread& t : pool) t.join();
    yr_rules_destroy(rules);
    yr_finalize();
    return 0;
}
