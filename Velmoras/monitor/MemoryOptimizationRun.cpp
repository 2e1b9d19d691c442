// The memory optimisation's preview, run and completion.
#include "Velmoras/monitor/MemoryModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/monitor/engine/RAMOptimizationProtocol.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QDateTime>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

// Prepares the list of processes for the confirmation sheet. The busy flag lets one preview run at
// a time, and the old error and candidates are cleared before the job starts, so the sheet never
// shows a former list beside a running preview.
void MemoryModel::startRAMOptimizationPreview() {
    if (ramOptimizationPreviewBusy()) return;
    setRamOptimizationPreviewBusy(true);
    setRamOptimizationPreviewError({});
    setRamOptimizationCandidates({});
    // The job captures its own shared pointer instead of reading services_ from the worker, so the
    // optimizer outlives a setServices() call made while the preview runs.
    const std::shared_ptr<monitor::MemoryOptimizer> optimizer = services_.optimizer;
    Job<CommandResult>::start(
        jobPool(), this,
        [optimizer](JobContext&) -> JobResult<CommandResult> {
            // With no optimizer the job still completes, with code 1 and no text, so the busy flag
            // is cleared by the same path as any other failure.
            if (!optimizer) return JobResult<CommandResult>::success(CommandResult{1, {}, {}});
            return JobResult<CommandResult>::success(optimizer->preview());
        },
        {.onFinished = [this](JobResult<CommandResult> outcome) {
            // A job that failed is turned into a result with code 1, so the code below handles a
            // single shape.
            const CommandResult result = outcome ? outcome.value() : CommandResult{1, {}, outcome.error().message};
            // The newline keeps an output without a final line break from merging with the first
            // line of the error text.
            const RAMOptimizationCandidateList candidates =
                monitor::parseRAMOptimizationPreview(result.output + u'\n' + result.error);
            setRamOptimizationPreviewBusy(false);
            setRamOptimizationCandidates(candidates);
            // Candidates win over the exit code: a list obtained with code 1 is shown without an
            // error. Only an empty list is explained, as a failure for a non-zero code and as
            // nothing to target for code 0.
            if (!candidates.isEmpty())
                setRamOptimizationPreviewError({});
            else if (result.exitCode != 0)
                setRamOptimizationPreviewError(localized(u"Impossible de préparer la liste des processus."_s,
                                                         u"Unable to prepare process target list."_s));
            else
                setRamOptimizationPreviewError(localized(u"Aucun processus lourd ciblé actuellement."_s,
                                                         u"No heavy process currently targeted."_s));
        }});
}

// The model's own run is refused silently, another run of the application with a log line. Past
// these two checks both flags are raised here, and the job's completion lowers them.
void MemoryModel::runRAMOptimization(const QList<int>& pids) {
    if (ramOptimizationBusy()) return;
    if (isAppRunning()) {
        appendLog(localized(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    // Must be set before the job starts: routeRAMOptimizationMarker() consumes markers only while
    // this flag is true, so earlier ones would land in the log.
    setRamOptimizationBusy(true);
    setRamOptimizationProgress(0.02);
    setRamOptimizationStatus(localized(u"Préparation de l'optimisation RAM…"_s, u"Preparing RAM optimization…"_s));
    setRamOptimizationFreedBytes(std::nullopt);

    QList<qint64> targets;
    // Identifiers of 1 and below are dropped, order and duplicates are kept: 512, 1, 0, 300
    // becomes 512, 300.
    for (int pid : pids)
        if (pid > 1) targets.append(pid);
    const QString title = localized(u"Optimisation RAM agressive"_s, u"Aggressive RAM optimization"_s);
    const std::shared_ptr<monitor::MemoryOptimizer> optimizer = services_.optimizer;
    // Read once, before the job starts, so a change of the setting does not affect a run under
    // way. Without the function the run is a real one.
    const bool dryRun = services_.dryRun && services_.dryRun();

    setAppRunning(true);
    appendLog(u"=== "_s + title + u" ==="_s);
    if (optimizer) appendLog(optimizer->runDescription(targets));

    // Each line reaches the main thread in the order printed, ahead of the completion.
    const QPointer<MemoryModel> self(this);
    // The optimizer calls this from the job, so it only posts the line to the model's thread,
    // where properties and log are touched.
    const monitor::OptimizerLineHandler onLine = [self](const QString& line, bool isError) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, line, isError] {
                // self is tested again at delivery because the model may be gone by then. A
                // consumed marker stays out of the log.
                if (self && !self->routeRAMOptimizationMarker(line)) self->appendLog(line, isError);
            },
            Qt::QueuedConnection);
    };
    Job<CommandResult>::start(
        jobPool(), this,
        [optimizer, targets, dryRun, onLine](JobContext&) -> JobResult<CommandResult> {
            if (!optimizer) return JobResult<CommandResult>::success(CommandResult{1, {}, {}});
            return JobResult<CommandResult>::success(optimizer->run(targets, dryRun, onLine));
        },
        {.onFinished = [this, title](JobResult<CommandResult> outcome) {
            const CommandResult result = outcome ? outcome.value() : CommandResult{1, {}, outcome.error().message};
            if (result.exitCode == 0)
                appendLog(localized(u"Terminé: "_s, u"Completed: "_s) + title);
            else
                appendLog(localized(u"Échec "_s, u"Failure "_s) + title + u" (code "_s + QString::number(result.exitCode) + u')', true);
            // Released before finishRAMOptimization() publishes its changes, so whatever reacts to
            // them by reading the shared flag finds it already cleared.
            setAppRunning(false);
            finishRAMOptimization(result);
        }});
}

