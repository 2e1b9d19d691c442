#pragma once

#include "Velmoras/core/services/AppcastFeed.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;

namespace velmoras {

class UrlOpener;

// An error of the updater, in its own domain.
struct UpdaterError {
    static inline const QString domain = QStringLiteral("com.velmoras.AppcastUpdater");
    enum Code {
        invalidFeedURL = 4,          // the feed address is not HTTPS: the updater cannot start
        appcastParseError = 1000,    // the feed is not a readable appcast
        noUpdateError = 1001,        // no newer version exists
        appcastError = 1002,         // the feed could not be fetched
        installationCanceled = 4007  // the update is installed from its download page, not here
    };

    QString errorDomain = domain;
    int code = 0;
    QString localizedDescription;

    static UpdaterError make(Code code, const QString& detail = {});
};

enum class UpdateCheckKind { userInitiated, background };

// What the updater tells the object that drives it.
class AppcastUpdaterDelegate {
public:
    virtual ~AppcastUpdaterDelegate() = default;
    virtual QString appcastURLString() = 0;
    virtual bool mayPerformUpdateCheck() = 0;
    virtual void didFindValidUpdate(const AppcastItem& item) = 0;
    virtual void didNotFindUpdate(const UpdaterError& error) = 0;
    virtual void didAbort(const UpdaterError& error) = 0;
    virtual void didFinishUpdateCycle(UpdateCheckKind kind, const std::optional<UpdaterError>& error) = 0;
    // Installation events. This updater only checks, so it never sends them.
    virtual void willDownloadUpdate(const AppcastItem&, QNetworkRequest&) {}
    virtual void didDownloadUpdate(const AppcastItem&) {}
    virtual void failedToDownloadUpdate(const AppcastItem&, const UpdaterError&) {}
    virtual void willExtractUpdate(const AppcastItem&) {}
    virtual void didExtractUpdate(const AppcastItem&) {}
    virtual void willInstallUpdate(const AppcastItem&) {}
    virtual void willRelaunchApplication() {}
    virtual bool mayRelaunchApplication() { return true; }
};

// The application's updater. It reads the appcast feed over HTTPS, compares the newest release
// with the running version and reports what it found; it never downloads, installs or runs
// anything. A user-initiated check that finds a release opens the release's web page.
// Automatic checks run once a day while enabled. Main thread only.
class AppcastUpdater final : public QObject {
    Q_OBJECT

public:
    static inline const QString displayName = QStringLiteral("Appcast");

    AppcastUpdater(QNetworkAccessManager* network, AppcastUpdaterDelegate* delegate, QObject* parent = nullptr);

    // The version the feed is compared with (the application's by default).
    void setCurrentVersion(QString version) { currentVersion_ = std::move(version); }
    void setUrlOpener(UrlOpener* opener) { opener_ = opener; }
    // Plain HTTP to a loopback host is accepted only after this call (test servers).
    void setAllowsLoopbackHttpForTesting(bool allow) { allowsLoopbackHttp_ = allow; }

    // Starts the updater; the error when the feed address is not acceptable.
    std::optional<UpdaterError> start();
    bool isStarted() const { return started_; }
    bool canCheckForUpdates() const { return started_ && !checkInFlight_; }
    bool automaticallyChecksForUpdates() const { return automaticChecks_; }
    void setAutomaticallyChecksForUpdates(bool enabled);
    void checkForUpdatesInBackground() { beginCheck(UpdateCheckKind::background); }
    void checkForUpdates() { beginCheck(UpdateCheckKind::userInitiated); }

    // The bundle version of the updater itself.
    static QString version();

private:
    std::optional<QUrl> feedUrl() const;
    void beginCheck(UpdateCheckKind kind);
    void finishCheck(UpdateCheckKind kind, const QByteArray& data, const std::optional<UpdaterError>& transportError);
    void endCycle(UpdateCheckKind kind, const std::optional<UpdaterError>& error);

    QPointer<QNetworkAccessManager> network_;
    AppcastUpdaterDelegate* delegate_;
    UrlOpener* opener_ = nullptr;
    QString currentVersion_;
    bool started_ = false;
    bool checkInFlight_ = false;
    bool automaticChecks_ = false;
    bool allowsLoopbackHttp_ = false;
    QTimer automaticTimer_;
};

}  // namespace velmoras
