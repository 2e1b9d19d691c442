#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Horizontal place and text alignment of the caption box.
// Raw values are the case names, compared exactly.
enum class MediaSubtitleHorizontalAlignment { leading, center, trailing };

template <>
struct RawValues<MediaSubtitleHorizontalAlignment> {
    static constexpr std::array cases{
        RawCase{MediaSubtitleHorizontalAlignment::leading, u"leading"},
        RawCase{MediaSubtitleHorizontalAlignment::center, u"center"},
        RawCase{MediaSubtitleHorizontalAlignment::trailing, u"trailing"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaSubtitleHorizontalAlignment>());

}  // namespace velmoras
