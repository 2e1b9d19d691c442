#pragma once

#include <QString>

#include <optional>

namespace velmoras {

// The position ffmpeg reports in one of its status lines ("... time=00:01:02.50 ..."), in
// seconds; none when the line carries no position.
std::optional<double> ffmpegProgressSeconds(const QString& line);
// The end of the segment a transcription line announces ("[00:00:01.000 --> 00:00:02.500] ..."),
// in seconds; none for any other line.
std::optional<double> whisperSegmentEndSeconds(const QString& line);

// The last line of a tool's output that is not blank, trimmed; empty when there is none.
QString lastNonEmptyLine(const QString& text);

// A file-name stem made of letters, marks, digits, "-" and "_" only: other characters and spaces
// become "-", doubled dashes are folded once, dashes and underscores are trimmed from both ends.
// Empty text stays empty; a text with nothing usable gives "media".
QString sanitizedMediaOutputBaseName(const QString& text);

}  // namespace velmoras
