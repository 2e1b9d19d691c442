/*
 * Pairs each category colour with two strings: a raw name that identifies it and a hex code for
 * drawing it. The two are kept apart, so a shade can be adjusted in the switch without changing
 * the name.
 */
#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QString>

#include <cstdint>

namespace velmoras {

// The standard named colours of the platform palette that smart sort paints its categories with.
enum class SmartSortNamedColor : std::uint8_t { blue, red, pink, orange, yellow, green, purple, cyan, indigo, gray };

template <>
struct RawValues<SmartSortNamedColor> {
    // Listed two to a line, but read in sequence from blue to gray, which must be the order of the
    // enum.
    static constexpr std::array cases{
        RawCase{SmartSortNamedColor::blue, u"blue"},     RawCase{SmartSortNamedColor::red, u"red"},
        RawCase{SmartSortNamedColor::pink, u"pink"},     RawCase{SmartSortNamedColor::orange, u"orange"},
        RawCase{SmartSortNamedColor::yellow, u"yellow"}, RawCase{SmartSortNamedColor::green, u"green"},
        RawCase{SmartSortNamedColor::purple, u"purple"}, RawCase{SmartSortNamedColor::cyan, u"cyan"},
        RawCase{SmartSortNamedColor::indigo, u"indigo"}, RawCase{SmartSortNamedColor::gray, u"gray"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortNamedColor>());

// The colour as #RRGGBB, in its dark-appearance shade (the application is always dark).
inline QString hexValue(SmartSortNamedColor color) {
    // Without a default case, the compiler can warn about a colour that has no shade yet.
    switch (color) {
    case SmartSortNamedColor::blue: return QStringLiteral("#0A84FF");
    case SmartSortNamedColor::red: return QStringLiteral("#FF453A");
    case SmartSortNamedColor::pink: return QStringLiteral("#FF375F");
    case SmartSortNamedColor::orange: return QStringLiteral("#FF9F0A");
    case SmartSortNamedColor::yellow: return QStringLiteral("#FFD60A");
    case SmartSortNamedColor::green: return QStringLiteral("#30D158");
    case SmartSortNamedColor::purple: return QStringLiteral("#BF5AF2");
    case SmartSortNamedColor::cyan: return QStringLiteral("#64D2FF");
    case SmartSortNamedColor::indigo: return QStringLiteral("#5E5CE6");
    case SmartSortNamedColor::gray: return QStringLiteral("#98989D");
    }
    // For a value outside the enum. It repeats the shade of gray, so the caller still gets a
    // usable colour and not an empty string; change both together.
    return QStringLiteral("#98989D");
}

}  // namespace velmoras
