/*
 * Carries out a removal: it scans again for the application's traces, narrows them to the selected
 * paths, stops the processes, then sends each target to the Trash or deletes it for good. One Run
 * object, built by remove(), holds the working data its steps share. Order matters: processes stop
 * before the targets' identities are taken, and the journal opens before the first target, with an
 * intent written before an item moves and an outcome after. A dry run follows the same scan and
 * selection but only writes lines. Names and paths put into shell commands go through
 * shellQuoted().
 */
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"

#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/platform/RunningApplications.h"
#include "Velmoras/uninstall/engine/DeepUninstallJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::DeepUninstallNative {

namespace {

// An unset runner gives exit code 0 and empty output, so the callers that parse a listing find
// nothing to act on.
CommandResult runOrNothing(const std::function<CommandResult(const QString&)>& runner, const QString& command) {
    return runner ? runner(command) : CommandResult{0, {}, {}};
}

// The path judged on its real place: the parent's links resolved, the item itself not followed.
QString canonicalNoFollow(const QString& path) {
    const QFileInfo info(path);
    // Only the parent is resolved: with /home/u/link pointing to /data, /home/u/link/a becomes
    // /data/a, even when a is itself a link. A missing parent gives an empty result, which
    // stillTheChosenItem refuses.
    const QString parent = QFileInfo(info.path()).canonicalFilePath();
    if (parent.isEmpty()) return {};
    // A parent of "/" already ends in the separator; adding another would give "//name" and break
    // the prefix tests.
    return parent == u"/"_s ? QString(parent + info.fileName()) : QString(parent + u'/' + info.fileName());
}

// The added slash keeps siblings apart: /a/foobar is not inside /a/foo, and a folder is not inside
// itself.
bool isInside(const QString& path, const QString& folder) { return path.startsWith(folder + u'/'); }

// The approved entries are standardized here, but `path` is compared as given, so callers pass it
// already standardized.
bool isApprovedTarget(const QString& path, const Identity& identity) {
    for (const QString& approved : identity.approvedTargets)
        if (standardizedPath(approved) == path) return true;
    return false;
}

// One removal run's working data.
struct Run {
    // Held by reference: the caller's identity and environment must outlive the run.
    const Identity& identity;
    const RemovalEnvironment& env;
    State state;
    DeepUninstallJournal lines;
    bool dryRun;
    bool macOS;
    QStringList removed;
    QStringList trashed;
    QHash<QString, FileIdentity> seen;  // what each target was when it was chosen
    // The same as the run's journal keeps it, to tell it at a later start from an item made again
    // at its path.
    QHash<QString, FileIdentity> recorded;
    // Null in a dry run or without a journal folder; the steps that use it test for that first.
    std::unique_ptr<UninstallJournal> journal;
    bool journalIntact = true;  // every outcome reached the disk

    void stopProcesses() {
        lines.out(u"Stopping related processes"_s);
        // Only whole executable names are signalled: a pattern over every command line could
        // reach programs that are not the application's.
        QStringList commands;
        // The commands are built on either platform because a dry run prints them; off macOS a
        // real run hands the state to env.stopProcesses instead.
        for (const QString& name : state.executables.list) {
            // A one-character name is too likely to be shared with an unrelated program.
            if (characterLength(name) < 2) continue;
            // The "--" ends the options, so a name that begins with a dash is still read as a
            // name.
            commands.append(u"pkill -x -- "_s + shellQuoted(name));
        }
        if (dryRun) {
            for (const QString& command : commands) lines.out(u"[DRY-RUN] "_s + command);
            return;
        }
        if (macOS) {
            for (const QString& command : commands) runOrNothing(env.runUser, command);
        } else if (env.stopProcesses) {
            env.stopProcesses(state);
        }
    }

    void uninstallSystemExtensions() {
        if (dryRun || !macOS) return;
        const CommandResult list = runOrNothing(env.runAdmin, u"systemextensionsctl list 2>/dev/null || true"_s);
        for (const QString& raw : splitJournalLines(list.output + u'\n' + list.error)) {
            const QStringList fields = splitColumns(trimmed(raw));
            // The second column is read as the team and the third as the bundle, so shorter lines
            // cannot name an extension.
            if (fields.size() < 3) continue;
            const QString& team = fields.at(1);
            const QString& bundle = fields.at(2);
            if (team.isEmpty() || bundle.isEmpty() || !matchesAppBundleID(bundle, state)) continue;
            lines.out(u"systemextensionsctl uninstall "_s + team + u' ' + bundle);
            runOrNothing(env.runAdmin, u"systemextensionsctl uninstall "_s + shellQuoted(team) + u' ' + shellQuoted(bundle) +
                                           u" 2>/dev/null || true"_s);
        }
    }

