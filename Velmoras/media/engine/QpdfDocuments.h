#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// PDF documents through libqpdf.
class QpdfDocuments final {
public:
    QpdfDocuments() = delete;

    // The number of pages, or none when the file is not a readable PDF.
    static std::optional<qint64> pageCount(const QString& path);
};

}  // namespace velmoras
