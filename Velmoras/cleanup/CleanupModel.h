#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/ScanCategoryResult.h"
#include "Velmoras/model/ScanState.h"

namespace velmoras {

using ScanCategoryResultList = QList<ScanCategoryResult>;

// State of smart cleaning.
class CleanupModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(ScanState, scanState, setScanState)
    VELMORAS_PROPERTY(double, scanCleaningCategoryProgress, setScanCleaningCategoryProgress)
    VELMORAS_PROPERTY(ScanCategoryResultList, scanResults, setScanResults)
    VELMORAS_PROPERTY(qint64, diskTotalBytes, setDiskTotalBytes)
    VELMORAS_PROPERTY(qint64, diskUsedBytes, setDiskUsedBytes)
    VELMORAS_PROPERTY(qint64, diskFreeBytes, setDiskFreeBytes)
    // The cleaning screen's sheets and alerts and its run bookkeeping.
    VELMORAS_PROPERTY(QString, selectedScanCategoryDetail, setSelectedScanCategoryDetail)
    VELMORAS_PROPERTY(bool, showCleanConfirm, setShowCleanConfirm)
    VELMORAS_PROPERTY(bool, showRestartAfterCleanupSheet, setShowRestartAfterCleanupSheet)
    VELMORAS_PROPERTY(bool, hasStartedScanOnce, setHasStartedScanOnce)
    VELMORAS_PROPERTY(bool, restartPromptShownForCurrentRun, setRestartPromptShownForCurrentRun)
    // scanState for the screens: "idle", "scanning", "completed", "cleaning" or "cleanCompleted",
    // and the bytes it carries (reclaimable when completed, freed when cleanCompleted, else 0).
    Q_PROPERTY(QString scanStateName READ scanStateName NOTIFY scanStateChanged)
    Q_PROPERTY(qint64 scanStateBytes READ scanStateBytes NOTIFY scanStateChanged)

public:
    explicit CleanupModel(FeatureContext context, QObject* parent = nullptr);

    QString scanStateName() const;
    qint64 scanStateBytes() const;
    CancellationTokenPtr scanTask;
    OptionalDate scanStartDate;

    // Stops a cleanup scan and forgets its results; a cleaning run in progress is left alone.
    Q_INVOKABLE void resetCleaningScanOnTabLeave();
    // Closes the cleaning screen's detail sheet, confirmation and restart sheet and forgets the
    // run bookkeeping (leaving the cleaning tab).
    Q_INVOKABLE void resetScanScreenState();
};

}  // namespace velmoras
