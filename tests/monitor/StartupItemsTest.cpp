// The startup-items audit: its rules, the macOS readings, and the Linux audit and switching on a
// fixture home.
#include "Velmoras/monitor/engine/StartupItemsAuditor.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// One row of the rule table. An empty memoryMB means that no process was found, and an empty
// reason means that no verdict is expected, in which case severity and kind are not compared.
struct VerdictCase {
    const char* name;
    QString path;
    bool exists;
    bool orphaned;
    std::optional<qint64> memoryMB;
    std::optional<QString> reason;
    ZombieAppSeverity severity;
    StartupReasonKind kind = StartupReasonKind::registered;  // what the screen writes the reason from
};

class StartupVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(StartupVerdictTest, RuleTable) {
    const VerdictCase& c = GetParam();
    std::optional<StartupProcess> process;
    // The processor share is fixed at 3.0, which is where the "CPU 3.0%" in the expected text of
    // the 81 MB row comes from.
    if (c.memoryMB) process = StartupProcess{1, u"x"_s, *c.memoryMB, 3.0};
    const auto verdict = startupVerdict(c.path, c.exists, c.orphaned, process);
    // Must be an ASSERT: with a reason on one side only, the comparisons below would read an empty
    // optional.
    ASSERT_EQ(verdict.has_value(), c.reason.has_value());
    if (!verdict) return;
    EXPECT_EQ(verdict->reason, *c.reason);
    EXPECT_EQ(verdict->severity, c.severity);
    EXPECT_EQ(verdict->kind, c.kind);
}

