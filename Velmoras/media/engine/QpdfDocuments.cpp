#include "Velmoras/media/engine/QpdfDocuments.h"

// The smart-pointer interface of current qpdf, without its transition warning.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>

#include <exception>

namespace velmoras {

std::optional<qint64> QpdfDocuments::pageCount(const QString& path) {
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processFile(QFile::encodeName(path).constData());
        return static_cast<qint64>(QPDFPageDocumentHelper(document).getAllPages().size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace velmoras
