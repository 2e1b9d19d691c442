// The smart sort's content analysis against the command-line tools that do the same reading,
// both as processes:
//  - the text layer of 100 generated PDFs (5 pages each) read as the content phase reads it,
//    one document after the other in one process (this program's "pdftext" tool), against
//    `pdftotext -l 20` once per file (it reads one document a run); every run's words equal
//    pdftotext's; target at most 1.5x;
//  - the AI pass over 50 generated PNG scans (recognition by tesseract, then the text
//    classifier; this program's "ocr" tool) against
//    `ls *.png | xargs -P$(nproc) -I{} tesseract {} stdout -l fra+eng`; target at most 1.2x.
//    Both sides run tesseract with OMP_THREAD_LIMIT=1, as the AI pass does: with one process per
//    processor, tesseract's own threads (one per processor again, for each image) only
//    oversubscribe the machine, and on a shared one the peer then takes minutes.
// Needs pdftotext (poppler-utils) and tesseract with its French and English data
// (scripts/packages.d/smartsort.txt).
//
//   build/default/bench/smartsort_content_bench [harness options]
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/smartsort/engine/SmartSortContentPipeline.h"
#include "Velmoras/smartsort/engine/SmartSortContentServices.h"
#include "Velmoras/smartsort/engine/SmartSortDocumentText.h"
#include "bench/harness/BenchHarness.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const QStringList words{u"facture"_s, u"montant"_s, u"total"_s,   u"échéance"_s, u"client"_s, u"adresse"_s, u"livraison"_s,
                        u"référence"_s, u"quantité"_s, u"prix"_s, u"unitaire"_s, u"remise"_s, u"paiement"_s, u"virement"_s};

QString line(int seed, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << words[(seed * 7 + i * 3) % words.size()];
    return out.join(u' ') + u' ' + QString::number(seed);
}

bool makePdf(const QString& path, int seed) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(u"DejaVu Sans"_s);
    font.setPointSize(10);
    painter.setFont(font);
    for (int page = 0; page < 5; ++page) {
        if (page > 0) writer.newPage();
        for (int row = 0; row < 40; ++row) painter.drawText(40, 40 + row * 18, line(seed * 100 + page * 40 + row, 8));
    }
    return painter.end();
}

bool makeScan(const QString& path, int seed) {
    QImage image(1240, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(30);
    painter.setFont(font);
    painter.drawText(60, 80, u"FACTURE N° 2024-%1"_s.arg(seed));
    for (int row = 1; row < 9; ++row) painter.drawText(60, 80 + row * 70, line(seed * 10 + row, 5));
    painter.end();
    return image.save(path);
}

QStringList wordsOf(const QString& text) {
    static const QRegularExpression space(u"\\s+"_s);
    return text.split(space, Qt::SkipEmptyParts);
}

// The content phase's reading of every PDF of a folder, one after the other: the text layer of
// at most 20 pages, its plain text written out for the check.
int pdfTextTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) return 2;
    const QDir folder(QString::fromStdString(arguments[0]));
    const QDir out(QString::fromStdString(arguments[1]));
    for (const QString& name : folder.entryList({u"*.pdf"_s}, QDir::Files, QDir::Name)) {
        const auto text = SmartSortDocumentText::pdfAttributedText(folder.filePath(name), 20);
        if (!text) return 1;
        QFile file(out.filePath(name + u".txt"_s));
        if (!file.open(QIODevice::WriteOnly) || file.write(text->text.toUtf8()) <= 0) return 1;
    }
    return 0;
}

