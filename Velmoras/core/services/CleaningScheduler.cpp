/*
 * Keeps the reminder settings, saves them, and plans a limited batch of coming reminders from
 * them. Changing the frequency, time, interval or message saves the value and calls reschedule(),
 * which removes the pending batch, checks who can deliver, and plans again from the current time.
 * Switching on first goes through the permission check and reaches reschedule() later, from the
 * event loop. A batch goes either to the systemd timers or to the notification center, and a
 * failed timer installation moves it to the latter.
 */
#include "Velmoras/core/services/CleaningScheduler.h"

#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/core/services/ReminderTimerSync.h"
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// A stored number too large for int stops at the limit and does not wrap: 3000000000 gives
// 2147483647.
int clampToInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Loads the saved settings straight into the members, without signals. Nothing is planned yet:
// that takes a later call to reschedule() or to a setter.
CleaningScheduler::CleaningScheduler(NotificationCenter& center, const Clock& clock, QObject* parent)
    : QObject(parent), center_(center), clock_(clock) {
    const SettingsStore& defaults = SettingsStore::standard();
    isEnabled_ = defaults.boolValue(cleanReminderEnabledDefaultsKey);
    frequency_ = fromRaw<Frequency>(defaults.stringValue(cleanReminderFrequencyDefaultsKey).value_or(QString()))
                     .value_or(Frequency::weekly);
    // Hour 0 is midnight and a valid choice, so a missing key is told apart by contains() and not
    // by the value.
    hour_ = defaults.contains(cleanReminderHourDefaultsKey) ? clampToInt(defaults.integerValue(cleanReminderHourDefaultsKey))
                                                            : 10;
    minute_ = clampToInt(defaults.integerValue(cleanReminderMinuteDefaultsKey));
    customMessage_ = defaults.stringValue(cleanReminderMessageDefaultsKey).value_or(QString());
    const int days = clampToInt(defaults.integerValue(cleanReminderCustomDaysDefaultsKey));
    // Zero counts as unset and becomes 7. A negative number is kept here and raised to 1 when
    // dates are computed.
    customIntervalDays_ = days == 0 ? 7 : days;
}

CleaningScheduler::~CleaningScheduler() = default;

// Built on the first call. With an application object as parent it is destroyed along with that
// object, so the reference must not be used afterwards.
CleaningScheduler& CleaningScheduler::shared() {
    static CleaningScheduler* scheduler = [] {
        auto* s = new CleaningScheduler(NotificationCenter::current());
        if (QCoreApplication::instance()) s->setParent(QCoreApplication::instance());
#ifndef Q_OS_MACOS
        // On macOS no timers are set, which leaves delivery to the notification center.
        s->setSystemTimers(std::make_shared<SystemdReminderTimers>(SystemdReminderTimers::Options::forCurrentUser()));
#endif
        return s;
    }();
    return *scheduler;
}

void CleaningScheduler::setSystemTimers(std::shared_ptr<SystemdReminderTimers> timers) {
    // The member is cleared before the old object is deleted, and deleting it also ends its
    // connection, so a late result from the old timers cannot be taken for one from the new.
    delete std::exchange(timerSync_, nullptr);
    timersFailed_ = false;
    if (timers) {
        timerSync_ = new ReminderTimerSync(std::move(timers), this);
        connect(timerSync_, &ReminderTimerSync::applied, this, [this](bool ok) { onTimersApplied(ok); });
    }
    // Updates the delivery state but plans nothing; the new timers get their first batch at the
    // next reschedule().
    refreshDeliveryIssue();
}

