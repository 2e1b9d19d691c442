/*
 * Finds the application's pictures by trying an ordered list of places and keeping the first file
 * that exists and decodes. The places are the installed resources folder, the images compiled into
 * the program and paths under the current directory, in an order that differs between the loaders.
 * Two further functions draw small menu-bar images, one from a loaded picture and one from shapes.
 * No result is cached, so each call searches again, and the outcome can depend on the directory
 * the process runs in.
 */
#include "Velmoras/kit/branding/BrandingImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSize>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// 18 points at a ratio of 2 make an image of 36 × 36 pixels.
constexpr int kMenuBarPoints = 18;
constexpr qreal kMenuBarPixelRatio = 2.0;

// The file exists and an image can be made of it.
std::optional<QImage> tryFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return std::nullopt;
    QImage image(path);
    // A file that exists but cannot be decoded, for example because Qt has no reader for its
    // format, counts as absent, so the search moves on to the next place.
    if (image.isNull()) return std::nullopt;
    return image;
}

// The order of the list is the order of preference; later paths are not touched once one has
// loaded.
std::optional<QImage> firstOf(const QStringList& paths) {
    for (const QString& path : paths) {
        if (auto image = tryFile(path)) return image;
    }
    return std::nullopt;
}

// Builds a path without checking it: "startup_hero", "png" and "Branding" give
// "Branding/startup_hero.png" under the resources folder. The name may hold dots of its own, as
// "AppIcon.transparent" does.
QString resource(const QString& name, const QString& type, const QString& subdirectory = {}) {
    const QString dir = BrandingImages::resourcesDirectory();
    return dir + u'/' + (subdirectory.isEmpty() ? QString() : subdirectory + u'/') + name + u'.' + type;
}

// applicationIconFile() builds a path for any number, so a size added here also needs its picture
// among the compiled-in files; applicationIcon() skips it otherwise.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Images compiled into the program (the asset catalogue): the application icon comes from the
// icon theme files, the others from the QML module's images folder.
QString assetImage(const QString& name) {
    if (name == u"AppIcon") return BrandingImages::applicationIconFile(512);
    return u":/qt/qml/Velmoras/Kit/qml/images/"_s + name + u".png"_s;
}

QString currentDirectory() { return QDir::currentPath(); }

}  // namespace

QIcon BrandingImage::icon() const {
    QIcon result(QPixmap::fromImage(image));
    // The mask flag tells the platform that the shape alone matters, so it may recolour the icon
    // to suit its bar. On a full-colour picture the flag would lose the colours.
    result.setIsMask(isTemplate);
    return result;
}

namespace BrandingImages {

// The folder is found from the program's own place: a program in /opt/app/bin gives
// /opt/app/share/velmoras. The application object must exist before this is called, since Qt needs
// it to know the program's directory.
QString resourcesDirectory() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../share/velmoras"_s);
}

std::optional<QImage> loadAppIconImage() {
    // The installed icon comes first, then the compiled-in 512-pixel one; the paths below are
    // reached when neither can be loaded.
    if (auto image = tryFile(resource(u"AppIcon"_s, u"icns"_s))) return image;
    if (auto image = tryFile(assetImage(u"AppIcon"_s))) return image;
    const QString cwd = currentDirectory();
    return firstOf({resourcesDirectory() + u"/Resources/AppIcon.icns"_s,
                    cwd + u"/Velmora/Resources/AppIcon.appiconset/icon_512x512@2x.png"_s,
                    cwd + u"/Velmora/Resources/AppIcon.appiconset/icon_1024.png"_s,
                    cwd + u"/Velmora/Resources/AppIcon.appiconset/icon_512.png"_s,
                    cwd + u"/Velmora/Resources/AppIcon.appiconset/icon_256x256@2x.png"_s,
                    cwd + u"/Resources/AppIcon.appiconset/icon_512x512@2x.png"_s, cwd + u"/Resources/AppIcon.icns"_s});
}

QString applicationIconFile(int pixels) {
    return u":/icons/hicolor/"_s + QString::number(pixels) + u'x' + QString::number(pixels) + u"/apps/velmoras.png"_s;
}

// The icon carries one file per size so that Qt can pick a close match instead of scaling a single
// picture. With no file present the icon is null.
QIcon applicationIcon() {
    QIcon icon;
    for (int pixels : kIconSizes) {
        const QString file = applicationIconFile(pixels);
        if (QFileInfo::exists(file)) icon.addFile(file, QSize(pixels, pixels));
    }
    return icon;
}

void applyAppIconIfNeeded() {}

