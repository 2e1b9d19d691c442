// A media job killed at any step of putting its result in the original's place: after the next
// start, the user's folder holds either the original (the result's hidden copy gone) or the
// result under the original's name with the original in the Trash, never a hidden leftover or a
// missing file, and the job's work folder in the support folder is gone with its work copy.
// Partial outputs a crash left are removed; running jobs of this process are not touched.
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/media/engine/MediaOutputLocations.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/platform/Trash.h"

#include "tests/media/MediaTestTools.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/ReusedInodes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

constexpr qint64 originalSize = 60 * 1024;
constexpr qint64 resultSize = 40 * 1024;

struct KillCase {
    const char* name;
    FileFaultSeam* (*seam)();
    const char* step;
    bool originalInTrash;  // the crash came after the Trash took the original
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

FileFaultSeam* runnerSeam() { return &MediaJobRunner::faultSeam(); }
FileFaultSeam* trashSeam() { return &FreedesktopTrash::faultSeam(); }

class MediaPlacementCrash : public ::testing::TestWithParam<KillCase> {
protected:
    void TearDown() override { ::setenv("HOME", home_.constData(), 1); }
    QByteArray home_ = qgetenv("HOME");
};

QStringList visibleAndHidden(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Every entry below `folder` but folders, as paths relative to it.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isDir() || info.isSymLink()) files << QDir(folder).relativeFilePath(info.filePath());
    }
    files.sort();
    return files;
}

// One job on `original`, in a run folder of the tree's data folder, with the tool that writes a
// result of resultSize and the placements recorded in `journal`.
void runJob(const QString& dataFolder, const QString& journal, const QString& original, MediaOperationMode mode,
            MediaOptimizationTargetFormat format, std::optional<bool> replaceOriginal = std::nullopt) {
    MediaJobRunner::Setup setup = test::writingToolSetup(resultSize);
    setup.placements = std::make_shared<MediaPlacementJournal>(journal);
    MediaOutputLocations locations(dataFolder);
    const QString runFolder = locations.makeMediaRunFolder(QDateTime::currentDateTime());
    MediaJobRequest request{original, runFolder, mode, MediaQualityPreset::balanced, format, {}, false};
    request.settings.preserveFileDates = false;
    if (replaceOriginal) request.settings.replaceOriginalFile = *replaceOriginal;
    MediaJobRunner(setup).runMediaJob(request);
}

