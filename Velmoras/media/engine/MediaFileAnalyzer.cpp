/*
 * Estimates how far a media file would shrink when compressed, and how large it would become in
 * other formats, without converting anything. analyze picks a method by file extension: some
 * formats get fixed ratios, JPEG and PNG are judged from their header bytes, TIFF by size, PDF by
 * bytes per page, and video and audio by what ffprobe reports. All results pass through
 * analysisOf, which joins the ratio, a conversion table and a readable summary. A file that cannot
 * be read as its type mostly yields emptyAnalysis, while video and audio fall back to average
 * ratios. The hooks in setup_ supply tool lookup and can replace the page counter and the ffprobe
 * run.
 */
#include "Velmoras/media/engine/MediaFileAnalyzer.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/QpdfDocuments.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using FactorList = std::initializer_list<std::pair<const char16_t*, double>>;

// The keys are zero-terminated UTF-16 literals, which is what fromUtf16 relies on when no length
// is given. They must be lower case, as the map is looked up by lower-case extension. A key listed
// twice would keep its last value.
QMap<QString, double> factors(FactorList list) {
    QMap<QString, double> map;
    for (const auto& [key, value] : list) map.insert(QString::fromUtf16(key), value);
    return map;
}

// Each value is expected output size divided by input size: with png at 1.2, a 10 MB source is
// estimated at 12 MB. JPEG sources use this table too, so a change here alters both estimates. The
// table is built on the first call and then shared.
const QMap<QString, double>& heicTable() {
    static const auto t = factors({{u"jpg", 1.0}, {u"png", 1.2}, {u"heic", 0.55}, {u"webp", 0.5}, {u"avif", 0.42},
                                   {u"tiff", 1.45}, {u"bmp", 1.85}, {u"gif", 1.4}});
    return t;
}
// A target that is not listed simply has no factor; for BMP sources these are tiff, gif and bmp
// itself.
const QMap<QString, double>& bmpTable() {
    static const auto t = factors({{u"jpg", 0.2}, {u"png", 0.35}, {u"heic", 0.18}, {u"webp", 0.17}, {u"avif", 0.14}});
    return t;
}
const QMap<QString, double>& gifTable() {
    static const auto t = factors({{u"jpg", 0.55}, {u"png", 0.8}, {u"heic", 0.52}, {u"webp", 0.48}, {u"avif", 0.4}});
    return t;
}
// For PNG images with an alpha channel. It differs from pngTable mainly in higher ratios for jpg,
// heic and webp, and it has no tiff or bmp entry.
const QMap<QString, double>& pngAlphaTable() {
    static const auto t = factors({{u"jpg", 0.7}, {u"heic", 0.52}, {u"webp", 0.48}, {u"avif", 0.4}, {u"png", 1.0}, {u"gif", 1.3}});
    return t;
}
const QMap<QString, double>& pngTable() {
    static const auto t = factors({{u"jpg", 0.62}, {u"heic", 0.5}, {u"webp", 0.47}, {u"avif", 0.4}, {u"png", 1.0},
                                   {u"tiff", 1.42}, {u"bmp", 1.85}, {u"gif", 1.35}});
    return t;
}
const QMap<QString, double>& tiffTable() {
    static const auto t = factors({{u"jpg", 0.3}, {u"png", 0.55}, {u"heic", 0.28}, {u"webp", 0.26}, {u"avif", 0.22},
                                   {u"bmp", 1.0}, {u"gif", 0.85}});
    return t;
}

// Rounds for the summary text only; the stored factor keeps its full value.
QString factorText(double factor) { return QString::asprintf("%.2f", factor); }

MediaFileAnalysis analysisOf(double factor, QMap<QString, double> convertFactors, QString summary) {
    MediaFileAnalysis a;
    a.compressFactor = factor;
    a.convertFactors = std::move(convertFactors);
    a.summary = std::move(summary);
    return a;
}

// The existence test matters because QFileInfo reports size 0 for a missing file, which would look
// the same as an empty one.
std::optional<qint64> fileSizeOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    return info.size();
}

