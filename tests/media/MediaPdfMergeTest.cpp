/*
 * Merges real PDF files, first through mergePDFDocuments and then through MediaModel and its
 * queue. The sources are generated with known page counts and the result is read back with
 * QpdfDocuments::pageCount, so the total shows which sources went in. The fixture gives each test
 * a folder under the home directory and deletes it afterwards. Within a test the steps build on
 * each other: later ones rely on files, selection and log lines left by earlier ones.
 */
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/engine/MediaPdfMerge.h"
#include "Velmoras/media/engine/QpdfDocuments.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// A small valid PDF of `pages` empty pages.
QByteArray minimalPdf(int pages) {
    QByteArray body = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    // The offset is noted before the text is added, because the cross-reference table needs the
    // byte where "N 0 obj" begins. The list's new size then serves as the object number, so
    // numbers follow the order of calls, starting at 1.
    const auto object = [&](const QByteArray& text) {
        offsets << body.size();
        body += QByteArray::number(offsets.size()) + " 0 obj\n" + text + "\nendobj\n";
    };
    // Refers to object 2 before it exists, so the page tree must be the very next object. The
    // header takes 9 bytes, which puts this object at offset 9.
    object("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    // Pages are numbered from 3, after the catalog and the page tree; two pages give "3 0 R 4 0 R
    // ".
    for (int i = 0; i < pages; ++i) kids += QByteArray::number(3 + i) + " 0 R ";
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    for (int i = 0; i < pages; ++i) object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
    // Must be read before the table is appended, as startxref points at the word xref.
    const qsizetype xref = body.size();
    // One more than the objects, for the free entry 0: two pages make 4 objects and 5 entries.
    body += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    // The format wants entries of exactly 20 bytes, hence the padding to ten digits and the space
    // before the newline; offset 9 becomes 0000000009.
    for (qsizetype offset : offsets) body += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    body += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            QByteArray::number(xref) + "\n%%EOF\n";
    return body;
}

class MediaPdfMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = QDir::homePath() + u"/pdfs"_s;
        QDir().mkpath(folder);
    }
    void TearDown() override { QDir(folder).removeRecursively(); }
    // Replaces a file of the same name. The QFile closes on return, so the content is written out
    // before the caller uses the path.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = folder + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QString folder;
};

TEST_F(MediaPdfMergeTest, PagesInOrderIntoTheChosenFile) {
    const QString a = write(u"a.pdf"_s, minimalPdf(2)), b = write(u"b.pdf"_s, minimalPdf(3));
    const MediaOptimizationJobResult r =
        mergePDFDocuments({a, b}, folder + u"/out/merged"_s, MediaQualityPreset::balanced, false, {}, false);
    ASSERT_TRUE(r.success) << r.errorMessage.value_or(QString()).toStdString();
    // The destination was given without an extension and in a folder that did not exist yet;
    // callers should use the returned path, not the one they passed.
    EXPECT_EQ(r.outputPath, folder + u"/out/merged.pdf"_s);
    EXPECT_EQ(QpdfDocuments::pageCount(r.outputPath), 5);
    EXPECT_EQ(r.originalBytes, QFileInfo(a).size() + QFileInfo(b).size());
    EXPECT_EQ(r.optimizedBytes, QFileInfo(r.outputPath).size());
    // Hidden files are listed too, so a leftover temporary file would make this fail.
    EXPECT_EQ(QDir(folder + u"/out"_s).entryList(QDir::Files | QDir::Hidden), QStringList{u"merged.pdf"_s});

    const MediaOptimizationJobResult twice =
        mergePDFDocuments({a, b, a}, folder + u"/twice.pdf"_s, MediaQualityPreset::balanced, false, {}, false);
    ASSERT_TRUE(twice.success) << twice.errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(QpdfDocuments::pageCount(twice.outputPath), 7) << "a source listed twice gives its pages twice";
}

TEST_F(MediaPdfMergeTest, ASourceMayBeTheDestinationAndAFailureKeepsTheOldFile) {
    const QString a = write(u"a.pdf"_s, minimalPdf(1)), b = write(u"b.pdf"_s, minimalPdf(2));
    const MediaOptimizationJobResult r = mergePDFDocuments({a, b}, a, MediaQualityPreset::balanced, false, {}, false);
    ASSERT_TRUE(r.success);
    // 1 + 2 pages; from here on `a` is the merged file.
    EXPECT_EQ(QpdfDocuments::pageCount(a), 3) << "the source was read before it was replaced";

    const QString broken = write(u"broken.pdf"_s, "not a pdf");
    // `a` is readable, so one bad source is enough to fail the whole merge. The last argument is
    // true only here, and the message expected is the French one.
    const MediaOptimizationJobResult f = mergePDFDocuments({a, broken}, b, MediaQualityPreset::balanced, false, {}, true);
    EXPECT_FALSE(f.success);
    EXPECT_EQ(f.errorMessage, u"Impossible de lire un des PDF sources."_s);
    EXPECT_EQ(QpdfDocuments::pageCount(b), 2) << "the old file stays";
    // A failed merge reports equal sizes, so it shows no saving.
    EXPECT_EQ(f.optimizedBytes, f.originalBytes);

    const CancellationTokenPtr cancel = CancellationToken::create();
    // Cancelled before the call, which keeps the outcome independent of timing.
    cancel->cancel();
    const MediaOptimizationJobResult c = mergePDFDocuments({a, b}, folder + u"/c.pdf"_s, MediaQualityPreset::balanced, false,
                                                           cancel, false);
    EXPECT_EQ(c.errorMessage, u"Merge cancelled."_s);
    EXPECT_FALSE(QFileInfo::exists(folder + u"/c.pdf"_s));
    // The minimum counts files, not pages: `a` has 3 pages by now and is still refused alone.
    EXPECT_EQ(mergePDFDocuments({a}, b, MediaQualityPreset::balanced, false, {}, false).errorMessage,
              u"At least 2 PDFs are required for merging."_s);
}

