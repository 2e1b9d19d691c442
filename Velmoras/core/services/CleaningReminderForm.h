/*
 * Declares the object a user interface binds to for editing cleaning reminders. Its properties
 * share one change signal, so a single change makes bindings read the whole form again. Several
 * texts come as pairs of the same name: the member version collects the current state and the
 * static version builds the text from its arguments. Edits enter through the invokable methods,
 * which limit numbers before the scheduler stores them, and the new values come back through the
 * same signal.
 */
#pragma once

#include "Velmoras/core/services/CleaningScheduler.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace velmoras {

// The reminders form of the cleaning screen and of the settings: every value read from the
// shared scheduler, every change written through its setters (which store and reschedule).
// The steppers' values are clamped here before they reach the scheduler. Texts follow
// `french`. Main thread.
class CleaningReminderForm final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool french READ french WRITE setFrench NOTIFY formChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setReminderEnabled NOTIFY formChanged)
    Q_PROPERTY(QString frequency READ frequency NOTIFY formChanged)
    Q_PROPERTY(int hour READ hour NOTIFY formChanged)
    Q_PROPERTY(int minute READ minute NOTIFY formChanged)
    Q_PROPERTY(int customIntervalDays READ customIntervalDays NOTIFY formChanged)
    Q_PROPERTY(QString customMessage READ customMessage NOTIFY formChanged)
    Q_PROPERTY(bool showsIntervalRow READ showsIntervalRow NOTIFY formChanged)
    Q_PROPERTY(bool showsTimeRow READ showsTimeRow NOTIFY formChanged)
    Q_PROPERTY(QVariantList chipRows READ chipRows NOTIFY formChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY formChanged)
    Q_PROPERTY(QString intervalText READ intervalText NOTIFY formChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY formChanged)
    Q_PROPERTY(bool canIncreaseInterval READ canIncreaseInterval NOTIFY formChanged)
    Q_PROPERTY(bool canDecreaseInterval READ canDecreaseInterval NOTIFY formChanged)
    Q_PROPERTY(bool canIncreaseHour READ canIncreaseHour NOTIFY formChanged)
    Q_PROPERTY(bool canDecreaseHour READ canDecreaseHour NOTIFY formChanged)
    Q_PROPERTY(bool canIncreaseMinute READ canIncreaseMinute NOTIFY formChanged)
    Q_PROPERTY(bool canDecreaseMinute READ canDecreaseMinute NOTIFY formChanged)
    Q_PROPERTY(QString title READ title NOTIFY formChanged)
    Q_PROPERTY(QString disabledHint READ disabledHint NOTIFY formChanged)
    Q_PROPERTY(QString frequencyCaption READ frequencyCaption NOTIFY formChanged)
    Q_PROPERTY(QString intervalCaption READ intervalCaption NOTIFY formChanged)
    Q_PROPERTY(QString timeCaption READ timeCaption NOTIFY formChanged)
    Q_PROPERTY(QString messageCaption READ messageCaption NOTIFY formChanged)
    Q_PROPERTY(QString messagePlaceholder READ messagePlaceholder NOTIFY formChanged)
    Q_PROPERTY(QString deliveryNote READ deliveryNote NOTIFY formChanged)
    Q_PROPERTY(bool deliveredBySystem READ deliveredBySystem NOTIFY formChanged)
    // The settings section's own texts.
    Q_PROPERTY(QString enableLabel READ enableLabel NOTIFY formChanged)
    Q_PROPERTY(QString settingsMessageCaption READ settingsMessageCaption NOTIFY formChanged)
    Q_PROPERTY(QString settingsMessagePlaceholder READ settingsMessagePlaceholder NOTIFY formChanged)
    Q_PROPERTY(QString settingsDeliveryNote READ settingsDeliveryNote NOTIFY formChanged)

