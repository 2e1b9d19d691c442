#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/model/UninstallCandidate.h"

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
};

}  // namespace velmoras