// The rules are tried in order. A missing executable wins over everything, even for a row that is
// also orphaned and has 300 MB in use; an orphan comes next; then memory decides. Both limits are
// exclusive: 20 MB is still plainly registered, 21 to 80 MB is a background process of low
// severity, and 81 MB is the first heavy one at medium. Without a process and without a problem
// there is no verdict at all.
INSTANTIATE_TEST_SUITE_P(
    Rules, StartupVerdictTest,
    ::testing::Values(
        VerdictCase{"missing_unnamed", {}, false, false, {}, u"Executable introuvable sur disque : non spécifié"_s, ZombieAppSeverity::high,
                    StartupReasonKind::missingExecutable},
        VerdictCase{"missing_even_when_running", u"/opt/x/agent"_s, false, true, 300,
                    u"Executable introuvable sur disque : /opt/x/agent"_s, ZombieAppSeverity::high,
                    StartupReasonKind::missingExecutable},
        VerdictCase{"orphaned", u"/bin/x"_s, true, true, {}, u"Agent de démarrage sans application correspondante installée"_s,
                    ZombieAppSeverity::high, StartupReasonKind::orphaned},
        VerdictCase{"fine_and_idle_not_listed", u"/bin/x"_s, true, false, {}, std::nullopt, ZombieAppSeverity::low},
        VerdictCase{"mb20", u"/bin/x"_s, true, false, 20, u"Enregistré au démarrage"_s, ZombieAppSeverity::low},
        VerdictCase{"mb21", u"/bin/x"_s, true, false, 21, u"Processus actif en arrière-plan (21 MB RAM)"_s, ZombieAppSeverity::low,
                    StartupReasonKind::backgroundProcess},
        VerdictCase{"mb80", u"/bin/x"_s, true, false, 80, u"Processus actif en arrière-plan (80 MB RAM)"_s, ZombieAppSeverity::low,
                    StartupReasonKind::backgroundProcess},
        VerdictCase{"mb81", u"/bin/x"_s, true, false, 81, u"Processus actif consommant 81 MB RAM (CPU 3.0%)"_s,
                    ZombieAppSeverity::medium, StartupReasonKind::heavyProcess}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupOrphanTest, VendorPrefixIsAPlainTextPrefix) {
    const QSet<QString> installed{u"com.vendor.tool.pro"_s, u"org.samplesoft.editor"_s};
    EXPECT_EQ(startupVendorPrefix(u"com.vendor.tool.daemon"_s), u"com.vendor.tool"_s);
    // The prefix com.vendor.tool begins the installed com.vendor.tool.pro, so the daemon counts as
    // belonging to an application that is there.
    EXPECT_FALSE(isOrphanedStartupLabel(u"com.vendor.tool.daemon"_s, installed));
    EXPECT_FALSE(isOrphanedStartupLabel(u"org.sample"_s, installed)) << "org.sample is a prefix of org.samplesoft";
    // No installed identifier begins with this label's vendor prefix, and the label looks like an
    // identifier, so it is an orphan. The two labels below are spared for their form: one has no
    // dot, the other is a path.
    EXPECT_TRUE(isOrphanedStartupLabel(u"com.gone.helper.agent"_s, installed));
    EXPECT_FALSE(isOrphanedStartupLabel(u"plainagent"_s, installed)) << "no dot: not an identifier";
    EXPECT_FALSE(isOrphanedStartupLabel(u"/usr/bin/x.y"_s, installed));
    // The whole leading "com.apple" is needed; a label that merely begins with "apple" goes
    // through the rules like any other.
    EXPECT_TRUE(isSkippedStartupLabel(u"com.apple.updater"_s));
    EXPECT_FALSE(isSkippedStartupLabel(u"apple.updater"_s));
}

// Six candidates go in and four come out. The two orphans are high and lead, the one with 300 MB
// before the one without a process; busy is medium, so it follows although it uses as much memory;
// light is low at 50 MB.
TEST(StartupAuditRulesTest, SortsBySeverityThenMemoryAndKeepsTheFoundOrderOfTies) {
    QList<StartupCandidate> candidates;
    const auto add = [&](const QString& label, const QString& exe, bool exists) {
        StartupCandidate c;
        c.label = label;
        c.executablePath = exe;
        c.executableExists = exists;
        candidates.append(c);
    };
    // Written in mixed case on purpose: the skip rule ignores case, and it applies even though the
    // executable is missing, which would otherwise be a high verdict.
    add(u"COM.Apple.Updater"_s, {}, false);         // skipped whatever it is
    add(u"com.gone.first"_s, u"/bin/a"_s, true);   // orphaned, no process
    add(u"busy"_s, u"/bin/heavy"_s, true);          // medium, 300 MB
    add(u"com.gone.second"_s, u"/bin/b"_s, true);  // orphaned, 300 MB
    add(u"light"_s, u"/bin/light"_s, true);         // low
    add(u"idle"_s, u"/bin/idle"_s, true);           // not running: not listed
    // The table is keyed by the lower-case file name of the program, which is how /bin/heavy finds
    // the entry "heavy".
    const StartupProcessTable processes{{u"heavy"_s, {11, u"heavy"_s, 300, 1.5}}, {u"b"_s, {12, u"b"_s, 300, 0}},
                                        {u"light"_s, {13, u"light"_s, 50, 0}}};
    QList<qint64> counted;
    // The empty set stands for no installed applications, so both dotted com.gone labels become
    // orphans, while names without a dot cannot.
    const QList<StartupItem> items = auditStartupCandidates(candidates, {}, processes, [&](qint64 pid) -> std::optional<qint64> {
        counted.append(pid);
        return 7;
    });
    QStringList labels;
    for (const StartupItem& i : items) labels.append(i.entry.label);
    EXPECT_EQ(labels, (QStringList{u"com.gone.second"_s, u"com.gone.first"_s, u"busy"_s, u"light"_s}));
    EXPECT_EQ(items[0].entry.memoryMB, 300);
    EXPECT_EQ(items[0].entry.openFileCount, 7);
    EXPECT_FALSE(items[1].entry.memoryMB.has_value());
    EXPECT_FALSE(items[1].entry.openFileCount.has_value()) << "no process, no count";
    // Open files are counted for pids 11, 12 and 13 only: a candidate without a process never
    // reaches the callback.
    EXPECT_EQ(counted.size(), 3);
}

// The command is the last column and may hold spaces, so it runs to the end of the line, and its
// file name in lower case becomes the key. Resident size arrives in kilobytes: 20480 / 1024 = 20
// MB. A line whose figures do not parse, such as the one with "x" for its processor share, is left
// out.
TEST(StartupMacReadingsTest, PsTableAndLsofCount) {
    const StartupProcessTable table = parsePsProcessTable(
        u"  PID    RSS  %CPU COMM\n  12  20480   1.5 /Applications/Google Chrome.app/Contents/MacOS/Google Chrome Helper\n"
        u" bad line here\n 13 1024 x /bin/x\n  40  2048   0.0 /usr/sbin/Agent\n  41  4096   2.0 /opt/agent\n"_s);
    ASSERT_TRUE(table.contains(u"google chrome helper"_s));
    EXPECT_EQ(table.value(u"google chrome helper"_s).memoryMB, 20);
    EXPECT_DOUBLE_EQ(table.value(u"google chrome helper"_s).cpuPercent, 1.5);
    EXPECT_FALSE(table.contains(u"x"_s));
    // "Agent" and "agent" fold to the same key, so the table can hold only one of them.
    EXPECT_EQ(table.value(u"agent"_s).pid, 41) << "a later line of the same name wins";
    // Only lines that begin with n are names: "n/", "n/tmp/a" and "nx" make three, while the
    // process line and the two descriptor lines are not counted.
    EXPECT_EQ(countLsofNameLines(u"p12\nfcwd\nn/\nf3\nn/tmp/a\nnx\n"_s), 3);
}

// Covers the program alone, as opposed to the full command line that the later CommandCase rows
// check.
struct ExecCase {
    const char* name;
    QString exec;
    QString program;
};
class DesktopExecTest : public ::testing::TestWithParam<ExecCase> {};
TEST_P(DesktopExecTest, Program) { EXPECT_EQ(desktopExecProgram(GetParam().exec), GetParam().program); }
// The program is the first word left once quotes are undone and words that are not a program are
// passed over: env together with its NAME=value words, and a field code such as %k. In the third
// row that skips three words and yields /usr/bin/tool. A line of blanks gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Exec, DesktopExecTest,
    ::testing::Values(ExecCase{"bare", u"nm-applet --indicator"_s, u"nm-applet"_s},
                      ExecCase{"quoted_with_space", u"\"/opt/My App/run\" %U"_s, u"/opt/My App/run"_s},
                      ExecCase{"env_prefix", u"env LANG=C GDK_BACKEND=x11 /usr/bin/tool %f"_s, u"/usr/bin/tool"_s},
                      ExecCase{"field_code_first", u"%k /usr/bin/x"_s, u"/usr/bin/x"_s},
                      ExecCase{"escaped_quote", u"\"/opt/a\\\"b\" -x"_s, u"/opt/a\"b"_s},
                      ExecCase{"empty", u"   "_s, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// The command line a desktop launcher gives an entry's process.
struct CommandCase {
    const char* name;
    QString exec;
    // Every word the process should receive, the program's own name included, since this list is
    // later compared with what /proc shows.
    QStringList commandLine;
};
class DesktopCommandTest : public ::testing::TestWithParam<CommandCase> {};
TEST_P(DesktopCommandTest, AsTheLauncherRunsIt) { EXPECT_EQ(desktopExecCommand(GetParam().exec).commandLine, GetParam().commandLine); }
// A field code standing alone disappears with its word, but inside a word only the code goes, so
// "--open=%f" leaves "--open=". An empty quoted word is a real argument and stays. Unescaping runs
// twice: four backslashes in the file become two by the string rules and one by the quoting rules,
// and "\t" has turned into a blank by the time words are split, giving x and y. After env, the
// option -u also takes its value, so GTK_THEME is not mistaken for the program.
INSTANTIATE_TEST_SUITE_P(
    Exec, DesktopCommandTest,
    ::testing::Values(
        CommandCase{"plain", u"sleep 3600"_s, {u"sleep"_s, u"3600"_s}},
        CommandCase{"file_codes_out", u"viewer --new %U"_s, {u"viewer"_s, u"--new"_s}},
        CommandCase{"icon_name_and_location_out", u"tray %i %c %k --x"_s, {u"tray"_s, u"--x"_s}},
        CommandCase{"code_inside_a_word", u"tool --open=%f"_s, {u"tool"_s, u"--open="_s}},
        CommandCase{"percent_kept_once", u"sh -c \"echo 100%%; sleep 5\" %F"_s, {u"sh"_s, u"-c"_s, u"echo 100%; sleep 5"_s}},
        CommandCase{"a_lone_percent_pair_is_a_word", u"printf %%"_s, {u"printf"_s, u"%"_s}},
        CommandCase{"empty_quoted_word_kept", u"\"/opt/My App/run\" \"\" %u"_s, {u"/opt/My App/run"_s, QString()}},
        // In the file: "/opt/a\\\\b" x\ty (the string escapes first, then the quoting).
        CommandCase{"string_escapes_then_quoting", u"\"/opt/a\\\\\\\\b\" x\\ty"_s, {u"/opt/a\\b"_s, u"x"_s, u"y"_s}},
        CommandCase{"env_wrapper_gives_its_program", u"env LANG=C -u GTK_THEME sleep 9 %f"_s, {u"sleep"_s, u"9"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptInterpreterTest, TheHashBangLine) {
    EXPECT_EQ(interpreterLineOf("#!/bin/sh\necho\n"), QStringList{u"/bin/sh"_s});
    // Blanks after "#!" are skipped and the first word is the interpreter.
    EXPECT_EQ(interpreterLineOf("#! /usr/bin/python3 -u -X dev\n"), (QStringList{u"/usr/bin/python3"_s, u"-u -X dev"_s}))
        << "the rest of the line is one argument, as the kernel passes it";
    // Without a final line feed the line simply ends with the data.
    EXPECT_EQ(interpreterLineOf("#!/usr/bin/env python3"), (QStringList{u"/usr/bin/env"_s, u"python3"_s}));
    // The literal is split in two because a hex escape takes as many hex digits as follow it, and
    // the E of ELF would be one of them.
    EXPECT_TRUE(interpreterLineOf("\x7f" "ELF\x02\x01").isEmpty());
    // A hash-bang with nothing behind it names no interpreter, and the result is empty like that
    // of a binary.
    EXPECT_TRUE(interpreterLineOf("#!\n").isEmpty());
}

TEST(UnitFileTest, ExecStartProgramAndUnitNames) {
    // Only the key inside [Service] counts, so /nope under [Unit] is ignored, and the prefix
    // characters "-@" are not part of the path.
    EXPECT_EQ(unitExecProgram("[Unit]\nExecStart=/nope\n[Service]\nType=simple\nExecStart=-@/usr/bin/agent agent --x\n"),
              u"/usr/bin/agent"_s);
    EXPECT_EQ(unitExecProgram("[Service]\nExecStart=\n"), QString());
    const StartupCommand named = unitExecCommand("[Service]\nExecStart=-@/usr/bin/agent agent-daemon --x\n");
    EXPECT_EQ(named.program, u"/usr/bin/agent"_s);
    // So the program and the first word of the command line can differ: the file run is
    // /usr/bin/agent, but the process calls itself agent-daemon.
    EXPECT_EQ(named.commandLine, (QStringList{u"agent-daemon"_s, u"--x"_s})) << "with @ the second word is the process's first";
    EXPECT_EQ(unitExecCommand("[Service]\nExecStart=/usr/bin/agent \"a b\"\n").commandLine,
              (QStringList{u"/usr/bin/agent"_s, u"a b"_s}));
    // The name ends up as an argument to systemctl, so the form is strict: the .service suffix is
    // required, "@" and "-" are allowed inside, and a path, a leading dash, a blank, a semicolon
    // or another suffix is refused.
    EXPECT_TRUE(isValidUnitName(u"foo.service"_s));
    EXPECT_TRUE(isValidUnitName(u"foo@bar-1.service"_s));
    for (const QString& bad : {u"../x.service"_s, u"-x.service"_s, u"a b.service"_s, u"a;rm.service"_s, u"x.socket"_s, u"x"_s})
        EXPECT_FALSE(isValidUnitName(bad)) << bad.toStdString();
}

// A home with its own and the system's autostart entries, unit folders and a /proc.
class LinuxStartupAuditTest : public ::testing::Test {
protected:
    FixtureTree tree;
    // Stands in for the settings that remember which user units were switched off. The auditor
    // reads and writes it only through the callbacks given in auditor().
    QStringList recordedUnits;
    // Every command the auditor asks to run, program first and arguments after it. Nothing is
    // executed, so the fixture files change only where a test does so itself.
    QList<QStringList> commands;
    // Exit code given to the auditor's commands; any value but 0 also comes with an error text.
    int commandExit = 0;

    // Builds one tree that every test of the fixture starts from. Entries are told apart by file
    // name and each stands for one rule, so an added file must not reuse a name unless it is meant
    // to replace the other, as mine.desktop does.
    void SetUp() override {
        tree.writeFile(u"bin/tray-tool"_s, "#!/bin/sh\n");
        tree.writeFile(u"bin/heavy-sync"_s, "#!/bin/sh\n");
        tree.writeFile(u"bin/systemctl"_s, "#!/bin/sh\n");
        // The mode matters because bare names are looked up in this folder as in PATH, where a
        // file has to be executable to be a program.
        tree.setPermissions(u"bin/tray-tool"_s, 0755);
        tree.setPermissions(u"bin/heavy-sync"_s, 0755);
        tree.setPermissions(u"bin/systemctl"_s, 0755);
        // The user's own entries: a program gone from the disk, and one of a vendor no longer installed.
        tree.writeFile(u"home/.config/autostart/gone.desktop"_s, "[Desktop Entry]\nType=Application\nExec=missing-tool --x\n");
        // None of the applications installed in this tree shares the com.oldvendor prefix, while
        // its program does exist; that leaves orphaned as the only reason to list it as high.
        tree.writeFile(u"home/.config/autostart/com.oldvendor.Helper.desktop"_s, "[Desktop Entry]\nExec=tray-tool\n");
        tree.writeFile(u"home/.config/autostart/mine.desktop"_s, "[Desktop Entry]\nName=Mine\nHidden=false\nExec=tray-tool\n");
        // The system's: one running with 120 MB, one replaced by a user entry, one hidden by its package.
        tree.writeFile(u"etc/xdg/autostart/org.example.Sync.desktop"_s,
                       "[Desktop Entry]\nName=Sync\nTryExec=heavy-sync\nExec=env FOO=1 heavy-sync %U\n");
        // Points to a program that does not exist, so if this copy were ever used instead of the
        // user's, the item would show up as a missing executable.
        tree.writeFile(u"etc/xdg/autostart/mine.desktop"_s, "[Desktop Entry]\nExec=/nonexistent\n");
        tree.writeFile(u"etc/xdg/autostart/off.desktop"_s, "[Desktop Entry]\nExec=/nonexistent\nX-GNOME-Autostart-enabled=false\n");
        // Entries this GNOME session does not start, and one it does.
        tree.writeFile(u"etc/xdg/autostart/kde-only.desktop"_s, "[Desktop Entry]\nExec=tray-tool\nOnlyShowIn=KDE;\n");
        tree.writeFile(u"etc/xdg/autostart/not-gnome.desktop"_s, "[Desktop Entry]\nExec=tray-tool\nNotShowIn=GNOME;\n");
        // OnlyShowIn does match this session; the entry is kept out by the systemd key alone.
        tree.writeFile(u"etc/xdg/autostart/under-systemd.desktop"_s,
                       "[Desktop Entry]\nExec=tray-tool\nOnlyShowIn=GNOME;\nX-GNOME-HiddenUnderSystemd=true\n");
        tree.writeFile(u"etc/xdg/autostart/gnome-too.desktop"_s, "[Desktop Entry]\nExec=tray-tool\nOnlyShowIn=XFCE;GNOME;\n");
        tree.writeFile(u"share/applications/org.example.Editor.desktop"_s, "[Desktop Entry]\nExec=x\n");
        // A user unit, enabled; a global one.
        tree.writeFile(u"home/.config/systemd/user/backup.service"_s, "[Service]\nExecStart=/nonexistent/backup\n");
        // A link in a target's wants folder is how systemd records that a unit is enabled; the
        // unit file by itself does not start anything.
        tree.makeSymlink(u"home/.config/systemd/user/default.target.wants/backup.service"_s, u"../backup.service"_s);
        // The same layout in the folder shared by all users. Its unit is listed, but cannot be
        // toggled.
        tree.writeFile(u"etc/systemd/user/shared.service"_s, "[Service]\nExecStart=/nonexistent/shared\n");
        tree.makeSymlink(u"etc/systemd/user/default.target.wants/shared.service"_s, u"../shared.service"_s);
        // A user unit whose program is there and is not running; a system unit likewise.
        tree.writeFile(u"bin/notes-daemon"_s, "#!/bin/sh\n");
        tree.setPermissions(u"bin/notes-daemon"_s, 0755);
        tree.writeFile(u"home/.config/systemd/user/notes.service"_s,
                       "[Service]\nExecStart=" + tree.path(u"bin/notes-daemon"_s).toUtf8() + " --quiet\n");
        tree.makeSymlink(u"home/.config/systemd/user/default.target.wants/notes.service"_s, u"../notes.service"_s);
        // Uses the same existing program as notes.service, so the only difference between the two
        // is that this one is a system unit.
        tree.writeFile(u"etc/systemd/system/printing.service"_s, "[Service]\nExecStart=" + tree.path(u"bin/notes-daemon"_s).toUtf8() + "\n");
        tree.makeSymlink(u"etc/systemd/system/multi-user.target.wants/printing.service"_s, u"../printing.service"_s);
        // /proc: heavy-sync runs with 120 MB; an unrelated program of the same name, and
        // another user's tray-tool, run as well.
        tree.writeFile(u"proc/uptime"_s, "1000.00 500.00\n");
        // 122880 kB / 1024 = 120 MB, above the 80 MB limit, so the Sync entry comes out as medium.
        process(321, "heavy-sync", tree.path(u"bin/heavy-sync"_s), 1000, 122880);
        // The open-file count is the number of entries in fd, two here.
        tree.writeFile(u"proc/321/fd/0"_s);
        tree.writeFile(u"proc/321/fd/1"_s);
        tree.writeFile(u"other/tray-tool"_s, "x");
        // The file name and the user are right but the executable is another one; pid 401 below
        // has the right executable and the wrong user. Both use 500 MB, so a wrong match would
        // show at once in the figures.
        process(400, "tray-tool", tree.path(u"other/tray-tool"_s), 1000, 512000);
        process(401, "tray-tool", tree.path(u"bin/tray-tool"_s), 1001, 512000);
    }
    // Writes the files under /proc that the audit reads for one process. User and system time are
    // 500 ticks each, which at the usual 100 ticks a second makes 10 s, and the start time is 0,
    // so with an uptime of 1000 s the share is 1 %. The resident size goes in as kilobytes, and a
    // cgroup file is written only when one is given.
    void process(int pid, const char* name, const QString& exe, int uid, int rssKB, const QByteArray& cgroup = {}) {
        const QString dir = u"proc/"_s + QString::number(pid);
        tree.writeFile(dir + u"/stat"_s, QByteArray::number(pid) + " (" + name + ") S 1 1 1 0 -1 0 0 0 0 0 500 500 0 0 20 0 1 0 0 0 0\n");
        tree.writeFile(dir + u"/status"_s, QByteArray("Name:\t") + name + "\nUid:\t" + QByteArray::number(uid) + "\t" +
                                              QByteArray::number(uid) + "\nVmRSS:\t" + QByteArray::number(rssKB) + " kB\n");
        // The arguments in /proc end with a zero byte each. Only the executable's path is written,
        // so these processes have no further arguments and can match only an entry that has none
        // left either.
        tree.writeFile(dir + u"/cmdline"_s, exe.toUtf8() + '\0');
        if (!cgroup.isEmpty()) tree.writeFile(dir + u"/cgroup"_s, "0::" + cgroup + '\n');
        // The link tells two programs of the same name apart, since its target is the full path.
        tree.makeSymlink(dir + u"/exe"_s, exe);
    }
    // Points every folder the auditor reads at the fixture tree, so nothing of the real machine is
    // seen. The callbacks refer to the fixture's members, so the auditor must not outlive the
    // test.
    LinuxStartupItemsAuditor auditor() {
        LinuxStartupItemsOptions o;
        o.configHome = tree.path(u"home/.config"_s);
        o.configDirs = {tree.path(u"etc/xdg"_s)};
        o.applicationFolders = {tree.path(u"share/applications"_s)};
        o.userUnitFolders = {tree.path(u"home/.config/systemd/user"_s), tree.path(u"etc/systemd/user"_s)};
        o.systemUnitFolders = {tree.path(u"etc/systemd/system"_s)};
        o.executableSearchPath = {tree.path(u"bin"_s)};
        // Two names, as a session may announce: an entry for GNOME is accepted although it is not
        // the first one.
        o.currentDesktops = {u"ubuntu"_s, u"GNOME"_s};
        o.procRoot = tree.path(u"proc"_s);
        // Has to be the uid given to pid 321 in SetUp, or Sync would lose its process.
        o.userId = 1000;
        o.disabledUserUnits = [this] { return recordedUnits; };
        o.setDisabledUserUnits = [this](const QStringList& units) { recordedUnits = units; };
        // The time limit passed as the last argument is ignored, because the answer is immediate.
        o.run = [this](const QString& program, const QStringList& arguments, double) {
            commands.append(QStringList{program} + arguments);
            return CommandResult{commandExit, {}, commandExit ? u"Failed to disable unit"_s : QString()};
        };
        return LinuxStartupItemsAuditor(o);
    }
    // Returns a pointer into the list it was given, or null. With a temporary list the pointer is
    // good only until the end of that statement, so callers either copy the item at once or keep
    // the list in a variable.
    static const StartupItem* find(const QList<StartupItem>& items, const QString& label) {
        for (const StartupItem& i : items)
            if (i.entry.label == label) return &i;
        return nullptr;
    }
};

TEST_F(LinuxStartupAuditTest, ListsEveryEntryAndUserUnitRunningOrNot) {
    // Kept in a named list because every pointer found below refers to an element of it.
    const QList<StartupItem> items = auditor().audit();
    const StartupItem* gone = find(items, u"gone"_s);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->entry.reason, u"Executable introuvable sur disque : missing-tool"_s);
    const StartupItem* orphan = find(items, u"com.oldvendor.Helper"_s);
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->entry.severity, ZombieAppSeverity::high);
    EXPECT_EQ(orphan->entry.executablePath, tree.path(u"bin/tray-tool"_s)) << "a bare name is found through PATH";
    EXPECT_FALSE(orphan->entry.memoryMB) << "neither another program named tray-tool nor another user's run is its process";
    const StartupItem* sync = find(items, u"org.example.Sync"_s);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->entry.severity, ZombieAppSeverity::medium) << "a packaged entry is not an orphan";
    // Found through the entry's line "env FOO=1 heavy-sync %U": without env, its assignment and
    // the field code, the command is heavy-sync, and that is the program pid 321 runs under its
    // full path.
    EXPECT_EQ(sync->entry.memoryMB, 120);
    EXPECT_EQ(sync->entry.openFileCount, 2);
    ASSERT_TRUE(sync->entry.cpuPercent);
    EXPECT_NEAR(*sync->entry.cpuPercent, 1.0, 1e-9);  // 10 s of processor time over 1000 s
    // Fine and idle: listed all the same, so that it can be seen and switched off.
    const StartupItem* mine = find(items, u"mine"_s);
    ASSERT_TRUE(mine) << "the user's entry replaces the system's";
    EXPECT_EQ(mine->entry.reason, idleStartupReason.toString());
    EXPECT_EQ(mine->entry.severity, ZombieAppSeverity::low);
    EXPECT_EQ(mine->entry.executablePath, tree.path(u"bin/tray-tool"_s));
    EXPECT_FALSE(mine->entry.memoryMB);
    EXPECT_TRUE(mine->canToggle);
    const StartupItem* notes = find(items, u"notes"_s);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->entry.reason, idleStartupReason.toString());
    EXPECT_TRUE(notes->canToggle);
    // Its program exists and is idle, exactly like that of notes, which is listed.
    EXPECT_FALSE(find(items, u"printing"_s)) << "a system unit is listed only when it deserves attention";
    EXPECT_FALSE(find(items, u"off"_s)) << "switched off by its package";
    for (const QString& other : {u"kde-only"_s, u"not-gnome"_s, u"under-systemd"_s})
        EXPECT_FALSE(find(items, other)) << other.toStdString() << ": not started by this session";
    ASSERT_TRUE(find(items, u"gnome-too"_s));
    EXPECT_EQ(find(items, u"gnome-too"_s)->entry.reason, idleStartupReason.toString());
    const StartupItem* backup = find(items, u"backup"_s);
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->canToggle);
    const StartupItem* shared = find(items, u"shared"_s);
    ASSERT_TRUE(shared);
    // The unit lives in the folder shared by all users, and setItemEnabled refuses it as well.
    EXPECT_FALSE(shared->canToggle);
    // The list is sorted, so the missing and orphaned items come before Sync and the idle ones.
    EXPECT_EQ(items.first().entry.severity, ZombieAppSeverity::high);
}

// A desktop entry is shown by its own name, its French one in French; the rules keep the file's.
TEST_F(LinuxStartupAuditTest, AnEntryIsShownByItsOwnName) {
    tree.writeFile(u"home/.config/autostart/nc-notes-sync.desktop"_s,
                   "[Desktop Entry]\nType=Application\nName=Notes Sync\nName[de]=Notizen\nName[fr]=Synchro des notes\nExec=tray-tool\n");
    // The French name is given under the regional key only, which has to serve as well as
    // Name[fr]. The German name in the entry above must never be chosen.
    tree.writeFile(u"etc/xdg/autostart/org.example.Clock.desktop"_s,
                   "[Desktop Entry]\nName=Clock\nName[fr_FR]=Horloge\nExec=tray-tool\n");
    const QList<StartupItem> items = auditor().audit();
    const StartupItem* notes = find(items, u"nc-notes-sync"_s);
    ASSERT_TRUE(notes);
    EXPECT_EQ(startupItemName(*notes, false), u"Notes Sync"_s);
    EXPECT_EQ(startupItemName(*notes, true), u"Synchro des notes"_s);
    const StartupItem* clock = find(items, u"org.example.Clock"_s);
    ASSERT_TRUE(clock);
    EXPECT_EQ(startupItemName(*clock, false), u"Clock"_s);
    EXPECT_EQ(startupItemName(*clock, true), u"Horloge"_s);
    // Without a French name, the entry's name in both languages; without any, the file's.
    const StartupItem* sync = find(items, u"org.example.Sync"_s);
    ASSERT_TRUE(sync);
    EXPECT_EQ(startupItemName(*sync, true), u"Sync"_s);
    const StartupItem* gone = find(items, u"gone"_s);
    ASSERT_TRUE(gone);
    // The entry has no Name key, so the label taken from its file name is shown.
    EXPECT_EQ(startupItemName(*gone, true), u"gone"_s);
    EXPECT_EQ(startupItemName(*find(items, u"backup"_s), false), u"backup"_s);
}

TEST_F(LinuxStartupAuditTest, SwitchingASystemEntryOffAndOnRoundTripsInTheUserFolderOnly) {
    LinuxStartupItemsAuditor a = auditor();
    const QByteArray systemBefore = tree.read(u"etc/xdg/autostart/org.example.Sync.desktop"_s);
    // The item is copied out before the temporary list goes away at the end of the statement.
    const StartupItem sync = *find(a.audit(), u"org.example.Sync"_s);
    EXPECT_EQ(a.setItemEnabled(sync, false), std::nullopt);
    // Switching off writes a copy of the same name into the user's folder, where it takes the
    // place of the system's entry.
    EXPECT_TRUE(tree.read(u"home/.config/autostart/org.example.Sync.desktop"_s).contains("Hidden=true"));
    const QList<StartupItem> listed = a.audit();  // `off` points into it
    const StartupItem* off = find(listed, u"org.example.Sync"_s);
    ASSERT_TRUE(off) << "still listed, to be switched back on";
    EXPECT_TRUE(off->disabled);
    EXPECT_EQ(off->reasonKind, StartupReasonKind::switchedOff);
    EXPECT_EQ(off->entry.severity, ZombieAppSeverity::low);
    EXPECT_FALSE(off->entry.memoryMB) << "what it started still runs, but the row no longer gives its figures";
    EXPECT_FALSE(off->entry.openFileCount);
    EXPECT_EQ(a.setItemEnabled(*off, true), std::nullopt);
    // The user had no such file before, so undoing means removing it, not leaving a copy with
    // Hidden=false that would go on replacing the packaged entry.
    EXPECT_FALSE(tree.exists(u"home/.config/autostart/org.example.Sync.desktop"_s));
    EXPECT_EQ(tree.read(u"etc/xdg/autostart/org.example.Sync.desktop"_s), systemBefore);
    EXPECT_FALSE(find(a.audit(), u"org.example.Sync"_s)->disabled);
}

TEST_F(LinuxStartupAuditTest, SwitchingAUserEntryRestoresItExactly) {
    const QByteArray before = tree.read(u"home/.config/autostart/mine.desktop"_s);
    // Built by hand to show that switching needs no audit first: the kind selects how it is done
    // and the item's id names the file.
    StartupItem mine;
    mine.kind = StartupItemKind::autostartEntry;
    mine.itemId = u"mine.desktop"_s;
    mine.entry.label = u"mine"_s;
    LinuxStartupItemsAuditor a = auditor();
    EXPECT_EQ(a.setItemEnabled(mine, false), std::nullopt);
    const auto fields = parseDesktopEntry(tree.read(u"home/.config/autostart/mine.desktop"_s));
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->hidden);
    // Repeating the call is a success, not an error, and must not record the already hidden state
    // as the one to restore; the byte comparison below would reveal that.
    EXPECT_EQ(a.setItemEnabled(mine, false), std::nullopt) << "switching off twice changes nothing more";
    EXPECT_EQ(a.setItemEnabled(mine, true), std::nullopt);
    EXPECT_EQ(tree.read(u"home/.config/autostart/mine.desktop"_s), before);
    // Enabling, unlike disabling, reports an error when repeated, because the entry no longer
    // carries a mark of ours.
    EXPECT_NE(a.setItemEnabled(mine, true), std::nullopt) << "nothing of ours left to undo";
}

