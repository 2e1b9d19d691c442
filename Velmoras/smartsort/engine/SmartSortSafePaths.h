#pragma once

#include <QString>

#include <optional>

namespace velmoras {

// Paths that come from outside the engine (file metadata, stores, the user's text) are used only
// in these forms.

// A name usable as one folder name: "/", ":", "\" and NUL turned into blanks, white space
// collapsed and trimmed, at most 255 bytes of UTF-8 (cut at a character boundary); "." and
// ".." and an empty result give none.
std::optional<QString> smartSortCleanFolderComponent(const std::optional<QString>& name);

// base + "/" + component when the result stays inside base once both are canonical (an existing
// link under that name pointing elsewhere is refused); none otherwise.
std::optional<QString> smartSortContainedJoin(const QString& base, const QString& component);

// A destination folder read from a store or an override: absolute, already clean (no "." or ".."
// component, no doubled or trailing separator), not "/" and not inside a protected system folder.
bool smartSortIsAcceptableStoredFolder(const QString& folder);

}  // namespace velmoras
