#pragma once

#include "Velmoras/uninstall/engine/DeepUninstallNative.h"
#include "Velmoras/uninstall/engine/UninstallJournal.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmoras {
class RunningApplications;
}

// The removal and restore modes of the trace engine. Like the scan they block the calling thread
// (run them off the main thread), never throw and report through a journal of lines.
namespace velmoras::DeepUninstallNative {

// What a removal needs from the system. Unset runners run nothing (a result of exit code 0 with
// empty texts); an unset cancellation test never cancels.
struct RemovalEnvironment {
    // A command as the user (macOS: the pkill -x lines).
    std::function<CommandResult(const QString& command)> runUser;
    // A command with administrator rights (macOS: systemextensionsctl, launchctl, rm, pkgutil).
    std::function<CommandResult(const QString& command)> runAdmin;
    // Stops the application's processes where no command does it (Linux: the process list).
    std::function<void(const State& state)> stopProcesses;
    // Looked at before each target, never during one.
    std::function<bool()> isCancelled;
    // Where the write-ahead journal of the run goes (created 0700). Empty: no journal and no
    // manifest (only for callers that keep no rollback).
    QString journalFolder;
    // The user id written into a user agent's launchctl domain.
    std::function<QString()> userId;
};

// The removal's result: the journal, the removed paths, and the run's own records.
struct RemovalRun {
    ModeResult mode;
    QString journalPath;   // empty in a dry run or without a journal folder
    QString manifestPath;  // written once the run ended (also after an interruption); empty when the
                           // journal could not be closed (the next start settles it)
    QList<RollbackManifestEntry> manifest;
};

// Linux: stops the user's own processes of the application (executable at or inside the
// application's path, or named exactly like one of its executables): TERM, up to `graceMs` for
// them to end, then KILL. The excluded ones (this program and its parents) are never signalled.
// `sleepMs` waits between polls. Returns how many were signalled.
int stopApplicationProcesses(const State& state, RunningApplications& applications, const QSet<qint64>& excludedPids,
                             const std::function<void(int ms)>& sleepMs, int graceMs = 1200);

// "'" + text with every "'" written '"'"' + "'".
QString shellQuoted(const QString& text);

// The removal mode: re-scan, removal set, process stop, system extensions (macOS), the targets
// (launchd unload on macOS, the Trash in the user's space, else a permanent delete), receipts
// (macOS) and the REMOVED and TRASHED blocks. Exit code 0, 130 when cancelled between targets,
// 1 when the write-ahead journal could not be opened (nothing removed).
RemovalRun remove(const Identity& identity, const QStringList& selectedPaths, bool dryRun, const LineCallback& onLine,
                      const RemovalEnvironment& environment, std::shared_ptr<const Platform> platform = {});

// The roots a restored item may go back below: the removal's allowed roots for the profile.
QStringList restoreRoots(const QString& home, ScanProfile profile, const Platform& platform);
// Strictly below one of the roots (a root itself is refused).
bool isAllowedRestoreTarget(const QString& target, const QStringList& roots);

// What a restore needs from the system.
struct RestoreEnvironment {
    // Administrator commands for targets outside the home folder (macOS system folders).
    std::function<CommandResult(const QString& command)> runAdmin;
    std::function<bool()> isCancelled;
    // The Trash folders (each with files/ and info/) backups may come from.
    QStringList trashFolders;
};

// The restore mode: puts the manifest's trashed items back where they were. Exit code 0, 1 when
// the manifest is missing or unreadable, 130 when cancelled between lines.
ModeResult restore(const QString& manifestPath, const QStringList& selectedOriginals, const QString& home, bool extended,
                   bool dryRun, const LineCallback& onLine, const RestoreEnvironment& environment,
                   std::shared_ptr<const Platform> platform = {});

}  // namespace velmoras::DeepUninstallNative
