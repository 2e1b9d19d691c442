#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/recovery/RecoveryScanScope.h"
#include "Velmoras/model/RecoveryDestinationVolume.h"
#include "Velmoras/model/RecoveryFoundFile.h"
#include "Velmoras/model/RecoverySource.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include <QPointer>
#include <QTimer>
#include <functional>

namespace velmoras {

using RecoverySourceList = QList<RecoverySource>;
using RecoveryFoundFileList = QList<RecoveryFoundFile>;
using RecoveryDestinationVolumeList = QList<RecoveryDestinationVolume>;

// State of file recovery.
class RecoveryModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(RecoverySourceList, recoverySources, setRecoverySources)
    VELMORAS_PROPERTY(QString, selectedRecoverySourceID, setSelectedRecoverySourceID)
    VELMORAS_PROPERTY(RecoveryFoundFileList, recoveryFoundFiles, setRecoveryFoundFiles)
    VELMORAS_PROPERTY(RecoveryDestinationVolumeList, recoveryDestinationVolumes, setRecoveryDestinationVolumes)
    VELMORAS_PROPERTY(bool, recoveryScanBusy, setRecoveryScanBusy)
    VELMORAS_PROPERTY(double, recoveryScanProgress, setRecoveryScanProgress)
    VELMORAS_PROPERTY(QString, recoveryStatusText, setRecoveryStatusText)
    VELMORAS_PROPERTY(StringSet, selectedRecoveryPaths, setSelectedRecoveryPaths)
    VELMORAS_PROPERTY(QString, recoveryDestinationPath, setRecoveryDestinationPath)
    VELMORAS_PROPERTY(QString, selectedRecoveryDestinationVolumeID, setSelectedRecoveryDestinationVolumeID)
    VELMORAS_PROPERTY(QString, recoveryDestinationValidationError, setRecoveryDestinationValidationError)
    VELMORAS_PROPERTY(bool, recoveryRecoverBusy, setRecoveryRecoverBusy)
    VELMORAS_PROPERTY(double, recoveryRecoverProgress, setRecoveryRecoverProgress)
    VELMORAS_PROPERTY(OptionalDate, recoveryLastScanDate, setRecoveryLastScanDate)
    VELMORAS_PROPERTY(RecoveryScanScope, recoveryScanScope, setRecoveryScanScope)
    // The preparation sheet shown before a recovery scan.
    VELMORAS_PROPERTY(bool, showRecoveryPreflight, setShowRecoveryPreflight)

public:
    explicit RecoveryModel(FeatureContext context, QObject* parent = nullptr);
    CancellationTokenPtr recoveryScanTask;
    CancellationTokenPtr recoveryAdminKeepAliveTask;
    OptionalText recoveryScanOutputDir;
    QPointer<QTimer> recoveryProgressTimer;

    // Builds the source list off the main thread and publishes it (the handle is not kept).
    void refreshRecoverySources();
    void refreshRecoveryDestinations();
    // Publishes why the chosen destination cannot receive recovered files (empty when it can).
    void validateRecoveryDestination();
    // Forgets the last scan's output folder and removes it in the background.
    void discardRecoveryScanOutput();
    // Empties the recovery scans' working folders.
    void removeRecoveryScanFolders();
    Q_INVOKABLE void resetRecoveryOnTabLeave();

    struct Operations {
        std::function<void()> refreshRecoverySources;
        std::function<void()> refreshRecoveryDestinations;
        std::function<void()> validateRecoveryDestination;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

private:
    Operations operations_;
};

}  // namespace velmoras
