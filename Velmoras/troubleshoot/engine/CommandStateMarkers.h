#pragma once

#include <QString>

#include <cstdint>

namespace velmoras {

// The state text recorded for one troubleshooting command: "KO" when its output (standard
// output and error together, any letter case) holds a failure marker, "OK" for a success marker,
// else "OK" after a clean exit and "UNPARSEABLE" otherwise.
QString parseCommandStateMarker(const QString& output, const QString& error, bool exitedCleanly);

// Whether a fix or repair command worked: no failure marker, and a success marker with exit 0;
// without any marker, exit 0 counts only when no marker is required.
bool isCommandStateSuccess(const QString& output, const QString& error, std::int32_t exitCode, bool markerRequired);

}  // namespace velmoras
