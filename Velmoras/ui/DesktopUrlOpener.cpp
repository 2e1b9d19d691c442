/*
 * Passes a URL to the desktop's handlers through one shared opener; an invalid URL gives false
 * without reaching QDesktopServices.
 */
#include "Velmoras/ui/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace velmoras {

bool DesktopUrlOpener::openUrl(const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); }

DesktopUrlOpener& DesktopUrlOpener::instance() {
    static DesktopUrlOpener opener;
    return opener;
}

}  // namespace velmoras