void CleaningScheduler::refreshDeliveryIssue() {
    DeliveryIssue issue = DeliveryIssue::noUserManager;
    if (timerSync_) {
        const auto why = timerSync_->timers()->unavailability();
        // An empty reason means the timers can be used. Reasons other than a missing notifier are
        // reported as noUserManager.
        issue = !why ? DeliveryIssue::none
                : *why == SystemdReminderTimers::Unavailable::noNotifier ? DeliveryIssue::noNotifier
                                                                          : DeliveryIssue::noUserManager;
        // A failed installation counts only when the timers are otherwise available, so a missing
        // notifier is reported ahead of it.
        if (issue == DeliveryIssue::none && timersFailed_) issue = DeliveryIssue::timersFailed;
    }
    if (issue == deliveryIssue_) return;
    deliveryIssue_ = issue;
    Q_EMIT deliveryChanged();
}

void CleaningScheduler::onTimersApplied(bool ok) {
    // A failure matters once, and only while a batch is wanted. Without the last test, failing to
    // remove units after switching off would be taken for a failed installation.
    if (ok || timersFailed_ || !timersWanted_) return;
    // The units could not be installed: the reminders come while the application runs instead,
    // and the form says so.
    timersFailed_ = true;
    // The issue must be updated before replanning, because the plan picks its deliverer from it.
    // The failure flag stays set until setSystemTimers() is called again, so later changes do not
    // retry the timers.
    refreshDeliveryIssue();
    reschedule();
}

QString CleaningScheduler::frequencyRaw() const { return rawValue(frequency_); }

// The batch is finite: 48 hourly reminders cover two days, 12 weekly ones twelve weeks, and 20
// custom ones at 7 days 140 days. After the last date nothing follows until reschedule() plans
// again.
int CleaningScheduler::batchSize(Frequency frequency) {
    switch (frequency) {
        case Frequency::hourly: return 48;
        case Frequency::daily: return 30;
        case Frequency::biweekly: return 8;
        case Frequency::weekly: return 12;
        case Frequency::monthly: return 6;
        case Frequency::custom: return 20;
    }
    return 0;
}

QString CleaningScheduler::reminderBody(const QString& customMessage) {
    // A message of spaces alone is not empty and is used as it stands.
    if (!customMessage.isEmpty()) return customMessage;
    return pickLocalized(
        u"Il est temps de faire un nettoyage de votre ordinateur pour libérer de l'espace et optimiser les performances."_s,
        u"It's time to clean your computer to free up space and optimize performance."_s);
}

// Computes the batch from the arguments alone. Since no weekday or start date is kept, a weekly
// plan begins today if the time is still ahead, otherwise in seven days, and planning again on
// another day moves the series.
QList<QDateTime> CleaningScheduler::reminderDates(Frequency frequency, int hour, int minute, int customIntervalDays,
                                                  const QDateTime& now) {
    QDateTime start;
    if (frequency == Frequency::hourly) {
        const QDateTime candidate(now.date(), QTime(now.time().hour(), minute, 0), now.timeSpec());
        if (!candidate.isValid()) {
            start = now;
        } else {
            // At 14:20, minute 45 gives 14:45 and minute 10 gives 15:10. A candidate equal to now
            // also moves on by an hour.
            start = candidate > now ? candidate : candidate.addSecs(3600);
        }
    } else {
        const QDateTime candidate(now.date(), QTime(hour, minute, 0), now.timeSpec());
        // When no valid time can be formed, now stands in, and the offset below puts the first
        // reminder one interval later.
        start = candidate.isValid() ? candidate : now;
    }
    // Skips a start that is not ahead. Daily at 10:00 begins today when planned at 09:59, and
    // tomorrow when planned at 10:00 exactly.
    const qint64 firstOffset = start > now ? 0 : 1;
    // An interval of 0 would put the whole batch on one date, and a negative one would run
    // backwards.
    const qint64 intervalDays = std::max<qint64>(1, customIntervalDays);

    QList<QDateTime> dates;
    const int count = batchSize(frequency);
    dates.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qint64 offset = firstOffset + i;
        QDateTime date;
        switch (frequency) {
            case Frequency::hourly: date = start.addSecs(offset * 3600); break;
            // Adding days keeps the clock time across daylight saving changes, which adding 24
            // hours in seconds would not.
            case Frequency::daily: date = start.addDays(offset); break;
            case Frequency::biweekly: date = start.addDays(14 * offset); break;
            case Frequency::weekly: date = start.addDays(7 * offset); break;
            // Months are added to the start, not chained: the 31st gives the last day of a shorter month.
            case Frequency::monthly: date = start.addMonths(static_cast<int>(offset)); break;
            case Frequency::custom:
                // At most 20 × 2^31 days: no overflow; a date out of the calendar's range is invalid.
                date = start.addDays(offset * intervalDays);
                break;
        }
        // Invalid dates are kept, so the list has batchSize entries and an index stays tied to its
        // place in the series.
        dates.append(date);
    }
    return dates;
}

