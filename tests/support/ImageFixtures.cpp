/*
 * Makes small images that carry a Software text, for code that reads image metadata. The PNG text
 * goes through QImageWriter, whereas the JPEG's EXIF block is put together by hand so that its
 * byte order can be chosen.
 */
#include "tests/support/ImageFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace velmoras::test {

QByteArray jpegWithExifSoftware(const QByteArray& software, bool littleEndian, QSize size) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(&buffer, "JPEG");
    const auto u16 = [&](quint16 v) {
        QByteArray b(2, 0);
        littleEndian ? qToLittleEndian(v, b.data()) : qToBigEndian(v, b.data());
        return b;
    };
    const auto u32 = [&](quint32 v) {
        QByteArray b(4, 0);
        littleEndian ? qToLittleEndian(v, b.data()) : qToBigEndian(v, b.data());
        return b;
    };
    const QByteArray text = software + '\0';
    // TIFF header, one directory entry (Software, ASCII) pointing just past the directory.
    QByteArray tiff = QByteArray(littleEndian ? "II" : "MM") + u16(42) + u32(8);
    // The text's offset counts from the TIFF header: 8 bytes of header, 2 of entry count, 12 for
    // the entry and 4 for the next directory's offset, 26 in all. The final zero says no directory
    // follows.
    tiff += u16(1) + u16(0x0131) + u16(2) + u32(quint32(text.size())) + u32(8 + 2 + 12 + 4) + u32(0);
    tiff += text;
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray length(2, 0);
    // JPEG lengths are big-endian whatever the EXIF order, and include their own two bytes: "GIMP"
    // gives a body of 37 and a length of 39.
    qToBigEndian<quint16>(quint16(body.size() + 2), length.data());
    return jpeg.left(2) + QByteArray("\xFF\xE1") + length + body + jpeg.mid(2);
}

bool writePngWithSoftware(const QString& path, const QString& software, QSize size, bool alpha) {
    QImageWriter writer(path, "png");
    writer.setText(QStringLiteral("Software"), software);
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? Qt::transparent : Qt::white);
    return writer.write(image);
}

}  // namespace velmoras::test
