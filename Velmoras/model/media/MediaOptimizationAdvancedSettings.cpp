/*
 * Encodes, decodes, hashes and bounds the media settings. Encoding, decoding and hashing all walk
 * the fields through forEachField, each passing a visitor that picks its action from the field's
 * type at compile time, so keys and order can't drift apart between them. The effective accessors
 * stand apart from that walk: they compute a bounded value on each call and leave the stored
 * number as it was, which is why JSON, equality and hashing see the raw settings.
 */
#include "Velmoras/model/media/MediaOptimizationAdvancedSettings.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaRecordHasher.h"

#include <algorithm>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Calls visit(key, field) for every field in declaration order: the one list behind encoding,
// decoding and hashing.
template <typename Settings, typename Visitor>
void forEachField(Settings& s, Visitor&& visit) {
    // Settings is deduced as const when encoding or hashing and as mutable when decoding, so one
    // list serves both reading and writing fields. A field left out here would still be compared
    // by operator== but would be lost in JSON and ignored by the hash. The list must stay in step
    // with fieldCount, now 74.
    visit(u"compressionBoost"_s, s.compressionBoost);
    visit(u"imageQualityOverridePercent"_s, s.imageQualityOverridePercent);
    visit(u"imageMaxLongEdge"_s, s.imageMaxLongEdge);
    visit(u"imageWebPLossless"_s, s.imageWebPLossless);
    visit(u"imageWebPCompressionLevel"_s, s.imageWebPCompressionLevel);
    visit(u"imageConvertToGrayscale"_s, s.imageConvertToGrayscale);
    visit(u"imageProgressiveJPEG"_s, s.imageProgressiveJPEG);
    visit(u"imageChromaSubsampling"_s, s.imageChromaSubsampling);
    visit(u"imageColorDepth8bit"_s, s.imageColorDepth8bit);
    visit(u"videoEncodingPreset"_s, s.videoEncodingPreset);
    visit(u"videoCRFOverride"_s, s.videoCRFOverride);
    visit(u"videoMaxLongEdge"_s, s.videoMaxLongEdge);
    visit(u"videoMaxFPS"_s, s.videoMaxFPS);
    visit(u"removeAudioTrackForVideo"_s, s.removeAudioTrackForVideo);
    visit(u"videoCodec"_s, s.videoCodec);
    visit(u"videoUseHardwareEncoder"_s, s.videoUseHardwareEncoder);
    visit(u"videoTuning"_s, s.videoTuning);
    visit(u"videoForceYUV420"_s, s.videoForceYUV420);
    visit(u"videoAudioCodec"_s, s.videoAudioCodec);
    visit(u"audioBitrateKbps"_s, s.audioBitrateKbps);
    visit(u"audioSampleRateHz"_s, s.audioSampleRateHz);
    visit(u"audioForceMono"_s, s.audioForceMono);
    visit(u"audioVBRMode"_s, s.audioVBRMode);
    visit(u"audioVBRQuality"_s, s.audioVBRQuality);
    visit(u"audioNormalizeLoudness"_s, s.audioNormalizeLoudness);
    visit(u"audioHEAAC"_s, s.audioHEAAC);
    visit(u"audioFlacCompressionLevel"_s, s.audioFlacCompressionLevel);
    visit(u"pdfImageExportDPI"_s, s.pdfImageExportDPI);
    visit(u"pdfColorStrategy"_s, s.pdfColorStrategy);
    visit(u"pdfQPDFOptimize"_s, s.pdfQPDFOptimize);
    visit(u"pdfDeduplicateImages"_s, s.pdfDeduplicateImages);
    visit(u"pdfSubsetFonts"_s, s.pdfSubsetFonts);
    visit(u"pdfLinearize"_s, s.pdfLinearize);
    visit(u"pdfCompatibilityLevel"_s, s.pdfCompatibilityLevel);
    visit(u"convertImageDefaultFormat"_s, s.convertImageDefaultFormat);
    visit(u"convertImageQualityPercent"_s, s.convertImageQualityPercent);
    visit(u"convertImageMaxLongEdge"_s, s.convertImageMaxLongEdge);
    visit(u"convertImageStripMetadata"_s, s.convertImageStripMetadata);
    visit(u"convertImageWebPLossless"_s, s.convertImageWebPLossless);
    visit(u"convertImageWebPCompressionLevel"_s, s.convertImageWebPCompressionLevel);
    visit(u"convertImageProgressiveJPEG"_s, s.convertImageProgressiveJPEG);
    visit(u"convertImageGrayscale"_s, s.convertImageGrayscale);
    visit(u"convertImageChromaSubsampling"_s, s.convertImageChromaSubsampling);
    visit(u"convertVideoDefaultFormat"_s, s.convertVideoDefaultFormat);
    visit(u"convertVideoCodec"_s, s.convertVideoCodec);
    visit(u"convertVideoEncodingPreset"_s, s.convertVideoEncodingPreset);
    visit(u"convertVideoCRF"_s, s.convertVideoCRF);
    visit(u"convertVideoMaxLongEdge"_s, s.convertVideoMaxLongEdge);
    visit(u"convertVideoMaxFPS"_s, s.convertVideoMaxFPS);
    visit(u"convertVideoRemoveAudio"_s, s.convertVideoRemoveAudio);
    visit(u"convertVideoStripMetadata"_s, s.convertVideoStripMetadata);
    visit(u"convertVideoUseHardwareEncoder"_s, s.convertVideoUseHardwareEncoder);
    visit(u"convertVideoTuning"_s, s.convertVideoTuning);
    visit(u"convertVideoForceYUV420"_s, s.convertVideoForceYUV420);
    visit(u"convertVideoAudioCodec"_s, s.convertVideoAudioCodec);
    visit(u"convertVideoAudioBitrateKbps"_s, s.convertVideoAudioBitrateKbps);
    visit(u"convertAudioDefaultFormat"_s, s.convertAudioDefaultFormat);
    visit(u"convertAudioBitrateKbps"_s, s.convertAudioBitrateKbps);
    visit(u"convertAudioSampleRateHz"_s, s.convertAudioSampleRateHz);
    visit(u"convertAudioForceMono"_s, s.convertAudioForceMono);
    visit(u"convertAudioVBRMode"_s, s.convertAudioVBRMode);
    visit(u"convertAudioVBRQuality"_s, s.convertAudioVBRQuality);
    visit(u"convertAudioNormalizeLoudness"_s, s.convertAudioNormalizeLoudness);
    visit(u"convertAudioHEAAC"_s, s.convertAudioHEAAC);
    visit(u"convertAudioFlacCompressionLevel"_s, s.convertAudioFlacCompressionLevel);
    visit(u"convertPDFDefaultFormat"_s, s.convertPDFDefaultFormat);
    visit(u"convertPDFImageExportDPI"_s, s.convertPDFImageExportDPI);
    visit(u"convertPDFCompressImages"_s, s.convertPDFCompressImages);
    visit(u"convertPDFColorStrategy"_s, s.convertPDFColorStrategy);
    visit(u"convertPDFSubsetFonts"_s, s.convertPDFSubsetFonts);
    visit(u"convertPDFLinearize"_s, s.convertPDFLinearize);
    visit(u"stripMetadata"_s, s.stripMetadata);
    visit(u"preserveFileDates"_s, s.preserveFileDates);
    visit(u"replaceOriginalFile"_s, s.replaceOriginalFile);
}

