// velmoras-yara-matcher --threads N --timeout SECONDS [--cache FOLDER] RULEFILE...
//
// Compiles the rule source files once (one namespace per file; "include" refused), then reads
// file paths from standard input, each terminated by a NUL byte, and scans them with N threads.
// Standard output, one line per event, fields separated by tabs:
//   error <file> <line> <message>   a rule file does not compile (exit status 2, nothing scanned)
//   ready [cached]                  the rules compiled (or were loaded from the cache); paths are
//                                   read from now on
//   match <index> <rule>            a rule (not private) matched the file of that index (0-based)
//   done <index> <status>           the file is finished: ok, timeout, unreadable or error
// A file's matches are written just before its "done" line and only when the scan completed.
// SIGTERM stops the scans in flight and ends the program.
//
// With --cache, the compiled rules are kept in that folder (created 0700 when missing; a folder
// not of this user is not used), in a file named by the SHA-256 of the libyara version and every
// rule file's path and text: a later run with the same rules loads them instead of compiling them
// again (a large rule set takes most of a second to compile). A cache file is loaded only when it
// is a plain file of this user that no one else can write, its header names these rules and its
// SHA-256 holds; any other is compiled again and replaced (written whole, flushed, then renamed
// into place). Why a cache file was refused goes to standard error. The newest few are kept.
//
// Where the rules' conditions show that no rule can hold for a file above some size except by
// strings found at fixed offsets (RuleSizeLimits), a larger file is given to libyara as its first
// bytes only, with its real size: the results are the ones a scan of the whole file gives.
#include "RuleSizeLimits.h"

#include <openssl/evp.h>
#include <yara.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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
int openRegular(const std::string& path, std::uint64_t* size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    *size = std::uint64_t(info.st_size);
    return fd;
}

// The first bytes of a file as the one block of a scan whose file size is the real one.
struct LeadingBlock {
    YR_MEMORY_BLOCK block{};
    std::uint64_t fileSize = 0;
};

const uint8_t* leadingData(YR_MEMORY_BLOCK* block) { return static_cast<const uint8_t*>(block->context); }
YR_MEMORY_BLOCK* firstBlock(YR_MEMORY_BLOCK_ITERATOR* it) { return &static_cast<LeadingBlock*>(it->context)->block; }
YR_MEMORY_BLOCK* noMoreBlocks(YR_MEMORY_BLOCK_ITERATOR*) { return nullptr; }
uint64_t wholeFileSize(YR_MEMORY_BLOCK_ITERATOR* it) { return static_cast<LeadingBlock*>(it->context)->fileSize; }

