/*
 * Turns an image id into a square picture. The part before the first question mark picks the
 * source, and the query supplies a size and a fallback. NativeIconProvider is tried first and may
 * answer with nothing; an empty target skips it altogether. Only then is the fallback symbol drawn
 * on a transparent canvas, so the caller gets an image even when no symbol was named.
 */
#include "Velmoras/kit/FileIconImageProvider.h"

#include "Velmoras/kit/NativeIconProvider.h"
#include "Velmoras/kit/SymbolImageProvider.h"

#include <QPainter>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace velmoras {

FileIconImageProvider::FileIconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage FileIconImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype q = id.indexOf(u'?');
    const QString target = QUrl::fromPercentEncoding((q < 0 ? id : id.left(q)).toUtf8());
    const QUrlQuery query(q < 0 ? QString() : id.mid(q + 1));
    // A missing or non-numeric size becomes 0 here and ends up as 32 below, unless the requested
    // width replaces it.
    int pixels = query.queryItemValue(u"size"_s).toInt();
    if (requestedSize.width() > 0) pixels = requestedSize.width();
    if (pixels <= 0) pixels = 32;

    std::optional<QImage> image;
    if (target == u"system:finder"_s) {
        image = NativeIconProvider::systemIcon(NativeIconProvider::SystemIconKind::finder, pixels);
    } else if (target == u"system:trash"_s) {
        image = NativeIconProvider::systemIcon(NativeIconProvider::SystemIconKind::trash, pixels);
    } else if (target.startsWith(u"theme:"_s)) {
        image = NativeIconProvider::themeIcon(target.mid(6), pixels);
    } else if (!target.isEmpty()) {
        image = NativeIconProvider::fileIcon(target, pixels);
    }
    if (!image) {
        QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        const QString symbol = query.queryItemValue(u"fallback"_s, QUrl::FullyDecoded);
        if (!symbol.isEmpty()) {
            // For 32 pixels the glyph is 19 (18.56 rounded), placed 6.5 pixels from each edge if
            // it is drawn square.
            const int glyph = std::max(1, qRound(pixels * 0.58));
            QString symbolId = symbol;
            const QString tint = query.queryItemValue(u"tint"_s, QUrl::FullyDecoded);
            // The tint was fully decoded, so it is encoded again before joining the new id:
            // #ff0000 travels as %23ff0000.
            if (!tint.isEmpty()) symbolId += u"?color="_s + QString::fromUtf8(QUrl::toPercentEncoding(tint));
            SymbolImageProvider symbols;
            const QImage drawn = symbols.requestImage(symbolId, nullptr, QSize(glyph, glyph));
            QPainter painter(&canvas);
            painter.drawImage(QPointF((pixels - drawn.width()) / 2.0, (pixels - drawn.height()) / 2.0), drawn);
        }
        image = canvas;
    }
    if (size) *size = image->size();
    return *image;
}

}  // namespace velmoras
