/*
 * Runs the two content phases of the pipeline over small real files, with fakes in place of the
 * models, the metadata index and the recogniser. A Harness builds the pipeline and a
 * RecordingReporter turns its callbacks into lines, so a test checks both the changed records and
 * the order of the reports. The AI phase takes indexes into the list; the content phase picks
 * records by their needsContentAnalysis flag and stores its decisions in a cache under the fixture
 * tree. Scores come from fixed evidence, so the expected confidences can be worked out by hand:
 * points over 30 in the classifier, points over 24 in the keyword rule.
 */
#include "SmartSortTestEvidence.h"
#include "SmartSortTestTools.h"

#include "tests/support/FakeLocalModels.h"
#include "tests/support/FakeMetadataIndex.h"
#include "tests/support/FixtureTree.h"
#include "Velmoras/smartsort/engine/SmartSortContentPipeline.h"
#include "Velmoras/smartsort/engine/SmartSortScanReports.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::fixedEvidence;
using velmoras::test::match;

namespace {

using P = SmartSortNamePrediction;
using S = SmartSortClassificationSource;
using C = SmartSortFileCategory;

// Every report as a line, in order.
class RecordingReporter final : public SmartSortContentReporter {
public:
    // Appended to without a lock, so callbacks must not run at the same time as one another; tests
    // read it after the run has returned.
    QStringList lines;
    // Optional hook that lets a test act in the middle of a run, as the cancellation test does.
    std::function<void()> onContentProgress;
    void beginAIAnalysis(int n) override { lines << u"beginAI %1"_s.arg(n); }
    // The model line is added only when there is a result, so a candidate without an answer leaves
    // just its count and name.
    void reportAIProgress(int d, int t, const std::optional<SmartSortMLResult>& result, const QString& name) override {
        lines << u"aiProgress %1/%2 %3"_s.arg(d).arg(t).arg(name) +
                     (result ? u" "_s + SmartSortScanReports::mlLogLine(name, *result) : QString());
    }
    void logAISummary(int n) override { lines << SmartSortScanReports::aiSummaryLine(n, false); }
    void contentPhaseStarts() override { lines << u"content 0.82"_s; }
    void beginContentAnalysis(int n) override { lines << u"beginContent %1"_s.arg(n); }
    void reportContentProgress(int d, int t) override {
        lines << u"contentProgress %1/%2"_s.arg(d).arg(t);
        // Runs after the line is stored, so the report that triggers a cancellation is itself
        // recorded.
        if (onContentProgress) onContentProgress();
    }
    void logDecision(const QString& name, const SmartSortClassificationDecision& d) override {
        lines << SmartSortScanReports::decisionLogLine(name, d);
    }
    void logCacheHits(int hits) override { lines << SmartSortScanReports::cacheHitsLine(hits, false); }
};

// Builds a record from a file that must already be on disk, since size and date are read from it.
// A second call on an unchanged file gives the same path, size and date, which the cache test uses
// to play the next scan.
SmartSortFileItem record(const QString& path, C category) {
    SmartSortFileItem r;
    r.path = path;
    r.fileName = QFileInfo(path).fileName();
    r.fileExtension = QFileInfo(path).suffix().toLower();
    r.category = category;
    r.sizeBytes = QFileInfo(path).size();
    r.modifiedAt = QFileInfo(path).lastModified().toUTC();
    return r;
}

// Both parts use raw values, which can differ from the folder name shown to the user: education
// gives "Éducation" here but "Education" as predictedFolder.
QString destination(P p, C c) { return u"/dest/"_s + rawValue(c) + u'/' + rawValue(p); }

// Owns all that a pipeline works with. The default clock captures this, and the pipeline gets the
// reporter's address, so a Harness must stay in place and outlive the pipelines it makes.
struct Harness {
    test::FixtureTree tree;
    std::shared_ptr<test::FakeLocalModels> models = std::make_shared<test::FakeLocalModels>();
    std::shared_ptr<test::FakeMetadataIndex> metadata = std::make_shared<test::FakeMetadataIndex>();
    std::shared_ptr<test::ScriptedOCRBackend> recogniser = std::make_shared<test::ScriptedOCRBackend>();
    std::shared_ptr<SmartSortOCR> ocr = std::make_shared<SmartSortOCR>(nullptr, recogniser);
    RecordingReporter reporter;
    CancellationTokenPtr cancel = CancellationToken::create();
    double clock = 0;
    // Replaceable clock in seconds. The pipeline calls it through the Harness, so a test can swap
    // the function or move the clock value without touching the pipeline's setup.
    std::function<double()> tick = [this] { return clock; };
    SmartSortTextEvidence evidence = SmartSortTextEvidence::builtIn();