// Switching an entry off and back on gives back its very bytes, however it was written.
struct RoundTripCase {
    const char* name;
    // Bytes and not a QString, so that line endings and encoding are compared exactly as written.
    QByteArray text;
};
class DesktopEntryRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Works on the text alone, without files. Hiding has to leave enough in the text for unhiding to
// rebuild the original, and both functions return nothing when there is nothing for them to do:
// hiding twice, or unhiding an entry that was never hidden here.
TEST_P(DesktopEntryRoundTripTest, OffThenOnIsByteIdentical) {
    const QByteArray& original = GetParam().text;
    const auto hidden = hideDesktopEntryText(original);
    ASSERT_TRUE(hidden);
    const auto fields = parseDesktopEntry(*hidden);
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->hidden);
    // Separates an entry hidden by this program from one whose own author wrote Hidden=true; only
    // the first kind may be undone.
    EXPECT_TRUE(fields->ourHidden);
    EXPECT_EQ(hideDesktopEntryText(*hidden), std::nullopt) << "already ours";
    const auto restored = unhideDesktopEntryText(*hidden);
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, original);
    EXPECT_EQ(unhideDesktopEntryText(original), std::nullopt) << "nothing of ours to undo";
}

// Each text has a detail that would be lost if the entry were parsed and written anew: no final
// line feed, blank lines at the end, CRLF, spaces around "=", an odd value for Hidden, or the key
// given twice. In the row with several groups, the commented key and the Hidden of the action
// group are not the entry's own and have to come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, DesktopEntryRoundTripTest,
    ::testing::Values(
        RoundTripCase{"final_line_feed", "[Desktop Entry]\nName=A\nExec=a\n"},
        RoundTripCase{"no_final_line_feed", "[Desktop Entry]\nName=A\nExec=a"},
        RoundTripCase{"header_alone_without_line_feed", "[Desktop Entry]"},
        RoundTripCase{"blank_lines_at_the_end", "[Desktop Entry]\nExec=a\n\n\n"},
        RoundTripCase{"crlf", "[Desktop Entry]\r\nName=A\r\nHidden=false\r\nExec=a\r\n"},
        RoundTripCase{"hidden_spaced_last_without_line_feed", "[Desktop Entry]\nExec=a\nHidden = False"},
        RoundTripCase{"hidden_twice", "[Desktop Entry]\nHidden=false\nExec=a\nHidden=0\n"},
        RoundTripCase{"other_groups_and_comments",
                      "# made by hand\n[Desktop Entry]\nExec=a\n# Hidden=true\n[Desktop Action New]\nHidden=false\nExec=b"},
        RoundTripCase{"utf8_and_percent", "[Desktop Entry]\nName=Récupération 100%\nHidden=fa lse é\nExec=a %U"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopEntryRoundTrip, AnEntrySwitchedOffByAnEarlierVersionIsStillRestored) {
    // The older mark holds the former value after "was:", so the two lines collapse into
    // Hidden=false; "absent" below means there was no such key, and both lines go.
    EXPECT_EQ(unhideDesktopEntryText("[Desktop Entry]\nX-Velmoras-Hidden=was:false\nHidden=true\nExec=a\n"),
              QByteArray("[Desktop Entry]\nHidden=false\nExec=a\n"));
    EXPECT_EQ(unhideDesktopEntryText("[Desktop Entry]\nX-Velmoras-Hidden=absent\nHidden=true\nExec=a\n"),
              QByteArray("[Desktop Entry]\nExec=a\n"));
}

TEST_F(LinuxStartupAuditTest, AnEntryWithoutAFinalLineFeedRoundTripsOnDisk) {
    // Replaces the fixture's own mine.desktop, so the round trip through real files starts from a
    // text without a line feed at its end.
    const QByteArray original = "[Desktop Entry]\nName=Mine\nExec=tray-tool --tray";
    tree.writeFile(u"home/.config/autostart/mine.desktop"_s, original);
    LinuxStartupItemsAuditor a = auditor();
    const StartupItem mine = *find(a.audit(), u"mine"_s);
    EXPECT_EQ(a.setItemEnabled(mine, false), std::nullopt);
    const QList<StartupItem> listed = a.audit();  // `off` points into it
    const StartupItem* off = find(listed, u"mine"_s);
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->disabled);
    EXPECT_EQ(a.setItemEnabled(*off, true), std::nullopt);
    EXPECT_EQ(tree.read(u"home/.config/autostart/mine.desktop"_s), original);
}

