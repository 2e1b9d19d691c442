#pragma once

#include <QString>

namespace velmoras {

// The text with a backslash put before every '"', '$', '\' and '`', so that it stands for
// itself between double quotes in a shell command. Every other character is unchanged.
QString escapeForDoubleQuotedShell(const QString& text);

}  // namespace velmoras
