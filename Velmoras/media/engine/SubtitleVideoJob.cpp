/*
 * Burns cues into a video's picture, adds a subtitle file as a separate track, or renders one
 * preview frame, by running ffprobe and ffmpeg through the runner held in the setup. The two
 * exports share a path: refuse the source as output, probe it, record and create a partial file,
 * let ffmpeg fill it, then move it to the final name. Once ffmpeg has run, a failure removes the
 * partial file. They return a message for the user, or nullopt on success. Burn-in and preview
 * draw from the same kind of ASS script, so the preview shows the export's line breaks and box.
 */
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/SubtitleVideoJob.h"

#include "Velmoras/media/engine/StudioOutputFiles.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/MediaToolOutputParsing.h"
#include "Velmoras/platform/TextWidths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

SubtitleVideoJob::SubtitleVideoJob(Setup setup) : setup_(std::move(setup)) {}

QString SubtitleVideoJob::text(const char* french, const char* english) const {
    // The literals contain accented letters as UTF-8 bytes, so they are decoded as such.
    return QString::fromUtf8(setup_.french ? french : english);
}

SubtitleVideoJob::ProgramRunner SubtitleVideoJob::standardRunner() {
    // The returned function blocks until the program ends. Both the line callback and the token
    // may be empty, as they are when probing.
    return [](const QString& program, const QStringList& arguments, const std::function<void(const QString&)>& onLine,
              const CancellationTokenPtr& cancel) {
        const ShellRun run = ShellExecutor::shared().runProcess(
            program, arguments, std::nullopt,
            [onLine](const QString& line, bool) {
                if (onLine) onLine(line);
            },
            u"ffmpeg"_s, true);
        // The action holds its own copy of the run, so another thread can stop the process while
        // this one waits below.
        if (cancel) cancel->setCancelAction([run] { run.cancel(); });
        const CommandResult result = run.waitForResult();
        // Once the process has ended, a later cancel must not reach this finished run.
        if (cancel) cancel->clearCancelAction();
        return result;
    };
}

std::optional<SubtitleVideoFacts> SubtitleVideoJob::parseProbe(const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject()) return std::nullopt;
    SubtitleVideoFacts facts;
    // ffprobe writes the duration as a JSON string. A missing or unreadable one becomes 0, which
    // burnIn refuses and the preview treats as the start of the clip.
    facts.duration = doc.object().value(u"format"_s).toObject().value(u"duration"_s).toString().toDouble();
    for (const QJsonValue& value : doc.object().value(u"streams"_s).toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(u"codec_type"_s).toString();
        // Counted before the lines that skip streams, so subtitles after the chosen video stream
        // count too. The total becomes the index of an embedded track.
        if (type == u"subtitle"_s) ++facts.subtitleStreams;
        if (type != u"video"_s || facts.hasVideo) continue;
        // Cover art appears as a video stream; taking it would give the picture's size in place of
        // the film's.
        if (stream.value(u"disposition"_s).toObject().value(u"attached_pic"_s).toInt() == 1) continue;
        facts.hasVideo = true;
        facts.width = stream.value(u"width"_s).toInt();
        facts.height = stream.value(u"height"_s).toInt();
        // The rotation may be a text tag or a number in the side data, and the side data wins. A
        // 1920 by 1080 stream turned by -90 is reported as 1080 by 1920; a half turn changes
        // nothing.
        double rotation = stream.value(u"tags"_s).toObject().value(u"rotate"_s).toString().toDouble();
        for (const QJsonValue& side : stream.value(u"side_data_list"_s).toArray())
            if (side.toObject().contains(u"rotation"_s)) rotation = side.toObject().value(u"rotation"_s).toDouble();
        // ffmpeg turns the frames upright, so a quarter turn swaps the sides the filter sees.
        if (std::lround(std::abs(rotation)) % 180 == 90) std::swap(facts.width, facts.height);
    }
    return facts;
}

std::optional<SubtitleVideoFacts> SubtitleVideoJob::probe(const QString& video) const {
    // The "file:" prefix makes a name with a colon or a leading dash count as a path. The
    // whitelist keeps a playlist-like input from opening network addresses.
    const CommandResult result = setup_.run(setup_.ffprobe,
                                            {u"-v"_s, u"error"_s, u"-protocol_whitelist"_s, u"file"_s, u"-print_format"_s,
                                             u"json"_s, u"-show_format"_s, u"-show_streams"_s, u"file:"_s + video},
                                            {}, {});
    if (result.exitCode != 0) return std::nullopt;
    return parseProbe(result.output.toUtf8());
}

