#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/model/media/MediaOptimizationJobResult.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"
#include "Velmoras/model/media/MediaQualityPreset.h"
#include "Velmoras/model/media/MediaVideoURLExtractionJob.h"
#include "Velmoras/model/media/MediaVideoURLOutputKind.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// The kind's download folder: the XDG Videos or Music folder (given), else the home's
// "Movies" or "Music"; normalised, not created.
QString videoURLOutputFolder(MediaVideoURLOutputKind kind, const QString& platformFolder, const QString& home);
// The file extension a run asks yt-dlp for ("mp4"/"mp3" for keepOriginal).
QString videoURLTargetExtension(MediaVideoURLOutputKind kind, MediaOptimizationTargetFormat format);
// The newest file of the folder whose name starts, in any letter case, with "<base>."; the
// expected path itself when it exists.
std::optional<QString> findDownloadedVideoURLFile(const QString& expectedPath, const QString& folder, const QString& baseName);

// One download of a run, by value.
struct VideoURLDownloadRequest {
    MediaVideoURLExtractionJob job;
    QString outputFolder;
    QString ytDlpPath;
    QString ffmpegPath;
    MediaQualityPreset preset = MediaQualityPreset::balanced;
    MediaVideoURLOutputKind kind = MediaVideoURLOutputKind::video;
    MediaOptimizationTargetFormat targetFormat = MediaOptimizationTargetFormat::mp4;
    // On: the file keeps the date yt-dlp gives it (the server's); off: it gets the current time.
    bool preserveFileDates = false;
};

// The yt-dlp command line of a download writing to `outputTemplate`. yt-dlp's configuration files
// are ignored, the link comes after "--", and yt-dlp prints the path of the file it finally wrote.
QString videoURLDownloadCommand(const VideoURLDownloadRequest& request, const QString& outputTemplate);

// Runs one command line: its output lines go to onLine as they arrive (off the main thread); a
// cancelled token stops its process group.
using VideoURLCommandRunner =
    std::function<CommandResult(const QString& line, const LineHandler& onLine, const CancellationTokenPtr& cancel)>;

// The one command runner of the application, one run per download.
VideoURLCommandRunner standardVideoURLCommandRunner();

// The path yt-dlp printed for the file it wrote: its last output line that is a file inside the
// folder.
std::optional<QString> printedVideoURLFile(const QString& output, const QString& folder);

// One download from command to result. Blocks: call it off the main thread. A failed or stopped
// download leaves nothing of its own in the folder.
MediaOptimizationJobResult downloadVideoURLJob(const VideoURLDownloadRequest& request, const VideoURLCommandRunner& run,
                                               const LineHandler& onLine, const CancellationTokenPtr& cancel);

}  // namespace velmoras
