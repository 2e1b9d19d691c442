#pragma once

#include "Velmoras/model/CommandCatalogItem.h"

#include <QList>

namespace velmoras {

// The read-only reference catalogue of 126 macOS commands, in display order. The first call
// builds it, once for the life of the process (descriptions in the language in force then);
// every later call returns the same list with the same ids. Nothing here runs a command.
const QList<CommandCatalogItem>& commandCatalogItems();

}  // namespace velmoras
