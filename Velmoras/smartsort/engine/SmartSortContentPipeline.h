#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/platform/LocalModels.h"
#include "Velmoras/smartsort/engine/SmartSortClassificationCache.h"
#include "Velmoras/smartsort/engine/SmartSortContentRules.h"
#include "Velmoras/smartsort/engine/SmartSortMLClassifier.h"
#include "Velmoras/smartsort/engine/SmartSortOCR.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

// What the two content phases tell the screens. Called on the scan's own thread, in order;
// the scan forwards each call to the model on the main thread. Each report ignored unless
// overridden.
class SmartSortContentReporter {
public:
    virtual ~SmartSortContentReporter() = default;
    virtual void beginAIAnalysis(int /*candidateCount*/) {}
    // At most once per 0.1 s; `result` is the last candidate's (none when it gave nothing).
    virtual void reportAIProgress(int /*done*/, int /*total*/, const std::optional<SmartSortMLResult>& /*result*/,
                                  const QString& /*fileName*/) {}
    // The number of files of the scan that a model classified.
    virtual void logAISummary(int /*classifiedCount*/) {}
    virtual void contentPhaseStarts() {}
    virtual void beginContentAnalysis(int /*candidateCount*/) {}
    virtual void reportContentProgress(int /*done*/, int /*total*/) {}
    virtual void logDecision(const QString& /*fileName*/, const SmartSortClassificationDecision& /*decision*/) {}
    virtual void logCacheHits(int /*hits*/) {}
};

// The AI phase (files the name left open, sent to the classifier of their category, then the
// language model) and the content phase (documents decided from their text, through the cache)
// of a scan. Both change the scan's list in place, by index. The per-file work runs side by
// side on a pool of its own; results are applied, logged and reported in list order.
class SmartSortContentPipeline final {
public:
    struct Setup {
        std::shared_ptr<const SmartSortMLClassifier> classifier;
        std::shared_ptr<const SmartSortContentRules> rules;
        std::shared_ptr<const SmartSortOCR> ocr;
        std::shared_ptr<LocalModels> models;
        SmartSortDestinationResolver destination;
        std::optional<QString> storeDirectory;  // where the classification cache lives
        SmartSortContentReporter* reporter = nullptr;
        CancellationTokenPtr cancel;
        std::function<double()> monotonicSeconds;  // empty: a steady clock
        std::function<QDateTime()> now;            // empty: the current UTC time
        int parallelism = 0;                       // 0: one per processor
    };

    struct Flags {
        bool localAIEnabled = true;
        bool enhancedOCREnabled = true;
    };

    explicit SmartSortContentPipeline(Setup setup);

    // Indexes of the records the AI phase takes: no usable class yet (none or manual sort), no
    // model confidence, no custom prediction.
    static QList<qsizetype> aiCandidates(const QList<SmartSortFileItem>& scanList);
    void runAIAnalysis(QList<SmartSortFileItem>& scanList, const QList<qsizetype>& candidates) const;
    void runContentAnalysis(QList<SmartSortFileItem>& scanList, Flags flags) const;

    // The classifier's answer for one record of the AI phase (language model included).
    std::optional<SmartSortMLResult> classifyForAIPhase(const SmartSortFileItem& record) const;
    // The content decision of one record, from its text (no cache).
    std::optional<SmartSortClassificationDecision> contentDecision(const SmartSortFileItem& record, Flags flags) const;

private:
    bool cancelled() const { return setup_.cancel && setup_.cancel->isCancelled(); }
    int threads() const;
    std::optional<SmartSortMLResult> classifyImage(const SmartSortFileItem& record) const;

    Setup setup_;
};

}  // namespace velmoras
