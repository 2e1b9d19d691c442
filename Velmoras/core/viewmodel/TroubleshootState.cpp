/*
 * Forwards disk listing and catalogue checking to functions installed through setOperations.
 * Before that, the refresh does nothing and the check returns an empty list.
 */
#include "Velmoras/core/viewmodel/TroubleshootState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"

namespace velmoras {

TroubleshootState::TroubleshootState(AppViewModel& viewModel) : FeatureState(viewModel) {}

void TroubleshootState::refreshDiagnosticDiskTargets() {
    if (operations_.refreshDiagnosticDiskTargets) operations_.refreshDiagnosticDiskTargets();
}

QStringList TroubleshootState::validateDiagnosticCatalog() const {
    if (operations_.validateDiagnosticCatalog) return operations_.validateDiagnosticCatalog();
    return {};
}

}  // namespace velmoras
