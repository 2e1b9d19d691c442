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

public:
    explicit CleanupModel(FeatureContext context, QObject* parent = nullptr);
    CancellationTokenPtr scanTask;
    OptionalDate scanStartDate;

    // Stops a cleanup scan and forgets its results; a cleaning run in progress is left alone.
    Q_INVOKABLE void resetCleaningScanOnTabLeave();
};

}  // namespace velmoras