QString SubtitleVideoJob::subtitleDemuxer(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"srt"_s) return u"srt"_s;
    if (ext == u"vtt"_s) return u"webvtt"_s;
    if (ext == u"ass"_s || ext == u"ssa"_s) return u"ass"_s;
    // Empty means no demuxer is forced, and ffmpeg detects the format itself.
    return {};
}

QStringList SubtitleVideoJob::burnInArguments(const QString& video, const QString& assFile, const QString& partialOutput,
                                              const SubtitleOutputContainer& container) {
    // Takes the first video stream and the audio; the question mark lets a silent video pass. The
    // pipe protocol is allowed for the progress output, and "-y" is needed because the partial
    // file already exists when ffmpeg starts.
    QStringList args{u"-hide_banner"_s, u"-y"_s, u"-protocol_whitelist"_s, u"file,pipe"_s, u"-i"_s, u"file:"_s + video,
                     u"-map"_s, u"0:v:0"_s, u"-map"_s, u"0:a?"_s, u"-vf"_s, u"ass="_s + ffmpegFilterArgument(assFile)};
    args << container.videoCodecArguments << container.audioCodecArguments;
    // Puts the index at the front of the file, so playback can begin before the whole file has
    // been loaded.
    if (container.muxer == u"mp4"_s || container.muxer == u"mov"_s) args << u"-movflags"_s << u"+faststart"_s;
    // Progress arrives as key=value lines on standard output, where burnIn reads them. The muxer
    // is named outright, so the format does not depend on the partial file's name.
    args << u"-progress"_s << u"pipe:1"_s << u"-nostats"_s << u"-stats_period"_s << u"0.3"_s << u"-f"_s << container.muxer
         << u"file:"_s + partialOutput;
    return args;
}

QStringList SubtitleVideoJob::softArguments(const QString& video, const QString& subtitles, const QString& partialOutput,
                                            const SubtitleOutputContainer& container, int existingSubtitleStreams,
                                            const QString& language, bool defaultTrack) {
    QStringList args{u"-hide_banner"_s, u"-y"_s, u"-protocol_whitelist"_s, u"file,pipe"_s, u"-i"_s, u"file:"_s + video};
    const QString demuxer = subtitleDemuxer(subtitles);
    // Must stand before the second input, since ffmpeg applies an input option to the next "-i"
    // only.
    if (!demuxer.isEmpty()) args << u"-f"_s << demuxer;
    args << u"-i"_s << u"file:"_s + subtitles;
    // Every stream of the source stays; the new track comes after the source's own subtitles.
    const QString index = QString::number(existingSubtitleStreams);
    // The general copy comes first and the new track's codec after it, because the last matching
    // option wins. With two subtitle streams in the source, those are 0 and 1 and are copied,
    // while "-c:s:2" converts the added one.
    args << u"-map"_s << u"0"_s << u"-map"_s << u"1:0"_s << u"-c"_s << u"copy"_s << u"-c:s:"_s + index
         << container.softSubtitleCodec;
    if (defaultTrack) args << u"-disposition:s:"_s + index << u"default+forced"_s;
    args << u"-metadata:s:s:"_s + index << u"language="_s + language << u"-f"_s << container.muxer << u"file:"_s + partialOutput;
    return args;
}

std::optional<QString> SubtitleVideoJob::checkOutput(const QString& video, const QString& output) const {
    // Canonical paths resolve symbolic links, so a link to the source is recognised as the source.
    const QString source = QFileInfo(video).canonicalFilePath();
    const QFileInfo out(output);
    // A file that does not exist yet has no canonical path, so its folder is resolved and the name
    // added.
    const QString target = out.exists() ? out.canonicalFilePath() : QFileInfo(out.absolutePath()).canonicalFilePath() + u'/' + out.fileName();
    // Letter case is ignored because some file systems treat "Clip.mp4" and "clip.mp4" as one
    // file. On others this also refuses a name that differs only in case.
    if (!source.isEmpty() && source.compare(target, Qt::CaseInsensitive) == 0)
        return text("La sortie ne peut pas remplacer la vidéo source.", "The output cannot replace the source video.");
    return std::nullopt;
}

// Lines are cut with the widths of the face libass draws them in.
double SubtitleVideoJob::faceTextWidth(const QString& fontName, const QString& line, double fontSize) {
    // The estimate serves when no width can be measured for this face, so wrapping still gets a
    // number.
    if (const std::optional<double> width = textLineWidth(fontName, line, fontSize)) return *width;
    return estimatedSubtitleTextWidth(fontName, line, fontSize);
}

