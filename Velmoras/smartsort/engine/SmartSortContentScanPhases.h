#pragma once

#include "Velmoras/smartsort/engine/SmartSortContentServices.h"
#include "Velmoras/smartsort/engine/SmartSortScanRunner.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmoras {

// The scan's refinement phases filled with content understanding: metadata hints, the AI phase
// (recognition, classifiers, the language model where there is one), the content phase with its
// cache, and the image policy.
class SmartSortContentScanPhases final : public SmartSortScanPhases {
public:
    // `storeDirectory` answers where the classification cache lives (none: no cache).
    SmartSortContentScanPhases(SmartSortContentServices services, std::function<std::optional<QString>()> storeDirectory);

    void applySpotlightHints(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context) override;
    bool hasLocalAIPass() const override;
    void runAIAnalysis(QList<SmartSortFileItem>& items, const QList<qsizetype>& candidates,
                       const SmartSortScanPhaseContext& context) override;
    void runContentAnalysis(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context) override;
    void applyImagePolicy(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context) override;

private:
    SmartSortContentServices services_;
    std::function<std::optional<QString>()> storeDirectory_;
};

}  // namespace velmoras
