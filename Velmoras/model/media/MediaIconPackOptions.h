#pragma once

#include <QJsonObject>

#include <cstddef>
#include <optional>

namespace velmoras {

// Which packs the icon composer builds from one source image. All three start on; the composer
// refuses to start when neither pack is chosen (see hasAnyPack).
struct MediaIconPackOptions {
    bool includeApplePack = true;   // the Apple application icon set and icon file
    bool includeWebPack = true;     // the web and installable-web-app icons
    bool includeZipArchive = true;  // also pack the output folder into a ZIP archive

    bool hasAnyPack() const { return includeApplePack || includeWebPack; }

    friend bool operator==(const MediaIconPackOptions&, const MediaIconPackOptions&) = default;

    // Keys are the field names, all required.
    QJsonObject toJson() const;
    static std::optional<MediaIconPackOptions> fromJson(const QJsonObject& object);
};

std::size_t qHash(const MediaIconPackOptions& options, std::size_t seed = 0) noexcept;

}  // namespace velmoras