    // Runs before the target is removed, since launchctl is given the path of the plist and needs
    // the file still there.
    void unloadLaunchItem(const QString& path) {
        if (!macOS || !path.endsWith(u".plist"_s)) return;
        const Platform& table = *state.platform;
        QString head;
        // Daemons and agents of the system-wide Library both go to the system domain; an item in
        // the user's own LaunchAgents goes to gui/ and the user id, for example gui/501. A plist
        // anywhere else is not unloaded.
        if (path.startsWith(table.system(u"/Library/LaunchDaemons/"_s)) || path.startsWith(table.system(u"/Library/LaunchAgents/"_s))) {
            head = u"launchctl bootout system "_s;
        } else if (path.startsWith(identity.userHome + u"/Library/LaunchAgents/"_s)) {
            // The command goes through the administrator runner, so the user's domain has to be
            // named explicitly; without a callback it is this process's own user id.
            const QString uid = env.userId ? env.userId() : QString::number(::getuid());
            head = u"launchctl bootout gui/"_s + uid + u' ';
        } else {
            return;
        }
        const QString command = head + shellQuoted(path) + u" 2>/dev/null || true"_s;
        if (dryRun) {
            lines.out(u"[DRY-RUN] "_s + command);
            return;
        }
        lines.out(head + path);
        runOrNothing(env.runAdmin, command);
    }

    // Whether the target is still the very item that was chosen, in a place it may go from. A
    // target an interrupted run chose is, besides, still the item that run recorded: what the
    // run reads now would be an item made again at its path just as well.
    bool stillTheChosenItem(const QString& path) {
        const std::optional<FileIdentity> now = FileIdentity::forRemoval(path);
        if (!now) {
            lines.error(u"Cible introuvable, conservée: "_s + path);
            return false;
        }
        const QString canonical = canonicalNoFollow(path);
        const auto chosen = seen.constFind(path);
        // The roots and protections are tested again on the canonical path, because a parent
        // folder replaced by a link could lead the removal somewhere else. A target without an
        // entry in `seen` counts as changed.
        if (canonical.isEmpty() || !isInsideAllowedRoots(canonical, state) || isProtectedPath(canonical, state) ||
            chosen == seen.cend() || !chosen->matches(*now) ||
            (isApprovedTarget(path, identity) && !isStillApprovedItem(path, identity))) {
            lines.error(u"Cible modifiée depuis le scan, conservée: "_s + path);
            return false;
        }
        return true;
    }

    // A failed write does not stop the run; it clears journalIntact, and closeJournal then leaves
    // the journal unfinished.
    void settle(const std::optional<QUuid>& id, UninstallTargetOutcome outcome, const QString& trashedPath = {}) {
        if (!journal || !id) return;
        QString reason;
        if (!journal->recordOutcome(*id, outcome, trashedPath, &reason)) {
            journalIntact = false;
            lines.error(u"Journal de désinstallation: "_s + reason);
        }
    }

    void deletePermanently(const QString& path, const std::optional<QUuid>& id, bool userSpace) {
        bool ok = false;
        // Only macOS targets outside the user's space need the administrator's rm. The others are
        // deleted in this process, with the identity recorded at selection passed along.
        if (macOS && !userSpace) {
            ok = runOrNothing(env.runAdmin, u"rm -rf -- "_s + shellQuoted(path)).exitCode == 0;
        } else {
            const FileRemover remover;
            const RemovalResult result = remover.removePermanently({path, seen.value(path)});
            ok = result.done();
        }
        if (ok) {
            removed.append(path);
            settle(id, UninstallTargetOutcome::deleted);
        } else {
            lines.error(u"Echec suppression definitive de "_s + path);
            settle(id, UninstallTargetOutcome::kept);
        }
    }

    void removeTarget(const QString& path) {
        unloadLaunchItem(path);
        lines.out(u"remove target: "_s + path);
        if (dryRun) {
            // Listed as removed although nothing is touched, so the REMOVED block of a dry run
            // shows what would go.
            removed.append(path);
            return;
        }
        // A trace inside an item already gone went with it.
        for (const QString& gone : removed) {
            // Once /a/app is gone, /a/app/logs counts as removed too, without a journal entry of
            // its own. This has to precede stillTheChosenItem, which would report the path as not
            // found.
            if (isInside(path, gone)) {
                removed.append(path);
                return;
            }
        }
        if (!stillTheChosenItem(path)) return;
        const bool userSpace = isTrashEligiblePath(path, state);
        std::optional<QUuid> id;
        if (journal) {
            QString reason;
            id = journal->recordIntent(path, userSpace, &reason);
            // Without a recorded intent the target stays: with a journal in use, nothing moves
            // before the journal knows of it.
            if (!id) {
                lines.error(u"Journal de désinstallation indisponible, cible conservée: "_s + path + u" ("_s + reason + u')');
                return;
            }
        }
        if (!userSpace) {
            deletePermanently(path, id, false);
            return;
        }
        const FileRemover remover;
        const RemovalResult moved = remover.trash({path, seen.value(path)});
        if (moved.outcome == velmoras::RemovalOutcome::trashed) {
            removed.append(path);
            if (!moved.trashedPath.isEmpty()) trashed.append(moved.trashedPath);
            settle(id, UninstallTargetOutcome::trashed, moved.trashedPath);
            lines.out(u"moved to trash: "_s + path);
            return;
        }
        // Only an outright failure may fall through to the permanent delete. Any other outcome
        // keeps the item.
        if (moved.outcome != velmoras::RemovalOutcome::failed) {
            lines.error(u"Cible modifiée depuis le scan, conservée: "_s + path);
            settle(id, UninstallTargetOutcome::kept);
            return;
        }
        lines.error(u"Echec déplacement corbeille de "_s + path + u": "_s + moved.error + u". Fallback suppression definitive."_s);
        // The same id is passed on, so the one intent is settled as deleted or kept by the
        // fallback.
        deletePermanently(path, id, true);
    }

