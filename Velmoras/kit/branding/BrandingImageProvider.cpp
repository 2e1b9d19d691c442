/*
 * Maps two ids to the loaders of BrandingImages and fits the loaded picture to the requested size;
 * an unknown id gives a null image, like a failed load.
 */
#include "Velmoras/kit/branding/BrandingImageProvider.h"

#include "Velmoras/kit/branding/BrandingImages.h"

using namespace Qt::StringLiterals;

namespace velmoras {

BrandingImageProvider::BrandingImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage BrandingImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image;
    if (id == u"transparentAppIcon") {
        if (const auto icon = BrandingImages::loadTransparentAppIcon()) image = icon->image;
    } else if (id == u"appIcon") {
        if (const auto icon = BrandingImages::loadAppIconImage()) image = *icon;
    }
    // Proportions are kept, so the result can be smaller than asked: 1024 × 512 requested at 64 ×
    // 64 becomes 64 × 32, and that real size is reported.
    if (!image.isNull() && requestedSize.isValid() && requestedSize != image.size())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size) *size = image.size();
    return image;
}

}  // namespace velmoras