    // Each call wires a new classifier and new rules from the current evidence, so a test sets the
    // evidence first and calls this again after changing it. The models, recogniser, store folder
    // and cancel token are shared by all pipelines of one Harness, which means a cancelled token
    // stays cancelled for later ones.
    SmartSortContentPipeline pipeline(int threads = 2) {
        auto classifier = std::make_shared<SmartSortMLClassifier>(
            SmartSortMLClassifier::Setup{models, metadata, ocr, {}, {}, 30, evidence});
        auto documents = std::make_shared<SmartSortDocumentText>(SmartSortDocumentText::Setup{ocr, {}, {}, 60});
        auto rules = std::make_shared<SmartSortContentRules>(SmartSortContentRules::Setup{classifier, documents, true, evidence});
        // The fixed date of 1 May 2026 stamps the cache entries, so a later run with another date
        // can show that an entry was refreshed.
        return SmartSortContentPipeline({classifier, rules, ocr, models, destination, tree.path(u"store"_s), &reporter, cancel,
                                         [this] { return tick(); }, [] { return QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC); },
                                         threads});
    }
};

// Record 0 has nothing set and record 1 is only in manual sort, so both are still open. Each of
// the other three is closed by one single property: a real class, a model confidence, or a custom
// prediction.
TEST(AIPhaseTest, CandidatesAreOpenRecordsWithoutModelConfidenceOrCustomPrediction) {
    QList<SmartSortFileItem> list(5);
    list[1].semanticPrediction = P::manualSort;
    list[2].semanticPrediction = P::invoices;
    list[3].mlConfidence = 0.5;
    list[4].customPredictionId = QUuid::createUuid();
    EXPECT_EQ(SmartSortContentPipeline::aiCandidates(list), (QList<qsizetype>{0, 1}));
}

// An image read by the recogniser: its class from the text, its confidence the larger of the
// text's and 0.9 × the recognition's, capped at 1.
TEST(AIPhaseTest, ImageConfidenceBlendsTextAndRecognition) {
    Harness h;
    h.evidence = fixedEvidence({match(P::education, 15, 2)});  // 0.5 from the text
    const QString png = h.tree.writeFile(u"scan.png"_s);
    // The picture has to be written before record() is called, because record() reads the size and
    // date from the disk.
    QImage(40, 40, QImage::Format_RGB32).save(png);
    // The image's path serves as the recognised text. Its wording is of no account, as the fixed
    // evidence gives the class whatever the text says.
    h.recogniser->answer = [](int, const SmartSortOCRImage& image) {
        return std::optional(SmartSortOCRResult{image.filePath, 0.8, S::ocrTesseract});
    };
    QList<SmartSortFileItem> list{record(png, C::images)};
    h.pipeline().runAIAnalysis(list, {0});
    ASSERT_TRUE(list[0].classificationDecision);
    EXPECT_EQ(list[0].classificationDecision->prediction, P::education);
    // Recognition wins here: 0.9 × 0.8 = 0.72 is more than the text's 15 / 30 = 0.5.
    EXPECT_NEAR(list[0].classificationDecision->confidence, 0.72, 1e-9);
    EXPECT_EQ(list[0].classificationDecision->reason, u"ml-ocrTesseract"_s);
    EXPECT_EQ(list[0].classificationDecision->source, S::ocrTesseract);
    EXPECT_NEAR(list[0].mlConfidence.value_or(0), 0.72, 1e-9);
    EXPECT_EQ(list[0].predictedFolder, u"Education"_s);
    EXPECT_EQ(list[0].destinationPath, u"/dest/Images/Éducation"_s);

    // Now the text wins: 29 / 30 is about 0.967, above the same 0.72 from recognition. The list is
    // rebuilt because the first run left a model confidence on the record.
    h.evidence = fixedEvidence({match(P::education, 29, 2)});  // 29/30 from the text
    list = {record(png, C::images)};
    h.pipeline().runAIAnalysis(list, {0});
    EXPECT_NEAR(*list[0].mlConfidence, 29 / 30.0, 1e-9);
}

