/*
 * Keeps requests waiting for their minute and tracks the notifications already shown, keyed by
 * identifier. A request with a date waits in pending_ until the single-shot timer moves it to
 * delivery; one without a date is delivered inside add itself. Delivery asks the delegate how to
 * present it, tries the desktop server first and uses the tray when the server is unavailable or
 * reports failure. The server's numeric id comes back later through a callback and is stored in
 * delivered_, where clicks, closures and replacements look it up.
 */
#include "Velmoras/core/services/NotificationCenter.h"

#include <QCoreApplication>

#include <algorithm>

namespace velmoras {

namespace {
// The timer never sleeps longer than this, so a changed system clock or a suspend is noticed.
constexpr qint64 kMaximumTimerSleepMs = 30'000;

// Drops seconds and milliseconds, so a trigger of 10:00:45 counts as due from 10:00:00. Both the
// due test and the timer use it and must agree, or the timer would wake for a request that is not
// yet due.
QDateTime minuteStart(const QDateTime& date) {
    const QTime t = date.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute()), date.timeSpec());
}
}  // namespace

NotificationCenter::NotificationCenter(std::shared_ptr<DesktopNotifications> desktop, const Clock& clock, QObject* parent)
    : QObject(parent), desktop_(std::move(desktop)), clock_(clock) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &NotificationCenter::deliverDueRequests);
    if (desktop_) {
        connect(desktop_.get(), &DesktopNotifications::actionInvoked, this, &NotificationCenter::onActionInvoked);
        // The table is keyed by identifier, so a server id needs a linear search. The return must
        // follow the erase directly, because the loop's iterator is no longer usable.
        connect(desktop_.get(), &DesktopNotifications::notificationClosed, this, [this](quint32 serverId) {
            for (auto it = delivered_.begin(); it != delivered_.end(); ++it) {
                if (it->serverId == serverId) {
                    delivered_.erase(it);
                    return;
                }
            }
        });
    }
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::current() {
    static NotificationCenter* center = [] {
        auto* c = new NotificationCenter(std::make_shared<FreedesktopNotifications>());
        // Lives as long as the application object.
        if (QCoreApplication::instance()) c->setParent(QCoreApplication::instance());
        return c;
    }();
    return *center;
}

NotificationAuthorizationStatus NotificationCenter::authorizationStatus() const {
    return desktop_ && desktop_->isAvailable() ? NotificationAuthorizationStatus::authorized
                                               : NotificationAuthorizationStatus::denied;
}

// The answer is fixed at the time of the call, not when done runs. Queuing it on this object means
// done is not called if the centre is destroyed first.
void NotificationCenter::requestAuthorization(std::function<void(bool)> done) {
    const bool granted = authorizationStatus() == NotificationAuthorizationStatus::authorized;
    QMetaObject::invokeMethod(this, [done = std::move(done), granted] { if (done) done(granted); }, Qt::QueuedConnection);
}

void NotificationCenter::add(const NotificationRequest& request) {
    // Runs for immediate requests too, so posting now also cancels a scheduled request with the
    // same identifier.
    removePendingRequests({request.identifier});
    if (!request.triggerDate) {
        deliver(request);
        return;
    }
    pending_.append(request);
    armTimer();
}

void NotificationCenter::removePendingRequests(const QStringList& identifiers) {
    if (identifiers.isEmpty()) return;
    pending_.removeIf([&](const NotificationRequest& r) { return identifiers.contains(r.identifier); });
    armTimer();
}

void NotificationCenter::removeDeliveredNotifications(const QStringList& identifiers) {
    for (const QString& identifier : identifiers) {
        const auto it = delivered_.constFind(identifier);
        if (it == delivered_.constEnd()) continue;
        // An id of 0 means there is no server notification to close; such an entry is only
        // forgotten here.
        if (desktop_ && it->serverId != 0) desktop_->close(it->serverId);
        delivered_.remove(identifier);
    }
}