    // Forgetting a receipt drops the installer's record of the package and deletes no files, so it
    // comes after the targets.
    void forgetReceipts() {
        if (dryRun || !macOS) return;
        const CommandResult list = runOrNothing(env.runAdmin, u"pkgutil --pkgs 2>/dev/null || true"_s);
        for (const QString& raw : splitJournalLines(list.output + u'\n' + list.error)) {
            const QString receipt = trimmed(raw);
            if (receipt.isEmpty() || !matchesAppBundleID(receipt, state)) continue;
            lines.out(u"pkgutil --forget "_s + receipt);
            runOrNothing(env.runAdmin, u"pkgutil --forget "_s + shellQuoted(receipt) + u" 2>/dev/null || true"_s);
        }
    }

    void closeJournal(RemovalRun& out) {
        if (!journal) return;
        // Set before the early returns, so the caller learns where an unfinished journal lies; the
        // manifest fields are filled only after finish() succeeds.
        out.journalPath = journal->path();
        if (!journalIntact) {
            // Left unfinished: the next start settles it from the disk and writes its manifest.
            lines.error(u"Journal de désinstallation incomplet, réglé au prochain démarrage: "_s + journal->path());
            return;
        }
        QString reason;
        if (!journal->finish(&reason)) {
            lines.error(u"Journal de désinstallation: "_s + reason);
            return;
        }
        out.manifestPath = journal->manifestPath();
        out.manifest = journal->manifestEntries();
    }
};

}  // namespace

int stopApplicationProcesses(const State& state, RunningApplications& applications, const QSet<qint64>& excludedPids,
                             const std::function<void(int ms)>& sleepMs, int graceMs) {
    const QString appPath = standardizedPath(state.identity.appPath);
    const quint32 uid = static_cast<quint32>(::getuid());
    QList<RunningApplication> chosen;
    for (const RunningApplication& process : applications.list()) {
        if (process.uid != uid || excludedPids.contains(process.pid)) continue;
        const QString executable = standardizedPath(process.executablePath);
        // An empty appPath would turn the prefix into "/", which every absolute executable path
        // starts with.
        const bool inside = !appPath.isEmpty() && appPath != u"/"_s && !executable.isEmpty() &&
                            (executable == appPath || executable.startsWith(appPath + u'/'));
        const QString name = QFileInfo(process.executablePath).fileName();
        // The file name of the executable decides; the reported process name is used only when the
        // path is unknown.
        const bool named = (!name.isEmpty() && state.executables.contains(name)) ||
                           (process.executablePath.isEmpty() && state.executables.contains(process.name));
        if (inside || named) chosen.append(process);
    }
    for (const RunningApplication& process : chosen) applications.terminate(process);
    const int step = 100;
    // With the default 1200 ms this makes at most 12 polls, 100 ms apart, and returns early once
    // none is left. Without sleepMs the polls follow each other with no wait.
    for (int waited = 0; waited < graceMs; waited += step) {
        bool anyLeft = false;
        for (const RunningApplication& process : chosen) anyLeft = anyLeft || applications.isRunning(process);
        if (!anyLeft) return int(chosen.size());
        if (sleepMs) sleepMs(step);
    }
    for (const RunningApplication& process : chosen) {
        if (applications.isRunning(process)) applications.forceTerminate(process);
    }
    return int(chosen.size());
}

QString shellQuoted(const QString& text) {
    QString inner = text;
    // A single quote cannot be escaped inside single quotes, so the string is closed, a
    // double-quoted quote added and the string reopened: it's becomes 'it'"'"'s'. Everything else,
    // such as spaces and $, stays literal.
    inner.replace(u"'"_s, u"'\"'\"'"_s);
    return u'\'' + inner + u'\'';
}

