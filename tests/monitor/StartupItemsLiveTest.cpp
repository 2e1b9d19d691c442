// The Linux startup-items audit over this machine's own /proc: real processes started the way a
// desktop launcher starts an entry's Exec=, beside another run of the same program with another
// command line.
#include "Velmoras/monitor/engine/StartupItemsAuditor.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

extern char** environ;

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// A process started with exactly `argv`, its program looked up in PATH as a launcher does, in a
// process group of its own; the group is killed and the process reaped when it goes.
class LaunchedProcess {
public:
    explicit LaunchedProcess(const QStringList& argv) {
        std::vector<QByteArray> words;
        for (const QString& w : argv) words.push_back(w.toLocal8Bit());
        std::vector<char*> pointers;
        for (QByteArray& w : words) pointers.push_back(w.data());
        pointers.push_back(nullptr);
        posix_spawnattr_t attributes;
        ::posix_spawnattr_init(&attributes);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        ::posix_spawnattr_setpgroup(&attributes, 0);
        if (::posix_spawnp(&pid_, pointers[0], nullptr, &attributes, pointers.data(), environ) != 0) pid_ = -1;
        ::posix_spawnattr_destroy(&attributes);
    }
    ~LaunchedProcess() { stop(); }
    LaunchedProcess(const LaunchedProcess&) = delete;
    LaunchedProcess& operator=(const LaunchedProcess&) = delete;

    // Whether /proc shows the process with `commandLine` (it may still be the launcher's fork,
    // or an `env` on its way to its program).
    bool waitForCommandLine(const QStringList& commandLine) const {
        QByteArray expected = commandLine.join(QChar(u'\0')).toLocal8Bit();
        expected.append('\0');
        const QString path = u"/proc/"_s + QString::number(pid_) + u"/cmdline"_s;
        for (int i = 0; pid_ > 0 && i < 2000; ++i) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && file.readAll() == expected) return true;
            QThread::msleep(5);
        }
        return false;
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Durations of this run alone, so that no other test's sleep on the machine is taken for ours.
QString ownDuration(int offset) { return QString::number(3600 + offset + (::getpid() % 100000) * 3); }

class LiveStartupAuditTest : public ::testing::Test {
protected:
    FixtureTree tree;

    void writeEntry(const QString& exec) {
        tree.writeFile(u"home/.config/autostart/nap.desktop"_s,
                       "[Desktop Entry]\nType=Application\nName=Nap\nExec=" + exec.toUtf8() + "\n");
    }
    LinuxStartupItemsAuditor auditor() const {
        LinuxStartupItemsOptions o;
        o.configHome = tree.path(u"home/.config"_s);
        o.configDirs = {tree.path(u"etc/xdg"_s)};
        o.executableSearchPath = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
        o.currentDesktops = {u"GNOME"_s};
        o.procRoot = u"/proc"_s;
        o.userId = static_cast<qint64>(::getuid());
        return LinuxStartupItemsAuditor(o);
    }
    static std::optional<StartupItem> nap(const QList<StartupItem>& items) {
        for (const StartupItem& i : items)
            if (i.itemId == u"nap.desktop"_s) return i;
        return std::nullopt;
    }
    static void expectNotRunning(const std::optional<StartupItem>& item, const char* when) {
        ASSERT_TRUE(item) << when;
        EXPECT_EQ(item->reasonKind, StartupReasonKind::idle) << when;
        EXPECT_EQ(item->entry.reason, idleStartupReason.toString()) << when;
        EXPECT_FALSE(item->entry.memoryMB) << when << ": another run of the program is not the entry's";
        EXPECT_FALSE(item->entry.cpuPercent) << when;
        EXPECT_FALSE(item->entry.openFileCount) << when;
        EXPECT_EQ(startupReasonText(*item, false), u"Registered at startup, not running"_s);
        EXPECT_EQ(startupReasonText(*item, true), u"Enregistré au démarrage, non lancé"_s);
    }
};

