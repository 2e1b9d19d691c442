#pragma once

#include "Velmoras/media/engine/SubtitleFiles.h"
#include "Velmoras/model/media/MediaSubtitleStyle.h"

#include <QString>
#include <QStringList>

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

// One subtitle script drawn by libass for both the preview and the burn-in: per cue a rounded
// caption box (when the style has a background) and the text above it, placed and coloured
// from the style and the layout. Cue text only ever reaches this file, escaped; no filter
// string carries it.
QString assSubtitleDocument(const QList<SubtitleCue>& cues, const MediaSubtitleStyle& style, int width, int height);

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
