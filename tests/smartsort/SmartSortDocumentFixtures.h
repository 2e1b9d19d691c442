#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmoras::test {

// Small documents made at test time.

// A PDF with one page per text, each line drawn as text (a text layer poppler reads); the
// first line of each page at `titleSize` points, the others at 11 points.
bool writeTextPdf(const QString& path, const QList<QStringList>& pages, double titleSize = 11);
// A PDF whose pages are pictures of the lines (no text layer): a scanned document.
bool writeScannedPdf(const QString& path, const QList<QStringList>& pages);
// A PNG picture of the lines, black on white.
QByteArray renderedTextPng(const QStringList& lines, int width = 1600, int pixelSize = 40);
// A zip archive with the given members (name → content); `stored` keeps them uncompressed.
bool writeZip(const QString& path, const QList<std::pair<QString, QByteArray>>& members);
// A .docx whose body holds one paragraph per text.
bool writeDocx(const QString& path, const QStringList& paragraphs);

}  // namespace velmoras::test
