#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

const QString interface = u"org.gnome.desktop.interface"_s;
const QString color = u"org.gnome.settings-daemon.plugins.color"_s;


}  // namespace

std::vector<LinuxSide> displayLinuxSides() {
    const std::vector<Condition> gnome = {needs(Requirement::gnome)};
    return spokenSides({
        // 1.
        gsettingsSwitch({u"Lissage sous-pixel"_s, u"Sub-pixel smoothing"_s}, interface, u"font-antialiasing"_s, u"'rgba'"_s, u"'grayscale'"_s, gnome),
        // 2.
        macOSOnly(),
        // 3.
        gsettingsSwitch({u"Contraste élevé"_s, u"High contrast"_s}, u"org.gnome.desktop.a11y.interface"_s, u"high-contrast"_s, u"true"_s, u"false"_s, gnome),
        // 4.
        gsettingsSwitch({u"Désactiver les animations"_s, u"Disable animations"_s}, interface, u"enable-animations"_s, u"false"_s, u"true"_s, gnome),
        // 5.
        gsettingsSwitch({u"Mode sombre"_s, u"Dark mode"_s}, interface, u"color-scheme"_s, u"'prefer-dark'"_s, u"'default'"_s, gnome),
        // 6.
        gsettingsSwitch({u"Éclairage nocturne"_s, u"Night light"_s}, color, u"night-light-enabled"_s, u"true"_s, u"false"_s,
                    {needs(Requirement::gnome), needsSchema(color, u"gnome-settings-daemon-common"_s)}),
    });
}

}  // namespace velmoras::catalog
