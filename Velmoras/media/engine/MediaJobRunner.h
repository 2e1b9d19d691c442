#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/media/engine/MediaCommandBuilder.h"
#include "Velmoras/media/engine/MediaOutputReservations.h"
#include "Velmoras/model/media/MediaOptimizationJobResult.h"
#include "Velmoras/platform/FileFaultSeam.h"

#include <QString>

#include <functional>
#include <memory>

namespace velmoras {

class FileRemover;
class MediaPlacementJournal;

// One file's job: what to do with it and where its working files go.
struct MediaJobRequest {
    QString inputPath;   // absolute
    QString outputRoot;  // the run folder: the job works in a folder of its own below it
    MediaOperationMode mode = MediaOperationMode::compress;
    MediaQualityPreset preset = MediaQualityPreset::balanced;
    MediaOptimizationTargetFormat requestedTarget = MediaOptimizationTargetFormat::keepOriginal;
    MediaOptimizationAdvancedSettings settings;
    bool french = false;  // the language of the result's messages
};

// Compresses or converts one file and never loses it:
//  - the tool only ever sees names of the job's own (a link "in.<ext>" to the file and
//    "out.<ext>", in the job's folder below the run folder), so no character of a user's file
//    name reaches a tool's own pattern syntax;
//  - a result counts only when the tool exited with 0 and left a non-empty file that reads back
//    as media of its kind;
//  - where the result replaces the original, a whole flushed copy of it lies beside the original
//    before the original goes to the Trash, and then takes its place with its permission bits; a
//    result in another format never takes the original's name;
//  - a result that cannot be written beside the original (a full disk, a read-only folder, a
//    refused permission) leaves the original as it was and no part of the copy, and the message
//    says which file and why;
//  - names beside the original are reserved when chosen, so two jobs never share one;
//  - whatever the outcome, the job's folder is removed at the end; it is recorded for as long
//    as it is there, so a start after a crash removes it.
// Blocks while the tools run; call it off the main thread.
class MediaJobRunner final {
public:
    // Runs one command line to its end; a cancelled token stops its process group.
    using CommandRunner = std::function<CommandResult(const QString& line, const CancellationTokenPtr& cancel)>;
    // Whether a file a tool wrote reads back as media of the kind.
    using OutputCheck = std::function<bool(const QString& path, MediaAssetType kind)>;
    // The sample rate of a file's sound, when it has one.
    using SampleRateProbe = std::function<std::optional<qint64>(const QString& path)>;

    struct Setup {
        std::shared_ptr<const MediaToolbox> tools;
        CommandRunner runCommand;
        OutputCheck checkOutput;       // empty: accept every non-empty file
        SampleRateProbe sampleRateOf;  // empty: unknown
        const FileRemover* remover = nullptr;  // trashes originals; empty: the standard one
        MediaOutputReservations* reservations = nullptr;  // empty: the process's
        // Records the hidden copy made beside an original before it takes its place, so a restart
        // finishes the replacement; empty: not recorded.
        std::shared_ptr<MediaPlacementJournal> placements;
    };

    explicit MediaJobRunner(Setup setup);

    // The real tools: the shared executor; as the read-back check, the structure of a JPEG or an
    // MP4/MOV/M4A read here, else ffprobe/ImageMagick/libqpdf.
    static Setup standardSetup(std::shared_ptr<const MediaToolbox> tools);

    MediaOptimizationJobResult runMediaJob(const MediaJobRequest& request, const CancellationTokenPtr& cancel = {}) const;

    static MediaOptimizationTargetFormat resolvedMediaTargetFormat(MediaAssetType kind,
                                                                   MediaOptimizationTargetFormat requested,
                                                                   const QString& inputExtension);
    // The first free path of base.ext, base_2.ext, ... (no dot without an extension).
    static QString uniqueOutputPath(const QString& basePath, const QString& extension);
    static void copyModificationDate(const QString& source, const QString& destination);
    static qint64 mediaFileSizeBytes(const QString& path);

    // The steps a test can fail: "copy" (the result's copy beside the original, by its path) and
    // "place" (that copy taking the original's name, by the original's path).
    static FileFaultSeam& faultSeam();

private:
    Setup setup_;
};

}  // namespace velmoras
