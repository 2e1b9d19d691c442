#pragma once

#include "Velmoras/model/media/MediaAudioCodecForVideo.h"
#include "Velmoras/model/media/MediaAudioVBRMode.h"
#include "Velmoras/model/media/MediaCompressionBoostLevel.h"
#include "Velmoras/model/media/MediaImageChromaSubsampling.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"
#include "Velmoras/model/media/MediaPDFColorStrategy.h"
#include "Velmoras/model/media/MediaVideoCodec.h"
#include "Velmoras/model/media/MediaVideoEncodingPreset.h"
#include "Velmoras/model/media/MediaVideoTuning.h"

#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <optional>

namespace velmoras {

// The encoding choices the media conversion engine reads for every image, video, audio file and
// PDF it compresses or converts: one set for the compress mode, one for the convert mode, and
// three switches common to both. A default-built record holds the defaults. Numbers are stored
// as set (never clamped); the engine reads the bounded ones through the effective...() accessors.
struct MediaOptimizationAdvancedSettings {
    // --- compress mode ---------------------------------------------------------------------------
    MediaCompressionBoostLevel compressionBoost = MediaCompressionBoostLevel::standard;
    qint64 imageQualityOverridePercent = 0;  // 0 or less: the preset's quality
    qint64 imageMaxLongEdge = 0;             // 0 or less: no resizing
    bool imageWebPLossless = false;
    qint64 imageWebPCompressionLevel = 4;
    bool imageConvertToGrayscale = false;
    bool imageProgressiveJPEG = false;
    MediaImageChromaSubsampling imageChromaSubsampling = MediaImageChromaSubsampling::yuv420;
    bool imageColorDepth8bit = true;
    MediaVideoEncodingPreset videoEncodingPreset = MediaVideoEncodingPreset::balanced;
    qint64 videoCRFOverride = 0;  // 0 or less: the preset's CRF
    qint64 videoMaxLongEdge = 0;  // 0: unchanged
    qint64 videoMaxFPS = 0;       // 0: unchanged
    bool removeAudioTrackForVideo = false;
    MediaVideoCodec videoCodec = MediaVideoCodec::h264;
    bool videoUseHardwareEncoder = false;
    MediaVideoTuning videoTuning = MediaVideoTuning::none;
    bool videoForceYUV420 = true;
    MediaAudioCodecForVideo videoAudioCodec = MediaAudioCodecForVideo::aac;
    qint64 audioBitrateKbps = 128;
    qint64 audioSampleRateHz = 0;  // 0 or less: unchanged
    bool audioForceMono = false;
    MediaAudioVBRMode audioVBRMode = MediaAudioVBRMode::cbr;
    qint64 audioVBRQuality = 4;
    bool audioNormalizeLoudness = false;
    bool audioHEAAC = false;
    qint64 audioFlacCompressionLevel = 5;
    qint64 pdfImageExportDPI = 170;
    MediaPDFColorStrategy pdfColorStrategy = MediaPDFColorStrategy::color;
    bool pdfQPDFOptimize = false;
    bool pdfDeduplicateImages = false;
    bool pdfSubsetFonts = true;
    bool pdfLinearize = false;
    QString pdfCompatibilityLevel = QStringLiteral("1.6");

    // --- convert mode ----------------------------------------------------------------------------
    MediaOptimizationTargetFormat convertImageDefaultFormat = MediaOptimizationTargetFormat::webp;
    qint64 convertImageQualityPercent = 85;
    qint64 convertImageMaxLongEdge = 0;
    bool convertImageStripMetadata = true;
    bool convertImageWebPLossless = false;
    qint64 convertImageWebPCompressionLevel = 4;
    bool convertImageProgressiveJPEG = false;
    bool convertImageGrayscale = false;
    MediaImageChromaSubsampling convertImageChromaSubsampling = MediaImageChromaSubsampling::yuv420;
    MediaOptimizationTargetFormat convertVideoDefaultFormat = MediaOptimizationTargetFormat::mp4;
    MediaVideoCodec convertVideoCodec = MediaVideoCodec::h264;
    MediaVideoEncodingPreset convertVideoEncodingPreset = MediaVideoEncodingPreset::balanced;
    qint64 convertVideoCRF = 23;
    qint64 convertVideoMaxLongEdge = 0;
    qint64 convertVideoMaxFPS = 0;
    bool convertVideoRemoveAudio = false;
    bool convertVideoStripMetadata = true;
    bool convertVideoUseHardwareEncoder = false;
    MediaVideoTuning convertVideoTuning = MediaVideoTuning::none;
    bool convertVideoForceYUV420 = true;
    MediaAudioCodecForVideo convertVideoAudioCodec = MediaAudioCodecForVideo::aac;
    qint64 convertVideoAudioBitrateKbps = 192;
    MediaOptimizationTargetFormat convertAudioDefaultFormat = MediaOptimizationTargetFormat::aac;
    qint64 convertAudioBitrateKbps = 192;
    qint64 convertAudioSampleRateHz = 0;  // 0 or less: unchanged
    bool convertAudioForceMono = false;
    MediaAudioVBRMode convertAudioVBRMode = MediaAudioVBRMode::cbr;
    qint64 convertAudioVBRQuality = 4;
    bool convertAudioNormalizeLoudness = false;
    bool convertAudioHEAAC = false;
    qint64 convertAudioFlacCompressionLevel = 5;
    MediaOptimizationTargetFormat convertPDFDefaultFormat = MediaOptimizationTargetFormat::pdf;
    qint64 convertPDFImageExportDPI = 150;
    bool convertPDFCompressImages = true;
    MediaPDFColorStrategy convertPDFColorStrategy = MediaPDFColorStrategy::color;
    bool convertPDFSubsetFonts = true;
    bool convertPDFLinearize = true;

    // --- both modes ------------------------------------------------------------------------------
    bool stripMetadata = true;
    bool preserveFileDates = true;
    bool replaceOriginalFile = false;

    // The number of fields, each a key of the JSON form.
    static constexpr int fieldCount = 74;

    // Effective values: none means no override (the preset's value, or the source's property).
    std::optional<qint64> effectiveImageQualityPercent() const;       // none if <= 0, else 20...100
    std::optional<qint64> effectiveVideoCRF() const;                  // none if <= 0, else 14...45
    qint64 effectiveAudioBitrateKbps() const;                         // 64...320
    std::optional<qint64> effectiveAudioSampleRateHz() const;         // none if <= 0, else 8000...192000
    qint64 effectivePDFImageDPI() const;                              // 72...600
    std::optional<qint64> effectiveConvertAudioSampleRateHz() const;  // none if <= 0, else 8000...192000

    // All 74 fields.
    friend bool operator==(const MediaOptimizationAdvancedSettings&, const MediaOptimizationAdvancedSettings&) = default;

    // One key per field (the field name), always all 74; enumerations as their raw values.
    QJsonObject toJson() const;
    // Strict: every key required, typed, enumerations exact; nothing is clamped; unknown keys
    // are ignored.
    static std::optional<MediaOptimizationAdvancedSettings> fromJson(const QJsonObject& object);
};

std::size_t qHash(const MediaOptimizationAdvancedSettings& settings, std::size_t seed = 0) noexcept;

}  // namespace velmoras
