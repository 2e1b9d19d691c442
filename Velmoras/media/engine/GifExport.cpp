/*
 * Turns a stretch of a video into a GIF by running ffmpeg through a shell line. The draft's values
 * are first brought into range by fromDraft(), then gifFilterGraph() and gifExportCommandLine()
 * turn them into text. GifExporter::run() reserves the output name, records and creates a partial
 * file, runs the command, and moves the result into place. The reservation is released on each way
 * out, and failures come back as a message in the result.
 */
#include "Velmoras/media/engine/GifExport.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/MediaOutputReservations.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/MediaToolOutputParsing.h"
#include "Velmoras/media/engine/StudioOutputFiles.h"
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

double GifExportSettings::clipLength() const { return std::max(0.15, clipEnd - clipStart); }

// A 10 s clip at speed 2 gives 5 s of output, so position 2.5 is reported as 0.5. The limits keep
// the value off both 0 and 1 while ffmpeg is still running.
double GifExportSettings::progressFraction(double outputSeconds) const {
    // ffmpeg reports positions of the sped-up output: the clip lasts length / speed there.
    const double outputLength = std::max(clipLength() / std::max(speed, 0.25), 0.01);
    return std::clamp(outputSeconds / outputLength, 0.04, 0.96);
}

// An In point that is negative or not a number becomes 0. An Out point that is not a number, or
// lies less than 0.15 s after In, is moved to In + 0.15: In 10 and Out 5 give 10 to 10.15. An
// infinite In or Out yields no settings.
std::optional<GifExportSettings> GifExportSettings::fromDraft(const MediaGIFDraft& draft) {
    GifExportSettings s;
    s.clipStart = (std::isnan(draft.inPointSeconds) || draft.inPointSeconds < 0) ? 0.0 : draft.inPointSeconds;
    const double minimumEnd = s.clipStart + 0.15;
    s.clipEnd = draft.outPointSeconds >= minimumEnd ? draft.outPointSeconds : minimumEnd;
    if (!(s.clipEnd > s.clipStart) || !std::isfinite(s.clipStart) || !std::isfinite(s.clipEnd)) return std::nullopt;
    s.fps = int(std::clamp<qint64>(draft.fps, 5, 30));
    // Clearing the lowest bit makes the width even, so 721 becomes 720. Both limits are even, so
    // the result stays in range.
    s.width = int(std::clamp<qint64>(draft.targetWidth, 160, 1920)) & ~1;
    // std::clamp would pass a NaN through and into the filter text, so it is caught beforehand.
    s.speed = std::isnan(draft.speed) ? 0.25 : std::clamp(draft.speed, 0.25, 4.0);
    s.loopCount = draft.loop ? 0 : -1;
    // Palette size and dither move together, from 96 colours with an ordered pattern up to 256,
    // the most a GIF colour table holds, with error diffusion.
    switch (draft.qualityPreset) {
        case MediaGIFQualityPreset::light:
            s.paletteSize = 96;
            s.dither = u"bayer:bayer_scale=5"_s;
            break;
        case MediaGIFQualityPreset::balanced:
            s.paletteSize = 144;
            s.dither = u"sierra2_4a"_s;
            break;
        case MediaGIFQualityPreset::quality:
            s.paletteSize = 256;
            s.dither = u"floyd_steinberg"_s;
            break;
    }
    return s;
}

// With 15 fps, width 720, speed 1 and the balanced preset the graph reads
// fps=15,scale=720:-1:flags=lanczos,setpts=PTS/1.000,split[a][b];[a]palettegen=max_colors=144:stats_mode=diff[p];[b][p]paletteuse=dither=sierra2_4a.
// The -1 lets the height follow the aspect ratio, and split is needed because the frames are used
// twice.
QString gifFilterGraph(const GifExportSettings& s) {
    const QStringList filters{
        u"fps="_s + QString::number(s.fps),
        u"scale="_s + QString::number(s.width) + u":-1:flags=lanczos"_s,
        u"setpts=PTS/"_s + QString::number(s.speed, 'f', 3),
        u"split[a][b]"_s,
        u"[a]palettegen=max_colors="_s + QString::number(s.paletteSize) + u":stats_mode=diff[p]"_s,
        u"[b][p]paletteuse=dither="_s + s.dither,
    };
    QString graph = filters.join(u',');
    // A comma joins filters within one chain and a semicolon separates chains. The two filters
    // that begin with an input label start new chains, so the comma before each is replaced.
    graph.replace(u",[a]"_s, u";[a]"_s);
    graph.replace(u",[b]"_s, u";[b]"_s);
    return graph;
}

