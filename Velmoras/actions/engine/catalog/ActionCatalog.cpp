#include "Velmoras/actions/engine/catalog/ActionCatalog.h"

namespace velmoras {

QList<OptimizerAction> buildActionCatalog() {
    QList<OptimizerAction> actions;
    actions.reserve(223);
    for (auto* builder : {
             &buildDiagnosticsActions, &buildCleanupActions, &buildCachesActions, &buildRamActions,
             &buildSnapshotsActions, &buildPowerActions, &buildNetworkActions, &buildSecurityActions,
             &buildServicesActions, &buildMaintenanceActions, &buildFinderActions, &buildTweaksActions,
             &buildDisplayActions, &buildInputActions, &buildSafariActions, &buildAppleSiliconActions,
             &buildMacOS26Actions, &buildBackgroundItemsActions, &buildStorageActions, &buildTimeMachineActions,
             &buildDeveloperActions,
         })
        actions.append(builder());
    return actions;
}

}  // namespace velmoras