// Treats zero and negative values as unset and bounds the rest; lower must not exceed upper.
std::optional<qint64> clampedUnlessUnset(qint64 value, qint64 lower, qint64 upper) {
    // This test has to come before the clamp, which would otherwise turn an unset 0 into the lower
    // bound and make it look like a real override.
    if (value <= 0) return std::nullopt;
    return std::clamp(value, lower, upper);
}

}  // namespace

// With these bounds 10 gives 20, 85 stays 85, 150 gives 100, and 0 or -5 gives none.
std::optional<qint64> MediaOptimizationAdvancedSettings::effectiveImageQualityPercent() const {
    return clampedUnlessUnset(imageQualityOverridePercent, 20, 100);
}

// A stored 5 gives 14 and a stored 51 gives 45, while 0 leaves the choice to the preset.
std::optional<qint64> MediaOptimizationAdvancedSettings::effectiveVideoCRF() const {
    return clampedUnlessUnset(videoCRFOverride, 14, 45);
}

// There is no unset state here, so 0 or a negative number gives 64. The explicit qint64 is needed
// because the int literals would otherwise make the template's type deduction conflict.
qint64 MediaOptimizationAdvancedSettings::effectiveAudioBitrateKbps() const {
    return std::clamp<qint64>(audioBitrateKbps, 64, 320);
}

