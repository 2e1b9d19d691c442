/*
 * Gathers what the catalogue screens need to follow actions: per-action run and toggle states, the
 * progress of an execution and the last completed action. It holds data only; starting and
 * finishing actions is left to whoever calls the setters.
 */
#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"
#include "Velmoras/core/viewmodel/CatalogTypes.h"

namespace velmoras {

// State of the catalogue actions.
class CatalogState final : public FeatureState {
    Q_OBJECT
    VELMORAS_PROPERTY(ActionRunStateMap, actionStates, setActionStates)
    VELMORAS_PROPERTY(ToggleStateMap, toggleStates, setToggleStates)
    VELMORAS_PROPERTY(OptionalExecutionProgress, executionProgress, setExecutionProgress)
    VELMORAS_PROPERTY(OptionalCompletedAction, lastCompletedAction, setLastCompletedAction)

public:
    explicit CatalogState(AppViewModel& viewModel);
};

}  // namespace velmoras
