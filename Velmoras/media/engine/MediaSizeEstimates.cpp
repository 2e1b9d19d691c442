/*
 * Predicts output sizes by multiplying the input byte count by factors; no file is opened here.
 * Compression picks a factor per media kind and preset, converting starts from a table keyed by
 * source kind and target, and either can be blended with ratios measured in a MediaFileAnalysis.
 * Settings then apply as further multipliers, one after another, each through the same truncating
 * helper. The functions keep no state between calls, so the order of calls doesn't matter.
 */
#include "Velmoras/media/engine/MediaSizeEstimates.h"

#include <QMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using F = MediaOptimizationTargetFormat;

// bytes × factor, truncated toward zero, never past the 64-bit range.
qint64 scaled(qint64 bytes, double factor) {
    const double value = std::trunc(double(bytes) * factor);
    // The check has to come before the cast, because converting a double outside the qint64 range
    // is undefined. The limit sits a little below 2^63 (about 9.223e18), which leaves room for
    // double rounding.
    if (value >= 9.2e18) return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(value);
}

// Zero or less means no override and counts as 72, while 1 to 19 is raised to 20. At 72 the result
// is 0.24 + 0.78 * 0.72 = 0.80, or 0.90 for a lossless-like source. At 100 both formulas reach 1
// or more and are cut to 0.96.
double imageCustomFactor(const MediaOptimizationAdvancedSettings& s, bool losslessLike) {
    const qint64 stored = s.imageQualityOverridePercent;
    const double q = stored <= 0 ? 72 : stored >= 100 ? 100 : stored < 20 ? 20 : double(stored);
    const double c = losslessLike ? std::max(0.65 + 0.35 * q / 100, 0.70) : std::max(0.24 + 0.78 * q / 100, 0.34);
    return std::min(c, 0.96);
}

double videoCustomFactor(const MediaOptimizationAdvancedSettings& s) {
    const qint64 stored = s.videoCRFOverride;
    // A higher CRF means stronger compression, so the factor falls as r grows. Unset (28) gives
    // 1.1 - 28 / 55 = 0.59, 14 gives 0.85, and 45 would give 0.28 but is held at 0.30.
    const double r = stored <= 0 ? 28 : stored >= 45 ? 45 : stored <= 14 ? 14 : double(stored);
    return std::clamp(1.1 - r / 55, 0.30, 0.94);
}

double audioCustomFactor(const MediaOptimizationAdvancedSettings& s) {
    // 192 kbps is the neutral point with factor 1. Higher rates predict growth, up to 1.24 from
    // about 238 kbps.
    const double k = double(std::clamp<qint64>(s.audioBitrateKbps, 64, 320));
    return std::clamp(k / 192, 0.20, 1.24);
}

double pdfCustomFactor(const MediaOptimizationAdvancedSettings& s) {
    switch (s.compressionBoost) {
        case MediaCompressionBoostLevel::standard: return 0.73;
        case MediaCompressionBoostLevel::strong: return 0.64;
        case MediaCompressionBoostLevel::maximum: return 0.52;
    }
    return 0.73;
}

// The factor of a kind under a preset: (high cap, aggressive scale, aggressive floor, custom
// mix weight of the measure) and the factors used without a measure.
struct KindRule {
    // The estimators fill this struct with positional brace lists, so reordering fields silently
    // changes every estimate.
    double highScale;
    double aggressiveScale;
    double aggressiveFloor;
    double customWeight;
    double high, balanced, aggressive;
};

// With a lossy image measured at 0.60, high gives 0.63, balanced 0.60 and aggressive 0.528. Custom
// with a settings factor of 0.80 gives 0.6 * 0.60 + 0.4 * 0.80 = 0.68. Without a measure, m is
// ignored and custom rests on the settings alone.
double compressFactor(const KindRule& r, MediaQualityPreset preset, bool measured, double m, double custom) {
    switch (preset) {
        case MediaQualityPreset::high: return measured ? std::min(m * r.highScale, 0.97) : r.high;
        case MediaQualityPreset::balanced: return measured ? m : r.balanced;
        case MediaQualityPreset::aggressive: return measured ? std::max(m * r.aggressiveScale, r.aggressiveFloor) : r.aggressive;
        case MediaQualityPreset::custom: return measured ? r.customWeight * m + (1 - r.customWeight) * custom : custom;
    }
    return 1.0;
}

