#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// What a video download from a URL keeps: the video, or only its audio.
// Raw values are the case names, compared exactly.
enum class MediaVideoURLOutputKind { video, audio };

template <>
struct RawValues<MediaVideoURLOutputKind> {
    static constexpr std::array cases{
        RawCase{MediaVideoURLOutputKind::video, u"video"},
        RawCase{MediaVideoURLOutputKind::audio, u"audio"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaVideoURLOutputKind>());

}  // namespace velmoras
