#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QString>

namespace velmoras {

// Encoder speed against quality. Raw values are the case names, compared exactly.
enum class MediaVideoEncodingPreset { fast, balanced, quality };

template <>
struct RawValues<MediaVideoEncodingPreset> {
    static constexpr std::array cases{
        RawCase{MediaVideoEncodingPreset::fast, u"fast"},
        RawCase{MediaVideoEncodingPreset::balanced, u"balanced"},
        RawCase{MediaVideoEncodingPreset::quality, u"quality"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaVideoEncodingPreset>());

// The FFmpeg encoder preset word passed as the value of the video encoder's preset option:
// "veryfast", "medium" or "slow".
QString ffmpegPreset(MediaVideoEncodingPreset preset);

}  // namespace velmoras
