/*
 * Writes and reads the header that stands in front of an encrypted file's records. The encoder and
 * the parser mirror each other in field order, byte order and lower bounds, so a change to one
 * needs the same change in the other. The parser reads strictly forward and gives each field its
 * own error code; the path variant opens a file and hands it to that parser.
 */
#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"

#include <QFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <unistd.h>

namespace velmoras {

namespace {

void appendBigEndian(QByteArray& out, quint64 value, int width) {
    // Highest byte first: at width 4 the shifts are 24, 16, 8 and 0, so a chunk size of 0x100000
    // is stored as 00 10 00 00.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.append(char((value >> shift) & 0xFF));
}

quint64 bigEndian(const QByteArray& bytes) {
    quint64 value = 0;
    // The cast to quint8 keeps a byte such as 0xF0 from being sign-extended over the bytes already
    // gathered. 01 02 gives 258.
    for (const char c : bytes) value = (value << 8) | quint8(c);
    return value;
}

using HeaderResult = Result<DocumentProtectionFileHeader, DocumentProtectionError>;

HeaderResult fail(int code) { return HeaderResult::failure(documentProtectionError(code)); }

// A read of exactly `count` bytes, or fewer at the end of the file (or on a read error).
QByteArray readExactly(QIODevice& device, qint64 count) {
    QByteArray out;
    if (count <= 0) return out;
    out.resize(count);
    qint64 got = 0;
    // A device may deliver less than was asked for, so the loop goes on until the count is met or
    // a read returns zero or an error.
    while (got < count) {
        const qint64 n = device.read(out.data() + got, count - got);
        if (n <= 0) break;
        got += n;
    }
    // Cut to what really arrived: the parser notices a truncated header by comparing this size
    // with the one it asked for.
    out.resize(got);
    return out;
}

}  // namespace

QByteArray encodeDocumentProtectionFileHeader(const QString& originalFileName, const QByteArray& salt,
                                              qint64 iterations, qint64 chunkSize) {
    const QByteArray name = originalFileName.toUtf8();
    // The length fields are one and two bytes wide, so the lengths are capped at 255 and 65535;
    // the same capped values are stored and used for the appends below, which keeps the two in
    // step.
    const qsizetype saltLength = std::min<qsizetype>(salt.size(), 255);
    const qsizetype nameLength = std::min<qsizetype>(name.size(), 65535);
    QByteArray out;
    out.reserve(17 + saltLength + nameLength);
    out.append(documentProtectionFileMagic);
    out.append(char(documentProtectionFileVersion));
    out.append(char(quint8(saltLength)));
    appendBigEndian(out, quint64(iterations < 2 ? 1 : std::min<qint64>(iterations, 0xFFFFFFFFLL)), 4);
    // Values below 1024 are raised to it and values beyond 32 bits lowered to the largest that
    // fits, so 500 is stored as 1024.
    appendBigEndian(out, quint64(chunkSize < 1025 ? 1024 : std::min<qint64>(chunkSize, 0xFFFFFFFFLL)), 4);
    appendBigEndian(out, quint64(nameLength), 2);
    out.append(salt.constData(), saltLength);
    out.append(name.constData(), nameLength);
    return out;
}

HeaderResult parseDocumentProtectionFileHeader(QIODevice& device) {
    namespace c = documentProtectionCode;
    if (readExactly(device, documentProtectionFileMagic.size()) != documentProtectionFileMagic) return fail(c::badMagic);
    const QByteArray version = readExactly(device, 1);
    if (version.size() != 1 || quint8(version[0]) != documentProtectionFileVersion) return fail(c::badVersion);
    const QByteArray saltLength = readExactly(device, 1);
    if (saltLength.size() != 1) return fail(c::headerSalt);
    const QByteArray iterations = readExactly(device, 4);
    if (iterations.size() != 4) return fail(c::headerIterations);
    const QByteArray chunkSize = readExactly(device, 4);
    if (chunkSize.size() != 4) return fail(c::headerChunk);
    const QByteArray nameLength = readExactly(device, 2);
    if (nameLength.size() != 2) return fail(c::headerName);
    // Both lengths come from the file, but their field widths bound them: at most 255 and 65535
    // bytes are requested below.
    const qint64 s = quint8(saltLength[0]);
    const qint64 n = qint64(bigEndian(nameLength));
    QByteArray salt = readExactly(device, s);
    if (salt.size() != s) return fail(c::headerSaltPayload);
    const QByteArray nameBytes = readExactly(device, n);
    if (nameBytes.size() != n) return fail(c::headerNamePayload);

    DocumentProtectionFileHeader header;
    // Stateless makes an incomplete sequence at the end count as an error too. A name that fails
    // to decode becomes empty and the header still parses, since the records do not depend on it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = decoder.decode(nameBytes);
    header.originalFileName = decoder.hasError() ? QString() : name;
    header.salt = std::move(salt);
    const qint64 storedIterations = qint64(bigEndian(iterations));
    const qint64 storedChunk = qint64(bigEndian(chunkSize));
    header.iterations = storedIterations < 2 ? 1 : storedIterations;
    header.chunkSize = storedChunk < 1025 ? 1024 : storedChunk;
    // Uses the lengths as stored: a 16-byte salt and a 10-byte name put the first record at offset
    // 43.
    header.storedLength = 17 + s + n;
    return HeaderResult::success(std::move(header));
}

HeaderResult readDocumentProtectionFileHeader(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, which is
    // then reported as headerOpenFailed.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(documentProtectionCode::headerOpenFailed);
    // Buffered: the fields come in one read instead of one each (the file is closed afterwards).
    QFile file;
    // After a successful open, AutoCloseHandle leaves the descriptor to the QFile; after a failed
    // one it is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(documentProtectionCode::headerOpenFailed);
    }
    HeaderResult result = parseDocumentProtectionFileHeader(file);
    file.close();
    return result;
}

bool startsLikeDocumentProtectionFile(const QByteArray& firstBytes) {
    // The size test comes first because it guards the access to index 5, the version byte after
    // the five magic bytes.
    return firstBytes.size() >= 6 && firstBytes.startsWith(documentProtectionFileMagic) &&
           quint8(firstBytes[5]) == documentProtectionFileVersion;
}

}  // namespace velmoras
