/*
 * Passes the view model to the FeatureState base, adding nothing else.
 */
#include "Velmoras/core/viewmodel/SubfolderAuditState.h"

namespace velmoras {

SubfolderAuditState::SubfolderAuditState(AppViewModel& viewModel) : FeatureState(viewModel) {}

}  // namespace velmoras
