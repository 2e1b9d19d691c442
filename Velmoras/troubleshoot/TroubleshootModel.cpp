#include "Velmoras/troubleshoot/TroubleshootModel.h"


namespace velmoras {

TroubleshootModel::TroubleshootModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

void TroubleshootModel::refreshDiagnosticDiskTargets() {
    if (operations_.refreshDiagnosticDiskTargets) operations_.refreshDiagnosticDiskTargets();
}

QStringList TroubleshootModel::validateDiagnosticCatalog() const {
    if (operations_.validateDiagnosticCatalog) return operations_.validateDiagnosticCatalog();
    return {};
}

}  // namespace velmoras
