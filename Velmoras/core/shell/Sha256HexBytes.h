#pragma once

#include <QByteArray>
#include <QStringList>

namespace velmoras {

// A finished SHA-256 digest as a list of 32 texts, one per byte in digest order, each two
// lower-case hexadecimal digits. Joined with nothing in between it gives the usual 64-digit form.
QStringList sha256HexBytes(const QByteArray& digest);

}  // namespace velmoras
