#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Chroma subsampling of lossy images.
// Raw values are the case names, compared exactly.
enum class MediaImageChromaSubsampling { yuv420, yuv422, yuv444 };

template <>
struct RawValues<MediaImageChromaSubsampling> {
    static constexpr std::array cases{
        RawCase{MediaImageChromaSubsampling::yuv420, u"yuv420"},
        RawCase{MediaImageChromaSubsampling::yuv422, u"yuv422"},
        RawCase{MediaImageChromaSubsampling::yuv444, u"yuv444"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaImageChromaSubsampling>());

}  // namespace velmoras
