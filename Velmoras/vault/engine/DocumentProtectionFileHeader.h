#pragma once

// The header of an encrypted file (".vlmrcrypt"):
//
//   offset  width  field
//   0       5      magic "VLMR1"
//   5       1      version, 1
//   6       1      salt length S
//   7       4      iterations (big-endian, informative only)
//   11      4      chunk size (big-endian, informative only)
//   15      2      name length N (big-endian)
//   17      S      salt
//   17+S    N      UTF-8 name of the plain file
//
// The chunk records follow at once (DocumentProtectionChunkCipher).

#include "Velmoras/core/Result.h"
#include "Velmoras/vault/engine/DocumentProtectionError.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace velmoras {

inline const QByteArray documentProtectionFileMagic = QByteArrayLiteral("VLMR1");
inline constexpr quint8 documentProtectionFileVersion = 1;
inline constexpr qint64 documentProtectionHeaderIterations = 240000;
inline constexpr qint64 documentProtectionChunkSize = 0x100000;
inline constexpr int documentProtectionSaltLength = 16;

struct DocumentProtectionFileHeader {
    QString originalFileName;  // empty when the stored name is not valid UTF-8
    QByteArray salt;
    qint64 iterations = 1;
    qint64 chunkSize = 1024;
    // The byte count of the header as stored (17 + S + N): where the records begin.
    qint64 storedLength = 0;
};

// The header bytes for a plain file's name, a salt and the two informative fields.
QByteArray encodeDocumentProtectionFileHeader(const QString& originalFileName, const QByteArray& salt,
                                              qint64 iterations, qint64 chunkSize);

// Reads a header from the device's current position; on success the device stands on the first
// byte of the records. Errors 1010 to 1017.
Result<DocumentProtectionFileHeader, DocumentProtectionError> parseDocumentProtectionFileHeader(QIODevice& device);

// Opens the file (never through a symbolic link), parses its header and closes it again.
// Error 1009 when it cannot be opened, else the parser's errors.
Result<DocumentProtectionFileHeader, DocumentProtectionError> readDocumentProtectionFileHeader(const QString& path);

// Whether bytes start like an encrypted file: the magic, then the version byte.
bool startsLikeDocumentProtectionFile(const QByteArray& firstBytes);

}  // namespace velmoras