// Scans the first `count` bytes of the file standing for all of its `fileSize` bytes.
int scanLeadingBytes(YR_SCANNER* scanner, int fd, std::uint64_t fileSize, std::uint64_t count,
                     std::vector<uint8_t>& buffer) {
    buffer.resize(size_t(count));
    size_t have = 0;
    while (have < buffer.size()) {
        const ssize_t n = ::pread(fd, buffer.data() + have, buffer.size() - have, off_t(have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ERROR_COULD_NOT_READ_FILE;
        if (n == 0) break;  // shorter than it was a moment ago
        have += size_t(n);
    }
    LeadingBlock leading;
    leading.block.size = have;
    leading.block.base = 0;
    leading.block.context = buffer.data();
    leading.block.fetch_data = leadingData;
    leading.fileSize = fileSize;
    YR_MEMORY_BLOCK_ITERATOR iterator{};
    iterator.context = &leading;
    iterator.first = firstBlock;
    iterator.next = noMoreBlocks;
    iterator.file_size = wholeFileSize;
    iterator.last_error = ERROR_SUCCESS;
    return yr_scanner_scan_mem_blocks(scanner, &iterator);
}

void worker(YR_RULES* rules, int timeout, std::optional<velmoras::yaralimits::ScanLimit> limit, Queue* queue) {
    YR_SCANNER* scanner = nullptr;
    if (yr_scanner_create(rules, &scanner) != ERROR_SUCCESS) return;
    yr_scanner_set_timeout(scanner, timeout);
    yr_scanner_set_flags(scanner, SCAN_FLAGS_REPORT_RULES_MATCHING);
    std::vector<uint8_t> leading;
    Job job;
    while (!stopping.load() && queue->pop(&job)) {
        const std::string index = std::to_string(job.index);
        std::uint64_t size = 0;
        const int fd = openRegular(job.path, &size);
        if (fd < 0) {
            writeLine("done\t" + index + "\tunreadable");
            continue;
        }
        ScanState state;
        yr_scanner_set_callback(scanner, onScanMessage, &state);
        int result = ERROR_SUCCESS;
        if (limit && size > limit->fullScanUpTo) {
            // No rule can hold for it (nothing to read) or only by its first bytes.
            if (limit->prefixBytes > 0)
                result = scanLeadingBytes(scanner, fd, size, std::min(size, limit->prefixBytes), leading);
        } else {
            // libyara maps the file and scans the mapping in place (no copy); a fault of the mapping
            // (the file truncated meanwhile) is caught by libyara and ends that file's scan as an error.
            result = yr_scanner_scan_fd(scanner, fd);
        }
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

// The whole content of a rule file (an empty file reads as empty).
bool readWhole(const std::string& path, std::string* text) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[1 << 15];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (text->empty()) text->push_back('\n');  // fmemopen refuses an empty buffer
    return ok;
}

// The byte length of a string of the rule that is one fixed run of bytes.
std::optional<std::uint64_t> fixedStringLength(const YR_RULE* rule, const std::string& identifier) {
    constexpr uint32_t variable = STRING_FLAGS_REGEXP | STRING_FLAGS_FULL_WORD | STRING_FLAGS_CHAIN_PART |
                                  STRING_FLAGS_CHAIN_TAIL | STRING_FLAGS_XOR | STRING_FLAGS_BASE64 |
                                  STRING_FLAGS_BASE64_WIDE;
    const YR_STRING* string = nullptr;
    yr_rule_strings_foreach(rule, string) {
        if (identifier != string->identifier) continue;
        if (!STRING_IS_LITERAL(string) || (string->flags & variable) != 0 || string->length <= 0) return std::nullopt;
        return std::uint64_t(string->length) * (STRING_IS_WIDE(string) ? 2 : 1);
    }
    return std::nullopt;
}

// The size limit of the compiled rule set, the rules as read from their text checked against it.
std::optional<velmoras::yaralimits::ScanLimit> scanLimitOf(const std::vector<velmoras::yaralimits::RuleSizeLimit>& read,
                                                           YR_RULES* rules) {
    std::vector<velmoras::yaralimits::CompiledRule> compiled;
    const YR_RULE* rule = nullptr;
    yr_rules_foreach(rules, rule) {
        compiled.push_back({rule->identifier, RULE_IS_PRIVATE(rule) != 0, RULE_IS_GLOBAL(rule) != 0,
                            [rule](const std::string& identifier) { return fixedStringLength(rule, identifier); }});
    }
    return velmoras::yaralimits::scanLimitOf(read, compiled);
}


// SHA-256 of what is fed to it.
class Sha256 {
public:
    Sha256() : context_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(context_, EVP_sha256(), nullptr); }
    ~Sha256() { EVP_MD_CTX_free(context_); }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void add(const void* data, size_t size) { EVP_DigestUpdate(context_, data, size); }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }  // with its terminator
    std::string bytes() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(context_, digest, &size);
        return std::string(reinterpret_cast<const char*>(digest), size);
    }

private:
    EVP_MD_CTX* context_;
};