namespace {
// The partial file beside the output: the same folder, so the rename is atomic.
QString partialPathOf(const QString& output) { return StudioOutputFiles::partialPathOf(output); }

// The final name was free when the job chose it (or the user chose to replace what holds it): an
// old file there is replaced only now, in one step. 0, or the errno of the failure.
int placeOutput(const QString& partial, const QString& output) { return StudioOutputFiles::place(partial, output, true); }

// What ffmpeg's failure says: the file and the reason when it could not write, else its last line
// or `fallback`.
QString ffmpegFailure(const CommandResult& result, const QString& output, const QString& fallback) {
    // Both output streams are searched, and a write fault comes before the last line, which may
    // not name the real cause.
    if (const std::optional<int> fault = StudioOutputFiles::writeFaultInToolOutput(result.error + u'\n' + result.output))
        return StudioOutputFiles::cannotWriteText(output, *fault);
    const QString last = lastNonEmptyLine(result.error);
    return last.isEmpty() ? fallback : last;
}
}  // namespace

std::optional<QString> SubtitleVideoJob::burnIn(const QString& video, const QList<SubtitleCue>& cues, const QString& output,
                                                const MediaSubtitleStyle& style, const std::function<void(double)>& progress,
                                                const CancellationTokenPtr& cancel) const {
    // The checks run from cheap to costly, and all of them pass before anything is written. Each
    // failure gives its own message.
    if (cues.isEmpty()) return text("Aucun sous-titre à incruster.", "No subtitles to burn in.");
    if (const auto refused = checkOutput(video, output)) return refused;
    const std::optional<SubtitleVideoFacts> facts = probe(video);
    if (!facts) return text("Impossible de lire les pistes vidéo.", "Unable to read video tracks.");
    if (!facts->hasVideo) return text("Aucune piste vidéo trouvée.", "No video track found.");
    if (facts->width <= 0 || facts->height <= 0) return text("Impossible de lire la taille vidéo.", "Unable to read video size.");
    // Written as a negation so that NaN is refused too. The progress below divides by this
    // duration.
    if (!(facts->duration > 0)) return text("Impossible de lire la durée vidéo.", "Unable to read video duration.");

    // The folder and the script in it are deleted when this object goes out of scope, so it must
    // outlive the ffmpeg run.
    QTemporaryDir work(QDir::tempPath() + u"/velmoras-subtitles-XXXXXX"_s);  // 0700
    if (!work.isValid()) return text("Dossier temporaire indisponible.", "Temporary folder unavailable.");
    const QString assFile = work.filePath(u"captions.ass"_s);
    {
        // The script appears under its name only on commit, so this has to finish before ffmpeg is
        // started.
        QSaveFile file(assFile);
        // The size is the one after rotation, which is what the filter draws on; the unrotated
        // size would misplace the captions of a turned video.
        const QByteArray doc = assSubtitleDocument(cues, style, facts->width, facts->height, faceTextWidth).toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(doc) != doc.size() || !file.commit())
            return text("Écriture des sous-titres impossible.", "Could not write the subtitles.");
    }
    const SubtitleOutputContainer container = subtitleOutputContainer(QFileInfo(output).suffix());
    const QString partial = partialPathOf(output);
    // The record is made before the file exists and lives until the method returns, so it spans
    // both the encoding and the final move.
    const MediaPartialRecord record(setup_.placements.get(), partial);
    if (!record.recorded()) return text("Impossible d'écrire le fichier de sortie.", "Could not write the output file.");
    if (const int code = StudioOutputFiles::createPartialFile(partial)) return StudioOutputFiles::cannotWriteText(output, code);
    const double duration = facts->duration;
    const CommandResult result = setup_.run(
        setup_.ffmpeg, burnInArguments(video, assFile, partial, container),
        [&](const QString& line) {
            // The key with its equals sign is 12 characters long. In a 10 second video, 2500000
            // gives 2500000 / 10000000 = 0.25. Values that are not numbers, such as "N/A", are
            // skipped.
            if (!progress || !line.startsWith(u"out_time_us="_s)) return;
            bool ok = false;
            const double us = line.mid(12).toDouble(&ok);
            if (ok && us >= 0) progress(std::clamp(us / (duration * 1e6), 0.0, 1.0));
        },
        cancel);
    // Tested before the exit code, because a stopped ffmpeg would otherwise be reported as a
    // failed export.
    if (cancel && cancel->isCancelled()) {
        QFile::remove(partial);
        return text("Export annulé.", "Export cancelled.");
    }
    // The partial file was created before the run, so its existence proves nothing; it must also
    // have content.
    if (result.exitCode != 0 || QFileInfo(partial).size() <= 0) {
        QFile::remove(partial);
        return ffmpegFailure(result, output, text("Échec de l'export vidéo.", "Video export failed."));
    }
    if (const int code = placeOutput(partial, output)) {
        QFile::remove(partial);
        return StudioOutputFiles::cannotWriteText(output, code);
    }
    // Full progress is confirmed only now that the output is in place; ffmpeg's last report may
    // fall short of it.
    if (progress) progress(1.0);
    return std::nullopt;
}

