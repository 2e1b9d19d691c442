#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/model/RollbackEntry.h"
#include "Velmoras/model/UninstallCandidate.h"
#include "Velmoras/core/timing/DelayScheduler.h"
#include "Velmoras/uninstall/engine/DeepUninstallNative.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"
#include "Velmoras/uninstall/engine/LinuxPackageRemoval.h"
#include "Velmoras/uninstall/engine/Homebrew.h"
#include "Velmoras/uninstall/engine/RunningTargetApps.h"
#include "Velmoras/uninstall/engine/TargetAppQuitter.h"

#include <functional>

namespace velmoras {

using InstalledAppList = QList<InstalledApp>;
using OptionalInstalledApp = std::optional<InstalledApp>;
using UninstallCandidateList = QList<UninstallCandidate>;

// State of the application uninstaller.
class UninstallerModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(InstalledAppList, installedApps, setInstalledApps)
    // The listed applications' paths, for the cleaning screen's applications card.
    Q_PROPERTY(QStringList installedAppPaths READ installedAppPaths NOTIFY installedAppsChanged)
    VELMORAS_PROPERTY(OptionalInstalledApp, selectedAppToUninstall, setSelectedAppToUninstall)
    VELMORAS_PROPERTY(UninstallCandidateList, appResiduals, setAppResiduals)
    VELMORAS_PROPERTY(UninstallCandidateList, uninstallCandidates, setUninstallCandidates)
    VELMORAS_PROPERTY(StringSet, selectedResidualPaths, setSelectedResidualPaths)
    VELMORAS_PROPERTY(bool, isScanning, setIsScanning)
    VELMORAS_OBSERVED_PROPERTY(bool, uninstallExtendedScan, setUninstallExtendedScan)
    VELMORAS_PROPERTY(bool, uninstallBusy, setUninstallBusy)
    VELMORAS_PROPERTY(double, uninstallProgress, setUninstallProgress)
    VELMORAS_PROPERTY(QString, uninstallStatusText, setUninstallStatusText)
    VELMORAS_PROPERTY(OptionalText, uninstallSuccessMessage, setUninstallSuccessMessage)
    VELMORAS_PROPERTY(int, uninstallElapsedSeconds, setUninstallElapsedSeconds)
    VELMORAS_PROPERTY(StringSet, selectedUninstallPaths, setSelectedUninstallPaths)
    // The uninstaller screen's deep-uninstall confirmation and residual-files detail sheet.
    VELMORAS_PROPERTY(bool, showDeepUninstallConfirm, setShowDeepUninstallConfirm)
    VELMORAS_PROPERTY(bool, showUninstallResidualsDetail, setShowUninstallResidualsDetail)
    // A removal a crash interrupted, settled at this start and not dealt with yet: what it removed
    // (empty: none) and how many of its items wait in the Trash.
    VELMORAS_PROPERTY(QString, interruptedUninstallName, setInterruptedUninstallName)
    VELMORAS_PROPERTY(int, interruptedUninstallTrashedCount, setInterruptedUninstallTrashedCount)
    // How many of its targets are still in their place: the removal is unfinished.
    VELMORAS_PROPERTY(int, interruptedUninstallNotRemovedCount, setInterruptedUninstallNotRemovedCount)

public:
    QStringList installedAppPaths() const {
        QStringList paths;
        for (const InstalledApp& app : m_installedApps)
            if (!app.path.isEmpty()) paths.append(app.path);
        return paths;
    }
    explicit UninstallerModel(FeatureContext context, QObject* parent = nullptr);
    CancellationTokenPtr uninstallProgressTask;
    CancellationTokenPtr deepUninstallTask;
    OptionalDate uninstallStartDate;
    bool uninstallCancelRequested = false;
    TextToInt64 installedAppSizeCache;

    // Forgets the uninstaller's lists and texts unless an uninstall runs.
    Q_INVOKABLE void resetUninstallerOnTabLeave();
    // While an uninstall runs, turns the deep-uninstall phase lines into the status line.
    void updateUninstallPhaseStatus(const QString& line);
    // A progress line of the uninstall engine in the interface language (other lines unchanged).
    QString localizedJournalProgress(const QString& line) const;

    // What quitting a target application needs from the application; unset entries take the
    // system's (the process list, a main-thread timer, a steady clock; the macOS script only
    // where catalogue lines run).
    struct QuitOperations {
        std::function<bool()> dryRun;
        std::shared_ptr<RunningApplications> applications;
        std::function<void(int delayMs, std::function<void()> body)> schedule;
        std::function<qint64()> nowMs;
        std::function<void(const QString& script, std::function<void()> done)> runScript;
    };
    void setQuitOperations(QuitOperations operations) { quitOperations_ = std::move(operations); }

