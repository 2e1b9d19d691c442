#pragma once

#include <QJsonObject>

#include <cstddef>
#include <optional>

namespace velmoras {

// One colour of the subtitle style: sRGB components meant to lie in 0...1. The record keeps
// whatever it is given; the burn-in and its preview clamp each component when they draw.
struct MediaSubtitleRGBAColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const MediaSubtitleRGBAColor&, const MediaSubtitleRGBAColor&) = default;

    // {"red", "green", "blue", "alpha"}, all required numbers.
    QJsonObject toJson() const;
    static std::optional<MediaSubtitleRGBAColor> fromJson(const QJsonObject& object);
};

std::size_t qHash(const MediaSubtitleRGBAColor& color, std::size_t seed = 0) noexcept;

}  // namespace velmoras
