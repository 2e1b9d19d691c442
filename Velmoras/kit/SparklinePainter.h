#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// A small area-and-line chart of percentages (0 to 100, clamped), painted into the item's own
// image. An item painted this way is clipped by a scrolling view under every scene-graph
// renderer (a Shape is not, under the software renderer: it drew over a page's header).
class SparklinePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SparklinePainter)
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(double fillOpacity READ fillOpacity WRITE setFillOpacity NOTIFY fillOpacityChanged)

public:
    explicit SparklinePainter(QQuickItem* parent = nullptr);

    QVariantList values() const { return values_; }
    void setValues(const QVariantList& values);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width);
    // The opacity of the colour at the top of the area under the line (transparent at the bottom).
    double fillOpacity() const { return fillOpacity_; }
    void setFillOpacity(double opacity);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void valuesChanged();
    void colorChanged();
    void lineWidthChanged();
    void fillOpacityChanged();

private:
    QVariantList values_;
    QColor color_{Qt::white};
    double lineWidth_ = 1.8;
    double fillOpacity_ = 0.25;
};

}  // namespace velmoras
