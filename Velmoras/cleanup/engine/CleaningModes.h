#pragma once

#include "Velmoras/model/ScanCategory.h"

namespace velmoras {

// How each category is cleaned: by administrator scripts in batches, or item by item (deleted
// for good or moved to the Trash). systemLogsExtended has a purge command of its own.
bool usesCleanupScript(ScanCategory category);
bool deletesPermanently(ScanCategory category);

}  // namespace velmoras
