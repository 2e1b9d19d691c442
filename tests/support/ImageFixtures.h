#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace velmoras::test {

// A JPEG of `size` whose EXIF block names its maker (the Software tag), in either byte order.
QByteArray jpegWithExifSoftware(const QByteArray& software, bool littleEndian = false, QSize size = QSize(8, 8));
// A PNG of `size` (transparent when `alpha`, else white) whose text chunk names its maker.
bool writePngWithSoftware(const QString& path, const QString& software, QSize size, bool alpha);

}  // namespace velmoras::test
