/*
 * Sorts paths into media kinds by extension alone and derives from the kind which formats a
 * conversion may produce. The file is not opened, so a missing or misnamed one is still classed by
 * its name. The proposed target and the permitted targets are kept separately, so a proposal other
 * than keepOriginal must also stand in its kind's list to pass the permission check.
 */
#include "Velmoras/media/engine/MediaFileKinds.h"

#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Only the part after the last dot counts: "Clip.final.MP4" gives "mp4", and a name without a dot
// gives an empty string.
QString lowerExtension(const QString& path) { return QFileInfo(path).suffix().toLower(); }

}  // namespace

MediaAssetType mediaAssetTypeOfPath(const QString& path) {
    // Entries must be lower case to match; the sets are built once, on the first call.
    static const QSet<QString> images{u"jpg"_s, u"jpeg"_s, u"png"_s, u"heic"_s, u"heif"_s, u"webp"_s,
                                      u"avif"_s, u"gif"_s, u"bmp"_s, u"tif"_s, u"tiff"_s};
    static const QSet<QString> videos{u"mp4"_s, u"mov"_s, u"mkv"_s, u"webm"_s, u"avi"_s, u"m4v"_s,
                                      u"flv"_s, u"mpg"_s, u"mpeg"_s, u"ts"_s, u"m2ts"_s, u"3gp"_s};
    static const QSet<QString> audio{u"mp3"_s, u"aac"_s, u"m4a"_s, u"wav"_s, u"flac"_s,
                                     u"ogg"_s, u"aif"_s, u"aiff"_s, u"caf"_s, u"wma"_s};
    const QString ext = lowerExtension(path);
    if (ext == u"pdf"_s) return MediaAssetType::pdf;
    if (images.contains(ext)) return MediaAssetType::image;
    if (videos.contains(ext)) return MediaAssetType::video;
    if (audio.contains(ext)) return MediaAssetType::audio;
    return MediaAssetType::other;
}

MediaOptimizationTargetFormat defaultMediaTargetFormatOfPath(const QString& path) {
    using F = MediaOptimizationTargetFormat;
    const QString ext = lowerExtension(path);
    switch (mediaAssetTypeOfPath(path)) {
        case MediaAssetType::image:
            // PNG and JPEG are proposed as each other; the rest, WebP included, get WebP.
            if (ext == u"png"_s) return F::jpg;
            if (ext == u"jpg"_s || ext == u"jpeg"_s) return F::png;
            return F::webp;
        case MediaAssetType::video:
            return ext == u"mp4"_s ? F::webm : F::mp4;
        case MediaAssetType::audio:
            return ext == u"mp3"_s ? F::m4a : F::mp3;
        case MediaAssetType::pdf:
            return F::pdf;
        case MediaAssetType::other:
            break;
    }
    return F::keepOriginal;
}

QList<MediaOptimizationTargetFormat> conversionTargets(MediaAssetType type) {
    using F = MediaOptimizationTargetFormat;
    switch (type) {
        case MediaAssetType::image:
            return {F::jpg, F::png, F::heic, F::webp, F::avif, F::tiff, F::bmp, F::gif, F::pdf};
        case MediaAssetType::video:
            // A video may also become an audio-only file, but audio has no video targets.
            return {F::mp4, F::mov, F::mkv, F::webm, F::avi, F::mp3, F::aac, F::m4a, F::wav, F::flac, F::ogg};
        case MediaAssetType::audio:
            return {F::mp3, F::aac, F::m4a, F::wav, F::flac, F::ogg};
        case MediaAssetType::pdf:
            return {F::pdf};
        case MediaAssetType::other:
            break;
    }
    return {};
}

bool isTargetFormatAllowed(MediaOptimizationTargetFormat format, MediaAssetType type) {
    // The job runner swaps a requested format that fails this test for the kind's default.
    return conversionTargets(type).contains(format);
}

}  // namespace velmoras