// Which process an item stands for: one started from the item itself, never another run of its
// program.
struct MatchCase {
    // Ends the name of the generated test, so it must be unique among the rows.
    const char* name;
    StartupItemKind kind;
    QString itemId;
    QStringList commandLine;  // the item's, as its launcher gives it
    // The absolute path behind the first word of commandLine, needed because a process may show
    // either form: "sleep" or "/usr/bin/sleep".
    QString commandProgram;   // its program, found through PATH
    // True for a unit of the system's manager. The same unit name can exist under both managers,
    // so the name alone does not settle which process is meant.
    bool systemUnit;
    std::optional<qint64> pid;  // the process expected, none when nothing is the item's
    // The words of the script's hash-bang line when the program is a script; empty for a binary.
    QStringList interpreterLine = {};
};
class StartupProcessMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(StartupProcessMatchTest, OwnProcessOnly) {
    const MatchCase& c = GetParam();
    // Builds one table row from pid, start time, user, executable, arguments and control group.
    // The pid is used again as the memory figure, so a result whose figures came from another
    // process is noticed.
    const auto p = [](qint64 pid, quint64 start, qint64 uid, const QString& exe, const QStringList& args, const QString& cgroup) {
        return LinuxStartupProcess{pid, start, uid, exe, args, cgroup, pid, 0.5};
    };
    // The prefix of what the user's own systemd manager runs; the other path is the login session,
    // where a process carries no hint of the entry that started it.
    const QString userApps = u"/user.slice/user-1000.slice/user@1000.service/app.slice/"_s;
    const QString session = u"/user.slice/user-1000.slice/session-2.scope"_s;
    // The rows are not in order of start: 12 began at 300 and 11 at 900, both in syncd.service, so
    // taking the first row found would give the wrong one. In the control-group names "\x2d" is
    // systemd's way of writing a dash inside a name, and it has to be undone before comparing with
    // an entry's id.
    const QList<LinuxStartupProcess> table{
        p(10, 500, 1000, u"/opt/other/syncd"_s, {u"/opt/other/syncd"_s}, userApps + u"app-gnome-other-9.scope"_s),
        p(11, 900, 1000, u"/usr/bin/syncd"_s, {u"/usr/bin/syncd"_s, u"--child"_s}, userApps + u"syncd.service"_s),
        p(12, 300, 1000, u"/usr/bin/syncd"_s, {u"/usr/bin/syncd"_s}, userApps + u"syncd.service"_s),
        p(20, 100, 1001, u"/usr/bin/tray"_s, {u"/usr/bin/tray"_s}, u"/user.slice/user-1001.slice/session-3.scope"_s),
        p(21, 400, 1000, u"/usr/bin/tray"_s, {u"/usr/bin/tray"_s}, session),
        p(30, 200, 1000, u"/usr/bin/python3.11"_s, {u"/usr/bin/python3"_s, u"/home/u/bin/clock.py"_s}, session),
        p(31, 250, 1000, u"/usr/bin/python3.11"_s, {u"/usr/bin/python3"_s, u"/home/u/bin/other.py"_s}, session),
        p(32, 260, 1000, u"/usr/bin/python3.11"_s, {u"/usr/bin/python3"_s, u"-u"_s, u"/home/u/bin/weather"_s, u"--tray"_s}, session),
        p(33, 270, 1000, u"/usr/bin/python3.11"_s, {u"python3"_s, u"/home/u/bin/notes"_s}, session),
        p(40, 600, 1000, u"/usr/libexec/evolution-alarm"_s, {u"/usr/libexec/evolution-alarm"_s},
          userApps + u"app-gnome-org.gnome.Evolution\\x2dalarm\\x2dnotify-2411.scope"_s),
        p(41, 700, 1000, u"/usr/bin/nm-applet"_s, {u"nm-applet"_s}, userApps + u"app-nm\\x2dapplet@autostart.service"_s),
        p(42, 710, 1000, u"/usr/bin/nap"_s, {u"/usr/bin/nap"_s, u"--quick"_s}, userApps + u"app-gnome-quick\\x2dnap-42.scope"_s),
        p(50, 50, 0, u"/usr/sbin/cupsd"_s, {u"/usr/sbin/cupsd"_s, u"-l"_s}, u"/system.slice/cups.service"_s),
        p(51, 60, 1000, u"/usr/sbin/cupsd"_s, {u"/usr/sbin/cupsd"_s}, userApps + u"cups.service"_s),
        // Two runs of sleep, one with the entry's command line.
        p(60, 800, 1000, u"/usr/bin/sleep"_s, {u"sleep"_s, u"7200"_s}, session),
        p(61, 810, 1000, u"/usr/bin/sleep"_s, {u"sleep"_s, u"3600"_s}, session),
        p(62, 820, 1000, u"/usr/bin/sleep"_s, {u"sleep"_s, u"3600"_s, u"9"_s}, session),
        p(63, 830, 1000, u"/usr/bin/env"_s, {u"env"_s, u"FOO=1"_s, u"printf"_s, u"x"_s}, session),
        p(64, 840, 1000, u"/usr/bin/sleep"_s, {u"/usr/bin/sleep"_s, u"5400"_s}, session),
    };
    StartupCandidate candidate;
    candidate.kind = c.kind;
    candidate.itemId = c.itemId;
    candidate.commandLine = c.commandLine;
    candidate.commandProgram = c.commandProgram;
    // In these rows the program and the executable shown to the user are the same file.
    candidate.executablePath = c.commandProgram;
    candidate.interpreterLine = c.interpreterLine;
    // The last argument is the user whose processes may match an entry; pid 20 runs the right
    // program for user 1001 and is passed over in favour of 21.
    const auto matched = matchLinuxStartupProcess(candidate, c.systemUnit, table, 1000);
    ASSERT_EQ(matched.has_value(), c.pid.has_value()) << (matched ? matched->pid : 0);
    if (!matched) return;
    EXPECT_EQ(matched->pid, *c.pid);
    EXPECT_EQ(matched->memoryMB, *c.pid) << "the figures are the matched process's";
}

