/*
 * Checks which paths a duplicate scan leaves out, for a given scan mode and location filter. Each
 * table row goes through expand() and then isExcludedFromDuplicateScan(), with the folder tables
 * of Linux or macOS. The last test writes a user-dirs.dirs file and checks that the Linux tables
 * follow it, and that they fall back to the standard names once it is gone.
 */
#include "Velmoras/duplicates/engine/DuplicateLocations.h"
#include "Velmoras/duplicates/engine/DuplicateScanEngine.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// One row of the tables below, used by both the Linux and the macOS suite; only the home folder
// put in place of "~" differs.
struct FilterCase {
    const char* name;
    QString relative;  // appended to the home folder when it starts with "~"
    DuplicateScanMode mode;
    DuplicateLocationFilter location;
    bool excluded;
};

// Only a leading "~" is replaced, and the slash after it stays: with the home /Users/me,
// "~/.Trash/x" becomes /Users/me/.Trash/x. Paths such as /srv/Documents/x.pdf pass through
// unchanged.
QString expand(const QString& home, const QString& path) { return path.startsWith(u'~') ? home + path.mid(1) : path; }

class LinuxPathFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LinuxPathFilterTest, Judged) {
    const QString home = QDir::homePath();
    // The cases use the standard folder names, such as Documents and Videos, so they hold only
    // while no user-dirs.dirs file names other folders.
    const DuplicateLocations tables = DuplicateLocations::forLinux(home);
    const FilterCase& c = GetParam();
    EXPECT_EQ(isExcludedFromDuplicateScan(expand(home, c.relative), c.mode, c.location, tables), c.excluded)
        << c.relative.toStdString();
}

using M = DuplicateScanMode;
using L = DuplicateLocationFilter;

