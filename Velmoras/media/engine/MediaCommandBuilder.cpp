/*
 * Builds the shell text of one media job as a chain of fragments, each carrying its own leading
 * space so that an unset option can simply be empty. mediaConversionCommand checks the paths,
 * quotes them once into MediaCommandWords and hands these to the builder for the kind of file. For
 * images, imageValues first reduces the settings to those of the current mode, then imageCommand
 * tries ffmpeg, ImageMagick and the macOS converter, in that order. The static number methods turn
 * preset, override and boost into quality, CRF, bitrate and colour count. An empty optional means
 * that no line could be built.
 */
#include "Velmoras/media/engine/MediaCommandBuilder.h"

#include "Velmoras/media/engine/MediaCommandWords.h"
#include "Velmoras/model/ScanCategoryCleanup.h"
#include "Velmoras/model/media/MediaImageChromaSubsampling.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The result both indexes the three-entry boost table and multiplies the CRF and bitrate steps, so
// it must stay within 0 to 2. A value outside the enum counts as standard.
int boostIndexOf(MediaCompressionBoostLevel boost) {
    switch (boost) {
        case MediaCompressionBoostLevel::standard: return 0;
        case MediaCompressionBoostLevel::strong: return 1;
        case MediaCompressionBoostLevel::maximum: return 2;
    }
    return 0;
}

// Consulted only when the settings hold no quality override.
int presetImageQuality(MediaQualityPreset preset) {
    switch (preset) {
        case MediaQualityPreset::high: return 88;
        case MediaQualityPreset::balanced: return 78;
        case MediaQualityPreset::aggressive: return 66;
        case MediaQualityPreset::custom: return 74;
    }
    return 78;
}

// CRF runs the other way from quality: a larger number gives a smaller, rougher picture.
int presetAvifCRF(MediaQualityPreset preset) {
    switch (preset) {
        case MediaQualityPreset::high: return 28;
        case MediaQualityPreset::balanced: return 33;
        case MediaQualityPreset::aggressive: return 38;
        case MediaQualityPreset::custom: return 34;
    }
    return 33;
}

// A path a tool can only read as a file: absolute, so it never starts with "-" (an option) or a
// protocol or format prefix ("http:", "png:").
bool isSafeToolPath(const QString& path) {
    // Line breaks and NUL are refused even though the path is quoted later, because the result has
    // to remain one line of text.
    return path.startsWith(u'/') && !path.contains(QChar(0)) && !path.contains(u'\n') && !path.contains(u'\r');
}

// The image values of the job's mode.
struct ImageValues {
    // imageValues overwrites each of these fields, so the defaults never reach a command line.
    int quality = 78;
    qint64 longEdge = 0;
    bool strip = false;
    bool grayscale = false;
    bool progressive = false;
    MediaImageChromaSubsampling chroma = MediaImageChromaSubsampling::yuv420;
    bool webpLossless = false;
    qint64 webpLevel = 4;
    bool depth8 = false;
};

// Convert mode takes its quality directly, limited to 1 to 100, while compress mode goes through
// the preset, the override and the boost with a floor of 25. After this call the rest of the image
// code needs the mode only where the line itself differs.
ImageValues imageValues(const MediaCommandWords& w) {
    const MediaOptimizationAdvancedSettings& s = w.settings();
    ImageValues v;
    if (w.convert()) {
        v.quality = int(std::clamp<qint64>(s.convertImageQualityPercent, 1, 100));
        v.longEdge = s.convertImageMaxLongEdge;
        v.strip = s.convertImageStripMetadata;
        v.grayscale = s.convertImageGrayscale;
        v.progressive = s.convertImageProgressiveJPEG;
        v.chroma = s.convertImageChromaSubsampling;
        v.webpLossless = s.convertImageWebPLossless;
        v.webpLevel = s.convertImageWebPCompressionLevel;
    } else {
        v.quality = MediaCommandBuilder::compressionImageQuality(w.request.preset, s);
        v.longEdge = s.imageMaxLongEdge;
        v.strip = s.stripMetadata;
        v.grayscale = s.imageConvertToGrayscale;
        v.progressive = s.imageProgressiveJPEG;
        v.chroma = s.imageChromaSubsampling;
        v.webpLossless = s.imageWebPLossless;
        v.webpLevel = s.imageWebPCompressionLevel;
    }
    // The encoder's scale for this option ends at 6.
    v.webpLevel = std::clamp<qint64>(v.webpLevel, 0, 6);
    // Only the upper end is limited: zero or a negative edge passes through, and the fragment
    // builders read it as "do not resize".
    v.longEdge = std::min<qint64>(v.longEdge, 65535);
    v.depth8 = s.imageColorDepth8bit;
    return v;
}

