#pragma once

#include "Velmoras/core/services/Clock.h"
#include "Velmoras/core/services/NotificationCenter.h"
#include "Velmoras/model/RawEnum.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace velmoras {

class ReminderTimerSync;
class SystemdReminderTimers;

// The user's cleaning reminders: settings kept in the user defaults and a finite batch of
// one-shot notifications scheduled from the next due time ("velmora.cleanreminder.<index>").
// The batch is rebuilt on every launch, settings change and granted permission. With system
// timers (the user's systemd manager) the batch is theirs and comes with the application
// closed; without them, or when they cannot be installed, the notification centre delivers it
// while the application runs. Main thread.
class CleaningScheduler final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(QString frequency READ frequencyRaw WRITE setFrequencyRaw NOTIFY frequencyChanged)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY hourChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY minuteChanged)
    Q_PROPERTY(int customIntervalDays READ customIntervalDays WRITE setCustomIntervalDays NOTIFY customIntervalDaysChanged)
    Q_PROPERTY(QString customMessage READ customMessage WRITE setCustomMessage NOTIFY customMessageChanged)
    Q_PROPERTY(bool deliveredBySystem READ deliveredBySystem NOTIFY deliveryChanged)

public:
    enum class Frequency { hourly, daily, biweekly, weekly, monthly, custom };
    // Why the reminders come only while the application runs.
    enum class DeliveryIssue { none, noUserManager, noNotifier, timersFailed };

    static inline const QString identifierPrefix = QStringLiteral("velmora.cleanreminder.");

    CleaningScheduler(NotificationCenter& center, const Clock& clock = SystemClock::instance(), QObject* parent = nullptr);
    ~CleaningScheduler() override;

    // Hands the reminders to the system's timers when they are available (Linux: the user's
    // systemd manager). Without it, every reminder goes through the notification centre.
    void setSystemTimers(std::shared_ptr<SystemdReminderTimers> timers);
    ReminderTimerSync* systemTimerSync() const { return timerSync_; }
    // Whether the reminders come with the application closed, and why not when they do not.
    bool deliveredBySystem() const { return deliveryIssue_ == DeliveryIssue::none; }
    DeliveryIssue deliveryIssue() const { return deliveryIssue_; }

    // The process-wide scheduler on NotificationCenter::current(), created on first use.
    static CleaningScheduler& shared();

    bool isEnabled() const { return isEnabled_; }
    Frequency frequency() const { return frequency_; }
    QString frequencyRaw() const;
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int customIntervalDays() const { return customIntervalDays_; }
    QString customMessage() const { return customMessage_; }

    void setIsEnabled(bool enabled);
    void setFrequency(Frequency frequency);
    void setFrequencyRaw(const QString& raw);  // an unknown text selects weekly
    void setHour(int hour);
    void setMinute(int minute);
    void setCustomIntervalDays(int days);
    void setCustomMessage(const QString& message);

    // Removes the pending reminders and, when enabled, schedules a fresh batch.
    Q_INVOKABLE void reschedule();

    // Opens the desktop's notification settings when permission is refused; none by default.
    void setOpenNotificationSettingsHandler(std::function<void()> handler) { openSettings_ = std::move(handler); }

    static int batchSize(Frequency frequency);
    // The dates of one batch computed at `now`: index i of the list is reminder i. An index
    // whose date cannot be computed holds an invalid date and is skipped when scheduling.
    static QList<QDateTime> reminderDates(Frequency frequency, int hour, int minute, int customIntervalDays,
                                          const QDateTime& now);
    // The reminder's text: the custom message when it is not empty, else the default text.
    static QString reminderBody(const QString& customMessage);

Q_SIGNALS:
    void isEnabledChanged();
    void frequencyChanged();
    void hourChanged();
    void minuteChanged();
    void customIntervalDaysChanged();
    void customMessageChanged();
    void deliveryChanged();

private:
    void isEnabledDidChange();
    void removePendingReminders();
    void scheduleReminders();
    void ensureNotificationAuthorization(NotificationAuthorizationStatus status, std::function<void(bool)> completion);
    void handleAuthorizationResult(bool granted);
    void refreshDeliveryIssue();
    void onTimersApplied(bool ok);

    NotificationCenter& center_;
    const Clock& clock_;
    bool isEnabled_ = false;
    Frequency frequency_ = Frequency::weekly;
    int hour_ = 10;
    int minute_ = 0;
    int customIntervalDays_ = 7;
    QString customMessage_;
    std::function<void()> openSettings_;
    ReminderTimerSync* timerSync_ = nullptr;  // a child
    DeliveryIssue deliveryIssue_ = DeliveryIssue::noUserManager;
    bool timersFailed_ = false;
    bool timersWanted_ = false;  // the latest state handed to the timers is a batch
};

template <>
struct RawValues<CleaningScheduler::Frequency> {
    static constexpr std::array cases{
        RawCase{CleaningScheduler::Frequency::hourly, u"hourly"},
        RawCase{CleaningScheduler::Frequency::daily, u"daily"},
        RawCase{CleaningScheduler::Frequency::biweekly, u"biweekly"},
        RawCase{CleaningScheduler::Frequency::weekly, u"weekly"},
        RawCase{CleaningScheduler::Frequency::monthly, u"monthly"},
        RawCase{CleaningScheduler::Frequency::custom, u"custom"},
    };
};
static_assert(rawCasesInDeclarationOrder<CleaningScheduler::Frequency>());

}  // namespace velmoras