std::optional<qint64> MediaOptimizationAdvancedSettings::effectiveAudioSampleRateHz() const {
    return clampedUnlessUnset(audioSampleRateHz, 8000, 192000);
}

// Always yields a number: 0 gives 72, the default 170 is unchanged, and 1200 gives 600.
qint64 MediaOptimizationAdvancedSettings::effectivePDFImageDPI() const {
    return std::clamp<qint64>(pdfImageExportDPI, 72, 600);
}

// Uses the same bounds as the compress-mode rate but reads the convert-mode field: 4000 gives
// 8000, 44100 is unchanged.
std::optional<qint64> MediaOptimizationAdvancedSettings::effectiveConvertAudioSampleRateHz() const {
    return clampedUnlessUnset(convertAudioSampleRateHz, 8000, 192000);
}

QJsonObject MediaOptimizationAdvancedSettings::toJson() const {
    QJsonObject out;
    // The key is passed on as the visitor receives it, and the object is filled in place through
    // the captured reference.
    forEachField(*this, [&out](const QString& key, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        // Enumerations have no direct QJsonValue form, so they go through their raw value; the
        // bool, integer and string fields are wrapped directly below.
        if constexpr (RawEnum<T>) {
            out.insert(key, json::rawJson(field));
        } else {
            out.insert(key, QJsonValue(field));
        }
    });
    return out;
}

std::optional<MediaOptimizationAdvancedSettings> MediaOptimizationAdvancedSettings::fromJson(
    const QJsonObject& object) {
    // Starts from the defaults, but none survives in a returned record, since each field must be
    // read successfully.
    MediaOptimizationAdvancedSettings settings;
    bool ok = true;
    forEachField(settings, [&](const QString& key, auto& field) {
        // The walk can't be stopped early, so after a failure the remaining visits do nothing. If
        // videoCRFOverride, the eleventh key, is missing, the other 63 are skipped.
        if (!ok) return;
        using T = std::remove_cvref_t<decltype(field)>;
        // T is the field's own type, so the branch chosen below must produce exactly that type.
        std::optional<T> value;
        if constexpr (RawEnum<T>) {
            value = json::readRaw<T>(object, key);
        } else if constexpr (std::is_same_v<T, bool>) {
            value = json::readBool(object, key);
        } else if constexpr (std::is_same_v<T, qint64>) {
            value = json::readInt64(object, key);
        } else {
            // A field of a type not handled above stops the build here instead of being read as a
            // string.
            static_assert(std::is_same_v<T, QString>);
            value = json::readString(object, key);
        }
        if (value) {
            field = *value;
        } else {
            ok = false;
        }
    });
    // The partly filled settings are dropped, so a caller never gets a mix of decoded values and
    // defaults.
    if (!ok) return std::nullopt;
    return settings;
}

std::size_t qHash(const MediaOptimizationAdvancedSettings& settings, std::size_t seed) noexcept {
    MediaRecordHasher hasher(seed);
    // Keys are left out of the hash because they are the same for every record; only the values,
    // in list order, distinguish one from another.
    forEachField(settings, [&hasher](const QString&, const auto& field) { hasher.add(field); });
    return hasher.value();
}

}  // namespace velmoras
