// The actions of the troubleshooting screen outside a run: the folder permission check, the
// restart request and the actions on running applications.
#include "Velmoras/troubleshoot/TroubleshootModel.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/files/ProtectedPaths.h"
#include "Velmoras/troubleshoot/engine/CommandStateMarkers.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Category key under which the actions on running applications file their timeline steps and
// command records.
const QString applicationsCategory = QStringLiteral("applications");

// Wraps a value in single quotes for a POSIX shell. A single quote can't be escaped inside such a
// string, so each one closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
QString quotedForScript(const QString& value) {
    QString escaped = value;
    escaped.replace(u"'"_s, u"'\\''"_s);
    return u"'"_s + escaped + u"'"_s;
}

// Same result for the shell as quotedForScript, but an embedded quote is written as a
// double-quoted piece: it's becomes 'it'"'"'s'. The two differ only in the text they produce.
QString quotedForAudioScript(const QString& value) {
    QString escaped = value;
    escaped.replace(u"'"_s, u"'\"'\"'"_s);
    return u"'"_s + escaped + u"'"_s;
}

// Turns a chosen path into the form used as stored value and probe target. With a home of
// /home/ada, "~/Docs/../Music/" becomes /home/ada/Music. Only "~" alone or "~/" is expanded, so
// "~bob/x" keeps its tilde, and a relative path stays relative.
QString standardizedFolder(const QString& path) {
    QString expanded = path;
    // mid(1) drops just the tilde and keeps the slash after it, so the home path and the rest join
    // with one separator.
    if (expanded == u"~" || expanded.startsWith(u"~/")) expanded = QDir::homePath() + expanded.mid(1);
    return QDir::cleanPath(expanded);
}

}  // namespace

// The folder permission check.

QString TroubleshootModel::folderPermissionProbeScript(const QString& path) {
    // The path lands inside the single quotes of TARGET='…', so its own quotes must be escaped
    // first; the rest of the script then uses "$TARGET" and copes with spaces.
    QString escaped = path;
    escaped.replace(u"'"_s, u"'\\''"_s);
    // The first entry closes the quote opened before the path. Each test prints one marker, OK or
    // FAIL, which smartCheckFolderPermissions looks for. The last test really creates and deletes
    // a file, since -w alone doesn't prove that a write succeeds; $$ puts the shell's process id
    // in its name, so probes running side by side use different files.
    const QStringList lines{
        u"';"_s,
        uR"([ -r "$TARGET" ] && echo 'READ_OK' || echo 'READ_FAIL';)"_s,
        uR"([ -w "$TARGET" ] && echo 'WRITE_OK' || echo 'WRITE_FAIL';)"_s,
        uR"(TMP="$TARGET/.velmora_perm_probe_$$";)"_s,
        uR"((echo 'probe' > "$TMP" && rm -f "$TMP" && echo 'TOUCH_OK') || echo 'TOUCH_FAIL')"_s,
    };
    return u"TARGET='"_s + escaped + lines.join(u'\n');
}

QString TroubleshootModel::smartPermissionFolderChooserTitle() const {
    return localized(u"Choisir le dossier en erreur"_s, u"Choose failing folder"_s);
}

QString TroubleshootModel::smartPermissionFolderChooserMessage() const {
    return localized(u"Sélectionnez le dossier où l'enregistrement/ouverture échoue pour tester les permissions."_s,
                     u"Select the folder where save/open fails to test permissions."_s);
}

QString TroubleshootModel::smartPermissionFolderChooserButton() const {
    return localized(u"Utiliser ce dossier"_s, u"Use this folder"_s);
}

// Remembers which category asked for a folder; completeSmartPermissionFolderChoice reads it back
// once the choice is made.
void TroubleshootModel::chooseSmartPermissionFolder(const QString& categoryId) {
    setSmartPermissionFolderChooserCategoryId(categoryId);
}

