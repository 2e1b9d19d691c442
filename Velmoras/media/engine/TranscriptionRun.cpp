/*
 * Turns the sound of a media file into text or an SRT file with two commands run one after the
 * other. run() makes one base path in the work folder and derives the WAV, text and SRT names from
 * it, so the two steps meet only through files on disk. The length read from the WAV header
 * between them turns the end times in the second tool's lines into progress. The cancel token is
 * checked after each command, before its results are used.
 */
#include "Velmoras/media/engine/TranscriptionRun.h"

#include "Velmoras/media/engine/MediaToolOutputParsing.h"
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace velmoras {

TranscriptionRun::TranscriptionRun(CommandRunner runCommand) : runCommand_(std::move(runCommand)) {}

QString TranscriptionRun::fileStem(Output output) {
    return (output == Output::subtitles ? u"velmor_autosub_"_s : u"velmor_transcription_"_s) +
           QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString TranscriptionRun::extractionLine(const Request& r, const QString& wav) {
    return QStringList{shellQuoted(r.ffmpeg), u"-y"_s,   u"-i"_s,        shellQuoted(r.source), u"-ar"_s, u"16000"_s,
                       u"-ac"_s,              u"1"_s,    u"-acodec"_s,   u"pcm_s16le"_s,        shellQuoted(wav)}
        .join(u' ');
}

// The path after --output-file has no extension: the tool adds its own, and run() looks for the
// same base with ".srt" or ".txt".
QString TranscriptionRun::transcriptionLine(const Request& r, const QString& wav, const QString& outputBase) {
    return QStringList{shellQuoted(r.whisper), u"-m"_s,           shellQuoted(r.model), u"-f"_s,     shellQuoted(wav),
                       r.output == Output::subtitles ? u"--output-srt"_s : u"--output-txt"_s, u"--output-file"_s, shellQuoted(outputBase), u"--language"_s, u"auto"_s}
        .join(u' ');
}

// Walks the RIFF chunks up to "data" and divides its bytes by the byte rate from "fmt ". For 16
// kHz mono 16-bit sound the rate is 32000, so 320000 bytes give 10 seconds.
double TranscriptionRun::wavDurationSeconds(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return 0;
    quint32 byteRate = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8) return 0;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = file.read(size);
            if (fmt.size() < 16) return 0;
            // The byte rate follows the format tag (2 bytes), the channel count (2) and the sample
            // rate (4).
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            // RIFF pads chunks of odd length with one byte; unless it is skipped, the next chunk
            // header is read one byte off.
            if (size % 2) file.read(1);
        } else if (chunk.startsWith("data")) {
            // "fmt " has to come before "data"; without it there is no rate to divide by.
            if (byteRate == 0) return 0;
            // A header still being written says 0 or more than there is: count what is there.
            const qint64 present = file.size() - file.pos();
            const qint64 bytes = (size == 0 || size == 0xFFFFFFFFu) ? present : std::min<qint64>(size, present);
            return double(bytes) / double(byteRate);
        } else if (!file.seek(file.pos() + size + (size % 2))) {
            return 0;
        }
    }
    return 0;
}


TranscriptionRun::Outcome TranscriptionRun::run(const Request& request, const CancellationTokenPtr& cancel,
                                                const std::function<void(Stage)>& stage,
                                                const std::function<void(double)>& progress) const {
    // Declared outside the if so that the folder lasts until run() returns; inside, it would be
    // deleted before the first command.
    std::optional<QTemporaryDir> own;  // 0700, removed at the end
    QString folder = request.workFolder;
    if (folder.isEmpty()) {
        own.emplace(QDir::tempPath() + u"/velmoras-transcription-XXXXXX"_s);
        if (!own->isValid()) return {Outcome::Kind::noAudio, {}, {}, {}};
        folder = own->path();
    }
    const QString base = QDir(folder).filePath(fileStem(request.output));
    const QString wav = base + u".wav"_s;
    if (stage) stage(Stage::extracting);
    runCommand_(extractionLine(request, wav), {}, cancel);
    if (cancel && cancel->isCancelled()) return {Outcome::Kind::cancelled, {}, {}, {}};
    // The WAV itself, not the exit code of the extraction, decides whether there is sound to go on
    // with.
    if (!QFileInfo(wav).isFile()) return {Outcome::Kind::noAudio, {}, {}, {}};
    if (stage) stage(Stage::transcribing);
    // Read now because the WAV is removed after the second command. A length of 0 only turns
    // progress off.
    const double duration = wavDurationSeconds(wav);
    const CommandResult result = runCommand_(
        transcriptionLine(request, wav, base),
        [&](const QString& line) {
            if (duration <= 0 || !progress) return;
            const std::optional<double> end = whisperSegmentEndSeconds(line);
            if (!end) return;
            // A segment ending at 30 s of 120 s reports 0.25; an end time past the measured length
            // is held at 1.
            progress(std::clamp(*end / duration, 0.0, 1.0));
        },
        cancel);
    // Comes before the cancel check, so a run stopped while transcribing also takes its WAV out of
    // a folder the caller keeps.
    QFile::remove(wav);
    if (cancel && cancel->isCancelled()) return {Outcome::Kind::cancelled, {}, {}, {}};
    QString text;
    QString subtitles;
    if (request.output == Output::subtitles) {
        // The path stays usable after the return only when the caller gave workFolder; the run's
        // own folder goes with this call.
        if (QFileInfo(base + u".srt"_s).isFile()) subtitles = base + u".srt"_s;
    } else {
        QFile transcript(base + u".txt"_s);
        if (transcript.open(QIODevice::ReadOnly)) {
            QStringDecoder decoder(QStringConverter::Utf8);
            text = QString(decoder(transcript.readAll())).trimmed();
        }
    }
    // A tool that failed is not "nothing was said".
    if (result.exitCode != 0 && text.isEmpty() && subtitles.isEmpty()) {
        // Reached only when there is no result either: text or an SRT file that was written
        // counts, whatever the exit code.
        QString error = lastNonEmptyLine(result.error);
        if (error.isEmpty()) error = lastNonEmptyLine(result.output);
        // whisper-cli starts its last line with "error: "; the status puts its own word first.
        static const QRegularExpression ownPrefix(u"^error:\\s*"_s, QRegularExpression::CaseInsensitiveOption);
        error.remove(ownPrefix);
        // Also covers a last line that held nothing but the prefix.
        if (error.isEmpty()) error = u"exit code "_s + QString::number(result.exitCode);
        return {Outcome::Kind::toolFailed, {}, error, {}};
    }
    return {Outcome::Kind::text, text, {}, subtitles};
}

}  // namespace velmoras
