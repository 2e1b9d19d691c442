/*
 * Checks an update feed over the network, on request or on a daily timer, and reports the outcome
 * to a delegate. beginCheck validates the address and sends the request, finishCheck parses the
 * answer and compares versions, and endCycle closes the check. The result callback comes before
 * the end-of-cycle callback. Nothing is downloaded besides the feed: for a newer version, at most
 * a web page is opened.
 */
#include "Velmoras/core/services/AppcastUpdater.h"

#include "Velmoras/core/AppInfo.h"
#include "Velmoras/core/services/VersionComparator.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/UrlOpener.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
constexpr int kFeedTimeoutMs = 30'000;
constexpr qint64 kMaximumFeedBytes = 4 * 1024 * 1024;
// 86,400,000 ms, which fits the int that QTimer takes; an interval beyond about 24 days would not.
constexpr int kAutomaticCheckIntervalMs = 24 * 60 * 60 * 1000;

bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
}  // namespace

UpdaterError UpdaterError::make(Code code, const QString& detail) {
    UpdaterError e;
    e.code = code;
    // Only the parse and transport messages use detail. Without a default branch, a new code would
    // leave the description empty until it gets a case here.
    switch (code) {
        case invalidFeedURL:
            e.localizedDescription = pickLocalized(u"L'adresse du flux des mises à jour n'est pas sécurisée (HTTPS requis)"_s,
                                                   u"The update feed address is not secure (HTTPS required)"_s);
            break;
        case appcastParseError:
            e.localizedDescription = pickLocalized(u"Le flux des mises à jour est illisible: "_s + detail,
                                                   u"The update feed could not be read: "_s + detail);
            break;
        case noUpdateError:
            e.localizedDescription = pickLocalized(u"Aucune nouvelle version: Velmoras est à jour"_s,
                                                   u"No new version: Velmoras is up to date"_s);
            break;
        case appcastError:
            e.localizedDescription = pickLocalized(u"Impossible de joindre le serveur des mises à jour: "_s + detail,
                                                   u"Unable to reach the update server: "_s + detail);
            break;
        case installationCanceled:
            e.localizedDescription = pickLocalized(u"Installation laissée à la page de téléchargement"_s,
                                                   u"Installation is left to the download page"_s);
            break;
    }
    return e;
}

AppcastUpdater::AppcastUpdater(QNetworkAccessManager* network, AppcastUpdaterDelegate* delegate, QObject* parent)
    : QObject(parent), network_(network), delegate_(delegate), currentVersion_(AppInfo::version()) {
    // Sets the interval without starting the timer; that waits for start() or for automatic checks
    // being turned on after it.
    automaticTimer_.setInterval(kAutomaticCheckIntervalMs);
    connect(&automaticTimer_, &QTimer::timeout, this, [this] {
        if (automaticChecks_ && canCheckForUpdates()) checkForUpdatesInBackground();
    });
}

QString AppcastUpdater::version() { return AppInfo::version(); }

