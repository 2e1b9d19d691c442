#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Constant or variable audio bit rate.
// Raw values are the case names, compared exactly.
enum class MediaAudioVBRMode { cbr, vbr };

template <>
struct RawValues<MediaAudioVBRMode> {
    static constexpr std::array cases{
        RawCase{MediaAudioVBRMode::cbr, u"cbr"},
        RawCase{MediaAudioVBRMode::vbr, u"vbr"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaAudioVBRMode>());

}  // namespace velmoras
