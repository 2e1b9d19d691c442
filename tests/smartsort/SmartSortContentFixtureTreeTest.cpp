/*
 * Runs the refinement phases over real files made on the spot, using the standard services and
 * external tools. The items form one list that is changed in place: metadata hints come first,
 * then the AI phase on the candidates it selects, then content analysis. Each phase sees what the
 * earlier ones decided, so the assertions between the calls describe intermediate states and the
 * order matters. Items are addressed by their position in the list.
 */
#include "SmartSortDocumentFixtures.h"

#include "tests/support/FixtureTree.h"
#include "tests/support/ImageFixtures.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/smartsort/engine/SmartSortContentPipeline.h"
#include "Velmoras/smartsort/engine/SmartSortContentServices.h"
#include "Velmoras/smartsort/engine/SmartSortSpotlightHints.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using P = SmartSortNamePrediction;
using C = SmartSortFileCategory;
using S = SmartSortClassificationSource;

// Builds the item a scan would hand over before anything has been read. Size and date come from
// the disk, so the file must be complete by then; the caller decides whether its content still has
// to be analysed.
SmartSortFileItem planned(const QString& path, bool needsContent) {
    SmartSortFileItem item;
    const QFileInfo info(path);
    item.path = path;
    item.fileName = info.fileName();
    item.fileExtension = info.suffix().toLower();
    item.category = smartSortCategoryForExtension(item.fileExtension);
    item.sizeBytes = info.size();
    item.modifiedAt = info.lastModified().toUTC();
    item.needsContentAnalysis = needsContent;
    return item;
}

// Collects the names of the files whose decisions are reported, so that the test can count them at
// the end.
class DecisionReporter final : public SmartSortContentReporter {
public:
    QStringList decisions;
    void logDecision(const QString& name, const SmartSortClassificationDecision&) override { decisions << name; }
};

