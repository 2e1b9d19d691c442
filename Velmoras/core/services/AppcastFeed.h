#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmoras {

// One release of the update feed.
struct AppcastItem {
    QString title;
    QString version;         // the build version ("sparkle:version")
    QString displayVersion;  // the version shown to people ("sparkle:shortVersionString"); may be empty
    QUrl link;               // the release's web page
    QUrl enclosureUrl;       // the archive (never fetched here)
    QString minimumSystemVersion;
    QDateTime publicationDate;

    // The version shown in texts: the display version, or the build version when it is empty.
    QString shownVersion() const { return displayVersion.isEmpty() ? version : displayVersion; }
    // The version that is compared with the running one.
    QString comparableVersion() const { return displayVersion.isEmpty() ? version : displayVersion; }
};

// An RSS appcast feed with the Sparkle namespace (versions as enclosure attributes or elements).
struct AppcastFeed {
    QString title;
    QUrl link;  // the channel's web page
    QList<AppcastItem> items;

    // Parses the XML text; no value when it is not an RSS feed or not well-formed.
    static std::optional<AppcastFeed> parse(const QByteArray& xml, QString* error = nullptr);

    // The newest item (by comparableVersion) that carries a version, if any.
    std::optional<AppcastItem> newestItem() const;
};

}  // namespace velmoras
