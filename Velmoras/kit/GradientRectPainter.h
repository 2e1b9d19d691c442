#pragma once

#include <QGradientStops>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// A rounded rectangle filled with a linear gradient between two points given as fractions of its
// size (0, 0 the top-leading corner, 1, 1 the bottom-trailing one), painted into the item's own
// image: it is painted again only when its size, corners, points or stops change. Under the
// software renderer an item rendered into a layer is repainted whole, with everything over it,
// on every frame of the window; this one is drawn again only where something over it changed.
// The stops are those of a QML Gradient (`gradient`), followed as they change. A stop tells only
// its QObject parent of a new colour or position; stops given through an alias of the gradient's
// list (a component's children) belong to the component, so they are handed to the gradient.
class GradientRectPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(GradientRectPainter)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(double startX READ startX WRITE setStartX NOTIFY pointsChanged)
    Q_PROPERTY(double startY READ startY WRITE setStartY NOTIFY pointsChanged)
    Q_PROPERTY(double endX READ endX WRITE setEndX NOTIFY pointsChanged)
    Q_PROPERTY(double endY READ endY WRITE setEndY NOTIFY pointsChanged)
    Q_PROPERTY(QObject* gradient READ gradient WRITE setGradient NOTIFY gradientChanged)

public:
    explicit GradientRectPainter(QQuickItem* parent = nullptr);

    // The corners' radius, at most half the shorter side.
    double radius() const { return radius_; }
    void setRadius(double radius);
    double startX() const { return start_.x(); }
    void setStartX(double x) { setPoint(start_, QPointF(x, start_.y())); }
    double startY() const { return start_.y(); }
    void setStartY(double y) { setPoint(start_, QPointF(start_.x(), y)); }
    double endX() const { return end_.x(); }
    void setEndX(double x) { setPoint(end_, QPointF(x, end_.y())); }
    double endY() const { return end_.y(); }
    void setEndY(double y) { setPoint(end_, QPointF(end_.x(), y)); }
    // A QML Gradient: its `stops` (position, color) are painted and its `updated()` repaints.
    QObject* gradient() const { return gradient_; }
    void setGradient(QObject* gradient);
    // The stops as painted: the gradient's, or those set here when no gradient is set.
    QGradientStops stops() const;
    void setStops(const QGradientStops& stops);

    void paint(QPainter* painter) override;

protected:
    void componentComplete() override;

Q_SIGNALS:
    void radiusChanged();
    void pointsChanged();
    void gradientChanged();

private Q_SLOTS:
    // The whole image is painted again.
    void stopsChanged() { update(); }

private:
    void setPoint(QPointF& point, const QPointF& value);
    void adoptStops();

    double radius_ = 0;
    QPointF start_{0, 0};
    QPointF end_{1, 1};
    QPointer<QObject> gradient_;
    QMetaObject::Connection gradientUpdates_;
    QGradientStops stops_;
};

}  // namespace velmoras
