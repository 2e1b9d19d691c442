/*
 * Two fixed tables that tell a cleaning run how to treat a category; one that neither names is
 * handled item by item and goes to the Trash.
 */
#include "Velmoras/cleanup/engine/CleaningModes.h"

namespace velmoras {

// CleaningRun tests its Linux branches before asking this, so there systemCaches, systemLogs and
// tempFiles never reach the script batches.
bool usesCleanupScript(ScanCategory category) {
    switch (category) {
    case ScanCategory::systemCaches:
    case ScanCategory::systemLogs:
    case ScanCategory::tempFiles:
    case ScanCategory::ghostApps:
    case ScanCategory::unusedLanguages:
    case ScanCategory::coreDuet:
    case ScanCategory::xpcCache:
    case ScanCategory::launchServicesRebuild:
    case ScanCategory::quickLookCache:
    case ScanCategory::timeMachineSnapshots:
    case ScanCategory::timeMachinePurgeable:
        return true;
    default:
        return false;
    }
}

// Some categories are in both tables. For tempFiles this answer matters on Linux, where the
// entries are removed one at a time.
bool deletesPermanently(ScanCategory category) {
    switch (category) {
    case ScanCategory::userCaches:
    case ScanCategory::userLogs:
    case ScanCategory::browserCaches:
    case ScanCategory::appCaches:
    case ScanCategory::savedStates:
    case ScanCategory::fontCaches:
    case ScanCategory::windowsJunk:
    case ScanCategory::bonjourRebuild:
    case ScanCategory::devToolsCache:
    case ScanCategory::npmCache:
    case ScanCategory::spotlightIndex:
    case ScanCategory::crashReports:
    case ScanCategory::translationCache:
    case ScanCategory::systemCaches:
    case ScanCategory::systemLogs:
    case ScanCategory::tempFiles:
    case ScanCategory::quickLookCache:
        return true;
    default:
        return false;
    }
}

}  // namespace velmoras
