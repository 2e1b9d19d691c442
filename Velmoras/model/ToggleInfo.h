#pragma once

#include <QString>

#include <utility>

namespace velmoras {

// The on/off side of a tweak: the action's own steps turn it on, `checkCommand` tells whether it
// is on now, `disableCommand` reverts it. `requiresAdmin` holds for both commands.
struct ToggleInfo {
    QString checkCommand;
    QString disableCommand;
    bool requiresAdmin = false;

    ToggleInfo() = default;
    ToggleInfo(QString checkCommand, QString disableCommand, bool requiresAdmin)
        : checkCommand(std::move(checkCommand)), disableCommand(std::move(disableCommand)),
          requiresAdmin(requiresAdmin) {}

    bool operator==(const ToggleInfo&) const = default;
};

}  // namespace velmoras
