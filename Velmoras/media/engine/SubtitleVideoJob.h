#pragma once

#include <memory>

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/media/engine/SubtitleRendering.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

class MediaPlacementJournal;

// What ffprobe tells of a video for subtitles.
struct SubtitleVideoFacts {
    int width = 0;   // as shown: a quarter turn swaps the stored sides
    int height = 0;
    double duration = 0;
    int subtitleStreams = 0;
    bool hasVideo = false;
};

// Puts subtitles into a video: drawn into the picture (an ASS script in a private folder through
// ffmpeg's ass filter) or as a soft track (the source's streams copied, the new track added and
// tagged by its own index). Every output goes to a temporary file beside the final one and takes
// its name only once ffmpeg succeeded; the source is never the output. Blocks; call it off the
// main thread.
class SubtitleVideoJob final {
public:
    // Runs a program with its arguments to its end; a cancelled token stops it. Lines of its
    // output reach the handler.
    using ProgramRunner = std::function<CommandResult(const QString& program, const QStringList& arguments,
                                                      const std::function<void(const QString&)>& onLine,
                                                      const CancellationTokenPtr& cancel)>;
    struct Setup {
        ProgramRunner run;
        QString ffmpeg;
        QString ffprobe;
        bool french = false;
        // Records the partial file beside the output, so a restart removes one a crash left.
        std::shared_ptr<MediaPlacementJournal> placements;
    };
    explicit SubtitleVideoJob(Setup setup);

    // The real runner: the shared executor, one process group per run.
    static ProgramRunner standardRunner();

    static std::optional<SubtitleVideoFacts> parseProbe(const QByteArray& json);
    std::optional<SubtitleVideoFacts> probe(const QString& video) const;

    // Nothing on success, else the text of the failure.
    std::optional<QString> burnIn(const QString& video, const QList<SubtitleCue>& cues, const QString& output,
                                  const MediaSubtitleStyle& style, const std::function<void(double)>& progress,
                                  const CancellationTokenPtr& cancel = {}) const;
    // `defaultTrack` marks the new track as the one players show first (default and forced).
    std::optional<QString> embedSoft(const QString& video, const QString& subtitles, const QString& output,
                                     const QString& language, const CancellationTokenPtr& cancel = {},
                                     bool defaultTrack = false) const;

    // One frame of the video, at most 1280 x 1280, with `text` drawn by the same caption script
    // as the burn-in, written as PNG to `png`. The frame is taken at a fifth of the video (at
    // most half a second before its end). False when it could not be made.
    bool renderPreview(const QString& video, const MediaSubtitleStyle& style, const QString& text, const QString& png,
                       const CancellationTokenPtr& cancel = {}) const;
    static double previewFrameTime(double duration);

    // The argument lists, public for tests and the benchmark.
    static QStringList burnInArguments(const QString& video, const QString& assFile, const QString& partialOutput,
                                       const SubtitleOutputContainer& container);
    static QStringList softArguments(const QString& video, const QString& subtitles, const QString& partialOutput,
                                     const SubtitleOutputContainer& container, int existingSubtitleStreams,
                                     const QString& language, bool defaultTrack = false);
    // The widths its caption scripts cut lines with: the named face's, else an estimate.
    static double faceTextWidth(const QString& fontName, const QString& line, double fontSize);
    // The demuxer of a subtitle file by its extension, so its content cannot choose another.
    static QString subtitleDemuxer(const QString& path);

private:
    std::optional<QString> checkOutput(const QString& video, const QString& output) const;
    QString text(const char* french, const char* english) const;
    Setup setup_;
};

}  // namespace velmoras
