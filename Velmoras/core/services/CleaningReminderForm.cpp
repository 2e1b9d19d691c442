/*
 * Connects a reminder form to the cleaning scheduler: settings are read from it on demand and
 * turned into texts, flags and chip rows, and edits go back through its setters. No setting is
 * copied here; besides the scheduler pointer the object holds just the language. A write therefore
 * becomes visible when the scheduler's own change signal returns and is passed on as formChanged.
 * Once the scheduler is destroyed, reads give fixed defaults and writes do nothing. Wording and
 * limits live in static functions that work from their arguments alone.
 */
#include "Velmoras/core/services/CleaningReminderForm.h"

#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

CleaningReminderForm::CleaningReminderForm(CleaningScheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(&scheduler) {
    // The braced list needs one element type, so a signal with a different signature cannot join
    // this loop. A scheduler signal left out of the list would leave the form showing the old
    // value.
    for (auto signal : {&CleaningScheduler::isEnabledChanged, &CleaningScheduler::frequencyChanged,
                        &CleaningScheduler::hourChanged, &CleaningScheduler::minuteChanged,
                        &CleaningScheduler::customIntervalDaysChanged, &CleaningScheduler::customMessageChanged,
                        &CleaningScheduler::deliveryChanged})
        connect(&scheduler, signal, this, &CleaningReminderForm::formChanged);
}

// The language affects nearly all the texts, so a change is announced like a changed setting;
// setting the same language again stays silent.
void CleaningReminderForm::setFrench(bool french) {
    if (french_ == french) return;
    french_ = french;
    Q_EMIT formChanged();
}

bool CleaningReminderForm::isEnabled() const { return scheduler_ && scheduler_->isEnabled(); }

// Weekly is also what the scheduler falls back to when no known frequency is stored.
CleaningScheduler::Frequency CleaningReminderForm::frequencyValue() const {
    return scheduler_ ? scheduler_->frequency() : Frequency::weekly;
}

// Without a scheduler some issue must be reported, since none would make the notes promise
// delivery by the system.
CleaningScheduler::DeliveryIssue CleaningReminderForm::deliveryIssue() const {
    return scheduler_ ? scheduler_->deliveryIssue() : DeliveryIssue::noUserManager;
}

QString CleaningReminderForm::frequency() const { return rawValue(frequencyValue()); }
// Hour 10 here and 7 days below match what the scheduler's constructor uses when those settings
// are unset.
int CleaningReminderForm::hour() const { return scheduler_ ? scheduler_->hour() : 10; }
int CleaningReminderForm::minute() const { return scheduler_ ? scheduler_->minute() : 0; }
int CleaningReminderForm::customIntervalDays() const { return scheduler_ ? scheduler_->customIntervalDays() : 7; }
QString CleaningReminderForm::customMessage() const { return scheduler_ ? scheduler_->customMessage() : QString(); }
bool CleaningReminderForm::showsIntervalRow() const { return frequencyValue() == Frequency::custom; }
// The hour plays no part in an hourly plan; the stored minute still sets the minute past the hour.
bool CleaningReminderForm::showsTimeRow() const { return frequencyValue() != Frequency::hourly; }

QVariantList CleaningReminderForm::chipRows() const {
    static const Frequency rows[2][3] = {{Frequency::hourly, Frequency::daily, Frequency::weekly},
                                         {Frequency::biweekly, Frequency::monthly, Frequency::custom}};
    // Read once, so the six chips are compared with the same value and exactly one of them is
    // selected.
    const Frequency current = frequencyValue();
    QVariantList out;
    for (const auto& row : rows) {
        QVariantList chips;
        for (Frequency frequency : row) {
            chips.append(QVariantMap{{u"frequency"_s, rawValue(frequency)},
                                     {u"text"_s, chipText(frequency, french_)},
                                     {u"selected"_s, frequency == current}});
        }
        // Wrapping the row in a QVariant keeps it as one nested element. Appending the list itself
        // would join its chips to the outer list, giving six loose chips instead of two rows.
        out.append(QVariant(chips));
    }
    return out;
}

// Switching on may not last: when permission is refused the scheduler sets itself back to off, and
// its signal brings the switch back.
void CleaningReminderForm::setReminderEnabled(bool enabled) {
    if (scheduler_) scheduler_->setIsEnabled(enabled);
}

void CleaningReminderForm::selectFrequency(const QString& raw) {
    const auto frequency = fromRaw<Frequency>(raw);
    if (scheduler_ && frequency) scheduler_->setFrequency(*frequency);
}

// The scheduler's setter stores what it is given, so the limit is applied here: 0 becomes 1 and
// 400 becomes 365.
void CleaningReminderForm::setIntervalDays(int days) {
    if (scheduler_) scheduler_->setCustomIntervalDays(clampIntervalDays(days));
}

// Widening before the addition keeps a large step from overflowing int. From 363, a step of 5
// gives 368, which is cut to 365.
void CleaningReminderForm::stepIntervalDays(int steps) {
    setIntervalDays(clampIntervalDays(qint64(customIntervalDays()) + steps));
}

void CleaningReminderForm::setHourValue(int hour) {
    if (scheduler_) scheduler_->setHour(clampHour(hour));
}

// Steps stop at the ends and do not wrap: 23 plus 1 stays 23, and the date is not moved.
void CleaningReminderForm::stepHour(int steps) { setHourValue(clampHour(qint64(this->hour()) + steps)); }

void CleaningReminderForm::setMinuteValue(int minute) {
    if (scheduler_) scheduler_->setMinute(clampMinute(minute));
}

// Clamping can leave the multiples of five: 58 stepped up gives 63, cut to 59, and one step down
// from there gives 54.
void CleaningReminderForm::stepMinute(int steps) {
    setMinuteValue(clampMinute(qint64(this->minute()) + qint64(steps) * minuteStep));
}

void CleaningReminderForm::setMessage(const QString& message) {
    if (scheduler_) scheduler_->setCustomMessage(message);
}

// There is no default case, so compilers that check switches can point out a frequency without a
// text.
QString CleaningReminderForm::chipText(Frequency frequency, bool french) {
    switch (frequency) {
        case Frequency::hourly: return french ? u"Toutes les heures"_s : u"Every hour"_s;
        case Frequency::daily: return french ? u"Quotidien"_s : u"Daily"_s;
        // French speaks of a fortnight as 15 days; the scheduler adds 14 days in both languages.
        case Frequency::biweekly: return french ? u"Tous les 15 jours"_s : u"Every 2 weeks"_s;
        case Frequency::weekly: return french ? u"Hebdomadaire"_s : u"Weekly"_s;
        case Frequency::monthly: return french ? u"Mensuel"_s : u"Monthly"_s;
        case Frequency::custom: return french ? u"Personnalisé"_s : u"Custom"_s;
    }
    return {};
}

// Short enough to sit inside statusText. Custom shows an ellipsis, not its number of days.
QString CleaningReminderForm::shortForm(Frequency frequency, bool french) {
    switch (frequency) {
        case Frequency::hourly: return u"1h"_s;
        case Frequency::daily: return french ? u"1j"_s : u"1d"_s;
        case Frequency::biweekly: return french ? u"15j"_s : u"14d"_s;
        case Frequency::weekly: return french ? u"7j"_s : u"7d"_s;
        case Frequency::monthly: return u"1m"_s;
        case Frequency::custom: return u"…"_s;
    }
    return {};
}

// Enabled and weekly gives "Reminders on (7d)" or "Rappels 7j activés"; when disabled the
// frequency is ignored and the text invites switching on.
QString CleaningReminderForm::statusText(bool enabled, Frequency frequency, bool french) {
    if (!enabled) return french ? u"Activer les rappels"_s : u"Enable reminders"_s;
    return french ? u"Rappels "_s + shortForm(frequency, true) + u" activés"_s
                  : u"Reminders on ("_s + shortForm(frequency, false) + u")"_s;
}

QString CleaningReminderForm::intervalText(int days, bool french) {
    return QString::number(days) + (french ? u" jour(s)"_s : u" day(s)"_s);
}

// Pads to two digits on a 24-hour clock: 9 and 5 give "09:05".
QString CleaningReminderForm::timeText(int hour, int minute) {
    return QString::asprintf("%02d:%02d", hour, minute);
}

// The reasons for missing system delivery share one sentence here; settingsDeliveryNote tells them
// apart.
QString CleaningReminderForm::deliveryNote(DeliveryIssue issue, bool french) {
    if (issue == DeliveryIssue::none)
        return french ? u"Envoyé par le système même si l'app est fermée."_s : u"Delivered by the system even when the app is closed."_s;
    return french ? u"Envoyé tant que l'app est ouverte."_s : u"Delivered while the app is open."_s;
}

QString CleaningReminderForm::settingsDeliveryNote(DeliveryIssue issue, bool french) {
    switch (issue) {
        case DeliveryIssue::none:
            return french ? u"Les notifications sont envoyées par le système même si l'app est fermée. Aucun processus en "
                            u"arrière-plan n'est nécessaire."_s
                          : u"Notifications are delivered by the system even when the app is closed. No background process "
                            u"required."_s;
        // Also the text shown when the scheduler is gone, because deliveryIssue() then reports
        // this value.
        case DeliveryIssue::noUserManager:
            return french ? u"Les notifications sont envoyées tant que l'app est ouverte : ce système n'a pas de gestionnaire "
                            u"systemd utilisateur pour les envoyer app fermée."_s
                          : u"Notifications are delivered while the app is open: this system has no systemd user manager to "
                            u"deliver them when the app is closed."_s;
        case DeliveryIssue::noNotifier:
            return french ? u"Les notifications sont envoyées tant que l'app est ouverte : notify-send (paquet libnotify-bin) "
                            u"est nécessaire pour les envoyer app fermée."_s
                          : u"Notifications are delivered while the app is open: notify-send (package libnotify-bin) is "
                            u"needed to deliver them when the app is closed."_s;
        case DeliveryIssue::timersFailed:
            return french ? u"Les notifications sont envoyées tant que l'app est ouverte : les minuteurs systemd des rappels "
                            u"n'ont pas pu être installés."_s
                          : u"Notifications are delivered while the app is open: the reminders' systemd timers could not be "
                            u"installed."_s;
    }
    return {};
}

// Takes 64 bits so that callers can pass a sum before it is narrowed; the cast to int comes after
// the limits are applied.
int CleaningReminderForm::clampIntervalDays(qint64 days) {
    return int(std::clamp<qint64>(days, minIntervalDays, maxIntervalDays));
}
int CleaningReminderForm::clampHour(qint64 hour) { return int(std::clamp<qint64>(hour, 0, 23)); }
int CleaningReminderForm::clampMinute(qint64 minute) { return int(std::clamp<qint64>(minute, 0, 59)); }

}  // namespace velmoras
