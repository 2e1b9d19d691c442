/*
 * Classifies scanned files in two phases that share one pattern. The calling thread copies the
 * candidate records, a local pool computes a result per copy, and the calling thread collects the
 * results by index and writes them into the scan list. Workers therefore never touch the list
 * being changed. The list must keep its order and length while a phase runs, since candidates are
 * positions in it. Cancellation is checked before and after waiting for a result, and decisions
 * already applied stay.
 */
#include "Velmoras/smartsort/engine/SmartSortContentPipeline.h"

#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/platform/ImageFiles.h"
#include "Velmoras/smartsort/engine/SmartSortDocumentReaders.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using S = SmartSortClassificationSource;

// Tells whether a decision's confidence may be stored as the record's mlConfidence. That field
// keeps a record out of the AI candidates and adds it to the AI summary count.
bool carriesModelConfidence(S source) {
    return source == S::mlText || source == S::ocrVision || source == S::ocrTesseract || source == S::avMetadata ||
           source == S::foundationModel;
}

// Image formats the recognisers read straight from the file.
bool readAsIs(const QString& extension) {
    static const QSet<QString> formats{u"png"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s};
    return formats.contains(extension);
}

// Sets the prediction, folder name, decision, destination and model confidence together so they
// cannot disagree. Passing no confidence clears an earlier one, and without a resolver the
// destination becomes empty.
void applyDecision(SmartSortFileItem& record, const SmartSortClassificationDecision& decision, std::optional<double> mlConfidence,
                   const SmartSortDestinationResolver& destination) {
    record.semanticPrediction = decision.prediction;
    record.predictedFolder = localizedFolderName(decision.prediction);
    record.classificationDecision = decision;
    record.destinationPath = destination ? destination(decision.prediction, record.category) : QString();
    record.mlConfidence = mlConfidence;
}

}  // namespace

SmartSortContentPipeline::SmartSortContentPipeline(Setup setup) : setup_(std::move(setup)) {
    if (!setup_.models) setup_.models = LocalModels::current();
    if (!setup_.monotonicSeconds) {
        // std::function needs a copyable target, so the timer is held by a shared pointer and
        // copies of the setup keep the same time base.
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        setup_.monotonicSeconds = [clock] { return double(clock->nsecsElapsed()) / 1e9; };
    }
    if (!setup_.now) setup_.now = [] { return QDateTime::currentDateTimeUtc(); };
}

int SmartSortContentPipeline::threads() const {
    // The lower bound of 1 keeps the pool able to run whatever the processor query returns.
    return setup_.parallelism > 0 ? setup_.parallelism : std::max(1, QThread::idealThreadCount());
}

QList<qsizetype> SmartSortContentPipeline::aiCandidates(const QList<SmartSortFileItem>& scanList) {
    QList<qsizetype> candidates;
    for (qsizetype i = 0; i < scanList.size(); ++i) {
        const SmartSortFileItem& r = scanList[i];
        if ((!r.semanticPrediction || *r.semanticPrediction == SmartSortNamePrediction::manualSort) && !r.mlConfidence &&
            !r.customPredictionId)
            candidates << i;
    }
    return candidates;
}

// Recognises the text in the image, then classifies that text. Other formats, and files that
// cannot be read directly, are first converted to PNG in memory. A failure at any step gives no
// result, which lets the caller turn to the language model.
std::optional<SmartSortMLResult> SmartSortContentPipeline::classifyImage(const SmartSortFileItem& record) const {
    if (!setup_.ocr || !setup_.classifier) return std::nullopt;
    SmartSortOCRImage image;
    const QString extension = record.fileExtension.toLower();
    if (readAsIs(extension) && ImageFiles::canRead(record.path)) {
        image.filePath = record.path;
    } else {
        const auto png = ImageFiles::firstImageAsPng(record.path);
        if (!png) return std::nullopt;
        image.png = *png;
    }
    const auto recognized = setup_.ocr->recognizeText(image, true, setup_.cancel.get());
    if (!recognized) return std::nullopt;
    const auto scored = setup_.classifier->classifyText(recognized->text, record.path);
    if (!scored) return std::nullopt;
    // The signal names the recogniser when it is one of these two; otherwise the text classifier's
    // own signal is kept.
    const SmartSortMLSignal signal = recognized->source == S::ocrVision      ? SmartSortMLSignal::ocr
                                     : recognized->source == S::ocrTesseract ? SmartSortMLSignal::ocrTesseract
                                                                             : scored->signal;
    // Good recognition can lift a weak text score: with 0.4 from the classifier and 0.8 from
    // recognition, the result is max(0.4, 0.72) = 0.72. The outcome is capped at 1.0.
    return SmartSortMLResult{scored->prediction, std::min(1.0, std::max(scored->confidence, 0.9 * recognized->confidence)), signal};
}

