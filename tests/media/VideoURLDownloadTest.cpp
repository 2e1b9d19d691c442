#include "Velmoras/media/engine/VideoURLDownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using F = MediaOptimizationTargetFormat;
using Kind = MediaVideoURLOutputKind;

namespace {

// One command line to build. The present words are matched in order but may have other options
// between them, while the tail must be the exact end of the line.
struct CommandCase {
    const char* name;
    Kind kind;
    F format;
    QString url;
    QStringList present;  // words the line must hold, in this order
    QString tail;         // how the line ends
};

class VideoURLCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(VideoURLCommandTest, BuildsTheDownloadLine) {
    VideoURLDownloadRequest request;
    request.job.sourceURL = GetParam().url;
    request.ytDlpPath = u"/opt/tools/yt-dlp"_s;
    request.ffmpegPath = u"/opt/tools/ffmpeg"_s;
    request.kind = GetParam().kind;
    request.targetFormat = GetParam().format;
    // The fixed start of the line is compared as a whole. It also shows that yt-dlp is given the
    // folder holding ffmpeg, '/opt/tools', and not the path of the program.
    const QString line = videoURLDownloadCommand(request, u"/home/u/Videos/clip.%(ext)s"_s);
    EXPECT_TRUE(line.startsWith(u"'/opt/tools/yt-dlp' --ignore-config --newline --progress --no-playlist --no-warnings "
                                "--restrict-filenames --ffmpeg-location '/opt/tools' -o '/home/u/Videos/clip.%(ext)s' "_s))
        << line.toStdString();
    qsizetype at = 0;
    for (const QString& word : GetParam().present) {
        // A space on either side keeps a word from matching inside a longer one. The next search
        // starts one past the leading space, so the space after this word can also serve as the
        // one before the next: "-x --audio-format vorbis" matches both entries.
        const qsizetype found = line.indexOf(u' ' + word + u' ', at);
        EXPECT_GE(found, 0) << word.toStdString() << " in " << line.toStdString();
        // After a miss the position stays put, so the remaining words are still checked from the
        // last good match.
        if (found >= 0) at = found + 1;
    }
    EXPECT_TRUE(line.endsWith(GetParam().tail)) << line.toStdString();
}

// Ogg asks yt-dlp for its vorbis format, and keepOriginal falls back to mp4 for video and mp3 for
// audio. In the quote case the shell word is closed, a double-quoted apostrophe is added and the
// word is opened again, so the semicolon and what follows stay part of the link.
INSTANTIATE_TEST_SUITE_P(
    Lines, VideoURLCommandTest,
    ::testing::Values(
        CommandCase{"AudioOggIsVorbis", Kind::audio, F::ogg, u"https://example.com/a"_s,
                    {u"-x"_s, u"--audio-format vorbis"_s, u"--audio-quality 0"_s}, u" -- 'https://example.com/a'"_s},
        CommandCase{"VideoKeepOriginalIsMp4", Kind::video, F::keepOriginal, u"https://example.com/v"_s,
                    {u"--merge-output-format mp4"_s, u"--recode-video mp4"_s, u"--print after_move:filepath"_s},
                    u" -- 'https://example.com/v'"_s},
        CommandCase{"AudioKeepOriginalIsMp3", Kind::audio, F::keepOriginal, u"https://example.com/a"_s,
                    {u"--audio-format mp3"_s}, u" -- 'https://example.com/a'"_s},
        CommandCase{"KaraokeSiteArguments", Kind::video, F::mkv, u"https://www.smule.com/x"_s,
                    {u"--extractor-args"_s, u"generic:impersonate"_s, u"--merge-output-format mkv"_s},
                    u" -- 'https://www.smule.com/x'"_s},
        CommandCase{"QuoteInTheLinkStaysOneWord", Kind::video, F::mp4, u"https://example.com/it's;rm -rf ~"_s, {},
                    u" -- 'https://example.com/it'\"'\"'s;rm -rf ~'"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// A trailing slash is removed from a chosen folder. With no choice, video goes to Movies and audio
// to Music under the home folder, whether or not the home path itself ends in a slash.
TEST(VideoURLFolders, OutputFolderAndExtension) {
    EXPECT_EQ(videoURLOutputFolder(Kind::video, u"/home/u/Videos/"_s, u"/home/u"_s), u"/home/u/Videos"_s);
    EXPECT_EQ(videoURLOutputFolder(Kind::video, QString(), u"/home/u"_s), u"/home/u/Movies"_s);
    EXPECT_EQ(videoURLOutputFolder(Kind::audio, QString(), u"/home/u/"_s), u"/home/u/Music"_s);
    EXPECT_EQ(videoURLTargetExtension(Kind::audio, F::m4a), u"m4a"_s);
    EXPECT_EQ(videoURLTargetExtension(Kind::video, F::keepOriginal), u"mp4"_s);
}

// Creates a file with a chosen age. A failed open ends only this helper, not the calling test,
// though the test is still marked as failed.
void touch(const QString& path, const QByteArray& content, const QDateTime& modified) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // The bytes must reach the file before its date is set; a buffered write at close would move
    // the modification time back to now.
    file.flush();
    file.setFileTime(modified, QFileDevice::FileModificationTime);
}

TEST(VideoURLFind, ExpectedPathElseNewestWithTheStemInAnyCase) {
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    touch(dir.filePath(u"clip.webm"_s), "a", now.addSecs(-100));
    touch(dir.filePath(u"Clip.audio.m4a"_s), "b", now.addSecs(-10));
    touch(dir.filePath(u"clipper.mp4"_s), "c", now);
    // The expected clip.mp4 is missing, so the newest match wins: Clip.audio.m4a is 10 seconds old
    // and clip.webm 100. The newer clipper.mp4 does not count, because its name goes on after the
    // stem without a dot.
    EXPECT_EQ(findDownloadedVideoURLFile(dir.filePath(u"clip.mp4"_s), dir.path(), u"clip"_s), dir.filePath(u"Clip.audio.m4a"_s));
    // At 1000 seconds this is the oldest file of all, yet it wins because the expected path is
    // tried before any comparison of dates.
    touch(dir.filePath(u"clip.mp4"_s), "d", now.addSecs(-1000));
    EXPECT_EQ(findDownloadedVideoURLFile(dir.filePath(u"clip.mp4"_s), dir.path(), u"clip"_s), dir.filePath(u"clip.mp4"_s));
    EXPECT_FALSE(findDownloadedVideoURLFile(dir.filePath(u"x.mp4"_s), dir.path(), u"x"_s));
    EXPECT_FALSE(findDownloadedVideoURLFile(u"/nonexistent/x.mp4"_s, u"/nonexistent"_s, u"x"_s));
}

// A yt-dlp stand-in: writes what the test says where the template says, prints what it says.
struct FakeYtDlp {
    int exitCode = 0;
    QStringList files;         // names written next to the template (".%(ext)s" replaced)
    QString printed;           // the path printed; "<template:ext>" puts the template's stem before ".ext"
    QString standardError;
    QString lastLine;
    QByteArray content = QByteArray(5000, 'v');
    // Takes the output path from the text between "-o '" and the next quote, so the folder must
    // not contain an apostrophe. For "/tmp/d/clip.%(ext)s" the stem is "/tmp/d/clip", and the
    // entry "mp4" in files writes "/tmp/d/clip.mp4".
    CommandResult operator()(const QString& line, const LineHandler& onLine, const CancellationTokenPtr& cancel) {
        lastLine = line;
        const qsizetype start = line.indexOf(u"-o '"_s) + 4;
        const QString outputTemplate = line.mid(start, line.indexOf(u'\'', start) - start);
        const QString stem = outputTemplate.left(outputTemplate.size() - QStringLiteral(".%(ext)s").size());
        for (const QString& ext : files) {
            QFile f(stem + u'.' + ext);
            if (f.open(QIODevice::WriteOnly)) f.write(content);
        }
        if (onLine) onLine(u"[download]  45.3% of 10.00MiB"_s, false);
        CommandResult result;
        // Cancellation outranks the configured exit code. The token may be null, as in the date
        // test, so it is checked before use.
        result.exitCode = cancel && cancel->isCancelled() ? 130 : exitCode;
        // Present in each run, so the code under test has to tell progress text from a printed
        // path. It is also the only text available for a message when standard error is empty.
        result.output = u"[download] 100% of 5KiB\n"_s;
        // The marker "<template:" is 10 characters long and chopped(1) drops the closing bracket,
        // so "<template:m4a>" yields "m4a" and the stem plus ".m4a" is printed.
        if (printed.startsWith(u"<template:"_s)) result.output += stem + u'.' + printed.mid(10).chopped(1) + u'\n';
        else if (!printed.isEmpty()) result.output += printed + u'\n';
        result.error = standardError;
        return result;
    }
};

class VideoURLDownloadJobTest : public ::testing::Test {
protected:
    MediaOptimizationJobResult download(FakeYtDlp& fake, const QString& name, Kind kind = Kind::video, F format = F::mp4,
                                        bool preserveDates = true, std::optional<qint64> estimate = std::nullopt) {
        VideoURLDownloadRequest request;
        request.job.id = u"J1"_s;
        request.job.sourceURL = u"https://example.com/watch"_s;
        request.job.outputBaseName = name;
        request.job.estimatedBytes = estimate;
        request.outputFolder = dir.path();
        request.ytDlpPath = u"/usr/bin/yt-dlp"_s;
        request.ffmpegPath = u"/usr/bin/ffmpeg"_s;
        request.kind = kind;
        request.targetFormat = format;
        request.preserveFileDates = preserveDates;
        // Passed by reference so that lastLine is written into the caller's object; a copy would
        // take the command text with it.
        return downloadVideoURLJob(request, std::ref(fake), {}, CancellationToken::create());
    }
    // Hidden files are listed too, so a leftover dot file would show up in the comparison.
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QTemporaryDir dir;
};

TEST_F(VideoURLDownloadJobTest, TheFileYtDlpPrintedIsTheResult) {
    FakeYtDlp fake;
    fake.files = {u"m4a"_s};
    fake.printed = u"<template:m4a>"_s;
    // The name carries .mp3, the target is aac and the file written is m4a. The typed ending is
    // dropped and the result follows the path that was printed, giving "My song.m4a".
    const MediaOptimizationJobResult r = download(fake, u"My song.mp3"_s, Kind::audio, F::aac, true, 9000);
    ASSERT_TRUE(r.success) << r.errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(r.outputPath, dir.filePath(u"My song.m4a"_s));
    EXPECT_EQ(r.inputPath, u"https://example.com/watch"_s);
    EXPECT_EQ(r.assetType, MediaAssetType::audio);
    EXPECT_EQ(r.operationMode, MediaOperationMode::convert);
    EXPECT_EQ(r.targetFormat, F::aac);
    EXPECT_EQ(r.optimizedBytes, 5000);
    EXPECT_EQ(r.originalBytes, 9000);  // the larger estimate
    EXPECT_TRUE(fake.lastLine.contains(u"-o '"_s + dir.path() + u"/My song.%(ext)s'"_s));
}

TEST_F(VideoURLDownloadJobTest, EmptyNamesAndTakenNames) {
    FakeYtDlp fake;
    fake.files = {u"mp4"_s};
    fake.printed = u"<template:mp4>"_s;
    EXPECT_EQ(download(fake, u"   "_s).outputPath, dir.filePath(u"video.mp4"_s));
    // The file from the call above is still in the folder, so the default name gets the suffix _2.
    // The audio call below starts from a different default and needs none.
    EXPECT_EQ(download(fake, QString()).outputPath, dir.filePath(u"video_2.mp4"_s));
    fake.files = {u"mp3"_s};
    fake.printed = u"<template:mp3>"_s;
    EXPECT_EQ(download(fake, QString(), Kind::audio, F::mp3).outputPath, dir.filePath(u"audio.mp3"_s));
}

struct FailureCase {
    const char* name;
    int exitCode;
    QStringList files;
    QString printed;
    QString standardError;
    QString expectedMessageStart;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class VideoURLDownloadFailureTest : public VideoURLDownloadJobTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VideoURLDownloadFailureTest, FailsAndLeavesNothingOfItsOwn) {
    // Shares the "clip." stem with the download, so a search by stem alone could return it and a
    // cleanup by stem alone could delete it.
    touch(dir.filePath(u"clip.old.mkv"_s), "old", QDateTime::currentDateTime().addDays(-3));
    FakeYtDlp fake;
    fake.exitCode = GetParam().exitCode;
    fake.files = GetParam().files;
    fake.printed = GetParam().printed;
    fake.standardError = GetParam().standardError;
    const MediaOptimizationJobResult r = download(fake, u"clip"_s);
    EXPECT_FALSE(r.success);
    ASSERT_TRUE(r.errorMessage);
    EXPECT_TRUE(r.errorMessage->startsWith(GetParam().expectedMessageStart)) << r.errorMessage->toStdString();
    EXPECT_EQ(r.optimizedBytes, 0);
    // The unrelated older file stays; the download's partial files are gone.
    EXPECT_EQ(names(), QStringList{u"clip.old.mkv"_s});
}

// Standard error supplies the message when there is any, otherwise the output does. A path outside
// the folder is refused even though clip.mp4 was written, and that file is removed. In the last
// case the printed path is the old file, which exists but was not made by this run.
INSTANTIATE_TEST_SUITE_P(
    Failures, VideoURLDownloadFailureTest,
    ::testing::Values(
        FailureCase{"ToolError", 1, {u"mp4.part"_s}, QString(), u"ERROR: Unsupported URL"_s, u"ERROR: Unsupported URL"_s},
        FailureCase{"ExitZeroButNoFile", 0, {}, QString(), QString(), u"[download] 100%"_s},
        FailureCase{"PrintedPathOutsideTheFolder", 0, {u"mp4"_s}, u"/etc/hostname"_s, u"warn"_s, u"warn"_s},
        FailureCase{"PrintedAnOlderFile", 0, {u"f137.mp4.part"_s}, u"<template:old.mkv>"_s, QString(), u"[download]"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoURLDownloadJobTest, FileDatesFollowTheSwitch) {
    FakeYtDlp fake;
    fake.files = {u"mp4"_s};
    fake.printed = u"<template:mp4>"_s;
    const QDateTime server = QDateTime::currentDateTime().addDays(-30);
    // The stand-in writes the file "now"; give it the server's date as yt-dlp would.
    const auto withServerDate = [&](const QString& line, const LineHandler& onLine, const CancellationTokenPtr& cancel) {
        CommandResult r = fake(line, onLine, cancel);
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            // ReadWrite keeps the content, whereas WriteOnly would truncate the file. It has to be
            // open for its date to be set.
            if (f.open(QIODevice::ReadWrite)) f.setFileTime(server, QFileDevice::FileModificationTime);
        }
        return r;
    };
    VideoURLDownloadRequest request;
    request.job.sourceURL = u"https://example.com/a"_s;
    request.job.outputBaseName = u"kept"_s;
    request.outputFolder = dir.path();
    request.preserveFileDates = true;
    const MediaOptimizationJobResult kept = downloadVideoURLJob(request, withServerDate, {}, {});
    ASSERT_TRUE(kept.success);
    // A few seconds of slack cover file systems that round their times.
    EXPECT_LT(std::abs(QFileInfo(kept.outputPath).lastModified().secsTo(server)), 5);
    EXPECT_TRUE(fake.lastLine.contains(u" --mtime "_s));
    request.job.outputBaseName = u"now"_s;
    request.preserveFileDates = false;
    // The wrapper has just put the 30 day old date on this file too, so a recent date can only
    // come from the downloader resetting it after the command ended.
    const MediaOptimizationJobResult now = downloadVideoURLJob(request, withServerDate, {}, {});
    ASSERT_TRUE(now.success);
    EXPECT_LT(std::abs(QFileInfo(now.outputPath).lastModified().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_TRUE(fake.lastLine.contains(u" --no-mtime "_s));
}

}  // namespace