// For yuv420 no option is written, which leaves the choice to ImageMagick.
QString samplingFragment(MediaImageChromaSubsampling chroma) {
    switch (chroma) {
        case MediaImageChromaSubsampling::yuv420: return {};
        case MediaImageChromaSubsampling::yuv422: return u" -sampling-factor 2x1"_s;
        case MediaImageChromaSubsampling::yuv444: return u" -sampling-factor 1x1"_s;
    }
    return {};
}

// The geometry is quoted: its ">" (shrink only) would otherwise be a redirection.
QString resizeFragment(qint64 edge) {
    // An edge of 2048 gives -resize '2048x2048>', which fits the picture inside that square and
    // keeps its aspect.
    if (edge < 1) return {};
    const QString n = QString::number(edge);
    return u" -resize '"_s + n + u'x' + n + u">'"_s;
}

// The filters of the FFmpeg image lines: the long edge brought down to N (never enlarged, the
// aspect kept, as ImageMagick's "NxN>"), then grey.
QString ffmpegImageFilters(qint64 edge, bool grayscale) {
    // With N = 2000, a 4000x3000 picture gets width min(2000, 4000) = 2000 and height -1, which
    // ffmpeg works out as 1500. Portrait and square pictures take the other branch and limit the
    // height. The inner single quotes keep the commas of the expressions from being read as filter
    // separators; the outer double quotes are for the shell.
    if (edge < 1) return grayscale ? u" -vf format=gray"_s : QString();
    const QString n = QString::number(edge);
    return u" -vf \"scale='if(gt(iw,ih),min(iw,"_s + n + u"),-1)':'if(gt(iw,ih),-1,min(ih,"_s + n + u"))'"_s +
           (grayscale ? u",format=gray"_s : QString()) + u'"';
}

}  // namespace

// Fewer colours are what make the PNG and GIF lines smaller. The three named presets ignore the
// quality; only custom derives the count from it.
int MediaCommandBuilder::quantizationColorCount(MediaQualityPreset preset, qint64 quality) {
    switch (preset) {
        case MediaQualityPreset::high: return 256;
        case MediaQualityPreset::balanced: return 200;
        case MediaQualityPreset::aggressive: return 128;
        case MediaQualityPreset::custom: break;
    }
    // Quality 74 gives 189.44, cut to 189. Quality 25 gives exactly 64, and anything lower is
    // lifted to 64.
    const double scaled = double(std::clamp<qint64>(quality, 0, 100)) / 100.0 * 256.0;
    return std::clamp(int(std::trunc(scaled)), 64, 256);
}

// The boost is taken off an override as well as off a preset. Balanced with strong boost is 78 -
// 12 = 66; an override of 40 with maximum boost would be 18 and is raised to 25.
int MediaCommandBuilder::compressionImageQuality(MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& s) {
    static constexpr int boostAmount[] = {0, 12, 22};
    const qint64 base = s.effectiveImageQualityPercent().value_or(presetImageQuality(preset));
    return int(std::clamp<qint64>(base - boostAmount[boostIndexOf(s.compressionBoost)], 25, 100));
}

// Each boost step adds 3, since a higher CRF means a smaller file: aggressive with maximum boost
// is 28 + 2 * 3 = 34.
int MediaCommandBuilder::compressionVideoCRF(MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& s) {
    int presetCRF = 24;
    switch (preset) {
        case MediaQualityPreset::high: presetCRF = 20; break;
        case MediaQualityPreset::balanced: presetCRF = 24; break;
        case MediaQualityPreset::aggressive: presetCRF = 28; break;
        case MediaQualityPreset::custom: presetCRF = 26; break;
    }
    const qint64 base = s.effectiveVideoCRF().value_or(presetCRF);
    return int(std::clamp<qint64>(base + 3 * boostIndexOf(s.compressionBoost), 14, 45));
}

// The larger of the preset's rate and the stored one is the starting point, so a stored 96 under
// balanced still starts at 128. Each boost step then removes 24: strong gives 104. Aggressive at
// 96 with maximum boost would reach 48 and is held at 64.
int MediaCommandBuilder::compressionAudioBitrate(MediaQualityPreset preset, const MediaOptimizationAdvancedSettings& s) {
    int presetRate = 128;
    switch (preset) {
        case MediaQualityPreset::high: presetRate = 192; break;
        case MediaQualityPreset::balanced: presetRate = 128; break;
        case MediaQualityPreset::aggressive: presetRate = 96; break;
        case MediaQualityPreset::custom: presetRate = 112; break;
    }
    const qint64 rate = std::max<qint64>(presetRate, s.effectiveAudioBitrateKbps()) - 24 * boostIndexOf(s.compressionBoost);
    return int(std::max<qint64>(rate, 64));
}

