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

// `path` as the suite shows it: "~" in place of `home` when the path is the home folder itself or
// begins with the home folder followed by "/" ("/home/ann2/x" stays as it is for home
// "/home/ann"). Any other path, and every path when `home` is empty or "/", comes back unchanged.
QString tildeAbbreviatedPath(const QString& path, const QString& home);

}  // namespace velmoras
