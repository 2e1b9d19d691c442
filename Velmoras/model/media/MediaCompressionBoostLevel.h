#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Extra compression strength on top of the quality preset.
// Raw values are the case names, compared exactly.
enum class MediaCompressionBoostLevel { standard, strong, maximum };

template <>
struct RawValues<MediaCompressionBoostLevel> {
    static constexpr std::array cases{
        RawCase{MediaCompressionBoostLevel::standard, u"standard"},
        RawCase{MediaCompressionBoostLevel::strong, u"strong"},
        RawCase{MediaCompressionBoostLevel::maximum, u"maximum"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaCompressionBoostLevel>());

}  // namespace velmoras