std::optional<QString> MediaCommandBuilder::mediaConversionCommand(const MediaCommandRequest& request) const {
    // Checked before anything is quoted, because quoting protects a path from the shell but not
    // from the option and prefix parsing of the tool itself.
    if (!isSafeToolPath(request.inputPath) || !isSafeToolPath(request.outputPath)) return std::nullopt;
    // The words keep a reference to the request, so they must not outlive this call.
    MediaCommandWords words{request, shellQuoted(request.inputPath), shellQuoted(request.outputPath),
                            outputExtension(request.target).value_or(QString()).toLower(),
                            QFileInfo(request.inputPath).suffix().toLower(), boostIndexOf(request.settings.compressionBoost), {}};
    // touch -r copies the access and modification times of the input to the output. Joined with
    // &&, it runs only after the conversion has succeeded.
    if (request.settings.preserveFileDates)
        words.dateSuffix = u" && /usr/bin/touch -r "_s + words.quotedInput + u' ' + words.quotedOutput;
    switch (request.kind) {
        case MediaAssetType::image: return imageCommand(words);
        case MediaAssetType::video: return videoCommand(words);
        case MediaAssetType::audio: return audioFileCommand(words);
        case MediaAssetType::pdf: return pdfCommand(words);
        case MediaAssetType::other: break;
    }
    return std::nullopt;
}

