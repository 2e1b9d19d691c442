/*
 * Parents each state object to the view model, tying their lifetimes together.
 */
#include "Velmoras/core/viewmodel/FeatureState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"

namespace velmoras {

FeatureState::FeatureState(AppViewModel& viewModel) : QObject(&viewModel), viewModel_(viewModel) {}

}  // namespace velmoras