// Ends the choice begun by chooseSmartPermissionFolder: stores the folder, shows a running check
// and starts the probe. An empty path leaves the stored folder and check untouched.
void TroubleshootModel::completeSmartPermissionFolderChoice(const QString& chosen) {
    // Read before the next line clears it. The clearing also happens when nothing was chosen, so a
    // later answer can't be filed under an old category.
    const QString categoryId = smartPermissionFolderChooserCategoryId();
    setSmartPermissionFolderChooserCategoryId(QString());
    if (categoryId.isEmpty() || chosen.isEmpty()) return;
    const QString path = standardizedFolder(chosen);
    TextMap folders = smartTroubleshootSelectedFolderPaths();
    folders.insert(categoryId, path);
    setSmartTroubleshootSelectedFolderPaths(folders);
    FolderPermissionCheckMap checks = smartTroubleshootFolderPermissionChecks();
    // The running state is set before the probe starts, replacing the verdict on the previously
    // chosen folder at once. The three false values are placeholders until the markers have been
    // read.
    checks.insert(categoryId, FolderPermissionCheck(path, FolderPermissionCheckState::running,
                                                    u"Vérification des droits en cours…"_s, u"Checking permissions…"_s,
                                                    false, false, false));
    setSmartTroubleshootFolderPermissionChecks(checks);
    appendLog(localized(u"Dossier sélectionné pour diagnostic permissions: "_s + path,
                        u"Selected folder for permission diagnostics: "_s + path));
    // Must come before the probe starts: the task notes this number as its own, and raising it
    // makes a probe still under way for the same category drop its result.
    ++folderProbeGenerations_[categoryId];
    troubleshoot::startDetached(smartCheckFolderPermissions(categoryId, path));
}

// Runs the probe script, reads its markers and publishes the verdict to the timeline, the check
// map, the command records and the log. The parameters are taken by value because the task
// outlives the call that started it.
troubleshoot::Task<void> TroubleshootModel::smartCheckFolderPermissions(QString categoryId, QString path) {
    // Noted before the first suspension, so the comparison after the await shows whether the
    // category has moved on meanwhile.
    const quint64 generation = folderProbeGenerations_.value(categoryId);
    const QString script = folderPermissionProbeScript(path);
    const QUuid timelineId =
        appendTimelineStep(categoryId, u"Analyse permissions dossier"_s, u"Folder permissions check"_s);
    troubleshoot::Task<CommandResult> probing = runEngineScript(script);
    const CommandResult ran = co_await probing;
    // A newer choice, a new run or a cancel since the probe started: its verdict is stale.
    if (folderProbeGenerations_.value(categoryId) != generation) co_return;
    // The newline between the two streams keeps the last line of one from merging with the first
    // line of the other, which would hide a marker.
    const QString text = ran.output + u'\n' + ran.error;
    const bool canRead = hasMarkerLine(text, u"READ_OK"_s);
    const bool canWrite = hasMarkerLine(text, u"WRITE_OK"_s);
    const bool canTouch = hasMarkerLine(text, u"TOUCH_OK"_s);
    // All three markers are needed. A missing marker counts as a failure, so a script that never
    // ran or broke off early ends as a problem, not as OK.
    const bool ok = canRead && canWrite && canTouch;
    updateSmartShellTimelineStatus(categoryId, timelineId, ok);
    const QString r = canRead ? u"OK"_s : u"KO"_s;
    const QString w = canWrite ? u"OK"_s : u"KO"_s;
    // The text reports the read and write results; the outcome of the real file creation is kept
    // in the check as canTouch.
    const QString detailFR = ok ? u"Droits OK: lecture/écriture fonctionnelles."_s
                                : u"Droits insuffisants détectés (lecture: "_s + r + u", écriture: "_s + w + u")."_s;
    const QString detailEN = ok ? u"Permissions OK: read/write access works."_s
                                : u"Insufficient permissions detected (read: "_s + r + u", write: "_s + w + u")."_s;
    // The map is fetched again after the await, so checks that other categories stored in the
    // meantime are kept.
    FolderPermissionCheckMap checks = smartTroubleshootFolderPermissionChecks();
    checks.insert(categoryId,
                  FolderPermissionCheck(path, ok ? FolderPermissionCheckState::ok : FolderPermissionCheckState::problem,
                                        detailFR, detailEN, canRead, canWrite, canTouch));
    setSmartTroubleshootFolderPermissionChecks(checks);
    appendCommandRecord(categoryId, u"Analyse permissions dossier sélectionné"_s, u"Selected folder permissions check"_s,
                        script, ok, ran, ok);
    appendLog(detailFR, !ok);
}

// The restart request.

QString TroubleshootModel::macRestartAlertTitle() const {
    return localized(u"Confirmer le redémarrage"_s, u"Confirm restart"_s);
}

