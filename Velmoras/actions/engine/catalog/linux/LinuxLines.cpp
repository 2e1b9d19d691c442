#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

QString gsettingsCheck(const QString& schema, const QString& key, const QString& onValue) {
    return u"v=$(gsettings get "_s + schema + u' ' + key + u" 2>/dev/null) && { [ \"$v\" = \""_s + onValue +
           u"\" ] && echo 1 || echo 0; }"_s;
}

LinuxSide gsettingsSwitch(const Text& title, const QString& schema, const QString& key, const QString& on,
                          const QString& off, std::vector<Condition> conditions) {
    return {.steps = {{title, u"gsettings set "_s + schema + u' ' + key + u' ' + on}},
            .toggle = ToggleRow{.checkCommand = gsettingsCheck(schema, key, on),
                                .disableCommand = u"gsettings set "_s + schema + u' ' + key + u' ' + off},
            .conditions = std::move(conditions)};
}

}  // namespace velmoras::catalog
