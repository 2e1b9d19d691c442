#include "Velmoras/core/viewmodel/CleanupState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"

namespace velmoras {

CleanupState::CleanupState(AppViewModel& viewModel) : FeatureState(viewModel) {}

void CleanupState::resetCleaningScanOnTabLeave() {
    // A cleaning run deletes files: stopping it half-way, or forgetting what it works on, would
    // leave the user without a record of what was removed.
    if (m_scanState.kind == ScanState::Kind::cleaning) return;
    cancelAndClear(scanTask);
    setScanResults({});
    setScanState(ScanState::idle());
    setScanCleaningCategoryProgress(0);
}

}  // namespace velmoras