// Takes the figures from both streams of the finished run. The gain is AFTER minus BEFORE, floored
// at zero: 4000000000 then 5500000000 gives 1500000000, while a fall gives 0. If either figure is
// absent the gain stays unset, which is distinct from 0.
void MemoryModel::finishRAMOptimization(const CommandResult& result) {
    const QString text = result.output + u'\n' + result.error;
    const auto before = monitor::parseRAMOptimizationResult(text, u"BEFORE"_s);
    const auto after = monitor::parseRAMOptimizationResult(text, u"AFTER"_s);
    const auto swapBefore = monitor::parseRAMOptimizationResult(text, u"SWAP_BEFORE"_s);
    const auto swapAfter = monitor::parseRAMOptimizationResult(text, u"SWAP_AFTER"_s);
    std::optional<qint64> freed;
    if (before && after) freed = std::max<qint64>(0, *after - *before);

    // From here on a marker can no longer overwrite the final status.
    setRamOptimizationBusy(false);
    setRamOptimizationProgress(result.exitCode == 0 ? 1.0 : 0.0);
    // Stamped for failed runs too. MemoryScreen takes a fresh sample on this change.
    setRamOptimizationLastRun(QDateTime::currentDateTime());
    setRamOptimizationFreedBytes(freed);
    if (result.exitCode != 0) {
        const QString status = localized(u"Échec optimisation RAM (code %1)."_s, u"RAM optimization failed (code %1)."_s)
                                   .arg(result.exitCode);
        setRamOptimizationStatus(status);
        appendLog(status, true);
        return;
    }
    const bool french = currentLanguageCode() == u"fr"_s;
    QStringList parts;
    if (freed && *freed != 0)
        parts.append(localized(u"RAM récupérée: "_s, u"RAM reclaimed: "_s) + ByteCountFormatter::fileSize(*freed, french));
    // Swap is mentioned only when it shrank. The difference is printed without conversion, so 2048
    // then 1536 reads as 512 MB less.
    if (swapBefore && swapAfter && *swapAfter < *swapBefore)
        parts.append(localized(u"Swap réduit: -"_s, u"Swap reduced: -"_s) + QString::number(*swapBefore - *swapAfter) +
                     (french ? u"\u00A0Mo"_s : u" MB"_s));
    const QString status = parts.isEmpty()
                               ? platformText(localized(u"Optimisation terminée. Gain faible (comportement normal sur macOS)."_s,
                                                        u"Optimization completed. Gain is small (normal on macOS)."_s),
                                              localized(u"Optimisation terminée. Gain faible (normal : le système garde en cache la mémoire utile)."_s,
                                                        u"Optimization completed. Gain is small (normal: the system keeps useful memory cached)."_s))
                               : localized(u"Optimisation terminée. "_s, u"Optimization completed. "_s) + parts.join(u" · "_s);
    setRamOptimizationStatus(status);
    appendLog(status);
}

}  // namespace velmoras
