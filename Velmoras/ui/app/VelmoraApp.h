#pragma once

#include "Velmoras/app/LaunchRequest.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QQmlApplicationEngine;
class QQmlContext;
class QSystemTrayIcon;

namespace velmoras {

class AppViewModel;
class ApplicationServices;
class WebServiceClient;

// The program: owns the run's long-lived objects (view model, web-service client), shows the
// main window and the tray icon, takes the requests that later starts of the program hand over
// and runs the quit clean-up.
class VelmoraApp final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool menuBarInserted READ menuBarInserted WRITE setMenuBarInserted NOTIFY menuBarInsertedChanged)

public:
    // The program entry: one instance per user; a later start hands its request over and ends.
    static int main(int argc, char** argv);

    explicit VelmoraApp(QObject* parent = nullptr);
    ~VelmoraApp() override;

    // Copies the preferences of the earlier identifier once per user account.
    static void migrateLegacyPreferences();

    // Makes the view model, the web-service client and the program visible to the window's QML
    // as "vm", "webServiceClient" and "velmoraApp".
    static void exposeToQml(QQmlContext& context, AppViewModel* vm, WebServiceClient* client, VelmoraApp* app);

    // Creates the view model and the main window (and the tray icon when enabled); the window is
    // shown unless `showWindow` is false: it then appears at the first request that shows it.
    bool start(bool showWindow = true);

    // Whether a start for `request` opens no window: a start in the background (`--background`)
    // whose addresses and service requests are all silent scans.
    static bool startsWithoutWindow(const LaunchRequest& request);

    AppViewModel* viewModel();
    WebServiceClient* webServiceClient();
    QQuickWindow* mainWindow() const { return mainWindow_; }

    // Requests of this or a later start: addresses are routed to the main view (queued until
    // it installs its handler), service requests go to the services bridge.
    QJsonObject handleLaunchRequest(const LaunchRequest& request);
    void openUrl(const QUrl& url);
    // Installed by the main view; receives the queued addresses at once, in order.
    void setUrlHandler(std::function<void(const QUrl&)> handler);
    QList<QUrl> pendingUrls() const { return pendingUrls_; }

    // Brings the main window to the front (shows it again when it was closed).
    void showMainWindow();

    // The tray item follows the menu-bar setting; writing a different value stores it on the
    // next main-loop turn.
    bool menuBarInserted() const;
    void setMenuBarInserted(bool inserted);

    void bootstrapMainWindowOnce();
    void bootstrapServices();
    void handleWillTerminate();

    bool didBootstrapMainWindow() const { return didBootstrapMainWindow_; }

Q_SIGNALS:
    void menuBarInsertedChanged();
    void urlReceived(const QUrl& url);

private:
    void updateTrayIcon();

    std::unique_ptr<QNetworkAccessManager> urlSession_;
    std::unique_ptr<AppViewModel> viewModel_;
    std::unique_ptr<WebServiceClient> webServiceClient_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QPointer<QQuickWindow> mainWindow_;
    QSystemTrayIcon* tray_ = nullptr;
    ApplicationServices* services_ = nullptr;
    bool didBootstrapMainWindow_ = false;
    bool terminated_ = false;
    QList<QUrl> pendingUrls_;
    std::function<void(const QUrl&)> urlHandler_;
};

}  // namespace velmoras
