#include "VelmorasFinderSync/HandOffForwarder.h"

#include "VelmorasFinderSync/HandOffUrl.h"

namespace velmoras::findersync {

HandOffOutcome forwardSelection(FinderSelectionAction action, const QStringList& selected, const QString& targeted,
                                const QString& payloadFolder, HandOffDelivery& delivery) {
    const QStringList paths = selectedPaths(selected, targeted);
    if (paths.isEmpty()) {
        delivery.beep();
        return HandOffOutcome::failed;
    }
    const std::optional<QUrl> url = makeHandoffURL(action, paths, payloadFolder);
    if (!url) {
        delivery.beep();
        return HandOffOutcome::failed;
    }
    if (delivery.sendToRunningInstance(*url, activatesApplication(action))) return HandOffOutcome::deliveredToRunningInstance;
    if (action == FinderSelectionAction::scan) {
        delivery.launchInBackground(*url);
        return HandOffOutcome::launchedInBackground;
    }
    if (delivery.openWithSchemeHandler(*url)) return HandOffOutcome::openedByHandler;
    delivery.beep();
    return HandOffOutcome::failed;
}

}  // namespace velmoras::findersync
