/*
 * Defines the two grouping modes for scan results and links each to a text value, from which its
 * hash is taken.
 */
#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>

namespace velmoras {

// How scan results are grouped.
enum class SmartSortSortMode : std::uint8_t { byCategoryAndPrediction, byDate };

template <>
struct RawValues<SmartSortSortMode> {
    static constexpr std::array cases{
        RawCase{SmartSortSortMode::byCategoryAndPrediction, u"category"},
        RawCase{SmartSortSortMode::byDate, u"date"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortSortMode>());

// Hashes the text value, so reordering the enumerators leaves the hash input of a mode unchanged.
inline size_t qHash(SmartSortSortMode value, size_t seed = 0) { return qHash(rawValue(value), seed); }

// The label of the settings sheet.
QString localizedTitle(SmartSortSortMode mode);

}  // namespace velmoras
