#pragma once

#include <QString>

namespace velmoras::storagefigures {

// How full a volume is, read the way df reads it: the space in use is the capacity less the free
// blocks (the blocks kept for the superuser count as in use), the free space is what the user can
// still write, and the share in use is used / (used + free), as a whole percentage rounded up.

// The share in use, 0 to 1; 0 when nothing is known.
double usedFraction(qint64 usedBytes, qint64 availableBytes);
// That share as a whole percentage rounded up (29.2 % reads 30 %), 0 to 100; 0 for NaN.
int usedPercent(double fraction);
// "30%".
QString usedPercentText(double fraction);

}  // namespace velmoras::storagefigures
