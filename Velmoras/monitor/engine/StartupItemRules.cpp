/*
 * Turns the startup items a collector found into a sorted list of reported ones, with a severity
 * and a reason. The text of `ps` becomes a table keyed by lower-cased program name, and the table
 * overload of auditStartupCandidates wraps that table in a matcher for the general overload. There
 * a candidate goes through the label filter, the orphan test, the process lookup and the verdict
 * before it is copied into a StartupItem. The text for the screen is built separately from the
 * stored reason kind and figures, so it can follow the current language.
 */
#include "Velmoras/monitor/engine/StartupItemRules.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

// The name may hold spaces, so it is taken as the untouched rest of the line. For example "412
// 83968 1.5 /opt/Foo Bar" gives pid 412, 82 MB (83968 / 1024), 1.5 % and the name "foo bar".
StartupProcessTable parsePsProcessTable(const QString& output) {
    StartupProcessTable table;
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // Three blank-separated fields, then the rest of the line (spaces kept).
        QStringList parts;
        qsizetype at = 0;
        while (parts.size() < 3) {
            while (at < line.size() && line.at(at) == u' ') ++at;
            if (at >= line.size()) break;
            const qsizetype end = line.indexOf(u' ', at);
            // A field that runs to the end of the line has no blank after it: mid() with -1 takes
            // the rest, and `at` then lands on the line's end so the scan stops.
            parts.append(line.mid(at, end < 0 ? -1 : end - at));
            at = end < 0 ? line.size() : end;
        }
        while (at < line.size() && line.at(at) == u' ') ++at;
        // A line with fewer than three fields, or with no command after them, has no name to key
        // it by and is dropped.
        if (parts.size() < 3 || at >= line.size()) continue;
        bool okPid = false, okRss = false, okCpu = false;
        StartupProcess p;
        p.pid = parts[0].toLongLong(&okPid);
        const qint64 rss = parts[1].toLongLong(&okRss);
        p.cpuPercent = parts[2].toDouble(&okCpu);
        if (!okPid || !okRss || !okCpu) continue;
        const QString command = line.mid(at).trimmed();
        // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole command.
        p.name = command.mid(command.lastIndexOf(u'/') + 1).toLower();
        // The division rounds down, which settles the limits in startupVerdict: 82943 gives 80 and
        // stays below the 81 MB rule, 82944 gives 81 and meets it.
        p.memoryMB = rss / 1024;
        table.insert(p.name, p);
    }
    return table;
}

qint64 countLsofNameLines(const QString& output) {
    qint64 count = 0;
    for (const QString& line : output.split(u'\n'))
        if (line.startsWith(u'n')) ++count;
    return count;
}

bool isSkippedStartupLabel(const QString& lowerLabel) {
    return lowerLabel.startsWith(u"com.apple."_s) || lowerLabel.startsWith(u"com.microsoft."_s) ||
           lowerLabel.startsWith(u"com.google."_s);
}

// "com.acme.tool.helper" gives "com.acme.tool", while "acme.tool" comes back whole.
QString startupVendorPrefix(const QString& lowerLabel) {
    return lowerLabel.split(u'.').mid(0, 3).join(u'.');
}

// With "com.acme.tool" installed, "com.acme.tool.helper" is not orphaned; with only
// "com.acme.other" it is. The comparisons are case-sensitive, so `installed` has to hold
// lower-cased identifiers. An empty set makes every label that passes the first test an orphan.
bool isOrphanedStartupLabel(const QString& lowerLabel, const QSet<QString>& installed) {
    if (!lowerLabel.contains(u'.') || lowerLabel.startsWith(u'/')) return false;
    if (installed.contains(lowerLabel)) return false;
    const QString prefix = startupVendorPrefix(lowerLabel);
    return std::none_of(installed.begin(), installed.end(), [&prefix](const QString& id) { return id.startsWith(prefix); });
}

