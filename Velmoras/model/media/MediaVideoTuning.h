#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QString>

#include <optional>

namespace velmoras {

// Encoder tuning for the kind of picture. Raw values are the case names, compared exactly
// (stillimage, fastdecode and zerolatency are all lower-case).
enum class MediaVideoTuning { none, film, animation, grain, stillimage, fastdecode, zerolatency };

template <>
struct RawValues<MediaVideoTuning> {
    static constexpr std::array cases{
        RawCase{MediaVideoTuning::none, u"none"},
        RawCase{MediaVideoTuning::film, u"film"},
        RawCase{MediaVideoTuning::animation, u"animation"},
        RawCase{MediaVideoTuning::grain, u"grain"},
        RawCase{MediaVideoTuning::stillimage, u"stillimage"},
        RawCase{MediaVideoTuning::fastdecode, u"fastdecode"},
        RawCase{MediaVideoTuning::zerolatency, u"zerolatency"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaVideoTuning>());

// The FFmpeg tune word: none for `none` (no tune option is added then), else the raw value.
std::optional<QString> ffmpegTune(MediaVideoTuning tuning);

// The caption of the tuning in the settings pickers, in the current interface language.
QString localizedTitle(MediaVideoTuning tuning);

}  // namespace velmoras
