/*
 * Hands notifications to a tray icon that it does not own; once the icon is destroyed, the guarded
 * pointer reads null and both calls become harmless no-ops.
 */
#include "Velmoras/ui/SystemTrayMessageSink.h"

#include "Velmoras/core/services/NotificationCenter.h"

namespace velmoras {

SystemTrayMessageSink::SystemTrayMessageSink(QSystemTrayIcon* tray, NotificationCenter& center, QObject* parent)
    : QObject(parent), tray_(tray) {
    // Qt drops this connection by itself when the icon or the centre is destroyed.
    if (tray_) connect(tray_, &QSystemTrayIcon::messageClicked, &center, &NotificationCenter::trayMessageClicked);
}

bool SystemTrayMessageSink::canShowTrayMessages() const {
    return tray_ && tray_->isVisible() && QSystemTrayIcon::supportsMessages();
}

void SystemTrayMessageSink::showTrayMessage(const QString& title, const QString& body) {
    if (tray_) tray_->showMessage(title, body, QSystemTrayIcon::Information);
}

}  // namespace velmoras