// The first matching rule wins, so a missing executable outranks an orphan, and both are reported
// whether or not a process runs. The memory rules need a process and go from the higher limit
// down: 90 MB is heavy, 50 MB is background, 20 MB is merely registered.
std::optional<StartupVerdict> startupVerdict(const QString& executablePath, bool executableExists, bool orphaned,
                                             const std::optional<StartupProcess>& process) {
    using Kind = StartupReasonKind;
    if (!executableExists)
        return StartupVerdict{u"Executable introuvable sur disque : "_s + (executablePath.isEmpty() ? u"non spécifié"_s : executablePath),
                              ZombieAppSeverity::high, Kind::missingExecutable};
    if (orphaned)
        return StartupVerdict{u"Agent de démarrage sans application correspondante installée"_s, ZombieAppSeverity::high,
                              Kind::orphaned};
    if (!process) return std::nullopt;
    if (process->memoryMB >= 81)
        return StartupVerdict{u"Processus actif consommant %1 MB RAM (CPU %2%)"_s.arg(process->memoryMB).arg(process->cpuPercent, 0, 'f', 1),
                              ZombieAppSeverity::medium, Kind::heavyProcess};
    if (process->memoryMB >= 21)
        return StartupVerdict{u"Processus actif en arrière-plan (%1 MB RAM)"_s.arg(process->memoryMB), ZombieAppSeverity::low,
                              Kind::backgroundProcess};
    return StartupVerdict{u"Enregistré au démarrage"_s, ZombieAppSeverity::low, Kind::registered};
}

QString startupItemName(const StartupItem& item, bool french) {
    if (french && !item.frenchName.isEmpty()) return item.frenchName;
    if (!item.name.isEmpty()) return item.name;
    return item.entry.label;
}

// Rebuilds the text from the reason kind rather than translating the stored one, so both languages
// show the same figures. Figures the item lacks are written as 0.
QString startupReasonText(const StartupItem& item, bool french) {
    const ZombieAppEntry& e = item.entry;
    const auto pick = [french](const QString& fr, const QString& en) { return french ? fr : en; };
    const QString memory = QString::number(e.memoryMB.value_or(0)) + (french ? u"\u00A0Mo"_s : u" MB"_s);
    QString cpu = QString::number(e.cpuPercent.value_or(0.0), 'f', 1);
    // The number is formatted with a point first; French then turns "12.5" into "12,5" followed by
    // a no-break space and the percent sign.
    if (french) cpu = cpu.replace(u'.', u',') + u"\u00A0%"_s;
    else cpu += u'%';
    switch (item.reasonKind) {
    case StartupReasonKind::missingExecutable: {
        const QString path = e.executablePath.isEmpty() ? pick(u"non spécifié"_s, u"not specified"_s) : e.executablePath;
        return pick(u"Executable introuvable sur disque : "_s, u"Executable not found on disk: "_s) + path;
    }
    case StartupReasonKind::orphaned:
        return pick(u"Agent de démarrage sans application correspondante installée"_s,
                    u"Startup agent without a matching installed application"_s);
    case StartupReasonKind::heavyProcess:
        return pick(u"Processus actif consommant "_s + memory + u" de RAM (CPU "_s + cpu + u')',
                    u"Active process using "_s + memory + u" RAM (CPU "_s + cpu + u')');
    case StartupReasonKind::backgroundProcess:
        return pick(u"Processus actif en arrière-plan ("_s + memory + u" de RAM)"_s,
                    u"Active background process ("_s + memory + u" RAM)"_s);
    case StartupReasonKind::registered: return pick(u"Enregistré au démarrage"_s, u"Registered at startup"_s);
    case StartupReasonKind::idle: return pick(idleStartupReason.toString(), u"Registered at startup, not running"_s);
    case StartupReasonKind::switchedOff: return pick(disabledStartupReason.toString(), u"Disabled at startup"_s);
    }
    // Reached only by a kind outside the cases above; the stored French reason is then used in
    // either language.
    return e.reason;
}