    // The identities of the running regular applications.
    RunningAppIdentitySets runningAppIdentitySets() const;
    bool isInstalledAppRunning(const InstalledApp& app, const RunningAppIdentitySets& sets) const;
    // The running processes of the application, this program and its parents left out.
    QList<RunningApplication> runningApplicationsForApp(const InstalledApp& app) const;
    // Polls until the application no longer runs or the time has passed; gives whether it quit.
    void waitForAppToQuit(const InstalledApp& app, double seconds, std::function<void(bool quit)> done);
    // Closes every running instance of the application with rising force (nothing in dry run);
    // `done` runs once it has quit or the last stage has passed. Reports nothing.
    void quitTargetApp(const InstalledApp& app, std::function<void()> done = {});

    // ---- Inventory, residual scans and trace search ----------------------------------------

    // What the inventory and the scans need from the application; unset entries take the
    // system's (the trace engine, the package manager, the inventory of this system, the
    // command executor's interrupt, Qt timers, the wall clock).
    struct ScanOperations {
        std::function<DeepUninstallNative::ModeResult(const DeepUninstallNative::Identity&,
                                                      const DeepUninstallNative::LineCallback&)>
            scan;
        std::function<QStringList(InstalledAppInstallSource::Kind kind, const QString& token, const QString& appPath,
                                  const QString& appName)>
            homebrewTracePaths;
        // Inventory phase 1 (unsorted) and phase 2 (package-manager entries merged; the cask and
        // formula counts). Both run off the main thread.
        std::function<QList<InstalledApp>(BundleSizeCache& cache)> collectApplications;
        std::function<std::pair<int, int>(QList<InstalledApp>& list, BundleSizeCache& cache)> mergeHomebrew;
        // Interrupts the uninstaller's own running command, if it has one (unset: nothing to do).
        std::function<void()> interruptRunningProcess;
        // The application-wide busy flag.
        std::function<void(bool)> setIsRunning;
        std::function<QString()> userHome;
        std::shared_ptr<DelayScheduler> scheduler;
        std::function<QDateTime()> now;
    };
    void setScanOperations(ScanOperations operations) { scanOperations_ = std::move(operations); }

    // Rebuilds `installedApps` in the background: first the applications, then with the
    // package manager's entries. Only the newest refresh publishes.
    Q_INVOKABLE void refreshInstalledApps();
    // The traces of one application of the list (its package manager's paths for Homebrew).
    void scanSelectedAppResiduals(const InstalledApp& app);
    Q_INVOKABLE void scanSelectedAppResidualsById(const QString& appId);
    void scanHomebrewAppResiduals(const InstalledApp& app);
    void finishHomebrewResidualScan(const QStringList& paths, const InstalledApp& app, bool cancelled);
    // The traces of a typed name, shown as a synthetic application.
    Q_INVOKABLE void startTraceSearch(const QString& query);
    // Cancels the running trace search, scan or uninstall.
    Q_INVOKABLE void cancelDeepUninstall();

    DeepUninstallNative::Identity makeDeepUninstallIdentity(const InstalledApp& app, bool allowFuzzyPattern,
                                                            bool strictIdentity, bool includeAppPath) const;
    void beginUninstallProgress(const QString& statusText);
    void endUninstallProgress(bool success, const OptionalText& message = std::nullopt);
    void advanceUninstallProgress();
    // Publishes found paths (normalised, deduplicated, application first), all selected.
    void applyResidualTargets(const QStringList& paths, const InstalledApp& app);
    // Logs an engine line when it is a progress line.
    void forwardJournalLine(const QString& line, bool isError);
    Q_INVOKABLE QString uninstallElapsedText(int fallbackTotal) const;
    Q_INVOKABLE QString uninstallRemainingText(int fallbackTotal) const;
    // The one slot of the trace search, scans and uninstall runs.
    JobSlot& deepUninstallSlot() { return jobSlot(); }

    // ---- Removal (UninstallerModelRemoval.cpp) ---------------------------------------------

    // What the removal needs from the application; unset entries take the system's (the removal
    // engine with the write-ahead journal in the uninstaller's folder, dry run off, no rollback
    // published, the legacy snapshot folder of the support folders).
    struct RemovalOperations {
        std::function<DeepUninstallNative::RemovalRun(const DeepUninstallNative::Identity& identity, const QStringList& selected,
                                                      bool dryRun, const DeepUninstallNative::LineCallback& onLine,
                                                      const std::function<bool()>& isCancelled)>
            remove;
        // The package manager's removal of a system package or a Flatpak (Linux).
        std::function<PackageRemovalResult(const InstalledApp& app, bool dryRun)> removePackage;
        // A Homebrew command as the user (interruptible by the cancel), and the Homebrew prefixes.
        std::function<CommandResult(const QString& command)> runHomebrewCommand;
        std::function<QStringList()> homebrewPrefixes;
        std::function<bool()> dryRun;
        // The rollback of the latest removal: its Trash items and its manifest (both empty: none).
        std::function<void(const QList<RollbackEntry>& entries, const QString& manifestPath)> publishRollback;
        QString legacyRollbackFolder;
        // Where the removal journals live and the Trash folders they are settled against
        // (empty: the uninstaller's folder and the user's Trash).
        QString journalFolder;
        QStringList trashFolders;
    };
    void setRemovalOperations(RemovalOperations operations) { removalOperations_ = std::move(operations); }

