#include "Velmoras/actions/engine/catalog/QuickDiagnostic.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

const QString& quickDiagnosticCommand() {
    static const QString line = u"sw_vers; echo '---'; df -h /; echo '---'; memory_pressure; echo '---'; pmset -g batt"_s;
    return line;
}

const QString& quickDiagnosticCommand(CommandTable table) {
    return table == CommandTable::macOS ? quickDiagnosticCommand() : quickDiagnosticLinuxCommand();
}

}  // namespace velmoras::catalog
