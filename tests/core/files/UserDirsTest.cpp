#include "Velmoras/core/files/UserDirs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

// Qt's own reading of the same file is the reference: the protected standard folders must be
// the ones every Qt program of the session shows the user.
class UserDirsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QStandardPaths::setTestModeEnabled(false);
    }
    void TearDown() override {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_CONFIG_HOME", savedConfigHome);
    }
    // One folder a line, so a failure shows the paths.
    static std::string qtAnswers() {
        QStringList answers;
        for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                    QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
                                    QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation})
            answers.append(QStandardPaths::writableLocation(location));
        return answers.join(u'\n').toStdString();
    }
    QTemporaryDir config;
    QByteArray savedConfigHome;
};

TEST_F(UserDirsTest, ReadsEachFileAsQtDoes) {
    const char* const files[] = {
        "",
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_MUSIC_DIR=\"$HOME/Musique\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_VIDEOS_DIR=\"$HOME/Vidéos\"\n",
        // the last line for a name counts; a name not given falls back
        "XDG_MUSIC_DIR=\"$HOME/a\"\nXDG_MUSIC_DIR=\"$HOME/b\"\n",
        // absolute values, a trailing slash, no quotes, Windows line ends, no final line end
        "XDG_DESKTOP_DIR=\"/srv/desk/\"\r\nXDG_VIDEOS_DIR=/media/films\r\nXDG_PICTURES_DIR=\"$HOME\"",
        // the home itself, a lone slash, an empty value, a bare pair of quotes
        "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"/\"\nXDG_MUSIC_DIR=\nXDG_PICTURES_DIR=\"\"\n",
        // $HOME without a slash after it, one quote, text before the name, an extra _DIR=
        "XDG_DESKTOP_DIR=\"$HOMEdesk\"\nXDG_MUSIC_DIR=\"$HOME/m\n #XDG_VIDEOS_DIR=\"/x\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/a_DIR=b\"\nXDG_DOWNLOAD_DIR_DIR=/no\nXDG_PICTURES_DIR= \"$HOME/p\" \n",
        // a byte-order mark before the first line, and bytes that are not UTF-8
        "\xEF\xBB\xBFXDG_DESKTOP_DIR=\"$HOME/D\"\nXDG_MUSIC_DIR=\"$HOME/\xFF\xFEm\"\n",
        // names in other cases, spaces around them
        "xdg_desktop_dir=\"/lower\"\nXDG_Desktop_DIR=\"/mixed\"\n XDG_MUSIC_DIR=\"/lead\"\n",
    };
    const QString home = QDir::homePath();
    for (const char* contents : files) {
        SCOPED_TRACE(contents);
        QFile file(config.path() + u"/user-dirs.dirs"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();
        EXPECT_EQ(userdirs::standardFolders(QByteArrayView(contents), home).join(u'\n').toStdString(), qtAnswers());
    }
    QFile::remove(config.path() + u"/user-dirs.dirs"_s);
    EXPECT_EQ(userdirs::defaultStandardFolders(home).join(u'\n').toStdString(), qtAnswers());
}

}  // namespace
}  // namespace velmoras
