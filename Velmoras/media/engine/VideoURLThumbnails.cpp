/*
 * Maps a thumbnail URL to a file on disk and fetches the picture when that file is not there yet.
 * A download first asks the cache for a stored picture, then for the target path, and writes the
 * body there only once the reply has ended well. The path follows from the caches folder and the
 * URL text alone, so a later launch finds the same file without an index. The two handlers of a
 * reply share one body and one refusal flag, made anew for each request, so parallel downloads do
 * not mix.
 */
#include "Velmoras/media/engine/VideoURLThumbnails.h"

#include "Velmoras/core/shell/Sha256HexBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace velmoras {

VideoURLThumbnailCache::VideoURLThumbnailCache(QString cachesFolder) : cachesFolder_(std::move(cachesFolder)) {}

VideoURLThumbnailCache VideoURLThumbnailCache::standard() {
    return VideoURLThumbnailCache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}

QString VideoURLThumbnailCache::folder() const {
    return cachesFolder_ + u"/com.velmoras.app/media-url-thumbnails"_s;
}

std::optional<QString> VideoURLThumbnailCache::cacheFile(const QString& thumbnailURL) const {
    const QString trimmed = thumbnailURL.trimmed();
    // An empty caches folder is turned away too, because folder() would then name a path at the
    // root of the file system.
    if (trimmed.isEmpty() || cachesFolder_.isEmpty()) return std::nullopt;
    QDir().mkpath(folder());
    const QString name = sha256HexBytes(QCryptographicHash::hash(trimmed.toUtf8(), QCryptographicHash::Sha256)).join(QString());
    static const QStringList pictures{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"gif"_s, u"bmp"_s, u"avif"_s};
    const QUrl url(trimmed);
    QString extension = url.isValid() ? QFileInfo(url.path()).suffix().toLower() : QString();
    if (!pictures.contains(extension)) extension = u"jpg"_s;
    return folder() + u'/' + name + u'.' + extension;
}

std::optional<QString> VideoURLThumbnailCache::cachedPath(const QString& thumbnailURL) const {
    const std::optional<QString> file = cacheFile(thumbnailURL);
    if (!file) return std::nullopt;
    const QFileInfo info(*file);
    if (!info.exists() || info.isDir() || info.size() <= 0) return std::nullopt;
    return file;
}

VideoURLThumbnailDownloader::VideoURLThumbnailDownloader(VideoURLThumbnailCache cache, QNetworkAccessManager* network,
                                                         QObject* parent)
    : QObject(parent), cache_(std::move(cache)), network_(network) {
    // The manager made here belongs to the downloader and takes ownership of its disk cache. One
    // passed in keeps its owner and its cache settings.
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
        auto* disk = new QNetworkDiskCache(network_);
        disk->setCacheDirectory(cache_.folder() + u"-http"_s);
        network_->setCache(disk);
    }
}

void VideoURLThumbnailDownloader::download(const QString& thumbnailURL, std::function<void(std::optional<QString>)> done) {
    // The zero timer runs the callback from the event loop, after download() has returned. Having
    // the downloader as context, it is dropped if the downloader is destroyed first.
    const auto answer = [this, done](std::optional<QString> path) {
        QTimer::singleShot(0, this, [done, path] { done(path); });
    };
    if (const std::optional<QString> cached = cache_.cachedPath(thumbnailURL)) return answer(cached);
    const QUrl url(thumbnailURL);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s)) return answer(std::nullopt);
    const std::optional<QString> target = cache_.cacheFile(thumbnailURL);
    if (!target) return answer(std::nullopt);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setTransferTimeout(timeout_);
    request.setRawHeader("Accept", "image/*,*/*;q=0.8");
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    QNetworkReply* reply = network_->get(request);
    auto body = std::make_shared<QByteArray>();
    auto refused = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::readyRead, this, [reply, body, refused] {
        if (*refused) return;
        // The cap holds while the body streams: nothing beyond it is kept.
        if (body->size() + reply->bytesAvailable() > maximumBytes) {
            *refused = true;
            // The flag must be set before this call, since abort() makes the reply emit finished,
            // and that handler reads the flag to answer with none.
            reply->abort();
            return;
        }
        body->append(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [reply, body, refused, target = *target, done] {
        reply->deleteLater();
        std::optional<QString> result;
        if (!*refused && reply->error() == QNetworkReply::NoError) {
            // Bytes may still wait unread here. They bypass the check made while streaming, hence
            // the second size test below.
            body->append(reply->readAll());
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const bool statusOk = !status.isValid() || (status.toInt() >= 200 && status.toInt() <= 299);
            if (statusOk && !body->isEmpty() && body->size() <= maximumBytes) {
                // QSaveFile writes to a temporary file and replaces the target on commit(), so a
                // failed step leaves the result empty and no partial picture for cachedPath() to
                // find.
                QSaveFile file(target);
                if (file.open(QIODevice::WriteOnly) && file.write(*body) == body->size() && file.commit()) result = target;
            }
        }
        done(result);
    });
}

}  // namespace velmoras
