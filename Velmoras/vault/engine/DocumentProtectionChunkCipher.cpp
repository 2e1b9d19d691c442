#include "Velmoras/vault/engine/DocumentProtectionChunkCipher.h"

#include "Velmoras/vault/engine/VaultCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

ChunkResult encryptDocumentProtectionChunks(const QString& outputPath, const QString& inputPath,
                                            const SecretBytes& fileKey, const QByteArray& header,
                                            const DocumentProtectionChunkOptions& options) {
    namespace c = documentProtectionCode;
    if (auto failure = prepareOutput(outputPath)) return ChunkResult::failure(*failure);
    Fd input(openInput(inputPath));
    if (!input.valid()) return ChunkResult::failure(documentProtectionError(c::encryptOpenFailed));
    Fd output(openOutput(outputPath));
    if (!output.valid()) return ChunkResult::failure(documentProtectionError(c::encryptOpenFailed));

    struct stat st {};
    if (::fstat(input.get(), &st) != 0) return ChunkResult::failure(posixError(errno));
    const qint64 total = st.st_size > 0 ? qint64(st.st_size) : 0;

    vaultcrypto::AesGcm cipher(fileKey);
    if (!cipher.valid() || fileKey.size() != vaultcrypto::aes256KeyLength)
        return ChunkResult::failure(documentProtectionError(c::chunkSealFailed));
    if (!writeFully(output.get(), reinterpret_cast<const unsigned char*>(header.constData()), header.size()))
        return ChunkResult::failure(posixError(errno));

    constexpr qint64 chunk = 0x100000;
    std::vector<unsigned char> plain(chunk);
    std::vector<unsigned char> record(4 + chunk + documentProtectionRecordOverhead);
    vaultcrypto::Sha256 digest;
    qint64 processed = 0;
    qint64 chunks = 0;
    for (;;) {
        if (isCancelled(options)) return ChunkResult::failure(cancellationError());
        const qint64 n = readFully(input.get(), plain.data(), chunk);
        if (n < 0) return ChunkResult::failure(posixError(errno));
        if (n == 0) {
            const unsigned char endMarker[4] = {0, 0, 0, 0};
            if (!writeFully(output.get(), endMarker, 4)) return ChunkResult::failure(posixError(errno));
            if (auto failure = finishOutput(output, options)) return ChunkResult::failure(*failure);
            report(options, 1.0);
            std::fill(plain.begin(), plain.end(), 0);
            return ChunkResult::success({processed, digest.finish()});
        }
        digest.update(plain.data(), std::size_t(n));
        putBigEndian32(record.data(), quint32(n + documentProtectionRecordOverhead));
        if (!cipher.sealCombined(plain.data(), std::size_t(n), record.data() + 4))
            return ChunkResult::failure(documentProtectionError(c::chunkSealFailed));
        if (!writeFully(output.get(), record.data(), 4 + n + documentProtectionRecordOverhead))
            return ChunkResult::failure(posixError(errno));
        processed += n;
        ++chunks;
        report(options, total > 0 ? double(processed) / double(total) : std::min(double(chunks) / 10.0, 0.99));
    }
}

ChunkResult decryptDocumentProtectionChunks(const QString& outputPath, const QString& inputPath, qint64 headerLength,
                                            const SecretBytes& fileKey,
                                            const DocumentProtectionChunkOptions& options) {
    namespace c = documentProtectionCode;
    if (auto failure = prepareOutput(outputPath)) return ChunkResult::failure(*failure);
    Fd input(openInput(inputPath));
    if (!input.valid()) return ChunkResult::failure(documentProtectionError(c::decryptOpenFailed));
    Fd output(openOutput(outputPath));
    if (!output.valid()) return ChunkResult::failure(documentProtectionError(c::decryptOpenFailed));

    struct stat st {};
    const double total = (::fstat(input.get(), &st) == 0 && st.st_size > 1) ? double(st.st_size) : 1.0;
    if (headerLength < 0 || ::lseek(input.get(), headerLength, SEEK_SET) != headerLength ||
        headerLength > qint64(st.st_size))
        return ChunkResult::failure(documentProtectionError(c::chunkLengthCorrupt));

    vaultcrypto::AesGcm cipher(fileKey);
    if (!cipher.valid() || fileKey.size() != vaultcrypto::aes256KeyLength)
        return ChunkResult::failure(cipherError(cipherCode::authenticationFailure));

    std::vector<unsigned char> record(documentProtectionMaxRecordLength);
    std::vector<unsigned char> plain(documentProtectionMaxRecordLength);
    vaultcrypto::Sha256 digest;
    qint64 consumed = headerLength;
    qint64 produced = 0;
    for (;;) {
        if (isCancelled(options)) return ChunkResult::failure(cancellationError());
        unsigned char lengthField[4];
        const qint64 got = readFully(input.get(), lengthField, 4);
        if (got < 0) return ChunkResult::failure(posixError(errno));
        if (got < 4) return ChunkResult::failure(documentProtectionError(c::chunkLengthCorrupt));
        const qint64 length = bigEndian32(lengthField);
        if (length == 0) {
            unsigned char extra = 0;
            const qint64 more = readFully(input.get(), &extra, 1);
            if (more < 0) return ChunkResult::failure(posixError(errno));
            if (more > 0) return ChunkResult::failure(documentProtectionError(c::trailingData));
            if (auto failure = finishOutput(output, options)) return ChunkResult::failure(*failure);
            report(options, 1.0);
            std::fill(plain.begin(), plain.end(), 0);
            return ChunkResult::success({produced, digest.finish()});
        }
        if (length > documentProtectionMaxRecordLength)
            return ChunkResult::failure(documentProtectionError(c::chunkPayloadCorrupt));
        const qint64 body = readFully(input.get(), record.data(), length);
        if (body < 0) return ChunkResult::failure(posixError(errno));
        if (body < length) return ChunkResult::failure(documentProtectionError(c::chunkPayloadCorrupt));
        consumed += 4 + length;
        if (length < documentProtectionRecordOverhead)
            return ChunkResult::failure(cipherError(cipherCode::incorrectParameterSize));
        if (!cipher.openCombined(record.data(), std::size_t(length), plain.data()))
            return ChunkResult::failure(cipherError(cipherCode::authenticationFailure));
        const qint64 n = length - documentProtectionRecordOverhead;
        digest.update(plain.data(), std::size_t(n));
        if (!writeFully(output.get(), plain.data(), n)) return ChunkResult::failure(posixError(errno));
        produced += n;
        report(options, double(consumed) / total);
    }
}

}  // namespace velmoras
