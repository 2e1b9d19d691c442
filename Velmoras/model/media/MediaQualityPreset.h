#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Strength of a compression job; custom leaves the choice to the advanced settings.
// Raw values are the case names, compared exactly.
enum class MediaQualityPreset { high, balanced, aggressive, custom };

template <>
struct RawValues<MediaQualityPreset> {
    static constexpr std::array cases{
        RawCase{MediaQualityPreset::high, u"high"},
        RawCase{MediaQualityPreset::balanced, u"balanced"},
        RawCase{MediaQualityPreset::aggressive, u"aggressive"},
        RawCase{MediaQualityPreset::custom, u"custom"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaQualityPreset>());

}  // namespace velmoras
