#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Subtitles added as a selectable track (soft) or drawn into the picture (burnIn).
// Raw values are the case names, compared exactly.
enum class MediaSubtitleEmbedMode { soft, burnIn };

template <>
struct RawValues<MediaSubtitleEmbedMode> {
    static constexpr std::array cases{
        RawCase{MediaSubtitleEmbedMode::soft, u"soft"},
        RawCase{MediaSubtitleEmbedMode::burnIn, u"burnIn"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaSubtitleEmbedMode>());

}  // namespace velmoras