TEST_P(MediaPlacementCrash, TheNextStartLeavesTheOriginalOrItsResultNeverAHiddenCopy) {
    const KillCase& c = GetParam();
    test::FixtureTree tree;
    const QString folder = tree.path(u"Pictures"_s);
    const QString original = folder + u"/photo.jpg"_s;
    QDir().mkpath(folder);
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(originalSize, 'o'));
    }
    const QByteArray originalDigest = test::sha256Of(original);
    const QString journal = tree.path(u"support/Media/placements.journal"_s);
    ::setenv("HOME", QFile::encodeName(tree.path(u"home"_s)).constData(), 1);
    QDir().mkpath(tree.path(u"home"_s));
    const QString trashFiles = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash/files"_s;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FreedesktopTrash trash;
        Trash::setCurrent(&trash);
        const std::string step = c.step;
        c.seam()->setHook([step](std::string_view at, const QString&) {
            if (at == step) ::raise(SIGKILL);
            return 0;
        });
        runJob(tree.path(u"data"_s), journal, original, MediaOperationMode::compress, MediaOptimizationTargetFormat::keepOriginal);
        ::_exit(3);  // the step was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the job did not reach " << c.step;

    // The killed job's work folder, with its work copy, is in the run folder.
    const QString outputRoot = MediaOutputLocations(tree.path(u"data"_s)).outputRoot();
    ASSERT_FALSE(filesBelow(outputRoot).isEmpty());

    QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(journal, outputRoot);
    // The work folder's own record, and the hidden copy's.
    ASSERT_EQ(settled.size(), 2);
    const auto work = std::find_if(settled.cbegin(), settled.cend(), [](const MediaPlacementJournal::Settled& s) {
        return s.outcome == MediaPlacementJournal::Settled::Outcome::workFolderOnly;
    });
    ASSERT_NE(work, settled.cend());
    EXPECT_TRUE(work->workFolder.startsWith(outputRoot + u'/')) << work->workFolder.toStdString();
    settled.erase(work);
    EXPECT_EQ(visibleAndHidden(folder), QStringList{u"photo.jpg"_s});
    EXPECT_TRUE(filesBelow(outputRoot).isEmpty()) << filesBelow(outputRoot).join(u", "_s).toStdString();
    const QStringList trashed = visibleAndHidden(trashFiles);
    if (c.originalInTrash) {
        EXPECT_EQ(settled.first().outcome, MediaPlacementJournal::Settled::Outcome::placed);
        EXPECT_EQ(QFileInfo(original).size(), resultSize);
        ASSERT_EQ(trashed, QStringList{u"photo.jpg"_s});
        EXPECT_EQ(test::sha256Of(trashFiles + u"/photo.jpg"_s), originalDigest);
    } else {
        EXPECT_EQ(settled.first().outcome, MediaPlacementJournal::Settled::Outcome::removed);
        EXPECT_EQ(test::sha256Of(original), originalDigest);
        EXPECT_TRUE(trashed.isEmpty()) << trashed.join(u", "_s).toStdString();
    }
    // Settled once: a second start finds nothing to do.
    EXPECT_TRUE(MediaPlacementJournal::settleUnfinished(journal, outputRoot).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, MediaPlacementCrash,
    ::testing::Values(KillCase{"copy", runnerSeam, "copy", false},  // the hidden copy just created
                      KillCase{"trash_info", trashSeam, "info", false},  // the copy whole, the Trash not begun
                      KillCase{"trash_rename", trashSeam, "rename", false},
                      KillCase{"place", runnerSeam, "place", true}),  // the original in the Trash
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// A conversion killed while its result is being put beside the original (the original stays,
// whatever the mode): the next start removes the job's work folder and its work copy, and
// touches nothing in the user's folder.
TEST_F(MediaPlacementCrash, AConversionKilledWhilePlacingLeavesNoWorkCopy) {
    test::FixtureTree tree;
    const QString folder = tree.path(u"Pictures"_s);
    const QString original = tree.writeFile(u"Pictures/photo.png"_s, QByteArray(originalSize, 'p'));
    const QByteArray originalDigest = test::sha256Of(original);
    const QString journal = tree.path(u"support/Media/placements.journal"_s);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileMover::faultSeam().setHook([](std::string_view, const QString&) -> int { ::raise(SIGKILL); return 0; });
        runJob(tree.path(u"data"_s), journal, original, MediaOperationMode::convert, MediaOptimizationTargetFormat::jpg, false);  // beside it
        ::_exit(3);  // the placing was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the job did not reach its placing";
    const QString outputRoot = MediaOutputLocations(tree.path(u"data"_s)).outputRoot();
    ASSERT_FALSE(filesBelow(outputRoot).isEmpty());

    const QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(journal, outputRoot);
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled.first().outcome, MediaPlacementJournal::Settled::Outcome::workFolderOnly);
    EXPECT_TRUE(filesBelow(outputRoot).isEmpty()) << filesBelow(outputRoot).join(u", "_s).toStdString();
    EXPECT_EQ(visibleAndHidden(folder), QStringList{u"photo.png"_s});
    EXPECT_EQ(test::sha256Of(original), originalDigest);
    EXPECT_TRUE(MediaPlacementJournal::settleUnfinished(journal, outputRoot).isEmpty());
}

