#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtDBus/QDBusConnection>

#include <functional>
#include <optional>

namespace velmoras {

// One notification bubble as the desktop's notification server shows it.
struct DesktopNotification {
    QString title;
    QString body;
    bool playsSound = true;  // the desktop's default message sound
    bool quiet = false;      // low urgency, no sound: kept in the server's history, not pressed on the user
};

// The desktop's notification server (freedesktop.org notifications). Calls are made on the main
// thread; answers arrive there too.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    using NotifyDone = std::function<void(std::optional<quint32> serverId)>;

    using QObject::QObject;
    ~DesktopNotifications() override = default;

    // Whether a notification server is on the bus (running, or started on demand).
    virtual bool isAvailable() = 0;
    // Shows a notification, replacing the one with `replacesId` when it is non-zero. `done`
    // receives the server's id, or no value when the server did not take it.
    virtual void notify(quint32 replacesId, const DesktopNotification& notification, NotifyDone done) = 0;
    // Closes a shown notification.
    virtual void close(quint32 serverId) = 0;

Q_SIGNALS:
    // The user clicked the notification ("default") or one of its actions.
    void actionInvoked(quint32 serverId, const QString& actionKey);
    void notificationClosed(quint32 serverId);
};

// org.freedesktop.Notifications on a D-Bus connection (the session bus by default).
class FreedesktopNotifications final : public DesktopNotifications {
    Q_OBJECT

public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

    explicit FreedesktopNotifications(QDBusConnection connection = QDBusConnection::sessionBus(),
                                      QObject* parent = nullptr);

    bool isAvailable() override;
    void notify(quint32 replacesId, const DesktopNotification& notification, NotifyDone done) override;
    void close(quint32 serverId) override;

    // The application name and desktop entry sent with every notification.
    void setApplication(QString name, QString desktopEntry);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    // Runs `next` once the server's capabilities are known (asked once, asynchronously).
    void withCapabilities(std::function<void()> next);
    void sendNotify(quint32 replacesId, const DesktopNotification& notification, NotifyDone done);

    QDBusConnection connection_;
    QString appName_ = QStringLiteral("Velmoras");
    QString desktopEntry_ = QStringLiteral("velmoras");
    std::optional<bool> bodyMarkup_;
    bool usesMarkupForNext_ = true;
    QList<std::function<void()>> waitingForCapabilities_;
};

// A recording stand-in for tests: keeps every notification it was given.
class FakeDesktopNotifications final : public DesktopNotifications {
    Q_OBJECT

public:
    struct Shown {
        quint32 serverId;
        quint32 replacesId;
        DesktopNotification notification;
    };

    using DesktopNotifications::DesktopNotifications;

    bool isAvailable() override { return available_; }
    void notify(quint32 replacesId, const DesktopNotification& notification, NotifyDone done) override;
    void close(quint32 serverId) override { closed_.append(serverId); }

    void setAvailable(bool available) { available_ = available; }
    const QList<Shown>& shown() const { return shown_; }
    const QList<quint32>& closed() const { return closed_; }
    // Simulates a click on a shown notification.
    void click(quint32 serverId) { Q_EMIT actionInvoked(serverId, QStringLiteral("default")); }

private:
    bool available_ = true;
    quint32 nextId_ = 1;
    QList<Shown> shown_;
    QList<quint32> closed_;
};

// Where a notification goes when no notification server answers: the tray icon's balloon
// message. The user interface installs it.
class TrayMessageSink {
public:
    virtual ~TrayMessageSink() = default;
    virtual bool canShowTrayMessages() const = 0;
    virtual void showTrayMessage(const QString& title, const QString& body) = 0;
};

}  // namespace velmoras
