/*
 * Collects the launchd property lists of the user and of the system as startup candidates. audit
 * adds two kinds of context, the bundle identifiers of installed applications and a process table
 * from ps, then leaves the verdict to auditStartupCandidates. Open-file counts are passed along as
 * a callback, so lsof runs only when that function asks for a process.
 */
#include "Velmoras/monitor/engine/StartupItemsAuditor.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

// A folder's entries in the order the file system lists them.
QStringList listing(const QString& folder) { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted); }

// Identifiers are stored in lower case, so lookups must use lower case as well. Only bundles
// directly in the two folders are seen, and one without a readable Info.plist is skipped.
QSet<QString> installedBundleIdentifiers(const QString& home) {
    QSet<QString> installed;
    for (const QString& folder : QStringList{u"/Applications"_s, home + u"/Applications"_s}) {
        for (const QString& name : listing(folder)) {
            if (!name.endsWith(u".app"_s)) continue;
            const auto info = PropertyList::readDictionaryFile(folder + u'/' + name + u"/Contents/Info.plist"_s);
            if (!info) continue;
            const QVariant id = info->value(u"CFBundleIdentifier"_s);
            if (id.typeId() == QMetaType::QString) installed.insert(id.toString().toLower());
        }
    }
    return installed;
}

// "Program" wins over the first entry of "ProgramArguments". One non-string argument voids the
// whole list, and an empty result means no program is known.
QString programOf(const QVariantMap& plist) {
    const QVariant program = plist.value(u"Program"_s);
    if (program.typeId() == QMetaType::QString) return program.toString();
    const QVariant arguments = plist.value(u"ProgramArguments"_s);
    if (arguments.typeId() != QMetaType::QVariantList && arguments.typeId() != QMetaType::QStringList) return {};
    const QVariantList list = arguments.toList();
    if (list.isEmpty()) return {};
    for (const QVariant& v : list)
        if (v.typeId() != QMetaType::QString) return {};
    return list.first().toString();
}

}  // namespace

MacStartupItemsAuditor::MacStartupItemsAuditor(MacStartupItemsOptions options) : options_(std::move(options)) {}

QList<StartupItem> MacStartupItemsAuditor::audit() {
    const QSet<QString> installed = installedBundleIdentifiers(options_.home);
    // Stays empty when there is no runner or ps fails; the audit goes on without process data.
    StartupProcessTable processes;
    if (options_.run) {
        const CommandResult ps = options_.run(u"/bin/ps"_s, {u"-axo"_s, u"pid,rss,pcpu,comm"_s}, 12);
        if (ps.exitCode == 0) processes = parsePsProcessTable(ps.output);
    }
    QList<StartupCandidate> candidates;
    for (const QString& folder : QStringList{options_.home + u"/Library/LaunchAgents"_s, u"/Library/LaunchAgents"_s, u"/Library/LaunchDaemons"_s}) {
        for (const QString& name : listing(folder)) {
            if (!name.endsWith(u".plist"_s)) continue;
            const QString path = folder + u'/' + name;
            const auto plist = PropertyList::readDictionaryFile(path);
            if (!plist) continue;
            StartupCandidate c;
            c.path = path;
            const QVariant label = plist->value(u"Label"_s);
            // Without a string label the file name stands in, ".plist" included.
            c.label = label.typeId() == QMetaType::QString ? label.toString() : name;
            c.executablePath = programOf(*plist);
            c.executableExists = !c.executablePath.isEmpty() && QFileInfo::exists(c.executablePath);
            c.kind = StartupItemKind::launchdItem;
            c.itemId = name;
            candidates.append(c);
        }
    }
    // Nothing means the count is unknown, which differs from a count of zero. Each call may take
    // up to the 12 given to the runner, so the cost grows with the processes asked about.
    const auto openFiles = [this](qint64 pid) -> std::optional<qint64> {
        if (!options_.run) return std::nullopt;
        const CommandResult lsof = options_.run(u"/usr/sbin/lsof"_s, {u"-p"_s, QString::number(pid), u"-F"_s, u"n"_s}, 12);
        if (lsof.exitCode != 0) return std::nullopt;
        return countLsofNameLines(lsof.output);
    };
    return auditStartupCandidates(candidates, installed, processes, openFiles);
}

// Ignores both arguments, changes nothing on disk and answers with the policy's unavailable text.
std::optional<QString> MacStartupItemsAuditor::setItemEnabled(const StartupItem&, bool) {
    return CommandPolicy::unavailableText();
}

}  // namespace velmoras::monitor