// The AI pass over every PNG of a folder, as a scan runs it: recognition, then the classifier.
int ocrTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return 2;
    QList<SmartSortFileItem> items;
    const QDir folder(QString::fromStdString(arguments[0]));
    for (const QString& name : folder.entryList({u"*.png"_s}, QDir::Files, QDir::Name)) {
        SmartSortFileItem item;
        item.path = folder.filePath(name);
        item.fileName = name;
        item.fileExtension = u"png"_s;
        item.category = SmartSortFileCategory::images;
        items << item;
    }
    const SmartSortContentServices services = SmartSortContentServices::standard();
    SmartSortContentReporter reporter;  // nothing to show
    SmartSortContentPipeline pipeline({services.classifier, services.rules, services.ocr, services.models,
                                       [](SmartSortNamePrediction, SmartSortFileCategory) { return QString(); }, std::nullopt,
                                       &reporter, CancellationToken::create(), {}, {}, 0});
    pipeline.runAIAnalysis(items, SmartSortContentPipeline::aiCandidates(items));
    int classified = 0;
    for (const SmartSortFileItem& item : items)
        if (item.semanticPrediction) ++classified;
    std::printf("%d\n", classified);
    return classified > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("pdftext", pdfTextTool);
    harness.tool("ocr", [&argc, argv](const std::vector<std::string>& arguments) {
        QCoreApplication application(argc, argv);
        return ocrTool(arguments);
    });
    if (const auto code = harness.runToolIfAsked()) return *code;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    for (const char* tool : {"pdftotext", "tesseract"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is not installed\n", tool);
            return 2;
        }

    QTemporaryDir dir(QString::fromStdString(harness.scratchParent(false)) + u"/smartsort-content-XXXXXX"_s);
    dir.setAutoRemove(!harness.keep());
    QDir(dir.path()).mkpath(u"pdf"_s);
    QDir(dir.path()).mkpath(u"out"_s);
    QDir(dir.path()).mkpath(u"scans"_s);
    QDir(dir.path()).mkpath(u"reference"_s);
    std::vector<bench::Command> peer;
    for (int i = 0; i < 100; ++i) {
        const QString pdf = dir.filePath(u"pdf/document-%1.pdf"_s.arg(i, 3, 10, QLatin1Char('0')));
        if (!makePdf(pdf, i)) return 2;
        peer.push_back(bench::commandLine({"pdftotext", "-l", "20", "-enc", "UTF-8", pdf.toStdString(),
                                           dir.filePath(u"out/peer-%1.txt"_s.arg(i)).toStdString()}));
        // pdftotext's words once, untimed, for the check of every run of ours
        if (!bench::runCommand(bench::commandLine({"pdftotext", "-l", "20", "-enc", "UTF-8", pdf.toStdString(),
                                                   dir.filePath(u"reference/%1.txt"_s.arg(i)).toStdString()}))
                 .ok())
            return 2;
    }
    for (int i = 0; i < 50; ++i)
        if (!makeScan(dir.filePath(u"scans/scan-%1.png"_s.arg(i, 2, 10, QLatin1Char('0'))), i)) return 2;

    const auto sameWords = [&dir]() -> bench::RunOutcome {
        for (int i = 0; i < 100; i += 33) {
            QFile a(dir.filePath(u"out/document-%1.pdf.txt"_s.arg(i, 3, 10, QLatin1Char('0')))), b(dir.filePath(u"reference/%1.txt"_s.arg(i)));
            if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return {"an output is missing"};
            if (wordsOf(QString::fromUtf8(a.readAll())) != wordsOf(QString::fromUtf8(b.readAll())))
                return {"the words differ from pdftotext's for document " + std::to_string(i)};
        }
        return {};
    };
    bench::Side oursPdf = bench::Side::process(
        "PDF text layer, 20 pages", harness.toolCommand("pdftext", {dir.filePath(u"pdf"_s).toStdString(), dir.filePath(u"out"_s).toStdString()}));
    oursPdf.check(sameWords);
    harness.compare({.name = "PDF text of 100 documents",
                     .ours = oursPdf,
                     .peers = {bench::Side::process("pdftotext -l 20", peer)},
                     .atMost = 1.5,
                     .cold = false});

    const std::string scans = dir.filePath(u"scans"_s).toStdString();
    const std::string threads = std::to_string(QThread::idealThreadCount());
    harness.compare({.name = "recognition of 50 scans",
                     .ours = bench::Side::process("AI pass (tesseract, classifier)", harness.toolCommand("ocr", {scans})),
                     .peers = {bench::Side::process("xargs -P" + threads + " tesseract", [&] {
                         bench::Command command = bench::commandLine(
                             {"sh", "-c", "cd '" + scans + "' && ls *.png | xargs -P" + threads + " -I{} tesseract {} stdout -l fra+eng"});
                         command.env["OMP_THREAD_LIMIT"] = "1";
                         return command;
                     }())},
                     .atMost = 1.2,
                     .cold = false});
    return harness.finish();
}
