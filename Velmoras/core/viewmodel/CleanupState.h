#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"
#include "Velmoras/core/viewmodel/TaskHandle.h"
#include "Velmoras/model/ScanCategoryResult.h"
#include "Velmoras/model/ScanState.h"

namespace velmoras {

using ScanCategoryResultList = QList<ScanCategoryResult>;

// State of smart cleaning.
class CleanupState final : public FeatureState {
    Q_OBJECT
    VELMORAS_PROPERTY(ScanState, scanState, setScanState)
    VELMORAS_PROPERTY(double, scanCleaningCategoryProgress, setScanCleaningCategoryProgress)
    VELMORAS_PROPERTY(ScanCategoryResultList, scanResults, setScanResults)
    VELMORAS_PROPERTY(qint64, diskTotalBytes, setDiskTotalBytes)
    VELMORAS_PROPERTY(qint64, diskUsedBytes, setDiskUsedBytes)
    VELMORAS_PROPERTY(qint64, diskFreeBytes, setDiskFreeBytes)

public:
    explicit CleanupState(AppViewModel& viewModel);
    Task scanTask;
    OptionalDate scanStartDate;

    // Stops a cleanup scan and forgets its results; a cleaning run in progress is left alone.
    Q_INVOKABLE void resetCleaningScanOnTabLeave();
};

}  // namespace velmoras
