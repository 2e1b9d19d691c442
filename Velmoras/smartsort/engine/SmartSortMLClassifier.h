#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/RawEnum.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortKeywordScore.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"
#include "Velmoras/platform/LocalModels.h"
#include "Velmoras/platform/MetadataIndex.h"
#include "Velmoras/smartsort/engine/SmartSortOCR.h"
#include "Velmoras/smartsort/engine/SmartSortToolRunner.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// What produced a classifier result.
enum class SmartSortMLSignal : std::uint8_t { ocr, ocrTesseract, nlText, avMetadata, foundationModel };

template <>
struct RawValues<SmartSortMLSignal> {
    static constexpr std::array cases{
        RawCase{SmartSortMLSignal::ocr, u"ocr"},
        RawCase{SmartSortMLSignal::ocrTesseract, u"ocrTesseract"},
        RawCase{SmartSortMLSignal::nlText, u"nlText"},
        RawCase{SmartSortMLSignal::avMetadata, u"avMetadata"},
        RawCase{SmartSortMLSignal::foundationModel, u"foundationModel"},
    };
};
static_assert(rawCasesInDeclarationOrder<SmartSortMLSignal>());

struct SmartSortMLResult {
    SmartSortNamePrediction prediction = SmartSortNamePrediction::manualSort;
    double confidence = 0;
    SmartSortMLSignal signal = SmartSortMLSignal::nlText;
    bool operator==(const SmartSortMLResult&) const = default;
};

// A class with its keyword evidence, as the rankings give them.
struct SmartSortRankedMatch {
    SmartSortNamePrediction prediction = SmartSortNamePrediction::manualSort;
    SmartSortKeywordScore evidence;
    bool operator==(const SmartSortRankedMatch&) const = default;
};

// Where text evidence comes from: the class markers and the keyword ranking of the built-in
// tables unless replaced (the decision rules are then checked on evidence of a test's choice).
struct SmartSortTextEvidence {
    std::function<std::optional<SmartSortMarkerPrediction>(const QString&, SmartSortFileCategory, const std::optional<QString>&)> marker;
    std::function<QList<SmartSortRankedMatch>(const QString&, SmartSortFileCategory, const std::optional<QString>&)> ranking;

    // The built-in tables.
    static SmartSortTextEvidence builtIn();
};

// The classifiers that turn a file's content into a document class: text scoring (with the
// embedding bonus where the system has an embedding), document text, video frames read by the
// recognisers, media tags and the system language model. Nothing here fails outward: every
// failure is "no result". Stateless apart from its services; callable from several threads at
// once.
class SmartSortMLClassifier final {
public:
    struct Setup {
        std::shared_ptr<LocalModels> models;
        std::shared_ptr<MetadataIndex> metadata;
        std::shared_ptr<const SmartSortOCR> ocr;
        SmartSortToolRunner run = smartSortRunTool;
        QString ffmpegPath;  // empty: ffmpeg on the search path
        double frameTimeLimitSeconds = 30;
        SmartSortTextEvidence evidence;  // empty parts: the built-in tables
    };

    // Plain files: at most this many bytes are read.
    static constexpr qint64 extractReadLimit = 16384;

    explicit SmartSortMLClassifier(Setup setup);

    std::optional<SmartSortMLResult> classifyText(const QString& text, const QString& path) const;
    std::optional<SmartSortMLResult> classifyDocument(const QString& path, CancellationToken* cancel = nullptr) const;
    std::optional<SmartSortMLResult> classifyVideoFrames(const QString& path, CancellationToken* cancel = nullptr) const;
    std::optional<SmartSortMLResult> classifyAudioMetadata(const QString& path) const;
    std::optional<SmartSortMLResult> classifyWithLanguageModel(const QString& fileName, const std::optional<QString>& content,
                                                               const QString& typeLabel) const;

    std::optional<QString> extractText(const QString& lowercasedExtension, const QString& path, CancellationToken* cancel = nullptr) const;
    static std::optional<QString> extractDOCXText(const QString& path);
    // One frame of a video at `seconds`, as PNG bytes (ffmpeg, rotation applied).
    std::optional<QByteArray> videoFrame(const QString& path, double seconds, CancellationToken* cancel) const;

    double semanticBonus(const QString& text, SmartSortNamePrediction prediction) const;

    static SmartSortFileCategory categoryForPath(const QString& path);
    static std::optional<QString> lowercasedExtension(const QString& path);
    // Every class but screenshots, photosByDate and manualSort with keyword evidence, by score,
    // then by distinct signals, both descending; ties keep declaration order.
    static QList<SmartSortRankedMatch> rankedKeywordMatches(const QString& text, SmartSortFileCategory category,
                                                            const std::optional<QString>& extension);
    // The receipt-conflict groups present in the text, in table order.
    static QStringList receiptConflictMarkers(const QString& text);
    // The class a receipt goes to when one of those groups is present (priority contrat, fiscal,
    // livraison, commande, administratif); none without a group.
    static std::optional<SmartSortNamePrediction> receiptRedirection(const QStringList& groups);

    static QString languageModelInstructions();
    static QString languageModelPrompt(const QString& fileName, const std::optional<QString>& content, const QString& typeLabel);
    // The first class (declaration order, all 43) whose lower-cased label the answer holds.
    static std::optional<SmartSortMLResult> parseLanguageModelAnswer(const QString& answer);

private:
    Setup setup_;
};

}  // namespace velmoras
