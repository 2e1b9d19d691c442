/*
 * Turns a list of icon names into one square picture, trying the names in order and falling back
 * to a drawing of its own. A name is passed over when the theme lacks it or its picture comes out
 * null. Both ways yield premultiplied ARGB, so callers need not tell them apart.
 */
#include "Velmoras/platform/ThemeIconImages.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velmoras {

QImage ThemeIconImages::drawnIcon(int pixels, bool folder) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every coordinate is a fraction of the side, so the drawing keeps its proportions at any
    // size.
    const qreal s = pixels;
    if (folder) {
        QPainterPath tab;
        tab.addRoundedRect(QRectF(s * 0.08, s * 0.2, s * 0.38, s * 0.2), s * 0.04, s * 0.04);
        painter.fillPath(tab, QColor(0x3b, 0x82, 0xd6));
        QPainterPath body;
        body.addRoundedRect(QRectF(s * 0.08, s * 0.3, s * 0.84, s * 0.52), s * 0.06, s * 0.06);
        // The body is painted after the tab and hides its lower part: at 100 pixels the tab spans
        // 20 to 40 downwards and the body starts at 30.
        painter.fillPath(body, QColor(0x5a, 0xa0, 0xec));
    } else {
        QPainterPath page;
        page.moveTo(s * 0.22, s * 0.1);
        page.lineTo(s * 0.6, s * 0.1);
        page.lineTo(s * 0.78, s * 0.28);
        page.lineTo(s * 0.78, s * 0.9);
        page.lineTo(s * 0.22, s * 0.9);
        page.closeSubpath();
        painter.fillPath(page, QColor(0xf2, 0xf4, 0xf7));
        // The outline grows with the picture but stays at least one pixel wide: 1 up to 40 pixels,
        // 2 at 80.
        painter.setPen(QPen(QColor(0x9a, 0xa3, 0xaf), std::max(1.0, s / 40)));
        painter.drawPath(page);
        // These two lines draw the folded corner inside the cut made by the page's outline.
        painter.drawLine(QPointF(s * 0.6, s * 0.1), QPointF(s * 0.6, s * 0.28));
        painter.drawLine(QPointF(s * 0.6, s * 0.28), QPointF(s * 0.78, s * 0.28));
    }
    painter.end();
    return image;
}

QImage ThemeIconImages::themedImage(const QStringList& names, int pixels, bool folder) {
    for (const QString& name : names) {
        const QIcon icon = QIcon::fromTheme(name);
        if (icon.isNull()) continue;
        QImage image = icon.pixmap(QSize(pixels, pixels)).toImage();
        if (image.isNull()) continue;
        // A theme may supply another size than the one asked for. Scaling keeps the proportions: a
        // 32 × 16 picture asked for at 64 becomes 64 × 32, and is then drawn at (0, 16) below.
        if (image.size() != QSize(pixels, pixels))
            image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (image.size() == QSize(pixels, pixels)) return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A non-square theme picture, centred in the square.
        QImage square(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        painter.drawImage(QPointF((pixels - image.width()) / 2.0, (pixels - image.height()) / 2.0), image);
        return square;
    }
    return drawnIcon(pixels, folder);
}

}  // namespace velmoras