// A JSON text holding a decimal number, truncated toward zero; 0 when it is none or does not
// fit.
qint64 bitRateOf(const QJsonValue& value) {
    // ffprobe writes bit rates and sample rates as JSON strings, so a plain JSON number is not
    // accepted here.
    if (!value.isString()) return 0;
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    // The limit lies just under 2^63, about 9.22e18: converting a larger double to qint64 would be
    // undefined. Infinity and NaN are also turned into 0.
    if (!ok || !std::isfinite(number) || std::fabs(number) >= 9.2e18) return 0;
    return static_cast<qint64>(std::trunc(number));
}

}  // namespace

MediaFileAnalyzer::MediaFileAnalyzer(Setup setup) : setup_(std::move(setup)) {}

// Has no compress factor, no conversion factors and no summary, which sets "nothing known" apart
// from a factor of 1.0.
const MediaFileAnalysis& MediaFileAnalyzer::emptyAnalysis() {
    static const MediaFileAnalysis empty;
    return empty;
}

// Only the last extension, in lower case, decides the path; the content is not sniffed. HEIC, BMP,
// GIF, WebP and AVIF are answered without opening the file, so their numbers are the same for
// every file of that type. An unlisted extension gives the empty analysis.
MediaFileAnalysis MediaFileAnalyzer::analyze(const QString& path) const {
    const QString ext = QFileInfo(path).suffix().toLower();
    static const QStringList videos{u"mp4"_s, u"mov"_s, u"mkv"_s, u"avi"_s, u"webm"_s, u"m4v"_s,
                                    u"flv"_s, u"wmv"_s, u"3gp"_s, u"ts"_s, u"mpg"_s, u"mpeg"_s};
    static const QStringList audio{u"mp3"_s, u"aac"_s, u"m4a"_s, u"ogg"_s, u"opus"_s, u"flac"_s,
                                   u"wav"_s, u"aiff"_s, u"aif"_s, u"wma"_s, u"alac"_s};
    if (ext == u"jpg"_s || ext == u"jpeg"_s) return analyzeJPEG(path);
    if (ext == u"png"_s) return analyzePNG(path);
    if (ext == u"heic"_s || ext == u"heif"_s) return analysisOf(0.96, heicTable(), u"HEIC (already efficient)"_s);
    if (ext == u"tiff"_s || ext == u"tif"_s) return analyzeTIFF(path);
    if (ext == u"bmp"_s) return analysisOf(0.82, bmpTable(), u"BMP (uncompressed raster)"_s);
    if (ext == u"gif"_s) return analysisOf(0.88, gifTable(), u"GIF (indexed color)"_s);
    if (ext == u"webp"_s || ext == u"avif"_s) return analysisOf(0.97, {}, ext.toUpper() + u" (already efficient)"_s);
    if (videos.contains(ext)) return analyzeVideo(path);
    if (audio.contains(ext)) return analyzeAudio(path);
    if (ext == u"pdf"_s) return analyzePDF(path);
    return emptyAnalysis();
}

// --- Images ------------------------------------------------------------------------------

