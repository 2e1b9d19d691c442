#include "Velmoras/media/engine/MediaJobRunner.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/MediaFileAnalyzer.h"
#include "Velmoras/media/engine/MediaFileKinds.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/MediaStructureChecks.h"
#include "Velmoras/media/engine/QpdfDocuments.h"
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUuid>

#include <cerrno>
#include <future>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// How long each step of a job took ("QT_LOGGING_RULES=com.velmoras.app.MediaJobs.debug=true").
Q_LOGGING_CATEGORY(mediaJobsLog, "com.velmoras.app.MediaJobs", QtInfoMsg)

class StepLog {
public:
    StepLog() { clock_.start(); }
    void mark(const char* step) {
        if (mediaJobsLog().isDebugEnabled()) qCDebug(mediaJobsLog, "%-8s %8.3f ms", step, double(clock_.nsecsElapsed()) / 1e6);
        clock_.start();
    }

private:
    QElapsedTimer clock_;
};

using F = MediaOptimizationTargetFormat;

QString text(bool french, const QString& fr, const QString& en) { return french ? fr : en; }

// Extensions naming one format.
QString formatFamily(const QString& extension) {
    if (extension == u"jpeg"_s) return u"jpg"_s;
    if (extension == u"tif"_s) return u"tiff"_s;
    if (extension == u"heif"_s) return u"heic"_s;
    return extension;
}

bool isFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

// Moves a file, copying it across file systems (a half copy never stays); never over an
// existing one. 0, or the errno of the failure.
int moveFile(const QString& from, const QString& to) {
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) return EEXIST;
    const FileMoveResult moved = FileMover::move(from, to);
    return moved.ok ? 0 : moved.code;
}

// Copies `from` to `to` (a new file) with the permission bits `mode`, and flushes it, so the copy
// is whole on the disk before anything relies on it. A copy that fails (a full disk, a refused
// folder, a disk error) is removed. 0, or the errno of the failure.
int copyWhole(const QString& from, const QString& to, mode_t mode) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const QByteArray target = QFile::encodeName(to);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return code;
    }
    int code = MediaJobRunner::faultSeam().check("copy", to);
    std::vector<char> buffer(1 << 16);
    while (code == 0) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) code = errno;
        if (n <= 0) break;
        for (ssize_t done = 0; done < n && code == 0;) {
            const ssize_t w = ::write(out, buffer.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) code = errno;
            else done += w;
        }
    }
    if (code == 0 && ::fchmod(out, mode & 07777) != 0) code = errno;
    if (code == 0 && ::fsync(out) != 0) code = errno;
    if (::close(out) != 0 && code == 0) code = errno;
    ::close(in);
    if (code != 0) ::unlink(target.constData());
    return code;
}

// Puts a whole, flushed file with the permission bits `mode` at `to` (a new name) with the
// content of `from`, a file of the job's own that stays where it is. On the same file system the
// file is flushed and gets a second name (nothing is read or written again); elsewhere, or where
// the file system has no hard links, it is copied. 0, or the errno of the failure; nothing is
// left at `to` after a failure.
int placeWhole(const QString& from, const QString& to, mode_t mode) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int fd = ::open(source.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // Only a file of one name is linked: its permission bits change for every name it has, and
    // they must keep it readable by its owner, as the read-back check may still be reading it.
    if (fd >= 0 && (mode & S_IRUSR) && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
        ::fchmod(fd, mode & 07777) == 0) {
        const int flushed = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        if (flushed != 0) return flushed;
        if (::link(source.constData(), target.constData()) == 0) {
            const int code = MediaJobRunner::faultSeam().check("copy", to);
            if (code != 0) ::unlink(target.constData());
            return code;
        }
        // Another file system, a file system without hard links, a refusal: the copy says why.
    } else if (fd >= 0) {
        ::close(fd);
    }
    return copyWhole(from, to, mode);
}

// The running state of one job.
struct JobState {
    const MediaJobRequest& request;
    MediaOptimizationJobResult result;
    MediaAssetType kind = MediaAssetType::other;
    QString inputExtension;
    QString outputExtension;
    QString stem;
    QString folder;     // of the input
    QString workFolder;  // the job's own folder in the run folder
    QString stagedInput;
    QString stagedOutput;
    QStringList reserved;
};

}  // namespace

