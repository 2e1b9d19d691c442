#pragma once

#include "Velmoras/media/engine/MediaToolbox.h"
#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaOperationMode.h"
#include "Velmoras/model/media/MediaOptimizationAdvancedSettings.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"
#include "Velmoras/model/media/MediaQualityPreset.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

struct MediaCommandWords;
struct MediaAudioValues;

// One job's description for the command builder.
struct MediaCommandRequest {
    QString inputPath;   // absolute
    QString outputPath;  // absolute, extension included
    MediaAssetType kind = MediaAssetType::other;
    MediaOperationMode mode = MediaOperationMode::compress;
    MediaQualityPreset preset = MediaQualityPreset::balanced;
    MediaOptimizationTargetFormat target = MediaOptimizationTargetFormat::keepOriginal;
    MediaOptimizationAdvancedSettings settings;
    // The sample rate of the source's sound, when known: loudness normalisation keeps it.
    std::optional<qint64> sourceSampleRateHz;
};

// Turns one media job into the single shell command line that runs its tool, or nothing when
// no installed tool can do it. Holds no state of its own; safe on any thread.
class MediaCommandBuilder final {
public:
    explicit MediaCommandBuilder(const MediaToolbox& tools) : tools_(tools) {}

    std::optional<QString> mediaConversionCommand(const MediaCommandRequest& request) const;

    // The colour count of the PNG and GIF lines.
    static int quantizationColorCount(MediaQualityPreset preset, qint64 quality);
    // The compress-mode image quality: the override or the preset's, minus the boost, 25...100.
    static int compressionImageQuality(MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& settings);
    // The compress-mode video CRF, 14...45.
    static int compressionVideoCRF(MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& settings);
    // The compress-mode audio bitrate in kbit/s, at least 64.
    static int compressionAudioBitrate(MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& settings);
    // The video filters of each mode: scale to the longest edge, then the frame-rate limit.
    static QStringList videoFilterList(const MediaOptimizationAdvancedSettings& settings);
    static QStringList convertVideoFilterList(const MediaOptimizationAdvancedSettings& settings);
    // The Ghostscript profile word of the preset and boost ("/prepress", "/ebook", "/screen").
    static QString pdfProfileWord(MediaQualityPreset preset, MediaCompressionBoostLevel boost);
    // The stored compatibility level when it is one Ghostscript takes ("1.4"..."1.7"), else the
    // default level.
    static QString pdfCompatibilityLevel(const QString& stored);
    // The FFmpeg video encoder for the mode's codec and hardware switch; a hardware encoder the
    // installed ffmpeg lacks falls back to the software one.
    QString videoEncoderName(bool convert, const MediaOptimizationAdvancedSettings& settings) const;

private:
    std::optional<QString> imageCommand(const MediaCommandWords& words) const;
    std::optional<QString> videoCommand(const MediaCommandWords& words) const;
    std::optional<QString> audioFileCommand(const MediaCommandWords& words) const;
    std::optional<QString> audioLine(const MediaCommandWords& words, const MediaAudioValues& values) const;
    std::optional<QString> pdfCommand(const MediaCommandWords& words) const;

    const MediaToolbox& tools_;
};

}  // namespace velmoras
