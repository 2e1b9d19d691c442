/*
 * Runs media jobs against a scripted tool and checks what becomes of the original, the result, the
 * Trash and the job's work folder. A test queues the tool's answers, starts a job, and the fake
 * command writes a file of the given size to the output path it finds in the command line. Sizes
 * alone stand for better or worse compression, so no picture or film is ever encoded. Further
 * tests cover the parts around a job: free output names, the choice of target format, run folders
 * and copied dates.
 */
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/media/engine/MediaOutputLocations.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/platform/Trash.h"
#include "tests/media/MediaTestTools.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using F = MediaOptimizationTargetFormat;
using Settings = MediaOptimizationAdvancedSettings;

namespace {

// One tool run of the fake: its exit code, what it prints on standard error, and the size of
// the file it writes (none: it writes nothing).
struct FakeRun {
    int exitCode = 0;
    // No value and zero are different cases: no file at all, or an empty file.
    std::optional<qint64> writes;
    QString error;
};

// A fixture with a folder for the user's files, a run folder for the job's work and a fake Trash.
// Tests set the scripted state first and call run() afterwards, since the runner is built inside
// that call.
class MediaJobRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current Trash is global state that points at a member of this fixture.
        Trash::setCurrent(&trash);
        folder = QDir::homePath() + u"/mediajobs"_s;
        QDir().mkpath(folder);
        locations = std::make_unique<MediaOutputLocations>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        runFolder = locations->makeMediaRunFolder(QDateTime::currentDateTime());
        tools = test::fakeMediaToolbox(test::allMediaTools());
    }
    void TearDown() override {
        // Must happen before the fixture is destroyed, or the global pointer would outlive the
        // Trash it points at.
        Trash::setCurrent(&test::fakeTrash());
        locations->finishMediaRun(runFolder);
        QDir(folder).removeRecursively();
    }
    // Writes `size` bytes of 'o', while the fake tool writes 'n'. Empty permissions leave the mode
    // the file was created with.
    QString write(const QString& name, qint64 size, QFile::Permissions permissions = {}) {
        const QString path = folder + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'o'));
        f.close();
        if (permissions) f.setPermissions(permissions);
        return path;
    }
    // Builds a new runner for each job. The callbacks capture the fixture and read its state when
    // called, but the tools and the journal are handed over here, so they must be set before the
    // job starts.
    MediaJobRunner runner() {
        MediaJobRunner::Setup setup;
        setup.tools = tools;
        setup.runCommand = [this](const QString& line, const CancellationTokenPtr&) {
            lines << line;
            // Once the script is used up, a run exits with 0 and writes nothing, which the job
            // treats as a failure.
            const FakeRun run = runs.isEmpty() ? FakeRun{} : runs.takeFirst();
            // Finds the quoted argument whose file name is "out" with an optional lower-case
            // extension, and captures it without the quotes: '/run/1/out.png' gives
            // /run/1/out.png. The input, named "in", does not match.
            static const QRegularExpression output(u"'([^']*/out(\\.[a-z0-9]+)?)'"_s);
            const QString path = output.match(line).captured(1);
            // The exit code plays no part here, so a failing run can leave a file behind as well.
            if (run.writes && !path.isEmpty()) {
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(QByteArray(*run.writes, 'n'));
            }
            // Standard output is the same for every run. Tests expect "printed" as the message
            // when the tool wrote nothing to standard error.
            return CommandResult{run.exitCode, u"printed"_s, run.error};
        };
        setup.checkOutput = [this](const QString& path, MediaAssetType kind) {
            return onCheck ? onCheck(path, kind) : outputReadable;
        };
        setup.placements = placements;
        return MediaJobRunner(setup);
    }
    // Runs one job to its end and returns its record. `adjust` comes last, so it can override any
    // setting made here.
    MediaOptimizationJobResult run(const QString& input, MediaOperationMode mode, F target = F::keepOriginal,
                                   const std::function<void(Settings&)>& adjust = {}) {
        MediaJobRequest request{input, runFolder, mode, MediaQualityPreset::balanced, target, {}, false};
        request.settings.preserveFileDates = false;
        if (adjust) adjust(request.settings);
        return runner().runMediaJob(request);
    }
    // Hidden files are listed too, so a temporary file left beside the original makes a test fail.
    QStringList folderEntries() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
    // The run folder itself stays until TearDown; only what the job put into it must be gone.
    void expectWorkFolderGone() const {
        EXPECT_TRUE(QDir(runFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    test::FakeTrash trash;
    QString folder;
    std::unique_ptr<MediaOutputLocations> locations;
    QString runFolder;
    std::shared_ptr<MediaToolbox> tools;
    QList<FakeRun> runs;
    QStringList lines;
    bool outputReadable = true;
    std::function<bool(const QString&, MediaAssetType)> onCheck;  // empty: answers outputReadable
    // Null unless a test sets it, so most jobs here run without a journal.
    std::shared_ptr<MediaPlacementJournal> placements;
};

TEST_F(MediaJobRunnerTest, SmallerResultTakesThePlaceOfTheTrashedOriginal) {
    // Readable by the owner only: a result created with ordinary default permissions would differ
    // from this.
    const QString photo = write(u"photo.jpg"_s, 1000, QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions before = QFile::permissions(photo);
    // The values are exit code, bytes written and error text. 600 is below 1000, so the result
    // replaces the original.
    runs = {{0, 600, {}}};
    const MediaOptimizationJobResult r = run(photo, MediaOperationMode::compress);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.outputPath, photo);
    EXPECT_EQ(r.originalBytes, 1000);
    EXPECT_EQ(r.optimizedBytes, 600);
    EXPECT_EQ(r.targetFormat, F::jpg);
    EXPECT_EQ(QFileInfo(photo).size(), 600);
    EXPECT_EQ(QFile::permissions(photo), before) << "the original's mode bits";
    EXPECT_FALSE(QFile::permissions(photo) & (QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(trash.trashedPaths().size(), 1);
    EXPECT_EQ(QFileInfo(trash.trashedPaths().first()).size(), 1000) << "the original is in the Trash";
    EXPECT_EQ(folderEntries(), QStringList{u"photo.jpg"_s});
    struct stat placed {};
    ASSERT_EQ(::stat(QFile::encodeName(photo).constData(), &placed), 0);
    // If the result was put in place as a hard link and its work name stayed, the count would be
    // 2.
    EXPECT_EQ(placed.st_nlink, 1u) << "the result keeps no second name in the job's folder";
    expectWorkFolderGone();
}

// A conversion into another format that replaces the original keeps its own name and takes the
// original's permission bits: a private file does not come back readable by others.
TEST_F(MediaJobRunnerTest, ConversionThatReplacesTheOriginalKeepsItsModeBits) {
    const QString clip = write(u"clip.mp4"_s, 1000, QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions before = QFile::permissions(clip);
    runs = {{0, 100, {}}};
    // The original goes to the Trash only because the setting asks for it; the result is named
    // clip.mp3, not clip.mp4.
    const MediaOptimizationJobResult r = run(clip, MediaOperationMode::convert, F::mp3, [](Settings& s) { s.replaceOriginalFile = true; });
    ASSERT_TRUE(r.success);
    EXPECT_EQ(QFileInfo(r.outputPath).fileName(), u"clip.mp3"_s);
    EXPECT_EQ(trash.trashedPaths().size(), 1);
    EXPECT_EQ(QFile::permissions(r.outputPath), before);
    EXPECT_FALSE(QFile::permissions(r.outputPath) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(MediaJobRunnerTest, ToolsSeeOnlyTheJobsOwnNames) {
    // A percent sign, brackets, blanks and a quote could each be taken as a pattern or as syntax
    // by a tool or the shell. The job gives its tools plain names instead and maps the result back
    // to this file.
    const QString odd = write(u"100%d [1] it's.png"_s, 1000);
    runs = {{0, 500, {}}};
    run(odd, MediaOperationMode::compress);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.first().contains(u"100%"_s)) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(u"/in.png' "_s));
    EXPECT_TRUE(lines.first().endsWith(u"/out.png'"_s));
    EXPECT_EQ(QFileInfo(odd).size(), 500);
}

TEST_F(MediaJobRunnerTest, PngThatDoesNotShrinkIsRetriedThenKept) {
    const QString png = write(u"shot.png"_s, 1000);
    // None of the three tries gets below 1000 bytes, and the last one, being equal, does not count
    // as smaller. All tries are therefore used and the original stays.
    runs = {{0, 1200, {}}, {0, 1100, {}}, {0, 1000, {}}};
    const MediaOptimizationJobResult r = run(png, MediaOperationMode::compress);
    ASSERT_EQ(lines.size(), 3);
    // The three tries differ in their options: stripping the metadata, then not stripping it, then
    // stripping with compression level 9.
    EXPECT_TRUE(lines[0].contains(u" -strip"_s));
    EXPECT_FALSE(lines[1].contains(u" -strip"_s)) << "the second try keeps the metadata";
    EXPECT_TRUE(lines[2].endsWith(u"-strip -define png:compression-level=9 '"_s + runFolder + u'/' +
                                  QDir(runFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0) + u"/out.png'"_s) ||
                lines[2].contains(u" -strip -define png:compression-level=9 '"_s));
    EXPECT_TRUE(r.success);
    // This is a success that carries a message: the caller sees why nothing changed, and the
    // optimized size equals the original's.
    EXPECT_EQ(r.errorMessage, u"Already optimized (output larger, original kept)."_s);
    EXPECT_EQ(r.optimizedBytes, 1000);
    EXPECT_EQ(r.outputPath, png);
    // Looks at the requests rather than the trashed files, so even a refused attempt would show.
    EXPECT_TRUE(trash.requests().isEmpty());
    EXPECT_EQ(QFileInfo(png).size(), 1000);
    expectWorkFolderGone();
}

TEST_F(MediaJobRunnerTest, PngRetryKeepsTheSmallestResult) {
    const QString png = write(u"shot.png"_s, 1000);
    // The second try, 700, is below the original's 1000 and ends the series; the first, at 1200,
    // must not be the one placed.
    runs = {{0, 1200, {}}, {0, 700, {}}};
    const MediaOptimizationJobResult r = run(png, MediaOperationMode::compress);
    EXPECT_EQ(lines.size(), 2) << "no recompression once a try is smaller";
    EXPECT_EQ(r.optimizedBytes, 700);
    EXPECT_EQ(QFileInfo(png).size(), 700);
}

TEST_F(MediaJobRunnerTest, PngWithoutStrippingGoesStraightToRecompression) {
    const QString png = write(u"shot.png"_s, 1000);
    // With stripping off, the usual second try would repeat the first, so the next command is
    // already the recompression. It fails without a file, and the 1200 bytes of the first try are
    // no gain, so the original stays.
    runs = {{0, 1200, {}}, {1, std::nullopt, u"failed"_s}};
    const MediaOptimizationJobResult r = run(png, MediaOperationMode::compress, F::keepOriginal,
                                             [](Settings& s) { s.stripMetadata = false; });
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains(u" -define png:compression-level=9 "_s));
    EXPECT_FALSE(lines[1].contains(u"-strip"_s));
    EXPECT_TRUE(r.success) << "a failed retry falls back to what is known";
    EXPECT_EQ(r.optimizedBytes, 1000);
}

// One row of the table: the input file, the settings, the tool's script, and what must be true
// afterwards.
struct OutcomeCase {
    const char* name;
    QString file;
    qint64 size;
    MediaOperationMode mode;
    F target;
    std::function<void(Settings&)> adjust;
    QList<FakeRun> runs;
    bool success;
    // After a failure this is usually the job's own output name, such as out.mp4, since nothing
    // was placed beside the original.
    QString outputName;  // file name of the result's outputPath
    // When no result is placed, the original's size is expected here, so a failed job shows no
    // saving.
    qint64 optimizedBytes;
    // No value means that the record must carry no message at all, not an empty one.
    std::optional<QString> message;
    QStringList filesAfter;  // in the user's folder
    int trashed = 0;
    bool trashRefuses = false;
    // Files of 5 bytes created beforehand to occupy names the job would otherwise pick.
    QStringList existing = {};
};

// The base is already a gtest fixture, so only the parameter interface is added; deriving from
// TestWithParam would bring in a second Test base.
class JobOutcomeTest : public MediaJobRunnerTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(JobOutcomeTest, RecordsAndFiles) {
    const OutcomeCase& c = GetParam();
    for (const QString& name : c.existing) write(name, 5);
    const QString input = write(c.file, c.size);
    runs = c.runs;
    // The script and the Trash's refusal have to be in place before the job starts, as it runs to
    // its end within run().
    trash.setFailing(c.trashRefuses);
    const MediaOptimizationJobResult r = run(input, c.mode, c.target, c.adjust);
    EXPECT_EQ(r.success, c.success);
    EXPECT_EQ(QFileInfo(r.outputPath).fileName(), c.outputName);
    EXPECT_EQ(r.optimizedBytes, c.optimizedBytes);
    EXPECT_EQ(r.errorMessage, c.message);
    QStringList after = folderEntries();
    after.sort();
    // The folder's names were sorted by character code, so each row must list its files in that
    // order: "photo-optimized.png" stands before "photo.png" because "-" is lower than ".".
    EXPECT_EQ(after, c.filesAfter);
    EXPECT_EQ(trash.trashedPaths().size(), c.trashed);
    EXPECT_EQ(r.inputPath, input);
    // Equal times are accepted, as a job with a fake tool can finish within the clock's
    // resolution.
    EXPECT_LE(r.startedAt, r.finishedAt);
    expectWorkFolderGone();
}

const MediaOperationMode compress = MediaOperationMode::compress;
const MediaOperationMode convert = MediaOperationMode::convert;
// An adjuster for the tables below, for jobs that put the result in the original's place.
void replace(Settings& s) { s.replaceOriginalFile = true; }

// Compression replaces the original only with a smaller file: 1000 against 1000 keeps it, while an
// empty original gives way even to 10 bytes. A conversion is placed whatever its size. An exit
// code of 1 is a failure even with 300 bytes written. Occupied names count upwards: with
// photo_2.jpg present the result becomes photo_3.jpg. If the Trash refuses, the original stays and
// a compressed result goes beside it as "-optimized", or "-optimized_2" when that is taken.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, JobOutcomeTest,
    ::testing::Values(
        OutcomeCase{"EqualSizeIsAlreadyOptimized", u"a.jpg"_s, 1000, compress, F::keepOriginal, nullptr, {{0, 1000, {}}}, true,
                    u"a.jpg"_s, 1000, u"Already optimized (output larger, original kept)."_s, {u"a.jpg"_s}},
        OutcomeCase{"EmptyOriginalIsAlwaysReplaced", u"a.jpg"_s, 0, compress, F::keepOriginal, nullptr, {{0, 10, {}}}, true,
                    u"a.jpg"_s, 10, std::nullopt, {u"a.jpg"_s}, 1},
        OutcomeCase{"ToolFailureCarriesItsText", u"a.mp4"_s, 1000, compress, F::keepOriginal, nullptr,
                    {{1, 300, u"boom\n"_s}}, false, u"out.mp4"_s, 1000, u"boom\n"_s, {u"a.mp4"_s}},
        OutcomeCase{"ExitZeroWithoutFileIsAFailure", u"a.mp3"_s, 1000, compress, F::keepOriginal, nullptr,
                    {{0, std::nullopt, {}}}, false, u"out.mp3"_s, 1000, u"printed"_s, {u"a.mp3"_s}},
        OutcomeCase{"EmptyResultIsAFailure", u"a.pdf"_s, 1000, compress, F::keepOriginal, nullptr, {{0, 0, {}}}, false,
                    u"out.pdf"_s, 1000, u"printed"_s, {u"a.pdf"_s}},
        OutcomeCase{"OtherKindHasNoCommand", u"notes.txt"_s, 10, compress, F::keepOriginal, nullptr, {}, false, u"out.txt"_s,
                    10, u"Unsupported format or missing tool."_s, {u"notes.txt"_s}},
        OutcomeCase{"NoExtensionHasNoCommand", u"README"_s, 10, convert, F::keepOriginal, nullptr, {}, false, u"README_2"_s, 10,
                    u"Unsupported format or missing tool."_s, {u"README"_s}},
        OutcomeCase{"ForeignContainerIsNotCompressedUnderItsName", u"song.aiff"_s, 1000, compress, F::keepOriginal, nullptr,
                    {{0, 10, {}}}, false, u"out.m4a"_s, 1000,
                    u"This format cannot be compressed into its own format."_s, {u"song.aiff"_s}},
        OutcomeCase{"ConvertLargerStaysBeside", u"a.jpg"_s, 1000, convert, F::png, nullptr, {{0, 4000, {}}}, true,
                    u"a.png"_s, 4000, std::nullopt, {u"a.jpg"_s, u"a.png"_s}},
        OutcomeCase{"ConvertIntoItsOwnFormatGetsAFreeName", u"photo.jpg"_s, 1000, convert, F::jpg, nullptr, {{0, 500, {}}},
                    true, u"photo_3.jpg"_s, 500, std::nullopt, {u"photo.jpg"_s, u"photo_2.jpg"_s, u"photo_3.jpg"_s}, 0, false,
                    {u"photo_2.jpg"_s}},
        OutcomeCase{"ConvertReplaceSameFormat", u"photo.JPG"_s, 1000, convert, F::jpg, replace, {{0, 1500, {}}}, true,
                    u"photo.JPG"_s, 1500, std::nullopt, {u"photo.JPG"_s}, 1},
        OutcomeCase{"ConvertReplaceNeverRenamesAcrossFormats", u"clip.mp4"_s, 1000, convert, F::mp3, replace,
                    {{0, 100, {}}}, true, u"clip.mp3"_s, 100, std::nullopt, {u"clip.mp3"_s}, 1},
        OutcomeCase{"ConvertReplaceRefusedByTheTrashKeepsBoth", u"clip.mp4"_s, 1000, convert, F::mp3, replace,
                    {{0, 100, {}}}, true, u"clip.mp3"_s, 100, std::nullopt, {u"clip.mp3"_s, u"clip.mp4"_s}, 0, true},
        OutcomeCase{"TrashRefusesSoTheResultLandsBeside", u"photo.png"_s, 1000, compress, F::keepOriginal, nullptr,
                    {{0, 400, {}}}, true, u"photo-optimized_2.png"_s, 400, std::nullopt,
                    {u"photo-optimized.png"_s, u"photo-optimized_2.png"_s, u"photo.png"_s}, 0, true,
                    {u"photo-optimized.png"_s}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(MediaJobRunnerTest, UnreadableOutputIsAToolFailureAndLeavesNothing) {
    const QString clip = write(u"clip.mov"_s, 1000);
    runs = {{0, 200, {}}};
    // The tool exits with 0 and writes 200 bytes, so only the read-back check can turn this job
    // into a failure.
    outputReadable = false;
    const MediaOptimizationJobResult r = run(clip, MediaOperationMode::convert, F::mp4);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(folderEntries(), QStringList{u"clip.mov"_s}) << "no partial output beside the original";
    expectWorkFolderGone();
}

// The read-back check runs while the result is being put beside the original; whatever the path
// the job takes, a result that does not read back is a tool failure, and by the time the check
// answers the original is still in its place and in no Trash.
struct UnreadableCase {
    const char* name;
    QString file;
    MediaOperationMode mode;
    F target;
    std::function<void(Settings&)> adjust;
    // Bytes written by each try, against an input of 1000.
    qint64 writes;
};

// Lets gtest print the row's name in its messages instead of the raw bytes of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableResultTest : public MediaJobRunnerTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableResultTest, IsAToolFailureThatLeavesTheOriginalAlone) {
    const UnreadableCase& c = GetParam();
    const QString journal = QDir::homePath() + u"/mediajobs-journal/placements.journal"_s;
    // Starts from an empty journal, so the records counted at the end come from this job alone.
    QFile::remove(journal);
    placements = std::make_shared<MediaPlacementJournal>(journal);
    const QString input = write(c.file, 1000);
    const QByteArray before = test::sha256Of(input);
    // Three equal answers cover the longest series, a PNG whose 4000 bytes never get below 1000.
    // Jobs with fewer tries leave the rest unused.
    runs = {{0, c.writes, {}}, {0, c.writes, {}}, {0, c.writes, {}}};
    bool originalInPlace = false;
    // The state is examined after the sleep, so a placement that moved the original too early has
    // had time to do so. If the job never asks for the check, the flag stays false and the
    // expectation below fails.
    onCheck = [&](const QString&, MediaAssetType) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the placement runs meanwhile
        originalInPlace = test::sha256Of(input) == before && trash.trashedPaths().isEmpty();
        return false;
    };
    const MediaOptimizationJobResult r = run(input, c.mode, c.target, c.adjust);
    EXPECT_FALSE(r.success);
    // The script gives no error text, so the message is what the tool printed on standard output.
    EXPECT_EQ(r.errorMessage, u"printed"_s) << "the tool's own text";
    EXPECT_TRUE(originalInPlace);
    EXPECT_EQ(test::sha256Of(input), before);
    EXPECT_EQ(folderEntries(), QStringList{QFileInfo(input).fileName()}) << "nothing hidden or partial beside it";
    EXPECT_TRUE(trash.requests().isEmpty());
    expectWorkFolderGone();
    // A second journal object reads the same file from disk. A record still pending after the
    // replay would mean that the job began a placement and never closed it.
    Journal entries(journal);
    entries.replay();
    EXPECT_TRUE(entries.pending().empty()) << "every record the job began is closed";
    QDir(QFileInfo(journal).path()).removeRecursively();
}

// The sizes pick the path: 400 and 100 are results that could be placed, 4000 is larger than the
// original, so compression would keep the original anyway. The failure must come out the same on
// each of them.
INSTANTIATE_TEST_SUITE_P(
    EachPlacement, UnreadableResultTest,
    ::testing::Values(UnreadableCase{"CompressReplacing", u"photo.jpg"_s, MediaOperationMode::compress, F::keepOriginal, nullptr, 400},
                      UnreadableCase{"CompressLarger", u"photo.jpg"_s, MediaOperationMode::compress, F::keepOriginal, nullptr, 4000},
                      UnreadableCase{"CompressPngLarger", u"shot.png"_s, MediaOperationMode::compress, F::keepOriginal, nullptr, 4000},
                      UnreadableCase{"ConvertReplacingSameFormat", u"photo.jpg"_s, MediaOperationMode::convert, F::jpg, replace, 400},
                      UnreadableCase{"ConvertBeside", u"clip.mov"_s, MediaOperationMode::convert, F::mp4, nullptr, 400},
                      UnreadableCase{"ConvertReplacingAcrossFormats", u"clip.mp4"_s, MediaOperationMode::convert, F::mp3, replace, 100}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(MediaJobRunnerTest, ConcurrentJobsNeverShareAName) {
    MediaOutputReservations reservations;
    const QString base = folder + u"/photo"_s;
    // Occupies the plain name on disk, so the first reservation has to move on to "_2".
    write(u"photo.webp"_s, 1);
    const QString first = reservations.reserve(base, u"webp"_s);
    // No file named photo_2.webp exists yet; the reservation alone keeps a second job off that
    // name.
    const QString second = reservations.reserve(base, u"webp"_s);
    EXPECT_EQ(first, base + u"_2.webp"_s);
    EXPECT_EQ(second, base + u"_3.webp"_s);
    // Nothing was written under the name, so once released it is the lowest free one again.
    reservations.release(first);
    EXPECT_EQ(reservations.reserve(base, u"webp"_s), first);
    EXPECT_EQ(reservations.reserve(folder + u"/README"_s, QString()), folder + u"/README"_s) << "no dot without extension";
}

struct TargetCase {
    const char* name;
    MediaAssetType kind;
    // What the job asked for; keepOriginal leaves the choice to the file's extension.
    F requested;
    QString extension;
    F expected;
};

class TargetResolutionTest : public ::testing::TestWithParam<TargetCase> {};

// The function under test is static and works from its three arguments, so no fixture state is
// needed.
TEST_P(TargetResolutionTest, Resolves) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(MediaJobRunner::resolvedMediaTargetFormat(c.kind, c.requested, c.extension), c.expected);
}

// With keepOriginal the extension decides, in any letter case. One without a format of its own
// falls back by kind: m4v gives MP4 and aiff gives M4A. A target that the kind does not allow
// gives the fallback too, not the file's own format: MP4 asked of a WAV becomes M4A. FLAC from a
// video is allowed, since its sound can be extracted.
INSTANTIATE_TEST_SUITE_P(
    Targets, TargetResolutionTest,
    ::testing::Values(TargetCase{"UpperCaseExtension", MediaAssetType::image, F::keepOriginal, u"JPG"_s, F::jpg},
                      TargetCase{"HeifIsHeic", MediaAssetType::image, F::keepOriginal, u"heif"_s, F::heic},
                      TargetCase{"UnknownVideoExtension", MediaAssetType::video, F::keepOriginal, u"m4v"_s, F::mp4},
                      TargetCase{"UnknownAudioExtension", MediaAssetType::audio, F::keepOriginal, u"aiff"_s, F::m4a},
                      TargetCase{"OtherKeepsItsOwnFormat", MediaAssetType::other, F::keepOriginal, u"doc"_s, F::doc},
                      TargetCase{"DisallowedTargetFallsBack", MediaAssetType::audio, F::mp4, u"wav"_s, F::m4a},
                      TargetCase{"AllowedTargetStays", MediaAssetType::video, F::flac, u"mp4"_s, F::flac}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST(MediaOutputLocationsTest, RunFoldersComeAndGoInsideTheRootsOnly) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    MediaOutputLocations locations(data);
    const QString root = data + u"/Velmoras/MediaOptimized"_s;
    EXPECT_EQ(locations.mediaOutputRootCandidates(), (QStringList{root, data + u"/Velmora/MediaOptimized"_s}));
    // One leftover in each of the two roots, to be swept away when the next run folder is made.
    QDir().mkpath(root + u"/Velmoras-Optimized-20200101-000000"_s);
    QDir().mkpath(data + u"/Velmora/MediaOptimized/old"_s);
    // A fixed time makes the folder name predictable: 5 March 2026, 14:07:09 becomes
    // 20260305-140709.
    const QDateTime when(QDate(2026, 3, 5), QTime(14, 7, 9));
    const QString first = locations.makeMediaRunFolder(when);
    EXPECT_EQ(first, root + u"/Velmoras-Optimized-20260305-140709"_s);
    EXPECT_FALSE(QFileInfo::exists(root + u"/Velmoras-Optimized-20200101-000000"_s)) << "leftovers go";
    EXPECT_FALSE(QFileInfo::exists(data + u"/Velmora/MediaOptimized/old"_s));
    // The first folder is still in use, so this call must neither sweep it away as a leftover nor
    // hand it out again.
    const QString second = locations.makeMediaRunFolder(when);
    EXPECT_EQ(second, first + u"-2"_s) << "a run of the same second keeps the other's folder";
    EXPECT_TRUE(QFileInfo(first).isDir());

    // The comparison ignores letter case.
    EXPECT_TRUE(locations.isInsideMediaOutputRoot(first.toUpper()));
    // The ".." is resolved as text: neither x nor y exists in the run folder.
    EXPECT_TRUE(locations.isInsideMediaOutputRoot(first + u"/x/../y"_s));
    EXPECT_FALSE(locations.isInsideMediaOutputRoot(QDir::homePath() + u"/Documents/a.pdf"_s));
    // Ends in the same folder names as a root but lies elsewhere, so a match on the ending alone
    // would be wrong.
    EXPECT_FALSE(locations.isInsideMediaOutputRoot(u"/home/other/Library/Application Support/Velmora/MediaOptimized"_s));

    // A link inside a run folder is removed as a link: what it points at stays.
    const QString outside = QDir::homePath() + u"/keep-me.txt"_s;
    QFile(outside).open(QIODevice::WriteOnly);
    QFile::link(outside, first + u"/in.txt"_s);
    // Deleting through the link would take away a file of the user's, which the check on `outside`
    // would show.
    locations.finishMediaRun(first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(second).isDir()) << "another run's folder stays";
    // The home folder contains the roots but is not inside one, so the call must leave it alone.
    locations.finishMediaRun(QDir::homePath());
    EXPECT_TRUE(QFileInfo(QDir::homePath()).isDir()) << "a folder outside the roots is never removed";
    locations.finishMediaRun(root);
    EXPECT_TRUE(QFileInfo(root).isDir()) << "nor a root itself";
    locations.finishMediaRun(second);
    QFile::remove(outside);
}

}  // namespace

// "Keep dates" gives the result the source's modification time to the nanosecond, also when the
// result carries a read-only original's permission bits; its access time stays its own.
TEST(MediaJobDatesTest, TheSourceDateReachesAReadOnlyResultExactly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(u"source.jpg"_s), result = dir.filePath(u"result.jpg"_s);
    for (const QString& path : {source, result}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // utimensat takes the access time first and the modification time second. The two differ, so
    // copying the wrong one would show, and the odd nanoseconds reveal any rounding to seconds or
    // milliseconds.
    const struct timespec sourceTimes[2] = {{1'600'000'000, 0}, {1'500'000'000, 123'456'789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), sourceTimes, 0), 0);
    // The result's access time gets its own value, 5 ns included, to prove later that it was not
    // touched.
    const struct timespec resultTimes[2] = {{1'700'000'000, 5}, {1'700'000'000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(result).constData(), resultTimes, 0), 0);
    // Nobody may write to the result now. Its owner can still set its times by path, while opening
    // it for writing would be refused to an ordinary user.
    ASSERT_EQ(::chmod(QFile::encodeName(result).constData(), 0444), 0);

    MediaJobRunner::copyModificationDate(source, result);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(result).constData(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1'500'000'000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123'456'789);
    // Still the result's own access time, neither the source's 1,600,000,000 nor the present
    // moment.
    EXPECT_EQ(st.st_atim.tv_sec, 1'700'000'000);
    EXPECT_EQ(st.st_atim.tv_nsec, 5);
}