bool isAudioFormat(F target) {
    return target == F::mp3 || target == F::aac || target == F::m4a || target == F::wav || target == F::flac || target == F::ogg;
}

// Values above 1 predict a larger file, as when audio goes to wav (1.82). A target without its own
// case takes the default of its kind, and kind `other` keeps the size unchanged.
double convertBaseFactor(MediaAssetType type, F target) {
    switch (type) {
        case MediaAssetType::image:
            switch (target) {
                case F::jpg: return 0.62;
                case F::png: return 1.12;
                case F::heic: return 0.58;
                case F::webp: return 0.55;
                case F::avif: return 0.47;
                case F::tiff: return 1.42;
                case F::bmp: return 1.80;
                case F::gif: return 1.36;
                case F::pdf: return 0.90;
                default: return 0.86;
            }
        case MediaAssetType::video:
            switch (target) {
                case F::mp4: return 0.86;
                case F::mov: return 1.04;
                case F::mkv: return 0.95;
                case F::webm: return 0.74;
                case F::avi: return 1.26;
                // Audio targets keep just the sound of a video, hence the far smaller factors from
                // here to ogg.
                case F::mp3: return 0.07;
                case F::aac: return 0.06;
                case F::m4a: return 0.06;
                case F::wav: return 0.30;
                case F::flac: return 0.20;
                case F::ogg: return 0.05;
                default: return 0.88;
            }
        case MediaAssetType::audio:
            switch (target) {
                case F::mp3: return 0.78;
                case F::aac: return 0.72;
                case F::m4a: return 0.70;
                case F::wav: return 1.82;
                case F::flac: return 1.18;
                case F::ogg: return 0.68;
                default: return 0.82;
            }
        case MediaAssetType::pdf:
            switch (target) {
                case F::jpg: return 0.34;
                case F::png: return 0.56;
                case F::webp: return 0.30;
                case F::doc: return 0.23;
                case F::docx: return 0.23;
                case F::rtf: return 0.26;
                case F::txt: return 0.18;
                default: return 0.88;
            }
        case MediaAssetType::other: break;
    }
    return 1.0;
}

}  // namespace

qint64 estimatedCompressedBytes(qint64 bytes, MediaAssetType type, MediaQualityPreset preset,
                                const MediaOptimizationAdvancedSettings& s, const QString& extension,
                                const std::optional<MediaFileAnalysis>& analysis) {
    static const QStringList losslessExtensions{u"png"_s, u"tiff"_s, u"tif"_s, u"bmp"_s, u"gif"_s};
    // The list is lower case and has no dots, so the extension must come without one to match; its
    // case doesn't matter.
    const bool losslessLike = losslessExtensions.contains(extension.toLower());
    // An analysis may exist without a compression factor, so both are tested before m is used.
    const bool measured = analysis && analysis->compressFactor.has_value();
    const double m = measured ? analysis->compressFactor.value_or(0) : 0;
    double f = 1.0;
    switch (type) {
        case MediaAssetType::image:
            f = compressFactor({1.05, 0.88, 0.50, 0.6, losslessLike ? 0.88 : 0.83, losslessLike ? 0.82 : 0.70,
                                losslessLike ? 0.76 : 0.56},
                               preset, measured, m, imageCustomFactor(s, losslessLike));
            break;
        case MediaAssetType::video:
            f = compressFactor({1.08, 0.80, 0.25, 0.55, 0.75, 0.62, 0.50}, preset, measured, m, videoCustomFactor(s));
            break;
        case MediaAssetType::audio:
            f = compressFactor({1.05, 0.78, 0.20, 0.55, 0.80, 0.66, 0.54}, preset, measured, m, audioCustomFactor(s));
            break;
        case MediaAssetType::pdf:
            f = compressFactor({1.05, 0.82, 0.35, 0.55, 0.86, 0.72, 0.58}, preset, measured, m, pdfCustomFactor(s));
            break;
        case MediaAssetType::other: break;
    }
    qint64 e = scaled(bytes, f);
    // Applied on top of any preset or measured factor: 100 MB of video at balanced, unmeasured,
    // goes to 62 MB and then to about 45.9 MB.
    if (type == MediaAssetType::video && s.removeAudioTrackForVideo) e = scaled(e, 0.74);
    if (type == MediaAssetType::audio && s.audioForceMono) e = scaled(e, 0.87);
    return e < 1 ? 0 : e;
}

