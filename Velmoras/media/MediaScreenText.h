#pragma once

#include "Velmoras/media/MediaTypes.h"

#include <QString>
#include <QStringList>

namespace velmoras {

// The tools of the media workspace's manual panel, in strip order. Raw values are the case names.
enum class MediaManualMode { compress, convert, pdfTools, audioExtract, videoURLExtract, gifStudio, iconComposer, subtitleEmbed, transcription };
// The three panels of the media workspace.
enum class MediaPanelMode { manual, scan, history };

template <>
struct RawValues<MediaManualMode> {
    static constexpr std::array cases{
        RawCase{MediaManualMode::compress, u"compress"},
        RawCase{MediaManualMode::convert, u"convert"},
        RawCase{MediaManualMode::pdfTools, u"pdfTools"},
        RawCase{MediaManualMode::audioExtract, u"audioExtract"},
        RawCase{MediaManualMode::videoURLExtract, u"videoURLExtract"},
        RawCase{MediaManualMode::gifStudio, u"gifStudio"},
        RawCase{MediaManualMode::iconComposer, u"iconComposer"},
        RawCase{MediaManualMode::subtitleEmbed, u"subtitleEmbed"},
        RawCase{MediaManualMode::transcription, u"transcription"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaManualMode>());

template <>
struct RawValues<MediaPanelMode> {
    static constexpr std::array cases{
        RawCase{MediaPanelMode::manual, u"manual"},
        RawCase{MediaPanelMode::scan, u"scan"},
        RawCase{MediaPanelMode::history, u"history"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaPanelMode>());

// The tool's chip title and symbol.
QString mediaManualModeTitle(MediaManualMode mode, bool french);
QString mediaManualModeIcon(MediaManualMode mode);
// Whether the tool needs the speech model before it opens.
bool mediaManualModeNeedsSpeechModel(MediaManualMode mode);

// "mm:ss" below an hour, "h:mm:ss" from there; negative counts as 0.
QString formatClockDuration(qint64 seconds);
// A published fraction as the screens draw it: within 0…1, NaN and infinities as 0.
double clampedFraction(double value);
// The whole percent of a clamped fraction ("42%").
QString percentText(double fraction);
// The gain of a size line, in one form for every row: the word, a space, a hyphen and the saving
// ("Gain -2.2 MB", "Gain de -28 Ko").
QString mediaGainText(const QString& word, const QString& savingText);

// The queue counters of the workspace header.
struct MediaQueueCounts {
    int waiting = 0;
    int processed = 0;
    int running = 0;
    int total = 1;  // the row count, never 0
    int errors = 0;
    friend bool operator==(const MediaQueueCounts&, const MediaQueueCounts&) = default;
};
MediaQueueCounts mediaQueueCounts(const MediaQueueItemList& items, int failedJobs);
// Adds (delta +1) or takes away (-1) one item of that state from the counters; paused items
// count in the total only.
void countMediaQueueState(MediaQueueCounts& counts, MediaQueueItemState state, int delta);

// The filter rule of the media panels: a filter that is blank once trimmed lets everything through;
// otherwise the file name, or else the whole path, must contain the text as typed, in any letter case.
bool mediaPathMatchesFilter(const QString& path, const QString& filter);
// Whether `text` contains the filter (trimmed blank: true), in any letter case.
bool mediaTextMatchesFilter(const QString& text, const QString& filter);

// Titles of kinds, presets and queue states as the rows show them.
QString mediaAssetTypeTitle(MediaAssetType type, bool french);
QString mediaAssetTypeIcon(MediaAssetType type);
QString mediaQualityPresetTitle(MediaQualityPreset preset, bool french);
QString mediaQueueItemStateTitle(MediaQueueItemState state, bool french);
QString mediaTargetFormatLabel(MediaOptimizationTargetFormat format);

// The number of words of a text: the pieces between white space and line breaks.
int mediaWordCount(const QString& text);

// The result card's kind of batch.
bool isAudioExtractionBatch(const MediaJobResultList& results);

// A thumbnail address the view may load: a local file inside `ownFolder` (the folder the app
// writes thumbnails to) that holds a readable image, else an https web address. Anything else
// gives an empty text.
QString mediaThumbnailSource(const std::optional<QString>& localPath, const std::optional<QString>& remoteURL,
                             const QString& ownFolder);

}  // namespace velmoras
