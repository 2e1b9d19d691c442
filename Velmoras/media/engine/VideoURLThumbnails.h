#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace velmoras {

// The thumbnail pictures of the video downloads, kept on disk across launches under
// <caches>/com.velmoras.app/media-url-thumbnails, one file per picture URL named by the SHA-256
// of the URL. Never pruned.
class VideoURLThumbnailCache final {
public:
    explicit VideoURLThumbnailCache(QString cachesFolder);
    // The user's caches folder.
    static VideoURLThumbnailCache standard();

    QString folder() const;
    // The cache file of the URL (its folder is made); none for a blank URL.
    std::optional<QString> cacheFile(const QString& thumbnailURL) const;
    // The cache file when it holds a picture (a file of at least one byte).
    std::optional<QString> cachedPath(const QString& thumbnailURL) const;

private:
    QString cachesFolder_;
};

// Downloads thumbnail pictures into the cache: 12 s at most, bodies above 12,000,000 bytes refused
// while they stream, answers outside 2xx refused, the file written whole or not at all. Lives on
// the main thread; answers there, never before download() returns.
class VideoURLThumbnailDownloader final : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 maximumBytes = 12'000'000;
    static constexpr int timeoutMs = 12'000;
    static inline const QByteArray userAgent =
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 13_0) AppleWebKit/537.36 (KHTML, like Gecko) Velmoras/1.0";

    // With no network manager, one of its own with a disk cache under the caches folder.
    explicit VideoURLThumbnailDownloader(VideoURLThumbnailCache cache, QNetworkAccessManager* network = nullptr,
                                         QObject* parent = nullptr);

    const VideoURLThumbnailCache& cache() const { return cache_; }
    void setTimeoutForTesting(int milliseconds) { timeout_ = milliseconds; }

    // The local picture, or none.
    void download(const QString& thumbnailURL, std::function<void(std::optional<QString>)> done);

private:
    VideoURLThumbnailCache cache_;
    QNetworkAccessManager* network_;
    int timeout_ = timeoutMs;
};

}  // namespace velmoras
