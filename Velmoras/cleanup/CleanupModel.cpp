#include "Velmoras/cleanup/CleanupModel.h"


namespace velmoras {

CleanupModel::CleanupModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

void CleanupModel::resetCleaningScanOnTabLeave() {
    // A cleaning run deletes files: stopping it half-way, or forgetting what it works on, would
    // leave the user without a record of what was removed.
    if (m_scanState.kind == ScanState::Kind::cleaning) return;
    cancelAndClear(scanTask);
    setScanResults({});
    setScanState(ScanState::idle());
    setScanCleaningCategoryProgress(0);
}

}  // namespace velmoras
