#pragma once

#include "Velmoras/model/CommandTable.h"

#include <QString>

namespace velmoras::catalog {

// The quick diagnostic of the console panel: one shell line printing the system version, the
// disk usage of "/", the memory pressure and the battery, separated by "---" lines.
// The macOS table's line, as written.
const QString& quickDiagnosticCommand();
// The Linux table's line: the same overview with Debian's tools.
const QString& quickDiagnosticLinuxCommand();
// The line of a table.
const QString& quickDiagnosticCommand(CommandTable table);

}  // namespace velmoras::catalog
