#pragma once

#include "Velmoras/core/shell/CommandResult.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// The cleaning reminders handed to the user's systemd manager, so that they come with the
// application closed and nothing of ours keeps running: one timer unit holding one calendar line
// per reminder of the batch, and the service it starts, which shows the notification with
// notify-send. Both live in the user's unit folder (~/.config/systemd/user), are written when
// reminders are scheduled and removed when they are switched off; systemctl --user reloads,
// enables and disables them. Blocking (a few short systemctl runs): call off the main thread.
class SystemdReminderTimers final {
public:
    static inline const QString unitName = QStringLiteral("velmoras-cleanreminder");
    static inline const QString timerName = unitName + QStringLiteral(".timer");
    static inline const QString serviceName = unitName + QStringLiteral(".service");

    // Runs one program directly (no shell) with a time limit in seconds.
    using ProgramRunner = std::function<CommandResult(const QString& program, const QStringList& arguments, double seconds)>;

    struct Options {
        QString unitFolder;      // where user units are read from: $XDG_CONFIG_HOME/systemd/user
        QString runtimeFolder;   // $XDG_RUNTIME_DIR, where a running user manager has its socket
        QStringList searchPath;  // PATH, for systemctl and notify-send
        ProgramRunner run;       // the command executor's synchronous runner by default

        static Options forCurrentUser();
    };

    // Why the system cannot deliver the reminders, when it cannot.
    enum class Unavailable { noUserManager, noNotifier };

    explicit SystemdReminderTimers(Options options);

    // Whether the units can do the work: systemctl and notify-send installed and a user manager
    // running. No value when they can. Cheap (a few file checks).
    std::optional<Unavailable> unavailability() const;
    bool isAvailable() const { return !unavailability(); }

    // Writes both units for the batch (a date that is not valid is left out) and (re)starts the
    // timer; the error text when a step failed. Nothing is run again when the units on disk are
    // the ones this object last installed successfully.
    std::optional<QString> install(const QList<QDateTime>& dates, const QString& title, const QString& body);
    // Stops and disables the timer and removes both units; nothing runs when there are none.
    std::optional<QString> remove();

    QString timerPath() const { return options_.unitFolder + u'/' + timerName; }
    QString servicePath() const { return options_.unitFolder + u'/' + serviceName; }

    // The unit texts.
    static QByteArray timerUnitText(const QList<QDateTime>& dates);
    static QByteArray serviceUnitText(const QString& notifier, const QString& title, const QString& body);
    // One word of an ExecStart= line: double-quoted with C escapes, "%" and "$" doubled, so that
    // systemd hands the program exactly `word`.
    static QString execWord(const QString& word);
    // A date as an OnCalendar= value, to the minute ("2026-03-10 10:00:00", " UTC" for a UTC date).
    static QString calendarValue(const QDateTime& date);

private:
    QString findProgram(const QString& name) const;
    std::optional<QString> systemctl(const QStringList& arguments) const;

    Options options_;
    QByteArray installedTimer_;
    QByteArray installedService_;
};

}  // namespace velmoras
