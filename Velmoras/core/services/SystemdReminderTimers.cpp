/*
 * Turns a batch of reminder dates into a systemd user timer and a oneshot service that runs
 * notify-send, and takes them away again. install() checks that the system can deliver, builds
 * both texts, writes them and has systemctl load, enable and restart the timer; remove() undoes
 * this. Both report failure as a text and success as no value. The texts of the last complete
 * install are remembered so that an identical request can be skipped.
 */
#include "Velmoras/core/services/SystemdReminderTimers.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// A user's message is shown as it is, up to this many characters.
constexpr qsizetype maxBodyLength = 4000;
constexpr double systemctlSeconds = 20;

QByteArray header() {
    return "# Written by Velmoras for its cleaning reminders; removed when they are switched off.\n";
}

}  // namespace

SystemdReminderTimers::Options SystemdReminderTimers::Options::forCurrentUser() {
    Options o;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as unset, as the XDG base directory rules ask, and
    // ~/.config is used.
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = QDir::homePath() + u"/.config"_s;
    o.unitFolder = config + u"/systemd/user"_s;
    o.runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    o.searchPath = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    o.run = [](const QString& program, const QStringList& arguments, double seconds) {
        return ShellExecutor::runProcessSync(program, arguments, seconds);
    };
    return o;
}

SystemdReminderTimers::SystemdReminderTimers(Options options) : options_(std::move(options)) {}

QString SystemdReminderTimers::findProgram(const QString& name) const {
    // With an empty list findExecutable() would search the process's own PATH, so an empty search
    // path has to mean "not found" here.
    if (options_.searchPath.isEmpty()) return {};
    return QStandardPaths::findExecutable(name, options_.searchPath);
}

// The manager is checked before the notifier, so noNotifier implies that a user manager was found.
// remove() relies on this order.
std::optional<SystemdReminderTimers::Unavailable> SystemdReminderTimers::unavailability() const {
    // A running user manager listens on its private socket in the user's runtime folder.
    if (findProgram(u"systemctl"_s).isEmpty() || options_.runtimeFolder.isEmpty() ||
        !QFileInfo::exists(options_.runtimeFolder + u"/systemd/private"_s) || options_.unitFolder.isEmpty())
        return Unavailable::noUserManager;
    if (findProgram(u"notify-send"_s).isEmpty()) return Unavailable::noNotifier;
    return std::nullopt;
}

// The text 50% "off" becomes "50%% \"off\"" with the outer quotes included. A line break has to be
// escaped as well, since a raw one would end the ExecStart= line.
QString SystemdReminderTimers::execWord(const QString& word) {
    QString out = u"\""_s;
    for (const QChar c : word) {
        switch (c.unicode()) {
            case u'\\': out += u"\\\\"_s; break;
            case u'"': out += u"\\\""_s; break;
            case u'\n': out += u"\\n"_s; break;
            case u'\t': out += u"\\t"_s; break;
            case u'\r': out += u"\\r"_s; break;
            case u'%': out += u"%%"_s; break;
            case u'$': out += u"$$"_s; break;
            default:
                // Other control characters become two-digit hex escapes, so code 1 is written as
                // \x01.
                if (c.unicode() < 0x20 || c.unicode() == 0x7f) out += QString::asprintf("\\x%02x", c.unicode());
                else out += c;
        }
    }
    return out + u'"';
}

// Seconds are cut, not rounded: 10:00:45 gives 10:00:00. A date that is not in UTC is written as
// its bare clock time, which systemd reads in the system's local zone.
QString SystemdReminderTimers::calendarValue(const QDateTime& date) {
    const QString text = date.toString(u"yyyy-MM-dd HH:mm:00"_s);
    return date.timeSpec() == Qt::UTC ? text + u" UTC"_s : text;
}

QByteArray SystemdReminderTimers::timerUnitText(const QList<QDateTime>& dates) {
    QByteArray out = header();
    out += "[Unit]\nDescription=Velmoras cleaning reminders\n\n[Timer]\n";
    for (const QDateTime& date : dates)
        if (date.isValid()) out += "OnCalendar=" + calendarValue(date).toUtf8() + '\n';
    // At the start of the minute; a reminder missed while the computer was off or asleep comes once
    // when it is back.
    out += "AccuracySec=1s\nPersistent=true\nUnit=" + serviceName.toUtf8() + "\n\n[Install]\nWantedBy=timers.target\n";
    return out;
}

