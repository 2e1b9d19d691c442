/*
 * Paints a gradient-filled rectangle whose setters store a value, ask for a repaint and notify
 * QML. Stops are not cached from the gradient: each paint reads them afresh through its property
 * list, so a change signal only has to request an update. The link to the gradient's signal is
 * made by name at run time, because the gradient is held as a plain QObject. Without a gradient,
 * the stops set from C++ are used.
 */
#include "Velmoras/kit/GradientRectPainter.h"

#include <QColor>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QPainter>
#include <QPainterPath>
#include <QQmlListReference>

#include <algorithm>
#include <cmath>

namespace velmoras {

GradientRectPainter::GradientRectPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void GradientRectPainter::setRadius(double radius) {
    // NaN has to go before the comparison: it equals nothing, itself included, so every assignment
    // would count as a change.
    if (std::isnan(radius) || radius < 0) radius = 0;
    if (radius == radius_) return;
    radius_ = radius;
    update();
    Q_EMIT radiusChanged();
}

void GradientRectPainter::setPoint(QPointF& point, const QPointF& value) {
    if (point == value) return;
    point = value;
    update();
    Q_EMIT pointsChanged();
}

void GradientRectPainter::setGradient(QObject* gradient) {
    if (gradient == gradient_) return;
    // The previous gradient must be cut off first, or its later changes would go on repainting
    // this item.
    disconnect(gradientUpdates_);
    gradient_ = gradient;
    // A QML Gradient announces any change of its stops with updated().
    if (gradient) {
        const QMetaObject* meta = gradient->metaObject();
        const int signal = meta->indexOfSignal("updated()");
        const int slot = metaObject()->indexOfSlot("stopsChanged()");
        // Both indexes are -1 when the name is not found, so an object without an updated() signal
        // is accepted but not followed.
        if (signal >= 0 && slot >= 0) gradientUpdates_ = connect(gradient, meta->method(signal), this, metaObject()->method(slot));
        adoptStops();
    }
    update();
    Q_EMIT gradientChanged();
}

void GradientRectPainter::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // The component's own children are in the gradient's list only now.
    adoptStops();
    update();
}

// Runs both when a gradient is set and at completion, since either may come before the list is
// filled. Stops already owned by the gradient are left alone. Reparenting also moves ownership:
// the stops are now destroyed with the gradient.
void GradientRectPainter::adoptStops() {
    if (!gradient_) return;
    const QQmlListReference list(gradient_.data(), "stops");
    for (qsizetype i = 0; i < list.count(); ++i)
        if (QObject* stop = list.at(i); stop && stop->parent() != gradient_) stop->setParent(gradient_);
}

QGradientStops GradientRectPainter::stops() const {
    if (!gradient_) return stops_;
    QGradientStops stops;
    const QQmlListReference list(gradient_.data(), "stops");
    for (qsizetype i = 0; i < list.count(); ++i) {
        const QObject* stop = list.at(i);
        if (!stop) continue;
        const double position = stop->property("position").toDouble();
        // NaN is tested separately because clamp would let it through; a position of 1.3 becomes
        // 1.
        stops.append({std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0), stop->property("color").value<QColor>()});
    }
    return stops;
}

void GradientRectPainter::setStops(const QGradientStops& stops) {
    stops_ = stops;
    update();
}

void GradientRectPainter::paint(QPainter* painter) {
    const double w = width();
    const double h = height();
    const QGradientStops colours = stops();
    if (w <= 0 || h <= 0 || colours.isEmpty()) return;
    QLinearGradient fill(start_.x() * w, start_.y() * h, end_.x() * w, end_.y() * h);
    for (const QGradientStop& stop : colours) fill.setColorAt(stop.first, stop.second);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    // A radius of 20 on a 100 by 24 item is cut to 12, which gives fully round ends.
    const double corner = std::min({radius_, w / 2, h / 2});
    if (corner > 0)
        painter->drawRoundedRect(QRectF(0, 0, w, h), corner, corner);
    else
        painter->drawRect(QRectF(0, 0, w, h));
}

}  // namespace velmoras
