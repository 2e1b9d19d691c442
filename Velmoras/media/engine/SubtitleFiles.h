#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// One timed text of a subtitle file.
struct SubtitleCue {
    double start = 0;  // seconds
    double end = 0;
    QString text;      // its lines joined with line feeds; never empty
    friend bool operator==(const SubtitleCue&, const SubtitleCue&) = default;
};

// Reading subtitle files: SRT cues, and the first displayable text of an SRT, WebVTT or ASS file.
namespace SubtitleFiles {

// Subtitle files larger than this are not read.
inline constexpr qint64 maximumFileBytes = 20 * 1024 * 1024;

// "h:m:s" with the seconds' fraction after "," or "."; none when malformed.
std::optional<double> parseSRTTimestamp(const QString& text);
// The cues of SRT text, in file order; malformed blocks are skipped. Windows and old Mac line
// ends count as line feeds, and a byte-order mark is dropped.
QList<SubtitleCue> parseSRTText(const QString& text);
// The cues of an SRT file read as UTF-8; an unreadable, oversized or non-UTF-8 file gives none.
QList<SubtitleCue> parseSRTFile(const QString& path);
// The file's text: UTF-8, then UTF-16 when it starts with a byte-order mark, then Windows-1252.
std::optional<QString> readSubtitleText(const QString& path);
// The first line a viewer would show, cleaned of tags and overrides; none when there is none.
std::optional<QString> firstSubtitleText(const QString& path);
std::optional<QString> firstSubtitleTextOf(const QString& text);

}  // namespace SubtitleFiles

}  // namespace velmoras
