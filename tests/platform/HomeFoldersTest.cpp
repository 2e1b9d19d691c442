// The six user folders: as configured by xdg-user-dirs, this desktop's default names where none
// is, the macOS names on the macOS layout.
#include "Velmoras/platform/HomeFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

QString folder(const HomeFolderPaths& paths, HomeFolder which) { return paths.folders[static_cast<std::size_t>(which)]; }

TEST(HomeFoldersTest, ConfiguredFoldersElseThisDesktopsDefaultNames) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (home.path() + u"/.config"_s).toUtf8());
    qunsetenv("XDG_VIDEOS_DIR");
    qunsetenv("XDG_PICTURES_DIR");

    // No user-dirs.dirs: the videos folder is "Videos" here, "Movies" on the macOS layout.
    HomeFolderPaths xdg = HomeFolders::resolve(HomeFolderLayout::xdg, home.path());
    EXPECT_EQ(folder(xdg, HomeFolder::movies), home.path() + u"/Videos"_s);
    EXPECT_EQ(folder(xdg, HomeFolder::pictures), home.path() + u"/Pictures"_s);
    EXPECT_EQ(xdg.mapped(home.path() + u"/Movies/clip.mp4"_s), home.path() + u"/Videos/clip.mp4"_s);
    EXPECT_EQ(folder(HomeFolders::resolve(HomeFolderLayout::macOS, home.path()), HomeFolder::movies), home.path() + u"/Movies"_s);

    // Configured folders win, and one set to the home itself keeps the default.
    ASSERT_TRUE(QDir().mkpath(home.path() + u"/.config"_s));
    QFile dirs(home.path() + u"/.config/user-dirs.dirs"_s);
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_VIDEOS_DIR=\"$HOME/Vid\xc3\xa9os\"\nXDG_PICTURES_DIR=\"$HOME/\"\n");
    dirs.close();
    xdg = HomeFolders::resolve(HomeFolderLayout::xdg, home.path());
    EXPECT_EQ(folder(xdg, HomeFolder::movies), home.path() + u"/Vidéos"_s);
    EXPECT_EQ(folder(xdg, HomeFolder::pictures), home.path() + u"/Pictures"_s);
    qputenv("XDG_CONFIG_HOME", configHome);
}

}  // namespace
