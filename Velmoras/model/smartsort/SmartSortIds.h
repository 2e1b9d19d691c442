#pragma once

#include <QUuid>

namespace velmoras {

// A new random (version 4) identifier for a scanned file or a group. Drawn from a generator of
// the calling thread, seeded once from the system's random source: a scan makes tens of thousands
// of them, and asking the system source for each one costs more than planning the file.
QUuid smartSortNewId();

}  // namespace velmoras
