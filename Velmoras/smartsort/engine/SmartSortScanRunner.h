#pragma once

#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/model/smartsort/SmartSortScanState.h"
#include "Velmoras/model/smartsort/SmartSortSortMode.h"
#include "Velmoras/smartsort/engine/SmartSortPlanner.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmoras {

// Where a running scan reports. Called on the scan's thread; the model hops to the main thread.
class SmartSortScanReporter {
public:
    virtual ~SmartSortScanReporter() = default;
    // Any of the three published fields; an absent one is left as it is.
    virtual void publish(std::optional<double> progress, std::optional<QString> status,
                         std::optional<SmartSortScanState> state) = 0;
    virtual void log(const QString& line) = 0;
    virtual void setContentAnalysisCount(int count) = 0;
    // The interface language when the scan started.
    virtual bool french() const = 0;
};

// What the scan's phases share.
struct SmartSortScanPhaseContext {
    QList<SmartSortPredictionOverride> overrides;
    HomeFolderPaths folders;
    bool localAIEnabled = false;
    bool enhancedOCRPackEnabled = false;
    std::function<bool()> isCancelled;
    SmartSortScanReporter* reporter = nullptr;
};

// The refinement phases of a scan, called where the scan places them. The plain object does
// nothing in any of them: the scan then rests on file names, learned associations and custom
// predictions. Content understanding fills them (metadata hints, recognition and classifiers,
// document text with its cache, the image policy).
class SmartSortScanPhases {
public:
    virtual ~SmartSortScanPhases() = default;
    // Metadata hints over all items (between 0.72 and 0.75).
    virtual void applySpotlightHints(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context);
    // Whether this system has the on-device AI pass at all.
    virtual bool hasLocalAIPass() const;
    // The AI phase over its candidates (indexes into items), 0.75 to 0.82.
    virtual void runAIAnalysis(QList<SmartSortFileItem>& items, const QList<qsizetype>& candidates,
                               const SmartSortScanPhaseContext& context);
    // The content phase, after the scan has published 0.82 (0.82 to 1).
    virtual void runContentAnalysis(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context);
    // The image policy over all items.
    virtual void applyImagePolicy(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context);
};

struct SmartSortScanSnapshot {
    SmartSortPlanInputs plan;
    SmartSortSortMode sortMode = SmartSortSortMode::byCategoryAndPrediction;
    std::optional<QString> storeDirectory;
    QDateTime startedAt = QDateTime::currentDateTimeUtc();
};

struct SmartSortScanResult {
    QList<SmartSortGroup> groups;
    int totalFiles = 0;
    int totalCategories = 0;
    double duration = 0;
    bool cancelled = false;
};

// The flags the scan reads when it reaches its AI step (not part of the snapshot).
struct SmartSortLiveFlags {
    bool localAIEnabled = false;
    bool enhancedOCRPackEnabled = false;
};

// A whole scan off the main thread: the registry repair (one walk for every missing folder),
// collection, metadata hints, AI and content phases, image policy, subfolders, then the groups.
// Cancellation is tested where the scan places it; a cancelled scan returns `cancelled` and no
// groups.
SmartSortScanResult smartSortRunScan(const SmartSortScanSnapshot& snapshot, SmartSortScanPhases& phases,
                                     SmartSortScanReporter& reporter, const std::function<bool()>& isCancelled,
                                     const std::function<SmartSortLiveFlags()>& liveFlags);

}  // namespace velmoras
