#include "Velmoras/model/StorageFigures.h"

#include <algorithm>
#include <cmath>

namespace velmoras::storagefigures {

double usedFraction(qint64 usedBytes, qint64 availableBytes) {
    const long double used = std::max<qint64>(0, usedBytes);
    const long double whole = used + static_cast<long double>(std::max<qint64>(0, availableBytes));
    if (whole <= 0) return 0;
    return static_cast<double>(used / whole);
}

int usedPercent(double fraction) {
    if (!std::isfinite(fraction) || fraction <= 0) return 0;
    // The fraction comes from two byte counts; a share a rounding error puts a hair above a whole
    // percentage is that percentage.
    const double percent = std::ceil(fraction * 100.0 - 1e-7);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

QString usedPercentText(double fraction) { return QString::number(usedPercent(fraction)) + u'%'; }

}  // namespace velmoras::storagefigures
