#include "Velmoras/platform/LockBadgedIcon.h"
#include "Velmoras/platform/LockBadgedIconFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

QImage solid(int size, QColor colour) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The system's theme that has the icons looked for, for the length of one test (the test
// platform searches no system folder by itself).
class WithTheme {
public:
    explicit WithTheme(const QString& name) : previous_(QIcon::themeName()), paths_(QIcon::themeSearchPaths()) {
        QIcon::setThemeSearchPaths(paths_ + QStringList{u"/usr/share/icons"_s});
        QIcon::setThemeName(name);
    }
    ~WithTheme() {
        QIcon::setThemeName(previous_);
        QIcon::setThemeSearchPaths(paths_);
    }

private:
    QString previous_;
    QStringList paths_;
};

TEST(LockBadgedIcon, TypeIconNamesComeFromTheTrimmedExtension) {
    const struct {
        const char* name;
        const char* icon;
    } cases[] = {
        {"scan.pdf ", "application-pdf"},  // a space after the extension
        {"scan.pdf\n", "application-pdf"},
        {"Photo.JPG", "image-jpeg"},
        {"notes.txt", "text-plain"},
        {"README", "application-octet-stream"},           // no extension
        {"archive.", "application-octet-stream"},         // an empty one
        {"data.zzqqunknown", "application-octet-stream"},  // no type for it
        {".hidden", "application-octet-stream"},           // "hidden" is no known type
    };
    for (const auto& c : cases)
        EXPECT_EQ(documentProtectionTypeIconName(QString::fromUtf8(c.name)), QString::fromUtf8(c.icon)) << c.name;
}

TEST(LockBadgedIcon, TheBadgeIsDrawnOverTheWholeIconInTheTopRightCorner) {
    for (const int size : {256, 64, 512}) {
        const QImage out = makeLockBadgedIcon(solid(size, QColor(0, 0, 255)));
        ASSERT_EQ(out.size(), QSize(256, 256)) << size;
        EXPECT_EQ(out.pixelColor(100, 150), QColor(0, 0, 255)) << size;  // the icon, scaled to the square
        EXPECT_EQ(out.pixelColor(250, 4), QColor(0, 0, 255)) << size;    // outside the badge
        const QColor badge = out.pixelColor(180, 46);                     // inside the circle, beside the lock
        EXPECT_GT(badge.red(), 230) << size;
        EXPECT_NEAR(badge.green(), 200, 15) << size;
        EXPECT_LT(badge.blue(), 60) << size;
    }
    // A null icon still gives the badge on a transparent square.
    const QImage bare = makeLockBadgedIcon(QImage());
    EXPECT_EQ(bare.size(), QSize(256, 256));
    EXPECT_EQ(bare.pixelColor(100, 150).alpha(), 0);
}

TEST(LockBadgedIcon, TheLockIsBlackInsideTheBadgeWhenTheThemeHasIt) {
    if (!QFileInfo::exists(u"/usr/share/icons/Adwaita"_s)) GTEST_SKIP() << "no Adwaita theme here";
    const WithTheme theme(u"Adwaita"_s);
    if (QIcon::fromTheme(u"changes-prevent-symbolic"_s).isNull()) GTEST_SKIP() << "no lock symbol in the theme";
    const QImage out = makeLockBadgedIcon(solid(256, Qt::white));
    int dark = 0;
    for (int y = 24; y < 68; ++y)
        for (int x = 191; x < 229; ++x)
            if (qGray(out.pixel(x, y)) < 40) ++dark;
    EXPECT_GT(dark, 100);  // a drawn lock, not only the badge's colour
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 172; ++x)  // the circle's outline reaches x = 173
            ASSERT_EQ(out.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;  // nothing outside the badge
}

TEST(LockBadgedIcon, TheTypeIconIsTheThemesAndNeverEmpty) {
    const QImage drawn = documentProtectionTypeIcon(u"report.pdf"_s);  // no theme: a drawn document
    ASSERT_EQ(drawn.size(), QSize(256, 256));
    EXPECT_GT(drawn.pixelColor(128, 128).alpha(), 0);
    if (!QFileInfo::exists(u"/usr/share/icons/Adwaita"_s)) GTEST_SKIP() << "no Adwaita theme here";
    const WithTheme theme(u"Adwaita"_s);
    // A text file: its type's own icon when the theme has one, else the type's generic one.
    const QIcon own = QIcon::fromTheme(u"text-plain"_s);
    const QIcon expected = own.isNull() ? QIcon::fromTheme(u"text-x-generic"_s) : own;
    if (expected.isNull()) GTEST_SKIP() << "no text icon in the theme";
    const QImage themed = documentProtectionTypeIcon(u"notes.txt "_s);
    ASSERT_EQ(themed.size(), QSize(256, 256));
    EXPECT_EQ(themed, expected.pixmap(QSize(256, 256)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_NE(themed, drawn);
}

// One file per type, made once; a link planted at its place is replaced, never written through.
TEST(LockBadgedIcon, IconFilesAreMadeOncePerTypeAndNeverThroughALink) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"icons"_s);
    const QString pdf = lockBadgedIconFile(u"report.pdf"_s, folder);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdf.endsWith(u"/application-pdf.png"_s));
    EXPECT_EQ(QImage(pdf).size(), QSize(256, 256));
    EXPECT_EQ(lockBadgedIconFile(u"other.PDF"_s, folder), pdf);
    const QString generic = lockBadgedIconFile(u"README"_s, folder);
    EXPECT_TRUE(generic.endsWith(u"/application-octet-stream.png"_s));
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    const QString victim = dir.filePath(u"victim.txt"_s);
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    const QString text = QFileInfo(generic).path() + u"/text-plain.png"_s;
    ASSERT_TRUE(QFile::link(victim, text));
    EXPECT_EQ(lockBadgedIconFile(u"notes.txt"_s, folder), text);
    EXPECT_FALSE(QFileInfo(text).isSymLink());
    QFile back(victim);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("keep"));

    EXPECT_TRUE(lockBadgedIconFile(u"a.pdf"_s, QString()).isEmpty());
}

}  // namespace
