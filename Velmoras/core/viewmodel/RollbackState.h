/*
 * Holds what an uninstall rollback works from: the entries that can be listed, the set of
 * originals selected among them, and the paths of the last manifest in its TSV and JSON forms.
 * Selection and entries are separate properties, so replacing one leaves the other unchanged.
 */
#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"
#include "Velmoras/model/RollbackEntry.h"

namespace velmoras {

using RollbackEntryList = QList<RollbackEntry>;

// State of the uninstall rollback.
class RollbackState final : public FeatureState {
    Q_OBJECT
    VELMORAS_PROPERTY(RollbackEntryList, rollbackEntries, setRollbackEntries)
    VELMORAS_PROPERTY(StringSet, selectedRollbackOriginals, setSelectedRollbackOriginals)
    VELMORAS_PROPERTY(QString, lastRollbackManifestTSVPath, setLastRollbackManifestTSVPath)
    VELMORAS_PROPERTY(QString, lastRollbackManifestJSONPath, setLastRollbackManifestJSONPath)

public:
    explicit RollbackState(AppViewModel& viewModel);
};

}  // namespace velmoras
