#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <optional>

namespace velmoras {

// An image with the menu-bar template flag: a template image is a mask the desktop recolours
// (drawn in black, used through its alpha), the others keep their colours.
struct BrandingImage {
    QImage image;
    bool isTemplate = false;

    // The image as an icon; a template image becomes a mask icon.
    QIcon icon() const;
};

// The suite's own images. Each looks in the application's resources (the installed data folder
// and the Qt resources), then at fixed files below the current directory, and gives no value
// when nothing loads; the caller decides what to show instead.
namespace BrandingImages {

// The folder of installed resources: <program folder>/../share/velmoras.
QString resourcesDirectory();

std::optional<QImage> loadAppIconImage();
// The application's icon at every size it ships in (the hicolor theme files compiled into the
// program): the window's and the tray's icon.
QIcon applicationIcon();
// The compiled-in icon file of one size (16, 22, 24, 32, 48, 64, 128, 256 or 512 pixels).
QString applicationIconFile(int pixels);
// Sets the application icon on systems whose icon comes from the application itself; the
// desktop takes the icon from the desktop entry here, so this leaves it unchanged.
void applyAppIconIfNeeded();
std::optional<QImage> loadStartupHeroImage();
// An 18 × 18 point full-colour copy (scaled with smooth filtering), not a template.
BrandingImage menuBarTemplateImage(const QImage& source);
std::optional<BrandingImage> loadTransparentAppIcon();
// The menu-bar item's symbol: a magnifying glass with a check mark, drawn in code, 18 × 18
// points at twice the pixel density, a template image.
std::optional<BrandingImage> makeMenuBarScanTemplateImage();

}  // namespace BrandingImages

}  // namespace velmoras
