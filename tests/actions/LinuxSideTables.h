/*
 * Pairs the name of each catalogue builder with a pointer to the function that returns its Linux
 * table, so that tests can walk the tables in a loop and name the one that fails. Only addresses
 * are stored, so no table is built until a caller calls its pointer.
 */
#pragma once

#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

#include <utility>
#include <vector>

namespace velmoras::test {

// Every builder's Linux table, by the builder's name, in catalogue order.
using SideTable = std::vector<catalog::LinuxSide> (*)();

inline const std::vector<std::pair<const char*, SideTable>>& linuxSideTables() {
    using namespace catalog;
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one list.
    static const std::vector<std::pair<const char*, SideTable>> tables = {
        {"diagnostics", &diagnosticsLinuxSides},   {"cleanup", &cleanupLinuxSides},
        {"caches", &cachesLinuxSides},             {"ram", &ramLinuxSides},
        {"snapshots", &snapshotsLinuxSides},       {"power", &powerLinuxSides},
        {"network", &networkLinuxSides},           {"security", &securityLinuxSides},
        {"services", &servicesLinuxSides},         {"maintenance", &maintenanceLinuxSides},
        {"finder", &finderLinuxSides},             {"tweaks", &tweaksLinuxSides},
        {"display", &displayLinuxSides},           {"input", &inputLinuxSides},
        {"safari", &safariLinuxSides},             {"applesilicon", &appleSiliconLinuxSides},
        {"macos26", &macOS26LinuxSides},           {"backgrounditems", &backgroundItemsLinuxSides},
        {"storage", &storageLinuxSides},           {"timemachine", &timeMachineLinuxSides},
        {"developer", &developerLinuxSides},
    };
    return tables;
}

}  // namespace velmoras::test