// Progress at most every 0.1 s: candidates finishing sooner are applied without a report or a
// "🤖 ML:" line; the summary counts every record of the scan with a model confidence.
TEST(AIPhaseTest, ThrottledReportsAndTheSummary) {
    Harness h;
    h.evidence = fixedEvidence({match(P::education, 15, 2)});
    QList<SmartSortFileItem> list;
    for (int i = 0; i < 3; ++i) list << record(h.tree.writeFile(u"doc%1.txt"_s.arg(i), "un document assez long pour le test"), C::documents);
    list << record(h.tree.writeFile(u"earlier.txt"_s), C::documents);
    // Classified before this run and not among the indexes passed below, yet it counts in the
    // summary: 3 new records + 1 earlier = 4.
    list.last().mlConfidence = 0.4;
    h.clock = 0;
    h.pipeline(1).runAIAnalysis(list, {0, 1, 2});
    // The last candidate got its class although the clock never moved and no progress line was
    // written, so throttling holds back reports and not results.
    EXPECT_EQ(list[2].semanticPrediction, P::education);
    EXPECT_EQ(h.reporter.lines, (QStringList{u"beginAI 3"_s, u"Smart Sort AI: 4 file(s) classified by intelligent analysis"_s}));

    Harness late;
    late.evidence = fixedEvidence({match(P::education, 15, 2)});
    QList<SmartSortFileItem> one{record(late.tree.writeFile(u"doc.txt"_s, "un document assez long pour le test"), C::documents)};
    // The counter makes the first reading 0.0 and later ones 0.25, which is past the 0.1 s limit,
    // so the single candidate is reported.
    int reads = 0;  // the loop begins at 0; its only candidate ends a quarter of a second later
    late.tick = [&reads] { return reads++ == 0 ? 0.0 : 0.25; };
    late.pipeline(1).runAIAnalysis(one, {0});
    // Checked with ASSERT because the next line indexes into the list: begin, one progress line
    // and the summary. The 50% in that line is 15 / 30.
    ASSERT_EQ(late.reporter.lines.size(), 3);
    EXPECT_EQ(late.reporter.lines[1], u"aiProgress 1/1 doc.txt 🤖 ML: doc.txt → Education (nlText, 50%)"_s);
}

// The candidate has no usable text and gets no class, so the count is zero, but the summary must
// still close the phase.
TEST(AIPhaseTest, EmptyRunStillWritesTheSummaryWithZero) {
    Harness h;
    QList<SmartSortFileItem> list{record(h.tree.writeFile(u"x.bin"_s, "??"), C::other)};
    h.pipeline().runAIAnalysis(list, {0});
    EXPECT_EQ(h.reporter.lines.last(), u"Smart Sort AI: 0 file(s) classified by intelligent analysis"_s);
}

// With no classifier answer and a ready language model: the model's class at 0.85; an excerpt
// only for non-PDF documents.
TEST(AIPhaseTest, LanguageModelFallbackAndItsExcerpt) {
    Harness h;
    // Empty evidence keeps the classifier silent; otherwise its answer would come first and the
    // language model would not be asked.
    h.evidence = fixedEvidence({});
    h.models->languageModel = true;
    // The model answers with a French class name, which has to be mapped back to the invoices
    // class.
    h.models->answer = u"Factures"_s;
    QList<SmartSortFileItem> list{record(h.tree.writeFile(u"note.txt"_s, "Texte du fichier envoyé au modèle"), C::documents),
                                  record(h.tree.writeFile(u"SCAN.PDF"_s, "%PDF-1.4 texte"), C::documents)};
    // record() lowers the extension, so capitals are put back here to check that the PDF test
    // ignores case.
    list[1].fileExtension = u"PDF"_s;
    SmartSortContentPipeline pipeline = h.pipeline(1);
    EXPECT_EQ(pipeline.classifyForAIPhase(list[0]), (SmartSortMLResult{P::invoices, 0.85, SmartSortMLSignal::foundationModel}));
    EXPECT_TRUE(h.models->lastPrompt.contains(u"Content: Texte du fichier envoyé au modèle\n"_s));
    EXPECT_TRUE(h.models->lastPrompt.contains(u"Type: Documents\n"_s));
    // Called only for the prompt it leaves in the fake: a PDF is described without a "Content:"
    // part.
    pipeline.classifyForAIPhase(list[1]);
    EXPECT_FALSE(h.models->lastPrompt.contains(u"Content:"_s));
    pipeline.runAIAnalysis(list, {0});
    EXPECT_EQ(list[0].classificationDecision->reason, u"ml-foundationModel"_s);
    EXPECT_EQ(list[0].classificationDecision->source, S::foundationModel);

    // Without a ready language model there is no fallback left, so the result is empty and not a
    // guess.
    h.models->languageModel = false;
    EXPECT_FALSE(h.pipeline().classifyForAIPhase(list[1]));
}