std::optional<int> MediaFileAnalyzer::estimateJPEGQuality(QByteArrayView data) {
    // QByteArrayView yields char, which may be signed; without the cast, a byte such as 0xFF could
    // compare as -1.
    const auto byteAt = [&data](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    const qsizetype size = data.size();
    // Starts after the two-byte start marker, which the caller has checked. Each segment is then
    // 0xFF, a marker byte and a big-endian length. The loop condition guarantees that the byte at
    // p + 4, the first of the segment's content, can be read.
    qsizetype p = 2;
    while (p + 4 < size && byteAt(p) == 0xFF) {
        const unsigned marker = byteAt(p + 1);
        const qsizetype length = (qsizetype(byteAt(p + 2)) << 8) | byteAt(p + 3);
        // 0xDB marks a quantization table. Its first entry is the divisor of the lowest frequency
        // and grows as quality falls; only the first table found is used.
        if (marker == 0xDB && length >= 3) {
            const qsizetype t = p + 4;
            qint64 value = 0;
            // The high half of this byte gives the precision: above 15 the entries take two bytes,
            // otherwise one. The size tests that follow cover files cut off inside the table.
            if (byteAt(t) > 15) {
                if (t + 2 >= size) return std::nullopt;
                value = (qint64(byteAt(t + 1)) << 8) | byteAt(t + 2);
            } else {
                if (t + 1 >= size) return std::nullopt;
                value = byteAt(t + 1);
            }
            // A first entry of 16 gives quality 50 and 32 gives 25. Entries of 8 or less all read
            // as 100, and an entry of 0 is treated as 1 to avoid dividing by zero.
            return int(std::clamp<qint64>(800 / std::max<qint64>(value, 1), 0, 100));
        }
        // 0xDA starts the compressed picture data, after which bytes no longer form segments to
        // step through. A length below 2 is malformed, since the length counts its own two bytes.
        if (length < 2 || marker == 0xDA) return std::nullopt;
        // The extra 2 covers the marker bytes, which the length leaves out.
        p += 2 + length;
    }
    return std::nullopt;
}

// Needs only the start of the file, so it maps the file instead of loading it and reads it whole
// only when mapping fails. An empty file leaves the view empty and is rejected by the length test
// below.
MediaFileAnalysis MediaFileAnalyzer::analyzeJPEG(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return emptyAnalysis();
    const qint64 size = file.size();
    // data is a view into either this copy or the mapping. The mapping ends when the QFile is
    // destroyed, so both objects have to live as long as the view.
    QByteArray copy;
    QByteArrayView data;
    if (size > 0) {
        if (uchar* mapped = file.map(0, size)) {
            data = QByteArrayView(reinterpret_cast<const char*>(mapped), size);
        } else {
            copy = file.readAll();
            data = copy;
        }
    }
    if (data.size() < 4 || static_cast<unsigned char>(data[0]) != 0xFF || static_cast<unsigned char>(data[1]) != 0xD8)
        return emptyAnalysis();
    const std::optional<int> quality = estimateJPEGQuality(data);
    double factor = 0.8;
    QString label = u"quality unknown"_s;
    if (quality) {
        // The higher the quality, the more there is to save. Quality 50 gives 0.98 - 0.19 = 0.79,
        // quality 100 gives 0.60 and is raised to 0.62, and quality 0 gives 0.98 and is lowered to
        // 0.97. Without an estimate the factor stays at 0.8.
        factor = std::min(std::max(0.98 - 0.38 * double(*quality) / 100.0, 0.62), 0.97);
        label = u"q\u2248"_s + QString::number(*quality);
    }
    return analysisOf(factor, heicTable(), u"JPEG "_s + label + u" \u2192 compress factor "_s + factorText(factor));
}

MediaFileAnalysis MediaFileAnalyzer::analyzePNG(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return emptyAnalysis();
    // 33 bytes are the 8-byte signature plus the complete IHDR chunk: length, type, 13 data bytes
    // and checksum. IHDR has to come first in a PNG, which is why the fixed offsets below work.
    const QByteArray head = file.read(33);
    file.close();
    if (head.size() < 33) return emptyAnalysis();
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!head.startsWith(signature) || head.mid(12, 4) != "IHDR") return emptyAnalysis();
    // Widened to 64 bits before shifting, so a top byte of 128 or more does not run into a sign
    // bit.
    const auto u8 = [&head](int i) { return quint64(static_cast<unsigned char>(head[i])); };
    const quint64 width = (u8(16) << 24) | (u8(17) << 16) | (u8(18) << 8) | u8(19);
    const quint64 height = (u8(20) << 24) | (u8(21) << 16) | (u8(22) << 8) | u8(23);
    const int depth = int(u8(24));
    const int colorType = int(u8(25));
    // Indexed by PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. Types 1 and
    // 5 do not exist in the format; they and any type above 6 are counted as three channels.
    static constexpr int channelsByType[] = {1, 3, 3, 1, 2, 3, 4};
    const int channels = colorType <= 6 ? channelsByType[colorType] : 3;
    // Width and height are below 2^32 and channels × depth below 2^11: the product can pass
    // 64 bits, and is then treated like an unknown size.
    qint64 rawBits = 0;
    const bool fits = !__builtin_mul_overflow(qint64(width), qint64(height), &rawBits) &&
                      !__builtin_mul_overflow(rawBits, qint64(channels) * depth, &rawBits);
    const std::optional<qint64> size = fileSizeOf(path);
    double factor = 0.85;
    // Requiring at least 8 bits keeps the divisor rawBits / 8 from being zero.
    if (fits && size && *size >= 1 && rawBits >= 8) {
        const double rawBytes = double(rawBits / 8);
        // Compares the file with its uncompressed pixels. A 1000x1000 8-bit RGB image has
        // 3,000,000 raw bytes; a file of 1,500,000 gives 0.55 + 0.6 * 0.5 = 0.85. A file of
        // 300,000 gives 0.61, raised to 0.74, because little is left to gain from one that is
        // already well packed than the formula alone suggests.
        factor = std::min(std::max(0.55 + 0.6 * (double(*size) / rawBytes), 0.74), 0.97);
    }
    const bool alpha = colorType == 4 || colorType == 6;
    // Added after the limits above, so an alpha image can reach 0.99.
    if (alpha) factor = std::min(factor + 0.02, 1.0);
    return analysisOf(factor, alpha ? pngAlphaTable() : pngTable(),
                      u"PNG "_s + QString::number(width) + u"\u00D7"_s + QString::number(height) + u' ' +
                          QString::number(depth) + u"bit colorType="_s + QString::number(colorType) +
                          u" \u2192 compress factor "_s + factorText(factor));
}

