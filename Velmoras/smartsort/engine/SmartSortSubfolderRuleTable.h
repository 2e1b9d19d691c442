#pragma once

#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderMatcher.h"

#include <QList>
#include <QString>

namespace velmoras {

// How a rule decides whether it holds.
enum class SmartSortSubfolderRuleKind {
    keywords,                 // its keyword list matches the context text
    lettreWithoutMotivation,  // "lettre" matches and "motivation" does not
    lettreWithMotivation,     // both match, each as its own list
    webIconOrKeywords,        // the web-icon test on the name and pixel size, or its keywords
    invoiceSuppliers,         // the invoice words in the name, then one candidate per supplier found
};

// One subfolder rule of a prediction's group.
struct SmartSortSubfolderRule {
    SmartSortSubfolderRuleKind kind = SmartSortSubfolderRuleKind::keywords;
    QString identifier;  // unique over the table; the subfolder reason when the rule wins
    QString subfolderName;  // French in both interface languages
    double confidence = 0;
    QStringList keywords;
    QList<SmartSortMatchKeyword> prepared;
};

// The rules of a prediction in evaluation order; empty for photosByDate and manualSort.
const QList<SmartSortSubfolderRule>& smartSortSubfolderRules(SmartSortNamePrediction prediction);

}  // namespace velmoras
