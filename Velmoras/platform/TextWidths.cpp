#include "Velmoras/platform/TextWidths.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace velmoras {

std::optional<double> textLineWidth(const QString& fontName, const QString& line, double size) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !(size > 0)) return std::nullopt;
    // Measured at a fixed size, then scaled: the face's own proportions do not change with it.
    constexpr int measured = 100;
    QFont font(fontName);
    font.setBold(true);
    font.setPixelSize(measured);
    const QFontMetricsF metrics(font);
    const double height = metrics.ascent() + metrics.descent();
    if (!(height > 0)) return std::nullopt;
    return metrics.horizontalAdvance(line) * size / height;
}

}  // namespace velmoras
