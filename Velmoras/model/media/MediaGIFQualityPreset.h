#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Size/quality trade-off of an animated GIF.
// Raw values are the case names, compared exactly.
enum class MediaGIFQualityPreset { light, balanced, quality };

template <>
struct RawValues<MediaGIFQualityPreset> {
    static constexpr std::array cases{
        RawCase{MediaGIFQualityPreset::light, u"light"},
        RawCase{MediaGIFQualityPreset::balanced, u"balanced"},
        RawCase{MediaGIFQualityPreset::quality, u"quality"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaGIFQualityPreset>());

}  // namespace velmoras
