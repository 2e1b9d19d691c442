#include "Velmoras/platform/TextWidths.h"

#include "Velmoras/platform/InstalledFonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace velmoras {

std::optional<double> textLineWidth(const QString& fontName, const QString& line, double size) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !(size > 0)) return std::nullopt;
    // Measured at a fixed size, then scaled: the face's own proportions do not change with it.
    constexpr int measured = 100;
    // A PostScript name is the face of its family; any other name is taken as a family, bold.
    QFont font;
    if (const std::optional<InstalledFontFace> face = installedFontFace(fontName)) {
        font.setFamily(face->family);
        font.setBold(face->bold);
        font.setItalic(face->italic);
    } else {
        font.setFamily(fontName);
        font.setBold(true);
    }
    font.setPixelSize(measured);
    const QFontMetricsF metrics(font);
    const double height = metrics.ascent() + metrics.descent();
    if (!(height > 0)) return std::nullopt;
    return metrics.horizontalAdvance(line) * size / height;
}

}  // namespace velmoras
