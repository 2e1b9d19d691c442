/*
 * Converts a subtitle colour to and from JSON and hashes it; components pass through without range
 * checks, so a red of 1.5 is kept as 1.5.
 */
#include "Velmoras/model/media/MediaSubtitleRGBAColor.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaRecordHasher.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QJsonObject MediaSubtitleRGBAColor::toJson() const {
    return QJsonObject{{u"red"_s, red}, {u"green"_s, green}, {u"blue"_s, blue}, {u"alpha"_s, alpha}};
}

std::optional<MediaSubtitleRGBAColor> MediaSubtitleRGBAColor::fromJson(const QJsonObject& object) {
    const auto red = json::readDouble(object, u"red");
    const auto green = json::readDouble(object, u"green");
    const auto blue = json::readDouble(object, u"blue");
    const auto alpha = json::readDouble(object, u"alpha");
    // A missing alpha also rejects the colour; the member default of 1 is not filled in.
    if (!red || !green || !blue || !alpha) return std::nullopt;
    return MediaSubtitleRGBAColor{*red, *green, *blue, *alpha};
}

// The hasher folds -0.0 into 0.0, which keeps colours that compare equal on the same hash.
std::size_t qHash(const MediaSubtitleRGBAColor& c, std::size_t seed) noexcept {
    return MediaRecordHasher(seed).add(c.red).add(c.green).add(c.blue).add(c.alpha).value();
}

}  // namespace velmoras
