#include "Velmoras/vault/engine/DocumentProtectionChunkCipher.h"

#include "Velmoras/vault/engine/DocumentProtectionFileSystem.h"
#include "Velmoras/vault/engine/VaultCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <new>
#include <utility>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmoras {

namespace {

using ChunkResult = DocumentProtectionChunkResult;

// A file descriptor closed on every exit.
class Fd final {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Closes now and tells whether the kernel reported a failure (a late write error).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_ = -1;
};

// Reads until `count` bytes or the end of the file, from `offset` on. The byte count, or -1 with
// errno on a failure.
qint64 readFully(int fd, unsigned char* out, qint64 count, qint64 offset) {
    qint64 got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, out + got, std::size_t(count - got), off_t(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += n;
    }
    return got;
}

bool writeFully(int fd, const unsigned char* data, qint64 count, qint64 offset) {
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd, data + done, std::size_t(count - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return true;
}

void putBigEndian32(unsigned char* out, quint32 value) {
    out[0] = quint8(value >> 24);
    out[1] = quint8(value >> 16);
    out[2] = quint8(value >> 8);
    out[3] = quint8(value);
}

quint32 bigEndian32(const unsigned char* in) {
    return (quint32(in[0]) << 24) | (quint32(in[1]) << 16) | (quint32(in[2]) << 8) | quint32(in[3]);
}

bool isCancelled(const DocumentProtectionChunkOptions& options) {
    return options.cancelled && options.cancelled->load(std::memory_order_relaxed);
}

void report(const DocumentProtectionChunkOptions& options, double fraction) {
    if (options.progress) options.progress(std::clamp(fraction, 0.0, 1.0));
}

// Opens the plain or encrypted input: a regular file, not through a link.
int openInput(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Prepares the output's place (folder made, an old file or link removed). A folder in the way
// is an error: it is never removed here.
std::optional<DocumentProtectionError> prepareOutput(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return posixError(errno ? errno : EACCES);
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return posixError(EISDIR);
        if (::unlink(native.constData()) != 0) return posixError(errno);
    } else if (errno != ENOENT) {
        return posixError(errno);
    }
    return std::nullopt;
}

int openOutput(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Read and write: a shared mapping of it needs both.
    return ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Forces the output to disk when asked, then closes it; a failure of either is an error. Asked
// only to start the writing, a refusal is no error: the caller's later flush reports what fails.
std::optional<DocumentProtectionError> finishOutput(Fd& output, const DocumentProtectionChunkOptions& options) {
    if (options.syncOutput && ::fsync(output.get()) != 0) {
        const int error = errno;
        output.reset();
        return posixError(error);
    }
    if (!options.syncOutput && options.startWriteback) (void)::sync_file_range(output.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    if (!output.close()) return posixError(errno);
    return std::nullopt;
}

}  // namespace

SecretBytes deriveDocumentProtectionFileKey(const SecretBytes& masterKey, const QByteArray& salt) {
    SecretBytes material(masterKey.size() + std::size_t(salt.size()));
    if (!masterKey.empty()) std::memcpy(material.data(), masterKey.data(), masterKey.size());
    if (!salt.isEmpty()) std::memcpy(material.data() + masterKey.size(), salt.constData(), std::size_t(salt.size()));
    vaultcrypto::Sha256 hash;
    hash.update(material.data(), material.size());
    QByteArray digest = hash.finish();
    SecretBytes key = SecretBytes::fromBytes(digest);
    wipe(digest);
    return key;
}

namespace {

constexpr qint64 chunkSize = 0x100000;
// A full chunk's place in the file: its length field, nonce, ciphertext and tag.
constexpr qint64 fullRecordSpan = 4 + chunkSize + documentProtectionRecordOverhead;

// How many chunks are sealed or opened side by side: records carry independent nonces, so a
// batch can be worked in parallel, each record read from and written to its own place in the
// files, without changing a byte of the output. Plain writes to one file queue on its lock, so
// more than 4 lanes gain nothing there; lanes storing into a mapping still gain past 8, but the
// machine is shared: 8 at most.
constexpr int mostLanes = 8;
int laneCount(bool mapped, int requested) {
    if (requested > 0) return std::min(requested, mostLanes);
    return std::clamp(usableProcessorCount(), 1, mapped ? mostLanes : 4);
}

// How many chunks a batch holds: one a lane for plain writes; four a lane on a mapped output, so
// a lane slowed down by the machine, or the wait for the last chunk of a batch, costs little
// (on a shared machine two a lane gave 0.56-0.70 of one core's cipher speed, four 0.67-1.1).
// That is up to 64 MiB of buffers for the length of a large stream; they go back afterwards.
int slotCount(int lanes, bool mapped) { return mapped ? 4 * lanes : lanes; }

bool onMemoryFileSystem(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// The size of the large pages a shared mapping of a memory file can be backed by (2 MiB on x86-64),
// or 0 when the system has none, or only ones too large to be worth it for a stream.
qint64 largePageSize() {
    static const qint64 size = [] {
        QFile file(QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"));
        if (!file.open(QIODevice::ReadOnly)) return qint64(0);
        bool ok = false;
        const qint64 value = file.readAll().trimmed().toLongLong(&ok);
        return ok && value > 0 && value <= 32 * chunkSize && (value & (value - 1)) == 0 ? value : qint64(0);
    }();
    return size;
}

// madvise(2) advice of Linux 6.1: make a range's file pages one large page, whatever the
// system-wide setting (an administrator's "deny" still refuses it).
#ifdef MADV_COLLAPSE
constexpr int adviceCollapse = MADV_COLLAPSE;
#else
constexpr int adviceCollapse = 25;
#endif

// The output of one stream, sized in advance (a hole: no page exists until a lane makes its own)
// and mapped shared, where it is wanted and the system agrees; otherwise nothing, and every record
// goes through pwrite(2). Whatever happens, the file is cut to the length the stream stands by
// (keep()) once the mapping is gone, so a stream that stops early leaves what an in-order writer
// would have written.
//
// A memory file system mounted without large pages makes every new 4 KiB page of the file on its
// own, allocated, zeroed and accounted, and that bounds a stream well below the cipher's speed
// (about 2.5 GB/s here however many lanes store). So the mapping is placed on a large-page boundary
// and each whole large page of the file, the first time a lane's range reaches it, is made as one
// (MADV_COLLAPSE of the region with one of its pages present): several times faster to make,
// mapped with one entry, and no memory beyond what the file holds anyway, since only regions
// wholly inside the planned length are made so. A region the system will not make large stays in
// small pages; the first refusal of the kind "not here" (an older kernel, a file system without
// large pages, "deny"), or a few refusals in a row, stop the attempts for the stream.
class MappedOutput final {
public:
    MappedOutput(int fd, qint64 length, const DocumentProtectionOutputMapping* calls) : fd_(fd), calls_(calls) {
        const bool wanted = calls && calls->wanted ? calls->wanted(fd) : onMemoryFileSystem(fd);
        if (!wanted || length <= 0 || ::ftruncate(fd, off_t(length)) != 0) return;
        sized_ = true;
        const long page = ::sysconf(_SC_PAGESIZE);
        if (page > 0) pageSize_ = page;
        // An address range aligned to a large page, reserved without memory; the file is mapped
        // over it.
        const qint64 large = largePageSize();
        const std::size_t span = std::size_t(length + large);
        void* reserved = ::mmap(nullptr, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (reserved == MAP_FAILED) return;
        auto* const start = static_cast<unsigned char*>(reserved);
        auto* const aligned = large > 0 ? reinterpret_cast<unsigned char*>((std::uintptr_t(start) + std::uintptr_t(large) - 1) &
                                                                           ~(std::uintptr_t(large) - 1))
                                        : start;
        // The mapping takes whole pages: what is left of the reservation begins at the page after it.
        unsigned char* const mappedEnd = aligned + ((length + pageSize_ - 1) & ~(pageSize_ - 1));
        if (aligned > start) ::munmap(start, std::size_t(aligned - start));
        if (start + span > mappedEnd) ::munmap(mappedEnd, std::size_t(start + span - mappedEnd));
        void* address = calls && calls->map ? calls->map(aligned, fd, std::size_t(length))
                                            : ::mmap(aligned, std::size_t(length), PROT_READ | PROT_WRITE,
                                                     MAP_SHARED | MAP_FIXED, fd, 0);
        if (address != aligned) {
            if (address != MAP_FAILED && address) ::munmap(address, std::size_t(length));
            ::munmap(aligned, std::size_t(length));
            return;
        }
        address_ = aligned;
        length_ = length;
        if (large > pageSize_) {
            largePage_ = large;
            regions_ = std::make_unique<std::atomic<int>[]>(std::size_t(length / large));
            regionCount_ = length / large;
        }
    }
    ~MappedOutput() {
        unmap();
        if (sized_) (void)::ftruncate(fd_, off_t(kept_));
    }
    MappedOutput(const MappedOutput&) = delete;
    MappedOutput& operator=(const MappedOutput&) = delete;

    bool mapped() const { return address_ != nullptr; }

    // How many chunks one large page of the mapping holds (1 without large pages): the chunks a
    // lane takes at a time.
    int chunksPerLargePage() const { return largePage_ > chunkSize ? int(largePage_ / chunkSize) : 1; }

    // Where [offset, offset + count) lies in the mapping, its pages present and writable, so
    // storing there cannot fault; null when the range is not in the mapping or its pages could not
    // be made (no room, say): the caller then writes with pwrite(2), which reports why. Any lane
    // may call it.
    unsigned char* reserve(qint64 offset, qint64 count) {
        if (!address_ || count <= 0 || offset < 0 || offset + count > length_ ||
            unsupported_.load(std::memory_order_relaxed))
            return nullptr;
        if (regionCount_ > 0) {
            const qint64 last = std::min((offset + count - 1) / largePage_, regionCount_ - 1);
            for (qint64 region = offset / largePage_; region <= last; ++region) makeRegion(region);
        }
        const qint64 first = offset & ~(pageSize_ - 1);
        void* at = address_ + first;
        const std::size_t span = std::size_t(offset + count - first);
        if (populate(at, span) != 0) {
            // A kernel before 5.14 does not know the advice: plain writes from here on.
            if (errno == EINVAL) unsupported_.store(true, std::memory_order_relaxed);
            return nullptr;
        }
        return address_ + offset;
    }

    // Drops this process's view of the small pages wholly inside a reserved range once it is stored
    // (the file keeps them): tearing the whole mapping down at the end, on one thread, cost more
    // than a tenth of a stream. Pages shared with a neighbouring range are left to the unmapping,
    // and so are large pages: one entry each, they cost nothing to unmap, and dropping a part of
    // one would split its entry.
    void release(qint64 offset, qint64 count) {
        if (!address_ || count <= 0 || offset < 0 || offset + count > length_) return;
        qint64 first = (offset + pageSize_ - 1) & ~(pageSize_ - 1);
        const qint64 end = (offset + count) & ~(pageSize_ - 1);
        while (first < end) {
            const qint64 region = largePage_ > 0 ? first / largePage_ : 0;
            const qint64 last = largePage_ > 0 ? std::min(end, (region + 1) * largePage_) : end;
            if (region >= regionCount_ || regions_[std::size_t(region)].load(std::memory_order_acquire) != regionLarge)
                (void)::madvise(address_ + first, std::size_t(last - first), MADV_DONTNEED);
            first = last;
        }
    }

    // The length of the output the stream stands by so far.
    void keep(qint64 length) { kept_ = length; }

    // Unmaps and, when the file was sized here, cuts it to `length`. False (errno set) when the cut
    // failed.
    bool finish(qint64 length) {
        unmap();
        kept_ = length;
        if (!sized_) return true;
        sized_ = false;
        return ::ftruncate(fd_, off_t(length)) == 0;
    }

private:
    // A region's state: untouched, being made by one lane (the others wait: a store of theirs into
    // it meanwhile would make small pages there), or made, large or small.
    enum : int { regionUntouched = 0, regionMaking = 1, regionLarge = 2, regionSmall = 3 };

    int populate(void* at, std::size_t length) const {
        return calls_ && calls_->populate ? calls_->populate(at, length) : ::madvise(at, length, MADV_POPULATE_WRITE);
    }

    void makeRegion(qint64 region) {
        std::atomic<int>& state = regions_[std::size_t(region)];
        int seen = regionUntouched;
        if (!state.compare_exchange_strong(seen, regionMaking, std::memory_order_acq_rel)) {
            while (seen == regionMaking) {
                state.wait(regionMaking, std::memory_order_acquire);
                seen = state.load(std::memory_order_acquire);
            }
            return;
        }
        unsigned char* const at = address_ + region * largePage_;
        bool large = false;
        // The system makes a large page of a region only where one of its pages exists.
        if (!largeRefused_.load(std::memory_order_relaxed) && populate(at, std::size_t(pageSize_)) == 0) {
            const int done = calls_ && calls_->collapse ? calls_->collapse(at, std::size_t(largePage_))
                                                        : ::madvise(at, std::size_t(largePage_), adviceCollapse);
            large = done == 0;
            if (large) {
                largeMade_.store(true, std::memory_order_relaxed);
                refusedInARow_.store(0, std::memory_order_relaxed);
            } else if ((errno == EINVAL && !largeMade_.load(std::memory_order_relaxed)) ||
                       refusedInARow_.fetch_add(1, std::memory_order_relaxed) + 1 >= mostRefusalsInARow) {
                largeRefused_.store(true, std::memory_order_relaxed);
            }
        }
        state.store(large ? regionLarge : regionSmall, std::memory_order_release);
        state.notify_all();
    }

    void unmap() {
        if (address_) ::munmap(address_, std::size_t(length_));
        address_ = nullptr;
        length_ = 0;
    }

    int fd_;
    const DocumentProtectionOutputMapping* calls_;
    bool sized_ = false;
    unsigned char* address_ = nullptr;
    qint64 length_ = 0;
    qint64 pageSize_ = 4096;
    qint64 kept_ = 0;
    std::atomic<bool> unsupported_{false};
    // Large pages: their size (0 when not used), and the state of each region wholly in the mapping.
    qint64 largePage_ = 0;
    qint64 regionCount_ = 0;
    std::unique_ptr<std::atomic<int>[]> regions_;
    std::atomic<bool> largeMade_{false};
    std::atomic<bool> largeRefused_{false};
    // Memory too scattered for large pages (each attempt compacts it first): after a few refusals in
    // a row the stream stops asking.
    static constexpr int mostRefusalsInARow = 4;
    std::atomic<int> refusedInARow_{0};
};

// The output's length once `total` plain bytes are sealed: header, records, end marker.
qint64 encryptedLength(qint64 headerLength, qint64 total) {
    const qint64 chunks = (total + chunkSize - 1) / chunkSize;
    if (chunks == 0) return headerLength + 4;
    return headerLength + (chunks - 1) * fullRecordSpan + 4 + (total - (chunks - 1) * chunkSize) +
           documentProtectionRecordOverhead + 4;
}

// One worker thread kept for the length of a stream: starting a thread for every batch cost more
// than sealing a chunk on a loaded machine.
class Lane final {
public:
    Lane() : thread_([this] { loop(); }) {}
    ~Lane() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    // Hands over one task; the lane must be idle (wait() returned since the last start).
    void start(std::function<void()> task) {
        {
            const std::lock_guard lock(mutex_);
            task_ = std::move(task);
        }
        changed_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !task_; });
    }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || task_; });
            if (!task_) return;  // stopping, and nothing left to run
            lock.unlock();
            task_();
            lock.lock();
            task_ = nullptr;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the state above exists
};

// The lanes of one stream, made on first need: a file of one chunk never starts a thread.
class LanePool final {
public:
    explicit LanePool(int lanes) : lanes_(lanes) {}

    // Runs work(item, lane) for every item in [0, count) and waits for all of them: each lane
    // (this thread is lane 0) takes the next `group` items left, so a lane held up by the machine
    // does not hold the others. Neighbouring chunks of a mapped output share its large pages: one
    // lane taking both spares the other the wait while the first makes the page.
    void run(int count, const std::function<void(int, int)>& work, int group = 1) {
        group = std::max(1, group);
        const int used = std::min((count + group - 1) / group, lanes_);
        std::atomic<int> next{0};
        const auto drain = [&work, &next, count, group](int lane) {
            for (int first = next.fetch_add(group); first < count; first = next.fetch_add(group))
                for (int item = first; item < std::min(count, first + group); ++item) work(item, lane);
        };
        while (int(others_.size()) < used - 1) others_.push_back(std::make_unique<Lane>());
        for (int i = 1; i < used; ++i) others_[std::size_t(i - 1)]->start([&drain, i] { drain(i); });
        if (used > 0) drain(0);
        for (int i = 1; i < used; ++i) others_[std::size_t(i - 1)]->wait();
    }

private:
    int lanes_;
    std::vector<std::unique_ptr<Lane>> others_;
};

// A buffer of pages of its own: only the pages a stream writes are ever made, and they go back to
// the system with the buffer.
class Buffer final {
public:
    explicit Buffer(qint64 size) : size_(std::size_t(size)) {
        void* at = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED) throw std::bad_alloc();
        bytes_ = static_cast<unsigned char*>(at);
    }
    ~Buffer() {
        if (bytes_) ::munmap(bytes_, size_);
    }
    Buffer(Buffer&& other) noexcept : bytes_(std::exchange(other.bytes_, nullptr)), size_(other.size_) {}
    Buffer& operator=(Buffer&& other) noexcept {
        std::swap(bytes_, other.bytes_);
        std::swap(size_, other.size_);
        return *this;
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    unsigned char* data() const { return bytes_; }

private:
    unsigned char* bytes_ = nullptr;
    std::size_t size_;
};

// One chunk of a batch: its plaintext, its record (length field, nonce, ciphertext, tag), where
// it is read from and written to, and how its lane fared.
struct Slot {
    Buffer plain{chunkSize};
    Buffer record{documentProtectionMaxRecordLength + 4};
    const unsigned char* plainAt = nullptr;  // the chunk's plaintext: `plain`, or its place in the mapped output
    qint64 plainLength = 0;
    qint64 recordLength = 0;  // without the length field
    qint64 plainUsed = 0;     // how much of `plain` has held plaintext since the last wipe
    qint64 sourceOffset = 0;
    qint64 targetOffset = 0;
    std::optional<DocumentProtectionError> failure;

    void setPlainLength(qint64 length, const unsigned char* at = nullptr) {
        plainAt = at ? at : plain.data();
        plainLength = length;
        if (!at) plainUsed = std::max(plainUsed, length);
    }
    void wipe() {
        std::fill(plain.data(), plain.data() + plainUsed, 0);
        plainUsed = plainLength = 0;
    }
};

using Batch = std::vector<Slot>;

// The two batches of a stream. Up to four slots each are kept per thread from one stream to the
// next: making and clearing 16 MiB for every file cost far more than sealing a small file; the
// more slots of a stream on a mapped output go back to the system when it ends. The plaintext the
// kept slots held is wiped when the stream ends.
class StreamBuffers final {
public:
    explicit StreamBuffers(int slots) : batches_(pool(slots)) {}
    ~StreamBuffers() {
        for (Batch& batch : batches_) {
            if (batch.size() > keptSlots) batch.resize(keptSlots);
            for (Slot& slot : batch) slot.wipe();
        }
    }
    StreamBuffers(const StreamBuffers&) = delete;
    StreamBuffers& operator=(const StreamBuffers&) = delete;
    Batch& operator[](int round) { return batches_[std::size_t(round % 2)]; }

private:
    static constexpr std::size_t keptSlots = 4;
    static std::array<Batch, 2>& pool(int slots) {
        thread_local std::array<Batch, 2> batches;
        for (Batch& batch : batches)
            if (batch.size() < std::size_t(slots)) batch.resize(std::size_t(slots));
        return batches;
    }
    std::array<Batch, 2>& batches_;
};

// The SHA-256 of the plaintext, in the order of the chunks. With `overlap`, one batch is hashed on
// a lane of its own while the next is read, sealed and written; without (a stream of one
// batch), on the calling thread.
class PlaintextDigest final {
public:
    PlaintextDigest(bool enabled, bool overlap) : enabled_(enabled) {
        if (enabled && overlap) lane_ = std::make_unique<Lane>();
    }

    // Hashes the first `count` slots of a batch, which must stay untouched until the next call
    // (or wait()), calling `hashed` with each slot once it is hashed.
    void push(const Batch& batch, int count, std::function<void(const Slot&)> hashed = {}) {
        if (!enabled_) return;
        wait();
        const auto hash = [this, &batch, count, hashed = std::move(hashed)] {
            for (int i = 0; i < count; ++i) {
                const Slot& slot = batch[std::size_t(i)];
                hash_.update(slot.plainAt, std::size_t(slot.plainLength));
                if (hashed) hashed(slot);
            }
        };
        if (!lane_) return hash();
        lane_->start(hash);
    }
    void wait() {
        if (lane_) lane_->wait();
    }
    QByteArray finish() {
        wait();
        return enabled_ ? hash_.finish() : QByteArray();
    }

private:
    bool enabled_;
    vaultcrypto::Sha256 hash_;
    std::unique_ptr<Lane> lane_;
};

// Both ends of a stream: the output's place prepared, the input opened, the output created.
std::optional<DocumentProtectionError> openStreams(const QString& inputPath, const QString& outputPath, int openFailure,
                                                   Fd& input, Fd& output) {
    // The open failure's text says why as well: a read-only volume or a refused permission is
    // for the user to mend, where "unable to open" alone tells nothing.
    const auto failed = [openFailure](int errorNumber) {
        DocumentProtectionError error = documentProtectionError(openFailure);
        if (errorNumber != 0) error.message += QStringLiteral(" (") + documentProtectionFileSystemErrorText(errorNumber) + u')';
        return error;
    };
    if (auto failure = prepareOutput(outputPath)) return failure;
    input = Fd(openInput(inputPath));
    if (!input.valid()) return failed(errno);
    output = Fd(openOutput(outputPath));
    if (!output.valid()) return failed(errno);
    return std::nullopt;
}

DocumentProtectionError errnoError() { return posixError(errno ? errno : EIO); }

}  // namespace

ChunkResult encryptDocumentProtectionChunks(const QString& outputPath, const QString& inputPath,
                                            const SecretBytes& fileKey, const QByteArray& header,
                                            const DocumentProtectionChunkOptions& options) {
    namespace c = documentProtectionCode;
    Fd input, output;
    if (auto failure = openStreams(inputPath, outputPath, c::encryptOpenFailed, input, output))
        return ChunkResult::failure(*failure);

    struct stat st {};
    if (::fstat(input.get(), &st) != 0) return ChunkResult::failure(posixError(errno));
    const qint64 total = st.st_size > 0 ? qint64(st.st_size) : 0;
    if (fileKey.size() != vaultcrypto::aes256KeyLength)
        return ChunkResult::failure(documentProtectionError(c::chunkSealFailed));
    const qint64 headerLength = header.size();
    if (!writeFully(output.get(), reinterpret_cast<const unsigned char*>(header.constData()), headerLength, 0))
        return ChunkResult::failure(posixError(errno));

    // A stream of one chunk is written plainly: mapping it would cost more than it saves.
    MappedOutput mapping(output.get(), total > chunkSize ? encryptedLength(headerLength, total) : 0, options.outputMapping);
    mapping.keep(headerLength);
    const int lanes = laneCount(mapping.mapped(), options.lanes);
    // One cipher context per lane: a context is used by one thread at a time.
    std::vector<std::unique_ptr<vaultcrypto::AesGcm>> ciphers;
    for (int i = 0; i < lanes; ++i) ciphers.push_back(std::make_unique<vaultcrypto::AesGcm>(fileKey));
    if (!ciphers.front()->valid()) return ChunkResult::failure(documentProtectionError(c::chunkSealFailed));
    const int slots = slotCount(lanes, mapping.mapped());
    StreamBuffers batches(slots);
    LanePool pool(lanes);
    PlaintextDigest digest(options.computeDigest, total >= qint64(slots) * chunkSize);
    qint64 processed = 0;
    qint64 chunks = 0;
    qint64 end = headerLength;     // where the records written so far end
    qint64 writtenEnd = end;       // the furthest byte any lane wrote
    for (int round = 0;; ++round) {
        if (isCancelled(options)) return ChunkResult::failure(cancellationError());
        // This batch's buffers were last hashed two rounds ago: the push of the previous round
        // waited for that.
        Batch& batch = batches[round];
        // Every chunk before the last is full, so chunk k's record begins at a known place. The
        // stream ends at the first chunk that is not full; chunks the size at the start does not
        // reach are still read, one at a time, in case the file grew.
        const qint64 remaining = total - chunks * chunkSize;
        const int count = remaining > 0 ? int(std::min<qint64>(slots, (remaining + chunkSize - 1) / chunkSize)) : 1;
        pool.run(count, [&](int i, int lane) {
            Slot& slot = batch[std::size_t(i)];
            slot.failure.reset();
            slot.sourceOffset = (chunks + i) * chunkSize;
            slot.targetOffset = headerLength + (chunks + i) * fullRecordSpan;
            const qint64 n = readFully(input.get(), slot.plain.data(), chunkSize, slot.sourceOffset);
            if (n < 0) {
                slot.setPlainLength(chunkSize);  // a part of it may have been read: wipe it all
                slot.failure = errnoError();
                slot.plainLength = 0;
                return;
            }
            slot.setPlainLength(n);
            if (n == 0) return;
            slot.recordLength = n + documentProtectionRecordOverhead;
            // Sealed straight into its place in the mapped output, or into the slot and written.
            unsigned char* const placed = mapping.reserve(slot.targetOffset, 4 + slot.recordLength);
            unsigned char* const record = placed ? placed : slot.record.data();
            putBigEndian32(record, quint32(slot.recordLength));
            if (!ciphers[std::size_t(lane)]->sealCombined(slot.plain.data(), std::size_t(n), record + 4)) {
                slot.failure = documentProtectionError(c::chunkSealFailed);
                return;
            }
            if (placed) mapping.release(slot.targetOffset, 4 + slot.recordLength);
            else if (!writeFully(output.get(), record, 4 + slot.recordLength, slot.targetOffset))
                slot.failure = errnoError();
        }, mapping.chunksPerLargePage());
        // The chunks up to the first that is not full belong to the stream, in order.
        int used = 0;
        bool atEnd = false;
        for (int i = 0; i < count; ++i) {
            const Slot& slot = batch[std::size_t(i)];
            if (slot.failure) return ChunkResult::failure(*slot.failure);
            if (slot.plainLength > 0) {
                ++used;
                writtenEnd = std::max(writtenEnd, slot.targetOffset + 4 + slot.recordLength);
                end = slot.targetOffset + 4 + slot.recordLength;
            }
            if (slot.plainLength < chunkSize) {
                atEnd = true;
                break;
            }
        }
        for (int i = used; i < count; ++i) {
            const Slot& slot = batch[std::size_t(i)];
            if (slot.plainLength > 0) writtenEnd = std::max(writtenEnd, slot.targetOffset + 4 + slot.recordLength);
        }
        digest.push(batch, used);
        mapping.keep(end);
        for (int i = 0; i < used; ++i) {
            processed += batch[std::size_t(i)].plainLength;
            ++chunks;
            report(options, total > 0 ? double(processed) / double(total) : std::min(double(chunks) / 10.0, 0.99));
        }
        if (atEnd) break;
    }
    const unsigned char endMarker[4] = {0, 0, 0, 0};
    if (!writeFully(output.get(), endMarker, 4, end)) return ChunkResult::failure(posixError(errno));
    // The output sized for the length at the start is cut to what was written (the file may have
    // shrunk meanwhile); a chunk read past the end (the file grew) left its record beyond it.
    if (!mapping.finish(end + 4)) return ChunkResult::failure(posixError(errno));
    if (writtenEnd > end + 4 && ::ftruncate(output.get(), off_t(end + 4)) != 0) return ChunkResult::failure(posixError(errno));
    const QByteArray sha256 = digest.finish();
    if (auto failure = finishOutput(output, options)) return ChunkResult::failure(*failure);
    report(options, 1.0);
    return ChunkResult::success({processed, sha256});
}

ChunkResult decryptDocumentProtectionChunks(const QString& outputPath, const QString& inputPath, qint64 headerLength,
                                            const SecretBytes& fileKey,
                                            const DocumentProtectionChunkOptions& options) {
    namespace c = documentProtectionCode;
    Fd input, output;
    if (auto failure = openStreams(inputPath, outputPath, c::decryptOpenFailed, input, output))
        return ChunkResult::failure(*failure);

    struct stat st {};
    const bool sized = ::fstat(input.get(), &st) == 0;
    const double total = (sized && st.st_size > 1) ? double(st.st_size) : 1.0;
    if (headerLength < 0 || (sized && headerLength > qint64(st.st_size)))
        return ChunkResult::failure(documentProtectionError(c::chunkLengthCorrupt));
    if (fileKey.size() != vaultcrypto::aes256KeyLength)
        return ChunkResult::failure(cipherError(cipherCode::authenticationFailure));

    // The plaintext is shorter than the records after the header: the output is sized for that and
    // cut to the plaintext's length at the end (and when the stream stops early).
    const qint64 bound = sized ? qint64(st.st_size) - headerLength : 0;
    MappedOutput mapping(output.get(), bound > documentProtectionMaxRecordLength + 8 ? bound : 0, options.outputMapping);
    const int lanes = laneCount(mapping.mapped(), options.lanes);
    std::vector<std::unique_ptr<vaultcrypto::AesGcm>> ciphers;
    for (int i = 0; i < lanes; ++i) ciphers.push_back(std::make_unique<vaultcrypto::AesGcm>(fileKey));
    if (!ciphers.front()->valid()) return ChunkResult::failure(cipherError(cipherCode::authenticationFailure));
    const int slots = slotCount(lanes, mapping.mapped());
    StreamBuffers batches(slots);
    LanePool pool(lanes);
    PlaintextDigest digest(options.computeDigest,
                           !sized || double(st.st_size) >= double(slots) * double(documentProtectionMaxRecordLength));
    qint64 consumed = headerLength;
    qint64 produced = 0;
    for (int round = 0;; ++round) {
        if (isCancelled(options)) return ChunkResult::failure(cancellationError());
        Batch& batch = batches[round];
        // The length fields are read here, one after the other: they tell where each record and
        // its plaintext lie. The records themselves are read, opened and written by the lanes.
        int count = 0;
        bool atEnd = false;
        std::optional<DocumentProtectionError> stop;  // a failure met in the length fields
        qint64 position = consumed;
        qint64 target = produced;
        while (count < slots && !atEnd && !stop) {
            unsigned char lengthField[4];
            const qint64 got = readFully(input.get(), lengthField, 4, position);
            if (got < 0) {
                stop = posixError(errno);
                break;
            }
            if (got < 4) {
                stop = documentProtectionError(c::chunkLengthCorrupt);
                break;
            }
            const qint64 length = bigEndian32(lengthField);
            if (length == 0) {
                unsigned char extra = 0;
                const qint64 more = readFully(input.get(), &extra, 1, position + 4);
                if (more < 0) stop = posixError(errno);
                else if (more > 0) stop = documentProtectionError(c::trailingData);
                atEnd = true;
                break;
            }
            if (length > documentProtectionMaxRecordLength) {
                stop = documentProtectionError(c::chunkPayloadCorrupt);
                break;
            }
            Slot& slot = batch[std::size_t(count)];
            slot.recordLength = length;
            slot.sourceOffset = position + 4;
            slot.targetOffset = target;
            position += 4 + length;
            target += std::max<qint64>(0, length - documentProtectionRecordOverhead);
            ++count;
        }
        pool.run(count, [&](int i, int lane) {
            Slot& slot = batch[std::size_t(i)];
            slot.failure.reset();
            const qint64 length = slot.recordLength;
            const qint64 plainLength = std::max<qint64>(0, length - documentProtectionRecordOverhead);
            const qint64 body = readFully(input.get(), slot.record.data(), length, slot.sourceOffset);
            // Opened straight into its place in the mapped output, or into the slot and written.
            // What a record that fails its tag left there lies beyond the plaintext kept, and is cut.
            unsigned char* const placed =
                body == length && length >= documentProtectionRecordOverhead ? mapping.reserve(slot.targetOffset, plainLength) : nullptr;
            slot.setPlainLength(plainLength, placed);
            unsigned char* const plain = placed ? placed : slot.plain.data();
            if (body < 0) slot.failure = errnoError();
            else if (body < length) slot.failure = documentProtectionError(c::chunkPayloadCorrupt);
            else if (length < documentProtectionRecordOverhead) slot.failure = cipherError(cipherCode::incorrectParameterSize);
            else if (!ciphers[std::size_t(lane)]->openCombined(slot.record.data(), std::size_t(length), plain))
                slot.failure = cipherError(cipherCode::authenticationFailure);
            else if (!placed && !writeFully(output.get(), plain, slot.plainLength, slot.targetOffset))
                slot.failure = errnoError();
            // The digest reads the plaintext back from the mapping: then it releases it.
            if (placed && !options.computeDigest) mapping.release(slot.targetOffset, slot.plainLength);
        }, mapping.chunksPerLargePage());
        // The records before a failure count, in order; what a lane wrote after it is cut off.
        int good = 0;
        while (good < count && !batch[std::size_t(good)].failure) ++good;
        digest.push(batch, good, [&mapping](const Slot& slot) {
            if (slot.plainAt != slot.plain.data()) mapping.release(slot.targetOffset, slot.plainLength);
        });
        for (int i = 0; i < good; ++i) {
            consumed += 4 + batch[std::size_t(i)].recordLength;
            produced += batch[std::size_t(i)].plainLength;
            report(options, double(consumed) / total);
        }
        mapping.keep(produced);
        if (good < count) {
            digest.wait();
            (void)::ftruncate(output.get(), off_t(produced));
            return ChunkResult::failure(*batch[std::size_t(good)].failure);
        }
        if (stop) {
            digest.wait();
            return ChunkResult::failure(*stop);
        }
        if (atEnd) break;
    }
    const QByteArray sha256 = digest.finish();  // before the mapping it may read from goes
    if (!mapping.finish(produced)) return ChunkResult::failure(posixError(errno));
    if (auto failure = finishOutput(output, options)) return ChunkResult::failure(*failure);
    report(options, 1.0);
    return ChunkResult::success({produced, sha256});
}

}  // namespace velmoras