qint64 estimatedConvertedBytes(qint64 bytes, MediaAssetType type, MediaOptimizationTargetFormat target,
                               MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& s,
                               const std::optional<MediaFileAnalysis>& analysis) {
    const double t = convertBaseFactor(type, target);
    double f = t;
    const bool mixed = type == MediaAssetType::image || type == MediaAssetType::video || type == MediaAssetType::audio;
    // PDF and `other` sources stay on the table value even when an analysis is supplied.
    if (mixed && analysis && !analysis->convertFactors.isEmpty()) {
        const auto it = analysis->convertFactors.constFind(rawValue(target).toLower());
        // The measure outweighs the table: image to jpg with a measured 0.40 gives 0.3 * 0.62 +
        // 0.7 * 0.40 = 0.466. A target missing from the map leaves f at the table value.
        if (it != analysis->convertFactors.cend()) f = 0.3 * t + 0.7 * *it;
    }
    qint64 e = scaled(bytes, f);
    switch (type) {
        case MediaAssetType::audio: {
            const double k = double(std::clamp<qint64>(s.audioBitrateKbps, 64, 320));
            // The neutral rate is 160 kbps here, not the 192 used for compression; 320 would
            // double the size but is capped at 1.30.
            e = scaled(e, std::clamp(k / 160, 0.25, 1.30));
            if (s.audioForceMono) e = scaled(e, 0.87);
            break;
        }
        case MediaAssetType::video:
            if (isAudioFormat(target)) {
                // Sound extracted from a video has its own bitrate and mono settings, separate
                // from those for audio sources.
                const double k = double(std::clamp<qint64>(s.convertAudioBitrateKbps, 64, 320));
                e = scaled(e, std::clamp(k / 192, 0.32, 1.35));
                if (s.convertAudioForceMono) e = scaled(e, 0.87);
            } else {
                // The preset's CRF counts only while no override is stored.
                const int presetCRF = preset == MediaQualityPreset::high         ? 20
                                      : preset == MediaQualityPreset::aggressive ? 28
                                      : preset == MediaQualityPreset::custom     ? 26
                                                                                 : 24;
                const qint64 stored = s.videoCRFOverride;
                const double r = stored <= 0 ? presetCRF : stored >= 45 ? 45 : stored <= 14 ? 14 : double(stored);
                // CRF 24 gives 12 / 15 = 0.8 and 20 gives 1.07. Above 36 the quotient turns
                // negative, so the lower clamp is what keeps the estimate positive.
                e = scaled(e, std::clamp((36 - r) / 15, 0.45, 1.18));
                // The reductions are flat, whatever the limit's value, and they multiply: all
                // three together leave about 0.51 of the size.
                if (s.videoMaxLongEdge > 0) e = scaled(e, 0.76);
                if (s.videoMaxFPS > 0) e = scaled(e, 0.90);
                if (s.removeAudioTrackForVideo) e = scaled(e, 0.74);
            }
            break;
        case MediaAssetType::image: {
            const int presetQuality = preset == MediaQualityPreset::high         ? 88
                                      : preset == MediaQualityPreset::aggressive ? 66
                                      : preset == MediaQualityPreset::custom     ? 74
                                                                                 : 78;
            const qint64 stored = s.imageQualityOverridePercent;
            const double q = stored <= 0 ? presetQuality : stored >= 100 ? 100 : stored <= 20 ? 20 : double(stored);
            // Quality 82 is neutral: the fallback 78 gives 0.95 and high's 88 gives 1.07, while
            // 100 is capped at 1.12 and 20 is raised to 0.50.
            e = scaled(e, std::clamp(q / 82, 0.50, 1.12));
            if (s.imageMaxLongEdge > 0) e = scaled(e, 0.78);
            break;
        }
        case MediaAssetType::pdf:
        case MediaAssetType::other: break;
    }
    // Zero or negative input, and sizes truncated away by the factors, come out as 0.
    return e < 1 ? 0 : e;
}

}  // namespace velmoras
