// Cleaning reminders delivered by the user's systemd manager: the unit texts, their writing and
// removal driven through stand-in systemctl and notify-send programs on the test's PATH, the
// written units checked by systemd-analyze, and the scheduler handing its batch to them (or to
// the notification centre when they cannot do it).
#include "Velmoras/core/services/CleaningReminderForm.h"
#include "Velmoras/core/services/CleaningScheduler.h"
#include "Velmoras/core/services/ReminderTimerSync.h"
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/core/services/SystemdReminderTimers.h"
#include "Velmoras/platform/DesktopNotifications.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using Frequency = CleaningScheduler::Frequency;

namespace {

// The zone shows in the units: a UTC date is written with a trailing "UTC", a local one without a
// suffix.
QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC); }

// A missing file reads as empty, so a check that a unit contains some text fails instead of
// crashing.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed before it is made executable, since Linux refuses to run a program that is
// still open for writing.
void writeProgram(const QString& path, const QByteArray& script) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A user session as the units see it: a runtime folder with the manager's socket, and stand-in
// systemctl and notify-send first on the PATH. systemctl records each call's arguments, one line
// a call, and exits with the code in its "exit" file (0 when there is none).
class ReminderSession : public testing::Test {
protected:
    QTemporaryDir dir;
    // Saved when the fixture is constructed, before SetUp changes the variables. The environment
    // belongs to the whole process, so TearDown must put both back for the tests that follow.
    QByteArray oldPath = qgetenv("PATH");
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(bin());
        QDir().mkpath(runtime() + u"/systemd"_s);
        // An empty ordinary file at the socket's path is enough for the manager to count as
        // present. Tests remove it to act out a login without one.
        writeFile(runtime() + u"/systemd/private"_s, {});
        // The exit file is read anew on each call, so a test can change the outcome between two
        // calls. writeFile adds no line break, so `read` reports end of file, but it has set
        // `code` by then and the script goes on. On failure the message goes to standard error,
        // where the install error is expected to pick it up.
        writeProgram(bin() + u"/systemctl"_s,
                     "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + calls().toUtf8() + "'\n"
                     "code=0; [ -f '" + exitFile().toUtf8() + "' ] && read -r code < '" + exitFile().toUtf8() + "'\n"
                     "[ \"$code\" = 0 ] || echo 'Failed to enable unit: Access denied' >&2\nexit $code\n");
        // Only has to be found: the service unit is written with the path of this program.
        writeProgram(bin() + u"/notify-send"_s, "#!/bin/sh\nexit 0\n");
        // Put in front, not in place of the old value, so programs such as systemd-analyze are
        // still found.
        qputenv("PATH", bin().toUtf8() + ':' + oldPath);
        qputenv("XDG_RUNTIME_DIR", runtime().toUtf8());
        // The unit folder lies under the shared temporary home, not in `dir`, so it does not
        // vanish with the fixture. Units left by another test could change which systemctl calls
        // are made.
        QDir(unitFolder()).removeRecursively();
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        QDir(unitFolder()).removeRecursively();
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString bin() const { return dir.filePath(u"bin"_s); }
    QString runtime() const { return dir.filePath(u"run"_s); }
    QString calls() const { return dir.filePath(u"systemctl-calls"_s); }
    QString exitFile() const { return dir.filePath(u"exit"_s); }
    static QString unitFolder() { return test::temporaryHome() + u"/.config/systemd/user"_s; }
    // Reads and clears: each use returns the calls made since the one before, and an empty list
    // when systemctl was not run.
    QStringList takeCalls() const {
        const QStringList lines = QString::fromUtf8(readAll(calls())).split(u'\n', Qt::SkipEmptyParts);
        QFile::remove(calls());
        return lines;
    }
    // The options describe the session at the time of the call, so a test that changes PATH
    // afterwards asks for a new object.
    static std::shared_ptr<SystemdReminderTimers> timers() {
        return std::make_shared<SystemdReminderTimers>(SystemdReminderTimers::Options::forCurrentUser());
    }
    static QString timerPath() { return unitFolder() + u"/velmoras-cleanreminder.timer"_s; }
    static QString servicePath() { return unitFolder() + u"/velmoras-cleanreminder.service"_s; }
};

}  // namespace