std::optional<QUrl> AppcastUpdater::feedUrl() const {
    if (!delegate_) return std::nullopt;
    const QUrl url(delegate_->appcastURLString().trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") return url;
    // Plain HTTP needs both the explicit permission and a host on this machine.
    if (scheme == u"http" && allowsLoopbackHttp_ && isLoopbackHost(url.host())) return url;
    return std::nullopt;
}

std::optional<UpdaterError> AppcastUpdater::start() {
    // On a refused address started_ is not set and the timer is not started. The address is
    // checked again for each request, since the delegate may return another one later.
    if (!feedUrl()) return UpdaterError::make(UpdaterError::invalidFeedURL);
    started_ = true;
    if (automaticChecks_) automaticTimer_.start();
    return std::nullopt;
}

void AppcastUpdater::setAutomaticallyChecksForUpdates(bool enabled) {
    automaticChecks_ = enabled;
    // Before start() the choice is only recorded; start() reads it and launches the timer then.
    if (enabled && started_) {
        automaticTimer_.start();
    } else {
        automaticTimer_.stop();
    }
}

void AppcastUpdater::beginCheck(UpdateCheckKind kind) {
    // A session is running: it is not interrupted and the request is not queued.
    if (!canCheckForUpdates() || !delegate_) return;
    // A refusal here, like the return above, ends without any outcome callback, so callers cannot
    // count on an end-of-cycle call for every request.
    if (!delegate_->mayPerformUpdateCheck()) return;
    const std::optional<QUrl> url = feedUrl();
    // checkInFlight_ is not yet set, so this early exit has nothing to reset before it reports.
    if (!url || !network_) {
        delegate_->didAbort(UpdaterError::make(UpdaterError::invalidFeedURL));
        endCycle(kind, UpdaterError::make(UpdaterError::invalidFeedURL));
        return;
    }
    checkInFlight_ = true;
    QNetworkRequest request(*url);
    // Limits the time without any data transferred, not the total duration.
    request.setTransferTimeout(kFeedTimeoutMs);
    // Skips the cache so that an old stored copy of the feed cannot hide a new release.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = network_->get(request);
    // The feed is small; a larger answer is not a feed.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Aborting makes the reply finish with an error, so an oversized answer takes the same
        // failure path as a lost connection, below.
        if (received > kMaximumFeedBytes) reply->abort();
    });
    // With this as context, the handler is dropped if the updater is destroyed first.
    connect(reply, &QNetworkReply::finished, this, [this, reply, kind] {
        // Deletion waits for the event loop, so the reply can still be read in the rest of this
        // handler.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            // Status is 0 when no HTTP answer arrived. A 404 gives "HTTP 404"; a timeout, or an
            // abort after status 200, gives the reply's own error text.
            const QString detail = status > 0 && (status < 200 || status > 299) ? u"HTTP "_s + QString::number(status)
                                                                                : reply->errorString();
            finishCheck(kind, {}, UpdaterError::make(UpdaterError::appcastError, detail));
            return;
        }
        finishCheck(kind, reply->readAll(), std::nullopt);
    });
}

void AppcastUpdater::finishCheck(UpdateCheckKind kind, const QByteArray& data,
                                 const std::optional<UpdaterError>& transportError) {
    // Cleared before any callback, so the delegate already sees the request as over.
    checkInFlight_ = false;
    if (transportError) {
        delegate_->didAbort(*transportError);
        endCycle(kind, transportError);
        return;
    }
    QString parseError;
    const std::optional<AppcastFeed> feed = AppcastFeed::parse(data, &parseError);
    if (!feed) {
        const UpdaterError error = UpdaterError::make(UpdaterError::appcastParseError, parseError);
        delegate_->didAbort(error);
        endCycle(kind, error);
        return;
    }
    const std::optional<AppcastItem> newest = feed->newestItem();
    // A feed whose items carry no version counts as having no update, and so does a version equal
    // to the running one, which compares as 0.
    if (!newest || compareVersions(newest->comparableVersion(), currentVersion_) <= 0) {
        const UpdaterError error = UpdaterError::make(UpdaterError::noUpdateError);
        delegate_->didNotFindUpdate(error);
        endCycle(kind, error);
        return;
    }
    delegate_->didFindValidUpdate(*newest);
    // Background checks only notify the delegate; a page opens solely for a check the user asked
    // for, and only if an opener is set.
    if (kind == UpdateCheckKind::userInitiated && opener_) {
        // Only a web page over HTTPS is opened; the archive itself is never fetched.
        const QUrl page = newest->link.scheme() == u"https" ? newest->link : feed->link;
        // Tested again because the channel's link, used when the item's is not HTTPS, may itself
        // be missing or use another scheme; then nothing opens.
        if (page.scheme() == u"https" && page.isValid()) opener_->openUrl(page);
    }
    // A newer version also ends with an error code, because installing is left to the user on the
    // web page.
    endCycle(kind, UpdaterError::make(UpdaterError::installationCanceled));
}

void AppcastUpdater::endCycle(UpdateCheckKind kind, const std::optional<UpdaterError>& error) {
    delegate_->didFinishUpdateCycle(kind, error);
}

}  // namespace velmoras
