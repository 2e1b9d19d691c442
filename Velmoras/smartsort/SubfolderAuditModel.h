#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/model/smartsort/SubfolderAuditResult.h"

namespace velmoras {

class SmartSortModel;

using SubfolderAuditResultList = QList<SubfolderAuditResult>;

// State of the smart-sort subfolder audit.
class SubfolderAuditModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_UNCOMPARED_PROPERTY(SubfolderAuditResultList, subfolderAuditResults, setSubfolderAuditResults)
    VELMORAS_PROPERTY(bool, subfolderAuditBusy, setSubfolderAuditBusy)

public:
    explicit SubfolderAuditModel(FeatureContext context, QObject* parent = nullptr);

    // Audits the subfolders of the last run's destination folders and of the source folders,
    // off the main thread.
    Q_INVOKABLE void startSubfolderAudit(velmoras::SmartSortModel* smartSort);
};

}  // namespace velmoras
