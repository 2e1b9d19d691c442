#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

namespace velmoras {

// Image files read through the system's image decoders.
namespace ImageFiles {

// Whether the file holds an image one of the decoders can read (its header is checked, nothing
// is decoded).
bool canRead(const QString& path);
// The first image of the file, decoded, as PNG bytes; none when no image can be decoded.
std::optional<QByteArray> firstImageAsPng(const QString& path);

// The pixel width and height of the file's first image, read from its header; none when no
// decoder reads it.
std::optional<std::pair<int, int>> firstImagePixelSize(const QString& path);
}  // namespace ImageFiles

}  // namespace velmoras