public:
    using Frequency = CleaningScheduler::Frequency;
    using DeliveryIssue = CleaningScheduler::DeliveryIssue;

    // One day is the least that gives separate dates; CleaningScheduler::reminderDates also raises
    // smaller values to 1.
    static constexpr int minIntervalDays = 1;
    // A custom batch has 20 dates, so at this limit the last one can lie 20 x 365 = 7300 days
    // ahead.
    static constexpr int maxIntervalDays = 365;
    // Applies to stepMinute alone; setMinuteValue accepts any minute from 0 to 59.
    static constexpr int minuteStep = 5;

    // The scheduler must exist at this point but is not owned, and it may be destroyed before the
    // form.
    explicit CleaningReminderForm(CleaningScheduler& scheduler, QObject* parent = nullptr);

    bool french() const { return french_; }
    void setFrench(bool french);

    bool isEnabled() const;
    // The same raw value that chipRows puts under "frequency" and that selectFrequency takes back.
    QString frequency() const;
    int hour() const;
    int minute() const;
    int customIntervalDays() const;
    QString customMessage() const;
    // The interval counts for the custom frequency alone; the other frequencies have fixed
    // spacing.
    bool showsIntervalRow() const;
    bool showsTimeRow() const;
    // Two rows of chips (hourly, daily, weekly; biweekly, monthly, custom), each chip a map of
    // "frequency" (raw value), "text" and "selected".
    QVariantList chipRows() const;
    // Calls the static overload with the state of this moment; nothing is cached, so formChanged
    // is enough to refresh it.
    QString statusText() const { return statusText(isEnabled(), frequencyValue(), french_); }
    QString intervalText() const { return intervalText(customIntervalDays(), french_); }
    QString timeText() const { return timeText(hour(), minute()); }
    // The scheduler can load a stored value beyond the limits. With 400 stored, this is false
    // while decreasing is allowed, and one step down gives 399, cut to 365.
    bool canIncreaseInterval() const { return customIntervalDays() < maxIntervalDays; }
    bool canDecreaseInterval() const { return customIntervalDays() > minIntervalDays; }
    // The ends of the day are hard stops, in line with stepHour, which does not wrap.
    bool canIncreaseHour() const { return hour() < 23; }
    bool canDecreaseHour() const { return hour() > 0; }
    // Compared with 59 and not with the last multiple of five, because a step that goes too far is
    // cut: from 57 a step up still moves to 59.
    bool canIncreaseMinute() const { return minute() < 59; }
    // Likewise a step down from 3 still moves, to 0.
    bool canDecreaseMinute() const { return minute() > 0; }

    QString title() const { return text(u"Rappels de nettoyage", u"Cleaning Reminders"); }
    QString disabledHint() const {
        return text(u"Active le switch pour configurer les rappels.", u"Enable the toggle to configure reminders.");
    }
    QString frequencyCaption() const { return text(u"Fréquence", u"Frequency"); }
    QString intervalCaption() const { return text(u"Tous les", u"Every"); }
    QString timeCaption() const { return text(u"Heure", u"Time"); }
    QString messageCaption() const { return text(u"Message (optionnel)", u"Message (optional)"); }
    QString messagePlaceholder() const { return text(u"Message par défaut", u"Default message"); }
    // False as well when the scheduler is gone, so the form does not claim system delivery then.
    bool deliveredBySystem() const { return deliveryIssue() == DeliveryIssue::none; }
    // The popover's note: who delivers the reminders.
    QString deliveryNote() const { return deliveryNote(deliveryIssue(), french_); }
    QString enableLabel() const { return text(u"Activer les rappels périodiques", u"Enable periodic reminders"); }
    QString settingsMessageCaption() const { return text(u"Message personnalisé (optionnel)", u"Custom message (optional)"); }
    QString settingsMessagePlaceholder() const {
        return text(u"Laissez vide pour le message par défaut", u"Leave empty for default message");
    }
    // The settings section's note: who delivers them, and why not the system when it cannot.
    QString settingsDeliveryNote() const { return settingsDeliveryNote(deliveryIssue(), french_); }

    // Writes (each stored and rescheduled by the scheduler).
    Q_INVOKABLE void setReminderEnabled(bool enabled);
    // Selects a frequency, also the current one (stored again); an unknown raw value does nothing.
    Q_INVOKABLE void selectFrequency(const QString& raw);
    // Takes a typed value; numbers outside 1 to 365 are moved to the nearest limit, not refused.
    Q_INVOKABLE void setIntervalDays(int days);
    // Negative steps go down. The step is added to the scheduler's current value, so quick
    // repeated calls add up.
    Q_INVOKABLE void stepIntervalDays(int steps);
    // Values outside 0 to 23 are moved to the nearest end.
    Q_INVOKABLE void setHourValue(int hour);
    Q_INVOKABLE void stepHour(int steps);
    Q_INVOKABLE void setMinuteValue(int minute);
    // Moves the minute by `steps` x 5 within 0 to 59.
    Q_INVOKABLE void stepMinute(int steps);
    // The text is passed on unchanged; an empty one makes the scheduler use its default reminder
    // text.
    Q_INVOKABLE void setMessage(const QString& message);

    // The rules, for any language.
    static QString chipText(Frequency frequency, bool french);
    // The abbreviation inside statusText, such as "14d" or "15j" for every two weeks.
    static QString shortForm(Frequency frequency, bool french);
    // This and the functions below depend on their arguments alone, so they can be called without
    // a scheduler or a form.
    static QString statusText(bool enabled, Frequency frequency, bool french);
    static QString intervalText(int days, bool french);
    static QString timeText(int hour, int minute);
    static QString deliveryNote(DeliveryIssue issue, bool french);
    static QString settingsDeliveryNote(DeliveryIssue issue, bool french);
    // For example -3 gives 1 and 400 gives 365.
    static int clampIntervalDays(qint64 days);
    static int clampHour(qint64 hour);
    static int clampMinute(qint64 minute);

Q_SIGNALS:
    // Carries no hint of which value changed, so a listener has to read again whatever it shows. A
    // new property that depends on the scheduler or the language can use it too.
    void formChanged();

private:
    // This and deliveryIssue() put a fallback in place of a destroyed scheduler, so the texts and
    // rows built on them need no null test of their own.
    Frequency frequencyValue() const;
    DeliveryIssue deliveryIssue() const;
    // The arguments are views of literals; a QString is made just for the language chosen.
    QString text(QStringView french, QStringView english) const {
        return (french_ ? french : english).toString();
    }

    // Becomes null when the scheduler is destroyed, which is what the null tests in the reads and
    // writes rely on.
    QPointer<CleaningScheduler> scheduler_;
    // English until setFrench(true) is called.
    bool french_ = false;
};

}  // namespace velmoras
