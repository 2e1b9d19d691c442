#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct _qpdf_data;

namespace velmoras {

// One PDF document through libqpdf. The library (and the dozen it brings: gnutls, nettle, jpeg…)
// is loaded at the first use, so a process that never reads a PDF does not map it. Errors are
// values: nothing here throws, and a missing library reads as a document that cannot be read.
// One document is used from one thread at a time; documents are independent.
class QpdfDocument final {
public:
    // The document at `path`, or none when it is not a readable PDF. Warnings are not reported.
    static std::optional<QpdfDocument> open(const QString& path);
    // A new document without pages.
    static std::optional<QpdfDocument> empty();

    QpdfDocument(QpdfDocument&& other) noexcept;
    QpdfDocument& operator=(QpdfDocument&& other) noexcept;
    QpdfDocument(const QpdfDocument&) = delete;
    QpdfDocument& operator=(const QpdfDocument&) = delete;
    ~QpdfDocument();

    // The number of pages, or none when the page tree cannot be read.
    std::optional<qint64> pageCount() const;
    // Appends page `index` (from 0) of `source`, which must stay open until this document is
    // written; `source` may be this document.
    bool appendPage(QpdfDocument& source, qint64 index);
    // Writes the document to the file `path`. False when anything failed.
    bool write(const QString& path);

private:
    explicit QpdfDocument(_qpdf_data* data) : data_(data) {}
    _qpdf_data* data_ = nullptr;
};

class QpdfDocuments final {
public:
    QpdfDocuments() = delete;

    // The number of pages, or none when the file is not a readable PDF.
    static std::optional<qint64> pageCount(const QString& path);
};

}  // namespace velmoras
