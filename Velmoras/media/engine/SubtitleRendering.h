#pragma once

#include "Velmoras/media/engine/SubtitleFiles.h"
#include "Velmoras/model/media/MediaSubtitleStyle.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// Where a caption box sits in a frame, origin at the bottom-left corner.
struct SubtitleOverlayLayout {
    double boxX = 0;
    double boxY = 0;  // bottom edge, up from the frame's bottom
    double boxWidth = 0;
    double boxHeight = 0;
    double fontSize = 14;
    MediaSubtitleHorizontalAlignment alignment = MediaSubtitleHorizontalAlignment::center;
};

SubtitleOverlayLayout subtitleOverlayLayout(const MediaSubtitleStyle& style, double width, double height);
// Cue text as shown: override blocks and tags removed, "\N" and "\n" as line feeds, trimmed.
QString cleanedSubtitleText(const QString& text);

// How wide a line of cue text is drawn in a face at a font size, in frame pixels.
using SubtitleTextWidth = std::function<double(const QString& fontName, const QString& line, double fontSize)>;
// A width from the number of characters (0.6 of the size each, a bold sans's average), for when
// no face is at hand.
double estimatedSubtitleTextWidth(const QString& fontName, const QString& line, double fontSize);

// Cue text cut into lines no wider than `maxWidth`: its own line feeds kept, breaks at blanks
// (the blanks at a break dropped), a word wider than a line split between characters. Past
// `maxLines` lines the rest is left out and the last kept line ends with "…", shortened until it
// fits.
QStringList wrappedSubtitleLines(const QString& text, double maxWidth, int maxLines, const SubtitleTextWidth& width,
                                 const QString& fontName, double fontSize);

// One subtitle script drawn by libass for both the preview and the burn-in: per cue a rounded
// caption box (when the style has a background) and the text above it, placed and coloured
// from the style and the layout, its lines cut to the box (its inner width, `maxLines` lines).
// Cue text only ever reaches this file, escaped; no filter string carries it.
QString assSubtitleDocument(const QList<SubtitleCue>& cues, const MediaSubtitleStyle& style, int width, int height,
                            const SubtitleTextWidth& textWidth = {});

// The container a video output is written in, and the codecs that container takes.
struct SubtitleOutputContainer {
    QString extension;  // lower case
    QString muxer;      // ffmpeg's -f value
    QStringList videoCodecArguments;
    QStringList audioCodecArguments;
    QString softSubtitleCodec;
    bool isKnown = true;
};
// By the output's extension: libx264 for mp4, m4v, mov and mkv (audio copied); VP9 and Opus for
// webm. Another extension is written as mp4.
SubtitleOutputContainer subtitleOutputContainer(const QString& extension, const QString& subtitleExtension = {});

// An option value of an ffmpeg filter graph: escaped for the option level, then for the graph.
QString ffmpegFilterArgument(const QString& value);

// The output path of a subtitle job: beside the video, named by the typed name (as typed, when
// not blank) or "<stem>_subtitled", with the video's extension ("mp4" when it has none).
// None when the typed name would leave the folder (a "/", a NUL or a leading "-").
std::optional<QString> subtitleOutputPath(const QString& videoPath, const QString& typedName);

}  // namespace velmoras