// What another process left is settled by its kind and state; the file names of anything but a
// regular file are left alone; the entries of this process's own running jobs are not touched.
TEST(MediaPlacementJournalTest, SettlesWhatEarlierRunsLeftAndNothingElse) {
    test::FixtureTree tree;
    const QString journalPath = tree.path(u"support/placements.journal"_s);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const QString partial = tree.path(u"Docs/.merged.velmoras-1.pdf"_s);
    const QString linked = tree.path(u"Docs/.video.mp4.partial"_s);
    const QString ownJob = tree.path(u"Docs/.own.velmoras-2.jpg"_s);
    ASSERT_TRUE(write(partial, "half a pdf"));
    ASSERT_TRUE(write(tree.path(u"Docs/target"_s), "kept"));
    ASSERT_TRUE(QFile::link(tree.path(u"Docs/target"_s), linked));
    {
        // Written as by an earlier process: its entries carry another process's token.
        Journal raw(journalPath);
        for (const QString& path : {partial, linked}) {
            JournalEntry entry;
            entry.kind = u"media.partial"_s;
            entry.phase = u"begun"_s;
            entry.payload = QJsonObject{{u"temporary"_s, path}, {u"original"_s, QString()}, {u"process"_s, u"earlier"_s}};
            ASSERT_TRUE(raw.append(entry).ok());
        }
    }
    MediaPlacementJournal journal(journalPath);
    ASSERT_TRUE(write(ownJob, "running"));
    ASSERT_TRUE(journal.begin(ownJob, tree.path(u"Docs/own.jpg"_s), nullptr));

    const QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(journalPath, tree.path(u"data/Velmoras/MediaOptimized"_s));
    ASSERT_EQ(settled.size(), 2);
    EXPECT_EQ(settled.at(0).outcome, MediaPlacementJournal::Settled::Outcome::removed);
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_EQ(settled.at(1).outcome, MediaPlacementJournal::Settled::Outcome::leftAlone);
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    {
        QFile kept(tree.path(u"Docs/target"_s));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "kept");
    }
    EXPECT_TRUE(QFileInfo::exists(ownJob));  // this process's job is still running
    EXPECT_TRUE(MediaPlacementJournal::settleUnfinished(journalPath, tree.path(u"data/Velmoras/MediaOptimized"_s)).isEmpty());
}

// A finished job's completion is not flushed, so a crash may lose it: its entry ("ready", the
// hidden name gone) is then settled without touching what the job left, whether the result took
// the original's name or stayed beside the trashed original.
TEST(MediaPlacementJournalTest, AFinishedReplacementWhoseCompletionWasLostIsOnlyClosed) {
    struct Case {
        const char* name;
        bool resultUnderTheOriginalsName;
    };
    for (const Case c : {Case{"placed", true}, Case{"beside", false}}) {
        SCOPED_TRACE(c.name);
        test::FixtureTree tree;
        const QString journalPath = tree.path(u"support/placements.journal"_s);
        const QString original = tree.path(u"Pictures/photo.jpg"_s);
        const QString beside = tree.path(u"Pictures/photo-optimized.jpg"_s);
        QDir().mkpath(tree.path(u"Pictures"_s));
        {
            QFile f(c.resultUnderTheOriginalsName ? original : beside);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("result");
        }
        {
            // Written as by an earlier process that finished the job and lost the completion.
            Journal raw(journalPath);
            JournalEntry entry;
            entry.kind = u"media.replace"_s;
            entry.phase = u"begun"_s;
            entry.payload = QJsonObject{{u"temporary"_s, tree.path(u"Pictures/.photo.velmoras-1.jpg"_s)},
                                        {u"original"_s, original},
                                        {u"process"_s, u"earlier"_s}};
            const JournalResult begun = raw.append(entry);
            ASSERT_TRUE(begun.ok());
            ASSERT_TRUE(raw.update(begun.id, u"ready"_s).ok());
        }
        EXPECT_TRUE(MediaPlacementJournal::settleUnfinished(journalPath, tree.path(u"data/Velmoras/MediaOptimized"_s)).isEmpty());
        EXPECT_EQ(visibleAndHidden(tree.path(u"Pictures"_s)),
                  QStringList{c.resultUnderTheOriginalsName ? u"photo.jpg"_s : u"photo-optimized.jpg"_s});
        Journal reader(journalPath);
        reader.replay();
        EXPECT_TRUE(reader.pending().empty());
    }
}

}  // namespace

