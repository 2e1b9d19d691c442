#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Target video codec.
// Raw values are the case names, compared exactly.
enum class MediaVideoCodec { h264, h265, av1, vp9 };

template <>
struct RawValues<MediaVideoCodec> {
    static constexpr std::array cases{
        RawCase{MediaVideoCodec::h264, u"h264"},
        RawCase{MediaVideoCodec::h265, u"h265"},
        RawCase{MediaVideoCodec::av1, u"av1"},
        RawCase{MediaVideoCodec::vp9, u"vp9"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaVideoCodec>());

}  // namespace velmoras
