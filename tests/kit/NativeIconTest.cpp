/*
 * Follows a file path on its way to an icon: first to a list of theme icon names, then to an image
 * of a given size, then through the image provider's ids, and last into the QML views that show
 * it. The paths point into a fixture tree that each test fills itself, as the answers depend on
 * whether a file exists, what it contains and whether it may be executed. A missing path yields
 * nothing at the lower levels, while the provider and the views draw a fallback instead.
 */
#include "tests/support/FixtureTree.h"
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/kit/FileIconImageProvider.h"
#include "Velmoras/kit/FileIconNames.h"
#include "Velmoras/kit/NativeIconProvider.h"

#include <QDir>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// The name becomes the last part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
struct IconNameCase {
    const char* name;
    const char* relative;  // empty: the fixture root folder; "missing…": never created
    QByteArray content;
    QStringList expectedFirst;  // any of these comes first; empty: no names at all
    const char* expectedLast;
};

class FileIconNamesTest : public ::testing::TestWithParam<IconNameCase> {};

TEST_P(FileIconNamesTest, MapsThePathToThemeNames) {
    const IconNameCase& c = GetParam();
    FixtureTree tree;
    const QString relative = QString::fromUtf8(c.relative);
    QString path = tree.root();
    // The start of the relative path decides what is created: "folder/inner" becomes a directory,
    // "missing.txt" stays a bare path, and "notes.txt" is written as a file with the case's
    // content.
    if (relative.startsWith(u"folder"_s)) path = tree.makeDir(relative);
    else if (relative.startsWith(u"missing"_s)) path = tree.path(relative);
    else path = tree.writeFile(relative, c.content);

    const QStringList names = FileIconNames::forPath(path);
    // Returning here keeps first() and last() below away from an empty list, on which Qt does not
    // allow them.
    if (c.expectedFirst.isEmpty()) {
        EXPECT_TRUE(names.isEmpty()) << names.join(u',').toStdString();
        return;
    }
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(c.expectedFirst.contains(names.first())) << names.join(u',').toStdString();
    EXPECT_EQ(names.last(), QString::fromUtf8(c.expectedLast));
    // removeDuplicates works in place and returns how many entries it dropped, so it needs a copy
    // that is not const; zero means no name occurs twice.
    QStringList unique = names;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

// The folder case expects "folder" both first and last, and as duplicates are refused, that leaves
// exactly one name. In the first launcher, the Icon line under [Desktop Action New] must be
// ignored and the one under [Desktop Entry] taken, with the spaces around its equals sign dropped.
// A launcher without an Icon line starts with the name of its file type.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileIconNamesTest,
    ::testing::Values(
        IconNameCase{"folder", "folder/inner", {}, {u"folder"_s}, "folder"},
        IconNameCase{"text", "notes.txt", "hello\n", {u"text-plain"_s}, "text-x-generic"},
        IconNameCase{"png", "picture.png", QByteArray::fromHex("89504e470d0a1a0a"), {u"image-png"_s}, "text-x-generic"},
        IconNameCase{"launcherWithIcon", "app.desktop",
                     "[Desktop Action New]\nIcon=wrong-group\n[Desktop Entry]\nType=Application\nName=App\nIcon = org.example.App\n",
                     {u"org.example.App"_s}, "text-x-generic"},
        IconNameCase{"launcherWithoutIcon", "plain.desktop", "[Desktop Entry]\nType=Application\nName=App\n",
                     {u"application-x-desktop"_s}, "text-x-generic"},
        IconNameCase{"missing", "missing.txt", {}, {}, ""}),
    [](const ::testing::TestParamInfo<IconNameCase>& info) { return std::string(info.param.name); });

TEST(FileIconNamesTest, ProgramsEndWithTheExecutableIcon) {
    FixtureTree tree;
    const QString path = tree.writeFile(u"run.sh"_s, "#!/bin/sh\nexit 0\n");
    // The script gets its execute permission before its names are asked for; the plain files in
    // the table above end with text-x-generic instead.
    ASSERT_TRUE(tree.setPermissions(u"run.sh"_s, 0755));
    const QStringList names = FileIconNames::forPath(path);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), u"application-x-executable"_s);
}

TEST(NativeIconProviderTest, IconOfAnExistingPathAtItsSizeAndNothingForAMissingOne) {
    FixtureTree tree;
    const QString file = tree.writeFile(u"a.txt"_s, "x");
    // A fractional size is cut and not rounded: 48.7 gives 48 pixels, where rounding would give
    // 49.
    const std::optional<QImage> icon = NativeIconProvider::fileIcon(file, 48.7);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->size(), QSize(48, 48));
    EXPECT_FALSE(NativeIconProvider::fileIcon(tree.path(u"gone.txt"_s), 48).has_value());
    // Created later: a missing path was not remembered as missing.
    tree.writeFile(u"gone.txt"_s, "x");
    EXPECT_TRUE(NativeIconProvider::fileIcon(tree.path(u"gone.txt"_s), 48).has_value());
    // Non-finite sizes still give a usable image.
    EXPECT_TRUE(NativeIconProvider::fileIcon(file, std::numeric_limits<double>::infinity()).has_value());
}

