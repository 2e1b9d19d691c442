// The studio tools (the GIF export, the icon pack, the subtitled video, burnt in or as a track)
// writing into a folder that cannot take their output: a full disk, a read-only volume, a refused
// permission, or the same faults given through their file-system seam. Nothing is left under the
// final name (nor a hidden partial beside it), the message names the file and the reason, and the
// same run once the fault is gone finishes with its output under its final name alone.
#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/media/engine/GifExport.h"
#include "Velmoras/media/engine/IconPackGenerator.h"
#include "Velmoras/media/engine/StudioOutputFiles.h"
#include "Velmoras/media/engine/SubtitleVideoJob.h"

#include "tests/media/StudioTestTools.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::FaultyFolder;
using velmoras::test::WriteFault;

namespace {

constexpr qint64 toolOutputBytes = 16 * 1024;

// Writes what a tool writes to `path`, and on a failure says so as ffmpeg, ImageMagick and zip
// do: the C library's text of the code after the file's name, with a failing exit status.
CommandResult writeAsATool(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto failed = [&](int code) {
        return CommandResult{1, {}, path + u": "_s + QString::fromLatin1(std::strerror(code)) + u'\n'};
    };
    if (fd < 0) return failed(errno);
    const QByteArray bytes(toolOutputBytes, 'w');
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return failed(code);
        }
        done += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) return failed(errno);
    return {};
}

enum class Tool { gif, iconPack, burnIn, softTrack };

struct Outcome {
    bool success = false;
    QString message;
    QString finalPath;  // where the output goes under its final name
};

Outcome runTool(Tool tool, const QString& source, const QString& folder) {
    switch (tool) {
        case Tool::gif: {
            const GifExporter exporter([](const QString& line, const GifExporter::LineHandler&,
                                          const CancellationTokenPtr&) { return writeAsATool(test::studioLineOutput(line)); });
            MediaGIFDraft draft;
            draft.sourcePath = source;
            draft.outPointSeconds = 2;
            const MediaOptimizationJobResult r = exporter.run({draft, source, folder, u"/t/ffmpeg"_s}, {}, {});
            return {r.success, r.errorMessage.value_or(QString()), r.outputPath};
        }
        case Tool::iconPack: {
            IconPackGenerator::Setup setup;
            setup.runCommand = [](const QString& line, const CancellationTokenPtr&) {
                return writeAsATool(test::studioLineOutput(line));
            };
            setup.magickPath = u"/t/magick"_s;
            setup.zipProgram = u"/t/zip"_s;
            setup.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30)); };
            MediaIconPackOptions options;
            options.includeApplePack = false;
            options.includeWebPack = true;
            options.includeZipArchive = true;
            const IconPackGenerator::Outcome r = IconPackGenerator(setup).run({source, options, folder});
            return {r.pack.success, r.pack.errorMessage.value_or(QString()), r.pack.outputDirectory};
        }
        case Tool::burnIn:
        case Tool::softTrack: {
            SubtitleVideoJob::Setup setup;
            setup.ffmpeg = u"/t/ffmpeg"_s;
            setup.ffprobe = u"/t/ffprobe"_s;
            setup.run = [](const QString& program, const QStringList& arguments, const std::function<void(const QString&)>&,
                           const CancellationTokenPtr&) {
                if (program == u"/t/ffprobe"_s)
                    return CommandResult{0,
                                         uR"({"streams":[{"codec_type":"video","width":320,"height":240}],"format":{"duration":"2.0"}})"_s,
                                         {}};
                return writeAsATool(arguments.last().mid(int(qstrlen("file:"))));
            };
            const SubtitleVideoJob job(setup);
            const QString output = folder + u"/clip-subtitled.mp4"_s;
            const std::optional<QString> failure =
                tool == Tool::burnIn ? job.burnIn(source, {{0, 1.5, u"Hello"_s}}, output, MediaSubtitleStyle{}, {})
                                     : job.embedSoft(source, QFileInfo(source).absolutePath() + u"/clip.srt"_s, output, u"eng"_s);
            return {!failure, failure.value_or(QString()), output};
        }
    }
    return {};
}

