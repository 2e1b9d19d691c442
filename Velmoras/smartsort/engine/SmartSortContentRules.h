#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/smartsort/engine/SmartSortDocumentText.h"
#include "Velmoras/smartsort/engine/SmartSortMLClassifier.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// The folder of a document class for a file category (the user's overrides first): the scan
// binds it to its snapshot of the overrides.
using SmartSortDestinationResolver = std::function<QString(SmartSortNamePrediction, SmartSortFileCategory)>;

// The source a classifier result is recorded under.
SmartSortClassificationSource smartSortSourceForSignal(SmartSortMLSignal signal);

// The decisions taken from a document's text: the marker rule, then ranked keyword evidence,
// the receipt and invoice blocks, the on-device re-ranking of weak evidence, the ambiguity rule;
// and the policy that keeps document classes off images whose names do not say so.
class SmartSortContentRules final {
public:
    struct Setup {
        std::shared_ptr<const SmartSortMLClassifier> classifier;
        std::shared_ptr<const SmartSortDocumentText> documents;
        // Whether the on-device re-ranking exists on this system.
        bool onDeviceClassifierAvailable = true;
        SmartSortTextEvidence evidence;  // empty parts: the built-in tables
    };

    explicit SmartSortContentRules(Setup setup);

    std::optional<SmartSortClassificationDecision> documentContentDecision(const QString& text, const QString& extension,
                                                                           SmartSortFileCategory category,
                                                                           bool allowClassifier) const;
    std::optional<SmartSortClassificationDecision> documentTextDecision(const QString& path, const QString& extension,
                                                                        bool allowClassifier, CancellationToken* cancel = nullptr) const;
    std::optional<SmartSortClassificationDecision> scannedPDFDecision(const QString& path, bool localAIEnabled, bool enhancedOCREnabled,
                                                                      CancellationToken* cancel = nullptr) const;

    static QList<SmartSortRankedMatch> rankedDocumentKeywordMatches(const QString& text, SmartSortFileCategory category,
                                                                    const std::optional<QString>& extension);
    // The seven document families present, in table order.
    static QStringList documentKeywordFamilies(const QString& text);
    // The five receipt-conflict families present, in table order.
    static QStringList receiptConflictFamilies(const QString& text);

    // Images keep only image classes unless their names hold an explicit document word.
    static void applySmartSortImagePolicy(QList<SmartSortFileItem>& items, const SmartSortDestinationResolver& destination);

private:
    Setup setup_;
};

}  // namespace velmoras
