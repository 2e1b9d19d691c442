#pragma once

#include "Velmoras/media/engine/MediaFileAnalysis.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace velmoras {

// What one ffprobe run says about a media file.
struct FFprobeInfo {
    qint64 bitrate = 0;   // container bit rate, bit/s
    double duration = 0;  // seconds
    std::optional<QString> videoCodec;  // of the first video stream; none without one
    std::optional<QString> audioCodec;  // of the first audio stream
    qint64 width = 0;
    qint64 height = 0;
    qint64 audioSampleRate = 0;  // of the first audio stream, Hz; 0 when unknown

    friend bool operator==(const FFprobeInfo&, const FFprobeInfo&) = default;
};

// Measures one media file and predicts how its size changes when it is compressed or
// converted. Never fails: an unreadable file gives a defined analysis. Blocks while ffprobe
// runs; call it off the main thread.
class MediaFileAnalyzer final {
public:
    using ToolResolver = std::function<std::optional<QString>(const QString& name)>;
    // The standard output of ffprobe for the file, or none when it could not run to its end.
    using FFprobeRunner = std::function<std::optional<QByteArray>(const QString& ffprobe, const QString& path)>;
    // The number of pages of a PDF document, or none when it cannot be opened.
    using PageCounter = std::function<std::optional<qint64>(const QString& path)>;

    struct Setup {
        ToolResolver resolveTool;
        FFprobeRunner runFFprobe;  // empty: the real ffprobe, stopped after ffprobeTimeLimitSeconds
        PageCounter countPages;    // empty: libqpdf
    };

    static constexpr double ffprobeTimeLimitSeconds = 30;

    explicit MediaFileAnalyzer(Setup setup);

    static const MediaFileAnalysis& emptyAnalysis();

    MediaFileAnalysis analyze(const QString& path) const;

    MediaFileAnalysis analyzeVideo(const QString& path) const;
    MediaFileAnalysis analyzeAudio(const QString& path) const;
    MediaFileAnalysis analyzePDF(const QString& path) const;
    static MediaFileAnalysis analyzeJPEG(const QString& path);
    static MediaFileAnalysis analyzePNG(const QString& path);
    static MediaFileAnalysis analyzeTIFF(const QString& path);

    // ffprobe beside ffmpeg, else the tools folder's own ffprobe.
    std::optional<QString> ffprobePath() const;
    // ffprobe's report on the file, or none.
    std::optional<FFprobeInfo> probe(const QString& path) const;

    static std::optional<int> estimateJPEGQuality(QByteArrayView data);
    static std::optional<FFprobeInfo> parseFFprobeOutput(const QByteArray& data);
    static QMap<QString, double> videoConvertFactors(const std::optional<QString>& codec);
    static QMap<QString, double> audioConvertFactors(const std::optional<QString>& codec);

    // The arguments ffprobe runs with (no shell), the file's path last.
    static QStringList ffprobeArguments(const QString& path);

private:
    Setup setup_;
};

}  // namespace velmoras
