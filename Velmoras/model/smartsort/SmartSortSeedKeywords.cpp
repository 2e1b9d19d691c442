/*
 * Finds a prediction's seed keywords by asking the four parts of the table in turn and returning
 * the first list that isn't empty, or an empty one.
 */
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"

namespace velmoras {

std::span<const SmartSortKeywordWeight> seedKeywords(SmartSortNamePrediction prediction) {
    for (const auto part : {smartSortSeedKeywordsFinance, smartSortSeedKeywordsLife, smartSortSeedKeywordsBusiness,
                            smartSortSeedKeywordsMedia}) {
        const auto list = part(prediction);
        if (!list.empty()) return list;
    }
    return {};
}

}  // namespace velmoras
