/*
 * Checks how process records are read from a /proc tree, matched to desktop entries, searched and
 * signalled, without signalling a real process. Tests on ProcRunningApplicationsTest write
 * processes and entries into a ProcFixture, build ProcRunningApplications from options() and
 * compare the records it returns; signals end in a lambda that records them and answers with a
 * chosen error number. The other tests drive the desktop entry cache, the Exec splitter, the fake
 * and the replaceable current instance directly. Fixture files must be in place before the call
 * that reads them.
 */
#include "Velmoras/platform/RunningApplications.h"
#include "Velmoras/platform/RunningApplicationsDesktopEntries.h"

#include "tests/platform/ProcFixture.h"
#include "tests/support/FakeRunningApplications.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <ostream>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using velmoras::FakeRunningApplications;
using velmoras::ProcRunningApplications;
using velmoras::ProcRunningApplicationsOptions;
using velmoras::RunningApplication;
using velmoras::RunningApplications;
using velmoras::RunningApplicationSignalResult;
using velmoras::RunningApplicationsDesktopEntries;
using velmoras::test::FixtureProcess;
using velmoras::test::ProcFixture;

namespace {

// Equal to the default uid of FixtureProcess, so a fixture process belongs to the listed user
// unless a test changes its owner. The two values have to change together.
constexpr quint32 userId = 1000;

// The defaulted comparison lets a test compare the whole list of sent signals, including their
// number and order.
struct SentSignal {
    qint64 pid;
    int signal;
    bool operator==(const SentSignal&) const = default;
};

// A fixture /proc tree, its application folders and a recording signal sender.
class ProcRunningApplicationsTest : public testing::Test {
protected:
    // Points every path at the fixture, so programs and desktop entries installed on the machine
    // cannot change a result. The user's folder stands before the system one because the earlier
    // folder wins when both hold the same id.
    ProcRunningApplicationsOptions options() {
        ProcRunningApplicationsOptions o;
        o.procRoot = fixture.procRoot();
        o.uid = userId;
        o.applicationFolders = QStringList{fixture.userApplications(), fixture.systemApplications()};
        o.executableSearchPath = QStringList{fixture.binFolder()};
        // The lambda keeps a pointer to the test object, so the options and whatever is built from
        // them must not outlive the test. senderError is read at the time of the call and can
        // therefore still be set after the applications object was built.
        o.sendSignal = [this](qint64 pid, int signal) {
            sent.append({pid, signal});
            return senderError;
        };
        return o;
    }

    // Takes the record from list(), which lets a test compare it with what read() gives for the
    // same pid.
    std::optional<RunningApplication> listed(ProcRunningApplications& apps, qint64 pid) {
        for (const RunningApplication& app : apps.list()) {
            if (app.pid == pid) return app;
        }
        return std::nullopt;
    }

    ProcFixture fixture;
    QList<SentSignal> sent;
    // The error number the sender answers with, such as ESRCH; 0 means the signal was sent.
    int senderError = 0;
};

// Keeps the order of the list, so a comparison also checks the sorting.
QList<qint64> pidsOf(const QList<RunningApplication>& apps) {
    QList<qint64> pids;
    for (const RunningApplication& app : apps) pids.append(app.pid);
    return pids;
}

// Derives the other fields from the executable's path. The command name is cut to 15 characters as
// the kernel does: /usr/bin/gnome-calculator gives gnome-calculato. The path becomes the target of
// the exe link and need not exist.
FixtureProcess process(qint64 pid, const QString& executable) {
    FixtureProcess p;
    p.pid = pid;
    p.executable = executable;
    p.commandName = QFileInfo(executable).fileName().left(15);
    p.commandLine = {executable};
    return p;
}

}  // namespace

TEST_F(ProcRunningApplicationsTest, ListsOnlyTheUsersLiveProcessesInPidOrder) {
    // Sorted as text these pids would come out as 100, 20, 9. The expected 9, 20, 100 needs a
    // comparison by number.
    fixture.add(process(100, u"/usr/bin/gedit"_s));
    fixture.add(process(20, u"/usr/bin/nautilus"_s));
    fixture.add(process(9, u"/usr/bin/foot"_s));
    FixtureProcess otherUser = process(30, u"/usr/sbin/cupsd"_s);
    // Differs from the uid in options(), which is the reason this process is left out.
    otherUser.uid = 0;
    fixture.add(otherUser);
    FixtureProcess kernelThread = process(31, u"/usr/bin/fake"_s);
    // PF_KTHREAD is 0x00200000, a bit that the default flags 0x00400100 do not have. The process
    // keeps an executable and a command line, so the flag alone marks it as a kernel thread.
    kernelThread.flags = 0x00208040;  // PF_KTHREAD among others
    fixture.add(kernelThread);
    FixtureProcess zombie = process(32, u"/usr/bin/zombie"_s);
    // The command line stays filled, so the state is what excludes this process.
    zombie.state = 'Z';
    fixture.add(zombie);
    FixtureProcess noCommandLine = process(33, u"/usr/bin/exiting"_s);
    // An empty cmdline file is what a process shows once its memory is gone.
    noCommandLine.commandLine = {};
    fixture.add(noCommandLine);
    // Names that are not plain digits, a plain file and a pid folder without any files must
    // neither appear in the list nor stop the scan.
    fixture.tree.makeDir(u"proc/self"_s);
    fixture.tree.makeDir(u"proc/+34"_s);
    fixture.tree.writeFile(u"proc/uptime"_s, "100.0 200.0\n");
    fixture.tree.makeDir(u"proc/35"_s);  // a process that ended while the folder was listed

    ProcRunningApplications apps(options());
    EXPECT_EQ(pidsOf(apps.list()), (QList<qint64>{9, 20, 100}));
    // read() applies the owner rule of list(), so knowing a pid is not enough to get another
    // user's record.
    EXPECT_FALSE(apps.read(30).has_value());
    EXPECT_FALSE(apps.read(0).has_value());
    EXPECT_TRUE(apps.read(20).has_value());
}

