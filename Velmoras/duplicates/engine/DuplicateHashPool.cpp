/*
 * Computes digests of candidate files on a set of reader threads. Tasks enter a queue through
 * submit(), readers take them in batches and run runDuplicateRead() without holding the lock, and
 * takeFinished() collects the outcomes. One mutex guards the queue, the outcomes, the idle count
 * and the stop flag. Each read checks the file's stamp before and after, so a digest counts only
 * if the file kept its identity, size and modification time meanwhile.
 */
#include "Velmoras/duplicates/engine/DuplicateHashPool.h"

#include <openssl/evp.h>
#include <xxhash.h>

#include <algorithm>
#include <cstring>

namespace velmoras {

namespace {

// The stamp must name the file the walk indexed (modification compared to the millisecond, the
// walk's precision) and, when the file was read before, be exactly that earlier stamp.
bool stillIndexed(const DuplicateReadTask& task, const DuplicateFileStamp& stamp) {
    if (!stamp.regular || stamp.device != task.device || stamp.inode != task.inode || stamp.size != task.size)
        return false;
    // The stamp has nanoseconds and the index milliseconds, so the stamp is rounded down first:
    // 1500000 ns matches an indexed 1 ms.
    if (duplicateMSecsOf(stamp.modifiedNSecs) != task.indexedMSecs) return false;
    return !task.hasExpected || stamp == task.expected;
}

// Owns one OpenSSL digest context. It can't be copied, since two owners would free the same
// context; ok must be checked before use, as allocation or setup may fail.
struct Sha256 {
    Sha256() : ctx(EVP_MD_CTX_new()) { ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1; }
    ~Sha256() { EVP_MD_CTX_free(ctx); }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    EVP_MD_CTX* ctx;
    bool ok = false;
};

// The canonical form has a fixed byte order, so digests don't depend on the machine. It fills the
// first 16 bytes and leaves the other 16 as they were, zero in a new outcome.
void putXxh128(const XXH128_hash_t& hash, std::array<unsigned char, 32>& out) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    std::memcpy(out.data(), canonical.digest, sizeof canonical.digest);
}

}  // namespace

// Every early return hands back an outcome with ok false but slot and kind set, so the caller can
// match it to its task. The buffer belongs to the caller and is reused between calls.
DuplicateReadOutcome runDuplicateRead(const DuplicateReadTask& task, const DuplicateFileSource& files,
                                      const std::function<bool()>& isCancelled, std::vector<char>& buffer) {
    DuplicateReadOutcome outcome;
    outcome.slot = task.slot;
    outcome.kind = task.kind;
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    if (cancelled()) return outcome;

    std::unique_ptr<DuplicateFileHandle> file = files.open(task.path);
    if (!file) return outcome;
    DuplicateFileStamp before;
    if (!file->stat(before) || !stillIndexed(task, before)) return outcome;
    // Must follow stat(), which is what fetches the creation time.
    outcome.hasCreated = file->created(outcome.createdNSecs);

    // A prefix read of a 10000-byte file wants 4096 bytes, one of a 300-byte file all 300.
    const qint64 wanted = task.kind == DuplicateReadKind::prefix ? std::min(task.size, duplicatePrefixBytes) : task.size;
    if (task.kind != DuplicateReadKind::prefix) file->adviseSequential();
    if (qint64(buffer.size()) < duplicateChunkBytes) buffer.resize(size_t(duplicateChunkBytes));

    XXH3_state_t* xxh = nullptr;
    std::unique_ptr<Sha256> sha;
    if (task.kind == DuplicateReadKind::full) {
        xxh = XXH3_createState();
        if (!xxh || XXH3_128bits_reset(xxh) == XXH_ERROR) {
            XXH3_freeState(xxh);
            return outcome;
        }
    }
    // The whole content passes through the buffer: the SHA-256 digest can ride along.
    const bool wantsSha = task.kind == DuplicateReadKind::sha256 ||
                          (task.alsoSha256 && (task.kind == DuplicateReadKind::full || wanted == task.size));
    // With alsoSha256, a prefix read of 300 bytes covers the whole file and gets a SHA-256 too;
    // one of 10000 bytes stops at 4096 and doesn't.
    if (wantsSha) {
        sha = std::make_unique<Sha256>();
        if (!sha->ok) {
            XXH3_freeState(xxh);
            return outcome;
        }
    }

    qint64 done = 0;
    bool failed = false;
    for (;;) {
        if (cancelled()) {
            failed = true;
            break;
        }
        char* into = buffer.data();
        qint64 ask = duplicateChunkBytes;
        // A read may return less than asked, and the prefix is hashed in one go at the end, so the
        // pieces are gathered side by side: after 1000 of 4096 bytes, the next read asks for 3096
        // at offset 1000. The other kinds hash each chunk at once and overwrite it.
        if (task.kind == DuplicateReadKind::prefix) {
            if (done >= wanted) break;
            into += done;
            ask = wanted - done;
        }
        const qint64 n = file->read(into, ask);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;  // the end of the file
        if (task.kind == DuplicateReadKind::full) XXH3_128bits_update(xxh, into, size_t(n));
        if (sha && EVP_DigestUpdate(sha->ctx, into, size_t(n)) != 1) {
            failed = true;
            break;
        }
        done += n;
        // Stops at once instead of following a file that keeps being appended to.
        if (done > task.size) {  // grew while being read
            failed = true;
            break;
        }
    }

    DuplicateFileStamp after;
    // Catches a file that ended early: 3000 bytes read of an expected 5000 is a failure.
    if (!failed && (done < wanted || (task.kind != DuplicateReadKind::prefix && done != task.size))) failed = true;
    // A rewrite of the same length passes the byte count but moves the modification time, which
    // this second stamp shows.
    if (!failed && (!file->stat(after) || !(after == before))) failed = true;

    if (!failed) {
        switch (task.kind) {
        case DuplicateReadKind::prefix:
            putXxh128(XXH3_128bits(buffer.data(), size_t(wanted)), outcome.digest);
            break;
        case DuplicateReadKind::full:
            putXxh128(XXH3_128bits_digest(xxh), outcome.digest);
            break;
        case DuplicateReadKind::sha256:
            break;
        }
        if (sha) {
            unsigned int length = 0;
            failed = EVP_DigestFinal_ex(sha->ctx, outcome.sha256.data(), &length) != 1 || length != 32;
            outcome.hasSha256 = !failed;
            // For a pure SHA-256 read, digest and sha256 hold the same 32 bytes.
            if (task.kind == DuplicateReadKind::sha256) outcome.digest = outcome.sha256;
        }
    }
    if (xxh) XXH3_freeState(xxh);
    if (failed) return outcome;
    outcome.ok = true;
    outcome.stamp = before;
    return outcome;
}

