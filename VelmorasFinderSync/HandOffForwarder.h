#pragma once

#include "VelmorasFinderSync/FinderSelection.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace velmoras::findersync {

// How an address reaches the application; the program's own works over the application's
// local socket and the desktop, tests use a recording one.
class HandOffDelivery {
public:
    virtual ~HandOffDelivery() = default;
    // Hands the address to a running instance; false when none listens.
    virtual bool sendToRunningInstance(const QUrl& url, bool activate) = 0;
    // Starts the application with the address, in the background; false when it could not be
    // started.
    virtual bool launchInBackground(const QUrl& url) = 0;
    // Has the desktop open the address with the scheme's registered handler; false on failure.
    virtual bool openWithSchemeHandler(const QUrl& url) = 0;
    // The alert sound.
    virtual void beep() = 0;
};

enum class HandOffOutcome { deliveredToRunningInstance, launchedInBackground, openedByHandler, failed };

// One command: selection → address → running instance, else a start of the application.
// Every failure beeps, and a list file written for an address that went nowhere is removed;
// nothing is retried.
HandOffOutcome forwardSelection(FinderSelectionAction action, const QStringList& selected, const QString& targeted,
                                const QString& payloadFolder, HandOffDelivery& delivery);

}  // namespace velmoras::findersync
