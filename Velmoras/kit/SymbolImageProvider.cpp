/*
 * Renders a symbol's SVG as an image in the colour and size asked for. requestImage() splits the
 * id into a name and a query, lets SymbolIconSet turn the name into a resource path, takes the
 * source text from a cache, puts the colour in and draws. The cache holds the uncoloured source,
 * so one entry serves every colour and size.
 */
#include "Velmoras/kit/SymbolImageProvider.h"

#include "Velmoras/kit/SymbolIconSet.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Image requests can come from a loader thread as well as the main one, hence the lock. It is held
// during the read, so two requests for one path do not both read the file. A file that cannot be
// opened is cached as empty and not tried again.
QByteArray svgSource(const QString& path) {
    static QMutex mutex;
    static QHash<QString, QByteArray> cache;
    QMutexLocker locker(&mutex);
    if (const auto it = cache.constFind(path); it != cache.cend()) return it.value();
    QFile file(path);
    QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    cache.insert(path, data);
    return data;
}

}  // namespace

SymbolImageProvider::SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype q = id.indexOf(u'?');
    const QString name = q < 0 ? id : id.left(q);
    QColor color(Qt::white);
    // The symbol drawn when the set has no symbol of that name (empty: the set's own choice).
    QString fallback;
    if (q >= 0) {
        const QUrlQuery query(id.mid(q + 1));
        // Full decoding turns "%23" back into "#", as in "color=%23FF336699". A missing or
        // unreadable colour leaves the white set above.
        const QColor parsed = QColor::fromString(query.queryItemValue(u"color"_s, QUrl::FullyDecoded));
        if (parsed.isValid()) color = parsed;
        fallback = query.queryItemValue(u"fallback"_s, QUrl::FullyDecoded);
    }
    // A missing width becomes 24 and a missing height follows the width: 32 × 0 gives 32 × 32, and
    // an empty request 24 × 24.
    const int w = requestedSize.width() > 0 ? requestedSize.width() : 24;
    const int h = requestedSize.height() > 0 ? requestedSize.height() : w;

    // This is a copy that detaches when written to, so the replacement below leaves the cached
    // text with its placeholder.
    QByteArray svg = svgSource(fallback.isEmpty() ? SymbolIconSet::resourcePathFor(name)
                                                  : SymbolIconSet::resourcePathFor(name, fallback));
    // Opaque colour in the drawing, the alpha applied to the whole image.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    // When the SVG cannot be parsed, the result is a fully transparent image of the normal size.
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(color.alphaF());
        renderer.render(&painter, QRectF(0, 0, w, h));
    }
    if (size) *size = QSize(w, h);
    return image;
}

}  // namespace velmoras