// Both wordings are passed, the Mac one first and the neutral one second, and platformText settles
// which is shown.
QString TroubleshootModel::macRestartAlertMessage() const {
    return platformText(localized(u"Votre Mac va redémarrer immédiatement. Voulez-vous continuer ?"_s,
                                  u"Your Mac will restart immediately. Do you want to continue?"_s),
                        localized(u"Votre ordinateur va redémarrer immédiatement. Voulez-vous continuer ?"_s,
                                  u"Your computer will restart immediately. Do you want to continue?"_s));
}

QString TroubleshootModel::macRestartAlertConfirmButton() const { return localized(u"Redémarrer"_s, u"Restart"_s); }

QString TroubleshootModel::macRestartAlertCancelButton() const { return localized(u"Annuler"_s, u"Cancel"_s); }

// Only raises the alert; nothing restarts until confirmMacRestart is called with true.
void TroubleshootModel::requestMacRestart() { setMacRestartAlertPresented(true); }

void TroubleshootModel::confirmMacRestart(bool restart) {
    // Accepts an answer only while the alert is up. Since the flag is cleared right after, a
    // second answer to the same alert does nothing and can't request a second restart.
    if (!macRestartAlertPresented()) return;
    setMacRestartAlertPresented(false);
    if (!restart) {
        appendLog(localized(u"Redémarrage annulé par l'utilisateur."_s, u"Restart cancelled by user."_s));
        return;
    }
    troubleshoot::startDetached(runMacRestart());
}

// Requests the restart through operations_.restartComputer and logs the outcome. Dry run is tested
// first, so a simulated restart is logged even where no restart operation is set.
troubleshoot::Task<void> TroubleshootModel::runMacRestart() {
    // Started from a button: the first step happens on a later turn, like every task here.
    troubleshoot::Delay turn = delay(std::chrono::milliseconds(0));
    co_await turn;
    appendLog(platformText(localized(u"Demande de redémarrage du Mac…"_s, u"Requesting Mac restart…"_s),
                           localized(u"Demande de redémarrage de l'ordinateur…"_s, u"Requesting computer restart…"_s)));
    // The callback may be unset, so it is tested before it is called; unset means a real run.
    if (sources_.isDryRun && sources_.isDryRun()) {
        appendLog(u"[DRY-RUN] "_s + localized(u"redémarrage du système"_s, u"system restart"_s));
        co_return;
    }
    if (!operations_.restartComputer) {
        appendLog(localized(u"Impossible de lancer le redémarrage automatique."_s, u"Unable to trigger automatic restart."_s) +
                      u' ' + localized(u"Le redémarrage n'est pas disponible ici."_s, u"Restart is not available here."_s),
                  true);
        co_return;
    }
    // The answer may come after the model is destroyed. The guarded pointer becomes null then, and
    // it is tested both in the callback and after the await, before any member is used.
    const QPointer<TroubleshootModel> self(this);
    const auto restart = operations_.restartComputer;
    // Turns the callback style of the restart operation into something the task can await: resume
    // delivers the pair of acceptance and error text.
    troubleshoot::OneShot<std::pair<bool, QString>> requesting{
        [self, restart](std::function<void(std::pair<bool, QString>)> resume) {
            restart([self, resume](bool accepted, QString error) {
                if (self) resume({accepted, std::move(error)});
            });
        }};
    const std::pair<bool, QString> answer = co_await requesting;
    if (!self) co_return;
    // The error text is logged whether or not the request was accepted, so a refusal with a reason
    // gives two log lines: the reason, then the general failure.
    if (!answer.second.isEmpty()) appendLog(answer.second, true);
    if (answer.first) {
        appendLog(localized(u"Redémarrage demandé."_s, u"Restart requested."_s));
    } else {
        appendLog(localized(u"Impossible de lancer le redémarrage automatique."_s, u"Unable to trigger automatic restart."_s),
                  true);
    }
}

// Actions on running applications.

