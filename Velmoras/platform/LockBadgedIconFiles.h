#pragma once

#include <QString>

namespace velmoras {

// The lock-badged icon of a plain file name's type as a PNG file in `folder` (made on first use,
// one per icon theme and type, the folder private to the user), for the file manager to show on
// encrypted files; empty when it cannot be written. Safe from any thread.
QString lockBadgedIconFile(const QString& plainFileName, const QString& folder);

}  // namespace velmoras