TEST_F(MediaPdfMergeTest, TheModelMergesOnTheQueueAndRefusesTheWorkingFolder) {
    QStringList log;
    FeatureContext context;
    // Holds a reference to `log`, which is therefore declared before the models that write to it.
    context.appendLog = [&log](const QString& line, bool error) { log << (error ? u"E:"_s : u"I:"_s) + line; };
    context.languageCode = [] { return u"en"_s; };
    MediaStudioModel studio(context);
    VideoDownloadModel video(context);
    MediaModel media(context, studio, video);
    auto locations = std::make_shared<MediaOutputLocations>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // This job function converts nothing and returns an empty result, so the joined file checked
    // below comes from the merge itself.
    media.setQueueServices({[](const MediaJobRequest&, const CancellationTokenPtr&) { return MediaOptimizationJobResult{}; },
                            locations, &SystemLoadInfo::current(), {}});
    const QString a = write(u"a.pdf"_s, minimalPdf(1)), b = write(u"b.pdf"_s, minimalPdf(1));
    // The PNG is selected along with the PDFs to show that the merge list leaves it out.
    media.addMediaInputFiles({a, b, write(u"p.png"_s, "x")});
    EXPECT_EQ(media.pdfFilesForMerge(), (QStringList{a, b}));
    QString proposed;
    QObject::connect(&media, &MediaModel::mergeDestinationRequested, [&](const QString& name, const QString&) { proposed = name; });
    // Only proposes a file name through the signal; the merge starts once startPdfMerge gets a
    // destination.
    media.mergePDFs();
    EXPECT_TRUE(proposed.startsWith(u"Fusion-PDF-"_s) && proposed.endsWith(u".pdf"_s));

    // The refusal comes at once: nothing is queued, and the reason goes to the log as an error.
    media.startPdfMerge(locations->outputRoot() + u"/x.pdf"_s);
    EXPECT_FALSE(media.mediaQueueBusy());
    EXPECT_EQ(log.last(), u"E:Choose a folder outside the media working folder."_s);

    media.startPdfMerge(folder + u"/joined"_s);
    // The queue is busy as soon as the call returns, so the running row can be read before
    // waiting.
    EXPECT_TRUE(media.mediaQueueBusy());
    EXPECT_EQ(media.mediaQueueItems().at(0).detailText, u"Merging 2 PDFs"_s) << "the running row tells what it merges";
    ASSERT_TRUE(test::waitUntil([&] { return !media.mediaQueueBusy(); }));
    EXPECT_EQ(media.mediaQueueStatusText(), u"PDF merge complete."_s);
    ASSERT_TRUE(media.mediaLastPDFMergeResult());
    EXPECT_TRUE(media.mediaLastPDFMergeResult()->success);
    EXPECT_EQ(media.mediaLastPDFMergeResult()->outputPath, folder + u"/joined.pdf"_s);
    EXPECT_EQ(QpdfDocuments::pageCount(folder + u"/joined.pdf"_s), 2);
    // The merge is recorded in the history of the video model that was handed to `media`.
    EXPECT_EQ(video.mediaHistory().size(), 1);
    EXPECT_EQ(log.last(), u"I:PDF merge complete: 2 file(s) merged. Output: "_s + folder + u"/joined.pdf."_s);
    // Success empties the selection, which is why adding `a` alone below leaves too few PDFs.
    EXPECT_TRUE(media.mediaSelectedInputFiles().isEmpty());

    media.addMediaInputFiles({a});
    media.mergePDFs();
    EXPECT_EQ(log.last(), u"E:Select at least 2 PDFs to merge."_s);

    // With compression on, the row says so while it runs.
    media.addMediaInputFiles({a, b});
    // `a` was already added in the step above, yet the row counts 2 PDFs, not 3.
    media.setMediaCompressMergedPDFOutput(true);
    media.startPdfMerge(folder + u"/joined-small"_s);
    ASSERT_TRUE(media.mediaQueueBusy());
    EXPECT_EQ(media.mediaQueueItems().at(0).detailText, u"Merging 2 PDFs + compression"_s);
    // Lets the merge finish before the models, the log and the test folder go away.
    ASSERT_TRUE(test::waitUntil([&] { return !media.mediaQueueBusy(); }));
}

}  // namespace
