/*
 * Runs the refinement phases of a scan by setting up what the content pipeline needs and handing
 * the items to it. Each of the two pipeline phases makes a reporter, a cancellation bridge and a
 * pipeline as locals, in that order. The pipeline holds a pointer to the reporter, and the reverse
 * order of destruction makes it go first, then the bridge's thread, then the reporter. The
 * services are shared between phases, while folders, language and cancellation come from the
 * context of the call.
 */
#include "Velmoras/smartsort/engine/SmartSortContentScanPhases.h"

#include "Velmoras/smartsort/engine/SmartSortContentPipeline.h"
#include "Velmoras/smartsort/engine/SmartSortScanReports.h"
#include "Velmoras/smartsort/engine/SmartSortSpotlightHints.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmoras {

namespace {

// The lambda holds its own copies of the two context members, so it keeps no reference to the
// context itself.
SmartSortDestinationResolver destinationFor(const SmartSortScanPhaseContext& context) {
    return [overrides = context.overrides, folders = context.folders](SmartSortNamePrediction p, SmartSortFileCategory c) {
        return smartSortPredictionDestination(p, c, overrides, folders);
    };
}

// Forwards the phases' reports to the scan's reporter, in the language the scan started with.
class ForwardingReporter final : public SmartSortContentReporter {
public:
    // The scan reporter may be null, in which case reports are dropped. It is not owned and must
    // outlive this object.
    explicit ForwardingReporter(SmartSortScanReporter* to) : to_(to), french_(to && to->french()) {}

    void beginAIAnalysis(int n) override { publish(SmartSortScanReports::aiBegins(n, french_)); }
    void reportAIProgress(int d, int t, const std::optional<SmartSortMLResult>& result, const QString& name) override {
        publish(SmartSortScanReports::aiProgress(d, t, french_));
        // Progress is published for an item without a result too; the log line needs one.
        if (result && to_) to_->log(SmartSortScanReports::mlLogLine(name, *result));
    }
    void logAISummary(int n) override {
        if (to_) to_->log(SmartSortScanReports::aiSummaryLine(n, french_));
    }
    // The scan publishes 0.82 itself before the content phase.
    void beginContentAnalysis(int n) override {
        // The count is set before the report goes out, so the reporter already has it when the new
        // status arrives.
        if (to_) to_->setContentAnalysisCount(n);
        publish(SmartSortScanReports::contentBegins(n, french_));
    }
    void reportContentProgress(int d, int t) override { publish(SmartSortScanReports::contentProgress(d, t, french_)); }
    void logDecision(const QString& name, const SmartSortClassificationDecision& d) override {
        if (to_) to_->log(SmartSortScanReports::decisionLogLine(name, d));
    }
    void logCacheHits(int hits) override {
        if (to_) to_->log(SmartSortScanReports::cacheHitsLine(hits, french_));
    }

private:
    void publish(const SmartSortPhaseReport& r) {
        if (to_) to_->publish(r.progress, r.status, r.state);
    }
    SmartSortScanReporter* to_;
    bool french_;
};

// A cancellation token that follows the scan's own test, so that the programs a phase runs
// (tesseract, pdftoppm, ffmpeg) are stopped as soon as the scan is cancelled.
class CancellationBridge final {
public:
    // Without a test there is nothing to follow: no thread starts and the token stays as created.
    explicit CancellationBridge(std::function<bool()> isCancelled)
        : token_(CancellationToken::create()), isCancelled_(std::move(isCancelled)) {
        if (!isCancelled_) return;
        watcher_ = std::thread([this] {
            // The lock is held while the test runs and released during the wait. The test is
            // called on this thread, not the scan's, so it must allow that.
            std::unique_lock lock(mutex_);
            while (!done_) {
                // Tested before the first wait, so a scan that is already cancelled stops its
                // programs without the delay. After cancelling, the thread has no more to do and
                // ends.
                if (isCancelled_()) {
                    token_->cancel();
                    return;
                }
                // Cancellation is noticed about 50 ms after it happens, plus the time of the test.
                // An early wake-up only leads to another round.
                wake_.wait_for(lock, std::chrono::milliseconds(50));
            }
        });
    }
    ~CancellationBridge() {
        {
            // Setting the flag under the mutex keeps it from falling between the watcher's check
            // and its wait, where the notification would be missed.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        // The thread uses the members through this, so it must end before they are destroyed. It
        // is not joinable if it was never started.
        if (watcher_.joinable()) watcher_.join();
    }
    // The running thread holds the address of this object, so it can be neither copied nor moved.
    CancellationBridge(const CancellationBridge&) = delete;
    CancellationBridge& operator=(const CancellationBridge&) = delete;
    const CancellationTokenPtr& token() const { return token_; }

private:
    CancellationTokenPtr token_;
    std::function<bool()> isCancelled_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watcher_;
};

}  // namespace

// The directory function is stored, not called, so each content phase asks for the current
// location.
SmartSortContentScanPhases::SmartSortContentScanPhases(SmartSortContentServices services,
                                                       std::function<std::optional<QString>()> storeDirectory)
    : services_(std::move(services)), storeDirectory_(std::move(storeDirectory)) {}

// Without a metadata index the items stay as they are.
void SmartSortContentScanPhases::applySpotlightHints(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context) {
    if (services_.metadata) smartSortApplySpotlightHints(items, destinationFor(context), *services_.metadata);
}

bool SmartSortContentScanPhases::hasLocalAIPass() const {
    return services_.models && services_.models->localClassificationAvailable();
}

void SmartSortContentScanPhases::runAIAnalysis(QList<SmartSortFileItem>& items, const QList<qsizetype>& candidates,
                                               const SmartSortScanPhaseContext& context) {
    ForwardingReporter reporter(context.reporter);
    CancellationBridge cancel(context.isCancelled);
    // No store directory is given, so this phase runs without the classification cache.
    SmartSortContentPipeline pipeline({services_.classifier, services_.rules, services_.ocr, services_.models, destinationFor(context),
                                       std::nullopt, &reporter, cancel.token(), {}, {}, 0});
    pipeline.runAIAnalysis(items, candidates);
}

void SmartSortContentScanPhases::runContentAnalysis(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context) {
    ForwardingReporter reporter(context.reporter);
    CancellationBridge cancel(context.isCancelled);
    // An empty directory function counts as no directory. The two settings are passed with the run
    // below, not kept in the pipeline's setup.
    SmartSortContentPipeline pipeline({services_.classifier, services_.rules, services_.ocr, services_.models, destinationFor(context),
                                       storeDirectory_ ? storeDirectory_() : std::nullopt, &reporter, cancel.token(), {}, {}, 0});
    pipeline.runContentAnalysis(items, {context.localAIEnabled, context.enhancedOCRPackEnabled});
}

void SmartSortContentScanPhases::applyImagePolicy(QList<SmartSortFileItem>& items, const SmartSortScanPhaseContext& context) {
    SmartSortContentRules::applySmartSortImagePolicy(items, destinationFor(context));
}

}  // namespace velmoras