TEST(ContentPhaseTest, NothingToAnalyseOnlySetsTheProgress) {
    Harness h;
    // The record is not flagged for content analysis, so the phase has no work: it announces its
    // starting progress and returns before a cache file is written.
    QList<SmartSortFileItem> list{record(h.tree.writeFile(u"a.txt"_s, "texte"), C::documents)};
    h.pipeline().runContentAnalysis(list, {});
    EXPECT_EQ(h.reporter.lines, QStringList{u"content 0.82"_s});
    EXPECT_FALSE(h.tree.exists(u"store/classification_cache.json"_s));
}

// A document decided once comes from the cache the next time: the decision is applied and
// logged again, the hits counted and the entry's date refreshed in the rewritten cache.
TEST(ContentPhaseTest, DecisionsAreCachedAndReused) {
    Harness h;
    h.evidence = fixedEvidence({match(P::medical, 20, 3)});
    QList<SmartSortFileItem> list{record(h.tree.writeFile(u"ordonnance.txt"_s, "une ordonnance du docteur"), C::documents),
                                  record(h.tree.writeFile(u"vide.txt"_s, ""), C::documents)};
    for (auto& r : list) r.needsContentAnalysis = true;
    // This record is flagged too, so only the custom prediction can be what keeps it out. That is
    // why the reports below count 1 document and not 2.
    list[1].customPredictionId = QUuid::createUuid();
    list[0].mlConfidence = 0.6;  // set by the AI phase: a keyword decision clears it
    h.pipeline().runContentAnalysis(list, {});
    EXPECT_EQ(list[0].semanticPrediction, P::medical);
    EXPECT_FALSE(list[0].mlConfidence);
    EXPECT_FALSE(list[0].needsContentAnalysis);
    EXPECT_TRUE(list[1].needsContentAnalysis);  // custom prediction: left alone
    // The whole sequence is compared, so the order matters too: the decision is logged before the
    // progress that counts it, and the cache line comes last. The 83% is 20 / 24.
    EXPECT_EQ(h.reporter.lines,
              (QStringList{u"content 0.82"_s, u"beginContent 1"_s,
                           u"🧾 Decision: ordonnance.txt → Medical [keywordScore, 83%] (k1(+1), k2(+1), k3(+1))"_s,
                           u"contentProgress 1/1"_s, u"Content classification cache: 0 hit(s)"_s}));
    const auto stored = SmartSortClassificationCache::load(h.tree.path(u"store"_s));
    ASSERT_TRUE(stored.contains(list[0].path));

    // Next scan: the text is no longer read (the evidence would now say otherwise).
    h.reporter.lines.clear();
    h.evidence = fixedEvidence({match(P::pets, 20, 3)});
    QList<SmartSortFileItem> again{record(list[0].path, C::documents)};
    again[0].needsContentAnalysis = true;
    // Has no classifier, no document reader and evidence that says pets, so medical can only come
    // from the cache. It shares the store folder with the first run but has a later date.
    SmartSortContentPipeline pipeline({nullptr, std::make_shared<SmartSortContentRules>(SmartSortContentRules::Setup{nullptr, nullptr, false, h.evidence}),
                                       nullptr, h.models, destination, h.tree.path(u"store"_s), &h.reporter, h.cancel, [] { return 0.0; },
                                       [] { return QDateTime(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC); }, 1});
    pipeline.runContentAnalysis(again, {});
    EXPECT_EQ(again[0].semanticPrediction, P::medical);
    EXPECT_EQ(h.reporter.lines.last(), u"Content classification cache: 1 hit(s)"_s);
    EXPECT_EQ(SmartSortClassificationCache::load(h.tree.path(u"store"_s)).value(list[0].path).updatedAt,
              QDateTime(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC));
}