QStringList TroubleshootModel::forceQuitCommands(qint64 pid) {
    const QString p = QString::number(pid);
    // Each command ends with ps -p on the pid: if the process is still found it prints REPAIR=KO,
    // otherwise REPAIR=OK. The verdict thus rests on whether the process is gone, not on the exit
    // code of kill, which "|| true" swallows. The one-second sleep gives the process time to exit.
    const QString tail = u" >/dev/null 2>&1 && echo 'REPAIR=KO' || echo 'REPAIR=OK'"_s;
    return {
        u"kill -TERM "_s + p + u" 2>/dev/null || true; sleep 1; ps -p "_s + p + tail,
        u"osascript -e 'tell application \"System Events\" to try' -e 'tell (first process whose unix id is "_s + p +
            u") to quit' -e 'end try' -e 'end tell' >/dev/null 2>&1; sleep 1; ps -p "_s + p + tail,
        u"sudo kill -9 "_s + p + u" 2>/dev/null || true; sleep 1; ps -p "_s + p + tail,
    };
}

// Builds the macOS script that empties two cache folders of an identifier while keeping the
// folders themselves. The three patterns after rm cover plain names, names like .a and names like
// ..a, and leave out "." and "..". Sizes are summed in kilobytes, with 0 for an unreadable one.
// REPAIR=OK means that at least one folder existed; failures of rm don't change it, so the before
// and after sizes tell how much went.
QString TroubleshootModel::clearCacheScript(const QString& bundleIdentifier) {
    return u"BUNDLE_ID="_s + quotedForAudioScript(bundleIdentifier) +
           uR"(; BEFORE=0; AFTER=0; TARGETS=0; for D in "$HOME/Library/Caches/$BUNDLE_ID" "$HOME/Library/Containers/$BUNDLE_ID/Data/Library/Caches"; do if [ -d "$D" ]; then TARGETS=$((TARGETS+1)); S=$(du -sk "$D" 2>/dev/null | awk '{print $1+0}'); BEFORE=$((BEFORE+${S:-0})); rm -rf "$D"/* "$D"/.[!.]* "$D"/..?* 2>/dev/null || true; S2=$(du -sk "$D" 2>/dev/null | awk '{print $1+0}'); AFTER=$((AFTER+${S2:-0})); fi; done; echo "CACHE_TARGETS=$TARGETS"; echo "CACHE_BEFORE_KB=$BEFORE"; echo "CACHE_AFTER_KB=$AFTER"; [ "$TARGETS" -gt 0 ] && echo 'REPAIR=OK' || echo 'REPAIR=KO')"_s;
}

// The first character must be a letter or digit and a slash is not in the allowed set:
// com.example.app passes, while "../x", ".hidden" and an empty string fail.
bool TroubleshootModel::isValidCacheIdentifier(const QString& identifier) {
    static const QRegularExpression pattern(u"^[A-Za-z0-9][A-Za-z0-9._-]*$"_s);
    return pattern.match(identifier).hasMatch() && identifier != u"." && identifier != u"..";
}

// Applies a change to the row with this id and publishes the whole list again. Tasks call it after
// waiting, when the row may have left the list; in that case nothing happens and the setter isn't
// called.
void TroubleshootModel::updateRunningApp(qint64 rowId, const std::function<void(DiagnosticRunningApp&)>& change) {
    DiagnosticRunningAppList rows = diagnosticRunningApps();
    for (DiagnosticRunningApp& row : rows) {
        if (row.id != rowId) continue;
        change(row);
        setDiagnosticRunningApps(rows);
        return;
    }
}

// Runs one command with its full trail: a timeline step before it, then a command record and the
// final step status. Returns the verdict so that the caller can choose what to do next; admin is
// handed to the engine with the command.
troubleshoot::Task<bool> TroubleshootModel::runRecordedApplicationCommand(QString titleFR, QString titleEN,
                                                                          QString command, bool admin) {
    const QUuid timelineId = appendTimelineStep(applicationsCategory, titleFR, titleEN);
    troubleshoot::Task<CommandResult> running = runEngineScript(command, admin);
    const CommandResult ran = co_await running;
    // The verdict draws on the printed text as well as the exit code, because the scripts here
    // report through REPAIR markers.
    const bool success = isCommandStateSuccess(ran.output, ran.error, ran.exitCode, true);
    appendCommandRecord(applicationsCategory, titleFR, titleEN, command, success, ran, success);
    updateSmartShellTimelineStatus(applicationsCategory, timelineId, success);
    co_return success;
}

