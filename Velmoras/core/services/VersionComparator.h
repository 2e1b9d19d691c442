#pragma once

#include <QString>

namespace velmoras {

// Compares two version texts the way appcast feeds are read: the texts are split into runs of
// digits, runs of other characters and periods, and compared run by run; numbers compare by
// value, other runs by text; a longer version wins over its own prefix unless what follows is
// a pre-release word ("1.0b1" is older than "1.0"); trailing zero parts add nothing ("1.0" equals
// "1.0.0"). Returns -1, 0 or 1.
int compareVersions(const QString& a, const QString& b);

}  // namespace velmoras
