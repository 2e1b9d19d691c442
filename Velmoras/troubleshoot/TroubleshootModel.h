#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/troubleshoot/DiagnosticDiskTarget.h"
#include "Velmoras/troubleshoot/TroubleshootTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include <functional>

namespace velmoras {

// State of guided troubleshooting.
class TroubleshootModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(DiagnosticDiskTargetList, diagnosticDiskTargets, setDiagnosticDiskTargets)
    VELMORAS_PROPERTY(QString, diagnosticSelectedDiskId, setDiagnosticSelectedDiskId)
    VELMORAS_PROPERTY(DiagnosticCategoryList, diagnosticCategories, setDiagnosticCategories)
    VELMORAS_PROPERTY(DiagnosticCategoryStateMap, diagnosticCategoryStates, setDiagnosticCategoryStates)
    VELMORAS_PROPERTY(DiagnosticStepResultMap, diagnosticStepResults, setDiagnosticStepResults)
    VELMORAS_PROPERTY(DiagnosticRepairResultMap, diagnosticRepairResults, setDiagnosticRepairResults)
    VELMORAS_PROPERTY(SmartTroubleshootStateMap, smartTroubleshootStates, setSmartTroubleshootStates)
    VELMORAS_PROPERTY(TroubleshootEventsMap, smartTroubleshootEvents, setSmartTroubleshootEvents)
    VELMORAS_PROPERTY(PendingRepairMap, smartTroubleshootPendingRepair, setSmartTroubleshootPendingRepair)
    VELMORAS_PROPERTY(PendingPromptMap, smartTroubleshootPendingPrompt, setSmartTroubleshootPendingPrompt)
    VELMORAS_PROPERTY(ActiveBranchMap, smartTroubleshootActiveBranch, setSmartTroubleshootActiveBranch)
    VELMORAS_PROPERTY(CommandHistoryMap, smartTroubleshootCommandHistory, setSmartTroubleshootCommandHistory)
    VELMORAS_PROPERTY(ShellTimelineMap, smartTroubleshootShellTimeline, setSmartTroubleshootShellTimeline)
    VELMORAS_PROPERTY(TextMap, smartTroubleshootSelectedFolderPaths, setSmartTroubleshootSelectedFolderPaths)
    VELMORAS_PROPERTY(FolderPermissionCheckMap, smartTroubleshootFolderPermissionChecks, setSmartTroubleshootFolderPermissionChecks)
    VELMORAS_PROPERTY(AttemptsByProblemKeyMap, smartTroubleshootAttemptsByProblemKeyByCategory, setSmartTroubleshootAttemptsByProblemKeyByCategory)
    VELMORAS_PROPERTY(TroubleshootModeMap, smartTroubleshootModeByCategory, setSmartTroubleshootModeByCategory)
    VELMORAS_PROPERTY(DiagnosticRunningAppList, diagnosticRunningApps, setDiagnosticRunningApps)
    // The troubleshooting screen's chosen problem (empty: the problem chooser) and its details.
    VELMORAS_PROPERTY(QString, selectedDiagnosticCategoryId, setSelectedDiagnosticCategoryId)
    VELMORAS_PROPERTY(bool, diagnosticDetailsExpanded, setDiagnosticDetailsExpanded)

public:
    explicit TroubleshootModel(FeatureContext context, QObject* parent = nullptr);
    // Suspended approvals and prompts of a running troubleshooting session, per category.
    QMap<QString, std::function<void(SmartApprovalDecision)>> smartTroubleshootContinuations;
    QMap<QString, std::function<void(SmartPromptResponse)>> smartTroubleshootPromptContinuations;
    QMap<QString, QMap<QString, QSet<QUuid>>> smartTroubleshootTriedRepairsByProblemKeyByCategory;
    QMap<QString, CancellationTokenPtr> smartTroubleshootTasks;
    QMap<QString, QUuid> smartTroubleshootTaskTokens;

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
