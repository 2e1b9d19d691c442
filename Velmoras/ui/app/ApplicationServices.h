#pragma once

#include "Velmoras/core/services/UpdateSystemController.h"
#include "Velmoras/vault/DocumentProtectionModel.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickWindow;
class QRect;
class QSystemTrayIcon;

namespace velmoras {

class AppViewModel;
class DocumentProtectionItemChooser;
class MenuBarPanelModel;
class NotificationCenter;
class SystemTrayMessageSink;
class VelmoraApp;

// Connects the process-wide services to the running application: notifications (permission,
// the reminders' batch, clicks that bring the main window forward, the tray fallback) and the
// update system (its status for the screens, its log lines into the view model's log, the
// download page in the browser).
class ApplicationServices final : public QObject {
    Q_OBJECT

public:
    explicit ApplicationServices(VelmoraApp& app, QObject* parent = nullptr);
    ~ApplicationServices() override;

    // At start: asks for notification permission and reschedules the reminders at once.
    void prepareNotifications();
    // The tray icon shows notifications when no notification server answers.
    void attachTray(QSystemTrayIcon* tray);
    // After the main window's first appearance: the update system (once).
    void startUpdateSystem(AppViewModel* viewModel);
    UpdateSystemController* updates() const { return updates_; }

    // The menu-bar panel that opens under the tray icon (created on first use with `engine`).
    // Shows it next to `trayGeometry`, or hides it when it is shown; false when it cannot be made.
    bool toggleMenuBarPanel(QQmlEngine* engine, AppViewModel* viewModel, const QRect& trayGeometry);
    void hideMenuBarPanel();
    // The vault's panel of files and folders for the menu-bar window's Encrypt and Decrypt, in a
    // window of its own (made on first use with `engine`), brought to the front; `done` gets the
    // choice, or none when it is cancelled or cannot be shown.
    void chooseDocumentProtectionItems(QQmlEngine* engine, const DocumentProtectionItemChoice& choice,
                                       std::function<void(std::optional<QStringList>)> done);

private:
    VelmoraApp& app_;
    std::unique_ptr<SystemTrayMessageSink> traySink_;
    QPointer<NotificationCenter> trayCenter_;
    QPointer<UpdateSystemController> updates_;
    std::unique_ptr<class ViewModelLogSink> logSink_;
    QPointer<MenuBarPanelModel> panelModel_;
    QPointer<QQuickWindow> panelWindow_;
    QPointer<DocumentProtectionItemChooser> itemChooser_;
    QPointer<QQuickWindow> itemChooserWindow_;
};

}  // namespace velmoras
