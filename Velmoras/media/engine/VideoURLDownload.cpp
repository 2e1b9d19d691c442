/*
 * Runs one yt-dlp download and turns what it leaves on disk into a job result.
 * downloadVideoURLJob() reserves an output name, lists the files that already carry its stem, runs
 * the command, and accepts only a printed path that lies in the output folder and was not in that
 * list. The same list decides what the cleanup may delete, so it must be taken before the command
 * starts. The runner is passed in, which keeps building the command and judging its result apart
 * from how it is executed.
 */
#include "Velmoras/media/engine/VideoURLDownload.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/media/engine/MediaOutputReservations.h"
#include "Velmoras/media/engine/MediaVideoURLText.h"
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The names in the folder that begin, in any letter case, with "<stem>.".
QSet<QString> namesWithStem(const QString& folder, const QString& stem) {
    // The dot is part of the prefix: the stem "clip" matches "Clip.mp4" and "clip.mp4.part", but
    // not "clip2.mp4". Hidden and System bring in dot files and broken links as well.
    QSet<QString> names;
    const QString prefix = stem.toLower() + u'.';
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries)
        if (name.toLower().startsWith(prefix)) names.insert(name);
    return names;
}

// Both paths are resolved first, so a link or ".." leading out of the folder does not count as
// inside; a path that does not exist resolves to nothing and gives false. The added slash keeps
// "/a/Movies2/x" out of "/a/Movies".
bool isInside(const QString& path, const QString& folder) {
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return !canonicalFolder.isEmpty() && !canonicalPath.isEmpty() && canonicalPath.startsWith(canonicalFolder + u'/');
}

}  // namespace

QString videoURLOutputFolder(MediaVideoURLOutputKind kind, const QString& platformFolder, const QString& home) {
    QString folder = platformFolder;
    if (folder.trimmed().isEmpty())
        folder = home + (kind == MediaVideoURLOutputKind::audio ? u"/Music"_s : u"/Movies"_s);
    return normalizedUserPath(folder);
}

QString videoURLTargetExtension(MediaVideoURLOutputKind kind, MediaOptimizationTargetFormat format) {
    if (format == MediaOptimizationTargetFormat::keepOriginal)
        return kind == MediaVideoURLOutputKind::audio ? u"mp3"_s : u"mp4"_s;
    return rawValue(format).toLower();
}

std::optional<QString> findDownloadedVideoURLFile(const QString& expectedPath, const QString& folder, const QString& baseName) {
    // exists() follows links and is false for a broken one, hence the second test.
    if (QFileInfo(expectedPath).exists() || QFileInfo(expectedPath).isSymLink()) return expectedPath;
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) return std::nullopt;
    std::optional<QString> newest;
    QDateTime newestDate;
    for (const QString& name : namesWithStem(folder, baseName)) {
        const QString path = folder + u'/' + name;
        const QFileInfo info(path);
        if (!info.exists()) continue;
        // A file without a valid date counts as 1970, so it loses to later ones but is still found
        // when it is alone. On equal dates the first one met stays, and the set has no fixed
        // order.
        const QDateTime date = info.lastModified().isValid() ? info.lastModified() : QDateTime::fromMSecsSinceEpoch(0);
        if (!newest || date > newestDate) {
            newest = path;
            newestDate = date;
        }
    }
    return newest;
}

QString videoURLDownloadCommand(const VideoURLDownloadRequest& request, const QString& outputTemplate) {
    const QString extension = videoURLTargetExtension(request.kind, request.targetFormat);
    // The words are joined into one shell line, so paths and the link are quoted. Since --print
    // makes yt-dlp quiet, --progress is needed to keep the progress coming, and --newline gives
    // each update a line of its own for the line handler.
    QStringList words{shellQuoted(request.ytDlpPath), u"--ignore-config"_s, u"--newline"_s, u"--progress"_s,
                      u"--no-playlist"_s, u"--no-warnings"_s, u"--restrict-filenames"_s,
                      u"--ffmpeg-location "_s + shellQuoted(QFileInfo(request.ffmpegPath).path()),
                      u"-o "_s + shellQuoted(outputTemplate)};
    words << videoURLSiteArguments(request.job.sourceURL);
    if (request.kind == MediaVideoURLOutputKind::audio) {
        // yt-dlp names this format by its codec: "vorbis" is what yields an .ogg file.
        const QString codec = extension == u"ogg"_s ? u"vorbis"_s : extension;
        words << u"-x"_s << u"--audio-format "_s + codec << u"--audio-quality 0"_s;
    } else {
        // The first option sets the container when separate picture and sound streams are merged;
        // the second converts a download that arrived in another format.
        words << u"--merge-output-format "_s + extension << u"--recode-video "_s + extension;
    }
    words << (request.preserveFileDates ? u"--mtime"_s : u"--no-mtime"_s);
    // The after_move stage gives the path after all conversion and moving. A plain --print would
    // also make yt-dlp only simulate the download. printedVideoURLFile() picks this line out of
    // the output.
    words << u"--print after_move:filepath"_s << u"--"_s << shellQuoted(request.job.sourceURL);
    return words.join(u' ');
}