double SubtitleVideoJob::previewFrameTime(double d) {
    // An infinite, NaN or unknown duration and a clip of up to one second use the first frame.
    // Longer ones use a point a fifth of the way in: 60 seconds gives 12.
    if (!std::isfinite(d) || d <= 1) return 0;
    return std::min(0.2 * d, std::max(d - 0.5, 0.5));
}

bool SubtitleVideoJob::renderPreview(const QString& video, const MediaSubtitleStyle& style, const QString& text,
                                     const QString& png, const CancellationTokenPtr& cancel) const {
    const std::optional<SubtitleVideoFacts> facts = probe(video);
    if (!facts || !facts->hasVideo || facts->width <= 0 || facts->height <= 0) return false;
    // Limits the longer side to 1280 and does not enlarge: 1920 by 1080 becomes 1280 by 720.
    const double scale = std::min(1.0, 1280.0 / double(std::max(facts->width, facts->height)));
    // Rounded to an even number, at least 2: a width of 853 at full scale becomes 2 * 427 = 854.
    const int width = std::max(2, int(std::lround(facts->width * scale / 2)) * 2);
    const int height = std::max(2, int(std::lround(facts->height * scale / 2)) * 2);
    QTemporaryDir work(QDir::tempPath() + u"/velmoras-subtitles-XXXXXX"_s);
    if (!work.isValid()) return false;
    const QString assFile = work.filePath(u"preview.ass"_s);
    {
        QSaveFile file(assFile);
        // The single cue lasts 100 hours, so it covers the frame wherever the seek lands. The
        // script uses the reduced size because the scale filter runs before the ass filter.
        const QByteArray doc = assSubtitleDocument({{0, 360000, text}}, style, width, height, faceTextWidth).toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(doc) != doc.size() || !file.commit()) return false;
    }
    const QString t = QString::number(previewFrameTime(facts->duration), 'f', 3);
    // Seeking before the input jumps close to the time without decoding all that precedes it.
    // Format and codec are set to PNG whatever the target's name.
    const QStringList args{u"-hide_banner"_s, u"-y"_s, u"-protocol_whitelist"_s, u"file"_s, u"-ss"_s, t, u"-i"_s, u"file:"_s + video,
                           u"-frames:v"_s, u"1"_s, u"-vf"_s,
                           u"scale="_s + QString::number(width) + u':' + QString::number(height) + u",ass="_s +
                               ffmpegFilterArgument(assFile),
                           u"-f"_s, u"image2"_s, u"-c:v"_s, u"png"_s, u"file:"_s + png};
    const CommandResult result = setup_.run(setup_.ffmpeg, args, {}, cancel);
    // Cancelling has no result of its own: the caller learns only whether a non-empty picture was
    // written.
    return result.exitCode == 0 && QFileInfo(png).size() > 0;
}

std::optional<QString> SubtitleVideoJob::embedSoft(const QString& video, const QString& subtitles, const QString& output,
                                                   const QString& language, const CancellationTokenPtr& cancel,
                                                   bool defaultTrack) const {
    if (const auto refused = checkOutput(video, output)) return refused;
    // Needed only for the number of existing subtitle streams. The video is copied and not drawn
    // on, so its size and duration are not checked.
    const std::optional<SubtitleVideoFacts> facts = probe(video);
    const SubtitleOutputContainer container =
        subtitleOutputContainer(QFileInfo(output).suffix(), QFileInfo(subtitles).suffix());
    const QString partial = partialPathOf(output);
    const MediaPartialRecord record(setup_.placements.get(), partial);
    if (!record.recorded()) return text("Impossible d'écrire le fichier de sortie.", "Could not write the output file.");
    if (const int code = StudioOutputFiles::createPartialFile(partial)) return StudioOutputFiles::cannotWriteText(output, code);
    // No line callback is passed, so this job reports no progress while it runs.
    const CommandResult result = setup_.run(
        setup_.ffmpeg, softArguments(video, subtitles, partial, container, facts ? facts->subtitleStreams : 0, language, defaultTrack), {},
        cancel);
    // Tested before the move, so a failed or empty result does not replace a file already holding
    // the final name.
    if (result.exitCode != 0 || QFileInfo(partial).size() <= 0) {
        QFile::remove(partial);
        return ffmpegFailure(result, output, text("Échec de l'intégration.", "Embedding failed."));
    }
    if (const int code = placeOutput(partial, output)) {
        QFile::remove(partial);
        return StudioOutputFiles::cannotWriteText(output, code);
    }
    return std::nullopt;
}

}  // namespace velmoras