QByteArray SystemdReminderTimers::serviceUnitText(const QString& notifier, const QString& title, const QString& body) {
    // Notification servers read "<", ">" and "&" of a body as markup: the text stays plain.
    const QString shown = body.left(maxBodyLength).toHtmlEscaped();
    // The "--" ends the options, so a title or message that begins with a dash is shown as text.
    // The body is shortened before it is escaped; the other way round, the cut could fall inside
    // an entity such as "&amp;".
    const QStringList words{execWord(notifier),
                            execWord(u"--app-name=Velmoras"_s),
                            execWord(u"--icon=velmoras"_s),
                            execWord(u"--urgency=normal"_s),
                            execWord(u"--hint=string:desktop-entry:velmoras"_s),
                            execWord(u"--hint=string:sound-name:message-new-instant"_s),
                            execWord(u"--"_s),
                            execWord(title),
                            execWord(shown)};
    QByteArray out = header();
    out += "[Unit]\nDescription=Velmoras cleaning reminder\n\n[Service]\nType=oneshot\nExecStart=" +
           words.join(u' ').toUtf8() + '\n';
    return out;
}

// Gives no value on success. The error text prefers what the program printed and falls back to the
// exit code when it printed nothing.
std::optional<QString> SystemdReminderTimers::systemctl(const QStringList& arguments) const {
    const QString program = findProgram(u"systemctl"_s);
    if (program.isEmpty() || !options_.run) return u"systemctl not found"_s;
    const CommandResult result = options_.run(program, QStringList{u"--user"_s} + arguments, systemctlSeconds);
    if (result.exitCode == 0) return std::nullopt;
    const QString detail = result.error.trimmed().isEmpty() ? u"exit code "_s + QString::number(result.exitCode)
                                                            : result.error.trimmed();
    return u"systemctl --user "_s + arguments.join(u' ') + u": "_s + detail;
}

std::optional<QString> SystemdReminderTimers::install(const QList<QDateTime>& dates, const QString& title,
                                                      const QString& body) {
    if (const auto why = unavailability())
        return *why == Unavailable::noNotifier ? u"notify-send not found"_s : u"no systemd user manager"_s;
    const bool anyDate = std::any_of(dates.begin(), dates.end(), [](const QDateTime& d) { return d.isValid(); });
    if (!anyDate) return remove();  // a timer without a date is refused by systemd

    const QByteArray timer = timerUnitText(dates);
    const QByteArray service = serviceUnitText(findProgram(u"notify-send"_s), title, body);
    // Memory and disk must both match. A unit file edited or deleted by someone else is therefore
    // written again, and so is the first install of a new object, whose remembered texts are
    // empty.
    if (timer == installedTimer_ && service == installedService_ && AtomicFile::read(timerPath()) == timer &&
        AtomicFile::read(servicePath()) == service)
        return std::nullopt;
    // Forgotten before anything changes, so that an install that fails halfway is not taken for a
    // finished one and the next call runs all the steps again.
    installedTimer_.clear();
    installedService_.clear();

    QString error;
    if (!AtomicFile::write(servicePath(), service, &error) || !AtomicFile::write(timerPath(), timer, &error))
        return u"Unable to write the reminder units: "_s + error;
    // The manager reads the new units, the timer is enabled for the next sessions and restarted so
    // that it counts from the new dates now.
    for (const QStringList& step : {QStringList{u"daemon-reload"_s}, QStringList{u"enable"_s, timerName},
                                    QStringList{u"restart"_s, timerName}})
        if (auto failed = systemctl(step)) return failed;
    // Reached only when all three systemctl steps succeeded.
    installedTimer_ = timer;
    installedService_ = service;
    return std::nullopt;
}

std::optional<QString> SystemdReminderTimers::remove() {
    installedTimer_.clear();
    installedService_.clear();
    const QFileInfo timer(timerPath());
    const QFileInfo service(servicePath());
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well to
    // have such leftovers removed.
    if (!timer.exists() && !timer.isSymLink() && !service.exists() && !service.isSymLink()) return std::nullopt;

    // A missing notify-send does not matter for removal; only the manager is needed.
    const bool managed = !unavailability() || unavailability() == Unavailable::noNotifier;
    std::optional<QString> failed;
    // Done while the unit files are still there for systemctl to work from. A failure is noted but
    // does not stop the clean-up below.
    if (managed) failed = systemctl({u"disable"_s, u"--now"_s, timerName});
    // Without a manager to ask, the link that enables the timer goes with it.
    const QString wanted = options_.unitFolder + u"/timers.target.wants/"_s + timerName;
    if (QFileInfo(wanted).isSymLink()) QFile::remove(wanted);
    for (const QString& path : {timerPath(), servicePath()}) {
        const QFileInfo info(path);
        // Both paths are tried even if the first fails; a failed deletion replaces an earlier
        // systemctl error in the result.
        if ((info.exists() || info.isSymLink()) && !QFile::remove(path)) failed = u"Unable to remove "_s + path;
    }
    AtomicFile::syncDirectory(options_.unitFolder);
    // Makes the manager drop the deleted units. Its error is returned only if nothing failed
    // before it.
    if (managed)
        if (auto reload = systemctl({u"daemon-reload"_s}); reload && !failed) failed = reload;
    return failed;
}

}  // namespace velmoras