// An entry's Exec= and the command line its launcher gives the process ("{mine}" stands for a
// duration of this run).
struct LaunchCase {
    const char* name;
    QString exec;
    QStringList launched;     // what the launcher runs
    QStringList commandLine;  // what /proc then shows
};
class LiveStartupLaunchTest : public LiveStartupAuditTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LiveStartupLaunchTest, FiguresOnlyFromTheEntrysOwnProcess) {
    const QString mine = ownDuration(0);
    const auto fill = [&mine](QStringList words) {
        for (QString& w : words) w.replace(u"{mine}"_s, mine);
        return words;
    };
    writeEntry(QString(GetParam().exec).replace(u"{mine}"_s, mine));
    // Another run of the same program, of this user, with another command line.
    const QStringList other{u"sleep"_s, ownDuration(7200)};
    LaunchedProcess otherRun(other);
    ASSERT_TRUE(otherRun.waitForCommandLine(other));
    expectNotRunning(nap(auditor().audit()), "before the entry runs");

    LaunchedProcess own(fill(GetParam().launched));
    ASSERT_TRUE(own.waitForCommandLine(fill(GetParam().commandLine)));
    const std::optional<StartupItem> running = nap(auditor().audit());
    ASSERT_TRUE(running);
    EXPECT_EQ(running->reasonKind, StartupReasonKind::registered) << "a small process of its own";
    EXPECT_TRUE(running->entry.memoryMB);
    EXPECT_TRUE(running->entry.cpuPercent);
    EXPECT_TRUE(running->entry.openFileCount);

    own.stop();
    expectNotRunning(nap(auditor().audit()), "after the entry's process ended");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LiveStartupLaunchTest,
    ::testing::Values(
        LaunchCase{"bare_program", u"sleep {mine}"_s, {u"sleep"_s, u"{mine}"_s}, {u"sleep"_s, u"{mine}"_s}},
        LaunchCase{"program_by_its_path", u"/bin/sleep {mine} %U"_s, {u"/bin/sleep"_s, u"{mine}"_s},
                   {u"/bin/sleep"_s, u"{mine}"_s}},
        LaunchCase{"quoted_shell_line_with_field_codes_and_percent", u"sh -c \"sleep {mine}; echo 100%%\" %U"_s,
                   {u"sh"_s, u"-c"_s, u"sleep {mine}; echo 100%"_s}, {u"sh"_s, u"-c"_s, u"sleep {mine}; echo 100%"_s}},
        // env runs the program in its own place: what stays is the program's command line.
        LaunchCase{"env_wrapper", u"env LC_ALL=C sleep {mine} %f"_s, {u"env"_s, u"LC_ALL=C"_s, u"sleep"_s, u"{mine}"_s},
                   {u"sleep"_s, u"{mine}"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// Disable: the row reads switched off with no figures, though what the entry started still runs
// until the session ends; Re-enable gives the figures back.
TEST_F(LiveStartupAuditTest, ADisabledEntryShowsNoFiguresUntilReenabled) {
    const QString mine = ownDuration(0);
    writeEntry(u"sleep "_s + mine);
    const QStringList commandLine{u"sleep"_s, mine};
    LaunchedProcess own(commandLine);
    ASSERT_TRUE(own.waitForCommandLine(commandLine));
    LinuxStartupItemsAuditor a = auditor();
    const std::optional<StartupItem> on = nap(a.audit());
    ASSERT_TRUE(on);
    ASSERT_TRUE(on->entry.memoryMB);

    ASSERT_EQ(a.setItemEnabled(*on, false), std::nullopt);
    const std::optional<StartupItem> off = nap(a.audit());
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->disabled);
    EXPECT_EQ(off->reasonKind, StartupReasonKind::switchedOff);
    EXPECT_EQ(off->entry.reason, u"Désactivé au démarrage"_s);
    EXPECT_EQ(startupReasonText(*off, false), u"Disabled at startup"_s);
    EXPECT_EQ(startupReasonText(*off, true), u"Désactivé au démarrage"_s);
    EXPECT_FALSE(off->entry.memoryMB);
    EXPECT_FALSE(off->entry.cpuPercent);
    EXPECT_FALSE(off->entry.openFileCount);

    ASSERT_EQ(a.setItemEnabled(*off, true), std::nullopt);
    const std::optional<StartupItem> back = nap(a.audit());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->disabled);
    EXPECT_EQ(back->reasonKind, StartupReasonKind::registered);
    EXPECT_TRUE(back->entry.memoryMB);
}

}  // namespace
