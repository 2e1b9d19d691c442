// The scan: start, progress, finish, cancel and start over.
#include "Velmoras/smartsort/SmartSortModel.h"

#include "Velmoras/core/jobs/Job.h"

#include <QMetaObject>
#include <QPointer>
#include <QSet>

#include <atomic>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Hops every report to the model's thread; a report of an older scan is dropped there.
class ModelReporter final : public SmartSortScanReporter {
public:
    // The language is fixed when the scan starts, so french() answers from the reporter's own copy
    // without touching the model from the job.
    ModelReporter(SmartSortModel* model, std::function<bool()> current, bool french)
        : model_(model), current_(std::move(current)), french_(french) {}

    // An argument left empty keeps the model's present value, so one call can update any mix of
    // the three.
    void publish(std::optional<double> progress, std::optional<QString> status,
                 std::optional<SmartSortScanState> state) override {
        post([progress, status, state](SmartSortModel& m) {
            if (progress) m.setSmartSortScanProgress(*progress);
            if (status) m.setSmartSortStatusText(*status);
            if (state) m.setSmartSortScanState(*state);
        });
    }
    void log(const QString& line) override {
        post([line](SmartSortModel& m) { m.smartSortLogLine(line, false); });
    }
    void setContentAnalysisCount(int count) override {
        post([count](SmartSortModel& m) { m.setSmartSortContentAnalysisCount(count); });
    }
    bool french() const override { return french_; }

private:
    // Takes the report into a queued call. Whether it still counts is decided on delivery, not on
    // sending, so a report already waiting in the queue when its scan is cancelled is dropped too.
    template <typename F>
    void post(F&& f) {
        QMetaObject::invokeMethod(
            model_.data(),
            [model = model_, current = current_, f = std::forward<F>(f)] {
                if (model && current()) f(*model);
            },
            Qt::QueuedConnection);
    }

    QPointer<SmartSortModel> model_;
    std::function<bool()> current_;
    bool french_;
};

}  // namespace

void SmartSortModel::smartSortLogLine(const QString& line, bool isError) { appendLog(line, isError); }

// A null argument selects the default phases, so the scan can dereference phases_ without a test.
// A scan already running holds its own shared pointer and keeps the phases it started with.
void SmartSortModel::setSmartSortScanPhases(std::shared_ptr<SmartSortScanPhases> phases) {
    phases_ = phases ? std::move(phases) : std::make_shared<SmartSortScanPhases>();
}

// Clears the previous results, freezes the settings in a snapshot and starts the job. From there
// the reporter carries progress back, and the finish callback leads to either finishSmartSortScan
// or markSmartSortScanCancelled.
void SmartSortModel::startSmartSortScan() {
    if (m_smartSortScanBusy || m_smartSortOrganizeBusy || m_smartSortUndoBusy) return;
    setSmartSortScanBusy(true);
    setSmartSortScanProgress(0.01);
    setSmartSortStatusText(localized(u"Préparation de l'analyse…"_s, u"Preparing analysis…"_s));
    setSmartSortScanState(SmartSortScanState::Scanning{0, QString()});
    setSmartSortGroups({});
    setSmartSortTotalFilesFound(0);
    setSmartSortContentAnalysisCount(0);
    setSmartSortWizardStep(SmartSortWizardStep::scanning);

    SmartSortScanSnapshot snapshot;
    snapshot.plan.sourceFolders = m_smartSortSourceFolders;
    snapshot.plan.excludedFolders = QSet<QString>(m_smartSortExcludedFolders.cbegin(), m_smartSortExcludedFolders.cend());
    // The root-only option overrides the chosen depth, which is kept unchanged for when the option
    // is turned off.
    snapshot.plan.depth = m_smartSortRootFilesOnly ? SmartSortScanDepth::rootOnly : m_smartSortScanDepth;
    snapshot.plan.includeUnknowns = m_smartSortIncludeUnknowns;
    snapshot.plan.dateRange = m_smartSortDateRange;
    snapshot.plan.customPredictions = m_smartSortCustomPredictions;
    snapshot.plan.learnedAssociations = m_smartSortLearnedAssociations;
    snapshot.plan.predictionOverrides = m_smartSortPredictionOverrides;
    snapshot.sortMode = m_smartSortSortMode;
    snapshot.storeDirectory = smartSortStoreDirectory();

    appendLog(localized(u"=== Tri Intelligent : scan démarré ==="_s, u"=== Smart Sort: scan started ==="_s));
    for (const QString& source : snapshot.plan.sourceFolders) appendLog(u"  Source : "_s + source);

    // Each scan owns one number. If scan 4 is cancelled the counter goes to 5 and the next scan
    // takes 6, so anything still carrying 4 no longer matches.
    const quint64 generation = ++scanGeneration_;
    const QPointer<SmartSortModel> self(this);
    // Reads a plain member of the model, so it must run on the model's thread; the reporter calls
    // it only inside its queued calls.
    const auto current = [self, generation] { return self && self->scanGeneration_ == generation; };
    auto flags = liveFlags_;
    auto reporter = std::make_shared<ModelReporter>(this, current, currentLanguageCode() == u"fr"_s);
    auto phases = phases_;
    // Captures copies and shared pointers but not the model itself, as an old scan may still be
    // running next to a new one.
    auto work = [snapshot, phases, reporter, flags](JobContext& context) -> JobResult<SmartSortScanResult> {
        const auto cancelled = [&context] { return context.isCancelled(); };
        return JobResult<SmartSortScanResult>::success(smartSortRunScan(snapshot, *phases, *reporter, cancelled, [flags] {
            // Loaded anew at each call, so a change made during the scan reaches it, unlike the
            // settings in the snapshot. Bit 0 gives the first flag and bit 1 the second: a value
            // of 2 yields false, true.
            const int f = flags->load();
            return SmartSortLiveFlags{(f & 1) != 0, (f & 2) != 0};
        }));
    };
    JobCallbacks<SmartSortScanResult> callbacks{.onFinished = [this, generation](JobResult<SmartSortScanResult> result) {
        // Without this test the late end of an old scan would clear the busy flag and results that
        // now belong to a newer one.
        if (generation != scanGeneration_) return;
        // A scan that failed is handled like a cancelled one: the wizard goes back to choosing
        // folders.
        if (!result.ok() || result.value().cancelled) {
            markSmartSortScanCancelled();
            return;
        }
        finishSmartSortScan(result.value());
    }};
    // A cancelled scan may still be winding down: the new one starts at once, and nothing of the
    // old one reaches this model any more (its generation is gone).
    if (jobSlot().isRunning())
        jobSlot().restart(std::move(work), std::move(callbacks));
    else
        jobSlot().start(std::move(work), std::move(callbacks));
}