// The work folder a record names is removed only while that path is still the folder the job
// made: a file put under its name, or a link put there, is left with what it holds, and named.
TEST(MediaPlacementJournalTest, AWorkFolderIsRemovedOnlyWhileItIsTheOneTheJobRecorded) {
    struct Case {
        const char* name;
        int replacedBy;  // 0: still the job's folder; 1: a file of that name; 2: a link to a folder
    };
    for (const Case c : {Case{"own", 0}, Case{"file", 1}, Case{"link", 2}}) {
        SCOPED_TRACE(c.name);
        test::FixtureTree tree;
        const QString journalPath = tree.path(u"support/placements.journal"_s);
        const QString work = tree.makeDir(u"data/Velmoras/MediaOptimized/Velmoras-Optimized-20260101-120000/job"_s);
        tree.writeFile(u"data/Velmoras/MediaOptimized/Velmoras-Optimized-20260101-120000/job/out.mp4"_s, "work copy");
        const QString elsewhere = tree.writeFile(u"Videos/keep.mp4"_s, "the user's");
        {
            MediaPlacementJournal journal(journalPath);
            ASSERT_TRUE(journal.beginWorkFolder(work, nullptr));
        }
        // Read back as an earlier process's record.
        ASSERT_TRUE(test::markAsAnEarlierProcess(journalPath));
        if (c.replacedBy != 0) {
            ASSERT_TRUE(QDir(work).removeRecursively());
            if (c.replacedBy == 1) {
                tree.writeFile(u"data/Velmoras/MediaOptimized/Velmoras-Optimized-20260101-120000/job"_s, "other");
            } else {
                tree.writeFile(u"Videos/folder/inside"_s, "inside");
                ASSERT_TRUE(QFile::link(tree.path(u"Videos/folder"_s), work));
            }
        }
        const QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(journalPath, tree.path(u"data/Velmoras/MediaOptimized"_s));
        if (c.replacedBy == 0) {
            ASSERT_EQ(settled.size(), 1);
            EXPECT_EQ(settled.first().outcome, MediaPlacementJournal::Settled::Outcome::workFolderOnly);
            EXPECT_EQ(settled.first().workFolder, work);
            EXPECT_FALSE(QFileInfo::exists(work));
        } else {
            ASSERT_EQ(settled.size(), 1);
            EXPECT_TRUE(settled.first().workFolder.isEmpty());
            EXPECT_EQ(settled.first().keptFolder, work);
            // A link there leads out of the output root; a file there is not the folder recorded.
            EXPECT_EQ(settled.first().keptBecause, c.replacedBy == 1 ? MediaPlacementJournal::Settled::FolderLeft::notTheRecorded
                                                                     : MediaPlacementJournal::Settled::FolderLeft::outsideOutputRoot);
            EXPECT_TRUE(QFileInfo::exists(work) || QFileInfo(work).isSymLink());
        }
        EXPECT_EQ(tree.read(u"Videos/keep.mp4"_s), "the user's");
        if (c.replacedBy == 1) {
            EXPECT_EQ(tree.read(u"data/Velmoras/MediaOptimized/Velmoras-Optimized-20260101-120000/job"_s), "other");
        }
        if (c.replacedBy == 2) {
            EXPECT_EQ(tree.read(u"Videos/folder/inside"_s), "inside");
        }
    }
}

