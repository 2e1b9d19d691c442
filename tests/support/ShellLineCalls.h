#pragma once

// What a catalogue shell line calls, read without running it: the programs in command position,
// the options each call passes, and whether a missing program would be caught by the line itself;
// and what an installed program documents of its own options (its help, manual page and shell
// completion), so the options the lines pass are checked against the program as installed.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmoras::test {

// One call of a program in a shell line.
struct ProgramCall {
    QString program;    // as written (a bare name or an absolute path)
    QStringList options;  // the words after it that begin with '-', up to "--" ("=value" cut off)
    // The first word after it that is no option, when it is plain text ("resolvectl flush-caches"
    // → "flush-caches"; not an expansion, a quoted text or a placeholder).
    QString firstArgument;
    // The line copes when the program is missing: it asks `command -v` for it, the call's
    // pipeline is followed by "||" (a fallback runs instead), or it is (or follows a call of the
    // same program that is) the condition of an if, elif, while or until.
    bool guarded = false;
};

// The calls of `line`, in order. Quoted text, expansions, redirections, assignments, case patterns
// and for-lists are left out; the words after a wrapper (sudo, setsid, timeout, nice, xargs,
// systemd-inhibit) are a call of their own.
QList<ProgramCall> programCalls(const QString& line);

// The shell's own words, which no package provides.
const QSet<QString>& shellBuiltins();

// The Debian 12 package of each program the catalogue's Linux lines call.
const QHash<QString, QString>& debianPackageOf();

// The packages every Debian 12 system has (Essential, or priority required), and sudo, through
// which every administrator line already runs: their programs need no condition.
const QSet<QString>& basePackages();

// Whether `program` (a name or a path) is installed: on the search path or in the sbin folders.
bool programInstalled(const QString& program);

// Everything the installed program says about its options: `--help` and `-h` output, its
// manual pages (roff markup removed) and its bash completion. Empty when it says nothing.
// With `unpackedRoot`, what the program's package ships under that folder, unpacked from the
// package and not installed (`<root>/usr/share/man/man1/<program>.1.gz`, the completion at
// `<root>/usr/share/bash-completion/completions/<program>`): its manual pages and completion.
QString programOptionDocs(const QString& program, const QString& unpackedRoot = {});

// The programs whose first argument is a command of their own ("resolvectl flush-caches",
// "coredumpctl list"): checkOptions checks that word as it checks an option.
const QSet<QString>& programsWithCommands();

// The options of every call of `lines` ("where" → line), and the commands of the programs that
// take one, checked against the installed programs; a program `notInstalledHere` names is
// skipped (the reason kept), one not installed is checked against what its package ships under
// `unpackedRoot` (see programOptionDocs).
struct OptionCheck {
    QStringList notInstalled;  // "program (package)"
    QStringList unknown;       // "program option (where, …)"
    QStringList skipped;       // "program: why", from `notInstalledHere`
    QStringList unpacked;      // the programs checked against their unpacked package
    int checked = 0;
    QStringList table;         // "program: option option …", every program with options
};
OptionCheck checkOptions(const QList<std::pair<QString, QString>>& lines, const QHash<QString, QString>& notInstalledHere,
                         const QString& unpackedRoot = {});

// The programs of every call of `lines` outside Debian's base system, each checked with its
// line's `names` (whether the line's own requirements cover the program); builtins and guarded
// calls need nothing.
struct LineToCheck {
    QString where;
    QString line;
    std::function<bool(const QString& program)> names;
};
struct CallCheck {
    QStringList unknown;  // "where: program", programs without a known package
    QStringList unnamed;  // "where: program (package)", programs the line does not cover
};
CallCheck checkCallsNamed(const QList<LineToCheck>& lines);

// Whether `docs` know `option`: the word itself ("--state", "-brief", "-xdev"), else, for a
// cluster of short options ("-xhd", "-tnp", "-k2"), each of its letters up to an attached value.
bool docsKnowOption(const QString& docs, const QString& option);

}  // namespace velmoras::test