// Units match by control group only, so backup.service gets nothing although its program runs as
// syncd. An entry's own scope decides whatever the command line, as for 42; and since 42 belongs
// to quick-nap, nap.desktop does not get it even with the same words. Otherwise all words must
// agree: "sleep 3600" is 61, not 62 with its extra 9. For a script the hash-bang words and the
// script's path come first, so weather with --tray becomes "/usr/bin/python3 -u
// /home/u/bin/weather --tray", which is 32.
INSTANTIATE_TEST_SUITE_P(
    Processes, StartupProcessMatchTest,
    ::testing::Values(
        MatchCase{"unit_by_its_control_group_oldest_first", StartupItemKind::userUnit, u"syncd.service"_s,
                  {u"/usr/bin/syncd"_s}, u"/usr/bin/syncd"_s, false, 12},
        MatchCase{"inactive_unit_is_not_another_run_of_its_program", StartupItemKind::userUnit, u"backup.service"_s,
                  {u"/usr/bin/syncd"_s}, u"/usr/bin/syncd"_s, false, std::nullopt},
        MatchCase{"system_unit_outside_the_user_manager", StartupItemKind::sharedUnit, u"cups.service"_s,
                  {u"/usr/sbin/cupsd"_s, u"-l"_s}, u"/usr/sbin/cupsd"_s, true, 50},
        MatchCase{"user_unit_of_that_name_under_the_user_manager", StartupItemKind::userUnit, u"cups.service"_s,
                  {u"/usr/sbin/cupsd"_s}, u"/usr/sbin/cupsd"_s, false, 51},
        MatchCase{"entry_by_the_scope_the_desktop_made", StartupItemKind::autostartEntry, u"org.gnome.Evolution-alarm-notify.desktop"_s,
                  {u"/usr/bin/evolution-alarm-notify"_s}, u"/usr/bin/evolution-alarm-notify"_s, false, 40},
        MatchCase{"entry_by_the_autostart_generator_unit", StartupItemKind::autostartEntry, u"nm-applet.desktop"_s,
                  {u"nm-applet"_s, u"--indicator"_s}, u"/usr/bin/nm-applet"_s, false, 41},
        MatchCase{"entry_by_its_own_scope_whatever_its_line", StartupItemKind::autostartEntry, u"quick-nap.desktop"_s,
                  {u"nap"_s}, u"/usr/bin/nap"_s, false, 42},
        MatchCase{"the_scope_of_an_entry_named_alike_is_not_this_one", StartupItemKind::autostartEntry, u"nap.desktop"_s,
                  {u"nap"_s, u"--quick"_s}, u"/usr/bin/nap"_s, false, std::nullopt},
        MatchCase{"entry_by_its_command_line_for_this_user_only", StartupItemKind::autostartEntry, u"tray.desktop"_s,
                  {u"tray"_s}, u"/usr/bin/tray"_s, false, 21},
        MatchCase{"same_name_elsewhere_is_not_the_entry", StartupItemKind::autostartEntry, u"syncd.desktop"_s,
                  {u"/opt/syncd"_s}, u"/opt/syncd"_s, false, std::nullopt},
        MatchCase{"another_run_of_the_program_is_not_the_entry", StartupItemKind::autostartEntry, u"nap.desktop"_s,
                  {u"sleep"_s, u"1800"_s}, u"/usr/bin/sleep"_s, false, std::nullopt},
        MatchCase{"the_run_with_the_entry_line_among_others", StartupItemKind::autostartEntry, u"nap.desktop"_s,
                  {u"sleep"_s, u"3600"_s}, u"/usr/bin/sleep"_s, false, 61},
        MatchCase{"the_first_word_may_be_the_program_path", StartupItemKind::autostartEntry, u"nap.desktop"_s,
                  {u"sleep"_s, u"5400"_s}, u"/usr/bin/sleep"_s, false, 64},
        MatchCase{"a_path_is_not_another_program_of_that_name", StartupItemKind::autostartEntry, u"nap.desktop"_s,
                  {u"/opt/nap/sleep"_s, u"7200"_s}, u"/opt/nap/sleep"_s, false, std::nullopt},
        MatchCase{"an_interpreter_with_the_entry_words", StartupItemKind::autostartEntry, u"clock.desktop"_s,
                  {u"python3"_s, u"/home/u/bin/clock.py"_s}, u"/usr/bin/python3"_s, false, 30},
        MatchCase{"an_interpreter_running_another_script", StartupItemKind::autostartEntry, u"clock.desktop"_s,
                  {u"python3"_s, u"/home/u/bin/missing.py"_s}, u"/usr/bin/python3"_s, false, std::nullopt},
        MatchCase{"a_script_run_by_its_hash_bang_line", StartupItemKind::autostartEntry, u"weather.desktop"_s,
                  {u"weather"_s, u"--tray"_s}, u"/home/u/bin/weather"_s, false, 32, {u"/usr/bin/python3"_s, u"-u"_s}},
        MatchCase{"a_script_without_the_entry_words", StartupItemKind::autostartEntry, u"weather.desktop"_s,
                  {u"weather"_s}, u"/home/u/bin/weather"_s, false, std::nullopt, {u"/usr/bin/python3"_s, u"-u"_s}},
        MatchCase{"a_script_through_env_on_its_hash_bang_line", StartupItemKind::autostartEntry, u"notes.desktop"_s,
                  {u"/home/u/bin/notes"_s}, u"/home/u/bin/notes"_s, false, 33, {u"/usr/bin/env"_s, u"python3"_s}},
        MatchCase{"a_wrapper_still_running_is_not_its_program", StartupItemKind::autostartEntry, u"printer.desktop"_s,
                  {u"printf"_s, u"x"_s}, u"/usr/bin/printf"_s, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinuxStartupAuditTest, UnsafeEntryNamesAreRefused) {
    StartupItem bad;
    bad.kind = StartupItemKind::autostartEntry;
    // Three ways for an id not to be a plain entry name: it leaves the autostart folder, it has
    // nothing before the suffix, or it has another suffix.
    for (const QString& id : {u"../../evil.desktop"_s, u".desktop"_s, u"x.txt"_s}) {
        bad.itemId = id;
        EXPECT_NE(auditor().setItemEnabled(bad, false), std::nullopt) << id.toStdString();
    }
    // The name is valid this time, but writing to it would change the system's file behind the
    // link, which is why the content of that file is compared afterwards.
    tree.makeSymlink(u"home/.config/autostart/link.desktop"_s, tree.path(u"etc/xdg/autostart/mine.desktop"_s));
    bad.itemId = u"link.desktop"_s;
    EXPECT_NE(auditor().setItemEnabled(bad, false), std::nullopt) << "never written through a link";
    EXPECT_EQ(tree.read(u"etc/xdg/autostart/mine.desktop"_s), QByteArray("[Desktop Entry]\nExec=/nonexistent\n"));
}

TEST_F(LinuxStartupAuditTest, UserUnitsGoThroughSystemctlAndStayListedWhileOff) {
    LinuxStartupItemsAuditor a = auditor();
    const StartupItem backup = *find(a.audit(), u"backup"_s);
    EXPECT_EQ(a.setItemEnabled(backup, false), std::nullopt);
    ASSERT_EQ(commands.size(), 1);
    // The double dash ends the options, so the unit's name cannot be read as one. The path shows
    // that systemctl was looked up in the fixture's search folder.
    EXPECT_EQ(commands[0], (QStringList{tree.path(u"bin/systemctl"_s), u"--user"_s, u"disable"_s, u"--"_s, u"backup.service"_s}));
    EXPECT_EQ(recordedUnits, QStringList{u"backup.service"_s});
    // systemctl removed the link; the recorded unit is still listed, switched off.
    QFile::remove(tree.path(u"home/.config/systemd/user/default.target.wants/backup.service"_s));
    // With the link gone, only the recorded name can bring the unit into this list.
    const QList<StartupItem> listed = a.audit();  // `off` points into it
    const StartupItem* off = find(listed, u"backup"_s);
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->disabled);
    EXPECT_EQ(a.setItemEnabled(*off, true), std::nullopt);
    // Index 2 is the verb, after the program and --user.
    EXPECT_EQ(commands[1][2], u"enable"_s);
    EXPECT_TRUE(recordedUnits.isEmpty());

    commandExit = 1;
    // Uses the item copied at the start, when the unit was still enabled; its state in the files
    // plays no part in the refusal, which comes from the exit code.
    EXPECT_NE(a.setItemEnabled(backup, false), std::nullopt);
    EXPECT_TRUE(recordedUnits.isEmpty()) << "a failed disable records nothing";
    EXPECT_NE(a.setItemEnabled(*find(a.audit(), u"shared"_s), false), std::nullopt) << "a shared unit is never changed";
    // Disable, enable and the failed disable make three: the shared unit was turned down before
    // any command was run.
    EXPECT_EQ(commands.size(), 3);
}

// Runs the whole macOS audit on a made-up home, with ps and lsof answered by a callback. One agent
// is running and healthy apart from its size, the other names no program.
TEST(MacStartupAuditTest, LaunchAgentsOfTheHomeWithPsAndLsof) {
    FixtureTree tree;
    tree.writeFile(u"bin/agent"_s, "x");
    const QByteArray plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Label</key><string>com.vendor.agent</string>"
        "<key>ProgramArguments</key><array><string>" + tree.path(u"bin/agent"_s).toUtf8() + "</string><string>-x</string></array></dict></plist>\n";
    tree.writeFile(u"home/Library/LaunchAgents/com.vendor.agent.plist"_s, plist);
    // Has no Label and an empty Program next to a usable ProgramArguments, to fix which of the two
    // keys decides.
    tree.writeFile(u"home/Library/LaunchAgents/empty.plist"_s,
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Program</key><string></string>"
                   "<key>ProgramArguments</key><array><string>/bin/sh</string></array></dict></plist>");
    // Its identifier begins with com.vendor.agent, which keeps the running agent from being taken
    // for an orphan; that rule would win over the memory one.
    tree.writeFile(u"home/Applications/Tool.app/Contents/Info.plist"_s,
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>com.vendor.agent.app</string></dict></plist>");
    QStringList programs;
    // Checks each command as it is asked for: a limit of 12 seconds every time, ps first for the
    // table, then lsof for the pid found in it.
    MacStartupItemsAuditor auditor({tree.path(u"home"_s), [&](const QString& program, const QStringList& args, double seconds) {
                                        programs.append(program);
                                        EXPECT_EQ(seconds, 12);
                                        if (program == u"/bin/ps"_s) {
                                            EXPECT_EQ(args, (QStringList{u"-axo"_s, u"pid,rss,pcpu,comm"_s}));
                                            // 102400 kB / 1024 = 100 MB, over the 80 MB limit. The
                                            // path differs from the agent's in the fixture; on
                                            // macOS the file name alone makes the match.
                                            return CommandResult{0, u"PID RSS %CPU COMM\n 55 102400 2.5 /x/agent\n"_s, {}};
                                        }
                                        EXPECT_EQ(args, (QStringList{u"-p"_s, u"55"_s, u"-F"_s, u"n"_s}));
                                        return CommandResult{0, u"p55\nn/a\nn/b\n"_s, {}};
                                    }});
    const QList<StartupItem> items = auditor.audit();
    // The missing executable is high and comes first, before the running agent at medium.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].entry.label, u"empty.plist"_s) << "no Label: the file name";
    EXPECT_EQ(items[0].entry.reason, u"Executable introuvable sur disque : non spécifié"_s) << "an empty Program wins";
    EXPECT_EQ(items[1].entry.reason, u"Processus actif consommant 100 MB RAM (CPU 2.5%)"_s);
    EXPECT_EQ(items[1].entry.openFileCount, 2);
    // One ps for the whole audit, and one lsof for the single item that has a process.
    EXPECT_EQ(programs, (QStringList{u"/bin/ps"_s, u"/usr/sbin/lsof"_s}));
}

}  // namespace
