/*
 * Writes the documents the tests read: PDFs with real text, PDFs holding only pictures of text,
 * PNG images and DOCX archives. The image helpers share renderLines(), and writeDocx() builds its
 * XML and passes it to writeZip(). The file writers return false when the file cannot be opened or
 * finished, so a test should check the result before using the file.
 */
#include "SmartSortDocumentFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {

namespace {

// The height follows the number of lines, with at least 200 pixels: 4 lines at 36 pixels give 4 ×
// 36 × 2 + 100 = 388, with baselines at 72, 144, 216 and 288. Lines are not wrapped, so text wider
// than the image is cut off.
QImage renderLines(const QStringList& lines, int width, int pixelSize) {
    QImage image(width, std::max(200, int(lines.size()) * pixelSize * 2 + 100), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    int y = pixelSize * 2;
    for (const QString& line : lines) {
        painter.drawText(pixelSize, y, line);
        y += pixelSize * 2;
    }
    return image;
}

}  // namespace

bool writeTextPdf(const QString& path, const QList<QStringList>& pages, double titleSize) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one unit is one point, so the positions below are in points.
    writer.setResolution(72);
    QPainter painter(&writer);
    if (!painter.isActive()) return false;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The writer starts with a first page already open; calling this for page 0 too would
        // leave a blank page in front.
        if (p > 0) writer.newPage();
        int y = 60;
        for (qsizetype i = 0; i < pages[p].size(); ++i) {
            QFont font(u"DejaVu Sans"_s);
            font.setPointSizeF(i == 0 ? titleSize : 11);
            painter.setFont(font);
            painter.drawText(50, y, pages[p][i]);
            // Steps by twice the font size: after a 16-point title at 60, the next lines stand at
            // 92 and 114. There is no automatic page break.
            y += int(font.pointSizeF() * 2);
        }
    }
    return painter.end();
}

// Puts each page in as one picture, so the PDF has no text to extract and its words can be had
// only by recognition.
bool writeScannedPdf(const QString& path, const QList<QStringList>& pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 150 dots per inch the 1200-pixel image is 8 inches wide, just under the width of A4, and
    // is drawn without scaling.
    writer.setResolution(150);
    QPainter painter(&writer);
    if (!painter.isActive()) return false;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0) writer.newPage();
        const QImage image = renderLines(pages[p], 1200, 36);
        painter.drawImage(QRect(0, 0, 1200, image.height()), image);
    }
    return painter.end();
}

QByteArray renderedTextPng(const QStringList& lines, int width, int pixelSize) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    renderLines(lines, width, pixelSize).save(&buffer, "PNG");
    return png;
}

bool writeZip(const QString& path, const QList<std::pair<QString, QByteArray>>& members) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    // libzip reads the member data when the archive is closed: keep it alive until then.
    QList<QByteArray> keep;
    // The pointers stay valid while the list grows, since moving a QByteArray does not move its
    // data. The final 0 tells libzip not to free that data itself.
    for (const auto& [name, content] : members) {
        keep << content;
        zip_source_t* source = zip_source_buffer(archive, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0) {
            // libzip takes over the source only when the file was added, so after a failure it is
            // still ours to free.
            if (source) zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The archive is written at this point, so a write error shows up only here.
    return zip_close(archive) == 0;
}

// Makes one run per paragraph. The text is inserted as it is, so characters such as & or < must
// already be escaped by the caller.
bool writeDocx(const QString& path, const QStringList& paragraphs) {
    QByteArray body;
    for (const QString& paragraph : paragraphs)
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + paragraph.toUtf8() + "</w:t></w:r></w:p>";
    const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                                body + "</w:body></w:document>";
    return writeZip(path, {{u"[Content_Types].xml"_s, "<Types/>"}, {u"word/document.xml"_s, document}});
}

}  // namespace velmoras::test
