#pragma once

#include "Velmoras/model/ActionRunState.h"
#include "Velmoras/model/DiagnosticActiveBranch.h"
#include "Velmoras/model/DiagnosticCategory.h"
#include "Velmoras/model/DiagnosticCategoryState.h"
#include "Velmoras/model/DiagnosticRepair.h"
#include "Velmoras/model/DiagnosticRunningApp.h"
#include "Velmoras/model/DiagnosticStepResult.h"
#include "Velmoras/model/FolderPermissionCheck.h"
#include "Velmoras/model/SmartApprovalDecision.h"
#include "Velmoras/model/SmartPendingPrompt.h"
#include "Velmoras/model/SmartPromptResponse.h"
#include "Velmoras/model/SmartShellTimelineStep.h"
#include "Velmoras/model/SmartTroubleshootMode.h"
#include "Velmoras/model/SmartTroubleshootState.h"
#include "Velmoras/model/TroubleshootCommandExecution.h"
#include "Velmoras/model/TroubleshootEvent.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

namespace velmoras {

// Field types of the troubleshooting state, keyed by category identifier text unless noted.
using DiagnosticCategoryList = QList<DiagnosticCategory>;
using DiagnosticCategoryStateMap = QMap<QString, DiagnosticCategoryState>;
using DiagnosticStepResultMap = QMap<QUuid, DiagnosticStepResult>;    // by step id
using DiagnosticRepairResultMap = QMap<QUuid, ActionRunState>;        // by repair id
using SmartTroubleshootStateMap = QMap<QString, SmartTroubleshootState>;
using TroubleshootEventsMap = QMap<QString, QList<TroubleshootEvent>>;
using PendingRepairMap = QMap<QString, DiagnosticRepair>;
using PendingPromptMap = QMap<QString, SmartPendingPrompt>;
using ActiveBranchMap = QMap<QString, DiagnosticActiveBranch>;
using CommandHistoryMap = QMap<QString, QList<TroubleshootCommandExecution>>;
using ShellTimelineMap = QMap<QString, QList<SmartShellTimelineStep>>;
using FolderPermissionCheckMap = QMap<QString, FolderPermissionCheck>;
using AttemptsByProblemKeyMap = QMap<QString, QMap<QString, int>>;
using TroubleshootModeMap = QMap<QString, SmartTroubleshootMode>;
using DiagnosticRunningAppList = QList<DiagnosticRunningApp>;

}  // namespace velmoras
