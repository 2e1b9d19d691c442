#pragma once

#include "Velmoras/media/MediaTypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace velmoras {

// What the result cards of the media tab show, worked out from the finished run's results:
// titles, chips, summary box, rows and footer, each text in the interface language. Colours are
// named: "green", "red", "accent" (the media blue), "audio" (the audio-extraction orange) and
// "secondary". The screens draw these and decide nothing.

// The card a finished run shows, by the studio kind of the last run and its results:
// "gifStudio", "iconComposer", "iconComposerEmpty" (the icon kind without a pack result),
// "videoURL", "audioExtraction" or "conversion".
QString mediaResultCardKind(const std::optional<MediaManualResultKind>& kind, const MediaJobResultList& results,
                            bool hasIconPackResult);

// The label of the buttons that show a file in the file manager.
QString mediaRevealInFileManagerLabel(bool french);

struct MediaResultChip {
    QString symbol;
    QString color;
    QString text;
    friend bool operator==(const MediaResultChip&, const MediaResultChip&) = default;
};

// The box under the chips: a caption over a value, and beside them an optional note.
struct MediaResultSummaryBox {
    QString symbol;  // empty: no leading symbol
    QString caption;
    QString value;
    QString note;  // the percentage or the gain; empty when none
    QString noteColor;
    QString color;
    friend bool operator==(const MediaResultSummaryBox&, const MediaResultSummaryBox&) = default;
};

// One row of a card's list.
struct MediaResultRow {
    QString id;
    QString symbol;
    QString color;
    // Either the two names with an arrow (`renamed`), or the one name.
    bool renamed = false;
    QString name;
    QString outputName;
    QString pathLine;     // a whole path under the name (GIF rows); empty when none
    QString detail;       // the saving or the sizes
    QString detailColor;
    QString folder;       // the output folder line; empty when none
    QString message;
    QString messageColor;
    QString revealPath;   // the row's folder button; empty: no button
    friend bool operator==(const MediaResultRow&, const MediaResultRow&) = default;
    QVariantMap toMap() const;
};

struct MediaResultCard {
    QString kind;
    QString state;  // "complete", "partial" or "failed" (the studio cards: "complete" or "failed")
    QString symbol;
    QString color;
    QString title;
    QString countLine;
    QString message;  // a red line under the count (icon packs); empty when none
    QList<MediaResultChip> chips;
    std::optional<MediaResultSummaryBox> summary;
    QList<MediaResultRow> rows;
    // Footer: the reveal buttons (empty path: not shown) and the new-run button.
    QString revealLabel;
    QString revealPath;
    QString secondRevealLabel;  // icon packs: "Reveal ZIP"
    QString secondRevealPath;
    QString newRunLabel;
    QString newRunSymbol;
    QString emptyText;  // the icon kind without a result: the one line shown
    QVariantMap toMap() const;
};

// The conversion and optimisation card (manual compress and convert, PDF tools, smart scan).
MediaResultCard conversionResultCard(const MediaJobResultList& results, bool french);
// The card of a batch of audio extracted from videos.
MediaResultCard audioExtractionResultCard(const MediaJobResultList& results, bool french);
// The GIF Studio card; `outputRoot` is the folder its "Reveal folder" button shows (none when empty).
MediaResultCard gifStudioResultCard(const MediaJobResultList& results, const QString& outputRoot, bool french);
// The Icon Composer card, or its one line when there is no pack result.
MediaResultCard iconComposerResultCard(const std::optional<MediaIconPackResult>& pack, bool french);
QString iconComposerEmptyResultText(bool french);

// The card of the last PDF merge.
struct MediaPdfMergeCard {
    bool success = false;
    QString symbol;
    QString title;
    QString subtitle;    // "N PDF • mm:ss"
    QString beforeText;  // "Before X"
    QString afterText;   // "After Y"
    QString savedText;   // "Saved −Z"; empty below 1 byte saved
    QString outputPath;
    QString errorText;   // empty when none
    bool showReveal = false;
};
MediaPdfMergeCard pdfMergeResultCard(const MediaPDFMergeResultSummary& summary, bool french);

// The texts of one history row: "relative date • mode • profile", the counts and the saving.
struct MediaHistoryRowTexts {
    QString summary;
    QString counts;
    QString saving;
    friend bool operator==(const MediaHistoryRowTexts&, const MediaHistoryRowTexts&) = default;
};
MediaHistoryRowTexts mediaHistoryRowTexts(const MediaOptimizationHistoryEntry& entry, const QDateTime& now, bool french);

}  // namespace velmoras