// Runs on pool threads, so it reads the record and the setup but changes neither. The category
// picks the classifier, and the language model is asked only if that gave nothing.
std::optional<SmartSortMLResult> SmartSortContentPipeline::classifyForAIPhase(const SmartSortFileItem& record) const {
    if (cancelled() || !setup_.classifier) return std::nullopt;
    std::optional<SmartSortMLResult> result;
    switch (record.category) {
    case SmartSortFileCategory::images: result = classifyImage(record); break;
    case SmartSortFileCategory::videos: result = setup_.classifier->classifyVideoFrames(record.path, setup_.cancel.get()); break;
    case SmartSortFileCategory::music: result = setup_.classifier->classifyAudioMetadata(record.path); break;
    default: result = setup_.classifier->classifyDocument(record.path, setup_.cancel.get()); break;
    }
    // Checks for cancellation again, since the classifier may have stopped early and an empty
    // result would otherwise start a language model call.
    if (result || cancelled() || !setup_.models || !setup_.models->languageModelAvailable()) return result;

    // Stays empty for PDFs, for other categories and when reading fails; the language model then
    // has the file name and category to go on.
    std::optional<QString> excerpt;
    if (record.category == SmartSortFileCategory::documents && record.fileExtension.toLower() != u"pdf"_s) {
        // 500 characters are wanted: a 64 KiB read is more than enough, whatever the file's size.
        if (const auto text = smartSortReadUtf8Prefix(record.path, 64 * 1024)) excerpt = smartSortLeftCharacters(*text, 500);
    }
    return setup_.classifier->classifyWithLanguageModel(record.fileName, excerpt, rawValue(record.category));
}

// Blocks until the pool is idle. Candidates must be valid indexes into the list, as aiCandidates
// returns them.
void SmartSortContentPipeline::runAIAnalysis(QList<SmartSortFileItem>& scanList, const QList<qsizetype>& candidates) const {
    const int n = int(candidates.size());
    if (setup_.reporter) setup_.reporter->beginAIAnalysis(n);
    double lastTick = setup_.monotonicSeconds();

    // Copies share no writable state with the list, so results can be applied while other workers
    // are still reading.
    QList<SmartSortFileItem> copies;
    copies.reserve(n);
    for (const qsizetype index : candidates) copies << scanList[index];
    QThreadPool pool;
    pool.setMaxThreadCount(threads());
    QFuture<std::optional<SmartSortMLResult>> results =
        QtConcurrent::mapped(&pool, copies, [this](const SmartSortFileItem& record) { return classifyForAIPhase(record); });

    for (int k = 0; k < n; ++k) {
        if (cancelled()) break;
        // Waits for result k even if later ones are ready, which keeps the updates in list order.
        const std::optional<SmartSortMLResult> result = results.resultAt(k);
        // Cancellation may have come during the wait, and the result may be empty for that reason
        // alone, so it is not applied.
        if (cancelled()) break;
        SmartSortFileItem& record = scanList[candidates[k]];
        if (result) {
            applyDecision(record,
                          SmartSortClassificationDecision{result->prediction, result->confidence, u"ml-"_s + rawValue(result->signal),
                                                          smartSortSourceForSignal(result->signal), {}},
                          result->confidence, setup_.destination);
        }
        const double now = setup_.monotonicSeconds();
        // Measured from the last report, not per file: with results at 0.04, 0.09 and 0.12 s, only
        // the third is reported. The last candidate gets no report of its own if it falls inside
        // the interval.
        if (now - lastTick >= 0.1) {
            if (setup_.reporter) setup_.reporter->reportAIProgress(k + 1, n, result, QFileInfo(copies[k].path).fileName());
            lastTick = now;
        }
    }
    // Drops work that has not started, then waits for running calls, which still use this object.
    // After a complete run both return at once.
    results.cancel();
    results.waitForFinished();

    // Counts over the whole list, so records that had a model confidence before this phase are
    // included.
    int classified = 0;
    for (const SmartSortFileItem& record : scanList)
        if (record.mlConfidence) ++classified;
    if (setup_.reporter) setup_.reporter->logAISummary(classified);
}