DuplicateHashPool::DuplicateHashPool(int threads, std::shared_ptr<const DuplicateFileSource> files,
                                     std::function<bool()> isCancelled)
    : files_(std::move(files)), isCancelled_(std::move(isCancelled)) {
    threads = std::max(1, threads);
    // Set before the first thread starts, because work() divides by it without a check.
    readers_ = std::size_t(threads);
    threads_.reserve(size_t(threads));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

DuplicateHashPool::~DuplicateHashPool() {
    {
        std::lock_guard lock(mutex_);
        // Changed under the lock, so a reader about to wait can't miss it. Readers look at the
        // flag between batches, so joining waits for the tasks a reader has already taken; these
        // end early once cancelled.
        stopping_ = true;
        tasks_.clear();
    }
    tasksReady_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

// Moves the tasks out and leaves the caller's vector empty, ready to be filled again.
void DuplicateHashPool::submit(std::vector<DuplicateReadTask>& tasks) {
    if (tasks.empty()) return;
    int wake = 0;
    {
        std::lock_guard lock(mutex_);
        for (DuplicateReadTask& task : tasks) tasks_.push_back(std::move(task));
        // No more readers are woken than there are tasks: 3 idle readers and 2 tasks wake 2. Busy
        // readers need no signal, since they look at the queue again before they wait.
        wake = std::min<int>(idle_, int(tasks.size()));
    }
    tasks.clear();
    if (wake >= int(readers_))
        tasksReady_.notify_all();
    else
        for (int i = 0; i < wake; ++i) tasksReady_.notify_one();
}

void DuplicateHashPool::takeFinished(std::vector<DuplicateReadOutcome>& out) {
    out.clear();
    std::unique_lock lock(mutex_);
    outcomesReady_.wait(lock, [this] { return !outcomes_.empty(); });
    // The swap empties the shared list in one short step under the lock; it takes over the cleared
    // vector.
    out.swap(outcomes_);
}

void DuplicateHashPool::work() {
    std::vector<char> buffer;
    std::vector<DuplicateReadTask> mine;
    std::vector<DuplicateReadOutcome> done;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Counted under the same lock submit() uses to read it, so a waiting reader is never
            // overlooked.
            ++idle_;
            tasksReady_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            --idle_;
            if (stopping_) return;
            // A share of the queue at a time, so the readers meet on the lock rarely.
            const std::size_t take = std::clamp<std::size_t>(tasks_.size() / (readers_ * 2), 1, 32);
            // With 4 readers, 100 queued tasks give a batch of 12 (100 / 8), 1000 give the upper
            // limit of 32, and fewer than 16 give 1, which leaves work for the others.
            for (std::size_t i = 0; i < take && !tasks_.empty(); ++i) {
                mine.push_back(std::move(tasks_.front()));
                tasks_.pop_front();
            }
        }
        // Runs without the lock, so readers work in parallel; each task adds one outcome, failed
        // or not.
        for (const DuplicateReadTask& task : mine) done.push_back(runDuplicateRead(task, *files_, isCancelled_, buffer));
        mine.clear();
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            wake = outcomes_.empty();  // the reader of outcomes only waits on an empty list
            for (DuplicateReadOutcome& outcome : done) outcomes_.push_back(std::move(outcome));
        }
        done.clear();
        if (wake) outcomesReady_.notify_one();
    }
}

}  // namespace velmoras
