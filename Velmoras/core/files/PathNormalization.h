#pragma once

#include <QString>

namespace velmoras {

// The normalised form by which the suite compares and shows user paths: a leading "~" expanded
// to the home folder, every "//" replaced by "/" in one left-to-right pass, white space and line
// breaks trimmed at both ends, then "." and ".." components and redundant separators removed.
// The empty text stays empty.
QString normalizedUserPath(const QString& path);

// The home folder, standardised (no trailing separator).
QString standardizedHomeDirectory();

}  // namespace velmoras
