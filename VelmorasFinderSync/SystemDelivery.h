#pragma once

#include "VelmorasFinderSync/HandOffForwarder.h"

namespace velmoras::findersync {

// The desktop's delivery: the application's single-instance socket, a detached start of the
// application, xdg-open for the scheme's handler, and the desktop's bell.
class SystemDelivery final : public HandOffDelivery {
public:
    // `application` empty: the Velmoras program beside this one, else the one on PATH.
    explicit SystemDelivery(QString application = {});

    bool sendToRunningInstance(const QUrl& url, bool activate) override;
    bool launchInBackground(const QUrl& url) override;
    bool openWithSchemeHandler(const QUrl& url) override;
    void beep() override;
    // A desktop notification (org.freedesktop.Notifications on the session bus); without a
    // notification server the message stays on standard error.
    void tell(const QString& title, const QString& body);

private:
    QString application_;
};

}  // namespace velmoras::findersync
