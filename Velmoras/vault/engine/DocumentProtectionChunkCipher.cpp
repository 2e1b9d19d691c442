#include "Velmoras/vault/engine/DocumentProtectionChunkCipher.h"

#include "Velmoras/vault/engine/VaultCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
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
    return ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Forces the output to disk when asked, then closes it; a failure of either is an error.
std::optional<DocumentProtectionError> finishOutput(Fd& output, const DocumentProtectionChunkOptions& options) {
    if (options.syncOutput && ::fsync(output.get()) != 0) {
        const int error = errno;
        output.reset();
        return posixError(error);
    }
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
// files, without changing a byte of the output.
int laneCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp<unsigned>(cores, 1u, 4u));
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

    // Runs work(i) for i in [0, count), the first on this thread, and waits for all of them.
    void run(int count, const std::function<void(int)>& work) {
        count = std::min(count, lanes_);
        while (int(others_.size()) < count - 1) others_.push_back(std::make_unique<Lane>());
        for (int i = 1; i < count; ++i) others_[std::size_t(i - 1)]->start([&work, i] { work(i); });
        if (count > 0) work(0);
        for (int i = 1; i < count; ++i) others_[std::size_t(i - 1)]->wait();
    }

private:
    int lanes_;
    std::vector<std::unique_ptr<Lane>> others_;
};

// A buffer left uninitialised: only the bytes a stream writes are ever touched.
struct Buffer {
    explicit Buffer(qint64 size) : bytes(new unsigned char[std::size_t(size)]) {}
    unsigned char* data() const { return bytes.get(); }
    std::unique_ptr<unsigned char[]> bytes;
};

// One chunk of a batch: its plaintext, its record (length field, nonce, ciphertext, tag), where
// it is read from and written to, and how its lane fared.
struct Slot {
    Buffer plain{chunkSize};
    Buffer record{documentProtectionMaxRecordLength + 4};
    qint64 plainLength = 0;
    qint64 recordLength = 0;  // without the length field
    qint64 plainUsed = 0;     // how much of `plain` has held plaintext since the last wipe
    qint64 sourceOffset = 0;
    qint64 targetOffset = 0;
    std::optional<DocumentProtectionError> failure;

    void setPlainLength(qint64 length) {
        plainLength = length;
        plainUsed = std::max(plainUsed, length);
    }
    void wipe() {
        std::fill(plain.data(), plain.data() + plainUsed, 0);
        plainUsed = plainLength = 0;
    }
};

using Batch = std::vector<Slot>;