struct ExecWordCase {
    const char* name;
    QString word;
    QString written;
};
class ExecWordTest : public testing::TestWithParam<ExecWordCase> {};
TEST_P(ExecWordTest, QuotedForSystemd) { EXPECT_EQ(SystemdReminderTimers::execWord(GetParam().word), GetParam().written); }
// Inside an ExecStart line systemd expands % and $, so both are doubled to stay literal: "100%" is
// written "100%%". Every word is quoted, even a plain one; that keeps a lone semicolon from
// separating two commands and lets an empty message remain an argument. Line breaks and control
// characters become escapes, because a raw line break would end the setting.
INSTANTIATE_TEST_SUITE_P(
    Words, ExecWordTest,
    testing::Values(ExecWordCase{"plain", u"Velmoras"_s, u"\"Velmoras\""_s},
                    ExecWordCase{"spaces_and_apostrophe", u"It's time"_s, u"\"It's time\""_s},
                    ExecWordCase{"quote_and_backslash", u"a\"b\\c"_s, u"\"a\\\"b\\\\c\""_s},
                    ExecWordCase{"specifier_and_variable", u"100% of $HOME ${X}"_s, u"\"100%% of $$HOME $${X}\""_s},
                    ExecWordCase{"line_breaks_and_tab", u"a\nb\r\tc"_s, u"\"a\\nb\\r\\tc\""_s},
                    ExecWordCase{"control_character", u"a\u0001b"_s, u"\"a\\x01b\""_s},
                    ExecWordCase{"semicolon_alone", u";"_s, u"\";\""_s},
                    ExecWordCase{"accents", u"Récupération"_s, u"\"Récupération\""_s},
                    ExecWordCase{"empty", QString(), u"\"\""_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemdReminderUnits, OneCalendarLinePerReminderAndANotifierService) {
    // The invalid date sits between two good ones, so the check below also shows that it leaves no
    // empty line or gap.
    const QByteArray timer = SystemdReminderTimers::timerUnitText({at(2026, 3, 10, 10, 0), QDateTime(), at(2026, 3, 11, 10, 5)});
    EXPECT_TRUE(timer.contains("\nOnCalendar=2026-03-10 10:00:00 UTC\nOnCalendar=2026-03-11 10:05:00 UTC\n")) << timer.constData();
    EXPECT_EQ(timer.count("OnCalendar="), 2) << "a date that is not valid is left out";
    // Lets systemd make up for a reminder that fell due while the timer was not running, for
    // example with the machine off.
    EXPECT_TRUE(timer.contains("\nPersistent=true\n"));
    EXPECT_TRUE(timer.contains("\nUnit=velmoras-cleanreminder.service\n"));
    EXPECT_TRUE(timer.contains("\n[Install]\nWantedBy=timers.target\n"));
    EXPECT_EQ(SystemdReminderTimers::calendarValue(QDateTime(QDate(2026, 12, 1), QTime(7, 30))), u"2026-12-01 07:30:00"_s);

    // The body goes through two steps: markup is escaped for the notification server, then % is
    // doubled for systemd, so "<b>50%" ends as "&lt;b&gt;50%%".
    const QByteArray service = SystemdReminderTimers::serviceUnitText(u"/usr/bin/notify-send"_s, u"Velmoras"_s, u"<b>50% & more</b>"_s);
    EXPECT_TRUE(service.contains("\n[Service]\nType=oneshot\nExecStart=\"/usr/bin/notify-send\" \"--app-name=Velmoras\""));
    // The "--" ends the options, so a message that begins with a dash is not taken for one.
    EXPECT_TRUE(service.contains(" \"--\" \"Velmoras\" \"&lt;b&gt;50%% &amp; more&lt;/b&gt;\"\n")) << service.constData();
}

TEST_F(ReminderSession, InstalledWrittenAndRemovedThroughSystemctl) {
    const auto t = timers();
    // An empty result means that timers can be used; otherwise it holds the reason.
    EXPECT_FALSE(t->unavailability());
    const QList<QDateTime> dates{at(2026, 3, 10, 10, 0), at(2026, 3, 11, 10, 0)};
    // No value means success; a failure comes back as text.
    EXPECT_EQ(t->install(dates, u"Velmoras"_s, u"Clean up"_s), std::nullopt);
    EXPECT_EQ(readAll(timerPath()), SystemdReminderTimers::timerUnitText(dates));
    // The unit names the program by its full path, so it does not depend on the PATH of the
    // systemd manager.
    const QByteArray exec = "ExecStart=\"" + (bin() + u"/notify-send"_s).toUtf8() + '"';
    EXPECT_TRUE(readAll(servicePath()).contains(exec));
    // The order matters: the manager has to reload before it knows the new files, and the restart
    // makes a timer that is already running take the new dates.
    EXPECT_EQ(takeCalls(), (QStringList{u"--user daemon-reload"_s, u"--user enable velmoras-cleanreminder.timer"_s,
                                        u"--user restart velmoras-cleanreminder.timer"_s}));

    EXPECT_EQ(t->install(dates, u"Velmoras"_s, u"Clean up"_s), std::nullopt);
    EXPECT_TRUE(takeCalls().isEmpty()) << "the same units are not installed twice";
    // Only the message differs, which changes the service and not the timer, yet all three calls
    // are made again.
    EXPECT_EQ(t->install(dates, u"Velmoras"_s, u"Clean up now"_s), std::nullopt);
    EXPECT_EQ(takeCalls().size(), 3);
    EXPECT_TRUE(readAll(servicePath()).contains("\"Clean up now\""));

    EXPECT_EQ(t->remove(), std::nullopt);
    EXPECT_FALSE(QFile::exists(timerPath()));
    EXPECT_FALSE(QFile::exists(servicePath()));
    // Disabling with --now also stops the running timer; the reload then makes the manager forget
    // the deleted files.
    EXPECT_EQ(takeCalls(), (QStringList{u"--user disable --now velmoras-cleanreminder.timer"_s, u"--user daemon-reload"_s}));
    EXPECT_EQ(t->remove(), std::nullopt);
    EXPECT_TRUE(takeCalls().isEmpty()) << "nothing to remove, nothing run";
}

TEST_F(ReminderSession, FailuresAreReportedAndNothingRunsWithoutAManager) {
    const auto t = timers();
    writeFile(exitFile(), "1");
    // The text that systemctl wrote to standard error has to reach the caller.
    const auto failed = t->install({at(2026, 3, 10, 10, 0)}, u"Velmoras"_s, u"x"_s);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->contains(u"Access denied"_s)) << failed->toStdString();
    writeFile(exitFile(), "0");
    // Drops the calls of the failed attempt, so the count below covers the retry alone.
    takeCalls();
    // The arguments are the same as before. A failed attempt must not be remembered as installed,
    // or this call would be skipped as unchanged.
    EXPECT_EQ(t->install({at(2026, 3, 10, 10, 0)}, u"Velmoras"_s, u"x"_s), std::nullopt) << "a failed install is tried again";
    EXPECT_EQ(takeCalls().size(), 3);

    // Logged in without a user manager: the units left by an earlier session go, with the link
    // that enabled them, and systemctl is not asked.
    QDir().mkpath(unitFolder() + u"/timers.target.wants"_s);
    QFile::link(u"../velmoras-cleanreminder.timer"_s, unitFolder() + u"/timers.target.wants/velmoras-cleanreminder.timer"_s);
    QFile::remove(runtime() + u"/systemd/private"_s);
    EXPECT_EQ(t->unavailability(), SystemdReminderTimers::Unavailable::noUserManager);
    // A value here is the error text: without a manager nothing can be installed.
    EXPECT_TRUE(t->install({at(2026, 3, 10, 10, 0)}, u"Velmoras"_s, u"x"_s));
    EXPECT_EQ(t->remove(), std::nullopt);
    EXPECT_FALSE(QFile::exists(timerPath()));
    // Asks for the link itself: once the timer file is gone, a leftover link would dangle, and an
    // existence check would follow it and report nothing there.
    EXPECT_FALSE(QFileInfo(unitFolder() + u"/timers.target.wants/velmoras-cleanreminder.timer"_s).isSymLink());
    EXPECT_TRUE(takeCalls().isEmpty());
}

TEST_F(ReminderSession, TheWrittenUnitsPassSystemdsOwnCheck) {
    const QString analyze = QStandardPaths::findExecutable(u"systemd-analyze"_s);
    if (analyze.isEmpty()) GTEST_SKIP() << "systemd-analyze is not installed (package systemd)";
    const auto t = timers();
    // Gathers what could break a unit line: percent signs, a semicolon, quotes, a backslash, a
    // variable, a line break, a tab and markup.
    const QString nasty = u"Nettoyage à 100 % ; \"vite\" \\ $HOME %n\nligne 2\t<b>&</b>"_s;
    // Hourly gives the longest batch, so 48 calendar lines are checked as well.
    ASSERT_EQ(t->install(CleaningScheduler::reminderDates(Frequency::hourly, 10, 15, 7, at(2026, 3, 10, 9, 30)), u"Velmoras"_s,
                         nasty),
              std::nullopt);
    QProcess verify;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime());
    verify.setProcessEnvironment(env);
    // Both files are passed, so the service that the timer names can be resolved.
    verify.start(analyze, {u"--user"_s, u"verify"_s, timerPath(), servicePath()});
    ASSERT_TRUE(verify.waitForFinished(60000));
    const QString errors = QString::fromUtf8(verify.readAllStandardError());
    EXPECT_EQ(verify.exitCode(), 0) << errors.toStdString();
    // systemd reports a bad line of a unit on standard error, naming the unit, and goes on.
    EXPECT_FALSE(errors.contains(u"velmoras-cleanreminder"_s)) << errors.toStdString();
}

