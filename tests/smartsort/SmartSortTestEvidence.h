/*
 * Builds classifier evidence with fixed answers, so that a test can choose the ranking and marker
 * without real keyword matching.
 */
#pragma once

#include "Velmoras/smartsort/engine/SmartSortMLClassifier.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace velmoras::test {

// Keyword evidence of a test's choosing: a ranking given once, no class markers.
inline SmartSortTextEvidence fixedEvidence(QList<SmartSortRankedMatch> ranking,
                                           std::optional<SmartSortMarkerPrediction> marker = std::nullopt) {
    // Both lambdas hold copies, so the evidence may outlive the arguments; the marker function
    // comes first.
    return {[marker](const QString&, SmartSortFileCategory, const std::optional<QString>&) { return marker; },
            [ranking](const QString&, SmartSortFileCategory, const std::optional<QString>&) { return ranking; }};
}

inline SmartSortRankedMatch match(SmartSortNamePrediction p, int score, int distinct, QStringList notes = {}) {
    // Without notes, one is made per distinct keyword: 2 gives "k1(+1)" and "k2(+1)".
    if (notes.isEmpty())
        for (int i = 0; i < distinct; ++i) notes << QStringLiteral("k%1(+1)").arg(i + 1);
    return {p, SmartSortKeywordScore{score, notes, distinct}};
}

}  // namespace velmoras::test
