#pragma once

#include "Velmoras/model/media/MediaQueueItemProgress.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The hosts of the video site and of the karaoke service, as this system configures them.
struct VideoURLHosts {
    QString videoShortLinkHost = QStringLiteral("youtu.be");
    QString videoMainDomain = QStringLiteral("youtube.com");
    QString videoThumbnailHost = QStringLiteral("i.ytimg.com");
    QString karaokeDomain = QStringLiteral("smule.com");
};

// The http and https links of a text, in text order, each once.
QStringList extractVideoURLs(const QString& text);
// A safe file base name (no extension, none of / \ ? % * | " < > :, one space between words,
// "video" when nothing is left, at most 120 characters); empty for an empty name.
QString sanitizedVideoURLOutputName(const QString& name);
// The trimmed id when it is 6 to 24 letters, digits, "-" or "_".
std::optional<QString> validatedVideoID(const std::optional<QString>& text);
// The thumbnail of a link to the video site, or none.
std::optional<QString> guessedVideoThumbnailURL(const QString& link, const VideoURLHosts& hosts = {});
// The extra yt-dlp arguments a site needs (the karaoke service's hosts).
QStringList videoURLSiteArguments(const QString& link, const VideoURLHosts& hosts = {});
// Applies one line of yt-dlp's output to a download's queue row: the progress moves only forward.
void applyVideoURLProgressLine(MediaQueueItemProgress& row, const QString& line);

}  // namespace velmoras
