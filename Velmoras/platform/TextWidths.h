#pragma once

#include <QString>

#include <optional>

namespace velmoras {

// The width of one line of text in an installed face (named by its PostScript name, or a family
// taken in its bold style) at a size given the way libass gives it: the face's ascent and descent
// together fill the size.
// In pixels; none when no font system is running (a program without a graphical application).
std::optional<double> textLineWidth(const QString& fontName, const QString& line, double size);

}  // namespace velmoras
