#pragma once

#include "Velmoras/platform/UrlOpener.h"

namespace velmoras {

// Opens addresses with the desktop's handlers (QDesktopServices: xdg-open, the portal).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
    static DesktopUrlOpener& instance();
};

}  // namespace velmoras
