#pragma once

#include <QByteArray>

#include <initializer_list>

namespace velmoras::test {

// Bytes written as numbers, for binary fixtures: bytes({0xFF, 0xD8}).
inline QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int v : values) out.append(static_cast<char>(v));
    return out;
}

}  // namespace velmoras::test
