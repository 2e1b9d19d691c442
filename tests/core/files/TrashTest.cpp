/*
 * Checks the freedesktop Trash on a real file system, and the fake one that stands in for it in
 * tests. The freedesktop tests build their own FreedesktopTrash and first point HOME and the
 * working folder at temporary folders, because both are process-wide and decide where the Trash
 * lies. They then move items and read back the files and info folders below it. The first and last
 * tests go through Trash::current() and the shared fake.
 */
#include "Velmoras/platform/Trash.h"

#include "tests/support/FakeTrash.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Writes `bytes` to `path`, making its folders.
void write(const QString& path, const QByteArray& bytes) {
    // mkpath also succeeds when the folders are already there, so several items can be written
    // into one folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed assertion here leaves only this helper: the calling test is marked as failed but
    // runs on. The file is closed, and its bytes flushed, when f goes out of scope on return.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The addresses are compared, so current() must hand out the fake object itself and not merely one
// that behaves like it.
TEST(TrashTest, TestsTrashIntoAFreshFakeTrash) {
    EXPECT_EQ(&Trash::current(), &test::fakeTrash());
    EXPECT_TRUE(test::fakeTrash().requests().isEmpty());
    EXPECT_TRUE(test::fakeTrash().folder().startsWith(QDir::tempPath()));
}

// Sets HOME and the working folder for the test's duration.
class ScopedHomeAndWorkingFolder {
public:
    // The old HOME and working folder are read in the initialiser list, before the body changes
    // either of them.
    ScopedHomeAndWorkingFolder(const QString& home, const QString& working)
        : home_(qgetenv("HOME")), working_(QDir::currentPath()) {
        ::setenv("HOME", QFile::encodeName(home).constData(), 1);
        QDir::setCurrent(working);
    }
    ~ScopedHomeAndWorkingFolder() {
        ::setenv("HOME", home_.constData(), 1);
        QDir::setCurrent(working_);
    }

private:
    QByteArray home_;
    QString working_;
};

// QFile::moveToTrash alone takes the working folder for the Trash when the data folder is
// missing; the freedesktop Trash never does.
TEST(TrashTest, FreedesktopTrashUsesTheHomeTrashEvenWhenTheDataFolderIsMissing) {
    QTemporaryDir home;
    QTemporaryDir working;
    ASSERT_TRUE(home.isValid() && working.isValid());
    // Declared after both temporary folders and so destroyed before them: the process has left the
    // working folder by the time that folder is removed.
    ScopedHomeAndWorkingFolder scope(home.path(), working.path());
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Stops the test before anything is moved if the data folder does not follow HOME, as the item
    // would then land in a Trash outside the temporary home.
    ASSERT_TRUE(dataFolder.startsWith(home.path())) << dataFolder.toStdString();
    // The case under test needs the data folder to be missing, so that moveToTrash has to make it
    // and the Trash below it.
    ASSERT_FALSE(QFileInfo::exists(dataFolder));

    const QString item = home.path() + u"/report.txt"_s;
    QFile f(item);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("report");
    f.close();

    FreedesktopTrash trash;
    const Trash::Result result = trash.moveToTrash(item);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.trashedPath, dataFolder + u"/Trash/files/report.txt"_s);
    EXPECT_TRUE(QFileInfo::exists(dataFolder + u"/Trash/info/report.txt.trashinfo"_s));
    EXPECT_FALSE(QFileInfo::exists(item));
    // Hidden and System are needed because isEmpty leaves hidden entries out by default, and a
    // Trash made here under a dot name would go unnoticed.
    EXPECT_TRUE(QDir(working.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    // An item that does not exist is reported through ok and a filled error text.
    const Trash::Result missing = trash.moveToTrash(home.path() + u"/missing"_s);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
}

// Names already taken in the Trash (by an item and its information file, or by a stray item
// without one) are skipped, nothing is replaced, and the information file records the original
// path percent-encoded.
TEST(TrashTest, FreedesktopTrashNeverReplacesAndRecordsTheOriginalPath) {
    QTemporaryDir home;
    QTemporaryDir working;
    ASSERT_TRUE(home.isValid() && working.isValid());
    ScopedHomeAndWorkingFolder scope(home.path(), working.path());
    const QString trashRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s;
    FreedesktopTrash trash;
    // The space and the percent sign both need encoding in the information file, while the name in
    // the files folder keeps them as they are.
    const QString first = home.path() + u"/a dir/notes 100%.txt"_s;
    write(first, "first");
    ASSERT_TRUE(trash.moveToTrash(first).ok);
    // Takes the second name in the files folder alone, so a search that looks just at information
    // files would think it free.
    write(trashRoot + u"/files/notes 100%.txt.2"_s, "stray");  // no information file of its own
    const QString second = home.path() + u"/other/notes 100%.txt"_s;
    write(second, "second");
    const Trash::Result result = trash.moveToTrash(second);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The plain name is held by the first item and .2 by the stray one, which leaves .3 for the
    // second item.
    EXPECT_EQ(result.trashedPath, trashRoot + u"/files/notes 100%.txt.3"_s);
    QFile stray(trashRoot + u"/files/notes 100%.txt.2"_s);
    ASSERT_TRUE(stray.open(QIODevice::ReadOnly));
    EXPECT_EQ(stray.readAll(), QByteArray("stray"));
    // Passing over .2 must not leave an information file behind, as that would describe the stray
    // item with a wrong path.
    EXPECT_FALSE(QFileInfo::exists(trashRoot + u"/info/notes 100%.txt.2.trashinfo"_s));
    QFile info(trashRoot + u"/info/notes 100%.txt.3.trashinfo"_s);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QByteArray text = info.readAll();
    EXPECT_TRUE(text.startsWith("[Trash Info]\nPath=")) << text.constData();
    // A space becomes %20 and a percent sign %25, while the slashes stay. The line end in the
    // pattern proves that nothing, such as a .3, follows the original name.
    EXPECT_TRUE(text.contains("/other/notes%20100%25.txt\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nDeletionDate=")) << text.constData();
    QFile first2(trashRoot + u"/files/notes 100%.txt"_s);
    ASSERT_TRUE(first2.open(QIODevice::ReadOnly));
    EXPECT_EQ(first2.readAll(), QByteArray("first"));
}

// A move cut short between its information file and its rename left an entry for an item the
// Trash does not hold; the next item of that name takes the entry's place. An entry just written
// (a move of another program under way) is left alone.
TEST(TrashTest, AnEntryLeftByAnInterruptedMoveGivesWayToTheNextItemOfItsName) {
    QTemporaryDir home;
    QTemporaryDir working;
    ASSERT_TRUE(home.isValid() && working.isValid());
    ScopedHomeAndWorkingFolder scope(home.path(), working.path());
    const QString trashRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s;
    const QString stale = trashRoot + u"/info/photo.jpg.trashinfo"_s;
    write(stale, "[Trash Info]\nPath=/elsewhere/photo.jpg\nDeletionDate=2026-01-01T10:00:00\n");
    // Sets access and modification time one hour back. This has to come after the write, which
    // stamps the file with the present time.
    const struct timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(stale).constData(), old, 0), 0);
    // Keeps its present modification time, which is what sets this entry apart from the stale one:
    // neither has an item in the files folder.
    write(trashRoot + u"/info/clip.mp4.trashinfo"_s, "[Trash Info]\nPath=/elsewhere/clip.mp4\n");

    FreedesktopTrash trash;
    const QString photo = home.path() + u"/Pictures/photo.jpg"_s;
    write(photo, "photo");
    const Trash::Result placed = trash.moveToTrash(photo);
    ASSERT_TRUE(placed.ok) << placed.error.toStdString();
    EXPECT_EQ(placed.trashedPath, trashRoot + u"/files/photo.jpg"_s);
    QFile info(stale);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    // The stale file held /elsewhere/photo.jpg, so finding the Pictures path shows that the entry
    // was rewritten for the new item and not just kept.
    EXPECT_TRUE(info.readAll().contains("/Pictures/photo.jpg\n"));

    const QString clip = home.path() + u"/Videos/clip.mp4"_s;
    write(clip, "clip");
    const Trash::Result fresh = trash.moveToTrash(clip);
    ASSERT_TRUE(fresh.ok) << fresh.error.toStdString();
    // The fresh entry still reserves clip.mp4, so the item moves on to the next name although no
    // file of the plain name exists.
    EXPECT_EQ(fresh.trashedPath, trashRoot + u"/files/clip.mp4.2"_s);
    EXPECT_TRUE(QFileInfo::exists(trashRoot + u"/info/clip.mp4.trashinfo"_s));
}

TEST(TrashTest, TheFakeTrashCanRefuse) {
    QTemporaryDir dir;
    const QString item = dir.path() + u"/x"_s;
    QFile f(item);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    test::fakeTrash().setFailing(true, u"refused"_s);
    const Trash::Result result = Trash::current().moveToTrash(item);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, u"refused"_s);
    EXPECT_TRUE(QFileInfo::exists(item));
    // A refused request is recorded as well, so a test can see what was asked for even when
    // nothing was moved.
    EXPECT_EQ(test::fakeTrash().requests(), QStringList{item});
}

}  // namespace
