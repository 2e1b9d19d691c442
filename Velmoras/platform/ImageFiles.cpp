/*
 * Answers questions about an image file with a fresh QImageReader per call, choosing the decoder
 * by the file's bytes, so a wrong or missing suffix does not matter.
 */
#include "Velmoras/platform/ImageFiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace velmoras::ImageFiles {

bool canRead(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

std::optional<QByteArray> firstImageAsPng(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the file, which firstImagePixelSize() does not: a photo
    // turned by 90 degrees may report 4000 by 3000 there and come out as a 3000 by 4000 PNG here.
    reader.setAutoTransform(true);
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return png;
}

std::optional<std::pair<int, int>> firstImagePixelSize(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (reader.canRead()) {
        const QSize size = reader.size();
        if (size.isValid()) return std::pair{size.width(), size.height()};
    }
    return std::nullopt;
}

}  // namespace velmoras::ImageFiles