// The first tool that can write the target decides the line. The two ffmpeg cases need both the
// program and the matching encoder; otherwise control falls through to ImageMagick, and to sips
// only when ImageMagick is absent.
std::optional<QString> MediaCommandBuilder::imageCommand(const MediaCommandWords& w) const {
    const ImageValues v = imageValues(w);
    const QString& target = w.targetExtension;
    const QString q = QString::number(v.quality);
    const QString strip = v.strip ? u" -strip"_s : QString();
    const QString resize = resizeFragment(v.longEdge);
    const QString gray = v.grayscale ? u" -colorspace Gray"_s : QString();
    const QString colors = QString::number(quantizationColorCount(w.request.preset, v.quality));
    // ffmpeg cannot read HEIC: those sources always go to ImageMagick.
    const bool heifSource = w.inputExtension == u"heic"_s || w.inputExtension == u"heif"_s;

    const std::optional<QString> ffmpeg = tools_.toolPath(u"ffmpeg"_s);
    if (ffmpeg && !heifSource) {
        const QString head = shellQuoted(*ffmpeg) + u" -y -i "_s + w.quotedInput + u' ' + ffmpegMetadataPiece(v.strip) +
                             ffmpegImageFilters(v.longEdge, v.grayscale);
        // Lossless replaces the quality option instead of joining it, while the compression level
        // is written in both cases.
        if (target == u"webp"_s && tools_.encoders().has(u"libwebp"_s)) {
            return head + u" -c:v libwebp"_s + (v.webpLossless ? u" -lossless 1"_s : u" -quality "_s + q) +
                   u" -compression_level "_s + QString::number(v.webpLevel) + u' ' + w.quotedOutput + w.dateSuffix;
        }
        if (target == u"avif"_s && tools_.encoders().has(u"libaom-av1"_s)) {
            // Convert mode mirrors the quality onto the CRF scale: 40 becomes 23, and 63 or more
            // becomes 0. Compress mode uses the preset and boost alone, so balanced with maximum
            // boost is 33 + 6 = 39; the cap of 44 is what aggressive reaches with maximum boost.
            const int crf = w.convert() ? std::clamp(63 - v.quality, 0, 63)
                                        : std::min(presetAvifCRF(w.request.preset) + 3 * w.boostIndex, 44);
            // A bitrate of 0 puts libaom in constant-quality mode, where the CRF alone governs the
            // size.
            return head + u" -c:v libaom-av1 -still-picture 1 -crf "_s + QString::number(crf) + u" -b:v 0 "_s +
                   w.quotedOutput + w.dateSuffix;
        }
    }

    if (const std::optional<QString> magick = tools_.toolPath(u"magick"_s)) {
        // The input comes first because ImageMagick applies its operators, in order, to the images
        // already read. The picture is therefore resized before it turns grey.
        const QString head = shellQuoted(*magick) + u' ' + w.quotedInput + strip + resize + gray;
        // Recompressing a PNG also forces 8 bits per channel; the general PNG line further down
        // leaves the depth alone.
        if (!w.convert() && w.inputExtension == u"png"_s && target == u"png"_s) {
            return head + u" -depth 8 -colors "_s + colors + u" -dither Riemersma -define png:compression-level=9 "_s +
                   w.quotedOutput + w.dateSuffix;
        }
        if (target == u"jpg"_s) {
            // In convert mode the 8-bit switch is not applied to JPEG.
            const QString depth = (!w.convert() && v.depth8) ? u" -depth 8"_s : QString();
            return head + depth + samplingFragment(v.chroma) + (v.progressive ? u" -interlace Plane"_s : QString()) +
                   u" -define jpeg:optimize-coding=true -quality "_s + q + u' ' + w.quotedOutput + w.dateSuffix;
        }
        if (target == u"png"_s) {
            return head + u" -colors "_s + colors + u" -dither Riemersma -define png:compression-level=9 "_s +
                   w.quotedOutput + w.dateSuffix;
        }
        if (target == u"gif"_s) {
            return head + u" -colors "_s + colors + u" -dither FloydSteinberg "_s + w.quotedOutput + w.dateSuffix;
        }
        if (target == u"pdf"_s) {
            // This system's ImageMagick may not write PDF: img2pdf wraps a flattened picture,
            // read from ImageMagick's standard output.
            const std::optional<QString> img2pdf = tools_.toolPath(u"img2pdf"_s);
            // No fallback to sips here: once ImageMagick is found, a PDF needs img2pdf as well.
            if (!img2pdf) return std::nullopt;
            static const QStringList lossySources{u"jpg"_s, u"jpeg"_s, u"heic"_s, u"heif"_s, u"webp"_s, u"avif"_s};
            // Sources that were already lossy are piped as JPEG, since a photo held as PNG would
            // grow greatly; other sources stay lossless. The "jpg:" and "png:" prefixes name the
            // format because standard output has no extension to tell it.
            const QString picture = lossySources.contains(w.inputExtension) ? u" -quality "_s + q + u" jpg:-"_s
                                                                            : u" png:-"_s;
            // The alpha channel is flattened onto white before the picture enters the pipe. The
            // status of the pipeline is that of img2pdf, so a date suffix depends on that program.
            return head + u" -background white -alpha remove -alpha off"_s + picture + u" | "_s +
                   shellQuoted(*img2pdf) + u" -o "_s + w.quotedOutput + w.dateSuffix;
        }
        // heic, webp, avif, tiff, bmp. TIFF is written with lossless zip compression: without
        // it ImageMagick writes it uncompressed.
        const bool raster = target == u"tiff"_s || target == u"bmp"_s;
        // Neither the 8-bit switch nor a quality is written for TIFF and BMP; the other targets
        // get both.
        QString line = head + ((v.depth8 && !raster) ? u" -depth 8"_s : QString()) + samplingFragment(v.chroma);
        if (target == u"tiff"_s)
            line += u" -compress zip"_s;
        else if (target == u"bmp"_s)
            line += u" -define png:compression-level=9"_s;
        else
            line += u" -quality "_s + q;
        return line + u' ' + w.quotedOutput + w.dateSuffix;
    }

    // The system image converter of macOS.
    static const QStringList sipsTargets{u"jpg"_s, u"png"_s, u"heic"_s, u"tiff"_s, u"bmp"_s, u"gif"_s, u"pdf"_s};
    const std::optional<QString>& sips = tools_.systemImageConverter();
    // The toolbox entry serves only as a presence test, as the lines below name the program by its
    // fixed path. WebP and AVIF are not in the list, so without the tools above they yield no
    // command.
    if (!sips || !sipsTargets.contains(target)) return std::nullopt;
    const QString sipsResize = v.longEdge >= 1 ? u" --resampleHeightWidthMax "_s + QString::number(v.longEdge) : QString();
    if (target == u"pdf"_s) {
        return u"/usr/bin/sips --setProperty format pdf"_s + sipsResize + u' ' + w.quotedInput + u" --out "_s +
               w.quotedOutput + w.dateSuffix;
    }
    // sips calls this format "jpeg", whereas the target extension is "jpg".
    const QString word = target == u"jpg"_s ? u"jpeg"_s : target;
    return u"/usr/bin/sips --setProperty format "_s + word + sipsResize +
           ((word == u"jpeg"_s && v.progressive) ? u" --setProperty formatOptions progressive"_s : QString()) +
           u" --setProperty formatOptions "_s + q + u' ' + w.quotedInput + u" --out "_s + w.quotedOutput + w.dateSuffix;
}

}  // namespace velmoras