QList<StartupItem> auditStartupCandidates(const QList<StartupCandidate>& candidates, const QSet<QString>& installed,
                                          const StartupProcessTable& processes,
                                          const std::function<std::optional<qint64>(qint64 pid)>& openFiles) {
    // Captures the table by reference, which holds because the matcher is used only during the
    // call below. An empty path, or one ending in a slash, yields no name and so no process.
    const StartupProcessMatcher byName = [&processes](const StartupCandidate& c) -> std::optional<StartupProcess> {
        const QString processName = c.executablePath.mid(c.executablePath.lastIndexOf(u'/') + 1).toLower();
        if (processName.isEmpty()) return std::nullopt;
        const auto it = processes.constFind(processName);
        if (it == processes.constEnd()) return std::nullopt;
        return *it;
    };
    return auditStartupCandidates(candidates, installed, byName, openFiles);
}

QList<StartupItem> auditStartupCandidates(const QList<StartupCandidate>& candidates, const QSet<QString>& installed,
                                          const StartupProcessMatcher& processOf,
                                          const std::function<std::optional<qint64>(qint64 pid)>& openFiles) {
    QList<StartupItem> items;
    for (const StartupCandidate& c : candidates) {
        const QString lower = c.label.toLower();
        if (isSkippedStartupLabel(lower)) continue;
        const bool orphaned = c.orphanTestApplies && isOrphanedStartupLabel(lower, installed);
        // A switched-off item stays listed to be switched back on, as switched off: what it
        // started may run until the session ends, but those figures are no longer the item's.
        const std::optional<StartupProcess> process = !c.disabled && processOf ? processOf(c) : std::nullopt;
        std::optional<StartupVerdict> verdict;
        // Decided before the rule table, so a switched-off item keeps this reason even when its
        // executable is missing or it looks orphaned.
        if (c.disabled) verdict = StartupVerdict{disabledStartupReason.toString(), ZombieAppSeverity::low, StartupReasonKind::switchedOff};
        else verdict = startupVerdict(c.executablePath, c.executableExists, orphaned, process);
        // Only a candidate without any verdict gets here, so the idle reason never hides a more
        // serious one.
        if (!verdict && c.listedWhenIdle)
            verdict = StartupVerdict{idleStartupReason.toString(), ZombieAppSeverity::low, StartupReasonKind::idle};
        if (!verdict) continue;
        StartupItem item;
        item.entry.plistPath = c.path;
        item.entry.label = c.label;
        item.entry.executablePath = c.executablePath;
        item.entry.binaryExists = c.executableExists;
        // Without a process the figures stay unset rather than 0. Open files are counted this late
        // so that the callback runs only for items that will be listed.
        if (process) {
            item.entry.memoryMB = process->memoryMB;
            item.entry.cpuPercent = process->cpuPercent;
            if (openFiles) item.entry.openFileCount = openFiles(process->pid);
        }
        item.entry.reason = verdict->reason;
        item.entry.severity = verdict->severity;
        item.reasonKind = verdict->kind;
        item.kind = c.kind;
        item.itemId = c.itemId;
        item.disabled = c.disabled;
        item.canToggle = c.canToggle;
        item.name = c.name;
        item.frenchName = c.frenchName;
        items.append(item);
    }
    // Severities compare by their enumerator values, the lowest first, so their declaration order
    // matters here. Within one severity 200 MB comes before 50 MB, and ties keep the candidates'
    // order.
    std::stable_sort(items.begin(), items.end(), [](const StartupItem& a, const StartupItem& b) {
        if (a.entry.severity != b.entry.severity) return static_cast<int>(a.entry.severity) < static_cast<int>(b.entry.severity);
        return a.entry.memoryMB.value_or(0) > b.entry.memoryMB.value_or(0);
    });
    return items;
}

}  // namespace velmoras::monitor
