#pragma once

#include "Velmoras/media/MediaModel.h"

namespace velmoras {

// One run of the queue, by value: later changes in the screens do not reach it.
struct MediaModel::QueueRun {
    quint64 generation = 0;
    QStringList paths;
    QString runFolder;
    MediaOperationMode mode = MediaOperationMode::compress;
    MediaQualityPreset preset = MediaQualityPreset::balanced;
    TargetFormatByPath targets;
    MediaOptimizationTargetFormat defaultTarget = MediaOptimizationTargetFormat::keepOriginal;
    AdvancedSettingsByPath settingsByPath;
    MediaOptimizationAdvancedSettings globalSettings;
    bool french = false;

    CancellationTokenPtr task;  // cancelled by cancelMediaQueue
    int next = 0;
    int successes = 0;
    int failures = 0;
    MediaJobResultList results;
    // The step in flight: its first index, and a slot per job for its result.
    int stepStart = 0;
    QList<std::optional<MediaOptimizationJobResult>> stepResults;
    QList<CancellationTokenPtr> jobTokens;
    bool windingDown = false;
    bool isMerge = false;  // a PDF merge holds the queue

    // A video-link download run.
    bool isVideoURL = false;
    VideoURLJobList urlJobs;
    QString frenchTitle;
    QString englishTitle;
    VideoURLDownloadRequest urlRequest;  // each download: this with its job
};

}  // namespace velmoras
