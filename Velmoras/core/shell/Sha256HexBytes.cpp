/*
 * Writes each byte as two digits, high half first, so 0xA7 becomes a7.
 */
#include "Velmoras/core/shell/Sha256HexBytes.h"

namespace velmoras {

QStringList sha256HexBytes(const QByteArray& digest) {
    static const char digits[] = "0123456789abcdef";
    QStringList bytes;
    bytes.reserve(digest.size());
    for (const char c : digest) {
        // Where char is signed, bytes from 0x80 up would otherwise give a negative table index.
        const auto b = static_cast<unsigned char>(c);
        const QChar pair[2] = {QChar::fromLatin1(digits[b >> 4]), QChar::fromLatin1(digits[b & 0x0F])};
        bytes.append(QString(pair, 2));
    }
    return bytes;
}

}  // namespace velmoras
