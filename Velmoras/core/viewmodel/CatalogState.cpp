/*
 * Passes the view model to the FeatureState base, adding nothing else.
 */
#include "Velmoras/core/viewmodel/CatalogState.h"

namespace velmoras {

CatalogState::CatalogState(AppViewModel& viewModel) : FeatureState(viewModel) {}

}  // namespace velmoras
