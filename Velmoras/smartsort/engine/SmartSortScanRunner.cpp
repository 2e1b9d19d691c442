/*
 * Runs one scan from start to end on the calling thread. A single item list is collected, handed
 * through the phases in a fixed order, filtered and grouped; each phase edits it in place and so
 * sees what earlier ones decided. The runner itself tests for cancellation after collection and
 * again before grouping. In between, a phase can stop early only through the callback in its
 * context.
 */
#include "Velmoras/smartsort/engine/SmartSortScanRunner.h"

#include "Velmoras/smartsort/engine/SmartSortFolderBookkeeping.h"
#include "Velmoras/smartsort/engine/SmartSortGroupBuilder.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"

#include <QElapsedTimer>
#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras {

void SmartSortScanPhases::applySpotlightHints(QList<SmartSortFileItem>&, const SmartSortScanPhaseContext&) {}
// With this answer the runner never calls runAIAnalysis, so an object that implements the AI phase
// must override both.
bool SmartSortScanPhases::hasLocalAIPass() const { return false; }
void SmartSortScanPhases::runAIAnalysis(QList<SmartSortFileItem>&, const QList<qsizetype>&, const SmartSortScanPhaseContext&) {}
void SmartSortScanPhases::runContentAnalysis(QList<SmartSortFileItem>&, const SmartSortScanPhaseContext&) {}
void SmartSortScanPhases::applyImagePolicy(QList<SmartSortFileItem>&, const SmartSortScanPhaseContext&) {}

SmartSortScanResult smartSortRunScan(const SmartSortScanSnapshot& snapshot, SmartSortScanPhases& phases,
                                     SmartSortScanReporter& reporter, const std::function<bool()>& isCancelled,
                                     const std::function<SmartSortLiveFlags()>& liveFlags) {
    // An empty callback means the scan cannot be cancelled; calling an empty std::function would
    // throw.
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    SmartSortScanResult result;
    smartSortReconcileRegistry(snapshot.storeDirectory, snapshot.plan.sourceFolders, snapshot.plan.folders, isCancelled);

    // 1. Collection, its progress at most every 0.1 s.
    QElapsedTimer sinceUpdate;
    sinceUpdate.start();
    QList<SmartSortFileItem> items = smartSortPlanFiles(
        snapshot.plan,
        [&](const QString& text, double fraction) {
            // The timer starts just before collection, so the first 100 ms stay silent too. A
            // dropped last update does no harm, as the next publish moves the bar past it.
            if (sinceUpdate.elapsed() < 100) return;
            sinceUpdate.restart();
            reporter.publish(0.7 * fraction, text, SmartSortScanState::Scanning{fraction, text});
        },
        isCancelled);
    // 2.
    if (cancelled()) {
        result.cancelled = true;
        return result;
    }
    const bool fr = reporter.french();
    // Both flags are false until the AI step fills them in, so the hints phase must not rely on
    // them.
    SmartSortScanPhaseContext context{snapshot.plan.predictionOverrides, snapshot.plan.folders, false, false, isCancelled,
                                      &reporter};
    // 3. Metadata hints.
    if (!items.isEmpty()) {
        const QString n = QString::number(items.size());
        reporter.publish(0.72, fr ? u"Enrichissement Spotlight ("_s + n + u" fichiers)…"_s : u"Spotlight enrichment ("_s + n + u" files)…"_s,
                         std::nullopt);
        phases.applySpotlightHints(items, context);
        reporter.publish(0.75, std::nullopt, std::nullopt);
    }
    // 4. The AI phase, with the flags as they are now.
    const SmartSortLiveFlags flags = liveFlags ? liveFlags() : SmartSortLiveFlags{};
    context.localAIEnabled = flags.localAIEnabled;
    context.enhancedOCRPackEnabled = flags.enhancedOCRPackEnabled;
    if (phases.hasLocalAIPass() && flags.localAIEnabled) {
        QList<qsizetype> candidates;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            // Only files still without a verdict qualify. The manualSort prediction counts as
            // none, but a confidence or a custom prediction already settles the file.
            if ((!item.semanticPrediction || *item.semanticPrediction == SmartSortNamePrediction::manualSort) &&
                !item.mlConfidence && !item.customPredictionId)
                candidates.append(i);
        }
        // Candidates are positions in items, so the phase must not remove or reorder items while
        // it works through them.
        if (!candidates.isEmpty()) phases.runAIAnalysis(items, candidates, context);
    }
    // 5. The content phase.
    reporter.publish(0.82, std::nullopt, std::nullopt);
    // Called even when the AI phase was skipped or the list is empty.
    phases.runContentAnalysis(items, context);
    // 6. Image policy and subfolders.
    phases.applyImagePolicy(items, context);
    // Subfolders come after all phases, since a phase may still change the prediction they are
    // settled from.
    for (auto& item : items) smartSortApplySubfolderDecision(item, snapshot.plan.predictionOverrides, snapshot.plan.folders);
    // 7.
    if (cancelled()) {
        result.cancelled = true;
        return result;
    }
    // 8. Filter and group.
    if (!snapshot.plan.includeUnknowns)
        items.removeIf([](const SmartSortFileItem& item) { return item.category == SmartSortFileCategory::other; });
    result.groups = smartSortBuildGroups(items, snapshot.sortMode, snapshot.storeDirectory, snapshot.plan.folders);
    // Several groups can share a category, so the set counts each category once.
    QSet<SmartSortFileCategory> categories;
    for (const auto& g : result.groups) categories.insert(g.category);
    // Counts what the filter left, so unknown files are missing from the total when they are
    // excluded.
    result.totalFiles = int(items.size());
    result.totalCategories = int(categories.size());
    // Measured from the snapshot's start, so time spent before this call is included; 2500 ms
    // gives 2.5.
    result.duration = double(snapshot.startedAt.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
    return result;
}

}  // namespace velmoras