// Checks run in order: unknown row, protected application, dry run. The row becomes busy only
// after all of them, because only runForceQuit clears that flag.
void TroubleshootModel::forceQuitDiagnosticApp(qint64 rowId) {
    // A local copy of the list. The iterator found in it stays valid for reading the pid below,
    // even after updateRunningApp has replaced the model's own list.
    const DiagnosticRunningAppList rows = diagnosticRunningApps();
    const auto row = std::find_if(rows.cbegin(), rows.cend(), [rowId](const DiagnosticRunningApp& r) { return r.id == rowId; });
    if (row == rows.cend()) return;
    if (isProtectedDiagnosticApp(row->name, row->bundleIdentifier)) {
        updateRunningApp(rowId, [](DiagnosticRunningApp& r) {
            r.statusFR = u"App protégée"_s;
            r.statusEN = u"Protected app"_s;
            r.lastActionSucceeded = false;
        });
        return;
    }
    if (sources_.isDryRun && sources_.isDryRun()) {
        // A dry run logs the first command as a sample and leaves the row as it was.
        appendLog(u"[DRY-RUN] "_s + forceQuitCommands(row->pid).first());
        return;
    }
    // The process noted for this row, if there is one. It lets runForceQuit tell the listed
    // process from a later one with the same pid; without it the attempts rely on the pid alone.
    const std::optional<RunningApplication> listed =
        runningAppProcesses_.contains(rowId) ? std::optional(runningAppProcesses_.value(rowId)) : std::nullopt;
    updateRunningApp(rowId, [](DiagnosticRunningApp& r) { r.isBusy = true; });
    troubleshoot::startDetached(runForceQuit(rowId, row->pid, listed));
}

// Tries up to three commands until one reports the process gone, then updates the row and
// refreshes the list. Example: if TERM leaves the process running, the AppleScript step is tried
// on macOS or recorded as unavailable elsewhere, and KILL follows.
troubleshoot::Task<void> TroubleshootModel::runForceQuit(qint64 rowId, qint64 pid, std::optional<RunningApplication> listed) {
    troubleshoot::Delay turn = delay(std::chrono::milliseconds(0));
    co_await turn;
    const QPointer<TroubleshootModel> self(this);
    const CommandPolicy& policy = sources_.policy ? *sources_.policy : CommandPolicy::shared();
    const bool macOS = policy.system() == CommandPolicy::System::macOS;
    // May end up null, in which case the check for the listed process is skipped.
    const std::shared_ptr<RunningApplications> applications =
        sources_.applications ? sources_.applications : RunningApplications::current();
    const QStringList commands = forceQuitCommands(pid);
    const QStringList titlesFR{u"Forcer fermeture (TERM)"_s, u"Quitter via AppleScript"_s, u"Forcer fermeture (KILL -9)"_s};
    const QStringList titlesEN{u"Force close (TERM)"_s, u"Quit via AppleScript"_s, u"Force close (KILL -9)"_s};
    bool success = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The pid may name another process by now: an attempt only goes to the listed one.
        if (listed && applications && !applications->isRunning(*listed)) {
            // No command is sent here, yet the step is recorded as a success, since the goal is
            // reached. This also covers a process that took longer than the one-second wait to end
            // after the previous attempt.
            const QUuid timelineId = appendTimelineStep(applicationsCategory, titlesFR.at(attempt), titlesEN.at(attempt));
            const CommandResult gone{0, u"REPAIR=OK"_s,
                                     localized(u"Le processus listé n'existe plus."_s, u"The listed process no longer exists."_s)};
            appendCommandRecord(applicationsCategory, titlesFR.at(attempt), titlesEN.at(attempt), commands.at(attempt), true,
                                gone, true);
            updateSmartShellTimelineStatus(applicationsCategory, timelineId, true);
            success = true;
            break;
        }
        if (attempt == 1 && !macOS) {
            // No AppleScript here: the attempt is recorded as unavailable.
            const QUuid timelineId = appendTimelineStep(applicationsCategory, titlesFR.at(attempt), titlesEN.at(attempt));
            // Recorded as a failed step with the reserved exit code and without a reading of the
            // output; continue then moves on to KILL, with success still false from the first
            // attempt.
            const CommandResult unavailable{troubleshoot::unavailableExitCode, {},
                                            localized(u"Indisponible sur ce système."_s, u"Unavailable on this system."_s)};
            appendCommandRecord(applicationsCategory, titlesFR.at(attempt), titlesEN.at(attempt), commands.at(attempt),
                                false, unavailable, false, CommandReading::notChecked);
            updateSmartShellTimelineStatus(applicationsCategory, timelineId, false);
            continue;
        }
        // Only the third command, which begins with sudo, is run with the admin flag.
        troubleshoot::Task<bool> running =
            runRecordedApplicationCommand(titlesFR.at(attempt), titlesEN.at(attempt), commands.at(attempt), attempt == 2);
        success = co_await running;
        // The model may have been destroyed while the command ran, so this test must come before
        // any further use of members.
        if (!self) co_return;
        if (success) break;
    }
    // Reached on success and failure alike, so the busy flag is cleared in both cases.
    updateRunningApp(rowId, [&](DiagnosticRunningApp& r) {
        r.isBusy = false;
        r.lastActionSucceeded = success;
        r.statusFR = success ? u"Quittée"_s : u"Toujours active"_s;
        r.statusEN = success ? u"Closed"_s : u"Still running"_s;
    });
    refreshDiagnosticRunningApps();
}