// Only the size matters: above 5,000,000 bytes more saving is expected. A missing file still gets
// 0.85 and is shown with size 0, unlike JPEG and PNG, which return the empty analysis.
MediaFileAnalysis MediaFileAnalyzer::analyzeTIFF(const QString& path) {
    const std::optional<qint64> size = fileSizeOf(path);
    const double factor = size && *size >= 5'000'001 ? 0.78 : 0.85;
    return analysisOf(factor, tiffTable(),
                      u"TIFF "_s + ByteCountFormatter::fileSize(size.value_or(0), false) + u" \u2192 compress factor "_s +
                          factorText(factor));
}

// --- PDF ---------------------------------------------------------------------------------

MediaFileAnalysis MediaFileAnalyzer::analyzePDF(const QString& path) const {
    const std::optional<qint64> pages = setup_.countPages ? setup_.countPages(path) : QpdfDocuments::pageCount(path);
    if (!pages) return emptyAnalysis();
    const qint64 size = fileSizeOf(path).value_or(0);
    // Many bytes per page suggest large embedded pictures, where compression gains most. 6,000,000
    // bytes on 10 pages are 600,000 each and give 0.58; spread over 60 pages they are exactly
    // 100,000 and give 0.82. With no pages the whole size stands in, which avoids dividing by
    // zero.
    const qint64 perPage = *pages > 0 ? size / *pages : size;
    const double factor = perPage >= 500'001 ? 0.58 : perPage >= 100'001 ? 0.70 : 0.82;
    return analysisOf(factor, {},
                      u"PDF "_s + QString::number(*pages) + u"p "_s + ByteCountFormatter::fileSize(size, false) +
                          u" \u2248"_s + ByteCountFormatter::fileSize(perPage, false) + u"/page \u2192 compress factor "_s +
                          factorText(factor));
}

// --- ffprobe -----------------------------------------------------------------------------

std::optional<QString> MediaFileAnalyzer::ffprobePath() const {
    // Without a lookup hook no tool is found, and video and audio use their fallback ratios.
    if (!setup_.resolveTool) return std::nullopt;
    if (const std::optional<QString> ffmpeg = setup_.resolveTool(u"ffmpeg"_s)) {
        // The ffprobe next to the resolved ffmpeg is preferred, so that both come from the same
        // installation; a separate lookup follows only when none is there.
        const QString beside = QFileInfo(*ffmpeg).path() + u"/ffprobe"_s;
        if (QFileInfo::exists(beside)) return beside;
    }
    return setup_.resolveTool(u"ffprobe"_s);
}

// Quiet logging keeps messages out of the JSON. The format section supplies bit rate and duration,
// the streams section the codecs. The path is one list element and is not quoted here.
QStringList MediaFileAnalyzer::ffprobeArguments(const QString& path) {
    return {u"-v"_s, u"quiet"_s, u"-print_format"_s, u"json"_s, u"-show_format"_s, u"-show_streams"_s, path};
}

