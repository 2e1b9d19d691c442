/*
 * Maps the three speed choices to FFmpeg preset words, where slower presets spend more encoding
 * time on better compression.
 */
#include "Velmoras/model/media/MediaVideoEncodingPreset.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QString ffmpegPreset(MediaVideoEncodingPreset preset) {
    switch (preset) {
    case MediaVideoEncodingPreset::fast:
        return u"veryfast"_s;
    case MediaVideoEncodingPreset::balanced:
        return u"medium"_s;
    case MediaVideoEncodingPreset::quality:
        return u"slow"_s;
    }
    // A value outside the three cases gets the balanced word.
    return u"medium"_s;
}

}  // namespace velmoras
