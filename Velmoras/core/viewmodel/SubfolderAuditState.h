/*
 * Holds the results of the subfolder audit and a flag that tells whether one is running. The
 * results use the uncompared property macro, unlike the flag, and the two are set independently,
 * so whoever runs the audit updates both.
 */
#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"
#include "Velmoras/model/smartsort/SubfolderAuditResult.h"

namespace velmoras {

using SubfolderAuditResultList = QList<SubfolderAuditResult>;

// State of the smart-sort subfolder audit.
class SubfolderAuditState final : public FeatureState {
    Q_OBJECT
    VELMORAS_UNCOMPARED_PROPERTY(SubfolderAuditResultList, subfolderAuditResults, setSubfolderAuditResults)
    VELMORAS_PROPERTY(bool, subfolderAuditBusy, setSubfolderAuditBusy)

public:
    explicit SubfolderAuditState(AppViewModel& viewModel);
};

}  // namespace velmoras
