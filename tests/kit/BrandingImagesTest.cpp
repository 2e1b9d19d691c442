/*
 * Checks the menu bar images by sampling their pixels, and the branding lookups by placing files
 * where they search. The lookups use paths relative to the current directory, so those tests move
 * the process into a fresh temporary folder first. An empty folder shows what a lookup gives when
 * it finds no file: nothing for the hero image, the shipped icon for the app icon.
 */
#include "Velmoras/kit/branding/BrandingImages.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Restores the current directory when the test ends.
class ScopedCurrentDirectory {
public:
    // The current directory belongs to the whole process. Declare this after the QTemporaryDir it
    // enters: locals are destroyed in reverse, so the process leaves the folder before it is
    // deleted.
    explicit ScopedCurrentDirectory(const QString& path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
    ~ScopedCurrentDirectory() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

QImage solid(int size, QColor color) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

}  // namespace

TEST(BrandingImagesTest, ScanSymbolIsAnEighteenPointTemplate) {
    const auto symbol = BrandingImages::makeMenuBarScanTemplateImage();
    ASSERT_TRUE(symbol);
    EXPECT_TRUE(symbol->isTemplate);
    EXPECT_EQ(symbol->image.width() / symbol->image.devicePixelRatio(), 18);
    EXPECT_EQ(symbol->image.height() / symbol->image.devicePixelRatio(), 18);
    const qreal ratio = symbol->image.devicePixelRatio();
    // Takes points measured from the bottom left, while QImage rows count from the top. At a ratio
    // of 2, (12.7, 3.3) becomes column 25 and row 29, from (18 - 3.3) * 2 = 29.4.
    const auto alphaAt = [&](double x, double yFromBottom) {
        return qAlpha(symbol->image.pixel(static_cast<int>(x * ratio), static_cast<int>((18 - yFromBottom) * ratio)));
    };
    EXPECT_GT(alphaAt(2.6, 9.0), 128) << "left edge of the lens";
    EXPECT_GT(alphaAt(12.7, 3.3), 128) << "the handle";
    EXPECT_GT(alphaAt(7.0, 6.7), 128) << "the check mark's corner";
    EXPECT_EQ(alphaAt(7.2, 11.5), 0) << "inside the lens, above the check";
    EXPECT_EQ(alphaAt(16.5, 16.5), 0) << "the top-right corner is empty";
    // No flip is needed at mid-height, since 18 - 9 is 9. This is the lens pixel already found to
    // be mostly opaque, so a red of 0 means black ink and not an empty pixel.
    EXPECT_EQ(qRed(symbol->image.pixel(static_cast<int>(2.6 * ratio), static_cast<int>(9 * ratio))), 0) << "drawn in black";
    EXPECT_TRUE(symbol->icon().isMask());
}

TEST(BrandingImagesTest, MenuBarCopyKeepsColours) {
    const BrandingImage copy = BrandingImages::menuBarTemplateImage(solid(1024, Qt::red));
    EXPECT_FALSE(copy.isTemplate);
    EXPECT_EQ(copy.image.width() / copy.image.devicePixelRatio(), 18);
    // Pixel (10, 10) lies inside the image at any ratio of 1 or more. QColor drops the alpha of a
    // QRgb, so only the colour is compared.
    EXPECT_EQ(QColor(copy.image.pixel(10, 10)), QColor(Qt::red));
    EXPECT_FALSE(copy.icon().isMask());
}

TEST(BrandingImagesTest, LookupsFollowTheirOrderAndSkipUnreadableFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScopedCurrentDirectory cwd(dir.path());
    EXPECT_FALSE(BrandingImages::loadStartupHeroImage());

    QDir(dir.path()).mkpath(u"Resources/Branding"_s);
    QDir(dir.path()).mkpath(u"Resources/AppIcon.icon/Assets"_s);
    QDir(dir.path()).mkpath(u"Velmora/Resources/Branding"_s);
    ASSERT_TRUE(solid(64, Qt::blue).save(dir.filePath(u"Resources/Branding/startup_hero.svg.png"_s)));
    const auto hero = BrandingImages::loadStartupHeroImage();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->width(), 64);

    // An unreadable first candidate is skipped for the next one.
    QFile broken(dir.filePath(u"Resources/AppIcon.icon/Assets/AppIcon.transparent.png"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();
    // Green at 256 pixels differs from the blue hero, so the colour check below tells which file
    // was loaded.
    ASSERT_TRUE(solid(256, Qt::green).save(dir.filePath(u"Velmora/Resources/Branding/icon_liquid_glass.svg.png"_s)));
    const auto transparent = BrandingImages::loadTransparentAppIcon();
    ASSERT_TRUE(transparent);
    EXPECT_FALSE(transparent->isTemplate);
    EXPECT_EQ(QColor(transparent->image.pixel(10, 10)), QColor(Qt::green));
}

// The icon ships in the program at every theme size; the lookups fall back on it.
TEST(BrandingImagesTest, ApplicationIconShipsAtEverySize) {
    const QIcon icon = BrandingImages::applicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        EXPECT_TRUE(QFileInfo::exists(BrandingImages::applicationIconFile(pixels))) << pixels;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(pixels, pixels))) << pixels;
    }
    QTemporaryDir dir;
    ScopedCurrentDirectory cwd(dir.path());
    const auto image = BrandingImages::loadAppIconImage();
    ASSERT_TRUE(image);
    // With no file to find, the fallback is the largest of the sizes listed above.
    EXPECT_EQ(image->size(), QSize(512, 512));
    const auto header = BrandingImages::loadTransparentAppIcon();
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->isTemplate);
    EXPECT_EQ(header->image.width() / header->image.devicePixelRatio(), 18);
}