MediaJobRunner::MediaJobRunner(Setup setup) : setup_(std::move(setup)) {
    if (!setup_.reservations) setup_.reservations = &MediaOutputReservations::shared();
}

MediaJobRunner::Setup MediaJobRunner::standardSetup(std::shared_ptr<const MediaToolbox> tools) {
    Setup setup;
    setup.tools = tools;
    setup.placements = MediaPlacementJournal::standard();
    setup.runCommand = [](const QString& line, const CancellationTokenPtr& cancel) {
        const ShellRun run = ShellExecutor::shared().runCommand(line);
        if (cancel) cancel->setCancelAction([run] { run.cancel(); });
        const CommandResult result = run.waitForResult();
        if (cancel) cancel->clearCancelAction();
        return result;
    };
    const auto resolve = [tools](const QString& name) { return tools->toolPath(name); };
    setup.checkOutput = [tools, resolve](const QString& path, MediaAssetType kind) {
        switch (kind) {
            case MediaAssetType::pdf: return QpdfDocuments::pageCount(path).value_or(0) >= 1;
            case MediaAssetType::image: {
                // A whole JPEG is known by its own markers; anything else is asked of ImageMagick.
                const QString extension = QFileInfo(path).suffix().toLower();
                if ((extension == u"jpg"_s || extension == u"jpeg"_s) && jpegStructureIsWhole(path)) return true;
                const std::optional<QString> magick = tools->toolPath(u"magick"_s);
                if (!magick) return true;
                return ShellExecutor::runProcessSync(*magick, {u"identify"_s, path}, 30).exitCode == 0;
            }
            case MediaAssetType::video:
            case MediaAssetType::audio: {
                // A whole MP3 is known by its frames, a whole WAV by its chunks, a whole MP4, MOV or
                // M4A with a sound or picture track by its own boxes: the name says which to walk.
                // Anything else is asked of ffprobe.
                const QString extension = QFileInfo(path).suffix().toLower();
                const bool whole = extension == u"mp3"_s   ? mpegAudioStructureIsWhole(path)
                                   : extension == u"wav"_s ? waveStructureIsWhole(path)
                                                           : isoMediaStructureIsWhole(path);
                if (whole) return true;
                const std::optional<FFprobeInfo> info = MediaFileAnalyzer({resolve, {}, {}}).probe(path);
                return info && (info->videoCodec || info->audioCodec);
            }
            case MediaAssetType::other: break;
        }
        return false;
    };
    setup.sampleRateOf = [resolve](const QString& path) -> std::optional<qint64> {
        const std::optional<FFprobeInfo> info = MediaFileAnalyzer({resolve, {}, {}}).probe(path);
        if (!info || info->audioSampleRate <= 0) return std::nullopt;
        return info->audioSampleRate;
    };
    return setup;
}

MediaOptimizationTargetFormat MediaJobRunner::resolvedMediaTargetFormat(MediaAssetType kind, F requested,
                                                                        const QString& inputExtension) {
    const auto kindDefault = [kind] {
        switch (kind) {
            case MediaAssetType::image: return F::jpg;
            case MediaAssetType::video: return F::mp4;
            case MediaAssetType::audio: return F::m4a;
            case MediaAssetType::pdf: return F::pdf;
            case MediaAssetType::other: break;
        }
        return F::keepOriginal;
    };
    if (requested != F::keepOriginal) return isTargetFormatAllowed(requested, kind) ? requested : kindDefault();
    const QString ext = formatFamily(inputExtension.toLower());
    if (const std::optional<F> own = fromRaw<F>(ext); own && *own != F::keepOriginal) return *own;
    return kindDefault();
}

