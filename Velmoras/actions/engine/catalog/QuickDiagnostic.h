#pragma once

#include "Velmoras/model/CommandTable.h"

#include <QString>

namespace velmoras::catalog {

// The quick diagnostic of the console panel: one shell line printing the system version, the
// disk usage of "/", the memory pressure and the battery, separated by "---" lines.
// The macOS table's line, as written.
const QString& quickDiagnosticCommand();
// The Linux table's line: the same overview with Debian's tools. Its one line of its own
// ("no battery") is written in the window's language.
QString quickDiagnosticLinuxCommand(bool french);
// The line of a table, in the window's language where the line has a text of its own.
QString quickDiagnosticCommand(CommandTable table, bool french);

}  // namespace velmoras::catalog