// ---- setters -------------------------------------------------------------------------------

void CleaningScheduler::setIsEnabled(bool enabled) {
    // There is no test for an unchanged value: setting true again repeats the permission check and
    // plans anew.
    isEnabled_ = enabled;
    Q_EMIT isEnabledChanged();
    isEnabledDidChange();
}

void CleaningScheduler::setFrequency(Frequency frequency) {
    frequency_ = frequency;
    Q_EMIT frequencyChanged();
    // Saved as the raw text that the constructor parses; if a raw value were renamed, existing
    // settings would fall back to weekly.
    SettingsStore::standard().setString(cleanReminderFrequencyDefaultsKey, rawValue(frequency_));
    reschedule();
}

// Unknown text selects weekly here, whereas CleaningReminderForm::selectFrequency ignores it.
void CleaningScheduler::setFrequencyRaw(const QString& raw) { setFrequency(fromRaw<Frequency>(raw).value_or(Frequency::weekly)); }

void CleaningScheduler::setHour(int hour) {
    // The range is not checked here; CleaningReminderForm clamps hour, minute and interval before
    // calling these setters.
    hour_ = hour;
    Q_EMIT hourChanged();
    SettingsStore::standard().setInteger(cleanReminderHourDefaultsKey, hour);
    reschedule();
}

void CleaningScheduler::setMinute(int minute) {
    minute_ = minute;
    Q_EMIT minuteChanged();
    SettingsStore::standard().setInteger(cleanReminderMinuteDefaultsKey, minute);
    reschedule();
}

void CleaningScheduler::setCustomIntervalDays(int days) {
    customIntervalDays_ = days;
    Q_EMIT customIntervalDaysChanged();
    SettingsStore::standard().setInteger(cleanReminderCustomDaysDefaultsKey, days);
    reschedule();
}

void CleaningScheduler::setCustomMessage(const QString& message) {
    customMessage_ = message;
    Q_EMIT customMessageChanged();
    // The new text needs a new plan as well, because pending reminders carry the body they were
    // created with.
    SettingsStore::standard().setString(cleanReminderMessageDefaultsKey, message);
    reschedule();
}

// ---- scheduling ----------------------------------------------------------------------------

void CleaningScheduler::isEnabledDidChange() {
    // Saved before permission is known; a refusal later calls setIsEnabled(false), which
    // overwrites it.
    SettingsStore::standard().setBool(cleanReminderEnabledDefaultsKey, isEnabled_);
    if (isEnabled_) {
        ensureNotificationAuthorization(center_.authorizationStatus(), [this](bool granted) {
            QPointer<CleaningScheduler> self(this);
            // Queued because the answer can come at once: a refusal would otherwise switch off
            // while setIsEnabled(true) is still running.
            QMetaObject::invokeMethod(this, [self, granted] { if (self) self->handleAuthorizationResult(granted); },
                                      Qt::QueuedConnection);
        });
    } else {
        removePendingReminders();
        if (timerSync_) {
            // Cleared before apply() so that onTimersApplied ignores the result of a removal.
            timersWanted_ = false;
            timerSync_->apply(std::nullopt);
        }
    }
}

