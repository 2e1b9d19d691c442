#include "Velmoras/core/viewmodel/CleanupState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"

namespace velmoras {

CleanupState::CleanupState(AppViewModel& viewModel) : FeatureState(viewModel) {}

void CleanupState::resetCleaningScanOnTabLeave() {
    cancelAndClear(scanTask);
    setScanCleaningCategoryProgress(0);
}

}  // namespace velmoras