// Cancelled after the first document: the rest is skipped, the decision already taken is
// kept and cached, the hits line still written.
TEST(ContentPhaseTest, CancellationStopsBeforeTheNextDocument) {
    Harness h;
    h.evidence = fixedEvidence({match(P::medical, 20, 3)});
    QList<SmartSortFileItem> list;
    // Four documents run with the default thread setting of 2, so the stop has to hold when more
    // than one thread is allowed.
    for (int i = 0; i < 4; ++i) {
        list << record(h.tree.writeFile(u"d%1.txt"_s.arg(i), "une ordonnance du docteur"), C::documents);
        list.last().needsContentAnalysis = true;
    }
    h.reporter.onContentProgress = [&h] { h.cancel->cancel(); };
    h.pipeline().runContentAnalysis(list, {});
    EXPECT_EQ(list[0].semanticPrediction, P::medical);
    EXPECT_FALSE(list[1].semanticPrediction);
    // The flag stays set on a skipped document, so it remains marked as still to be analysed.
    EXPECT_TRUE(list[1].needsContentAnalysis);
    EXPECT_EQ(h.reporter.lines.last(), u"Content classification cache: 0 hit(s)"_s);
    // Only the decision that was applied reaches the cache; the three skipped documents leave no
    // entry.
    EXPECT_EQ(SmartSortClassificationCache::load(h.tree.path(u"store"_s)).size(), 1);
}

TEST(ContentPhaseTest, ModelSourcesKeepTheirConfidence) {
    Harness h;
    // Weak evidence: the on-device classifier re-ranks to its own class (source mlText).
    h.evidence = fixedEvidence({match(P::medical, 9, 3)});
    QList<SmartSortFileItem> list{record(h.tree.writeFile(u"a.txt"_s, "texte faible"), C::documents)};
    list[0].needsContentAnalysis = true;
    // The options are turned on here, unlike in the runs with {}, so the rules may ask the
    // classifier.
    h.pipeline().runContentAnalysis(list, {true, true});
    ASSERT_TRUE(list[0].classificationDecision);
    EXPECT_EQ(list[0].classificationDecision->source, S::mlText);
    // A decision from a model source copies its confidence to the record, whereas the keyword
    // decision in the cache test cleared it.
    EXPECT_EQ(list[0].mlConfidence, list[0].classificationDecision->confidence);
}

TEST(ScanReportsTest, ProgressAndTextsOfThePhases) {
    EXPECT_EQ(SmartSortScanReports::aiProgress(1, 4, false),
              (SmartSortPhaseReport{0.75 + 0.07 * 0.25, u"AI Analysis: 1/4 file(s)…"_s, SmartSortScanState::MlAnalysis{0.25, 1, 4}}));
    EXPECT_EQ(SmartSortScanReports::contentProgress(2, 4, false),
              (SmartSortPhaseReport{0.82 + 0.18 * 0.5, u"Content analysis: 2/4 document(s)…"_s,
                                    SmartSortScanState::AnalyzingContent{0.5, 2, 4}}));
    EXPECT_EQ(SmartSortScanReports::spotlightBegins(7, false).status, u"Spotlight enrichment (7 files)…"_s);
    EXPECT_EQ(SmartSortScanReports::cancelled(false), (SmartSortPhaseReport{0.0, u"Analysis cancelled."_s, SmartSortScanState::Idle{}}));
    EXPECT_EQ(SmartSortScanReports::percentText(0.72), u"72%"_s);
    EXPECT_EQ(SmartSortScanReports::aiSummaryLine(0, true), u"Tri Intelligent IA : 0 fichier(s) classifié(s) par l'analyse intelligente"_s);
    EXPECT_EQ(SmartSortScanReports::contentBegins(3, true).status, u"Analyse du contenu : 0/3 document(s)…"_s);
    EXPECT_EQ(SmartSortScanReports::cacheHitsLine(2, true), u"Cache classification contenu: 2 hit(s)"_s);
    EXPECT_EQ(SmartSortScanReports::percentText(0.94), u"94%"_s);
}

}  // namespace
