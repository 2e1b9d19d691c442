#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// What yt-dlp tells about one video before it is downloaded.
struct VideoURLMetadata {
    std::optional<QString> title;  // trimmed, never blank
    std::optional<QString> thumbnailURL;
    std::optional<qint64> durationSeconds;
    std::optional<qint64> estimatedBytes;
};

// A thumbnail offered by the metadata, as the choice compares them.
struct ThumbnailCandidate {
    QString url;
    std::optional<qint64> width;
    qint64 preference = 0;
};

enum class JsonIntegerReading { integer, int64 };

// The JSON object yt-dlp printed: the whole output, or else its last line that is an object.
std::optional<QJsonObject> parseVideoURLMetadataJSON(const QString& output);
// A whole number from a JSON number (truncated toward zero) or from a decimal text; none for
// anything else or a value out of range for the reading.
std::optional<qint64> jsonIntegerValue(const std::optional<QJsonValue>& value, JsonIntegerReading reading);
// An absolute http(s) URL; "//host/..." gets https.
std::optional<QString> normalizedThumbnailURL(const std::optional<QString>& text);
// The picture closest to 360 pixels wide (wider ones weigh one and a half times their excess),
// then the higher preference, then the smaller URL.
std::optional<QString> bestVideoURLThumbnail(const QJsonObject& metadata);
VideoURLMetadata readVideoURLMetadata(const QJsonObject& metadata);

// The arguments of the metadata run: no download, yt-dlp's own configuration files ignored,
// the link after "--" so that it is never read as an option.
QStringList videoURLMetadataArguments(const QString& sourceURL);

}  // namespace velmoras
