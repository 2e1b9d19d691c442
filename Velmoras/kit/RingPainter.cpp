/*
 * Paints a ring gauge whose look is held in four properties. Each setter drops an unchanged value,
 * otherwise stores the new one, schedules a repaint and then signals, so a listener already reads
 * the new value. A change of the item's size schedules a repaint too, and paint() works everything
 * out again from the current size and properties.
 */
#include "Velmoras/kit/RingPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmoras {

RingPainter::RingPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void RingPainter::setFraction(double fraction) {
    // NaN is caught first because std::clamp lets it through, and since NaN equals nothing, the
    // test for an unchanged value would never stop it.
    const double clamped = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    if (clamped == fraction_) return;
    fraction_ = clamped;
    update();
    Q_EMIT fractionChanged();
}

void RingPainter::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
    Q_EMIT colorChanged();
}

void RingPainter::setTrackColor(const QColor& color) {
    if (color == trackColor_) return;
    trackColor_ = color;
    update();
    Q_EMIT trackColorChanged();
}

void RingPainter::setLineWidth(double width) {
    if (qFuzzyCompare(width, lineWidth_)) return;
    lineWidth_ = width;
    update();
    Q_EMIT lineWidthChanged();
}

// The ring is centred in the item, so a wide or tall item leaves its spare room free on both
// sides. A fraction of 0.25 gives a span of -1440 sixteenths, a quarter turn clockwise.
void RingPainter::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    // A stroke lies half on each side of its path, so the radius gives up half a line width: a
    // side of 100 with a width of 8 gives 46, and the outer edge lands on 50.
    const double radius = side / 2 - lineWidth_ / 2;
    if (radius <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    const QRectF circle(width() / 2 - radius, height() / 2 - radius, 2 * radius, 2 * radius);
    if (trackColor_.alpha() > 0) {
        painter->setPen(QPen(trackColor_, lineWidth_, Qt::SolidLine, Qt::FlatCap));
        painter->drawEllipse(circle);
    }
    if (fraction_ <= 0) return;
    painter->setPen(QPen(color_, lineWidth_, Qt::SolidLine, Qt::RoundCap));
    // Angles in sixteenths of a degree, counter-clockwise from three o'clock: start at the top
    // and run clockwise.
    painter->drawArc(circle, 90 * 16, -int(std::lround(fraction_ * 360 * 16)));
}

}  // namespace velmoras