// What a report line says of one run: its outcome and what the folder holds.
QByteArray describe(const Outcome& o, const QString& folder) {
    QStringList entries = test::entriesBelow(folder);
    entries.removeIf([](const QString& e) { return e.startsWith(u"home"_s) || e.startsWith(u".Trash-"_s); });
    return QByteArray(o.success ? "ok" : "failed") + '\t' + o.message.toUtf8() + '\t' + entries.join(u'|').toUtf8() + '\t' +
           QFileInfo(o.finalPath).fileName().toUtf8();
}

struct StudioFaultCase {
    std::string name;
    Tool tool;
    WriteFault fault;
    int seamCode = 0;          // 0: the fault itself; else the seam's step fails with this code
    const char* seamStep = "";
};

void PrintTo(const StudioFaultCase& c, std::ostream* os) { *os << c.name; }

class StudioToolFaults : public ::testing::TestWithParam<StudioFaultCase> {};

TEST_P(StudioToolFaults, NothingUnderTheFinalNameAMessageNamingFileAndReasonAndASecondRunFinishes) {
    const StudioFaultCase& c = GetParam();
    test::FixtureTree tree;
    const QString source = tree.writeFile(u"Sources/clip.mp4"_s, QByteArray(4096, 's'));
    tree.writeFile(u"Sources/clip.srt"_s, "1\n00:00:00,000 --> 00:00:01,500\nHello\n");
    test::openPathToOthers(tree.path(u"Sources"_s));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QFile::setPermissions(tree.path(u"Sources/clip.srt"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    // A seam case gets its fault from the studio tools' own seam in a plain folder.
    const WriteFault fault = c.seamCode ? WriteFault::ioError : c.fault;
    FaultyFolder folder(fault, tree.path(u"Output"_s), 256 * 1024);
    if (!folder.ready()) GTEST_SKIP() << folder.skipReason().toStdString();
    if (c.seamCode) folder.setSeamStep(&StudioOutputFiles::faultSeam(), c.seamStep);
    ASSERT_TRUE(folder.arm(8 * 1024));
    // The seam's step fails with the case's own code in place of the folder's.
    std::unique_ptr<test::ScopedFault> seamFault;
    if (c.seamCode) seamFault = std::make_unique<test::ScopedFault>(StudioOutputFiles::faultSeam(), test::failingStep(c.seamStep, c.seamCode));

    const test::UnprivilegedRun run = folder.run([&](QByteArray& report, const auto& faultGone) {
        report = describe(runTool(c.tool, source, folder.path()), folder.path()) + '\n';
        seamFault.reset();
        faultGone();
        report += describe(runTool(c.tool, source, folder.path()), folder.path());
        return 0;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const QList<QByteArray> lines = run.report.split('\n');
    ASSERT_EQ(lines.size(), 2) << run.report.toStdString();
    const QList<QByteArray> first = lines.at(0).split('\t');
    const QList<QByteArray> second = lines.at(1).split('\t');
    ASSERT_EQ(first.size(), 4) << lines.at(0).toStdString();
    ASSERT_EQ(second.size(), 4) << lines.at(1).toStdString();

    const int code = c.seamCode ? c.seamCode : test::writeFaultCode(c.fault);
    const QString message = QString::fromUtf8(first.at(1));
    EXPECT_EQ(first.at(0), "failed");
    EXPECT_TRUE(message.contains(fileErrorText(code))) << message.toStdString();
    // The file the message is about is the output (or the pack folder or one of its files).
    if (c.tool == Tool::iconPack)
        EXPECT_TRUE(message.contains(QString::fromUtf8(first.at(3))) || message.contains(u".png\""_s) ||
                    message.contains(u".png »"_s))
            << message.toStdString();
    else
        EXPECT_TRUE(message.contains(QString::fromUtf8(first.at(3)))) << message.toStdString();
    EXPECT_EQ(first.at(2), "") << "left under the final name or beside it";

    EXPECT_EQ(second.at(0), "ok") << second.at(1).toStdString();
    const QString finalName = QString::fromUtf8(second.at(3));
    QStringList expected;
    if (c.tool == Tool::iconPack) {
        for (const char* file : {"android-chrome-192x192.png", "android-chrome-512x512.png", "apple-touch-icon.png",
                                 "favicon-16x16.png", "favicon-32x32.png", "favicon.ico", "maskable-512x512.png",
                                 "site.webmanifest"})
            expected << finalName + u"/Web/"_s + QString::fromLatin1(file);
        expected << finalName << finalName + u"/Web"_s << finalName + u".zip"_s;
        expected.sort();
    } else {
        expected << finalName;
    }
    EXPECT_EQ(QString::fromUtf8(second.at(2)).split(u'|'), expected);
}

std::vector<StudioFaultCase> studioFaultCases() {
    struct ToolName {
        Tool tool;
        const char* name;
    };
    struct FaultName {
        WriteFault fault;
        int seamCode;
        const char* seamStep;
        const char* name;
    };
    std::vector<StudioFaultCase> cases;
    for (const ToolName t : {ToolName{Tool::gif, "gif"}, ToolName{Tool::iconPack, "iconPack"},
                             ToolName{Tool::burnIn, "burnIn"}, ToolName{Tool::softTrack, "softTrack"}}) {
        for (const FaultName f : {FaultName{WriteFault::diskFull, 0, "", "DiskFull"},
                                  FaultName{WriteFault::readOnly, 0, "", "ReadOnly"},
                                  FaultName{WriteFault::permissionRefused, 0, "", "PermissionRefused"},
                                  FaultName{WriteFault::ioError, ENOSPC, "create", "SeamDiskFull"},
                                  FaultName{WriteFault::ioError, EROFS, "create", "SeamReadOnly"},
                                  FaultName{WriteFault::ioError, EACCES, "create", "SeamPermissionRefused"},
                                  FaultName{WriteFault::ioError, ENOSPC, "place", "SeamDiskFullAtPlacing"}}) {
            cases.push_back({std::string(t.name) + f.name, t.tool, f.fault, f.seamCode, f.seamStep});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, StudioToolFaults, ::testing::ValuesIn(studioFaultCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// The real ffmpeg writing a GIF onto a small memory volume that is full: its own words
// for the full disk become the message, nothing is left under the name or beside it, and the
// same export once there is room again makes the GIF.
TEST(StudioToolRealFaults, RealFfmpegOnAFullVolume) {
    const QString ffmpeg = u"/usr/bin/ffmpeg"_s;
    if (!QFileInfo(ffmpeg).isExecutable()) GTEST_SKIP() << "ffmpeg is not installed";
    test::FixtureTree tree;
    const QString clip = tree.path(u"clip.mp4"_s);
    QProcess make;
    make.start(ffmpeg, {u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=size=320x240:rate=15:duration=2"_s,
                        u"-pix_fmt"_s, u"yuv420p"_s, clip});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0);
    test::MemoryVolume volume(tree.path(u"GIF-Studio"_s), 256 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << volume.skipReason().toStdString();
    ASSERT_TRUE(volume.fill());
    MediaGIFDraft draft;
    draft.targetWidth = 320;
    draft.outPointSeconds = 2;
    const GifExporter exporter(GifExporter::standardRunner());
    const MediaOptimizationJobResult first = exporter.run({draft, clip, volume.path(), ffmpeg}, {}, {});
    EXPECT_FALSE(first.success);
    const QString message = first.errorMessage.value_or(QString());
    EXPECT_TRUE(message.contains(QFileInfo(first.outputPath).fileName())) << message.toStdString();
    EXPECT_TRUE(message.contains(fileErrorText(ENOSPC))) << message.toStdString();
    QStringList left = test::entriesBelow(volume.path());
    left.removeIf([](const QString& e) { return !e.contains(u"gif"_s); });
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    volume.freeSpace();
    const MediaOptimizationJobResult second = exporter.run({draft, clip, volume.path(), ffmpeg}, {}, {});
    ASSERT_TRUE(second.success) << second.errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(QFileInfo(second.outputPath).fileName(), u"clip-gif.gif"_s);
}

}  // namespace
