#pragma once

#include "Velmoras/model/RawEnum.h"

#include <array>

namespace velmoras {

// The UI language setting: follow the system, or force French or English.
enum class AppLanguage { system, french, english };

template <>
struct RawValues<AppLanguage> {
    static constexpr std::array cases{
        RawCase{AppLanguage::system, u"system"},
        RawCase{AppLanguage::french, u"french"},
        RawCase{AppLanguage::english, u"english"},
    };
};
static_assert(rawCasesInDeclarationOrder<AppLanguage>());

}  // namespace velmoras