void CleaningScheduler::ensureNotificationAuthorization(NotificationAuthorizationStatus status,
                                                        std::function<void(bool)> completion) {
    switch (status) {
        case NotificationAuthorizationStatus::authorized:
        case NotificationAuthorizationStatus::provisional: completion(true); return;
        case NotificationAuthorizationStatus::notDetermined:
            // When granted after a switch-on, both this call and the completion lead to
            // reschedule(). The second run replaces the first batch and adds no duplicates.
            center_.requestAuthorization([this, completion](bool granted) {
                if (granted) QMetaObject::invokeMethod(this, [this] { reschedule(); }, Qt::QueuedConnection);
                completion(granted);
            });
            return;
        case NotificationAuthorizationStatus::denied:
            // After a denial no new prompt is requested; the settings callback runs, if one is
            // set, and the completion reports the refusal.
            if (openSettings_) QMetaObject::invokeMethod(this, [this] { openSettings_(); }, Qt::QueuedConnection);
            completion(false);
            return;
    }
    completion(false);
}

void CleaningScheduler::handleAuthorizationResult(bool granted) {
    if (granted) {
        // reschedule() reads the switch again, so nothing is planned if it was turned off while
        // the answer was pending.
        reschedule();
    } else {
        // Going through the setter saves the off state, tells the form and removes what is
        // pending. Switching off asks for no permission, so this cannot loop.
        setIsEnabled(false);
    }
}

void CleaningScheduler::reschedule() {
    // The removal finishes before the new batch is added: a reused identifier is never lost.
    removePendingReminders();
    // Checked on each replan because availability can change while the application runs, and
    // scheduleReminders() depends on the result.
    refreshDeliveryIssue();
    if (isEnabled_) {
        scheduleReminders();
    } else if (timerSync_) {
        timersWanted_ = false;
        timerSync_->apply(std::nullopt);
    }
}

void CleaningScheduler::removePendingReminders() {
    QStringList identifiers;
    for (const NotificationRequest& r : center_.pendingRequests()) {
        // Matching by prefix spares other notifications in the same center and catches leftovers
        // of a longer batch: going from hourly to weekly, entries 12 to 47 would not be
        // overwritten by the new ones.
        if (r.identifier.startsWith(identifierPrefix)) identifiers.append(r.identifier);
    }
    center_.removePendingRequests(identifiers);
}

void CleaningScheduler::scheduleReminders() {
    const NotificationContent content{u"Velmoras"_s, reminderBody(customMessage_), true};
    // Computed once, so the reminders have the same dates whichever deliverer gets them.
    const QList<QDateTime> dates = reminderDates(frequency_, hour_, minute_, customIntervalDays_, clock_.now());
    if (timerSync_) {
        // One deliverer at a time: the system's timers, or this application while it runs (then
        // units left by an earlier run must not deliver the same reminders). The timers show
        // their notification when they fire: whether a notification server answers right now
        // (at login it may not have started yet) does not decide them; the switch's permission
        // check still does.
        timersWanted_ = deliveredBySystem();
        // timersWanted_ is set first, so the result of this call is judged by what it asked for.
        timerSync_->apply(timersWanted_ ? std::optional(ReminderTimerSync::Batch{dates, content.title, content.body})
                                        : std::nullopt);
        if (timersWanted_) return;
    }
    // Applies to delivery by the application alone, since a batch taken by the timers has already
    // returned.
    if (center_.authorizationStatus() != NotificationAuthorizationStatus::authorized) return;
    for (int i = 0; i < dates.size(); ++i) {
        // Skipped dates leave a gap in the numbering; the others keep their index.
        if (!dates[i].isValid()) continue;
        const QDateTime& d = dates[i];
        // Calendar components to the minute, as the trigger matches them.
        const QDateTime trigger(d.date(), QTime(d.time().hour(), d.time().minute()), d.timeSpec());
        // The index makes identifiers unique within the batch, and the prefix is what
        // removePendingReminders() looks for.
        center_.add(NotificationRequest{identifierPrefix + QString::number(i), content, trigger});
    }
}

}  // namespace velmoras
