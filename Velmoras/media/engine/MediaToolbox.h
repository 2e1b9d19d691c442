#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace velmoras {

class ShellExecutor;

// The encoders the installed ffmpeg offers, read once from "ffmpeg -encoders".
class MediaEncoderSet final {
public:
    MediaEncoderSet() = default;  // unknown: the usual software encoders are assumed
    static MediaEncoderSet fromNames(QSet<QString> names);
    // Parses the listing of "ffmpeg -hide_banner -encoders" (" V....D libx264  ..." lines).
    static MediaEncoderSet fromEncoderListing(const QString& listing);

    bool isKnown() const { return known_; }
    bool has(const QString& encoder) const;

private:
    bool known_ = false;
    QSet<QString> names_;
};

// The external programs of the media engine: where each one is, which encoders ffmpeg has,
// whether the system image converter exists. Thread-safe; the encoder probe runs once.
class MediaToolbox final {
public:
    using ToolResolver = std::function<std::optional<QString>(const QString& name)>;
    // The standard output of "<ffmpeg> -hide_banner -encoders", or none when it could not run.
    using EncoderProbe = std::function<std::optional<QString>(const QString& ffmpegPath)>;
    using Log = std::function<void(const QString& line, bool isError)>;

    struct Setup {
        ToolResolver resolveTool;
        EncoderProbe probeEncoders;                  // empty: the encoder set stays unknown
        std::optional<QString> systemImageConverter;  // the macOS converter, when present
        Log log;
    };

    explicit MediaToolbox(Setup setup);

    // The tools folder of the application through the shared executor; the encoders from a
    // time-limited run of ffmpeg.
    static std::shared_ptr<MediaToolbox> standard(ShellExecutor& executor, Log log = {});

    std::optional<QString> toolPath(const QString& name) const;
    const MediaEncoderSet& encoders() const;
    const std::optional<QString>& systemImageConverter() const { return setup_.systemImageConverter; }
    // Writes `line` to the log the first time `key` is noted, never again.
    void noteOnce(const QString& key, const QString& line) const;

private:
    Setup setup_;
    mutable std::once_flag probeOnce_;
    mutable MediaEncoderSet encoders_;
    mutable std::mutex notesLock_;
    mutable QSet<QString> notes_;
};

}  // namespace velmoras
