#include "Velmoras/model/smartsort/SmartSortIds.h"

#include <QRandomGenerator>

#include <cstring>
#include <random>

namespace velmoras {

QUuid smartSortNewId() {
    thread_local std::mt19937_64 generator(QRandomGenerator::system()->generate64());
    quint64 halves[2] = {generator(), generator()};
    unsigned char bytes[16];
    std::memcpy(bytes, halves, sizeof bytes);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes), 16));
}

}  // namespace velmoras
