#pragma once

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>

namespace velmoras {

// One video download from a URL. Identified by `id`. Kept in memory only.
struct MediaVideoURLExtractionJob {
    QString id;  // text of a fresh UUID made when the job is added
    QString sourceURL;  // the page or media address pasted by the user
    QString title;  // the video's title from the download tool's metadata
    std::optional<QString> thumbnailURL;
    std::optional<QString> thumbnailLocalPath;  // the downloaded thumbnail file
    std::optional<qint64> durationSeconds;
    std::optional<qint64> estimatedBytes;  // estimated download size
    QString outputBaseName;  // output file name without extension
    bool usesAutoOutputName = true;  // false once the user has set a name
    QDateTime createdAt;  // when the job was added

    // Every field; optionals compare as absent or present plus value.
    friend bool operator==(const MediaVideoURLExtractionJob&, const MediaVideoURLExtractionJob&) = default;
};

std::size_t qHash(const MediaVideoURLExtractionJob& value, std::size_t seed = 0) noexcept;

}  // namespace velmoras