TEST_F(ProcRunningApplicationsTest, ReadsTheRecordOfAProcess) {
    FixtureProcess p = process(4242, u"/opt/Editor/bin/editor"_s);
    // A command name can hold spaces and parentheses: the fields are counted from the last ')'.
    p.commandName = u"ed) R 1 2 (x"_s;
    // Larger than 4294967295, so a start time squeezed into 32 bits would come back changed.
    p.startTime = 12345678901;
    // The last argument holds spaces, which must survive because arguments are separated by nulls.
    p.commandLine = {u"/opt/Editor/bin/editor"_s, u"--new-window"_s, u"notes and ideas.txt"_s};
    // The stat line now begins with 4242 (ed) R 1 2 (x) S 1. Counting from the first ')' would
    // take R for the state and shift the fields after it.
    fixture.add(p);
    ProcRunningApplications apps(options());
    const std::optional<RunningApplication> app = listed(apps, 4242);
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->uid, userId);
    EXPECT_EQ(app->startTime, 12345678901u);
    EXPECT_EQ(app->commandName, u"ed) R 1 2 (x"_s);
    // The name comes from the executable's file name, not from the odd command name.
    EXPECT_EQ(app->name, u"editor"_s);
    EXPECT_EQ(app->executablePath, u"/opt/Editor/bin/editor"_s);
    EXPECT_FALSE(app->executableDeleted);
    EXPECT_EQ(app->commandLine, p.commandLine);
    // No desktop entry was written and the process has no Flatpak data, so both ids stay unset.
    EXPECT_EQ(app->desktopEntryId, std::nullopt);
    EXPECT_EQ(app->flatpakAppId, std::nullopt);
    // A single read must give the same record as the scan, field by field.
    EXPECT_EQ(apps.read(4242), app);
}

namespace {

// One row of the naming table: what /proc shows of a process, then the name, path and deleted flag
// expected from it. The row's name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
struct NameCase {
    const char* name;
    const char* executable;  // "" = unreadable
    const char* commandName;
    const char* program;  // argv[0]
    const char* expectedName;
    const char* expectedPath;
    bool deleted;
};

// Adds the table row to the /proc fixture, so each row runs on a fresh tree.
class ProcRunningApplicationsNameTest : public ProcRunningApplicationsTest,
                                        public testing::WithParamInterface<NameCase> {};

// The case's name, not its bytes, in failure messages.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST_P(ProcRunningApplicationsNameTest, NamesTheProcess) {
    const NameCase& c = GetParam();
    FixtureProcess p;
    p.pid = 77;
    p.executable = QString::fromUtf8(c.executable);
    p.commandName = QString::fromUtf8(c.commandName);
    // The second argument must not influence the name; argv[0] alone may complete it.
    p.commandLine = {QString::fromUtf8(c.program), u"--flag"_s};
    fixture.add(p);
    ProcRunningApplications apps(options());
    const std::optional<RunningApplication> app = apps.read(77);
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->name, QString::fromUtf8(c.expectedName));
    EXPECT_EQ(app->executablePath, QString::fromUtf8(c.expectedPath));
    EXPECT_EQ(app->executableDeleted, c.deleted);
}