// Same order of checks as forceQuitDiagnosticApp, plus one on the identifier, which later becomes
// part of folder paths that are emptied. The row turns busy only once runClearCache is certain to
// start.
void TroubleshootModel::clearDiagnosticAppCache(qint64 rowId) {
    const DiagnosticRunningAppList rows = diagnosticRunningApps();
    const auto row = std::find_if(rows.cbegin(), rows.cend(), [rowId](const DiagnosticRunningApp& r) { return r.id == rowId; });
    if (row == rows.cend()) return;
    if (isProtectedDiagnosticApp(row->name, row->bundleIdentifier)) {
        updateRunningApp(rowId, [](DiagnosticRunningApp& r) {
            r.statusFR = u"App protégée"_s;
            r.statusEN = u"Protected app"_s;
            r.lastActionSucceeded = false;
        });
        return;
    }
    // An application without a bundle identifier yields an empty string here and is reported as an
    // unknown bundle.
    const QString identifier = row->bundleIdentifier.value_or(QString());
    // Only a plain identifier may name a cache folder: no separators, no "..", no quoting games.
    if (identifier.isEmpty() || !isValidCacheIdentifier(identifier)) {
        updateRunningApp(rowId, [](DiagnosticRunningApp& r) {
            r.statusFR = u"Bundle inconnu"_s;
            r.statusEN = u"Unknown bundle"_s;
            r.lastActionSucceeded = false;
        });
        return;
    }
    if (sources_.isDryRun && sources_.isDryRun()) {
        appendLog(u"[DRY-RUN] "_s + localized(u"Vider cache: "_s, u"Clear cache: "_s) + row->name);
        return;
    }
    updateRunningApp(rowId, [](DiagnosticRunningApp& r) { r.isBusy = true; });
    troubleshoot::startDetached(runClearCache(rowId, row->name, identifier));
}

namespace {

// Result handed from the worker thread to the task. Each folder counted in targets ends either in
// emptied or with one entry in problems.
struct CacheClearing {
    int targets = 0;
    int emptied = 0;
    qint64 freedBytes = 0;
    QStringList folders;
    QStringList problems;
};

// Empties the existing cache folders of an identifier under the home folder: each a real
// folder (no link) directly under its cache root, emptied by the deletion module.
CacheClearing clearLinuxCaches(const QString& home, const QString& identifier) {
    CacheClearing result;
    // For org.example.App and home /home/ada the candidates are /home/ada/.cache/org.example.App
    // and /home/ada/.var/app/org.example.App/cache.
    const QString cacheRoot = home + u"/.cache"_s;
    const QString flatpakRoot = home + u"/.var/app/"_s + identifier;
    const QList<std::pair<QString, QString>> candidates{
        {cacheRoot, cacheRoot + u'/' + identifier},
        {flatpakRoot, flatpakRoot + u"/cache"_s},
    };
    FileRemoverOptions options;
    // Limits the remover to these two roots, a second barrier besides the path checks in the loop.
    options.allowedRoots = {cacheRoot, home + u"/.var/app"_s};
    const FileRemover remover(options);
    for (const auto& [root, folder] : candidates) {
        const QFileInfo info(folder);
        // isDir follows links, so the link test is needed as well: a link to a folder would
        // otherwise pass as a folder. A missing folder is skipped too and doesn't count as a
        // target.
        if (info.isSymLink() || !info.isDir()) continue;
        // The folder and its root must be what they say: no link anywhere above it.
        if (QFileInfo(root).canonicalFilePath() != root || info.canonicalFilePath() != folder) continue;
        ++result.targets;
        result.folders.append(folder);
        const RemovalResult removed = remover.emptyFolder(RemovalItem{folder});
        // Added before the outcome is tested, so bytes freed by a partly failed removal still
        // count.
        result.freedBytes += removed.bytesFreed;
        if (removed.done()) {
            ++result.emptied;
        } else {
            result.problems.append(removed.error);
        }
    }
    return result;
}

}  // namespace

