#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmoras {

// One transcription: ffmpeg extracts the sound as 16 kHz mono 16-bit WAV, whisper-cli turns it
// into text. Both work in a private folder of the user's own (mode 0700) that goes at the end.
// Blocks; call it off the main thread.
class TranscriptionRun final {
public:
    using CommandRunner = std::function<CommandResult(const QString& line, const std::function<void(const QString&)>& onLine,
                                                      const CancellationTokenPtr& cancel)>;
    struct Request {
        QString ffmpeg;
        QString whisper;
        QString source;
        QString model;
    };
    struct Outcome {
        enum class Kind { text, cancelled, noAudio, toolFailed };
        Kind kind = Kind::text;
        QString text;   // trimmed; empty: nothing was said
        QString error;  // the tool's last error line, for toolFailed
    };
    enum class Stage { extracting, transcribing };

    explicit TranscriptionRun(CommandRunner runCommand);

    static QString extractionLine(const Request& request, const QString& wav);
    static QString transcriptionLine(const Request& request, const QString& wav, const QString& outputBase);
    // The length of a PCM WAV file's sound in seconds, from its header; 0 when unreadable.
    static double wavDurationSeconds(const QString& path);

    // `progress` gets (0.15 + 0.8 f, percent) for each segment line; `stage` the stage changes.
    Outcome run(const Request& request, const CancellationTokenPtr& cancel, const std::function<void(Stage)>& stage,
                const std::function<void(double progress, int percent)>& progress) const;

private:
    CommandRunner runCommand_;
};

}  // namespace velmoras
