#pragma once

#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"

#include <span>

namespace velmoras {

// A keyword (as a user would type it) and the points it is worth.
struct SmartSortKeywordWeight {
    const char16_t* keyword;
    int weight;
};

// The built-in vocabulary of a prediction, in its stored order; empty for `photosByDate` and
// `manualSort`. Constant; every call returns the same list.
std::span<const SmartSortKeywordWeight> seedKeywords(SmartSortNamePrediction prediction);
// Penalty keywords of a prediction (points removed when found); empty for most predictions.
std::span<const SmartSortKeywordWeight> negativeKeywords(SmartSortNamePrediction prediction);

// The parts of the seed table, one per group of predictions (empty outside the group).
std::span<const SmartSortKeywordWeight> smartSortSeedKeywordsFinance(SmartSortNamePrediction prediction);
std::span<const SmartSortKeywordWeight> smartSortSeedKeywordsLife(SmartSortNamePrediction prediction);
std::span<const SmartSortKeywordWeight> smartSortSeedKeywordsBusiness(SmartSortNamePrediction prediction);
std::span<const SmartSortKeywordWeight> smartSortSeedKeywordsMedia(SmartSortNamePrediction prediction);

}  // namespace velmoras