std::optional<FFprobeInfo> MediaFileAnalyzer::probe(const QString& path) const {
    const std::optional<QString> ffprobe = ffprobePath();
    if (!ffprobe) return std::nullopt;
    std::optional<QByteArray> output;
    if (setup_.runFFprobe) {
        output = setup_.runFFprobe(*ffprobe, path);
    } else {
        // A file on a hung network mount would keep ffprobe waiting for ever: it is stopped.
        const CommandResult result = ShellExecutor::runProcessSync(*ffprobe, ffprobeArguments(path), ffprobeTimeLimitSeconds);
        // Exit code 124 is the time-out result, and its partial output is dropped. Other codes are
        // not examined: whether the output parses decides.
        if (result.exitCode != 124) output = result.output.toUtf8();
    }
    if (!output) return std::nullopt;
    return parseFFprobeOutput(*output);
}

// Missing sections read as empty, so even a bare {} succeeds, with no codecs and a bit rate of 0.
// Callers must therefore cope with an unset codec as well as with no result at all.
std::optional<FFprobeInfo> MediaFileAnalyzer::parseFFprobeOutput(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonObject format = root.value(u"format"_s).toObject();
    FFprobeInfo info;
    info.bitrate = bitRateOf(format.value(u"bit_rate"_s));
    if (const QJsonValue duration = format.value(u"duration"_s); duration.isString()) {
        bool ok = false;
        const double seconds = duration.toString().toDouble(&ok);
        info.duration = ok && std::isfinite(seconds) ? seconds : 0;
    }
    for (const QJsonValue& value : root.value(u"streams"_s).toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(u"codec_type"_s).toString();
        const QString codec = stream.value(u"codec_name"_s).toString();
        // The first stream of each kind wins and later ones are ignored. A stream without a codec
        // name still takes the place, with an empty string.
        if (type == u"video"_s && !info.videoCodec) {
            info.videoCodec = codec;
            // Width and height are JSON numbers in ffprobe's output, unlike the sample rate, which
            // is text and goes through bitRateOf.
            info.width = stream.value(u"width"_s).toInteger();
            info.height = stream.value(u"height"_s).toInteger();
        } else if (type == u"audio"_s && !info.audioCodec) {
            info.audioCodec = codec;
            info.audioSampleRate = bitRateOf(stream.value(u"sample_rate"_s));
        }
    }
    return info;
}

// Sources in editing or raw codecs shrink to about a fifth, while efficient codecs gain little and
// may grow: hevc to mov is 1.04. An unset or unlisted codec takes the standard table.
QMap<QString, double> MediaFileAnalyzer::videoConvertFactors(const std::optional<QString>& codec) {
    static const auto standard = factors({{u"mp4", 0.85}, {u"mov", 1.02}, {u"mkv", 0.92}, {u"webm", 0.72}, {u"avi", 1.25}});
    static const auto modern = factors({{u"mp4", 0.96}, {u"mov", 1.04}, {u"mkv", 0.98}, {u"webm", 0.88}, {u"avi", 1.3}});
    static const auto intermediate = factors({{u"mp4", 0.2}, {u"mov", 0.22}, {u"mkv", 0.18}, {u"webm", 0.16}});
    const QString c = codec.value_or(QString()).toLower();
    if (c == u"prores"_s || c == u"dnxhd"_s || c == u"rawvideo"_s) return intermediate;
    if (c == u"hevc"_s || c == u"h265"_s || c == u"av1"_s) return modern;
    return standard;
}

// The same choice for sound. Only the lossless table has a wav entry; the other two show flac
// above 1.0, because lossless storage of lossy sound takes more room.
QMap<QString, double> MediaFileAnalyzer::audioConvertFactors(const std::optional<QString>& codec) {
    static const auto standard =
        factors({{u"mp3", 0.78}, {u"aac", 0.72}, {u"m4a", 0.7}, {u"ogg", 0.68}, {u"opus", 0.62}, {u"flac", 1.18}});
    static const auto mp3 =
        factors({{u"mp3", 1.0}, {u"aac", 0.85}, {u"m4a", 0.82}, {u"ogg", 0.8}, {u"opus", 0.72}, {u"flac", 1.2}});
    static const auto lossless = factors({{u"mp3", 0.22}, {u"aac", 0.18}, {u"m4a", 0.18}, {u"ogg", 0.16},
                                          {u"opus", 0.14}, {u"wav", 0.95}, {u"flac", 1.0}});
    const QString c = codec.value_or(QString()).toLower();
    if (c == u"flac"_s || c == u"alac"_s || c == u"pcm_s16le"_s || c == u"pcm_s24le"_s || c == u"pcm_f32le"_s) return lossless;
    if (c == u"mp3"_s) return mp3;
    return standard;
}

