/*
 * Turns documents into bounded text, by three routes. A PDF with a text layer is read word by word
 * through poppler into font-tagged runs, which then go through font normalisation. A scanned PDF
 * is rendered page by page to PNG with pdftoppm, and the images go to the OCR engine under one
 * shared character budget. Other files are dispatched on their extension to the document readers
 * and cut to a fixed length. Failure on any route comes back as an empty optional.
 */
#include "Velmoras/smartsort/engine/SmartSortDocumentText.h"

#include "Velmoras/smartsort/engine/SmartSortDocumentReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSize>
#include <QTemporaryDir>

#include <poppler-document.h>
#include <poppler-page.h>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

void quietPoppler(const std::string&, void*) {}

// Returns null for a path that is not a regular file, for a failed load and for a document that is
// still locked, so callers need a single check. The error function is global to poppler; the
// static initialiser sets it once, even when several threads arrive together.
std::unique_ptr<poppler::document> openPdf(const QString& path) {
    static const bool quieted = [] {
        poppler::set_debug_error_function(quietPoppler, nullptr);
        return true;
    }();
    (void)quieted;
    if (!QFileInfo(path).isFile()) return nullptr;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
    if (!document || document->is_locked()) return nullptr;
    return document;
}

// The UTF-8 bytes come without a terminating zero, so their length has to be passed along.
QString fromUstring(const poppler::ustring& text) {
    const auto bytes = text.to_utf8();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// One page's words with their fonts; a line break where the next word starts a lower line.
SmartSortStyledText pageStyledText(const poppler::page& page) {
    SmartSortStyledText text;
    const std::vector<poppler::text_box> boxes = page.text_list(poppler::page::text_list_include_font);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const poppler::text_box& box = boxes[i];
        text.append(fromUstring(box.text()), smartSortFontFromName(QString::fromStdString(box.get_font_name()), box.get_font_size()));
        if (i + 1 == boxes.size()) break;
        const poppler::rectf here = box.bbox();
        const poppler::rectf next = boxes[i + 1].bbox();
        // Tops grow downwards. With a word at top 100 and height 10, a next word at top 112 passes
        // 105 and starts a new line, while one at top 103, slightly lowered, stays on the line.
        // The second test catches a word lying wholly above this one, as at the top of a next
        // column.
        if (next.top() > here.top() + here.height() * 0.5 || next.bottom() < here.top()) text.append(u"\n"_s, std::nullopt);
        else if (box.has_space_after()) text.append(u" "_s, std::nullopt);
    }
    return text;
}

}  // namespace

// An empty runner is replaced here, so the methods can call setup_.run without testing it. The OCR
// engine may stay null; scannedPDFOCRText then returns none.
SmartSortDocumentText::SmartSortDocumentText(Setup setup) : setup_(std::move(setup)) {
    if (!setup_.run) setup_.run = smartSortRunTool;
}

// Takes the smaller of the two ratios so that both sides fit; small pages are enlarged. A 595 ×
// 842 page gets min(2.857, 2.613) and becomes 1555 × 2200. The negated comparisons also reject
// NaN, and the floor of 1 keeps a very thin page from losing a side.
QSize SmartSortDocumentText::thumbnailSize(double width, double height) {
    if (!(width > 0) || !(height > 0)) return {};
    const double scale = std::min(1700.0 / width, 2200.0 / height);
    return QSize(std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale))));
}

std::optional<SmartSortStyledText> SmartSortDocumentText::pdfAttributedText(const QString& path, int maxPages) {
    const auto document = openPdf(path);
    if (!document || document->pages() < 1) return std::nullopt;
    const int n = std::min(document->pages(), maxPages);
    SmartSortStyledText result;
    for (int index = 0; index < n; ++index) {
        std::unique_ptr<poppler::page> page(document->create_page(index));
        if (!page) continue;
        SmartSortStyledText pageText = pageStyledText(*page);
        // A page without word boxes may still give plain text, which is then kept without a font.
        if (pageText.text.isEmpty()) {
            const QString plain = fromUstring(page->text());
            if (plain.isEmpty()) continue;
            pageText.append(plain, std::nullopt);
        }
        if (!result.text.isEmpty()) result.append(u"\n"_s, std::nullopt);
        // Runs hold only a length, so their start is found by adding up the lengths before them.
        // This needs the runs to cover the page text in order and without gaps.
        qsizetype at = 0;
        for (const SmartSortTextRun& run : pageText.runs) {
            result.append(pageText.text.mid(at, run.length), run.font);
            at += run.length;
        }
    }
    if (result.text.size() <= 19) return std::nullopt;
    SmartSortStyledText normalized = smartSortNormalizeDocumentFonts(result);
    if (normalized.text.size() < 20) return std::nullopt;
    return normalized;
}

