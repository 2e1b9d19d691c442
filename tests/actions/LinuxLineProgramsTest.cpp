// What the Linux lines of the catalogue call, checked against what the actions say they need
// and against the programs themselves: every program a line calls outside Debian's base system
// is named by its action's conditions (or the line copes without it), and every option a line
// passes is one the installed program documents.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"
#include "tests/support/ShellLineCalls.h"

#include <QFileInfo>

#include "tests/actions/LinuxSideTables.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// Manual pages and completions of packages the tests do not install, as the packages ship them.
const QString unpackedPackages = QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/programs");

// Every Linux line of an action: its steps, then its switch's check and off lines.
struct SideLines {
    QString where;  // "network.1"
    std::vector<catalog::Condition> conditions;
    QStringList lines;
};

QList<SideLines> allSideLines() {
    QList<SideLines> all;
    for (const auto& [name, table] : test::linuxSideTables()) {
        const std::vector<catalog::LinuxSide> sides = table();
        for (std::size_t i = 0; i < sides.size(); ++i) {
            SideLines entry{QString::fromUtf8(name) + u'.' + QString::number(i + 1), sides[i].conditions, {}};
            for (const catalog::StepRow& step : sides[i].steps) entry.lines.append(step.command);
            if (sides[i].toggle) entry.lines << sides[i].toggle->checkCommand << sides[i].toggle->disableCommand;
            if (!entry.lines.isEmpty()) all.append(entry);
        }
    }
    return all;
}

// The programs a requirement brings with it: systemd as PID 1 is the systemd package, a running
// NetworkManager has its nmcli, a GNOME session has gsettings (the shell depends on it).
QStringList programsOf(catalog::Requirement requirement) {
    using catalog::Requirement;
    switch (requirement) {
        case Requirement::systemd:
            return {u"systemctl"_s, u"journalctl"_s, u"systemd-analyze"_s, u"systemd-inhibit"_s, u"hostnamectl"_s,
                    u"loginctl"_s};
        case Requirement::networkManager: return {u"nmcli"_s};
        case Requirement::gnome: return {u"gsettings"_s};
        default: return {};
    }
}

// Whether the conditions name the program, the package it comes with (a condition on one program
// of a package stands for all of them), or a requirement that brings it.
bool conditionsName(const std::vector<catalog::Condition>& conditions, const QString& program) {
    const QString name = QFileInfo(program).fileName();
    const QString package = test::debianPackageOf().value(program);
    for (const catalog::Condition& condition : conditions) {
        if (condition.requirement == catalog::Requirement::program &&
            (QFileInfo(condition.program).fileName() == name || test::debianPackageOf().value(condition.program) == package))
            return true;
        if (programsOf(condition.requirement).contains(name)) return true;
    }
    return false;
}

