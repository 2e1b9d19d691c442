#pragma once

#include "Velmoras/platform/DesktopNotifications.h"

#include <QPointer>
#include <QSystemTrayIcon>

namespace velmoras {

class NotificationCenter;

// Shows notifications as the tray icon's balloon messages when no notification server answers,
// and reports a click on the message to the notification centre.
class SystemTrayMessageSink final : public QObject, public TrayMessageSink {
    Q_OBJECT

public:
    SystemTrayMessageSink(QSystemTrayIcon* tray, NotificationCenter& center, QObject* parent = nullptr);

    bool canShowTrayMessages() const override;
    void showTrayMessage(const QString& title, const QString& body) override;

private:
    QPointer<QSystemTrayIcon> tray_;
};

}  // namespace velmoras
