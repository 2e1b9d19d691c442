#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/smartsort/engine/SmartSortOCR.h"
#include "Velmoras/smartsort/engine/SmartSortStyledText.h"
#include "Velmoras/smartsort/engine/SmartSortToolRunner.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace velmoras {

// The text of a document for its classification: the PDF text layer (with its fonts cleaned
// up), the recognised text of a scanned PDF, and the text of plain, rich and Word files, each
// within fixed limits. Reads files only; page images live in a private temporary folder that is
// removed on every path. Callable from any thread.
class SmartSortDocumentText final {
public:
    struct Setup {
        std::shared_ptr<const SmartSortOCR> ocr;
        SmartSortToolRunner run = smartSortRunTool;
        QString pdftoppmPath;  // empty: pdftoppm on the search path
        double renderTimeLimitSeconds = 60;
    };

    // Plain and markup files: bytes read, of which at most this many characters are kept.
    static constexpr qint64 plainTextReadLimit = 64 * 1024;
    static constexpr qsizetype plainTextCharacters = 4000;

    explicit SmartSortDocumentText(Setup setup);

    // The text layer of the first `maxPages` pages, pages joined by a line break; none below 20
    // characters (before or after the clean-up) or when the PDF does not open.
    static std::optional<SmartSortStyledText> pdfAttributedText(const QString& path, int maxPages);
    // The recognised text of the first `maxPages` pages rendered to fit 1700 × 2200, at most
    // `maxCharacters` before clean-up; none below 30 characters.
    std::optional<SmartSortOCRResult> scannedPDFOCRText(const QString& path, int maxPages, int maxCharacters,
                                                        bool allowTesseract, CancellationToken* cancel = nullptr) const;
    // By extension (txt, md, csv, log, json, xml, html, htm; rtf, rtfd, doc; docx): the first
    // 4000 characters; none for other extensions or unreadable files.
    std::optional<QString> documentPlainText(const QString& path, const QString& lowercasedExtension,
                                             CancellationToken* cancel = nullptr) const;
    // The words of word/document.xml joined by single spaces, first 4000 characters.
    static std::optional<QString> docxPlainText(const QString& path);

    // The pixel size a page of `width` × `height` points takes inside 1700 × 2200.
    static QSize thumbnailSize(double width, double height);

private:
    Setup setup_;
};

}  // namespace velmoras
