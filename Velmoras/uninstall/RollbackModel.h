#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/model/RollbackEntry.h"

namespace velmoras {

using RollbackEntryList = QList<RollbackEntry>;

// State of the uninstall rollback.
class RollbackModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(RollbackEntryList, rollbackEntries, setRollbackEntries)
    VELMORAS_PROPERTY(StringSet, selectedRollbackOriginals, setSelectedRollbackOriginals)
    VELMORAS_PROPERTY(QString, lastRollbackManifestTSVPath, setLastRollbackManifestTSVPath)
    VELMORAS_PROPERTY(QString, lastRollbackManifestJSONPath, setLastRollbackManifestJSONPath)
    // The restore confirmation of the rollback list.
    VELMORAS_PROPERTY(bool, showRollbackConfirm, setShowRollbackConfirm)

public:
    explicit RollbackModel(FeatureContext context, QObject* parent = nullptr);
};

}  // namespace velmoras
