#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmoras {

// One speech run: ffmpeg extracts the sound as 16 kHz mono 16-bit WAV, whisper-cli turns it into
// text or into timed subtitles. Both work in a private folder of the user's own (mode 0700): the
// run's own, gone at the end, or the caller's when it keeps the subtitles. Blocks; call it off
// the main thread.
class TranscriptionRun final {
public:
    using CommandRunner = std::function<CommandResult(const QString& line, const std::function<void(const QString&)>& onLine,
                                                      const CancellationTokenPtr& cancel)>;
    // What whisper-cli writes: plain text, or an SRT file of timed cues.
    enum class Output { text, subtitles };
    struct Request {
        QString ffmpeg;
        QString whisper;
        QString source;
        QString model;
        Output output = Output::text;
        // Where the files go (a private folder the caller owns and removes); empty: the run's own.
        QString workFolder;
    };
    struct Outcome {
        enum class Kind { text, cancelled, noAudio, toolFailed };
        Kind kind = Kind::text;
        QString text;          // trimmed; empty: nothing was said
        QString error;         // the tool's last error line, for toolFailed
        QString subtitlePath;  // the SRT file whisper-cli wrote; empty: nothing was said
    };
    enum class Stage { extracting, transcribing };

    explicit TranscriptionRun(CommandRunner runCommand);

    // The files of one run are named after the tool: "velmor_transcription_" or "velmor_autosub_"
    // and a new upper-case UUID.
    static QString fileStem(Output output);
    static QString extractionLine(const Request& request, const QString& wav);
    static QString transcriptionLine(const Request& request, const QString& wav, const QString& outputBase);
    // The length of a PCM WAV file's sound in seconds, from its header; 0 when unreadable.
    static double wavDurationSeconds(const QString& path);

    // `progress` gets the share f (0...1) of the sound transcribed for each segment line; `stage`
    // the stage changes.
    Outcome run(const Request& request, const CancellationTokenPtr& cancel, const std::function<void(Stage)>& stage,
                const std::function<void(double fraction)>& progress) const;

private:
    CommandRunner runCommand_;
};

}  // namespace velmoras
