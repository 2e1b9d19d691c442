#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"

namespace velmoras {

// State of the uninstall rollback.
class RollbackState final : public FeatureState {
    Q_OBJECT
    VELMORAS_PROPERTY(StringSet, selectedRollbackOriginals, setSelectedRollbackOriginals)
    VELMORAS_PROPERTY(QString, lastRollbackManifestTSVPath, setLastRollbackManifestTSVPath)
    VELMORAS_PROPERTY(QString, lastRollbackManifestJSONPath, setLastRollbackManifestJSONPath)

public:
    explicit RollbackState(AppViewModel& viewModel);
};

}  // namespace velmoras