MediaFileAnalysis MediaFileAnalyzer::analyzeVideo(const QString& path) const {
    // Tested apart from the probe only so that the summary can tell a missing tool from a failed
    // run; the numbers are the same in both cases.
    if (!ffprobePath()) return analysisOf(0.62, videoConvertFactors(std::nullopt), u"video (ffprobe unavailable)"_s);
    const std::optional<FFprobeInfo> info = probe(path);
    if (!info) return analysisOf(0.62, videoConvertFactors(std::nullopt), u"video (ffprobe failed)"_s);
    const qint64 b = info->bitrate;
    const QString c = info->videoCodec.value_or(QString()).toLower();
    // The bit rate alone decides for codecs not named below; a recognised codec replaces this
    // value. The rate is that of the whole file, sound included, and an unknown rate is 0 and so
    // falls in the lowest bracket. H.264 at 12 Mbit/s gives 0.62, and at 6 Mbit/s 0.72.
    double factor = b >= 15'000'001 ? 0.52 : 0.65;
    if (c == u"hevc"_s || c == u"h265"_s || c == u"av1"_s || c == u"vp9"_s)
        factor = 0.82;
    else if (c == u"h264"_s || c == u"avc"_s)
        factor = b > 20'000'000 ? 0.48 : b >= 8'000'001 ? 0.62 : 0.72;
    else if (c == u"mpeg4"_s || c == u"xvid"_s || c == u"divx"_s)
        factor = 0.55;
    else if (c == u"prores"_s || c == u"dnxhd"_s || c == u"cineform"_s)
        factor = 0.25;
    else if (c == u"rawvideo"_s || c == u"huffyuv"_s)
        factor = 0.18;
    return analysisOf(factor, videoConvertFactors(info->videoCodec),
                      u"Video codec="_s + info->videoCodec.value_or(u"?"_s) + u" bitrate="_s + QString::number(b / 1000) +
                          u"kbps \u2192 compress factor "_s + factorText(factor));
}

// Follows the same steps as analyzeVideo, but looks only at the first audio stream, so a cover
// picture reported as a video stream does not affect the choice.
MediaFileAnalysis MediaFileAnalyzer::analyzeAudio(const QString& path) const {
    if (!ffprobePath()) return analysisOf(0.66, audioConvertFactors(std::nullopt), u"audio (ffprobe unavailable)"_s);
    const std::optional<FFprobeInfo> info = probe(path);
    if (!info) return analysisOf(0.66, audioConvertFactors(std::nullopt), u"audio (ffprobe failed)"_s);
    const qint64 b = info->bitrate;
    const QString c = info->audioCodec.value_or(QString()).toLower();
    // The limits lie 1 kbit/s above the common rates of 128, 192 and 256, so a file at exactly
    // such a rate stays in the lower bracket. An MP3 at 320 kbit/s gives 0.65, at 192 0.78 and at
    // 128 0.92.
    double factor = b >= 257'000 ? 0.62 : 0.8;
    if (c == u"flac"_s || c == u"alac"_s)
        factor = 0.35;
    else if (c == u"pcm_s16le"_s || c == u"pcm_s24le"_s || c == u"pcm_f32le"_s || c == u"pcm_s16be"_s)
        factor = 0.28;
    else if (c == u"mp3"_s)
        factor = b >= 257'000 ? 0.65 : b >= 129'000 ? 0.78 : 0.92;
    else if (c == u"aac"_s || c == u"m4a"_s)
        factor = b >= 193'000 ? 0.72 : 0.92;
    else if (c == u"opus"_s || c == u"vorbis"_s)
        factor = 0.94;
    return analysisOf(factor, audioConvertFactors(info->audioCodec),
                      u"Audio codec="_s + info->audioCodec.value_or(u"?"_s) + u' ' + QString::number(b / 1000) +
                          u"kbps \u2192 compress factor "_s + factorText(factor));
}

}  // namespace velmoras
