#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/model/media/MediaGIFDraft.h"
#include "Velmoras/model/media/MediaOptimizationJobResult.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

class MediaOutputReservations;
class MediaPlacementJournal;

// The values one GIF export runs with, brought into their working ranges.
struct GifExportSettings {
    double clipStart = 0;
    double clipEnd = 0.15;
    int fps = 15;
    int width = 720;
    double speed = 1;
    int loopCount = 0;  // 0 endless, -1 once
    int paletteSize = 144;
    QString dither;

    // The clip's length before the speed change (at least 0.15 s).
    double clipLength() const;
    // How far an output position (seconds of the sped-up clip) is through the run, 0.04..0.96.
    double progressFraction(double outputSeconds) const;

    // None when the In point leaves no clip (only an infinite In does).
    static std::optional<GifExportSettings> fromDraft(const MediaGIFDraft& draft);
};

// The palette pipeline as one filter graph: frame rate, scale, speed, then the palette made from
// the clip and mapped back onto it.
QString gifFilterGraph(const GifExportSettings& settings);
// The shell line of one export; every path single-quoted.
QString gifExportCommandLine(const QString& ffmpeg, const QString& source, const GifExportSettings& settings,
                             const QString& output);
// The stem the draft names its output with: the typed name, else "<source stem>-gif", cleaned.
QString gifOutputStem(const MediaGIFDraft& draft, const QString& source);
// What the queue row shows of one ffmpeg line: without the tool tags, at most 96 characters.
QString gifProgressDetail(const QString& line);

// Runs one export and reports it as a media job. The output name is reserved before ffmpeg
// starts, so no file that appears meanwhile is overwritten; ffmpeg writes a hidden partial file
// beside it (recorded, so a restart removes one a crash left), which takes the name only when
// ffmpeg exited with 0 and left a non-empty file. A write that fails (a full disk, a read-only
// folder, a refused permission) leaves nothing under the name and says which file and why. The
// source is never written.
class GifExporter final {
public:
    using LineHandler = std::function<void(const QString& line)>;
    // Runs one shell line to its end, streaming its lines; a cancelled token stops its process.
    using CommandRunner =
        std::function<CommandResult(const QString& line, const LineHandler& onLine, const CancellationTokenPtr& cancel)>;

    struct Request {
        MediaGIFDraft draft;
        QString sourcePath;    // normalised, absolute
        QString outputFolder;  // normalised, absolute
        QString ffmpegPath;
        MediaQualityPreset preset = MediaQualityPreset::balanced;  // recorded in the result
    };

    explicit GifExporter(CommandRunner runCommand, MediaOutputReservations* reservations = nullptr,
                         std::shared_ptr<MediaPlacementJournal> placements = {});

    // The real runner: the shared executor, lines split at line feeds and carriage returns.
    static CommandRunner standardRunner();

    // `onProgress` gets every non-empty line with the run's fraction when the line carries one.
    MediaOptimizationJobResult run(const Request& request, const CancellationTokenPtr& cancel,
                                   const std::function<void(const QString& detail, std::optional<double> fraction)>& onProgress) const;

private:
    CommandRunner runCommand_;
    MediaOutputReservations* reservations_;
    std::shared_ptr<MediaPlacementJournal> placements_;
};

}  // namespace velmoras
