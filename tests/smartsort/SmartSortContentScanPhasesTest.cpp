/*
 * Tests the content phases as a scan uses them, with the standard services in place of most fakes.
 * The first test writes a PDF and a DOCX, runs a whole scan and reads the classes from its groups;
 * the second runs the AI phase alone and cancels it while an external program is running.
 * RecordingScanReporter collects what the scan publishes, and its language decides the language of
 * the texts. Flags shared with the phases are atomic because they may be set from another thread.
 */
#include "SmartSortDocumentFixtures.h"
#include "SmartSortTestTools.h"

#include "tests/support/FakeLocalModels.h"
#include "tests/support/FakeMetadataIndex.h"
#include "tests/support/FixtureTree.h"
#include "Velmoras/smartsort/engine/SmartSortContentScanPhases.h"

#include <QMutex>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using P = SmartSortNamePrediction;

// Locks the lists because reports may arrive from other threads. The tests read them without the
// lock, which is right only once the scan or phase has returned.
class RecordingScanReporter final : public SmartSortScanReporter {
public:
    explicit RecordingScanReporter(bool french) : french_(french) {}
    // Each part may be missing, and a missing part leaves its list alone, so the lists do not have
    // to be of equal length or line up by index. The scan state is not recorded.
    void publish(std::optional<double> progress, std::optional<QString> status, std::optional<SmartSortScanState>) override {
        QMutexLocker lock(&mutex);
        if (progress) progresses << *progress;
        if (status) statuses << *status;
    }
    void log(const QString& line) override {
        QMutexLocker lock(&mutex);
        logs << line;
    }
    void setContentAnalysisCount(int count) override { contentCount = count; }
    bool french() const override { return french_; }

    QMutex mutex;
    QList<double> progresses;
    QStringList statuses, logs;
    // Starts at -1 so that a count that was never reported can be told from a reported count of
    // zero.
    std::atomic<int> contentCount{-1};

private:
    bool french_;
};

// The scan with content understanding, from the planned folder to its groups: a document whose
// name says nothing is decided by its text, reported in the scan's language.
TEST(ContentScanPhasesTest, ScanDecidesDocumentsByTheirText) {
    test::FixtureTree tree;
    const QString source = tree.makeDir(u"source"_s);
    // The name says nothing about the content, so only the text can lead to invoices. The first
    // line is set at 16 points, larger than the 11 of the rest, to look like a title.
    ASSERT_TRUE(test::writeTextPdf(tree.path(u"source/scan_0001.pdf"_s),
                                   {{u"FACTURE N° 2024-117"_s, u"Date de facture : 3 mars 2024"_s, u"Montant total TTC : 1 250,00 €"_s,
                                     u"Date d'échéance : 2 avril 2024"_s}},
                                   16));
    ASSERT_TRUE(test::writeDocx(tree.path(u"source/document.docx"_s),
                                {u"CONTRAT DE PRESTATION DE SERVICES"_s, u"Entre les soussignés, il a été convenu ce qui suit."_s,
                                 u"Article 1 – Objet du contrat"_s}));

    SmartSortContentServices services = SmartSortContentServices::standard();
    // The store folder is given to the phases as a function and to the snapshot as a value; both
    // must name the same place.
    SmartSortContentScanPhases phases(services, [&tree] { return std::optional(tree.path(u"store"_s)); });
    EXPECT_TRUE(phases.hasLocalAIPass());
    SmartSortScanSnapshot snapshot;
    snapshot.plan.sourceFolders = {source};
    snapshot.storeDirectory = tree.path(u"store"_s);
    RecordingScanReporter reporter(true);
    // The third argument is the cancel check, which always says no, and the last one supplies the
    // live flags, both on.
    const SmartSortScanResult result = smartSortRunScan(snapshot, phases, reporter, [] { return false; },
                                                        [] { return SmartSortLiveFlags{true, true}; });
    ASSERT_FALSE(result.cancelled);
    // The scan returns groups and not the flat list, so the records are gathered by file name
    // before they are checked.
    QHash<QString, P> predictions;
    for (const SmartSortGroup& group : result.groups)
        for (const SmartSortFileItem& item : group.items)
            if (item.semanticPrediction) predictions.insert(item.fileName, *item.semanticPrediction);
    // On failure the scan's log is printed, which shows how the document was decided.
    EXPECT_EQ(predictions.value(u"scan_0001.pdf"_s), P::invoices) << qPrintable(reporter.logs.join(u'\n'));
    EXPECT_EQ(predictions.value(u"document.docx"_s), P::contracts) << qPrintable(reporter.logs.join(u'\n'));
    EXPECT_EQ(reporter.contentCount, 2);
    EXPECT_TRUE(reporter.statuses.contains(u"Analyse du contenu : 2/2 document(s)…"_s)) << qPrintable(reporter.statuses.join(u'\n'));
    // Zero hits, because the store folder is new and neither document has been decided before.
    EXPECT_TRUE(reporter.logs.contains(u"Cache classification contenu: 0 hit(s)"_s));
    EXPECT_TRUE(std::any_of(reporter.logs.begin(), reporter.logs.end(), [](const QString& l) { return l.startsWith(u"🧾 Decision: scan_0001.pdf"_s); }));
    EXPECT_TRUE(QFile::exists(tree.path(u"store/classification_cache.json"_s)));
}