// For a PDF the embedded text is tried first, and the scanned-page route is used when there is no
// text or the text gives no decision. Other files go to the text rules by extension.
std::optional<SmartSortClassificationDecision> SmartSortContentPipeline::contentDecision(const SmartSortFileItem& record, Flags flags) const {
    if (!setup_.rules || cancelled()) return std::nullopt;
    const QString extension = record.fileExtension.toLower();
    if (extension == u"pdf"_s) {
        std::optional<SmartSortClassificationDecision> decision;
        if (const auto text = SmartSortDocumentText::pdfAttributedText(record.path, 20))
            decision = setup_.rules->documentContentDecision(text->text, u"pdf"_s, SmartSortFileCategory::documents, flags.localAIEnabled);
        if (!decision)
            decision = setup_.rules->scannedPDFDecision(record.path, flags.localAIEnabled, flags.enhancedOCREnabled, setup_.cancel.get());
        return decision;
    }
    return setup_.rules->documentTextDecision(record.path, extension, flags.localAIEnabled, setup_.cancel.get());
}

// Takes records flagged for content analysis unless a custom prediction has claimed them. A
// decision here replaces one from the AI phase. With no candidates the cache file is neither read
// nor written.
void SmartSortContentPipeline::runContentAnalysis(QList<SmartSortFileItem>& scanList, Flags flags) const {
    if (setup_.reporter) setup_.reporter->contentPhaseStarts();
    QList<qsizetype> candidates;
    for (qsizetype i = 0; i < scanList.size(); ++i)
        if (scanList[i].needsContentAnalysis && !scanList[i].customPredictionId) candidates << i;
    if (candidates.isEmpty()) return;

    SmartSortClassificationCache::Entries entries = SmartSortClassificationCache::load(setup_.storeDirectory);
    int hits = 0;
    bool cacheChanged = false;
    const int n = int(candidates.size());
    if (setup_.reporter) setup_.reporter->beginContentAnalysis(n);

    struct Work {
        SmartSortFileItem record;
        std::optional<SmartSortClassificationDecision> cached;
    };
    // Cache lookups finish before the pool starts, so workers never read the hash that the loop
    // below modifies.
    QList<Work> work;
    work.reserve(n);
    for (const qsizetype index : candidates) {
        const SmartSortFileItem& record = scanList[index];
        work << Work{record, SmartSortClassificationCache::cachedDecision(record, entries)};
    }
    QThreadPool pool;
    pool.setMaxThreadCount(threads());
    QFuture<std::optional<SmartSortClassificationDecision>> decisions =
        QtConcurrent::mapped(&pool, work, [this, flags](const Work& w) -> std::optional<SmartSortClassificationDecision> {
            // A hit passes through the pool as well, which keeps result k matched to candidate k.
            if (w.cached) return w.cached;
            return contentDecision(w.record, flags);
        });

    for (int k = 0; k < n; ++k) {
        if (cancelled()) break;
        const auto decision = decisions.resultAt(k);
        if (cancelled()) break;
        const Work& w = work[k];
        SmartSortFileItem& record = scanList[candidates[k]];
        if (w.cached) ++hits;
        if (decision) {
            // Rule-based decisions pass no confidence, so they are not counted as classified by a
            // model.
            applyDecision(record, *decision,
                          carriesModelConfidence(decision->source) ? std::optional<double>(decision->confidence) : std::nullopt,
                          setup_.destination);
            // Hits are stored again too. This renews updatedAt, so entries still in use outlast
            // unused ones when the cache is trimmed.
            entries.insert(w.record.path, SmartSortClassificationCache::Entry{w.record.sizeBytes, w.record.modifiedAt, *decision, setup_.now()});
            cacheChanged = true;
            if (setup_.reporter) setup_.reporter->logDecision(QFileInfo(w.record.path).fileName(), *decision);
        }
        // Cleared even without a decision, so the file is not queued again. Records not reached
        // before a cancellation keep the flag.
        record.needsContentAnalysis = false;
        if (setup_.reporter) setup_.reporter->reportContentProgress(k + 1, n);
    }
    decisions.cancel();
    decisions.waitForFinished();
    // Also reached after a cancellation, so the decisions made up to then are available to the
    // next scan.
    if (cacheChanged) SmartSortClassificationCache::save(entries, setup_.storeDirectory);
    if (setup_.reporter) setup_.reporter->logCacheHits(hits);
}

}  // namespace velmoras