namespace {

class SchedulerWithTimers : public ReminderSession {
protected:
    std::shared_ptr<FakeDesktopNotifications> desktop = std::make_shared<FakeDesktopNotifications>();
    ManualClock clock{at(2026, 3, 10, 9, 30)};
    NotificationCenter center{desktop, clock};
};

}  // namespace

TEST_F(SchedulerWithTimers, TheSystemDeliversTheBatchAndTheFormSaysSo) {
    CleaningScheduler scheduler(center, clock);
    scheduler.setSystemTimers(timers());
    CleaningReminderForm form(scheduler);
    EXPECT_TRUE(scheduler.deliveredBySystem());
    EXPECT_EQ(form.deliveryNote(), u"Delivered by the system even when the app is closed."_s);
    EXPECT_EQ(form.settingsDeliveryNote(),
              u"Notifications are delivered by the system even when the app is closed. No background process required."_s);
    scheduler.setFrequency(Frequency::daily);
    scheduler.setIsEnabled(true);
    // Waits for the file first: enabling may still be waiting for its answer, and a wait for idle
    // alone could return before any work has begun.
    ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(timerPath()); }));
    ASSERT_TRUE(scheduler.systemTimerSync()->waitUntilIdle(10000));
    EXPECT_EQ(readAll(timerPath()).count("OnCalendar="), 30);
    // The clock stands at 09:30, so the 10:00 reminder of the same day opens the batch.
    EXPECT_TRUE(readAll(timerPath()).contains("OnCalendar=2026-03-10 10:00:00 UTC\n"));
    EXPECT_TRUE(center.pendingRequests().isEmpty()) << "one deliverer only";

    // Typing a message: the units follow the text as it stands.
    for (const QString& text : {u"C"_s, u"Cl"_s, u"Cle"_s, u"Clean"_s}) scheduler.setCustomMessage(text);
    ASSERT_TRUE(scheduler.systemTimerSync()->waitUntilIdle(10000));
    EXPECT_TRUE(readAll(servicePath()).contains("\"Velmoras\" \"Clean\"\n"));

    scheduler.setIsEnabled(false);
    ASSERT_TRUE(scheduler.systemTimerSync()->waitUntilIdle(10000));
    EXPECT_FALSE(QFile::exists(timerPath()));
    EXPECT_FALSE(QFile::exists(servicePath()));
    // The recorded calls cover the whole test, so this looks for the one line and not for an exact
    // list.
    EXPECT_TRUE(takeCalls().contains(u"--user disable --now velmoras-cleanreminder.timer"_s));
}