std::string hexText(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

constexpr size_t digestSize = 32;
constexpr char cacheMagic[8] = {'V', 'L', 'M', 'Y', 'R', 'C', '0', '2'};
constexpr size_t cacheHeaderSize = sizeof cacheMagic + 2 * digestSize;
constexpr std::uint64_t largestCacheFile = std::uint64_t(1) << 31;

void cacheNote(const std::string& text) { std::fprintf(stderr, "compiled rules cache: %s\n", text.c_str()); }

// The compiled rules of one rule set in the cache folder. libyara runs what a compiled-rules file
// holds without checking it, so such a file is code: it is only read from a folder of this user
// that no one else can write into, only when it is a plain file of this user that no one else can
// write, and only when its header names this very rule set and its digest holds. Anything else is
// compiled again and replaced. A cache file:
//   "VLMYRC02", the rule set's key (32 bytes), SHA-256 of the magic, the key and the rules (32
//   bytes), the rules as libyara saves them.
class RulesCache {
public:
    RulesCache(const std::string& folder, const std::vector<std::string>& files, const std::vector<std::string>& texts) {
        Sha256 key;
        key.add(std::string("velmoras-yara-matcher compiled rules 2"));
        key.add(std::string(YR_VERSION));
        for (size_t i = 0; i < files.size(); ++i) {
            key.add(files[i]);
            key.add(std::to_string(texts[i].size()));
            key.add(texts[i].data(), texts[i].size());
        }
        key_ = key.bytes();
        name_ = "rules-" + hexText(key_) + ".yarc";
        folder_ = openFolder(folder);
    }
    ~RulesCache() {
        if (folder_ >= 0) ::close(folder_);
    }
    RulesCache(const RulesCache&) = delete;
    RulesCache& operator=(const RulesCache&) = delete;

    // The cached rules, or null when there are none that can be used.
    YR_RULES* load() const {
        if (folder_ < 0) return nullptr;
        const int fd = ::openat(folder_, name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            if (errno != ENOENT) cacheNote("cannot open " + name_ + ": " + std::strerror(errno));
            return nullptr;
        }
        std::string bytes;
        const std::string refused = readOwnFile(fd, &bytes);
        ::close(fd);
        if (!refused.empty()) {
            cacheNote(name_ + " refused (" + refused + "), compiled again");
            return nullptr;
        }
        if (bytes.compare(0, sizeof cacheMagic, cacheMagic, sizeof cacheMagic) != 0 ||
            bytes.compare(sizeof cacheMagic, digestSize, key_) != 0) {
            cacheNote(name_ + " refused (made for other rules), compiled again");
            return nullptr;
        }
        if (digestOf(bytes) != bytes.substr(sizeof cacheMagic + digestSize, digestSize)) {
            cacheNote(name_ + " refused (its digest does not hold), compiled again");
            return nullptr;
        }
        Reader reader{&bytes, cacheHeaderSize};
        YR_STREAM stream{&reader, Reader::read, nullptr};
        YR_RULES* rules = nullptr;
        if (yr_rules_load_stream(&stream, &rules) != ERROR_SUCCESS) {
            cacheNote(name_ + " refused by libyara, compiled again");
            return nullptr;
        }
        ::utimensat(folder_, name_.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);  // the newest are kept
        return rules;
    }

    // The cache file's bytes for the rules; empty when there is no folder to keep them in.
    // libyara rewrites the rules' pointers while it saves them: no scan may run meanwhile.
    std::string serialized(YR_RULES* rules) const {
        if (folder_ < 0) return {};
        std::string bytes(cacheMagic, sizeof cacheMagic);
        bytes += key_;
        bytes.append(digestSize, '\0');
        YR_STREAM stream{&bytes, nullptr, append};
        if (yr_rules_save_stream(rules, &stream) != ERROR_SUCCESS) return {};
        return bytes;  // the digest is filled in by save()
    }

    // Keeps the serialized rules for the next run (written whole under another name, flushed,
    // then renamed over the old file); nothing when the folder cannot take them. Runs beside the
    // scans: it touches the rules no more.
    void save(std::string& bytes) const {
        if (folder_ < 0 || bytes.size() <= cacheHeaderSize) return;
        bytes.replace(sizeof cacheMagic + digestSize, digestSize, digestOf(bytes));
        const std::string temporary = name_ + temporaryMark + std::to_string(::getpid());
        ::unlinkat(folder_, temporary.c_str(), 0);  // a leftover of an earlier run of this process id
        const int fd = ::openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            cacheNote("cannot write " + temporary + ": " + std::strerror(errno));
            return;
        }
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
        const bool written = done == bytes.size() && ::fsync(fd) == 0;
        if (::close(fd) != 0 || !written || ::renameat(folder_, temporary.c_str(), folder_, name_.c_str()) != 0) {
            cacheNote("cannot keep " + name_ + ": " + std::strerror(errno));
            ::unlinkat(folder_, temporary.c_str(), 0);
            return;
        }
        ::fsync(folder_);
        pruneOlder();
    }

private:
    static constexpr const char* temporaryMark = ".tmp-";

    // The folder, created when missing; -1 (nothing cached) unless it is a real folder of this
    // user. A folder of this user that others could write into is closed to them first: what
    // they may have put there is refused file by file (owner, mode, links, header, digest).
    static int openFolder(const std::string& folder) {
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            cacheNote("cannot make " + folder + ": " + std::strerror(errno));
            return -1;
        }
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            cacheNote("cannot open " + folder + ": " + std::strerror(errno));
            return -1;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
            cacheNote(folder + " is not a folder of this user: not used");
            ::close(fd);
            return -1;
        }
        if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
            cacheNote(folder + " is open to others and cannot be closed: not used");
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // Reads the whole file; the reason it is refused, or empty.
    static std::string readOwnFile(int fd, std::string* bytes) {
        struct stat info {};
        if (::fstat(fd, &info) != 0) return std::strerror(errno);
        if (!S_ISREG(info.st_mode)) return "not a plain file";
        if (info.st_uid != ::geteuid()) return "not this user's";
        if ((info.st_mode & 022) != 0) return "writable by others";
        if (info.st_nlink != 1) return "more than one name";
        if (std::uint64_t(info.st_size) <= cacheHeaderSize || std::uint64_t(info.st_size) > largestCacheFile)
            return "wrong size";
        bytes->resize(size_t(info.st_size));
        size_t have = 0;
        while (have < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + have, bytes->size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            have += size_t(n);
        }
        if (have != bytes->size()) return "short read";
        char more = 0;
        if (::read(fd, &more, 1) != 0) return "changed while read";
        return {};
    }

    // The digest over the magic, the key and the rules (the header's digest field left out).
    static std::string digestOf(const std::string& bytes) {
        Sha256 check;
        check.add(bytes.data(), sizeof cacheMagic + digestSize);
        check.add(bytes.data() + cacheHeaderSize, bytes.size() - cacheHeaderSize);
        return check.bytes();
    }

    struct Reader {
        const std::string* bytes;
        size_t offset;
        static size_t read(void* out, size_t size, size_t count, void* self) {
            auto* r = static_cast<Reader*>(self);
            if (size == 0) return 0;
            const size_t items = std::min(count, (r->bytes->size() - r->offset) / size);
            std::memcpy(out, r->bytes->data() + r->offset, items * size);
            r->offset += items * size;
            return items;
        }
    };

    static size_t append(const void* data, size_t size, size_t count, void* self) {
        static_cast<std::string*>(self)->append(static_cast<const char*>(data), size * count);
        return count;
    }

    // Removes the cache files beyond the newest few (other rule sets, older versions) and the
    // temporaries a run that stopped midway left behind.
    void pruneOlder() const {
        constexpr size_t kept = 4;
        constexpr std::time_t staleTemporary = 3600;
        const int listing = ::dup(folder_);
        if (listing < 0) return;
        DIR* folder = ::fdopendir(listing);
        if (!folder) {
            ::close(listing);
            return;
        }
        ::rewinddir(folder);
        const std::time_t now = std::time(nullptr);
        std::vector<std::pair<std::time_t, std::string>> files;
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.rfind("rules-", 0) != 0) continue;
            struct stat info {};
            if (::fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (name.find(temporaryMark) != std::string::npos) {
                if (now - info.st_mtime > staleTemporary) ::unlinkat(folder_, name.c_str(), 0);
                continue;
            }
            if (name.size() < 5 || name.compare(name.size() - 5, 5, ".yarc") != 0) continue;
            files.emplace_back(info.st_mtime, name);
        }
        ::closedir(folder);
        if (files.size() <= kept) return;
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = kept; i < files.size(); ++i)
            if (files[i].second != name_) ::unlinkat(folder_, files[i].second.c_str(), 0);
    }

    std::string key_;
    std::string name_;
    int folder_ = -1;
};

