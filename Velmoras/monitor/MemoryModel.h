#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/monitor/RAMOptimizationCandidate.h"
#include "Velmoras/model/ZombieAppEntry.h"

namespace velmoras {

using ZombieAppList = QList<ZombieAppEntry>;

// State of the startup items and of memory optimisation.
class MemoryModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_UNCOMPARED_PROPERTY(ZombieAppList, zombieApps, setZombieApps)
    VELMORAS_PROPERTY(bool, zombieScanBusy, setZombieScanBusy)
    VELMORAS_PROPERTY(bool, ramOptimizationBusy, setRamOptimizationBusy)
    VELMORAS_PROPERTY(double, ramOptimizationProgress, setRamOptimizationProgress)
    VELMORAS_PROPERTY(QString, ramOptimizationStatus, setRamOptimizationStatus)
    VELMORAS_PROPERTY(OptionalDate, ramOptimizationLastRun, setRamOptimizationLastRun)
    VELMORAS_PROPERTY(OptionalInt64, ramOptimizationFreedBytes, setRamOptimizationFreedBytes)
    VELMORAS_PROPERTY(bool, ramOptimizationPreviewBusy, setRamOptimizationPreviewBusy)
    VELMORAS_PROPERTY(QString, ramOptimizationPreviewError, setRamOptimizationPreviewError)
    VELMORAS_PROPERTY(RAMOptimizationCandidateList, ramOptimizationCandidates, setRamOptimizationCandidates)
    // The confirmation of the aggressive memory optimisation.
    VELMORAS_PROPERTY(bool, showRAMAggressiveConfirm, setShowRAMAggressiveConfirm)

public:
    explicit MemoryModel(FeatureContext context, QObject* parent = nullptr);
    // The status text of a memory-optimisation step code (or of its French text) in the UI
    // language; anything else unchanged.
    QString ramOptimizationStepText(const QString& payload) const;
    // Consumes the lines of the memory-optimisation marker protocol; true when consumed.
    bool routeRAMOptimizationMarker(const QString& line);
    Q_INVOKABLE void resetRAMOptimizationOnTabLeave();
};

}  // namespace velmoras