VideoURLCommandRunner standardVideoURLCommandRunner() {
    return [](const QString& line, const LineHandler& onLine, const CancellationTokenPtr& cancel) {
        const ShellRun run = ShellExecutor::shared().runCommand(line, onLine);
        // The action holds its own copy of the run. It is taken off the token once the run has
        // ended, so a later cancel does not reach a finished run.
        if (cancel) cancel->setCancelAction([run] { run.cancel(); });
        const CommandResult result = run.waitForResult();
        if (cancel) cancel->clearCancelAction();
        return result;
    };
}

std::optional<QString> printedVideoURLFile(const QString& output, const QString& folder) {
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    // Searched from the end because the path is printed after the progress lines. Only absolute
    // paths count; a relative one would be looked up in this process's working directory.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (!line.startsWith(u'/')) continue;
        const QFileInfo info(line);
        if (info.isFile() && isInside(line, folder)) return QDir::cleanPath(line);
    }
    return std::nullopt;
}

MediaOptimizationJobResult downloadVideoURLJob(const VideoURLDownloadRequest& request, const VideoURLCommandRunner& run,
                                               const LineHandler& onLine, const CancellationTokenPtr& cancel) {
    const QDateTime started = QDateTime::currentDateTimeUtc();
    const bool audio = request.kind == MediaVideoURLOutputKind::audio;
    QString baseName = sanitizedVideoURLOutputName(request.job.outputBaseName);
    // Sanitising can leave nothing of the name, and an empty stem would give a file name that
    // starts with the dot.
    if (baseName.isEmpty()) baseName = audio ? u"audio"_s : u"video"_s;
    const QString extension = videoURLTargetExtension(request.kind, request.targetFormat);
    MediaOutputReservations& reservations = MediaOutputReservations::shared();
    const QString expected = reservations.reserve(request.outputFolder + u'/' + baseName, extension);
    // Taken from the reserved path, not from baseName, so the template follows the name actually
    // given out. Only the last extension is cut: "a.b.mp4" gives "a.b".
    const QString stem = QFileInfo(expected).completeBaseName();
    const QString outputTemplate = request.outputFolder + u'/' + stem + u".%(ext)s"_s;
    // What was there before: only what this download adds is its own.
    const QSet<QString> before = namesWithStem(request.outputFolder, stem);

    CommandResult result;
    // A token cancelled beforehand starts no process, but the steps below still run, so the
    // reservation is released and a failed result returned.
    if (cancel && cancel->isCancelled())
        result = CommandResult{1, QString(), u"Cancelled"_s};
    else
        result = run(videoURLDownloadCommand(request, outputTemplate), onLine, cancel);
    // Read once: a cancel that comes after this point no longer changes the outcome.
    const bool stopped = cancel && cancel->isCancelled();

    std::optional<QString> produced = printedVideoURLFile(result.output, request.outputFolder);
    // A file that was there before is not this download's, even if yt-dlp names it: the job then
    // counts as failed and the file stays.
    if (produced && before.contains(QFileInfo(*produced).fileName())) produced.reset();
    const bool success = result.exitCode == 0 && produced.has_value() && !stopped;

    // A failed or stopped download leaves no partial file behind; a finished one, no working file.
    const FileRemover remover(FileRemoverOptions{{request.outputFolder}, false, {}});
    for (const QString& name : namesWithStem(request.outputFolder, stem)) {
        if (before.contains(name)) continue;
        const QString path = request.outputFolder + u'/' + name;
        // Compares plain text, so outputFolder must be absolute and without a trailing or double
        // slash; otherwise the finished file would not match its cleaned path.
        if (success && path == *produced) continue;
        remover.removePermanently(RemovalItem{path});
    }
    // Comes after the cleanup: if the name were free earlier, another download could take the stem
    // and the loop would delete its new files.
    reservations.release(expected);

    // After a failure this is the reserved path, which names where the file would have gone.
    const QString outputPath = success ? *produced : expected;
    const qint64 size = success ? std::max<qint64>(QFileInfo(outputPath).size(), 0) : 0;
    if (success && !request.preserveFileDates) {
        QFile file(outputPath);
        if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    }
    MediaOptimizationJobResult out;
    out.id = QUuid::createUuid();
    out.inputPath = request.job.sourceURL;
    out.outputPath = outputPath;
    out.assetType = audio ? MediaAssetType::audio : MediaAssetType::video;
    // The original size is not below the final one: an estimate of 50 MB with a file of 40 MB
    // gives 50 and 40, an estimate of 30 MB gives 40 and 40.
    out.originalBytes = std::max(size, request.job.estimatedBytes.value_or(0));
    out.optimizedBytes = size;
    out.operationMode = MediaOperationMode::convert;
    out.preset = request.preset;
    out.targetFormat = request.targetFormat;
    out.startedAt = started;
    out.finishedAt = QDateTime::currentDateTimeUtc();
    out.success = success;
    if (!success) {
        // The error stream goes first; ordinary output serves only when it is blank.
        QString message = !result.error.trimmed().isEmpty() ? result.error : result.output;
        if (message.trimmed().isEmpty()) message = u"yt-dlp wrote no file."_s;
        out.errorMessage = message;
    }
    return out;
}

}  // namespace velmoras