TEST_F(SchedulerWithTimers, AtLoginTheTimersAreRebuiltBeforeTheNotificationServerAnswers) {
    // Written before the scheduler exists, so it starts switched on, as after a restart, without
    // going through setIsEnabled.
    SettingsStore::standard().setBool(cleanReminderEnabledDefaultsKey, true);
    desktop->setAvailable(false);  // the desktop's notification server has not started yet
    CleaningScheduler scheduler(center, clock);
    scheduler.setSystemTimers(timers());
    scheduler.reschedule();  // the launch's reschedule
    ASSERT_TRUE(scheduler.systemTimerSync()->waitUntilIdle(10000));
    // Twelve lines for the default weekly frequency: the units are written although no
    // notification server answers.
    EXPECT_EQ(readAll(timerPath()).count("OnCalendar="), 12);
    // Without timers a missing server turns the switch off; here that would lose the user's choice
    // at each login.
    EXPECT_TRUE(scheduler.isEnabled());
}

TEST_F(SchedulerWithTimers, UnitsThatCannotBeInstalledLeaveTheRemindersToTheApplication) {
    writeFile(exitFile(), "1");
    CleaningScheduler scheduler(center, clock);
    scheduler.setSystemTimers(timers());
    CleaningReminderForm form(scheduler);
    form.setFrench(true);
    scheduler.setFrequency(Frequency::daily);
    scheduler.setIsEnabled(true);
    // The attempt on the timers has to fail before the batch falls back to the centre, and that
    // runs real processes, hence the longer limit.
    ASSERT_TRUE(test::waitUntil([&] { return center.pendingRequests().size() == 30; }, 10000));
    ASSERT_TRUE(scheduler.systemTimerSync()->waitUntilIdle(10000));
    EXPECT_EQ(scheduler.deliveryIssue(), CleaningScheduler::DeliveryIssue::timersFailed);
    EXPECT_EQ(form.deliveryNote(), u"Envoyé tant que l'app est ouverte."_s);
    EXPECT_TRUE(form.settingsDeliveryNote().contains(u"n'ont pas pu être installés"_s));
    // Units left behind could fire later and show the reminders a second time, beside those of the
    // application.
    EXPECT_FALSE(QFile::exists(timerPath())) << "the half-installed units went";
}

