#include "Velmoras/ui/app/UpdateSystemBridge.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/services/UpdateSystemController.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

void startUpdateSystem(AppViewModel& viewModel, UpdateSystemController& controller) {
    if (controller.updateSystemStarted()) return;
    GeneralState* general = viewModel.general();
    QObject::connect(&controller, &UpdateSystemController::updateAvailabilityStateChanged, general,
                     [general, &controller] {
                         general->applyUpdateAvailability(controller.updateAvailabilityKind(),
                                                          controller.updateAvailableVersion());
                     });
    const QPointer<UpdateSystemController> updates(&controller);
    viewModel.services().checkForUpdatesManually = [updates] {
        if (updates) updates->checkForUpdatesManually();
    };
    // The controller stores the switch, applies it and runs the check it asks for.
    viewModel.services().setAutomaticUpdateChecks = [updates](bool enabled) {
        if (updates) updates->setAutoUpdateEnabled(enabled);
    };
    viewModel.services().runStartupUpdateCheck = nullptr;
    controller.startUpdateSystem();
    general->updateSystemStarted = true;
    // The automatic-check line until the first report (a start failure arrives as an error).
    general->setUpdateStatus(u"automatic"_s);
}

}  // namespace velmoras
