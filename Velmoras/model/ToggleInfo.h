#pragma once

#include "Velmoras/model/CommandTable.h"

#include <QString>

#include <utility>

namespace velmoras {

// The on/off side of a tweak: the action's own steps turn it on, `checkCommand` tells whether it
// is on now, `disableCommand` reverts it. `requiresAdmin` holds for both commands.
struct ToggleInfo {
    QString checkCommand;
    QString disableCommand;
    bool requiresAdmin = false;
    CommandTable table = CommandTable::macOS;  // the system both lines were written for

    ToggleInfo() = default;
    ToggleInfo(QString checkCommand, QString disableCommand, bool requiresAdmin,
               CommandTable table = CommandTable::macOS)
        : checkCommand(std::move(checkCommand)), disableCommand(std::move(disableCommand)),
          requiresAdmin(requiresAdmin), table(table) {}

    bool operator==(const ToggleInfo&) const = default;
};

}  // namespace velmoras
