/*
 * Maps a PDF colour strategy to the text it adds to a Ghostscript command line.
 */
#include "Velmoras/model/media/MediaPDFColorStrategy.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QString ghostscriptArguments(MediaPDFColorStrategy strategy) {
    switch (strategy) {
    case MediaPDFColorStrategy::color:
        return QString();
    case MediaPDFColorStrategy::grayscale:
        // The leading space separates these options from whatever text they are appended to.
        return u" -sColorConversionStrategy=Gray -sProcessColorModel=DeviceGray"_s;
    }
    // Reached only by a value with no case above, which adds no options.
    return QString();
}

}  // namespace velmoras
