#pragma once

#include "Velmoras/model/media/MediaGIFQualityPreset.h"

#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <optional>

namespace velmoras {

// The clip settings the GIF studio turns into an animated GIF. A default-built draft holds the
// values the studio starts with at every launch. The record keeps what the panel sets; the studio
// brings the values into its own working ranges when it builds its command.
struct MediaGIFDraft {
    QString sourcePath;              // the source video; empty while none is chosen
    double inPointSeconds = 0;       // clip start, seconds from the start of the video
    double outPointSeconds = 6;      // clip end, seconds
    qint64 fps = 15;                 // frames per second of the GIF
    qint64 targetWidth = 720;        // width in pixels; the height follows the aspect ratio
    double speed = 1;                // playback speed factor; 1 is real time
    bool loop = true;                // repeats without end
    MediaGIFQualityPreset qualityPreset = MediaGIFQualityPreset::balanced;
    QString outputBaseName;          // typed by the user; empty: named after the source

    // Every field, numbers compared numerically (so -0 equals 0 and NaN equals nothing).
    friend bool operator==(const MediaGIFDraft&, const MediaGIFDraft&) = default;

    // Keys are the field names, all required.
    QJsonObject toJson() const;
    static std::optional<MediaGIFDraft> fromJson(const QJsonObject& object);
};

std::size_t qHash(const MediaGIFDraft& draft, std::size_t seed = 0) noexcept;

}  // namespace velmoras