RemovalRun remove(const Identity& identity, const QStringList& selectedPaths, bool dryRun, const LineCallback& onLine,
                  const RemovalEnvironment& environment, std::shared_ptr<const Platform> platform) {
    // The values follow the order of Run's fields, and journalIntact keeps its default. `macOS` is
    // set afterwards from the state, because `platform` has been moved into it.
    Run run{identity, environment, makeState(identity, std::move(platform)), DeepUninstallJournal(onLine), dryRun, false, {}, {}, {}, {}, {}};
    run.macOS = run.state.platform->kind == Platform::Kind::macOS;
    State& state = run.state;
    DeepUninstallJournal& lines = run.lines;

    lines.out(DeepUninstallJournal::headerLine(u"remove"_s, identity, dryRun));
    lines.out(DeepUninstallJournal::phase1Line);
    identifyApp(state);
    lines.out(DeepUninstallJournal::phase2Line);
    // The scan profile counts only for a strict identity; a non-strict one goes by the pattern
    // roots whatever its profile.
    if (!identity.strictIdentity) {
        scanPatternRoots(state);
    } else if (identity.scanProfile == ScanProfile::extended) {
        scanIdentityRootsExtended(state);
    } else {
        scanIdentityRoots(state);
    }
    lines.out(DeepUninstallJournal::phase3Line);
    matchLaunchdItems(state);

    if (selectedPaths.isEmpty()) {
        // Loops over a copy of the list, as addRemovalTarget is handed the state that owns it.
        for (const QString& target : QStringList(state.targets.list)) addRemovalTarget(target, state);
    } else {
        for (const QString& selected : selectedPaths) {
            const QString path = standardizedPath(selected);
            // exists() follows links, so a link whose target is gone needs the second test to
            // remain selectable.
            if (path.isEmpty() || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())) continue;
            if (!isInsideAllowedRoots(path, state)) continue;
            if (isApprovedTarget(path, identity) && !isStillApprovedItem(path, identity)) {
                lines.error(u"Cible modifiée depuis le scan, conservée: "_s + path);
                continue;
            }
            // Being selected is not enough: the path must be among the fresh scan's targets or be
            // judged to belong to the application.
            if (state.targets.contains(path) || belongsToApp(path, state)) addRemovalTarget(path, state);
        }
    }
    lines.out(u"Targets selected for removal: "_s + QString::number(state.removeTargets.list.size()));

    run.stopProcesses();
    // What each target is once the application has stopped (it may write its files as it quits).
    // A target an interrupted run journalled is taken only while it is still the item that run
    // recorded: what was made at its path since stays (it is refused below as changed).
    for (const QString& target : state.removeTargets.list) {
        if (isApprovedTarget(target, identity) && !isStillApprovedItem(target, identity)) continue;
        if (const std::optional<FileIdentity> identityNow = FileIdentity::forRemoval(target))
            run.seen.insert(target, *identityNow);
        if (const std::optional<FileIdentity> kept = FileIdentity::forSettlement(target)) run.recorded.insert(target, *kept);
    }
    run.uninstallSystemExtensions();

    RemovalRun out;
    if (!dryRun && !environment.journalFolder.isEmpty()) {
        QString reason;
        UninstallRunPlan plan;
        plan.pattern = identity.pattern;
        plan.appName = identity.appName;
        plan.appPath = identity.appPath;
        plan.bundleIDs = identity.bundleIDs;
        plan.targets = state.removeTargets.list;
        plan.identities = run.recorded;
        run.journal = UninstallJournal::create(environment.journalFolder, plan, &reason);
        if (!run.journal) {
            lines.error(u"Journal de désinstallation indisponible: "_s + reason);
            out.mode = {lines.result(1), {}};
            return out;
        }
    }

    for (const QString& target : QStringList(state.removeTargets.list)) {
        if (environment.isCancelled && environment.isCancelled()) {
            lines.error(u"Suppression interrompue."_s);
            // Closing the journal here gives the items already gone their manifest. The receipts
            // and the closing blocks are skipped, and the removed paths still go back in the
            // result.
            run.closeJournal(out);
            out.mode = {lines.result(130), run.removed};
            return out;
        }
        run.removeTarget(target);
    }

    run.forgetReceipts();
    run.closeJournal(out);
    lines.block(DeepUninstallJournal::removedBegin, DeepUninstallJournal::removedEnd, run.removed);
    lines.block(DeepUninstallJournal::trashedBegin, DeepUninstallJournal::trashedEnd, run.trashed);
    lines.out(DeepUninstallJournal::doneLine);
    lines.out(u"Deep uninstall completed for pattern: "_s + identity.pattern);
    out.mode = {lines.result(0), run.removed};
    return out;
}

}  // namespace velmoras::DeepUninstallNative
