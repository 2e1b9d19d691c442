#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Audio codec inside a video file.
// Raw values are the case names, compared exactly.
enum class MediaAudioCodecForVideo { aac, opus, ac3, mp3 };

template <>
struct RawValues<MediaAudioCodecForVideo> {
    static constexpr std::array cases{
        RawCase{MediaAudioCodecForVideo::aac, u"aac"},
        RawCase{MediaAudioCodecForVideo::opus, u"opus"},
        RawCase{MediaAudioCodecForVideo::ac3, u"ac3"},
        RawCase{MediaAudioCodecForVideo::mp3, u"mp3"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaAudioCodecForVideo>());

}  // namespace velmoras
