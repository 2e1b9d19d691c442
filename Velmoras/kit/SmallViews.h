#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// The arithmetic of the small shared views: the sparkline's points and the usage bar's fill.
class SmallViews : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SmallViews)
    QML_SINGLETON

public:
    explicit SmallViews(QObject* parent = nullptr) : QObject(parent) {}

    // The values clamped into 0…100 (not a number: 0), one point each in a width × height area
    // (origin top left): the first on the left edge, the last on the right, 100 at the top.
    static QList<QPointF> sparklinePoints(const QList<double>& values, double width, double height);
    Q_INVOKABLE static QVariantList sparklinePointList(const QVariantList& values, double width, double height);
    // The usage bar's fill: width × the fraction clamped into 0…1, never narrower than 4 (a
    // fraction that is not a number gives 4).
    Q_INVOKABLE static double usageFillWidth(double width, double fraction);
};

}  // namespace velmoras
