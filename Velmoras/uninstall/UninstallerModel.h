#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/model/UninstallCandidate.h"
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

public:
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

private:
    TargetAppQuitterEnvironment quitEnvironment();
    QuitOperations quitOperations_;

    // --- Deep-uninstall confirmation sheet -------------------------------------------------------
    // The acknowledgement that only the displayed selection is removed; every close resets it.
    VELMORAS_PROPERTY(bool, deepAck, setDeepAck)
    Q_PROPERTY(QString deepUninstallTargetText READ deepUninstallTargetText NOTIFY selectedAppToUninstallChanged)
    Q_PROPERTY(int selectedResidualCount READ selectedResidualCount NOTIFY selectedResidualPathsChanged)

public:
    // "Target: " and the selected application's name (nothing after the colon without one).
    QString deepUninstallTargetText() const;
    int selectedResidualCount() const { return static_cast<int>(selectedResidualPaths().size()); }
    // "<n> élément(s) sélectionné(s) seront désinstallé(s) (…)." / "<n> selected item(s) will be …".
    Q_INVOKABLE QString deepUninstallCountText() const;
    // The sheet's Uninstall: starts the removal (once acknowledged), then closes the sheet.
    Q_INVOKABLE void confirmDeepUninstall();
    // Cancel and every other close: hidden, acknowledgement off.
    Q_INVOKABLE void dismissDeepUninstallConfirm();
    // The removal of the selected application with its selected traces; until the removal engine
    // provides it, the request is only logged.
    void setUninstallSelectedAppOperation(std::function<void()> operation) { uninstallSelectedApp_ = std::move(operation); }

private:
    std::function<void()> uninstallSelectedApp_;
};

}  // namespace velmoras