TEST(ShellLineCallsTest, ReadsTheCallsOptionsAndGuardsOfALine) {
    struct Case {
        const char* line;
        QStringList calls;  // "program options…", "(guarded)" appended when the line copes without it
    };
    const auto described = [](const QString& line) {
        QStringList out;
        for (const test::ProgramCall& call : test::programCalls(line))
            out.append((QStringList{call.program} + call.options).join(u' ') + (call.guarded ? u" (guarded)"_s : QString()));
        return out;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"a=1; x=$(lsblk -dno NAME | awk '{print $1}'); smartctl -H \"$x\" || echo 'no'",
              {u"lsblk -dno"_s, u"awk"_s, u"smartctl -H (guarded)"_s, u"echo"_s}},
             {"case $fs in ext2|ext4) tune2fs -l x;; btrfs) btrfs device stats /;; esac", {u"tune2fs -l"_s, u"btrfs"_s}},
             {"timeout 10 avahi-browse -a -t -r -p 2>/dev/null | head -n 40", {u"timeout"_s, u"avahi-browse -a -t -r -p"_s, u"head -n"_s}},
             {"setsid systemd-inhibit --what=idle:sleep --why='x' sleep 60 >/dev/null 2>&1 < /dev/null &",
              {u"setsid"_s, u"systemd-inhibit --what --why"_s, u"sleep"_s}},
             {"sudo -n smartctl -a /dev/sda", {u"sudo -n"_s, u"smartctl -a"_s}},
             {"find \"$t\" -mindepth 1 -type f -exec rm -rf -- {} + 2>/dev/null",
              {u"find -mindepth -type -exec"_s, u"rm -rf"_s}},
             {"if systemctl --user cat x >/dev/null 2>&1; then pulseaudio -k; fi",
              {u"systemctl --user (guarded)"_s, u"pulseaudio -k"_s}},
             {"command -v flatpak >/dev/null && flatpak list --app", {u"command -v"_s, u"flatpak --app (guarded)"_s}},
             {"ip -o -4 addr show dev \"$IF\"; ps aux --sort=-%mem", {u"ip -o -4"_s, u"ps --sort"_s}},
             {"{ nmcli radio wifi; } || true; gsettings get a b", {u"nmcli"_s, u"true"_s, u"gsettings"_s}},
         }) {
        EXPECT_EQ(described(QString::fromUtf8(c.line)), c.calls) << c.line;
    }
    const QString docs = u"Usage: du [OPTION]...\n  -x, --one-file-system\n  -h, --human-readable\n  -d, --max-depth=N\n"
                         u"  -k  like --block-size=1K\n  -F SEP\n  -brief\n"_s;
    for (const auto& [option, known] : std::initializer_list<std::pair<QString, bool>>{
             {u"-xhd"_s, true}, {u"--max-depth"_s, true}, {u"--max"_s, false}, {u"-xq"_s, false}, {u"-k2"_s, true},
             {u"-F"_s, true}, {u"-brief"_s, true}, {u"-y"_s, false}, {u"--human"_s, false}})
        EXPECT_EQ(test::docsKnowOption(docs, option), known) << option.toStdString();
    // Read from an installed program: what it documents, and nothing it does not.
    const QString ls = test::programOptionDocs(u"ls"_s);
    EXPECT_TRUE(test::docsKnowOption(ls, u"--almost-all"_s));
    EXPECT_TRUE(test::docsKnowOption(ls, u"-la"_s));
    EXPECT_FALSE(test::docsKnowOption(ls, u"--almost-everything"_s));
    // The first argument, the command of the programs that take one.
    for (const auto& [line, first] : std::initializer_list<std::pair<const char*, QString>>{
             {"resolvectl flush-caches && echo ok", u"flush-caches"_s},
             {"resolvectl dns 2>/dev/null || grep x", u"dns"_s},
             {"coredumpctl --no-pager list --since=-7d", u"list"_s},
             {"gsettings set \"$schema\" k v", u"set"_s},
             {"systemctl \"$verb\" x.service", QString()},
             {"flatpak $verb x", QString()}}) {
        const QList<test::ProgramCall> calls = test::programCalls(QString::fromUtf8(line));
        ASSERT_FALSE(calls.isEmpty()) << line;
        EXPECT_EQ(calls.first().firstArgument, first) << line;
    }
    // Read from a package unpacked, not installed: its manual page and completion.
    const QString resolvectl = test::programOptionDocs(u"resolvectl"_s, unpackedPackages);
    EXPECT_TRUE(test::docsKnowOption(resolvectl, u"flush-caches"_s));
    EXPECT_TRUE(test::docsKnowOption(resolvectl, u"statistics"_s));
    EXPECT_FALSE(test::docsKnowOption(resolvectl, u"flush-cache"_s));
    const QString coredumpctl = test::programOptionDocs(u"coredumpctl"_s, unpackedPackages);
    EXPECT_TRUE(test::docsKnowOption(coredumpctl, u"--no-legend"_s));
    EXPECT_TRUE(test::docsKnowOption(coredumpctl, u"--since"_s));
    EXPECT_FALSE(test::docsKnowOption(coredumpctl, u"--legend-free"_s));
    // A program with neither: nothing.
    EXPECT_TRUE(test::programOptionDocs(u"ls"_s, unpackedPackages).isEmpty());
}

// A run never ends with code 127 for a program its card did not name.
TEST(LinuxLineProgramsTest, EveryProgramALineCallsIsPartOfItsActionsCondition) {
    QList<test::LineToCheck> lines;
    for (const SideLines& side : allSideLines())
        for (const QString& line : side.lines)
            lines.append({side.where, line, [conditions = side.conditions](const QString& program) {
                              return conditionsName(conditions, program);
                          }});
    const test::CallCheck check = test::checkCallsNamed(lines);
    EXPECT_TRUE(check.unknown.isEmpty()) << "programs without a known package: " << check.unknown.join(u", "_s).toStdString();
    EXPECT_TRUE(check.unnamed.isEmpty()) << "programs their action does not name:\n  "
                                         << check.unnamed.join(u"\n  "_s).toStdString();
}

// Programs a line calls that are not installed for this test, and why. resolvectl and coredumpctl
// (their packages take over the resolver and the kernel's core pattern when installed) are checked
// against the manual pages and completions their packages ship, unpacked.
const QHash<QString, QString>& notInstalledHere() {
    static const QHash<QString, QString> programs = {
        {u"brew"_s, u"Homebrew is no Debian package"_s},
        {u"npm"_s, u"npm pulls several hundred Node.js packages"_s},
    };
    return programs;
}

// Each option a line passes is one the installed program documents (its --help, manual pages or
// bash completion): a misspelt or removed option fails here, not in a user's run.
TEST(LinuxLineProgramsTest, EveryOptionALinePassesIsOneTheProgramKnows) {
    QList<std::pair<QString, QString>> lines;
    for (const SideLines& side : allSideLines())
        for (const QString& line : side.lines) lines.append({side.where, line});
    const test::OptionCheck check = test::checkOptions(lines, notInstalledHere(), unpackedPackages);
    EXPECT_TRUE(check.notInstalled.isEmpty()) << "not installed (scripts/install-deps): "
                                              << check.notInstalled.join(u", "_s).toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << "options the program does not know:\n  " << check.unknown.join(u"\n  "_s).toStdString();
    EXPECT_GT(check.checked, 150);
    EXPECT_TRUE(check.unpacked.contains(u"resolvectl"_s) || test::programInstalled(u"resolvectl"_s));
    if (!check.skipped.isEmpty()) std::cout << "not checked here: " << check.skipped.join(u"; "_s).toStdString() << "\n";
    if (qEnvironmentVariableIsSet("VELMORAS_LIST_OPTIONS")) std::cout << check.table.join(u'\n').toStdString() << "\n";
}

}  // namespace
}  // namespace velmoras