TEST(NativeIconProviderTest, ExpandsALeadingTilde) {
    // The last check needs a real folder, because a missing path has no icon. mkpath also succeeds
    // when the folder is already there, so the test can run again.
    QDir(QDir::homePath()).mkpath(u"IconCheck"_s);
    EXPECT_EQ(NativeIconProvider::expandTilde(u"~/IconCheck"_s), QDir::homePath() + u"/IconCheck"_s);
    EXPECT_EQ(NativeIconProvider::expandTilde(u"~"_s), QDir::homePath());
    // Only a tilde at the very start stands for the home folder; one further along is part of a
    // name.
    EXPECT_EQ(NativeIconProvider::expandTilde(u"/tmp/~x"_s), u"/tmp/~x"_s);
    EXPECT_TRUE(NativeIconProvider::fileIcon(u"~/IconCheck"_s, 16).has_value());
}

// Tells a drawn image from a blank one of the right size. Any alpha above zero is enough, so a
// single faint pixel counts.
bool hasOpaquePixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

TEST(FileIconImageProviderTest, ImagesOfTheAskedSizeForFilesFallbacksAndSystemPlaces) {
    FixtureTree tree;
    const QString folder = tree.makeDir(u"My Folder ?#%"_s);
    FileIconImageProvider provider;
    // The folder's name holds a question mark, a hash and a percent sign. Encoded, they cannot be
    // mistaken for the start of the query that is appended below.
    const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(folder));

    QSize size;
    QImage image = provider.requestImage(encoded + u"?size=40"_s, &size, QSize());
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 40));
    EXPECT_EQ(size, QSize(40, 40));
    EXPECT_TRUE(hasOpaquePixel(image));

    // The requested size wins over the query's.
    image = provider.requestImage(encoded + u"?size=40"_s, &size, QSize(64, 64));
    EXPECT_EQ(image.size(), QSize(64, 64));

    // Nothing at the path: the fallback symbol, centred, in the tint.
    const QString missing = QString::fromUtf8(QUrl::toPercentEncoding(tree.path(u"nothing"_s)));
    // %23 is an encoded hash, so the tint reads #ffff0000, which Qt takes with alpha first: opaque
    // red.
    image = provider.requestImage(missing + u"?size=50&fallback=doc&tint=%23ffff0000"_s, &size, QSize());
    EXPECT_EQ(image.size(), QSize(50, 50));
    EXPECT_TRUE(hasOpaquePixel(image));
    // At size 50 the symbol measures 29, which leaves about 10 clear pixels on each side.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);  // the symbol is 58 % of the size, centred

    for (const QString& place : {u"system:finder"_s, u"system:trash"_s}) {
        image = provider.requestImage(place + u"?size=32"_s, &size, QSize());
        EXPECT_EQ(image.size(), QSize(32, 32)) << place.toStdString();
        EXPECT_TRUE(hasOpaquePixel(image)) << place.toStdString();
    }
}

TEST(NativeFileIconViewTest, ComponentsLoadAndShowTheirImageWithoutWarnings) {
    FixtureTree tree;
    const QString file = tree.writeFile(u"doc.txt"_s, "x");
    QmlTestHelper qml;
    // An existing file with a size, a missing path with default values, and an empty path with its
    // own fallback symbol and tint: each must still end in a loaded image.
    for (const QVariantMap& properties :
         {QVariantMap{{u"filePath"_s, file}, {u"size"_s, 24}}, QVariantMap{{u"filePath"_s, tree.path(u"none"_s)}},
          QVariantMap{{u"filePath"_s, u""_s}, {u"fallbackSymbol"_s, u"folder.fill"_s}, {u"tint"_s, u"orange"_s}}}) {
        auto view = qml.createFromModule(u"Velmoras.Kit"_s, u"NativeFileIconView"_s, properties);
        ASSERT_NE(view, nullptr);
        QmlTestHelper::processEvents(20);
        auto* item = qobject_cast<QQuickItem*>(view.get());
        ASSERT_NE(item, nullptr);
        // Two of the three cases set no size, so the 32 here also pins the view's default.
        EXPECT_EQ(item->implicitWidth(), properties.value(u"size"_s, 32).toDouble());
        QObject* image = findByObjectName(view.get(), u"iconImage"_s);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->property("status").toInt(), 1) << "Image.Ready";
    }
    for (const QString& kind : {u"finder"_s, u"trash"_s}) {
        auto view = qml.createFromModule(u"Velmoras.Kit"_s, u"NativeSystemIconView"_s, {{u"kind"_s, kind}, {u"size"_s, 20}});
        ASSERT_NE(view, nullptr);
        QmlTestHelper::processEvents(20);
        QObject* image = findByObjectName(view.get(), u"iconImage"_s);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->property("status").toInt(), 1);
        EXPECT_TRUE(image->property("source").toString().startsWith(u"image://fileicon/system:"_s + kind));
    }
    // Asked last, after all five views were created with this one helper.
    qml.expectNoWarnings();
}

}  // namespace