// The automaton tables every scan walks byte by byte (the transitions and the matches of each
// state) copied into memory the kernel may back with huge pages, and the rules pointed at the
// copy. The walk is bound by the latency of those loads; fewer TLB misses take a tenth off every
// byte scanned. The copy is byte for byte (the tables hold indexes, no pointers), taken before any
// scanner exists, and the rules' own buffers stay where they are until the rules are destroyed.
class HugePageTables {
public:
    HugePageTables() = default;
    HugePageTables(const HugePageTables&) = delete;
    HugePageTables& operator=(const HugePageTables&) = delete;
    ~HugePageTables() {
        if (base_ != MAP_FAILED) ::munmap(base_, size_);
    }

    void adopt(YR_RULES* rules) {
        const YR_ARENA_BUFFER& transitions = rules->arena->buffers[YR_AC_TRANSITION_TABLE];
        const YR_ARENA_BUFFER& matches = rules->arena->buffers[YR_AC_STATE_MATCHES_TABLE];
        const auto within = [](const void* p, const YR_ARENA_BUFFER& b) {
            const auto* byte = static_cast<const uint8_t*>(p);
            return b.data != nullptr && byte >= b.data && byte < b.data + b.used;
        };
        if (!within(rules->ac_transition_table, transitions) || !within(rules->ac_match_table, matches)) return;
        constexpr size_t huge = size_t(2) << 20;
        const size_t matchesAt = (transitions.used + 63) & ~size_t(63);
        const size_t needed = matchesAt + matches.used;
        if (needed < huge / 8) return;  // a small set fits the TLB as it is
        size_ = ((needed + huge - 1) & ~(huge - 1)) + huge;
        base_ = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base_ == MAP_FAILED) return;
        auto* aligned = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(base_) + huge - 1) & ~uintptr_t(huge - 1));
        if (::madvise(aligned, needed, MADV_HUGEPAGE) != 0) {
            ::munmap(base_, size_);
            base_ = MAP_FAILED;
            return;
        }
        std::memcpy(aligned, transitions.data, transitions.used);
        std::memcpy(aligned + matchesAt, matches.data, matches.used);
        const auto offsetIn = [](const void* p, const YR_ARENA_BUFFER& b) {
            return size_t(static_cast<const uint8_t*>(p) - b.data);
        };
        rules->ac_transition_table =
            reinterpret_cast<YR_AC_TRANSITION*>(aligned + offsetIn(rules->ac_transition_table, transitions));
        rules->ac_match_table = reinterpret_cast<uint32_t*>(aligned + matchesAt + offsetIn(rules->ac_match_table, matches));
        ::mprotect(base_, size_, PROT_READ);
    }

