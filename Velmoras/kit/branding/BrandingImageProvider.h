#pragma once

#include <QQuickImageProvider>

namespace velmoras {

// The suite's own images for QML: "image://branding/transparentAppIcon" is the tray panel's
// header icon (loadTransparentAppIcon), "image://branding/appIcon" the application icon. An
// image that cannot be loaded comes back empty; the screens then draw their fallback symbol.
class BrandingImageProvider final : public QQuickImageProvider {
public:
    BrandingImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace velmoras
