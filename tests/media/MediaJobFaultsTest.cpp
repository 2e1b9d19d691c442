// A media job whose result cannot be written beside the original (a full disk, a read-only
// volume, a refused permission, a disk error): the original stays byte for byte, nothing of the
// result is left beside it, the message names the file and says why, and the same job run again
// once the fault is gone replaces the original (which goes to the Trash whole) or puts the
// converted file beside it.
#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/media/engine/MediaOutputLocations.h"
#include "Velmoras/platform/Trash.h"

#include "tests/media/MediaTestTools.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::FaultyFolder;
using velmoras::test::WriteFault;

namespace {

struct MediaFaultCase {
    const char* name;
    WriteFault fault;
    MediaOperationMode mode;
    FileFaultSeam* seam;  // for an ioError
    const char* step;
    // Only the replacement fails: the result is placed beside the original under the
    // "-optimized" name, as the job does when it cannot replace.
    bool placedBeside = false;
};

void PrintTo(const MediaFaultCase& c, std::ostream* os) { *os << c.name; }

constexpr qint64 originalSize = 60 * 1024;
constexpr qint64 resultSize = 40 * 1024;

class MediaJobFaults : public ::testing::TestWithParam<MediaFaultCase> {
protected:
    void SetUp() override { Trash::setCurrent(&trash_); }
    void TearDown() override {
        Trash::setCurrent(&test::fakeTrash());
        ::setenv("HOME", home_.constData(), 1);
    }

    // A tool that writes `resultSize` bytes to the job's own output name.
    static MediaJobRunner runner() {
        MediaJobRunner::Setup setup = test::writingToolSetup(resultSize);
        return MediaJobRunner(setup);
    }

    FreedesktopTrash trash_;
    QByteArray home_ = qgetenv("HOME");
};

QByteArray describe(const MediaOptimizationJobResult& r) {
    return QByteArray::number(r.success) + '|' + QFileInfo(r.outputPath).fileName().toUtf8() + '|' +
           r.errorMessage.value_or(QString()).toUtf8();
}

TEST_P(MediaJobFaults, TheOriginalStaysWholeAndTheJobFinishesOnceTheFaultIsGone) {
    const MediaFaultCase& c = GetParam();
    test::FixtureTree tree;
    FaultyFolder folder(c.fault, tree.path(u"Pictures"_s), 256 * 1024);
    if (!folder.ready()) GTEST_SKIP() << folder.skipReason().toStdString();
    folder.setSeamStep(c.seam, c.step);
    const bool compress = c.mode == MediaOperationMode::compress;
    const QString name = compress ? u"photo.jpg"_s : u"photo.png"_s;
    const QString original = folder.path() + u'/' + name;
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(originalSize, 'o');
        for (qint64 i = 0; i < originalSize; i += 101) bytes[i] = char(i);
        f.write(bytes);
    }
    const QByteArray originalDigest = test::sha256Of(original);
    // The home Trash beside the original on the full volume; else on the test's own disk.
    const QString home = c.fault == WriteFault::diskFull ? folder.path() + u"/home"_s : tree.path(u"home"_s);
    const QString data = tree.path(u"data"_s);
    QDir().mkpath(home);
    QDir().mkpath(data);
    ::setenv("HOME", QFile::encodeName(home).constData(), 1);
    if (c.fault == WriteFault::permissionRefused) {
        for (const QString& own : {home, data}) {
            test::giveToUnprivilegedUser(own);
            test::openPathToOthers(own);
        }
    }
    ASSERT_TRUE(folder.arm(8 * 1024));
    const QString trashFiles = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash/files"_s;