// A folder of real files, with the system's own services: metadata, PDF text, scanned pages
// read by tesseract, a Word document, a photo's maker, a screenshot, tagged audio, a huge log.
// The hints, the AI phase and the content phase refine what the names alone left open.
TEST(ContentFixtureTreeTest, RealFilesRefineThePlan) {
    // These programs are needed to build the audio fixture and to read scans and tags. A machine
    // without one of them skips the test instead of failing it.
    for (const char* tool : {"tesseract", "pdftoppm", "ffmpeg", "ffprobe"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    test::FixtureTree tree;
    // The file name says nothing about the kind of document, so the invoice has to be recognised
    // from the text inside.
    const QString invoicePdf = tree.path(u"scan_0001.pdf"_s);
    ASSERT_TRUE(test::writeTextPdf(invoicePdf, {{u"FACTURE N° 2024-117"_s, u"Date de facture : 3 mars 2024"_s,
                                                 u"Montant total TTC : 1 250,00 €"_s, u"Date d'échéance : 2 avril 2024"_s}},
                                   16));
    // The pages hold pictures of the text, so there is no text layer to extract and recognition
    // has to go through OCR.
    const QString scannedContract = tree.path(u"scan_0002.pdf"_s);
    ASSERT_TRUE(test::writeScannedPdf(scannedContract, {{u"CONTRAT DE LOCATION"_s, u"Entre les soussignés"_s,
                                                         u"le bailleur et le locataire"_s, u"Article 1 : objet du contrat"_s,
                                                         u"Fait en deux exemplaires"_s}}));
    const QString docx = tree.path(u"document.docx"_s);
    ASSERT_TRUE(test::writeDocx(docx, {u"CONTRAT DE PRESTATION DE SERVICES"_s, u"Entre les soussignés, il a été convenu ce qui suit."_s,
                                       u"Article 1 – Objet du contrat"_s, u"Fait en deux exemplaires originaux."_s}));
    // The name looks like a camera photo; the software tag in the EXIF data is what points to
    // creative work.
    const QString photo = tree.writeFile(u"IMG_1234.jpg"_s, test::jpegWithExifSoftware("Adobe Photoshop 25.1 (Windows)", false, QSize(2560, 1440)));
    const QString screenshot = tree.path(u"capture.png"_s);
    ASSERT_TRUE(test::writePngWithSoftware(screenshot, u"gnome-screenshot"_s, QSize(800, 500), false));
    const QString audio = tree.path(u"episode.mp3"_s);
    // lavfi is ffmpeg's virtual input, which synthesises a one-second tone, so no sample file is
    // needed. The genre, album and artist tags are the evidence that the later phases work from.
    const auto made = smartSortRunTool(QStandardPaths::findExecutable(u"ffmpeg"_s),
                                       {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:duration=1"_s,
                                        u"-metadata"_s, u"genre=Podcast"_s, u"-metadata"_s, u"album=Blue"_s, u"-metadata"_s,
                                        u"artist=Ann"_s, audio},
                                       {}, 60, nullptr);
    ASSERT_TRUE(made.succeeded()) << made.errorOutput.constData();
    // Eight bytes repeated 20,000 times give 160,000 bytes of real text at the start of the file,
    // before it is stretched.
    const QString log = tree.writeFile(u"server.log"_s, QByteArray("facture ").repeated(20000));
    {
        QFile file(log);
        // ReadWrite keeps the text just written; opening with WriteOnly alone would truncate it.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The LL suffix is required: 4 × 1024³ is 4,294,967,296, which overflows a 32-bit int.
        ASSERT_TRUE(file.resize(4LL * 1024 * 1024 * 1024));
    }

    // The order fixes the indexes used below: 0 invoice, 1 scanned contract, 2 Word document, 3
    // photo, 4 screenshot, 5 audio, 6 log. The four text-bearing files ask for content analysis;
    // the media files rely on metadata.
    QList<SmartSortFileItem> items{planned(invoicePdf, true), planned(scannedContract, true), planned(docx, true), planned(photo, false),
                                   planned(screenshot, false), planned(audio, false),  planned(log, true)};
    // Joins the category's folder and the prediction's folder name, so an invoice among the
    // documents ends in Documents/Invoices.
    const SmartSortDestinationResolver destination = [](P p, C c) -> QString { return destinationPath(c) + u'/' + localizedFolderName(p); };
    SmartSortContentServices services = SmartSortContentServices::standard();
    smartSortApplySpotlightHints(items, destination, *services.metadata);
    EXPECT_EQ(items[3].semanticPrediction, P::creativeProjects);
    EXPECT_EQ(items[3].classificationDecision->reason, u"spotlight-creator-app"_s);
    EXPECT_EQ(items[4].semanticPrediction, P::screenshots);
    // At this stage the audio has a folder name from the hints; its semantic prediction is checked
    // after the AI phase.
    EXPECT_EQ(items[5].predictedFolder, u"Podcasts"_s);

    DecisionReporter reporter;
    // The pipeline is given a plain pointer to the reporter, which is declared first and therefore
    // outlives it.
    SmartSortContentPipeline pipeline({services.classifier, services.rules, services.ocr, services.models, destination,
                                       tree.path(u"store"_s), &reporter, CancellationToken::create(), {}, {}, 0});
    pipeline.runAIAnalysis(items, SmartSortContentPipeline::aiCandidates(items));
    // The audio's tags: a podcast is for learning.
    EXPECT_EQ(items[5].semanticPrediction, P::education);
    EXPECT_EQ(items[5].classificationDecision->source, S::avMetadata);

    pipeline.runContentAnalysis(items, {true, true});
    EXPECT_EQ(items[0].semanticPrediction, P::invoices);
    EXPECT_EQ(items[0].destinationPath, destinationPath(C::documents) + u"/Invoices"_s);
    // Stops here on failure, because the next lines dereference the decision. The message prints
    // its reason, or nothing if there is none.
    ASSERT_EQ(items[1].semanticPrediction, P::contracts) << qPrintable(items[1].classificationDecision ? items[1].classificationDecision->reason : QString());
    EXPECT_EQ(items[1].classificationDecision->source, S::ocrTesseract);
    // A lower bound of about 0.508, not an exact value, since the confidence of recognised text
    // can vary.
    EXPECT_GE(items[1].classificationDecision->confidence, 0.82 * 0.62);
    EXPECT_EQ(items[2].semanticPrediction, P::contracts);
    // The contract was decided without a model's score being recorded.
    EXPECT_FALSE(items[2].mlConfidence.has_value());
    EXPECT_EQ(items[6].semanticPrediction, P::invoices);  // read at its cap, decided all the same
    // Whatever the outcome, no item may stay marked as waiting for content analysis once the phase
    // is over.
    for (const SmartSortFileItem& item : items) EXPECT_FALSE(item.needsContentAnalysis) << qPrintable(item.fileName);
    // The test writes nothing to the store itself, so this file comes from the pipeline saving its
    // decisions.
    EXPECT_TRUE(QFile::exists(tree.path(u"store/classification_cache.json"_s)));
    // Four names in all, as many as there were items planned for content analysis.
    EXPECT_EQ(reporter.decisions.size(), 4);
}

}  // namespace
