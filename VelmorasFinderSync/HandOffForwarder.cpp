/*
 * Carries one command from selection to application: selectedPaths yields the paths,
 * makeHandoffURL the address, and the delivery's ways are tried in order until one succeeds. A
 * running instance comes first, so a start is asked for only when none took the address.
 */
#include "VelmorasFinderSync/HandOffForwarder.h"

#include "VelmorasFinderSync/HandOffUrl.h"

#include <QFile>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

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
    // A scan has no second fallback: if the background start fails, the scheme handler is not
    // tried and the list file is removed below.
    if (action == FinderSelectionAction::scan) {
        if (delivery.launchInBackground(*url)) return HandOffOutcome::launchedInBackground;
    } else if (delivery.openWithSchemeHandler(*url)) {
        return HandOffOutcome::openedByHandler;
    }
    // Nobody will read the list.
    if (const QString file = QUrlQuery(*url).queryItemValue(u"payload_file"_s, QUrl::FullyDecoded); !file.isEmpty())
        QFile::remove(file);
    delivery.beep();
    return HandOffOutcome::failed;
}

}  // namespace velmoras::findersync