namespace {

using FolderLeft = MediaPlacementJournal::Settled::FolderLeft;

// The work folder the journal's pending record of a job names.
QString recordedWorkFolder(const QString& journalPath) {
    Journal raw(journalPath);
    raw.replay();
    for (const JournalEntry& entry : raw.pending())
        if (entry.kind == u"media.work"_s) return entry.payload.value(u"work"_s).toString();
    return {};
}

// What the settling said of `folder` (kept or removed), if anything.
std::optional<MediaPlacementJournal::Settled> settledFolder(const QList<MediaPlacementJournal::Settled>& settled,
                                                            const QString& folder) {
    for (const MediaPlacementJournal::Settled& s : settled)
        if (s.keptFolder == folder || s.workFolder == folder) return s;
    return std::nullopt;
}

struct WorkFolderCase {
    const char* name;
    bool withoutBirthTime;  // the data folder lies on a volume that keeps no birth time
    bool remade;            // a folder is made again under the work folder's name before the next start
    bool removed;           // what the next start does with what is there
};

void PrintTo(const WorkFolderCase& c, std::ostream* os) { *os << c.name; }

class MediaWorkFolderRemade : public ::testing::TestWithParam<WorkFolderCase> {};

// A job killed while its work folder was on record; before the next start the folder is deleted
// and one made again under its name (a second or more later where the volume keeps its times to
// the second), which ext4 gives the freed inode number. The new folder is not the job's: it is
// left with what it holds, and named. Without re-creation the job's folder goes.
TEST_P(MediaWorkFolderRemade, OnlyTheFolderTheJobRecordedGoes) {
    const WorkFolderCase& c = GetParam();
    test::FixtureTree tree;
    std::unique_ptr<test::NoBirthTimeVolume> volume;
    QString dataFolder = tree.path(u"data"_s);
    if (c.withoutBirthTime) {
        volume = std::make_unique<test::NoBirthTimeVolume>(tree.path(u"volume"_s));
        if (!volume->ready()) GTEST_SKIP() << volume->skipReason().toStdString();
        dataFolder = volume->path() + u"/data"_s;
    } else if (!test::keepsBirthTime(tree.root())) {
        GTEST_SKIP() << "the temporary folder's file system keeps no birth time";
    }
    const QString original = tree.writeFile(u"Pictures/photo.jpg"_s, QByteArray(originalSize, 'o'));
    const QString journal = tree.path(u"support/Media/placements.journal"_s);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MediaJobRunner::faultSeam().setHook([](std::string_view at, const QString&) {
            if (at == "copy") ::raise(SIGKILL);
            return 0;
        });
        runJob(dataFolder, journal, original, MediaOperationMode::compress, MediaOptimizationTargetFormat::keepOriginal);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the job did not reach its copy";
    const QString outputRoot = MediaOutputLocations(dataFolder).outputRoot();
    const QString work = recordedWorkFolder(journal);
    ASSERT_TRUE(work.startsWith(outputRoot + u'/')) << work.toStdString();
    ASSERT_TRUE(QFileInfo(work).isDir());

    if (c.remade) {
        const quint64 recordedInode = test::inodeOf(work);
        const auto remove = [&] { QDir(work).removeRecursively(); };
        const auto make = [&] {
            (void)test::makeTakingFreedInode(work, recordedInode, true, [&] {
                ASSERT_TRUE(QDir().mkpath(work));
                QFile notes(work + u"/notes.txt"_s);
                ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
                notes.write("made again");
            });
        };
        if (!test::remakeWithSameInode(work, recordedInode, remove, make, c.withoutBirthTime))
            GTEST_SKIP() << test::reusedInodeSkipReason().toStdString();
    }

    const QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(journal, outputRoot);
    const std::optional<MediaPlacementJournal::Settled> said = settledFolder(settled, work);
    ASSERT_TRUE(said) << "the settling says nothing of the work folder";
    if (c.removed) {
        EXPECT_EQ(said->workFolder, work);
        EXPECT_FALSE(QFileInfo::exists(work));
    } else {
        EXPECT_TRUE(said->workFolder.isEmpty());
        EXPECT_EQ(said->keptBecause, FolderLeft::notTheRecorded);
        EXPECT_TRUE(QFileInfo(work).isDir());
    }
    if (c.remade) {
        QFile notes(work + u"/notes.txt"_s);
        ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
        EXPECT_EQ(notes.readAll(), "made again");
    }
    EXPECT_EQ(visibleAndHidden(tree.path(u"Pictures"_s)), QStringList{u"photo.jpg"_s});
    EXPECT_TRUE(MediaPlacementJournal::settleUnfinished(journal, outputRoot).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Settlements, MediaWorkFolderRemade,
                         ::testing::Values(WorkFolderCase{"remade", false, true, false},
                                           WorkFolderCase{"remadeWithoutBirthTime", true, true, false},
                                           WorkFolderCase{"notRemade", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a volume without birth time, a work folder the job had not written into since its record
// is still told to be the one recorded, and goes.
TEST(MediaPlacementJournalTest, AnUntouchedWorkFolderOnAVolumeWithoutBirthTimeGoes) {
    test::FixtureTree tree;
    test::NoBirthTimeVolume volume(tree.path(u"volume"_s));
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason().toStdString();
    const QString outputRoot = MediaOutputLocations(volume.path() + u"/data"_s).outputRoot();
    const QString work = outputRoot + u"/Velmoras-Optimized-20260101-120000/job"_s;
    ASSERT_TRUE(QDir().mkpath(work));
    const QString journalPath = tree.path(u"support/placements.journal"_s);
    {
        MediaPlacementJournal journal(journalPath);
        ASSERT_TRUE(journal.beginWorkFolder(work, nullptr));
    }
    ASSERT_TRUE(test::markAsAnEarlierProcess(journalPath));
    const QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(journalPath, outputRoot);
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled.first().workFolder, work);
    EXPECT_FALSE(QFileInfo::exists(work));
}

// A work folder path read back from the journal is taken only strictly inside the media output
// root: the user's folder (as a damaged or foreign record would name it), the root itself, or a
// path that leads out of the root through a link is left with what it holds, and named.
TEST(MediaPlacementJournalTest, AWorkFolderOutsideTheOutputRootIsLeftAndNamed) {
    struct Case {
        const char* name;
        const char* folder;   // relative to the tree
        const char* linkRun;  // when set, the run folder is a link to this folder of the tree
    };
    for (const Case c : {Case{"userFolder", "Videos/project", nullptr},
                         Case{"theRootItself", "data/Velmoras/MediaOptimized", nullptr},
                         Case{"throughALinkedRunFolder", "data/Velmoras/MediaOptimized/run/job", "Videos"}}) {
        SCOPED_TRACE(c.name);
        test::FixtureTree tree;
        const QString outputRoot = MediaOutputLocations(tree.path(u"data"_s)).outputRoot();
        ASSERT_TRUE(QDir().mkpath(outputRoot));
        QString kept = tree.path(QString::fromLatin1(c.folder));
        if (c.linkRun) {
            ASSERT_TRUE(QDir().mkpath(tree.path(QString::fromLatin1(c.linkRun) + u"/job"_s)));
            ASSERT_TRUE(QFile::link(tree.path(QString::fromLatin1(c.linkRun)), outputRoot + u"/run"_s));
        }
        const QString inside = tree.writeFile(QString::fromLatin1(c.folder) + u"/keep.mp4"_s, "the user's");
        const QString journalPath = tree.path(u"support/placements.journal"_s);
        {
            Journal raw(journalPath);
            JournalEntry entry;
            entry.kind = u"media.work"_s;
            entry.phase = u"begun"_s;
            entry.payload = QJsonObject{{u"temporary"_s, QString()},
                                        {u"original"_s, QString()},
                                        {u"process"_s, u"earlier"_s},
                                        {u"work"_s, kept},
                                        {u"identity"_s, FileIdentity::forSettlement(kept)->toJson()}};
            ASSERT_TRUE(raw.append(entry).ok());
        }
        const QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(journalPath, outputRoot);
        ASSERT_EQ(settled.size(), 1);
        EXPECT_TRUE(settled.first().workFolder.isEmpty());
        EXPECT_EQ(settled.first().keptFolder, kept);
        EXPECT_EQ(settled.first().keptBecause, FolderLeft::outsideOutputRoot);
        QFile file(inside);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "the user's");
        EXPECT_TRUE(MediaPlacementJournal::settleUnfinished(journalPath, outputRoot).isEmpty());
    }
}

// A record written before the work folder's birth or change time was kept names it by device and
// inode alone, which cannot tell a folder made again under its name: it is left, and named.
TEST(MediaPlacementJournalTest, AnOlderRecordsWorkFolderIsLeftAndNamed) {
    test::FixtureTree tree;
    const QString outputRoot = MediaOutputLocations(tree.path(u"data"_s)).outputRoot();
    const QString work = tree.makeDir(u"data/Velmoras/MediaOptimized/Velmoras-Optimized-20260101-120000/job"_s);
    const QString journalPath = tree.path(u"support/placements.journal"_s);
    {
        Journal raw(journalPath);
        ASSERT_TRUE(raw.append(test::olderWorkFolderRecord(work)).ok());
    }
    const QList<MediaPlacementJournal::Settled> settled = MediaPlacementJournal::settleUnfinished(journalPath, outputRoot);
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled.first().keptFolder, work);
    EXPECT_EQ(settled.first().keptBecause, FolderLeft::untoldByAnOlderRecord);
    EXPECT_TRUE(QFileInfo(work).isDir());
}

}  // namespace