TEST_F(SchedulerWithTimers, WithoutAUserManagerTheApplicationDeliversWhileItRuns) {
    QFile::remove(runtime() + u"/systemd/private"_s);
    CleaningScheduler scheduler(center, clock);
    scheduler.setSystemTimers(timers());
    CleaningReminderForm form(scheduler);
    EXPECT_FALSE(scheduler.deliveredBySystem());
    EXPECT_EQ(form.deliveryNote(), u"Delivered while the app is open."_s);
    EXPECT_EQ(form.settingsDeliveryNote(),
              u"Notifications are delivered while the app is open: this system has no systemd user manager to deliver them "
              u"when the app is closed."_s);
    scheduler.setIsEnabled(true);
    // With no manager the centre takes the batch: 12 requests at the default weekly frequency.
    ASSERT_TRUE(test::waitUntil([&] { return center.pendingRequests().size() == 12; }));
    ASSERT_TRUE(scheduler.systemTimerSync()->waitUntilIdle(10000));
    EXPECT_FALSE(QFile::exists(timerPath()));
    // Not even a removal is attempted through systemctl.
    EXPECT_TRUE(takeCalls().isEmpty());

    // A manager, but no notify-send anywhere on the PATH.
    QFile::remove(bin() + u"/notify-send"_s);
    writeFile(runtime() + u"/systemd/private"_s, {});
    // The old PATH is dropped here, or a notify-send installed on the machine would still be
    // found.
    qputenv("PATH", bin().toUtf8());
    // New timers for the changed session: the earlier object was made while notify-send was on the
    // PATH.
    scheduler.setSystemTimers(timers());
    scheduler.reschedule();
    // Read without waiting: a missing notifier is known as soon as reschedule returns.
    EXPECT_EQ(scheduler.deliveryIssue(), CleaningScheduler::DeliveryIssue::noNotifier);
    // The note names the package to install, so the user can put it right.
    EXPECT_TRUE(form.settingsDeliveryNote().contains(u"libnotify-bin"_s));
}
