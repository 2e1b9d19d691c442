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

#include <future>
#include <memory>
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

// Reads until `count` bytes or the end of the file. The byte count, or -1 with errno on a failure.
qint64 readFully(int fd, unsigned char* out, qint64 count) {
    qint64 got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, out + got, std::size_t(count - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += n;
    }
    return got;
}

bool writeFully(int fd, const unsigned char* data, qint64 count) {
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, data + done, std::size_t(count - done));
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

// How many chunks are sealed or opened side by side: records carry independent nonces, so a
// batch can be worked in parallel and written in order without changing a byte of the output.
int laneCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp<unsigned>(cores, 1u, 4u));
}

// Runs work(i) for i in [0, count): the first on this thread, the others on threads of their
// own. Answers the lowest index that failed, or -1.
int runLanes(int count, const std::function<bool(int)>& work) {
    std::vector<std::future<bool>> others;
    for (int i = 1; i < count; ++i) others.push_back(std::async(std::launch::async, work, i));
    std::vector<bool> ok(std::size_t(count), true);
    if (count > 0) ok[0] = work(0);
    for (int i = 1; i < count; ++i) ok[std::size_t(i)] = others[std::size_t(i - 1)].get();
    for (int i = 0; i < count; ++i)
        if (!ok[std::size_t(i)]) return i;
    return -1;
}

// A buffer left uninitialised: only the bytes a stream writes are ever touched.
struct Buffer {
    explicit Buffer(qint64 size) : bytes(new unsigned char[std::size_t(size)]) {}
    unsigned char* data() const { return bytes.get(); }
    std::unique_ptr<unsigned char[]> bytes;
};

// One chunk of a batch: its plaintext and its record (length field, nonce, ciphertext, tag).
struct Slot {
    Buffer plain{chunkSize};
    Buffer record{documentProtectionMaxRecordLength + 4};
    qint64 plainLength = 0;
    qint64 recordLength = 0;  // without the length field
    qint64 plainUsed = 0;     // how much of `plain` has held plaintext since the last wipe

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

// The ordered back end of a stream: the digest of the plaintext and the writes of one batch run
// beside the work on the next batch. finish() waits for both.
class OrderedSink final {
public:
    // `overlap` false: a stream of one batch, hashed and written on the calling thread (two
    // threads per file cost more than they save on a small file).
    OrderedSink(int fd, bool digest, bool overlap) : fd_(fd), digest_(digest), overlap_(overlap) {}
    ~OrderedSink() { wait(); }

    // Hands over the first `count` slots of a batch; the batch must stay untouched until the
    // next call (or wait()).
    bool push(const Batch& batch, int count, bool writePlain) {
        if (!wait()) return false;
        if (!overlap_) {
            if (digest_)
                for (int i = 0; i < count; ++i)
                    hash_.update(batch[std::size_t(i)].plain.data(), std::size_t(batch[std::size_t(i)].plainLength));
            const int error = writeBatch(batch, count, writePlain);
            if (error != 0 && error_ == 0) error_ = error;
            return error_ == 0;
        }
        if (digest_) {
            hashing_ = std::async(std::launch::async, [this, &batch, count] {
                for (int i = 0; i < count; ++i)
                    hash_.update(batch[std::size_t(i)].plain.data(), std::size_t(batch[std::size_t(i)].plainLength));
            });
        }
        writing_ = std::async(std::launch::async, [this, &batch, count, writePlain] { return writeBatch(batch, count, writePlain); });
        return true;
    }

    // Waits for the batch in flight; false (and error()) when its write failed.
    bool wait() {
        if (hashing_.valid()) hashing_.get();
        if (writing_.valid()) {
            const int error = writing_.get();
            if (error != 0 && error_ == 0) error_ = error;
        }
        return error_ == 0;
    }
    int error() const { return error_; }
    QByteArray digest() { return digest_ ? hash_.finish() : QByteArray(); }

private:
    int writeBatch(const Batch& batch, int count, bool writePlain) const {
        for (int i = 0; i < count; ++i) {
            const Slot& slot = batch[std::size_t(i)];
            const bool ok = writePlain ? writeFully(fd_, slot.plain.data(), slot.plainLength)
                                       : writeFully(fd_, slot.record.data(), 4 + slot.recordLength);
            if (!ok) return errno ? errno : EIO;
        }
        return 0;
    }

    int fd_;
    bool digest_;
    bool overlap_;
    int error_ = 0;
    vaultcrypto::Sha256 hash_;
    std::future<void> hashing_;
    std::future<int> writing_;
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
    if (!writeFully(output.get(), reinterpret_cast<const unsigned char*>(header.constData()), header.size()))
        return ChunkResult::failure(posixError(errno));