// The same folder can count in opposite ways. In fast mode with L::all, a user folder name leaves
// a path out wherever it occurs, even in /srv/Documents. With L::userDocuments, the user folders
// of the home are what is let in: a file inside ~/Documents passes, but the folder itself and
// /srv/Documents do not. The name of each row becomes part of the test name, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinuxPathFilterTest,
    ::testing::Values(
        FilterCase{"PlainFileAll", u"~/Projects/a.txt"_s, M::full, L::all, false},
        FilterCase{"HomeTrash", u"~/.local/share/Trash/files/a.txt"_s, M::full, L::all, true},
        FilterCase{"VolumeTrash", u"/srv/disk/.Trash-1000/files/a"_s, M::full, L::all, true},
        FilterCase{"VolumeTrashPerUser", u"/srv/disk/.Trash/1000/files/a"_s, M::full, L::all, true},
        FilterCase{"Media", u"/media/usb/photo.jpg"_s, M::full, L::all, true},
        FilterCase{"RunMedia", u"/run/media/me/usb/photo.jpg"_s, M::full, L::all, true},
        FilterCase{"Mnt", u"/mnt/backup/photo.jpg"_s, M::full, L::all, true},
        FilterCase{"MediaWordInsideAName", u"~/Projects/social-media/x"_s, M::full, L::all, false},
        FilterCase{"FastAllSkipsUserFolderNamesAnywhere", u"/srv/Documents/x.pdf"_s, M::fast, L::all, true},
        FilterCase{"FastAllSkipsDownloads", u"~/Downloads/x.zip"_s, M::fast, L::all, true},
        FilterCase{"FastUserDocumentsAdmitsInside", u"~/Documents/x.pdf"_s, M::fast, L::userDocuments, false},
        FilterCase{"FastUserDocumentsVideosForMovies", u"~/Videos/clip.mp4"_s, M::fast, L::userDocuments, false},
        FilterCase{"UserDocumentsSkipsOutside", u"~/Projects/x.pdf"_s, M::full, L::userDocuments, true},
        FilterCase{"UserDocumentsSkipsTheFolderItself", u"~/Documents"_s, M::full, L::userDocuments, true},
        FilterCase{"UserDocumentsSkipsADocumentsFolderElsewhere", u"/srv/Documents/x"_s, M::full, L::userDocuments, true},
        FilterCase{"ExcludeLibrarySkipsConfig", u"~/.config/app/x"_s, M::full, L::excludeLibrary, true},
        FilterCase{"ExcludeLibrarySkipsCache", u"~/.cache/app/x"_s, M::full, L::excludeLibrary, true},
        FilterCase{"ExcludeLibrarySkipsState", u"~/.local/state/app/x"_s, M::full, L::excludeLibrary, true},
        FilterCase{"ExcludeLibraryKeepsSystemFolders", u"/usr/share/doc/x"_s, M::full, L::excludeLibrary, false},
        FilterCase{"ExcludeLibraryKeepsOtherHomeFolders", u"~/Music/x.mp3"_s, M::full, L::excludeLibrary, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// The macOS tables as written for that system.
class MacPathFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(MacPathFilterTest, Judged) {
    // The home is a fixed text and not the real one, so these cases give the same result on
    // whatever system runs them.
    const DuplicateLocations tables = DuplicateLocations::forMacOS(u"/Users/me"_s);
    const FilterCase& c = GetParam();
    EXPECT_EQ(isExcludedFromDuplicateScan(expand(u"/Users/me"_s, c.relative), c.mode, c.location, tables), c.excluded);
}

// Caches depend on the mode: fast leaves ~/Library/Caches out, while full with L::all keeps it.
// L::excludeLibrary concerns the Library of the home only, so /Library/Preferences stays in.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacPathFilterTest,
    ::testing::Values(
        FilterCase{"Trash", u"~/.Trash/x"_s, M::full, L::all, true},
        FilterCase{"Volumes", u"/Volumes/Disk/x"_s, M::full, L::all, true},
        FilterCase{"FastAllDocuments", u"/Users/Shared/Documents/x"_s, M::fast, L::all, true},
        FilterCase{"FastCaches", u"~/Library/Caches/x"_s, M::fast, L::userDocuments, true},
        FilterCase{"FullCachesAll", u"~/Library/Caches/x"_s, M::full, L::all, false},
        FilterCase{"UserDocumentsMovies", u"~/Movies/x.mov"_s, M::full, L::userDocuments, false},
        FilterCase{"ExcludeLibraryHome", u"~/Library/Preferences/x"_s, M::full, L::excludeLibrary, true},
        FilterCase{"ExcludeLibrarySystem", u"/Library/Preferences/x"_s, M::full, L::excludeLibrary, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(DuplicateLocationsTest, LinuxTablesComeFromTheXdgFolders) {
    const QString home = QDir::homePath();
    // XDG_CONFIG_HOME must name a folder the test may write to, because user-dirs.dirs is created
    // there and deleted again.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir().mkpath(config));
    QFile dirs(config + u"/user-dirs.dirs"_s);
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The "c" after the last accented letter is written as \x63, because a hex escape takes in
    // every hex digit that follows it: \xa9c would be read as one value.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
               "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
               "XDG_DOWNLOAD_DIR=\"$HOME/T\xc3\xa9l\xc3\xa9\x63hargements\"\n"
               "XDG_VIDEOS_DIR=\"$HOME/\"\n"
               "XDG_MUSIC_DIR=\"$HOME/Musique\"\n"
               "XDG_PICTURES_DIR=\"$HOME/Images\"\n");
    dirs.close();
    const DuplicateLocations tables = DuplicateLocations::forLinux(home);
    // The tables already hold what they read. The file goes now, so that the second forLinux()
    // call below finds no configuration.
    QFile::remove(config + u"/user-dirs.dirs"_s);

    // Videos is set to the home folder itself: left out.
    EXPECT_EQ(tables.userFolders, (QStringList{home + u"/Bureau"_s, home + u"/Docs"_s, home + u"/Téléchargements"_s,
                                               home + u"/Musique"_s, home + u"/Images"_s}));
    EXPECT_TRUE(tables.baseRoots.isEmpty());
    // The configured name counts under /srv too, as the standard names do in the cases above.
    EXPECT_TRUE(isExcludedFromDuplicateScan(u"/srv/Téléchargements/a"_s, M::fast, L::all, tables));
    EXPECT_FALSE(isExcludedFromDuplicateScan(home + u"/Docs/a"_s, M::fast, L::userDocuments, tables));
    // Documents was moved to ~/Docs by the file, so ~/Documents is now an ordinary folder outside
    // the user folders.
    EXPECT_TRUE(isExcludedFromDuplicateScan(home + u"/Documents/a"_s, M::fast, L::userDocuments, tables));

    // Without a configuration: the standard names.
    EXPECT_EQ(DuplicateLocations::forLinux(home).userFolders,
              (QStringList{home + u"/Desktop"_s, home + u"/Documents"_s, home + u"/Downloads"_s, home + u"/Videos"_s,
                           home + u"/Music"_s, home + u"/Pictures"_s}));
}

}  // namespace
