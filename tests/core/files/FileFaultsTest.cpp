// Moves, moves to the Trash and removals under a full disk, a read-only volume, a refused
// permission and a disk error: the item stays whole where it was or arrives whole, nothing of a
// half-made copy or Trash record is left, the reason is the user's words for the code, and the
// same step goes through once the fault is gone.
#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/platform/Trash.h"

#include "tests/support/FaultFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::FaultyFolder;
using velmoras::test::MemoryVolume;
using velmoras::test::WriteFault;

namespace {

// One fault to try. The step matters for an ioError alone and is empty for the other faults.
struct FileFaultCase {
    const char* name;
    WriteFault fault;
    const char* step;  // the seam step an ioError fails
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const FileFaultCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<FileFaultCase>& info) { return info.param.name; }

// The digest of every file of a tree, by relative path.
QMap<QString, QByteArray> treeDigests(const QString& root) {
    // Folders get no entry, so an empty folder left behind does not show here. The tests compare
    // entriesBelow() as well where that matters.
    QMap<QString, QByteArray> digests;
    // A lone file has no path relative to itself, so it is entered as ".".
    if (QFileInfo(root).isFile()) {
        digests.insert(u"."_s, test::sha256Of(root));
        return digests;
    }
    for (const QString& entry : test::entriesBelow(root))
        if (QFileInfo(root + u'/' + entry).isFile()) digests.insert(entry, test::sha256Of(root + u'/' + entry));
    return digests;
}

// An ASSERT in this helper leaves the helper only: the calling test is marked as failed but goes
// on.
void writeBytes(const QString& path, qint64 size, char fill) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray bytes(size, fill);
    // Breaks up the uniform fill so that a misplaced or missing stretch changes the digest. At i =
    // 97 the product is 3007, whose low byte is 191.
    for (qint64 i = 0; i < size; i += 97) bytes[i] = char(i * 31);
    ASSERT_EQ(file.write(bytes), size);
}

// HOME (and so the home Trash of QStandardPaths' test mode) pointed elsewhere for a test.
class ScopedHome final {
public:
    // The old value is read in the initializer, before the body replaces it. The environment
    // belongs to the whole process, so everything that asks for HOME during the test sees the new
    // folder.
    explicit ScopedHome(const QString& home) : previous_(qgetenv("HOME")) {
        QDir().mkpath(home);
        ::setenv("HOME", QFile::encodeName(home).constData(), 1);
    }
    ~ScopedHome() { ::setenv("HOME", previous_.constData(), 1); }

private:
    QByteArray previous_;
};

// --- a move across volumes -----------------------------------------------------------------------

class FileMoverFaults : public ::testing::TestWithParam<FileFaultCase> {};