// A readable executable gives the name, so GeckoMain loses to firefox-esr. Without one the command
// name is used, and argv[0] completes it just when it may have been cut: gnome-control-c has
// exactly 15 characters and begins gnome-control-center, while bash has 4 and stays bash although
// bash-static begins with it. For a deleted program the kernel appends " (deleted)" to the link
// target, which has to move from the path into the flag.
INSTANTIATE_TEST_SUITE_P(
    Table, ProcRunningApplicationsNameTest,
    testing::Values(
        NameCase{"fromExecutable", "/usr/lib/firefox-esr/firefox-esr", "GeckoMain", "/usr/lib/firefox-esr/firefox-esr",
                 "firefox-esr", "/usr/lib/firefox-esr/firefox-esr", false},
        NameCase{"executableUnreadable", "", "gnome-shell", "/usr/bin/gnome-shell", "gnome-shell", "", false},
        NameCase{"cutCommandNameCompletedFromTheProgram", "", "gnome-control-c", "/usr/bin/gnome-control-center",
                 "gnome-control-center", "", false},
        NameCase{"shortCommandNameKept", "", "bash", "/usr/bin/bash-static", "bash", "", false},
        NameCase{"renamedProcessKeepsCommandName", "", "Web Content", "/usr/lib/firefox/firefox", "Web Content", "",
                 false},
        NameCase{"deletedExecutable", "/usr/bin/thunderbird (deleted)", "thunderbird", "/usr/bin/thunderbird",
                 "thunderbird", "/usr/bin/thunderbird", true}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(ProcRunningApplicationsTest, LauncherVariableNamesOnlyTheProcessItStarted) {
    // The translated name and the keys of the action group must not replace Name and Icon of the
    // main group.
    const QString entry = fixture.writeDesktopEntry(
        fixture.systemApplications(), u"org.example.Editor.desktop"_s,
        u"[Desktop Entry]\nType=Application\nName=Text Editor\nName[fr]=Éditeur\nIcon=accessories-text-editor\n"
        "Exec=editor %F\n\n[Desktop Action new]\nName=New Window\nIcon=other\n"_s);
    // An entry in a subfolder gets an id with '-' in place of '/': kde/konsole.desktop becomes
    // kde-konsole.desktop.
    fixture.writeDesktopEntry(fixture.systemApplications(), u"kde/konsole.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Konsole\nExec=konsole\n"_s);

    // The file name editor-bin differs from the editor of the Exec line, so the launcher variable
    // is what leads to the entry.
    FixtureProcess editor = process(200, u"/usr/lib/editor/editor-bin"_s);
    editor.environment = {u"HOME=/home/alice"_s, u"GIO_LAUNCHED_DESKTOP_FILE="_s + entry,
                          u"GIO_LAUNCHED_DESKTOP_FILE_PID=200"_s};
    fixture.add(editor);
    // The editor's child inherits the variables: it is not the editor.
    FixtureProcess child = process(201, u"/usr/bin/bash"_s);
    // The copied variable still names pid 200 while this process is 201, and that difference is
    // what rejects the entry.
    child.environment = editor.environment;
    fixture.add(child);
    // Launchers that set no pid.
    FixtureProcess terminal = process(202, u"/usr/bin/konsole-real"_s);
    // With no pid to compare, the file variable is accepted as it is.
    terminal.environment = {u"GIO_LAUNCHED_DESKTOP_FILE="_s + fixture.systemApplications() + u"/kde/konsole.desktop"_s};
    fixture.add(terminal);
    FixtureProcess elsewhere = process(203, u"/opt/tool/tool"_s);
    elsewhere.environment = {u"GIO_LAUNCHED_DESKTOP_FILE=/home/alice/Desktop/tool.desktop"_s};
    fixture.add(elsewhere);

    ProcRunningApplications apps(options());
    const std::optional<RunningApplication> launched = apps.read(200);
    ASSERT_TRUE(launched.has_value());
    EXPECT_EQ(launched->desktopEntryId, u"org.example.Editor.desktop"_s);
    EXPECT_EQ(launched->displayName, u"Text Editor"_s);
    EXPECT_EQ(launched->iconName, u"accessories-text-editor"_s);
    EXPECT_EQ(apps.read(201)->desktopEntryId, std::nullopt);
    EXPECT_EQ(apps.read(202)->desktopEntryId, u"kde-konsole.desktop"_s);
    EXPECT_EQ(apps.read(202)->displayName, u"Konsole"_s);
    // An entry outside the folders keeps its file name as the id, with nothing more known.
    EXPECT_EQ(apps.read(203)->desktopEntryId, u"tool.desktop"_s);
    EXPECT_EQ(apps.read(203)->displayName, std::nullopt);
}

TEST_F(ProcRunningApplicationsTest, ExecLinesNameTheirExecutables) {
    const QString sys = fixture.systemApplications();
    const QString user = fixture.userApplications();
    // The Exec line names the program by its full path, so it can be compared with the process's
    // executable; %U is an argument and plays no part.
    fixture.writeDesktopEntry(sys, u"viewer.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Viewer\nExec=/opt/Viewer/viewer %U\n"_s);
    // A program found on the search path through a link: the link's target is what runs.
    const QString realTool = fixture.writeExecutable(u"opt/tool/tool-real"_s);
    fixture.tree.makeSymlink(u"bin/tool"_s, realTool);
    // env is not the program. Its assignment, its -u option and the X belonging to that option
    // have to be skipped to reach tool, which then leads through bin/tool to tool-real.
    fixture.writeDesktopEntry(sys, u"tool.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Tool\nExec=env GDK_BACKEND=x11 -u X tool --new\n"_s);
    // The file holds \s inside the quotes, which stands for a space, so the program is /opt/My
    // App/run me.
    fixture.writeDesktopEntry(sys, u"spaced.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Spaced\nExec=\"/opt/My App/run\\sme\" %F\n"_s);
    // Process 303 runs sh itself. Matching it to this entry would give each shell the name Shell.
    fixture.writeDesktopEntry(sys, u"shell.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Shell\nExec=sh -c \"exec /opt/x/x\"\n"_s);
    // The same holds for an interpreter: a python3 process may be running some other script.
    fixture.writeDesktopEntry(sys, u"script.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Script\nExec=python3 /opt/s/s.py\n"_s);
    // Process 305 has the file name linked, so a reader that ignored Type would match it.
    fixture.writeDesktopEntry(sys, u"link.desktop"_s, u"[Desktop Entry]\nType=Link\nName=Site\nExec=linked\n"_s);
    // The user's folder comes first: its Hidden entry removes the id, its copy replaces it.
    fixture.writeDesktopEntry(sys, u"old.desktop"_s, u"[Desktop Entry]\nType=Application\nName=Old\nExec=old\n"_s);
    // Hidden=true deletes the id as a whole, so the system copy must not show through and process
    // 306 stays without an entry.
    fixture.writeDesktopEntry(user, u"old.desktop"_s, u"[Desktop Entry]\nType=Application\nHidden=true\n"_s);
    fixture.writeDesktopEntry(sys, u"mail.desktop"_s, u"[Desktop Entry]\nType=Application\nName=Mail\nExec=mail\n"_s);
    fixture.writeDesktopEntry(user, u"mail.desktop"_s, u"[Desktop Entry]\nType=Application\nName=My Mail\nExec=mail\n"_s);
    // Several entries for one program: the shown one wins over an alphabetically earlier helper.
    fixture.writeDesktopEntry(sys, u"a-helper.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\nExec=multi --helper\n"_s);
    // Both entries start multi, and a-helper.desktop sorts first. NoDisplay on the helper is what
    // makes z-main.desktop the better match.
    fixture.writeDesktopEntry(sys, u"z-main.desktop"_s, u"[Desktop Entry]\nType=Application\nName=Main\nExec=multi\n"_s);
    // A program whose only entry is hidden from menus is known, but not a regular application.
    fixture.writeDesktopEntry(sys, u"agent.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Agent\nNoDisplay=true\nExec=agentd\n"_s);

    fixture.add(process(300, u"/opt/Viewer/viewer"_s));
    // The kernel's exe link shows the resolved file, so the process carries the target's path and
    // not bin/tool.
    fixture.add(process(301, realTool));
    fixture.add(process(302, u"/opt/My App/run me"_s));
    fixture.add(process(303, u"/usr/bin/sh"_s));
    fixture.add(process(304, u"/usr/bin/python3.11"_s));
    fixture.add(process(305, u"/usr/bin/linked"_s));
    fixture.add(process(306, u"/usr/bin/old"_s));
    // mail is not in the fixture's search folder, so this process is matched by its file name. The
    // same goes for old, multi and agentd.
    fixture.add(process(307, u"/usr/bin/mail"_s));
    fixture.add(process(308, u"/usr/lib/multi/multi"_s));
    fixture.add(process(309, u"/usr/bin/unknown"_s));
    fixture.add(process(310, u"/usr/bin/agentd"_s));

    ProcRunningApplications apps(options());
    // The results of one list() call are kept by pid, so the checks below do not depend on the
    // order of the list.
    QHash<qint64, std::optional<QString>> ids;
    QHash<qint64, std::optional<QString>> names;
    QHash<qint64, bool> regular;
    for (const RunningApplication& app : apps.list()) {
        ids.insert(app.pid, app.desktopEntryId);
        names.insert(app.pid, app.displayName);
        regular.insert(app.pid, app.regular);
    }
    // Must come before the lookups: QHash's operator[] inserts a default for a missing pid, and an
    // unlisted process would then pass as one without an entry.
    ASSERT_EQ(ids.size(), 11);
    EXPECT_TRUE(regular[300]);
    EXPECT_TRUE(regular[308]);
    // Without a desktop entry a process does not count as a regular application.
    EXPECT_FALSE(regular[309]);
    EXPECT_EQ(ids[310], u"agent.desktop"_s);
    EXPECT_FALSE(regular[310]);
    EXPECT_EQ(ids[300], u"viewer.desktop"_s);
    EXPECT_EQ(ids[301], u"tool.desktop"_s);
    EXPECT_EQ(ids[302], u"spaced.desktop"_s);
    EXPECT_EQ(ids[303], std::nullopt);  // a shell is never taken for the entry that uses it
    EXPECT_EQ(ids[304], std::nullopt);
    EXPECT_EQ(ids[305], std::nullopt);  // not an application entry
    EXPECT_EQ(ids[306], std::nullopt);
    EXPECT_EQ(ids[307], u"mail.desktop"_s);
    EXPECT_EQ(names[307], u"My Mail"_s);
    EXPECT_EQ(ids[308], u"z-main.desktop"_s);
    EXPECT_EQ(ids[309], std::nullopt);
}

TEST_F(ProcRunningApplicationsTest, FlatpakSandboxesAreKnownByTheirAppId) {
    // The program in Exec is flatpak, which is not what runs inside the sandbox, so the entry has
    // to be found through the app id.
    fixture.writeDesktopEntry(fixture.systemApplications(), u"org.gnome.Calculator.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Calculator\nIcon=org.gnome.Calculator\n"
                              "Exec=/usr/bin/flatpak run --branch=stable --command=gnome-calculator "
                              "org.gnome.Calculator\nX-Flatpak=org.gnome.Calculator\n"_s);
    // The host's own calculator: a sandboxed program with the same name is not it.
    fixture.writeDesktopEntry(fixture.systemApplications(), u"gnome-calculator.desktop"_s,
                              u"[Desktop Entry]\nType=Application\nName=Host Calculator\nExec=gnome-calculator\n"_s);

    // Shares its file name with the host calculator's Exec line. The app id must be looked at
    // before the file name, or the host entry would win.
    FixtureProcess sandboxed = process(400, u"/app/bin/gnome-calculator"_s);
    // The id is the name key of the Application group; the other keys and the Instance group must
    // not disturb the reading.
    sandboxed.flatpakInfo = QByteArray("[Application]\nname=org.gnome.Calculator\nruntime=runtime/org.gnome.Platform\n"
                                       "\n[Instance]\ninstance-id=123\n");
    fixture.add(sandboxed);
    FixtureProcess byCgroup = process(401, u"/app/bin/my-app"_s);
    // Without a .flatpak-info file the id comes from the scope's name. The app-flatpak- prefix and
    // the -4567 at the end are dropped, and \x2d is systemd's escape for '-', which gives
    // org.example.my-app.
    byCgroup.cgroup =
        u"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.example.my\\x2dapp-4567.scope"_s;
    fixture.add(byCgroup);
    FixtureProcess notFlatpak = process(402, u"/usr/bin/gnome-calculator"_s);
    // The same kind of scope name, but from another launcher: without the flatpak part it must not
    // yield an app id.
    notFlatpak.cgroup = u"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-gnome\\x2dcalculator-99.scope"_s;
    fixture.add(notFlatpak);

    ProcRunningApplications apps(options());
    const std::optional<RunningApplication> calculator = apps.read(400);
    ASSERT_TRUE(calculator.has_value());
    EXPECT_EQ(calculator->flatpakAppId, u"org.gnome.Calculator"_s);
    EXPECT_EQ(calculator->desktopEntryId, u"org.gnome.Calculator.desktop"_s);
    EXPECT_EQ(calculator->displayName, u"Calculator"_s);
    EXPECT_EQ(calculator->iconName, u"org.gnome.Calculator"_s);

    const std::optional<RunningApplication> other = apps.read(401);
    EXPECT_EQ(other->flatpakAppId, u"org.example.my-app"_s);
    // The app id is known even when no entry belongs to it.
    EXPECT_EQ(other->desktopEntryId, std::nullopt);

    EXPECT_EQ(apps.read(402)->flatpakAppId, std::nullopt);
    // Outside a sandbox the match by file name applies again.
    EXPECT_EQ(apps.read(402)->desktopEntryId, u"gnome-calculator.desktop"_s);
}

TEST_F(ProcRunningApplicationsTest, SandboxFilesThatAreNotRegularAreNotRead) {
    FixtureProcess p = process(410, u"/usr/bin/trap"_s);
    // Also creates the root folder the pipe goes into, and leaves .flatpak-info unwritten so that
    // its name is free.
    fixture.add(p);
    // A pipe would block the reader forever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fixture.tree.path(u"proc/410/root/.flatpak-info"_s)).constData(), 0600), 0);
    // A folder whose name ends in .desktop must be passed over when the entries are collected.
    fixture.tree.makeDir(u"usr/applications/folder.desktop"_s);
    ProcRunningApplications apps(options());
    // The record is still complete enough to be returned; a sandbox file that cannot be used
    // counts as no app id.
    const std::optional<RunningApplication> app = apps.read(410);
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->flatpakAppId, std::nullopt);
}

// Uses fileReadCount() to tell a reused file from a reread one, since the entries alone would look
// the same in both cases.
TEST(RunningApplicationsDesktopEntriesTest, RereadsOnlyChangedFiles) {
    ProcFixture fixture;
    const QString folder = fixture.systemApplications();
    fixture.writeDesktopEntry(folder, u"a.desktop"_s, u"[Desktop Entry]\nType=Application\nName=A\nExec=/opt/a\n"_s);
    fixture.writeDesktopEntry(folder, u"b.desktop"_s, u"[Desktop Entry]\nType=Application\nName=B\nExec=/opt/b\n"_s);
    // No search folders are needed because the Exec lines hold full paths.
    RunningApplicationsDesktopEntries entries({folder}, {});
    entries.refresh();
    EXPECT_EQ(entries.fileReadCount(), 2);
    entries.refresh();
    // Nothing changed between the two refreshes, so the count stays at 2.
    EXPECT_EQ(entries.fileReadCount(), 2);
    ASSERT_TRUE(entries.matchExecutable(u"/opt/a"_s).has_value());

    // Same size, a new time: read again.
    fixture.writeDesktopEntry(folder, u"a.desktop"_s, u"[Desktop Entry]\nType=Application\nName=A\nExec=/opt/c\n"_s);
    // Sets the time an hour back, so it surely differs from the first one even on a coarse clock.
    // It also means that a different time has to count as a change, not just a later one.
    fixture.tree.setModified(u"usr/applications/a.desktop"_s, QDateTime::currentDateTimeUtc().addSecs(-3600));
    fixture.writeDesktopEntry(folder, u"new.desktop"_s, u"[Desktop Entry]\nType=Application\nName=N\nExec=/opt/n\n"_s);
    QFile::remove(folder + u"/b.desktop"_s);
    entries.refresh();
    // Two reads from before plus a.desktop and new.desktop make 4. Noticing that b.desktop is gone
    // costs no read.
    EXPECT_EQ(entries.fileReadCount(), 4);
    // The old path must leave the lookup together with the old content, or /opt/a would still lead
    // to a.desktop.
    EXPECT_FALSE(entries.matchExecutable(u"/opt/a"_s).has_value());
    EXPECT_EQ(entries.matchExecutable(u"/opt/c"_s)->id, u"a.desktop"_s);
    EXPECT_EQ(entries.matchExecutable(u"/opt/n"_s)->name, u"N"_s);
    // A removed file has to disappear from the lookup by id as well as from the one by executable.
    EXPECT_FALSE(entries.byId(u"b.desktop"_s).has_value());
    EXPECT_FALSE(entries.matchExecutable(u"/opt/b"_s).has_value());
}

namespace {

// One row of the splitting table: the Exec value as it stands in the file and the words expected
// from it.
struct ExecCase {
    const char* name;
    const char* exec;
    QStringList words;
};

class RunningApplicationsExecTest : public testing::TestWithParam<ExecCase> {};

// The case's name, not its bytes, in failure messages.
void PrintTo(const ExecCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// The words are compared as split: field codes such as %U are kept, and dropping them is not the
// splitter's work.
TEST_P(RunningApplicationsExecTest, SplitsLikeTheDesktopEntryRules) {
    EXPECT_EQ(RunningApplicationsDesktopEntries::splitExec(QString::fromUtf8(GetParam().exec)), GetParam().words);
}

// Two layers of escapes are undone in order, first those of the file's strings, then those inside
// quotes. In the file the text is "\\$HOME"; the first layer makes it "\$HOME", the second $HOME.
// Since \s turns into a space before the splitting, /opt/a\sb becomes two words, while the quoted
// form stays one. A pair of quotes with nothing between them still counts as a word.
INSTANTIATE_TEST_SUITE_P(
    Table, RunningApplicationsExecTest,
    testing::Values(ExecCase{"empty", "", {}}, ExecCase{"plain", "gedit %U", {u"gedit"_s, u"%U"_s}},
                    ExecCase{"extraBlanks", "  a \t b  ", {u"a"_s, u"b"_s}},
                    ExecCase{"quotedSpaces", "\"/opt/My App/app\" --x", {u"/opt/My App/app"_s, u"--x"_s}},
                    ExecCase{"escapedQuoteInQuotes", "sh -c \"echo \\\\\"hi\\\\\"\"", {u"sh"_s, u"-c"_s, u"echo \"hi\""_s}},
                    ExecCase{"escapedSpaceSplitsOutsideQuotes", "/opt/a\\sb", {u"/opt/a"_s, u"b"_s}},
                    ExecCase{"escapedSpaceInQuotes", "\"/opt/a\\sb\"", {u"/opt/a b"_s}},
                    ExecCase{"emptyQuotedWord", "app \"\" x", {u"app"_s, QString(), u"x"_s}},
                    ExecCase{"dollarInQuotes", "\"\\\\$HOME\"", {u"$HOME"_s}}),
    [](const testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

namespace {

// One row of the signal table: the request, what changes before it, the sender's answer and the
// three results to check.
struct SignalCase {
    const char* name;
    bool forced;
    // What happens to the process (or the record) between the listing and the signal.
    enum Change { none, newStartTime, newOwner, removed, zombie, recordOfOtherUser, pidZero, pidOne } change;
    int senderError;
    // The outcome reported to the caller. It is separate from signalSent because a signal can be
    // tried and still fail.
    RunningApplicationSignalResult expected;
    bool signalSent;
    // What isRunning() says afterwards for the same record, which may itself have been altered by
    // the change.
    bool stillRunning;
};

// Gives each row its own /proc tree and its own empty list of sent signals.
class ProcRunningApplicationsSignalTest : public ProcRunningApplicationsTest,
                                          public testing::WithParamInterface<SignalCase> {};

// The case's name, not its bytes, in failure messages.
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST_P(ProcRunningApplicationsSignalTest, SignalsOnlyTheListedProcess) {
    const SignalCase& c = GetParam();
    FixtureProcess p = process(500, u"/usr/bin/app"_s);
    fixture.add(p);
    ProcRunningApplications apps(options());
    // The record is taken before the change, like a list shown to a user who picks an application
    // some time later.
    std::optional<RunningApplication> app = apps.read(500);
    ASSERT_TRUE(app.has_value());

    // Some changes rewrite the fixture's files, as if the system had moved on. The last three
    // alter the record instead, as if the caller had passed a wrong one.
    switch (c.change) {
        case SignalCase::none: break;
        // The start time goes from 5000 to 5001 under the same pid, and one tick is enough to make
        // it another process.
        case SignalCase::newStartTime: p.startTime += 1; fixture.rewriteStat(p); break;
        case SignalCase::newOwner: p.uid = 0; fixture.rewriteStat(p); break;
        case SignalCase::removed: fixture.remove(500); break;
        case SignalCase::zombie: p.state = 'Z'; fixture.rewriteStat(p); break;
        case SignalCase::recordOfOtherUser: app->uid = 0; break;
        case SignalCase::pidZero: app->pid = 0; break;
        case SignalCase::pidOne: app->pid = 1; break;
    }
    // Works although the applications object already exists, because the sender looks at this
    // member when it is called.
    senderError = c.senderError;
    const RunningApplicationSignalResult result = c.forced ? apps.forceTerminate(*app) : apps.terminate(*app);
    EXPECT_EQ(result, c.expected);
    if (c.signalSent) {
        // Exactly one signal is expected, to the listed pid: an ordinary request must not turn
        // into SIGKILL or be repeated.
        EXPECT_EQ(sent, (QList<SentSignal>{{500, c.forced ? SIGKILL : SIGTERM}}));
    } else {
        EXPECT_TRUE(sent.isEmpty());
    }
    // The sender merely records, so the fixture process lives on after a delivered signal, even a
    // forced one.
    EXPECT_EQ(apps.isRunning(*app), c.stillRunning);
}

// Rows without a sent signal are refused by the checks that come before the sender. With ESRCH the
// checks passed and the process vanished just before the signal, so the result is gone although
// the fixture files still say running. Pid 0 would make kill() reach the caller's whole process
// group and pid 1 is init, so both fail before the sender is asked.
INSTANTIATE_TEST_SUITE_P(
    Table, ProcRunningApplicationsSignalTest,
    testing::Values(
        SignalCase{"terminate", false, SignalCase::none, 0, RunningApplicationSignalResult::delivered, true, true},
        SignalCase{"forceTerminate", true, SignalCase::none, 0, RunningApplicationSignalResult::delivered, true, true},
        SignalCase{"pidReusedLater", false, SignalCase::newStartTime, 0, RunningApplicationSignalResult::replaced, false,
                   false},
        SignalCase{"pidReusedLaterForced", true, SignalCase::newStartTime, 0, RunningApplicationSignalResult::replaced,
                   false, false},
        SignalCase{"pidReusedByAnotherUser", false, SignalCase::newOwner, 0, RunningApplicationSignalResult::replaced,
                   false, false},
        SignalCase{"processEnded", false, SignalCase::removed, 0, RunningApplicationSignalResult::gone, false, false},
        SignalCase{"processIsAZombie", true, SignalCase::zombie, 0, RunningApplicationSignalResult::gone, false, false},
        SignalCase{"endedBeforeTheSignal", false, SignalCase::none, ESRCH, RunningApplicationSignalResult::gone, true,
                   true},
        SignalCase{"systemRefuses", false, SignalCase::none, EPERM, RunningApplicationSignalResult::notPermitted, true,
                   true},
        SignalCase{"otherError", false, SignalCase::none, EINVAL, RunningApplicationSignalResult::failed, true, true},
        SignalCase{"recordOfAnotherUser", true, SignalCase::recordOfOtherUser, 0,
                   RunningApplicationSignalResult::notPermitted, false, false},
        SignalCase{"pidZeroWouldSignalTheGroup", true, SignalCase::pidZero, 0, RunningApplicationSignalResult::failed,
                   false, false},
        SignalCase{"pidOneIsInit", true, SignalCase::pidOne, 0, RunningApplicationSignalResult::failed, false, false}),
    [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(RunningApplicationsFindTest, FindsByDesktopIdExecutableAndName) {
    ProcFixture fixture;
    const QString realTool = fixture.writeExecutable(u"opt/tool/bin/tool-real"_s);
    // Leads to the same file as the tool record's path, so a search by the link has to resolve it
    // first.
    const QString link = fixture.tree.makeSymlink(u"bin/tool"_s, realTool);

    RunningApplication calculator;
    calculator.pid = 10;
    calculator.name = u"gnome-calculator"_s;
    calculator.commandName = u"gnome-calculato"_s;
    calculator.executablePath = u"/app/bin/gnome-calculator"_s;
    // There is no desktop entry id on this record, so a search by desktop id has to use the app
    // id.
    calculator.flatpakAppId = u"org.gnome.Calculator"_s;
    RunningApplication editor;
    editor.pid = 11;
    editor.name = u"editor-bin"_s;
    editor.commandName = u"editor-bin"_s;
    editor.executablePath = u"/usr/lib/editor/editor-bin"_s;
    editor.desktopEntryId = u"org.example.Editor.desktop"_s;
    editor.displayName = u"Text Editor"_s;
    RunningApplication tool;
    tool.pid = 12;
    tool.name = u"tool-real"_s;
    tool.commandName = u"tool"_s;
    tool.executablePath = realTool;
    // Stands for a process whose exe link cannot be read: its executablePath stays empty.
    RunningApplication unreadable;
    unreadable.pid = 13;
    unreadable.name = u"tool"_s;
    unreadable.commandName = u"tool"_s;

    FakeRunningApplications apps;
    // The records come straight from the test, so the searches are checked without a /proc tree.
    apps.setApplications({calculator, editor, tool, unreadable});
    const auto pids = [](const QList<RunningApplication>& found) { return pidsOf(found); };

    EXPECT_EQ(pids(apps.findByDesktopId(u"org.example.Editor.desktop"_s)), QList<qint64>{11});
    // The .desktop ending may be left out, for an entry id as well as for a Flatpak app id.
    EXPECT_EQ(pids(apps.findByDesktopId(u"org.example.Editor"_s)), QList<qint64>{11});
    EXPECT_EQ(pids(apps.findByDesktopId(u"org.gnome.Calculator"_s)), QList<qint64>{10});
    EXPECT_EQ(pids(apps.findByDesktopId(u"org.gnome.Calculator.desktop"_s)), QList<qint64>{10});
    // Part of an id is no match, although org.example.Editor begins with it.
    EXPECT_TRUE(apps.findByDesktopId(u"org.example"_s).isEmpty());
    EXPECT_TRUE(apps.findByDesktopId(QString()).isEmpty());

    EXPECT_EQ(pids(apps.findByExecutable(link)), QList<qint64>{12});  // through the link
    // The path is cleaned before it is compared, so the detour through .. makes no difference.
    EXPECT_EQ(pids(apps.findByExecutable(u"/usr/lib/editor/../editor/editor-bin"_s)), QList<qint64>{11});
    EXPECT_TRUE(apps.findByExecutable(QString()).isEmpty());  // the unreadable one is never matched by nothing

    // The program lies one folder deeper, in opt/tool/bin, and still counts as being in opt/tool.
    EXPECT_EQ(pids(apps.findByExecutableIn(fixture.tree.path(u"opt/tool"_s))), QList<qint64>{12});
    // A slash at the end changes nothing.
    EXPECT_EQ(pids(apps.findByExecutableIn(u"/usr/lib/editor/"_s)), QList<qint64>{11});
    EXPECT_TRUE(apps.findByExecutableIn(u"/usr/lib/edit"_s).isEmpty());  // a name prefix is not a folder
    // Every absolute path lies below the root folder, so a search there would return nearly
    // everything and gives nothing instead.
    EXPECT_TRUE(apps.findByExecutableIn(u"/"_s).isEmpty());
    // Cleaned, this path is the root folder too, so the refusal has to come after the cleaning.
    EXPECT_TRUE(apps.findByExecutableIn(u"/usr/.."_s).isEmpty());

    // Matches the display name whatever the case of the letters.
    EXPECT_EQ(pids(apps.findByName(u"TEXT editor"_s)), QList<qint64>{11});
    // Process 12 is found by its command name, since its name is tool-real.
    EXPECT_EQ(pids(apps.findByName(u"tool"_s)), (QList<qint64>{12, 13}));
    // The cut command name works as a search term too, but it has to be given whole, as the next
    // check shows.
    EXPECT_EQ(pids(apps.findByName(u"gnome-calculato"_s)), QList<qint64>{10});
    EXPECT_TRUE(apps.findByName(u"calc"_s).isEmpty());
}

// Pins down how the fake behaves, because tests that use it rely on it answering like the real
// reader: delivered, gone or replaced.
TEST(FakeRunningApplicationsTest, RecordsSignalsAndEndsProcesses) {
    RunningApplication stubborn;
    stubborn.pid = 20;
    stubborn.startTime = 7;
    RunningApplication polite;
    polite.pid = 21;
    polite.startTime = 8;
    FakeRunningApplications apps;
    apps.setApplications({stubborn, polite});
    // From here on an ordinary request to pid 20 is delivered but does not end it.
    apps.setIgnoresTerminate(20);

    EXPECT_EQ(apps.terminate(polite), RunningApplicationSignalResult::delivered);
    EXPECT_FALSE(apps.isRunning(polite));
    EXPECT_EQ(apps.terminate(polite), RunningApplicationSignalResult::gone);
    EXPECT_EQ(apps.terminate(stubborn), RunningApplicationSignalResult::delivered);
    EXPECT_TRUE(apps.isRunning(stubborn));
    RunningApplication recycled = stubborn;
    // Pid 20 is listed with start time 7, so this record means another process and must leave the
    // listed one alone.
    recycled.startTime = 99;
    EXPECT_EQ(apps.forceTerminate(recycled), RunningApplicationSignalResult::replaced);
    EXPECT_EQ(apps.forceTerminate(stubborn), RunningApplicationSignalResult::delivered);
    // The forced request ends even the process that ignores the ordinary one.
    EXPECT_TRUE(apps.list().isEmpty());
    using Call = FakeRunningApplications::SignalCall;
    // Each call holds pid, start time and whether it was forced. Requests that were refused are
    // recorded as well: the second one to pid 21 and the one with start time 99.
    EXPECT_EQ(apps.signalCalls(),
              (QList<Call>{{21, 8, false}, {21, 8, false}, {20, 7, false}, {20, 99, true}, {20, 7, true}}));
}

TEST(RunningApplicationsCurrentTest, ReplacedAndRestored) {
    auto fake = std::make_shared<FakeRunningApplications>();
    // Must be undone before the test ends, or later tests in this program would get the fake.
    RunningApplications::setCurrent(fake);
    EXPECT_EQ(RunningApplications::current(), fake);
    // A null pointer does not leave the current instance empty but brings back the reader of
    // /proc.
    RunningApplications::setCurrent(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ProcRunningApplications>(RunningApplications::current()), nullptr);
}