    const test::UnprivilegedRun run = folder.run([&](QByteArray& report, const auto& faultGone) {
        MediaOutputLocations locations(data);
        const QString runFolder = locations.makeMediaRunFolder(QDateTime::currentDateTime());
        MediaJobRequest request{original, runFolder, c.mode, MediaQualityPreset::balanced,
                                compress ? MediaOptimizationTargetFormat::keepOriginal : MediaOptimizationTargetFormat::jpg,
                                {}, false};
        request.settings.preserveFileDates = false;
        request.settings.replaceOriginalFile = false;
        const MediaOptimizationJobResult first = runner().runMediaJob(request);
        const bool whole = test::sha256Of(original) == originalDigest &&
                           test::entriesBelow(folder.path()) == test::entriesBelow(folder.path()).filter(u"home"_s) + QStringList{name} &&
                           QDir(trashFiles).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        report = describe(first) + QByteArray(whole ? "\nwhole\n" : "\nchanged\n");
        faultGone();
        report += describe(runner().runMediaJob(request));
        locations.finishMediaRun(runFolder);
        return 0;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const QList<QByteArray> lines = run.report.split('\n');
    ASSERT_EQ(lines.size(), 3) << run.report.toStdString();
    const QString reason = fileErrorText(test::writeFaultCode(c.fault));
    if (c.placedBeside) {
        EXPECT_EQ(lines.at(0), "1|photo-optimized.jpg|");
        EXPECT_EQ(lines.at(1), "changed");  // the result beside, the original whole
        EXPECT_EQ(QFileInfo(folder.path() + u"/photo-optimized.jpg"_s).size(), resultSize);
    } else {
        EXPECT_EQ(lines.at(0), (u"0|"_s + name + u"|Unable to replace original or move optimized file. ("_s + name +
                                u": "_s + reason + u')')
                                   .toUtf8());
        EXPECT_EQ(lines.at(1), "whole");
    }

    QStringList entries = test::entriesBelow(folder.path());
    entries.removeIf([](const QString& e) {
        return e.startsWith(u"home"_s) || e.startsWith(u".Trash-"_s) || e == u"photo-optimized.jpg"_s;
    });
    if (compress) {
        // The original's place holds the result; the original itself is in the Trash, whole.
        EXPECT_EQ(lines.at(2), QByteArray("1|") + name.toUtf8() + "|");
        EXPECT_EQ(QFileInfo(original).size(), resultSize);
        EXPECT_EQ(entries, QStringList{name});
        QStringList trashed = test::entriesBelow(trashFiles);
        const QString volumeTrash = folder.path() + u"/.Trash-"_s + QString::number(::getuid()) + u"/files"_s;
        for (const QString& e : test::entriesBelow(volumeTrash)) trashed.append(volumeTrash + u'/' + e);
        ASSERT_EQ(trashed.size(), 1) << trashed.join(u' ').toStdString();
        const QString inTrash = trashed.first().startsWith(u'/') ? trashed.first() : trashFiles + u'/' + trashed.first();
        EXPECT_EQ(test::sha256Of(inTrash), originalDigest);
    } else {
        // Converted beside the original, which stays.
        EXPECT_EQ(lines.at(2), "1|photo.jpg|");
        EXPECT_EQ(test::sha256Of(original), originalDigest);
        EXPECT_EQ(QFileInfo(folder.path() + u"/photo.jpg"_s).size(), resultSize);
        EXPECT_EQ(entries, (QStringList{u"photo.jpg"_s, name}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MediaJobFaults,
    ::testing::Values(
        MediaFaultCase{"compressDiskFull", WriteFault::diskFull, MediaOperationMode::compress, nullptr, ""},
        MediaFaultCase{"compressReadOnly", WriteFault::readOnly, MediaOperationMode::compress, nullptr, ""},
        MediaFaultCase{"compressPermissionRefused", WriteFault::permissionRefused, MediaOperationMode::compress, nullptr, ""},
        MediaFaultCase{"compressIoError", WriteFault::ioError, MediaOperationMode::compress, &MediaJobRunner::faultSeam(),
                       "copy", true},
        MediaFaultCase{"convertDiskFull", WriteFault::diskFull, MediaOperationMode::convert, nullptr, ""},
        MediaFaultCase{"convertReadOnly", WriteFault::readOnly, MediaOperationMode::convert, nullptr, ""},
        MediaFaultCase{"convertPermissionRefused", WriteFault::permissionRefused, MediaOperationMode::convert, nullptr, ""},
        MediaFaultCase{"convertIoError", WriteFault::ioError, MediaOperationMode::convert, &FileMover::faultSeam(), "rename"}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy made it beside the original and the original went to the Trash, but the copy could not
// take the original's name: it stays under the visible "-optimized" name, and nothing hidden is
// left.
TEST_F(MediaJobFaults, ACopyThatCannotTakeTheOriginalsNameStaysBesideIt) {
    test::FixtureTree tree;
    const QString home = tree.path(u"home"_s);
    QDir().mkpath(home);
    ::setenv("HOME", QFile::encodeName(home).constData(), 1);
    const QString original = tree.writeFile(u"Pictures/photo.jpg"_s, QByteArray(originalSize, 'o'));
    const QByteArray originalDigest = test::sha256Of(original);
    const test::ScopedFault fault(MediaJobRunner::faultSeam(), test::failingStep("place", EIO));
    MediaOutputLocations locations(tree.path(u"data"_s));
    const QString runFolder = locations.makeMediaRunFolder(QDateTime::currentDateTime());
    MediaJobRequest request{original, runFolder, MediaOperationMode::compress, MediaQualityPreset::balanced,
                            MediaOptimizationTargetFormat::keepOriginal, {}, false};
    const MediaOptimizationJobResult result = runner().runMediaJob(request);
    locations.finishMediaRun(runFolder);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.outputPath, tree.path(u"Pictures/photo-optimized.jpg"_s));
    EXPECT_EQ(test::entriesBelow(tree.path(u"Pictures"_s)), QStringList{u"photo-optimized.jpg"_s});
    const QString trashFiles = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash/files"_s;
    EXPECT_EQ(test::sha256Of(trashFiles + u"/photo.jpg"_s), originalDigest);
}

}  // namespace