    const int lanes = laneCount();
    // One cipher context per lane: a context is used by one thread at a time.
    std::vector<std::unique_ptr<vaultcrypto::AesGcm>> ciphers;
    for (int i = 0; i < lanes; ++i) ciphers.push_back(std::make_unique<vaultcrypto::AesGcm>(fileKey));
    if (!ciphers.front()->valid()) return ChunkResult::failure(documentProtectionError(c::chunkSealFailed));
    StreamBuffers batches(lanes);
    OrderedSink sink(output.get(), options.computeDigest, total >= qint64(lanes) * chunkSize);
    qint64 processed = 0;
    qint64 chunks = 0;
    for (int round = 0;; ++round) {
        if (isCancelled(options)) return ChunkResult::failure(cancellationError());
        Batch& batch = batches[round];
        int count = 0;
        bool atEnd = false;
        while (count < lanes) {
            Slot& slot = batch[std::size_t(count)];
            const qint64 n = readFully(input.get(), slot.plain.data(), chunkSize);
            if (n < 0) {
                slot.setPlainLength(chunkSize);  // a part of it may have been read: wipe it all
                return ChunkResult::failure(posixError(errno));
            }
            if (n == 0) {
                atEnd = true;
                break;
            }
            slot.setPlainLength(n);
            ++count;
            if (n < chunkSize) {
                atEnd = true;
                break;
            }
        }
        const int failed = runLanes(count, [&](int i) {
            Slot& slot = batch[std::size_t(i)];
            slot.recordLength = slot.plainLength + documentProtectionRecordOverhead;
            putBigEndian32(slot.record.data(), quint32(slot.recordLength));
            return ciphers[std::size_t(i)]->sealCombined(slot.plain.data(), std::size_t(slot.plainLength),
                                                         slot.record.data() + 4);
        });
        if (failed >= 0) return ChunkResult::failure(documentProtectionError(c::chunkSealFailed));
        if (count > 0 && !sink.push(batch, count, false)) return ChunkResult::failure(posixError(sink.error()));
        for (int i = 0; i < count; ++i) {
            processed += batch[std::size_t(i)].plainLength;
            ++chunks;
            report(options, total > 0 ? double(processed) / double(total) : std::min(double(chunks) / 10.0, 0.99));
        }
        if (atEnd) break;
    }
    if (!sink.wait()) return ChunkResult::failure(posixError(sink.error()));
    const unsigned char endMarker[4] = {0, 0, 0, 0};
    if (!writeFully(output.get(), endMarker, 4)) return ChunkResult::failure(posixError(errno));
    if (auto failure = finishOutput(output, options)) return ChunkResult::failure(*failure);
    report(options, 1.0);
    return ChunkResult::success({processed, sink.digest()});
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
    if (headerLength < 0 || (sized && headerLength > qint64(st.st_size)) ||
        ::lseek(input.get(), headerLength, SEEK_SET) != headerLength)
        return ChunkResult::failure(documentProtectionError(c::chunkLengthCorrupt));
    if (fileKey.size() != vaultcrypto::aes256KeyLength)
        return ChunkResult::failure(cipherError(cipherCode::authenticationFailure));

    const int lanes = laneCount();
    std::vector<std::unique_ptr<vaultcrypto::AesGcm>> ciphers;
    for (int i = 0; i < lanes; ++i) ciphers.push_back(std::make_unique<vaultcrypto::AesGcm>(fileKey));
    if (!ciphers.front()->valid()) return ChunkResult::failure(cipherError(cipherCode::authenticationFailure));
    StreamBuffers batches(lanes);
    OrderedSink sink(output.get(), options.computeDigest,
                     !sized || double(st.st_size) >= double(lanes) * double(documentProtectionMaxRecordLength));
    qint64 consumed = headerLength;
    qint64 produced = 0;
    for (int round = 0;; ++round) {
        if (isCancelled(options)) return ChunkResult::failure(cancellationError());
        Batch& batch = batches[round];
        int count = 0;
        bool atEnd = false;
        std::optional<DocumentProtectionError> stop;  // a failure met while reading this batch
        while (count < lanes && !atEnd && !stop) {
            Slot& slot = batch[std::size_t(count)];
            unsigned char lengthField[4];
            const qint64 got = readFully(input.get(), lengthField, 4);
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
                const qint64 more = readFully(input.get(), &extra, 1);
                if (more < 0) stop = posixError(errno);
                else if (more > 0) stop = documentProtectionError(c::trailingData);
                atEnd = true;
                break;
            }
            if (length > documentProtectionMaxRecordLength) {
                stop = documentProtectionError(c::chunkPayloadCorrupt);
                break;
            }
            const qint64 body = readFully(input.get(), slot.record.data(), length);
            if (body < 0) {
                stop = posixError(errno);
                break;
            }
            if (body < length) {
                stop = documentProtectionError(c::chunkPayloadCorrupt);
                break;
            }
            if (length < documentProtectionRecordOverhead) {
                stop = cipherError(cipherCode::incorrectParameterSize);
                break;
            }
            slot.recordLength = length;
            slot.setPlainLength(length - documentProtectionRecordOverhead);
            ++count;
        }
        // The records before a failure are opened and written first, in order.
        const int failed = runLanes(count, [&](int i) {
            Slot& slot = batch[std::size_t(i)];
            return ciphers[std::size_t(i)]->openCombined(slot.record.data(), std::size_t(slot.recordLength),
                                                         slot.plain.data());
        });
        const int good = failed >= 0 ? failed : count;
        if (good > 0 && !sink.push(batch, good, true)) return ChunkResult::failure(posixError(sink.error()));
        for (int i = 0; i < good; ++i) {
            consumed += 4 + batch[std::size_t(i)].recordLength;
            produced += batch[std::size_t(i)].plainLength;
            report(options, double(consumed) / total);
        }
        if (failed >= 0) {
            (void)sink.wait();
            return ChunkResult::failure(cipherError(cipherCode::authenticationFailure));
        }
        if (stop) {
            (void)sink.wait();
            return ChunkResult::failure(*stop);
        }
        if (atEnd) break;
    }
    if (!sink.wait()) return ChunkResult::failure(posixError(sink.error()));
    if (auto failure = finishOutput(output, options)) return ChunkResult::failure(*failure);
    report(options, 1.0);
    return ChunkResult::success({produced, sink.digest()});
}

}  // namespace velmoras
