#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"
#include "Velmoras/core/viewmodel/DiagnosticDiskTarget.h"
#include <functional>

namespace velmoras {

// State of guided troubleshooting.
class TroubleshootState final : public FeatureState {
    Q_OBJECT
    VELMORAS_PROPERTY(DiagnosticDiskTargetList, diagnosticDiskTargets, setDiagnosticDiskTargets)
    VELMORAS_PROPERTY(QString, diagnosticSelectedDiskId, setDiagnosticSelectedDiskId)

public:
    explicit TroubleshootState(AppViewModel& viewModel);
    // Lists the local volumes, keeps the chosen disk while it is listed, else picks the startup
    // volume and stores it.
    void refreshDiagnosticDiskTargets();
    // Warning lines of the troubleshooting catalogue's consistency check.
    QStringList validateDiagnosticCatalog() const;

    struct Operations {
        std::function<void()> refreshDiagnosticDiskTargets;
        std::function<QStringList()> validateDiagnosticCatalog;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

private:
    Operations operations_;
};

}  // namespace velmoras
