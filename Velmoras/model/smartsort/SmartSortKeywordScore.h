#pragma once

#include <QStringList>

namespace velmoras {

// The result of a successful keyword score of a built-in prediction against a file name.
struct SmartSortKeywordScore {
    int score = 0;        // always greater than 0
    QStringList notes;    // "keyword(+w)", "keyword(-w)", ".ext(+b)", in the order applied
    int matchCount = 0;   // distinct positive matches (keywords, plus one for the extension bonus)

    friend bool operator==(const SmartSortKeywordScore&, const SmartSortKeywordScore&) = default;
};

}  // namespace velmoras