private:
    void* base_ = MAP_FAILED;
    size_t size_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int threads = 2;
    int timeout = 60;
    std::string cacheFolder;
    std::vector<std::string> ruleFiles;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
        } else if (arg == "--timeout" && i + 1 < argc) {
            timeout = std::atoi(argv[++i]);
        } else if (arg == "--cache" && i + 1 < argc) {
            cacheFolder = argv[++i];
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
    // Each file is read once: the cache key, the compiler and the size reading see the same text.
    CompileErrors errors;
    std::vector<std::string> texts(ruleFiles.size());
    for (size_t i = 0; i < ruleFiles.size(); ++i) {
        if (!readWhole(ruleFiles[i], &texts[i])) {
            writeLine("error\t" + sanitized(ruleFiles[i].c_str()) + "\t0\tcannot open the rule file");
            yr_finalize();
            return 2;
        }
    }
    std::optional<RulesCache> cache;
    if (!cacheFolder.empty()) cache.emplace(cacheFolder, ruleFiles, texts);
    YR_RULES* rules = cache ? cache->load() : nullptr;
    std::string toKeep;  // freshly compiled rules for the cache, written while the files are scanned
    const bool cached = rules != nullptr;
    if (!cached) {
        YR_COMPILER* compiler = nullptr;
        if (yr_compiler_create(&compiler) != ERROR_SUCCESS) {
            writeLine("error\t\t0\tno rule compiler");
            return 2;
        }
        yr_compiler_set_callback(compiler, onCompileMessage, &errors);
        yr_compiler_set_include_callback(compiler, refuseInclude, nullptr, nullptr);
        int failures = 0;
        for (size_t i = 0; i < ruleFiles.size() && failures == 0; ++i) {
            FILE* file = fmemopen(texts[i].data(), texts[i].size(), "r");
            if (!file) {
                errors.lines.push_back("error\t" + sanitized(ruleFiles[i].c_str()) + "\t0\tcannot open the rule file");
                ++failures;
                break;
            }
            const std::string ns = "file" + std::to_string(i);
            failures += yr_compiler_add_file(compiler, file, ns.c_str(), ruleFiles[i].c_str());
            std::fclose(file);
        }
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
        if (cache) toKeep = cache->serialized(rules);
    }
    std::optional<std::vector<velmoras::yaralimits::RuleSizeLimit>> sizeLimits;
    sizeLimits.emplace();
    for (const std::string& text : texts) {
        if (auto read = velmoras::yaralimits::readRuleSizeLimits(text)) {
            sizeLimits->insert(sizeLimits->end(), read->begin(), read->end());
        } else {
            sizeLimits.reset();
            break;
        }
    }
    const std::optional<velmoras::yaralimits::ScanLimit> limit = sizeLimits ? scanLimitOf(*sizeLimits, rules) : std::nullopt;
    std::thread keeper;
    if (!toKeep.empty()) keeper = std::thread([&cache, &toKeep] { cache->save(toKeep); });
    HugePageTables tables;  // unmapped when main returns, after the rules are destroyed
    tables.adopt(rules);
    writeLine(cached ? "ready\tcached" : "ready");

    Queue queue;
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker, rules, timeout, limit, &queue);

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
    if (keeper.joinable()) keeper.join();  // a compile ahead ends with its rules kept
    yr_rules_destroy(rules);
    yr_finalize();
    return 0;
}
