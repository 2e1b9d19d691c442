/*
 * Draws a list of percentages as a line over a fading area. The setters store a changed value,
 * schedule a repaint and then signal; paint() converts the stored variants to numbers and leaves
 * the clamping and placing of the points to SmallViews. The points are worked out again at each
 * paint, so they follow the item's size.
 */
#include "Velmoras/kit/SparklinePainter.h"

#include "Velmoras/kit/SmallViews.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velmoras {

SparklinePainter::SparklinePainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Width and height changes repaint at the new size.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void SparklinePainter::setValues(const QVariantList& values) {
    if (values == values_) return;
    values_ = values;
    update();
    Q_EMIT valuesChanged();
}

void SparklinePainter::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
    Q_EMIT colorChanged();
}

void SparklinePainter::setLineWidth(double width) {
    if (qFuzzyCompare(width, lineWidth_)) return;
    lineWidth_ = width;
    update();
    Q_EMIT lineWidthChanged();
}

void SparklinePainter::setFillOpacity(double opacity) {
    // This comparison is relative to the smaller of the two values, so a change from or to exactly
    // 0 always counts as a change.
    if (qFuzzyCompare(opacity, fillOpacity_)) return;
    fillOpacity_ = opacity;
    update();
    Q_EMIT fillOpacityChanged();
}

void SparklinePainter::paint(QPainter* painter) {
    QList<double> numbers;
    numbers.reserve(values_.size());
    for (const QVariant& v : values_) numbers.append(v.toDouble());
    const double w = width();
    const double h = height();
    const QList<QPointF> points = SmallViews::sparklinePoints(numbers, w, h);
    // A line needs two points, so an empty list or a single value draws nothing; this test also
    // guards the first() and last() calls below, which need a non-empty list.
    if (points.size() < 2 || w <= 0 || h <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing, true);

    // The outline starts on the bottom edge under the first point, follows the line, drops to the
    // bottom under the last point and closes along that edge.
    QPainterPath area(QPointF(points.first().x(), h));
    for (const QPointF& p : points) area.lineTo(p);
    area.lineTo(points.last().x(), h);
    area.closeSubpath();
    QLinearGradient gradient(0, 0, 0, h);
    QColor top = color_;
    // The opacity multiplies the colour's own alpha: an alpha of 0.8 with an opacity of 0.25 gives
    // 0.2 at the top.
    top.setAlphaF(float(color_.alphaF() * fillOpacity_));
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, Qt::transparent);
    painter->fillPath(area, gradient);

    // The line comes after the fill so that it lies on top of it in the full colour.
    QPen pen(color_, lineWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(points.constData(), int(points.size()));
}

}  // namespace velmoras
