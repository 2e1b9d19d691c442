#pragma once

#include "Velmoras/model/ZombieAppEntry.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras::monitor {

// Where a startup item comes from, which decides how it may be switched off.
enum class StartupItemKind {
    launchdItem,     // a launchd property list (macOS)
    autostartEntry,  // an XDG autostart desktop entry
    userUnit,        // a systemd user unit enabled in the user's own configuration
    sharedUnit,      // a systemd unit enabled for every user or for the system
};

// Which rule reported an item. The record's reason is its French text; the screen writes the
// reason from this and the record's figures in the language of the moment.
enum class StartupReasonKind {
    missingExecutable,  // the executable is not on disk (or not given)
    orphaned,           // no installed application matches the item
    heavyProcess,       // running with 81 MB or more
    backgroundProcess,  // running with 21 to 80 MB
    registered,         // running with 20 MB or less
    idle,               // fine, switched on and not running (listed so it can be switched off)
    switchedOff,        // switched off here, listed to be switched back on, without figures
};

// One reported startup item: the audit's record and how the screen may act on it.
struct StartupItem {
    ZombieAppEntry entry;
    StartupReasonKind reasonKind = StartupReasonKind::registered;
    StartupItemKind kind = StartupItemKind::launchdItem;
    QString itemId;         // the desktop file name or unit name ("foo.desktop", "bar.service")
    bool disabled = false;  // switched off by this application; switching it on undoes that
    bool canToggle = false;
    // What a desktop entry calls itself (Name=, Name[fr]); empty for the others.
    QString name;
    QString frenchName;
};

// The name an item is shown by: a desktop entry's own name (its French one in French, when it
// has one), else its label.
QString startupItemName(const StartupItem& item, bool french);

// One process of the audit's process table.
struct StartupProcess {
    qint64 pid = 0;
    QString name;  // lower case
    qint64 memoryMB = 0;
    double cpuPercent = 0;
};
// Lower-cased process name → the process; a later process of the same name replaces an earlier.
using StartupProcessTable = QHash<QString, StartupProcess>;

// An item as a collector found it, before the rules.
struct StartupCandidate {
    QString path;  // the property list or desktop entry or unit file
    QString label;  // the file's name without its suffix: what the rules match
    QString name;        // a desktop entry's Name=, empty for the others
    QString frenchName;  // its Name[fr]
    QString executablePath;
    bool executableExists = false;
    // Whether the orphan test applies: items that a package installed for every user belong to
    // an installed program by construction.
    bool orphanTestApplies = true;
    StartupItemKind kind = StartupItemKind::launchdItem;
    QString itemId;
    bool disabled = false;
    bool canToggle = false;
    // The command line the item's process is started with, as its launcher gives it (a desktop
    // entry's Exec= without field codes, a unit's ExecStart=), its first word included; the
    // program file that line runs, found through PATH; and when that program is a script, the
    // words of its "#!" line (the interpreter the kernel runs it with, and its argument).
    QStringList commandLine;
    QString commandProgram;
    QStringList interpreterLine;
    // Listed even when fine and not running: the entries the user starts with the session, so
    // that every one of them can be seen and switched off.
    bool listedWhenIdle = false;
};

// The reason of an item that is fine, switched on and not running.
inline constexpr QStringView idleStartupReason = u"Enregistré au démarrage, non lancé";
// The reason of an item this application switched off.
inline constexpr QStringView disabledStartupReason = u"Désactivé au démarrage";

// The running process a candidate stands for, if any.
using StartupProcessMatcher = std::function<std::optional<StartupProcess>(const StartupCandidate&)>;

// The output of `ps -axo pid,rss,pcpu,comm`: the header line skipped, the name the last path
// component of the command, lower-cased.
StartupProcessTable parsePsProcessTable(const QString& output);
// The number of "n" lines of `lsof -p PID -F n`.
qint64 countLsofNameLines(const QString& output);

// Labels of the system's own vendors are never reported (lower-cased "com.apple.", ...).
bool isSkippedStartupLabel(const QString& lowerLabel);
// The first three dot-separated pieces of the lower-cased label (all when fewer).
QString startupVendorPrefix(const QString& lowerLabel);
// An identifier-like label (a dot, no leading "/") that no installed identifier matches, in
// full or by its vendor prefix.
bool isOrphanedStartupLabel(const QString& lowerLabel, const QSet<QString>& installed);

struct StartupVerdict {
    QString reason;  // the record's text, in French
    ZombieAppSeverity severity = ZombieAppSeverity::low;
    StartupReasonKind kind = StartupReasonKind::registered;
};
// The rule table; no value for an item that is fine and not running.
std::optional<StartupVerdict> startupVerdict(const QString& executablePath, bool executableExists, bool orphaned,
                                             const std::optional<StartupProcess>& process);

// The reason of an item as the screen shows it: the rule's text in French or English, with the
// item's path or figures (memory in "Mo" in French, "MB" in English).
QString startupReasonText(const StartupItem& item, bool french);

// The rules over every candidate, then the stable sort: severity (high first), then memory
// (larger first, none counting 0). Items this application switched off are always listed so
// they can be switched back on, as switched off and with no figures whatever still runs; so are
// the idle candidates marked `listedWhenIdle`.
// `processOf` finds a candidate's process; `openFiles` counts a matched process's open files.
QList<StartupItem> auditStartupCandidates(const QList<StartupCandidate>& candidates, const QSet<QString>& installed,
                                          const StartupProcessMatcher& processOf,
                                          const std::function<std::optional<qint64>(qint64 pid)>& openFiles);
// The same, a process matched by the lower-cased last path component of the executable (the
// launchd audit's rule).
QList<StartupItem> auditStartupCandidates(const QList<StartupCandidate>& candidates, const QSet<QString>& installed,
                                          const StartupProcessTable& processes,
                                          const std::function<std::optional<qint64>(qint64 pid)>& openFiles);

}  // namespace velmoras::monitor
