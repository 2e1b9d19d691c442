#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"
#include "Velmoras/core/viewmodel/RAMOptimizationCandidate.h"
#include "Velmoras/model/ZombieAppEntry.h"

namespace velmoras {

using ZombieAppList = QList<ZombieAppEntry>;

// State of the startup items and of memory optimisation.
class MemoryState final : public FeatureState {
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

public:
    explicit MemoryState(AppViewModel& viewModel);
    // The status text of a memory-optimisation step code (or of its French text) in the UI
    // language; anything else unchanged.
    QString ramOptimizationStepText(const QString& payload) const;
    // Consumes the lines of the memory-optimisation marker protocol; true when consumed.
    bool routeRAMOptimizationMarker(const QString& line);
    Q_INVOKABLE void resetRAMOptimizationOnTabLeave();
};

}  // namespace velmoras
