#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Kind of a media file.
// Raw values are the case names, compared exactly.
enum class MediaAssetType { image, video, audio, pdf, other };

template <>
struct RawValues<MediaAssetType> {
    static constexpr std::array cases{
        RawCase{MediaAssetType::image, u"image"},
        RawCase{MediaAssetType::video, u"video"},
        RawCase{MediaAssetType::audio, u"audio"},
        RawCase{MediaAssetType::pdf, u"pdf"},
        RawCase{MediaAssetType::other, u"other"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaAssetType>());

}  // namespace velmoras
