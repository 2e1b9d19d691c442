/*
 * Defines the scan depth choices and ties each to a fixed raw text, which also feeds its hash,
 * apart from the title shown to users.
 */
#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>

namespace velmoras {

// How deep below each source folder a scan looks.
enum class SmartSortScanDepth : std::uint8_t { rootOnly, depth1, depth2, unlimited };

template <>
struct RawValues<SmartSortScanDepth> {
    // Rows must stay in the enum's order, or the static_assert below stops the build.
    static constexpr std::array cases{
        RawCase{SmartSortScanDepth::rootOnly, u"rootOnly"},
        RawCase{SmartSortScanDepth::depth1, u"depth1"},
        RawCase{SmartSortScanDepth::depth2, u"depth2"},
        RawCase{SmartSortScanDepth::unlimited, u"unlimited"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortScanDepth>());

inline size_t qHash(SmartSortScanDepth value, size_t seed = 0) { return qHash(rawValue(value), seed); }

QString localizedTitle(SmartSortScanDepth depth);

}  // namespace velmoras
