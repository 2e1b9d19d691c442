#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// Metadata facts about a file (pixel size, duration, album, download origins, …); each absent
// when the metadata store has no such attribute or one of another type.
struct SmartSortSpotlightMeta {
    std::optional<int> pixelWidth;
    std::optional<int> pixelHeight;
    std::optional<bool> hasAlphaChannel;
    bool isScreenCapture = false;
    std::optional<double> durationSeconds;
    std::optional<QString> musicalGenre;
    std::optional<QString> album;
    std::optional<QString> author;  // the first author
    std::optional<int> pageCount;
    std::optional<QString> creator;
    std::optional<QStringList> whereFroms;
    std::optional<QString> contentType;
    std::optional<QDateTime> dateAdded;
};

}  // namespace velmoras
