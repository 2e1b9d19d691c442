#pragma once

#include <QList>
#include <QUrl>

namespace velmoras {

// Opens an address with the desktop's handler for it (the web browser for https pages).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the desktop took the address.
    virtual bool openUrl(const QUrl& url) = 0;
};

// Records the addresses instead of opening them (tests).
class RecordingUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

}  // namespace velmoras
