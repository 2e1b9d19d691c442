#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QString>

namespace velmoras {

// Keep a PDF's colours, or convert it to grey. Raw values are the case names, compared exactly.
enum class MediaPDFColorStrategy { color, grayscale };

template <>
struct RawValues<MediaPDFColorStrategy> {
    static constexpr std::array cases{
        RawCase{MediaPDFColorStrategy::color, u"color"},
        RawCase{MediaPDFColorStrategy::grayscale, u"grayscale"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaPDFColorStrategy>());

// Text appended unchanged to a Ghostscript command line: empty for `color`; for `grayscale`
// " -sColorConversionStrategy=Gray -sProcessColorModel=DeviceGray" (with its leading blank;
// Ghostscript 10 takes these two as names, -s, and refuses them as -d values).
QString ghostscriptArguments(MediaPDFColorStrategy strategy);

}  // namespace velmoras