// Publishes the result and moves the wizard on. With no files found there is nothing to review, so
// progress returns to 0 and the wizard goes straight to the summary.
void SmartSortModel::finishSmartSortScan(const SmartSortScanResult& result) {
    const int n = result.totalFiles;
    publishSmartSortGroups(result.groups);
    setSmartSortTotalFilesFound(n);
    setSmartSortScanBusy(false);
    setSmartSortScanProgress(n > 0 ? 1.0 : 0.0);
    setSmartSortScanState(SmartSortScanState::Completed{n, result.totalCategories, result.duration});
    setSmartSortWizardStep(n > 0 ? SmartSortWizardStep::reviewResults : SmartSortWizardStep::summary);
    const QString files = QString::number(n);
    const QString categories = QString::number(result.totalCategories);
    setSmartSortStatusText(n > 0 ? localized(files + u" fichier(s) trouvé(s) dans "_s + categories + u" catégorie(s)."_s,
                                             files + u" file(s) found in "_s + categories + u" category(ies)."_s)
                                 : localized(u"Aucun fichier à trier trouvé."_s, u"No files to sort found."_s));
    // One decimal: a duration of 12.34 is logged as "12.3s".
    const QString seconds = QString::number(result.duration, 'f', 1) + u's';
    appendLog(localized(u"Tri Intelligent : "_s + files + u" fichiers, "_s + categories + u" catégories, "_s + seconds,
                        u"Smart Sort: "_s + files + u" files, "_s + categories + u" categories, "_s + seconds));
}

// Shared by the user's cancel and by the finish callback of the current scan. It does not stop the
// job; cancelSmartSortScan does that first.
void SmartSortModel::markSmartSortScanCancelled() {
    setSmartSortScanBusy(false);
    setSmartSortScanProgress(0);
    setSmartSortStatusText(localized(u"Analyse annulée."_s, u"Analysis cancelled."_s));
    setSmartSortScanState(SmartSortScanState{});
    setSmartSortWizardStep(SmartSortWizardStep::chooseFolders);
}

void SmartSortModel::cancelSmartSortScan() {
    ++scanGeneration_;  // whatever the cancelled scan still sends is dropped
    // Organise and undo use the same job slot, so the scan's own busy flag is tested as well; a
    // running slot alone could mean one of their jobs.
    if (m_smartSortScanBusy && jobSlot().isRunning()) jobSlot().cancel();
    // Called directly because the job's own callback now holds an outdated generation and returns
    // without doing anything.
    markSmartSortScanCancelled();
}

void SmartSortModel::resetSmartSortWizard() {
    // An interrupted run's offer is left only by its undo or its dismissal.
    if (interruptedRunOffered()) return;
    // Still needed here: after a complete undo the offer is over, but the description of the
    // interrupted run is still set.
    clearInterruptedRun();
    setSmartSortWizardStep(SmartSortWizardStep::chooseFolders);
    setSmartSortScanState(SmartSortScanState{});
    setSmartSortScanBusy(false);
    setSmartSortScanProgress(0);
    setSmartSortStatusText({});
    setSmartSortGroups({});
    setSmartSortTotalFilesFound(0);
    setSmartSortOrganizeBusy(false);
    setSmartSortOrganizeProgress(0);
    // With the records gone, undoSmartSortOrganize returns at once, so starting over also gives up
    // the undo of the last run.
    setSmartSortMoveRecords({});
    setSmartSortUndoAvailable(false);
    setSmartSortOrganizeStatusText({});
    setSmartSortOrganizeFailedCount(0);
    setSmartSortUndoReported(false);
}

}  // namespace velmoras