// Clears the cache by script on macOS and through the deletion module elsewhere. Both ways leave a
// timeline step and a command record, then meet at the row update that ends the busy state.
troubleshoot::Task<void> TroubleshootModel::runClearCache(qint64 rowId, QString name, QString identifier) {
    troubleshoot::Delay turn = delay(std::chrono::milliseconds(0));
    co_await turn;
    const QPointer<TroubleshootModel> self(this);
    const QString titleFR = u"Vider cache: "_s + name;
    const QString titleEN = u"Clear cache: "_s + name;
    const CommandPolicy& policy = sources_.policy ? *sources_.policy : CommandPolicy::shared();
    bool success = false;
    if (policy.system() == CommandPolicy::System::macOS) {
        troubleshoot::Task<bool> running = runRecordedApplicationCommand(titleFR, titleEN, clearCacheScript(identifier), false);
        success = co_await running;
        if (!self) co_return;
    } else {
        // Cleaning removes a trailing slash. With "/home/ada/" the joined paths would hold a
        // double slash and never equal their canonical form, so no folder would be cleared.
        const QString home = QDir::cleanPath(sources_.homePath ? sources_.homePath() : QDir::homePath());
        // Text for the command record only; it is never run as a command. It names both candidate
        // folders whether or not they exist.
        const QString description = u"empty "_s + quotedForScript(home + u"/.cache/"_s + identifier) + u' ' +
                                    quotedForScript(home + u"/.var/app/"_s + identifier + u"/cache"_s);
        const QUuid timelineId = appendTimelineStep(applicationsCategory, titleFR, titleEN);
        // The file work runs on the global thread pool so that a large cache doesn't block the
        // interface. The result is queued back to the application object's thread, where the model
        // pointer is tested and the task resumed; the worker itself never touches the model.
        troubleshoot::OneShot<CacheClearing> clearing{[self, home, identifier](std::function<void(CacheClearing)> resume) {
            QThreadPool::globalInstance()->start([self, home, identifier, resume] {
                const CacheClearing done = clearLinuxCaches(home, identifier);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, resume, done] {
                        if (self) resume(done);
                    },
                    Qt::QueuedConnection);
            });
        }};
        const CacheClearing cleared = co_await clearing;
        if (!self) co_return;
        // Cleared only when a folder existed and every existing one was emptied.
        success = cleared.targets > 0 && cleared.emptied == cleared.targets;
        // Mimics the output of a script, with the same kind of CACHE_TARGETS and REPAIR lines, so
        // that the record has a similar form on both paths. The freed amount is in bytes here, not
        // kilobytes.
        const QString output = u"CACHE_TARGETS="_s + QString::number(cleared.targets) + u"\nCACHE_FREED_BYTES="_s +
                               QString::number(cleared.freedBytes) + (success ? u"\nREPAIR=OK"_s : u"\nREPAIR=KO"_s);
        // The exit code is made up to match the verdict, and the removal errors take the place of
        // the error stream, one per line.
        const CommandResult result{success ? 0 : 1, output, cleared.problems.join(u'\n')};
        appendCommandRecord(applicationsCategory, titleFR, titleEN, description, success, result, success);
        updateSmartShellTimelineStatus(applicationsCategory, timelineId, success);
    }
    // The lambda may capture success by reference because updateRunningApp calls it before
    // returning.
    updateRunningApp(rowId, [&](DiagnosticRunningApp& r) {
        r.isBusy = false;
        r.lastActionSucceeded = success;
        r.statusFR = success ? u"Cache vidé"_s : u"Cache introuvable"_s;
        r.statusEN = success ? u"Cache cleared"_s : u"Cache not found"_s;
    });
}

}  // namespace velmoras
