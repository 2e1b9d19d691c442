#pragma once

#include <QString>

namespace velmoras {

// A user-facing French/English reason for a system error code (errno) met while reading or
// removing files, in the current language. Unusual codes fall back to the system's own text.
QString fileErrorText(int code);

}  // namespace velmoras
