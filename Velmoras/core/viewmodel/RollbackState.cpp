/*
 * Passes the view model to the FeatureState base, adding nothing else.
 */
#include "Velmoras/core/viewmodel/RollbackState.h"

namespace velmoras {

RollbackState::RollbackState(AppViewModel& viewModel) : FeatureState(viewModel) {}

}  // namespace velmoras