    // Removes the selected application's ticked residuals (the confirmation sheet's action).
    Q_INVOKABLE void uninstallSelectedApp();
    // Removes a Homebrew cask or formula through brew, then its ticked residuals (to the Trash).
    void uninstallHomebrewApp(const InstalledApp& app, const QStringList& selected);
    // Removes the legacy rollback snapshot folder when it exists; logs the outcome.
    void purgeLegacyRollbackSnapshots();
    // Drops the given paths (normalised) from the residual and candidate lists and selections.
    Q_INVOKABLE void removeUninstallResidualPaths(const QStringList& paths);
    void handleUninstallResult(const InstalledApp& app, const DeepUninstallNative::RemovalRun& run, bool cancelled);
    void finishHomebrewUninstall(const InstalledApp& app, const QString& token, const CommandResult& uninstall, bool cancelled,
                                 bool done, const CommandResult& cleanup, bool dry, const QStringList& removed,
                                 const QList<std::pair<QString, QString>>& failures);
    // Start-up: settles the removal runs a crash left unfinished, off the main thread, then tells
    // of every settled run the user has not dealt with yet (this start's or an earlier one's): a
    // log line naming it and, for the latest, the notice and the offer of its rollback.
    void settleUnfinishedRemovals();
    // The interrupted runs as read after settling (main thread).
    void offerInterruptedRemovals(const QList<InterruptedUninstallRun>& runs);
    // A rollback restore the crash cut short, offered when no interrupted removal is.
    void offerInterruptedRestore(const InterruptedRestoreRun& run);
    // The notice's text in the screens' language (empty without one).
    QString interruptedUninstallNotice(bool french) const;
    // The user closed the notice: the interrupted run is no longer offered, now or at later starts.
    Q_INVOKABLE void dismissInterruptedUninstallNotice();
    // Lists what the interrupted run left in place as the selected application's traces, all
    // ticked, so that the usual confirmation finishes the removal.
    Q_INVOKABLE void finishInterruptedUninstall();
    // A rollback of the manifest ended with `remaining` items still in the Trash; once nothing
    // of the interrupted run is left there it is dealt with.
    void noteRollbackRestored(const QString& manifestPath, int remaining);

private:
    RemovalOperations removalOperations_;
    QString journalFolder() const;
    void acknowledgeInterruptedRun();
    QString interruptedJournalPath_;
    QString interruptedManifestPath_;
    QUuid interruptedRestoreId_;  // the notice is of an interrupted restore
    InstalledApp interruptedApp_;
    QStringList interruptedNotRemoved_;
    // What each of them was when the interrupted run recorded it.
    QHash<QString, FileIdentity> interruptedIdentities_;
    QList<RollbackEntry> interruptedEntries_;
    // A later run's rollback joined with the interrupted run's items still in the Trash.
    QString joinedManifestPath_;
    // The rollback a removal publishes: its own items, with those of the interrupted run still
    // in the Trash (the same uninstall, finished later) in one manifest.
    std::pair<QList<RollbackEntry>, QString> rollbackWithInterrupted(const QList<RollbackEntry>& entries,
                                                                     const QString& manifestPath);
    // The interrupted run's targets still in place, counted again (after a removal or a finish).
    void recountInterruptedNotRemoved();
    // Logs a target of the interrupted run whose path now names another item.
    void logLeftInPlace(const QString& path);

    TargetAppQuitterEnvironment quitEnvironment();
    QuitOperations quitOperations_;

private:
    // Inventory, scans, progress.
    struct ScanRun;
    void runEngineScan(DeepUninstallNative::Identity identity, std::function<void(DeepUninstallNative::ModeResult)> done);
    bool takeCancellation(bool taskCancelled);
    void finishScanFlags();
    void runDeepScan(const InstalledApp& app);
    void scheduleProgressTick(quint64 ticker);
    QString userHome() const;
    QDateTime now() const;
    DelayScheduler& scheduler() const;
    void setBusyFlag(bool running);
    ScanOperations scanOperations_;
    quint64 inventoryGeneration_ = 0;
    quint64 progressTicker_ = 0;
    DelayScheduler::TaskId tickTask_ = 0;
};

}  // namespace velmoras
