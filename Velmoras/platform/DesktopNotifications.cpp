/*
 * Sends desktop notifications over D-Bus, and keeps them in memory in the fake. notify() first
 * passes through withCapabilities(), since whether the body must be escaped depends on the server;
 * sendNotify() then makes the call and hands the server's id to the callback. That id is what
 * close() takes and what the two server signals, re-emitted as Qt signals, carry back.
 */
#include "Velmoras/platform/DesktopNotifications.h"

#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QVariantMap>

#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
const QString kInterface = u"org.freedesktop.Notifications"_s;
constexpr int kCallTimeoutMs = 5000;
}  // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection connection, QObject* parent)
    : DesktopNotifications(parent), connection_(std::move(connection)) {
    // Without a bus the object stays usable: isAvailable() is false, notify() answers with no
    // value and close() does nothing.
    if (!connection_.isConnected()) return;
    connection_.connect(serviceName, objectPath, kInterface, u"ActionInvoked"_s, this,
                        SLOT(onActionInvoked(uint, QString)));
    connection_.connect(serviceName, objectPath, kInterface, u"NotificationClosed"_s, this,
                        SLOT(onNotificationClosed(uint, uint)));
}

void FreedesktopNotifications::setApplication(QString name, QString desktopEntry) {
    appName_ = std::move(name);
    desktopEntry_ = std::move(desktopEntry);
}

bool FreedesktopNotifications::isAvailable() {
    if (!connection_.isConnected()) return false;
    QDBusConnectionInterface* bus = connection_.interface();
    if (!bus) return false;
    if (bus->isServiceRegistered(serviceName).value()) return true;
    // A server that is not running may still be started by the bus when first called, so
    // activatable names count as available. This call blocks until the bus answers.
    const QDBusReply<QStringList> activatable = bus->call(u"ListActivatableNames"_s);
    return activatable.isValid() && activatable.value().contains(serviceName);
}

void FreedesktopNotifications::withCapabilities(std::function<void()> next) {
    // Tests whether an answer is stored, not whether it is true: a known false also runs next at
    // once.
    if (bodyMarkup_) {
        next();
        return;
    }
    waitingForCapabilities_.append(std::move(next));
    // Only the first entry sends the question; later ones wait in the list for the same reply and
    // then run in the order they came.
    if (waitingForCapabilities_.size() > 1) return;  // the question is already asked
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, kInterface, u"GetCapabilities"_s);
    // Parented to this object, so destroying it also destroys the watcher and the lambda cannot
    // run on a dead this.
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        // Without an answer the texts are escaped (harmless) and the question is asked again later.
        const bool markup = reply.isError() || reply.value().contains(u"body-markup"_s);
        if (!reply.isError()) bodyMarkup_ = markup;
        // Emptied before the callbacks run: one that came back to withCapabilities() without a
        // stored answer would otherwise see a non-empty list and wait without a question being
        // sent.
        const QList<std::function<void()>> waiting = std::exchange(waitingForCapabilities_, {});
        for (const auto& next : waiting) {
            // Set before each callback because sendNotify() falls back on it while bodyMarkup_ is
            // still unset.
            usesMarkupForNext_ = markup;
            next();
        }
    });
}

void FreedesktopNotifications::notify(quint32 replacesId, const DesktopNotification& notification, NotifyDone done) {
    if (!connection_.isConnected()) {
        if (done) done(std::nullopt);
        return;
    }
    // Holds a copy of the notification, since the caller's reference may be gone by the time the
    // capabilities arrive.
    withCapabilities([this, replacesId, notification, done = std::move(done)]() mutable {
        sendNotify(replacesId, notification, std::move(done));
    });
}

void FreedesktopNotifications::sendNotify(quint32 replacesId, const DesktopNotification& notification, NotifyDone done) {
    // A server with body markup reads "<", ">" and "&" as markup: the texts are plain.
    const bool markup = bodyMarkup_.value_or(usesMarkupForNext_);
    const QString body = markup ? notification.body.toHtmlEscaped() : notification.body;
    QVariantMap hints;
    hints.insert(u"desktop-entry"_s, desktopEntry_);
    // The protocol wants a byte here, so a plain int would have the wrong D-Bus type; 0 is low
    // urgency and 1 is normal.
    hints.insert(u"urgency"_s, QVariant::fromValue<uchar>(notification.quiet ? 0 : 1));
    if (notification.playsSound && !notification.quiet) {
        hints.insert(u"sound-name"_s, u"message-new-instant"_s);
    } else {
        hints.insert(u"suppress-sound"_s, true);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, kInterface, u"Notify"_s);
    // The order and types are fixed by the protocol: name, id to replace (0 for a new bubble),
    // icon, title, body, actions, hints, timeout. Actions are pairs of key and label, and -1
    // leaves the timeout to the server.
    call << appName_ << static_cast<uint>(replacesId) << QString() << notification.title << body
         << QStringList{u"default"_s, QString()} << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (!done) return;
        if (reply.isError()) {
            done(std::nullopt);
        } else {
            done(static_cast<quint32>(reply.value()));
        }
    });
}

void FreedesktopNotifications::close(quint32 serverId) {
    // The protocol does not use 0 as a notification id, so there is nothing to close for it.
    if (!connection_.isConnected() || serverId == 0) return;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, kInterface, u"CloseNotification"_s);
    call << static_cast<uint>(serverId);
    connection_.asyncCall(call, kCallTimeoutMs);
}

void FreedesktopNotifications::onActionInvoked(uint id, const QString& actionKey) {
    Q_EMIT actionInvoked(static_cast<quint32>(id), actionKey);
}

void FreedesktopNotifications::onNotificationClosed(uint id, uint) {
    Q_EMIT notificationClosed(static_cast<quint32>(id));
}

void FakeDesktopNotifications::notify(quint32 replacesId, const DesktopNotification& notification, NotifyDone done) {
    if (!available_) {
        if (done) done(std::nullopt);
        return;
    }
    // A replacement keeps its id and uses up no new one: a first call with 0 gives 1, replacing 1
    // gives 1 again, and the next new one gives 2. Here done runs before notify() returns, unlike
    // with an answer from the bus.
    const quint32 id = replacesId != 0 ? replacesId : nextId_++;
    shown_.append(Shown{id, replacesId, notification});
    if (done) done(id);
}

}  // namespace velmoras