QString MediaJobRunner::uniqueOutputPath(const QString& basePath, const QString& extension) {
    const QString suffix = extension.isEmpty() ? QString() : u'.' + extension;
    QString candidate = basePath + suffix;
    for (qint64 n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = basePath + u'_' + QString::number(n) + suffix;
    return candidate;
}

void MediaJobRunner::copyModificationDate(const QString& source, const QString& destination) {
    // Set by path, to the nanosecond, leaving the access time: a result that carries a read-only
    // original's permission bits cannot be opened for writing by its owner.
    struct stat from {};
    if (::stat(QFile::encodeName(source).constData(), &from) != 0) return;
    const struct timespec times[2] = {{0, UTIME_OMIT}, from.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(destination).constData(), times, 0);
}

FileFaultSeam& MediaJobRunner::faultSeam() {
    static FileFaultSeam seam;
    return seam;
}

qint64 MediaJobRunner::mediaFileSizeBytes(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

MediaOptimizationJobResult MediaJobRunner::runMediaJob(const MediaJobRequest& request, const CancellationTokenPtr& cancel) const {
    JobState job{request, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    const bool fr = request.french;
    const QFileInfo input(request.inputPath);
    MediaOptimizationJobResult& result = job.result;
    result.id = QUuid::createUuid();
    result.startedAt = QDateTime::currentDateTimeUtc();
    result.inputPath = request.inputPath;
    result.operationMode = request.mode;
    result.preset = request.preset;
    job.kind = mediaAssetTypeOfPath(request.inputPath);
    result.assetType = job.kind;
    result.originalBytes = mediaFileSizeBytes(request.inputPath);
    job.inputExtension = input.suffix().toLower();
    job.stem = input.completeBaseName();
    job.folder = input.absolutePath();
    const F target = resolvedMediaTargetFormat(job.kind, request.requestedTarget, job.inputExtension);
    result.targetFormat = target;
    job.outputExtension = target == F::keepOriginal ? job.inputExtension : rawValue(target);
    const qint64 originalBytes = result.originalBytes;
    const bool compress = request.mode == MediaOperationMode::compress;

    // The job's own folder and names.
    const QString jobId = result.id.toString(QUuid::WithoutBraces);
    job.workFolder = request.outputRoot + u'/' + jobId;
    job.stagedInput = job.workFolder + u"/in"_s + (job.inputExtension.isEmpty() ? QString() : u'.' + job.inputExtension);
    job.stagedOutput = job.workFolder + u"/out"_s + (job.outputExtension.isEmpty() ? QString() : u'.' + job.outputExtension);
    QString plannedOutput = job.stagedOutput;
    if (!compress) {
        plannedOutput = setup_.reservations->reserve(job.folder + u'/' + job.stem, job.outputExtension);
        job.reserved << plannedOutput;
    }
    result.outputPath = plannedOutput;

    const FileRemover standardRemover;
    const FileRemover& remover = setup_.remover ? *setup_.remover : standardRemover;
    StepLog steps;

    // A result that may take the original's name goes beside it under a hidden name first. That
    // name is recorded while the tool runs (nothing is made under it before the record is on the
    // disk), and the record is closed whatever the outcome.
    const bool sameFormat = formatFamily(job.inputExtension) == formatFamily(job.outputExtension);
    const bool mayReplace = compress || (request.settings.replaceOriginalFile && sameFormat);
    const QString temporary = job.folder + u"/."_s + job.stem + u".velmoras-"_s + jobId.left(8) +
                              (job.outputExtension.isEmpty() ? QString() : u'.' + job.outputExtension);
    MediaPlacementJournal* const placements = mayReplace ? setup_.placements.get() : nullptr;
    using Recorded = std::pair<std::optional<QUuid>, QString>;  // the entry, or why it is missing
    std::future<Recorded> recording;
    std::optional<Recorded> record;
    bool recordClosed = false;
    const auto recorded = [&]() -> const Recorded& {
        if (!record) record = recording.valid() ? recording.get() : Recorded{std::nullopt, QString()};
        return *record;
    };
    const auto closeRecord = [&] {
        if (!placements || recordClosed || (!recording.valid() && !record)) return;
        recordClosed = true;
        if (const std::optional<QUuid>& id = recorded().first) placements->finish(*id);
    };

    // The job's work folder is recorded from when it is made until it is gone, so a start after a
    // crash at any step (the tool, the placing) removes it; the record is made while the tool runs.
    MediaPlacementJournal* const journal = setup_.placements.get();
    std::future<std::optional<QUuid>> workRecording;
    std::optional<std::optional<QUuid>> workRecord;
    // Waits for the record: nothing is put in place before it is on the disk.
    const auto awaitWorkRecord = [&]() -> std::optional<QUuid> {
        if (!workRecord) workRecord = workRecording.valid() ? workRecording.get() : std::optional<QUuid>{};
        return *workRecord;
    };

    // The read-back check of the first result runs beside the work that does not depend on it
    // (the record, the flush, the hidden name); nothing relies on the result before it answered.
    std::future<bool> checking;
    std::optional<bool> readable;
    const auto finish = [&](bool success, const QString& outputPath, qint64 bytes, std::optional<QString> message) {
        if (checking.valid()) checking.wait();
        closeRecord();
        result.success = success;
        result.outputPath = outputPath;
        result.optimizedBytes = bytes;
        result.errorMessage = std::move(message);
        result.finishedAt = QDateTime::currentDateTimeUtc();
        if (QFileInfo(job.workFolder).isDir()) remover.removePermanently({job.workFolder});
        if (const std::optional<QUuid> id = awaitWorkRecord()) journal->finish(*id);
        for (const QString& name : job.reserved) setup_.reservations->release(name);
        steps.mark("cleanup");
        return result;
    };
    const QString unsupported = text(fr, u"Format ou outil non supporte."_s, u"Unsupported format or missing tool."_s);

    if (!input.isAbsolute() || !isFile(request.inputPath)) return finish(false, plannedOutput, originalBytes, unsupported);
    // A compressed file keeps its place and name: a kind that would come out in another
    // format (an AIFF as AAC, an MPEG as MP4) is not compressed under its old extension.
    if (compress && !sameFormat) {
        return finish(false, plannedOutput, originalBytes,
                      text(fr, u"Ce format ne peut pas etre compresse dans son propre format."_s,
                           u"This format cannot be compressed into its own format."_s));
    }
    if (!QDir().mkpath(job.workFolder))
        return finish(false, plannedOutput, originalBytes,
                      text(fr, u"Impossible de preparer le dossier de travail."_s, u"Unable to prepare the working folder."_s));
    if (journal)
        workRecording = std::async(std::launch::async, [journal, work = job.workFolder] { return journal->beginWorkFolder(work, nullptr); });
    if (!QFile::link(request.inputPath, job.stagedInput))
        return finish(false, plannedOutput, originalBytes,
                      text(fr, u"Impossible de preparer le dossier de travail."_s, u"Unable to prepare the working folder."_s));

    MediaCommandRequest command{job.stagedInput, job.stagedOutput, job.kind, request.mode, request.preset, target,
                                request.settings, std::nullopt};
    // Only loudness normalisation without a set rate needs the source's rate (one more ffprobe).
    const MediaOptimizationAdvancedSettings& s = request.settings;
    const bool loudness = compress ? (job.kind == MediaAssetType::audio && s.audioNormalizeLoudness && !s.effectiveAudioSampleRateHz())
                                   : (s.convertAudioNormalizeLoudness && !s.effectiveConvertAudioSampleRateHz());
    if (loudness && (job.kind == MediaAssetType::audio || job.kind == MediaAssetType::video) && setup_.sampleRateOf)
        command.sourceSampleRateHz = setup_.sampleRateOf(request.inputPath);
    const MediaCommandBuilder builder(*setup_.tools);
    const std::optional<QString> line = builder.mediaConversionCommand(command);
    if (!line) return finish(false, plannedOutput, originalBytes, unsupported);
    steps.mark("stage");

    const auto readsBack = [this, &job] { return !setup_.checkOutput || setup_.checkOutput(job.stagedOutput, job.kind); };
    // Runs a line; the output size when the tool exited with 0 and left a non-empty file. The
    // read-back check is made at once, or with `checkLater` started and left to `confirmed`. A
    // failed run's output goes at once.
    CommandResult lastRun;
    const auto attempt = [&](const QString& commandLine, bool checkLater) -> std::optional<qint64> {
        QFile::remove(job.stagedOutput);
        lastRun = setup_.runCommand(commandLine, cancel);
        steps.mark("tool");
        const QFileInfo out(job.stagedOutput);
        if (lastRun.exitCode != 0 || !out.isFile() || out.size() <= 0) {
            QFile::remove(job.stagedOutput);
            return std::nullopt;
        }
        if (checkLater) {
            checking = std::async(std::launch::async, readsBack);
            return out.size();
        }
        const bool produced = readsBack();
        steps.mark("check");
        if (!produced) {
            QFile::remove(job.stagedOutput);
            return std::nullopt;
        }
        if (request.settings.preserveFileDates) copyModificationDate(request.inputPath, job.stagedOutput);
        return QFileInfo(job.stagedOutput).size();
    };
    // Whether the first result read back; one that did not is gone.
    const auto confirmed = [&]() -> bool {
        if (!readable) {
            readable = checking.valid() ? checking.get() : true;
            steps.mark("check");
            if (!*readable) QFile::remove(job.stagedOutput);
            else if (request.settings.preserveFileDates) copyModificationDate(request.inputPath, job.stagedOutput);
        }
        return *readable;
    };
    const auto toolFailure = [&] {
        const QString message = !lastRun.error.isEmpty() ? lastRun.error : lastRun.output;
        return finish(false, plannedOutput, originalBytes, message);
    };

    if (placements) {
        recording = std::async(std::launch::async, [placements, temporary, original = request.inputPath] {
            QString why;
            std::optional<QUuid> id = placements->begin(temporary, original, &why);
            return Recorded{id, why};
        });
    }
    std::optional<qint64> produced = attempt(*line, true);
    if (!produced) return toolFailure();
    qint64 outputBytes = *produced;
    const auto cancelled = [&cancel] { return cancel && cancel->isCancelled(); };

    if (compress && job.inputExtension == u"png"_s && target == F::png && originalBytes > 0 && outputBytes >= originalBytes &&
        !cancelled()) {
        if (!confirmed()) return toolFailure();
        // A PNG that did not shrink: once more keeping its metadata, then a plain recompression.
        // The best file so far stays aside while a retry runs.
        const QString best = job.workFolder + u"/best.png"_s;
        QFile::rename(job.stagedOutput, best);
        qint64 bestBytes = outputBytes;
        const auto keepSmaller = [&](std::optional<qint64> bytes) {
            if (bytes && *bytes < bestBytes) {
                QFile::remove(best);
                QFile::rename(job.stagedOutput, best);
                bestBytes = *bytes;
            }
            QFile::remove(job.stagedOutput);
        };
        if (request.settings.stripMetadata) {
            MediaCommandRequest keepMetadata = command;
            keepMetadata.settings.stripMetadata = false;
            if (const std::optional<QString> retry = builder.mediaConversionCommand(keepMetadata))
                keepSmaller(attempt(*retry, false));
        }
        if (bestBytes >= originalBytes && !cancelled()) {
            if (const std::optional<QString> magick = setup_.tools->toolPath(u"magick"_s)) {
                const QString recompress = shellQuoted(*magick) + u' ' + shellQuoted(job.stagedInput) +
                                           (request.settings.stripMetadata ? u" -strip"_s : QString()) +
                                           u" -define png:compression-level=9 "_s + shellQuoted(job.stagedOutput);
                keepSmaller(attempt(recompress, false));
            }
        }
        QFile::rename(best, job.stagedOutput);
        outputBytes = bestBytes;
    }

    const QString alreadyOptimized = text(fr, u"Deja optimise (sortie plus lourde, original conserve)."_s,
                                          u"Already optimized (output larger, original kept)."_s);
    if (compress && originalBytes > 0 && outputBytes >= originalBytes) {
        if (!confirmed()) return toolFailure();
        return finish(true, request.inputPath, originalBytes, alreadyOptimized);
    }

    // Puts the result in the original's place: the result is put beside the original under a
    // hidden name with the original's permission bits, whole and flushed, the original goes to
    // the Trash, then the hidden file takes its name. False, with the original untouched and no
    // hidden file left, when any step before the Trash fails, the result did not read back
    // (`unreadable`) or the Trash refuses it; `failure` then says why.
    QString placedAfterTrash;
    QString failure;
    bool unreadable = false;
    const auto replaceOriginal = [&]() -> bool {
        awaitWorkRecord();
        struct stat original {};
        if (::stat(QFile::encodeName(request.inputPath).constData(), &original) != 0) {
            failure = fileErrorText(errno);
            return false;
        }
        // The hidden file is recorded before it is made and once it is whole, so a crash at any
        // step leaves either the original in place or its Trash entry with the result finished
        // by the next start.
        if (placements && !recorded().first) {
            failure = recorded().second;
            return false;
        }
        steps.mark("record");
        const std::optional<QUuid> placement = placements ? recorded().first : std::nullopt;
        if (const int code = placeWhole(job.stagedOutput, temporary, original.st_mode)) {
            failure = fileErrorText(code);
            return false;
        }
        steps.mark("place");
        if (!confirmed()) {
            unreadable = true;
            QFile::remove(temporary);
            return false;
        }
        if (request.settings.preserveFileDates) copyModificationDate(request.inputPath, temporary);
        if (placement && !placements->markReady(*placement, &failure)) {
            QFile::remove(temporary);
            return false;
        }
        const RemovalResult trashed = remover.trash({request.inputPath});
        steps.mark("trash");
        if (!trashed.done()) {
            failure = trashed.error;
            QFile::remove(temporary);
            return false;
        }
        if (faultSeam().check("place", request.inputPath) == 0 && QFile::rename(temporary, request.inputPath)) {
            closeRecord();
            steps.mark("rename");
            return true;
        }
        // The original is in the Trash: the result stays beside it under a visible name.
        const QString beside = setup_.reservations->reserve(job.folder + u'/' + job.stem + u"-optimized"_s, job.outputExtension);
        job.reserved << beside;
        if (QFile::rename(temporary, beside))
            placedAfterTrash = beside;
        else
            QFile::remove(temporary);  // the staged result is still there to be placed
        closeRecord();
        return false;
    };
    // The system's reason, with the file it is about, after the fixed text.
    const auto couldNotPlace = [&](const QString& reason) -> QString {
        const QString fixed = text(fr, u"Impossible de remplacer l'original ni de déplacer le fichier optimisé."_s,
                                   u"Unable to replace original or move optimized file."_s);
        if (reason.isEmpty()) return fixed;
        return fixed + u" ("_s + input.fileName() + u": "_s + reason + u')';
    };

    if (!compress) {
        if (mayReplace && replaceOriginal()) return finish(true, request.inputPath, outputBytes, std::nullopt);
        if (unreadable || !confirmed()) return toolFailure();
        closeRecord();
        if (!placedAfterTrash.isEmpty()) return finish(true, placedAfterTrash, outputBytes, std::nullopt);
        // Beside the original, under the name reserved for it.
        awaitWorkRecord();
        if (const int code = moveFile(job.stagedOutput, plannedOutput))
            return finish(false, request.inputPath, originalBytes, couldNotPlace(fileErrorText(code)));
        if (request.settings.preserveFileDates) copyModificationDate(request.inputPath, plannedOutput);
        // A result in another format never takes the original's name: with replacement on, the
        // original goes to the Trash and the result keeps its own name. Standing in for the
        // original, it gets the original's permission bits first, as a replacement under the
        // original's name does: a private file is not left readable by others.
        if (request.settings.replaceOriginalFile && !sameFormat) {
            struct stat original {};
            const int placed = ::open(QFile::encodeName(plannedOutput).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (placed >= 0) {
                if (::stat(QFile::encodeName(request.inputPath).constData(), &original) == 0)
                    (void)::fchmod(placed, original.st_mode & 07777);
                ::close(placed);
            }
            remover.trash({request.inputPath});
        }
        return finish(true, plannedOutput, outputBytes, std::nullopt);
    }

    if (replaceOriginal()) return finish(true, request.inputPath, outputBytes, std::nullopt);
    if (unreadable || !confirmed()) return toolFailure();
    closeRecord();
    if (!placedAfterTrash.isEmpty()) return finish(true, placedAfterTrash, outputBytes, std::nullopt);
    const QString beside = setup_.reservations->reserve(job.folder + u'/' + job.stem + u"-optimized"_s, job.outputExtension);
    job.reserved << beside;
    awaitWorkRecord();
    const int moved = moveFile(job.stagedOutput, beside);
    if (moved == 0) {
        if (request.settings.preserveFileDates) copyModificationDate(request.inputPath, beside);
        return finish(true, beside, outputBytes, std::nullopt);
    }
    // The first reason is the one that kept the original in place.
    return finish(false, request.inputPath, originalBytes,
                  couldNotPlace(failure.isEmpty() ? fileErrorText(moved) : failure));
}

}  // namespace velmoras
