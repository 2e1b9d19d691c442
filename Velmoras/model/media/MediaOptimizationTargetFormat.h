#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QString>

#include <optional>

namespace velmoras {

// The output format of a conversion. The raw value is the case name, which is also the file
// extension of the output (without a dot) for every case but keepOriginal (same format as the
// input). Compared exactly: "JPG" or "jpeg" name no format.
enum class MediaOptimizationTargetFormat {
    keepOriginal,  // same format as the input
    jpg, png, heic, webp, avif, tiff, bmp, gif,  // images
    mp4, mov, mkv, webm, avi,  // videos
    mp3, aac, m4a, wav, flac, ogg,  // audio
    pdf,  // PDF
    doc, docx, rtf, txt,  // documents and text
};

template <>
struct RawValues<MediaOptimizationTargetFormat> {
    static constexpr std::array cases{
        RawCase{MediaOptimizationTargetFormat::keepOriginal, u"keepOriginal"},
        RawCase{MediaOptimizationTargetFormat::jpg, u"jpg"},
        RawCase{MediaOptimizationTargetFormat::png, u"png"},
        RawCase{MediaOptimizationTargetFormat::heic, u"heic"},
        RawCase{MediaOptimizationTargetFormat::webp, u"webp"},
        RawCase{MediaOptimizationTargetFormat::avif, u"avif"},
        RawCase{MediaOptimizationTargetFormat::tiff, u"tiff"},
        RawCase{MediaOptimizationTargetFormat::bmp, u"bmp"},
        RawCase{MediaOptimizationTargetFormat::gif, u"gif"},
        RawCase{MediaOptimizationTargetFormat::mp4, u"mp4"},
        RawCase{MediaOptimizationTargetFormat::mov, u"mov"},
        RawCase{MediaOptimizationTargetFormat::mkv, u"mkv"},
        RawCase{MediaOptimizationTargetFormat::webm, u"webm"},
        RawCase{MediaOptimizationTargetFormat::avi, u"avi"},
        RawCase{MediaOptimizationTargetFormat::mp3, u"mp3"},
        RawCase{MediaOptimizationTargetFormat::aac, u"aac"},
        RawCase{MediaOptimizationTargetFormat::m4a, u"m4a"},
        RawCase{MediaOptimizationTargetFormat::wav, u"wav"},
        RawCase{MediaOptimizationTargetFormat::flac, u"flac"},
        RawCase{MediaOptimizationTargetFormat::ogg, u"ogg"},
        RawCase{MediaOptimizationTargetFormat::pdf, u"pdf"},
        RawCase{MediaOptimizationTargetFormat::doc, u"doc"},
        RawCase{MediaOptimizationTargetFormat::docx, u"docx"},
        RawCase{MediaOptimizationTargetFormat::rtf, u"rtf"},
        RawCase{MediaOptimizationTargetFormat::txt, u"txt"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaOptimizationTargetFormat>());

// The extension of the output file without a dot; none for keepOriginal.
std::optional<QString> outputExtension(MediaOptimizationTargetFormat format);

}  // namespace velmoras