// Both -ss and -to stand before -i, so they are positions on the source's own timeline and the
// speed change does not shift them. The -y is required because run() has already created the
// output file, which ffmpeg would otherwise not overwrite unasked.
QString gifExportCommandLine(const QString& ffmpeg, const QString& source, const GifExportSettings& s,
                             const QString& output) {
    // ffmpeg's own status lines end in a bare carriage return and reach a line reader only at the
    // end; its progress report ("out_time=...", one key a line) arrives while it runs.
    return QStringList{shellQuoted(ffmpeg),
                       u"-y"_s,
                       u"-progress"_s,
                       u"pipe:1"_s,
                       u"-ss"_s,
                       QString::number(s.clipStart, 'f', 3),
                       u"-to"_s,
                       QString::number(s.clipEnd, 'f', 3),
                       u"-i"_s,
                       shellQuoted(source),
                       u"-vf"_s,
                       shellQuoted(gifFilterGraph(s)),
                       u"-loop"_s,
                       QString::number(s.loopCount),
                       shellQuoted(output)}
        .join(u' ');
}

// Only the last suffix is dropped from the source name: "a.b.mov" gives "a.b-gif". A typed name of
// blanks counts as none.
QString gifOutputStem(const MediaGIFDraft& draft, const QString& source) {
    QString stem = draft.outputBaseName.trimmed();
    if (stem.isEmpty()) stem = QFileInfo(source).completeBaseName() + u"-gif"_s;
    return sanitizedMediaOutputBaseName(stem);
}

QString gifProgressDetail(const QString& line) {
    QString detail = line;
    detail.remove(u"[download]"_s);
    detail.remove(u"[ffmpeg]"_s);
    detail = detail.trimmed();
    // A line of 96 characters stays whole; one of 97 is cut to 92 plus the ellipsis.
    if (detail.size() > 96) detail = detail.left(92) + u"\u2026"_s;
    return detail;
}

// A null reservations pointer selects the shared instance. A pointer passed in is not owned and
// must outlive the exporter.
GifExporter::GifExporter(CommandRunner runCommand, MediaOutputReservations* reservations,
                         std::shared_ptr<MediaPlacementJournal> placements)
    : runCommand_(std::move(runCommand)),
      reservations_(reservations ? reservations : &MediaOutputReservations::shared()),
      placements_(std::move(placements)) {}

// The runner blocks its thread until the process ends. The cancel action is cleared afterwards, so
// a later cancel does not reach a finished run.
GifExporter::CommandRunner GifExporter::standardRunner() {
    return [](const QString& line, const LineHandler& onLine, const CancellationTokenPtr& cancel) {
        const ShellRun run = ShellExecutor::shared().runCommand(line, [onLine](const QString& text, bool) { onLine(text); });
        if (cancel) cancel->setCancelAction([run] { run.cancel(); });
        const CommandResult result = run.waitForResult();
        if (cancel) cancel->clearCancelAction();
        return result;
    };
}

