/*
 * Turns percentages into the points of a line and a fraction into a bar's width, keeping no state;
 * the variant-list form converts its input and shares the same arithmetic.
 */
#include "Velmoras/kit/SmallViews.h"

#include <algorithm>
#include <cmath>

namespace velmoras {

QList<QPointF> SmallViews::sparklinePoints(const QList<double>& values, double width, double height) {
    QList<QPointF> points;
    const qsizetype n = values.size();
    // The lower bound of 1 avoids a division by zero for a single value. Five values over a width
    // of 100 stand 25 apart, and a value of 75 in a height of 40 lands at y = 10.
    const double step = width / static_cast<double>(std::max<qsizetype>(n - 1, 1));
    for (qsizetype i = 0; i < n; ++i) {
        const double v = std::isnan(values.at(i)) ? 0.0 : std::clamp(values.at(i), 0.0, 100.0);
        points.append(QPointF(n == 1 ? 0.0 : static_cast<double>(i) * step, height * (1.0 - v / 100.0)));
    }
    return points;
}

QVariantList SmallViews::sparklinePointList(const QVariantList& values, double width, double height) {
    QList<double> numbers;
    for (const QVariant& v : values) numbers.append(v.toDouble());
    QVariantList out;
    for (const QPointF& p : sparklinePoints(numbers, width, height)) out.append(p);
    return out;
}

double SmallViews::usageFillWidth(double width, double fraction) {
    if (std::isnan(fraction)) return 4;
    // The minimum wins even over the bar's own width: a width of 2 still gives 4.
    return std::max(4.0, width * std::clamp(fraction, 0.0, 1.0));
}

}  // namespace velmoras