// The two batches of a stream. They are kept per thread from one stream to the next: making and
// clearing 16 MiB for every file cost far more than sealing a small file. The plaintext they held
// is wiped when the stream ends.
class StreamBuffers final {
public:
    explicit StreamBuffers(int lanes) : batches_(pool(lanes)) {}
    ~StreamBuffers() {
        for (Batch& batch : batches_)
            for (Slot& slot : batch) slot.wipe();
    }
    StreamBuffers(const StreamBuffers&) = delete;
    StreamBuffers& operator=(const StreamBuffers&) = delete;
    Batch& operator[](int round) { return batches_[std::size_t(round % 2)]; }

private:
    static std::array<Batch, 2>& pool(int lanes) {
        thread_local std::array<Batch, 2> batches;
        for (Batch& batch : batches)
            if (batch.size() != std::size_t(lanes)) batch = Batch(std::size_t(lanes));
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
    // (or wait()).
    void push(const Batch& batch, int count) {
        if (!enabled_) return;
        wait();
        const auto hash = [this, &batch, count] {
            for (int i = 0; i < count; ++i)
                hash_.update(batch[std::size_t(i)].plain.data(), std::size_t(batch[std::size_t(i)].plainLength));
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
    if (auto failure = prepareOutput(outputPath)) return failure;
    input = Fd(openInput(inputPath));
    if (!input.valid()) return documentProtectionError(openFailure);
    output = Fd(openOutput(outputPath));
    if (!output.valid()) return documentProtectionError(openFailure);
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

    const int lanes = laneCount();
    // One cipher context per lane: a context is used by one thread at a time.
    std::vector<std::unique_ptr<vaultcrypto::AesGcm>> ciphers;
    for (int i = 0; i < lanes; ++i) ciphers.push_back(std::make_unique<vaultcrypto::AesGcm>(fileKey));
    if (!ciphers.front()->valid()) return ChunkResult::failure(documentProtectionError(c::chunkSealFailed));
    StreamBuffers batches(lanes);
    LanePool pool(lanes);
    PlaintextDigest digest(options.computeDigest, total >= qint64(lanes) * chunkSize);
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
        const int count = remaining > 0 ? int(std::min<qint64>(lanes, (remaining + chunkSize - 1) / chunkSize)) : 1;
        pool.run(count, [&](int i) {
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
            putBigEndian32(slot.record.data(), quint32(slot.recordLength));
            if (!ciphers[std::size_t(i)]->sealCombined(slot.plain.data(), std::size_t(n), slot.record.data() + 4)) {
                slot.failure = documentProtectionError(c::chunkSealFailed);
                return;
            }
            if (!writeFully(output.get(), slot.record.data(), 4 + slot.recordLength, slot.targetOffset))
                slot.failure = errnoError();
        });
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
        for (int i = 0; i < used; ++i) {
            processed += batch[std::size_t(i)].plainLength;
            ++chunks;
            report(options, total > 0 ? double(processed) / double(total) : std::min(double(chunks) / 10.0, 0.99));
        }
        if (atEnd) break;
    }
    const unsigned char endMarker[4] = {0, 0, 0, 0};
    if (!writeFully(output.get(), endMarker, 4, end)) return ChunkResult::failure(posixError(errno));
    // A chunk read past the end (the file grew while it was read) left its record beyond it.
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

    const int lanes = laneCount();
    std::vector<std::unique_ptr<vaultcrypto::AesGcm>> ciphers;
    for (int i = 0; i < lanes; ++i) ciphers.push_back(std::make_unique<vaultcrypto::AesGcm>(fileKey));
    if (!ciphers.front()->valid()) return ChunkResult::failure(cipherError(cipherCode::authenticationFailure));
    StreamBuffers batches(lanes);
    LanePool pool(lanes);
    PlaintextDigest digest(options.computeDigest,
                           !sized || double(st.st_size) >= double(lanes) * double(documentProtectionMaxRecordLength));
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
        while (count < lanes && !atEnd && !stop) {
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
        pool.run(count, [&](int i) {
            Slot& slot = batch[std::size_t(i)];
            slot.failure.reset();
            const qint64 length = slot.recordLength;
            slot.setPlainLength(std::max<qint64>(0, length - documentProtectionRecordOverhead));
            const qint64 body = readFully(input.get(), slot.record.data(), length, slot.sourceOffset);
            if (body < 0) slot.failure = errnoError();
            else if (body < length) slot.failure = documentProtectionError(c::chunkPayloadCorrupt);
            else if (length < documentProtectionRecordOverhead) slot.failure = cipherError(cipherCode::incorrectParameterSize);
            else if (!ciphers[std::size_t(i)]->openCombined(slot.record.data(), std::size_t(length), slot.plain.data()))
                slot.failure = cipherError(cipherCode::authenticationFailure);
            else if (!writeFully(output.get(), slot.plain.data(), slot.plainLength, slot.targetOffset))
                slot.failure = errnoError();
        });
        // The records before a failure count, in order; what a lane wrote after it is cut off.
        int good = 0;
        while (good < count && !batch[std::size_t(good)].failure) ++good;
        digest.push(batch, good);
        for (int i = 0; i < good; ++i) {
            consumed += 4 + batch[std::size_t(i)].recordLength;
            produced += batch[std::size_t(i)].plainLength;
            report(options, double(consumed) / total);
        }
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
    const QByteArray sha256 = digest.finish();
    if (auto failure = finishOutput(output, options)) return ChunkResult::failure(*failure);
    report(options, 1.0);
    return ChunkResult::success({produced, sha256});
}

}  // namespace velmoras