// Blocks until the command has ended, and onProgress is called from within the runner's line
// handler.
MediaOptimizationJobResult GifExporter::run(
    const Request& request, const CancellationTokenPtr& cancel,
    const std::function<void(const QString& detail, std::optional<double> fraction)>& onProgress) const {
    MediaOptimizationJobResult result;
    result.id = QUuid::createUuid();
    result.inputPath = request.sourcePath;
    result.assetType = MediaAssetType::video;
    result.operationMode = MediaOperationMode::convert;
    result.preset = request.preset;
    result.targetFormat = MediaOptimizationTargetFormat::gif;
    result.startedAt = QDateTime::currentDateTimeUtc();
    const QFileInfo source(request.sourcePath);
    result.originalBytes = source.exists() ? std::max<qint64>(0, source.size()) : 0;

    const std::optional<GifExportSettings> settings = GifExportSettings::fromDraft(request.draft);
    const QString stem = gifOutputStem(request.draft, request.sourcePath);
    // The name is reserved before the settings are checked, so a refused range still reports an
    // output path. From here each return must release it.
    const QString output = reservations_->reserve(QDir(request.outputFolder).filePath(stem), u"gif"_s);
    result.outputPath = output;
    if (!settings) {
        reservations_->release(output);
        result.finishedAt = QDateTime::currentDateTimeUtc();
        result.errorMessage = u"Invalid In/Out range."_s;
        return result;
    }
    const GifExportSettings s = *settings;
    // Serves the failures before ffmpeg starts, when only the reservation has to be undone.
    const auto failWith = [&](const QString& message) {
        reservations_->release(output);
        result.finishedAt = QDateTime::currentDateTimeUtc();
        result.errorMessage = message;
        return result;
    };
    // ffmpeg writes beside the final name; the partial is made here first, so a refused folder is
    // known by its own reason before ffmpeg starts.
    const QString partial = StudioOutputFiles::partialPathOf(output);
    // The record comes before the file, so there is no moment at which a crash could leave an
    // unrecorded partial. It lives until the function returns.
    const MediaPartialRecord record(placements_.get(), partial);
    if (!record.recorded()) return failWith(StudioOutputFiles::cannotWriteText(output, EIO));
    if (const int code = StudioOutputFiles::createPartialFile(partial)) return failWith(StudioOutputFiles::cannotWriteText(output, code));
    const QString line = gifExportCommandLine(request.ffmpegPath, request.sourcePath, s, partial);
    const CommandResult command = runCommand_(
        line,
        [&](const QString& text) {
            const QString trimmed = text.trimmed();
            if (trimmed.isEmpty() || !onProgress) return;
            // Of the progress report's keys only the position is shown.
            static const QRegularExpression reportKey(u"^[a-z_0-9]+=\\S*$"_s);
            // Lines such as "frame=12" are dropped. "out_time_us=" is dropped too, since the
            // prefix test includes the equals sign. Log text with spaces around its words does not
            // match the pattern and is passed on.
            if (reportKey.match(trimmed).hasMatch() && !trimmed.startsWith(u"out_time="_s)) return;
            std::optional<double> fraction;
            if (const std::optional<double> seconds = ffmpegProgressSeconds(trimmed)) fraction = s.progressFraction(*seconds);
            onProgress(gifProgressDetail(trimmed), fraction);
        },
        cancel);
    // The partial already existed, empty, before ffmpeg started, so its presence proves nothing
    // and the size has to be checked.
    const QFileInfo gif(partial);
    // ffmpeg exits with 0 and an empty file when the clip starts past the video's end.
    const bool written = command.exitCode == 0 && gif.isFile() && !gif.isSymLink() && gif.size() > 0;
    const qint64 bytes = written ? gif.size() : 0;
    int placed = 0;
    if (written) placed = StudioOutputFiles::place(partial, output, false);
    // The partial is removed both when ffmpeg failed and when the move failed. The name is
    // released only after the move, so another export using the same reservations cannot take it
    // in between.
    if (!written || placed != 0) QFile::remove(partial);
    reservations_->release(output);
    result.finishedAt = QDateTime::currentDateTimeUtc();
    result.success = written && placed == 0;
    // The most specific reason wins: a failed move, then a write fault recognised in ffmpeg's
    // text, then that text itself.
    if (result.success) {
        result.optimizedBytes = bytes;
    } else if (placed != 0) {
        result.errorMessage = StudioOutputFiles::cannotWriteText(output, placed);
    } else if (const std::optional<int> fault = StudioOutputFiles::writeFaultInToolOutput(command.error + u'\n' + command.output)) {
        result.errorMessage = StudioOutputFiles::cannotWriteText(output, *fault);
    } else {
        // Standard error is preferred, with standard output standing in when it is blank.
        QString error = command.error.trimmed().isEmpty() ? command.output : command.error;
        if (error.trimmed().isEmpty() && command.exitCode == 0) error = u"ffmpeg wrote no image."_s;
        result.errorMessage = error;
    }
    return result;
}

}  // namespace velmoras