void NotificationCenter::deliverDueRequests() {
    const QDateTime now = clock_.now();
    QList<NotificationRequest> due;
    QList<NotificationRequest> later;
    for (const NotificationRequest& r : std::as_const(pending_)) {
        (minuteStart(*r.triggerDate) <= now ? due : later).append(r);
    }
    // Overdue requests leave the list before anything is shown, including those that will not be.
    // With reminders at 10:00, 11:00 and 12:00 and a wake at 12:05, the one for 12:00 is delivered
    // and the other two are dropped.
    pending_ = later;
    if (!due.isEmpty()) {
        const auto latest = std::max_element(due.cbegin(), due.cend(), [](const auto& a, const auto& b) {
            return *a.triggerDate < *b.triggerDate;
        });
        deliver(*latest);
    }
    // The timer fires once per start, and a capped sleep can end with nothing due, so it has to be
    // armed again on this path as well.
    armTimer();
}

void NotificationCenter::armTimer() {
    if (pending_.isEmpty()) {
        timer_.stop();
        return;
    }
    QDateTime earliest = minuteStart(*pending_.constFirst().triggerDate);
    for (const NotificationRequest& r : std::as_const(pending_)) earliest = std::min(earliest, minuteStart(*r.triggerDate));
    // A request five minutes away gives 300000 ms, cut to 30000, after which the wait is worked
    // out afresh. An overdue one gives a negative value, raised to 0 so that it fires on the next
    // turn of the event loop.
    const qint64 wait = std::clamp<qint64>(clock_.now().msecsTo(earliest), 0, kMaximumTimerSleepMs);
    timer_.start(static_cast<int>(wait));
}

void NotificationCenter::deliver(const NotificationRequest& request) {
    const NotificationPresentationOptions options =
        delegate_ ? delegate_->presentationOptions(request)
                  : NotificationPresentationOptions(NotificationPresentationOption::banner | NotificationPresentationOption::sound);
    // Sound needs both the request's own wish and the delegate's consent. Without the banner
    // option the notification is still sent, with the last field set to true.
    DesktopNotification shown{request.content.title, request.content.body,
                              request.content.defaultSound && options.testFlag(NotificationPresentationOption::sound),
                              !options.testFlag(NotificationPresentationOption::banner)};

    const auto showInTray = [this, request, shown] {
        if (!tray_ || !tray_->canShowTrayMessages()) return;
        tray_->showTrayMessage(shown.title, shown.body);
        lastTrayMessage_ = request;
        delivered_.insert(request.identifier, Delivered{request, 0});
    };
    if (!desktop_ || !desktop_->isAvailable()) {
        showInTray();
        return;
    }
    // An identifier that is not tracked yields a default entry, hence 0. The new entry keeps the
    // old id until the reply comes, so a click or closure in between still finds it.
    const quint32 replaces = delivered_.value(request.identifier).serverId;
    delivered_.insert(request.identifier, Delivered{request, replaces});
    // The reply may arrive after the centre is gone; the guarded pointer is tested before
    // showInTray, which uses the raw this.
    QPointer<NotificationCenter> self(this);
    desktop_->notify(replaces, shown, [self, request, showInTray](std::optional<quint32> serverId) {
        if (!self) return;
        if (!serverId) {
            self->delivered_.remove(request.identifier);
            showInTray();
            return;
        }
        // Only the newest notification of an identifier is tracked.
        auto it = self->delivered_.find(request.identifier);
        if (it != self->delivered_.end() && it->request.content.body == request.content.body &&
            it->request.content.title == request.content.title) {
            it->serverId = *serverId;
        }
    });
}

void NotificationCenter::onActionInvoked(quint32 serverId, const QString& actionKey) {
    for (const Delivered& d : std::as_const(delivered_)) {
        if (d.serverId == serverId) {
            if (delegate_) delegate_->didReceiveResponse(d.request, actionKey);
            return;
        }
    }
}

// A tray click carries no identifier, so it is credited to the last message shown there.
void NotificationCenter::trayMessageClicked() {
    if (lastTrayMessage_ && delegate_) delegate_->didReceiveResponse(*lastTrayMessage_, QStringLiteral("default"));
}

}  // namespace velmoras