std::optional<QImage> loadStartupHeroImage() {
    // Here the compiled-in picture comes before the installed files, the reverse of
    // loadAppIconImage().
    if (auto image = tryFile(assetImage(u"StartupHero"_s))) return image;
    if (auto image = firstOf({resource(u"startup_hero"_s, u"png"_s), resource(u"startup_hero"_s, u"png"_s, u"Branding"_s)}))
        return image;
    const QString cwd = currentDirectory();
    return firstOf({cwd + u"/Resources/Assets.xcassets/StartupHero.imageset/startup_hero.png"_s,
                    cwd + u"/Resources/Branding/startup_hero.svg.png"_s,
                    cwd + u"/Velmora/Resources/Assets.xcassets/StartupHero.imageset/startup_hero.png"_s,
                    cwd + u"/Velmora/Resources/Branding/startup_hero.svg.png"_s});
}

// Redraws the whole source onto the small square, whatever its proportions, and keeps its colours:
// the result is not marked as a template.
BrandingImage menuBarTemplateImage(const QImage& source) {
    const int pixels = static_cast<int>(kMenuBarPoints * kMenuBarPixelRatio);
    QImage out(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // The ratio is set before the painter opens, so drawing is measured in points: a square of 18
    // covers all 36 pixels.
    out.setDevicePixelRatio(kMenuBarPixelRatio);
    {
        // The inner block closes the painter before the image is copied into the result.
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1.0);
        painter.drawImage(QRectF(0, 0, kMenuBarPoints, kMenuBarPoints), source, QRectF(source.rect()));
    }
    return BrandingImage{out, false};
}

// The pictures made for this use are preferred, and the installed application icon comes ahead of
// those under the current directory. If none loads, the wider search of loadAppIconImage() is the
// last resort.
std::optional<BrandingImage> loadTransparentAppIcon() {
    const QString cwd = currentDirectory();
    const QStringList candidates{
        resource(u"AppIcon.transparent"_s, u"png"_s, u"AppIcon.icon/Assets"_s),
        resource(u"icon_liquid_glass.svg"_s, u"png"_s, u"Branding"_s),
        resource(u"AppIcon"_s, u"icns"_s),
        cwd + u"/Velmora/Resources/AppIcon.icon/Assets/AppIcon.transparent.png"_s,
        cwd + u"/Resources/AppIcon.icon/Assets/AppIcon.transparent.png"_s,
        cwd + u"/Velmora/Resources/Branding/icon_liquid_glass.svg.png"_s,
        cwd + u"/Resources/Branding/icon_liquid_glass.svg.png"_s,
    };
    if (auto image = firstOf(candidates)) return menuBarTemplateImage(*image);
    if (auto icon = loadAppIconImage()) return menuBarTemplateImage(*icon);
    return std::nullopt;
}

// Draws a magnifier with a check mark in its lens, in black on a transparent ground. It is marked
// as a template, so the drawing's alpha carries the shape and the black is only a carrier.
std::optional<BrandingImage> makeMenuBarScanTemplateImage() {
    const int pixels = static_cast<int>(kMenuBarPoints * kMenuBarPixelRatio);
    QImage out(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return std::nullopt;
    out.fill(Qt::transparent);
    out.setDevicePixelRatio(kMenuBarPixelRatio);
    QPainter painter(&out);
    if (!painter.isActive()) return std::nullopt;
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing coordinates have their origin at the bottom-left corner.
    painter.translate(0, kMenuBarPoints);
    // After the shift down by 18, the flip makes y grow upwards: a point at y = 5 ends up 13
    // points below the top. The shift must come first, or the drawing would fall outside the
    // image.
    painter.scale(1, -1);

    const auto stroke = [&painter](const QPainterPath& path, qreal width, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
        QPen pen(Qt::black, width, Qt::SolidLine, cap, join);
        painter.strokePath(path, pen);
    };
    QPainterPath lens;
    // The circle has its centre at (7.2, 9) and a radius of 4.7, which the stroke widens to about
    // 5.5.
    lens.addEllipse(QRectF(2.5, 4.3, 9.4, 9.4));
    stroke(lens, 1.55, Qt::FlatCap, Qt::MiterJoin);

    QPainterPath check;
    // With y growing upwards, the short leg runs down to (7, 6.6) and the long one up to the
    // right.
    check.moveTo(5, 8.6);
    check.lineTo(7, 6.6);
    check.lineTo(10.7, 10.5);
    stroke(check, 1.6, Qt::RoundCap, Qt::RoundJoin);

    QPainterPath handle;
    // The handle starts about 5.5 points from the lens's centre, right at the ring's outer edge;
    // its round cap reaches back 0.875 and closes the joint.
    handle.moveTo(11, 5);
    handle.lineTo(14.4, 1.6);
    stroke(handle, 1.75, Qt::RoundCap, Qt::MiterJoin);
    // The painter outlives the drawing in this scope, so it is ended by hand before the image is
    // copied into the result.
    painter.end();
    return BrandingImage{out, true};
}

}  // namespace BrandingImages

}  // namespace velmoras
