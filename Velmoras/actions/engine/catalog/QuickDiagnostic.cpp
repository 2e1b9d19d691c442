#include "Velmoras/actions/engine/catalog/QuickDiagnostic.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

const QString& quickDiagnosticCommand() {
    static const QString line = u"sw_vers; echo '---'; df -h /; echo '---'; memory_pressure; echo '---'; pmset -g batt"_s;
    return line;
}

QString quickDiagnosticCommand(CommandTable table, bool french) {
    return table == CommandTable::macOS ? quickDiagnosticCommand() : quickDiagnosticLinuxCommand(french);
}

}  // namespace velmoras::catalog