std::optional<SmartSortOCRResult> SmartSortDocumentText::scannedPDFOCRText(const QString& path, int maxPages, int maxCharacters,
                                                                           bool allowTesseract, CancellationToken* cancel) const {
    const auto document = openPdf(path);
    if (!document || document->pages() < 1 || !setup_.ocr) return std::nullopt;
    const QString pdftoppm = setup_.pdftoppmPath.isEmpty() ? smartSortFindProgram(u"pdftoppm"_s) : setup_.pdftoppmPath;
    QTemporaryDir folder(QDir::tempPath() + u"/velmor_ocr_XXXXXX"_s);  // mode 0700, removed when it goes
    if (pdftoppm.isEmpty() || !folder.isValid()) return std::nullopt;
    // An absolute path starts with a slash, so pdftoppm cannot take a file name beginning with a
    // dash for an option.
    const QString absolute = QFileInfo(path).absoluteFilePath();

    const int n = std::min(document->pages(), maxPages);
    // One budget for all pages: with 5000 allowed, a first page of 3000 leaves 2000 for the next.
    qsizetype remaining = maxCharacters;
    QStringList pieces;
    double best = 0;
    auto source = SmartSortClassificationSource::ocrVision;
    for (int index = 0; index < n; ++index) {
        if (remaining < 1 || (cancel && cancel->isCancelled())) break;
        std::unique_ptr<poppler::page> page(document->create_page(index));
        if (!page) break;
        const poppler::rectf box = page->page_rect(poppler::crop_box);
        const auto orientation = page->orientation();
        // The crop box is that of the unturned page, so the sides are swapped for a page shown
        // sideways: 612 × 792 counts as 792 × 612 and renders at 1700 × 1314.
        const bool turned = orientation == poppler::page::landscape || orientation == poppler::page::seascape;
        const QSize size = thumbnailSize(turned ? box.height() : box.width(), turned ? box.width() : box.height());
        if (size.isEmpty()) continue;
        const QString prefix = folder.filePath(u"page-%1"_s.arg(index + 1));
        // pdftoppm counts pages from 1, poppler from 0. With -singlefile the output is exactly the
        // prefix plus .png, the name expected below.
        const SmartSortToolRun run = setup_.run(pdftoppm,
                                                {u"-f"_s, QString::number(index + 1), u"-l"_s, QString::number(index + 1), u"-png"_s,
                                                 u"-cropbox"_s, u"-scale-to-x"_s, QString::number(size.width()), u"-scale-to-y"_s,
                                                 QString::number(size.height()), u"-singlefile"_s, absolute, prefix},
                                                {}, setup_.renderTimeLimitSeconds, cancel);
        const QString image = prefix + u".png"_s;
        if (!run.succeeded() || !QFileInfo(image).isFile()) continue;
        const auto recognized = setup_.ocr->recognizeText(SmartSortOCRImage{image, {}}, allowTesseract, cancel);
        QFile::remove(image);
        if (!recognized) continue;
        const QString taken = recognized->text.left(remaining);
        if (!taken.isEmpty()) {
            pieces << taken;
            remaining -= taken.size();
        }
        // The result carries the highest page confidence, not an average, and a single page read
        // by Tesseract marks the whole result as Tesseract.
        best = std::max(best, recognized->confidence);
        if (recognized->source == SmartSortClassificationSource::ocrTesseract) source = SmartSortClassificationSource::ocrTesseract;
    }
    const QString text = smartSortCollapsedWhitespace(pieces.join(u' '));
    if (text.size() < 30) return std::nullopt;
    return SmartSortOCRResult{text, best, source};
}

std::optional<QString> SmartSortDocumentText::docxPlainText(const QString& path) {
    const auto tagged = smartSortDocxTaggedText(path);
    if (!tagged) return std::nullopt;
    return smartSortLeftCharacters(smartSortCollapsedWhitespace(*tagged), plainTextCharacters);
}

// The extension is compared as given, so it must already be lowercase. The docx branch returns
// directly because docxPlainText has already cut its text.
std::optional<QString> SmartSortDocumentText::documentPlainText(const QString& path, const QString& extension,
                                                                CancellationToken* cancel) const {
    static const QSet<QString> plain{u"txt"_s, u"md"_s, u"csv"_s, u"log"_s, u"json"_s, u"xml"_s, u"html"_s, u"htm"_s};
    std::optional<QString> text;
    if (plain.contains(extension)) text = smartSortReadTextPrefix(path, plainTextReadLimit);
    else if (extension == u"rtf"_s || extension == u"rtfd"_s || extension == u"doc"_s)
        text = smartSortRichDocumentText(path, extension, setup_.run, cancel);
    else if (extension == u"docx"_s)
        return docxPlainText(path);
    if (!text) return std::nullopt;
    return smartSortLeftCharacters(*text, plainTextCharacters);
}

}  // namespace velmoras
