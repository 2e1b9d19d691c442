#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velmoras {

// The motion of the scanning emblems: every value on screen is a pure function of the frame's
// time (seconds since 1 January 2001, 00:00:00 UTC), so two emblems shown at once move in step
// and one shown again continues where the clock is. `kind` is "duplicates", "recovery" or
// "smartSort".
class ScanningHeroWaves : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScanningHeroWaves)
    QML_SINGLETON

public:
    struct Satellite {
        double x = 0;
        double y = 0;
        double angle = 0;  // degrees, clockwise
    };
    struct Frame {
        double pulse = 1;
        double a = 0, b = 0, c = 0, d = 0;
        double ringAngle = 0;  // degrees (recovery only)
        QList<Satellite> satellites;
    };

    explicit ScanningHeroWaves(QObject* parent = nullptr) : QObject(parent) {}

    static Frame frame(const QString& kind, double t);
    // The frame as the emblem draws it: pulse, ringAngle and satellites [{x, y, angle}].
    Q_INVOKABLE static QVariantMap frameMap(const QString& kind, double t);
    // The time of the frame being drawn.
    Q_INVOKABLE static double now();
    // Replaces the clock (null: the system clock); tests.
    static void setClock(std::function<double()> clock);
};

}  // namespace velmoras
