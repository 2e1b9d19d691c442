#pragma once

#include "Velmoras/media/engine/MediaCommandBuilder.h"

#include <QString>

namespace velmoras {

// The working values every command line of one job shares.
struct MediaCommandWords {
    const MediaCommandRequest& request;
    QString quotedInput;
    QString quotedOutput;
    QString targetExtension;  // lower case; empty for keepOriginal
    QString inputExtension;   // lower case
    int boostIndex = 0;
    QString dateSuffix;  // " && /usr/bin/touch -r 'in' 'out'" or empty

    bool convert() const { return request.mode == MediaOperationMode::convert; }
    const MediaOptimizationAdvancedSettings& settings() const { return request.settings; }
};

// The sound values of an audio line, chosen by source and mode.
struct MediaAudioValues {
    qint64 bitrate = 128;
    bool variableBitrate = false;
    qint64 vbrQuality = 4;
    std::optional<qint64> sampleRate;
    bool mono = false;
    bool loudness = false;
    bool heAAC = false;
    qint64 flacLevel = 5;
    QString metadata;  // "-map_metadata -1" or "-map_metadata 0"
};

// The metadata piece of an FFmpeg line (no leading space).
inline QString ffmpegMetadataPiece(bool strip) {
    return strip ? QStringLiteral("-map_metadata -1") : QStringLiteral("-map_metadata 0");
}

}  // namespace velmoras
