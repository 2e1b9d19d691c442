/*
 * Joins its probes with semicolons, so one that fails doesn't stop the rest.
 */
#include "Velmoras/actions/engine/catalog/QuickDiagnostic.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

// System, disk, memory and its pressure, battery.
QString quickDiagnosticLinuxCommand(bool french) {
    // The last raw string leaves a quote open that the final `'` closes, so neither battery text
    // may contain an apostrophe.
    return uR"~(hostnamectl 2>/dev/null || grep PRETTY_NAME /etc/os-release; echo '---'; df -h /; echo '---'; free -h; )~"_s
           uR"~(cat /proc/pressure/memory 2>/dev/null; echo '---'; b=$(upower -e 2>/dev/null | grep -m 1 BAT); )~"_s
           uR"~([ -n "$b" ] && upower -i "$b" | grep -E 'state|percentage|time to' || echo ')~"_s +
           (french ? u"Aucune batterie"_s : u"No battery"_s) + u"'"_s;
}

}  // namespace velmoras::catalog
