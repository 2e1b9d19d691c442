/*
 * Defines the two scan scopes and their raw strings, with a compile-time check that the string
 * table follows the enum's declaration order.
 */
#pragma once

#include "Velmoras/model/RawEnum.h"

#include <array>

namespace velmoras {

// How far a recovery scan looks.
enum class RecoveryScanScope { smart, full };

template <>
struct RawValues<RecoveryScanScope> {
    static constexpr std::array cases{
        RawCase{RecoveryScanScope::smart, u"smart"},
        RawCase{RecoveryScanScope::full, u"full"},
    };
};
static_assert(rawCasesInDeclarationOrder<RecoveryScanScope>());

}  // namespace velmoras
