#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>

namespace velmoras {

// A filter on the files' modification dates.
enum class SmartSortDateRange : std::uint8_t { allTime, lastMonth, last3Months, last6Months, lastYear };

template <>
struct RawValues<SmartSortDateRange> {
    static constexpr std::array cases{
        RawCase{SmartSortDateRange::allTime, u"all"},       RawCase{SmartSortDateRange::lastMonth, u"1m"},
        RawCase{SmartSortDateRange::last3Months, u"3m"},    RawCase{SmartSortDateRange::last6Months, u"6m"},
        RawCase{SmartSortDateRange::lastYear, u"1y"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortDateRange>());

inline size_t qHash(SmartSortDateRange value, size_t seed = 0) { return qHash(rawValue(value), seed); }

QString localizedTitle(SmartSortDateRange range);
// The earliest modification date the filter keeps, counted back from `now` in local calendar
// months or years (31 March minus 1 month is the last day of February); none for `allTime`.
std::optional<QDateTime> startDate(SmartSortDateRange range, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace velmoras
