#pragma once

#include "Velmoras/core/services/Clock.h"
#include "Velmoras/platform/DesktopNotifications.h"

#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

struct NotificationContent {
    QString title;
    QString body;
    bool defaultSound = true;
};

// A notification to deliver at once (no trigger date) or at a moment of the local calendar
// (year, month, day, hour and minute; it fires at the start of that minute).
struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    std::optional<QDateTime> triggerDate;
};

enum class NotificationAuthorizationStatus { notDetermined, denied, authorized, provisional };

enum class NotificationPresentationOption { banner = 0x1, sound = 0x2 };
Q_DECLARE_FLAGS(NotificationPresentationOptions, NotificationPresentationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(NotificationPresentationOptions)

// Decides how a notification shows and what a click on it does.
class NotificationCenterDelegate {
public:
    virtual ~NotificationCenterDelegate() = default;
    virtual NotificationPresentationOptions presentationOptions(const NotificationRequest& request) = 0;
    virtual void didReceiveResponse(const NotificationRequest& request, const QString& actionKey) = 0;
};

// The application's local notifications: requests delivered at once or kept pending until their
// date, at most one per identifier, shown through the desktop's notification server or, when
// none answers, through the tray icon's message. Scheduled requests fire while the application
// (or its tray icon) runs. Main thread only.
class NotificationCenter final : public QObject {
    Q_OBJECT

public:
    explicit NotificationCenter(std::shared_ptr<DesktopNotifications> desktop, const Clock& clock = SystemClock::instance(),
                                QObject* parent = nullptr);
    ~NotificationCenter() override;

    // The process-wide centre (the session bus's notification server), created on first use.
    static NotificationCenter& current();

    void setDelegate(NotificationCenterDelegate* delegate) { delegate_ = delegate; }
    void setTrayFallback(TrayMessageSink* sink) { tray_ = sink; }

    // Authorised exactly while a notification server is present; there is no prompt to answer.
    NotificationAuthorizationStatus authorizationStatus() const;
    // Answers on a later turn of the event loop.
    void requestAuthorization(std::function<void(bool granted)> done);

    // Adds a request; a pending request with the same identifier is replaced. A request without
    // a trigger is delivered at once, replacing the shown notification of the same identifier.
    void add(const NotificationRequest& request);
    QList<NotificationRequest> pendingRequests() const { return pending_; }
    void removePendingRequests(const QStringList& identifiers);
    void removeDeliveredNotifications(const QStringList& identifiers);
    QStringList deliveredIdentifiers() const { return delivered_.keys(); }

    // Delivers the pending requests whose minute has come. The centre's timer calls it; tests
    // call it after moving their clock. Of several overdue requests (after a suspend) only the
    // latest is shown.
    void deliverDueRequests();
    // The tray icon's message was clicked.
    void trayMessageClicked();

private:
    void deliver(const NotificationRequest& request);
    void armTimer();
    void onActionInvoked(quint32 serverId, const QString& actionKey);

    std::shared_ptr<DesktopNotifications> desktop_;
    const Clock& clock_;
    NotificationCenterDelegate* delegate_ = nullptr;
    TrayMessageSink* tray_ = nullptr;
    QList<NotificationRequest> pending_;
    struct Delivered {
        NotificationRequest request;
        quint32 serverId = 0;  // 0 while the server has not answered, or when shown in the tray
    };
    QHash<QString, Delivered> delivered_;
    std::optional<NotificationRequest> lastTrayMessage_;
    QTimer timer_;
};

}  // namespace velmoras
