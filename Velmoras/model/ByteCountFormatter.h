#pragma once

#include <QString>

namespace velmoras {

// Byte counts as the file manager shows them: decimal units (1 kB = 1000 bytes), whole
// kilobytes, one decimal for megabytes and two from gigabytes on, trailing zeros dropped, in the
// current interface language ("Zero KB", "1 byte", "5 MB", "1.23 GB" / "Zéro Ko", "1 octet",
// "5 Mo", "1,23 Go").
class ByteCountFormatter final {
public:
    ByteCountFormatter() = delete;

    static QString fileSize(qint64 bytes);
    // The same in a fixed language (French when `french`).
    static QString fileSize(qint64 bytes, bool french);
};

}  // namespace velmoras
