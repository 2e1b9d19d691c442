#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// A ring gauge: a full track and, over it, an arc from the top clockwise over the fraction
// (0 to 1, clamped), with round ends. Painted into the item's own image, so a scrolling view
// clips it under every scene-graph renderer (a Shape is not clipped under the software one).
class RingPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RingPainter)
    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY fractionChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

public:
    explicit RingPainter(QQuickItem* parent = nullptr);

    double fraction() const { return fraction_; }
    void setFraction(double fraction);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor trackColor() const { return trackColor_; }
    void setTrackColor(const QColor& color);
    // The stroke's width; the ring's middle runs half of it inside the item's edge.
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void fractionChanged();
    void colorChanged();
    void trackColorChanged();
    void lineWidthChanged();

private:
    double fraction_ = 0;
    QColor color_{Qt::white};
    QColor trackColor_{Qt::transparent};
    double lineWidth_ = 8;
};

}  // namespace velmoras