TEST_P(FileMoverFaults, TheSourceStaysWholeUntilTheCopyIsWholeAndTheMoveFinishesLater) {
    const FileFaultCase& c = GetParam();
    // Declared first so that it is destroyed last, after the volume and the folder that lie inside
    // it.
    test::FixtureTree tree;
    // The source on a volume of its own, so the move copies.
    MemoryVolume sourceVolume(tree.path(u"source"_s), 1024 * 1024);
    if (!sourceVolume.mounted()) GTEST_SKIP() << sourceVolume.skipReason().toStdString();
    FaultyFolder destination(c.fault, tree.path(u"destination"_s));
    if (!destination.ready()) GTEST_SKIP() << destination.skipReason().toStdString();
    // The seam belongs to FileMover itself and not to one move, so it is reached before any move
    // starts.
    destination.setSeamStep(&FileMover::faultSeam(), c.step);
    const QString source = sourceVolume.path() + u"/Album"_s;
    // At 160 KiB this file alone is larger than the 64 KiB that arm() leaves free below, so a full
    // disk stops the move in the middle of the copy. The source volume of 1 MiB holds both files
    // easily.
    writeBytes(source + u"/cover.jpg"_s, 160 * 1024, 'c');
    writeBytes(source + u"/notes/track list.txt"_s, 900, 't');
    // Comes after the files are written, because the move may run as the unprivileged user and has
    // to remove the source at its end.
    test::giveToUnprivilegedUser(sourceVolume.path());
    test::openPathToOthers(sourceVolume.path());
    // The reference for both halves of the test: the source after the failed move, and the target
    // after the one that succeeds.
    const QMap<QString, QByteArray> before = treeDigests(source);
    ASSERT_TRUE(destination.arm(64 * 1024));  // room for part of the copy only
    const QString target = destination.path() + u"/Album"_s;

    // The lambda makes no GoogleTest checks of its own. What it sees leaves through the report,
    // with fields parted by '|', and through the returned number; both are checked once run() is
    // back.
    const test::UnprivilegedRun run = destination.run([&](QByteArray& report, const auto& faultGone) {
        const FileMoveResult failed = FileMover::move(source, target);
        // Meanwhile: the source whole, nothing at the destination.
        const bool whole = treeDigests(source) == before && test::entriesBelow(destination.path()).isEmpty();
        // Put together before the fault is lifted, since the second move empties the source and
        // fills the destination.
        report = QByteArray::number(failed.code) + '|' + (whole ? "whole" : "touched") + '|' + failed.error.toUtf8();
        faultGone();
        // The same source and target again: anything the failed move had left at the target could
        // get in the way here.
        const FileMoveResult second = FileMover::move(source, target);
        report += '|' + QByteArray::number(second.ok) + '|' + second.error.toUtf8();
        // Returns 1 when the first move was refused, which is what the exit code is checked for
        // below.
        return failed.ok ? 0 : 1;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const int code = test::writeFaultCode(c.fault);
    // The tail "|1|" is the second move: ok is true and its error text is empty.
    EXPECT_EQ(run.report, QByteArray::number(code) + "|whole|" + fileErrorText(code).toUtf8() + "|1|");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(treeDigests(target), before);
    EXPECT_FALSE(QFileInfo::exists(source));
    // The exact list, folders included, so that a temporary name left beside the album would fail
    // the test even though the digests of the target agree.
    EXPECT_EQ(test::entriesBelow(destination.path()),
              (QStringList{u"Album"_s, u"Album/cover.jpg"_s, u"Album/notes"_s, u"Album/notes/track list.txt"_s}));
}

// The disk error comes twice, at the step "copy" and at the step "place", because each leaves a
// different amount of finished work to clear away.
INSTANTIATE_TEST_SUITE_P(Faults, FileMoverFaults,
                         ::testing::Values(FileFaultCase{"diskFull", WriteFault::diskFull, ""},
                                           FileFaultCase{"readOnly", WriteFault::readOnly, ""},
                                           FileFaultCase{"permissionRefused", WriteFault::permissionRefused, ""},
                                           FileFaultCase{"ioErrorCopying", WriteFault::ioError, "copy"},
                                           FileFaultCase{"ioErrorPlacing", WriteFault::ioError, "place"}),
                         caseName);

// --- the Trash -------------------------------------------------------------------------------------

class TrashFaults : public ::testing::TestWithParam<FileFaultCase> {
protected:
    // FileRemover().trash() is handed no Trash, so the test installs its own as the current one.
    // TearDown takes it out again before the fixture, and trash_ with it, is destroyed.
    void SetUp() override { Trash::setCurrent(&trash_); }
    void TearDown() override { Trash::setCurrent(nullptr); }

    FreedesktopTrash trash_;
};

// Where the item and the home Trash lie for each fault: the Trash on the full volume beside the
// item; the item on a read-only volume (its own Trash cannot be made there); the item in a folder
// of root's while the unprivileged user's Trash is its own; a plain folder for a failing step.
TEST_P(TrashFaults, TheItemStaysWithoutATrashRecordOrGoesWithOne) {
    const FileFaultCase& c = GetParam();
    test::FixtureTree tree;
    FaultyFolder folder(c.fault, tree.path(u"volume"_s));
    if (!folder.ready()) GTEST_SKIP() << folder.skipReason().toStdString();
    folder.setSeamStep(&FreedesktopTrash::faultSeam(), c.step);
    // For a full disk the home lies in the faulty folder, so that the home Trash has no room
    // either. For the other faults it lies outside and stays usable.
    const QString home = c.fault == WriteFault::diskFull ? folder.path() + u"/home"_s : tree.path(u"home"_s);
    const ScopedHome scopedHome(home);
    // The unprivileged user must be able to write to its own Trash. Otherwise the refusal could
    // come from there and not from the folder that holds the item.
    if (c.fault == WriteFault::permissionRefused) {
        test::giveToUnprivilegedUser(home);
        test::openPathToOthers(home);
    }
    // The space in the name is there for the record, which has to write it as %20.
    const QString item = folder.path() + u"/Old Project"_s;
    writeBytes(item + u"/plan.odt"_s, 20 * 1024, 'p');
    const QMap<QString, QByteArray> before = treeDigests(item);
    ASSERT_TRUE(folder.arm());
    // Asked for only after ScopedHome has set HOME, since the location is worked out from it.
    const QString trashRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s;
    // The user's number is still missing: it is added inside run(), where the code may be running
    // as another user.
    const QString volumeTrash = folder.path() + u"/.Trash-"_s;

    const test::UnprivilegedRun run = folder.run([&](QByteArray& report, const auto& faultGone) {
        const RemovalResult failed = FileRemover().trash({item});
        const QString uid = QString::number(::getuid());
        // Whole means more than an untouched item: neither the home Trash nor the one on the
        // volume may hold a record, and the home Trash may hold no file.
        const bool whole = treeDigests(item) == before && test::entriesBelow(trashRoot + u"/info"_s).isEmpty() &&
                           test::entriesBelow(trashRoot + u"/files"_s).isEmpty() &&
                           test::entriesBelow(volumeTrash + uid + u"/info"_s).isEmpty();
        report = QByteArray::number(int(failed.outcome)) + '|' + (whole ? "whole" : "touched") + '|' +
                 failed.error.toUtf8();
        faultGone();
        // Tried again with nothing cleaned up in between, so the first attempt must not have left
        // anything that blocks it.
        const RemovalResult second = FileRemover().trash({item});
        report += '|' + QByteArray::number(int(second.outcome)) + '|' + second.trashedPath.toUtf8();
        return 0;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const QList<QByteArray> parts = run.report.split('|');
    // The five parts are the first outcome, the state of the item, the first error, the second
    // outcome and the path in the Trash. The check comes before the parts are read by index.
    ASSERT_EQ(parts.size(), 5) << run.report.toStdString();
    EXPECT_EQ(parts.at(0).toInt(), int(RemovalOutcome::failed));
    EXPECT_EQ(parts.at(1), "whole");
    // The remover puts its own words around the reason, which is still the text that
    // fileErrorText() gives for the fault's code.
    EXPECT_EQ(parts.at(2), (u"the Trash refused the item ("_s + fileErrorText(test::writeFaultCode(c.fault)) + u')').toUtf8());
    ASSERT_EQ(parts.at(3).toInt(), int(RemovalOutcome::trashed)) << run.report.toStdString();

    // In the Trash with its record: the original path, so the file manager can put it back.
    const QString trashed = QFile::decodeName(parts.at(4));
    EXPECT_FALSE(QFileInfo::exists(item));
    EXPECT_EQ(treeDigests(trashed), before);
    // Found from the item's place in the Trash: from files/ up one level and into info/, with the
    // name it has there. This works whichever Trash took the item, and also if it was given
    // another name.
    QFile info(QFileInfo(trashed).path() + u"/../info/"_s + QFileInfo(trashed).fileName() + u".trashinfo"_s);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly)) << info.fileName().toStdString();
    const QByteArray record = info.readAll();
    EXPECT_TRUE(record.startsWith("[Trash Info]\nPath=")) << record.constData();
    // The line break after the name shows that the path ends there. What comes before the name
    // differs with the Trash that was used, so it is not checked.
    EXPECT_TRUE(record.contains("Old%20Project\n")) << record.constData();
}

// The disk error strikes at "info" in one case and at "rename" in the other, so that both the
// writing of the record and the move of the item are seen to fail.
INSTANTIATE_TEST_SUITE_P(Faults, TrashFaults,
                         ::testing::Values(FileFaultCase{"diskFull", WriteFault::diskFull, ""},
                                           FileFaultCase{"readOnly", WriteFault::readOnly, ""},
                                           FileFaultCase{"permissionRefused", WriteFault::permissionRefused, ""},
                                           FileFaultCase{"ioErrorRecording", WriteFault::ioError, "info"},
                                           FileFaultCase{"ioErrorMoving", WriteFault::ioError, "rename"}),
                         caseName);

// An item on a full volume of its own goes to that volume's Trash with a whole record, or stays.
TEST(TrashFaults, AFullVolumeOfItsOwnNeverGetsAnEmptyRecord) {
    test::FixtureTree tree;
    MemoryVolume volume(tree.path(u"usb"_s), 64 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << volume.skipReason().toStdString();
    const ScopedHome home(tree.path(u"home"_s));
    // Called directly, without FileRemover, so it need not be made the current Trash and its plain
    // error code can be checked.
    FreedesktopTrash trash;
    const QString item = volume.path() + u"/photo.raw"_s;
    writeBytes(item, 20 * 1024, 'r');
    const QByteArray before = test::sha256Of(item);
    // Filled only now, with the item already complete. Its 20 KiB fit into the volume's 64 KiB,
    // and the filling takes what is left.
    ASSERT_TRUE(volume.fill());

    const Trash::Result failed = trash.moveToTrash(item);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.code, ENOSPC);
    EXPECT_EQ(test::sha256Of(item), before);
    // The Trash folders themselves may stay after the failure, but info/ has to be empty: a record
    // without its item would show a file in the Trash that is not there. The 0 in the name is the
    // user's number, as this test does not go through run().
    EXPECT_EQ(test::entriesBelow(volume.path()), (QStringList{u".Trash-0"_s, u".Trash-0/files"_s, u".Trash-0/info"_s,
                                                              u"photo.raw"_s}));

    volume.freeSpace();
    const Trash::Result moved = trash.moveToTrash(item);
    ASSERT_TRUE(moved.ok) << moved.error.toStdString();
    // The item stays on its own volume instead of going to the home Trash, so nothing has to be
    // copied.
    EXPECT_EQ(moved.trashedPath, volume.path() + u"/.Trash-0/files/photo.raw"_s);
    EXPECT_EQ(test::sha256Of(moved.trashedPath), before);
    QFile info(volume.path() + u"/.Trash-0/info/photo.raw.trashinfo"_s);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    // In a volume's own Trash the path is relative to the top of the volume, hence the bare file
    // name.
    EXPECT_TRUE(info.readAll().startsWith("[Trash Info]\nPath=photo.raw\nDeletionDate="));
}

// --- a permanent removal -------------------------------------------------------------------------

class RemovalFaults : public ::testing::TestWithParam<FileFaultCase> {};

// Checks the reported outcome against the disk: "failed" must go with an item whose bytes are
// unchanged, and "removed" with one that is gone.
TEST_P(RemovalFaults, NothingIsReportedGoneThatIsStillThere) {
    const FileFaultCase& c = GetParam();
    test::FixtureTree tree;
    FaultyFolder folder(c.fault, tree.path(u"volume"_s));
    if (!folder.ready()) GTEST_SKIP() << folder.skipReason().toStdString();
    folder.setSeamStep(&FileRemover::faultSeam(), c.step);
    const QString item = folder.path() + u"/cache.bin"_s;
    writeBytes(item, 8 * 1024, 'x');
    const QByteArray before = test::sha256Of(item);
    ASSERT_TRUE(folder.arm());

    const test::UnprivilegedRun run = folder.run([&](QByteArray& report, const auto& faultGone) {
        const RemovalResult first = FileRemover().removePermanently({item});
        // Read before the fault is lifted, so that it shows what the first attempt did.
        const bool whole = test::sha256Of(item) == before;
        report = QByteArray::number(int(first.outcome)) + '|' + (whole ? "whole" : "gone") + '|' + first.error.toUtf8();
        faultGone();
        // A second attempt makes sense only if the item is still there. The report thus has a
        // fourth field after a failure and ends with the empty error text after a success.
        if (first.outcome != RemovalOutcome::removed)
            report += '|' + QByteArray::number(int(FileRemover().removePermanently({item}).outcome));
        return 0;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const QByteArray removed = QByteArray::number(int(RemovalOutcome::removed));
    if (c.fault == WriteFault::diskFull) {
        // A removal writes nothing: a full disk does not stop it.
        EXPECT_EQ(run.report, removed + "|gone|");
    } else {
        EXPECT_EQ(run.report, QByteArray::number(int(RemovalOutcome::failed)) + "|whole|" +
                                  fileErrorText(test::writeFaultCode(c.fault)).toUtf8() + '|' + removed);
    }
    // Holds for every fault, as the item went either at the first attempt or at the second.
    EXPECT_FALSE(QFileInfo::exists(item));
}

INSTANTIATE_TEST_SUITE_P(Faults, RemovalFaults,
                         ::testing::Values(FileFaultCase{"diskFull", WriteFault::diskFull, ""},
                                           FileFaultCase{"readOnly", WriteFault::readOnly, ""},
                                           FileFaultCase{"permissionRefused", WriteFault::permissionRefused, ""},
                                           FileFaultCase{"ioError", WriteFault::ioError, "unlink"}),
                         caseName);

}  // namespace
