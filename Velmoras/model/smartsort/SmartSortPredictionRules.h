#pragma once

#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortKeywordScore.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace velmoras {

// A folded keyword and its weight, as the keyword score tries them.
struct SmartSortScoredKeyword {
    QString keyword;
    int weight = 0;
    friend bool operator==(const SmartSortScoredKeyword&, const SmartSortScoredKeyword&) = default;
};

// The seed keywords folded, merged (highest weight kept), ordered by weight then by length,
// both descending. Built once per prediction.
const QList<SmartSortScoredKeyword>& weightedKeywords(SmartSortNamePrediction prediction);
// The top categories of files this prediction may be given.
const QSet<SmartSortFileCategory>& allowedCategories(SmartSortNamePrediction prediction);
// Points added for a file extension (lower case); only software installers have any.
std::optional<int> extensionBonus(SmartSortNamePrediction prediction, const QString& extension);

// The 13 predictions that an image, video or audio file may get from its name at the lower
// threshold.
const QList<SmartSortNamePrediction>& smartSortMediaPredictions();

// Scores a built-in prediction against a file name; none when it does not apply (category
// not allowed, or a total of 0 or less).
std::optional<SmartSortKeywordScore> keywordScore(SmartSortNamePrediction prediction, const QString& fileName,
                                                  SmartSortFileCategory category,
                                                  const std::optional<QString>& fileExtension);

// The first built-in prediction (photos by date left out) with the highest keyword score for a
// file's full name, its extension giving the bonus; no threshold and no marker rule applied.
std::optional<std::pair<SmartSortNamePrediction, int>> smartSortBestKeywordScore(const QString& fileName,
                                                                                 SmartSortFileCategory category);

struct SmartSortFileNamePrediction {
    std::optional<SmartSortNamePrediction> prediction;
    int score = 0;
    friend bool operator==(const SmartSortFileNamePrediction&, const SmartSortFileNamePrediction&) = default;
};

// Predicts from a file's full name (extension included): fixed marker rules first, then the
// best keyword score if it reaches the threshold. Score 0 when no prediction results.
SmartSortFileNamePrediction smartSortPredictFromFileName(const QString& fileName, SmartSortFileCategory category);

struct SmartSortMarkerPrediction {
    SmartSortNamePrediction prediction;
    QString reason;
    friend bool operator==(const SmartSortMarkerPrediction&, const SmartSortMarkerPrediction&) = default;
};

// The invoice-number pattern applied to folded document texts.
QString smartSortInvoiceNumberPatternText();

// Predicts from the text extracted from a document, naming the marker test that fired.
std::optional<SmartSortMarkerPrediction> smartSortDocumentMarkerPrediction(const QString& text,
                                                                           SmartSortFileCategory category,
                                                                           const std::optional<QString>& fileExtension);

}  // namespace velmoras
