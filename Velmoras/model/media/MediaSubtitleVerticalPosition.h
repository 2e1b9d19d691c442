#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Vertical place of the caption box in the frame.
// Raw values are the case names, compared exactly.
enum class MediaSubtitleVerticalPosition { top, center, bottom };

template <>
struct RawValues<MediaSubtitleVerticalPosition> {
    static constexpr std::array cases{
        RawCase{MediaSubtitleVerticalPosition::top, u"top"},
        RawCase{MediaSubtitleVerticalPosition::center, u"center"},
        RawCase{MediaSubtitleVerticalPosition::bottom, u"bottom"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaSubtitleVerticalPosition>());

}  // namespace velmoras