// A cancelled scan stops the program a phase is waiting for at once, not at its time limit.
TEST(ContentScanPhasesTest, CancellingTheScanStopsARunningRecognition) {
    test::FixtureTree tree;
    const QString image = tree.path(u"photo.png"_s);
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::renderedTextPng({u"texte"_s}));
    file.close();
    // Declared before the runner and the services that refer to them, so these flags are destroyed
    // last.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> started{false};
    std::atomic<bool> stoppedByCancel{false};
    // A recognition that would take its whole minute.
    const SmartSortToolRunner slow = [&](const QString&, const QStringList&, const QMap<QString, QString>&, double,
                                         CancellationToken* cancel) {
        started = true;
        const SmartSortToolRun run = smartSortRunTool(u"/bin/sh"_s, {u"-c"_s, u"sleep 60"_s}, {}, 60, cancel);
        stoppedByCancel = run.cancelled;
        return run;
    };
    SmartSortContentServices services = SmartSortContentServices::standard({}, slow);
    // The backend is told where its program is, so the test does not depend on an installed one;
    // the runner above never starts it.
    services.ocr = std::make_shared<SmartSortOCR>(
        nullptr, std::make_shared<SmartSortTesseractOCRBackend>(
                     SmartSortTesseractOCRBackend::Setup{slow, {}, [] { return std::optional(u"/usr/bin/tesseract"_s); }, 60}));
    // Has to be rebuilt after the line above, because it is given the recogniser that services.ocr
    // holds at that moment.
    services.classifier = std::make_shared<SmartSortMLClassifier>(
        SmartSortMLClassifier::Setup{services.models, services.metadata, services.ocr, slow, {}, 30, {}});
    // No store folder is offered, as only the AI phase runs here.
    SmartSortContentScanPhases phases(services, [] { return std::optional<QString>(); });
    SmartSortFileItem item;
    item.path = image;
    item.fileName = u"photo.png"_s;
    item.fileExtension = u"png"_s;
    item.category = SmartSortFileCategory::images;
    QList<SmartSortFileItem> items{item};
    RecordingScanReporter reporter(false);
    SmartSortScanPhaseContext context;
    // Says yes only once the program has started. A cancellation from the outset would let the
    // phase stop before running anything, and the test would prove nothing.
    context.isCancelled = [&] {
        if (started) cancelled = true;
        return cancelled.load();
    };
    context.reporter = &reporter;
    phases.runAIAnalysis(items, {0}, context);
    EXPECT_TRUE(started);
    EXPECT_TRUE(stoppedByCancel);
    // The stopped recognition must not leave a class behind, and the summary below still closes
    // the phase with a count of zero.
    EXPECT_FALSE(items[0].semanticPrediction.has_value());
    EXPECT_EQ(reporter.logs.last(), u"Smart Sort AI: 0 file(s) classified by intelligent analysis"_s);
}

}  // namespace
